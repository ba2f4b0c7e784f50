#include "tests/e2e/SessionBus.h"

#include <QElapsedTimer>

#include <algorithm>
#include <stdexcept>

namespace {

const QString kBusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");

}  // namespace

SessionBus::SessionBus(DesktopSession& display, const QString& runtimeFolder,
                       Accessibility accessibility)
    : display_(display) {
    // A failed bus has already left its reason in failure_, and without accessibility the plain
    // session bus is all that is needed.
    if (!StartBus(runtimeFolder) || accessibility == Accessibility::Off) {
        return;
    }
    QProcess* launcher = display_.Start(kBusLauncher, {QStringLiteral("--launch-immediately")});
    // The launcher running is not enough: the bus can be used once its name has an owner.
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
// line with "ok LENGTH" or "error LENGTH" on a line, then LENGTH bytes. An error, a process
// that ended, or one that does not answer in time is a fault of the look, thrown at once:
// the test fails with what went wrong rather than waiting on an empty answer.
QString SessionBus::Look(const QString& request) {
    if (snapshot_ == nullptr || snapshot_->state() != QProcess::Running) {
        snapshot_ = display_.Start(QStringLiteral("/usr/bin/python3"),
                                   {QStringLiteral(PALLORIN_ACCESSIBILITY_SNAPSHOT)});
    }
    snapshot_->write(request.toUtf8() + '\n');
    QElapsedTimer timer;
    timer.start();
    QList<QByteArray> header;
    do {
        if (header.isEmpty() && snapshot_->canReadLine()) {
            header = snapshot_->readLine().trimmed().split(' ');
        }
        const qint64 length = header.value(1).toLongLong();
        if (header.size() == 2 && snapshot_->bytesAvailable() >= length) {
            const QString text = QString::fromUtf8(snapshot_->read(length));
            if (header.front() == "ok") {
                return text;
            }
            throw std::runtime_error(
                qPrintable(QStringLiteral("the accessibility snapshot failed on \"%1\":\n%2")
                               .arg(request, text)));
        }
    } while (snapshot_->waitForReadyRead(
        static_cast<int>(std::max<qint64>(1, kReadyTimeoutMs - timer.elapsed()))));
    DesktopSession::Stop(snapshot_);
    const QString report = DesktopSession::Report(snapshot_);
    snapshot_ = nullptr;
    throw std::runtime_error(
        qPrintable(QStringLiteral("the accessibility snapshot gave no answer to \"%1\": %2")
                       .arg(request, report)));
}
