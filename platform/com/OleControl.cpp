#include "platform/com/OleControl.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "platform/com/ClassRegistry.h"
#include "platform/com/ControlSite.h"
#include "platform/com/EventSink.h"
#include "platform/com/Himetric.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/OleErrors.h"
#include "platform/window/ErrorDisplay.h"

namespace {

// The host's own mouse, key and click events; this host raises none of them.
constexpr DISPID kFirstStandardEvent = -607;
constexpr DISPID kLastStandardEvent = -600;

// A control that has no window shows only as a small placeholder until it is activated.
constexpr QSize kInvisiblePlaceholder(32, 32);

}  // namespace

TOleControl::TOleControl(QWidget* parent)
    : QWidget(parent), site_(std::make_shared<TControlSite>()) {}

TOleControl::~TOleControl() {
    DestroyControl();
}

void TOleControl::CreateControl() {
    data_ = InitControlData();
    eventSink_ = std::make_shared<TEventSink>(
        data_.EventIID,
        [this](DISPID dispId, const DISPPARAMS& params) { RouteEvent(dispId, params); });

    std::shared_ptr<IUnknown> object;
    OleCheck(CoCreateInstance(data_.ClassID, IOleObject::IID, &object));
    OleCheck(ComQuery(object, &oleObject_));
    OleCheck(oleObject_->GetMiscStatus(DVASPECT_CONTENT, &miscStatus_));
    if (miscStatus_ & OLEMISC_SETCLIENTSITEFIRST) {
        GiveClientSite();
    }
    OleCheck(ComQuery(object, &persistStream_));
    if (InvisibleAtRunTime()) {
        hide();
    }
    setFocusPolicy((miscStatus_ & OLEMISC_ACTSLIKELABEL) ? Qt::NoFocus : Qt::StrongFocus);

    SIZEL extent;
    OleCheck(oleObject_->GetExtent(DVASPECT_CONTENT, &extent));
    QSize size = ExtentInPixels(extent);
    if (InvisibleAtRunTime()) {
        size = size.boundedTo(kInvisiblePlaceholder);
    }
    resize(size);
    // The host sits on its window from here on.
    GiveClientSite();
}

void TOleControl::LoadStoredState(const QByteArray& state) {
    storedState_ = state;
}

void TOleControl::SetBounds(int x, int y, int width, int height) {
    QSize size = this->size();
    const QSize requested(width, height);
    if (requested != size && oleObject_ && !InvisibleAtRunTime()) {
        const SIZEL extent{PixelsToHimetric(width, logicalDpiX()),
                           PixelsToHimetric(height, logicalDpiY())};
        if (SUCCEEDED(oleObject_->SetExtent(DVASPECT_CONTENT, extent))) {
            // The control may round the extent to what it can show.
            SIZEL accepted;
            size = SUCCEEDED(oleObject_->GetExtent(DVASPECT_CONTENT, &accepted))
                       ? ExtentInPixels(accepted)
                       : requested;
        }
    }
    setGeometry(QRect(QPoint(x, y), size));
    if (inPlaceObject_) {
        inPlaceObject_->SetObjectRects(rect());
    }
}

void TOleControl::EnsureActivated() {
    if (!activated_) {
        Activate();
    }
}

void TOleControl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (activated_ || !oleObject_ || InvisibleAtRunTime()) {
        return;
    }
    // The window is being shown for the first time; the message loop that would report an
    // error has not started, so a failed activation ends the program.
    FatalBarrier([this] { Activate(); });
}

void TOleControl::Activate() {
    try {
        GiveClientSite();
        if (storedState_) {
            // Handed over once: should a later step fail, the next attempt starts it new.
            const QByteArray state = std::move(*storedState_);
            storedState_.reset();
            OleCheck(persistStream_->Load(CreateMemoryStream(state)));
        } else {
            OleCheck(persistStream_->InitNew());
        }
        OleCheck(ComQuery(oleObject_, &oleControl_));
        CONTROLINFO keyboardInfo;  // asked for as hosts do; this host has no mnemonics to route
        oleControl_->GetControlInfo(&keyboardInfo);
        OleCheck(ComQuery(oleObject_, &controlDispatch_));
        ComQuery(oleObject_, &propertyBrowsing_);  // asked for as hosts do; nothing uses it
        ConnectSinks();
        oleControl_->OnAmbientPropertyChange(DISPID_UNKNOWN);

        SIZEL extent;
        OleCheck(oleObject_->GetExtent(DVASPECT_CONTENT, &extent));
        resize(ExtentInPixels(extent));
        if (!InvisibleAtRunTime()) {
            OleCheck(oleObject_->DoVerb(OLEIVERB_INPLACEACTIVATE, site_, this, rect()));
            if (FAILED(ComQuery(oleObject_, &inPlaceObject_))) {
                throw ControlActivationError();
            }
        }
        activated_ = true;
    } catch (...) {
        // Leave nothing connected twice when the next attempt comes.
        DisconnectSinks();
        ReleaseActivationInterfaces();
        throw;
    }
}

void TOleControl::GiveClientSite() {
    if (!siteGiven_) {
        OleCheck(oleObject_->SetClientSite(site_));
        siteGiven_ = true;
    }
}

// Silent: a control that cannot be connected simply raises no events.
void TOleControl::ConnectSinks() {
    std::shared_ptr<IConnectionPointContainer> container;
    if (FAILED(ComQuery(oleObject_, &container))) {
        return;
    }
    propertyConnection_ =
        Connect(container, IPropertyNotifySink::IID, AsInterface<IPropertyNotifySink>(site_));
    eventConnection_ = Connect(container, data_.EventIID, AsInterface<IDispatch>(eventSink_));
}

std::optional<TOleControl::Connection> TOleControl::Connect(
    const std::shared_ptr<IConnectionPointContainer>& container, const TGUID& iid,
    const std::shared_ptr<IUnknown>& sink) {
    Connection connection;
    if (FAILED(container->FindConnectionPoint(iid, &connection.point)) || !connection.point ||
        FAILED(connection.point->Advise(sink, &connection.cookie))) {
        return std::nullopt;
    }
    return connection;
}

void TOleControl::DisconnectSinks() {
    for (std::optional<Connection>* connection : {&eventConnection_, &propertyConnection_}) {
        if (*connection) {
            (*connection)->point->Unadvise((*connection)->cookie);
            connection->reset();
        }
    }
}

void TOleControl::ReleaseActivationInterfaces() {
    inPlaceObject_.reset();
    propertyBrowsing_.reset();
    controlDispatch_.reset();
    oleControl_.reset();
}

void TOleControl::DestroyControl() {
    // First, so that nothing the control raises while closing reaches a wrapper that is going.
    if (eventSink_) {
        eventSink_->Detach();
    }
    if (!oleObject_) {
        return;
    }
    oleObject_->Close(OLECLOSE_NOSAVE);
    DisconnectSinks();
    ReleaseActivationInterfaces();
    persistStream_.reset();
    if (siteGiven_) {
        oleObject_->SetClientSite(nullptr);
        siteGiven_ = false;
    }
    oleObject_.reset();
    activated_ = false;
}

void TOleControl::RouteEvent(DISPID dispId, const DISPPARAMS& params) {
    if (dispId >= kFirstStandardEvent && dispId <= kLastStandardEvent) {
        return;
    }
    const std::vector<DISPID>& handled = data_.EventDispIDs;
    if (std::find(handled.begin(), handled.end(), dispId) == handled.end()) {
        return;
    }
    ExceptionBarrier([&] { InvokeEvent(dispId, params); });
}

QSize TOleControl::ExtentInPixels(const SIZEL& extent) const {
    return QSize(HimetricToPixels(extent.cx, logicalDpiX()),
                 HimetricToPixels(extent.cy, logicalDpiY()));
}

bool TOleControl::InvisibleAtRunTime() const {
    return (miscStatus_ & OLEMISC_INVISIBLEATRUNTIME) != 0;
}
