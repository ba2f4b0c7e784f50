#include "platform/ini/ProfileEncoding.h"

#include <algorithm>

#include <QStringDecoder>

#include "platform/codepage/ProgramText.h"

namespace {

// A byte-order mark met after the file's start is text, not a mark.
constexpr auto kFlags =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QString Decode(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    return QStringDecoder(encoding, kFlags).decode(bytes);
}

bool IsLeadByte(uchar byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

QString AsCodePage932(QByteArrayView bytes) {
    return AnsiToWide(AnsiString(bytes.data(), static_cast<size_t>(bytes.size())));
}

// Of a file cut short, a last lead byte is dropped when the converter comes to it at the start
// of a character, whose second byte the cut took away; it is kept when it is the second byte of
// a pair. Which of the two it is, only the converter knows (a lead byte it finds no pair for
// reads alone, and the next byte starts a character): alone, the last byte then reads as one
// broken character more than the bytes before it.
QString DecodeCodePage932(QByteArrayView bytes, bool cut) {
    QString text = AsCodePage932(bytes);
    if (!cut || bytes.isEmpty() || !IsLeadByte(uchar(bytes.back()))) {
        return text;
    }
    QString before = AsCodePage932(bytes.chopped(1));
    return text.size() == before.size() + 1 ? before : text;
}

// The bytes without a UTF-8 sequence that the cut left unfinished.
QByteArrayView WholeUtf8(QByteArrayView bytes) {
    const qsizetype size = bytes.size();
    for (qsizetype start = size - 1; start >= 0 && start >= size - 3; --start) {
        const uchar byte = bytes[start];
        if ((byte & 0xC0) == 0x80) {
            continue;  // a continuation byte: its sequence started further back
        }
        const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return size - start < length ? bytes.first(start) : bytes;
    }
    return bytes;
}

// The bytes without a UTF-16 unit, or a pair's first half, that the cut left alone.
QByteArrayView WholeUtf16(QByteArrayView bytes, bool bigEndian) {
    bytes = bytes.first(bytes.size() & ~qsizetype(1));
    if (bytes.size() >= 2) {
        const uchar high = bytes[bytes.size() - (bigEndian ? 2 : 1)];
        if (high >= 0xD8 && high <= 0xDB) {
            return bytes.first(bytes.size() - 2);
        }
    }
    return bytes;
}

// Whether a UTF-8 sequence the cut left unfinished could go on into a valid one: its lead
// byte and any byte after it are those of a real character. Only the second byte has a range
// of its own (after E0, ED, F0 and F4); one of these three fits every lead byte that can have one.
bool GoesOnAsUtf8(QByteArrayView unfinished) {
    if (unfinished.isEmpty()) {
        return true;
    }
    const uchar lead = unfinished[0];
    const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    for (const char second : {'\x80', '\x90', '\xA0'}) {
        QByteArray whole = unfinished.toByteArray();
        if (whole.size() == 1) {
            whole += second;
        }
        whole.append(length - whole.size(), '\x80');
        if (whole.isValidUtf8()) {
            return true;
        }
    }
    return false;
}

}  // namespace

QString DecodeProfile(QByteArrayView fileBytes, ProfileExtent extent) {
    const bool cut = extent == ProfileExtent::CutShort;
    if (fileBytes.startsWith("\xEF\xBB\xBF")) {
        const QByteArrayView text = fileBytes.sliced(3);
        return Decode(QStringConverter::Utf8, cut ? WholeUtf8(text) : text);
    }
    if (fileBytes.startsWith("\xFF\xFE")) {
        const QByteArrayView text = fileBytes.sliced(2);
        return Decode(QStringConverter::Utf16LE, cut ? WholeUtf16(text, false) : text);
    }
    if (fileBytes.startsWith("\xFE\xFF")) {
        const QByteArrayView text = fileBytes.sliced(2);
        return Decode(QStringConverter::Utf16BE, cut ? WholeUtf16(text, true) : text);
    }
    // The encoding is decided on all the bytes: a character the cut split is evidence too.
    const QByteArrayView whole = cut ? WholeUtf8(fileBytes) : fileBytes;
    if (!whole.isValidUtf8() || !GoesOnAsUtf8(fileBytes.sliced(whole.size()))) {
        return DecodeCodePage932(fileBytes, cut);
    }
    // In valid UTF-8 a byte from E0 up leads a sequence of three or more bytes.
    const bool hasLongSequence = std::any_of(fileBytes.begin(), fileBytes.end(),
                                             [](char byte) { return uchar(byte) >= 0xE0; });
    const bool hasNonAscii = std::any_of(fileBytes.begin(), fileBytes.end(),
                                         [](char byte) { return uchar(byte) >= 0x80; });
    if (!hasNonAscii) {
        return QString::fromLatin1(fileBytes);  // ASCII reads the same in every encoding
    }
    if (hasLongSequence) {
        return Decode(QStringConverter::Utf8, whole);
    }
    const QString asCodePage932 = DecodeCodePage932(fileBytes, cut);
    return asCodePage932.contains(QChar::ReplacementCharacter)
               ? Decode(QStringConverter::Utf8, whole)
               : asCodePage932;
}
