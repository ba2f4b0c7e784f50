// Fuzz target: program text both ways against iconv's CP932 taken character by character
// (Cp932Reference.h): AnsiToWide over any bytes, and LeftWithinAnsiBytes, the cut of a
// settings value, over any UTF-16 text and limit.
//
// Input: the first byte chooses the conversion; for AnsiToWide the rest is the bytes, for
// LeftWithinAnsiBytes the next two bytes are the limit and the rest is UTF-16 units.
//
// Checked:
//  - AnsiToWide reads a lead byte and the byte after it as the pair's character where the code
//    page defines one, else a byte alone as its character, and a byte that is neither as one
//    U+FFFD; so no character is lost, split or made up, and nothing follows a broken byte but
//    what the bytes after it read as;
//  - LeftWithinAnsiBytes keeps the longest start of the text whose characters, each as the
//    bytes it is sent as (its look-alike's for the nine the README lists, two for one the code
//    page lacks), take at most the limit, and never half a surrogate pair.

#include <cstddef>
#include <cstdint>
#include <string>

#include <QString>

#include "fuzz/Cp932Reference.h"
#include "fuzz/FuzzCheck.h"
#include "platform/codepage/ProgramText.h"

namespace {

QString ReferenceDecoded(const std::string& bytes) {
    const Cp932Reference& reference = Cp932Reference::Get();
    QString text;
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (i + 1 < bytes.size()) {
            if (const auto pair =
                    reference.Decoded(byte, static_cast<unsigned char>(bytes[i + 1]))) {
                text += QChar(*pair);
                i += 2;
                continue;
            }
        }
        text += QChar(reference.Decoded(byte).value_or(u'\uFFFD'));
        ++i;
    }
    return text;
}

size_t SentSize(QStringView character) {
    if (character.size() != 1 || character.front().isSurrogate()) {
        return 2;
    }
    const auto& bytes =
        Cp932Reference::Get().Encoded(Cp932Reference::LookAlike(character.front().unicode()));
    return bytes ? bytes->size() : 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    if (data[0] & 1) {
        const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
        const QString wide = AnsiToWide(bytes);
        FUZZ_CHECK(wide == ReferenceDecoded(bytes));
        return 0;
    }
    if (size < 3) {
        return 0;
    }
    const size_t limit = data[1] | (data[2] << 8);
    QString text;
    for (size_t i = 3; i + 1 < size; i += 2) {
        text += QChar(char16_t(data[i] | (data[i + 1] << 8)));
    }
    const QString kept = LeftWithinAnsiBytes(text, limit);
    FUZZ_CHECK(text.startsWith(kept));
    size_t bytes = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype units =
            text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        if (bytes + SentSize(QStringView(text).mid(at, units)) > limit) {
            break;
        }
        bytes += SentSize(QStringView(text).mid(at, units));
        at += units;
    }
    FUZZ_CHECK(kept.size() == at);
    return 0;
}
