#pragma once
// What a hosted control offers its host: the object itself (site, status, extent, verbs,
// close), persistence of its state from a stream, control information, and in-place
// activation for a control that has a window.

#include <cstdint>
#include <memory>

#include "platform/com/Dispatch.h"
#include "platform/com/Unknown.h"

class QWidget;
class QRect;

struct SIZEL {
    int32_t cx = 0;  // HIMETRIC: 2540 units per inch
    int32_t cy = 0;
};

inline constexpr uint32_t DVASPECT_CONTENT = 1;
inline constexpr uint32_t OLECLOSE_NOSAVE = 1;
inline constexpr int32_t OLEIVERB_INPLACEACTIVATE = -5;

// Miscellaneous status bits.
inline constexpr uint32_t OLEMISC_ACTIVATEWHENVISIBLE = 0x100;
inline constexpr uint32_t OLEMISC_INVISIBLEATRUNTIME = 0x400;
inline constexpr uint32_t OLEMISC_ACTSLIKELABEL = 0x2000;
inline constexpr uint32_t OLEMISC_SETCLIENTSITEFIRST = 0x20000;

struct IStream : virtual IUnknown {
    static constexpr TGUID IID{0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    // Reads up to `size` bytes; *read (when given) receives the count. S_FALSE at the end.
    virtual HRESULT Read(void* buffer, uint32_t size, uint32_t* read) = 0;
};

// The host's side: the control's way back to its container. The host gives one to every
// control; no control here calls back, so it carries no members.
struct IOleClientSite : virtual IUnknown {
    static constexpr TGUID IID{0x00000118, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
};

struct IOleObject : virtual IUnknown {
    static constexpr TGUID IID{0x00000112, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    virtual HRESULT SetClientSite(const std::shared_ptr<IOleClientSite>& site) = 0;
    virtual HRESULT GetMiscStatus(uint32_t aspect, uint32_t* status) = 0;
    virtual HRESULT GetExtent(uint32_t aspect, SIZEL* size) = 0;
    virtual HRESULT SetExtent(uint32_t aspect, const SIZEL& size) = 0;
    // For OLEIVERB_INPLACEACTIVATE a control with a window makes it a child of `parent` at
    // `bounds`.
    virtual HRESULT DoVerb(int32_t verb, const std::shared_ptr<IOleClientSite>& site,
                           QWidget* parent, const QRect& bounds) = 0;
    virtual HRESULT Close(uint32_t saveOption) = 0;
};

struct IOleInPlaceObject : virtual IUnknown {
    static constexpr TGUID IID{0x00000113, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    virtual HRESULT SetObjectRects(const QRect& bounds) = 0;
};

struct CONTROLINFO {
    uint16_t cAccel = 0;  // keyboard mnemonics the control handles
    uint32_t dwFlags = 0;
};

struct IOleControl : virtual IUnknown {
    static constexpr TGUID IID{
        0xB196B288, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
    virtual HRESULT GetControlInfo(CONTROLINFO* info) = 0;
    virtual HRESULT OnAmbientPropertyChange(DISPID dispId) = 0;
};

struct IPersistStreamInit : virtual IUnknown {
    static constexpr TGUID IID{
        0x7FD52380, 0x4E07, 0x101B, {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
    virtual HRESULT Load(const std::shared_ptr<IStream>& stream) = 0;
    virtual HRESULT InitNew() = 0;
};

// Property-page support; the host asks for it but needs nothing of it.
struct IPerPropertyBrowsing : virtual IUnknown {
    static constexpr TGUID IID{
        0x376BD3AA, 0x3845, 0x101B, {0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
};
