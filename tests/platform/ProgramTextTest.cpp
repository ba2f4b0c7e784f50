// Program text in code page 932 and its UTF-16 form.
#include <gtest/gtest.h>

#include "platform/Exception.h"
#include "platform/ProgramText.h"

namespace {

TEST(ProgramText, RoundTripsJapaneseAndAscii) {
    const WideString text = QStringLiteral("グッジョブ！ ok ~\\ ①");
    const AnsiString ansi = WideToAnsi(text);
    // Six full-width characters at two bytes each make these 12 bytes. Fixing them here catches a
    // wrong encoding that the way back would undo.
    EXPECT_EQ(ansi.substr(0, 12), "\x83\x4f\x83\x62\x83\x57\x83\x87\x83\x75\x81\x49");
    EXPECT_EQ(AnsiToWide(ansi), text);
}

TEST(ProgramText, EmptyTextsStayEmpty) {
    EXPECT_TRUE(AnsiToWide("").isNull());
    EXPECT_EQ(WideToAnsi(QString()), "");
}

// Each bad byte becomes one U+FFFD and the letter after it survives, so six bytes give six
// characters. The literal is split because b and c are hex digits and would otherwise join the
// escape before them.
TEST(ProgramText, BadBytesBecomeReplacementCharacters) {
    // 0x80 and 0xFF are not characters; a lead byte at the very end has lost its partner.
    const WideString wide =
        AnsiToWide(AnsiString("a\x80"
                              "b\xff"
                              "c\x82",
                              6));
    EXPECT_EQ(wide, QStringLiteral("a\uFFFDb\uFFFDc\uFFFD"));
}

// Names follow the order of first appearance, parted by spaces: the second 한 adds nothing, and the
// emoji's surrogate pair is named as one character.
TEST(ProgramText, RefusesCharactersTheCodePageLacksAndNamesThemOnce) {
    const struct {
        QString text;
        QString named;
    } cases[] = {
        {QStringLiteral("café"), QStringLiteral("é")},
        {QStringLiteral("gg 😀!"), QStringLiteral("😀")},
        {QStringLiteral("한국 é 한"), QStringLiteral("한 국 é")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        try {
            WideToAnsi(c.text);
            // Reached only when nothing was thrown; without it a silent conversion would pass.
            ADD_FAILURE() << "converted";
        } catch (const EUnencodableText& error) {
            EXPECT_TRUE(error.Message().endsWith(c.named)) << error.Message().toStdString();
        }
    }
}

}  // namespace
