#pragma once
// Where the settings file is: beside the program, named after it with the extension ".INI"
// (/opt/pallorin/PallorinWindow reads /opt/pallorin/PallorinWindow.INI). File names on the
// original platform are case-free, so PallorinWindow.ini is found too.

#include <QString>

// The program path with its extension replaced by ".INI". The extension runs from the last
// '.' after the last '/'; a name without one gets ".INI" appended. Pure.
QString SettingsFilePath(const QString& programPath);

// The running program's own file, symbolic links resolved.
QString ProgramFilePath();

// `settingsPath` itself when anything exists there (exact name wins); else the first file, in
// name order, of the same folder whose name matches without regard to case; else
// `settingsPath` again, which then reads as missing.
QString LocateSettingsFile(const QString& settingsPath);

// The settings file of the running program: all of the above together.
QString ProgramSettingsFile();
