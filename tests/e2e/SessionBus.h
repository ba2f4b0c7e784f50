#pragma once
// A session bus of a test's own on a private display, so that nothing reaches the services of
// this machine's own session: dbus-daemon with its socket in a runtime folder the caller
// owns, and, when asked, the desktop's accessibility bus on it, read as a screen reader reads
// it. Its processes run through the display's session, which stops them by their process ids
// when it ends, with the services the bus started on its own (see ProcessTree).

#include <QProcessEnvironment>
#include <QString>

#include "tests/e2e/DesktopSession.h"

class SessionBus {
  public:
    enum class Accessibility { Off, On };

    // Starts the bus (and AT-SPI's bus launcher) on `display`, whose later programs all get
    // the bus and `runtimeFolder` as XDG_RUNTIME_DIR; check Failure().
    SessionBus(DesktopSession& display, const QString& runtimeFolder, Accessibility accessibility);

    // Empty once the buses are up; otherwise what did not start, with its output.
    const QString& Failure() const { return failure_; }

    bool NameHasOwner(const QString& name);

    // What a screen reader finds of the application named `application` now: each shown
    // object on a line, "role<TAB>name<TAB>description", indented two blanks a level; empty
    // while it is not on the bus. A look that fails throws std::runtime_error with the cause.
    QString Snapshot(const QString& application);
    // The same as JSON: an array of the application's windows, each object with "role",
    // "name", "extents" ([x, y, width, height]), "states" (among "active" and "focused"),
    // "text" and "children".
    QString SnapshotJson(const QString& application);

  private:
    bool StartBus(const QString& runtimeFolder);
    QString Look(const QString& request);

    DesktopSession& display_;
    QProcess* snapshot_ = nullptr;  // the running snapshot process, the display's to stop
    QString failure_;
};
