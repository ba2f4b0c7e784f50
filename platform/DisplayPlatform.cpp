/*
 * Works out which display plugins Qt would try and words the advice when no window can be opened.
 * DisplayProblem covers plugins that are not installed, asking its hasPlugin argument about each
 * requested name; HasPlatformPlugin answers that question from the plugin folders.
 * UnreachableDisplayProblem covers plugins that ran but got no answer from their display. Both
 * take the environment as a DisplayVariables copy and return text without writing it anywhere.
 */
#include "platform/DisplayPlatform.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace {

// The Debian package that holds Qt's plugin for a platform; empty when there is none.
QString PackageFor(const QString& platform) {
    if (platform == QLatin1String("xcb")) {
        return QStringLiteral("qt6-qpa-plugins");
    }
    // The prefix takes in variants such as "wayland-egl", which get the same package.
    if (platform.startsWith(QLatin1String("wayland"))) {
        return QStringLiteral("qt6-wayland");
    }
    return {};
}

// The separator carries the inner quotes, so xcb and wayland come out as "xcb", "wayland"; the
// outer pair is added around the whole.
QString Quoted(const QStringList& names) {
    return QLatin1Char('"') + names.join(QStringLiteral("\", \"")) + QLatin1Char('"');
}

// The socket a Wayland client dials: WAYLAND_DISPLAY (by default wayland-0) in
// XDG_RUNTIME_DIR, unless it is a path of its own.
QString WaylandSocket(const DisplayVariables& variables) {
    if (variables.waylandDisplay.startsWith(QLatin1Char('/'))) {
        return variables.waylandDisplay;
    }
    // With XDG_RUNTIME_DIR at /run/user/1000 and WAYLAND_DISPLAY unset this gives
    // /run/user/1000/wayland-0.
    return variables.runtimeDir + QLatin1Char('/') +
           (variables.waylandDisplay.isEmpty() ? QStringLiteral("wayland-0")
                                               : variables.waylandDisplay);
}

}  // namespace

DisplayVariables DisplayVariables::FromEnvironment() {
    return {qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"),
            qEnvironmentVariable("WAYLAND_DISPLAY"), qEnvironmentVariable("XDG_RUNTIME_DIR")};
}

QStringList RequestedPlatforms(const DisplayVariables& variables) {
    QStringList platforms;
    // A set QT_QPA_PLATFORM replaces the guess from the display variables altogether; the two are
    // not merged.
    if (!variables.qpaPlatform.isEmpty()) {
        for (const QString& entry :
             variables.qpaPlatform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // Lower case lets PackageFor and the "xcb" and "wayland" tests compare exactly:
            // "XCB:opt; Wayland" becomes xcb, wayland.
            platforms << entry.section(QLatin1Char(':'), 0, 0).trimmed().toLower();
        }
        return platforms;
    }
    if (!variables.waylandDisplay.isEmpty()) {
        platforms << QStringLiteral("wayland");
    }
    if (!variables.display.isEmpty()) {
        platforms << QStringLiteral("xcb");
    }
    return platforms;
}

QString DisplayProblem(const QString& title, const DisplayVariables& variables,
                       const std::function<bool(const QString& platform)>& hasPlugin) {
    const QStringList platforms = RequestedPlatforms(variables);
    // Handled apart, because the messages further down quote at least one platform name.
    if (platforms.isEmpty()) {
        return QCoreApplication::translate(
                   "DisplayPlatform",
                   "%1: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                   "Start it from a desktop session, or on a virtual display: xvfb-run -a %1")
            .arg(title);
    }
    QStringList packages;
    bool unknown = false;
    for (const QString& platform : platforms) {
        // One usable plugin is enough, wherever it stands in the list, so missing ones before it
        // are not reported.
        if (hasPlugin(platform)) {
            return {};
        }
        const QString package = PackageFor(platform);
        // A single name without a known package switches the whole message to the general advice,
        // even when the other names have one.
        unknown = unknown || package.isEmpty();
        // "wayland" and "wayland-egl" share a package; without this test the list would hold it
        // twice and the last message would name it as two alternatives.
        if (!package.isEmpty() && !packages.contains(package)) {
            packages << package;
        }
    }
    // One whole sentence for each advice, so that each translates as one; PackageFor knows
    // two packages.
    if (unknown) {
        // Passing both values to one arg call fills the markers in a single pass, so a "%2" within
        // the title stays as text.
        return QCoreApplication::translate(
                   "DisplayPlatform",
                   "%1: cannot open a window: Qt has no display plugin %2; set QT_QPA_PLATFORM to "
                   "wayland (package qt6-wayland) or xcb (package qt6-qpa-plugins), or unset it")
            .arg(title, Quoted(platforms));
    }
    if (packages.size() == 1) {
        return QCoreApplication::translate(
                   "DisplayPlatform",
                   "%1: cannot open a window: Qt has no display plugin %2; install %3")
            .arg(title, Quoted(platforms), packages.at(0));
    }
    // Exactly two packages are left here: every platform had one, duplicates were dropped and the
    // single case has returned. A third package in PackageFor would need its own sentence, since
    // at(0) and at(1) would leave it out.
    return QCoreApplication::translate(
               "DisplayPlatform",
               "%1: cannot open a window: Qt has no display plugin %2; install %3 or %4")
        .arg(title, Quoted(platforms), packages.at(0), packages.at(1));
}

QString UnreachableDisplayProblem(const QString& title, const QStringList& platforms,
                                  const DisplayVariables& variables) {
    const bool x11 = platforms.contains(QLatin1String("xcb"));
    // Matched by prefix like PackageFor, so Wayland's variants count as Wayland, while X11 has the
    // one name "xcb".
    const bool wayland = std::any_of(platforms.begin(), platforms.end(), [](const QString& p) {
        return p.startsWith(QLatin1String("wayland"));
    });
    // The combined case has to come first, or the Wayland text would return and leave the X
    // display unmentioned.
    if (x11 && wayland) {
        return QCoreApplication::translate(
                   "DisplayPlatform",
                   "%1: cannot open a window: neither the Wayland socket %2 nor the X display "
                   "\"%3\" answers; check WAYLAND_DISPLAY, XDG_RUNTIME_DIR and DISPLAY, and "
                   "that your desktop session is running.")
            .arg(title, WaylandSocket(variables), variables.display);
    }
    if (wayland) {
        return QCoreApplication::translate(
                   "DisplayPlatform",
                   "%1: cannot open a window: the Wayland socket %2 does not answer; check "
                   "WAYLAND_DISPLAY and XDG_RUNTIME_DIR, and that your compositor is running.")
            .arg(title, WaylandSocket(variables));
    }
    // An unset DISPLAY gets its own text, since the last message would otherwise quote an empty
    // display name.
    if (variables.display.isEmpty()) {
        return QCoreApplication::translate(
                   "DisplayPlatform",
                   "%1: cannot open a window: DISPLAY is not set; set it to your X display, or "
                   "start the program from your desktop session.")
            .arg(title);
    }
    return QCoreApplication::translate(
               "DisplayPlatform",
               "%1: cannot open a window: the X display \"%2\" does not answer; check "
               "DISPLAY, that the X server is running and that it lets you in (xauth).")
        .arg(title, variables.display);
}

// Searches the folder from QT_QPA_PLATFORM_PLUGIN_PATH, if set, and then the "platforms" folder
// below each of Qt's library paths. A plugin is recognised by the keys in its metadata and not by
// its file name, so one file may answer to several platforms.
bool HasPlatformPlugin(const QString& platform) {
    QStringList folders;
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty()) {
        folders << own;
    }
    for (const QString& path : QCoreApplication::libraryPaths()) {
        folders << path + QStringLiteral("/platforms");
    }
    for (const QString& folder : folders) {
        const QDir dir(folder);
        // A folder that does not exist lists no files and is passed over.
        for (const QString& file : dir.entryList(QDir::Files)) {
            // For a file that is no Qt plugin the metadata is an empty object, and each later step
            // then yields an empty value, so the loop below finds no keys.
            const QJsonArray keys = QPluginLoader(dir.filePath(file))
                                        .metaData()
                                        .value(QLatin1String("MetaData"))
                                        .toObject()
                                        .value(QLatin1String("Keys"))
                                        .toArray();
            for (const auto& key : keys) {
                if (key.toString().compare(platform, Qt::CaseInsensitive) == 0) {
                    return true;
                }
            }
        }
    }
    return false;
}
