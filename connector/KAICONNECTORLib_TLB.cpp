#include "connector/KAICONNECTORLib_TLB.h"

#include "platform/com/OleErrors.h"

TKaiConnector::TKaiConnector(QWidget* parent) : TOleControl(parent) {
    CreateControl();
}

TKaiConnector::~TKaiConnector() {
    // The control goes first; the default interface is released with this object's members.
    DestroyControl();
}

TControlData TKaiConnector::InitControlData() {
    return TControlData{CLASS_KaiConnector, DIID__DKaiConnectorEvents, {DISPID_KaiCommand}};
}

void TKaiConnector::EnsureConnectorInterface() {
    if (connectorInterface_) {
        return;
    }
    EnsureActivated();
    std::shared_ptr<IDispatch> dispatch;
    std::shared_ptr<_DKaiConnector> connector;
    if (FAILED(ComQuery(OleObject(), &dispatch)) || FAILED(ComQuery(dispatch, &connector))) {
        throw EIntfCastError();
    }
    connectorInterface_ = connector;
}

bool TKaiConnector::SendKaiCommand(const WideString& command, int32_t length,
                                   const WideString& address) {
    EnsureConnectorInterface();
    DISPPARAMS params;
    // The last argument comes first.
    params.rgvarg = {TVariant::Bstr(address), TVariant::I4(length), TVariant::Bstr(command)};
    params.cNamedArgs = 0;
    TVariant result;
    EXCEPINFO excepInfo;
    const HRESULT status = connectorInterface_->Invoke(
        DISPID_SendKaiCommand, GUID_NULL, 0, DISPATCH_METHOD, params, &result, &excepInfo);
    if (FAILED(status)) {
        RaiseDispatchError(status, excepInfo);
    }
    return result.boolVal != VARIANT_FALSE;
}

void TKaiConnector::InvokeEvent(DISPID dispId, const DISPPARAMS& params) {
    // A short argument list is dropped rather than read past its end.
    if (dispId != DISPID_KaiCommand || !OnKaiCommand || params.rgvarg.size() < 4) {
        return;
    }
    const std::vector<TVariant>& args = params.rgvarg;
    // A copy, so a handler may reassign OnKaiCommand while it runs.
    const TKaiConnectorKaiCommand handler = OnKaiCommand;
    handler(this, args[3].bstrVal, args[2].lVal, args[1].bstrVal, args[0].lVal);
}
