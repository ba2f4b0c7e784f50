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
    // The event poller found the engine no longer knows this session: attach again, unless a
    // line already did.
    void Reattach(const std::string& lostSessionId);
    // Ends the session with the engine, if there is one; failures do not matter here.
    void Detach();

  private:
    std::optional<EngineFailure> Attach(long timeoutMs);

    EngineClient client_;
    AttachedHandler attached_;
    std::string sessionId_;
};

// Whether an answer says the engine does not know the session (open point: the engine's
// answer is not documented; the simulator answers 404). Other refusals are reported, not
// answered with a new session, so no session is left open on the engine for each of them.
bool MeansSessionUnknown(const EngineHttpResult& result);
