// The installed program: the layout a player gets from `cmake --install`, the desktop files
// validated, and the program started through its link on PATH, reading the settings file
// beside its real path, or the player's own in their configuration folder before that; and the
// Debian package this release builds.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/EngineSimulatorProcess.h"

namespace {

const QString kBuildDir = QStringLiteral(PALLORIN_BUILD_DIR);
const QString kCMake = QStringLiteral(PALLORIN_CMAKE);
const QString kCPack = QFileInfo(kCMake).dir().filePath(QStringLiteral("cpack"));
const QString kSimulator = QStringLiteral(PALLORIN_ENGINE_SIMULATOR);
const QString kArtifacts = QStringLiteral(PALLORIN_ARTIFACTS);

// Runs a command to its end; its exit status and everything it printed.
std::pair<int, QString> Execute(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(kReadyTimeoutMs)) {
        DesktopSession::Stop(&process);
    }
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class InstalledProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(prefix_.isValid());
        const auto [status, output] = Execute(kCMake, {QStringLiteral("--install"), kBuildDir,
                                                       QStringLiteral("--prefix"), prefix_.path()});
        ASSERT_EQ(status, 0) << output.toStdString();
    }

    QString Installed(const QString& path) const { return prefix_.filePath(path); }

    // The installed example settings file, as a player copies it, with F1 replaced.
    QByteArray ExampleWithFirstPhrase(const QString& phrase) const {
        QFile example(Installed(QStringLiteral("share/doc/pallorin/PallorinWindow.INI.example")));
        EXPECT_TRUE(example.open(QIODevice::ReadOnly));
        QByteArray settings = example.readAll();
        EXPECT_TRUE(settings.contains("F1=よろしくおねがいします。"));
        settings.replace("F1=よろしくおねがいします。", "F1=" + phrase.toUtf8());
        return settings;
    }

    // Starts the installed program through its link on PATH and activates its window; the
    // window's id is in window_, empty when none appeared.
    QProcess* StartInstalled(DesktopSession& desktop, const QProcessEnvironment& extra = {}) {
        QProcess* program =
            desktop.Start(Installed(QStringLiteral("bin/PallorinWindow")), {}, extra);
        window_ = desktop.WaitForWindow(QStringLiteral("Pallorin"));
        if (!window_.isEmpty()) {
            desktop.Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window_});
        }
        return program;
    }

    QTemporaryDir prefix_;
    QString window_;
};

TEST_F(InstalledProgram, LaysOutTheProgramBesideItsSettingsAndLinksItOnPath) {
    const QFileInfo link(Installed(QStringLiteral("bin/PallorinWindow")));
    ASSERT_TRUE(link.isSymLink());
    EXPECT_EQ(
        link.canonicalFilePath(),
        QFileInfo(Installed(QStringLiteral("lib/pallorin/PallorinWindow"))).canonicalFilePath());
    for (const char* file :
         {"share/applications/org.pallorin.Pallorin.desktop",
          "share/icons/hicolor/scalable/apps/org.pallorin.Pallorin.svg",
          "share/metainfo/org.pallorin.Pallorin.metainfo.xml",
          "share/doc/pallorin/PallorinWindow.INI.example", "share/doc/pallorin/copyright",
          "share/doc/pallorin/changelog.gz", "share/man/man1/PallorinWindow.1.gz",
          "share/man/ja/man1/PallorinWindow.1.gz"}) {
        EXPECT_TRUE(QFileInfo::exists(Installed(QLatin1String(file)))) << file;
    }
}

TEST_F(InstalledProgram, DesktopEntryAndMetainfoValidate) {
    const auto [desktopStatus, desktopOutput] =
        Execute(QStringLiteral("desktop-file-validate"),
                {Installed(QStringLiteral("share/applications/org.pallorin.Pallorin.desktop"))});
    EXPECT_EQ(desktopStatus, 0) << desktopOutput.toStdString();
    EXPECT_TRUE(desktopOutput.trimmed().isEmpty()) << desktopOutput.toStdString();
    const auto [metainfoStatus, metainfoOutput] =
        Execute(QStringLiteral("appstreamcli"),
                {QStringLiteral("validate"), QStringLiteral("--no-net"),
                 Installed(QStringLiteral("share/metainfo/org.pallorin.Pallorin.metainfo.xml"))});
    // Errors and warnings fail, but for the missing homepage, which appstream 1.0 warns of: the
    // project has none. (appstream 0.16 cannot be told to take it as information: it does not
    // know the tag.)
    QStringList problems;
    for (const QString& line : metainfoOutput.split(QLatin1Char('\n'))) {
        if ((line.startsWith(QLatin1String("E:")) || line.startsWith(QLatin1String("W:"))) &&
            !line.endsWith(QLatin1String(": url-homepage-missing"))) {
            problems << line;
        }
    }
    EXPECT_TRUE(problems.isEmpty()) << metainfoOutput.toStdString();
    EXPECT_TRUE(metainfoStatus == 0 ||
                metainfoOutput.contains(QLatin1String(": url-homepage-missing")))
        << metainfoOutput.toStdString();
}

TEST_F(InstalledProgram, StartedThroughItsLinkReadsTheSettingsBesideItsRealPath) {
    // The example file, as a player would copy it, with one phrase of their own.
    Write(Installed(QStringLiteral("lib/pallorin/pallorinwindow.ini")),
          ExampleWithFirstPhrase(QStringLiteral("インストールしました")));

    DesktopSession desktop;
    ASSERT_TRUE(desktop.Ready()) << qPrintable(desktop.Failure());
    EngineSimulatorProcess engine;
    ASSERT_TRUE(engine.Start(kSimulator)) << engine.Status().constData();
    QProcess* program = StartInstalled(desktop);
    ASSERT_FALSE(window_.isEmpty()) << program->readAllStandardError().toStdString();
    desktop.Key(QStringLiteral("F1"));
    desktop.Key(QStringLiteral("Return"));
    EXPECT_TRUE(engine.Received(QStringLiteral("インストールしました")))
        << engine.Output().constData();

    // Alt+F4 is the window manager's: the program must let it through and end normally.
    desktop.Key(QStringLiteral("alt+F4"));
    ASSERT_TRUE(program->waitForFinished(kReadyTimeoutMs));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0) << qPrintable(DesktopSession::Report(program));
}

// The player's copy of the example in their configuration folder wins over the file an
// administrator put beside the program, whole: its F2 is the example's, not the other file's.
TEST_F(InstalledProgram, ReadsThePlayersOwnSettingsFileBeforeTheOneBesideIt) {
    Write(Installed(QStringLiteral("lib/pallorin/PallorinWindow.INI")),
          QStringLiteral("[FunctionKeyDefine]\nF1=管理者の一つ目\nF2=管理者の二つ目\n").toUtf8());
    QTemporaryDir config;
    ASSERT_TRUE(QDir(config.path()).mkpath(QStringLiteral("pallorin")));
    Write(config.filePath(QStringLiteral("pallorin/PallorinWindow.INI")),
          ExampleWithFirstPhrase(QStringLiteral("自分で決めた定型文")));

    DesktopSession desktop;
    ASSERT_TRUE(desktop.Ready()) << qPrintable(desktop.Failure());
    EngineSimulatorProcess engine;
    ASSERT_TRUE(engine.Start(kSimulator)) << engine.Status().constData();
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess* program = StartInstalled(desktop, environment);
    ASSERT_FALSE(window_.isEmpty()) << program->readAllStandardError().toStdString();
    desktop.Key(QStringLiteral("F1"));
    QDir().mkpath(kArtifacts);
    desktop.SaveScreenshot(kArtifacts + QStringLiteral("/players-settings.png"));
    desktop.Key(QStringLiteral("Return"));
    desktop.Key(QStringLiteral("F2"));
    desktop.Key(QStringLiteral("Return"));
    EXPECT_TRUE(engine.Received(QStringLiteral("頑張りましょう。"))) << engine.Output().constData();
    EXPECT_EQ(engine.Output().toStdString(), "自分で決めた定型文\n頑張りましょう。\n");
}

// The Debian package as this release builds it: apt can install it here, and the program it
// holds starts and sends a line. Nothing is installed on the machine: apt only simulates the
// installation, and the program runs from the unpacked package.
TEST(DebianPackage, InstallsOnThisReleaseAndItsProgramSendsALine) {
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const auto [packed, packOutput] = Execute(
        kCPack, {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), work.path(),
                 QStringLiteral("--config"), kBuildDir + QStringLiteral("/CPackConfig.cmake")});
    ASSERT_EQ(packed, 0) << packOutput.toStdString();
    const QStringList debs = QDir(work.path()).entryList({QStringLiteral("pallorin_*.deb")});
    ASSERT_EQ(debs.size(), 1) << packOutput.toStdString();
    const QString deb = work.filePath(debs.first());

    // Every dependency is a package of this release, in a version it has.
    const auto [resolved, aptOutput] =
        Execute(QStringLiteral("apt-get"),
                {QStringLiteral("install"), QStringLiteral("-s"), QStringLiteral("-o"),
                 QStringLiteral("Debug::NoLocking=1"), deb});
    EXPECT_EQ(resolved, 0) << aptOutput.toStdString();
    EXPECT_TRUE(aptOutput.contains(QLatin1String("Inst pallorin"))) << aptOutput.toStdString();

    const QString root = work.filePath(QStringLiteral("root"));
    const auto [unpacked, unpackOutput] =
        Execute(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root});
    ASSERT_EQ(unpacked, 0) << unpackOutput.toStdString();

    DesktopSession desktop;
    ASSERT_TRUE(desktop.Ready()) << qPrintable(desktop.Failure());
    EngineSimulatorProcess engine;
    ASSERT_TRUE(engine.Start(kSimulator)) << engine.Status().constData();
    QProcess* program = desktop.Start(root + QStringLiteral("/usr/bin/PallorinWindow"));
    const QString window = desktop.WaitForWindow(QStringLiteral("Pallorin"));
    ASSERT_FALSE(window.isEmpty()) << qPrintable(DesktopSession::Report(program));
    desktop.Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window});
    desktop.Key(QStringLiteral("F1"));
    desktop.Key(QStringLiteral("Return"));
    EXPECT_TRUE(engine.Received(QStringLiteral("よろしくおねがいします。")))
        << engine.Output().constData();
}

}  // namespace
