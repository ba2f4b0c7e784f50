/*
 * Picks the interface language from the environment, then installs the program's own catalogue for
 * it, followed by Qt's.
 */
#include "platform/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/UiLanguage.h"

namespace {

// The existence check and the load share this path: "ja" gives ":/i18n/pallorin_ja.qm".
QString CatalogueFile(const QString& language) {
    return QStringLiteral(":/i18n/pallorin_%1.qm").arg(language);
}

// The application object owns a translator that loads; one that fails is deleted at once and never
// installed.
void Install(const QString& file, const QString& folder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace

QString ProgramLanguage() {
    return UiLanguage(LanguageVariables::FromEnvironment(), [](const QString& language) {
        return QFile::exists(CatalogueFile(language));
    });
}

void InstallTranslations() {
    const QString language = ProgramLanguage();
    if (language.isEmpty()) {
        return;
    }
    Install(CatalogueFile(language), QString());
    Install(QStringLiteral("qtbase_") + language,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}
