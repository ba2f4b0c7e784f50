#pragma once
// Whether Qt can open a window here, decided before the application object exists: when no
// display plugin can be used, Qt ends the program with a core dump and a message that does
// not say what to install.

#include <functional>

#include <QString>
#include <QStringList>

struct DisplayVariables {
    QString qpaPlatform;     // QT_QPA_PLATFORM
    QString display;         // DISPLAY
    QString waylandDisplay;  // WAYLAND_DISPLAY
    QString runtimeDir;      // XDG_RUNTIME_DIR, where a Wayland display's socket lives

    static DisplayVariables FromEnvironment();
};

// The display plugins Qt may try, in order: QT_QPA_PLATFORM's list when it is set (options
// after ':' dropped), otherwise Wayland when WAYLAND_DISPLAY is set and X11 when DISPLAY is.
QStringList RequestedPlatforms(const DisplayVariables& variables);

// Empty when one requested platform has its plugin installed; otherwise what to do, said in
// one line (two when there is no display at all), headed by the program's title.
QString DisplayProblem(const QString& title, const DisplayVariables& variables,
                       const std::function<bool(const QString& platform)>& hasPlugin);

// What to say when Qt reported that the display of each of `platforms` (the plugins it tried,
// X11's "xcb" or Wayland's) did not answer: one line, headed by the program's title, naming
// the X display and the Wayland socket that did not answer and what to check.
QString UnreachableDisplayProblem(const QString& title, const QStringList& platforms,
                                  const DisplayVariables& variables);

// Whether a Qt platform plugin answering to `platform` is installed in Qt's plugin folders.
// Only the plugins' metadata is read; nothing is loaded.
bool HasPlatformPlugin(const QString& platform);
