// The Debian package as this release builds it: apt can install it here, and the program it
// holds starts and sends a line. Nothing is installed on the machine: apt only simulates the
// installation, and the program runs from the unpacked package.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/e2e/DesktopSession.h"
#include "tests/e2e/EngineSimulatorProcess.h"

namespace {

const QString kBuildDir = QStringLiteral(PALLORIN_BUILD_DIR);
const QString kCPack =
    QFileInfo(QStringLiteral(PALLORIN_CMAKE)).dir().filePath(QStringLiteral("cpack"));
const QString kSimulator = QStringLiteral(PALLORIN_ENGINE_SIMULATOR);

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
