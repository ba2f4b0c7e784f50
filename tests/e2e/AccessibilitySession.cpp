#include "tests/e2e/AccessibilitySession.h"

namespace {

const QString kBusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");

}  // namespace

AccessibilitySession::AccessibilitySession() {
    if (!desktop_.Ready()) {
        failure_ = desktop_.Failure();
        return;
    }
    if (!runtime_.isValid()) {
        failure_ = QStringLiteral("could not make a temporary runtime folder");
        return;
    }
    environment_.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime_.path());
    if (!StartBus()) {
        return;
    }
    QProcess* launcher =
        desktop_.Start(kBusLauncher, {QStringLiteral("--launch-immediately")}, environment_);
    if (!WaitUntil([this] { return BusNameHasOwner(QStringLiteral("org.a11y.Bus")); },
                   kReadyTimeoutMs)) {
        failure_ = QStringLiteral("the accessibility bus did not come up: ") +
                   DesktopSession::Report(launcher);
    }
}

// A bus of the session's own, so that nothing reaches a screen reader running on this
// machine; dbus-daemon says its address on standard output once it listens.
bool AccessibilitySession::StartBus() {
    QProcess* bus = desktop_.Start(QStringLiteral("dbus-daemon"),
                                   {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                    QStringLiteral("--print-address=1"),
                                    QStringLiteral("--address=unix:dir=") + runtime_.path()},
                                   environment_);
    const bool said = WaitUntil([bus] { return bus->canReadLine(); }, kReadyTimeoutMs);
    const QString address = said ? QString::fromUtf8(bus->readLine()).trimmed() : QString();
    if (address.isEmpty()) {
        failure_ = QStringLiteral("the session bus did not start: ") + DesktopSession::Report(bus);
        return false;
    }
    environment_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    return true;
}

bool AccessibilitySession::BusNameHasOwner(const QString& name) {
    return desktop_
        .Run(
            QStringLiteral("dbus-send"),
            {QStringLiteral("--session"), QStringLiteral("--print-reply"),
             QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
             QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("string:") + name},
            kReadyTimeoutMs, environment_)
        .contains(QStringLiteral("boolean true"));
}

QProcess* AccessibilitySession::Start(const QString& program, const QProcessEnvironment& extra) {
    QProcessEnvironment environment = environment_;
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(extra);
    return desktop_.Start(program, {}, environment);
}

// Debian's own Python, which holds python3-pyatspi (another python3 may come first on PATH).
QString AccessibilitySession::Snapshot(const QString& application) {
    return desktop_.Run(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral(PALLORIN_ACCESSIBILITY_SNAPSHOT), application},
                        kReadyTimeoutMs, environment_);
}
