#pragma once
// The program's texts and Qt's own (the message box's buttons, the context menu of the
// message box) in the player's language. The program's catalogues are compiled into it under
// ":/i18n"; Qt's come from Qt's translations folder (Debian's qt6-translations-l10n).

#include <QString>

// The language chosen from the environment among the program's catalogues; empty for English.
QString ProgramLanguage();

// Installs both catalogues for ProgramLanguage() into the application object, which must exist.
// A missing catalogue of Qt's leaves Qt's texts in English.
void InstallTranslations();
