#pragma once
// The application-events component: offered every key press of the application (auto
// repeats included) before the focused control sees it. A handler that sets Handled
// consumes the key; an error inside it is shown and leaves the key unconsumed.

#include <functional>

#include <QObject>

class QKeyEvent;

using TShortCutEvent = std::function<void(const QKeyEvent& Msg, bool& Handled)>;

class TApplicationEvents : public QObject {
  public:
    explicit TApplicationEvents(QObject* owner);
    ~TApplicationEvents() override;

    TShortCutEvent OnShortCut;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// True when `watched` is where a key press is first delivered (the focused widget, else the
// active window) rather than a parent it propagates to.
bool IsFirstKeyReceiver(const QObject* watched);
