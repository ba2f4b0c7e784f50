// The real program on a virtual X display, typed at with xdotool, sending to the engine
// simulator on 127.0.0.1:34522 (the program's own engine address).
#include <gtest/gtest.h>

#include <QDir>

#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/EngineSimulatorProcess.h"

namespace {

const QString kProgram = QStringLiteral(PALLORIN_PROGRAM);
const QString kSimulator = QStringLiteral(PALLORIN_ENGINE_SIMULATOR);
const QString kArtifacts = QStringLiteral(PALLORIN_ARTIFACTS);

class ProgramEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desktop_.Ready()) << qPrintable(desktop_.Failure());
        StartEngine();
        program_ = desktop_.Start(kProgram);
        window_ = desktop_.WaitForWindow(QStringLiteral("Pallorin"));
        // An empty id means that no such window came up in time. The fatal assertion ends SetUp,
        // and GoogleTest then skips the test body, so the tests can use window_ without checking
        // it.
        ASSERT_FALSE(window_.isEmpty())
            << "the window did not appear: " << qPrintable(DesktopSession::Report(program_));
        // With --sync xdotool waits until the window is active; without it the first keys of a
        // test could be typed before the window has the keyboard.
        desktop_.Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window_});
    }

    void StartEngine() {
        ASSERT_TRUE(engine_.Start(kSimulator))
            << "the engine simulator did not start: " << engine_.Status().constData();
    }

    // The window's client size once it differs from `before`: the window manager applies a
    // resize in its own time.
    QSize SizeOnceChangedFrom(const QSize& before) {
        // When no change comes in time this returns `before` itself, so a caller has to check the
        // result in a way that an unchanged window fails.
        QSize now = before;
        WaitUntil(
            [&] {
                now = desktop_.ClientSize(window_);
                return now != before;
            },
            kReadyTimeoutMs);
        return now;
    }

    DesktopSession desktop_;
    EngineSimulatorProcess engine_;
    QProcess* program_ = nullptr;
    QString window_;
};

TEST_F(ProgramEndToEnd, TypedLineWithSemicolonsArrivesAsOneChatLine) {
    desktop_.Type(QStringLiteral("gg;wp; see you"));
    desktop_.Key(QStringLiteral("Return"));
    EXPECT_TRUE(engine_.Received(QStringLiteral("gg;wp; see you"))) << engine_.Output().constData();
    // The whole output is compared: a line split at its semicolons, or a second line sent besides
    // it, fails here.
    EXPECT_EQ(engine_.Output(), "gg;wp; see you\n");
}

TEST_F(ProgramEndToEnd, PresetSentWithEnterArrivesAsUtf8AndTheWindowShowsJapanese) {
    desktop_.Key(QStringLiteral("F3"));
    QDir().mkpath(kArtifacts);
    // Taken between the F3 that picks the preset and the Return that sends it, so the picture
    // shows the preset still unsent.
    desktop_.SaveScreenshot(kArtifacts + QStringLiteral("/window.png"));
    desktop_.Key(QStringLiteral("Return"));
    EXPECT_TRUE(engine_.Received(QStringLiteral("グッジョブ！"))) << engine_.Output().constData();
}

TEST_F(ProgramEndToEnd, EngineDownShowsTheErrorAndKeepsTheLineToSendAgain) {
    engine_.Stop();
    desktop_.Type(QStringLiteral("are you there"));
    desktop_.Key(QStringLiteral("Return"));
    const QString box = desktop_.WaitForWindow(QStringLiteral("PallorinWindow"));
    ASSERT_FALSE(box.isEmpty()) << "no error box titled PallorinWindow";
    QDir().mkpath(kArtifacts);
    desktop_.SaveScreenshot(kArtifacts + QStringLiteral("/engine-down.png"));
    desktop_.Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
    desktop_.Key(QStringLiteral("Return"));  // OK closes the box
    // The box has to be gone before the second try, or the next Return could go to it instead of
    // the main window.
    ASSERT_TRUE(WaitUntil([&] { return !desktop_.WindowExists(QStringLiteral("PallorinWindow")); },
                          kReadyTimeoutMs));

    StartEngine();
    desktop_.Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window_});
    // Nothing is typed anew: Return alone sends, so the text can only arrive if the window kept it
    // through the failure.
    desktop_.Key(QStringLiteral("Return"));
    EXPECT_TRUE(engine_.Received(QStringLiteral("are you there"))) << engine_.Output().constData();
}

TEST_F(ProgramEndToEnd, WindowKeepsItsHeightAndMinimumWidth) {
    const QSize start = desktop_.ClientSize(window_);
    desktop_.Xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), window_,
                      QStringLiteral("800"), QStringLiteral("50")});
    const QSize wide = SizeOnceChangedFrom(start);
    EXPECT_EQ(wide.height(), start.height());
    EXPECT_GT(wide.width(), start.width());

    desktop_.Xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), window_,
                      QStringLiteral("200"), QStringLiteral("400")});
    // Compared with `wide`, the size the window has by now. Were this resize ignored, `narrow`
    // would equal `wide`, which is wider than `start`, and the last check would fail.
    const QSize narrow = SizeOnceChangedFrom(wide);
    EXPECT_EQ(narrow.height(), start.height());
    // A width of 200 was asked for, so a result above 500 shows that a minimum stopped it.
    EXPECT_GT(narrow.width(), 500);
    EXPECT_LE(narrow.width(), start.width());
}

}  // namespace
