// How the end of a request is judged: libcurl's result with the facts the transfer recorded
// itself (a connection was up, the body handed out, the answer's first bytes, the answer too
// large) give the kind of failure and whether the request went out; from those, whether a poll is
// tried again at once or after a pause, and whether a line may have reached the engine.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/CurlLibrary.h"
#include "engine/EngineAnswers.h"
#include "engine/EngineTransfer.h"

namespace {

// How much of the request body had been handed out when the transfer ended; the test turns it into
// a byte count.
enum class Body { None, Part, All };

// No request is made: each row fills an EngineTransfer by hand and passes it to
// FinishEngineTransfer with a libcurl code. The same code can mean different things, so the facts
// decide: a timeout without a connection is ConnectTimeout, with one it is Timeout.
TEST(EngineVerdict, LibcurlResultsAndRecordedFactsGiveTheFailureAndWhetherTheRequestWentOut) {
    // Curl() is used below, so the library has to be loaded first; a value here is the reason why
    // it could not be.
    ASSERT_EQ(LoadCurlLibrary(), std::nullopt);
    struct Case {
        const char* name;
        CURLcode code;
        bool connected;
        Body body;
        // Tells apart failures that share a code: CURLE_RECV_ERROR is ConnectionLost while this is
        // empty, but Unreadable once a status line has come. It is a C string and ends at its
        // first zero byte, so the TLS row supplies only its first three bytes, which already
        // cannot begin a status line.
        const char* answerStart;  // as the transfer kept it
        bool tooLarge;
        EngineHttpError error;
        // True in exactly the rows with Body::All. A body handed out in part does not count as
        // sent, whatever the error.
        bool requestSent;
    };
    using E = EngineHttpError;
    const char* const kStatusLine = "HTTP/1.1 200 OK\r\n";
    // CURLE_WRITE_ERROR shows the order of the facts best: foreign first bytes give NotHttp, a
    // status line with tooLarge set gives Unreadable, and neither of them gives Other.
    // CURLE_OUT_OF_MEMORY is likewise Other before a connection, but Unreadable after a status
    // line.
    const Case cases[] = {
        {"answered", CURLE_OK, true, Body::All, kStatusLine, false, E::None, true},
        {"connect failed, no errno", CURLE_COULDNT_CONNECT, false, Body::None, "", false, E::Other,
         false},
        {"host unknown", CURLE_COULDNT_RESOLVE_HOST, false, Body::None, "", false, E::HostNotFound,
         false},
        {"connect never completed", CURLE_OPERATION_TIMEDOUT, false, Body::None, "", false,
         E::ConnectTimeout, false},
        {"held past our wait", CURLE_OPERATION_TIMEDOUT, true, Body::All, "", false, E::Timeout,
         true},
        {"timed out while the body went out", CURLE_OPERATION_TIMEDOUT, true, Body::Part, "", false,
         E::Timeout, false},
        {"closed unanswered", CURLE_GOT_NOTHING, true, Body::All, "", false, E::ConnectionLost,
         true},
        {"reset while reading", CURLE_RECV_ERROR, true, Body::All, "", false, E::ConnectionLost,
         true},
        {"reset while sending", CURLE_SEND_ERROR, true, Body::Part, "", false, E::ConnectionLost,
         false},
        {"would post again", CURLE_SEND_FAIL_REWIND, true, Body::All, "", false, E::ConnectionLost,
         true},
        {"SSH greeting", CURLE_WRITE_ERROR, true, Body::All, "SSH-2.0-OpenSSH_9.2\r\n", false,
         E::NotHttp, true},
        {"TLS alert", CURLE_WRITE_ERROR, true, Body::All, "\x15\x03\x01\x00\x02", false, E::NotHttp,
         true},
        {"a header line after the status line is garbled", CURLE_WEIRD_SERVER_REPLY, true,
         Body::All, kStatusLine, false, E::Unreadable, true},
        {"a status line of an unknown HTTP version", CURLE_UNSUPPORTED_PROTOCOL, true, Body::All,
         "", false, E::Unreadable, true},
        {"answer cut short", CURLE_PARTIAL_FILE, true, Body::All, kStatusLine, false, E::Unreadable,
         true},
        {"a chunked body garbled", CURLE_RECV_ERROR, true, Body::All, kStatusLine, false,
         E::Unreadable, true},
        {"headers too large, libcurl 7", CURLE_OUT_OF_MEMORY, true, Body::All, kStatusLine, false,
         E::Unreadable, true},
        // libcurl 8.6 and later: CURLE_TOO_LARGE, by its number, which older headers lack.
        {"headers too large, libcurl 8", static_cast<CURLcode>(100), true, Body::All, kStatusLine,
         false, E::Unreadable, true},
        {"out of memory before connecting", CURLE_OUT_OF_MEMORY, false, Body::None, "", false,
         E::Other, false},
        {"answer over the limit", CURLE_WRITE_ERROR, true, Body::All, kStatusLine, true,
         E::Unreadable, true},
        {"write refused otherwise", CURLE_WRITE_ERROR, true, Body::All, "", false, E::Other, true},
        {"anything else", CURLE_SSL_CONNECT_ERROR, false, Body::None, "", false, E::Other, false},
    };
    // One handle serves all rows and never performs a transfer, so it has no response code or
    // connect errno of its own to offer; that is why the failed connect is expected as Other, not
    // Refused, and why the status is not checked.
    CURL* easy = Curl().easy_init();
    ASSERT_NE(easy, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTransfer transfer;
        transfer.requestBody = "sessionid=1&command=x";
        // The body is 21 bytes long, so All gives 21, Part gives 3 and None gives 0. requestBody
        // has to be set before its size is read here.
        transfer.bodySent = c.body == Body::All    ? transfer.requestBody.size()
                            : c.body == Body::Part ? 3
                                                   : 0;
        transfer.connected = c.connected;
        transfer.answerStart = c.answerStart;
        transfer.tooLarge = c.tooLarge;
        const EngineHttpResult result = FinishEngineTransfer(easy, c.code, transfer);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.requestSent, c.requestSent);
    }
    // Reached even when rows fail, because the checks in the loop are EXPECT and do not leave the
    // test.
    Curl().easy_cleanup(easy);
}

// Only bytes that cannot begin an HTTP status line are taken for another program on the port.
TEST(EngineVerdict, AnAnswerIsPlainlyNotHttpOnlyWhenItsFirstBytesCannotBeginAStatusLine) {
    struct Case {
        // A view with a length, since some rows contain zero bytes. Without the explicit 2, the
        // row of two zeros would shrink to an empty view, for which the opposite verdict is
        // expected.
        std::string_view start;
        bool plainlyNotHttp;
    };
    // A beginning that could still grow into a status line, such as "H" or nothing at all, is not
    // held against the sender. Letter case, the version number and a garbled status do not matter
    // either, but "HTTPS/1.1" fails at its fifth character, where the slash should be.
    const Case cases[] = {
        {"", false},
        {"H", false},
        {"HTTP/", false},
        {"HTTP/1.1 200 OK\r\n", false},
        {"http/1.0 404 Not Found\r\n", false},
        {"HTTP/9.9 200 OK\r\n", false},
        {"HTTP/1.1 abc\r\n", false},
        {"SSH-2.0-OpenSSH_9.2\r\n", true},
        {"220 mail.example ESMTP\r\n", true},
        {std::string_view("\x16\x03\x01\x00", 4), true},
        {std::string_view("\0\0", 2), true},
        {" HTTP/1.1 200 OK\r\n", true},
        {"HTTPS/1.1 200", true},
        {"OK", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start));
        EXPECT_EQ(PlainlyNotHttp(c.start), c.plainlyNotHttp);
    }
}

// Only a poll that went out and was held for all of our wait is polled again at once; every
// kind of silence waits a growing pause.
TEST(EngineVerdict, OnlyAHeldPollIsPolledAgainAtOnce) {
    struct Case {
        const char* name;
        EngineHttpResult result;
        PollFate fate;
    };
    using E = EngineHttpError;
    // The fields of each result are error, requestSent, status and body, with status 0 where no
    // answer came. Timeout appears twice: with requestSent true the poll was held and counts as
    // Answered, with false it is Failed. An HTTP answer of 404 or 500 ends the session instead of
    // counting as a failed poll.
    const Case cases[] = {
        {"records", {E::None, true, 200, "x%01"}, PollFate::Answered},
        {"held for all of our wait", {E::Timeout, true, 0, ""}, PollFate::Answered},
        {"connect never completed", {E::ConnectTimeout, false, 0, ""}, PollFate::Failed},
        {"time up before the request went out", {E::Timeout, false, 0, ""}, PollFate::Failed},
        {"refused", {E::Refused, false, 0, ""}, PollFate::Failed},
        {"reset", {E::ConnectionLost, true, 0, ""}, PollFate::Failed},
        {"not the engine", {E::NotHttp, true, 0, ""}, PollFate::Failed},
        {"answer too large", {E::Unreadable, true, 0, ""}, PollFate::Failed},
        {"host unknown", {E::HostNotFound, false, 0, ""}, PollFate::Failed},
        {"session unknown", {E::None, true, 404, ""}, PollFate::SessionOver},
        {"server error", {E::None, true, 500, ""}, PollFate::SessionOver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JudgePollAnswer(c.result), c.fate);
    }
}

TEST(EngineVerdict, ALineMayHaveReachedTheEngineOnlyOnceItWentOutInFull) {
    struct Case {
        const char* name;
        EngineHttpResult result;
        LineReach reach;
    };
    using E = EngineHttpError;
    using R = LineReach;
    // A request that did not go out in full gives DidNotReach. One that did usually leaves
    // MayHaveReached, with three exceptions here: a 200 with another body proves that the engine
    // answered the line, a 404 is a refusal, and NotHttp means that whatever took the bytes was
    // not the engine. A 500 or 302 does not tell what became of the line, so it stays uncertain.
    const Case cases[] = {
        {"answered other than OK", {E::None, true, 200, "NO"}, R::Reached},
        {"refused", {E::None, true, 404, ""}, R::DidNotReach},
        {"server error", {E::None, true, 500, ""}, R::MayHaveReached},
        {"redirect", {E::None, true, 302, ""}, R::MayHaveReached},
        {"no answer in time", {E::Timeout, true, 0, ""}, R::MayHaveReached},
        {"closed unanswered", {E::ConnectionLost, true, 0, ""}, R::MayHaveReached},
        {"answer unreadable", {E::Unreadable, true, 0, ""}, R::MayHaveReached},
        {"closed before the body went out", {E::ConnectionLost, false, 0, ""}, R::DidNotReach},
        {"connect never completed", {E::ConnectTimeout, false, 0, ""}, R::DidNotReach},
        {"connection refused", {E::Refused, false, 0, ""}, R::DidNotReach},
        {"not the engine", {E::NotHttp, true, 0, ""}, R::DidNotReach},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JudgeLineReach(c.result), c.reach);
    }
}

}  // namespace
