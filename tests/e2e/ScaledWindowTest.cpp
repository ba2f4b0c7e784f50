// The real program on an X display whose font resolution (the X resource Xft.dpi) asks for
// 125 %, 150 % and 200 %, under the C and the Japanese locale: Qt turns the resolution into a
// scale of the whole window, which keeps the layout of 96 dpi in its own pixels. How the
// presets fit their buttons at each scale is measured in the window's own font metrics by
// the fit test (tests/app/WindowFitTest.cpp); here the window's size on the screen is checked
// and a photograph of each locale at 200 % goes to build/artifacts/.
#include <gtest/gtest.h>

#include <cstdio>

#include <QDir>

#include "tests/e2e/DesktopSession.h"

namespace {

const QString kProgram = QStringLiteral(PALLORIN_PROGRAM);
const QString kArtifacts = QStringLiteral(PALLORIN_ARTIFACTS);

// The window's client size at 96 dpi with the window font's text height of 13.
constexpr QSize kDesigned(565, 107);

struct Locale {
    const char* lang;
    const char* language;
};
const Locale kLocales[] = {{"C.UTF-8", ""}, {"ja_JP.UTF-8", "ja"}};
const int kDpis[] = {120, 144, 192};

TEST(ScaledWindow, FollowsTheDisplaysFontResolutionInEveryLocale) {
    DesktopSession desktop(QSize(1280, 800));  // room for the window at 200 %
    ASSERT_TRUE(desktop.Ready()) << qPrintable(desktop.Failure());
    QDir().mkpath(kArtifacts);
    for (const Locale& locale : kLocales) {
        for (const int dpi : kDpis) {
            SCOPED_TRACE(testing::Message() << locale.lang << ", Xft.dpi " << dpi);
            // Read by Qt when the program starts, as a desktop's settings daemon sets it.
            desktop.Run(
                QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("RESOURCE_MANAGER"),
                 QStringLiteral("8s"), QStringLiteral("-set"), QStringLiteral("RESOURCE_MANAGER"),
                 QStringLiteral("Xft.dpi:\t%1\n").arg(dpi)});
            QProcessEnvironment environment;
            environment.insert(QStringLiteral("LANG"), QLatin1String(locale.lang));
            environment.insert(QStringLiteral("LC_ALL"), QLatin1String(locale.lang));
            environment.insert(QStringLiteral("LANGUAGE"), QLatin1String(locale.language));
            QProcess* program = desktop.Start(kProgram, {}, environment);
            const QString window = desktop.WaitForWindow(QStringLiteral("Pallorin"));
            ASSERT_FALSE(window.isEmpty())
                << "the window did not appear: " << qPrintable(DesktopSession::Report(program));

            // Qt rounds the window's position and size to whole pixels on each side of the
            // scale, so at 150 % the window may come out a pixel or two smaller.
            const double scale = dpi / 96.0;
            const QSize size = desktop.ClientSize(window);
            EXPECT_NEAR(size.width(), kDesigned.width() * scale, 2) << "height " << size.height();
            EXPECT_NEAR(size.height(), kDesigned.height() * scale, 2) << "width " << size.width();
            std::printf("%-11s Xft.dpi %d: client %dx%d\n", locale.lang, dpi, size.width(),
                        size.height());
            if (dpi == 192) {
                desktop.Xdotool(
                    {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
                desktop.Key(QStringLiteral("F1"));  // the longest preset, in the 12-point box
                desktop.SaveScreenshot(
                    kArtifacts +
                    QStringLiteral("/window-%1-200.png").arg(QLatin1String(locale.lang)));
            }
            DesktopSession::Stop(program);
            ASSERT_TRUE(WaitUntil([&] { return !desktop.WindowExists(QStringLiteral("Pallorin")); },
                                  kReadyTimeoutMs));
        }
    }
}

}  // namespace
