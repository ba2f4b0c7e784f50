#pragma once
// One POST to the engine on a libcurl easy handle, and its typed result. Shared by the
// blocking requests of the send path and the long poll of the event poller.

#include <memory>
#include <string>

#include "engine/CurlLibrary.h"

enum class EngineHttpError {
    None,            // an HTTP answer arrived; see status and body
    Refused,         // nothing listens at the address
    Unreachable,     // no route to the host
    HostNotFound,    // the host name does not resolve
    ConnectTimeout,  // the connection was not accepted in time
    Timeout,         // connected, but no full answer in time
    ConnectionLost,  // the connection closed or was reset before a full answer
    NotHttp,         // something answered, but not in HTTP (see PlainlyNotHttp)
    Unreadable,      // an answer began but could not be read (too large, malformed, cut off)
    Other,           // any other transport failure
};

struct EngineHttpResult {
    EngineHttpError error = EngineHttpError::None;
    bool requestSent = false;  // the whole request went out on a connection (see SentInFull)
    long status = 0;
    std::string body;
};

inline constexpr size_t kMaxEngineAnswerBytes = 1024 * 1024;
inline constexpr long kEngineConnectTimeoutMs = 2000;
inline constexpr long kEngineRequestTimeoutMs = 5000;
inline constexpr long kEnginePollTimeoutMs = 25000;  // as long as the engine's own interface waits

// The buffers libcurl reads from and writes into while a request runs; keep it alive and
// unmoved from PrepareEngineTransfer until FinishEngineTransfer.
struct EngineTransfer {
    std::string requestBody;
    size_t bodySent = 0;     // bytes of the body handed to libcurl
    bool connected = false;  // a connection was up and the request about to go out on it
    size_t answerLimit = kMaxEngineAnswerBytes;
    std::string answerStart;  // the answer's first bytes: its status line, or what came instead
    std::string answer;       // the answer's body
    bool tooLarge = false;
    struct FreeHeaders {
        void operator()(curl_slist* list) const { Curl().slist_free_all(list); }
    };
    std::unique_ptr<curl_slist, FreeHeaders> headers;
};

// Sets up `easy` for POST http://<authority><target>: no proxy, no redirects, HTTP only,
// Content-Type as the only header of our own, the answer capped in size. An answer without a
// status line is stopped at its first bytes, which are kept for PlainlyNotHttp. The body goes out
// at most once: libcurl posts a request again on its own when a kept-alive connection
// closes before an answer, and to do so it must rewind the body, which is refused here;
// the request then fails as a connection closed (the engine may have acted on it).
// The answer's body may hold `answerLimit` bytes; a larger one fails as Unreadable.
void PrepareEngineTransfer(CURL* easy, EngineTransfer& transfer, const std::string& authority,
                           const std::string& target, std::string body, long timeoutMs,
                           size_t answerLimit = kMaxEngineAnswerBytes);

EngineHttpResult FinishEngineTransfer(CURL* easy, CURLcode code, EngineTransfer& transfer);
