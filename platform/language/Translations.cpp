/*
 * Chooses a language from the environment, loads the matching catalogues and either hands them to
 * the caller or installs them into the application object. Both install functions work out the
 * language afresh and stop when it is empty, which stands for English. A catalogue that does not
 * load is passed over without an error.
 */
#include "platform/language/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>

#include "platform/language/UiLanguage.h"

namespace {

QString CatalogueFile(const QString& language) {
    return QStringLiteral(":/i18n/pallorin_%1.qm").arg(language);
}

// The catalogue `file` in `folder`; null when there is none.
std::unique_ptr<QTranslator> Catalogue(const QString& file, const QString& folder = QString()) {
    auto translator = std::make_unique<QTranslator>();
    return translator->load(file, folder) ? std::move(translator) : nullptr;
}

std::unique_ptr<QTranslator> ProgramCatalogue(const QString& language) {
    return Catalogue(CatalogueFile(language));
}

std::unique_ptr<QTranslator> QtCatalogue(const QString& language) {
    return Catalogue(QStringLiteral("qtbase_") + language,
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

// Qt's catalogue, once installed, is the application object's child of this name.
constexpr char kQtCatalogueName[] = "qtbase";

void InstallForApplication(std::unique_ptr<QTranslator> catalogue) {
    // installTranslator does not take ownership, so the application object becomes the parent, and
    // deletes the translator, before release gives up the pointer.
    catalogue->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(catalogue.release());
}

}  // namespace

QString ProgramLanguage() {
    // The test uses the path ProgramCatalogue loads from, so a language is chosen only when its
    // file is in the program.
    return UiLanguage(LanguageVariables::FromEnvironment(), [](const QString& language) {
        return QFile::exists(CatalogueFile(language));
    });
}

std::vector<std::unique_ptr<QTranslator>> LoadCatalogues(const QString& language) {
    std::vector<std::unique_ptr<QTranslator>> catalogues;
    // The program's catalogue comes before Qt's; either may be null and is then left out, so the
    // result holds none, one or two.
    std::unique_ptr<QTranslator> found[] = {ProgramCatalogue(language), QtCatalogue(language)};
    for (std::unique_ptr<QTranslator>& catalogue : found) {
        if (catalogue) {
            catalogues.push_back(std::move(catalogue));
        }
    }
    return catalogues;
}

void InstallTranslations() {
    const QString language = ProgramLanguage();
    if (language.isEmpty()) {
        return;
    }
    if (std::unique_ptr<QTranslator> own = ProgramCatalogue(language)) {
        InstallForApplication(std::move(own));
    }
}

void InstallQtTranslations() {
    if (QCoreApplication::instance()->findChild<QTranslator*>(QLatin1String(kQtCatalogueName),
                                                              Qt::FindDirectChildrenOnly)) {
        return;
    }
    const QString language = ProgramLanguage();
    if (language.isEmpty()) {
        return;
    }
    if (std::unique_ptr<QTranslator> qt = QtCatalogue(language)) {
        // The name is what the check at the top finds on later calls. It is set only on a loaded
        // catalogue, so after a failed load the next call tries again.
        qt->setObjectName(QLatin1String(kQtCatalogueName));
        InstallForApplication(std::move(qt));
    }
}
