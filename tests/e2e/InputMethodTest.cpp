// Japanese typed the way players type it: through Mozc, under fcitx5 and under ibus, into the
// real program on a virtual X display, sent to the engine simulator on 127.0.0.1:34522. Keys that
// the input method uses while composing (Enter commits, Esc cancels) must not also reach the
// window's own key handling, where Enter sends the line and Esc empties the box.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/e2e/EngineSimulatorProcess.h"
#include "tests/e2e/InputMethodSession.h"

static const char* FrameworkName(InputMethodFramework framework) {
    return framework == InputMethodFramework::Fcitx5 ? "fcitx5" : "ibus";
}

// How the test names show the framework (found by argument-dependent lookup, so not in the
// anonymous namespace).
static void PrintTo(InputMethodFramework framework, std::ostream* out) {
    *out << FrameworkName(framework);
}

namespace {

const QString kProgram = QStringLiteral(PALLORIN_PROGRAM);
const QString kSimulator = QStringLiteral(PALLORIN_ENGINE_SIMULATOR);

class InputMethodTyping : public ::testing::TestWithParam<InputMethodFramework> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(session_.Failure().isEmpty()) << qPrintable(session_.Failure());
        ASSERT_TRUE(engine_.Start(kSimulator))
            << "the engine simulator did not start: " << engine_.Status().constData();
        QProcess* program = session_.StartProgram(kProgram);
        ASSERT_NE(program, nullptr) << "could not copy the program";
        const QString window = desktop_.WaitForWindow(QStringLiteral("Pallorin"));
        ASSERT_FALSE(window.isEmpty())
            << "the window did not appear: " << qPrintable(DesktopSession::Report(program));
        desktop_.Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
        ASSERT_TRUE(session_.SwitchOn()) << "the input method did not switch Mozc on for the "
                                            "window:\n"
                                         << qPrintable(session_.Log());
    }

    // With 了解 in the box, `key` and the word した typed at once after it, then Enter to
    // commit the word and Enter to send the line.
    void TypeAWordRightAfter(const QString& key) {
        desktop_.Type(QStringLiteral("ryoukai"));
        desktop_.Key(QStringLiteral("space"));
        desktop_.Key(QStringLiteral("Return"));
        desktop_.Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0"),
                          key, QStringLiteral("s"), QStringLiteral("h"), QStringLiteral("i"),
                          QStringLiteral("t"), QStringLiteral("a")});
        desktop_.Key(QStringLiteral("Return"));
        desktop_.Key(QStringLiteral("Return"));
    }

    InputMethodSession session_{GetParam()};
    DesktopSession& desktop_ = session_.Desktop();
    EngineSimulatorProcess engine_;
};

// Two commits in a row, each by Enter: had either Enter also reached the window, the line
// would have gone out in two pieces (or the first piece alone).
TEST_P(InputMethodTyping, EnterThatCommitsSendsNothingAndTheNextEnterSendsTheLine) {
    desktop_.Type(QStringLiteral("ryoukai"));
    desktop_.Key(QStringLiteral("space"));   // converts to 了解
    desktop_.Key(QStringLiteral("Return"));  // commits the conversion
    desktop_.Type(QStringLiteral("shimashita"));
    desktop_.Key(QStringLiteral("Return"));  // commits the kana as they are
    desktop_.Key(QStringLiteral("Return"));  // sends
    EXPECT_TRUE(engine_.Received(QStringLiteral("了解しました"))) << engine_.Output().constData();
    EXPECT_EQ(engine_.Output(), "了解しました\n");
}

// Esc while composing belongs to the input method; only an Esc that reaches the box empties
// it. The word committed last shows which of the two happened.
TEST_P(InputMethodTyping, EscWhileComposingDropsOnlyTheComposition) {
    desktop_.Type(QStringLiteral("ryoukai"));
    desktop_.Key(QStringLiteral("space"));
    desktop_.Key(QStringLiteral("Return"));  // the box holds 了解
    desktop_.Type(QStringLiteral("ryoukai"));
    desktop_.Key(QStringLiteral("Escape"));  // cancels りょうかい, keeps 了解
    desktop_.Key(QStringLiteral("Return"));
    EXPECT_TRUE(engine_.Received(QStringLiteral("了解"))) << engine_.Output().constData();
    EXPECT_EQ(engine_.Output(), "了解\n");
}

// Esc reaches the box, and the next word follows at once, as a quick player types it: every
// letter of it must reach the input method after the box was emptied.
TEST_P(InputMethodTyping, EscWithNothingComposedEmptiesTheBox) {
    TypeAWordRightAfter(QStringLiteral("Escape"));
    EXPECT_TRUE(engine_.Received(QStringLiteral("した"))) << engine_.Output().constData();
    EXPECT_EQ(engine_.Output(), "した\n");
}

// The same after the Enter that sends: the box is emptied while the next word may already
// compose in it.
TEST_P(InputMethodTyping, WordTypedRightAfterTheSendingEnterStartsTheNextLine) {
    TypeAWordRightAfter(QStringLiteral("Return"));
    EXPECT_TRUE(engine_.Received(QStringLiteral("した"))) << engine_.Output().constData();
    EXPECT_EQ(engine_.Output(), "了解\nした\n");
}

INSTANTIATE_TEST_SUITE_P(, InputMethodTyping,
                         ::testing::Values(InputMethodFramework::Fcitx5,
                                           InputMethodFramework::Ibus),
                         [](const ::testing::TestParamInfo<InputMethodFramework>& framework) {
                             return FrameworkName(framework.param);
                         });

}  // namespace
