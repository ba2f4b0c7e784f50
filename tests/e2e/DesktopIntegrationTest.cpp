// The real program among the desktop's own windows on a virtual X display: its error box
// belongs to the main window, the window's class matches the desktop entry, and a display
// that cannot be opened, or a display plugin that is missing or cannot be loaded, is named
// instead of Qt's abort.
#include <gtest/gtest.h>

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/EngineSimulatorProcess.h"

namespace {

const QString kProgram = QStringLiteral(PALLORIN_PROGRAM);
const QString kSimulator = QStringLiteral(PALLORIN_ENGINE_SIMULATOR);
const QString kDesktopEntry = QStringLiteral(PALLORIN_DESKTOP_ENTRY);

// The window id in a line of xprop's output ("... window id # 0x400006"), as a number.
qulonglong WindowIdIn(const QString& xprop) {
    const QString hex =
        QRegularExpression(QStringLiteral("window id # (0x[0-9a-f]+)")).match(xprop).captured(1);
    return hex.toULongLong(nullptr, 16);
}

class DesktopIntegration : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desktop_.Ready()) << "Xvfb with openbox did not start";
        StartEngine();
        desktop_.Start(kProgram);
        window_ = desktop_.WaitForWindow(QStringLiteral("Pallorin"));
        ASSERT_FALSE(window_.isEmpty()) << "the window did not appear";
        desktop_.Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window_});
    }

    void StartEngine() {
        ASSERT_TRUE(engine_.Start(kSimulator))
            << "the engine simulator did not start: " << engine_.Status().constData();
    }

    QString Xprop(const QString& window, const QString& property) {
        return desktop_.Run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, property});
    }

    QString ActiveWindow() {
        return desktop_.Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")})
            .trimmed();
    }

    DesktopSession desktop_;
    EngineSimulatorProcess engine_;
    QString window_;
};

TEST_F(DesktopIntegration, ErrorBoxIsTransientForTheWindowAndHandsTheFocusBack) {
    engine_.Stop();
    desktop_.Type(QStringLiteral("anyone"));
    desktop_.Key(QStringLiteral("Return"));
    const QString box = desktop_.WaitForWindow(QStringLiteral("PallorinWindow"));
    ASSERT_FALSE(box.isEmpty()) << "no error box titled PallorinWindow";
    EXPECT_EQ(WindowIdIn(Xprop(box, QStringLiteral("WM_TRANSIENT_FOR"))), window_.toULongLong());
    EXPECT_TRUE(Xprop(box, QStringLiteral("_NET_WM_STATE")).contains(QLatin1String("MODAL")));
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == box; }, 10000));

    // OK closes the box; the next Enter goes to the message box again, with nothing done
    // from outside to give the window the focus.
    desktop_.Key(QStringLiteral("Return"));
    ASSERT_TRUE(
        WaitUntil([&] { return !desktop_.WindowExists(QStringLiteral("PallorinWindow")); }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == window_; }, 10000));
    StartEngine();
    desktop_.Key(QStringLiteral("Return"));
    EXPECT_TRUE(engine_.Received(QStringLiteral("anyone"))) << engine_.Output().constData();
}

TEST_F(DesktopIntegration, WindowClassIsTheDesktopEntrysStartupWMClass) {
    QFile entry(kDesktopEntry);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text)) << kDesktopEntry.toStdString();
    const QString startupClass = QRegularExpression(QStringLiteral("^StartupWMClass=(.*)$"),
                                                    QRegularExpression::MultilineOption)
                                     .match(QString::fromUtf8(entry.readAll()))
                                     .captured(1);
    ASSERT_FALSE(startupClass.isEmpty());
    // WM_CLASS(STRING) = "instance", "class": docks match the class.
    const QString wmClass = Xprop(window_, QStringLiteral("WM_CLASS"));
    EXPECT_TRUE(wmClass.trimmed().endsWith(QStringLiteral(", \"%1\"").arg(startupClass)))
        << wmClass.toStdString();
}

// An X display number nobody serves: no socket for it in the X11 socket folder.
QString UnservedXDisplay() {
    int number = 99;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
        ++number;
    }
    return QStringLiteral(":%1").arg(number);
}

// What the program wrote on standard error, read in the codeset of its locale; empty when
// the bytes are not text of that codeset.
QString ReadErrors(QProcess& program, const char* codeset) {
    QStringDecoder decoder(codeset);
    const QString text = decoder(program.readAllStandardError());
    return decoder.hasError() ? QString() : text;
}

// A copy of the program whose Qt has no Wayland plugins: qt.conf beside it names a plugin
// folder holding links to Qt's other platform plugins.
QString ProgramWithoutWaylandPlugins(const QTemporaryDir& folder) {
    const QDir root(folder.path());
    root.mkpath(QStringLiteral("app"));
    root.mkpath(QStringLiteral("plugins/platforms"));
    const QDir qts(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    for (const QString& plugin : qts.entryList(QDir::Files)) {
        if (!plugin.startsWith(QLatin1String("libqwayland"))) {
            QFile::link(qts.filePath(plugin),
                        root.filePath(QStringLiteral("plugins/platforms/") + plugin));
        }
    }
    QFile conf(root.filePath(QStringLiteral("app/qt.conf")));
    if (!conf.open(QIODevice::WriteOnly)) {
        return {};
    }
    conf.write("[Paths]\nPlugins=" + QFile::encodeName(root.filePath(QStringLiteral("plugins"))) +
               '\n');
    const QString program = root.filePath(QStringLiteral("app/") + QFileInfo(kProgram).fileName());
    return QFile::copy(kProgram, program) ? program : QString();
}

// Without a display to open, for want of its plugin or because it does not answer, the
// program says in one line what to check and ends with status 1, rather than Qt's abort. The
// line is in the player's language and in the character set of the player's terminal.
TEST(DisplayStart, DisplayThatCannotBeOpenedIsNamedInOneLine) {
    const QTemporaryDir runtime;  // a runtime folder without a Wayland socket
    ASSERT_TRUE(runtime.isValid());
    const QTemporaryDir copy;
    ASSERT_TRUE(copy.isValid());
    const QString withoutWayland = ProgramWithoutWaylandPlugins(copy);
    ASSERT_FALSE(withoutWayland.isEmpty());
    const QString x = UnservedXDisplay();
    const QString socket = runtime.filePath(QStringLiteral("wayland-gone"));
    const QStringList platformWayland{QStringLiteral("-platform"), QStringLiteral("wayland")};
    const struct {
        const char* what;
        QString platform;  // QT_QPA_PLATFORM, unset when empty
        QString display;
        QString waylandDisplay;
        QStringList arguments;
        bool waylandPlugins;  // whether Qt has them
        const char* locale;   // LC_ALL
        const char* codeset;  // of that locale
        QString said;         // how the line starts, after the title
    } cases[] = {
        {"missing plugin",
         QStringLiteral("nosuchplatform"),
         x,
         {},
         {},
         true,
         "C.UTF-8",
         "UTF-8",
         QStringLiteral("cannot open a window: Qt has no display plugin \"nosuchplatform\"")},
        {"missing plugin on the command line, and no display",
         {},
         {},
         {},
         {QStringLiteral("-platform"), QStringLiteral("nosuchplatform")},
         true,
         "C.UTF-8",
         "UTF-8",
         QStringLiteral("cannot open a window: Qt has no display plugin \"nosuchplatform\"")},
        {"Wayland on the command line of an X11 session, without its plugin",
         {},
         x,
         {},
         platformWayland,
         false,
         "C.UTF-8",
         "UTF-8",
         QStringLiteral("cannot open a window: Qt has no display plugin \"wayland\"; install "
                        "qt6-wayland")},
        {"X display gone, and no Wayland plugin to fall back on",
         QStringLiteral("xcb;wayland"),
         x,
         QStringLiteral("wayland-gone"),
         {},
         false,
         "C.UTF-8",
         "UTF-8",
         QStringLiteral("cannot open a window: the X display \"%1\" does not answer; check "
                        "DISPLAY, that the X server is running and that it lets you in (xauth). Qt "
                        "has no display plugin \"wayland\" to try instead; install qt6-wayland.")
             .arg(x)},
        {"X display unreachable",
         {},
         x,
         {},
         {},
         true,
         "C.UTF-8",
         "UTF-8",
         QStringLiteral("cannot open a window: the X display \"%1\" does not answer").arg(x)},
        {"Wayland socket unreachable",
         QStringLiteral("wayland"),
         {},
         QStringLiteral("wayland-gone"),
         {},
         true,
         "C.UTF-8",
         "UTF-8",
         QStringLiteral("cannot open a window: the Wayland socket %1 does not answer").arg(socket)},
        {"both, tried in turn",
         QStringLiteral("wayland;xcb"),
         x,
         QStringLiteral("wayland-gone"),
         {},
         true,
         "C.UTF-8",
         "UTF-8",
         QStringLiteral("cannot open a window: neither the Wayland socket %1 nor the X display "
                        "\"%2\" answers")
             .arg(socket, x)},
        {"a Japanese terminal in EUC-JP",
         {},
         x,
         {},
         {},
         true,
         "ja_JP.eucJP",
         "EUC-JP",
         QStringLiteral("ウィンドウを開けません。X ディスプレイ「%1」が応答しません。").arg(x)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const std::pair<const char*, QString> variables[] = {
            {"QT_QPA_PLATFORM", c.platform},
            {"DISPLAY", c.display},
            {"WAYLAND_DISPLAY", c.waylandDisplay},
            {"LC_ALL", QString::fromLatin1(c.locale)},
            {"LANGUAGE", {}}};
        for (const auto& [name, value] : variables) {
            environment.remove(QLatin1String(name));
            if (!value.isEmpty()) {
                environment.insert(QLatin1String(name), value);
            }
        }
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.remove(QStringLiteral("XDG_SESSION_TYPE"));  // Qt's own choice of platform
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(c.waylandPlugins ? kProgram : withoutWayland, c.arguments);
        ASSERT_TRUE(program.waitForFinished(30000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QString said = ReadErrors(program, c.codeset);
        EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
        EXPECT_TRUE(said.startsWith(QStringLiteral("PallorinWindow: ") + c.said))
            << said.toStdString();
    }
}

// With the X server running and the X11 plugin's library unloadable (an empty
// libxcb-icccm.so.4 first on the library path), the program names the plugin, in the player's
// language, and passes on Qt's lines, which name the library; it still ends with status 1.
TEST(DisplayStart, PluginThatCannotBeLoadedIsNamedWithQtsLines) {
    DesktopSession desktop;
    ASSERT_TRUE(desktop.Ready()) << desktop.Failure().toStdString();
    const QTemporaryDir libraries;
    ASSERT_TRUE(libraries.isValid());
    QFile broken(libraries.filePath(QStringLiteral("libxcb-icccm.so.4")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.close();
    const struct {
        const char* locale;  // LC_ALL; both are UTF-8
        QString said;        // how the first line starts, after the title
    } cases[] = {
        {"C.UTF-8",
         QStringLiteral("cannot open a window: Qt's display plugin \"xcb\" is installed but could "
                        "not be loaded; ")},
        {"ja_JP.UTF-8",
         QStringLiteral("ウィンドウを開けません。Qt のディスプレイプラグイン \"xcb\" "
                        "はインストールされていますが、読み込めませんでした。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        QProcessEnvironment variables;
        variables.insert(QStringLiteral("LD_LIBRARY_PATH"), libraries.path());
        variables.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(c.locale));
        QProcess* program = desktop.Start(kProgram, {}, variables);
        ASSERT_TRUE(program->waitForFinished(kReadyTimeoutMs))
            << DesktopSession::Report(program).toStdString();
        EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program->exitCode(), 1);
        const QString said = ReadErrors(*program, "UTF-8");
        const QStringList lines = said.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3) << said.toStdString();
        EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("PallorinWindow: ") + c.said))
            << said.toStdString();
        EXPECT_TRUE(lines.at(1).contains(broken.fileName())) << said.toStdString();
        EXPECT_TRUE(lines.at(2).contains(QLatin1String(
            "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.")))
            << said.toStdString();
        EXPECT_FALSE(said.contains(QLatin1String("does not answer"))) << said.toStdString();
    }
}

}  // namespace
