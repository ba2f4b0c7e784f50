/*
 * Converts a line to program text, and rewords a refused conversion as a translated message naming
 * the characters at fault.
 */
#include "chat/ChatLineText.h"

#include <QCoreApplication>
#include <QStringList>

#include "platform/errors/Exception.h"

AnsiString ChatLineText(const WideString& line) {
    try {
        return WideToAnsi(line);
    } catch (const EUnencodableText& refused) {
        // Same exception type, so handlers still match and can read the characters without parsing
        // the message.
        throw EUnencodableText(
            QCoreApplication::translate("ChatLineText",
                                        "The line cannot be sent: it contains characters that "
                                        "Shift-JIS cannot hold: %1")
                .arg(refused.Characters().join(QLatin1Char(' '))),
            refused.Characters());
    }
}
