#include "tools/simulator/ChatLine.h"

#include <QByteArray>

std::optional<std::string> ReadableChatLine(const std::string& command) {
    static const std::string kPrefix = "KAI_CLIENT_CHAT\t";
    if (command.compare(0, kPrefix.size(), kPrefix) != 0) {
        return std::nullopt;
    }
    const size_t end = command.find('\t', kPrefix.size());
    const std::string text = command.substr(kPrefix.size(), end - kPrefix.size());
    const QByteArray decoded = QByteArray::fromPercentEncoding(QByteArray::fromStdString(text));
    // Other control bytes are shown, not sent to the terminal: any local program can post a
    // line, and escape sequences in it must not steer the console.
    std::string readable;
    for (const char c : decoded) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\x02') {
            readable += ';';
        } else if (byte < 0x20 || byte == 0x7F) {
            static const char kHex[] = "0123456789ABCDEF";
            readable += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0x0F]};
        } else {
            readable += c;
        }
    }
    return readable;
}
