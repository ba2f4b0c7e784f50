#include "engine/EngineFailure.h"

namespace {

inline constexpr qsizetype kQuotedAnswerChars = 40;

QString Unreachable(const std::string& authority, const char* cause) {
    return QStringLiteral("Cannot reach the engine at %1: %2")
        .arg(QString::fromStdString(authority), QString::fromLatin1(cause));
}

QString NotTaken(const std::string& authority, const QString& cause) {
    return QStringLiteral("The engine at %1 did not take the line: %2")
        .arg(QString::fromStdString(authority), cause);
}

QString QuotedAnswer(const std::string& body) {
    QString text = QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size()));
    text = text.left(kQuotedAnswerChars).simplified();
    return text.isEmpty() ? QStringLiteral("it gave an empty answer")
                          : QStringLiteral("it answered \"%1\"").arg(text);
}

}  // namespace

EngineFailure DescribeEngineFailure(const std::string& authority, const EngineHttpResult& result) {
    switch (result.error) {
        case EngineHttpError::None:
            if (result.status != 200) {
                return {HTTP_E_STATUS_UNEXPECTED,
                        NotTaken(authority,
                                 QStringLiteral("it answered HTTP status %1").arg(result.status))};
            }
            return {HTTP_E_STATUS_UNEXPECTED, NotTaken(authority, QuotedAnswer(result.body))};
        case EngineHttpError::Refused:
            return {WSAECONNREFUSED_HR, Unreachable(authority, "connection refused")};
        case EngineHttpError::Unreachable:
            return {WSAEHOSTUNREACH_HR, Unreachable(authority, "the host is unreachable")};
        case EngineHttpError::HostNotFound:
            return {WSAHOST_NOT_FOUND_HR, Unreachable(authority, "the host name is unknown")};
        case EngineHttpError::Timeout:
            return {WSAETIMEDOUT_HR, Unreachable(authority, "no answer in time")};
        case EngineHttpError::ConnectionLost:
            return {WSAECONNRESET_HR, Unreachable(authority, "the connection was closed")};
        case EngineHttpError::TooLarge:
            return {HTTP_E_STATUS_UNEXPECTED,
                    NotTaken(authority, QStringLiteral("its answer was too large"))};
        case EngineHttpError::Other:
            break;
    }
    return {E_FAIL, Unreachable(authority, result.detail.c_str())};
}

EngineFailure DescribeCommandFailure(const std::string& authority, const EngineHttpResult& result) {
    const auto mayNotHaveArrived = [&authority](HRESULT code, const char* cause) {
        return EngineFailure{
            code, QStringLiteral("The line may not have arrived: the engine at %1 %2")
                      .arg(QString::fromStdString(authority), QString::fromLatin1(cause))};
    };
    switch (result.error) {
        case EngineHttpError::ConnectionLost:
            return mayNotHaveArrived(WSAECONNRESET_HR, "closed the connection without answering");
        case EngineHttpError::Timeout:
            return mayNotHaveArrived(WSAETIMEDOUT_HR, "gave no answer in time");
        default:
            return DescribeEngineFailure(authority, result);
    }
}

EngineFailure DescribeBadSessionId(const std::string& authority, const EngineHttpResult& result) {
    return {
        HTTP_E_STATUS_UNEXPECTED,
        NotTaken(
            authority,
            QStringLiteral("%1 where a session number belongs").arg(QuotedAnswer(result.body)))};
}
