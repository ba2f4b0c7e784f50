/*
 * Sends command lines over a session that is opened on demand and kept between lines. Send uses
 * the id in sessionId_, or has Attach fill it, then posts the line and judges the answer. An empty
 * sessionId_ means no session, and changed_ hears of each change.
 */
#include "engine/EngineSession.h"

#include <chrono>
#include <utility>

#include "engine/CommandTranslation.h"
#include "engine/EngineAnswers.h"

EngineSession::EngineSession(const EngineAddress& address, SessionHandler changed)
    : client_(address), changed_(std::move(changed)) {}

// A line has kEngineRequestTimeoutMs in all, however many requests it takes (attach,
// command, attach again, command again): the window waits for it. After any failure the
// session is dropped, so no failure outlives the line it happened to.
std::optional<EngineFailure> EngineSession::Send(const QString& command) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kEngineRequestTimeoutMs);
    const auto remainingMs = [&deadline] {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     deadline - std::chrono::steady_clock::now())
                                     .count());
    };
    for (bool firstTry = true;; firstTry = false) {
        if (sessionId_.empty()) {
            if (std::optional<EngineHttpResult> failed = Attach(remainingMs())) {
                return DescribeAttachFailure(client_.Authority(), *failed, !firstTry);
            }
        }
        const EngineHttpResult result =
            client_.Command(CommandFormBody(sessionId_, command), remainingMs());
        const CommandFate fate = JudgeCommandAnswer(result);
        if (fate == CommandFate::Taken) {
            return std::nullopt;
        }
        Drop();
        // Only a refusal on the first pass loops; sessionId_ is empty by now, so the second pass
        // attaches afresh. A second refusal returns, which bounds the loop at two passes.
        if (fate != CommandFate::Refused || !firstTry) {
            return DescribeCommandFailure(client_.Authority(), result);
        }
    }
}

void EngineSession::Forget(const std::string& endedSessionId) {
    // The poller queues its notice, so it can arrive after a new attach; comparing ids keeps a
    // late one from dropping the newer session.
    if (!sessionId_.empty() && sessionId_ == endedSessionId) {
        Drop();
    }
}

std::optional<EngineHttpResult> EngineSession::Attach(long timeoutMs) {
    EngineHttpResult result = client_.Attach(&sessionId_, timeoutMs);
    // The id alone decides success, whatever status the result carries.
    if (sessionId_.empty()) {
        return result;
    }
    changed_(sessionId_);
    return std::nullopt;
}

void EngineSession::Drop() {
    sessionId_.clear();
    changed_(sessionId_);
}
