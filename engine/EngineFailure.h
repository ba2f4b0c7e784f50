#pragma once
// What the player is told when a line did not reach the engine, and the error code that
// travels with it.

#include <string>

#include <QString>

#include "engine/EngineFailureCodes.h"
#include "engine/EngineTransfer.h"

struct EngineFailure {
    HRESULT code = E_FAIL;
    QString description;
};

// A request that got no usable answer: no connection, no full answer in time, an HTTP
// status other than 200, or (for a command) an answer other than OK.
EngineFailure DescribeEngineFailure(const std::string& authority, const EngineHttpResult& result);

// A command that was not taken. When the connection closed or timed out after the command
// may have gone out, the player is told the line may not have arrived: it is not sent again.
EngineFailure DescribeCommandFailure(const std::string& authority, const EngineHttpResult& result);

// An attach answered 200 whose body is not a session id.
EngineFailure DescribeBadSessionId(const std::string& authority, const EngineHttpResult& result);
