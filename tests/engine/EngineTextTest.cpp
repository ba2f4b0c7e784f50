// The pure pieces of the connector control: the wire form of a command, the engine address,
// the records of a poll answer, and how the engine's answers are read.
#include <gtest/gtest.h>

#include <string>

#include "engine/CommandTranslation.h"
#include "engine/EngineAddress.h"
#include "engine/EngineAnswers.h"
#include "engine/EventRecords.h"

namespace {

// Pins the order of the steps: a percent sign in chat text is doubled first, the semicolons of the
// command become tabs, and the bytes are percent-encoded last. So the chat text 100% becomes
// 100%25 and goes out as 100%2525.
TEST(CommandFormBody, WireFormOfCommands) {
    struct Case {
        const char* name;
        QString command;
        std::string body;
    };
    // Semicolons separate fields and go out as %09, so a tab typed inside the text must not look
    // like one and becomes a space (%20). CR and LF each become a space as well, hence two %20 for
    // one line end. Byte 0x02 passes through as %02. Doubling needs the exact name
    // KAI_CLIENT_CHAT: with KAI_CLIENT_CHATMODE, 5% goes out as 5%25. Literals are split after
    // \x02 and \x01 because the hex escape would otherwise take in the b that follows.
    const Case cases[] = {
        {"worked example a;b%c",
         QString::fromUtf8("KAI_CLIENT_CHAT;a\x02"
                           "b%c;"),
         "sessionid=6&command=KAI_CLIENT_CHAT%09a%02b%2525c%09"},
        {"text that looks like form fields",
         QStringLiteral("KAI_CLIENT_CHAT;x&sessionid=9&command=KAI_CLIENT_LOGOUT;"),
         "sessionid=6&command=KAI_CLIENT_CHAT%09x%26sessionid%3D9%26command%3DKAI_CLIENT_LOGOUT%"
         "09"},
        {"percent at the end", QStringLiteral("KAI_CLIENT_CHAT;100%;"),
         "sessionid=6&command=KAI_CLIENT_CHAT%09100%2525%09"},
        {"tab inside the text", QStringLiteral("KAI_CLIENT_CHAT;a\tb;"),
         "sessionid=6&command=KAI_CLIENT_CHAT%09a%20b%09"},
        {"line ends inside the text", QStringLiteral("KAI_CLIENT_CHAT;a\r\nb;"),
         "sessionid=6&command=KAI_CLIENT_CHAT%09a%20%20b%09"},
        {"0x01 travels encoded",
         QString::fromUtf8("KAI_CLIENT_CHAT;a\x01"
                           "b;"),
         "sessionid=6&command=KAI_CLIENT_CHAT%09a%01b%09"},
        {"Japanese as UTF-8", QString::fromUtf8("KAI_CLIENT_CHAT;了解　;"),
         "sessionid=6&command=KAI_CLIENT_CHAT%09%E4%BA%86%E8%A7%A3%E3%80%80%09"},
        {"unreserved bytes stay, the rest is encoded",
         QStringLiteral("KAI_CLIENT_CHAT;Az09-._~ +/=;"),
         "sessionid=6&command=KAI_CLIENT_CHAT%09Az09-._~%20%2B%2F%3D%09"},
        {"percent outside chat text is not doubled", QStringLiteral("KAI_CLIENT_STATUS;50%;"),
         "sessionid=6&command=KAI_CLIENT_STATUS%0950%25%09"},
        {"a name that only begins like the chat command", QStringLiteral("KAI_CLIENT_CHATMODE;5%;"),
         "sessionid=6&command=KAI_CLIENT_CHATMODE%095%25%09"},
        {"empty text", QStringLiteral("KAI_CLIENT_CHAT;;"),
         "sessionid=6&command=KAI_CLIENT_CHAT%09%09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CommandFormBody("6", c.command), c.body);
    }
}

TEST(ParseEngineAddress, AcceptedForms) {
    struct Case {
        const char* text;
        std::string authority;
    };
    // Without a port, 34522 is filled in. 1 and 65535 are the ends of the accepted range, and an
    // IPv6 host keeps its brackets in the authority, which keep its colons apart from the one
    // before the port.
    const Case cases[] = {
        {"127.0.0.1", "127.0.0.1:34522"}, {"127.0.0.1:34600", "127.0.0.1:34600"},
        {"localhost", "localhost:34522"}, {"engine-pc.lan:1", "engine-pc.lan:1"},
        {"[::1]", "[::1]:34522"},         {"[::1]:65535", "[::1]:65535"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParsedEngineAddress parsed = ParseEngineAddress(QString::fromLatin1(c.text));
        EXPECT_TRUE(parsed.address.has_value()) << parsed.error.toStdString();
        // The expectation above does not stop the test, so the optional is checked again before it
        // is dereferenced; a form wrongly rejected then fails alone and the other rows still run.
        if (parsed.address) {
            EXPECT_EQ(EngineAuthority(*parsed.address), c.authority);
        }
    }
}

TEST(ParseEngineAddress, RejectsAnythingButHostAndPort) {
    // Ports 0 and 65536 lie just outside the range, and 0034522 is refused for its form although
    // its value would fit. A bare ::1 is refused because its colons cannot be told from a port
    // separator; brackets in turn must hold an IPv6 literal without a zone, so [engine] and the
    // %25eth0 form fail.
    const char* const rejected[] = {
        "",
        "127.0.0.1:0",
        "127.0.0.1:65536",
        "127.0.0.1:",
        "host:12ab",
        "host:+80",
        "user@127.0.0.1",
        "host/path",
        "host?x=1",
        "host#top",
        "host name",
        " 127.0.0.1",
        "-host",
        ".host",
        "::1",
        "[::1",
        "[::1]x",
        "[::1]:",
        "[engine]:80",
        "[fe80::1%25eth0]",
        "a:1:2",
        "127.0.0.1:0034522",
        "ホスト",
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        const ParsedEngineAddress parsed = ParseEngineAddress(QString::fromUtf8(text));
        EXPECT_FALSE(parsed.address.has_value());
        // The error has to quote the address exactly as it was given, including a leading space or
        // Japanese letters.
        EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(text)));
    }
}

TEST(DecodeEventRecords, SplitsDecodesAndDropsEmptyRecords) {
    struct Case {
        const char* name;
        std::string body;
        QStringList records;
    };
    // An encoded %01 ends a record, and the last record may lack it. In 50%%01next%zz the first
    // percent sign is followed by %0, which is not two hex digits, so it stays as text; the next
    // three characters are then read as the separator, giving 50% and next%zz.
    const Case cases[] = {
        {"nothing", "", {}},
        {"two records",
         "KAI_CLIENT_CHAT%3Bgeneral%3Bbob%3Bhi%3B%01KAI_CLIENT_STATUS%3Bok%3B%01",
         {"KAI_CLIENT_CHAT;general;bob;hi;", "KAI_CLIENT_STATUS;ok;"}},
        {"empty records between", "%01%01a%01%01", {"a"}},
        {"no trailing separator", "KAI_CLIENT_LOGGED_IN%3B", {"KAI_CLIENT_LOGGED_IN;"}},
        {"UTF-8 text",
         "KAI_CLIENT_CHAT%3Bg%3Bb%3B%E4%BA%86%E8%A7%A3%3B",
         {QString::fromUtf8("KAI_CLIENT_CHAT;g;b;了解;")}},
        {"a stray '%' does not swallow the separator", "50%%01next%zz", {"50%", "next%zz"}},
        {"a record of a byte-order mark alone is kept",
         "%EF%BB%BF%01a",
         {QString(QChar(0xFEFF)), "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeEventRecords(c.body), c.records);
    }
}

TEST(EngineAnswers, CommandsArePostedAgainOnlyAfterA4xx) {
    struct Case {
        const char* name;
        // The braces list error, requestSent, status and body in that order. The empty pair leaves
        // requestSent false in each row, so the fates expected here follow from the other three.
        EngineHttpResult result;
        CommandFate fate;
    };
    // White space around OK is ignored, but the rest must match in full, so OKAY fails. The status
    // is weighed before the body: 400 is Refused even with OK as its text. 400 and 499 mark the
    // two ends of the refused range; 302, 500 and a lost answer are Failed, which keeps a line
    // that may have arrived from being posted twice.
    const Case cases[] = {
        {"OK", {EngineHttpError::None, {}, 200, "OK"}, CommandFate::Taken},
        {"OK with a line end", {EngineHttpError::None, {}, 200, " OK\r\n"}, CommandFate::Taken},
        {"200 NO", {EngineHttpError::None, {}, 200, "NO"}, CommandFate::Failed},
        {"200 OKAY", {EngineHttpError::None, {}, 200, "OKAY"}, CommandFate::Failed},
        {"400", {EngineHttpError::None, {}, 400, "OK"}, CommandFate::Refused},
        {"499", {EngineHttpError::None, {}, 499, ""}, CommandFate::Refused},
        {"500", {EngineHttpError::None, {}, 500, ""}, CommandFate::Failed},
        {"302", {EngineHttpError::None, {}, 302, ""}, CommandFate::Failed},
        {"closed unanswered", {EngineHttpError::ConnectionLost, {}, 0, ""}, CommandFate::Failed},
        {"no answer in time", {EngineHttpError::Timeout, {}, 0, ""}, CommandFate::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(JudgeCommandAnswer(c.result), c.fate);
    }
}

// The record's first field decides and must match as a whole, so KAI_CLIENT_DETACHED does not end
// the session, nor does KAI_CLIENT_DETACH inside somebody's chat text.
TEST(EngineAnswers, OnlyTheEndingRecordsEndTheSession) {
    struct Case {
        const char* record;
        bool ends;
    };
    // A status record ends the session when its text is empty or missing altogether. A single
    // space counts as text, so it does not.
    const Case cases[] = {
        {"KAI_CLIENT_DETACH;", true},
        {"KAI_CLIENT_DETACH", true},
        {"KAI_CLIENT_STATUS;;", true},
        {"KAI_CLIENT_STATUS;", true},
        {"KAI_CLIENT_STATUS", true},
        {"KAI_CLIENT_STATUS;Connected;", false},
        {"KAI_CLIENT_STATUS; ;", false},
        {"KAI_CLIENT_DETACHED;", false},
        {"KAI_CLIENT_CHAT;General Chat;bob;KAI_CLIENT_DETACH;", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        EXPECT_EQ(EndsSession(QString::fromUtf8(c.record)), c.ends);
    }
}

}  // namespace
