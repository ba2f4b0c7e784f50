#pragma once
// The host's side that a control talks back to: its client site, and the property-change sink
// the host connects silently. The host needs nothing from either, so both simply agree.

#include <memory>

#include "platform/com/ConnectionPoints.h"
#include "platform/com/OleObject.h"

class TControlSite : public IOleClientSite,
                     public IPropertyNotifySink,
                     public std::enable_shared_from_this<TControlSite> {
  public:
    HRESULT QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) override;
    HRESULT ShowObject() override { return S_OK; }
    HRESULT OnChanged(int32_t) override { return S_OK; }
    HRESULT OnRequestEdit(int32_t) override { return S_OK; }
};
