#pragma once
// The phrases of the settings file: section "FunctionKeyDefine", keys "F1" to "F12".

#include <QString>

#include "platform/ini/IniFile.h"

// The phrase for preset `index` (0 for F1 ... 11 for F12): the file's value of key
// "F<index + 1>", or the built-in phrase when the file has none. EListError outside 0..11.
QString ReadFunctionKeyText(const TIniFile& settings, int index);
