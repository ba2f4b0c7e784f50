#include "app/WindowFont.h"

#include <optional>

#include <QFontMetrics>
#include <QList>
#include <QRawFont>

#include "app/FormGeometry.h"
#include "platform/fonts/InstalledFamilies.h"

namespace {

constexpr int kWindowFontPixels = 11;   // 8 pt at 96 dpi
constexpr int kMessageFontPixels = 16;  // 12 pt at 96 dpi
constexpr int kDesignedPixelsPerInch = 96;

QFont FontOfPixels(int pixels) {
    QFont font;
    font.setFamilies(WindowFontFamilies());
    font.setPixelSize(pixels);
    return font;
}

// The families of a font, each one's own face loaded when first asked: the face a font of
// that family alone draws with, so each loaded here is one the caption is then drawn with.
class TFamilyFaces {
  public:
    explicit TFamilyFaces(const QFont& font) : font_(font), faces_(font.families().size()) {}

    // The index of the first family whose face has `character`.
    std::optional<qsizetype> Drawing(char32_t character) {
        for (qsizetype i = 0; i < faces_.size(); ++i) {
            if (Face(i).supportsCharacter(character)) {
                return i;
            }
        }
        return std::nullopt;
    }

  private:
    const QRawFont& Face(qsizetype index) {
        std::optional<QRawFont>& face = faces_[index];
        if (!face) {
            QFont single = font_;
            single.setFamilies({font_.families()[index]});
            face = QRawFont::fromFont(single);
        }
        return *face;
    }

    QFont font_;
    QList<std::optional<QRawFont>> faces_;
};

}  // namespace

QStringList WindowFontFamilies() {
    static const QStringList families =
        InstalledFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
    return families;
}

QFont WindowFont(int pixelsPerInch) {
    // At 120 dpi, 11 * 120 / 96 is 13.75, so 14 pixels.
    return FontOfPixels(MulDiv(kWindowFontPixels, pixelsPerInch, kDesignedPixelsPerInch));
}

int TextHeight(const QFont& windowFont) {
    return QFontMetrics(windowFont).height();
}

QFont MessageBoxFont(int textHeight) {
    return FontOfPixels(MulDiv(kMessageFontPixels, textHeight, kDesignedTextHeight));
}

QFont CaptionFont(const QFont& windowFont, const QString& caption) {
    TFamilyFaces faces(windowFont);
    std::optional<qsizetype> drawing;
    for (const char32_t character : caption.toUcs4()) {
        const std::optional<qsizetype> face = faces.Drawing(character);
        if (!face || (drawing && *drawing != *face)) {
            return windowFont;
        }
        drawing = face;
    }
    if (!drawing) {
        return windowFont;
    }
    QFont font = windowFont;
    font.setFamilies({windowFont.families()[*drawing]});
    return font;
}
