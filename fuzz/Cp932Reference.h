#pragma once
// Code page 932 character by character, as iconv's CP932 converts each character alone: the
// reference the program-text targets hold the program's conversions of whole texts against.
// Built once, on first use, by asking iconv about every UTF-16 unit and every byte and pair of
// bytes. Also the look-alikes as the README lists them, written out here.

#include <iconv.h>

#include <array>
#include <optional>
#include <string>

#include "fuzz/FuzzCheck.h"

class Cp932Reference {
  public:
    static const Cp932Reference& Get() {
        static const Cp932Reference reference;
        return reference;
    }

    // The bytes of a UTF-16 unit (not a surrogate), or nothing when the code page lacks it.
    const std::optional<std::string>& Encoded(char16_t unit) const { return encoded_[unit]; }

    // The character of one byte, or of a lead byte and the byte after it; nothing when the
    // code page defines none.
    std::optional<char16_t> Decoded(unsigned char byte) const { return single_[byte]; }
    std::optional<char16_t> Decoded(unsigned char lead, unsigned char trail) const {
        return pairs_[lead * 256 + trail];
    }

    // The README: the few characters the code page holds only as a look-alike are sent as it.
    static char16_t LookAlike(char16_t c) {
        switch (c) {
            case u'\u00A5':
                return u'\uFFE5';  // ¥ as ￥
            case u'\u203E':
                return u'\uFFE3';  // ‾ as ￣
            case u'\u301C':
                return u'\uFF5E';  // 〜 as ～
            case u'\u2212':
                return u'\uFF0D';  // − as －
            case u'\u2014':
                return u'\u2015';  // — as ―
            case u'\u2016':
                return u'\u2225';  // ‖ as ∥
            case u'\u00A2':
                return u'\uFFE0';  // ¢ as ￠
            case u'\u00A3':
                return u'\uFFE1';  // £ as ￡
            case u'\u00AC':
                return u'\uFFE2';  // ¬ as ￢
            default:
                return c;
        }
    }

  private:
    Cp932Reference() {
        iconv_t encoder = iconv_open("CP932", "UTF-16LE");
        iconv_t decoder = iconv_open("UTF-16LE", "CP932");
        FUZZ_CHECK(encoder != iconv_t(-1) && decoder != iconv_t(-1));
        for (unsigned unit = 0; unit < 0x10000; ++unit) {
            if (unit >= 0xD800 && unit <= 0xDFFF) {
                continue;
            }
            const char in[2] = {char(unit & 0xFF), char(unit >> 8)};
            encoded_[unit] = Convert(encoder, std::string(in, 2));
        }
        for (unsigned byte = 0; byte < 256; ++byte) {
            single_[byte] = Unit(Convert(decoder, std::string(1, char(byte))));
            for (unsigned trail = 0; trail < 256; ++trail) {
                pairs_[byte * 256 + trail] =
                    Unit(Convert(decoder, std::string{char(byte), char(trail)}));
            }
        }
        iconv_close(encoder);
        iconv_close(decoder);
    }

    static std::optional<std::string> Convert(iconv_t cd, std::string in) {
        char out[16];
        char* from = in.data();
        size_t fromLeft = in.size();
        char* to = out;
        size_t toLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &from, &fromLeft, &to, &toLeft) == size_t(-1) || fromLeft != 0) {
            return std::nullopt;
        }
        return std::string(out, sizeof out - toLeft);
    }
    // One UTF-16 unit, or nothing (no character, or the bytes made more or less than one).
    static std::optional<char16_t> Unit(const std::optional<std::string>& utf16) {
        if (!utf16 || utf16->size() != 2) {
            return std::nullopt;
        }
        return char16_t(uint8_t((*utf16)[0]) | (uint8_t((*utf16)[1]) << 8));
    }

    std::array<std::optional<std::string>, 0x10000> encoded_;
    std::array<std::optional<char16_t>, 256> single_;
    std::array<std::optional<char16_t>, 256 * 256> pairs_;
};
