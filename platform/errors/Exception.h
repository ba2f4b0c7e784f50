#pragma once
// The program's error classes. Failures are raised as exceptions and shown by the
// application's standard error display; a message is Unicode so it can name any character.

#include <exception>

#include <QByteArray>
#include <QString>
#include <QStringList>

class Exception : public std::exception {
  public:
    explicit Exception(QString message);
    const QString& Message() const { return message_; }
    // The class name that the fatal error box shows beside the message.
    virtual const char* ClassName() const { return "Exception"; }
    const char* what() const noexcept override { return utf8_.constData(); }

  private:
    QString message_;
    QByteArray utf8_;
};

// A text holds characters that code page 932 cannot hold, so it cannot become program text.
// The code that refuses the text words the message; Characters() names each such character
// once, in order.
class EUnencodableText : public Exception {
  public:
    EUnencodableText(QString message, QStringList characters);
    const QStringList& Characters() const { return characters_; }
    const char* ClassName() const override { return "EUnencodableText"; }

  private:
    QStringList characters_;
};

// An index outside a list.
class EListError : public Exception {
  public:
    using Exception::Exception;
    // "List index out of bounds (index)", in the player's language.
    static EListError IndexOutOfBounds(qsizetype index);
    const char* ClassName() const override { return "EListError"; }
};
