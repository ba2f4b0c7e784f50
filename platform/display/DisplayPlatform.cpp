/*
 * Predicts from the environment and command line which platforms Qt will try, and words the
 * message for a start that finds no usable display. FromEnvironment fills the session record that
 * the platform order and the display messages are derived from, so those follow the record and not
 * the live environment. HasPlatformPlugin instead looks at the plugin folders on disk. The
 * messages are split by cause: no display announced, no plugin for the names asked for, or a
 * display that does not answer. They are returned as text, and DisplayProblem returns an empty
 * string when it has nothing to report.
 */
#include "platform/display/DisplayPlatform.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace {

// Qt's built-in platform on Linux (QT_QPA_DEFAULT_PLATFORM_NAME), which Qt 6.4 does not tell
// through QGuiApplication::platformName() before the application object exists.
constexpr char kQtsOwnPlatform[] = "xcb";

// The plugin keys of a QT_QPA_PLATFORM or -platform value, split as Qt splits it.
QStringList PluginKeys(const QString& value) {
    // Only the part before the first ':' names the plugin; the rest is its parameters.
    // "xcb;Wayland:a=1" gives "xcb" and "wayland", and an entry made of colons alone is dropped.
    QStringList keys;
    for (const QString& entry : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
        if (!parts.isEmpty()) {
            keys << parts.first().toLower();
        }
    }
    return keys;
}

// The value of the last -platform on the command line; null when there is none. Qt reads
// "--platform" as "-platform", and takes the next argument whatever it is.
QString PlatformArgument(const QStringList& arguments) {
    QString value;
    // Starts after the program name and stops one short of the end, so a trailing "-platform" with
    // no value after it is ignored.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-platform") ||
            arguments.at(i) == QLatin1String("--platform")) {
            // The increment consumes the value, so it is not examined as an option itself:
            // "-platform -platform xcb" yields "-platform", not "xcb".
            value = arguments.at(++i);
        }
    }
    return value;
}

QString Quoted(const QStringList& names) {
    return QLatin1Char('"') + names.join(QStringLiteral("\", \"")) + QLatin1Char('"');
}

// The socket a Wayland client dials: WAYLAND_DISPLAY (by default wayland-0) in
// XDG_RUNTIME_DIR, unless it is a path of its own.
QString WaylandSocket(const DisplaySession& session) {
    if (session.waylandDisplay.startsWith(QLatin1Char('/'))) {
        return session.waylandDisplay;
    }
    // With XDG_RUNTIME_DIR at /run/user/1000 and no WAYLAND_DISPLAY this gives
    // /run/user/1000/wayland-0.
    return session.runtimeDir + QLatin1Char('/') +
           (session.waylandDisplay.isEmpty() ? QStringLiteral("wayland-0")
                                             : session.waylandDisplay);
}

}  // namespace

DisplaySession DisplaySession::FromEnvironment(int argc, char** argv) {
    // The values are matched to the fields by position, so this order must follow the declaration
    // of the struct. The empty braces are the argument list, filled below. qVersion() reports the
    // Qt library running now, not the one compiled against.
    DisplaySession session{qEnvironmentVariable("QT_QPA_PLATFORM"),
                           qEnvironmentVariable("DISPLAY"),
                           qEnvironmentVariable("WAYLAND_DISPLAY"),
                           qEnvironmentVariable("XDG_SESSION_TYPE"),
                           qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                           {},
                           QVersionNumber::fromString(QLatin1String(qVersion())),
                           qEnvironmentVariable("XDG_RUNTIME_DIR")};
    for (int i = 0; i < argc; ++i) {
        // The program name is kept at index 0, which PlatformArgument relies on when it starts at
        // 1.
        session.arguments << QString::fromLocal8Bit(argv[i]);
    }
    return session;
}

QtPlatformOrder PlatformsQtWillTry(const DisplaySession& session) {
    const QString argument = PlatformArgument(session.arguments);
    // Tests for null, not empty, because null is what marks the option as absent. The command line
    // is looked at first and so wins over QT_QPA_PLATFORM.
    if (!argument.isNull()) {
        return {PluginKeys(argument), true};
    }
    if (!session.qpaPlatform.isEmpty()) {
        return {PluginKeys(session.qpaPlatform), true};
    }
    QtPlatformOrder order{{QString::fromLatin1(kQtsOwnPlatform)}, false};
    // Either sign of a Wayland session is enough. Wayland goes in front and xcb stays as the
    // fallback, giving "wayland", "xcb".
    if (!session.waylandDisplay.isEmpty() || session.sessionType == QLatin1String("wayland")) {
        order.platforms.prepend(QStringLiteral("wayland"));
    }
    return order;
}

QString PluginPackage(const QString& platform) {
    if (platform == QLatin1String("xcb")) {
        return QStringLiteral("qt6-qpa-plugins");
    }
    // The prefix also covers variants such as "wayland-egl".
    if (platform.startsWith(QLatin1String("wayland"))) {
        return QStringLiteral("qt6-wayland");
    }
    return {};
}

QString DisplayProblem(const QString& title, const DisplaySession& session) {
    const QtPlatformOrder order = PlatformsQtWillTry(session);
    // Outside a Wayland session Qt's own order is X11 alone, which needs DISPLAY.
    if (order.chosen || order.platforms.contains(QLatin1String("wayland")) ||
        !session.display.isEmpty()) {
        return {};
    }
    // The single arg() call fills both %1 markers, so the title also appears as the command to
    // run.
    return QCoreApplication::translate(
               "DisplayPlatform",
               "%1: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
               "Start it from a desktop session, or on a virtual display: xvfb-run -a %1")
        .arg(title);
}

QString MissingPluginProblem(const QString& title, const QStringList& platforms) {
    QStringList packages;
    // An empty list counts as unknown. Past the unknown branch there is therefore at least one
    // package, which keeps at(0) and at(1) below in range.
    bool unknown = platforms.isEmpty();
    for (const QString& platform : platforms) {
        const QString package = PluginPackage(platform);
        unknown = unknown || package.isEmpty();
        // Names that share a package count once: "wayland" and "wayland-egl" lead to the advice
        // with a single package.
        if (!package.isEmpty() && !packages.contains(package)) {
            packages << package;
        }
    }
    // One whole sentence for each advice, so that each translates as one; PluginPackage knows
    // two packages.
    if (unknown) {
        // Passing both strings to one arg() call substitutes them in one pass, so a "%1" inside a
        // platform name is not taken for a marker.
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
    return QCoreApplication::translate(
               "DisplayPlatform",
               "%1: cannot open a window: Qt has no display plugin %2; install %3 or %4")
        .arg(title, Quoted(platforms), packages.at(0), packages.at(1));
}

QString UnreachableDisplayProblem(const QString& title, const QStringList& platforms,
                                  const DisplaySession& session) {
    const bool x11 = platforms.contains(QLatin1String("xcb"));
    const bool wayland = std::any_of(platforms.begin(), platforms.end(), [](const QString& p) {
        return p.startsWith(QLatin1String("wayland"));
    });
    // With DISPLAY empty there is no X display to name, so a list holding both platforms falls
    // through to the message about Wayland alone.
    if (x11 && wayland && !session.display.isEmpty()) {
        return QCoreApplication::translate(
                   "DisplayPlatform",
                   "%1: cannot open a window: neither the Wayland socket %2 nor the X display "
                   "\"%3\" answers; check WAYLAND_DISPLAY, XDG_RUNTIME_DIR and DISPLAY, and "
                   "that your desktop session is running.")
            .arg(title, WaylandSocket(session), session.display);
    }
    if (wayland) {
        return QCoreApplication::translate(
                   "DisplayPlatform",
                   "%1: cannot open a window: the Wayland socket %2 does not answer; check "
                   "WAYLAND_DISPLAY and XDG_RUNTIME_DIR, and that your compositor is running.")
            .arg(title, WaylandSocket(session));
    }
    if (session.display.isEmpty()) {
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
        .arg(title, session.display);
}

bool HasPlatformPlugin(const QString& platform) {
    QStringList folders;
    const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!own.isEmpty()) {
        // This folder is searched as given, while each library path below gets "/platforms"
        // appended.
        folders << own;
    }
    for (const QString& path : QCoreApplication::libraryPaths()) {
        folders << path + QStringLiteral("/platforms");
    }
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            // metaData() reads the description embedded in the file without loading the plugin.
            // For a file that is no Qt plugin the chain ends in an empty array, so the file is
            // passed over.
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
