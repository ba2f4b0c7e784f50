// The frame a window's size constraints allow for, and the maximum height a window with a
// fixed height tells the desktop.
#include <gtest/gtest.h>

#include "platform/window/WindowSizeHints.h"

namespace {

// On Wayland Qt knows a frame only where it draws it, and tells the compositor sizes without
// it while the compositor measures the window with it; on X11 the window manager adds its own.
TEST(WindowSizeHints, MaximumHeightCoversTheFrameOnlyWhereQtDrawsIt) {
    const struct {
        const char* platform;
        int frameHeight;
        int told;
    } cases[] = {
        {"wayland", 33, 140},  // Qt's own title bar and border (GNOME)
        {"wayland", 0, 107},   // the compositor's title bar (KDE Plasma, sway)
        {"wayland-egl", 33, 140}, {"xcb", 33, 107},  // the window manager's frame
        {"offscreen", 0, 107},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.platform);
        EXPECT_EQ(MaximumHeightToTell(107, c.frameHeight, QString::fromLatin1(c.platform)), c.told);
    }
}

// A frame as Qt measures it: on X11 without _NET_FRAME_EXTENTS, from the frame window around
// the contents. mutter 48 makes that window 29 pixels wide and sizes it only later; a
// minimum width reckoned from it (562 outer pixels less a frame of -536) held the window at
// 1098 pixels, wider than the screen.
TEST(WindowSizeHints, AFrameNotYetSizedCountsAsNone) {
    const struct {
        const char* what;
        QMargins margins;  // left, top, right, bottom
        QSize frame;
    } cases[] = {
        {"KWin 6's borders and title bar", {1, 36, 1, 1}, {2, 37}},
        {"a title bar only", {0, 41, 0, 0}, {0, 41}},
        {"none", {0, 0, 0, 0}, {0, 0}},
        {"29 pixels wide around 565", {14, 39, 29 - 565 - 14, 69 - 107 - 39}, {0, 0}},
        {"sized in width only", {14, 39, 14, 69 - 107 - 39}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FrameSize(c.margins), c.frame);
    }
}

}  // namespace
