/*
 * Exceptions keep their message both as a QString and as UTF-8.
 */
#include "platform/Exception.h"

#include <utility>

// utf8_ is converted from message_, so message_ must be declared first.
Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

EUnencodableText::EUnencodableText(QString message, QStringList characters)
    : Exception(std::move(message)), characters_(std::move(characters)) {}
