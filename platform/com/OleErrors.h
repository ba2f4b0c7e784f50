#pragma once
// Errors of the component-object layer and the control host.

#include <cstdint>

#include <QString>

#include "platform/com/Dispatch.h"
#include "platform/com/HResult.h"
#include "platform/errors/Exception.h"

// A failure of the layer without a result code, as when a control cannot be activated.
class EOleError : public Exception {
  public:
    using Exception::Exception;
    const char* ClassName() const override { return "EOleError"; }
};

// A failed call, with its result code.
class EOleSysError : public EOleError {
  public:
    // The message is the system text for the code, else the generic text.
    explicit EOleSysError(HRESULT errorCode);
    EOleSysError(const QString& message, HRESULT errorCode);
    const char* ClassName() const override { return "EOleSysError"; }
    HRESULT ErrorCode() const { return errorCode_; }

  private:
    HRESULT errorCode_;
};

// An exception a control reported from a dispatch call, with what it said about it. Only the
// message is shown; the rest travels with the error.
class EOleException : public EOleSysError {
  public:
    EOleException(const QString& message, HRESULT errorCode, QString source, QString helpFile,
                  uint32_t helpContext);
    const char* ClassName() const override { return "EOleException"; }
    const QString& Source() const { return source_; }
    const QString& HelpFile() const { return helpFile_; }
    uint32_t HelpContext() const { return helpContext_; }

  private:
    QString source_;
    QString helpFile_;
    uint32_t helpContext_;
};

// An object did not give an interface the program needs of it.
class EIntfCastError : public Exception {
  public:
    EIntfCastError();
    const char* ClassName() const override { return "EIntfCastError"; }
};

// The error raised when in-place activation leaves the control without an in-place object.
EOleError ControlActivationError();

// Raises EOleSysError for a failure code; does nothing on success.
void OleCheck(HRESULT result);

// The message for a failed IDispatch::Invoke: for DISP_E_EXCEPTION the control's description,
// trimmed, else the text for the control's own code; for any other code the text for it.
QString DispatchErrorMessage(HRESULT status, const EXCEPINFO& info);

// Raises the error for a failed IDispatch::Invoke: EOleException carrying the control's code,
// source and help reference for DISP_E_EXCEPTION, EOleSysError otherwise.
[[noreturn]] void RaiseDispatchError(HRESULT status, const EXCEPINFO& info);
