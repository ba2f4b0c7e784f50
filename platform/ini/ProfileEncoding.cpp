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

}  // namespace

QString DecodeProfile(QByteArrayView fileBytes) {
    if (fileBytes.startsWith("\xEF\xBB\xBF")) {
        return Decode(QStringConverter::Utf8, fileBytes.sliced(3));
    }
    if (fileBytes.startsWith("\xFF\xFE")) {
        return Decode(QStringConverter::Utf16LE, fileBytes.sliced(2));
    }
    if (fileBytes.startsWith("\xFE\xFF")) {
        return Decode(QStringConverter::Utf16BE, fileBytes.sliced(2));
    }
    if (!fileBytes.isValidUtf8()) {
        return DecodeCodePage932(fileBytes);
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
    const QString asCodePage932 = DecodeCodePage932(fileBytes);
    return asCodePage932.contains(QChar::ReplacementCharacter)
               ? Decode(QStringConverter::Utf8, fileBytes)
               : asCodePage932;
}
