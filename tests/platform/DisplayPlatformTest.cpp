// Deciding before start-up whether Qt can open a window, and what to say when it cannot.
#include <gtest/gtest.h>

#include "platform/DisplayPlatform.h"

namespace {

TEST(DisplayPlatform, SaysWhatToInstallOnlyWhenNoRequestedPluginIsThere) {
    const struct {
        const char* what;
        DisplayVariables variables;
        QStringList installed;
        const char* problem;  // a part of the line; empty when the program goes on
    } cases[] = {
        {"nothing set", {}, {"xcb", "wayland"}, "there is no display"},
        {"Wayland session", {"", "", "wayland-0"}, {"wayland"}, ""},
        {"Wayland session without the plugin",
         {"", "", "wayland-0"},
         {"xcb"},
         "no display plugin \"wayland\"; install qt6-wayland"},
        {"X11 session without the plugin",
         {"", ":0", ""},
         {"wayland"},
         "no display plugin \"xcb\"; install qt6-qpa-plugins"},
        {"XWayland stands in for the Wayland plugin", {"", ":0", "wayland-0"}, {"xcb"}, ""},
        {"neither plugin",
         {"", ":0", "wayland-0"},
         {},
         "no display plugin \"wayland\", \"xcb\"; install qt6-wayland or qt6-qpa-plugins"},
        {"forced Wayland without its plugin",
         {"wayland", ":0", "wayland-0"},
         {"xcb"},
         "no display plugin \"wayland\"; install qt6-wayland"},
        {"forced list falls back", {"wayland;xcb", ":0", ""}, {"xcb"}, ""},
        {"options after the name", {"xcb:dpi=96", ":0", ""}, {"xcb"}, ""},
        {"names are not case-sensitive",
         {"Wayland-EGL", "", ""},
         {},
         "no display plugin \"wayland-egl\"; install qt6-wayland"},
        {"forced virtual platform", {"offscreen", "", ""}, {"offscreen"}, ""},
        {"unknown platform",
         {"nosuch", ":0", ""},
         {"xcb"},
         "no display plugin \"nosuch\"; set QT_QPA_PLATFORM to wayland"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString problem =
            DisplayProblem(QStringLiteral("PallorinWindow"), c.variables,
                           [&](const QString& platform) { return c.installed.contains(platform); });
        if (*c.problem == '\0') {
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        } else {
            EXPECT_TRUE(problem.startsWith(QLatin1String("PallorinWindow: ")));
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
        }
    }
}

TEST(DisplayPlatform, FindsInstalledPluginsByTheirKeys) {
    EXPECT_TRUE(HasPlatformPlugin(QStringLiteral("offscreen")));  // these tests run on it
    EXPECT_TRUE(HasPlatformPlugin(QStringLiteral("OFFSCREEN")));
    EXPECT_FALSE(HasPlatformPlugin(QStringLiteral("nosuchplatform")));
}

}  // namespace
