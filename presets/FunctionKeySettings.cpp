/*
 * Builds the fallback first, so a bad index throws before the settings are read, even for present
 * keys.
 */
#include "presets/FunctionKeySettings.h"

#include "presets/DefaultFunctionKeyTexts.h"

QString ReadFunctionKeyText(const TIniFile& settings, int index) {
    const QString fallback = DefaultFunctionKeyText(index);
    return settings.ReadString(QStringLiteral("FunctionKeyDefine"),
                               QStringLiteral("F%1").arg(index + 1), fallback);
}
