/*
 * Builds the session in stages, each needing the one before: the display, the temporary home, then
 * the input method's services. A failure in the first two leaves services_ null, so StartProgram()
 * and SwitchOn() need an empty Failure() first. Every process goes through desktop_, behind the
 * asUser_ prefix when running as root.
 */
#include "tests/e2e/InputMethodSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

InputMethodSession::InputMethodSession(InputMethodFramework framework) {
    if (!desktop_.Ready()) {
        failure_ = desktop_.Failure();
        return;
    }
    if (::geteuid() == 0) {
        // Set before MakeHome(), which reads it to decide on ownership. The closing "--" ends
        // setpriv's own options, so "dbus-daemon --session" keeps its flag.
        asUser_ = {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(kNobody),
                   QStringLiteral("--regid=%1").arg(kNobody), QStringLiteral("--clear-groups"),
                   QStringLiteral("--")};
    }
    if (!MakeHome()) {
        return;
    }
    SessionCommands commands{
        [this](const QStringList& command, const QProcessEnvironment& environment) {
            // As root, front() is setpriv and the program itself moves into the arguments;
            // otherwise front() is the program.
            const QStringList full = asUser_ + command;
            return desktop_.Start(full.front(), full.mid(1), environment);
        },
        [this](const QStringList& command, const QProcessEnvironment& environment) {
            const QStringList full = asUser_ + command;
            return desktop_.Run(full.front(), full.mid(1), kReadyTimeoutMs, environment);
        }};
    services_ = std::make_unique<InputMethodServices>(framework, home_.path(),
                                                      asUser_.isEmpty() ? ::geteuid() : kNobody,
                                                      std::move(commands), environment_);
    failure_ = services_->Failure();
}

bool InputMethodSession::MakeHome() {
    const QDir root(home_.path());
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    if (!home_.isValid() || !root.mkpath(runtime) ||
        (!asUser_.isEmpty() &&
         (::chown(QFile::encodeName(root.path()).constData(), kNobody, kNobody) != 0 ||
          ::chown(QFile::encodeName(runtime).constData(), kNobody, kNobody) != 0))) {
        failure_ = QStringLiteral("could not make the temporary home in ") + home_.path();
        return false;
    }
    // The session bus and ibus put their sockets in this folder, so it must be set before the
    // services copy environment_.
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment_.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return true;
}

QProcess* InputMethodSession::StartProgram(const QString& program) {
    const QString copy = QDir(home_.path()).filePath(QFileInfo(program).fileName());
    // QFile::copy keeps the permissions, so the copy stays executable, but never overwrites: a
    // second call with the same file name returns null.
    if (!QFile::copy(program, copy) ||
        (!asUser_.isEmpty() &&
         ::chown(QFile::encodeName(copy).constData(), kNobody, kNobody) != 0)) {
        return nullptr;
    }
    const QStringList command = asUser_ + QStringList{copy};
    return desktop_.Start(command.front(), command.mid(1), services_->ProgramEnvironment());
}
