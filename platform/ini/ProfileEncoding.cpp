#include "platform/ini/ProfileEncoding.h"

#include <algorithm>

#include <QStringDecoder>

#include "platform/ProgramText.h"

namespace {

// A byte-order mark met after the file's start is text, not a mark.
constexpr auto kFlags =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QString Decode(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    return QStringDecoder(encoding, kFlags).decode(bytes);
}

QString DecodeCodePage932(QByteArrayView bytes) {
    return AnsiToWide(AnsiString(bytes.data(), static_cast<size_t>(bytes.size())));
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

// The bytes without a code page 932 lead byte whose second byte the cut took away.
QByteArrayView WholeCodePage932(QByteArrayView bytes) {
    qsizetype next = 0;
    while (next < bytes.size()) {
        const uchar byte = bytes[next];
        next += (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC) ? 2 : 1;
    }
    return next > bytes.size() ? bytes.first(bytes.size() - 1) : bytes;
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
    const QByteArrayView asCodePage932Bytes = cut ? WholeCodePage932(fileBytes) : fileBytes;
    if (cut) {
        fileBytes = WholeUtf8(fileBytes);
    }
    if (!fileBytes.isValidUtf8()) {
        return DecodeCodePage932(asCodePage932Bytes);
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
        return Decode(QStringConverter::Utf8, fileBytes);
    }
    const QString asCodePage932 = DecodeCodePage932(asCodePage932Bytes);
    return asCodePage932.contains(QChar::ReplacementCharacter)
               ? Decode(QStringConverter::Utf8, fileBytes)
               : asCodePage932;
}
