// send_memory_bench SIMULATOR [LINES]: the real main window and connector control (offscreen)
// typing LINES lines (default 20,000) key by key and sending each with Enter to the engine
// simulator, started here as its own process (SIMULATOR, the pallorin-engine-sim program) on
// 127.0.0.1:34522 so that what it keeps of each line does not count. Reports this process's
// resident memory and heap in use as the lines go by: flat means nothing grows per line.
// Run it in a private network namespace (the engine port is fixed).
#include <arpa/inet.h>
#include <fcntl.h>
#include <malloc.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "app/PallorinForm.h"
#include "engine/EngineAddress.h"
#include "engine/KaiConnectorControl.h"
#include "platform/window/ApplicationTitle.h"
#include "platform/window/ErrorDisplay.h"

namespace {

double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string field;
    long kib = 0;
    while (status >> field) {
        if (field == "VmRSS:") {
            status >> kib;
            break;
        }
    }
    return kib / 1024.0;
}

double HeapMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Types `text` into `box`, one key press per character.
void Type(QWidget* box, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(character));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

bool EngineAnswers() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(kDefaultEnginePort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: send_memory_bench SIMULATOR [LINES]\n", stderr);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    const int lines = argc > 2 ? std::atoi(argv[2]) : 20000;

    pid_t engine = 0;
    char* const engineArgs[] = {argv[1], nullptr};
    const int nullOut = open("/dev/null", O_WRONLY);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, nullOut, STDOUT_FILENO);
    if (posix_spawn(&engine, argv[1], &actions, nullptr, engineArgs, environ) != 0) {
        std::fprintf(stderr, "send_memory_bench: cannot start %s\n", argv[1]);
        return 1;
    }
    for (int wait = 0; wait < 500 && !EngineAnswers(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    QApplication app(argc, argv);
    SetApplicationTitle(QStringLiteral("PallorinWindow"));
    int errors = 0;
    SetErrorBoxHook([&errors](const QString&, const QString&) { ++errors; });
    RegisterKaiConnectorControl();
    int status = 0;
    {
        TPallorinForm form;
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form)) {
            std::fputs("send_memory_bench: the window did not become active\n", stderr);
        }
        auto* box = form.findChild<QLineEdit*>(QStringLiteral("MessageBox"));
        box->setFocus();

        std::printf("Memory over %d lines typed key by key and sent (MiB):\n", lines);
        std::printf("%8s %10s %10s\n", "lines", "resident", "heap");
        double firstRss = 0, firstHeap = 0;
        for (int i = 1; i <= lines; ++i) {
            Type(box, QStringLiteral("ナイス！ gg;wp %1").arg(i));
            QTest::keyClick(box, Qt::Key_Return);
            if (i == 1000) {  // after the first send has loaded libcurl and attached
                firstRss = ResidentMiB();
                firstHeap = HeapMiB();
            }
            if (i == 1000 || i % 5000 == 0 || i == lines) {
                std::printf("%8d %10.1f %10.2f\n", i, ResidentMiB(), HeapMiB());
            }
        }
        std::printf(
            "growth from line 1,000 to %d: resident %+.1f MiB, heap %+.2f MiB"
            " (%+.0f bytes per line); %d error boxes\n",
            lines, ResidentMiB() - firstRss, HeapMiB() - firstHeap,
            (HeapMiB() - firstHeap) * 1024 * 1024 / std::max(1, lines - 1000), errors);
        status = errors == 0 && box->text().isEmpty() ? 0 : 1;
    }
    kill(engine, SIGTERM);
    waitpid(engine, nullptr, 0);
    SetErrorBoxHook({});
    return status;
}
