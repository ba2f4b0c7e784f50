#include "platform/window/QtTextsOnNeed.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/language/Translations.h"

TQtTextsOnNeed::TQtTextsOnNeed() {
    QCoreApplication::instance()->installEventFilter(this);
    // The bridge tells its observers before it words the role names.
    QAccessible::installActivationObserver(this);
}

TQtTextsOnNeed::~TQtTextsOnNeed() {
    QAccessible::removeActivationObserver(this);
}

void TQtTextsOnNeed::accessibilityActiveChanged(bool active) {
    if (active) {
        InstallQtTranslations();
    }
}

// Before the widget under the pointer (or the focus, for the menu key) builds its menu.
bool TQtTextsOnNeed::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        InstallQtTranslations();
    }
    return false;
}
