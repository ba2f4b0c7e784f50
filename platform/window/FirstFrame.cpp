#include "platform/window/FirstFrame.h"

#include <utility>

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Owned by the window, so it goes with it.
class FirstPaintWatch : public QObject {
  public:
    FirstPaintWatch(QWidget& window, std::function<void()> step)
        : QObject(&window), step_(std::move(step)) {
        window.installEventFilter(this);
    }

  protected:
    // The window paints while it handles its first expose and hands the frame to the display
    // right after; a zero timer started here fires once that is done.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                step_();
                deleteLater();
            });
        }
        return false;
    }

  private:
    std::function<void()> step_;
};

}  // namespace

void AfterFirstFrame(QWidget& window, std::function<void()> step) {
    new FirstPaintWatch(window, std::move(step));
}
