#pragma once
// Late-bound calls: a member is called by dispatch id with positional arguments, the last
// argument first in the array. A failing member can fill an exception record.

#include <cstdint>
#include <vector>

#include <QString>

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

using DISPID = int32_t;
using LCID = uint32_t;

inline constexpr uint16_t DISPATCH_METHOD = 0x1;
inline constexpr DISPID DISPID_UNKNOWN = -1;

struct DISPPARAMS {
    std::vector<TVariant> rgvarg;  // positional arguments, last argument at index 0
    uint32_t cNamedArgs = 0;
};

struct EXCEPINFO {
    QString bstrSource;
    QString bstrDescription;
    QString bstrHelpFile;
    uint32_t dwHelpContext = 0;
    HRESULT scode = S_OK;
};

struct IDispatch : virtual IUnknown {
    static constexpr TGUID IID{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    // result and excepInfo may be null; argErr is not asked for by this program.
    virtual HRESULT Invoke(DISPID dispId, const TGUID& iid, LCID locale, uint16_t flags,
                           DISPPARAMS& params, TVariant* result, EXCEPINFO* excepInfo) = 0;
};
