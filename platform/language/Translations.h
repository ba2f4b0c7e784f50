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

// Installs the program's catalogue for ProgramLanguage() into the application object, which
// must exist, for its lifetime. Qt's own texts wait for InstallQtTranslations.
void InstallTranslations();

// Installs Qt's catalogue for ProgramLanguage() into the application object for its lifetime,
// once: while it is installed, later calls do nothing. None of Qt's texts is on the
// window, so this waits until one is about to be shown or read out.
void InstallQtTranslations();
