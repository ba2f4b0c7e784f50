#pragma once
// One connection point of the connector control: the sinks advised for one outgoing
// interface, each under its own cookie.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/com/ConnectionPoints.h"

class SinkConnectionPoint : public IConnectionPoint,
                            public std::enable_shared_from_this<SinkConnectionPoint> {
  public:
    // A sink is accepted only when it answers `sinkIid`, the interface it will be called on.
    explicit SinkConnectionPoint(const TGUID& sinkIid) : sinkIid_(sinkIid) {}

    HRESULT QueryInterface(const TGUID& iid, std::shared_ptr<IUnknown>* object) override;
    HRESULT Advise(const std::shared_ptr<IUnknown>& sink, uint32_t* cookie) override;
    HRESULT Unadvise(uint32_t cookie) override;

    // The sinks advised now, in the order they came, queried for the sink interface.
    std::vector<std::shared_ptr<IUnknown>> Sinks() const;

  private:
    TGUID sinkIid_;
    std::map<uint32_t, std::shared_ptr<IUnknown>> sinks_;
    uint32_t nextCookie_ = 1;
};
