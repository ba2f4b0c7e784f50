// The real program on the desktops players run: GNOME (mutter) and KDE Plasma (KWin), each on
// Wayland and on X11, started as the desktop's session starts it (no QT_QPA_PLATFORM), so
// that the program's own choice of display is what runs. One table over the four desktops:
// the window's size and title, the error box over the window and keeping the keys after a
// click on the window, the desktop's minimise key on the box leaving a working window, a
// width drag that leaves the window where it was, and a double click on the title bar that
// leaves it at its size. Each desktop is started once for its cases.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

#include <QDir>

#include "tests/e2e/EngineSimulatorProcess.h"
#include "tests/e2e/ProgramOnDesktop.h"
#include "tests/e2e/ScreenPicture.h"

namespace {

using Which = ProgramOnDesktop::Which;

const QString kProgram = QStringLiteral(PALLORIN_PROGRAM);
const QString kSimulator = QStringLiteral(PALLORIN_ENGINE_SIMULATOR);
const QString kArtifacts = QStringLiteral(PALLORIN_ARTIFACTS);
const QString kEnglish = QStringLiteral("C.UTF-8");
const QString kJapanese = QStringLiteral("ja_JP.UTF-8");
const QString kLine = QStringLiteral("anyone");
// How long the program may take to answer a key or a click on a busy machine.
constexpr int kAnswerMs = 10000;

const char* NameOf(Desktop desktop) {
    switch (desktop) {
        case Desktop::GnomeWayland:
            return "GnomeWayland";
        case Desktop::GnomeX11:
            return "GnomeX11";
        case Desktop::KdeWayland:
            return "KdeWayland";
        case Desktop::KdeX11:
            return "KdeX11";
    }
    return "";
}

QString Describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

class PlayerDesktops : public ::testing::TestWithParam<Desktop> {
  protected:
    // One desktop of each kind for all its cases, started by the first of them.
    static std::map<Desktop, std::unique_ptr<PlayerDesktop>>& Started() {
        static std::map<Desktop, std::unique_ptr<PlayerDesktop>> started;
        return started;
    }
    static void TearDownTestSuite() { Started().clear(); }

    void SetUp() override {
        std::unique_ptr<PlayerDesktop>& desktop = Started()[GetParam()];
        if (!desktop) {
            desktop = std::make_unique<PlayerDesktop>(GetParam());
            // Every window is measured against it: the first thing to look at when one is not.
            QDir().mkpath(kArtifacts);
            desktop->Empty().save(QDir(kArtifacts)
                                      .filePath(QStringLiteral("desktop-%1-empty.png")
                                                    .arg(QLatin1String(NameOf(GetParam())))));
        }
        desktop_ = desktop.get();
        if (!desktop_->Unavailable().isEmpty()) {
            GTEST_SKIP() << "this desktop cannot run here: " << qPrintable(desktop_->Unavailable());
        }
        ASSERT_TRUE(desktop_->Failure().isEmpty())
            << "the desktop did not start: " << qPrintable(desktop_->Failure());
    }

    void TearDown() override {
        engine_.Stop();
        program_.reset();
    }

    void StartProgram(const QString& locale) {
        program_ = std::make_unique<ProgramOnDesktop>(*desktop_);
        const QString failure = program_->Start(kProgram, locale);
        ASSERT_TRUE(failure.isEmpty()) << qPrintable(failure) << "\n"
                                       << qPrintable(desktop_->Log());
    }

    void SaveScreenshot(const QString& locale, const QString& what) {
        QDir().mkpath(kArtifacts);
        desktop_->Screen().SaveScreenshot(
            QDir(kArtifacts)
                .filePath(QStringLiteral("desktop-%1-%2-%3.png")
                              .arg(QLatin1String(NameOf(GetParam())), locale, what)));
    }

    // Types the line and presses Enter with no engine running: the error box shows. Its
    // picture in `picture`.
    void ShowErrorBox(QImage* picture) {
        desktop_->Screen().Type(kLine);
        ASSERT_TRUE(WaitUntil([&] { return program_->Line() == kLine; }, kAnswerMs))
            << "the typed line did not reach the message box: " << qPrintable(program_->Line());
        desktop_->Screen().Key(QStringLiteral("Return"));
        ASSERT_TRUE(WaitUntil(
            [&] {
                program_->SettledShownRect(picture);
                return program_->Window(Which::Box).value(QLatin1String("name")) == kBoxTitle &&
                       RedIconCentre(*picture, desktop_->Empty());
            },
            kReadyTimeoutMs))
            << "no error box titled " << qPrintable(kBoxTitle) << " with its icon on the screen";
    }

    // A click on the main window's message box, where the error box in `picture` (if it
    // shows) does not cover it.
    void ClickOnTheWindow(const QImage& picture) {
        const std::optional<QRect> box = program_->BoxClient(picture);
        const QRect avoided = box ? program_->FramedLikeTheWindow(*box) : QRect();
        const std::optional<QPoint> point = program_->MessageBoxPointOutside(avoided);
        ASSERT_TRUE(point) << "the error box (" << qPrintable(Describe(avoided))
                           << ") covers the message box of the window ("
                           << qPrintable(Describe(program_->Client())) << ")";
        desktop_->Screen().Xdotool({QStringLiteral("mousemove"), QString::number(point->x()),
                                    QString::number(point->y()), QStringLiteral("click"),
                                    QStringLiteral("1")});
        desktop_->RestPointer();
    }

    // With the box open and active: `key` closes it, the keyboard goes back to the message box
    // with the line still there, and Enter sends the line.
    void ExpectKeyClosesTheBoxAndEnterSendsTheLine(const QString& key) {
        ASSERT_TRUE(program_->WaitUntilHoldsKeyboard(Which::Box, kAnswerMs))
            << "the error box is not the active window";
        desktop_->Screen().Key(key);
        ASSERT_TRUE(WaitUntil([&] { return program_->Window(Which::Box).isEmpty(); }, kAnswerMs))
            << qPrintable(key) << " did not close the error box";
        EXPECT_TRUE(program_->WaitUntilHoldsKeyboard(Which::Main, kAnswerMs))
            << "the keyboard did not return to the message box";
        EXPECT_EQ(program_->Line(), kLine);
        ASSERT_TRUE(engine_.Start(kSimulator))
            << "the engine simulator did not start: " << engine_.Status().constData();
        desktop_->Screen().Key(QStringLiteral("Return"));
        EXPECT_TRUE(engine_.Received(kLine, kAnswerMs))
            << "Enter did not send the line: " << engine_.Output().constData();
        engine_.Stop();
    }

    PlayerDesktop* desktop_ = nullptr;
    std::unique_ptr<ProgramOnDesktop> program_;
    EngineSimulatorProcess engine_;
};

TEST_P(PlayerDesktops, WindowShowsAtItsSizeWithItsTitle) {
    for (const QString& locale : {kEnglish, kJapanese}) {
        SCOPED_TRACE(qPrintable(locale));
        ASSERT_NO_FATAL_FAILURE(StartProgram(locale));
        const bool x11 = !program_->XWindow(kMainTitle).isEmpty();
        RecordProperty("display", x11 ? "X11" : "Wayland");
        std::printf("%s, %s: the program chose %s\n", NameOf(GetParam()), qPrintable(locale),
                    x11 ? "X11" : "Wayland");
        SaveScreenshot(locale, QStringLiteral("window"));
        const QJsonObject window = program_->Window(Which::Main);
        EXPECT_EQ(window.value(QLatin1String("name")).toString(), kMainTitle);
        EXPECT_EQ(ExtentsOf(window).size(), QSize(565, 107));
        // On the screen: that client area in a frame of thin borders and a title bar.
        const QRect frame = program_->Frame();
        EXPECT_GE(frame.width(), 565);
        EXPECT_LE(frame.width(), 565 + 2 * 12);
        EXPECT_GE(frame.height(), 107 + 16);
        EXPECT_LE(frame.height(), 107 + 60);
        program_->Stop();
    }
}

// The box shows over the window; a click on the window does not take the keys from it.
TEST_P(PlayerDesktops, ErrorBoxIsOverTheWindowAndKeepsTheKeysAfterAClickOnTheWindow) {
    const struct {
        QString locale;
        QString key;  // that closes the box
    } rows[] = {{kEnglish, QStringLiteral("Return")}, {kJapanese, QStringLiteral("Escape")}};
    for (const auto& row : rows) {
        SCOPED_TRACE(qPrintable(row.locale + QLatin1Char(' ') + row.key));
        ASSERT_NO_FATAL_FAILURE(StartProgram(row.locale));
        QImage picture;
        ASSERT_NO_FATAL_FAILURE(ShowErrorBox(&picture));
        SaveScreenshot(row.locale, QStringLiteral("box"));
        const std::optional<QRect> box = program_->BoxClient(picture);
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->intersects(program_->Frame()))
            << "the error box (client area " << qPrintable(Describe(*box))
            << ") is beside the window (" << qPrintable(Describe(program_->Frame())) << ")";
        ASSERT_NO_FATAL_FAILURE(ClickOnTheWindow(picture));
        ExpectKeyClosesTheBoxAndEnterSendsTheLine(row.key);
        program_->Stop();
    }
}

// What the desktop's minimise key does to the error box, as measured: mutter does not minimise
// a modal box, nor does KWin 5 on Wayland; KWin 6, and KWin 5 on X11, minimise the window
// together with its box.
enum class Minimising { Refused, WithTheWindow };

Minimising MinimisingOn(Desktop desktop, int kwinVersion) {
    switch (desktop) {
        case Desktop::GnomeWayland:
        case Desktop::GnomeX11:
            return Minimising::Refused;
        case Desktop::KdeWayland:
            return kwinVersion >= 6 ? Minimising::WithTheWindow : Minimising::Refused;
        case Desktop::KdeX11:
            return Minimising::WithTheWindow;
    }
    return Minimising::Refused;
}

// The desktop's own minimise key on the error box. Where the desktop refuses, the box stays
// and holds the keys (they reach the desktop in order, so the Return that closes it came
// after the minimise key). Where the window goes with its box, the window switcher brings
// both back; or, should the program take the box for minimised alone (on X11 it asks the X
// server, which knows before Qt does), the box opens again on its own without its window and
// a click gives it the keys. Either way the box then holds the keys and the window answers
// again once it is closed.
TEST_P(PlayerDesktops, MinimisingTheErrorBoxLeavesAWorkingWindow) {
    ASSERT_NO_FATAL_FAILURE(StartProgram(kEnglish));
    QImage picture;
    ASSERT_NO_FATAL_FAILURE(ShowErrorBox(&picture));
    ASSERT_TRUE(program_->WaitUntilHoldsKeyboard(Which::Box, kAnswerMs))
        << "the error box is not the active window";
    desktop_->Screen().Key(desktop_->MinimiseKey());
    if (MinimisingOn(GetParam(), desktop_->KWinVersion()) == Minimising::WithTheWindow) {
        // The window is gone once what shows is narrower than its frame: nothing, or the box.
        QRect shown;
        ASSERT_TRUE(WaitUntil(
            [&] {
                shown = program_->SettledShownRect(&picture);
                return shown.width() < program_->Frame().width();
            },
            kAnswerMs))
            << "the minimise key did not take the window away";
        if (shown.isNull()) {
            desktop_->Screen().Key(QStringLiteral("alt+Tab"));
        } else {
            const std::optional<QRect> box = program_->BoxClient(picture);
            ASSERT_TRUE(box) << "what shows without the window (" << qPrintable(Describe(shown))
                             << ") is not the error box";
            desktop_->Screen().Xdotool(
                {QStringLiteral("mousemove"), QString::number(box->center().x()),
                 QString::number(box->center().y()), QStringLiteral("click"), QStringLiteral("1")});
            desktop_->RestPointer();
        }
        EXPECT_TRUE(WaitUntil(
            [&] {
                program_->SettledShownRect(&picture);
                return RedIconCentre(picture, desktop_->Empty()).has_value();
            },
            kAnswerMs))
            << "the error box did not come back";
    }
    ExpectKeyClosesTheBoxAndEnterSendsTheLine(QStringLiteral("Return"));
}

// The player drags the window's right edge out in steps, lets go, and drags it back in steps:
// at every step, and after, the window's top edge stays where it was and its height stays.
TEST_P(PlayerDesktops, WidthDragOutAndBackKeepsTheTopEdgeAndTheHeight) {
    ASSERT_NO_FATAL_FAILURE(StartProgram(kEnglish));
    const QRect before = program_->Frame();
    // The edge to grab: a frame takes the pointer just outside the window, in the first pixels
    // of its resize border; so does the title bar Qt 6.8 draws on GNOME, whose border reaches
    // past the window as the desktop's does.
    const int grab = 3;
    int y = 0;
    const auto moveTo = [&](int x) {
        desktop_->Screen().Xdotool(
            {QStringLiteral("mousemove"), QString::number(x + grab), QString::number(y)});
    };
    // Two drags rather than one there and back: mutter ignores a pointer that comes back to
    // exactly where the drag started.
    QRect shown;
    for (const int way : {1, -1}) {
        const QRect now = program_->SettledShownRect();
        const int edge = now.right();
        y = now.center().y();
        moveTo(edge);
        desktop_->Screen().Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        // Taking hold: where Qt draws the title bar, the compositor takes over the pointer
        // only once the window has asked it to, so the first motions may pass it by. One
        // pixel at a time until the edge follows.
        bool held = false;
        for (int pixels = 1; pixels <= 16 && !held; ++pixels) {
            moveTo(edge + way * pixels);
            held = way * (program_->SettledShownRect().right() - edge) > 0;
        }
        ASSERT_TRUE(held) << "the window's edge does not follow the pointer";
        for (const int step : {40, 80, 120, 160}) {
            const int right = before.right() + (way > 0 ? step : 160 - step);
            SCOPED_TRACE(right);
            moveTo(right);
            // Within a pixel: mutter 48 and KWin 6 on X11 may leave the edge that far behind.
            EXPECT_TRUE(WaitUntil(
                [&] {
                    shown = program_->SettledShownRect();
                    return std::abs(shown.right() - right) <= 1;
                },
                kAnswerMs))
                << "the window's right edge did not follow the pointer to " << right << ": "
                << qPrintable(Describe(shown));
            EXPECT_EQ(shown.top(), before.top());
            EXPECT_EQ(shown.height(), before.height());
        }
        desktop_->Screen().Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    // Let go, the window stays as the last step left it, as high as it was.
    desktop_->RestPointer();
    const QRect after = program_->SettledShownRect();
    EXPECT_EQ(Describe(after).toStdString(), Describe(shown).toStdString());
    EXPECT_EQ(program_->ClientSize(Which::Main).height(), 107);
}

// A double click on the title bar maximises a window on most desktops; this one has no
// maximise button and keeps its size. KWin 6 on X11 maximises it all the same, to the screen's
// height: the window goes back to where it was, at its size. The desktop may take a moment to
// act on the click (or never act on it, as KWin 5.27 and mutter): the case waits for the
// screen to change first, as long as a key may take, then for the window as it was.
TEST_P(PlayerDesktops, TitleBarDoubleClickLeavesTheWindowAtItsSize) {
    ASSERT_NO_FATAL_FAILURE(StartProgram(kEnglish));
    const QRect before = program_->Frame();
    const QPoint titleBar(before.center().x(), (before.top() + program_->Client().top()) / 2);
    desktop_->Screen().Xdotool(
        {QStringLiteral("mousemove"), QString::number(titleBar.x()), QString::number(titleBar.y()),
         QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
         QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    desktop_->RestPointer();
    WaitUntil([&] { return program_->SettledShownRect() != before; }, kAnswerMs);
    QRect after;
    EXPECT_TRUE(WaitUntil(
        [&] {
            after = program_->SettledShownRect();
            return after == before;
        },
        kAnswerMs))
        << "the window was " << qPrintable(Describe(before)) << ", now "
        << qPrintable(Describe(after));
    EXPECT_EQ(program_->ClientSize(Which::Main).height(), 107);
}

INSTANTIATE_TEST_SUITE_P(Desktops, PlayerDesktops,
                         ::testing::Values(Desktop::GnomeWayland, Desktop::GnomeX11,
                                           Desktop::KdeWayland, Desktop::KdeX11),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                             return std::string(NameOf(info.param));
                         });

}  // namespace
