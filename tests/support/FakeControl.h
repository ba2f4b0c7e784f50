/*
 * Plays the control's side of the COM conversation in memory, so a test can see how a host treats
 * a control. The host creates it through the class registry, asks for interfaces and calls them;
 * most calls are logged in one list that the connection points share, so order can be checked
 * across interfaces. The result fields must be set before the call they affect. Firing an event
 * sends traffic the other way, to the sink the host advised. The registration puts one fake behind
 * the class id without keeping it alive.
 */
#pragma once
// A stand-in connector control for the host and wrapper tests. Each test sets what the control
// reports or refuses and then reads back what the host did to it: the calls in order, the bytes
// it was given, and the dispatch calls it received. It can fire events at the connected sink.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QRect>
#include <QWidget>

#include "connector/KaiConnectorTypeLibrary.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ConnectionPoints.h"
#include "platform/com/OleObject.h"

// Must be owned by a shared_ptr, because QueryInterface calls shared_from_this(). Several bases
// lead to IUnknown, so a pointer is given out through a named interface, and IUnknown itself is
// answered through IOleObject.
class FakeControl : public _DKaiConnector,
                    public IOleObject,
                    public IPersistStreamInit,
                    public IOleControl,
                    public IOleInPlaceObject,
                    public IConnectionPointContainer,
                    public std::enable_shared_from_this<FakeControl> {
  public:
    struct Invocation {
        DISPID dispId;
        TGUID iid;
        LCID locale;
        uint16_t flags;
        DISPPARAMS params;
        bool resultSlotEmpty;
        bool hasExceptionRecord;
    };

    // What the control reports or refuses.
    uint32_t miscStatus = OLEMISC_INVISIBLEATRUNTIME;
    SIZEL extent{2646, 1323};
    bool acceptsExtent = true;
    HRESULT siteResult = S_OK;
    HRESULT loadResult = S_OK;
    std::vector<TGUID> refused;  // interface ids the control does not give
    HRESULT invokeResult = S_OK;
    EXCEPINFO invokeException;
    VARIANT_BOOL invokeReturns = VARIANT_TRUE;

    // What the host did.
    std::vector<std::string> calls;
    QByteArray loaded;
    std::vector<Invocation> invocations;
    QWidget* inPlaceParent = nullptr;

    // Compares whole entries, so an argument is part of the name: "SetClientSite" does not count
    // "SetClientSite null".
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // Position of the first such call, or -1.
    int IndexOf(const std::string& call) const {
        const auto found = std::find(calls.begin(), calls.end(), call);
        return found == calls.end() ? -1 : static_cast<int>(found - calls.begin());
    }

    // Raises an event on the event interface; what the sink answered.
    HRESULT Fire(DISPID dispId, std::vector<TVariant> args) {
        // The local pointer keeps the sink alive if its handler unadvises during the event.
        std::shared_ptr<IDispatch> sink;
        if (FAILED(ComQuery(events_->sink, &sink))) {
            return OLE_E_NOCONNECTION;
        }
        DISPPARAMS params;
        // Passed on as given; by the dispatch convention the last argument comes first.
        params.rgvarg = std::move(args);
        return sink->Invoke(dispId, GUID_NULL, 0, DISPATCH_METHOD, params, nullptr, nullptr);
    }

    // A refused request is logged too, and the out pointer is cleared first, so a failure leaves
    // it null. `refused` is checked before the known ids, which lets a test take away even
    // IUnknown.
    HRESULT QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) override {
        calls.push_back("QueryInterface " + NameOf(iid));
        object->reset();
        if (std::find(refused.begin(), refused.end(), iid) != refused.end()) {
            return E_NOINTERFACE;
        }
        const auto self = shared_from_this();
        if (iid == IUnknown::IID || iid == IOleObject::IID) {
            *object = AsInterface<IOleObject>(self);
        } else if (iid == IDispatch::IID || iid == _DKaiConnector::IID) {
            *object = AsInterface<_DKaiConnector>(self);
        } else if (iid == IPersistStreamInit::IID) {
            *object = AsInterface<IPersistStreamInit>(self);
        } else if (iid == IOleControl::IID) {
            *object = AsInterface<IOleControl>(self);
        } else if (iid == IOleInPlaceObject::IID) {
            *object = AsInterface<IOleInPlaceObject>(self);
        } else if (iid == IConnectionPointContainer::IID) {
            *object = AsInterface<IConnectionPointContainer>(self);
        }
        return *object ? S_OK : E_NOINTERFACE;
    }

    HRESULT SetClientSite(const std::shared_ptr<IOleClientSite>& site) override {
        calls.push_back(site ? "SetClientSite" : "SetClientSite null");
        if (FAILED(siteResult)) {
            return siteResult;
        }
        return S_OK;
    }
    HRESULT GetMiscStatus(uint32_t, uint32_t* status) override {
        calls.push_back("GetMiscStatus");
        *status = miscStatus;
        return S_OK;
    }
    HRESULT GetExtent(uint32_t, SIZEL* size) override {
        calls.push_back("GetExtent");
        *size = extent;
        return S_OK;
    }
    HRESULT SetExtent(uint32_t, const SIZEL& size) override {
        calls.push_back("SetExtent");
        // A refused size leaves `extent` as it was, so GetExtent goes on giving the old one.
        if (!acceptsExtent) {
            return E_FAIL;
        }
        extent = size;
        return S_OK;
    }
    HRESULT DoVerb(int32_t verb, const std::shared_ptr<IOleClientSite>&, QWidget* parent,
                   const QRect&) override {
        calls.push_back("DoVerb " + std::to_string(verb));
        inPlaceParent = parent;
        return S_OK;
    }
    HRESULT Close(uint32_t) override {
        calls.push_back("Close");
        return S_OK;
    }

    HRESULT Load(const std::shared_ptr<IStream>& stream) override {
        calls.push_back("Load");
        char chunk[5];  // smaller than the state, so the reads must add up
        uint32_t read = 0;
        HRESULT hr = S_OK;
        // Bytes are appended before the result is tested, because the read that ends the loop may
        // still deliver some: a 12-byte state could arrive as 5, 5 and 2. The stream has to answer
        // something other than S_OK at its end. loadResult is returned only afterwards, so
        // `loaded` is filled even for a refused load.
        do {
            hr = stream->Read(chunk, sizeof chunk, &read);
            loaded.append(chunk, static_cast<qsizetype>(read));
        } while (hr == S_OK);
        return loadResult;
    }
    HRESULT InitNew() override {
        calls.push_back("InitNew");
        return S_OK;
    }

    HRESULT GetControlInfo(CONTROLINFO*) override {
        calls.push_back("GetControlInfo");
        return S_OK;
    }
    HRESULT OnAmbientPropertyChange(DISPID dispId) override {
        calls.push_back("OnAmbientPropertyChange " + std::to_string(dispId));
        return S_OK;
    }

    HRESULT SetObjectRects(const QRect&) override { return S_OK; }

    HRESULT FindConnectionPoint(const TGUID& iid,
                                std::shared_ptr<IConnectionPoint>* point) override {
        // The lookup is not logged, only the Advise or Unadvise that follows. For other ids the
        // pointer is cleared before the error is returned.
        if (iid == IPropertyNotifySink::IID) {
            *point = properties_;
        } else if (iid == DIID__DKaiConnectorEvents) {
            *point = events_;
        } else {
            point->reset();
            return CONNECT_E_NOCONNECTION;
        }
        return S_OK;
    }

    HRESULT Invoke(DISPID dispId, const TGUID& iid, LCID locale, uint16_t flags, DISPPARAMS& params,
                   TVariant* result, EXCEPINFO* excepInfo) override {
        calls.push_back("Invoke");
        // True only for a slot that was passed and is still blank: the type and the three value
        // fields are checked, so a stale value under VT_EMPTY shows up. A null slot gives false.
        const bool empty = result && result->vt == VT_EMPTY && result->lVal == 0 &&
                           result->boolVal == 0 && result->bstrVal.isNull();
        invocations.push_back({dispId, iid, locale, flags, params, empty, excepInfo != nullptr});
        if (FAILED(invokeResult)) {
            if (excepInfo) {
                *excepInfo = invokeException;
            }
            return invokeResult;
        }
        // The success path writes to the result, so the caller must pass a slot whenever
        // invokeResult is a success; the failure path leaves it untouched.
        result->vt = VT_BOOL;
        result->boolVal = invokeReturns;
        return S_OK;
    }

  private:
    // One connection point, holding one sink.
    struct Point : IConnectionPoint, std::enable_shared_from_this<Point> {
        // `calls` is the owning control's log, borrowed, so a point must not be used after that
        // control is gone.
        Point(std::vector<std::string>* calls, TGUID iid, std::string name)
            : calls(calls), iid(iid), name(std::move(name)) {}
        HRESULT QueryInterface(const TGUID& wanted, std::shared_ptr<IUnknown>* object) override {
            *object = wanted == IConnectionPoint::IID || wanted == IUnknown::IID
                          ? AsInterface<IConnectionPoint>(shared_from_this())
                          : nullptr;
            return *object ? S_OK : E_NOINTERFACE;
        }
        HRESULT Advise(const std::shared_ptr<IUnknown>& newSink, uint32_t* cookie) override {
            calls->push_back("Advise " + name);
            // Asked for only to prove that the sink supports this point's interface; the plain
            // IUnknown is what is kept. A refusal keeps the earlier sink, while success replaces
            // it, and the cookie is 1 each time.
            std::shared_ptr<IUnknown> checked;
            if (FAILED(newSink->QueryInterface(iid, &checked))) {
                return CONNECT_E_CANNOTCONNECT;
            }
            sink = newSink;
            *cookie = 1;
            return S_OK;
        }
        HRESULT Unadvise(uint32_t cookie) override {
            calls->push_back("Unadvise " + name);
            if (cookie != 1 || !sink) {
                return CONNECT_E_NOCONNECTION;
            }
            sink.reset();
            return S_OK;
        }
        std::vector<std::string>* calls;
        TGUID iid;
        std::string name;
        std::shared_ptr<IUnknown> sink;
    };

    static std::string NameOf(const TGUID& iid) {
        const std::map<std::string, std::string> names = {
            {GuidToString(IUnknown::IID), "IUnknown"},
            {GuidToString(IOleObject::IID), "IOleObject"},
            {GuidToString(IDispatch::IID), "IDispatch"},
            {GuidToString(_DKaiConnector::IID), "_DKaiConnector"},
            {GuidToString(IPersistStreamInit::IID), "IPersistStreamInit"},
            {GuidToString(IOleControl::IID), "IOleControl"},
            {GuidToString(IOleInPlaceObject::IID), "IOleInPlaceObject"},
            {GuidToString(IConnectionPointContainer::IID), "IConnectionPointContainer"},
            {GuidToString(IPerPropertyBrowsing::IID), "IPerPropertyBrowsing"},
        };
        // An id without a name here is logged as its GUID text, so the entry still tells which
        // interface was asked for.
        const auto found = names.find(GuidToString(iid));
        return found == names.end() ? GuidToString(iid) : found->second;
    }

    std::shared_ptr<Point> properties_ =
        std::make_shared<Point>(&calls, IPropertyNotifySink::IID, "properties");
    std::shared_ptr<Point> events_ =
        std::make_shared<Point>(&calls, DIID__DKaiConnectorEvents, "events");
};

// Registers a fake under the connector's class id while it lives. The registry holds the fake
// weakly, so a test can see the host let go of it.
class FakeRegistration {
  public:
    explicit FakeRegistration(const std::shared_ptr<FakeControl>& fake) {
        RegisterComClass(CLASS_KaiConnector,
                         [weak = std::weak_ptr<FakeControl>(fake)]() -> std::shared_ptr<IUnknown> {
                             // Each creation gives the same fake while someone else owns it, and
                             // null once it is gone.
                             const auto fake = weak.lock();
                             return fake ? AsInterface<IOleObject>(fake) : nullptr;
                         });
    }
    ~FakeRegistration() { UnregisterComClass(CLASS_KaiConnector); }
    // A copy would unregister the class id a second time, while the first registration is still
    // meant to hold.
    FakeRegistration(const FakeRegistration&) = delete;
    FakeRegistration& operator=(const FakeRegistration&) = delete;
};
