#include "presets/SettingsFileLocation.h"

#include <QDir>
#include <QFileInfo>

QString SettingsFilePath(const QString& programPath) {
    const qsizetype lastSlash = programPath.lastIndexOf(u'/');
    const qsizetype lastDot = programPath.lastIndexOf(u'.');
    const QString withoutExtension = lastDot > lastSlash ? programPath.left(lastDot) : programPath;
    return withoutExtension + QStringLiteral(".INI");
}

QString ProgramFilePath() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString LocateSettingsFile(const QString& settingsPath) {
    const QFileInfo exact(settingsPath);
    if (exact.exists()) {
        return settingsPath;
    }
    const QDir folder = exact.absoluteDir();
    const QStringList names =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (QString::compare(name, exact.fileName(), Qt::CaseInsensitive) == 0) {
            return folder.filePath(name);
        }
    }
    return settingsPath;
}

QString ProgramSettingsFile() {
    const QString program = ProgramFilePath();
    // Without its own path (no /proc) the program has no settings file, not one in the
    // working folder: the built-in phrases serve.
    return program.isEmpty() ? QString() : LocateSettingsFile(SettingsFilePath(program));
}
