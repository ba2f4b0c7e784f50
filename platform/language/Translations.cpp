#include "platform/language/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>

#include "platform/language/UiLanguage.h"

namespace {

QString CatalogueFile(const QString& language) {
    return QStringLiteral(":/i18n/pallorin_%1.qm").arg(language);
}

}  // namespace

QString ProgramLanguage() {
    return UiLanguage(LanguageVariables::FromEnvironment(), [](const QString& language) {
        return QFile::exists(CatalogueFile(language));
    });
}

std::vector<std::unique_ptr<QTranslator>> LoadCatalogues(const QString& language) {
    const std::pair<QString, QString> files[] = {
        {CatalogueFile(language), QString()},
        {QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath)},
    };
    std::vector<std::unique_ptr<QTranslator>> catalogues;
    for (const auto& [file, folder] : files) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(file, folder)) {
            catalogues.push_back(std::move(translator));
        }
    }
    return catalogues;
}

void InstallTranslations() {
    const QString language = ProgramLanguage();
    if (language.isEmpty()) {
        return;
    }
    for (std::unique_ptr<QTranslator>& catalogue : LoadCatalogues(language)) {
        catalogue->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(catalogue.release());
    }
}
