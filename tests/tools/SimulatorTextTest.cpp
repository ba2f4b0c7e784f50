// What the engine simulator reads from a command request and prints for a person.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tools/simulator/ChatLine.h"
#include "tools/simulator/CommandForm.h"

namespace {

TEST(ReadableChatLine, ShowsTheTextAsTyped) {
    struct Case {
        std::string command;
        std::optional<std::string> line;
    };
    // The first literal is split after 0x02 because a hex escape would otherwise take in the 'b'
    // that follows. In the fourth case the raw 0x1B and the 0x00 decoded from "%00" both come out
    // as visible hex text.
    const Case cases[] = {
        {"KAI_CLIENT_CHAT\ta\x02"
         "b%25c\t",
         "a;b%c"},
        {"KAI_CLIENT_CHAT\t\xE4\xBA\x86\xE8\xA7\xA3\t", "\xE4\xBA\x86\xE8\xA7\xA3"},
        {"KAI_CLIENT_CHAT\t\t", ""},
        {"KAI_CLIENT_CHAT\tred\x1B[31m%00!\t", "red\\x1B[31m\\x00!"},
        {"KAI_CLIENT_STATUS\thi\t", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(ReadableChatLine(c.command), c.line);
    }
}

TEST(ParseCommandForm, TakesExactlyTheTwoFields) {
    const std::optional<CommandForm> form =
        ParseCommandForm("sessionid=6&command=KAI_CLIENT_CHAT%09a%02b%2525c%09");
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->sessionId, "6");
    // One decoding only: "%2525" becomes "%25", which is still the chat text's own escape for '%'.
    EXPECT_EQ(form->command,
              "KAI_CLIENT_CHAT\ta\x02"
              "b%25c\t");

    // In turn: an empty body, a missing field, the wrong order, a repeated command, and a trailing
    // '&' that makes a third, empty field.
    for (const char* body : {"", "sessionid=6", "command=x&sessionid=6",
                             "sessionid=6&command=x&command=y", "sessionid=6&command=x&"}) {
        SCOPED_TRACE(body);
        EXPECT_FALSE(ParseCommandForm(body).has_value());
    }
}

}  // namespace
