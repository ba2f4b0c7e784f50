#pragma once
// Locale names that stand for others ("japanese" for "ja_JP.eucJP"), from the system's alias
// file, /usr/share/locale/locale.alias, as glibc reads it for setlocale and for gettext: a
// line holds a name and what it stands for, separated by blanks; a line whose first character
// past the blanks is '#' is a comment, and so is the rest of a line after its second word.
// Names match without regard to the case of their ASCII letters. A system without the file
// has no aliases (Debian's `locales` package brings it; `locales-all` alone does not).

#include <QByteArrayView>
#include <QHash>
#include <QString>

class LocaleAliases {
  public:
    LocaleAliases() = default;
    explicit LocaleAliases(QByteArrayView aliasFile);

    static LocaleAliases FromSystem();

    // What `name` stands for, or `name` itself when it is no alias. Expanded once, as glibc
    // does: the name an alias stands for is not looked up again.
    QString Expand(const QString& name) const;

  private:
    QHash<QString, QString> aliases_;  // by the name with its ASCII letters in lower case
};
