// Program text in code page 932 and its UTF-16 form, and the look-alikes a line is sent as.
#include <gtest/gtest.h>

#include <iconv.h>
#include <optional>
#include <set>
#include <vector>

#include "platform/codepage/CodePageLookAlikes.h"
#include "platform/codepage/ProgramText.h"
#include "platform/errors/Exception.h"

namespace {

TEST(ProgramText, RoundTripsJapaneseAndAscii) {
    const WideString text = QStringLiteral("グッジョブ！ ok ~\\ ①");
    const AnsiString ansi = WideToAnsi(text);
    EXPECT_EQ(ansi.substr(0, 12), "\x83\x4f\x83\x62\x83\x57\x83\x87\x83\x75\x81\x49");
    EXPECT_EQ(AnsiToWide(ansi), text);
}

TEST(ProgramText, EmptyTextsStayEmpty) {
    EXPECT_TRUE(AnsiToWide("").isNull());
    EXPECT_EQ(WideToAnsi(QString()), "");
}

TEST(ProgramText, BadBytesBecomeReplacementCharacters) {
    // 0x80 and 0xFF are not characters; a lead byte at the very end has lost its partner.
    const WideString wide =
        AnsiToWide(AnsiString("a\x80"
                              "b\xff"
                              "c\x82",
                              6));
    EXPECT_EQ(wide, QStringLiteral("a\uFFFDb\uFFFDc\uFFFD"));
}

TEST(ProgramText, RefusesCharactersTheCodePageLacksAndNamesThemOnce) {
    const struct {
        QString text;
        QString named;
    } cases[] = {
        {QStringLiteral("café"), QStringLiteral("é")},
        {QStringLiteral("gg 😀!"), QStringLiteral("😀")},
        {QStringLiteral("한국 é 한"), QStringLiteral("한 국 é")},
        // A tag character (invisible; glibc's converter drops it without a word).
        {QStringLiteral("gg\U000E0041!"), QStringLiteral("\U000E0041")},
        {QStringLiteral("\U000E0067é\U000E0067"), QStringLiteral("\U000E0067 é")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            WideToAnsi(c.text);
            ADD_FAILURE() << "converted";
        } catch (const EUnencodableText& error) {
            EXPECT_EQ(error.Characters().join(QLatin1Char(' ')), c.named);
        }
    }
}

}  // namespace

namespace {

// The converter alone: the character that `character` reads back as after a trip through
// code page 932, or nothing when the code page lacks it.
std::optional<char16_t> ConverterRoundTrip(char16_t character) {
    iconv_t encoder = iconv_open("CP932", "UTF-16LE");
    iconv_t decoder = iconv_open("UTF-16LE", "CP932");
    char bytes[8];
    char16_t back[4] = {};
    char* in = reinterpret_cast<char*>(&character);
    size_t inLeft = sizeof character;
    char* out = bytes;
    size_t outLeft = sizeof bytes;
    std::optional<char16_t> result;
    if (iconv(encoder, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) {
        char* encoded = bytes;
        size_t encodedLeft = sizeof bytes - outLeft;
        char* decoded = reinterpret_cast<char*>(back);
        size_t decodedLeft = sizeof back;
        if (iconv(decoder, &encoded, &encodedLeft, &decoded, &decodedLeft) !=
                static_cast<size_t>(-1) &&
            decodedLeft == sizeof back - sizeof(char16_t)) {
            result = back[0];
        }
    }
    iconv_close(encoder);
    iconv_close(decoder);
    return result;
}

// The table holds exactly the characters whose trip through the converter does not come back:
// nothing is decided by hand that the converter would decide otherwise, and nothing is missed.
TEST(CodePageLookAlikes, ListEveryCharacterThatDoesNotComeBack) {
    std::set<char16_t> changed;
    for (char32_t code = 0; code <= 0xFFFF; ++code) {
        const auto character = static_cast<char16_t>(code);
        if (QChar::isSurrogate(code)) {
            continue;
        }
        const std::optional<char16_t> back = ConverterRoundTrip(character);
        if (back && *back != character) {
            changed.insert(character);
        }
    }
    std::set<char16_t> listed;
    for (const CodePageLookAlike& row : CodePageLookAlikes) {
        listed.insert(row.character);
    }
    EXPECT_EQ(changed, listed);
}

// Every row: the line reads back as its look-alike, which itself comes back unchanged and is
// never an ASCII character (a '\' or '~' in place of ¥ or ‾ is what this table prevents).
TEST(CodePageLookAlikes, EachIsSentAsItsLookAlike) {
    for (const CodePageLookAlike& row : CodePageLookAlikes) {
        const QString character(QChar(row.character));
        SCOPED_TRACE(character.toStdString());
        EXPECT_EQ(AnsiToWide(WideToAnsi(character)), QString(QChar(row.sentAs)));
        EXPECT_EQ(ConverterRoundTrip(row.sentAs), row.sentAs);
        EXPECT_GE(row.sentAs, 0x80);
    }
}

// Over the whole plane: a character is refused, comes back unchanged, or comes back as its
// listed look-alike; never anything else.
TEST(CodePageLookAlikes, NoCharacterArrivesChangedOtherwise) {
    std::vector<char16_t> changed;
    for (char32_t code = 0; code <= 0xFFFF; ++code) {
        if (QChar::isSurrogate(code)) {
            continue;
        }
        const auto character = static_cast<char16_t>(code);
        try {
            const QString back = AnsiToWide(WideToAnsi(QString(QChar(character))));
            if (back != QString(QChar(SentCharacter(character)))) {
                changed.push_back(character);
            }
        } catch (const EUnencodableText&) {
            // refused, line kept
        }
    }
    EXPECT_TRUE(changed.empty()) << changed.size() << " characters, the first U+" << std::hex
                                 << int(changed.empty() ? 0 : changed.front());
}

TEST(ProgramText, LeftWithinAnsiBytesCountsProgramTextAndKeepsCharactersWhole) {
    const struct {
        const char* name;
        QString text;
        size_t limit;
        QString expected;
    } cases[] = {
        {"ascii fits", QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {"ascii cut", QStringLiteral("abcd"), 3, QStringLiteral("abc")},
        {"kana is two bytes", QStringLiteral("あいう"), 5, QStringLiteral("あい")},
        {"half-width kana is one", QStringLiteral("ﾊﾝｶｸ"), 3, QStringLiteral("ﾊﾝｶ")},
        {"yen as its full-width look-alike", QStringLiteral("a¥"), 2, QStringLiteral("a")},
        {"unencodable counts two", QStringLiteral("éa"), 2, QStringLiteral("é")},
        {"surrogate pair is one character", QStringLiteral("😀a"), 2, QStringLiteral("😀")},
        {"surrogate pair kept whole", QStringLiteral("a😀"), 2, QStringLiteral("a")},
        {"empty", QString(), 10, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LeftWithinAnsiBytes(c.text, c.limit), c.expected);
    }
}

}  // namespace
