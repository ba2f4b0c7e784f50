#include "engine/EngineTransfer.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "engine/EngineAnswers.h"

namespace {

// Enough of an answer's start for any rule about it (PlainlyNotHttp reads five bytes).
inline constexpr size_t kAnswerStartBytes = 64;

// libcurl 8.6 and later end an answer whose headers are larger than it takes with
// CURLE_TOO_LARGE. libcurl is loaded at run time, so a build whose headers predate the name
// meets the code all the same, by its number.
#if LIBCURL_VERSION_NUM >= 0x080600
inline constexpr CURLcode kCurlTooLarge = CURLE_TOO_LARGE;
#else
inline constexpr auto kCurlTooLarge = static_cast<CURLcode>(100);
#endif

void KeepAnswerStart(EngineTransfer& transfer, const char* data, size_t bytes) {
    if (transfer.answerStart.empty()) {
        transfer.answerStart.assign(data, std::min(bytes, kAnswerStartBytes));
    }
}

// libcurl hands over the status line first, then each header line.
size_t NoteHeader(char* data, size_t size, size_t count, void* user) {
    KeepAnswerStart(*static_cast<EngineTransfer*>(user), data, size * count);
    return size * count;
}

size_t CollectAnswer(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<EngineTransfer*>(user);
    const size_t bytes = size * count;
    if (transfer->answerStart.empty()) {
        // No status line came first: what libcurl would read as an HTTP/0.9 body. Its first
        // bytes tell whether it is worth reading on; the engine's answers never look so.
        KeepAnswerStart(*transfer, data, bytes);
        return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
    }
    if (transfer->answer.size() + bytes > transfer->answerLimit) {
        transfer->tooLarge = true;
        return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
    }
    transfer->answer.append(data, bytes);
    return bytes;
}

size_t ReadBody(char* buffer, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<EngineTransfer*>(user);
    const size_t bytes = std::min(size * count, transfer->requestBody.size() - transfer->bodySent);
    std::copy_n(transfer->requestBody.data() + transfer->bodySent, bytes, buffer);
    transfer->bodySent += bytes;
    return bytes;
}

int RefuseRewind(void*, curl_off_t, int) {
    return CURL_SEEKFUNC_FAIL;
}

// libcurl calls this once a connection is up (new or kept alive), right before it writes the
// request on it: from here on, bytes may reach whatever listens.
int NoteConnected(void* user, char*, char*, int, int) {
    static_cast<EngineTransfer*>(user)->connected = true;
    return CURL_PREREQFUNC_OK;
}

EngineHttpError ConnectError(CURL* easy) {
    long osError = 0;
    Curl().easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
    switch (osError) {
        case ECONNREFUSED:
            return EngineHttpError::Refused;
        case EHOSTUNREACH:
        case ENETUNREACH:
            return EngineHttpError::Unreachable;
        case ETIMEDOUT:
            return EngineHttpError::ConnectTimeout;
        default:
            return EngineHttpError::Other;
    }
}

// What became of a request that got no HTTP answer, from libcurl's result and the facts the
// transfer recorded itself (connected, the body handed out, the answer's start and size).
EngineHttpError TransportError(CURL* easy, CURLcode code, const EngineTransfer& transfer) {
    if (PlainlyNotHttp(transfer.answerStart)) {
        return EngineHttpError::NotHttp;
    }
    // Once an answer has begun, whatever breaks it leaves an answer that cannot be read.
    const EngineHttpError broken = transfer.answerStart.empty() ? EngineHttpError::ConnectionLost
                                                                : EngineHttpError::Unreadable;
    switch (code) {
        case CURLE_COULDNT_CONNECT:
            return ConnectError(easy);
        case CURLE_COULDNT_RESOLVE_HOST:
            return EngineHttpError::HostNotFound;
        case CURLE_OPERATION_TIMEDOUT:
            return transfer.connected ? EngineHttpError::Timeout : EngineHttpError::ConnectTimeout;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:  // also a broken chunked body
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
            return broken;
        case CURLE_SEND_FAIL_REWIND:  // the body would have gone out a second time
            return EngineHttpError::ConnectionLost;
        case CURLE_WRITE_ERROR:
            return transfer.tooLarge || !transfer.answerStart.empty() ? EngineHttpError::Unreadable
                                                                      : EngineHttpError::Other;
        case CURLE_UNSUPPORTED_PROTOCOL:  // a status line of an HTTP version libcurl does not know
        case CURLE_WEIRD_SERVER_REPLY:    // a garbled status line, or a header line
        case CURLE_OUT_OF_MEMORY:         // also how libcurl 7.x ends headers larger than it takes
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
            return transfer.connected ? EngineHttpError::Unreadable : EngineHttpError::Other;
        default:  // kCurlTooLarge is no case: older headers would find it outside the enum
            return code == kCurlTooLarge && transfer.connected ? EngineHttpError::Unreadable
                                                               : EngineHttpError::Other;
    }
}

// The request went out in full when a connection was up and the whole body was handed to
// libcurl, which writes it at once. Assumes the engine acts on a request only once its whole
// body (Content-Length) has arrived, so a request cut short cannot have reached it.
bool SentInFull(const EngineTransfer& transfer) {
    return transfer.connected && transfer.bodySent == transfer.requestBody.size();
}

}  // namespace

void PrepareEngineTransfer(CURL* easy, EngineTransfer& transfer, const std::string& authority,
                           const std::string& target, std::string body, long timeoutMs,
                           size_t answerLimit) {
    transfer.requestBody = std::move(body);
    transfer.bodySent = 0;
    transfer.connected = false;
    transfer.answerLimit = answerLimit;
    transfer.answerStart.clear();
    transfer.answer.clear();
    transfer.tooLarge = false;
    curl_slist* headers =
        Curl().slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded");
    // An empty value removes a header libcurl would add on its own.
    headers = Curl().slist_append(headers, "Accept:");
    headers = Curl().slist_append(headers, "Expect:");
    transfer.headers.reset(headers);

    const std::string url = "http://" + authority + target;
    Curl().easy_setopt(easy, CURLOPT_URL, url.c_str());
    Curl().easy_setopt(easy, CURLOPT_NOPROXY, "*");
    Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, kEngineConnectTimeoutMs);
    Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers.get());
    Curl().easy_setopt(easy, CURLOPT_POST, 1L);
    Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(transfer.requestBody.size()));
    Curl().easy_setopt(easy, CURLOPT_READFUNCTION, ReadBody);
    Curl().easy_setopt(easy, CURLOPT_READDATA, &transfer);
    Curl().easy_setopt(easy, CURLOPT_SEEKFUNCTION, RefuseRewind);
    Curl().easy_setopt(easy, CURLOPT_SEEKDATA, &transfer);
    // An answer without a status line reaches CollectAnswer, which judges its first bytes.
    Curl().easy_setopt(easy, CURLOPT_HTTP09_ALLOWED, 1L);
    Curl().easy_setopt(easy, CURLOPT_HEADERFUNCTION, NoteHeader);
    Curl().easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, CollectAnswer);
    Curl().easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    Curl().easy_setopt(easy, CURLOPT_PREREQFUNCTION, NoteConnected);
    Curl().easy_setopt(easy, CURLOPT_PREREQDATA, &transfer);
}

EngineHttpResult FinishEngineTransfer(CURL* easy, CURLcode code, EngineTransfer& transfer) {
    EngineHttpResult result;
    result.requestSent = SentInFull(transfer);
    if (code == CURLE_OK) {
        Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(transfer.answer);
    } else {
        result.error = TransportError(easy, code, transfer);
    }
    return result;
}
