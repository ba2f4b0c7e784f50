#include "platform/Application.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ApplicationTitle.h"
#include "platform/QuitAfterFirstFrame.h"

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
    QuitAfterFirstFrame::InstallWhenAsked(*mainForm_);
    const int status = app_->exec();
    mainForm_.reset();
    return status;
}
