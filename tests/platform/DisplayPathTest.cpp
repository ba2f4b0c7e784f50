// Which display plugin the program asks Qt for when the player chose none, and that a plugin
// the player chose is never overridden.
#include <gtest/gtest.h>

#include "platform/DisplayPath.h"

namespace {

// The answer is "xcb;wayland" when four things hold together: the player named no platform,
// DISPLAY is set, WAYLAND_DISPLAY or the session type points to Wayland, and one colon-separated
// entry of the desktop name equals GNOME in any letter case. "GNOME-Classic:GNOME" passes through
// its second entry, while "GNOME-Flashback" has no such entry and leaves the choice to Qt.
TEST(DisplayPath, GnomeOnWaylandGoesThroughXWaylandUnlessThePlayerChose) {
    const QStringList program{QStringLiteral("PallorinWindow")};
    const QStringList platformArgument{QStringLiteral("PallorinWindow"),
                                       QStringLiteral("-platform"), QStringLiteral("wayland")};
    // The first row meets all the conditions, and the rows that expect an empty answer each break
    // one of them, so a failing row points to the condition that went wrong.
    const struct {
        const char* what;
        DisplaySession session;  // QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY,
                                 // XDG_SESSION_TYPE, XDG_CURRENT_DESKTOP, command line
        const char* chosen;      // empty: Qt's own choice
    } cases[] = {
        {"GNOME on Wayland", {"", ":0", "wayland-0", "wayland", "GNOME", program}, "xcb;wayland"},
        {"Ubuntu's GNOME",
         {"", ":0", "wayland-0", "wayland", "ubuntu:GNOME", program},
         "xcb;wayland"},
        {"GNOME Classic",
         {"", ":0", "wayland-0", "wayland", "GNOME-Classic:GNOME", program},
         "xcb;wayland"},
        {"desktop named in small letters",
         {"", ":0", "wayland-0", "", "gnome", program},
         "xcb;wayland"},
        {"Wayland known by the session type alone",
         {"", ":0", "", "wayland", "GNOME", program},
         "xcb;wayland"},
        {"GNOME without XWayland", {"", "", "wayland-0", "wayland", "GNOME", program}, ""},
        {"GNOME on X11", {"", ":0", "", "x11", "GNOME", program}, ""},
        {"KDE Plasma on Wayland", {"", ":0", "wayland-0", "wayland", "KDE", program}, ""},
        {"sway", {"", ":0", "wayland-1", "wayland", "sway", program}, ""},
        {"a desktop whose name only contains GNOME",
         {"", ":0", "wayland-0", "wayland", "GNOME-Flashback", program},
         ""},
        {"no desktop named", {"", ":0", "wayland-0", "wayland", "", program}, ""},
        {"the player chose Wayland",
         {"wayland", ":0", "wayland-0", "wayland", "GNOME", program},
         ""},
        {"the player chose X11", {"xcb", ":0", "wayland-0", "wayland", "GNOME", program}, ""},
        {"the player chose on the command line",
         {"", ":0", "wayland-0", "wayland", "GNOME", platformArgument},
         ""},
        {"Qt's two-dash spelling",
         {"", ":0", "wayland-0", "wayland", "GNOME", {"PallorinWindow", "--platform", "wayland"}},
         ""},
        {"-platform without a name is no choice",
         {"", ":0", "wayland-0", "wayland", "GNOME", {"PallorinWindow", "-platform"}},
         "xcb;wayland"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole string is compared, so the order counts: Qt tries the listed platforms from
        // left to right, and X11 has to come first with Wayland as the fallback. A null and an
        // empty QString compare equal, so either is accepted as no preference.
        EXPECT_EQ(PreferredDisplayPlatform(c.session), QString::fromLatin1(c.chosen));
    }
}

}  // namespace
