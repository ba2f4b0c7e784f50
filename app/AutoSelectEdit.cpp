#include "app/AutoSelectEdit.h"

#include <QFocusEvent>

void TAutoSelectEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
        case Qt::MouseFocusReason:
        case Qt::ActiveWindowFocusReason:
        case Qt::PopupFocusReason:
            break;
        default:
            selectAll();
    }
}

void TAutoSelectEdit::inputMethodEvent(QInputMethodEvent* event) {
    QLineEdit::inputMethodEvent(event);
    composition_ = event->preeditString();
    compositionLook_.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        // A selection is a place in the committed text, which changes; the rest is about
        // the composition itself.
        if (attribute.type != QInputMethodEvent::Selection) {
            compositionLook_.append(attribute);
        }
    }
    if (forgetHistoryAfterComposition_ && composition_.isEmpty()) {
        forgetHistoryAfterComposition_ = false;
        const int cursor = cursorPosition();
        setText(text());
        setCursorPosition(cursor);
    }
}

// The text goes as an input method's replacement would take it, so the composition is
// neither committed nor cancelled. A selection would be removed before the replacement and
// move the cursor it counts from.
void TAutoSelectEdit::EmptyKeepingComposition() {
    deselect();
    QInputMethodEvent removal(composition_, compositionLook_);
    removal.setCommitString(QString(), -cursorPosition(), static_cast<int>(text().size()));
    inputMethodEvent(&removal);
}

void TAutoSelectEdit::EmptyForgettingHistory() {
    if (composition_.isEmpty()) {
        setText(QString());
        return;
    }
    EmptyKeepingComposition();
    forgetHistoryAfterComposition_ = true;
}
