// Deciding before start-up whether Qt can open a window, and what to say when it cannot.
#include <gtest/gtest.h>

#include "platform/DisplayPlatform.h"

namespace {

// One installed plugin among those asked for is enough for an empty answer. With both DISPLAY and
// WAYLAND_DISPLAY set, "xcb" alone will do; with neither plugin installed, the line names both,
// Wayland first, and joins their packages with "or". A forced platform replaces what the session
// offers, so forced "wayland" fails although "xcb" is installed and an X display is set.
TEST(DisplayPlatform, SaysWhatToInstallOnlyWhenNoRequestedPluginIsThere) {
    const struct {
        const char* what;
        // Filled by position: the forced platform, the X display, the Wayland display and the
        // runtime folder. Swapped strings would still compile.
        DisplayVariables variables;
        QStringList installed;
        const char* problem;  // a part of the line; empty when the program goes on
    } cases[] = {
        {"nothing set", {}, {"xcb", "wayland"}, "there is no display"},
        {"Wayland session", {"", "", "wayland-0", ""}, {"wayland"}, ""},
        {"Wayland session without the plugin",
         {"", "", "wayland-0", ""},
         {"xcb"},
         "no display plugin \"wayland\"; install qt6-wayland"},
        {"X11 session without the plugin",
         {"", ":0", "", ""},
         {"wayland"},
         "no display plugin \"xcb\"; install qt6-qpa-plugins"},
        {"XWayland stands in for the Wayland plugin", {"", ":0", "wayland-0", ""}, {"xcb"}, ""},
        {"neither plugin",
         {"", ":0", "wayland-0", ""},
         {},
         "no display plugin \"wayland\", \"xcb\"; install qt6-wayland or qt6-qpa-plugins"},
        {"forced Wayland without its plugin",
         {"wayland", ":0", "wayland-0", ""},
         {"xcb"},
         "no display plugin \"wayland\"; install qt6-wayland"},
        {"forced list falls back", {"wayland;xcb", ":0", "", ""}, {"xcb"}, ""},
        {"options after the name", {"xcb:dpi=96", ":0", "", ""}, {"xcb"}, ""},
        {"names are not case-sensitive",
         {"Wayland-EGL", "", "", ""},
         {},
         "no display plugin \"wayland-egl\"; install qt6-wayland"},
        {"forced virtual platform", {"offscreen", "", "", ""}, {"offscreen"}, ""},
        {"unknown platform",
         {"nosuch", ":0", "", ""},
         {"xcb"},
         "no display plugin \"nosuch\"; set QT_QPA_PLATFORM to wayland"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The lambda stands in for the installed plugins, so the result does not depend on the
        // machine. QStringList::contains matches whole strings with their case, so "wayland;xcb"
        // must be split and "xcb:dpi=96" cut to "xcb" before the lambda is asked, or those rows
        // would report a problem.
        const QString problem =
            DisplayProblem(QStringLiteral("PallorinWindow"), c.variables,
                           [&](const QString& platform) { return c.installed.contains(platform); });
        // Empty needs its own branch because every string contains the empty string: the search
        // below would pass for whatever problem was returned.
        if (*c.problem == '\0') {
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        } else {
            EXPECT_TRUE(problem.startsWith(QLatin1String("PallorinWindow: ")));
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
        }
    }
}

// Qt reported that the displays of the plugins it tried did not answer: the line names them.
TEST(DisplayPlatform, NamesTheDisplayThatDidNotAnswer) {
    const struct {
        const char* what;
        QStringList platforms;  // as Qt named them
        // `platforms` decides which displays are named, and these values supply their addresses.
        // "wayland-9" is appended to the runtime folder, an empty name becomes "wayland-0" there,
        // and the absolute "/tmp/w" is used without the folder.
        DisplayVariables variables;
        const char* problem;  // a part of the line
    } cases[] = {
        {"X display",
         {"xcb"},
         {"", ":99", "", "/run/user/1000"},
         "the X display \":99\" does not answer"},
        {"X without DISPLAY", {"xcb"}, {"xcb", "", "", ""}, "DISPLAY is not set"},
        {"Wayland socket in the runtime folder",
         {"wayland"},
         {"wayland", "", "wayland-9", "/run/user/1000"},
         "the Wayland socket /run/user/1000/wayland-9 does not answer"},
        {"Wayland's default socket",
         {"wayland"},
         {"wayland", "", "", "/run/user/1000"},
         "the Wayland socket /run/user/1000/wayland-0 does not answer"},
        {"Wayland socket given as a path",
         {"wayland-egl"},
         {"wayland-egl", "", "/tmp/w", "/run/user/1000"},
         "the Wayland socket /tmp/w does not answer"},
        {"both, tried in turn",
         {"wayland", "xcb"},
         {"wayland;xcb", ":99", "wayland-9", "/run/user/1000"},
         "neither the Wayland socket /run/user/1000/wayland-9 nor the X display \":99\" answers"},
        // The plugins Qt tried, not the variables: here the command line chose X11.
        {"X chosen over the session's Wayland",
         {"xcb"},
         {"", ":99", "wayland-9", "/run/user/1000"},
         "the X display \":99\" does not answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString problem =
            UnreachableDisplayProblem(QStringLiteral("PallorinWindow"), c.platforms, c.variables);
        EXPECT_TRUE(problem.startsWith(QLatin1String("PallorinWindow: cannot open a window: ")))
            << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
        // The whole explanation has to fit on one line, also when it names two displays.
        EXPECT_FALSE(problem.contains(QLatin1Char('\n')));
    }
}

// Unlike the tables above, this asks the real Qt installation, so it fails where the offscreen
// plugin is not installed. The upper-case key must find the same plugin as the lower-case one.
TEST(DisplayPlatform, FindsInstalledPluginsByTheirKeys) {
    EXPECT_TRUE(HasPlatformPlugin(QStringLiteral("offscreen")));  // these tests run on it
    EXPECT_TRUE(HasPlatformPlugin(QStringLiteral("OFFSCREEN")));
    EXPECT_FALSE(HasPlatformPlugin(QStringLiteral("nosuchplatform")));
}

}  // namespace
