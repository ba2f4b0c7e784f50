// The chat command from one line of program text: blank test, escape, frame, length, and
// the UTF-16 form handed to the connector.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "chat/ChatCommand.h"
#include "chat/ChatLineText.h"
#include "platform/errors/Exception.h"

namespace {

// Follows a chat line to the form in which it is sent: a blank line gives no command, other text
// is escaped, framed by semicolons and measured both in bytes and in UTF-16 units. Build joins
// these steps for the table test, and the later tests look at escaping and at the conversion to
// Shift-JIS by themselves. Escaping must come before framing, or it would also replace the two
// semicolons that delimit the command.
struct Built {
    AnsiString command;
    int32_t length;
    qsizetype wideUnits;
};

// The send path minus the widgets: nothing when blank, else the command the connector gets.
std::optional<Built> Build(const AnsiString& text) {
    if (IsBlankChatText(text)) {
        return std::nullopt;
    }
    const AnsiString command = FrameChatCommand(EscapeChatText(text));
    return Built{command, CommandLength(command), AnsiToWide(command).size()};
}

struct Example {
    const char* name;
    AnsiString text;
    std::optional<AnsiString> command;
    int32_t length;
    qsizetype wideUnits;
};

const AnsiString kUnderstood = "\x97\xb9\x89\xf0\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42";

TEST(ChatCommand, WorkedExamples) {
    // The frame adds 17 bytes, so the 14 bytes of kUnderstood give 31, but its seven characters
    // give only 24 UTF-16 units. The first literal is split because "\x02b" would be read as the
    // single byte 0x2B, and the control bytes need an explicit length because the first is a NUL.
    const Example examples[] = {
        {"semicolon inside", "a;b",
         AnsiString("KAI_CLIENT_CHAT;a\x02"
                    "b;"),
         20, 20},
        {"spaces travel", " hi ", AnsiString("KAI_CLIENT_CHAT; hi ;"), 21, 21},
        {"only a semicolon", ";", AnsiString("KAI_CLIENT_CHAT;\x02;"), 18, 18},
        {"three spaces", "   ", std::nullopt, 0, 0},
        {"empty", "", std::nullopt, 0, 0},
        {"spaces and tabs", " \t \t", std::nullopt, 0, 0},
        {"control bytes", AnsiString("\x00\x01\x1f\x20", 4), std::nullopt, 0, 0},
        {"understood, in Japanese", kUnderstood, "KAI_CLIENT_CHAT;" + kUnderstood + ";", 31, 24},
        {"full-width spaces", "\x81\x40\x81\x40", AnsiString("KAI_CLIENT_CHAT;\x81\x40\x81\x40;"),
         21, 19},
        {"0x02 already there", "x\x02y", AnsiString("KAI_CLIENT_CHAT;x\x02y;"), 20, 20},
    };
    for (const Example& example : examples) {
        SCOPED_TRACE(example.name);
        const std::optional<Built> built = Build(example.text);
        EXPECT_EQ(built.has_value(), example.command.has_value());
        // The expectation above does not stop the test, so a missing command must not be
        // dereferenced here.
        if (!built || !example.command) {
            continue;
        }
        EXPECT_EQ(built->command, *example.command);
        EXPECT_EQ(built->length, example.length);
        EXPECT_EQ(built->wideUnits, example.wideUnits);
    }
}

TEST(ChatCommand, EscapeKeepsLengthAndLeavesOnlyTheTwoFramingSemicolons) {
    const AnsiString text = ";a;;b\\\"\r\n;" + kUnderstood + ";";
    const AnsiString escaped = EscapeChatText(text);
    EXPECT_EQ(escaped.size(), text.size());
    EXPECT_EQ(std::count(escaped.begin(), escaped.end(), ';'), 0);
    // Each of the five semicolons in the text becomes one 0x02 byte, which is why the size stays
    // the same.
    EXPECT_EQ(std::count(escaped.begin(), escaped.end(), '\x02'), 5);
    const AnsiString command = FrameChatCommand(escaped);
    EXPECT_EQ(std::count(command.begin(), command.end(), ';'), 2);
    EXPECT_EQ(command.find(';'), 15u);
    EXPECT_EQ(command.back(), ';');
    EXPECT_EQ(EscapeChatText(""), "");
}

TEST(ChatLineText, RefusesALineTheCodePageCannotHoldNamingEachCharacterOnce) {
    EXPECT_EQ(ChatLineText(QStringLiteral("了解")), AnsiString("\x97\xb9\x89\xf0"));
    try {
        // é occurs twice but is named once, and the emoji, two UTF-16 units, is named whole.
        ChatLineText(QStringLiteral("café é 😀"));
        ADD_FAILURE() << "converted";
    } catch (const EUnencodableText& error) {
        EXPECT_EQ(error.Message().toStdString(),
                  "The line cannot be sent: it contains characters that Shift-JIS cannot hold: "
                  "é 😀");
    }
}

}  // namespace
