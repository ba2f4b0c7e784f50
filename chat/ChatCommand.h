#pragma once
// The engine's chat command, built from one line of program text:
//   "KAI_CLIENT_CHAT;" + the line with every ';' byte turned into 0x02 + ";"
// The walk is over bytes: in code page 932 no trail byte is 0x3B, so only real semicolons
// change. The command's length is its byte count in program text, before any conversion.

#include <cstdint>

#include "platform/codepage/ProgramText.h"

// True when nothing is left after dropping every leading and trailing byte <= 0x20.
// A full-width space (0x81 0x40) is not blank.
bool IsBlankChatText(const AnsiString& text);

// Each 0x3B byte becomes 0x02; every other byte is copied unchanged and in order.
AnsiString EscapeChatText(const AnsiString& text);

// "KAI_CLIENT_CHAT;" + escapedText + ";", with no terminator or line end.
AnsiString FrameChatCommand(const AnsiString& escapedText);

// The command length handed to the connector: the command's byte count.
int32_t CommandLength(const AnsiString& command);
