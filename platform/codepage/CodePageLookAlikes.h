#pragma once
// Characters that code page 932 holds only through a conversion that does not come back to the
// same character. Each is sent as the look-alike given here, a character of the code page that
// a Japanese reader takes for the same one; none is refused. The converter's own choice for ¥
// and ‾ is the ASCII byte 0x5C or 0x7E, which everyone else reads as '\' or '~', so those two
// go as their full-width forms instead. Every other character either comes back unchanged or
// is not in the code page at all (and the text is refused).

#include <array>

struct CodePageLookAlike {
    char16_t character;
    char16_t sentAs;
};

// In character order.
inline constexpr std::array<CodePageLookAlike, 9> CodePageLookAlikes = {{
    {u'\u00A2', u'\uFFE0'},  // ¢ CENT SIGN -> ￠ full-width
    {u'\u00A3', u'\uFFE1'},  // £ POUND SIGN -> ￡ full-width
    {u'\u00A5', u'\uFFE5'},  // ¥ YEN SIGN -> ￥ full-width (not 0x5C, which reads as '\')
    {u'\u00AC', u'\uFFE2'},  // ¬ NOT SIGN -> ￢ full-width
    {u'\u2014', u'\u2015'},  // — EM DASH -> ― HORIZONTAL BAR (one JIS character)
    {u'\u2016', u'\u2225'},  // ‖ DOUBLE VERTICAL LINE -> ∥ PARALLEL TO (one JIS character)
    {u'\u203E', u'\uFFE3'},  // ‾ OVERLINE -> ￣ full-width macron (not 0x7E, which reads as '~')
    {u'\u2212', u'\uFF0D'},  // − MINUS SIGN -> － full-width hyphen-minus
    {u'\u301C', u'\uFF5E'},  // 〜 WAVE DASH -> ～ full-width tilde
}};

// The character that is sent for `character`: its look-alike, or itself.
char16_t SentCharacter(char16_t character);
