#pragma once
// The simulated engine's settings as a person gives them, on its command line or through its
// steering port.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class SimFailure {
    None,
    Refuse,        // stop listening: connections are refused until another mode is chosen
    Error,         // answer every request with status 500
    Reject,        // answer commands with status 200 and "REJECTED"
    Forget,        // forget every session and remember none of those handed out later
    Stall,         // hold every request without answering
    Close,         // take each command, then close its connection without answering; polls too
    AttachError,   // answer attaches with status 500, all else as usual
    AttachStall,   // hold attaches without answering, all else as usual
    HugeHeader,    // take each command and attach and answer it with a 300 KB header
    BrokenAnswer,  // take each command and answer it with a status line, then a broken header
    Banner,        // leave the port to a program that greets as an SSH server does
    NeverAccept,   // leave the port to a listener whose queue is full
};

// "none", "refuse", "500", "reject", "forget", "stall", "close", "attach-500",
// "attach-stall", "huge-header", "broken-answer", "banner", "never-accept".
std::optional<SimFailure> ParseSimFailure(std::string_view name);

// The answer to a request for a session the engine does not know.
struct StaleAnswer {
    int status = 404;
    std::string body = "UNKNOWN_SESSION";
};

// "STATUS" or "STATUS:BODY", e.g. "400" or "200:NO"; a status of 100 to 599.
std::optional<StaleAnswer> ParseStaleAnswer(std::string_view text);

// A poll hold in milliseconds as decimal digits, 0 to 600000.
std::optional<std::chrono::milliseconds> ParsePollHold(std::string_view text);

// A poll flood in bytes as decimal digits, 0 to 16 MiB.
std::optional<size_t> ParsePollFlood(std::string_view text);
