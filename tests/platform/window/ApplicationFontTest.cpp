// A font that is the application's for a while: the one before comes back, and so do the fonts
// the desktop gives kinds of control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QGuiApplication>

#include "platform/window/ApplicationFont.h"

namespace {

TEST(ApplicationFont, ScopedFontIsTheApplicationsOnlyWhileItLives) {
    const QFont before = QGuiApplication::font();
    const QFont menuFont(QStringLiteral("Nimbus Sans"), 13);
    QApplication::setFont(menuFont, "QMenu");  // as the desktop gives one (KDE)
    QFont font = before;
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("IPAGothic")});
    font.setPixelSize(21);
    {
        const TScopedApplicationFont scoped(font);
        EXPECT_EQ(QGuiApplication::font().toString(), font.toString());
        EXPECT_EQ(QApplication::font("QMenu").toString(), menuFont.toString());
    }
    EXPECT_EQ(QGuiApplication::font().toString(), before.toString());
    EXPECT_EQ(QApplication::font("QMenu").toString(), menuFont.toString());
}

}  // namespace
