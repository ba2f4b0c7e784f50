#pragma once
// Where the settings file is: beside the program, named after it with the extension ".INI"
// (/opt/pallorin/PallorinWindow reads /opt/pallorin/PallorinWindow.INI). File names on the
// original platform are case-free, so PallorinWindow.ini is found too.
//
// Paths here are bytes as the file system holds them, never decoded: a folder copied from an
// older set-up may have a name in Shift-JIS, which is not UTF-8 and would not survive a trip
// through Unicode.

#include <QByteArray>

// The program path with its extension replaced by ".INI". The extension runs from the last
// '.' after the last '/'; a name without one gets ".INI" appended. Pure.
QByteArray SettingsFilePath(const QByteArray& programPath);

// The running program's own file, symbolic links resolved; empty when it cannot be known.
QByteArray ProgramFilePath();

// `settingsPath` itself when anything exists there (exact name wins); else the first entry, in
// byte order, of the same folder that is not a folder and whose name matches without regard to
// case; else `settingsPath` again, which then reads as missing.
QByteArray LocateSettingsFile(const QByteArray& settingsPath);

// The settings file of the running program: all of the above together.
QByteArray ProgramSettingsFile();
