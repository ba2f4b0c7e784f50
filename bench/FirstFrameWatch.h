#pragma once
// Watches an X display from outside the program under test: when its top-level window is
// mapped, and when the X server last reported drawing into that window (the DAMAGE
// extension). For a program that quits right after its first frame, that last drawing is
// the first frame; the server's own clearing at the map comes before it.

#include <chrono>
#include <optional>
#include <set>

#include <xcb/xcb.h>

class FirstFrameWatch {
  public:
    using Clock = std::chrono::steady_clock;

    FirstFrameWatch();  // connects to $DISPLAY; check Ready()
    ~FirstFrameWatch();
    FirstFrameWatch(const FirstFrameWatch&) = delete;
    FirstFrameWatch& operator=(const FirstFrameWatch&) = delete;

    bool Ready() const { return ready_; }
    // The connection's file descriptor, to wait on with poll().
    int Descriptor() const;
    // Forgets the windows and moments of the previous program.
    void Reset();
    // Reads every event that has arrived; what they tell is stamped with the current time.
    void Drain();

    std::optional<Clock::time_point> Mapped() const { return mapped_; }
    // The last drawing into the mapped window.
    std::optional<Clock::time_point> Drawn() const { return drawn_; }

  private:
    void Watch(xcb_window_t window);

    xcb_connection_t* connection_ = nullptr;
    bool ready_ = false;
    uint8_t damageEvent_ = 0;  // the event code of DamageNotify on this display
    std::set<xcb_window_t> created_;
    xcb_window_t shown_ = XCB_NONE;
    std::optional<Clock::time_point> mapped_;
    std::optional<Clock::time_point> drawn_;
};
