// The real program as a native Wayland client of a headless sway, typed at with wtype,
// sending to the engine simulator on the program's own engine address.
#include <gtest/gtest.h>

#include <memory>

#include <QRegularExpression>

#include "engine/EnginePort.h"
#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/EngineSimulatorProcess.h"
#include "tests/e2e/WaylandSession.h"

namespace {

const QString kProgram = QStringLiteral(PALLORIN_PROGRAM);
const QString kSimulator = QStringLiteral(PALLORIN_ENGINE_SIMULATOR);

int Height(const QJsonObject& window) {
    return window.value(QLatin1String("window_rect"))
        .toObject()
        .value(QLatin1String("height"))
        .toInt();
}
int Width(const QJsonObject& window) {
    return window.value(QLatin1String("window_rect"))
        .toObject()
        .value(QLatin1String("width"))
        .toInt();
}

class WaylandEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!wayland_.Failure().isEmpty()) {
            GTEST_SKIP() << "no Wayland compositor here: " << wayland_.Failure().toStdString();
        }
        StartEngine();
        // WAYLAND_DEBUG: the program's Wayland requests on standard error, to see which
        // window it names as the error box's parent.
        QProcessEnvironment debug;
        debug.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
        program_ = wayland_.StartProgram(kProgram, debug);
        ASSERT_NE(program_, nullptr) << "could not copy the program for the session's user";
        window_ = wayland_.WaitForWindow(QStringLiteral("Pallorin"));
        ASSERT_FALSE(window_.isEmpty()) << "the window did not appear:\n"
                                        << program_->readAllStandardError().right(2000).constData();
        ASSERT_TRUE(WaitUntil([&] { return Focused(QStringLiteral("Pallorin")); }, 10000));
    }

    void TearDown() override { StopEngine(); }

    void StartEngine() {
        engine_ = std::make_unique<QProcess>();
        engine_->start(kSimulator, {QStringLiteral("--port"), QString::number(kDefaultEnginePort)});
        QByteArray said;
        ASSERT_TRUE(WaitForEngineListening(*engine_, &said))
            << "the engine simulator did not start: " << said.constData();
    }

    void StopEngine() {
        if (engine_) {
            DesktopSession::Stop(engine_.get());
            engine_.reset();
        }
    }

    // Waits until the engine has printed `line` as a chat line it received.
    bool Received(const QString& line) {
        const QByteArray expected = line.toUtf8() + "\n";
        return WaitUntil(
            [&] {
                chat_.append(engine_->readAllStandardOutput());
                return chat_.contains(expected);
            },
            10000);
    }

    bool Focused(const QString& title) {
        return wayland_.FindWindow(title).value(QLatin1String("focused")).toBool();
    }

    WaylandSession wayland_;
    std::unique_ptr<QProcess> engine_;
    QByteArray chat_;
    QProcess* program_ = nullptr;
    QJsonObject window_;
};

TEST_F(WaylandEndToEnd, WindowCarriesTheDesktopEntrysAppId) {
    EXPECT_EQ(window_.value(QLatin1String("app_id")).toString(),
              QStringLiteral("org.pallorin.Pallorin"));
    EXPECT_EQ(window_.value(QLatin1String("shell")).toString(), QStringLiteral("xdg_shell"));
}

TEST_F(WaylandEndToEnd, TypedLineAndPresetArriveAsOneChatLineEach) {
    wayland_.Type(QStringLiteral("a;b"));
    wayland_.Key(QStringLiteral("Return"));
    ASSERT_TRUE(Received(QStringLiteral("a;b"))) << chat_.constData();
    wayland_.Key(QStringLiteral("F3"));
    wayland_.Key(QStringLiteral("Return"));
    ASSERT_TRUE(Received(QStringLiteral("グッジョブ！"))) << chat_.constData();
    EXPECT_EQ(chat_, "a;b\nグッジョブ！\n");
}

TEST_F(WaylandEndToEnd, HeightStaysWhenTheCompositorResizesTheWindow) {
    const QString match =
        QStringLiteral("[con_id=%1]").arg(window_.value(QLatin1String("id")).toInt());
    const int height = Height(window_);
    const int width = Width(window_);
    ASSERT_EQ(window_.value(QLatin1String("type")).toString(), QStringLiteral("floating_con"));

    // Each request changes the width, so the window's answer to it shows in the tree.
    wayland_.SwayMsg({match + QStringLiteral(" resize set 800 400")});
    QJsonObject wide;
    ASSERT_TRUE(WaitUntil(
        [&] {
            wide = wayland_.FindWindow(QStringLiteral("Pallorin"));
            return Width(wide) > width;
        },
        10000));
    EXPECT_EQ(Height(wide), height);

    wayland_.SwayMsg({match + QStringLiteral(" resize set 200 50")});
    QJsonObject narrow;
    ASSERT_TRUE(WaitUntil(
        [&] {
            narrow = wayland_.FindWindow(QStringLiteral("Pallorin"));
            return Width(narrow) < Width(wide);
        },
        10000));
    EXPECT_EQ(Height(narrow), height);
    EXPECT_GE(Width(narrow), 562);
}

TEST_F(WaylandEndToEnd, ErrorBoxIsAChildOfTheWindowAndHandsTheFocusBack) {
    StopEngine();
    wayland_.Type(QStringLiteral("anyone"));
    wayland_.Key(QStringLiteral("Return"));
    const QJsonObject box = wayland_.WaitForWindow(QStringLiteral("PallorinWindow"));
    ASSERT_FALSE(box.isEmpty()) << "no error box titled PallorinWindow";
    EXPECT_TRUE(WaitUntil([&] { return Focused(QStringLiteral("PallorinWindow")); }, 10000));

    // The box's xdg_toplevel names the window's xdg_toplevel as its parent.
    QString requests;
    const auto toplevelTitled = [&](const QString& title) {
        const QRegularExpression pattern(
            QStringLiteral("xdg_toplevel@(\\d+)\\.set_title\\(\"%1\"\\)").arg(title));
        return pattern.match(requests).captured(1);
    };
    ASSERT_TRUE(WaitUntil(
        [&] {
            requests += QString::fromUtf8(program_->readAllStandardError());
            return !toplevelTitled(QStringLiteral("PallorinWindow")).isEmpty();
        },
        10000));
    const QString main = toplevelTitled(QStringLiteral("Pallorin"));
    const QString dialog = toplevelTitled(QStringLiteral("PallorinWindow"));
    ASSERT_FALSE(main.isEmpty());
    EXPECT_TRUE(requests.contains(
        QStringLiteral("xdg_toplevel@%1.set_parent(xdg_toplevel@%2)").arg(dialog, main)))
        << "the box's toplevel: " << dialog.toStdString()
        << ", the window's: " << main.toStdString();

    // OK closes the box; the next Enter goes to the message box again, with nothing done
    // from outside to give the window the focus.
    wayland_.Key(QStringLiteral("Return"));
    ASSERT_TRUE(WaitUntil(
        [&] { return wayland_.FindWindow(QStringLiteral("PallorinWindow")).isEmpty(); }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return Focused(QStringLiteral("Pallorin")); }, 10000));
    StartEngine();
    wayland_.Key(QStringLiteral("Return"));
    EXPECT_TRUE(Received(QStringLiteral("anyone"))) << chat_.constData();
}

}  // namespace
