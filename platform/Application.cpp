#include "platform/Application.h"

#include <cstdio>
#include <cstdlib>

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include "platform/ApplicationTitle.h"

namespace {

// Qt aborts with a core dump when it cannot reach a display; say what to do instead.
void RequireDisplay() {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return;
    }
    std::fputs(
        "PallorinWindow: there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
        "Start it from a desktop session, or on a virtual display: xvfb-run -a PallorinWindow\n",
        stderr);
    std::exit(1);
}

// For the start-up benchmark only (PALLORIN_QUIT_AFTER_SHOWN=1): ends the message loop once
// the window's first frame is on screen. The window paints while it handles its first
// expose, so a zero-timer set here fires after that frame.
class QuitAfterFirstFrame : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            watched->removeEventFilter(this);
        }
        return false;
    }
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
    RequireDisplay();
    app_ = std::make_unique<QApplication>(argc, argv);
}

void TApplication::SetTitle(const QString& title) {
    SetApplicationTitle(title);
}

int TApplication::Run() {
    // A top-level window has its own taskbar entry on X11 and Wayland; the window manager
    // decides the show state of a new window, so it is shown normally.
    mainForm_->show();
    if (qEnvironmentVariableIntValue("PALLORIN_QUIT_AFTER_SHOWN") == 1) {
        mainForm_->windowHandle()->installEventFilter(new QuitAfterFirstFrame(app_.get()));
    }
    const int status = app_->exec();
    mainForm_.reset();
    return status;
}
