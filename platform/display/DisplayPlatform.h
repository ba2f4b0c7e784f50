#pragma once
// Which display plugins Qt will try, and whether Qt can open a window with one of them,
// decided before the application object exists: when no display plugin can be used, Qt ends
// the program with a core dump and a message that does not say what to install.

#include <QString>
#include <QStringList>
#include <QVersionNumber>

// What Qt reads to choose a display plugin, and what says which display a plugin dials. An
// empty variable counts as unset.
struct DisplaySession {
    QString qpaPlatform;      // QT_QPA_PLATFORM
    QString display;          // DISPLAY
    QString waylandDisplay;   // WAYLAND_DISPLAY
    QString sessionType;      // XDG_SESSION_TYPE
    QString currentDesktop;   // XDG_CURRENT_DESKTOP, a ':'-separated list
    QStringList arguments;    // the command line, for Qt's -platform
    QVersionNumber qt = {};   // the Qt the program runs on
    QString runtimeDir = {};  // XDG_RUNTIME_DIR, where a Wayland display's socket lives

    static DisplaySession FromEnvironment(int argc, char** argv);
};

struct QtPlatformOrder {
    QStringList platforms;  // plugin keys in small letters, options after ':' dropped
    bool chosen = false;    // by QT_QPA_PLATFORM or -platform rather than by Qt
};

// The display plugins Qt will try, in order, read as Qt 6.4 to 6.8 read them: the last
// "-platform name" (or "--platform name") on the command line, else QT_QPA_PLATFORM, each a
// ';'-separated list; else Qt's own order, Wayland first in a Wayland session
// (WAYLAND_DISPLAY or XDG_SESSION_TYPE), then X11. Qt takes no "-platform=name".
QtPlatformOrder PlatformsQtWillTry(const DisplaySession& session);

// Empty when Qt has a display to try; otherwise what to do, in two lines headed by the
// program's title. Whether the plugins Qt will try are installed is not asked here: Qt reads
// its plugin folder itself as it opens the display, and when none of them is there the start-up
// guard (DisplayStartGuard) says so from Qt's own verdicts, so a start that succeeds reads no
// plugin twice.
QString DisplayProblem(const QString& title, const DisplaySession& session);

// What to say when none of `platforms` has its plugin installed: one line, headed by the
// program's title, naming the package to install.
QString MissingPluginProblem(const QString& title, const QStringList& platforms);

// The Debian package that holds Qt's plugin for a platform; empty when there is none.
QString PluginPackage(const QString& platform);

// What to say when Qt reported that the display of each of `platforms` (the plugins it tried,
// X11's "xcb" or Wayland's) did not answer: one line, headed by the program's title, naming
// the X display and the Wayland socket that did not answer and what to check.
QString UnreachableDisplayProblem(const QString& title, const QStringList& platforms,
                                  const DisplaySession& session);

// Whether a Qt platform plugin answering to `platform` is installed in Qt's plugin folders.
// Only the plugins' metadata is read; nothing is loaded. Every plugin of the folders is read,
// so it is asked only once Qt has failed to open a display.
bool HasPlatformPlugin(const QString& platform);
