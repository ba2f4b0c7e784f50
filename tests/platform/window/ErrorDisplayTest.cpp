// The standard error display: title, full-stop rule, the barrier around handlers, the window
// that owns the box, its font, and the box keeping the keyboard.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/errors/Exception.h"
#include "platform/window/ApplicationTitle.h"
#include "platform/window/ErrorDisplay.h"

namespace {

TEST(ErrorDisplay, FullStopFollowsTheScriptOfTheTextItEnds) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        // After anything but Japanese: '.' when the last character sorts after it.
        {"Cannot reach the engine", "Cannot reach the engine."},
        {"Done.", "Done."},
        {"Really!", "Really!"},
        {"(42)", "(42)"},
        {"value 7", "value 7."},
        {"café", "café."},
        {"an emoji \xF0\x9F\x98\x80", "an emoji \xF0\x9F\x98\x80."},
        {"", ""},
        // After Japanese: exactly one 「。」.
        {"了解しました。", "了解しました。"},
        {"了解しました", "了解しました。"},
        {"了解しました。.", "了解しました。"},
        {"了解しました.", "了解しました。"},
        {"送信できません: カタカナ", "送信できません: カタカナ。"},
        {"漢字", "漢字。"},
        {"\xF0\xA0\x80\x8B", "\xF0\xA0\x80\x8B。"},  // a kanji outside the basic plane
        {"ﾃｽﾄ", "ﾃｽﾄ。"},
        {"全角ＡＢＣ", "全角ＡＢＣ。"},
        {"「了解」", "「了解」。"},
        {"本当！", "本当！"},
        {"本当？", "本当？"},
        {"接続できません: connection refused", "接続できません: connection refused."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(ErrorDisplayText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown));
    }
}

TEST(ErrorDisplay, BarrierShowsTheErrorTitledWithTheApplicationTitle) {
    QString title, text;
    SetErrorBoxHook([&](const QString& t, const QString& m) { title = t, text = m; });
    SetApplicationTitle(QStringLiteral("PallorinWindow"));
    EXPECT_TRUE(ExceptionBarrier([] {}));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_FALSE(ExceptionBarrier(
        [] { throw EListError(QStringLiteral("List index out of bounds (12)")); }));
    EXPECT_EQ(title, QStringLiteral("PallorinWindow"));
    EXPECT_EQ(text, QStringLiteral("List index out of bounds (12)"));
    EXPECT_FALSE(ExceptionBarrier([] { throw std::runtime_error("plain"); }));
    EXPECT_EQ(text, QStringLiteral("plain."));
    SetErrorBoxHook({});
}

// The real message box, looked at from inside its own modal loop and then closed.
struct SeenBox {
    bool shown = false;
    QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    Qt::WindowFlags flags;
    QWindow* transientParent = nullptr;  // of the box's native window, once it shows
    std::optional<QFont> textFont;       // of the widget that shows the message
};

// The widget that shows the box's message, as a screen reader finds it: the box's static
// text named by the message; null when there is none.
const QWidget* MessageShownIn(QMessageBox& box) {
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&box);
    for (int i = 0; shown != nullptr && i < shown->childCount(); ++i) {
        QAccessibleInterface* child = shown->child(i);
        if (child != nullptr && child->role() == QAccessible::StaticText &&
            child->text(QAccessible::Name) == box.text()) {
            return qobject_cast<const QWidget*>(child->object());
        }
    }
    return nullptr;
}

SeenBox BoxShownBy(const std::function<void()>& show) {
    SeenBox seen;
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        seen = {true,
                box->parentWidget(),
                box->windowModality(),
                box->icon(),
                box->windowTitle(),
                box->text(),
                box->windowFlags(),
                box->windowHandle()->transientParent(),
                {}};
        if (const QWidget* text = MessageShownIn(*box)) {
            seen.textFont = text->font();
        }
        box->accept();
    });
    show();
    return seen;
}

TEST(ErrorDisplay, BoxBelongsToTheMainWindowOnceItIsShown) {
    SetApplicationTitle(QStringLiteral("PallorinWindow"));
    QWidget window;
    SetErrorBoxOwner(&window);
    const auto show = [] { ShowException(std::runtime_error("Cannot reach the engine")); };

    // Errors from FormCreate come while the window is not yet on screen.
    const SeenBox beforeShown = BoxShownBy(show);
    ASSERT_TRUE(beforeShown.shown);
    EXPECT_EQ(beforeShown.parent, nullptr);

    window.show();
    const SeenBox whileShown = BoxShownBy(show);
    ASSERT_TRUE(whileShown.shown);
    EXPECT_EQ(whileShown.parent, &window);
    EXPECT_EQ(whileShown.modality, Qt::ApplicationModal);
    EXPECT_EQ(whileShown.icon, QMessageBox::Critical);
    EXPECT_EQ(whileShown.title, QStringLiteral("PallorinWindow"));
    EXPECT_EQ(whileShown.text, QStringLiteral("Cannot reach the engine."));
    // Wayland compositors place and stack the box by its native window's parent.
    EXPECT_EQ(whileShown.transientParent, window.windowHandle());
    // A title and a close button: no minimise or maximise button where the desktop follows
    // the window's hints.
    EXPECT_TRUE(whileShown.flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                           Qt::WindowCloseButtonHint));
    EXPECT_FALSE(whileShown.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    SetErrorBoxOwner(nullptr);
}

// The text takes the families it is given, in their order; its size stays the one Qt's box
// gives it.
TEST(ErrorDisplay, BoxTextIsWrittenInTheGivenFamiliesAtTheBoxsOwnSize) {
    QMessageBox plain(QMessageBox::Critical, QStringLiteral("t"), QStringLiteral("x"));
    const QWidget* plainText = MessageShownIn(plain);
    ASSERT_NE(plainText, nullptr) << "no static text shows the message of a plain box";
    const QFont plainFont = plainText->font();
    const QStringList families{QStringLiteral("DejaVu Sans"), QStringLiteral("IPAGothic")};
    SetErrorBoxFontFamilies(families);
    const SeenBox seen = BoxShownBy([] { ShowException(std::runtime_error("127.0.0.1:34522")); });
    SetErrorBoxFontFamilies({});
    ASSERT_TRUE(seen.shown);
    ASSERT_TRUE(seen.textFont) << "no static text shows the message";
    EXPECT_EQ(seen.textFont->families(), families);
    EXPECT_EQ(seen.textFont->pointSizeF(), plainFont.pointSizeF());
    EXPECT_EQ(seen.textFont->pixelSize(), plainFont.pixelSize());
    const SeenBox unchanged = BoxShownBy([] { ShowException(std::runtime_error("x")); });
    ASSERT_TRUE(unchanged.textFont) << "no static text shows the message";
    EXPECT_EQ(unchanged.textFont->families(), plainFont.families());
}

// Runs `steps` one after another inside the error box's modal loop, each once the box has
// shown (again) on the screen; a box still open after the last step or after a minute is closed.
// `asItShows` runs each time the box is about to show, before it reaches the screen.
class BoxScript : public QObject {
  public:
    explicit BoxScript(std::vector<std::function<void(QMessageBox&)>> steps,
                       std::function<void(QMessageBox&)> asItShows = {})
        : steps_(std::move(steps)), asItShows_(std::move(asItShows)) {
        qApp->installEventFilter(this);
        deadline_.setSingleShot(true);
        deadline_.callOnTimeout([] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                box->close();
            }
        });
        deadline_.start(60000);
    }
    ~BoxScript() override { qApp->removeEventFilter(this); }
    int shows = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (box != nullptr && event->type() == QEvent::Show && !event->spontaneous()) {
            ++shows;
            if (asItShows_) {
                asItShows_(*box);
            }
            QTimer::singleShot(0, box, [this, box] { Next(*box); });
        }
        return false;
    }

  private:
    void Next(QMessageBox& box) {
        // What a player does to the box, the box is on the screen for.
        if (!QTest::qWaitForWindowExposed(&box)) {
            ADD_FAILURE() << "the box did not reach the screen";
        }
        if (next_ < steps_.size()) {
            steps_[next_++](box);
        } else {
            box.accept();
        }
    }
    std::vector<std::function<void(QMessageBox&)>> steps_;
    std::function<void(QMessageBox&)> asItShows_;
    size_t next_ = 0;
    QTimer deadline_;
};

// A click on the window the box blocks gives that window the keyboard on Wayland; the box
// asks for it back.
TEST(ErrorDisplay, BoxTakesTheKeyboardBackFromTheWindowItBlocks) {
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    SetErrorBoxOwner(&window);
    std::vector<QWindow*> focused;  // each window that took the keyboard, in turn
    const QMetaObject::Connection watch =
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged,
                         [&focused](QWindow* window) { focused.push_back(window); });
    BoxScript script({[&](QMessageBox& box) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == box.windowHandle(); }));
        focused.clear();
        window.windowHandle()->requestActivate();
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return focused.size() >= 2 && focused.front() == window.windowHandle() &&
                   focused.back() == box.windowHandle();
        })) << focused.size()
            << " changes of the keyboard";
        box.accept();
    }});
    ShowException(std::runtime_error("Cannot reach the engine"));
    QObject::disconnect(watch);
    SetErrorBoxOwner(nullptr);
    EXPECT_EQ(script.shows, 1);
}

// Qt's own title bar (GNOME's Wayland) minimises the box by itself; the box opens again at
// once and still answers to Return.
TEST(ErrorDisplay, BoxMinimisedOnItsOwnOpensAgain) {
    QWidget window;
    window.show();
    SetErrorBoxOwner(&window);
    bool openAgain = false;
    BoxScript script(
        {[](QMessageBox& box) { box.windowHandle()->setWindowState(Qt::WindowMinimized); },
         [&](QMessageBox& box) {
             openAgain =
                 box.isVisible() && !box.isMinimized() && QApplication::activeModalWidget() == &box;
             QTest::keyClick(&box, Qt::Key_Return);
         }});
    ShowException(std::runtime_error("Cannot reach the engine"));
    SetErrorBoxOwner(nullptr);
    EXPECT_EQ(script.shows, 2);
    EXPECT_TRUE(openAgain);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// mutter on X11 may call a box minimised while it maps it, before it has shown: no player
// minimised it, and the box stays open, shown once, still answering to Return.
TEST(ErrorDisplay, BoxCalledMinimisedBeforeItShowsStaysOpen) {
    QWidget window;
    window.show();
    SetErrorBoxOwner(&window);
    bool stayedOpen = false;
    BoxScript script(
        {[&](QMessageBox& box) {
            QCoreApplication::sendPostedEvents(&box, QEvent::MetaCall);
            stayedOpen = box.isVisible() && QApplication::activeModalWidget() == &box;
            box.windowHandle()->setWindowState(Qt::WindowNoState);  // as mutter then shows it
            QTest::keyClick(&box, Qt::Key_Return);
        }},
        [first = true](QMessageBox& box) mutable {
            if (std::exchange(first, false)) {
                box.windowHandle()->setWindowState(Qt::WindowMinimized);
            }
        });
    ShowException(std::runtime_error("Cannot reach the engine"));
    SetErrorBoxOwner(nullptr);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(script.shows, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// KWin on X11 minimises the window together with its box, and brings both back when the
// player returns to the window: the box is not opened again meanwhile (it would show without
// its window and be lost), and comes back with the window still answering to Return.
TEST(ErrorDisplay, BoxMinimisedWithItsWindowComesBackWithIt) {
    QWidget window;
    window.show();
    SetErrorBoxOwner(&window);
    bool keptWhileMinimised = false;
    bool cameBack = false;
    BoxScript script({[&](QMessageBox& box) {
        window.windowHandle()->setWindowState(Qt::WindowMinimized);
        box.windowHandle()->setWindowState(Qt::WindowMinimized);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box.isMinimized() && window.isMinimized(); }));
        QCoreApplication::sendPostedEvents(&box, QEvent::MetaCall);
        keptWhileMinimised = box.isVisible();
        window.windowHandle()->setWindowState(Qt::WindowNoState);
        cameBack = QTest::qWaitFor([&] { return !box.isMinimized(); }) && box.isVisible() &&
                   QApplication::activeModalWidget() == &box;
        QTest::keyClick(&box, Qt::Key_Return);
    }});
    ShowException(std::runtime_error("Cannot reach the engine"));
    SetErrorBoxOwner(nullptr);
    EXPECT_TRUE(keptWhileMinimised);
    EXPECT_TRUE(cameBack);
    EXPECT_EQ(script.shows, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The window's minimised state may reach the program after the box's, once the box has been
// taken as minimised on its own: before the box opens again, or after. The box then shows
// without its window, and closing it brings the window back with the keyboard.
TEST(ErrorDisplay, BoxWhoseWindowIsMinimisedLateBringsTheWindowBackWhenClosed) {
    for (const bool beforeOpeningAgain : {true, false}) {
        SCOPED_TRACE(beforeOpeningAgain ? "before the box opens again" : "after");
        QWidget window;
        window.show();
        SetErrorBoxOwner(&window);
        const auto minimiseWindow = [&] {
            window.windowHandle()->setWindowState(Qt::WindowMinimized);
        };
        BoxScript script({[&](QMessageBox& box) {
                              box.windowHandle()->setWindowState(Qt::WindowMinimized);
                              QCoreApplication::sendPostedEvents(&box, QEvent::MetaCall);
                              if (beforeOpeningAgain) {
                                  minimiseWindow();
                              }
                          },
                          [&](QMessageBox& box) {
                              if (!beforeOpeningAgain) {
                                  minimiseWindow();
                              }
                              ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMinimized(); }));
                              QTest::keyClick(&box, Qt::Key_Return);
                          }});
        ShowException(std::runtime_error("Cannot reach the engine"));
        SetErrorBoxOwner(nullptr);
        EXPECT_EQ(script.shows, 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isMinimized(); }));
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
}

TEST(ErrorDisplayDeathTest, FatalBoxBelongsToTheShownWindowAndEndsWithStatusOne) {
    EXPECT_EXIT(
        {
            QWidget window;
            window.show();
            SetErrorBoxOwner(&window);
            QTimer::singleShot(0, [&window] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                std::fprintf(stderr, "box owned: %s\n",
                             box && box->parentWidget() == &window ? "yes" : "no");
                if (box) {
                    box->accept();
                }
            });
            FatalException(EListError(QStringLiteral("List index out of bounds (12)")));
        },
        ::testing::ExitedWithCode(1),
        "EListError: List index out of bounds \\(12\\)(.|\n)*box owned: yes");
}

}  // namespace
