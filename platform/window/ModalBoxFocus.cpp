#include "platform/window/ModalBoxFocus.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>
#include <QAbstractNativeEventFilter>
#include <QDialog>
#include <QEvent>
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

// The program's X11 connection; none on Wayland, nor on Qt's offscreen plugin, which answers
// as X11 without one.
xcb_connection_t* X11Connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

// Whether `window` is minimised by now. KWin on X11 minimises a modal box's window in the
// same step as the box, but Qt may hear of the box first: the X server already knows both
// (the window manager's iconic state).
bool MinimisedByNow(const QWindow* window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr || window == nullptr || window->handle() == nullptr) {
        return Minimised(window);
    }
    const xcb_atom_t wmState = Atom(connection, "WM_STATE");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), wmState,
                         wmState, 0, 1),
        nullptr);
    constexpr uint32_t kIconicState = 3;
    const bool iconic =
        reply != nullptr && xcb_get_property_value_length(reply) >= 4 &&
        *static_cast<const uint32_t*>(xcb_get_property_value(reply)) == kIconicState;
    std::free(reply);
    return iconic;
}

// Asks the X11 window manager to activate `window` as the player's own act (a pager's
// request), which KWin grants where it turns down the application's own (ModalBoxFocus.h).
void ActivateForThePlayer(const QWindow& window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) {
        return;
    }
    const xcb_atom_t activeWindow = Atom(connection, "_NET_ACTIVE_WINDOW");
    if (activeWindow == XCB_ATOM_NONE) {
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.winId());
    message.type = activeWindow;
    message.data.data32[0] = 2;  // source: the player's own act
    message.data.data32[1] = XCB_CURRENT_TIME;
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

// Whether `window` has been on the screen since Forget(): mutter on X11 may tell of a box
// that it has not shown yet as minimised (iconic while it maps it), which no player did.
class HasShown : public QObject {
  public:
    explicit HasShown(QWindow& window) : window_(window) { window_.installEventFilter(this); }

    explicit operator bool() const { return shown_; }
    void Forget() { shown_ = false; }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_.isExposed()) {
            shown_ = true;
        }
        return false;
    }

  private:
    QWindow& window_;
    bool shown_ = false;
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
    HasShown shown(*box.windowHandle());
    QObject::connect(
        box.windowHandle(), &QWindow::windowStateChanged, &whileRunning,
        [&box, &minimised, &shown, owner](Qt::WindowState state) {
            if (state != Qt::WindowMinimized || minimised || !shown) {
                return;
            }
            // The window's own state may come in just after the box's.
            QMetaObject::invokeMethod(
                &box,
                [&box, &minimised, owner] {
                    if (!minimised && !MinimisedByNow(owner) && Minimised(box.windowHandle())) {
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
        shown.Forget();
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
