#pragma once
// The widget that hosts a control on a window. It creates the control by class id while the
// window is built, keeps the control's stored state in memory until the control is activated
// (when the host is first shown, or at the first use of a control that has no window), offers
// size changes to the control, passes the control's events on to the derived wrapper, and
// takes the control down in a fixed order.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QSize>
#include <QWidget>

#include "platform/com/ConnectionPoints.h"
#include "platform/com/Dispatch.h"
#include "platform/com/OleObject.h"

class QShowEvent;
class TControlSite;
class TEventSink;

// What a wrapper tells its host about the control it wraps.
struct TControlData {
    TGUID ClassID;
    TGUID EventIID;                    // the control's event (source) interface
    std::vector<DISPID> EventDispIDs;  // the events the wrapper handles
};

class TOleControl : public QWidget {
  public:
    ~TOleControl() override;
    TOleControl(const TOleControl&) = delete;
    TOleControl& operator=(const TOleControl&) = delete;

    // The control's stored state, kept unread until activation hands it to the control.
    void LoadStoredState(const QByteArray& state);

    // Moves the host; a new size is offered to the control as its extent and kept only if the
    // control accepts it. A control invisible at run time keeps its size.
    void SetBounds(int x, int y, int width, int height);

  protected:
    explicit TOleControl(QWidget* parent);

    // Creates the control. The derived constructor calls this first, since InitControlData
    // does not reach the derived class from the base constructor. Throws EOleSysError.
    void CreateControl();
    // Activates the control unless it already is. Throws EOleSysError or EOleError; a later
    // call tries again.
    void EnsureActivated();
    // Takes the control down. The derived destructor calls this before its own members go,
    // so that what the wrapper holds of the control is released last.
    void DestroyControl();

    virtual TControlData InitControlData() = 0;
    // One of the description's events arrived. May throw: the error goes to the error display.
    virtual void InvokeEvent(DISPID dispId, const DISPPARAMS& params) = 0;

    const std::shared_ptr<IOleObject>& OleObject() const { return oleObject_; }

    void showEvent(QShowEvent* event) override;

  private:
    struct Connection {
        std::shared_ptr<IConnectionPoint> point;
        uint32_t cookie = 0;
    };

    void Activate();
    void GiveClientSite();
    void ConnectSinks();
    void DisconnectSinks();
    void ReleaseActivationInterfaces();
    std::optional<Connection> Connect(const std::shared_ptr<IConnectionPointContainer>& container,
                                      const TGUID& iid, const std::shared_ptr<IUnknown>& sink);
    void RouteEvent(DISPID dispId, const DISPPARAMS& params);
    QSize ExtentInPixels(const SIZEL& extent) const;
    bool InvisibleAtRunTime() const;

    TControlData data_;
    uint32_t miscStatus_ = 0;
    std::shared_ptr<TControlSite> site_;
    std::shared_ptr<TEventSink> eventSink_;
    std::shared_ptr<IOleObject> oleObject_;
    std::shared_ptr<IPersistStreamInit> persistStream_;
    std::shared_ptr<IOleControl> oleControl_;
    std::shared_ptr<IDispatch> controlDispatch_;
    std::shared_ptr<IPerPropertyBrowsing> propertyBrowsing_;
    std::shared_ptr<IOleInPlaceObject> inPlaceObject_;
    std::optional<Connection> propertyConnection_;
    std::optional<Connection> eventConnection_;
    std::optional<QByteArray> storedState_;
    bool siteGiven_ = false;
    bool activated_ = false;
};
