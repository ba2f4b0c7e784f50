/*
 * Fixes a widget's height, then corrects the maximum height of its native window when the display
 * plugin is a Wayland one.
 */
#include "platform/WindowSizeHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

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
    // This must come after setFixedHeight, which puts the bare client height back as the maximum.
    // With 200 of contents and 30 of frame, Wayland is told 230.
    const int told =
        MaximumHeightToTell(clientHeight, window.frameGeometry().height() - window.height(),
                            QGuiApplication::platformName());
    if (told != handle->maximumHeight()) {
        handle->setMaximumHeight(told);
    }
}
