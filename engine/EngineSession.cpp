#include "engine/EngineSession.h"

#include <utility>

#include "engine/CommandTranslation.h"

EngineSession::EngineSession(const EngineAddress& address, AttachedHandler attached)
    : client_(address), attached_(std::move(attached)) {}

std::optional<EngineFailure> EngineSession::Send(const QString& command) {
    if (sessionId_.empty()) {
        if (std::optional<EngineFailure> failure = Attach()) {
            return failure;
        }
    }
    EngineHttpResult result = client_.Command(CommandFormBody(sessionId_, command));
    if (MeansSessionUnknown(result)) {
        if (std::optional<EngineFailure> failure = Attach()) {
            return failure;
        }
        result = client_.Command(CommandFormBody(sessionId_, command));
    }
    if (IsOkAnswer(result)) {
        return std::nullopt;
    }
    return DescribeEngineFailure(client_.Authority(), result);
}

void EngineSession::Detach() {
    if (!sessionId_.empty()) {
        client_.Detach(sessionId_);
        sessionId_.clear();
    }
}

std::optional<EngineFailure> EngineSession::Attach() {
    sessionId_.clear();
    const EngineHttpResult result = client_.Attach(&sessionId_);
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
    return result.error == EngineHttpError::None && result.status >= 400 && result.status < 500;
}
