#include "engine/CommandTranslation.h"

#include <QByteArray>

namespace {

bool IsUnreserved(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

char* Escaped(char* out, unsigned char byte) {
    static const char kHex[] = "0123456789ABCDEF";
    *out++ = '%';
    *out++ = kHex[byte >> 4];
    *out++ = kHex[byte & 0x0F];
    return out;
}

}  // namespace

// One pass over the UTF-8 bytes: every character the translation touches is ASCII, and no
// byte of a multi-byte UTF-8 sequence is ASCII, so translating bytes is translating text.
// Written straight into a buffer sized for the worst case (five bytes for a chat '%').
std::string CommandFormBody(const std::string& sessionId, const QString& command) {
    const QByteArray utf8 = command.toUtf8();
    const bool chat = utf8.startsWith("KAI_CLIENT_CHAT;");
    bool inName = true;
    std::string body = "sessionid=" + sessionId + "&command=";
    const size_t head = body.size();
    body.resize(head + static_cast<size_t>(utf8.size()) * 5);
    char* out = body.data() + head;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
            case ';':
                out = Escaped(out, '\t');
                inName = false;
                break;
            case '\t':
            case '\r':
            case '\n':
                out = Escaped(out, ' ');
                break;
            case '%':
                out = Escaped(out, '%');
                if (chat && !inName) {
                    *out++ = '2';
                    *out++ = '5';
                }
                break;
            default:
                if (IsUnreserved(byte)) {
                    *out++ = c;
                } else {
                    out = Escaped(out, byte);
                }
        }
    }
    body.resize(static_cast<size_t>(out - body.data()));
    return body;
}
