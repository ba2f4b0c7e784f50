/*
 * Turns a failed request into what the player is told: an HRESULT, a translated sentence and
 * whether the line may have reached the engine. The three Describe functions are the entry points,
 * for a failed attach, a failed command and a libcurl that could not be loaded. CodeOf picks the
 * HRESULT from the transfer error alone, while the sentence also depends on the stage of the send
 * and on the status. The sentence and the LineReach value have to agree, because the player
 * decides from them whether to send the line again.
 */
#include "engine/EngineFailure.h"

#include <QCoreApplication>

namespace {

// Counts UTF-16 units of the decoded text, not bytes of the body.
inline constexpr qsizetype kQuotedAnswerChars = 40;

// The start of an answer as the player may read it, on one line.
QString Quoted(const std::string& body) {
    // Decoding comes before the cut, so the cut cannot fall inside a UTF-8 sequence. White space
    // is collapsed after it, so the quote may end up shorter than the limit: 30 letters followed
    // by 20 line breaks give just the 30 letters.
    return QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size()))
        .left(kQuotedAnswerChars)
        .simplified();
}

// The switch has no default, so a compiler that checks enum switches can point out a new error
// that has no code yet. Other leaves the switch and gets E_FAIL.
HRESULT CodeOf(const EngineHttpResult& result) {
    switch (result.error) {
        case EngineHttpError::Refused:
            return WSAECONNREFUSED_HR;
        case EngineHttpError::Unreachable:
            return WSAEHOSTUNREACH_HR;
        case EngineHttpError::HostNotFound:
            return WSAHOST_NOT_FOUND_HR;
        case EngineHttpError::ConnectTimeout:
        case EngineHttpError::Timeout:
            return WSAETIMEDOUT_HR;
        case EngineHttpError::ConnectionLost:
            return WSAECONNRESET_HR;
        // None means that an HTTP answer did arrive, but not the one wanted: a 503 and a 200 with
        // the wrong body both get this code.
        case EngineHttpError::None:
        case EngineHttpError::NotHttp:
        case EngineHttpError::Unreadable:
            return HTTP_E_STATUS_UNEXPECTED;
        case EngineHttpError::Other:
            break;
    }
    return E_FAIL;
}

// A request that left nothing the engine could act on: no connection, or not the engine.
QString NothingSent(const QString& at, const EngineHttpResult& result) {
    // Used for a failed first attach and for a command that JudgeLineReach rates DidNotReach. None
    // does not arrive here, as both callers deal with it first.
    switch (result.error) {
        case EngineHttpError::Refused:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line did not reach the engine: the connection to %1 was refused, so "
                       "the engine is probably not running")
                .arg(at);
        case EngineHttpError::Unreachable:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line did not reach the engine: %1 cannot be reached from this computer")
                .arg(at);
        case EngineHttpError::HostNotFound:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line did not reach the engine: the host name in %1 is unknown")
                .arg(at);
        case EngineHttpError::ConnectTimeout:
            return QCoreApplication::translate("EngineFailure",
                                               "The line did not reach the engine: %1 did not "
                                               "accept the connection in time")
                .arg(at);
        case EngineHttpError::NotHttp:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line did not reach the engine: something on %1 answered, but not as "
                       "the engine does")
                .arg(at);
        // Comes from a command that was not sent in full; FirstAttachFailure has its own text for
        // a timeout.
        case EngineHttpError::Timeout:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line did not reach the engine: its time ran out before all of it was "
                       "sent to %1")
                .arg(at);
        // For a command this covers ConnectionLost, Unreadable and Other with requestSent false.
        // For a first attach it is Other, and the sentence holds even if that request went out,
        // since an attach does not carry the line.
        default:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line did not reach the engine: the connection to %1 failed before the "
                       "line was sent")
                .arg(at);
    }
}

// The attach request has an empty body and comes before the line, so every text here can say that
// the line did not reach the engine, even when the engine itself answered. Errors that are not
// about an answer to the attach go on to NothingSent.
QString FirstAttachFailure(const QString& at, const EngineHttpResult& result) {
    switch (result.error) {
        case EngineHttpError::None:
            // A status other than 200 is reported by number. What is left is a 200 whose body was
            // not a session number, so this must not be called for an attach that succeeded.
            if (result.status != 200) {
                return QCoreApplication::translate(
                           "EngineFailure",
                           "The line did not reach the engine: the engine at %1 answered the "
                           "request for a session with HTTP status %2")
                    .arg(at)
                    .arg(result.status);
            }
            // Both values go into one arg call, which fills the places in a single pass. With
            // chained calls, a "%2" inside the first value would be taken for a place to fill.
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line did not reach the engine: the engine at %1 answered the request "
                       "for a session with \"%2\" instead of a session number")
                .arg(at, Quoted(result.body));
        case EngineHttpError::Timeout:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line did not reach the engine: the engine at %1 did not answer the "
                       "request for a session in time")
                .arg(at);
        case EngineHttpError::ConnectionLost:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line did not reach the engine: the engine at %1 closed the connection "
                       "without answering the request for a session")
                .arg(at);
        case EngineHttpError::Unreadable:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line did not reach the engine: the engine at %1 answered the request "
                       "for a session in a way that could not be read")
                .arg(at);
        default:
            return NothingSent(at, result);
    }
}

// Both facts: the engine refused the line, and the fresh session it then needed failed.
QString FreshAttachFailure(const QString& at, const EngineHttpResult& result) {
    // The line had gone out once before this attach, but a 4xx answer counts as not acted on, so
    // the texts may still say that it did not reach the engine.
    switch (result.error) {
        case EngineHttpError::None:
            if (result.status != 200) {
                return QCoreApplication::translate(
                           "EngineFailure",
                           "The engine at %1 refused the line and answered the request for a "
                           "fresh session with HTTP status %2, so the line did not reach it")
                    .arg(at)
                    .arg(result.status);
            }
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The engine at %1 refused the line and answered the request for a fresh "
                       "session with \"%2\" instead of a session number, so the line did not "
                       "reach it")
                .arg(at, Quoted(result.body));
        // Whether the connection or the answer timed out makes no difference to the sentence, and
        // CodeOf gives both the same HRESULT too.
        case EngineHttpError::ConnectTimeout:
        case EngineHttpError::Timeout:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The engine at %1 refused the line and did not answer the request for a "
                       "fresh session in time, so the line did not reach it")
                .arg(at);
        // The remaining errors share one sentence, while the HRESULT can still tell them apart,
        // such as WSAECONNREFUSED_HR for Refused and WSAECONNRESET_HR for ConnectionLost.
        default:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The engine at %1 refused the line, and the connection for a fresh session "
                       "failed, so the line did not reach it")
                .arg(at);
    }
}

// Called when JudgeLineReach says MayHaveReached, so each text asks the player to look at the
// engine's chat first: a second send could show the line twice.
QString MayHaveReached(const QString& at, const EngineHttpResult& result) {
    switch (result.error) {
        // The status here is neither 200 nor 4xx, for example 302 or 503; JudgeLineReach sorts
        // those two cases elsewhere.
        case EngineHttpError::None:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line may have reached the engine at %1, but it answered HTTP status "
                       "%2; look at the engine's chat before you send it again")
                .arg(at)
                .arg(result.status);
        case EngineHttpError::Timeout:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line may have reached the engine at %1, but there was no answer in "
                       "time; look at the engine's chat before you send it again")
                .arg(at);
        case EngineHttpError::ConnectionLost:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line may have reached the engine at %1, but it closed the connection "
                       "without answering; look at the engine's chat before you send it again")
                .arg(at);
        // Takes Unreadable and any other error after a request that went out in full. NotHttp does
        // not come here, because it is rated DidNotReach.
        default:
            return QCoreApplication::translate(
                       "EngineFailure",
                       "The line may have reached the engine at %1, but its answer could not be "
                       "read; look at the engine's chat before you send it again")
                .arg(at);
    }
}

}  // namespace

// The reach is fixed and not taken from JudgeLineReach, which would look at the attach request: an
// attach sent in full and then timed out would be rated MayHaveReached, although the line was not
// in it.
EngineFailure DescribeAttachFailure(const std::string& authority, const EngineHttpResult& result,
                                    bool afterRefusal) {
    const QString at = QString::fromStdString(authority);
    const HRESULT code = CodeOf(result);
    return {code, afterRefusal ? FreshAttachFailure(at, result) : FirstAttachFailure(at, result),
            LineReach::DidNotReach};
}

// Expects a command that was not taken. The body is not compared with "OK" here, so a 200 with
// "OK" would be described as a failure.
EngineFailure DescribeCommandFailure(const std::string& authority, const EngineHttpResult& result) {
    const QString at = QString::fromStdString(authority);
    const LineReach reach = JudgeLineReach(result);
    switch (reach) {
        // This case means status 200, so the body is the useful part to quote and the number is
        // left out.
        case LineReach::Reached:
            return {CodeOf(result),
                    QCoreApplication::translate(
                        "EngineFailure",
                        "The engine at %1 answered the line with \"%2\" instead of OK, so it may "
                        "not have taken it; look at the engine's chat before you send it again")
                        .arg(at, Quoted(result.body)),
                    reach};
        case LineReach::MayHaveReached:
            return {CodeOf(result), MayHaveReached(at, result), reach};
        case LineReach::DidNotReach:
            break;
    }
    // With no transfer error, DidNotReach can mean nothing but a 4xx status. The sentence speaks
    // of a fresh session, so the caller must have attached again and repeated the line before it
    // asks for this text.
    if (result.error == EngineHttpError::None) {  // refused on a fresh session as well
        return {CodeOf(result),
                QCoreApplication::translate(
                    "EngineFailure",
                    "The engine at %1 refused the line, also on a fresh session: it answered HTTP "
                    "status %2")
                    .arg(at)
                    .arg(result.status),
                reach};
    }
    // What remains is NotHttp, or another transfer error with requestSent false.
    return {CodeOf(result), NothingSent(at, result), reach};
}

// No request can be made without libcurl, so DidNotReach is certain. The reason is placed inside
// brackets, so it should read as a phrase without a closing full stop.
EngineFailure DescribeMissingLibrary(const QString& why) {
    return {E_FAIL,
            QCoreApplication::translate(
                "EngineFailure",
                "The line did not reach the engine: the network library could not be loaded "
                "(%1)")
                .arg(why),
            LineReach::DidNotReach};
}
