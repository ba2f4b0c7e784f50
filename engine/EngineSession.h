#pragma once
// The send path's session with one engine: attach on the first line, post each line, and
// attach once more when the engine no longer knows the session.

#include <functional>
#include <optional>
#include <string>

#include <QString>

#include "engine/EngineAddress.h"
#include "engine/EngineClient.h"
#include "engine/EngineFailure.h"

class EngineSession {
  public:
    // `attached` is told each new session id, so the event poller can follow it.
    using AttachedHandler = std::function<void(const std::string& sessionId)>;

    EngineSession(const EngineAddress& address, AttachedHandler attached);

    // Nothing when the engine answered OK; otherwise why the line did not arrive.
    std::optional<EngineFailure> Send(const QString& command);
    // Ends the session with the engine, if there is one; failures do not matter here.
    void Detach();

  private:
    std::optional<EngineFailure> Attach();

    EngineClient client_;
    AttachedHandler attached_;
    std::string sessionId_;
};

// Whether an answer to a command says the engine does not know the session (open point: the
// engine's answer is not documented; the simulator answers 404, and any other 4xx is taken
// the same way, as the session id is the only thing in a command the engine can reject).
bool MeansSessionUnknown(const EngineHttpResult& result);
