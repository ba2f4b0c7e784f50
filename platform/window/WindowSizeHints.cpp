#include "platform/window/WindowSizeHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

QSize FrameSize(const QMargins& margins) {
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0) {
        return {0, 0};
    }
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

QSize FrameSize(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle == nullptr ? QSize(0, 0) : FrameSize(handle->frameMargins());
}

int MaximumHeightToTell(int clientHeight, int frameHeight, const QString& platform) {
    return platform.startsWith(QLatin1String("wayland")) ? clientHeight + frameHeight
                                                         : clientHeight;
}

void SetFixedClientHeight(QWidget& window, int clientHeight) {
    window.setFixedHeight(clientHeight);
    QWindow* handle = window.windowHandle();
    if (handle == nullptr) {
        return;
    }
    const int told = MaximumHeightToTell(clientHeight, FrameSize(window).height(),
                                         QGuiApplication::platformName());
    if (told != handle->maximumHeight()) {
        handle->setMaximumHeight(told);
    }
}
