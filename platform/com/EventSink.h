#pragma once
// The sink a host connects to a control's event interface. It answers success to every event
// whatever the host does with it, so nothing of the host's handling reaches the control.

#include <functional>
#include <memory>

#include "platform/com/Dispatch.h"

class TEventSink : public IDispatch, public std::enable_shared_from_this<TEventSink> {
  public:
    using Handler = std::function<void(DISPID dispId, const DISPPARAMS& params)>;

    // `handler` must not throw.
    TEventSink(const TGUID& eventIid, Handler handler);

    // Cuts the sink from its host; a control that keeps the sink longer reaches nothing.
    void Detach() { handler_ = nullptr; }

    HRESULT QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) override;
    HRESULT Invoke(DISPID dispId, const TGUID& iid, LCID locale, uint16_t flags, DISPPARAMS& params,
                   TVariant* result, EXCEPINFO* excepInfo) override;

  private:
    TGUID eventIid_;
    Handler handler_;
};
