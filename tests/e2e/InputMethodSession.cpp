#include "tests/e2e/InputMethodSession.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;
const QString kMozcServer = QStringLiteral("/usr/lib/mozc/mozc_server");

// One group holding the US keyboard and Mozc: switching the input method on selects Mozc.
constexpr char kProfile[] =
    "[Groups/0]\n"
    "Name=Default\n"
    "Default Layout=us\n"
    "DefaultIM=mozc\n"
    "\n"
    "[Groups/0/Items/0]\n"
    "Name=keyboard-us\n"
    "Layout=\n"
    "\n"
    "[Groups/0/Items/1]\n"
    "Name=mozc\n"
    "Layout=\n"
    "\n"
    "[GroupOrder]\n"
    "0=Default\n";

}  // namespace

InputMethodSession::InputMethodSession() {
    if (!desktop_.Ready()) {
        failure_ = desktop_.Failure();
        return;
    }
    if (::geteuid() == 0) {
        asUser_ = {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(kNobody),
                   QStringLiteral("--regid=%1").arg(kNobody), QStringLiteral("--clear-groups"),
                   QStringLiteral("--")};
    }
    if (!MakeHome() || !StartBus()) {
        return;
    }
    // Started here rather than by fcitx5, so that it is stopped with everything else.
    mozc_ = StartAsUser(kMozcServer);
    fcitx_ = StartAsUser(QStringLiteral("fcitx5"));
    const bool up = WaitUntil(
        [this] { return BusNameHasOwner(QStringLiteral("org.fcitx.Fcitx5")); }, kReadyTimeoutMs);
    if (!up || mozc_->state() != QProcess::Running) {
        failure_ = QStringLiteral("fcitx5 with the Mozc server did not come up:\n") + Log();
    }
}

bool InputMethodSession::MakeHome() {
    const QDir root(home_.path());
    const QString config = root.filePath(QStringLiteral(".config"));
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    QFile profile(config + QStringLiteral("/fcitx5/profile"));
    const bool made = home_.isValid() && root.mkpath(config + QStringLiteral("/fcitx5")) &&
                      root.mkpath(QStringLiteral(".local/share")) &&
                      root.mkpath(QStringLiteral(".cache")) && root.mkpath(runtime) &&
                      profile.open(QIODevice::WriteOnly) &&
                      profile.write(kProfile) == qint64(sizeof kProfile - 1);
    profile.close();
    if (!made) {
        failure_ = QStringLiteral("could not make the temporary home in ") + home_.path();
        return false;
    }
    if (!asUser_.isEmpty()) {
        bool owned = ::chown(QFile::encodeName(root.path()).constData(), kNobody, kNobody) == 0;
        QDirIterator entries(root.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            owned = ::chown(QFile::encodeName(entries.next()).constData(), kNobody, kNobody) == 0 &&
                    owned;
        }
        if (!owned) {
            failure_ = QStringLiteral("could not give the temporary home to user %1").arg(kNobody);
            return false;
        }
    }
    environment_.insert(QStringLiteral("HOME"), root.path());
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment_.insert(QStringLiteral("XDG_DATA_HOME"),
                        root.filePath(QStringLiteral(".local/share")));
    environment_.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral(".cache")));
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment_.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return true;
}

// A bus of the session's own, so that nothing reaches an input method already running on
// this machine; dbus-daemon says its address on standard output once it listens.
bool InputMethodSession::StartBus() {
    const QString runtime = environment_.value(QStringLiteral("XDG_RUNTIME_DIR"));
    QProcess* bus = StartAsUser(
        QStringLiteral("dbus-daemon"),
        {QStringLiteral("--session"), QStringLiteral("--nofork"),
         QStringLiteral("--print-address=1"), QStringLiteral("--address=unix:dir=") + runtime});
    const bool said = WaitUntil([bus] { return bus->canReadLine(); }, kReadyTimeoutMs);
    const QString address = said ? QString::fromUtf8(bus->readLine()).trimmed() : QString();
    if (address.isEmpty()) {
        failure_ = QStringLiteral("the session bus did not start: ") +
                   QString::fromUtf8(bus->readAllStandardError());
        return false;
    }
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    return true;
}

// Asked of the bus itself: fcitx5-remote could start a second fcitx5 while the first one is
// still loading.
bool InputMethodSession::BusNameHasOwner(const QString& name) {
    return RunAsUser(QStringLiteral("dbus-send"),
                     {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                      QStringLiteral("--dest=org.freedesktop.DBus"),
                      QStringLiteral("/org/freedesktop/DBus"),
                      QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                      QStringLiteral("string:") + name})
        .contains(QStringLiteral("boolean true"));
}

QProcess* InputMethodSession::StartProgram(const QString& program) {
    const QString copy = QDir(home_.path()).filePath(QFileInfo(program).fileName());
    if (!QFile::copy(program, copy) ||
        (!asUser_.isEmpty() &&
         ::chown(QFile::encodeName(copy).constData(), kNobody, kNobody) != 0)) {
        return nullptr;
    }
    QProcessEnvironment environment = environment_;
    environment.insert(QStringLiteral("QT_IM_MODULE"), QStringLiteral("fcitx"));
    const QStringList command = asUser_ + QStringList{copy};
    return desktop_.Start(command.front(), command.mid(1), environment);
}

// The program's input context reaches fcitx5 only some time after its window got the focus,
// and switching on acts on the focused input context; so it is asked again until it holds.
bool InputMethodSession::SwitchOn() {
    return WaitUntil(
        [this] {
            RunAsUser(QStringLiteral("fcitx5-remote"), {QStringLiteral("-o")});
            return RunAsUser(QStringLiteral("fcitx5-remote"), {}).trimmed() ==
                       QStringLiteral("2") &&
                   RunAsUser(QStringLiteral("fcitx5-remote"), {QStringLiteral("-n")}).trimmed() ==
                       QStringLiteral("mozc");
        },
        kReadyTimeoutMs);
}

QString InputMethodSession::Log() {
    QString log;
    for (QProcess* process : {fcitx_, mozc_}) {
        if (process != nullptr) {
            log += QStringLiteral("--- ") + DesktopSession::Report(process) + QLatin1Char('\n');
        }
    }
    return log;
}

QProcess* InputMethodSession::StartAsUser(const QString& program, const QStringList& arguments) {
    const QStringList command = asUser_ + QStringList{program} + arguments;
    return desktop_.Start(command.front(), command.mid(1), environment_);
}

QString InputMethodSession::RunAsUser(const QString& program, const QStringList& arguments) {
    const QStringList command = asUser_ + QStringList{program} + arguments;
    return desktop_.Run(command.front(), command.mid(1), kReadyTimeoutMs, environment_);
}
