#pragma once
// The values that travel through a dispatch call: a wide string, a 32-bit integer, a 16-bit
// Boolean, or nothing.

#include <cstdint>

#include <QString>

enum VARTYPE : uint16_t { VT_EMPTY = 0, VT_I4 = 3, VT_BSTR = 8, VT_BOOL = 11 };

using VARIANT_BOOL = int16_t;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

struct TVariant {
    VARTYPE vt = VT_EMPTY;
    int32_t lVal = 0;          // VT_I4
    VARIANT_BOOL boolVal = 0;  // VT_BOOL
    QString bstrVal;           // VT_BSTR: implicitly shared, never deep-copied

    static TVariant Bstr(const QString& value) {
        TVariant v;
        v.vt = VT_BSTR;
        v.bstrVal = value;
        return v;
    }
    static TVariant I4(int32_t value) {
        TVariant v;
        v.vt = VT_I4;
        v.lVal = value;
        return v;
    }
    static TVariant Bool(bool value) {
        TVariant v;
        v.vt = VT_BOOL;
        v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
        return v;
    }
};
