/*
 * Brings up sway in a temporary home and drives it from outside, through child processes. The
 * constructor prepares the home and the shared environment, waits until sway answers, and only
 * then adds the display's name, so the other calls are of use only while the failure text is
 * empty. Long-lived children go through Start, which keeps them until the destructor; short
 * commands go through Run, which waits and hands back their output. Window lookups parse a fresh
 * copy of sway's tree each time.
 */
#include "tests/e2e/WaylandSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <unistd.h>

#include "tests/e2e/DesktopSession.h"

namespace {

constexpr uid_t kNobody = 65534;

// One output and nothing else: no bar, no XWayland, so a program that cannot speak Wayland
// cannot fall back to X11 here.
constexpr char kConfig[] =
    "xwayland disable\n"
    "output HEADLESS-1 resolution 1024x768\n";

// Walks the tree depth first, a node before its children, so "first window" means first in this
// order. A missing child list reads as an empty array and ends the recursion.
void CollectWindows(const QJsonObject& node, QJsonArray* windows) {
    if (node.contains(QLatin1String("pid"))) {
        windows->append(node);
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const auto& child : node.value(QLatin1String(children)).toArray()) {
            CollectWindows(child.toObject(), windows);
        }
    }
}

}  // namespace

WaylandSession::WaylandSession() {
    if (::geteuid() == 0) {
        // Put in front of each command. The closing "--" keeps setpriv from reading the program's
        // own options as its own.
        asUser_ = {QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(kNobody),
                   QStringLiteral("--regid=%1").arg(kNobody), QStringLiteral("--clear-groups"),
                   QStringLiteral("--")};
    }
    if (!MakeHome()) {
        return;
    }
    // A copy, so that the WLR_ settings reach sway alone and not the programs started later.
    QProcessEnvironment compositor = environment_;
    compositor.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    compositor.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    compositor.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    sway_ = Start(QStringLiteral("sway"),
                  {QStringLiteral("-c"), QDir(home_.path()).filePath(QStringLiteral("sway.conf"))},
                  compositor);
    // sway names its Wayland socket itself (wayland-N in the runtime folder); it is there
    // before the IPC socket answers.
    const QDir runtime(environment_.value(QStringLiteral("XDG_RUNTIME_DIR")));
    QString socket;
    bool up = false;
    WaitUntil(
        [&] {
            // Sockets count as system files for QDir, so the filter passes over the regular
            // wayland-N.lock file beside the socket.
            const QStringList sockets =
                runtime.entryList({QStringLiteral("wayland-*")}, QDir::System);
            socket = sockets.isEmpty() ? QString() : sockets.front();
            up = !socket.isEmpty() && SwayMsg({QStringLiteral("-t"), QStringLiteral("get_outputs")})
                                          .contains(QLatin1String("HEADLESS-1"));
            // Also ends the wait when sway has exited, so a failed start is reported without
            // sitting out the 15 seconds; `up` tells the two endings apart.
            return up || sway_->state() != QProcess::Running;
        },
        15000);
    if (!up) {
        // As root the process started is setpriv, so a missing sway is not FailedToStart there:
        // setpriv's own message arrives through Log().
        failure_ = sway_->error() == QProcess::FailedToStart
                       ? QStringLiteral("could not start sway: ") + sway_->errorString()
                       : QStringLiteral("sway did not start:\n") + Log();
        return;
    }
    environment_.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    // A virtual keyboard that stays for the whole session: the first key after a keyboard
    // appears on the seat can be lost.
    Start(QStringLiteral("wtype"), {QStringLiteral("-s"), QStringLiteral("3600000")}, environment_);
}

WaylandSession::~WaylandSession() {
    tree_.StopAll(processes_);
}

bool WaylandSession::MakeHome() {
    const QDir root(home_.path());
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    QFile config(root.filePath(QStringLiteral("sway.conf")));
    // The size less 1 leaves out the string's terminating null; a short write counts as failure.
    const bool made =
        home_.isValid() && root.mkpath(runtime) &&
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
        config.open(QIODevice::WriteOnly) && config.write(kConfig) == qint64(sizeof kConfig - 1);
    config.close();
    if (!made) {
        failure_ = QStringLiteral("could not make the temporary home in ") + home_.path();
        return false;
    }
    if (!asUser_.isEmpty()) {
        bool owned = true;
        for (const QString& path : {root.path(), runtime, config.fileName()}) {
            // chown stands before `owned` so that it is tried on each path even after one has
            // failed.
            owned = ::chown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0 && owned;
        }
        if (!owned) {
            failure_ = QStringLiteral("could not give the temporary home to user %1").arg(kNobody);
            return false;
        }
    }
    // Only what the session needs, and the sanitizers' settings when the suite runs under them.
    const QProcessEnvironment inherited = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"PATH", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (inherited.contains(QLatin1String(name))) {
            environment_.insert(QLatin1String(name), inherited.value(QLatin1String(name)));
        }
    }
    environment_.insert(QStringLiteral("HOME"), root.path());
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // Chosen before sway starts: sway makes its IPC socket at this path, and swaymsg, given the
    // same environment, looks there.
    environment_.insert(QStringLiteral("SWAYSOCK"), runtime + QStringLiteral("/sway.sock"));
    environment_.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    return true;
}

// The pointer stays owned by the session and is not null even if the start failed; callers look at
// state() or error(). As root, "sway -c F" becomes "setpriv ... -- sway -c F", so the front of the
// list is setpriv.
QProcess* WaylandSession::Start(const QString& program, const QStringList& arguments,
                                const QProcessEnvironment& environment) {
    const QStringList command = asUser_ + QStringList{program} + arguments;
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    tree_.Start(*process, command.front(), command.mid(1));
    process->waitForStarted(5000);
    processes_.push_back(std::move(process));
    return processes_.back().get();
}

QString WaylandSession::Run(const QString& program, const QStringList& arguments) {
    return Run(QStringList{program} + arguments, environment_);
}

// Blocks for up to 10 seconds, then stops the command and returns what it had printed. Exit code
// and standard error are dropped, so a failed command often looks like empty output.
QString WaylandSession::Run(const QStringList& command, const QProcessEnvironment& environment) {
    const QStringList full = asUser_ + command;
    QProcess process;
    process.setProcessEnvironment(environment);
    tree_.Start(process, full.front(), full.mid(1));
    if (!process.waitForFinished(10000)) {
        DesktopSession::Stop(&process);
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QProcess* WaylandSession::StartProgram(const QString& program, const QProcessEnvironment& extra) {
    const QString copy = QDir(home_.path()).filePath(QFileInfo(program).fileName());
    // A copy already there is reused, so a second start skips both steps; programs are told apart
    // by file name alone.
    if (!QFile::exists(copy) && (!QFile::copy(program, copy) ||
                                 (!asUser_.isEmpty() && ::chown(QFile::encodeName(copy).constData(),
                                                                kNobody, kNobody) != 0))) {
        return nullptr;
    }
    QProcessEnvironment environment = environment_;
    environment.insert(extra);
    return Start(copy, {}, environment);
}

QString WaylandSession::SwayMsg(const QStringList& arguments) {
    return Run(QStringLiteral("swaymsg"), arguments);
}

// Output that is not JSON parses to an empty object, so a failed swaymsg gives no windows rather
// than an error.
QJsonArray WaylandSession::Windows() {
    QJsonArray windows;
    CollectWindows(QJsonDocument::fromJson(
                       SwayMsg({QStringLiteral("-t"), QStringLiteral("get_tree")}).toUtf8())
                       .object(),
                   &windows);
    return windows;
}

QJsonObject WaylandSession::FindWindow(const QString& title) {
    for (const auto& window : Windows()) {
        if (window.toObject().value(QLatin1String("name")).toString() == title) {
            return window.toObject();
        }
    }
    return {};
}

QJsonObject WaylandSession::WaitForWindow(const QString& title, int timeoutMs) {
    QJsonObject window;
    WaitUntil(
        [&] {
            window = FindWindow(title);
            return !window.isEmpty();
        },
        timeoutMs);
    return window;
}

// "--" lets the text begin with a dash. At 30 ms a key, Run's 10 seconds are used up after roughly
// 330 characters.
void WaylandSession::Type(const QString& text) {
    Run(QStringLiteral("wtype"),
        {QStringLiteral("-d"), QStringLiteral("30"), QStringLiteral("--"), text});
}

void WaylandSession::Key(const QString& key) {
    Run(QStringLiteral("wtype"), {QStringLiteral("-k"), key});
}

uid_t WaylandSession::User() const {
    return asUser_.isEmpty() ? ::geteuid() : kNobody;
}

// Both functions hold `this`, so they must not outlive the session. They need a non-empty command
// and use the given environment as it is, without adding the session's.
SessionCommands WaylandSession::Commands() {
    return {[this](const QStringList& command, const QProcessEnvironment& environment) {
                return Start(command.front(), command.mid(1), environment);
            },
            [this](const QStringList& command, const QProcessEnvironment& environment) {
                return Run(command, environment);
            }};
}

QString WaylandSession::Log() {
    // Reading empties the buffers, so a second call returns only what came since; standard output
    // comes first, whatever the order of writing.
    return sway_ ? QString::fromUtf8(sway_->readAllStandardOutput() + sway_->readAllStandardError())
                 : QString();
}
