#pragma once
// The system message table: the text a result code stands for, as the error messages of the
// component-object layer show it.

#include <QString>

#include "platform/com/HResult.h"

// Removes trailing blanks, control characters and '.'; any other ending, a Japanese full stop
// included, stays.
QString TrimErrorText(const QString& text);

// The table's text for a code, trimmed; empty when the table has no text for it.
QString SysErrorMessage(HRESULT code);

// The text for a code the table does not know: "OLE error " and eight upper-case hex digits.
QString OleErrorText(HRESULT code);

// The table's text, else the generic text.
QString OleSysErrorMessage(HRESULT code);
