// Fuzz target: the connector control's decoding of a poll answer, any bytes as the body.
//
// Properties checked besides memory safety:
//  - the records are exactly the non-empty pieces between 0x01 bytes of the body decoded once
//    (a '%' not followed by two hex digits stays as it is), each read as UTF-8 with nothing
//    dropped, so no record is empty and none holds U+0001;
//  - encoding the records again and decoding that gives the same records.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include "engine/EventRecords.h"
#include "fuzz/FuzzCheck.h"

namespace {

int HexValue(char c) {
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

// One pass of percent-decoding, written out here rather than borrowed from the code under test.
std::string PercentDecoded(std::string_view body) {
    std::string decoded;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '%' && i + 2 < body.size() && HexValue(body[i + 1]) >= 0 &&
            HexValue(body[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(body[i + 1]) * 16 + HexValue(body[i + 2]));
            i += 2;
        } else {
            decoded += body[i];
        }
    }
    return decoded;
}

QString Utf8Record(std::string_view bytes) {
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                      QStringConverter::Flag::ConvertInitialBom)
        .decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QStringList ExpectedRecords(std::string_view body) {
    const std::string decoded = PercentDecoded(body);
    QStringList records;
    size_t start = 0;
    while (start <= decoded.size()) {
        size_t end = decoded.find('\x01', start);
        if (end == std::string::npos) {
            end = decoded.size();
        }
        if (end > start) {
            records.append(Utf8Record(std::string_view(decoded).substr(start, end - start)));
        }
        start = end + 1;
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const QStringList records = DecodeEventRecords(body);
    for (const QString& record : records) {
        FUZZ_CHECK(!record.isEmpty());
        FUZZ_CHECK(!record.contains(QChar(1)));
    }
    FUZZ_CHECK(records == ExpectedRecords(body));

    std::string again;
    for (const QString& record : records) {
        again += record.toUtf8().toPercentEncoding().toStdString() + "%01";
    }
    FUZZ_CHECK(DecodeEventRecords(again) == records);
    return 0;
}
