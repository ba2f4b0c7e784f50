// Why no window opened, read from what Qt said while it tried its display plugins. The
// messages are those Qt 6.4.2 (Debian 12) and Qt 6.8.2 (Debian 13) wrote with a running Xvfb
// and an empty libxcb-icccm.so.4 on LD_LIBRARY_PATH, a display number nobody serves, a Wayland
// socket that is gone, a copy of Qt's plugin folder without the Wayland plugins (named in
// qt.conf), and QT_QPA_PLATFORM=eglfs without a graphics card.
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/DisplayStartFailure.h"

namespace {

// Replays the messages Qt sent for each way of failing and checks what ReadDisplayStartFailure and
// DisplayStartFailureProblem make of them. The small builders give one QtMessage each. A Release
// holds those whose wording, level or order differs between the two Qt versions, and XcbAttempt
// and Joined string them together in the order Qt sent them. The one test runs its whole table
// once for each release. The constants are built from one another when the program starts, in the
// order they stand here, so kQtsPlugins has to stay above the releases that use it through
// LibraryFailure.
const QString kQtsPlugins = QStringLiteral("/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/");

// Qt's last, fatal message. The plugins it lists are only text here; what counts as installed in a
// case comes from that case's own list.
QtMessage Ending(const char* available) {
    return {QtFatalMsg, QStringLiteral("default"),
            QStringLiteral("This application failed to start because no Qt platform plugin could "
                           "be initialized. Reinstalling the application may fix this problem.\n"
                           "\nAvailable platform plugins are: %1.\n")
                .arg(QLatin1String(available))};
}

// The verdict that closes the attempt of a plugin that was found, whether its library did not load
// or its display did not answer. The cause is therefore in the messages before it.
QtMessage GivenUp(const char* plugin) {
    return {QtInfoMsg, QStringLiteral("qt.qpa.plugin"),
            QStringLiteral("Could not load the Qt platform plugin \"%1\" in \"\" even though it "
                           "was found.")
                .arg(QLatin1String(plugin))};
}

// Unlike GivenUp, this stands alone: nothing was loaded, so no cause comes before it.
QtMessage NotFound(const char* plugin) {
    return {QtWarningMsg, QStringLiteral("qt.qpa.plugin"),
            QStringLiteral("Could not find the Qt platform plugin \"%1\" in \"\"")
                .arg(QLatin1String(plugin))};
}

// Says only that the library was opened; the plugin may still fail after it. Loaded("libqxcb.so")
// gives the full path in quotes, followed by "loaded library".
QtMessage Loaded(const char* library) {
    return {QtDebugMsg, QStringLiteral("qt.core.library"),
            QLatin1Char('"') + kQtsPlugins + QLatin1String(library) +
                QLatin1String("\" loaded library")};
}

// How the line of a library that could not be loaded ends: Qt 6.4 puts the dynamic loader's
// words in brackets, 6.8 does not.
QtMessage LibraryFailure(const char* loadersWords) {
    // The path goes in twice, for both %1. Passing both arguments in one call fills the places in
    // one pass, so a percent sign in the loader's words would not be taken for a place.
    return {QtDebugMsg, QStringLiteral("qt.core.library"),
            QStringLiteral("\"%1libqxcb.so\" cannot load: Cannot load library %1libqxcb.so: %2")
                .arg(kQtsPlugins, QLatin1String(loadersWords))};
}

// The test's session names the same display, :77, and the expected lines quote it, so these change
// together.
const QtMessage kXcbUnreachable{QtWarningMsg, QStringLiteral("qt.qpa.xcb"),
                                QStringLiteral("could not connect to display :77")};
// From Qt 6.5, before each verdict on the X11 plugin, whatever went wrong.
const QtMessage kCursorAdvice{QtWarningMsg, QStringLiteral("qt.qpa.plugin"),
                              QStringLiteral("From 6.5.0, xcb-cursor0 or libxcb-cursor0 is needed "
                                             "to load the Qt xcb platform plugin.")};

// What one Qt release said; its messages in the order it sent them.
struct Release {
    // The same text in both releases and without a category, but critical in 6.4 and a warning in
    // 6.8, so neither the level nor the category can identify it alone.
    QtMessage waylandUnreachable;
    QtMessage xcbLibraryFailure;
    // Empty for 6.4 and the cursor advice for 6.8. No case expects that advice among its reasons,
    // since Qt gives it whatever the cause was.
    std::vector<QtMessage> beforeXcbVerdict;
    QtMessage ending;
    // For the cases where the Wayland plugins are not installed; it has to agree with a case whose
    // installed list lacks "wayland".
    QtMessage endingWithoutWayland;
};

const Release kQt64{
    {QtCriticalMsg, QString(),
     QStringLiteral("Failed to create wl_display (No such file or directory)")},
    LibraryFailure("(/tmp/broken/libxcb-icccm.so.4: file too short)"),
    {},
    Ending("wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, vnc, vkkhrdisplay, minimalegl, "
           "wayland"),
    Ending("minimal, linuxfb, offscreen, xcb, eglfs, vnc, vkkhrdisplay, minimalegl")};
// The plugins in the second ending are those of 6.4 in another order, so nothing may depend on the
// order of that list.
const Release kQt68{
    {QtWarningMsg, QString(),
     QStringLiteral("Failed to create wl_display (No such file or directory)")},
    LibraryFailure("/tmp/broken/libxcb-icccm.so.4: file too short"),
    {kCursorAdvice},
    Ending("wayland-egl, minimal, linuxfb, offscreen, xcb, eglfs, vnc, vkkhrdisplay, minimalegl, "
           "wayland"),
    Ending("vnc, minimalegl, xcb, vkkhrdisplay, offscreen, minimal, linuxfb, eglfs")};

// What a release said of the X11 plugin: the lines its attempt began with, then the verdict.
std::vector<QtMessage> XcbAttempt(const Release& qt, std::vector<QtMessage> said) {
    // The advice goes between the cause and the verdict. For an unreachable display, 6.4 gives
    // three messages (loaded, could not connect, could not load) and 6.8 gives four, with the
    // advice third.
    said.insert(said.end(), qt.beforeXcbVerdict.begin(), qt.beforeXcbVerdict.end());
    said.push_back(GivenUp("xcb"));
    return said;
}

// Puts the parts end to end without sorting or dropping anything, because the order of the
// messages is part of what is tested.
std::vector<QtMessage> Joined(std::initializer_list<std::vector<QtMessage>> parts) {
    std::vector<QtMessage> said;
    for (const auto& part : parts) {
        said.insert(said.end(), part.begin(), part.end());
    }
    return said;
}

// The form in which a reason is expected, such as "qt.qpa.vnc: no screen". A message of the
// category "default" is expected as its bare text instead, as the eglfs case shows.
QString AsWritten(const QtMessage& message) {
    return message.category + QLatin1String(": ") + message.text;
}

TEST(DisplayStartFailure, TellsWhatKeptEachPluginFromAWindowUnderQt64AndQt68) {
    const QStringList all{"xcb", "wayland", "eglfs", "vnc"};
    const QStringList withoutWayland{"xcb", "eglfs", "vnc"};
    for (const Release* qt : {&kQt64, &kQt68}) {
        SCOPED_TRACE(qt == &kQt64 ? "Qt 6.4" : "Qt 6.8");
        // Built anew for each release because the messages come from it, while the expected line
        // is the same for both. Where several plugins were tried and the library of one is broken,
        // the line names that one, even if Wayland failed or was missing before it.
        const struct {
            const char* what;
            std::vector<QtMessage> said;
            // The plugins in the order Qt tried them, handed over apart from the messages.
            QStringList tried;
            QStringList installed;
            const char* problem;  // a part of the line
            QStringList reasons;  // Qt's lines to follow it
        } cases[] = {
            {"X display unreachable",
             Joined({XcbAttempt(*qt, {Loaded("libqxcb.so"), kXcbUnreachable}), {qt->ending}}),
             {"xcb"},
             all,
             "the X display \":77\" does not answer",
             {}},
            {"X plugin's library broken",
             Joined({XcbAttempt(*qt, {qt->xcbLibraryFailure}), {qt->ending}}),
             {"xcb"},
             all,
             "Qt's display plugin \"xcb\" is installed but could not be loaded",
             {AsWritten(qt->xcbLibraryFailure), AsWritten(GivenUp("xcb"))}},
            {"Wayland gone, then the X plugin's library broken",
             Joined({{Loaded("libqwayland-generic.so"), qt->waylandUnreachable, GivenUp("wayland")},
                     XcbAttempt(*qt, {qt->xcbLibraryFailure}),
                     {qt->ending}}),
             {"wayland", "xcb"},
             all,
             "Qt's display plugin \"xcb\" is installed but could not be loaded",
             {AsWritten(qt->xcbLibraryFailure), AsWritten(GivenUp("xcb"))}},
            {"neither display answers",
             Joined({{qt->waylandUnreachable, GivenUp("wayland")},
                     XcbAttempt(*qt, {kXcbUnreachable}),
                     {qt->ending}}),
             {"wayland", "xcb"},
             all,
             "neither the Wayland socket /run/user/1000/wayland-9 nor the X display \":77\" "
             "answers",
             {}},
            {"X display gone, and no Wayland plugin to fall back on",
             Joined({XcbAttempt(*qt, {kXcbUnreachable}),
                     {NotFound("wayland"), qt->endingWithoutWayland}}),
             {"xcb", "wayland"},
             withoutWayland,
             "the X display \":77\" does not answer; check DISPLAY, that the X server is running "
             "and that it lets you in (xauth). Qt has no display plugin \"wayland\" to try "
             "instead; install qt6-wayland.",
             {}},
            {"a plugin Qt could not find",
             {NotFound("wayland"), qt->endingWithoutWayland},
             {"wayland"},
             withoutWayland,
             "Qt has no display plugin \"wayland\"; install qt6-wayland",
             {}},
            {"none of the plugins Qt tried is there",
             {NotFound("wayland"), NotFound("xcb"), qt->endingWithoutWayland},
             {"wayland", "xcb"},
             {"eglfs", "vnc"},
             "Qt has no display plugin \"wayland\", \"xcb\"; install qt6-wayland or "
             "qt6-qpa-plugins",
             {}},
            {"a platform Qt does not know",
             {NotFound("nosuch"), qt->ending},
             {"nosuch"},
             all,
             "Qt has no display plugin \"nosuch\"; set QT_QPA_PLATFORM to wayland",
             {}},
            {"not there, then the X plugin's library broken",
             Joined({{NotFound("wayland")},
                     XcbAttempt(*qt, {qt->xcbLibraryFailure}),
                     {qt->endingWithoutWayland}}),
             {"wayland", "xcb"},
             withoutWayland,
             "Qt's display plugin \"xcb\" is installed but could not be loaded",
             {AsWritten(qt->xcbLibraryFailure), AsWritten(GivenUp("xcb"))}},
            {"a plugin that ends the program itself",
             {Loaded("libqeglfs.so"),
              {QtFatalMsg, QStringLiteral("default"),
               QStringLiteral("Could not find DRM device!")}},
             {"eglfs"},
             all,
             "Qt's display plugin \"eglfs\" was loaded but could not be initialised",
             {QStringLiteral("Could not find DRM device!")}},
            {"a plugin that fails for a reason of its own",
             {{QtWarningMsg, QStringLiteral("qt.qpa.vnc"), QStringLiteral("no screen")},
              GivenUp("vnc"),
              qt->ending},
             {"vnc"},
             all,
             "Qt's display plugin \"vnc\" was loaded but could not be initialised",
             {QStringLiteral("qt.qpa.vnc: no screen"), AsWritten(GivenUp("vnc"))}},
        };
        // The socket and the runtime folder appear joined in an expected line, as
        // /run/user/1000/wayland-9.
        const DisplaySession session{"", ":77", "wayland-9", "", "", {}, {}, "/run/user/1000"};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // The lambda answers from the case's own list, so the result does not depend on the
            // plugins of the machine that runs the test.
            const DisplayStartFailure failure = ReadDisplayStartFailure(
                c.said, c.tried, [&](const QString& p) { return c.installed.contains(p); });
            const QString problem =
                DisplayStartFailureProblem(QStringLiteral("PallorinWindow"), failure, session);
            EXPECT_TRUE(problem.startsWith(QLatin1String("PallorinWindow: cannot open a window: ")))
                << problem.toStdString();
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
            // The problem must stay a single line; Qt's own lines travel separately in the
            // reasons.
            EXPECT_FALSE(problem.contains(QLatin1Char('\n')));
            // Compares the whole list, so a surplus message fails as well as a missing one. When a
            // display does not answer or a plugin is absent, the list must be empty.
            EXPECT_EQ(failure.reasons, c.reasons) << failure.reasons.join('\n').toStdString();
        }
    }
}

}  // namespace
