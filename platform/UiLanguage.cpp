#include "platform/UiLanguage.h"

#include <algorithm>

#include <QStringList>

#include "platform/EnvironmentLocale.h"

namespace {

// "ja_JP.UTF-8@variant" -> "ja". Split by hand: a regular expression here was compiled (and
// its matcher generated) at every start, 0.4 MiB before the window's first frame.
QString LanguageOf(const QString& locale) {
    const auto separator = std::find_if(locale.begin(), locale.end(), [](QChar c) {
        return c == u'_' || c == u'.' || c == u'@' || c == u'-';
    });
    return QStringView(locale.begin(), separator).trimmed().toString().toLower();
}

// Only these exact names; "C.UTF-8" is a locale of its own, under which LANGUAGE counts.
bool IsCLocale(const QString& locale) {
    return locale == QLatin1String("C") || locale == QLatin1String("POSIX");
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
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"),
            EnvironmentLocaleExists()};
}

QString UiLanguage(const LanguageVariables& variables,
                   const std::function<bool(const QString& language)>& hasCatalogue) {
    const QString messages = MessagesLocale(variables);
    if (IsCLocale(messages)) {
        return {};
    }
    const QStringList choices =
        variables.language.isEmpty()
            ? QStringList{messages}
            : variables.language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& choice : choices) {
        if (IsCLocale(choice)) {
            return {};
        }
        QString language = LanguageOf(choice);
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
