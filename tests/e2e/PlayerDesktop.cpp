#include "tests/e2e/PlayerDesktop.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "tests/e2e/DesktopNeeds.h"
#include "tests/e2e/ScreenPicture.h"
#include "tests/e2e/WaylandProbe.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the desktop's login gives the programs of a session.
QProcessEnvironment SessionVariables(Desktop desktop) {
    const bool gnome = desktop == Desktop::GnomeWayland || desktop == Desktop::GnomeX11;
    const bool wayland = desktop == Desktop::GnomeWayland || desktop == Desktop::KdeWayland;
    const char* session = "";
    switch (desktop) {
        case Desktop::GnomeWayland:
            session = "gnome";
            break;
        case Desktop::GnomeX11:
            session = "gnome-xorg";
            break;
        case Desktop::KdeWayland:
            session = "plasmawayland";
            break;
        case Desktop::KdeX11:
            session = "plasma";
            break;
    }
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("XDG_SESSION_TYPE"),
                     wayland ? QStringLiteral("wayland") : QStringLiteral("x11"));
    variables.insert(QStringLiteral("XDG_CURRENT_DESKTOP"),
                     gnome ? QStringLiteral("GNOME") : QStringLiteral("KDE"));
    variables.insert(QStringLiteral("XDG_SESSION_DESKTOP"),
                     gnome ? QStringLiteral("gnome") : QStringLiteral("KDE"));
    variables.insert(QStringLiteral("DESKTOP_SESSION"), QLatin1String(session));
    return variables;
}

}  // namespace

PlayerDesktop::PlayerDesktop(Desktop desktop)
    : desktop_(desktop), screen_(kScreen, DesktopSession::Manager::None) {
    unavailable_ = MissingFor(desktop);
    if (!unavailable_.isEmpty()) {
        return;
    }
    if (!screen_.Ready()) {
        failure_ = screen_.Failure();
        return;
    }
    if (!MakeHome()) {
        return;
    }
    const QImage bare = screen_.Screenshot();
    const QString runtime = QDir(home_.path()).filePath(QStringLiteral("runtime"));
    bus_ = std::make_unique<SessionBus>(screen_, runtime, SessionBus::Accessibility::On);
    if (!bus_->Failure().isEmpty()) {
        failure_ = bus_->Failure();
        return;
    }
    program_ = SessionVariables(desktop);
    switch (desktop) {
        case Desktop::GnomeWayland:
            StartGnomeWayland();
            break;
        case Desktop::GnomeX11:
            StartX11({QStringLiteral("mutter"), QStringLiteral("--x11"),
                      QStringLiteral("--replace"), QStringLiteral("--sm-disable")});
            break;
        case Desktop::KdeWayland:
            StartKdeWayland();
            break;
        case Desktop::KdeX11:
            StartX11({QStringLiteral("kwin_x11"), QStringLiteral("--replace")});
            break;
    }
    if (failure_.isEmpty()) {
        // mutter paints a background of its own; KWin without Plasma leaves the screen black.
        const bool paintsBackground =
            desktop == Desktop::GnomeWayland || desktop == Desktop::GnomeX11;
        TakeEmptyPicture(paintsBackground ? bare : QImage());
    }
}

// A home and a runtime folder of the desktop's own: a fresh user's settings, and the
// compositor's sockets where no other session looks.
bool PlayerDesktop::MakeHome() {
    const QDir root(home_.path());
    const QString runtime = root.filePath(QStringLiteral("runtime"));
    if (!home_.isValid() || !root.mkpath(QStringLiteral("home")) || !root.mkpath(runtime) ||
        !QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        failure_ = QStringLiteral("could not make the desktop's home in ") + home_.path();
        return false;
    }
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
    variables.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    screen_.AddToEnvironment(variables);
    return true;
}

namespace {

// mutter's Xwayland listens in /tmp/.X11-unix and refuses a folder that is not sticky and
// writable by all; where the folder is missing mutter makes it itself, through its umask, and
// then refuses it. A system with a login makes it at boot (tmpfiles.d's x11.conf); a bare
// machine may not have it, so the test makes it as that would.
bool EnsureX11SocketFolder() {
    const char* folder = "/tmp/.X11-unix";
    const mode_t mode = S_ISVTX | S_IRWXU | S_IRWXG | S_IRWXO;
    ::mkdir(folder, mode);
    struct stat status {};
    if (::stat(folder, &status) != 0) {
        return false;
    }
    if ((status.st_mode & 07777) != mode && status.st_uid == ::geteuid()) {
        ::chmod(folder, mode);
        ::stat(folder, &status);
    }
    return (status.st_mode & 07777) == mode;
}

}  // namespace

void PlayerDesktop::StartGnomeWayland() {
    if (!EnsureX11SocketFolder()) {
        failure_ = QStringLiteral(
            "/tmp/.X11-unix is not sticky and writable by all, as mutter "
            "needs, and this user cannot make it so");
        return;
    }
    // mutter draws its output into a window of the Xvfb, at the size of its dummy mode.
    QProcessEnvironment environment = program_;
    environment.insert(QStringLiteral("MUTTER_DEBUG_DUMMY_MODE_SPECS"),
                       QStringLiteral("%1x%2").arg(kScreen.width()).arg(kScreen.height()));
    compositor_ = screen_.Start(QStringLiteral("mutter"),
                                {QStringLiteral("--nested"), QStringLiteral("--wayland"),
                                 QStringLiteral("--wayland-display=") + kSocket},
                                environment);
    if (!WaitForWaylandSocket()) {
        return;
    }
    // mutter names the X display of its Xwayland in its log, and keeps the Xwayland's
    // authority file in the runtime folder.
    const QRegularExpression named(QStringLiteral("Using public X11 display (:\\d+)"));
    QString display;
    WaitUntil(
        [&] {
            display = named.match(Log()).captured(1);
            return !display.isEmpty() || compositor_->state() != QProcess::Running;
        },
        kReadyTimeoutMs);
    const QDir runtime(QDir(home_.path()).filePath(QStringLiteral("runtime")));
    const QStringList authority =
        runtime.entryList({QStringLiteral(".mutter-Xwaylandauth.*")}, QDir::Files | QDir::Hidden);
    if (display.isEmpty() || authority.isEmpty()) {
        failure_ = QStringLiteral("mutter started no Xwayland:\n") + Log();
        return;
    }
    program_.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
    program_.insert(QStringLiteral("DISPLAY"), display);
    program_.insert(QStringLiteral("XAUTHORITY"), runtime.filePath(authority.front()));
    if (!WaitUntil(
            [&] {
                return !RunOnProgramsXDisplay(QStringLiteral("xprop"), {QStringLiteral("-root")})
                            .isEmpty();
            },
            kReadyTimeoutMs)) {
        failure_ =
            QStringLiteral("mutter's Xwayland on %1 does not answer:\n").arg(display) + Log();
    }
}

void PlayerDesktop::StartX11(const QStringList& manager) {
    if (desktop_ == Desktop::KdeX11) {
        // KWin's shortcut service, which the bus starts, aborts without DISPLAY among the
        // bus's activation variables; Plasma's login puts it there first.
        screen_.Run(QStringLiteral("dbus-update-activation-environment"),
                    {QStringLiteral("DISPLAY=") + screen_.Display()});
        if (!StartKdeShortcutService()) {
            return;
        }
    }
    failure_ = screen_.ManageWith(manager, program_, &compositor_);
    if (failure_.isEmpty() && desktop_ == Desktop::KdeX11 && WaitForKdeShortcuts()) {
        AddKdeSessionVariables();
    }
}

bool PlayerDesktop::WaitForWaylandSocket() {
    const QString socket = QDir(home_.path()).filePath(QStringLiteral("runtime/") + kSocket);
    QStringList globals;
    WaitUntil(
        [&] {
            globals = WaylandGlobals(socket, 1000);
            return !globals.isEmpty() || compositor_->state() != QProcess::Running;
        },
        kReadyTimeoutMs);
    if (globals.isEmpty()) {
        failure_ = QStringLiteral("the compositor does not answer on %1:\n").arg(socket) + Log();
        return false;
    }
    return true;
}

// The screen once two pictures in a row are the same and differ from `bare`, the screen before
// the desktop started, if given: the desktop has drawn itself. A compositor that first
// compiles its shaders (a cold cache, as on a new machine) may leave the bare screen in place
// for seconds. The pointer rests in the corner, where its picture lies off the screen.
void PlayerDesktop::TakeEmptyPicture(const QImage& bare) {
    if (desktop_ == Desktop::GnomeWayland && !WaitForNestedPointer()) {
        return;
    }
    RestPointer();
    QImage last;
    const bool steady = WaitUntil(
        [&] {
            const QImage now = screen_.Screenshot();
            const bool same = !now.isNull() && now == last && (bare.isNull() || now != bare);
            last = now;
            return same;
        },
        kReadyTimeoutMs);
    if (!steady) {
        failure_ = QStringLiteral("the desktop's picture did not settle:\n") + Log();
    }
    empty_ = last;
}

// A nested mutter draws the pointer into its output. mutter 48 follows the pointer only a
// while after its socket and its Xwayland answer; until then it shows the pointer where it
// put it at its start, and leaves it there. Waits until a pointer in the middle of the screen
// shows there.
bool PlayerDesktop::WaitForNestedPointer() {
    const QPoint middle = ProbedPointer();
    const bool follows = WaitUntil(
        [&] {
            RestPointer();
            const QImage resting = screen_.Screenshot();
            screen_.Xdotool({QStringLiteral("mousemove"), QString::number(middle.x()),
                             QString::number(middle.y())});
            return ShownRect(screen_.Screenshot(), resting).contains(middle + QPoint(2, 2));
        },
        kReadyTimeoutMs);
    if (!follows) {
        failure_ = QStringLiteral("mutter does not draw the pointer where it is:\n") + Log();
    }
    return follows;
}

QPoint PlayerDesktop::ProbedPointer() const {
    return QPoint(kScreen.width() / 2, kScreen.height() / 2);
}

QPoint PlayerDesktop::RestingPointer() const {
    return QPoint(kScreen.width() - 1, kScreen.height() - 1);
}

void PlayerDesktop::RestPointer() {
    const QPoint rest = RestingPointer();
    screen_.Xdotool(
        {QStringLiteral("mousemove"), QString::number(rest.x()), QString::number(rest.y())});
}

QProcess* PlayerDesktop::StartProgram(const QString& program, const QProcessEnvironment& extra) {
    QProcessEnvironment environment = program_;
    environment.insert(extra);
    return screen_.Start(program, {}, environment);
}

QString PlayerDesktop::RunOnProgramsXDisplay(const QString& program, const QStringList& arguments) {
    return screen_.Run(program, arguments, kReadyTimeoutMs, program_);
}

QString PlayerDesktop::MinimiseKey() const {
    // mutter: Super+H; KWin: Meta+PgDown ("Window Minimize").
    return desktop_ == Desktop::GnomeWayland || desktop_ == Desktop::GnomeX11
               ? QStringLiteral("super+h")
               : QStringLiteral("super+Next");
}

QString PlayerDesktop::Log() {
    if (compositor_ != nullptr) {
        log_ += QString::fromLocal8Bit(compositor_->readAllStandardOutput() +
                                       compositor_->readAllStandardError());
    }
    return log_;
}
