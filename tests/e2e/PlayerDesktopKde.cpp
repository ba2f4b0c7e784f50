// KDE Plasma's part of the desktops: KWin on Wayland, and the session services KWin needs.
#include "tests/e2e/PlayerDesktop.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The autostart entry with which Plasma 6's login starts KWin's shortcut service; Plasma 5's
// bus starts it on demand.
const char kShortcutServiceEntry[] = "/etc/xdg/autostart/kglobalacceld.desktop";
const QString kShortcutService = QStringLiteral("org.kde.kglobalaccel");

}  // namespace

void PlayerDesktop::StartKdeWayland() {
    // The installed kwin_wayland carries a file capability (cap_sys_resource) that a container
    // refuses to grant; a copy without it runs.
    const QString copy = QDir(home_.path()).filePath(QStringLiteral("kwin_wayland"));
    if (!QFile::copy(QStandardPaths::findExecutable(QStringLiteral("kwin_wayland")), copy)) {
        failure_ = QStringLiteral("could not copy kwin_wayland to ") + copy;
        return;
    }
    // KWin starts the programs named after its options once its Xwayland is up, with the
    // session's display variables: this one writes them down for the test.
    const QString said = QDir(home_.path()).filePath(QStringLiteral("runtime/kwin-session"));
    const QString reporter =
        QStringLiteral(
            "sh -c 'printf \"%s\\n%s\\n\" \"$DISPLAY\" \"$XAUTHORITY\" > %1.part && "
            "mv %1.part %1'")
            .arg(said);
    // KWin's OpenGL output cannot be shown in an Xvfb window; its QPainter output can.
    QProcessEnvironment environment = program_;
    environment.insert(QStringLiteral("KWIN_COMPOSE"), QStringLiteral("Q"));
    compositor_ = screen_.Start(
        copy,
        {QStringLiteral("--x11-display"), screen_.Display(), QStringLiteral("--socket"), kSocket,
         QStringLiteral("--width"), QString::number(kScreen.width()), QStringLiteral("--height"),
         QString::number(kScreen.height()), QStringLiteral("--no-lockscreen"),
         QStringLiteral("--xwayland"), reporter},
        environment);
    if (!WaitForWaylandSocket()) {
        return;
    }
    QFile variables(said);
    WaitUntil([&] { return variables.exists() || compositor_->state() != QProcess::Running; },
              kReadyTimeoutMs);
    if (!variables.open(QIODevice::ReadOnly)) {
        failure_ = QStringLiteral("KWin started no Xwayland:\n") + Log();
        return;
    }
    const QStringList lines = QString::fromLocal8Bit(variables.readAll()).split(QLatin1Char('\n'));
    program_.insert(QStringLiteral("WAYLAND_DISPLAY"), kSocket);
    program_.insert(QStringLiteral("DISPLAY"), lines.value(0));
    if (!lines.value(1).isEmpty()) {
        program_.insert(QStringLiteral("XAUTHORITY"), lines.value(1));
    }
    if (WaitForKdeShortcuts()) {
        AddKdeSessionVariables();
    }
}

// Plasma 5's bus starts KWin's shortcut service when KWin first asks for it; Plasma 6's login
// starts it before KWin, from its autostart entry, and the bus knows no way to start it.
bool PlayerDesktop::StartKdeShortcutService() {
    const QString activatable = screen_.Run(
        QStringLiteral("dbus-send"),
        {QStringLiteral("--session"), QStringLiteral("--print-reply"),
         QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
         QStringLiteral("org.freedesktop.DBus.ListActivatableNames")});
    if (activatable.contains(QLatin1Char('"') + kShortcutService + QLatin1Char('"'))) {
        return true;
    }
    QFile entry{QLatin1String(kShortcutServiceEntry)};
    const QRegularExpression exec(QStringLiteral("^Exec=(\\S+)"),
                                  QRegularExpression::MultilineOption);
    const QString service = entry.open(QIODevice::ReadOnly)
                                ? exec.match(QString::fromUtf8(entry.readAll())).captured(1)
                                : QString();
    if (service.isEmpty()) {
        unavailable_ =
            QStringLiteral(
                "the bus cannot start KWin's shortcut service and %1 is missing (Debian package "
                "kglobalacceld)")
                .arg(QLatin1String(kShortcutServiceEntry));
        return false;
    }
    QProcess* started = screen_.Start(service, {}, program_);
    if (!WaitUntil([&] { return bus_->NameHasOwner(kShortcutService); }, kReadyTimeoutMs)) {
        failure_ = QStringLiteral("KWin's shortcut service did not come up: ") +
                   DesktopSession::Report(started);
        return false;
    }
    return true;
}

// What Plasma's login sets for the session's programs but not for KWin, which on Wayland ends
// at its start when it finds them (KWin 6.3 with Qt 6.8). The version is Plasma's, KWin's own.
void PlayerDesktop::AddKdeSessionVariables() {
    const QString information =
        screen_.Run(QStringLiteral("dbus-send"),
                    {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                     QStringLiteral("--dest=org.kde.KWin"), QStringLiteral("/KWin"),
                     QStringLiteral("org.kde.KWin.supportInformation")});
    const QString major = QRegularExpression(QStringLiteral("KWin version: (\\d+)\\."))
                              .match(information)
                              .captured(1);
    if (major.isEmpty()) {
        failure_ = QStringLiteral("KWin does not say its version on the bus:\n") + Log();
        return;
    }
    kwinVersion_ = major.toInt();
    program_.insert(QStringLiteral("KDE_FULL_SESSION"), QStringLiteral("true"));
    program_.insert(QStringLiteral("KDE_SESSION_VERSION"), major);
}

// KWin's keys (the minimise key among them) work once its shortcut service holds them.
bool PlayerDesktop::WaitForKdeShortcuts() {
    const bool held = WaitUntil(
        [&] {
            return screen_
                .Run(QStringLiteral("dbus-send"),
                     {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                      QStringLiteral("--dest=org.kde.kglobalaccel"),
                      QStringLiteral("/component/kwin"),
                      QStringLiteral("org.kde.kglobalaccel.Component.shortcutNames")})
                .contains(QStringLiteral("\"Window Minimize\""));
        },
        kReadyTimeoutMs);
    if (!held) {
        failure_ = QStringLiteral("KWin's shortcuts did not reach its shortcut service:\n") + Log();
    }
    return held;
}
