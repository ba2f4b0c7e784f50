// Which display plugins Qt will try, whether one of them is installed before start-up, and
// what to say when none is or when their displays do not answer.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/display/DisplayPlatform.h"

namespace {

const QString kProgram = QStringLiteral("PallorinWindow");

// The environment's half of the table: which variables are set. DISPLAY and WAYLAND_DISPLAY
// are filled in by the test, so that Qt finds nothing to dial when it tries them.
struct Variables {
    const char* what;
    const char* qpaPlatform;
    bool display;
    bool waylandDisplay;
    const char* sessionType;
    const char* tried;  // ';'-joined
    bool chosen;
};

const Variables kVariables[] = {
    {"nothing set", "", false, false, "", "xcb", false},
    {"X11 session", "", true, false, "x11", "xcb", false},
    {"Wayland session", "", true, true, "wayland", "wayland;xcb", false},
    {"Wayland known by the session type alone", "", true, false, "wayland", "wayland;xcb", false},
    {"Wayland without XWayland", "", false, true, "", "wayland;xcb", false},
    {"QT_QPA_PLATFORM", "offscreen", false, false, "", "offscreen", true},
    {"QT_QPA_PLATFORM's list in a Wayland session", "xcb;wayland", true, true, "wayland",
     "xcb;wayland", true},
    {"options, capitals and an empty entry", "Wayland-EGL:foo=1;;XCB:dpi=96", true, false, "",
     "wayland-egl;xcb", true},
};

// The command line's half: the arguments after the program's name, and the platforms they
// choose (null when they choose none).
struct Arguments {
    const char* what;
    QStringList arguments;
    const char* tried;
};

const Arguments kArguments[] = {
    {"no arguments", {}, nullptr},
    {"-platform", {"-platform", "offscreen"}, "offscreen"},
    {"Qt's two-dash spelling", {"--platform", "minimal"}, "minimal"},
    {"Qt takes no -platform=", {"-platform=offscreen"}, nullptr},
    {"-platform without a name", {"-platform"}, nullptr},
    {"the last -platform, a list",
     {"-platform", "xcb", "-platform", "wayland;offscreen"},
     "wayland;offscreen"},
    {"options after the name", {"-platform", "XCB:dpi=96"}, "xcb"},
    {"among other arguments", {"notes.txt", "-reverse", "-platform", "minimal"}, "minimal"},
};

// An X display number nobody serves: no socket for it in the X11 socket folder.
QString UnservedXDisplay() {
    int number = 99;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
        ++number;
    }
    return QStringLiteral(":%1").arg(number);
}

DisplaySession SessionOf(const Variables& v, const Arguments& a, const QString& runtimeDir) {
    return {QString::fromLatin1(v.qpaPlatform),
            v.display ? UnservedXDisplay() : QString(),
            v.waylandDisplay ? QStringLiteral("wayland-gone") : QString(),
            QString::fromLatin1(v.sessionType),
            {},
            QStringList{kProgram} + a.arguments,
            {},
            runtimeDir};
}

TEST(DisplayPlatform, PlatformsQtWillTryComeFromTheCommandLineElseTheEnvironment) {
    for (const Variables& v : kVariables) {
        for (const Arguments& a : kArguments) {
            SCOPED_TRACE(std::string(v.what) + ", " + a.what);
            const QtPlatformOrder order = PlatformsQtWillTry(SessionOf(v, a, {}));
            EXPECT_EQ(order.platforms.join(QLatin1Char(';')),
                      QString::fromLatin1(a.tried != nullptr ? a.tried : v.tried));
            EXPECT_EQ(order.chosen, a.tried != nullptr || v.chosen);
        }
    }
}

// The same table against Qt itself: the helper sets the platforms the program expects beside
// those Qt attempted, where each but the last fails (their displays are not there).
TEST(DisplayPlatform, PlatformsQtWillTryAreThoseQtTries) {
    const QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    for (const Variables& v : kVariables) {
        for (const Arguments& a : kArguments) {
            SCOPED_TRACE(std::string(v.what) + ", " + a.what);
            const DisplaySession session = SessionOf(v, a, runtime.path());
            QProcessEnvironment environment;
            const std::pair<const char*, QString> variables[] = {
                {"QT_QPA_PLATFORM", session.qpaPlatform},
                {"DISPLAY", session.display},
                {"WAYLAND_DISPLAY", session.waylandDisplay},
                {"XDG_SESSION_TYPE", session.sessionType},
                {"XDG_RUNTIME_DIR", session.runtimeDir}};
            for (const auto& [name, value] : variables) {
                if (!value.isEmpty()) {
                    environment.insert(QLatin1String(name), value);
                }
            }
            QProcess probe;
            probe.setProcessEnvironment(environment);
            probe.start(QStringLiteral(PALLORIN_PLATFORM_ORDER_PROBE), a.arguments);
            ASSERT_TRUE(probe.waitForFinished(30000));
            const QStringList lines =
                QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
            ASSERT_GE(lines.size(), 2) << probe.readAllStandardError().toStdString();
            EXPECT_EQ(lines.at(0), lines.at(1)) << "expected, then Qt's";
        }
    }
}

// Before the application object exists only a missing display is told; a missing plugin is
// told from Qt's own attempt (DisplayStartFailure), so the plugins are not read twice.
TEST(DisplayPlatform, SaysThereIsNoDisplayOnlyWhenQtWouldHaveNoneToTry) {
    const QStringList program{kProgram};
    const QStringList platformOffscreen{kProgram, QStringLiteral("-platform"),
                                        QStringLiteral("offscreen")};
    const struct {
        const char* what;
        DisplaySession session;  // QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY, XDG_SESSION_TYPE,
                                 // XDG_CURRENT_DESKTOP, command line
        bool noDisplay;
    } cases[] = {
        {"nothing set", {"", "", "", "", "", program}, true},
        {"X11 session", {"", ":0", "", "", "", program}, false},
        {"Wayland session", {"", "", "wayland-0", "", "", program}, false},
        {"Wayland known by the session type alone", {"", "", "", "wayland", "", program}, false},
        {"X11 forced without DISPLAY: Qt's attempt tells", {"xcb", "", "", "", "", program}, false},
        {"unknown platform: Qt's attempt tells", {"nosuch", ":0", "", "", "", program}, false},
        {"forced virtual platform", {"offscreen", "", "", "", "", program}, false},
        {"virtual platform on the command line", {"", "", "", "", "", platformOffscreen}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString problem = DisplayProblem(kProgram, c.session);
        if (!c.noDisplay) {
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        } else {
            EXPECT_TRUE(problem.startsWith(QLatin1String("PallorinWindow: there is no display")))
                << problem.toStdString();
            EXPECT_TRUE(problem.contains(QLatin1String("xvfb-run -a PallorinWindow")));
        }
    }
}

// What to install when none of the plugins Qt tries is there: the package of each, or the
// advice to name a known platform.
TEST(DisplayPlatform, NamesThePackagesOfMissingPlugins) {
    const struct {
        QStringList platforms;
        const char* problem;  // a part of the line
    } cases[] = {
        {{"wayland", "xcb"},
         "no display plugin \"wayland\", \"xcb\"; install qt6-wayland or qt6-qpa-plugins"},
        {{"xcb"}, "no display plugin \"xcb\"; install qt6-qpa-plugins"},
        {{"wayland-egl", "wayland"},
         "no display plugin \"wayland-egl\", \"wayland\"; install qt6-wayland"},
        {{"nosuch"}, "no display plugin \"nosuch\"; set QT_QPA_PLATFORM to wayland"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const QString problem = MissingPluginProblem(kProgram, c.platforms);
        EXPECT_TRUE(problem.startsWith(QLatin1String("PallorinWindow: cannot open a window: ")));
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
        EXPECT_FALSE(problem.contains(QLatin1Char('\n')));
    }
}

// Qt reported that the displays of the plugins it tried did not answer: the line names them.
TEST(DisplayPlatform, NamesTheDisplayThatDidNotAnswer) {
    const auto session = [](const char* display, const char* waylandDisplay) {
        return DisplaySession{"", display, waylandDisplay, "", "", {}, {}, "/run/user/1000"};
    };
    const struct {
        const char* what;
        QStringList platforms;  // as Qt named them
        DisplaySession session;
        const char* problem;  // a part of the line
    } cases[] = {
        {"X display", {"xcb"}, session(":99", ""), "the X display \":99\" does not answer"},
        {"X without DISPLAY", {"xcb"}, session("", ""), "DISPLAY is not set"},
        {"Wayland socket in the runtime folder",
         {"wayland"},
         session("", "wayland-9"),
         "the Wayland socket /run/user/1000/wayland-9 does not answer"},
        {"Wayland's default socket",
         {"wayland"},
         session("", ""),
         "the Wayland socket /run/user/1000/wayland-0 does not answer"},
        {"Wayland socket given as a path",
         {"wayland-egl"},
         session("", "/tmp/w"),
         "the Wayland socket /tmp/w does not answer"},
        {"both, tried in turn",
         {"wayland", "xcb"},
         session(":99", "wayland-9"),
         "neither the Wayland socket /run/user/1000/wayland-9 nor the X display \":99\" answers"},
        {"both, but no X display named",
         {"wayland", "xcb"},
         session("", ""),
         "the Wayland socket /run/user/1000/wayland-0 does not answer"},
        // The plugins Qt tried, not the variables: here the command line chose X11.
        {"X chosen over the session's Wayland",
         {"xcb"},
         session(":99", "wayland-9"),
         "the X display \":99\" does not answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString problem = UnreachableDisplayProblem(kProgram, c.platforms, c.session);
        EXPECT_TRUE(problem.startsWith(QLatin1String("PallorinWindow: cannot open a window: ")))
            << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
        EXPECT_FALSE(problem.contains(QLatin1Char('\n')));
    }
}

TEST(DisplayPlatform, FindsInstalledPluginsByTheirKeys) {
    EXPECT_TRUE(HasPlatformPlugin(QStringLiteral("offscreen")));  // these tests run on it
    EXPECT_TRUE(HasPlatformPlugin(QStringLiteral("OFFSCREEN")));
    EXPECT_FALSE(HasPlatformPlugin(QStringLiteral("nosuchplatform")));
}

}  // namespace
