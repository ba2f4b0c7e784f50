// Where the settings file is looked for: the name rule, the case-free match in the program's
// folder, and folders whose names are not UTF-8.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "presets/SettingsFileLocation.h"

namespace {

// ソフト in Shift-JIS: not valid UTF-8, and its first trail byte is 0x5C ('\').
const QByteArray kShiftJisFolder("\x83\x5C\x83\x74\x83\x67");

TEST(SettingsFilePath, ReplacesTheExtensionOfTheName) {
    const struct {
        QByteArray program;
        QByteArray settings;
    } cases[] = {
        {"/opt/pallorin/PallorinWindow", "/opt/pallorin/PallorinWindow.INI"},
        {"/home/a/My.Tools/chat", "/home/a/My.Tools/chat.INI"},
        {"/home/a/My.Tools/chat.bin", "/home/a/My.Tools/chat.INI"},
        {"/opt/chat.v2.exe", "/opt/chat.v2.INI"},
        {"/opt/chat.", "/opt/chat.INI"},
        {"/opt/.chat", "/opt/.INI"},
        {"chat.exe", "chat.INI"},
        {"chat", "chat.INI"},
        {"/opt/" + kShiftJisFolder + "/chat.exe", "/opt/" + kShiftJisFolder + "/chat.INI"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsFilePath(c.program), c.settings) << c.program.toHex().constData();
    }
}

TEST(ProgramFilePath, IsTheRunningExecutable) {
    EXPECT_EQ(ProgramFilePath(), QFile::encodeName(QCoreApplication::applicationFilePath()));
}

class LocateSettingsFileTest : public ::testing::Test {
  protected:
    // QTemporaryDir removes only what it can name in Unicode: the rest goes by its bytes.
    void TearDown() override {
        ::nftw(
            QFile::encodeName(folder_.path()).constData(),
            [](const char* path, const struct stat*, int, FTW*) { return ::remove(path); }, 8,
            FTW_DEPTH | FTW_PHYS);
    }
    QByteArray PathOf(const QByteArray& name) const {
        return QFile::encodeName(folder_.path()) + '/' + name;
    }
    void Create(const QByteArray& name, const QByteArray& bytes = QByteArray()) const {
        const int file = ::open(PathOf(name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0755);
        ASSERT_GE(file, 0);
        ASSERT_EQ(::write(file, bytes.constData(), bytes.size()), bytes.size());
        ::close(file);
    }

    QTemporaryDir folder_;
};

TEST_F(LocateSettingsFileTest, ExactNameWins) {
    Create("PallorinWindow.ini");
    Create("PallorinWindow.INI");
    EXPECT_EQ(LocateSettingsFile(PathOf("PallorinWindow.INI")), PathOf("PallorinWindow.INI"));
}

TEST_F(LocateSettingsFileTest, NameMatchesWithoutRegardToCase) {
    Create("pallorinwindow.Ini");
    Create("Other.INI");
    EXPECT_EQ(LocateSettingsFile(PathOf("PallorinWindow.INI")), PathOf("pallorinwindow.Ini"));
}

TEST_F(LocateSettingsFileTest, NoMatchKeepsTheExactName) {
    Create("PallorinWindow.INI.bak");
    ASSERT_TRUE(QDir(folder_.path()).mkdir("pallorinwindow.ini"));  // not a file
    EXPECT_EQ(LocateSettingsFile(PathOf("PallorinWindow.INI")), PathOf("PallorinWindow.INI"));
}

TEST_F(LocateSettingsFileTest, FolderAndNameThatAreNotUtf8) {
    ASSERT_EQ(::mkdir(PathOf(kShiftJisFolder).constData(), 0755), 0);
    const QByteArray program = kShiftJisFolder + "/\x83\x60\x83\x83\x83\x67";  // チャト
    Create(program + ".ini");
    EXPECT_EQ(LocateSettingsFile(SettingsFilePath(PathOf(program))), PathOf(program + ".ini"));
}

// The real program-path road: a program copied into a folder whose name is Shift-JIS finds
// the settings file beside it and reads its phrases.
TEST_F(LocateSettingsFileTest, ProgramInAShiftJisFolderReadsItsSettings) {
    QFile probe(QStringLiteral(SETTINGS_PROBE));
    ASSERT_TRUE(probe.open(QIODevice::ReadOnly));
    ASSERT_EQ(::mkdir(PathOf(kShiftJisFolder).constData(), 0755), 0);
    Create(kShiftJisFolder + "/settings_probe", probe.readAll());
    Create(kShiftJisFolder + "/Settings_Probe.ini",
           "[FunctionKeyDefine]\nF1=" + QStringLiteral("見つけた").toUtf8() + "\n");

    const QByteArray program = PathOf(kShiftJisFolder + "/settings_probe");
    const QByteArray output = PathOf("output");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    char* const argv[] = {const_cast<char*>(program.constData()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    QFile printed(QFile::decodeName(output));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = printed.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(QString::fromUtf8(lines[0]), QStringLiteral("見つけた"));
    EXPECT_EQ(QString::fromUtf8(lines[1]), QStringLiteral("頑張りましょう。"));
}

}  // namespace
