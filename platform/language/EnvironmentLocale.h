#pragma once
// The locale the environment names (LC_ALL, then each category's LC_ variable, then LANG), as
// setlocale(LC_ALL, "") would set it, read without setting it: the program's own locale is
// Qt's to set.

#include <QByteArray>

// Whether the system has every locale the environment names. When it lacks one,
// setlocale(LC_ALL, "") changes nothing and the program runs in the C locale.
bool EnvironmentLocaleExists();

// The character set of that locale as nl_langinfo(CODESET) names it ("UTF-8", "EUC-JP"); the
// C locale's ("ANSI_X3.4-1968") when the system lacks the locale.
QByteArray EnvironmentCodeset();
