// Helper of DisplayPlatformTest: prints on its first line the display plugins the program
// expects Qt to try, and on its second the plugins Qt then attempted, in order, as its
// category "qt.qpa.plugin" reports them at debug level.
#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRegularExpression>

#include "platform/display/DisplayPlatform.h"

namespace {

QStringList attempted;

[[noreturn]] void PrintAttemptsAndEnd() {
    std::printf("%s\n", qPrintable(attempted.join(QLatin1Char(';'))));
    std::fflush(stdout);
    std::_Exit(0);
}

void Note(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    static const QRegularExpression attempt(
        QStringLiteral("^Attempting to load Qt platform plugin \"([^\"]*)\""));
    if (qstrcmp(context.category, "qt.qpa.plugin") == 0) {
        const QString plugin = attempt.match(text).captured(1);
        if (!plugin.isEmpty()) {
            attempted << plugin;
        }
    }
    if (type == QtFatalMsg) {
        PrintAttemptsAndEnd();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const QtPlatformOrder order = PlatformsQtWillTry(DisplaySession::FromEnvironment(argc, argv));
    std::printf("%s\n", qPrintable(order.platforms.join(QLatin1Char(';'))));
    QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.plugin.debug=true"));
    qInstallMessageHandler(Note);
    const QGuiApplication application(argc, argv);
    PrintAttemptsAndEnd();
}
