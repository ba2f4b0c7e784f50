#pragma once
// A private X display with a real Japanese input method on it: fcitx5 with Mozc, on a session
// bus of its own. The Mozc server refuses to run as root, so when the tests run as root the
// bus, the input method and the program under test run as the unprivileged user "nobody",
// with a fresh home (and XDG folders) in a temporary folder that user owns. Every process is
// started here and stopped by its process id: the programs first, the display last, and the
// temporary home is removed only after all of them have stopped.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/e2e/DesktopSession.h"

class InputMethodSession {
  public:
    InputMethodSession();  // starts everything; check Failure()

    // Empty once the input method is up; otherwise what did not start, with its output.
    const QString& Failure() const { return failure_; }
    DesktopSession& Desktop() { return desktop_; }

    // Starts `program` as the input method's user, with Qt's fcitx input context. The
    // program file is copied into the temporary home first, since the build tree need not be
    // readable by that user; a settings file is not copied, so the program keeps its
    // built-in phrases.
    QProcess* StartProgram(const QString& program);

    // Switches Mozc on for the focused window; false when fcitx5 does not report it active.
    bool SwitchOn();

    // What fcitx5 and the Mozc server wrote so far, for failure messages.
    QString Log();

  private:
    QProcess* StartAsUser(const QString& program, const QStringList& arguments = {});
    QString RunAsUser(const QString& program, const QStringList& arguments);
    bool MakeHome();
    bool StartBus();
    bool BusNameHasOwner(const QString& name);

    QTemporaryDir home_;  // declared first, so removed after the desktop's processes stopped
    DesktopSession desktop_;
    QStringList asUser_;  // the command that drops to the unprivileged user; empty if not root
    QProcessEnvironment environment_;
    QProcess* mozc_ = nullptr;
    QProcess* fcitx_ = nullptr;
    QString failure_;
};
