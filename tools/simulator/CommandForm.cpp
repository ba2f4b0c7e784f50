/*
 * Splits a form body at '&' and percent-decodes the values only afterwards, so "%26" stays inside
 * a value instead of starting another field.
 */
#include "tools/simulator/CommandForm.h"

#include <QByteArray>
#include <QList>

std::optional<CommandForm> ParseCommandForm(const std::string& body) {
    const QList<QByteArray> fields = QByteArray::fromStdString(body).split('&');
    if (fields.size() != 2 || !fields[0].startsWith("sessionid=") ||
        !fields[1].startsWith("command=")) {
        return std::nullopt;
    }
    // 10 and 8 are the lengths of the two prefixes.
    const QByteArray id = QByteArray::fromPercentEncoding(fields[0].mid(10));
    const QByteArray command = QByteArray::fromPercentEncoding(fields[1].mid(8));
    return CommandForm{id.toStdString(), command.toStdString()};
}
