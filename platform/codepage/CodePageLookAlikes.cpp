/*
 * Finds a character's look-alike by binary search in a table whose order is checked at compile
 * time.
 */
#include "platform/codepage/CodePageLookAlikes.h"

#include <algorithm>

namespace {

// The order must be strict: a duplicate character fails the build too.
constexpr bool InCharacterOrder() {
    for (size_t i = 1; i < CodePageLookAlikes.size(); ++i) {
        if (CodePageLookAlikes[i - 1].character >= CodePageLookAlikes[i].character) {
            return false;
        }
    }
    return true;
}
static_assert(InCharacterOrder(), "the look-alikes are searched by halves");

}  // namespace

char16_t SentCharacter(char16_t character) {
    const auto found = std::lower_bound(
        CodePageLookAlikes.begin(), CodePageLookAlikes.end(), character,
        [](const CodePageLookAlike& row, char16_t wanted) { return row.character < wanted; });
    // lower_bound may stop at a larger character: U+00A4 lands on the U+00A5 row, fails the
    // equality test and comes back unchanged.
    return found != CodePageLookAlikes.end() && found->character == character ? found->sentAs
                                                                              : character;
}
