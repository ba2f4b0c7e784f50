#pragma once
// A private X display with the desktop's accessibility bus on it, as a screen reader finds
// it: a session bus of its own, AT-SPI's bus launcher on it, and programs started with Qt's
// accessibility switched on. Every process is started here and stopped by its process id.

#include <memory>

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/SessionBus.h"

class AccessibilitySession {
  public:
    AccessibilitySession();  // starts everything; check Failure()

    // Empty once the accessibility bus is up; otherwise what did not start, with its output.
    const QString& Failure() const { return failure_; }
    DesktopSession& Desktop() { return desktop_; }

    // Starts `program` on the bus, with `extra` over the session's environment.
    QProcess* Start(const QString& program, const QProcessEnvironment& extra);

    // What a screen reader finds of the application named `application` now (see SessionBus).
    QString Snapshot(const QString& application) { return bus_->Snapshot(application); }

  private:
    QTemporaryDir runtime_;  // declared first, so removed after the processes stopped
    DesktopSession desktop_;
    std::unique_ptr<SessionBus> bus_;
    QString failure_;
};
