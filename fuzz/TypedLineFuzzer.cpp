// Fuzz target: a line as the player types it (UTF-16 from the message box) down to the form
// body the engine receives: ChatLineText (WideToAnsi, look-alikes, refusal), the blank test,
// escaping, framing, the conversion back to UTF-16 and the connector's form body.
//
// Input: UTF-16 units, two bytes each; a unit whose high byte is below 0x20 stands for a
// character of a list that matters here (look-alikes, separators, '+', '%', line breaks,
// surrogate halves, characters the code page lacks).
//
// Checked against iconv's CP932 character by character (Cp932Reference.h) and the rules of
// the README and of the engine's API, not against the code:
//  - the line is refused exactly when it holds a character that code page 932 lacks once the
//    look-alikes are taken, and the refusal names each such character once, in order;
//  - otherwise its program text is each character's own CP932 bytes, its look-alike's for the
//    nine the README lists;
//  - a line is blank exactly when it is only characters up to U+0020;
//  - the form body, read as a form decoder reads it, is exactly sessionid and command; the
//    command is KAI_CLIENT_CHAT, the text and an empty field; and the text, decoded once more
//    and with 0x02 read as ';' as receivers do, is the typed line with the look-alikes, a TAB,
//    CR or LF read as a space.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include "chat/ChatCommand.h"
#include "chat/ChatLineText.h"
#include "engine/CommandTranslation.h"
#include "fuzz/Cp932Reference.h"
#include "fuzz/FuzzCheck.h"
#include "platform/errors/Exception.h"

namespace {

const char16_t kListed[] = {
    u' ',      u';',      u'%',      u'+',      u'&',      u'=',      u'\t',     u'\r',
    u'\n',     u'a',      u'\x02',   u'\\',     u'~',      u'\u00A5', u'\u203E', u'\u301C',
    u'\u2212', u'\u2014', u'\u2016', u'\u00A2', u'\u00A3', u'\u00AC', u'\uFF5E', u'\uFFE5',
    u'あ',     u'了',     u'ｱ',      u'ﾞ',      u'\u3000', u'\u00E9', u'\uFEFF', u'\xD83D',
    u'\xDE00', u'\u00A6', u'\u2225', u'\u2015',
};

QString TypedLine(const uint8_t* data, size_t size) {
    QString line;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const char16_t unit = char16_t(data[i] | (data[i + 1] << 8));
        line += QChar(data[i + 1] < 0x20 ? kListed[data[i] % (sizeof kListed / 2)] : unit);
    }
    return line;
}

// The line's characters: a surrogate pair is one, and so is a surrogate alone.
QStringList Characters(const QString& line) {
    QStringList characters;
    for (qsizetype at = 0; at < line.size();) {
        const qsizetype units =
            line[at].isHighSurrogate() && at + 1 < line.size() && line[at + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        characters << line.mid(at, units);
        at += units;
    }
    return characters;
}

// The CP932 bytes of a character as it is sent, or nothing when the code page lacks it.
std::optional<std::string> SentBytes(const QString& character) {
    if (character.size() != 1 || character[0].isSurrogate()) {
        return std::nullopt;
    }
    return Cp932Reference::Get().Encoded(Cp932Reference::LookAlike(character[0].unicode()));
}

int HexValue(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : -1;
}

// %XX decoding, and '+' as a space when `form`: as an HTML form decoder reads a field.
std::string Decoded(const std::string& text, bool form) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            decoded += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += form && text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString line = TypedLine(data, size);
    QStringList refused;
    std::string expectedBytes;
    QString expectedText;  // the line as others read it
    for (const QString& character : Characters(line)) {
        const std::optional<std::string> bytes = SentBytes(character);
        if (!bytes) {
            if (!refused.contains(character)) {
                refused << character;
            }
            continue;
        }
        expectedBytes += *bytes;
        expectedText += QChar(Cp932Reference::LookAlike(character[0].unicode()));
    }

    AnsiString text;
    try {
        text = ChatLineText(line);
    } catch (const EUnencodableText& error) {
        FUZZ_CHECK(error.Characters() == refused);
        FUZZ_CHECK(!refused.isEmpty());
        return 0;
    }
    FUZZ_CHECK(refused.isEmpty());
    FUZZ_CHECK(text == expectedBytes);

    const bool blank = std::all_of(expectedText.begin(), expectedText.end(),
                                   [](QChar c) { return c.unicode() <= 0x20; });
    FUZZ_CHECK(IsBlankChatText(text) == blank);
    if (blank) {
        return 0;
    }

    const AnsiString command = FrameChatCommand(EscapeChatText(text));
    const std::string body = CommandFormBody("6", AnsiToWide(command));
    const std::vector<std::string> fields = Split(body, '&');
    FUZZ_CHECK(fields.size() == 2);
    FUZZ_CHECK(Decoded(fields[0], true) == "sessionid=6");
    const std::vector<std::string> commandField = Split(fields[1], '=');
    FUZZ_CHECK(commandField.size() == 2 && commandField[0] == "command");
    const std::vector<std::string> wire = Split(Decoded(commandField[1], true), '\t');
    FUZZ_CHECK(wire.size() == 3 && wire[0] == "KAI_CLIENT_CHAT" && wire[2].empty());
    std::string chat = Decoded(wire[1], false);
    std::replace(chat.begin(), chat.end(), '\x02', ';');
    QString expected = expectedText;
    for (QChar& c : expected) {
        if (c == u'\t' || c == u'\r' || c == u'\n') {
            c = u' ';
        } else if (c == u'\x02') {
            c = u';';
        }
    }
    // A leading U+FEFF is a character of the line, not a mark.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                    QStringConverter::Flag::ConvertInitialBom);
    FUZZ_CHECK(utf8.decode(QByteArrayView(chat.data(), qsizetype(chat.size()))) ==
               QString(expected));
    return 0;
}
