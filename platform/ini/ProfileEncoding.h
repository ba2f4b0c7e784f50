#pragma once
// How a settings file's bytes are read as text. Files from the original platform are program
// text (code page 932, Shift-JIS); files written on Linux are usually UTF-8; the original
// reader also takes UTF-16 with a byte-order mark.
//
//   starts with EF BB BF                                   -> UTF-8, mark skipped
//   starts with FF FE / FE FF                              -> UTF-16LE / UTF-16BE, mark skipped
//   not valid UTF-8                                        -> code page 932
//   valid UTF-8 holding a sequence of three or more bytes  -> UTF-8
//   valid UTF-8 of ASCII and two-byte sequences only       -> code page 932 when it is valid
//                                                             code page 932 too, else UTF-8
//
// Japanese in UTF-8 always holds three-byte sequences. Half-width katakana in code page 932 is
// one byte each (A1-DF), and pairs of them are often valid two-byte UTF-8 ("ﾂｲ", C2 B2, would
// read as "²"): such a file stays code page 932. A UTF-8 file whose only non-ASCII characters
// are two-byte ones (accented letters, "°", Greek, Cyrillic) is often valid code page 932 as
// well, and then reads as half-width katakana or kanji ("25°" as "25ﾂｰ"); with a byte-order
// mark it reads as written.

#include <QByteArrayView>
#include <QString>

// Whether the bytes are the whole file or only its start, cut at a byte count.
enum class ProfileExtent { WholeFile, CutShort };

// The file's text, decoded once, without its byte-order mark. Never fails: a broken sequence
// becomes U+FFFD and never swallows the line end after it. Of a file cut short, a character
// the cut split is dropped, in the encoding the file turns out to have, and that encoding is
// decided on all the bytes, the split character's too: the cut text reads as the start of the
// whole file's.
QString DecodeProfile(QByteArrayView fileBytes, ProfileExtent extent = ProfileExtent::WholeFile);
