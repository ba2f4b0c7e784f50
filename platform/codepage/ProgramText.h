#pragma once
// Program text: every string the program handles is bytes in the program's code page, Windows
// code page 932 (Microsoft's Shift-JIS). Lengths are counted in these bytes. Text becomes
// UTF-16 only where it meets the widgets or leaves the program.

#include <cstddef>
#include <string>

#include <QString>
#include <QStringView>

using AnsiString = std::string;  // bytes in code page 932
using WideString = QString;      // UTF-16

// Bytes to UTF-16. Never fails: a byte sequence the code page does not define becomes U+FFFD.
// An empty text gives a null string.
WideString AnsiToWide(const AnsiString& text);

// UTF-16 to bytes. A character the code page holds only through a look-alike
// (CodePageLookAlikes) becomes that look-alike, so the text reads back as it looks. A character
// the code page cannot hold is not replaced: the whole text is refused with EUnencodableText,
// naming every such character once.
AnsiString WideToAnsi(const WideString& text);

// The longest start of `text` whose program text takes at most `limit` bytes; never ends
// inside a character. A character the code page cannot hold counts as two bytes, the most a
// character of the code page takes.
WideString LeftWithinAnsiBytes(QStringView text, size_t limit);
