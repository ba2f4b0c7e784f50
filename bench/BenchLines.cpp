/*
 * Builds benchmark lines of exactly 2,047 bytes.
 */
#include "bench/BenchLines.h"

namespace {

inline constexpr size_t kLongestLine = 2047;

AnsiString Repeated(const AnsiString& piece, char filler) {
    AnsiString line;
    while (line.size() + piece.size() <= kLongestLine) {
        line += piece;
    }
    // Only whole pieces are repeated, so no two-byte character is split: 204 ten-byte pieces make
    // 2,040 bytes and seven fillers follow.
    line.append(kLongestLine - line.size(), filler);
    return line;
}

}  // namespace

AnsiString MixedLongLine() {
    return Repeated("gg;\x97\xb9\x89\xf0\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42 ok", 'x');
}

AnsiString JapaneseLongLine() {
    return Repeated("\x82\xa0\x82\xe8\x82\xaa\x82\xc6\x82\xa4", ' ');  // ありがとう
}
