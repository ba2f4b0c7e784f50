// Which display plugin the program asks Qt for when the player chose none, and that a plugin
// the player chose is never overridden.
#include <gtest/gtest.h>

#include "platform/display/DisplayPath.h"

namespace {

// Below 6.8, so that in the first table the session and the command line decide, not the version.
const QVersionNumber kQt64(6, 4, 2);  // Debian 12's

// The request needs all of these at once: no platform chosen, a DISPLAY for XWayland, a Wayland
// session shown by WAYLAND_DISPLAY or XDG_SESSION_TYPE, and GNOME among the desktop's names. Qt
// tries the list in order, so "xcb;wayland" still leaves Wayland to fall back on when X does not
// answer.
TEST(DisplayPath, GnomeOnWaylandGoesThroughXWaylandBeforeQt68UnlessThePlayerChose) {
    const QStringList program{QStringLiteral("PallorinWindow")};
    const QStringList platformArgument{QStringLiteral("PallorinWindow"),
                                       QStringLiteral("-platform"), QStringLiteral("wayland")};
    // The desktop variable is a colon-separated list compared entry by entry, ignoring case:
    // "ubuntu:GNOME" holds the entry GNOME, while "GNOME-Flashback" is a single different entry.
    // The sessions are filled by position, so a value put in the wrong place would silently test
    // another variable.
    const struct {
        const char* what;
        DisplaySession session;  // QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY,
                                 // XDG_SESSION_TYPE, XDG_CURRENT_DESKTOP, command line, Qt
        const char* chosen;      // empty: Qt's own choice
    } cases[] = {
        {"GNOME on Wayland",
         {"", ":0", "wayland-0", "wayland", "GNOME", program, kQt64},
         "xcb;wayland"},
        {"Ubuntu's GNOME",
         {"", ":0", "wayland-0", "wayland", "ubuntu:GNOME", program, kQt64},
         "xcb;wayland"},
        {"GNOME Classic",
         {"", ":0", "wayland-0", "wayland", "GNOME-Classic:GNOME", program, kQt64},
         "xcb;wayland"},
        {"desktop named in small letters",
         {"", ":0", "wayland-0", "", "gnome", program, kQt64},
         "xcb;wayland"},
        {"Wayland known by the session type alone",
         {"", ":0", "", "wayland", "GNOME", program, kQt64},
         "xcb;wayland"},
        {"GNOME without XWayland", {"", "", "wayland-0", "wayland", "GNOME", program, kQt64}, ""},
        {"GNOME on X11", {"", ":0", "", "x11", "GNOME", program, kQt64}, ""},
        {"KDE Plasma on Wayland", {"", ":0", "wayland-0", "wayland", "KDE", program, kQt64}, ""},
        {"sway", {"", ":0", "wayland-1", "wayland", "sway", program, kQt64}, ""},
        {"a desktop whose name only contains GNOME",
         {"", ":0", "wayland-0", "wayland", "GNOME-Flashback", program, kQt64},
         ""},
        {"no desktop named", {"", ":0", "wayland-0", "wayland", "", program, kQt64}, ""},
        {"the player chose Wayland",
         {"wayland", ":0", "wayland-0", "wayland", "GNOME", program, kQt64},
         ""},
        {"the player chose X11",
         {"xcb", ":0", "wayland-0", "wayland", "GNOME", program, kQt64},
         ""},
        {"the player chose on the command line",
         {"", ":0", "wayland-0", "wayland", "GNOME", platformArgument, kQt64},
         ""},
        {"Qt's two-dash spelling",
         {"",
          ":0",
          "wayland-0",
          "wayland",
          "GNOME",
          {"PallorinWindow", "--platform", "wayland"},
          kQt64},
         ""},
        {"-platform without a name is no choice",
         {"", ":0", "wayland-0", "wayland", "GNOME", {"PallorinWindow", "-platform"}, kQt64},
         "xcb;wayland"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PreferredDisplayPlatform(c.session), QString::fromLatin1(c.chosen));
    }
}

// From Qt 6.8 a Wayland window fares as well on GNOME as through XWayland.
TEST(DisplayPath, GnomeOnWaylandStaysOnWaylandFromQt68) {
    // Versions compare number by number, not as text or decimals: 6.10 comes after 6.8 although
    // "6.10" would sort before "6.8". The rows 6.7.3 and 6.8.0 stand on either side of the limit.
    const struct {
        QVersionNumber qt;
        const char* chosen;
    } cases[] = {
        {QVersionNumber(6, 4, 2), "xcb;wayland"},
        {QVersionNumber(6, 7, 3), "xcb;wayland"},
        {QVersionNumber(6, 8, 0), ""},
        {QVersionNumber(6, 8, 2), ""},
        {QVersionNumber(6, 10), ""},
        {QVersionNumber(7, 0), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.qt.toString()));
        // The same session as the first table's plain GNOME row, which does get "xcb;wayland" on
        // 6.4.2, so an empty result here can come only from the version.
        const DisplaySession session{
            "", ":0", "wayland-0", "wayland", "GNOME", {QStringLiteral("PallorinWindow")}, c.qt};
        EXPECT_EQ(PreferredDisplayPlatform(session), QString::fromLatin1(c.chosen));
    }
}

}  // namespace
