// Where the settings file is looked for: the name rule, the case-free match in the program's
// folder, folders whose names are not UTF-8, and the player's own file in their configuration
// folder, which comes first.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "presets/SettingsFileLocation.h"

namespace {

// ソフト in Shift-JIS: not valid UTF-8, and its first trail byte is 0x5C ('\').
const QByteArray kShiftJisFolder("\x83\x5C\x83\x74\x83\x67");

// The extension is what follows the last dot of the last path component, a leading dot included:
// the dot in My.Tools is left alone, chat.v2.exe loses only .exe, and .chat becomes .INI. With no
// dot, .INI is appended. The Shift-JIS row passes only if the path is handled as bytes and 0x5C is
// not taken for a separator.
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

// Gives each test an empty folder of its own. PathOf, Create and ProbeAt take names as bytes,
// because a Shift-JIS name would not survive a trip through QString.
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
    // The parent folder must already exist, since open() makes only the file. The mode is 0755 so
    // that a program copied this way can be run. A failed ASSERT leaves only this function; the
    // calling test goes on.
    void Create(const QByteArray& name, const QByteArray& bytes = QByteArray()) const {
        const int file = ::open(PathOf(name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0755);
        ASSERT_GE(file, 0);
        ASSERT_EQ(::write(file, bytes.constData(), bytes.size()), bytes.size());
        ::close(file);
    }

    // Runs settings_probe copied to `program` (in the test's folder) with `variables` over this
    // process's environment ("NAME=value" sets, "NAME" removes), in the test's folder; the
    // presets it printed.
    QList<QByteArray> ProbeAt(const QByteArray& program,
                              const std::vector<QByteArray>& variables = {}) const {
        // SETTINGS_PROBE is a compile-time string with the path of the built probe. The probe is
        // copied, not run in place, because it derives the settings path from where it itself
        // lies.
        QFile probe(QStringLiteral(SETTINGS_PROBE));
        EXPECT_TRUE(probe.open(QIODevice::ReadOnly));
        Create(program, probe.readAll());
        std::vector<QByteArray> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            environment.emplace_back(*variable);
        }
        for (const QByteArray& change : variables) {
            // Only the first '=' splits name from value. "XDG_CONFIG_HOME=" gives 15 and sets an
            // empty value; "XDG_CONFIG_HOME" gives -1 and is only removed.
            const qsizetype equals = change.indexOf('=');
            // The '=' is part of the prefix, so removing HOME leaves a variable such as HOMEPAGE
            // in place.
            const QByteArray name = (equals < 0 ? change : change.left(equals)) + '=';
            environment.erase(std::remove_if(environment.begin(), environment.end(),
                                             [&name](const QByteArray& variable) {
                                                 return variable.startsWith(name);
                                             }),
                              environment.end());
            if (equals >= 0) {
                environment.push_back(change);
            }
        }
        // posix_spawn takes a null-terminated array of pointers. These point into the strings of
        // `environment`, which must neither change nor go away until the spawn is done.
        std::vector<char*> envp;
        envp.reserve(environment.size() + 1);
        for (QByteArray& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);

        const QByteArray path = PathOf(program);
        const QByteArray output = PathOf("output");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // In the test's folder, where a relative path would find the files the test made.
        posix_spawn_file_actions_addchdir_np(&actions, PathOf(".").constData());
        char* const argv[] = {const_cast<char*>(path.constData()), nullptr};
        pid_t pid = 0;
        const int spawned =
            posix_spawn(&pid, path.constData(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(spawned, 0);
        int status = 0;
        // Waiting comes before the file is read: only after the child has exited is its buffered
        // output sure to be written.
        EXPECT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        QFile printed(QFile::decodeName(output));
        EXPECT_TRUE(printed.open(QIODevice::ReadOnly));
        // Each line ends in a newline, so the list has one empty element after the last preset.
        // Empty output still gives one element, which is why callers require at least two before
        // they index.
        return printed.readAll().split('\n');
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

// A longer name and a folder both fail to match. The result is then the exact path asked for,
// although no such file exists.
TEST_F(LocateSettingsFileTest, NoMatchKeepsTheExactName) {
    Create("PallorinWindow.INI.bak");
    ASSERT_TRUE(QDir(folder_.path()).mkdir("pallorinwindow.ini"));  // not a file
    EXPECT_EQ(LocateSettingsFile(PathOf("PallorinWindow.INI")), PathOf("PallorinWindow.INI"));
}

TEST_F(LocateSettingsFileTest, FolderAndNameThatAreNotUtf8) {
    ASSERT_EQ(::mkdir(PathOf(kShiftJisFolder).constData(), 0755), 0);
    const QByteArray program = kShiftJisFolder + "/\x83\x60\x83\x83\x83\x67";  // チャト
    // Only the case of the extension differs: SettingsFilePath asks for .INI and the file has
    // .ini, so the folder must be searched by bytes for the match.
    Create(program + ".ini");
    EXPECT_EQ(LocateSettingsFile(SettingsFilePath(PathOf(program))), PathOf(program + ".ini"));
}

// A file beside the program and one of the player's own, each in one of the ways a name can be
// taken: the player's is read when it is a file, under its name in any case.
TEST_F(LocateSettingsFileTest, ThePlayersOwnFileComesFirstWhenItIsAFile) {
    enum class Entry { None, File, OtherCase, Folder, Pipe, Device, LinkToFile, BrokenLink };
    struct Case {
        const char* name;
        Entry players;
        Entry besideProgram;
        const char* read;  // relative to the case's folder
    };
    const Case cases[] = {
        {"neither", Entry::None, Entry::None, "program/PallorinWindow.INI"},
        {"only beside the program", Entry::None, Entry::File, "program/PallorinWindow.INI"},
        {"only the player's", Entry::File, Entry::None, "config/pallorin/PallorinWindow.INI"},
        {"both", Entry::File, Entry::File, "config/pallorin/PallorinWindow.INI"},
        {"the player's in another case", Entry::OtherCase, Entry::File,
         "config/pallorin/pallorinwindow.ini"},
        {"the player's as a link to a file", Entry::LinkToFile, Entry::File,
         "config/pallorin/PallorinWindow.INI"},
        {"a folder in the player's place", Entry::Folder, Entry::File,
         "program/PallorinWindow.INI"},
        {"a pipe in the player's place", Entry::Pipe, Entry::File, "program/PallorinWindow.INI"},
        {"a device in the player's place", Entry::Device, Entry::File,
         "program/PallorinWindow.INI"},
        {"a link to nothing in the player's place", Entry::BrokenLink, Entry::File,
         "program/PallorinWindow.INI"},
        {"a folder in the player's place, beside in another case", Entry::Folder, Entry::OtherCase,
         "program/pallorinwindow.ini"},
    };
    // Puts one entry into `folder`, which is made in every case, None included. The lambda returns
    // nothing because ASSERT macros need that; a failed one ends only this call.
    const auto make = [this](Entry entry, const QByteArray& folder) {
        ASSERT_TRUE(QDir().mkpath(QFile::decodeName(PathOf(folder))));
        const QByteArray path = folder + "/PallorinWindow.INI";
        switch (entry) {
            case Entry::None:
                break;
            case Entry::File:
                Create(path);
                break;
            case Entry::OtherCase:
                Create(folder + "/pallorinwindow.ini");
                break;
            case Entry::Folder:
                ASSERT_EQ(::mkdir(PathOf(path).constData(), 0755), 0);
                break;
            case Entry::Pipe:
                // Opening a pipe to read would block until someone writes, so the choice has to
                // rest on the type of the entry.
                ASSERT_EQ(::mkfifo(PathOf(path).constData(), 0644), 0);
                break;
            case Entry::Device:
                // A link to /dev/null gives a device without the privileges that making a device
                // node needs. Links are followed when the type is judged, so this one is no file
                // while LinkToFile is.
                ASSERT_EQ(::symlink("/dev/null", PathOf(path).constData()), 0);
                break;
            case Entry::LinkToFile:
                Create(folder + "/phrases.txt");
                ASSERT_EQ(::symlink("phrases.txt", PathOf(path).constData()), 0);
                break;
            case Entry::BrokenLink:
                ASSERT_EQ(::symlink("gone.INI", PathOf(path).constData()), 0);
                break;
        }
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray root = QByteArray::number(++number) + '/';  // a folder for each case
        make(c.players, root + "config/pallorin");
        make(c.besideProgram, root + "program");
        // The player's path and the path beside the program are built separately, then one is
        // chosen. With both present, case 4 must give 4/config/pallorin/PallorinWindow.INI; with a
        // folder in the player's place, case 7 must give 7/program/PallorinWindow.INI.
        EXPECT_EQ(ChooseSettingsFile(PlayerSettingsPath(PathOf(root + "config")),
                                     SettingsFilePath(PathOf(root + "program/PallorinWindow"))),
                  PathOf(root + c.read));
    }
}

// The real road from the environment: $XDG_CONFIG_HOME when it is absolute, else ~/.config.
TEST_F(LocateSettingsFileTest, ProgramFindsThePlayersFileAsTheXdgRulesPlaceIt) {
    const auto phrase = [](const char* text) {
        return "[FunctionKeyDefine]\nF1=" + QString::fromUtf8(text).toUtf8() + "\n";
    };
    ASSERT_TRUE(QDir().mkpath(folder_.filePath(QStringLiteral("config/pallorin"))));
    ASSERT_TRUE(QDir().mkpath(folder_.filePath(QStringLiteral("home/.config/pallorin"))));
    ASSERT_TRUE(QDir().mkpath(folder_.filePath(QStringLiteral("empty"))));
    ASSERT_TRUE(QDir().mkpath(folder_.filePath(QStringLiteral("program"))));
    Create("config/pallorin/PallorinWindow.INI", phrase("設定フォルダー"));
    Create("home/.config/pallorin/PallorinWindow.INI", phrase("ホーム"));
    // The file beside the program takes the probe's own name, while the player's file is called
    // PallorinWindow.INI whatever the program is called.
    Create("program/settings_probe.INI", phrase("プログラムの隣"));
    const QByteArray home = "HOME=" + PathOf("home");
    // Each row needs exactly two changes, as the trace below indexes both. An unset, empty or
    // relative XDG_CONFIG_HOME falls back to HOME. The relative values name folders that do exist
    // in the probe's working folder, so a program that honoured them would find the wrong file and
    // print a different phrase.
    const struct {
        std::vector<QByteArray> variables;
        const char* first;
    } cases[] = {
        {{"XDG_CONFIG_HOME=" + PathOf("config"), home}, "設定フォルダー"},
        {{"XDG_CONFIG_HOME", home}, "ホーム"},
        {{"XDG_CONFIG_HOME=", home}, "ホーム"},
        {{"XDG_CONFIG_HOME=config", home}, "ホーム"},
        {{"XDG_CONFIG_HOME=" + PathOf("empty"), home}, "プログラムの隣"},
        {{"XDG_CONFIG_HOME", "HOME=home"}, "プログラムの隣"},
        {{"XDG_CONFIG_HOME", "HOME"}, "プログラムの隣"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.variables[0] + ' ' + c.variables[1]).constData());
        const QList<QByteArray> presets = ProbeAt("program/settings_probe", c.variables);
        ASSERT_GE(presets.size(), 2);
        EXPECT_EQ(QString::fromUtf8(presets[0]), QString::fromUtf8(c.first));
        // The file defines only F1, so F2 must show the built-in text.
        EXPECT_EQ(QString::fromUtf8(presets[1]), QStringLiteral("頑張りましょう。"));
    }
}

// The real program-path road: a program copied into a folder whose name is Shift-JIS finds
// the settings file beside it and reads its phrases.
TEST_F(LocateSettingsFileTest, ProgramInAShiftJisFolderReadsItsSettings) {
    ASSERT_EQ(::mkdir(PathOf(kShiftJisFolder).constData(), 0755), 0);
    // Differs from settings_probe.INI in case, so the lookup has to search a folder whose name is
    // not UTF-8.
    Create(kShiftJisFolder + "/Settings_Probe.ini",
           "[FunctionKeyDefine]\nF1=" + QStringLiteral("見つけた").toUtf8() + "\n");
    const QList<QByteArray> presets = ProbeAt(kShiftJisFolder + "/settings_probe");
    ASSERT_GE(presets.size(), 2);
    EXPECT_EQ(QString::fromUtf8(presets[0]), QStringLiteral("見つけた"));
    EXPECT_EQ(QString::fromUtf8(presets[1]), QStringLiteral("頑張りましょう。"));
}

}  // namespace
