#include "tools/simulator/ChatLine.h"

#include <QByteArray>

std::optional<std::string> ReadableChatLine(const std::string& command) {
    static const std::string kPrefix = "KAI_CLIENT_CHAT\t";
    if (command.compare(0, kPrefix.size(), kPrefix) != 0) {
        return std::nullopt;
    }
    const size_t end = command.find('\t', kPrefix.size());
    const std::string text = command.substr(kPrefix.size(), end - kPrefix.size());
    QByteArray readable = QByteArray::fromPercentEncoding(QByteArray::fromStdString(text));
    readable.replace('\x02', ';');
    return readable.toStdString();
}
