#pragma once
// The longest line a preset can hold (2,047 bytes of program text), as the benchmarks send it.

#include "platform/codepage/ProgramText.h"

// Mixed Japanese and ASCII with a ';' in every piece, like a real chat line.
AnsiString MixedLongLine();
// Japanese only: every character takes three bytes in UTF-8 and nine once percent-encoded,
// the most work per byte for the connector's encoding.
AnsiString JapaneseLongLine();
