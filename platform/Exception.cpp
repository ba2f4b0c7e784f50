#include "platform/Exception.h"

#include <utility>

Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

EUnencodableText::EUnencodableText(const QStringList& characters)
    : Exception(QStringLiteral("The line cannot be sent: it contains characters that Shift-JIS "
                               "cannot hold: %1")
                    .arg(characters.join(QStringLiteral(" ")))) {}
