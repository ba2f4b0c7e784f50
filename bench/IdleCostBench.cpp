// idle_cost_bench [SECONDS] [SIMULATOR]: what the program costs while nobody types. The real
// main window with the real connector control (offscreen) sends one line to the engine
// simulator, run as its own process on 127.0.0.1:34522 (the program's engine address) so its
// work is not counted here; then the window sits in its event loop for SECONDS (default 60).
// The engines: one that holds polls 25 s, one that answers polls at once with nothing, one
// that answers every poll 404, one that ended the session with KAI_CLIENT_DETACH, two that
// answer every poll at once with a flood of one-letter records (1 MiB, and just under the
// largest answer the program reads), and three that fail every connection after the line
// (they are refused, never accepted, or greeted as an SSH server greets), then every other
// failure of the simulator, switched on after the line; first, as the floor, the window alone
// with nothing sent. Reports the polls the engine saw (none reach it
// in the last three), the connections the program opened, and this process's CPU time (all
// threads), all per minute, its resident memory's growth from the line's end, the attaches
// made while idle, and how long the window took to close.
#include <sys/resource.h>
#include <unistd.h>

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include "app/PallorinForm.h"
#include "engine/EngineAddress.h"
#include "engine/KaiConnectorControl.h"
#include "platform/window/ApplicationTitle.h"
#include "platform/window/ErrorDisplay.h"
#include "tests/support/PrivateNetworkMark.h"

namespace {

struct Engine {
    const char* name;
    bool sendsLine;
    QStringList arguments;     // for the simulator, beyond its port
    const char* afterTheLine;  // steering request made once the line has arrived, or null
};

struct Counts {
    int attaches = -1;
    int polls = -1;
};

double ResidentMiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// Connections opened in this network namespace (the kernel's count of active opens): every
// connect the program tries, whether or not anything accepts it. The benchmark runs in a
// namespace of its own, so nothing else is counted.
long TcpActiveOpens() {
    std::FILE* snmp = std::fopen("/proc/net/snmp", "r");
    if (!snmp) {
        return -1;
    }
    char header[1024];
    char values[1024];
    long opens = -1;
    while (opens < 0 && std::fgets(header, sizeof header, snmp) &&
           std::fgets(values, sizeof values, snmp)) {
        if (std::strncmp(header, "Tcp:", 4) != 0) {
            continue;
        }
        // The header line names the fields, the next line gives them in the same order.
        const QStringList names = QString::fromLatin1(header).simplified().split(QLatin1Char(' '));
        const QStringList numbers =
            QString::fromLatin1(values).simplified().split(QLatin1Char(' '));
        const qsizetype at = names.indexOf(QStringLiteral("ActiveOpens"));
        if (at >= 0 && at < numbers.size()) {
            opens = numbers[at].toLong();
        }
    }
    std::fclose(snmp);
    return opens;
}

double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

httplib::Client Steering() {
    httplib::Client client("127.0.0.1", kDefaultEnginePort + 1);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    return client;
}

Counts ReadCounts() {
    Counts counts;
    const httplib::Result answer = Steering().Get("/sim/counts");
    if (answer && answer->status == 200) {
        std::sscanf(answer->body.c_str(), "attaches=%d polls=%d", &counts.attaches, &counts.polls);
    }
    return counts;
}

// Runs the event loop for `ms` as the program's own loop runs: asleep until something
// happens. (QTest::qWait wakes every 10 ms, which would cost more than all else here.)
void Idle(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool StartSimulator(QProcess& simulator, const QString& program, const QStringList& arguments) {
    simulator.setStandardOutputFile(QProcess::nullDevice());
    simulator.start(
        program,
        QStringList{QStringLiteral("--port"), QString::number(kDefaultEnginePort)} + arguments);
    QByteArray said;
    QElapsedTimer waited;
    waited.start();
    while (!said.contains("engine on") && waited.elapsed() < 10000) {
        simulator.waitForReadyRead(100);
        said += simulator.readAllStandardError();
    }
    return said.contains("engine on");
}

// One engine: a window sends a line, then idles. False when the line did not arrive.
bool Measure(const Engine& engine, const QString& simulatorPath, int seconds) {
    QProcess simulator;
    if (!StartSimulator(simulator, simulatorPath, engine.arguments)) {
        std::fprintf(stderr, "idle_cost_bench: the simulator did not start\n");
        return false;
    }
    auto form = std::make_unique<TPallorinForm>();
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        std::fprintf(stderr, "idle_cost_bench: the window did not become active\n");
    }
    auto* box = form->findChild<QLineEdit*>(QStringLiteral("MessageBox"));
    box->setFocus();
    bool sent = true;
    if (engine.sendsLine) {
        box->setText(QStringLiteral("idle after this"));
        QTest::keyClick(box, Qt::Key_Return);
        sent = box->text().isEmpty();
    }
    if (sent && engine.afterTheLine) {
        const httplib::Result steered = Steering().Post(engine.afterTheLine, std::string(), "");
        sent = steered && steered->status == 200;
    }
    // Growth counts from here: libcurl is loaded and the session open, as after any line.
    const double residentBefore = ResidentMiB();
    Idle(1000);  // the engine's answers to the first poll settle

    const Counts before = ReadCounts();
    const long opensBefore = TcpActiveOpens();
    const double cpuBefore = ProcessCpuMs();
    Idle(seconds * 1000);
    const double cpuMs = ProcessCpuMs() - cpuBefore;
    const long opens = TcpActiveOpens() - opensBefore;
    const double grewMiB = ResidentMiB() - residentBefore;
    const Counts after = ReadCounts();

    QElapsedTimer closing;
    closing.start();
    form.reset();
    const qint64 closeMs = closing.elapsed();

    const double perMinute = 60.0 / seconds;
    std::printf(
        "  %-46s %6.0f polls/min  %5.0f connects/min  %8.1f ms CPU/min  %+5.1f MiB  "
        "%d attaches idle  close %lld ms%s\n",
        engine.name, (after.polls - before.polls) * perMinute,
        static_cast<double>(opens) * perMinute, cpuMs * perMinute, grewMiB,
        after.attaches - before.attaches, static_cast<long long>(closeMs),
        sent ? "" : "  (the line did not arrive)");
    std::fflush(stdout);
    simulator.terminate();
    simulator.waitForFinished(10000);
    return sent;
}

}  // namespace

int main(int argc, char** argv) {
    if (!RunsInPrivateNetwork("idle_cost_bench")) {
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const QString simulator =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(PALLORIN_ENGINE_SIMULATOR);

    SetApplicationTitle(QStringLiteral("PallorinWindow"));
    SetErrorBoxHook([](const QString&, const QString& text) {
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
    });
    RegisterKaiConnectorControl();

    const Engine engines[] = {
        {"window alone, no line sent", false, {}, nullptr},
        {"holds polls 25 s",
         true,
         {QStringLiteral("--poll-hold"), QStringLiteral("25000")},
         nullptr},
        {"answers polls at once, empty",
         true,
         {QStringLiteral("--poll-hold"), QStringLiteral("0")},
         nullptr},
        {"answers every poll 404", true, {}, "/sim/fail?mode=forget"},
        {"sent KAI_CLIENT_DETACH",
         true,
         {QStringLiteral("--poll-hold"), QStringLiteral("0")},
         "/sim/detach"},
        {"floods every poll with 1 MiB of records",
         true,
         {QStringLiteral("--poll-hold"), QStringLiteral("0"), QStringLiteral("--poll-flood"),
          QStringLiteral("1048576")},
         nullptr},
        {"floods every poll with 64,000 bytes of records",
         true,
         {QStringLiteral("--poll-hold"), QStringLiteral("0"), QStringLiteral("--poll-flood"),
          QStringLiteral("64000")},
         nullptr},
        {"refuses connections after the line", true, {}, "/sim/fail?mode=refuse"},
        {"never accepts a connection after the line", true, {}, "/sim/fail?mode=never-accept"},
        {"greets as an SSH server after the line", true, {}, "/sim/fail?mode=banner"},
        // Every other way the simulator fails, switched on after the line.
        {"answers everything 500 after the line", true, {}, "/sim/fail?mode=500"},
        {"holds every request unanswered after the line", true, {}, "/sim/fail?mode=stall"},
        {"rejects lines after the line", true, {}, "/sim/fail?mode=reject"},
        {"closes on lines after the line", true, {}, "/sim/fail?mode=close"},
        {"answers attaches 500 after the line", true, {}, "/sim/fail?mode=attach-500"},
        {"holds attaches after the line", true, {}, "/sim/fail?mode=attach-stall"},
        {"answers lines with a huge header after the line", true, {}, "/sim/fail?mode=huge-header"},
        {"answers lines broken after the line", true, {}, "/sim/fail?mode=broken-answer"},
    };
    std::printf("Idle cost over %d s after one line, per minute:\n", seconds);
    bool complete = true;
    for (const Engine& engine : engines) {
        complete = Measure(engine, simulator, seconds) && complete;
    }
    SetErrorBoxHook({});
    return complete ? 0 : 1;
}
