// Japanese typed the way players type it: through fcitx5 with Mozc into the real program on a
// virtual X display, sent to the engine simulator on 127.0.0.1:34522. Keys that the input
// method uses while composing (Enter commits, Esc cancels) must not also reach the window's
// own key handling, where Enter sends the line and Esc empties the box.
#include <gtest/gtest.h>

#include "tests/e2e/EngineSimulatorProcess.h"
#include "tests/e2e/InputMethodSession.h"

namespace {

const QString kProgram = QStringLiteral(PALLORIN_PROGRAM);
const QString kSimulator = QStringLiteral(PALLORIN_ENGINE_SIMULATOR);

class InputMethodTyping : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session_.Failure().isEmpty()) << qPrintable(session_.Failure());
        StartEngine();
        ASSERT_NE(session_.StartProgram(kProgram), nullptr) << "could not copy the program";
        const QString window = desktop_.WaitForWindow(QStringLiteral("Pallorin"));
        ASSERT_FALSE(window.isEmpty()) << "the window did not appear";
        Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        ASSERT_TRUE(session_.SwitchOn()) << "fcitx5 did not switch Mozc on for the window:\n"
                                         << qPrintable(session_.Log());
    }

    // The simulator says on standard error when it listens, and prints each chat line it
    // receives on standard output.
    void StartEngine() {
        engine_ = desktop_.Start(kSimulator, {QStringLiteral("--port"), QStringLiteral("34522")});
        QByteArray status;
        ASSERT_TRUE(WaitForEngineListening(*engine_, &status))
            << "the engine simulator did not start: " << status.constData();
    }

    void Xdotool(const QStringList& arguments) {
        desktop_.Run(QStringLiteral("xdotool"), arguments);
    }
    void Type(const QString& romaji) {
        Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), romaji});
    }
    void Key(const QString& key) { Xdotool({QStringLiteral("key"), key}); }

    // Waits until the engine has received chat lines ending in `last`; everything it
    // received by then is in engineOutput_.
    bool EngineReceived(const QString& last) {
        const QByteArray expected = last.toUtf8() + "\n";
        return WaitUntil(
            [&] {
                engineOutput_.append(engine_->readAllStandardOutput());
                return engineOutput_.endsWith(expected);
            },
            10000);
    }

    InputMethodSession session_;
    DesktopSession& desktop_ = session_.Desktop();
    QProcess* engine_ = nullptr;
    QByteArray engineOutput_;
};

// Two commits in a row, each by Enter: had either Enter also reached the window, the line
// would have gone out in two pieces (or the first piece alone).
TEST_F(InputMethodTyping, EnterThatCommitsSendsNothingAndTheNextEnterSendsTheLine) {
    Type(QStringLiteral("ryoukai"));
    Key(QStringLiteral("space"));   // converts to 了解
    Key(QStringLiteral("Return"));  // commits the conversion
    Type(QStringLiteral("shimashita"));
    Key(QStringLiteral("Return"));  // commits the kana as they are
    Key(QStringLiteral("Return"));  // sends
    EXPECT_TRUE(EngineReceived(QStringLiteral("了解しました"))) << engineOutput_.constData();
    EXPECT_EQ(engineOutput_, "了解しました\n");
}

// Esc while composing belongs to the input method; only an Esc that reaches the box empties
// it. The word committed last shows which of the two happened.
TEST_F(InputMethodTyping, EscWhileComposingDropsOnlyTheComposition) {
    Type(QStringLiteral("ryoukai"));
    Key(QStringLiteral("space"));
    Key(QStringLiteral("Return"));  // the box holds 了解
    Type(QStringLiteral("ryoukai"));
    Key(QStringLiteral("Escape"));  // cancels りょうかい, keeps 了解
    Key(QStringLiteral("Return"));
    EXPECT_TRUE(EngineReceived(QStringLiteral("了解"))) << engineOutput_.constData();
    EXPECT_EQ(engineOutput_, "了解\n");
}

TEST_F(InputMethodTyping, EscWithNothingComposedEmptiesTheBox) {
    Type(QStringLiteral("ryoukai"));
    Key(QStringLiteral("space"));
    Key(QStringLiteral("Return"));  // the box holds 了解
    Key(QStringLiteral("Escape"));  // reaches the box
    Type(QStringLiteral("shita"));
    Key(QStringLiteral("Return"));
    Key(QStringLiteral("Return"));
    EXPECT_TRUE(EngineReceived(QStringLiteral("した"))) << engineOutput_.constData();
    EXPECT_EQ(engineOutput_, "した\n");
}

}  // namespace
