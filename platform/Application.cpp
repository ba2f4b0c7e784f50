#include "platform/Application.h"

#include <cstdio>
#include <cstdlib>

#include <QFileInfo>

#include "platform/ApplicationTitle.h"
#include "platform/DisplayPlatform.h"
#include "platform/DisplayStartGuard.h"

namespace {

// Qt aborts with a core dump when it has no plugin for the display; say what to install.
void RequireDisplay() {
    const QString problem =
        DisplayProblem(ApplicationTitle(), DisplayVariables::FromEnvironment(), HasPlatformPlugin);
    if (!problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
        std::exit(1);
    }
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
    // Until SetTitle, the title is the program file's name without its extension.
    SetApplicationTitle(
        QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")).completeBaseName());
    RequireDisplay();
    app_ = OpenApplication(argc, argv);
}

void TApplication::SetTitle(const QString& title) {
    SetApplicationTitle(title);
}

int TApplication::Run() {
    // A top-level window has its own taskbar entry on X11 and Wayland; the window manager
    // decides the show state of a new window, so it is shown normally.
    mainForm_->show();
    const int status = app_->exec();
    mainForm_.reset();
    return status;
}
