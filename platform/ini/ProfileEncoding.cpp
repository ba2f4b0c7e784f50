#include "platform/ini/ProfileEncoding.h"

#include <QStringDecoder>

#include "platform/ProgramText.h"

namespace {

bool IsValidUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);  // decoding happens only on conversion
    return !decoder.hasError();
}

bool HasNonAscii(const QByteArray& bytes) {
    for (const char byte : bytes) {
        if (static_cast<uchar>(byte) >= 0x80) {
            return true;
        }
    }
    return false;
}

bool InRange(uchar value, uchar low, uchar high) {
    return value >= low && value <= high;
}

ProfileCharacter CodePage932CharacterAt(const QByteArray& bytes, qsizetype at) {
    const uchar lead = static_cast<uchar>(bytes[at]);
    if (lead < 0x80) {
        return {1, lead};
    }
    const bool isLead = InRange(lead, 0x81, 0x9F) || InRange(lead, 0xE0, 0xFC);
    if (isLead && at + 1 < bytes.size()) {
        const uchar trail = static_cast<uchar>(bytes[at + 1]);
        if (InRange(trail, 0x40, 0x7E) || InRange(trail, 0x80, 0xFC)) {
            return {2, -1};
        }
    }
    return {1, -1};
}

ProfileCharacter Utf8CharacterAt(const QByteArray& bytes, qsizetype at) {
    const uchar lead = static_cast<uchar>(bytes[at]);
    if (lead < 0x80) {
        return {1, lead};
    }
    const qsizetype length = InRange(lead, 0xC2, 0xDF)   ? 2
                             : InRange(lead, 0xE0, 0xEF) ? 3
                             : InRange(lead, 0xF0, 0xF4) ? 4
                                                         : 1;
    if (at + length > bytes.size()) {
        return {1, -1};
    }
    for (qsizetype i = 1; i < length; ++i) {
        if (!InRange(static_cast<uchar>(bytes[at + i]), 0x80, 0xBF)) {
            return {1, -1};
        }
    }
    return {length, -1};
}

char16_t Utf16UnitAt(const QByteArray& bytes, qsizetype at) {
    return static_cast<char16_t>(static_cast<uchar>(bytes[at]) | static_cast<uchar>(bytes[at + 1])
                                                                     << 8);
}

ProfileCharacter Utf16CharacterAt(const QByteArray& bytes, qsizetype at) {
    if (at + 2 > bytes.size()) {
        return {1, -1};  // a stray last byte
    }
    const char16_t unit = Utf16UnitAt(bytes, at);
    if (unit < 0x80) {
        return {2, unit};
    }
    if (QChar::isHighSurrogate(unit) && at + 4 <= bytes.size() &&
        QChar::isLowSurrogate(Utf16UnitAt(bytes, at + 2))) {
        return {4, -1};
    }
    return {2, -1};
}

}  // namespace

ProfileLayout DetectProfileEncoding(const QByteArray& fileBytes) {
    if (fileBytes.startsWith("\xEF\xBB\xBF")) {
        return {ProfileEncoding::Utf8, 3};
    }
    if (fileBytes.startsWith("\xFF\xFE")) {
        return {ProfileEncoding::Utf16LE, 2};
    }
    if (HasNonAscii(fileBytes) && IsValidUtf8(fileBytes)) {
        return {ProfileEncoding::Utf8, 0};
    }
    return {ProfileEncoding::CodePage932, 0};
}

ProfileCharacter ProfileCharacterAt(ProfileEncoding encoding, const QByteArray& fileBytes,
                                    qsizetype at) {
    switch (encoding) {
        case ProfileEncoding::Utf8:
            return Utf8CharacterAt(fileBytes, at);
        case ProfileEncoding::Utf16LE:
            return Utf16CharacterAt(fileBytes, at);
        case ProfileEncoding::CodePage932:
            break;
    }
    return CodePage932CharacterAt(fileBytes, at);
}

QString DecodeProfileText(ProfileEncoding encoding, QByteArrayView bytes) {
    // The mark was skipped with the file's start; one met inside a value is kept as text.
    const auto flags =
        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
    switch (encoding) {
        case ProfileEncoding::Utf8:
            return QStringDecoder(QStringConverter::Utf8, flags).decode(bytes);
        case ProfileEncoding::Utf16LE:
            return QStringDecoder(QStringConverter::Utf16LE, flags).decode(bytes);
        case ProfileEncoding::CodePage932:
            break;
    }
    return AnsiToWide(AnsiString(bytes.data(), static_cast<size_t>(bytes.size())));
}
