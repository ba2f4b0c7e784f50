#pragma once
// For the start-up benchmark only: with PALLORIN_QUIT_AFTER_SHOWN=1 the message loop ends
// once the window's first frame is on screen. Header-only, so the benchmark's floor program
// uses the same hook without linking the program's libraries.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

class QuitAfterFirstFrame : public QObject {
  public:
    using QObject::QObject;

    // Call after show(): the window then has its native handle.
    static void InstallWhenAsked(QWidget& window) {
        if (qEnvironmentVariableIntValue("PALLORIN_QUIT_AFTER_SHOWN") == 1) {
            window.windowHandle()->installEventFilter(new QuitAfterFirstFrame(qApp));
        }
    }

    // The window paints while it handles its first expose; a zero-timer set here fires after.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            watched->removeEventFilter(this);
        }
        return false;
    }
};
