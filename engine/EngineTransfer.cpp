#include "engine/EngineTransfer.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

size_t CollectAnswer(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<EngineTransfer*>(user);
    const size_t bytes = size * count;
    if (transfer->answer.size() + bytes > kMaxEngineAnswerBytes) {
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

EngineHttpError ConnectError(CURL* easy) {
    long osError = 0;
    Curl().easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
    switch (osError) {
        case ECONNREFUSED:
            return EngineHttpError::Refused;
        case EHOSTUNREACH:
        case ENETUNREACH:
            return EngineHttpError::Unreachable;
        default:
            return EngineHttpError::Other;  // described by libcurl's own text
    }
}

}  // namespace

void PrepareEngineTransfer(CURL* easy, EngineTransfer& transfer, const std::string& authority,
                           const std::string& target, std::string body, long timeoutMs) {
    transfer.requestBody = std::move(body);
    transfer.bodySent = 0;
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
    Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, CollectAnswer);
    Curl().easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
}

EngineHttpResult FinishEngineTransfer(CURL* easy, CURLcode code, EngineTransfer& transfer) {
    EngineHttpResult result;
    switch (code) {
        case CURLE_OK:
            Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
            result.body = std::move(transfer.answer);
            return result;
        case CURLE_COULDNT_CONNECT:
            result.error = ConnectError(easy);
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
            result.error = EngineHttpError::HostNotFound;
            break;
        case CURLE_OPERATION_TIMEDOUT:
            result.error = EngineHttpError::Timeout;
            break;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_PARTIAL_FILE:
        case CURLE_SEND_FAIL_REWIND:  // the body would have gone out a second time
            result.error = EngineHttpError::ConnectionLost;
            break;
        case CURLE_WRITE_ERROR:
            result.error = transfer.tooLarge ? EngineHttpError::TooLarge : EngineHttpError::Other;
            break;
        default:
            result.error = EngineHttpError::Other;
    }
    result.detail = Curl().easy_strerror(code);
    return result;
}
