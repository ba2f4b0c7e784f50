// Where the settings file is looked for: the name rule, and the case-free match in the
// program's folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "presets/SettingsFileLocation.h"

namespace {

TEST(SettingsFilePath, ReplacesTheExtensionOfTheName) {
    const struct {
        const char* program;
        const char* settings;
    } cases[] = {
        {"/opt/pallorin/PallorinWindow", "/opt/pallorin/PallorinWindow.INI"},
        {"/home/a/My.Tools/chat", "/home/a/My.Tools/chat.INI"},
        {"/home/a/My.Tools/chat.bin", "/home/a/My.Tools/chat.INI"},
        {"/opt/chat.v2.exe", "/opt/chat.v2.INI"},
        {"/opt/chat.", "/opt/chat.INI"},
        {"/opt/.chat", "/opt/.INI"},
        {"chat.exe", "chat.INI"},
        {"chat", "chat.INI"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SettingsFilePath(c.program), c.settings) << c.program;
    }
}

TEST(ProgramFilePath, IsTheRunningExecutable) {
    EXPECT_EQ(ProgramFilePath(), QCoreApplication::applicationFilePath());
}

class LocateSettingsFileTest : public ::testing::Test {
  protected:
    QString PathOf(const QString& name) const { return QDir(folder_.path()).filePath(name); }
    void Create(const QString& name) const {
        QFile file(PathOf(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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

}  // namespace
