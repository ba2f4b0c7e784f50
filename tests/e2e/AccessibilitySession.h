#pragma once
// A private X display with the desktop's accessibility bus on it, as a screen reader finds
// it: a session bus of its own, AT-SPI's bus launcher on it, and programs started with Qt's
// accessibility switched on. Every process is started here and stopped by its process id.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/e2e/DesktopSession.h"

class AccessibilitySession {
  public:
    AccessibilitySession();  // starts everything; check Failure()

    // Empty once the accessibility bus is up; otherwise what did not start, with its output.
    const QString& Failure() const { return failure_; }
    DesktopSession& Desktop() { return desktop_; }

    // Starts `program` on the bus, with `extra` over the session's environment.
    QProcess* Start(const QString& program, const QProcessEnvironment& extra);

    // What a screen reader finds of the application named `application` now: each shown
    // object on a line, "role<TAB>name<TAB>description", indented two blanks a level.
    QString Snapshot(const QString& application);

  private:
    bool StartBus();
    bool BusNameHasOwner(const QString& name);

    QTemporaryDir runtime_;  // declared first, so removed after the processes stopped
    DesktopSession desktop_;
    QProcessEnvironment environment_;
    QString failure_;
};
