#include "platform/ModalBoxFocus.h"

#include <QDialog>
#include <QGuiApplication>
#include <QWindow>

namespace {

// Windows opened from the box itself (its text's context menu) are not blocked by it.
bool OpensFrom(const QWindow* window, const QWindow* box) {
    for (; window != nullptr;
         window = window->transientParent() ? window->transientParent() : window->parent()) {
        if (window == box) {
            return true;
        }
    }
    return false;
}

}  // namespace

void ExecKeepingKeyboard(QDialog& box) {
    const QObject whileRunning;  // ends both connections on return
    QObject::connect(
        qGuiApp, &QGuiApplication::focusWindowChanged, &whileRunning, [&box](QWindow* focused) {
            if (focused == nullptr || !box.isVisible() || OpensFrom(focused, box.windowHandle())) {
                return;
            }
            box.raise();
            box.activateWindow();
        });
    // The title bar Qt draws minimises the window itself: the widget never hears of it (Qt's
    // Wayland plugin reports the state without it), the window does.
    box.winId();
    bool minimised = false;
    QObject::connect(box.windowHandle(), &QWindow::windowStateChanged, &whileRunning,
                     [&box, &minimised](Qt::WindowState state) {
                         if (state == Qt::WindowMinimized && !minimised) {
                             minimised = true;
                             QMetaObject::invokeMethod(
                                 &box, [&box] { box.hide(); }, Qt::QueuedConnection);
                         }
                     });
    do {
        minimised = false;
        box.setWindowState(Qt::WindowNoState);
        box.exec();
    } while (minimised);
}
