#include "platform/language/UiLanguage.h"

#include <gnu/libc-version.h>

#include <algorithm>
#include <cstdio>

#include <QStringList>

#include "platform/language/EnvironmentLocale.h"

namespace {

// "ja_JP.UTF-8@variant" -> "ja". As gettext reads a name: the language is matched to a
// catalogue's as it is written, so "JA" and "ja-JP" name none. Split by hand: a regular
// expression here was compiled (and its matcher generated) at every start, 0.4 MiB before the
// window's first frame.
QString LanguageOf(const QString& locale) {
    const auto separator = std::find_if(
        locale.begin(), locale.end(), [](QChar c) { return c == u'_' || c == u'.' || c == u'@'; });
    return QStringView(locale.begin(), separator).toString();
}

// Exactly these names, and "C.<character set>" where gettext takes it for C.
bool IsCLocale(const QString& locale, bool cWithCharacterSetIsC) {
    return locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
           (cWithCharacterSetIsC && locale.startsWith(QLatin1String("C.")));
}

// glibc's gettext takes "C.UTF-8" and the like for C from version 2.39 on.
bool GettextTakesCWithCharacterSetForC() {
    int major = 0;
    int minor = 0;
    return std::sscanf(gnu_get_libc_version(), "%d.%d", &major, &minor) == 2 &&
           (major > 2 || (major == 2 && minor >= 39));
}

QString MessagesLocale(const LanguageVariables& variables) {
    if (!variables.localeExists) {
        return QStringLiteral("C");
    }
    for (const QString* name : {&variables.lcAll, &variables.lcMessages, &variables.lang}) {
        if (!name->isEmpty()) {
            return *name;
        }
    }
    return QStringLiteral("C");
}

}  // namespace

LanguageVariables LanguageVariables::FromEnvironment() {
    return {qEnvironmentVariable("LANGUAGE"),    qEnvironmentVariable("LC_ALL"),
            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"),
            EnvironmentLocaleExists(),           LocaleAliases::FromSystem(),
            GettextTakesCWithCharacterSetForC()};
}

QString UiLanguage(const LanguageVariables& variables,
                   const std::function<bool(const QString& language)>& hasCatalogue) {
    const QString messages = MessagesLocale(variables);
    if (IsCLocale(messages, variables.cWithCharacterSetIsC)) {
        return {};
    }
    const QStringList choices =
        variables.language.isEmpty()
            ? QStringList{messages}
            : variables.language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& choice : choices) {
        if (IsCLocale(choice, variables.cWithCharacterSetIsC)) {
            return {};
        }
        QString language = LanguageOf(variables.aliases.Expand(choice));
        // The program's texts are English: English needs no catalogue, so choosing it ends the
        // search as a catalogue of English would.
        if (language == QLatin1String("en")) {
            return {};
        }
        if (hasCatalogue(language)) {
            return language;
        }
    }
    return {};
}
