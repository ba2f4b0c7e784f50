// pallorin-engine-sim: a stand-in engine on loopback for trying Pallorin without one. Prints
// every chat line it receives, one a line; runs until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "engine/EnginePort.h"
#include "tools/simulator/ChatLine.h"
#include "tools/simulator/EngineSimulator.h"
#include "tools/simulator/SimulatorControl.h"

namespace {

// Also the format string for fprintf in main, which passes one unsigned for the single %u; a
// literal percent sign added here must be doubled.
const char kUsage[] =
    "usage: pallorin-engine-sim [--port N] [--control-port N] [--fail MODE] [--stale S[:B]]\n"
    "                           [--poll-hold MS] [--poll-flood BYTES]\n"
    "  --port N          engine API port on 127.0.0.1 (default %u)\n"
    "  --control-port N  steering port on 127.0.0.1 (default: the engine port + 1)\n"
    "  --fail MODE       none, refuse, 500, reject, forget, stall, close, attach-500,\n"
    "                    attach-stall, huge-header, broken-answer, banner or never-accept\n"
    "                    (default none)\n"
    "  --stale S[:B]     answer an unknown session with status S and body B\n"
    "                    (default 404:UNKNOWN_SESSION)\n"
    "  --poll-hold MS    hold a poll with nothing to hand out MS milliseconds at most\n"
    "                    (default 20000; 0 answers at once)\n"
    "  --poll-flood BYTES  answer every poll at once with BYTES of one-letter records\n";

// The optional members stay empty when their flag is not given. main then skips the matching
// setter, so the engine keeps its own default.
struct Options {
    uint16_t port = kDefaultEnginePort;
    // Empty means the engine port + 1. main works that out after parsing, so --port may come
    // before or after other flags.
    std::optional<uint16_t> controlPort;
    SimFailure failure = SimFailure::None;
    std::optional<StaleAnswer> stale;
    std::optional<std::chrono::milliseconds> pollHold;
    std::optional<size_t> pollFlood;
};

// strtol stops at the first character that is not part of the number, so "80x" leaves end at 'x'
// and is refused. A number too big for long comes back as LONG_MAX or LONG_MIN and fails the range
// check. "0" is refused too, so neither flag can ask for a free port.
std::optional<uint16_t> PortArgument(const std::string& text) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

// Arguments are read in pairs of name and value. A name without a value, such as a lone "--help",
// gives nullopt and so the usage text. When a flag is repeated, the last value wins.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const std::string value = argv[++i];
        // Each branch tests the name and the value together, so a known flag with a bad value, as
        // in "--port 70000", matches none of them and ends in the final else like an unknown flag.
        if (name == "--port" && PortArgument(value)) {
            options.port = *PortArgument(value);
        } else if (name == "--control-port" && PortArgument(value)) {
            options.controlPort = PortArgument(value);
        } else if (name == "--fail" && ParseSimFailure(value)) {
            options.failure = *ParseSimFailure(value);
        } else if (name == "--stale" && ParseStaleAnswer(value)) {
            options.stale = ParseStaleAnswer(value);
        } else if (name == "--poll-hold" && ParsePollHold(value)) {
            options.pollHold = ParsePollHold(value);
        } else if (name == "--poll-flood" && ParsePollFlood(value)) {
            options.pollFlood = ParsePollFlood(value);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, kUsage, unsigned{kDefaultEnginePort});
        return 2;
    }
    // Block the stop signals before any server thread starts, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit the mask of the thread that creates them, so the servers' threads keep
    // these signals blocked as well.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    EngineSimulator engine;
    std::mutex output;
    // Set before Start, so that the first command is already printed. The lock keeps a line and
    // its flush together, and the flush matters when stdout is a pipe or file, where lines would
    // otherwise sit in the buffer.
    engine.OnCommand([&output](const std::string& command) {
        if (const std::optional<std::string> line = ReadableChatLine(command)) {
            std::lock_guard<std::mutex> lock(output);
            std::fprintf(stdout, "%s\n", line->c_str());
            std::fflush(stdout);
        }
    });
    if (!engine.Start(options->port)) {
        std::fprintf(stderr, "pallorin-engine-sim: cannot listen on 127.0.0.1:%u\n", options->port);
        return 1;
    }
    SimulatorControl control(engine);
    // The engine port + 1 wraps to 0 for 65535, which takes any free port.
    const uint16_t controlPort = options->controlPort.value_or(options->port + 1);
    if (!control.Start(controlPort)) {
        std::fprintf(stderr, "pallorin-engine-sim: cannot listen on 127.0.0.1:%u\n", controlPort);
        return 1;
    }
    engine.SetFailure(options->failure);
    if (options->stale) {
        engine.SetStaleAnswer(*options->stale);
    }
    if (options->pollHold) {
        engine.SetPollHold(*options->pollHold);
    }
    if (options->pollFlood) {
        engine.SetPollFlood(*options->pollFlood);
    }
    // Printed once both ports have been bound and the settings applied, so a script can wait for
    // this line. control.Port() is the port really bound, which differs from controlPort when that
    // is 0.
    std::fprintf(stderr, "pallorin-engine-sim: engine on 127.0.0.1:%u, steering on 127.0.0.1:%u\n",
                 options->port, control.Port());

    int signal = 0;
    // A signal that arrived during startup is still pending and is taken here at once. Returning
    // then destroys control before engine, as its handlers need.
    sigwait(&stopSignals, &signal);
    return 0;
}
