#pragma once
// The root of every interface: identity by GUID and a query that may be refused.
// Objects are shared (std::shared_ptr) instead of reference counted by hand. An object
// derives from its interfaces (each derives virtually from IUnknown) and answers a query
// with AsInterface<I>(shared_from_this()).

#include <memory>

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

struct IUnknown {
    static constexpr TGUID IID{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    virtual ~IUnknown() = default;
    // On success *object shares ownership of the object and is castable to the interface.
    virtual HRESULT QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) = 0;
};

template <class Interface, class Object>
std::shared_ptr<IUnknown> AsInterface(const std::shared_ptr<Object>& self) {
    return std::shared_ptr<IUnknown>(self, static_cast<Interface*>(self.get()));
}

// Queries `from` for Interface. *out is left empty when the query is refused.
template <class Interface>
HRESULT ComQuery(const std::shared_ptr<IUnknown>& from, std::shared_ptr<Interface>* out) {
    out->reset();
    if (!from) {
        return E_POINTER;
    }
    std::shared_ptr<IUnknown> unknown;
    const HRESULT hr = from->QueryInterface(Interface::IID, &unknown);
    if (FAILED(hr)) {
        return hr;
    }
    *out = std::dynamic_pointer_cast<Interface>(unknown);
    return *out ? S_OK : E_NOINTERFACE;
}
