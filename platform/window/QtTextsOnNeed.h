#pragma once
// Qt's own texts in the player's language, loaded the first time one of them can be seen or
// heard rather than before the window's first frame: a context menu, or the role names a
// screen reader hears, which Qt's accessibility bridge words once, as it starts. The error
// display loads them itself for a message box's buttons.

#include <QAccessible>
#include <QObject>

class TQtTextsOnNeed : public QObject, public QAccessible::ActivationObserver {
  public:
    // Watches the application object, which must exist and outlive this.
    TQtTextsOnNeed();
    ~TQtTextsOnNeed() override;
    TQtTextsOnNeed(const TQtTextsOnNeed&) = delete;
    TQtTextsOnNeed& operator=(const TQtTextsOnNeed&) = delete;

    void accessibilityActiveChanged(bool active) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
