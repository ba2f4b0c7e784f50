#include "platform/window/Application.h"

#include <cstdlib>
#include <utility>

#include <QCoreApplication>
#include <QFileInfo>

#include "platform/display/DisplayPath.h"
#include "platform/display/DisplayPlatform.h"
#include "platform/display/DisplayStartGuard.h"
#include "platform/language/TerminalText.h"
#include "platform/language/Translations.h"
#include "platform/window/ApplicationTitle.h"
#include "platform/window/FirstFrame.h"
#include "platform/window/QtTextsOnNeed.h"

namespace {

QString CurrentDisplayProblem(int argc, char** argv) {
    return DisplayProblem(ApplicationTitle(), DisplaySession::FromEnvironment(argc, argv));
}

// Qt aborts with a core dump when it cannot open a window; say what to do instead, in the
// player's language. Translations need an application object, and only one without a window
// can exist here, so the message is worded again once it exists.
void RequireDisplay(int& argc, char** argv) {
    if (CurrentDisplayProblem(argc, argv).isEmpty()) {
        return;
    }
    const QCoreApplication translating(argc, argv);
    InstallTranslations();
    WriteTerminalLine(CurrentDisplayProblem(argc, argv));
    std::exit(1);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv) {
    // Until SetTitle, the title is the program file's name without its extension.
    SetApplicationTitle(
        QFileInfo(QString::fromLocal8Bit(argc > 0 ? argv[0] : "")).completeBaseName());
    UsePreferredDisplayPlatform(argc, argv);
    RequireDisplay(argc, argv);
    app_ = OpenApplication(argc, argv, ApplicationTitle());
    InstallTranslations();
    qtTexts_ = std::make_unique<TQtTextsOnNeed>();
}

TApplication::~TApplication() = default;

// Qt's texts come in once the window is on screen, if nothing has needed them before; the
// watch for a need goes then, so that it sees no more of the program's events.
void TApplication::TakeMainForm(std::unique_ptr<QWidget> form) {
    mainForm_ = std::move(form);
    SetErrorBoxOwner(mainForm_.get());
    AfterFirstFrame(*mainForm_, [this] {
        qtTexts_.reset();
        InstallQtTranslations();
    });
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
