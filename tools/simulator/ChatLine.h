#pragma once
// A received chat command as a person reads it.

#include <optional>
#include <string>

// For "KAI_CLIENT_CHAT<TAB><text><TAB>": the text with its "%25" escapes decoded and 0x02
// shown as ';'. Nothing for any other command.
std::optional<std::string> ReadableChatLine(const std::string& command);
