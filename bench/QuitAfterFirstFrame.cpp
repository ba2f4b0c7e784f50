// Built into the benchmark's copies of Pallorin and of the floor, never into the program: the
// message loop ends once a window's first frame is on screen. Installed while the application
// object is constructed, so neither program's own code knows of it.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace {

class QuitAfterFirstFrame : public QObject {
  public:
    using QObject::QObject;

    // A window paints while it handles its first expose; a zero-timer set here fires after.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            qApp->removeEventFilter(this);
        }
        return false;
    }
};

void InstallQuitAfterFirstFrame() {
    qApp->installEventFilter(new QuitAfterFirstFrame(qApp));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallQuitAfterFirstFrame)
