#pragma once
// A private X display with a real Japanese input method on it (see InputMethodServices):
// fcitx5 or ibus, with Mozc. When the tests run as root, the input method and the program
// under test run as the unprivileged user "nobody", with a fresh home (and XDG folders) in a
// temporary folder that user owns. Every process is started here and stopped by its process
// id: the programs first, the display last, and the temporary home is removed only after all
// of them have stopped.

#include <memory>

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/InputMethodServices.h"

class InputMethodSession {
  public:
    // Starts everything; check Failure().
    explicit InputMethodSession(InputMethodFramework framework = InputMethodFramework::Fcitx5);

    // Empty once the input method is up; otherwise what did not start, with its output.
    const QString& Failure() const { return failure_; }
    DesktopSession& Desktop() { return desktop_; }

    // Starts `program` as the input method's user, with Qt's input context for the framework.
    // The program file is copied into the temporary home first, since the build tree need not
    // be readable by that user; a settings file is not copied, so the program keeps its
    // built-in phrases.
    QProcess* StartProgram(const QString& program);

    // Switches Mozc on for the focused window; false when the framework does not report it.
    bool SwitchOn() { return services_->SwitchOn(); }

    // What the input method and the Mozc server wrote so far, for failure messages.
    QString Log() { return services_ ? services_->Log() : QString(); }

  private:
    bool MakeHome();

    QTemporaryDir home_;  // declared first, so removed after the desktop's processes stopped
    DesktopSession desktop_;
    QStringList asUser_;  // the command that drops to the unprivileged user; empty if not root
    QProcessEnvironment environment_;
    std::unique_ptr<InputMethodServices> services_;
    QString failure_;
};
