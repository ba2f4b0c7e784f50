#pragma once
// The mark pallorin-private-net leaves in the environment of what it runs, so that a program
// that serves or dials the engine port on 127.0.0.1 can refuse to run on the machine's own
// loopback, where a real engine may listen.

#include <cstdio>
#include <cstdlib>

inline constexpr char kPrivateNetworkMark[] = "PALLORIN_PRIVATE_NETWORK";

// False, after saying why on standard error, when `program` was not started through
// pallorin-private-net.
inline bool RunsInPrivateNetwork(const char* program) {
    if (std::getenv(kPrivateNetworkMark) != nullptr) {
        return true;
    }
    std::fprintf(
        stderr,
        "%s uses the engine port on 127.0.0.1 and runs only in a network namespace of "
        "its own: start it through build/tests/pallorin-private-net (ctest and tools/bench.sh "
        "do)\n",
        program);
    return false;
}
