/*
 * Advise files each sink in a map under a new cookie, Unadvise erases it by that cookie, and Sinks
 * copies the map out for raising events.
 */
#include "engine/SinkConnectionPoint.h"

HRESULT SinkConnectionPoint::QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) {
    object->reset();
    if (iid == IUnknown::IID || iid == IConnectionPoint::IID) {
        *object = AsInterface<IConnectionPoint>(shared_from_this());
        return S_OK;
    }
    return E_NOINTERFACE;
}

HRESULT SinkConnectionPoint::Advise(const std::shared_ptr<IUnknown>& sink, uint32_t* cookie) {
    if (!cookie) {
        return E_POINTER;
    }
    *cookie = 0;
    if (!sink) {
        return E_POINTER;
    }
    std::shared_ptr<IUnknown> answered;
    if (FAILED(sink->QueryInterface(sinkIid_, &answered)) || !answered) {
        return CONNECT_E_CANNOTCONNECT;
    }
    *cookie = nextCookie_++;
    // Keeps the pointer the sink answered with, not the one passed in; advising one sink twice
    // makes two entries.
    sinks_.emplace(*cookie, answered);
    return S_OK;
}

HRESULT SinkConnectionPoint::Unadvise(uint32_t cookie) {
    return sinks_.erase(cookie) == 1 ? S_OK : CONNECT_E_NOCONNECTION;
}

// Returns a copy that shares ownership, so a sink can unadvise while the caller loops without
// invalidating the loop.
std::vector<std::shared_ptr<IUnknown>> SinkConnectionPoint::Sinks() const {
    std::vector<std::shared_ptr<IUnknown>> sinks;
    sinks.reserve(sinks_.size());
    for (const auto& entry : sinks_) {
        sinks.push_back(entry.second);
    }
    return sinks;
}
