#include "engine/EngineSession.h"

#include <chrono>
#include <utility>

#include "engine/CommandTranslation.h"

EngineSession::EngineSession(const EngineAddress& address, AttachedHandler attached)
    : client_(address), attached_(std::move(attached)) {}

// A line has kEngineRequestTimeoutMs in all, however many requests it takes (attach,
// command, attach again, command again): the window waits for it.
std::optional<EngineFailure> EngineSession::Send(const QString& command) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kEngineRequestTimeoutMs);
    const auto remainingMs = [&deadline] {
        return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     deadline - std::chrono::steady_clock::now())
                                     .count());
    };
    if (sessionId_.empty()) {
        if (std::optional<EngineFailure> failure = Attach(remainingMs())) {
            return failure;
        }
    }
    EngineHttpResult result = client_.Command(CommandFormBody(sessionId_, command), remainingMs());
    if (MeansSessionUnknown(result)) {
        if (std::optional<EngineFailure> failure = Attach(remainingMs())) {
            return failure;
        }
        result = client_.Command(CommandFormBody(sessionId_, command), remainingMs());
    }
    if (IsOkAnswer(result)) {
        return std::nullopt;
    }
    return DescribeEngineFailure(client_.Authority(), result);
}

void EngineSession::Reattach(const std::string& lostSessionId) {
    if (!sessionId_.empty() && sessionId_ == lostSessionId) {
        Attach(kEngineRequestTimeoutMs);  // a failure leaves it to the next line
    }
}

void EngineSession::Detach() {
    if (!sessionId_.empty()) {
        client_.Detach(sessionId_);
        sessionId_.clear();
    }
}

std::optional<EngineFailure> EngineSession::Attach(long timeoutMs) {
    sessionId_.clear();
    if (timeoutMs <= 0) {
        return DescribeEngineFailure(client_.Authority(), {EngineHttpError::Timeout, {}, 0, {}});
    }
    const EngineHttpResult result = client_.Attach(&sessionId_, timeoutMs);
    if (result.error != EngineHttpError::None || result.status != 200) {
        return DescribeEngineFailure(client_.Authority(), result);
    }
    if (sessionId_.empty()) {
        return DescribeBadSessionId(client_.Authority(), result);
    }
    attached_(sessionId_);
    return std::nullopt;
}

bool MeansSessionUnknown(const EngineHttpResult& result) {
    return result.error == EngineHttpError::None && result.status == 404;
}
