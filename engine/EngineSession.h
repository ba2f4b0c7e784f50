#pragma once
// The send path's session with one engine: attach on the first line, post each line, and
// start over with a fresh session whenever the engine did not take one.

#include <functional>
#include <optional>
#include <string>

#include <QString>

#include "engine/EngineAddress.h"
#include "engine/EngineClient.h"
#include "engine/EngineFailure.h"

class EngineSession {
  public:
    // Told each change of session: the new id after an attach, empty when it is dropped.
    using SessionHandler = std::function<void(const std::string& sessionId)>;

    EngineSession(const EngineAddress& address, SessionHandler changed);

    // Nothing when the engine took the line; otherwise why it did not, or may not have,
    // arrived. Never sends a line more than once after the engine may have acted on it.
    std::optional<EngineFailure> Send(const QString& command);
    // The engine ended this session (the event poller heard so): the next line attaches
    // anew. Nothing goes over the network here.
    void Forget(const std::string& endedSessionId);

  private:
    // Nothing once a session is open; otherwise the attach's result.
    std::optional<EngineHttpResult> Attach(long timeoutMs);
    void Drop();

    EngineClient client_;
    SessionHandler changed_;
    std::string sessionId_;
};
