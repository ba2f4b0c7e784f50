/*
 * Works out which settings file to read from two candidate paths, one built from the environment
 * and one from the running executable, probing the disk for each. ProgramSettingsFile gathers the
 * inputs and ChooseSettingsFile decides between them. An empty path means that there is no such
 * place, and is passed over without a search. The result is only a path, so the file can still
 * change or vanish before it is opened.
 */
#include "presets/SettingsFileLocation.h"

#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include <QString>
#include <QStringDecoder>
#include <QtGlobal>

namespace {

inline constexpr char kSettingsExtension[] = ".INI";
// The player's settings file within their configuration folder: this program's folder there,
// and the name the program file has when installed.
inline constexpr char kPlayerSettingsFile[] = "/pallorin/PallorinWindow";

bool IsAsciiUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

char AsciiLower(char c) {
    return IsAsciiUpper(c) ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names match without regard to case: letter by letter when both are UTF-8, else byte by byte
// with the case of ASCII letters ignored (a Shift-JIS name has no other cased letters).
bool SameNameButCase(const QByteArray& a, const QByteArray& b) {
    // Stateless makes a name that ends in the middle of a sequence count as an error; otherwise
    // the decoder would hold the unfinished bytes for a next call.
    QStringDecoder decodeA(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QStringDecoder decodeB(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString textA = decodeA.decode(a);
    const QString textB = decodeB.decode(b);
    if (!decodeA.hasError() && !decodeB.hasError()) {
        return QString::compare(textA, textB, Qt::CaseInsensitive) == 0;
    }
    // The sizes are compared first because std::equal reads as many bytes of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

bool Exists(const QByteArray& path) {
    // stat follows symbolic links, so a link counts as its target and a dangling one as nothing
    // there.
    struct stat status {};
    return ::stat(path.constData(), &status) == 0;
}

bool IsFolder(const QByteArray& path) {
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsFile(const QByteArray& path) {
    struct stat status {};
    return ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsAbsolute(const QByteArray& path) {
    return path.startsWith('/');
}

std::vector<QByteArray> NamesIn(const QByteArray& folder) {
    std::vector<QByteArray> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.constData()), ::closedir);
    if (!listing) {
        return names;
    }
    while (const dirent* entry = ::readdir(listing.get())) {
        names.emplace_back(entry->d_name);
    }
    // readdir promises no order; sorting makes the choice among several matching names repeatable,
    // with "A.INI" ahead of "a.ini".
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

QByteArray SettingsFilePath(const QByteArray& programPath) {
    const qsizetype lastSlash = programPath.lastIndexOf('/');
    const qsizetype lastDot = programPath.lastIndexOf('.');
    // A dot in a folder name is no extension: "/opt/app.d/tool" keeps its whole name and gives
    // "/opt/app.d/tool.INI". With neither slash nor dot both positions are -1, and the path is
    // also kept whole.
    const QByteArray withoutExtension =
        lastDot > lastSlash ? programPath.left(lastDot) : programPath;
    return withoutExtension + kSettingsExtension;
}

QByteArray ProgramFilePath() {
    // Given a null buffer, realpath allocates the result with malloc, hence the release through
    // std::free.
    const std::unique_ptr<char, void (*)(void*)> resolved(::realpath("/proc/self/exe", nullptr),
                                                          std::free);
    return resolved ? QByteArray(resolved.get()) : QByteArray();
}

QByteArray LocateSettingsFile(const QByteArray& settingsPath) {
    if (Exists(settingsPath)) {
        return settingsPath;
    }
    const qsizetype lastSlash = settingsPath.lastIndexOf('/');
    // The slash stays on the folder so that a name can be appended directly. A bare file name is
    // looked for in ".", but its prefix is empty and the result stays bare.
    const QByteArray folder = lastSlash < 0 ? QByteArray(".") : settingsPath.left(lastSlash + 1);
    const QByteArray prefix = lastSlash < 0 ? QByteArray() : folder;
    const QByteArray name = settingsPath.mid(lastSlash + 1);
    for (const QByteArray& candidate : NamesIn(folder)) {
        if (SameNameButCase(candidate, name) && !IsFolder(prefix + candidate)) {
            return prefix + candidate;
        }
    }
    return settingsPath;
}

QByteArray ConfigHome(const QByteArray& xdgConfigHome, const QByteArray& home) {
    // A relative value is passed over just like an empty one: "cfg" with a home of "/home/u" gives
    // "/home/u/.config".
    if (IsAbsolute(xdgConfigHome)) {
        return xdgConfigHome;
    }
    return IsAbsolute(home) ? home + "/.config" : QByteArray();
}

QByteArray PlayerSettingsPath(const QByteArray& configHome) {
    return configHome.isEmpty() ? QByteArray()
                                : configHome + kPlayerSettingsFile + kSettingsExtension;
}

QByteArray ChooseSettingsFile(const QByteArray& playerSettingsPath,
                              const QByteArray& programSettingsPath) {
    if (!playerSettingsPath.isEmpty()) {
        QByteArray players = LocateSettingsFile(playerSettingsPath);
        // LocateSettingsFile hands its argument back when nothing matches, so only this test tells
        // a found file from a missing one and lets the program's path have its turn.
        if (IsFile(players)) {
            return players;
        }
    }
    // Without its own path (no /proc) the program has no settings file, not one in the
    // working folder: the built-in phrases serve.
    return programSettingsPath.isEmpty() ? QByteArray() : LocateSettingsFile(programSettingsPath);
}

QByteArray ProgramSettingsFile() {
    const QByteArray program = ProgramFilePath();
    // The empty check matters: SettingsFilePath would turn an empty path into ".INI", a relative
    // name in the working folder.
    return ChooseSettingsFile(
        PlayerSettingsPath(ConfigHome(qgetenv("XDG_CONFIG_HOME"), qgetenv("HOME"))),
        program.isEmpty() ? QByteArray() : SettingsFilePath(program));
}
