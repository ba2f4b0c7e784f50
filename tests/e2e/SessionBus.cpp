#include "tests/e2e/SessionBus.h"

#include <QElapsedTimer>

#include <algorithm>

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

QString SessionBus::Snapshot(const QString& application) {
    return Look(QStringLiteral("text ") + application);
}

QString SessionBus::SnapshotJson(const QString& application) {
    return Look(QStringLiteral("json ") + application);
}

// Through the snapshot process, started at the first look with Debian's own Python, which
// holds python3-pyatspi (another python3 may come first on PATH). It answers each request
// line with the answer's length on a line, then the answer. A process that does not answer
// in time is stopped, and the next look starts another.
QString SessionBus::Look(const QString& request) {
    if (snapshot_ == nullptr || snapshot_->state() != QProcess::Running) {
        snapshot_ = display_.Start(QStringLiteral("/usr/bin/python3"),
                                   {QStringLiteral(PALLORIN_ACCESSIBILITY_SNAPSHOT)});
    }
    snapshot_->write(request.toUtf8() + '\n');
    QElapsedTimer timer;
    timer.start();
    qint64 length = -1;
    do {
        if (length < 0 && snapshot_->canReadLine()) {
            length = snapshot_->readLine().trimmed().toLongLong();
        }
        if (length >= 0 && snapshot_->bytesAvailable() >= length) {
            return QString::fromUtf8(snapshot_->read(length));
        }
    } while (snapshot_->waitForReadyRead(
        static_cast<int>(std::max<qint64>(1, kReadyTimeoutMs - timer.elapsed()))));
    DesktopSession::Stop(snapshot_);
    snapshot_ = nullptr;
    return {};
}
