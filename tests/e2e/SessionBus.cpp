#include "tests/e2e/SessionBus.h"

namespace {

const QString kBusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");

}  // namespace

SessionBus::SessionBus(DesktopSession& display, const QString& runtimeFolder,
                       Accessibility accessibility)
    : display_(display) {
    if (!StartBus(runtimeFolder) || accessibility == Accessibility::Off) {
        return;
    }
    QProcess* launcher = display_.Start(kBusLauncher, {QStringLiteral("--launch-immediately")});
    if (!WaitUntil([this] { return NameHasOwner(QStringLiteral("org.a11y.Bus")); },
                   kReadyTimeoutMs)) {
        failure_ = QStringLiteral("the accessibility bus did not come up: ") +
                   DesktopSession::Report(launcher);
    }
}

// dbus-daemon says its address on standard output once it listens.
bool SessionBus::StartBus(const QString& runtimeFolder) {
    QProcessEnvironment runtime;
    runtime.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    display_.AddToEnvironment(runtime);
    display_.AlsoStopProcessesWith(QStringLiteral("XDG_RUNTIME_DIR=") + runtimeFolder);
    QProcess* bus = display_.Start(QStringLiteral("dbus-daemon"),
                                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                    QStringLiteral("--print-address=1"),
                                    QStringLiteral("--address=unix:dir=") + runtimeFolder});
    const bool said = WaitUntil([bus] { return bus->canReadLine(); }, kReadyTimeoutMs);
    const QString address = said ? QString::fromUtf8(bus->readLine()).trimmed() : QString();
    if (address.isEmpty()) {
        failure_ = QStringLiteral("the session bus did not start: ") + DesktopSession::Report(bus);
        return false;
    }
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    display_.AddToEnvironment(variables);
    return true;
}

bool SessionBus::NameHasOwner(const QString& name) {
    return display_
        .Run(
            QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--print-reply"),
             QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
             QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:") + name})
        .contains(QStringLiteral("boolean true"));
}

// Debian's own Python, which holds python3-pyatspi (another python3 may come first on PATH).
QString SessionBus::Snapshot(const QString& application) {
    return display_.Run(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(PALLORIN_ACCESSIBILITY_SNAPSHOT), application});
}

QString SessionBus::SnapshotJson(const QString& application) {
    return display_.Run(
        QStringLiteral("/usr/bin/python3"),
        {QStringLiteral(PALLORIN_ACCESSIBILITY_SNAPSHOT), QStringLiteral("--json"), application});
}
