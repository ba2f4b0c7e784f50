// Why no window opened, read from what Qt 6.4 said while it tried its display plugins. The
// messages are those Qt wrote on this machine (Debian 12, Qt 6.4.2) with a running Xvfb and an
// empty libxcb-icccm.so.4 on LD_LIBRARY_PATH, a display number nobody serves, a Wayland
// socket that is gone, and QT_QPA_PLATFORM=eglfs without a graphics card.
#include <gtest/gtest.h>

#include <vector>

#include "platform/DisplayStartFailure.h"

namespace {

// Ends the rows in which Qt itself gave up. It holds line breaks and does not say what went wrong,
// and no row expects it among the reasons.
const QtMessage kEnding{QtFatalMsg, QString(),
                        QStringLiteral("This application failed to start because no Qt platform "
                                       "plugin could be initialized. Reinstalling the application "
                                       "may fix this problem.\n\nAvailable platform plugins are: "
                                       "wayland-egl, minimal, xcb, eglfs, wayland.")};
const QtMessage kXcbUnreachable{QtWarningMsg, QStringLiteral("qt.qpa.xcb"),
                                QStringLiteral("could not connect to display :77")};
const QtMessage kWaylandUnreachable{
    QtCriticalMsg, QString(),
    QStringLiteral("Failed to create wl_display (No such file or directory)")};
const QtMessage kXcbLibraryFailure{
    QtDebugMsg, QStringLiteral("qt.core.library"),
    QStringLiteral("\"/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so\" cannot load: "
                   "Cannot load library "
                   "/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so: "
                   "(/tmp/broken/libxcb-icccm.so.4: file too short)")};
// A successful load, logged under the same category as a failed one: the text has to tell them
// apart, and this line must stay out of the reasons.
const QtMessage kWaylandLoaded{
    QtDebugMsg, QStringLiteral("qt.core.library"),
    QStringLiteral("\"/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqwayland-generic.so\" "
                   "loaded library")};

// Qt says this both after a library that would not load and after a display that did not answer,
// so the line alone does not tell the two apart; what was said before it does.
QtMessage GivenUp(const char* plugin) {
    return {QtInfoMsg, QStringLiteral("qt.qpa.plugin"),
            QStringLiteral("Could not load the Qt platform plugin \"%1\" in \"\" even though it "
                           "was found.")
                .arg(QLatin1String(plugin))};
}

// Three verdicts are told apart: no answer from the display, a library that would not load, and a
// plugin that loaded but did not start. A load failure outweighs a silent display: with Wayland
// gone and the X library broken, the line speaks of "xcb" and the reasons leave Wayland's messages
// out.
TEST(DisplayStartFailure, TellsAPluginThatCouldNotLoadFromADisplayThatDidNotAnswer) {
    const struct {
        const char* what;
        std::vector<QtMessage> said;
        // The eglfs row has no GivenUp line, so the plugin's name has to come from here or from
        // the path of the loaded library.
        QStringList requested;
        const char* problem;  // a part of the line
        // An entry is the category, a colon and the text, or the text alone when the category is
        // empty, as with "Could not find DRM device!". The list stays empty when the displays did
        // not answer, since the problem line already names them.
        QStringList reasons;  // Qt's lines to follow it
    } cases[] = {
        {"X display unreachable",
         {kXcbUnreachable, GivenUp("xcb"), kEnding},
         {"xcb"},
         "the X display \":77\" does not answer",
         {}},
        {"X plugin's library broken",
         {kXcbLibraryFailure, GivenUp("xcb"), kEnding},
         {"xcb"},
         "Qt's display plugin \"xcb\" is installed but could not be loaded",
         {QStringLiteral("qt.core.library: ") + kXcbLibraryFailure.text,
          QStringLiteral("qt.qpa.plugin: ") + GivenUp("xcb").text}},
        {"Wayland gone, then the X plugin's library broken",
         {kWaylandLoaded, kWaylandUnreachable, GivenUp("wayland"), kXcbLibraryFailure,
          GivenUp("xcb"), kEnding},
         {"wayland", "xcb"},
         "Qt's display plugin \"xcb\" is installed but could not be loaded",
         {QStringLiteral("qt.core.library: ") + kXcbLibraryFailure.text,
          QStringLiteral("qt.qpa.plugin: ") + GivenUp("xcb").text}},
        {"neither display answers",
         {kWaylandLoaded, kWaylandUnreachable, GivenUp("wayland"), kXcbUnreachable, GivenUp("xcb"),
          kEnding},
         {"wayland", "xcb"},
         "neither the Wayland socket /run/user/1000/wayland-9 nor the X display \":77\" answers",
         {}},
        {"a plugin that ends the program itself",
         {{QtDebugMsg, QStringLiteral("qt.core.library"),
           QStringLiteral("\"/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqeglfs.so\" "
                          "loaded library")},
          {QtFatalMsg, QString(), QStringLiteral("Could not find DRM device!")}},
         {"eglfs"},
         "Qt's display plugin \"eglfs\" was loaded but could not be initialised",
         {QStringLiteral("Could not find DRM device!")}},
        {"a plugin that fails for a reason of its own",
         {{QtWarningMsg, QStringLiteral("qt.qpa.vnc"), QStringLiteral("no screen")},
          GivenUp("vnc"),
          kEnding},
         {"vnc"},
         "Qt's display plugin \"vnc\" was loaded but could not be initialised",
         {QStringLiteral("qt.qpa.vnc: no screen"),
          QStringLiteral("qt.qpa.plugin: ") + GivenUp("vnc").text}},
    };
    // Shared by all rows. The socket path in the "neither" row has to be built from these, because
    // Qt's Wayland message does not name the socket.
    const DisplayVariables variables{"", ":77", "wayland-9", "/run/user/1000"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Reading works from the messages and the requested names alone; the variables enter in
        // the next step, where the failure is put into words.
        const DisplayStartFailure failure = ReadDisplayStartFailure(c.said, c.requested);
        const QString problem =
            DisplayStartFailureProblem(QStringLiteral("PallorinWindow"), failure, variables);
        EXPECT_TRUE(problem.startsWith(QLatin1String("PallorinWindow: cannot open a window: ")))
            << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
        EXPECT_FALSE(problem.contains(QLatin1Char('\n')));
        // Compared whole and in order, so an extra message fails the row just as a missing one
        // does.
        EXPECT_EQ(failure.reasons, c.reasons) << failure.reasons.join('\n').toStdString();
    }
}

}  // namespace
