/*
 * After the base class's handling, selects the text on Tab or setFocus(), but not when a popup
 * closes.
 */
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
