/*
 * Decides from the environment, the command line and the running Qt's version whether to override
 * Qt's choice of display plugin. A snapshot of those inputs feeds a decision that reads nothing
 * else, and a non-empty result goes into QT_QPA_PLATFORM. Qt reads that variable while the
 * application object is constructed, so this has to run earlier.
 */
#include "platform/DisplayPath.h"

#include <algorithm>

#include <QtGlobal>

namespace {

// The bound i + 1 ignores an option in last place, which has no name after it.
bool ChoosesPlatformOnCommandLine(const QStringList& arguments) {
    // Qt reads "-platform name", and takes "--platform" for it as well.
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-platform") ||
            arguments.at(i) == QLatin1String("--platform")) {
            return true;
        }
    }
    return false;
}

bool IsGnome(const QString& currentDesktop) {
    // The variable may list several desktops: "ubuntu:GNOME" gives two entries, and the second
    // matches.
    const QStringList desktops = currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return std::any_of(desktops.begin(), desktops.end(), [](const QString& desktop) {
        return desktop.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0;
    });
}

}  // namespace

DisplaySession DisplaySession::FromEnvironment(int argc, char** argv) {
    DisplaySession session{qEnvironmentVariable("QT_QPA_PLATFORM"),
                           qEnvironmentVariable("DISPLAY"),
                           qEnvironmentVariable("WAYLAND_DISPLAY"),
                           qEnvironmentVariable("XDG_SESSION_TYPE"),
                           qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                           {},
                           QVersionNumber::fromString(QLatin1String(qVersion()))};
    for (int i = 0; i < argc; ++i) {
        session.arguments << QString::fromLocal8Bit(argv[i]);
    }
    return session;
}

QString PreferredDisplayPlatform(const DisplaySession& session) {
    // A choice already made by the user wins; empty means the environment stays untouched.
    if (!session.qpaPlatform.isEmpty() || ChoosesPlatformOnCommandLine(session.arguments)) {
        return {};
    }
    // Qt picks Wayland when a Wayland display is named or the session says it is Wayland.
    const bool wayland =
        !session.waylandDisplay.isEmpty() || session.sessionType == QLatin1String("wayland");
    // 6.7.3 compares below 6.8, while 6.8.0 does not.
    const bool waylandFaresWellOnGnome = session.qt >= QVersionNumber(6, 8);
    if (wayland && !session.display.isEmpty() && IsGnome(session.currentDesktop) &&
        !waylandFaresWellOnGnome) {
        // Qt tries the names in order, so Wayland remains the fallback when xcb cannot start.
        return QStringLiteral("xcb;wayland");
    }
    return {};
}

void UsePreferredDisplayPlatform(int argc, char** argv) {
    const QString platform = PreferredDisplayPlatform(DisplaySession::FromEnvironment(argc, argv));
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform.toLatin1());
    }
}
