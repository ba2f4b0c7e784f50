#include "engine/KaiConnectorControl.h"

#include <array>

#include <QCoreApplication>
#include <QEvent>

#include "engine/CurlLibrary.h"
#include "platform/com/ClassRegistry.h"

namespace {

// 32 by 32 pixels at 96 pixels per inch, in HIMETRIC.
inline constexpr int32_t kIconExtent = 847;

const QString kErrorSource = QStringLiteral("KaiConnector");

int32_t Utf8Length(const QString& text) {
    return static_cast<int32_t>(text.toUtf8().size());
}

}  // namespace

KaiConnectorControl::KaiConnectorControl()
    : extent_{kIconExtent, kIconExtent},
      propertyNotifyPoint_(std::make_shared<SinkConnectionPoint>(IPropertyNotifySink::IID)),
      eventPoint_(std::make_shared<SinkConnectionPoint>(IDispatch::IID)),
      eventReceiver_(std::make_unique<QObject>()) {}

KaiConnectorControl::~KaiConnectorControl() {
    CloseLink();
}

HRESULT KaiConnectorControl::QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) {
    object->reset();
    const std::shared_ptr<KaiConnectorControl> self = shared_from_this();
    if (iid == IUnknown::IID) {
        *object = AsInterface<IUnknown>(self);
    } else if (iid == IOleObject::IID) {
        *object = AsInterface<IOleObject>(self);
    } else if (iid == IPersistStreamInit::IID) {
        *object = AsInterface<IPersistStreamInit>(self);
    } else if (iid == IOleControl::IID) {
        *object = AsInterface<IOleControl>(self);
    } else if (iid == IDispatch::IID) {
        *object = AsInterface<IDispatch>(self);
    } else if (iid == DIID__DKaiConnector) {
        *object = AsInterface<_DKaiConnector>(self);
    } else if (iid == IConnectionPointContainer::IID) {
        *object = AsInterface<IConnectionPointContainer>(self);
    } else {
        return E_NOINTERFACE;
    }
    return S_OK;
}

HRESULT KaiConnectorControl::SetClientSite(const std::shared_ptr<IOleClientSite>&) {
    // The control never calls back to its host, so it keeps no site.
    return S_OK;
}

HRESULT KaiConnectorControl::GetMiscStatus(uint32_t, uint32_t* status) {
    *status = OLEMISC_INVISIBLEATRUNTIME | OLEMISC_SETCLIENTSITEFIRST;
    return S_OK;
}

HRESULT KaiConnectorControl::GetExtent(uint32_t, SIZEL* size) {
    *size = extent_;
    return S_OK;
}

HRESULT KaiConnectorControl::SetExtent(uint32_t, const SIZEL& size) {
    extent_ = size;
    return S_OK;
}

HRESULT KaiConnectorControl::DoVerb(int32_t, const std::shared_ptr<IOleClientSite>&, QWidget*,
                                    const QRect&) {
    return E_NOTIMPL;  // no window to show or activate in place
}

HRESULT KaiConnectorControl::Close(uint32_t) {
    CloseLink();
    return S_OK;
}

HRESULT KaiConnectorControl::Load(const std::shared_ptr<IStream>& stream) {
    if (!stream) {
        return E_POINTER;
    }
    // The stored state is a version and an extent; nothing in it changes what the control does.
    std::array<char, KaiConnectorStoredState.size()> state;
    uint32_t read = 0;
    const HRESULT hr = stream->Read(state.data(), static_cast<uint32_t>(state.size()), &read);
    return FAILED(hr) ? hr : S_OK;
}

HRESULT KaiConnectorControl::InitNew() {
    // A fresh control and a loaded one behave the same.
    return S_OK;
}

HRESULT KaiConnectorControl::GetControlInfo(CONTROLINFO* info) {
    *info = CONTROLINFO{};  // no keyboard mnemonics
    return S_OK;
}

HRESULT KaiConnectorControl::OnAmbientPropertyChange(DISPID) {
    // No ambient property changes what this control does.
    return S_OK;
}

HRESULT KaiConnectorControl::Invoke(DISPID dispId, const TGUID&, LCID, uint16_t flags,
                                    DISPPARAMS& params, TVariant* result, EXCEPINFO* excepInfo) {
    if (dispId != DISPID_SendKaiCommand || !(flags & DISPATCH_METHOD)) {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (params.cNamedArgs != 0 || params.rgvarg.size() != 3) {
        return DISP_E_BADPARAMCOUNT;
    }
    // The last argument comes first: address, length, command.
    const TVariant& address = params.rgvarg[0];
    const TVariant& length = params.rgvarg[1];
    const TVariant& command = params.rgvarg[2];
    if (address.vt != VT_BSTR || length.vt != VT_I4 || command.vt != VT_BSTR) {
        return DISP_E_TYPEMISMATCH;
    }
    // The length is not needed: the command is re-encoded for the wire.
    const std::optional<EngineFailure> failure = Send(command.bstrVal, address.bstrVal);
    if (result) {
        *result = TVariant::Bool(!failure);
    }
    if (!failure) {
        return S_OK;
    }
    if (excepInfo) {
        *excepInfo = EXCEPINFO{};
        excepInfo->bstrSource = kErrorSource;
        excepInfo->bstrDescription = failure->description;
        excepInfo->scode = failure->code;
    }
    return DISP_E_EXCEPTION;
}

HRESULT KaiConnectorControl::FindConnectionPoint(const TGUID& iid,
                                                 std::shared_ptr<IConnectionPoint>* point) {
    if (iid == DIID__DKaiConnectorEvents) {
        *point = eventPoint_;
    } else if (iid == IPropertyNotifySink::IID) {
        *point = propertyNotifyPoint_;
    } else {
        point->reset();
        return CONNECT_E_NOCONNECTION;
    }
    return S_OK;
}

std::optional<EngineFailure> KaiConnectorControl::Send(const QString& command,
                                                       const QString& addressText) {
    const ParsedEngineAddress parsed = ParseEngineAddress(addressText);
    if (!parsed.address) {
        return EngineFailure{E_INVALIDARG, parsed.error};
    }
    if (!session_ || addressText != linkAddress_) {
        if (const std::optional<QString> missing = LoadCurlLibrary()) {
            return DescribeMissingLibrary(*missing);
        }
        CloseLink();
        linkAddress_ = addressText;
        poller_ = std::make_unique<EventPoller>(
            *parsed.address, eventReceiver_.get(),
            [this](const QStringList& records) { RaiseKaiCommands(records); },
            [this](const std::string& sessionId) {
                if (session_) {
                    session_->Forget(sessionId);
                }
            });
        session_ = std::make_unique<EngineSession>(
            *parsed.address,
            [poller = poller_.get()](const std::string& sessionId) { poller->Follow(sessionId); });
    }
    return session_->Send(command);
}

// The session is left to the engine, as the engine's own interface leaves it: the engine
// copes with sessions that disappear, and may be set to close when its interface detaches.
void KaiConnectorControl::CloseLink() {
    if (poller_) {
        poller_->Stop();
        QCoreApplication::removePostedEvents(eventReceiver_.get(), QEvent::MetaCall);
    }
    session_.reset();
    poller_.reset();
}

void KaiConnectorControl::RaiseKaiCommands(const QStringList& records) {
    // A sink may let go of the control while it handles the event.
    const std::shared_ptr<KaiConnectorControl> keepAlive = shared_from_this();
    const TVariant sender = TVariant::Bstr(linkAddress_);
    const TVariant senderLength = TVariant::I4(Utf8Length(linkAddress_));
    const EventPoller* const poller = poller_.get();
    for (const QString& record : records) {
        if (poller_.get() != poller) {
            break;  // a sink moved the control to another engine: these records are not its
        }
        // Sinks may come and go while an earlier record is handled.
        for (const std::shared_ptr<IUnknown>& sink : eventPoint_->Sinks()) {
            const auto dispatch = std::dynamic_pointer_cast<IDispatch>(sink);
            if (!dispatch) {
                continue;
            }
            // The last argument comes first: lSenderLength, psSender, lDataLength, psData.
            DISPPARAMS params;
            params.rgvarg = {senderLength, sender, TVariant::I4(Utf8Length(record)),
                             TVariant::Bstr(record)};
            dispatch->Invoke(DISPID_KaiCommand, GUID_NULL, 0, DISPATCH_METHOD, params, nullptr,
                             nullptr);
        }
    }
}

void RegisterKaiConnectorControl() {
    RegisterComClass(CLASS_KaiConnector,
                     [] { return AsInterface<IUnknown>(std::make_shared<KaiConnectorControl>()); });
}
