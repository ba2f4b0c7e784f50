/*
 * Times another program's window over its own XCB connection. The constructor subscribes to the
 * root window's child events, and ready_ stays false if a step fails. Drain then takes events in
 * order: a creation attaches a damage object, the first map of such a window selects it, and each
 * later damage report on it moves drawn_ forward.
 */
#include "bench/FirstFrameWatch.h"

#include <cstdlib>
#include <memory>

#include <xcb/damage.h>

namespace {

using Reply = std::unique_ptr<void, decltype(&std::free)>;

}  // namespace

FirstFrameWatch::FirstFrameWatch() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_)) {
        return;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    if (!damage || !damage->present) {
        return;
    }
    // The server assigns extension event codes at run time, so this one can't be a constant.
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    // The extension must be told the client's version before anything else.
    const Reply version(xcb_damage_query_version_reply(
                            connection_, xcb_damage_query_version(connection_, 1, 1), nullptr),
                        &std::free);
    if (!version) {
        return;
    }
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screenNumber && screen.rem; ++i) {
        xcb_screen_next(&screen);
    }
    // New top-level windows are children of the root when no window manager runs.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const Reply error(xcb_request_check(connection_, xcb_change_window_attributes_checked(
                                                         connection_, screen.data->root,
                                                         XCB_CW_EVENT_MASK, &mask)),
                      &std::free);
    // A checked request yields null on success.
    ready_ = !error;
}

FirstFrameWatch::~FirstFrameWatch() {
    // xcb_connect returns an object even when it fails, so there is one to release here in every
    // case.
    xcb_disconnect(connection_);
}

int FirstFrameWatch::Descriptor() const {
    return xcb_get_file_descriptor(connection_);
}

void FirstFrameWatch::Reset() {
    // Events still queued from the previous program are used up first; otherwise they would count
    // towards the next one.
    Drain();
    created_.clear();
    shown_ = XCB_NONE;
    mapped_.reset();
    drawn_.reset();
}

void FirstFrameWatch::Watch(xcb_window_t window) {
    // An input-only window cannot be drawn into; the server's refusal comes back as an error
    // event, which Drain ignores. The damage object goes away with the window.
    xcb_damage_create(connection_, xcb_generate_id(connection_), window,
                      XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // XCB buffers requests; unflushed, this one could reach the server after the program has
    // drawn.
    xcb_flush(connection_);
    created_.insert(window);
}

void FirstFrameWatch::Drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const Reply owned(event, &std::free);
        const Clock::time_point now = Clock::now();
        // The top bit marks events sent by another client and is not part of the code.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            Watch(reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
        } else if (type == XCB_MAP_NOTIFY) {
            const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            if (!mapped_ && created_.count(window)) {
                mapped_ = now;
                shown_ = window;
            }
        } else if (type == damageEvent_) {
            const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
            // shown_ is XCB_NONE until the map, so earlier damage is passed over.
            if (damage->drawable == shown_) {
                drawn_ = now;
            }
        }
    }
}
