#include "platform/CodePageLookAlikes.h"

#include <algorithm>

char16_t SentCharacter(char16_t character) {
    const auto found = std::find_if(
        CodePageLookAlikes.begin(), CodePageLookAlikes.end(),
        [character](const CodePageLookAlike& row) { return row.character == character; });
    return found == CodePageLookAlikes.end() ? character : found->sentAs;
}
