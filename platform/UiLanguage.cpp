#include "platform/UiLanguage.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// "ja_JP.UTF-8@variant" -> "ja".
QString LanguageOf(const QString& locale) {
    static const QRegularExpression separators(QStringLiteral("[_.@-]"));
    return locale.section(separators, 0, 0).trimmed().toLower();
}

bool IsPlainLocale(const QString& language) {
    return language.isEmpty() || language == QLatin1String("c") ||
           language == QLatin1String("posix");
}

}  // namespace

LanguageVariables LanguageVariables::FromEnvironment() {
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG")};
}

QString UiLanguage(const LanguageVariables& variables,
                   const std::function<bool(const QString& language)>& hasCatalogue) {
    QString messages = variables.lcAll;
    if (messages.isEmpty()) {
        messages = variables.lcMessages;
    }
    if (messages.isEmpty()) {
        messages = variables.lang;
    }
    if (IsPlainLocale(LanguageOf(messages))) {
        return {};
    }
    QStringList choices = variables.language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    choices << messages;
    for (const QString& choice : choices) {
        QString language = LanguageOf(choice);
        if (language == QLatin1String("en")) {
            return {};
        }
        if (!IsPlainLocale(language) && hasCatalogue(language)) {
            return language;
        }
    }
    return {};
}
