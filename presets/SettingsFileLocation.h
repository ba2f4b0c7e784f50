#pragma once
// Where the settings file is. First the player's own, in the folder the XDG base-directory
// rules give a user's configuration: ~/.config/pallorin/PallorinWindow.INI. Without it, the
// one beside the program, named after it with the extension ".INI" (/opt/pallorin/PallorinWindow
// reads /opt/pallorin/PallorinWindow.INI): a build tree, a portable folder, or a file the
// administrator put beside an installed program. File names on the original platform are
// case-free, so PallorinWindow.ini is found too, in either place: a player's file copied from
// an older set-up keeps its name.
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

// The folder of a user's configuration by the XDG base-directory rules: `xdgConfigHome`
// ($XDG_CONFIG_HOME) when it is an absolute path, else `home` ($HOME) + "/.config" when that is
// one; empty when neither is (then the player has no settings file of their own). Pure.
QByteArray ConfigHome(const QByteArray& xdgConfigHome, const QByteArray& home);

// The player's own settings file in `configHome`: pallorin/PallorinWindow.INI. Pure.
QByteArray PlayerSettingsPath(const QByteArray& configHome);

// The file to read: the player's own (found as LocateSettingsFile finds it) when it is a file;
// else the one beside the program, as LocateSettingsFile finds it. A folder, pipe or device in
// the player's place counts as no file, as it does beside the program.
QByteArray ChooseSettingsFile(const QByteArray& playerSettingsPath,
                              const QByteArray& programSettingsPath);

// The settings file of the running program: all of the above together, from XDG_CONFIG_HOME,
// HOME and the program's own path.
QByteArray ProgramSettingsFile();
