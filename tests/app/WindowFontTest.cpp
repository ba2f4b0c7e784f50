// The font a button's caption is drawn in: one family alone where that family draws every
// character of the caption in the window font, with the very same pixels; else the window font.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include "app/WindowFont.h"

namespace {

const QString kLatin = QStringLiteral("DejaVu Sans");
const QString kJapanese = QStringLiteral("IPAGothic");

QFont TwoFamilyFont() {
    QFont font;
    font.setFamilies({kLatin, kJapanese});
    font.setPixelSize(11);
    return font;
}

// The caption as a 138x21 button's text is drawn: centred, black on white.
QImage Drawn(const QString& caption, const QFont& font) {
    QImage image(138, 21, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, caption);
    return image;
}

TEST(CaptionFont, OneFamilyWhereItDrawsEveryCharacterElseTheWindowFont) {
    if (!QFontDatabase::hasFamily(kLatin) || !QFontDatabase::hasFamily(kJapanese)) {
        GTEST_SKIP() << "DejaVu Sans and IPAGothic are not both installed";
    }
    const QFont window = TwoFamilyFont();
    const struct {
        const char* caption;
        QStringList families;
    } cases[] = {
        {"よろしくおねがいします。", {kJapanese}},
        {"グッジョブ！", {kJapanese}},  // the full-width mark is the Japanese font's too
        {"Good game", {kLatin}},
        {"GG！", {kLatin, kJapanese}},           // a Latin letter and a Japanese mark
        {"お疲れ様 です", {kLatin, kJapanese}},  // the space is the Latin font's
        {"\xED\x95\x9C", {kLatin, kJapanese}},   // Hangul, in neither: a fallback font's
        {"", {kLatin, kJapanese}},
    };
    for (const auto& c : cases) {
        const QString caption = QString::fromUtf8(c.caption);
        const QFont font = CaptionFont(window, caption);
        EXPECT_EQ(font.families().join(u','), c.families.join(u',')) << c.caption;
        EXPECT_EQ(font.pixelSize(), window.pixelSize()) << c.caption;
        EXPECT_TRUE(Drawn(caption, font) == Drawn(caption, window)) << c.caption;
    }
}

}  // namespace
