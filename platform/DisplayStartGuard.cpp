#include "platform/DisplayStartGuard.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/ApplicationTitle.h"
#include "platform/DisplayPlatform.h"
#include "platform/Translations.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
    const char* category;  // Qt's categories live as long as the program
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler passOn = nullptr;

// While Qt opens the display, its warnings about each plugin that could not are held back:
// they are passed on when a display opens, and replaced by one line when none does, which Qt
// reports as a fatal message (the only one it sends while the application object is built).
void HoldWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The application object's core exists by now, so the player's language can be had.
        InstallTranslations();
        const QString problem =
            UnreachableDisplayProblem(ApplicationTitle(), DisplayVariables::FromEnvironment());
        std::fprintf(stderr, "%s\n", problem.toLocal8Bit().constData());
        std::fflush(stderr);
        // The application object is half built: nothing of it may run on the way out.
        std::_Exit(1);
    }
    const std::lock_guard<std::mutex> lock(heldMutex);
    held.push_back({type, text, context.category});
}

}  // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv) {
    passOn = qInstallMessageHandler(HoldWhileOpening);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(passOn);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard<std::mutex> lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        if (passOn != nullptr) {
            passOn(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category),
                   message.text);
        }
    }
    return application;
}
