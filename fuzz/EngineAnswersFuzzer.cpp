// Fuzz target: the engine's answers as raw bytes from a loopback server of the target's own
// (127.0.0.1, a free port, never the engine's), read by the connector's requests: the attach
// (EngineClient::Attach), a chat command (EngineClient::Command, judged by JudgeCommandAnswer
// and JudgeLineReach) and a poll (the poller's transfer with the 64 KiB limit, JudgePollAnswer,
// DecodeEventRecords, EndsSession).
//
// The input picks the answer's structure: an HTTP answer (status, headers, a body framed by
// Content-Length, chunks or the connection's end), one cut short anywhere after its first
// bytes, bytes that cannot begin an HTTP answer (an SSH greeting, TLS, any other bytes), or
// no answer at all; attach bodies of digits and blanks, command bodies about "OK", poll bodies
// of percent-encoded records (among them KAI_CLIENT_DETACH and KAI_CLIENT_STATUS) about 64 KiB
// long. The server reads every request whole before it answers. libcurl 7.88 reads two kinds
// of broken answer as whole: chunks cut off between two (left out here), and a head cut off
// before its blank line (an answer of that status without a body; only what holds either way
// is checked for it).
//
// Checked, from the README and the engine's API rather than the code:
//  - an attach gives the session id exactly when a whole 200 answer's body is decimal digits,
//    at most 18, blanks around them aside;
//  - a command is taken exactly when a whole 200 answer says OK (blanks around it aside); a 4xx
//    answer is a refusal, and nothing else is; a line whose request the server read is never
//    called "did not reach" unless the answer was a 4xx or did not begin as an HTTP answer
//    does, and always when it did not;
//  - a poll answered 200 with a body of at most 64 KiB hands on its records: the body decoded
//    once, split at 0x01, empty records dropped, each read as UTF-8, and a record ends the
//    session exactly when it is KAI_CLIENT_DETACH or KAI_CLIENT_STATUS with empty text; a
//    larger body hands on none; another status ends the session; an answer cut short hands on
//    no records.

#include <fuzzer/FuzzedDataProvider.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include "engine/CurlLibrary.h"
#include "engine/EngineAnswers.h"
#include "engine/EngineClient.h"
#include "engine/EngineTransfer.h"
#include "engine/EventRecords.h"
#include "fuzz/FuzzCheck.h"

namespace {

constexpr size_t kPollAnswerLimit = 64 * 1024;  // the README: a larger poll answer is dropped

// Serves one answer per connection: reads the request whole, writes the answer, closes.
class AnswerServer {
  public:
    AnswerServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        FUZZ_CHECK(::bind(listener_, reinterpret_cast<sockaddr*>(&address), length) == 0);
        FUZZ_CHECK(::listen(listener_, 8) == 0);
        FUZZ_CHECK(::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        port_ = ntohs(address.sin_port);
        std::thread([this] { Serve(); }).detach();
    }
    uint16_t Port() const { return port_; }
    void SetAnswer(std::string answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        answer_ = std::move(answer);
    }

  private:
    void Serve() {
        for (;;) {
            const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) {
                continue;
            }
            if (ReadRequest(connection)) {
                std::string answer;
                {
                    std::lock_guard<std::mutex> lock(mutex_);
                    answer = answer_;
                }
                for (size_t sent = 0; sent < answer.size();) {
                    const ssize_t n = ::send(connection, answer.data() + sent, answer.size() - sent,
                                             MSG_NOSIGNAL);
                    if (n <= 0) {
                        break;
                    }
                    sent += size_t(n);
                }
            }
            ::shutdown(connection, SHUT_WR);
            ::close(connection);
        }
    }
    static bool ReadRequest(int connection) {
        std::string request;
        char buffer[4096];
        size_t end = std::string::npos;
        size_t length = 0;
        for (;;) {
            if (end == std::string::npos && (end = request.find("\r\n\r\n")) != std::string::npos) {
                std::string head = request.substr(0, end);
                for (char& c : head) {
                    c = char(std::tolower(static_cast<unsigned char>(c)));
                }
                const size_t field = head.find("\r\ncontent-length:");
                length = field == std::string::npos ? 0 : std::stoul(head.substr(field + 17));
            }
            if (end != std::string::npos && request.size() >= end + 4 + length) {
                return true;
            }
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return false;
            }
            request.append(buffer, size_t(n));
        }
    }

    int listener_ = -1;
    uint16_t port_ = 0;
    std::mutex mutex_;
    std::string answer_;
};

AnswerServer& Server() {
    static AnswerServer* server = [] {
        FUZZ_CHECK(!LoadCurlLibrary().has_value());
        return new AnswerServer;
    }();
    return *server;
}

enum class Kind { Whole, CutShort, NotHttp, Nothing };

struct Answer {
    Kind kind = Kind::Whole;
    int status = 200;
    std::string body;
    std::string bytes;
};

std::string Trimmed(const std::string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
        ++begin;
    }
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::string PercentEncoded(const std::string& bytes) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte)) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}

// The body an answer to `request` holds: 0 attach, 1 command, 2 poll. For a poll also the
// records it holds, in order.
std::string Body(FuzzedDataProvider& input, int request, QStringList& records) {
    if (request == 0) {
        std::string digits(input.ConsumeIntegralInRange<size_t>(0, 20), '7');
        if (!digits.empty()) {
            digits[0] = char('1' + input.ConsumeIntegralInRange<int>(0, 8));
        }
        const char* const around[] = {"", " ", "\r\n", "\t", "x", "-"};
        return around[input.ConsumeIntegralInRange<int>(0, 5)] + digits +
               around[input.ConsumeIntegralInRange<int>(0, 5)];
    }
    if (request == 1) {
        const char* const bodies[] = {"OK", " OK\r\n", "ok", "NO", "OK OK", "", "\tOK\t", "OKAY"};
        return bodies[input.ConsumeIntegralInRange<int>(0, 7)];
    }
    const char* const kinds[] = {"KAI_CLIENT_DETACH;",
                                 "KAI_CLIENT_DETACH",
                                 "KAI_CLIENT_STATUS;;",
                                 "KAI_CLIENT_STATUS",
                                 "KAI_CLIENT_STATUS;text;",
                                 "KAI_CLIENT_CHAT;room;who;a%b;",
                                 "KAI_CLIENT_DETACHED;",
                                 "kai_client_detach;",
                                 "\xEF\xBB\xBFKAI_CLIENT_DETACH;",
                                 "言葉"};
    std::string body;
    for (int n = input.ConsumeIntegralInRange<int>(0, 6); n > 0; --n) {
        std::string record = kinds[input.ConsumeIntegralInRange<int>(0, 9)];
        if (input.ConsumeIntegralInRange<int>(0, 5) == 0) {
            // A long record, so that the body comes to about 64 KiB.
            record += std::string(
                kPollAnswerLimit / 3 - 40 + input.ConsumeIntegralInRange<size_t>(0, 80), 'x');
        }
        body += PercentEncoded(record) + (input.ConsumeBool() ? "%01" : "\x01");
        // A leading U+FEFF is a character of the record, not a mark.
        records << QStringDecoder(QStringConverter::Utf8,
                                  QStringConverter::Flag::Stateless |
                                      QStringConverter::Flag::ConvertInitialBom)
                       .decode(QByteArrayView(record.data(), qsizetype(record.size())));
    }
    if (input.ConsumeBool()) {
        body += "%01%01";  // empty records
    }
    return body;
}

Answer MakeAnswer(FuzzedDataProvider& input, int request, QStringList& records) {
    Answer answer;
    answer.kind = static_cast<Kind>(input.ConsumeIntegralInRange<int>(0, 3));
    if (answer.kind == Kind::Nothing) {
        return answer;
    }
    if (answer.kind == Kind::NotHttp) {
        const char* const greetings[] = {"SSH-2.0-OpenSSH_9.2\r\n", "\x16\x03\x01\x02\x00",
                                         "220 mail ESMTP\r\n", "HTTX/1.1 200 OK\r\n\r\nOK",
                                         "<html>OK</html>"};
        answer.bytes = greetings[input.ConsumeIntegralInRange<int>(0, 4)];
        return answer;
    }
    const int statuses[] = {200, 200, 200, 201, 301, 400, 401, 403, 404, 410, 500, 503};
    answer.status = statuses[input.ConsumeIntegralInRange<int>(0, 11)];
    answer.body = Body(input, request, records);
    // Chunks are HTTP/1.1's: libcurl reads an HTTP/1.0 answer's chunks up to the connection's
    // end, even when it ends before the last chunk.
    const int framing = input.ConsumeIntegralInRange<int>(0, 2);
    std::string head = (framing == 1 || input.ConsumeBool() ? "HTTP/1.1 " : "HTTP/1.0 ") +
                       std::to_string(answer.status) + " Reason\r\n";
    if (input.ConsumeBool()) {
        head += "Server: kaiengine\r\nX-Other: a:b\r\n";
    }
    size_t firstChunkEnd = 0;  // where the first chunk's bytes end
    switch (framing) {
        case 0:
            answer.bytes = head + "Content-Length: " + std::to_string(answer.body.size()) +
                           "\r\n\r\n" + answer.body;
            break;
        case 1: {
            answer.bytes = head + "Transfer-Encoding: chunked\r\n\r\n";
            for (size_t at = 0; at < answer.body.size();) {
                const size_t chunk = std::min(answer.body.size() - at,
                                              input.ConsumeIntegralInRange<size_t>(1, 40000));
                char size[20];
                std::snprintf(size, sizeof size, "%zx\r\n", chunk);
                answer.bytes += size + answer.body.substr(at, chunk);
                if (at == 0) {
                    firstChunkEnd = answer.bytes.size();
                }
                answer.bytes += "\r\n";
                at += chunk;
            }
            answer.bytes += "0\r\n\r\n";
            break;
        }
        default:  // the body ends with the connection
            answer.bytes = head + "Connection: close\r\n\r\n" + answer.body;
            break;
    }
    if (answer.kind == Kind::CutShort) {
        // Cut after the status line began, before the answer is whole. A body framed by the
        // connection's end is whole wherever it stops, so that one is cut in its head; chunks
        // are cut before the first one ends: libcurl 7.88 takes chunks cut off between two
        // for a whole answer.
        const size_t head = answer.bytes.find("\r\n\r\n") + 4;
        size_t last = answer.bytes.size() - 1;
        if (framing == 2) {
            last = head - 1;
        } else if (framing == 1) {
            last = answer.body.empty() ? head - 1 : firstChunkEnd - 1;
        }
        answer.bytes.resize(input.ConsumeIntegralInRange<size_t>(5, last));
    }
    return answer;
}

QStringList ExpectedRecords(const QStringList& records) {
    QStringList kept;
    for (const QString& record : records) {
        if (!record.isEmpty()) {
            kept << record;
        }
    }
    return kept;
}

// The engine's API: fields are separated by ';', the first is the record's name; the
// interface ends on KAI_CLIENT_DETACH, and on KAI_CLIENT_STATUS whose text is empty.
bool EndsTheSession(const QString& record) {
    const qsizetype nameEnd = record.indexOf(u';');
    const QString name = record.left(nameEnd);
    if (name == QLatin1String("KAI_CLIENT_DETACH")) {
        return true;
    }
    const QString rest = nameEnd < 0 ? QString() : record.mid(nameEnd + 1);
    return name == QLatin1String("KAI_CLIENT_STATUS") && rest.left(rest.indexOf(u';')).isEmpty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    AnswerServer& server = Server();
    const int request = input.ConsumeIntegralInRange<int>(0, 2);
    QStringList records;
    const Answer answer = MakeAnswer(input, request, records);
    server.SetAnswer(answer.bytes);
    const bool whole = answer.kind == Kind::Whole;
    const EngineAddress address{"127.0.0.1", server.Port(), false};

    if (request == 0) {
        EngineClient client(address);
        std::string sessionId;
        client.Attach(&sessionId, 3000);
        const std::string id = Trimmed(answer.body);
        const bool digits = !id.empty() && id.size() <= 18 &&
                            id.find_first_not_of("0123456789") == std::string::npos;
        FUZZ_CHECK(sessionId == (whole && answer.status == 200 && digits ? id : std::string()));
        return 0;
    }
    if (request == 1) {
        EngineClient client(address);
        const EngineHttpResult result =
            client.Command("sessionid=6&command=KAI_CLIENT_CHAT%09a%09", 3000);
        const CommandFate fate = JudgeCommandAnswer(result);
        const bool refusal = answer.status >= 400 && answer.status < 500;
        FUZZ_CHECK((fate == CommandFate::Taken) ==
                   (whole && answer.status == 200 && Trimmed(answer.body) == "OK"));
        // libcurl takes a head cut short at the connection's end for a whole answer without
        // a body: its status is the engine's all the same.
        FUZZ_CHECK(fate != CommandFate::Refused || refusal);
        FUZZ_CHECK(!whole || (fate == CommandFate::Refused) == refusal);
        if (fate != CommandFate::Taken) {
            const bool didNotReach = JudgeLineReach(result) == LineReach::DidNotReach;
            FUZZ_CHECK(!didNotReach || refusal || answer.kind == Kind::NotHttp);
            FUZZ_CHECK(didNotReach || answer.kind != Kind::NotHttp);
            FUZZ_CHECK(!whole || didNotReach == refusal);
        }
        return 0;
    }
    CURL* easy = Curl().easy_init();
    EngineTransfer transfer;
    PrepareEngineTransfer(easy, transfer, "127.0.0.1:" + std::to_string(server.Port()),
                          "/connector/poll?sessionid=6", std::string(), 3000, kPollAnswerLimit);
    const CURLcode code = Curl().easy_perform(easy);
    const EngineHttpResult result = FinishEngineTransfer(easy, code, transfer);
    Curl().easy_cleanup(easy);
    const PollFate fate = JudgePollAnswer(result);
    if (!whole) {
        // No records from an answer cut short; at most the status of a head cut short.
        FUZZ_CHECK(fate != PollFate::Answered || DecodeEventRecords(result.body).isEmpty());
        FUZZ_CHECK(fate != PollFate::SessionOver ||
                   (answer.kind == Kind::CutShort && answer.status != 200));
        return 0;
    }
    if (answer.body.size() > kPollAnswerLimit) {  // dropped whole, whatever its status
        FUZZ_CHECK(fate == PollFate::Failed);
        return 0;
    }
    if (answer.status != 200) {
        FUZZ_CHECK(fate == PollFate::SessionOver);
        return 0;
    }
    FUZZ_CHECK(fate == PollFate::Answered);
    const QStringList decoded = DecodeEventRecords(result.body);
    FUZZ_CHECK(decoded == ExpectedRecords(records));
    for (const QString& record : decoded) {
        FUZZ_CHECK(EndsSession(record) == EndsTheSession(record));
    }
    return 0;
}
