/*
 * Answers interface queries on the host's site with pointers that share its ownership.
 */
#include "platform/com/ControlSite.h"

HRESULT TControlSite::QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) {
    if (iid == IUnknown::IID || iid == IOleClientSite::IID) {
        *object = AsInterface<IOleClientSite>(shared_from_this());
        return S_OK;
    }
    if (iid == IPropertyNotifySink::IID) {
        *object = AsInterface<IPropertyNotifySink>(shared_from_this());
        return S_OK;
    }
    // An unsupported id also clears whatever the caller's pointer held.
    object->reset();
    return E_NOINTERFACE;
}
