#include "tests/e2e/InputMethodServices.h"

#include <utility>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "tests/e2e/DesktopSession.h"

namespace {

const QString kMozcServer = QStringLiteral("/usr/lib/mozc/mozc_server");
const QString kIbusService = QStringLiteral("org.freedesktop.IBus");

// fcitx5: one group holding the US keyboard and Mozc, so switching the input method on
// selects Mozc.
constexpr char kFcitxProfile[] =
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

// ibus-mozc: Mozc starts in hiragana rather than in direct input, as a player switches it on
// with Zenkaku/Hankaku.
constexpr char kIbusMozcConfig[] =
    "engines {\n"
    "  name : \"mozc-jp\"\n"
    "  longname : \"Mozc\"\n"
    "  layout : \"default\"\n"
    "  layout_variant : \"\"\n"
    "  layout_option : \"\"\n"
    "  rank : 80\n"
    "}\n"
    "active_on_launch: True\n";

bool WriteFile(const QString& path, const char* text) {
    QFile file(path);
    const QByteArray bytes(text);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size();
}

bool GiveTo(const QString& root, uid_t owner) {
    bool owned = ::chown(QFile::encodeName(root).constData(), owner, owner) == 0;
    QDirIterator entries(root,
                         QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        owned = ::chown(QFile::encodeName(entries.next()).constData(), owner, owner) == 0 && owned;
    }
    return owned;
}

}  // namespace

InputMethodServices::InputMethodServices(InputMethodFramework framework, const QString& home,
                                         uid_t owner, SessionCommands commands,
                                         const QProcessEnvironment& environment)
    : framework_(framework), commands_(std::move(commands)), environment_(environment) {
    if (!WriteSettings(home, owner) || !StartBus()) {
        return;
    }
    // Started here rather than by the framework, so that it is stopped with everything else.
    mozc_ = Start(kMozcServer);
    if (!StartDaemon()) {
        failure_ = QStringLiteral("the input method did not come up:\n") + Log();
    }
}

bool InputMethodServices::WriteSettings(const QString& home, uid_t owner) {
    const QDir root(home);
    const QString config = root.filePath(QStringLiteral(".config"));
    const bool written =
        framework_ == InputMethodFramework::Fcitx5
            ? WriteFile(config + QStringLiteral("/fcitx5/profile"), kFcitxProfile)
            : WriteFile(config + QStringLiteral("/mozc/ibus_config.textproto"), kIbusMozcConfig);
    const bool made = written && root.mkpath(QStringLiteral(".local/share")) &&
                      root.mkpath(QStringLiteral(".cache"));
    if (!made || (owner != ::geteuid() && !GiveTo(home, owner))) {
        failure_ = QStringLiteral("could not write the input method's settings in ") + home;
        return false;
    }
    environment_.insert(QStringLiteral("HOME"), home);
    environment_.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment_.insert(QStringLiteral("XDG_DATA_HOME"),
                        root.filePath(QStringLiteral(".local/share")));
    environment_.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral(".cache")));
    return true;
}

// A bus of the session's own, so that nothing reaches an input method already running on
// this machine; dbus-daemon says its address on standard output once it listens.
bool InputMethodServices::StartBus() {
    const QString runtime = environment_.value(QStringLiteral("XDG_RUNTIME_DIR"));
    QProcess* bus = Start(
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

// The daemon is up once it owns its name on the session bus. ibus also listens on a bus of
// its own, here at a fixed place in the runtime folder rather than one its clients look up by
// machine and display.
bool InputMethodServices::StartDaemon() {
    QString name;
    if (framework_ == InputMethodFramework::Fcitx5) {
        daemon_ = Start(QStringLiteral("fcitx5"));
        name = QStringLiteral("org.fcitx.Fcitx5");
    } else {
        const QString address = QStringLiteral("unix:path=%1/ibus")
                                    .arg(environment_.value(QStringLiteral("XDG_RUNTIME_DIR")));
        environment_.insert(QStringLiteral("IBUS_ADDRESS"), address);
        daemon_ =
            Start(QStringLiteral("ibus-daemon"),
                  {QStringLiteral("--panel=disable"), QStringLiteral("--emoji-extension=disable"),
                   QStringLiteral("--config=disable"), QStringLiteral("--cache=none"),
                   QStringLiteral("--address=") + address});
        name = kIbusService;
    }
    const bool up =
        WaitUntil([&] { return BusNameHasOwner(name) || daemon_->state() != QProcess::Running; },
                  kReadyTimeoutMs) &&
        daemon_->state() == QProcess::Running && mozc_->state() == QProcess::Running;
    if (up && framework_ == InputMethodFramework::Ibus) {
        idleContext_ = FocusedIbusContext();
    }
    return up;
}

QProcessEnvironment InputMethodServices::ProgramEnvironment() const {
    QProcessEnvironment environment = environment_;
    environment.insert(QStringLiteral("QT_IM_MODULE"), framework_ == InputMethodFramework::Fcitx5
                                                           ? QStringLiteral("fcitx")
                                                           : QStringLiteral("ibus"));
    return environment;
}

// Asked of the bus itself: fcitx5-remote could start a second fcitx5 while the first one is
// still loading.
bool InputMethodServices::BusNameHasOwner(const QString& name) {
    return Run(QStringLiteral("dbus-send"),
               {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                QStringLiteral("--dest=org.freedesktop.DBus"),
                QStringLiteral("/org/freedesktop/DBus"),
                QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                QStringLiteral("string:") + name})
        .contains(QStringLiteral("boolean true"));
}

// The program's input context reaches the framework only some time after its window got the
// focus, and switching on acts on the focused input context; so it is asked again until it
// holds. ibus reports a context of its own as the focused one while no program's context has
// the focus.
bool InputMethodServices::SwitchOn() {
    if (framework_ == InputMethodFramework::Fcitx5) {
        return WaitUntil(
            [this] {
                Run(QStringLiteral("fcitx5-remote"), {QStringLiteral("-o")});
                return Run(QStringLiteral("fcitx5-remote"), {}).trimmed() == QStringLiteral("2") &&
                       Run(QStringLiteral("fcitx5-remote"), {QStringLiteral("-n")}).trimmed() ==
                           QStringLiteral("mozc");
            },
            kReadyTimeoutMs);
    }
    return WaitUntil(
        [&] {
            Run(QStringLiteral("ibus"), {QStringLiteral("engine"), QStringLiteral("mozc-jp")});
            const QString context = FocusedIbusContext();
            return !context.isEmpty() && context != idleContext_ &&
                   Run(QStringLiteral("ibus"), {QStringLiteral("engine")}).trimmed() ==
                       QStringLiteral("mozc-jp");
        },
        kReadyTimeoutMs);
}

QString InputMethodServices::FocusedIbusContext() {
    return Run(QStringLiteral("dbus-send"),
               {QStringLiteral("--address=") + environment_.value(QStringLiteral("IBUS_ADDRESS")),
                QStringLiteral("--print-reply"), QStringLiteral("--dest=") + kIbusService,
                QStringLiteral("/org/freedesktop/IBus"),
                QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                QStringLiteral("string:") + kIbusService,
                QStringLiteral("string:CurrentInputContext")})
        .section(QLatin1String("object path"), 1)
        .trimmed();
}

QString InputMethodServices::Log() {
    QString log;
    for (QProcess* process : {daemon_, mozc_}) {
        if (process != nullptr) {
            log += QStringLiteral("--- ") + DesktopSession::Report(process) + QLatin1Char('\n');
        }
    }
    return log;
}

QProcess* InputMethodServices::Start(const QString& program, const QStringList& arguments) {
    return commands_.start(QStringList{program} + arguments, environment_);
}

QString InputMethodServices::Run(const QString& program, const QStringList& arguments) {
    return commands_.run(QStringList{program} + arguments, environment_);
}
