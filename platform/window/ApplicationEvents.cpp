/*
 * Filters the whole application's key presses and offers them to OnShortCut before the focused
 * widget gets them.
 */
#include "platform/window/ApplicationEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/window/ErrorDisplay.h"

// Qt passes an ignored key press on to the parent widgets, and the filter sees each delivery;
// matching only the first target keeps OnShortCut from running again for the same press.
bool IsFirstKeyReceiver(const QObject* watched) {
    const QWidget* target = QApplication::focusWidget();
    if (!target) {
        target = QApplication::activeWindow();
    }
    return watched == target;
}

TApplicationEvents::TApplicationEvents(QObject* owner) : QObject(owner) {
    qApp->installEventFilter(this);
}

TApplicationEvents::~TApplicationEvents() {
    qApp->removeEventFilter(this);
}

bool TApplicationEvents::eventFilter(QObject* watched, QEvent* event) {
    // A modal box (the error display) runs its own loop; keys typed there are its own.
    if (event->type() != QEvent::KeyPress || !OnShortCut || !IsFirstKeyReceiver(watched) ||
        QApplication::activeModalWidget()) {
        return false;
    }
    bool handled = false;
    // When the barrier reports failure the key still goes on to the widget, whatever handled
    // holds.
    if (!ExceptionBarrier([&] { OnShortCut(*static_cast<QKeyEvent*>(event), handled); })) {
        return false;
    }
    return handled;
}
