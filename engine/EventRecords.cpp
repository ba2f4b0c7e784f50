#include "engine/EventRecords.h"

#include <QByteArray>
#include <QList>
#include <QStringDecoder>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// One pass of percent-decoding. A '%' decodes only when two hex digits follow; any other '%'
// stays as it is, so it never takes the 0x01 of a following "%01" separator with it
// (QByteArray::fromPercentEncoding reads any two bytes after a '%').
QByteArray PercentDecoded(std::string_view body) {
    QByteArray decoded;
    decoded.reserve(static_cast<qsizetype>(body.size()));
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '%' && i + 2 < body.size()) {
            const int high = HexDigit(body[i + 1]);
            const int low = HexDigit(body[i + 2]);
            if (high >= 0 && low >= 0) {
                decoded.append(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        decoded.append(body[i]);
    }
    return decoded;
}

}  // namespace

QStringList DecodeEventRecords(std::string_view body) {
    // Records are UTF-8 without a byte-order mark: a leading U+FEFF is a character of the
    // record and stays (QString::fromUtf8 would drop it).
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    QStringList records;
    for (const QByteArray& record : PercentDecoded(body).split('\x01')) {
        if (!record.isEmpty()) {
            records.append(utf8.decode(record));
        }
    }
    return records;
}
