/*
 * Turns failed result codes and dispatch exception records into C++ exceptions with a readable
 * message. OleCheck serves ordinary calls, while RaiseDispatchError serves Invoke and takes its
 * text from DispatchErrorMessage.
 */
#include "platform/com/OleErrors.h"

#include <utility>

#include <QCoreApplication>

#include "platform/com/SysErrorMessage.h"

EOleSysError::EOleSysError(HRESULT errorCode)
    : EOleSysError(OleSysErrorMessage(errorCode), errorCode) {}

EOleSysError::EOleSysError(const QString& message, HRESULT errorCode)
    : EOleError(message), errorCode_(errorCode) {}

EOleException::EOleException(const QString& message, HRESULT errorCode, QString source,
                             QString helpFile, uint32_t helpContext)
    : EOleSysError(message, errorCode),
      source_(std::move(source)),
      helpFile_(std::move(helpFile)),
      helpContext_(helpContext) {}

EIntfCastError::EIntfCastError()
    : Exception(QCoreApplication::translate("OleErrors", "Interface not supported")) {}

// Returns the error instead of throwing it; the throw is left to the caller.
EOleError ControlActivationError() {
    return EOleError(
        QCoreApplication::translate("OleErrors", "The control could not be activated"));
}

void OleCheck(HRESULT result) {
    // S_FALSE is 1, so it passes as success; only negative codes throw.
    if (FAILED(result)) {
        throw EOleSysError(result);
    }
}

QString DispatchErrorMessage(HRESULT status, const EXCEPINFO& info) {
    if (status != DISP_E_EXCEPTION) {
        return OleSysErrorMessage(status);
    }
    // A description that trims to nothing gives way to the text for info.scode, because status
    // says only that the control raised an exception.
    const QString description = TrimErrorText(info.bstrDescription);
    return description.isEmpty() ? OleSysErrorMessage(info.scode) : description;
}

void RaiseDispatchError(HRESULT status, const EXCEPINFO& info) {
    const QString message = DispatchErrorMessage(status, info);
    if (status == DISP_E_EXCEPTION) {
        // The error carries info.scode, the control's own code, since status is just
        // DISP_E_EXCEPTION here.
        throw EOleException(message, info.scode, info.bstrSource, info.bstrHelpFile,
                            info.dwHelpContext);
    }
    throw EOleSysError(message, status);
}
