#pragma once
// The blocking requests of the send path: attach and command, one after another on the GUI
// thread. One easy handle for all of them while they succeed (EngineHandle), so its connection
// stays open and each line after the first costs one HTTP request; a request is never posted
// twice (EngineTransfer).

#include <string>

#include "engine/EngineAddress.h"
#include "engine/EngineHandle.h"
#include "engine/EngineTransfer.h"

class EngineClient {
  public:
    explicit EngineClient(const EngineAddress& address);

    // POST /connector/attach. *sessionId is set only from a 200 answer of decimal digits
    // (surrounding white space aside); otherwise it is left empty.
    EngineHttpResult Attach(std::string* sessionId, long timeoutMs);
    // POST /connector/command with a form body from CommandFormBody.
    EngineHttpResult Command(const std::string& formBody, long timeoutMs);

    const std::string& Authority() const { return authority_; }

  private:
    EngineHttpResult Post(const std::string& target, std::string body, long timeoutMs);

    std::string authority_;
    EngineHandle handle_;
};
