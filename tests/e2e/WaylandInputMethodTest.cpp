// Japanese typed through fcitx5 with Mozc into the real program as a native Wayland client of
// a headless sway (which runs no XWayland, so the program cannot be an X client here).
//
// Qt 6.4's Wayland plugin speaks text-input versions 1, 2 and 4 and Qt's own input protocol,
// sway offers version 3 alone (with input-method v2), so the compositor cannot carry the
// input method to the program. Qt's fcitx input context carries it instead, as on a
// player's sway desktop with QT_IM_MODULE=fcitx: the compositor hands the keys to
// the program, whose input context passes them to fcitx5 over the session bus and takes the
// committed text back the same way.
#include <gtest/gtest.h>

#include <memory>

#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/EngineSimulatorProcess.h"
#include "tests/e2e/InputMethodServices.h"
#include "tests/e2e/WaylandSession.h"

namespace {

const QString kProgram = QStringLiteral(PALLORIN_PROGRAM);
const QString kSimulator = QStringLiteral(PALLORIN_ENGINE_SIMULATOR);

class WaylandInputMethod : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!wayland_.Failure().isEmpty()) {
            GTEST_SKIP() << "no Wayland compositor here: " << wayland_.Failure().toStdString();
        }
        fcitx_ = std::make_unique<InputMethodServices>(InputMethodFramework::Fcitx5,
                                                       wayland_.Home(), wayland_.User(),
                                                       wayland_.Commands(), wayland_.Environment());
        ASSERT_TRUE(fcitx_->Failure().isEmpty()) << qPrintable(fcitx_->Failure());
        ASSERT_TRUE(engine_.Start(kSimulator))
            << "the engine simulator did not start: " << engine_.Status().constData();
        QProcess* program = wayland_.StartProgram(kProgram, fcitx_->ProgramEnvironment());
        ASSERT_NE(program, nullptr) << "could not copy the program for the session's user";
        ASSERT_FALSE(wayland_.WaitForWindow(QStringLiteral("Pallorin")).isEmpty())
            << "the window did not appear: " << qPrintable(DesktopSession::Report(program));
        ASSERT_TRUE(WaitUntil(
            [&] {
                return wayland_.FindWindow(QStringLiteral("Pallorin"))
                    .value(QLatin1String("focused"))
                    .toBool();
            },
            kReadyTimeoutMs));
        ASSERT_TRUE(fcitx_->SwitchOn()) << "fcitx5 did not switch Mozc on for the window:\n"
                                        << qPrintable(fcitx_->Log());
    }

    WaylandSession wayland_;
    std::unique_ptr<InputMethodServices> fcitx_;  // stopped with the session
    EngineSimulatorProcess engine_;
};

// Two commits in a row, each by Enter: had either Enter also reached the window, the line
// would have gone out in two pieces (or the first piece alone).
TEST_F(WaylandInputMethod, EnterThatCommitsSendsNothingAndTheNextEnterSendsTheLine) {
    wayland_.Type(QStringLiteral("ryoukai"));
    wayland_.Key(QStringLiteral("space"));   // converts to 了解
    wayland_.Key(QStringLiteral("Return"));  // commits the conversion
    wayland_.Type(QStringLiteral("shimashita"));
    wayland_.Key(QStringLiteral("Return"));  // commits the kana as they are
    wayland_.Key(QStringLiteral("Return"));  // sends
    EXPECT_TRUE(engine_.Received(QStringLiteral("了解しました"))) << engine_.Output().constData();
    EXPECT_EQ(engine_.Output(), "了解しました\n");
}

}  // namespace
