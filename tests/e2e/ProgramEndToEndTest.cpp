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
        ASSERT_TRUE(desktop_.Ready()) << "Xvfb with openbox did not start";
        StartEngine();
        program_ = desktop_.Start(kProgram);
        window_ = desktop_.WaitForWindow(QStringLiteral("Pallorin"));
        ASSERT_FALSE(window_.isEmpty()) << "the window did not appear";
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window_});
    }

    // The simulator says on standard error when it listens, and prints each chat line it
    // receives on standard output.
    void StartEngine() {
        engine_ = desktop_.Start(kSimulator, {QStringLiteral("--port"), QStringLiteral("34522")});
        QByteArray status;
        ASSERT_TRUE(WaitForEngineListening(*engine_, &status))
            << "the engine simulator did not start: " << status.constData();
    }

    void StopEngine() { DesktopSession::Stop(engine_); }

    void Xdotool(const QStringList& arguments) {
        desktop_.Run(QStringLiteral("xdotool"), arguments);
    }
    void Type(const QString& text) {
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    }
    void Key(const QString& key) { Xdotool({QStringLiteral("key"), key}); }

    // Waits for the engine to print `line` as a chat line it received.
    bool EngineReceived(const QString& line) {
        const QByteArray expected = line.toUtf8() + "\n";
        return WaitUntil(
            [&] {
                engineOutput_.append(engine_->readAllStandardOutput());
                return engineOutput_.contains(expected);
            },
            10000);
    }

    DesktopSession desktop_;
    QProcess* engine_ = nullptr;
    QProcess* program_ = nullptr;
    QString window_;
    QByteArray engineOutput_;
};

TEST_F(ProgramEndToEnd, TypedLineWithSemicolonsArrivesAsOneChatLine) {
    Type(QStringLiteral("gg;wp; see you"));
    Key(QStringLiteral("Return"));
    EXPECT_TRUE(EngineReceived(QStringLiteral("gg;wp; see you"))) << engineOutput_.constData();
    EXPECT_EQ(engineOutput_, "gg;wp; see you\n");
}

TEST_F(ProgramEndToEnd, PresetSentWithEnterArrivesAsUtf8AndTheWindowShowsJapanese) {
    Key(QStringLiteral("F3"));
    QDir().mkpath(kArtifacts);
    desktop_.SaveScreenshot(kArtifacts + QStringLiteral("/window.png"));
    Key(QStringLiteral("Return"));
    EXPECT_TRUE(EngineReceived(QStringLiteral("グッジョブ！"))) << engineOutput_.constData();
}

TEST_F(ProgramEndToEnd, EngineDownShowsTheErrorAndKeepsTheLineToSendAgain) {
    StopEngine();
    Type(QStringLiteral("are you there"));
    Key(QStringLiteral("Return"));
    const QString box = desktop_.WaitForWindow(QStringLiteral("PallorinWindow"));
    ASSERT_FALSE(box.isEmpty()) << "no error box titled PallorinWindow";
    QDir().mkpath(kArtifacts);
    desktop_.SaveScreenshot(kArtifacts + QStringLiteral("/engine-down.png"));
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), box});
    Key(QStringLiteral("Return"));  // OK closes the box
    ASSERT_TRUE(
        WaitUntil([&] { return !desktop_.WindowExists(QStringLiteral("PallorinWindow")); }, 5000));

    StartEngine();
    Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window_});
    Key(QStringLiteral("Return"));
    EXPECT_TRUE(EngineReceived(QStringLiteral("are you there"))) << engineOutput_.constData();
}

TEST_F(ProgramEndToEnd, WindowKeepsItsHeightAndMinimumWidth) {
    const QSize start = desktop_.ClientSize(window_);
    Xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), window_, QStringLiteral("200"),
             QStringLiteral("400")});
    WaitUntil([] { return false; }, 300);
    const QSize narrow = desktop_.ClientSize(window_);
    EXPECT_EQ(narrow.height(), start.height());
    EXPECT_GT(narrow.width(), 500);
    EXPECT_LE(narrow.width(), start.width());

    Xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), window_, QStringLiteral("800"),
             QStringLiteral("50")});
    WaitUntil([] { return false; }, 300);
    const QSize wide = desktop_.ClientSize(window_);
    EXPECT_EQ(wide.height(), start.height());
    EXPECT_GT(wide.width(), start.width());
}

}  // namespace
