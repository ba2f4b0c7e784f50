#include "engine/EventRecords.h"

#include <QByteArray>
#include <QList>

QStringList DecodeEventRecords(std::string_view body) {
    const QByteArray decoded = QByteArray::fromPercentEncoding(
        QByteArray(body.data(), static_cast<qsizetype>(body.size())));
    QStringList records;
    for (const QByteArray& record : decoded.split('\x01')) {
        if (!record.isEmpty()) {
            records.append(QString::fromUtf8(record));
        }
    }
    return records;
}
