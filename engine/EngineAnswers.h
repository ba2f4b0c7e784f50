#pragma once
// How the control reads the engine's answers where the engine's behaviour is not documented.
// Each rule sits in one function here, so it is easy to change once the engine is known.

#include <string_view>

#include <QString>

#include "engine/EngineTransfer.h"

// Whether an answer that begins with these bytes is plainly not HTTP: they cannot begin the
// status line "HTTP/" (letters in any case, as libcurl reads it). Assumes the engine, like
// every HTTP/1.x server, begins each answer with its status line: bytes that cannot begin one
// (an SSH or TLS greeting, another text protocol) come from another program on the port, which
// cannot have taken the line. An answer that begins as HTTP and breaks later may be the
// engine's. No bytes at all tell nothing, so they are not plainly anything.
bool PlainlyNotHttp(std::string_view answerStart);

enum class CommandFate {
    Taken,    // status 200 with the body "OK" (surrounding white space aside)
    Refused,  // a 4xx status: the engine did not act on the command
    Failed,   // anything else: it may or may not have acted on it
};

// Any 4xx status is a refusal: the engine says it did not act on the request, so the line
// may be sent once more, on a fresh session, without reaching the engine twice. The engine's
// answer to an unknown or expired session is not documented; 400, 401, 403, 404 and 410 are
// all plausible. A 5xx status or a 200 with a body other than OK says nothing about whether
// the line was acted on, so it is never sent again.
CommandFate JudgeCommandAnswer(const EngineHttpResult& result);

// Whether a line that was not taken may have reached the engine.
enum class LineReach {
    DidNotReach,     // nothing of it went out, or the engine refused it
    MayHaveReached,  // it went out in full and no clear answer came back
    Reached,         // the engine answered it, with something other than OK
};

// A 4xx answer is a refusal (see above) and a 200 is the engine's own answer to the line.
// Without an HTTP answer the line may have reached the engine once it went out in full
// (EngineHttpResult::requestSent), however the answer then broke, unless that answer was
// plainly not HTTP (PlainlyNotHttp): then another program has the port.
LineReach JudgeLineReach(const EngineHttpResult& result);

enum class PollFate {
    Answered,     // poll again (status 200, or the engine held the poll for our whole wait)
    Failed,       // no answer (refused, closed, never connected ...): poll again after a
                  // growing pause
    SessionOver,  // the engine no longer serves this session: stop polling it
};

// The engine's own interface polls again after status 200 and stops for good on any other
// status, so the engine expects nothing more of a session after one; whether it even still
// knows it is not documented. A poll that went out and was held for all of our wait is
// polled again at once; every other poll without an HTTP answer is tried again later.
PollFate JudgePollAnswer(const EngineHttpResult& result);

// KAI_CLIENT_DETACH, and KAI_CLIENT_STATUS with empty text, end the interface's session, as
// the engine's own interface reads them (with or without the trailing ';').
bool EndsSession(const QString& record);
