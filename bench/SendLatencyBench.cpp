// send_latency_bench [LINES]: the real main window with the real connector control, on the
// offscreen platform, sending to the engine simulator in this process on 127.0.0.1:34522
// (the program's own engine address). For each line: the text is put in the message box,
// Enter is sent through the application as a key event, and the time from that key event
// to the simulator's receipt of the command is taken. Reports the median and 99th
// percentile, the GUI thread's CPU time per line, and the HTTP requests the engine saw.
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "app/PallorinForm.h"
#include "bench/Percentile.h"
#include "engine/EngineAddress.h"
#include "engine/KaiConnectorControl.h"
#include "platform/window/ApplicationTitle.h"
#include "platform/window/ErrorDisplay.h"
#include "tests/support/PrivateNetworkMark.h"
#include "tools/simulator/EngineSimulator.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& t) {
        return std::chrono::duration<double, std::milli>(std::chrono::seconds(t.tv_sec) +
                                                         std::chrono::microseconds(t.tv_usec))
            .count();
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double Us(Clock::duration span) {
    return std::chrono::duration<double, std::micro>(span).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (!RunsInPrivateNetwork("send_latency_bench")) {
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 1000;

    EngineSimulator engine;
    std::atomic<Clock::rep> arrived{0};
    engine.OnCommand(
        [&arrived](const std::string&) { arrived.store(Clock::now().time_since_epoch().count()); });
    if (!engine.Start(kDefaultEnginePort)) {
        std::fprintf(stderr, "send_latency_bench: port %u is taken\n", kDefaultEnginePort);
        return 1;
    }
    SetApplicationTitle(QStringLiteral("PallorinWindow"));
    int errors = 0;
    SetErrorBoxHook([&errors](const QString&, const QString& text) {
        ++errors;
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
    });
    RegisterKaiConnectorControl();
    TPallorinForm form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form)) {
        return 1;
    }
    auto* box = form.findChild<QLineEdit*>(QStringLiteral("MessageBox"));
    box->setFocus();

    std::vector<double> latencyUs, blockedUs;
    const double cpuBefore = CpuMs(RUSAGE_THREAD);
    for (int i = 0; i < lines; ++i) {
        box->setText(QStringLiteral("ナイス！ gg;wp %1").arg(i));
        arrived.store(0);
        const Clock::time_point start = Clock::now();
        QTest::keyClick(box, Qt::Key_Return);
        const Clock::time_point returned = Clock::now();
        if (arrived.load() == 0 || !box->text().isEmpty()) {
            std::fprintf(stderr, "line %d did not arrive\n", i);
            return 1;
        }
        latencyUs.push_back(Us(Clock::duration(arrived.load()) - start.time_since_epoch()));
        blockedUs.push_back(Us(returned - start));
    }
    const double cpuPerLineUs = (CpuMs(RUSAGE_THREAD) - cpuBefore) * 1e3 / lines;

    std::printf("Send latency over %d lines, Enter key event to arrival at the engine:\n", lines);
    std::printf("  first line %.0f us (attaches)   median %.0f us   p99 %.0f us   max %.0f us\n",
                latencyUs.front(), Percentile(latencyUs, 0.5), Percentile(latencyUs, 0.99),
                Percentile(latencyUs, 1.0));
    std::printf("  GUI thread blocked per Enter: median %.0f us   p99 %.0f us\n",
                Percentile(blockedUs, 0.5), Percentile(blockedUs, 0.99));
    std::printf("  GUI thread CPU per line %.0f us\n", cpuPerLineUs);
    const size_t requests = static_cast<size_t>(engine.Attaches()) + engine.FormBodies().size();
    std::printf("  HTTP requests at the engine: %d attach + %zu command = %zu for %d lines\n",
                engine.Attaches(), engine.FormBodies().size(), requests, lines);
    form.close();
    SetErrorBoxHook({});
    return errors == 0 && requests == static_cast<size_t>(lines) + 1 ? 0 : 1;
}
