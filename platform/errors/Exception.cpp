/*
 * Builds the program's exceptions, wording the list-index message in the player's language.
 */
#include "platform/errors/Exception.h"

#include <utility>

#include <QCoreApplication>

// message_ is declared before utf8_, so it is already filled when toUtf8() reads it.
Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}

EUnencodableText::EUnencodableText(QString message, QStringList characters)
    : Exception(std::move(message)), characters_(std::move(characters)) {}

EListError EListError::IndexOutOfBounds(qsizetype index) {
    return EListError(
        QCoreApplication::translate("EListError", "List index out of bounds (%1)").arg(index));
}
