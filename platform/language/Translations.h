#pragma once
// The program's texts and Qt's own (the message box's buttons, the context menu of the
// message box) in the player's language. The program's catalogues are compiled into it under
// ":/i18n"; Qt's come from Qt's translations folder (Debian's qt6-translations-l10n).

#include <memory>
#include <vector>

#include <QString>
#include <QTranslator>

// The language chosen from the environment among the program's catalogues; empty for English.
QString ProgramLanguage();

// The program's catalogue and Qt's for `language` ("ja"), those that exist.
std::vector<std::unique_ptr<QTranslator>> LoadCatalogues(const QString& language);

// Installs the catalogues of ProgramLanguage() into the application object, which must exist,
// for its lifetime.
void InstallTranslations();
