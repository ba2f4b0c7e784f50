// Fuzz target: one line of program text, any bytes, down the whole send path: the blank test,
// escaping, framing, the conversion to UTF-16, and the connector's form body for the engine.
//
// Properties checked besides memory safety:
//  - blank means nothing is left once bytes <= 0x20 are trimmed from both ends;
//  - the escaped text has the same length, no 0x3B, and differs only where a 0x3B was;
//  - the command is prefix + escaped text + ';', with exactly the two framing ';';
//  - the conversion keeps the frame: the wide command is the wide prefix, text and ';';
//  - the form body holds exactly one `sessionid` and one `command` field, only unreserved
//    bytes and %XX escapes, and its command decodes to the translated command, whose chat
//    field decodes once more to the line as typed (line breaks and tabs made spaces).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include "chat/ChatCommand.h"
#include "engine/CommandTranslation.h"
#include "fuzz/FuzzCheck.h"
#include "platform/codepage/ProgramText.h"

namespace {

constexpr std::string_view kPrefix = "KAI_CLIENT_CHAT;";
const std::string kSessionId = "123456789012345678";  // the longest id the engine gives

bool IsBlankByte(char byte) {
    return static_cast<unsigned char>(byte) <= 0x20;
}

bool TrimsToNothing(const AnsiString& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlankByte(text[begin])) {
        ++begin;
    }
    while (end > begin && IsBlankByte(text[end - 1])) {
        --end;
    }
    return begin == end;
}

bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool IsUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Only unreserved bytes and %XX with upper-case hex digits: nothing a form decoder reads
// as a separator, a space or a broken escape.
bool IsPercentEncoded(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 2 >= text.size()) {
                return false;
            }
            if (!IsUpperHex(text[i + 1]) || !IsUpperHex(text[i + 2])) {
                return false;
            }
            i += 2;
        } else if (!IsUnreserved(text[i])) {
            return false;
        }
    }
    return true;
}

// The command as the engine reads it: ';' separates fields (TAB on the wire), TAB, CR and LF
// inside a field are spaces, and in a chat command each '%' after the name is "%25".
QString Translated(const QString& command) {
    QString wire;
    bool afterName = false;
    for (const QChar c : command) {
        if (c == u';') {
            wire += u'\t';
            afterName = true;
        } else if (c == u'\t' || c == u'\r' || c == u'\n') {
            wire += u' ';
        } else if (c == u'%' && afterName) {
            wire += QStringLiteral("%25");
        } else {
            wire += c;
        }
    }
    return wire;
}

// UTF-8 bytes to text, keeping a leading U+FEFF as the character it is.
QString Utf8Text(const QByteArray& bytes) {
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                      QStringConverter::Flag::ConvertInitialBom)
        .decode(bytes);
}

void CheckFormBody(const std::string& body, const QString& wideCommand, const QString& wideText) {
    const size_t ampersand = body.find('&');
    FUZZ_CHECK(ampersand != std::string::npos);
    FUZZ_CHECK(body.substr(0, ampersand) == "sessionid=" + kSessionId);
    const std::string_view commandField = std::string_view(body).substr(ampersand + 1);
    FUZZ_CHECK(commandField.substr(0, 8) == "command=");
    const std::string_view encoded = commandField.substr(8);
    FUZZ_CHECK(IsPercentEncoded(encoded));  // so no second '&' or '=' and no '+'

    const QString wire = Utf8Text(QByteArray::fromPercentEncoding(
        QByteArray(encoded.data(), static_cast<qsizetype>(encoded.size()))));
    FUZZ_CHECK(wire == Translated(wideCommand));

    const QStringList fields = wire.split(u'\t');
    FUZZ_CHECK(fields.size() == 3);
    FUZZ_CHECK(fields[0] == QLatin1String("KAI_CLIENT_CHAT"));
    FUZZ_CHECK(fields[2].isEmpty());
    QString typed = wideText;
    for (QChar& c : typed) {
        if (c == u'\t' || c == u'\r' || c == u'\n') {
            c = u' ';
        }
    }
    FUZZ_CHECK(Utf8Text(QByteArray::fromPercentEncoding(fields[1].toUtf8())) == typed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const AnsiString text(reinterpret_cast<const char*>(data), size);
    FUZZ_CHECK(IsBlankChatText(text) == TrimsToNothing(text));

    const AnsiString escaped = EscapeChatText(text);
    FUZZ_CHECK(escaped.size() == text.size());
    FUZZ_CHECK(escaped.find(';') == AnsiString::npos);
    for (size_t i = 0; i < text.size(); ++i) {
        FUZZ_CHECK(escaped[i] == (text[i] == ';' ? '\x02' : text[i]));
    }

    const AnsiString command = FrameChatCommand(escaped);
    FUZZ_CHECK(command.size() == text.size() + kPrefix.size() + 1);
    FUZZ_CHECK(std::string_view(command).substr(0, kPrefix.size()) == kPrefix);
    FUZZ_CHECK(command.back() == ';');
    FUZZ_CHECK(std::count(command.begin(), command.end(), ';') == 2);
    FUZZ_CHECK(CommandLength(command) == static_cast<int32_t>(command.size()));

    const QString wideCommand = AnsiToWide(command);
    const QString wideText = AnsiToWide(escaped);
    FUZZ_CHECK(wideCommand.size() <= static_cast<qsizetype>(command.size()));
    FUZZ_CHECK(wideCommand == QLatin1String(kPrefix.data(), kPrefix.size()) + wideText + u';');

    CheckFormBody(CommandFormBody(kSessionId, wideCommand), wideCommand, wideText);
    return 0;
}
