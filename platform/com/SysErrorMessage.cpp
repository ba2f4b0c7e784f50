/*
 * Turns a result code into display text by searching a small constant table from the top,
 * translating the entry found and stripping its ending. A code without an entry gives an empty
 * string, which OleSysErrorMessage takes as its cue to build the hexadecimal text instead. No
 * result is cached, so a call uses the translators installed at that moment.
 */
#include "platform/com/SysErrorMessage.h"

#include <cstdint>

#include <QCoreApplication>

namespace {

struct MessageEntry {
    HRESULT code;
    const char* text;
};

// Written as full sentences, the way a message table stores them; the trimming rule takes off
// the final stop. Translated on the way out, as a system's table is in the system's language.
constexpr MessageEntry kMessages[] = {
    {E_NOTIMPL, QT_TRANSLATE_NOOP("SysErrorMessage", "Not implemented.")},
    {E_NOINTERFACE, QT_TRANSLATE_NOOP("SysErrorMessage", "No such interface supported.")},
    {E_POINTER, QT_TRANSLATE_NOOP("SysErrorMessage", "Invalid pointer.")},
    {E_FAIL, QT_TRANSLATE_NOOP("SysErrorMessage", "Unspecified error.")},
    {E_INVALIDARG, QT_TRANSLATE_NOOP("SysErrorMessage", "The parameter is incorrect.")},
    {REGDB_E_CLASSNOTREG, QT_TRANSLATE_NOOP("SysErrorMessage", "Class not registered.")},
    {OLE_E_NOCONNECTION,
     QT_TRANSLATE_NOOP("SysErrorMessage", "There is no connection for this connection ID.")},
    {CONNECT_E_NOCONNECTION,
     QT_TRANSLATE_NOOP("SysErrorMessage", "There is no connection for this cookie.")},
    {CONNECT_E_CANNOTCONNECT,
     QT_TRANSLATE_NOOP("SysErrorMessage", "Cannot connect to this event interface.")},
    {DISP_E_MEMBERNOTFOUND, QT_TRANSLATE_NOOP("SysErrorMessage", "Member not found.")},
    {DISP_E_TYPEMISMATCH, QT_TRANSLATE_NOOP("SysErrorMessage", "Type mismatch.")},
    {DISP_E_EXCEPTION, QT_TRANSLATE_NOOP("SysErrorMessage", "Exception occurred.")},
    {DISP_E_BADPARAMCOUNT, QT_TRANSLATE_NOOP("SysErrorMessage", "Invalid number of parameters.")},
};

bool IsTrimmedEnding(QChar c) {
    return c.unicode() <= u' ' || c.unicode() == 0x7F || c == QLatin1Char('.');
}

}  // namespace

QString TrimErrorText(const QString& text) {
    qsizetype end = text.size();
    // Stops at the first character from the end that has to stay: "Type mismatch.\r\n" loses three
    // characters, stops inside the text survive, and a text of nothing but such characters comes
    // out empty.
    while (end > 0 && IsTrimmedEnding(text.at(end - 1))) {
        --end;
    }
    return text.left(end);
}

QString SysErrorMessage(HRESULT code) {
    for (const MessageEntry& entry : kMessages) {
        if (entry.code == code) {
            // Translation comes before trimming because the lookup key is the whole sentence with
            // its stop. The context must equal the one in the table's QT_TRANSLATE_NOOP entries,
            // or no translation is found.
            return TrimErrorText(QCoreApplication::translate("SysErrorMessage", entry.text));
        }
    }
    return QString();
}

QString OleErrorText(HRESULT code) {
    // Upper-casing is applied to the digits alone, before they are inserted, so the translated
    // wording keeps its case. Code 1 gives "00000001".
    const QString digits =
        QStringLiteral("%1").arg(static_cast<uint32_t>(code), 8, 16, QLatin1Char('0')).toUpper();
    return QCoreApplication::translate("SysErrorMessage", "OLE error %1").arg(digits);
}

QString OleSysErrorMessage(HRESULT code) {
    const QString text = SysErrorMessage(code);
    return text.isEmpty() ? OleErrorText(code) : text;
}
