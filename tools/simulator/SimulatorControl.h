#pragma once
// A second loopback port through which a test that drives the real program steers the
// simulated engine and reads back what it received. Separate from the engine's port so it
// keeps answering while the engine refuses connections.
//
//   POST /sim/fail?mode=MODE     none, refuse, 500, reject, forget, stall, close, attach-500,
//                                attach-stall, huge-header, broken-answer, banner or
//                                never-accept
//   POST /sim/forget             forget every session once
//   POST /sim/stale?answer=S[:B] answer unknown sessions with status S and body B
//   POST /sim/poll-hold?ms=N     hold polls N ms at most (0: answer them at once)
//   POST /sim/poll-flood?bytes=N answer every poll at once with N bytes of records (0: stop)
//   POST /sim/event              body: one event record (UTF-8) for the attached session
//   POST /sim/detach             end the attached session with KAI_CLIENT_DETACH
//   GET  /sim/bodies             every command body received, one a line
//   GET  /sim/commands           every accepted command, percent-encoded, one a line
//   GET  /sim/counts             "attaches=N polls=N detaches=N"

#include <cstdint>
#include <memory>
#include <thread>

#include "tools/simulator/EngineSimulator.h"

class SimulatorControl {
  public:
    explicit SimulatorControl(EngineSimulator& engine);
    ~SimulatorControl();
    SimulatorControl(const SimulatorControl&) = delete;
    SimulatorControl& operator=(const SimulatorControl&) = delete;

    // Listens on 127.0.0.1:port, or a free port for 0. False when it cannot.
    bool Start(uint16_t port = 0);
    uint16_t Port() const { return port_; }

  private:
    EngineSimulator& engine_;
    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    uint16_t port_ = 0;
};
