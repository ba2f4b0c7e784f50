#pragma once
// How a settings file's bytes are stored. Files from the original platform are program text
// (code page 932); files written on Linux are usually UTF-8, which would read as garbage in
// code page 932, so UTF-8 is recognised; the original reader also accepts UTF-16LE with a
// byte-order mark.
//
//   starts with EF BB BF                                  -> UTF-8, mark skipped
//   starts with FF FE                                     -> UTF-16LE, mark skipped
//   all bytes valid UTF-8 and at least one byte >= 0x80   -> UTF-8
//   anything else                                         -> code page 932
//
// A code page 932 file that happens to be valid UTF-8 is read as UTF-8; real Japanese text in
// code page 932 almost never is.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

enum class ProfileEncoding { CodePage932, Utf8, Utf16LE };

struct ProfileLayout {
    ProfileEncoding encoding;
    qsizetype textStart;  // first byte after the byte-order mark
};

ProfileLayout DetectProfileEncoding(const QByteArray& fileBytes);

// One character as stored: its byte count and, when it is ASCII, its value (else -1).
// Structural characters ('[', ']', '=', ';', blanks, quotes, line ends) are all ASCII, and
// walking whole characters keeps a code page 932 trail byte such as 0x5D (']') from being
// taken for one.
struct ProfileCharacter {
    qsizetype length;
    int ascii;
};

// The character starting at byte `at` (< fileBytes.size()). Never longer than what is left,
// never empty; a broken sequence is one byte long, so line ends are never swallowed.
ProfileCharacter ProfileCharacterAt(ProfileEncoding encoding, const QByteArray& fileBytes,
                                    qsizetype at);

// Stored bytes to Unicode; bad sequences become U+FFFD, nothing fails.
QString DecodeProfileText(ProfileEncoding encoding, QByteArrayView bytes);
