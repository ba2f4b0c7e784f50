#include "engine/CommandTranslation.h"

#include <QByteArray>

std::string CommandFormBody(const std::string& sessionId, const QString& command) {
    const bool chat = command.startsWith(QLatin1String("KAI_CLIENT_CHAT;"));
    bool inName = true;
    QString wire;
    wire.reserve(command.size() + 8);
    for (QChar c : command) {
        switch (c.unicode()) {
            case ';':
                wire += QChar('\t');
                inName = false;
                break;
            case '\t':
            case '\r':
            case '\n':
                wire += QChar(' ');
                break;
            case '%':
                wire += chat && !inName ? QStringLiteral("%25") : QStringLiteral("%");
                break;
            default:
                wire += c;
        }
    }
    // Qt's default unreserved set is exactly A-Z a-z 0-9 - . _ ~, with upper-case hex digits.
    const QByteArray encoded = wire.toUtf8().toPercentEncoding();
    return "sessionid=" + sessionId + "&command=" + encoded.toStdString();
}
