// What the error box says about a line the engine did not take, in English and in Japanese:
// the words from the catalogue, then the error display's full-stop rule.
#include <gtest/gtest.h>

#include <functional>

#include <QString>

#include "engine/EngineFailure.h"
#include "platform/window/ErrorDisplay.h"
#include "tests/support/ScopedCatalogues.h"

namespace {

// The describers get this address and the expected texts spell it out, so a change here has to be
// made in both languages of each row below.
const std::string kAt = "127.0.0.1:34522";

// Builds the result of a request that got no usable answer; status and body keep their defaults.
// requestSent is given apart from the error because a connection can be lost before or after the
// request went out, and only in the second case may the line have arrived.
EngineHttpResult Failed(EngineHttpError error, bool requestSent) {
    EngineHttpResult result;
    result.error = error;
    result.requestSent = requestSent;
    return result;
}

// Builds the result of a request that got an HTTP answer. An answer implies that the request went
// out, so requestSent is set here, and error keeps its default.
EngineHttpResult Answered(long status, std::string body) {
    EngineHttpResult result;
    result.requestSent = true;
    result.status = status;
    result.body = std::move(body);
    return result;
}

struct Case {
    const char* name;
    // A function rather than a stored failure: the table is built before any test runs, and each
    // pass calls it anew, so that the text is made under the catalogues in force at that moment.
    std::function<EngineFailure()> failure;
    // Both texts are UTF-8 bytes that the test decodes with fromUtf8, so the file has to stay
    // UTF-8 for the Japanese to match.
    const char* english;
    const char* japanese;
};

// The last argument of DescribeAttachFailure tells whether the engine had already refused the
// line: with true the text reports that refusal, with false it speaks only of the connection. A
// 200 with the body NO has that body quoted, while a 404 reads as a refusal on a fresh session
// too.
const Case kCases[] = {
    {"nothing listens",
     [] { return DescribeCommandFailure(kAt, Failed(EngineHttpError::Refused, false)); },
     "The line did not reach the engine: the connection to 127.0.0.1:34522 was refused, so the "
     "engine is probably not running.",
     "127.0.0.1:34522 への接続が拒否されたため、行はエンジンに届いていません。エンジンが起動して"
     "いない可能性があります。"},
    {"the listen queue is full",
     [] { return DescribeCommandFailure(kAt, Failed(EngineHttpError::ConnectTimeout, false)); },
     "The line did not reach the engine: 127.0.0.1:34522 did not accept the connection in time.",
     "127.0.0.1:34522 が時間内に接続を受け付けなかったため、行はエンジンに届いていません。"},
    {"another program greets on the port",
     [] { return DescribeAttachFailure(kAt, Failed(EngineHttpError::NotHttp, false), false); },
     "The line did not reach the engine: something on 127.0.0.1:34522 answered, but not as the "
     "engine does.",
     "127.0.0.1:34522 でエンジンではないものが応答したため、行はエンジンに届いていません。"},
    {"the line went out and a huge header came back",
     [] { return DescribeCommandFailure(kAt, Failed(EngineHttpError::Unreadable, true)); },
     "The line may have reached the engine at 127.0.0.1:34522, but its answer could not be "
     "read; look at the engine's chat before you send it again.",
     "行は 127.0.0.1:34522 のエンジンに届いた可能性がありますが、応答を読み取れませんでした。"
     "もう一度送る前に、エンジンのチャットを確認してください。"},
    {"the line went out and the connection closed",
     [] { return DescribeCommandFailure(kAt, Failed(EngineHttpError::ConnectionLost, true)); },
     "The line may have reached the engine at 127.0.0.1:34522, but it closed the connection "
     "without answering; look at the engine's chat before you send it again.",
     "行は 127.0.0.1:34522 のエンジンに届いた可能性がありますが、応答がないまま接続が閉じられ"
     "ました。もう一度送る前に、エンジンのチャットを確認してください。"},
    {"the engine answered the line with something other than OK",
     [] { return DescribeCommandFailure(kAt, Answered(200, "NO")); },
     "The engine at 127.0.0.1:34522 answered the line with \"NO\" instead of OK, so it may not "
     "have taken it; look at the engine's chat before you send it again.",
     "127.0.0.1:34522 のエンジンが行に OK ではなく「NO」と答えたため、受け付けられなかった可能性"
     "があります。もう一度送る前に、エンジンのチャットを確認してください。"},
    {"refused, and the fresh session timed out",
     [] { return DescribeAttachFailure(kAt, Failed(EngineHttpError::Timeout, true), true); },
     "The engine at 127.0.0.1:34522 refused the line and did not answer the request for a "
     "fresh session in time, so the line did not reach it.",
     "127.0.0.1:34522 のエンジンが行を拒否し、新しいセッションの要求にも時間内に応答しなかった"
     "ため、行はエンジンに届いていません。"},
    {"refused, and the fresh session answered 500",
     [] { return DescribeAttachFailure(kAt, Answered(500, ""), true); },
     "The engine at 127.0.0.1:34522 refused the line and answered the request for a fresh "
     "session with HTTP status 500, so the line did not reach it.",
     "127.0.0.1:34522 のエンジンが行を拒否し、新しいセッションの要求に HTTP ステータス 500 を"
     "返したため、行はエンジンに届いていません。"},
    {"refused on a fresh session too",
     [] { return DescribeCommandFailure(kAt, Answered(404, "")); },
     "The engine at 127.0.0.1:34522 refused the line, also on a fresh session: it answered HTTP "
     "status 404.",
     "127.0.0.1:34522 のエンジンは新しいセッションでも行を拒否しました (HTTP ステータス 404)。"},
};

TEST(EngineFailureTexts, AsTheBoxShowsThemInEnglishAndJapanese) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorDisplayText(c.failure().description), QString::fromUtf8(c.english));
    }
    // Has to stay below the English loop, because the Japanese catalogues remain in force until
    // this object goes out of scope at the end of the test.
    const ScopedCatalogues japanese(QStringLiteral("ja"));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorDisplayText(c.failure().description), QString::fromUtf8(c.japanese));
    }
}

}  // namespace
