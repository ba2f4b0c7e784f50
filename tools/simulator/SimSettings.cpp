/*
 * Turns setting texts into the values the simulator takes, and gives nothing for a text that does
 * not fit. The number parsers copy the view into a string because strtol needs a terminating null,
 * then require that parsing stopped there, so "20x" is refused.
 */
#include "tools/simulator/SimSettings.h"

#include <cstdlib>
#include <map>

namespace {

inline constexpr long long kMaxFloodBytes = 16 * 1024 * 1024;

}  // namespace

// Names match exactly, case included.
std::optional<SimFailure> ParseSimFailure(std::string_view name) {
    static const std::map<std::string_view, SimFailure> kNames{
        {"none", SimFailure::None},
        {"refuse", SimFailure::Refuse},
        {"500", SimFailure::Error},
        {"reject", SimFailure::Reject},
        {"forget", SimFailure::Forget},
        {"stall", SimFailure::Stall},
        {"close", SimFailure::Close},
        {"attach-500", SimFailure::AttachError},
        {"attach-stall", SimFailure::AttachStall},
        {"huge-header", SimFailure::HugeHeader},
        {"broken-answer", SimFailure::BrokenAnswer},
        {"banner", SimFailure::Banner},
        {"never-accept", SimFailure::NeverAccept},
    };
    const auto found = kNames.find(name);
    return found == kNames.end() ? std::nullopt : std::optional<SimFailure>(found->second);
}

// Only the first colon divides: "404:a:b" gives status 404 and body "a:b", and "404" alone gives
// an empty body. ":a" has no status and is refused.
std::optional<StaleAnswer> ParseStaleAnswer(std::string_view text) {
    const size_t colon = text.find(':');
    const std::string status(text.substr(0, colon));
    char* end = nullptr;
    const long value = std::strtol(status.c_str(), &end, 10);
    if (status.empty() || *end != '\0' || value < 100 || value > 599) {
        return std::nullopt;
    }
    StaleAnswer answer;
    answer.status = static_cast<int>(value);
    answer.body =
        colon == std::string_view::npos ? std::string() : std::string(text.substr(colon + 1));
    return answer;
}

// Zero is valid and the limit is ten minutes. A number too large for long comes back as its
// largest or smallest value, which the range check refuses.
std::optional<std::chrono::milliseconds> ParsePollHold(std::string_view text) {
    const std::string digits(text);
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || value < 0 || value > 600000) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(value);
}

// Accepts 0 to 16777216, both included.
std::optional<size_t> ParsePollFlood(std::string_view text) {
    const std::string digits(text);
    char* end = nullptr;
    const long long value = std::strtoll(digits.c_str(), &end, 10);
    if (digits.empty() || *end != '\0' || value < 0 || value > kMaxFloodBytes) {
        return std::nullopt;
    }
    return static_cast<size_t>(value);
}
