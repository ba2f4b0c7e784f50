#include "platform/window/ModalBoxFocus.h"

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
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

bool Minimised(const QWindow* window) {
    return window != nullptr && (window->windowStates() & Qt::WindowMinimized);
}

// Asks the X11 window manager to activate `window` as the player's own act (a pager's
// request), which KWin grants where it turns down the application's own (ModalBoxFocus.h).
void ActivateForThePlayer(const QWindow& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Qt's offscreen plugin answers as X11 without a connection.
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) {
        return;
    }
    static const char kName[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    if (atom == nullptr) {
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = atom->atom;
    message.data.data32[0] = 2;  // source: the player's own act
    message.data.data32[1] = XCB_CURRENT_TIME;
    std::free(atom);
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// While the box is open: the X11 keyboard focus arriving on another window of the program.
class BlockedWindowFocus : public QAbstractNativeEventFilter {
  public:
    explicit BlockedWindowFocus(QDialog& box) : box_(box) {
        qGuiApp->installNativeEventFilter(this);
    }
    ~BlockedWindowFocus() override { qGuiApp->removeNativeEventFilter(this); }
    BlockedWindowFocus(const BlockedWindowFocus&) = delete;
    BlockedWindowFocus& operator=(const BlockedWindowFocus&) = delete;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* /*result*/) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_FOCUS_IN) {
            return false;
        }
        const auto* focus = static_cast<const xcb_focus_in_event_t*>(message);
        if (focus->mode == XCB_NOTIFY_MODE_GRAB || focus->mode == XCB_NOTIFY_MODE_UNGRAB ||
            focus->detail == XCB_NOTIFY_DETAIL_POINTER || !box_.isVisible()) {
            return false;
        }
        for (const QWindow* window : QGuiApplication::topLevelWindows()) {
            if (window->handle() != nullptr && window->winId() == focus->event &&
                !OpensFrom(window, box_.windowHandle())) {
                ActivateForThePlayer(*box_.windowHandle());
            }
        }
        return false;
    }

  private:
    QDialog& box_;
};

}  // namespace

void ExecKeepingKeyboard(QDialog& box) {
    const QObject whileRunning;  // ends the connections on return
    QObject::connect(
        qGuiApp, &QGuiApplication::focusWindowChanged, &whileRunning, [&box](QWindow* focused) {
            if (focused == nullptr || !box.isVisible() || OpensFrom(focused, box.windowHandle())) {
                return;
            }
            box.raise();
            box.activateWindow();
        });
    box.winId();
    const BlockedWindowFocus blockedWindowFocus(box);
    // The title bar Qt draws minimises the box itself: the widget never hears of it (Qt's
    // Wayland plugin reports the state without it), the window does. A box minimised along
    // with its window (KWin on X11 minimises a modal box's window with it) stays with it, and
    // comes back with it.
    QWindow* owner = box.windowHandle()->transientParent();
    bool minimised = false;
    QObject::connect(
        box.windowHandle(), &QWindow::windowStateChanged, &whileRunning,
        [&box, &minimised, owner](Qt::WindowState state) {
            if (state != Qt::WindowMinimized || minimised) {
                return;
            }
            // The window's own state may come in just after the box's.
            QMetaObject::invokeMethod(
                &box,
                [&box, &minimised, owner] {
                    if (!minimised && !Minimised(owner) && Minimised(box.windowHandle())) {
                        minimised = true;
                        box.hide();
                    }
                },
                Qt::QueuedConnection);
        });
    if (owner != nullptr) {
        QObject::connect(owner, &QWindow::windowStateChanged, &whileRunning,
                         [&box](Qt::WindowState state) {
                             if (state != Qt::WindowMinimized && box.isVisible()) {
                                 box.setWindowState(Qt::WindowNoState);
                                 box.raise();
                                 box.activateWindow();
                             }
                         });
    }
    do {
        minimised = false;
        box.setWindowState(Qt::WindowNoState);
        box.exec();
    } while (minimised);
    // The window's state may come in just after the box was taken as minimised on its own and
    // opened again (KWin on X11), which then shows without its window: closing it brings the
    // window back with the keyboard.
    if (Minimised(owner)) {
        owner->showNormal();
        owner->requestActivate();
        ActivateForThePlayer(*owner);
    }
}
