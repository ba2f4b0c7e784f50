#pragma once
// The language the program speaks, chosen from the environment as gettext chooses it. The
// locale of messages is named by LC_ALL, LC_MESSAGES or LANG (the first that is set), and is
// C when the system lacks a locale the environment names. When it is exactly C or POSIX (or,
// where glibc is 2.39 or newer, C with a character set, "C.UTF-8") the program speaks English,
// the language it is written in. Otherwise LANGUAGE, when set, is the
// list of choices, first choice first, and the locale of messages is not consulted; when
// LANGUAGE is not set, the locale of messages is the one choice. A choice that is a locale
// alias (LocaleAliases.h) is the locale it stands for. The first choice the program has a
// catalogue for wins; C or POSIX in the list, English, or the end of the list mean English.

#include <functional>

#include <QString>

#include "platform/language/LocaleAliases.h"

struct LanguageVariables {
    QString language;    // LANGUAGE
    QString lcAll;       // LC_ALL
    QString lcMessages;  // LC_MESSAGES
    QString lang;        // LANG
    // Whether the system has every locale the environment names (setlocale(LC_ALL, "")
    // succeeds); when it does not, the program runs in the C locale.
    bool localeExists = true;
    LocaleAliases aliases{};  // the system's
    // Whether "C.UTF-8" and the like count as C, in the locale and in LANGUAGE's list, as for
    // gettext from glibc 2.39 on.
    bool cWithCharacterSetIsC = false;

    static LanguageVariables FromEnvironment();
};

// The language code ("ja") of the chosen language; empty for English.
QString UiLanguage(const LanguageVariables& variables,
                   const std::function<bool(const QString& language)>& hasCatalogue);
