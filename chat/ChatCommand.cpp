/*
 * Builds the engine's chat command from a line of text; escaping must come before framing, or the
 * frame's own semicolons would become 0x02 too.
 */
#include "chat/ChatCommand.h"

#include <algorithm>

namespace {
constexpr char kFramePrefix[] = "KAI_CLIENT_CHAT;";
constexpr char kFrameSuffix = ';';
constexpr char kEscapedSemicolon = '\x02';
}  // namespace

bool IsBlankChatText(const AnsiString& text) {
    // Without the cast, a signed char 0x81 would be negative and count as blank.
    return std::all_of(text.begin(), text.end(),
                       [](char byte) { return static_cast<unsigned char>(byte) <= 0x20; });
}

AnsiString EscapeChatText(const AnsiString& text) {
    AnsiString escaped = text;
    std::replace(escaped.begin(), escaped.end(), ';', kEscapedSemicolon);
    return escaped;
}

AnsiString FrameChatCommand(const AnsiString& escapedText) {
    AnsiString command;
    // sizeof includes the terminating NUL: 17 for 16 characters, leaving room for the suffix.
    command.reserve(sizeof kFramePrefix + escapedText.size());
    command.append(kFramePrefix).append(escapedText).push_back(kFrameSuffix);
    return command;
}

int32_t CommandLength(const AnsiString& command) {
    return static_cast<int32_t>(command.size());
}
