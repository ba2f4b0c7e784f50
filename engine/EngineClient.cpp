#include "engine/EngineClient.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

inline constexpr size_t kMaxSessionIdDigits = 18;

// For blank text the two searches meet or cross, so begin < end fails and the result is empty.
std::string Trimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto begin = std::find_if_not(text.begin(), text.end(), blank);
    const auto end = std::find_if_not(text.rbegin(), text.rend(), blank).base();
    return begin < end ? std::string(begin, end) : std::string();
}

bool IsSessionId(const std::string& text) {
    return !text.empty() && text.size() <= kMaxSessionIdDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

EngineClient::EngineClient(const EngineAddress& address) : authority_(EngineAuthority(address)) {}

// A 200 answer that is no session number comes back without an error, so the caller has to test
// *sessionId for empty as well.
EngineHttpResult EngineClient::Attach(std::string* sessionId, long timeoutMs) {
    sessionId->clear();
    EngineHttpResult result = Post("/connector/attach", std::string(), timeoutMs);
    const std::string answer = Trimmed(result.body);
    if (result.error == EngineHttpError::None && result.status == 200 && IsSessionId(answer)) {
        *sessionId = answer;
    }
    return result;
}

EngineHttpResult EngineClient::Command(const std::string& formBody, long timeoutMs) {
    return Post("/connector/command", formBody, timeoutMs);
}

EngineHttpResult EngineClient::Post(const std::string& target, std::string body, long timeoutMs) {
    if (timeoutMs <= 0) {  // the line's time is up; libcurl would read 0 as "no limit"
        return {EngineHttpError::Timeout, false, 0, {}};
    }
    CURL* easy = handle_.Get();
    if (!easy) {
        return {EngineHttpError::Other, false, 0, {}};
    }
    EngineTransfer transfer;
    PrepareEngineTransfer(easy, transfer, authority_, target, std::move(body), timeoutMs);
    const CURLcode code = Curl().easy_perform(easy);
    EngineHttpResult result = FinishEngineTransfer(easy, code, transfer);
    handle_.Finished(code == CURLE_OK);
    return result;
}
