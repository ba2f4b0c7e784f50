#include "app/WindowFont.h"

#include <QFontMetrics>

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

}  // namespace

QStringList WindowFontFamilies() {
    static const QStringList families =
        InstalledFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                           QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
    return families;
}

QFont WindowFont(int pixelsPerInch) {
    return FontOfPixels(MulDiv(kWindowFontPixels, pixelsPerInch, kDesignedPixelsPerInch));
}

int TextHeight(const QFont& windowFont) {
    return QFontMetrics(windowFont).height();
}

QFont MessageBoxFont(int textHeight) {
    return FontOfPixels(MulDiv(kMessageFontPixels, textHeight, kDesignedTextHeight));
}
