#include "platform/com/SysErrorMessage.h"

#include <cstdint>

namespace {

struct MessageEntry {
    HRESULT code;
    const char* text;
};

// Written as full sentences, the way a message table stores them; the trimming rule takes off
// the final stop.
constexpr MessageEntry kMessages[] = {
    {E_NOTIMPL, "Not implemented."},
    {E_NOINTERFACE, "No such interface supported."},
    {E_POINTER, "Invalid pointer."},
    {E_FAIL, "Unspecified error."},
    {E_INVALIDARG, "The parameter is incorrect."},
    {REGDB_E_CLASSNOTREG, "Class not registered."},
    {OLE_E_NOCONNECTION, "There is no connection for this connection ID."},
    {CONNECT_E_NOCONNECTION, "There is no connection for this cookie."},
    {CONNECT_E_CANNOTCONNECT, "Cannot connect to this event interface."},
    {DISP_E_MEMBERNOTFOUND, "Member not found."},
    {DISP_E_TYPEMISMATCH, "Type mismatch."},
    {DISP_E_EXCEPTION, "Exception occurred."},
    {DISP_E_BADPARAMCOUNT, "Invalid number of parameters."},
};

bool IsTrimmedEnding(QChar c) {
    return c.unicode() <= u' ' || c.unicode() == 0x7F || c == QLatin1Char('.');
}

}  // namespace

QString TrimErrorText(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && IsTrimmedEnding(text.at(end - 1))) {
        --end;
    }
    return text.left(end);
}

QString SysErrorMessage(HRESULT code) {
    for (const MessageEntry& entry : kMessages) {
        if (entry.code == code) {
            return TrimErrorText(QString::fromUtf8(entry.text));
        }
    }
    return QString();
}

QString OleErrorText(HRESULT code) {
    const QString digits =
        QStringLiteral("%1").arg(static_cast<uint32_t>(code), 8, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("OLE error ") + digits;
}

QString OleSysErrorMessage(HRESULT code) {
    const QString text = SysErrorMessage(code);
    return text.isEmpty() ? OleErrorText(code) : text;
}
