#pragma once
// The window's two fonts, the font of a button's caption, and the text height that scales the
// window at creation.
//
// The window is laid out for Tahoma 8 pt, whose text height is 13 pixels at 96 dpi, with the
// Japanese of the presets drawn one em (11 pixels) wide beside it: the longest preset, twelve
// kana, is 132 pixels in a 138-pixel button. Where Tahoma is missing, DejaVu Sans stands in
// for it, with the same text height in every locale. Left to fontconfig, a Japanese locale
// would put a Japanese font first, whose lines are lower (IPAGothic: 12 pixels) or taller
// (Noto Sans CJK JP: 16) while its kana stay one em wide; the window, scaled by that height,
// would clip the longest preset or grow by a quarter. The Japanese fonts come after it, so
// kanji take their Japanese shapes in every locale.

#include <QFont>
#include <QString>
#include <QStringList>

// The text height the window's stored geometry was made for.
inline constexpr int kDesignedTextHeight = 13;

// Both fonts' families in order of preference, those installed; the first sets the text height.
QStringList WindowFontFamilies();

// The window font, 8 pt: 11 pixels at 96 dpi, rescaled for a screen of `pixelsPerInch`.
QFont WindowFont(int pixelsPerInch);

// The window font's text height, which scales the window when it differs from the design's.
int TextHeight(const QFont& windowFont);

// The message box's font, 12 pt: 16 pixels, scaled with the window by `textHeight` / 13.
QFont MessageBoxFont(int textHeight);

// The font a button's caption is drawn in: where one family of the window font draws every
// character of it (the first that has the character, as Qt takes them), that family alone;
// else the window font. The glyphs are the same either way, but with the window font's list
// Qt also sorts every installed font into a fallback list for each script of the caption
// before the first frame, some milliseconds each on a desktop with thousands of fonts.
QFont CaptionFont(const QFont& windowFont, const QString& caption);
