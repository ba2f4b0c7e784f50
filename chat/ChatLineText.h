#pragma once
// The message box's line as program text, or the player's reason why it cannot be sent.

#include "platform/codepage/ProgramText.h"

// The line in code page 932. A line with characters the code page cannot hold is refused with
// EUnencodableText: "The line cannot be sent: it contains characters that Shift-JIS cannot
// hold: " followed by each such character once.
AnsiString ChatLineText(const WideString& line);
