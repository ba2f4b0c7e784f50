// Which families of a list the system has, on a font configuration of the test's own that
// holds one font, DejaVu Sans (a copy of the system's).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/fonts/InstalledFamilies.h"

namespace {

TEST(InstalledFamilies, KeepsTheInstalledInOrderOrAllWhenNoneIs) {
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                            folder.filePath(QStringLiteral("DejaVuSans.ttf"))));
    QFile config(folder.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<?xml version=\"1.0\"?><fontconfig><dir>%1</dir>"
                                "<cachedir>%1/cache</cachedir></fontconfig>")
                     .arg(folder.path())
                     .toUtf8());
    config.close();
    // Read when fontconfig is first asked; ctest runs each test in a process of its own.
    qputenv("FONTCONFIG_FILE", config.fileName().toLocal8Bit());

    const struct {
        QStringList preferred;
        QStringList installed;
    } cases[] = {
        {{"Tahoma", "DejaVu Sans", "IPAGothic"}, {"DejaVu Sans"}},
        {{"DejaVu Sans", "Tahoma"}, {"DejaVu Sans"}},
        {{"DEJAVU SANS"}, {"DEJAVU SANS"}},                  // case aside, as Qt matches names
        {{"Tahoma", "IPAGothic"}, {"Tahoma", "IPAGothic"}},  // none: Qt's fallback chooses
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preferred.join(QLatin1Char(',')).toStdString());
        EXPECT_EQ(InstalledFamilies(c.preferred), c.installed);
    }
}

}  // namespace
