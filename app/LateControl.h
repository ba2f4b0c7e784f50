#pragma once
// A control of the window that its first frame does not show, built the first time the
// window's code reaches for it or when Build is called (once that frame is on screen),
// whichever comes first.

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

    Control* Build() {
        if (build_) {
            const std::function<Control*()> build = std::exchange(build_, nullptr);
            control_ = build();
        }
        return control_;
    }

  private:
    std::function<Control*()> build_;
    Control* control_ = nullptr;
};
