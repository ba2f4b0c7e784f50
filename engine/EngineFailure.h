#pragma once
// What the player is told when a line was not taken, and the error code that travels with
// it. Each message is one sentence in the program's own words that says whether the line may
// have reached the engine, and why it was not taken.

#include <string>

#include <QString>

#include "engine/EngineAnswers.h"
#include "engine/EngineFailureCodes.h"
#include "engine/EngineTransfer.h"

struct EngineFailure {
    HRESULT code = E_FAIL;
    QString description;
    LineReach reach = LineReach::DidNotReach;
};

// Why the request for a session failed (no usable answer, a status other than 200, or no
// session number), so the line was not sent. `afterRefusal`: the engine had refused the line
// on the session before, and this was the request for a fresh one.
EngineFailure DescribeAttachFailure(const std::string& authority, const EngineHttpResult& result,
                                    bool afterRefusal);

// A command that was not taken. A refusal (4xx) is reported only from the second try, on a
// fresh session: the first one is followed by that try.
EngineFailure DescribeCommandFailure(const std::string& authority, const EngineHttpResult& result);

// The network library cannot serve (`why` is the loader's own text: too old, or why it could
// not be loaded).
EngineFailure DescribeMissingLibrary(const QString& why);
