#pragma once
// Text a person reads in a terminal, on standard error, in the character set of the locale the
// environment names, as gettext programs write it: a terminal under ja_JP.eucJP reads EUC-JP,
// one under ja_JP.UTF-8 UTF-8. Qt writes UTF-8 whatever the locale.

#include <QByteArray>
#include <QString>

// `text` in `codeset` (a name iconv knows, as nl_langinfo(CODESET) gives it). A character the
// codeset cannot hold becomes '?'. For UTF-8, and for a codeset iconv does not know, UTF-8.
QByteArray InCodeset(const QString& text, const QByteArray& codeset);

// Writes `line` and a line break to standard error, in the environment's codeset.
void WriteTerminalLine(const QString& line);
