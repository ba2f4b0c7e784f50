// Typed characters that code page 932 holds only as a look-alike, from the message box's text
// to the form body the engine receives, along the send handler's road: program text, escape,
// frame, back to UTF-16 for the connector, and the connector's form body.
#include <gtest/gtest.h>

#include <string>

#include "chat/ChatCommand.h"
#include "engine/CommandTranslation.h"
#include "platform/codepage/ProgramText.h"

namespace {

std::string FormBodyOfLine(const QString& line) {
    const AnsiString command = FrameChatCommand(EscapeChatText(WideToAnsi(line)));
    return CommandFormBody("6", AnsiToWide(command));
}

TEST(LookAlikeSend, ArrivesLookingAsTyped) {
    const struct {
        QString typed;
        std::string body;  // the look-alike's UTF-8 bytes, percent-encoded
    } cases[] = {
        {QStringLiteral("¥100"), "sessionid=6&command=KAI_CLIENT_CHAT%09%EF%BF%A5100%09"},  // ￥
        {QStringLiteral("‾"), "sessionid=6&command=KAI_CLIENT_CHAT%09%EF%BF%A3%09"},        // ￣
        {QStringLiteral("〜"), "sessionid=6&command=KAI_CLIENT_CHAT%09%EF%BD%9E%09"},       // ～
        {QStringLiteral("¢"), "sessionid=6&command=KAI_CLIENT_CHAT%09%EF%BF%A0%09"},        // ￠
        {QStringLiteral("\\~"), "sessionid=6&command=KAI_CLIENT_CHAT%09%5C~%09"},  // stay ASCII
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(FormBodyOfLine(c.typed), c.body);
    }
}

}  // namespace
