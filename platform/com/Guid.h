#pragma once
// Class and interface identities in the {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} form.

#include <cstdint>
#include <string>

struct TGUID {
    uint32_t D1;
    uint16_t D2;
    uint16_t D3;
    uint8_t D4[8];
};

constexpr bool operator==(const TGUID& a, const TGUID& b) {
    if (a.D1 != b.D1 || a.D2 != b.D2 || a.D3 != b.D3) {
        return false;
    }
    for (int i = 0; i < 8; ++i) {
        if (a.D4[i] != b.D4[i]) {
            return false;
        }
    }
    return true;
}
constexpr bool operator!=(const TGUID& a, const TGUID& b) {
    return !(a == b);
}

inline constexpr TGUID GUID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};

// Upper-case hex digits in braces.
std::string GuidToString(const TGUID& guid);
