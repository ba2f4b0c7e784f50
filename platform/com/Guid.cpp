#include "platform/com/Guid.h"

#include <cctype>
#include <cstdio>

std::string GuidToString(const TGUID& g) {
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.D1,
                  g.D2, g.D3, g.D4[0], g.D4[1], g.D4[2], g.D4[3], g.D4[4], g.D4[5], g.D4[6],
                  g.D4[7]);
    return text;
}

std::optional<TGUID> StringToGuid(const std::string& text) {
    // Layout check first: sscanf alone would accept signs, spaces and short fields.
    static const char kShape[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (text.size() != sizeof kShape - 1) {
        return std::nullopt;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        const bool hex = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
        if (kShape[i] == 'X' ? !hex : text[i] != kShape[i]) {
            return std::nullopt;
        }
    }
    unsigned int d1, d2, d3, b[8];
    std::sscanf(text.c_str(), "{%8x-%4x-%4x-%2x%2x-%2x%2x%2x%2x%2x%2x}", &d1, &d2, &d3, &b[0],
                &b[1], &b[2], &b[3], &b[4], &b[5], &b[6], &b[7]);
    TGUID guid{d1, static_cast<uint16_t>(d2), static_cast<uint16_t>(d3), {}};
    for (int i = 0; i < 8; ++i) {
        guid.D4[i] = static_cast<uint8_t>(b[i]);
    }
    return guid;
}
