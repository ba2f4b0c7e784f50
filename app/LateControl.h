#pragma once
// A control of the window that is never shown, built the first time the window's code reaches
// for it: the hidden address box, with its line edit, completer and list view, would add more
// than a megabyte of Qt's code to the start-up's memory for a value read at the first send.

#include <functional>
#include <utility>

template <class Control>
class TLateControl {
  public:
    TLateControl() = default;
    // `build` makes the control, owned by the window; it runs at most once.
    explicit TLateControl(std::function<Control*()> build) : build_(std::move(build)) {}

    Control* operator->() { return Build(); }
    Control& operator*() { return *Build(); }

  private:
    Control* Build() {
        if (build_) {
            const std::function<Control*()> build = std::exchange(build_, nullptr);
            control_ = build();
        }
        return control_;
    }

    std::function<Control*()> build_;
    Control* control_ = nullptr;
};
