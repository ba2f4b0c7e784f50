// The maximum height a window with a fixed height tells the desktop.
#include <gtest/gtest.h>

#include "platform/WindowSizeHints.h"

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

}  // namespace
