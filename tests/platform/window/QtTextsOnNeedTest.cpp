// Qt's own texts in the player's language come when one is first needed: not with the
// program's catalogue at start, but before a context menu, a screen reader's first look or an
// error box, and in any case once the window's first frame is on screen.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include "platform/language/Translations.h"
#include "platform/window/ErrorDisplay.h"
#include "platform/window/FirstFrame.h"
#include "platform/window/QtTextsOnNeed.h"

namespace {

QString QtUndo() {
    return QCoreApplication::translate("QLineEdit", "&Undo");
}

class QtTextsOnNeedTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES"}) {
            qunsetenv(name);
        }
        qputenv("LANG", "ja_JP.UTF-8");
        qputenv("LANGUAGE", "ja");
        InstallTranslations();
    }
    // The catalogues installed for the application's life go with the test.
    void TearDown() override { qDeleteAll(qApp->findChildren<QTranslator*>()); }
};

TEST_F(QtTextsOnNeedTest, QtsTextsComeBeforeTheFirstThatIsShownOrReadOut) {
    const struct {
        const char* name;
        std::function<void(TQtTextsOnNeed&)> need;
    } cases[] = {
        {"a context menu",
         [](TQtTextsOnNeed&) {
             QWidget widget;
             QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
             QApplication::sendEvent(&widget, &event);
         }},
        {"a screen reader", [](TQtTextsOnNeed& watch) { watch.accessibilityActiveChanged(true); }},
        {"an error box",
         [](TQtTextsOnNeed&) {
             QTimer::singleShot(0, [] {
                 if (QWidget* box = QApplication::activeModalWidget()) {
                     static_cast<QMessageBox*>(box)->accept();
                 }
             });
             ShowException(std::runtime_error("x"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        TQtTextsOnNeed watch;
        EXPECT_NE(QCoreApplication::translate("ErrorDisplay", "Unknown error"),
                  QStringLiteral("Unknown error"))
            << "the program's own texts are in the player's language from the start";
        EXPECT_EQ(QtUndo(), QStringLiteral("&Undo")) << "Qt's before they are needed";
        c.need(watch);
        EXPECT_EQ(QtUndo(), QStringLiteral("元に戻す(&U)"));
    }
}

TEST_F(QtTextsOnNeedTest, EnglishNeedsNoCatalogue) {
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    InstallQtTranslations();
    EXPECT_EQ(QtUndo(), QStringLiteral("&Undo"));
}

TEST(FirstFrame, WorkHeldBackRunsOnceTheWindowHasPainted) {
    QWidget window;
    int runs = 0;
    AfterFirstFrame(window, [&runs] { ++runs; });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "ran before the window was shown";
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&runs] { return runs > 0; }, 5000));
    window.update();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

}  // namespace
