#pragma once
// The connector control: a component object without a window that carries the program's
// commands to the engine's local HTTP API and raises the engine's event records as its one
// event. Registered under CLASS_KaiConnector; created, called and destroyed on the GUI
// thread.

#include <memory>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include "connector/KaiConnectorTypeLibrary.h"
#include "engine/EngineFailure.h"
#include "engine/EngineSession.h"
#include "engine/EventPoller.h"
#include "engine/SinkConnectionPoint.h"
#include "platform/com/ConnectionPoints.h"
#include "platform/com/OleObject.h"

class KaiConnectorControl : public IOleObject,
                            public IPersistStreamInit,
                            public IOleControl,
                            public _DKaiConnector,
                            public IConnectionPointContainer,
                            public std::enable_shared_from_this<KaiConnectorControl> {
  public:
    KaiConnectorControl();
    ~KaiConnectorControl() override;

    HRESULT QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) override;

    HRESULT SetClientSite(const std::shared_ptr<IOleClientSite>& site) override;
    HRESULT GetMiscStatus(uint32_t aspect, uint32_t* status) override;
    HRESULT GetExtent(uint32_t aspect, SIZEL* size) override;
    HRESULT SetExtent(uint32_t aspect, const SIZEL& size) override;
    HRESULT DoVerb(int32_t verb, const std::shared_ptr<IOleClientSite>& site, QWidget* parent,
                   const QRect& bounds) override;
    HRESULT Close(uint32_t saveOption) override;

    HRESULT Load(const std::shared_ptr<IStream>& stream) override;
    HRESULT InitNew() override;

    HRESULT GetControlInfo(CONTROLINFO* info) override;
    HRESULT OnAmbientPropertyChange(DISPID dispId) override;

    // Dispatch id 1: SendKaiCommand(command, length, address) -> VT_BOOL.
    HRESULT Invoke(DISPID dispId, const TGUID& iid, LCID locale, uint16_t flags, DISPPARAMS& params,
                   TVariant* result, EXCEPINFO* excepInfo) override;

    HRESULT FindConnectionPoint(const TGUID& iid,
                                std::shared_ptr<IConnectionPoint>* point) override;

  private:
    std::optional<EngineFailure> Send(const QString& command, const QString& addressText);
    // Stops polling the current engine, if any, and lets go of its session.
    void CloseLink();
    // Raises the event once for each record, in order, to every sink.
    void RaiseKaiCommands(const QStringList& records);

    SIZEL extent_;
    std::shared_ptr<SinkConnectionPoint> propertyNotifyPoint_;
    std::shared_ptr<SinkConnectionPoint> eventPoint_;
    // Lives on the GUI thread; the poller queues records to it. Declared before the poller
    // so it outlives it, and dies with the control, taking undelivered records along.
    std::unique_ptr<QObject> eventReceiver_;
    QString linkAddress_;  // the address text the session and poller below belong to
    std::unique_ptr<EventPoller> poller_;
    std::unique_ptr<EngineSession> session_;
};

// Makes the control creatable with CoCreateInstance(CLASS_KaiConnector, ...). The program
// calls it once at start-up.
void RegisterKaiConnectorControl();
