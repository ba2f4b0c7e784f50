// Each way an engine, or something else on its port, can fail a line: what the player is told
// (did the line reach the engine, may it have, or did it certainly not; and why, in the
// program's own words), what becomes of the line (kept for another Enter, never sent twice),
// and that the line after it arrives exactly once. Then each broken answer as its cause, with
// the request after it getting through, and each kind of silence as the poller judges it.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/CommandTranslation.h"
#include "engine/EngineAnswers.h"
#include "engine/EngineClient.h"
#include "engine/EngineFailureCodes.h"
#include "tests/engine/ControlFixture.h"

namespace {

using ConnectorFailureTest = ControlFixture;

enum class Gist { Delivered, DidNotReach, MayHaveReached, Reached };

// The gist as the player reads it from the message.
Gist GistOf(const QString& message) {
    if (message.contains(QStringLiteral("may have reached"))) {
        return Gist::MayHaveReached;
    }
    if (message.contains(QStringLiteral("did not reach")) ||
        message.contains(QStringLiteral("refused the line"))) {
        return Gist::DidNotReach;
    }
    return message.contains(QStringLiteral("instead of OK")) ? Gist::Reached : Gist::Delivered;
}

// libcurl's own texts for the failures below: none of them may reach the player.
const char* const kLibraryWords[] = {
    "Out of memory",
    "Unsupported protocol",
    "Timeout was reached",
    "Couldn't connect",
    "Failure when receiving",
    "Server returned nothing",
    "Weird server reply",
    "Header without colon",
    "HTTP/0.9",
    "Connection timed out after",
};

TEST_F(ConnectorFailureTest, EachHostileEngineGetsItsOwnMessageAndTheLineIsKeptOrDeliveredOnce) {
    struct Case {
        const char* name;
        SimFailure failure;
        std::optional<StaleAnswer> stale;  // the session is forgotten and unknown ids get this
        HRESULT code;                      // S_OK: the line is taken
        Gist gist;
        std::vector<QString> says;  // parts of the message
        int arrivals;               // of the failing line at the engine
        int attaches;               // during the failing line
        int nextAttaches;           // during the line after it
    };
    const QString at = Address();
    const auto stale = [](int status, const char* body) {
        return std::optional<StaleAnswer>(StaleAnswer{status, body});
    };
    const Case cases[] = {
        {"nothing listening",
         SimFailure::Refuse,
         {},
         WSAECONNREFUSED_HR,
         Gist::DidNotReach,
         {at + " was refused"},
         0,
         0,
         1},
        {"an SSH server on the port",
         SimFailure::Banner,
         {},
         HTTP_E_STATUS_UNEXPECTED,
         Gist::DidNotReach,
         {"something on " + at + " answered, but not as the engine does"},
         0,
         0,
         1},
        {"a listen queue that never accepts",
         SimFailure::NeverAccept,
         {},
         WSAETIMEDOUT_HR,
         Gist::DidNotReach,
         {at + " did not accept the connection in time"},
         0,
         0,
         1},
        {"status 500 to everything",
         SimFailure::Error,
         {},
         HTTP_E_STATUS_UNEXPECTED,
         Gist::MayHaveReached,
         {at, "HTTP status 500"},
         0,
         0,
         1},
        {"answer other than OK",
         SimFailure::Reject,
         {},
         HTTP_E_STATUS_UNEXPECTED,
         Gist::Reached,
         {at, "\"REJECTED\""},
         0,
         0,
         1},
        {"line taken, connection closed unanswered",
         SimFailure::Close,
         {},
         WSAECONNRESET_HR,
         Gist::MayHaveReached,
         {at, "closed the connection without answering"},
         1,
         0,
         1},
        {"line taken, the answer broken after its status line",
         SimFailure::BrokenAnswer,
         {},
         HTTP_E_STATUS_UNEXPECTED,
         Gist::MayHaveReached,
         {at, "its answer could not be read"},
         1,
         0,
         1},
        {"line taken, answered with a 300 KB header",
         SimFailure::HugeHeader,
         {},
         HTTP_E_STATUS_UNEXPECTED,
         Gist::MayHaveReached,
         {at, "its answer could not be read"},
         1,
         0,
         1},
        {"every session forgotten, even a fresh one",
         SimFailure::Forget,
         {},
         HTTP_E_STATUS_UNEXPECTED,
         Gist::DidNotReach,
         {at + " refused the line, also on a fresh session", "HTTP status 404"},
         0,
         1,
         1},
        {"refused, then the fresh attach answered 500",
         SimFailure::AttachError,
         stale(404, "UNKNOWN_SESSION"),
         HTTP_E_STATUS_UNEXPECTED,
         Gist::DidNotReach,
         {at + " refused the line", "fresh session with HTTP status 500"},
         0,
         0,
         1},
        {"refused, then the fresh attach never answered",
         SimFailure::AttachStall,
         stale(404, "UNKNOWN_SESSION"),
         WSAETIMEDOUT_HR,
         Gist::DidNotReach,
         {at + " refused the line", "fresh session in time"},
         0,
         0,
         1},
        {"stale session: 400",
         SimFailure::None,
         stale(400, "BAD"),
         S_OK,
         Gist::Delivered,
         {},
         1,
         1,
         0},
        {"stale session: 401",
         SimFailure::None,
         stale(401, ""),
         S_OK,
         Gist::Delivered,
         {},
         1,
         1,
         0},
        {"stale session: 403",
         SimFailure::None,
         stale(403, "FORBIDDEN"),
         S_OK,
         Gist::Delivered,
         {},
         1,
         1,
         0},
        {"stale session: 404",
         SimFailure::None,
         stale(404, "UNKNOWN_SESSION"),
         S_OK,
         Gist::Delivered,
         {},
         1,
         1,
         0},
        {"stale session: 410",
         SimFailure::None,
         stale(410, "GONE"),
         S_OK,
         Gist::Delivered,
         {},
         1,
         1,
         0},
        {"stale session: 500",
         SimFailure::None,
         stale(500, "ERROR"),
         HTTP_E_STATUS_UNEXPECTED,
         Gist::MayHaveReached,
         {at, "HTTP status 500"},
         0,
         0,
         1},
        {"stale session: 200 NO",
         SimFailure::None,
         stale(200, "NO"),
         HTTP_E_STATUS_UNEXPECTED,
         Gist::Reached,
         {at, "\"NO\""},
         0,
         0,
         1},
    };
    // How often the engine took the chat line with this text.
    const auto arrivalsOf = [this](const std::string& text) {
        const std::vector<std::string> accepted = engine_.Commands();
        return std::count(accepted.begin(), accepted.end(), "KAI_CLIENT_CHAT\t" + text + "\t");
    };
    const auto line = [](const std::string& text) {
        return QString::fromStdString("KAI_CLIENT_CHAT;" + text + ";");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string first = c.name;
        const std::string next = first + ", next";
        EXPECT_EQ(Send(QStringLiteral("KAI_CLIENT_CHAT;ready;")).hr, S_OK);
        const int attachesBefore = engine_.Attaches();
        if (c.stale) {
            engine_.SetStaleAnswer(*c.stale);
            engine_.ForgetSessions();
        }
        engine_.SetFailure(c.failure);

        const SendOutcome sent = Send(line(first));
        const QString& said = sent.error.bstrDescription;
        if (c.code == S_OK) {
            EXPECT_EQ(sent.hr, S_OK) << said.toStdString();
        } else {
            EXPECT_EQ(sent.hr, DISP_E_EXCEPTION);
            EXPECT_EQ(sent.error.scode, c.code);
            EXPECT_EQ(sent.error.bstrSource, QStringLiteral("KaiConnector"));
        }
        EXPECT_EQ(GistOf(said), c.gist) << said.toStdString();
        for (const QString& part : c.says) {
            EXPECT_TRUE(said.contains(part))
                << said.toStdString() << " lacks " << part.toStdString();
        }
        for (const char* words : kLibraryWords) {
            EXPECT_FALSE(said.contains(QLatin1String(words), Qt::CaseInsensitive))
                << said.toStdString();
        }
        EXPECT_EQ(arrivalsOf(first), c.arrivals);
        EXPECT_EQ(engine_.Attaches() - attachesBefore, c.attaches);

        engine_.SetFailure(SimFailure::None);
        engine_.SetStaleAnswer(StaleAnswer());
        const int attachesBeforeNext = engine_.Attaches();
        const SendOutcome sentNext = Send(line(next));
        EXPECT_EQ(sentNext.hr, S_OK) << sentNext.error.bstrDescription.toStdString();
        EXPECT_EQ(arrivalsOf(next), 1);
        EXPECT_EQ(engine_.Attaches() - attachesBeforeNext, c.nextAttaches);
    }
}

// Each way the engine can break its answer to a line that went out on a kept-alive connection,
// read as its cause; the line arrives once, and the next request on the same client, as the send
// path keeps one, gets through (libcurl 8 keeps a refused rewind on the handle, which failed every
// later request on it).
TEST_F(ConnectorFailureTest, EachBrokenAnswerIsReadAsItsCauseAndTheNextRequestGetsThrough) {
    ASSERT_EQ(LoadCurlLibrary(), std::nullopt);
    struct Case {
        const char* name;
        SimFailure failure;
        EngineHttpError error;
    };
    const Case cases[] = {
        {"closed unanswered", SimFailure::Close, EngineHttpError::ConnectionLost},
        {"closed unanswered once more", SimFailure::Close, EngineHttpError::ConnectionLost},
        {"broken after its status line", SimFailure::BrokenAnswer, EngineHttpError::Unreadable},
        {"a 300 KB header", SimFailure::HugeHeader, EngineHttpError::Unreadable},
    };
    const std::optional<EngineAddress> address = ParseEngineAddress(Address()).address;
    ASSERT_TRUE(address);
    EngineClient client(*address);
    std::string sessionId;
    ASSERT_EQ(client.Attach(&sessionId, kEngineRequestTimeoutMs).status, 200);
    const auto command = [&](const std::string& text) {
        return client.Command(CommandFormBody(sessionId, QString::fromStdString(text)),
                              kEngineRequestTimeoutMs);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EngineHttpResult before = command(std::string("KAI_CLIENT_CHAT;before;"));
        EXPECT_EQ(before.error, EngineHttpError::None);
        engine_.SetFailure(c.failure);
        const EngineHttpResult broken = command(std::string("KAI_CLIENT_CHAT;") + c.name + ";");
        engine_.SetFailure(SimFailure::None);
        EXPECT_EQ(broken.error, c.error);
        EXPECT_TRUE(broken.requestSent);
        const std::vector<std::string> taken = engine_.Commands();
        EXPECT_EQ(std::count(taken.begin(), taken.end(),
                             std::string("KAI_CLIENT_CHAT\t") + c.name + "\t"),
                  1);

        const EngineHttpResult next = command(std::string("KAI_CLIENT_CHAT;next;"));
        EXPECT_EQ(next.error, EngineHttpError::None);
        EXPECT_EQ(next.status, 200);
    }
}

// A header larger than libcurl takes is an answer that cannot be read (libcurl 8 gives it a
// code of its own), also when it answers the request for a session: the line before dropped
// the session, so the line after it needs a new one.
TEST_F(ConnectorFailureTest, ASessionAnsweredWithAHugeHeaderIsAnAnswerThatCannotBeRead) {
    ASSERT_EQ(Send(QStringLiteral("KAI_CLIENT_CHAT;ready;")).hr, S_OK);
    engine_.SetFailure(SimFailure::HugeHeader);
    EXPECT_EQ(Send(QStringLiteral("KAI_CLIENT_CHAT;taken;")).error.scode, HTTP_E_STATUS_UNEXPECTED);
    const int attaches = engine_.Attaches();
    const SendOutcome sent = Send(QStringLiteral("KAI_CLIENT_CHAT;kept;"));
    engine_.SetFailure(SimFailure::None);
    EXPECT_EQ(engine_.Attaches(), attaches + 1);
    EXPECT_EQ(sent.error.scode, HTTP_E_STATUS_UNEXPECTED);
    const QString& said = sent.error.bstrDescription;
    EXPECT_EQ(GistOf(said), Gist::DidNotReach) << said.toStdString();
    EXPECT_TRUE(said.contains(Address() + " answered the request for a session in a way that "
                                          "could not be read"))
        << said.toStdString();
}

// Real connections for each kind of silence: a connect that never completes, a refusal and
// something that is not the engine each wait a growing pause, like a poll with no answer;
// only a request that went out and was held for all of the wait is polled again at once.
TEST_F(ConnectorFailureTest, EverySilenceWaitsAPauseAndOnlyAHeldPollIsRepeatedAtOnce) {
    ASSERT_EQ(LoadCurlLibrary(), std::nullopt);
    struct Case {
        const char* name;
        SimFailure failure;
        EngineHttpError error;
        bool requestSent;
        PollFate fate;
    };
    const Case cases[] = {
        {"answered", SimFailure::None, EngineHttpError::None, true, PollFate::Answered},
        {"refused", SimFailure::Refuse, EngineHttpError::Refused, false, PollFate::Failed},
        {"never accepted", SimFailure::NeverAccept, EngineHttpError::ConnectTimeout, false,
         PollFate::Failed},
        {"not the engine", SimFailure::Banner, EngineHttpError::NotHttp, true, PollFate::Failed},
        {"held", SimFailure::Stall, EngineHttpError::Timeout, true, PollFate::Answered},
    };
    const std::optional<EngineAddress> address = ParseEngineAddress(Address()).address;
    ASSERT_TRUE(address);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_.SetFailure(c.failure);
        EngineClient client(*address);  // a fresh connection each time
        std::string sessionId;
        // Shorter than the connect timeout, so a connect that never completes ends in time.
        const EngineHttpResult result = client.Attach(&sessionId, 1000);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.requestSent, c.requestSent);
        EXPECT_EQ(JudgePollAnswer(result), c.fate);
        engine_.SetFailure(SimFailure::None);
    }
}

}  // namespace
