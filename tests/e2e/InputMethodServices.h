#pragma once
// A real Japanese input method for one test session, on a session bus of its own: the Mozc
// server and either fcitx5 or ibus, with Mozc selected. The session (an X display or a Wayland
// compositor) says how its programs start; every process started here runs as the session's
// user, in the session's temporary home, and is stopped with the session by its process id;
// so is what the bus starts on its own (see ProcessTree).
// The Mozc server refuses to run as root, which is why the sessions drop to "nobody" then.

#include <sys/types.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "tests/e2e/SessionCommands.h"

enum class InputMethodFramework { Fcitx5, Ibus };

class InputMethodServices {
  public:
    // Writes the input method's settings into `home` (which must exist), gives the new files to
    // `owner` when that is not the current user, and starts the bus, the Mozc server and the
    // framework's daemon over `environment`, waiting until the daemon is up; check Failure().
    InputMethodServices(InputMethodFramework framework, const QString& home, uid_t owner,
                        SessionCommands commands, const QProcessEnvironment& environment);

    // Empty once the input method is up; otherwise what did not start, with its output.
    const QString& Failure() const { return failure_; }

    // The environment for a program that types through this input method: the session bus,
    // Qt's input context for the framework, and where ibus listens.
    QProcessEnvironment ProgramEnvironment() const;

    // Switches Mozc on for the focused window; false when the framework does not report it.
    bool SwitchOn();

    // What the daemon and the Mozc server wrote so far, for failure messages.
    QString Log();

  private:
    bool WriteSettings(const QString& home, uid_t owner);
    bool StartBus();
    bool StartDaemon();
    bool BusNameHasOwner(const QString& name);
    // The input context ibus reports as focused: its own while no program's has the focus.
    QString FocusedIbusContext();
    QString Run(const QString& program, const QStringList& arguments);
    QProcess* Start(const QString& program, const QStringList& arguments = {});

    InputMethodFramework framework_;
    SessionCommands commands_;
    QProcessEnvironment environment_;
    QProcess* mozc_ = nullptr;
    QProcess* daemon_ = nullptr;
    QString idleContext_;
    QString failure_;
};
