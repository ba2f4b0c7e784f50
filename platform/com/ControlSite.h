#pragma once
// The host's side that a control could talk back to: its client site, and the property-change
// sink the host connects silently. The control calls neither back.

#include <memory>

#include "platform/com/ConnectionPoints.h"
#include "platform/com/OleObject.h"

class TControlSite : public IOleClientSite,
                     public IPropertyNotifySink,
                     public std::enable_shared_from_this<TControlSite> {
  public:
    HRESULT QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) override;
};
