#include "platform/display/DisplayStartGuard.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <QLoggingCategory>

#include "platform/display/DisplayPlatform.h"
#include "platform/display/DisplayStartFailure.h"
#include "platform/language/TerminalText.h"
#include "platform/language/Translations.h"

namespace {

// Qt names a library that a plugin could not load only in this category's debug messages.
constexpr char kLibraryCategory[] = "qt.core.library";

std::mutex heldMutex;
std::vector<QtMessage> held;
QtMessageHandler passOn = nullptr;
std::atomic<QLoggingCategory::CategoryFilter> passOnFilter{nullptr};
std::atomic<bool> libraryDebugAsked{false};
// Read before Qt takes -platform off the command line.
DisplaySession sessionBeforeQt;
// The title the line said instead begins with.
QString failureTitle;

// Turns on the library category's debug messages while Qt opens the display, noting whether
// the player had asked for them (QT_DEBUG_PLUGINS, logging rules). Qt runs the filter over the
// existing categories before installFilter returns the previous one: those keep the levels
// that filter gave them.
void SeeLibraryFailures(QLoggingCategory* category) {
    if (const QLoggingCategory::CategoryFilter previous = passOnFilter; previous != nullptr) {
        previous(category);
    }
    if (qstrcmp(category->categoryName(), kLibraryCategory) == 0) {
        libraryDebugAsked =
            category->isDebugEnabled() || qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS");
        category->setEnabled(QtDebugMsg, true);
    }
}

bool PlayerAskedFor(const QtMessage& message) {
    return libraryDebugAsked || message.type != QtDebugMsg ||
           message.category != QLatin1String(kLibraryCategory);
}

[[noreturn]] void EndWithoutWindow(const QtMessage& ending) {
    std::vector<QtMessage> said;
    {
        const std::lock_guard<std::mutex> lock(heldMutex);
        said = held;
    }
    said.push_back(ending);
    // The application object's core exists by now, so the player's language can be had.
    InstallTranslations();
    const DisplayStartFailure failure = ReadDisplayStartFailure(
        said, PlatformsQtWillTry(sessionBeforeQt).platforms, HasPlatformPlugin);
    WriteTerminalLine(DisplayStartFailureProblem(failureTitle, failure, sessionBeforeQt));
    for (const QString& reason : failure.reasons) {
        WriteTerminalLine(reason);
    }
    // The application object is half built: nothing of it may run on the way out.
    std::_Exit(1);
}

// While Qt opens the display, its messages are held back: they are passed on when a display
// opens, and read for what failed when none does, which Qt reports as a fatal message.
void HoldWhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QtMessage message{type, QString::fromLatin1(context.category), text};
    if (type == QtFatalMsg) {
        EndWithoutWindow(message);
    }
    const std::lock_guard<std::mutex> lock(heldMutex);
    held.push_back(message);
}

}  // namespace

std::unique_ptr<QApplication> OpenApplication(int& argc, char** argv, const QString& title) {
    failureTitle = title;
    sessionBeforeQt = DisplaySession::FromEnvironment(argc, argv);
    passOn = qInstallMessageHandler(HoldWhileOpening);
    passOnFilter = QLoggingCategory::installFilter(SeeLibraryFailures);
    auto application = std::make_unique<QApplication>(argc, argv);
    QLoggingCategory::installFilter(passOnFilter);
    qInstallMessageHandler(passOn);
    std::vector<QtMessage> messages;
    {
        const std::lock_guard<std::mutex> lock(heldMutex);
        messages.swap(held);
    }
    for (const QtMessage& message : messages) {
        if (passOn != nullptr && PlayerAskedFor(message)) {
            const QByteArray category = message.category.toLatin1();
            passOn(message.type,
                   QMessageLogContext(nullptr, 0, nullptr,
                                      category.isEmpty() ? nullptr : category.constData()),
                   message.text);
        }
    }
    return application;
}
