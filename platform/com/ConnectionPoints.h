#pragma once
// Outgoing interfaces: a client advises a sink on the connection point of an event
// interface and the object calls the sink's IDispatch::Invoke for each event.

#include <cstdint>
#include <memory>

#include "platform/com/Unknown.h"

struct IConnectionPoint : virtual IUnknown {
    static constexpr TGUID IID{
        0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
    virtual HRESULT Advise(const std::shared_ptr<IUnknown>& sink, uint32_t* cookie) = 0;
    virtual HRESULT Unadvise(uint32_t cookie) = 0;
};

struct IConnectionPointContainer : virtual IUnknown {
    static constexpr TGUID IID{
        0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
    virtual HRESULT FindConnectionPoint(const TGUID& iid,
                                        std::shared_ptr<IConnectionPoint>* point) = 0;
};

// The sink interface for property changes; the host advises one, silently. No control here
// raises property changes, so it carries no members.
struct IPropertyNotifySink : virtual IUnknown {
    static constexpr TGUID IID{
        0x9BFBBC02, 0xEFF1, 0x101A, {0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
};
