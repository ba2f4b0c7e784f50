#pragma once
// A private Wayland desktop for the real program: sway with its headless back end, no
// XWayland, typed at with wtype. sway refuses to run as root, so when the tests run as root
// the compositor, wtype and the program run as the unprivileged user "nobody", in a fresh home
// (and runtime folder) in a temporary folder that user owns. Every process is started here
// and stopped by its process id: the programs first, then what they left running (see
// ProcessTree), the compositor last; the temporary home is removed only after all of them
// have stopped.

#include <memory>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

#include "tests/e2e/ProcessTree.h"
#include "tests/e2e/SessionCommands.h"

class WaylandSession {
  public:
    WaylandSession();  // starts sway and a lasting virtual keyboard; check Failure()
    ~WaylandSession();

    // Empty once the compositor answers; otherwise what did not start, with its output.
    const QString& Failure() const { return failure_; }

    // Starts `program` on this desktop as the session's user, with `extra` over the session's
    // environment (neither DISPLAY nor QT_QPA_PLATFORM is passed on). The program file is
    // copied into the temporary home first, since the build tree need not be readable by
    // that user; a settings file is not copied, so the program keeps its built-in phrases.
    QProcess* StartProgram(const QString& program, const QProcessEnvironment& extra = {});

    // swaymsg with these arguments; its standard output.
    QString SwayMsg(const QStringList& arguments);
    // Every window on the desktop (sway's tree nodes that show a client), tiled or floating.
    QJsonArray Windows();
    // The first window whose title is exactly `title`, waiting up to `timeoutMs`; empty if none.
    QJsonObject WaitForWindow(const QString& title, int timeoutMs = 10000);
    QJsonObject FindWindow(const QString& title);

    // wtype: typing text, and pressing one key ("Return", "F3").
    void Type(const QString& text);
    void Key(const QString& key);

    // What sway wrote so far, for failure messages.
    QString Log();

    // For services beside the program (an input method): the temporary home, the user that
    // owns it, the session's environment, and how programs start as that user.
    QString Home() const { return home_.path(); }
    uid_t User() const;
    const QProcessEnvironment& Environment() const { return environment_; }
    SessionCommands Commands();

  private:
    QProcess* Start(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment);
    QString Run(const QString& program, const QStringList& arguments);
    QString Run(const QStringList& command, const QProcessEnvironment& environment);
    bool MakeHome();

    QTemporaryDir home_;  // declared first, so removed after the processes stopped
    QStringList asUser_;  // the command that drops to the unprivileged user; empty if not root
    QProcessEnvironment environment_;
    ProcessTree tree_;
    std::vector<std::unique_ptr<QProcess>> processes_;
    QProcess* sway_ = nullptr;
    QString failure_;
};
