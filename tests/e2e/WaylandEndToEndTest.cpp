// The real program as a native Wayland client of a headless sway, typed at with wtype,
// sending to the engine simulator on the program's own engine address.
#include <gtest/gtest.h>

#include <functional>

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSize>

#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/EngineSimulatorProcess.h"
#include "tests/e2e/WaylandSession.h"

namespace {

const QString kProgram = QStringLiteral(PALLORIN_PROGRAM);
const QString kSimulator = QStringLiteral(PALLORIN_ENGINE_SIMULATOR);
// Between an interface and an object's number in WAYLAND_DEBUG's lines: libwayland wrote
// "xdg_toplevel@12" up to 1.22 (Debian 12), "xdg_toplevel#12" from 1.23 (Debian 13).
const QString kObjectNumber = QStringLiteral("[@#]");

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
        ASSERT_TRUE(engine_.Start(kSimulator))
            << "the engine simulator did not start: " << engine_.Status().constData();
    }

    void StopEngine() { engine_.Stop(); }

    bool Focused(const QString& title) {
        return wayland_.FindWindow(title).value(QLatin1String("focused")).toBool();
    }

    WaylandSession wayland_;
    EngineSimulatorProcess engine_;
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
    ASSERT_TRUE(engine_.Received(QStringLiteral("a;b"))) << engine_.Output().constData();
    wayland_.Key(QStringLiteral("F3"));
    wayland_.Key(QStringLiteral("Return"));
    ASSERT_TRUE(engine_.Received(QStringLiteral("グッジョブ！"))) << engine_.Output().constData();
    EXPECT_EQ(engine_.Output(), "a;b\nグッジョブ！\n");
}

// The compositor's tree shows the size it asked for at once (sway puts a "resize set" in the
// window's rectangle before the window has answered), so the tree alone cannot tell what the
// window did. Each step waits for the window's own answer among its Wayland requests: the
// window geometry in force when it next commits its surface after the configure event that
// asked for the new size (Qt 6.8 first sets the size asked for, then the window's own, and
// commits once). That answer must keep the height, and the tree must then show it. libwayland
// names objects "xdg_toplevel@12" up to 1.22 (Debian 12), "xdg_toplevel#12" from 1.23.
TEST_F(WaylandEndToEnd, HeightStaysWhenTheCompositorResizesTheWindow) {
    const QString match =
        QStringLiteral("[con_id=%1]").arg(window_.value(QLatin1String("id")).toInt());
    const int height = Height(window_);
    const int width = Width(window_);
    ASSERT_EQ(window_.value(QLatin1String("type")).toString(), QStringLiteral("floating_con"));

    struct Answer {
        QSize asked;     // by the compositor's configure event
        QSize answered;  // by the window's next window geometry
    };
    QString requests;
    qsizetype answered = 0;  // where the last answer found ends in `requests`
    // The first answer, after the last one found, to a configure whose width `wanted` picks:
    // each step changes the width, so the window's answers to its start-up configures (the
    // width it has, or 0 for "choose yourself") are told apart.
    const auto waitForAnswer = [&](const std::function<bool(int askedWidth)>& wanted,
                                   Answer* answer) {
        const QRegularExpression exchange(
            QStringLiteral(R"(xdg_toplevel%1\d+\.configure\((\d+), (\d+),(?:(?!\.commit\().)*)"
                           R"(set_window_geometry\(-?\d+, -?\d+, (\d+), (\d+)\))"
                           R"((?:(?!set_window_geometry\().)*?wl_surface%1\d+\.commit\(\))")
                .arg(kObjectNumber),
            QRegularExpression::DotMatchesEverythingOption);
        return WaitUntil(
            [&] {
                requests += QString::fromUtf8(program_->readAllStandardError());
                for (auto it = exchange.globalMatch(requests, answered); it.hasNext();) {
                    const QRegularExpressionMatch m = it.next();
                    if (wanted(m.captured(1).toInt())) {
                        answered = m.capturedEnd();
                        *answer = {QSize(m.captured(1).toInt(), m.captured(2).toInt()),
                                   QSize(m.captured(3).toInt(), m.captured(4).toInt())};
                        return true;
                    }
                }
                return false;
            },
            10000);
    };
    const auto treeShows = [&](const QSize& size) {
        return WaitUntil(
            [&] {
                const QJsonObject window = wayland_.FindWindow(QStringLiteral("Pallorin"));
                return QSize(Width(window), Height(window)) == size;
            },
            10000);
    };

    wayland_.SwayMsg({match + QStringLiteral(" resize set 800 400")});
    Answer wide;
    ASSERT_TRUE(waitForAnswer([&](int asked) { return asked > width; }, &wide))
        << requests.right(3000).toStdString();
    EXPECT_GT(wide.asked.height(), height);  // the compositor did ask for more height
    EXPECT_EQ(wide.answered.height(), height);
    EXPECT_TRUE(treeShows(wide.answered))
        << QJsonDocument(wayland_.FindWindow(QStringLiteral("Pallorin"))).toJson().toStdString();

    wayland_.SwayMsg({match + QStringLiteral(" resize set 200 50")});
    Answer narrow;
    ASSERT_TRUE(waitForAnswer([&](int asked) { return asked < wide.answered.width(); }, &narrow))
        << requests.right(3000).toStdString();
    EXPECT_LT(narrow.asked.height(), height);
    EXPECT_EQ(narrow.answered.height(), height);
    EXPECT_GE(narrow.answered.width(), 562);
    EXPECT_TRUE(treeShows(narrow.answered))
        << QJsonDocument(wayland_.FindWindow(QStringLiteral("Pallorin"))).toJson().toStdString();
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
    qsizetype answered = 0;  // where the last answer found ends in `requests`
    const auto toplevelTitled = [&](const QString& title) {
        const QRegularExpression pattern(
            QStringLiteral("xdg_toplevel%1(\\d+)\\.set_title\\(\"%2\"\\)")
                .arg(kObjectNumber, title));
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
        QRegularExpression(QStringLiteral("xdg_toplevel%1%2\\.set_parent\\(xdg_toplevel%1%3\\)")
                               .arg(kObjectNumber, dialog, main))))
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
    EXPECT_TRUE(engine_.Received(QStringLiteral("anyone"))) << engine_.Output().constData();
}

}  // namespace
