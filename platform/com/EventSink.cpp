#include "platform/com/EventSink.h"

#include <utility>

TEventSink::TEventSink(const TGUID& eventIid, Handler handler)
    : eventIid_(eventIid), handler_(std::move(handler)) {}

HRESULT TEventSink::QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) {
    if (iid == IUnknown::IID || iid == IDispatch::IID || iid == eventIid_) {
        *object = AsInterface<IDispatch>(shared_from_this());
        return S_OK;
    }
    object->reset();
    return E_NOINTERFACE;
}

HRESULT TEventSink::Invoke(DISPID dispId, const TGUID&, LCID, uint16_t, DISPPARAMS& params,
                           TVariant*, EXCEPINFO*) {
    // A copy, so a handler that ends the host (and detaches this sink) runs to its end.
    const Handler handler = handler_;
    if (handler) {
        handler(dispId, params);
    }
    return S_OK;
}
