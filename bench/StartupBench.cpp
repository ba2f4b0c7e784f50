// startup_bench PROGRAM FLOOR [RUNS]: starts the benchmark's copy of Pallorin and the floor
// program in turn on the X display in $DISPLAY, each built to quit right after its first
// frame, and reports medians of the time from exec to the window mapped, to its first frame
// drawn, and to the process's exit, and of its peak resident memory, with the middle half of
// the runs as the spread. Measured from outside: the program itself carries nothing for the
// benchmark.
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "bench/FirstFrameWatch.h"
#include "bench/Percentile.h"

namespace {

using Clock = FirstFrameWatch::Clock;

inline constexpr int kRunLimitMs = 20000;

struct Samples {
    std::vector<double> mappedMs, drawnMs, exitMs, peakKiB;
    int missed = 0;  // runs whose first frame the watch did not see
};

double Ms(Clock::duration span) {
    return std::chrono::duration<double, std::milli>(span).count();
}

// One run of `program`; false when it could not be started or did not end in time.
bool RunOnce(const char* program, FirstFrameWatch& watch, Samples& samples) {
    watch.Reset();
    char* const argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    // Through syscall(): glibc 2.36's <sys/pidfd.h> lacks the C linkage C++ needs.
    const int exited = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (exited < 0) {
        return false;
    }
    std::optional<Clock::time_point> end;
    rusage usage{};
    int status = 0;
    while (!end) {
        watch.Drain();
        pollfd fds[] = {{watch.Descriptor(), POLLIN, 0}, {exited, POLLIN, 0}};
        if (poll(fds, 2, kRunLimitMs) == 0) {
            kill(pid, SIGKILL);
        }
        if (fds[1].revents & POLLIN) {
            end = Clock::now();
            wait4(pid, &status, 0, &usage);
        }
    }
    close(exited);
    watch.Drain();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s ended with status %d\n", program, status);
        return false;
    }
    if (!watch.Mapped() || !watch.Drawn()) {
        ++samples.missed;
    } else {
        samples.mappedMs.push_back(Ms(*watch.Mapped() - start));
        samples.drawnMs.push_back(Ms(*watch.Drawn() - start));
    }
    samples.exitMs.push_back(Ms(*end - start));
    samples.peakKiB.push_back(static_cast<double>(usage.ru_maxrss));
    return true;
}

// The median, and the quarter of the runs either side of it as the spread.
struct Spread {
    double low, median, high;
};

Spread SpreadOf(const std::vector<double>& values) {
    return {Percentile(values, 0.25), Percentile(values, 0.5), Percentile(values, 0.75)};
}

void Report(const char* name, const Samples& samples) {
    const Spread drawn = SpreadOf(samples.drawnMs);
    const Spread peak = SpreadOf(samples.peakKiB);
    std::printf(
        "%-9s mapped %6.1f ms   first frame %6.1f ms (%.1f-%.1f)   exit %6.1f ms   "
        "peak RSS %5.1f MiB (%.1f-%.1f)   (%zu runs, %d without a seen frame)\n",
        name, Percentile(samples.mappedMs, 0.5), drawn.median, drawn.low, drawn.high,
        Percentile(samples.exitMs, 0.5), peak.median / 1024, peak.low / 1024, peak.high / 1024,
        samples.exitMs.size(), samples.missed);
}

// Each run's figure over the floor's run beside it, so that a slow moment of the machine
// weighs on both sides of the ratio.
std::vector<double> PairRatios(const std::vector<double>& program,
                               const std::vector<double>& floor) {
    std::vector<double> ratios;
    for (size_t i = 0; i < program.size() && i < floor.size(); ++i) {
        ratios.push_back(program[i] / floor[i]);
    }
    return ratios;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: startup_bench PROGRAM FLOOR [RUNS]\n", stderr);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 30;
    FirstFrameWatch watch;
    if (!watch.Ready()) {
        std::fputs("startup_bench: needs an X display with the DAMAGE extension\n", stderr);
        return 1;
    }
    Samples warmUp, program, floor;
    // The first pair only fills the file cache.
    if (!RunOnce(argv[1], watch, warmUp) || !RunOnce(argv[2], watch, warmUp)) {
        return 1;
    }
    for (int i = 0; i < runs; ++i) {
        if (!RunOnce(argv[1], watch, program) || !RunOnce(argv[2], watch, floor)) {
            return 1;
        }
    }
    std::printf("Start-up, medians of %d alternated runs (exec to ...; 25-75 %% of runs):\n", runs);
    Report("Pallorin", program);
    Report("floor", floor);
    const Spread ratio = SpreadOf(PairRatios(program.drawnMs, floor.drawnMs));
    std::printf(
        "ratio     first frame %.2fx (run by run %.2f-%.2f)   exit %.2fx   peak RSS %+.1f MiB\n",
        Percentile(program.drawnMs, 0.5) / Percentile(floor.drawnMs, 0.5), ratio.low, ratio.high,
        Percentile(program.exitMs, 0.5) / Percentile(floor.exitMs, 0.5),
        (Percentile(program.peakKiB, 0.5) - Percentile(floor.peakKiB, 0.5)) / 1024);
    return 0;
}
