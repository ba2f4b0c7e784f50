/*
 * Turns the outcome of one HTTP request, or one record from the engine, into a verdict the caller
 * can act on. The functions keep no state and judge from the transfer error, the status, the body
 * and whether the request went out in full.
 */
#include "engine/EngineAnswers.h"

#include <algorithm>
#include <cctype>

#include <QByteArray>
#include <QStringList>

bool PlainlyNotHttp(std::string_view answerStart) {
    constexpr std::string_view kStatusLineStart = "HTTP/";
    // Compares just the bytes received so far: "ht" may still become a status line, while "SSH-"
    // already differs at its first byte.
    const size_t compared = std::min(answerStart.size(), kStatusLineStart.size());
    return compared > 0 &&
           !std::equal(answerStart.begin(), answerStart.begin() + compared,
                       kStatusLineStart.begin(), [](char got, char wanted) {
                           return std::toupper(static_cast<unsigned char>(got)) == wanted;
                       });
}

CommandFate JudgeCommandAnswer(const EngineHttpResult& result) {
    if (result.error != EngineHttpError::None) {
        return CommandFate::Failed;
    }
    if (result.status == 200 && QByteArray::fromStdString(result.body).trimmed() == "OK") {
        return CommandFate::Taken;
    }
    if (result.status >= 400 && result.status < 500) {
        return CommandFate::Refused;
    }
    return CommandFate::Failed;
}

LineReach JudgeLineReach(const EngineHttpResult& result) {
    if (result.error == EngineHttpError::None) {
        if (result.status == 200) {
            return LineReach::Reached;
        }
        return result.status >= 400 && result.status < 500 ? LineReach::DidNotReach
                                                           : LineReach::MayHaveReached;
    }
    // NotHttp is tested before requestSent counts, so a line sent in full to another program is
    // still DidNotReach.
    if (result.error == EngineHttpError::NotHttp || !result.requestSent) {
        return LineReach::DidNotReach;
    }
    return LineReach::MayHaveReached;
}

PollFate JudgePollAnswer(const EngineHttpResult& result) {
    switch (result.error) {
        case EngineHttpError::None:
            return result.status == 200 ? PollFate::Answered : PollFate::SessionOver;
        case EngineHttpError::Timeout:
            // Held for all of our wait, which is no fault; one that never went out is.
            return result.requestSent ? PollFate::Answered : PollFate::Failed;
        default:
            return PollFate::Failed;
    }
}

bool EndsSession(const QString& record) {
    // split gives at least one field even for an empty record, so front() is valid.
    // "KAI_CLIENT_STATUS;" gives a second, empty field and "KAI_CLIENT_STATUS" gives none; both
    // end the session.
    const QStringList fields = record.split(QLatin1Char(';'));
    const QString& name = fields.front();
    return name == QLatin1String("KAI_CLIENT_DETACH") ||
           (name == QLatin1String("KAI_CLIENT_STATUS") &&
            (fields.size() < 2 || fields[1].isEmpty()));
}
