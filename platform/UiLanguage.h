#pragma once
// The language the program speaks, chosen from the environment as every desktop program
// chooses it: LANGUAGE (a list, first choice first), then the locale of messages from LC_ALL,
// LC_MESSAGES or LANG. The C and POSIX locales, and languages without a catalogue, speak
// English, the language the program is written in.

#include <functional>

#include <QString>

struct LanguageVariables {
    QString language;    // LANGUAGE
    QString lcAll;       // LC_ALL
    QString lcMessages;  // LC_MESSAGES
    QString lang;        // LANG

    static LanguageVariables FromEnvironment();
};

// The language code ("ja") of the first choice that has a catalogue; empty for English.
// As gettext does, LANGUAGE counts only when the locale of messages is not C or POSIX, and a
// choice of English ends the search, since English needs no catalogue.
QString UiLanguage(const LanguageVariables& variables,
                   const std::function<bool(const QString& language)>& hasCatalogue);
