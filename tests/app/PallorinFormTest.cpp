// The main window on the offscreen platform, with key events sent through the application so
// the application-wide shortcut hook runs, and a fake connector control that records sends.
#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "app/AutoSelectEdit.h"
#include "app/PallorinForm.h"
#include "platform/window/Application.h"
#include "platform/window/ApplicationTitle.h"
#include "platform/window/ErrorDisplay.h"
#include "presets/SettingsFileLocation.h"
#include "tests/support/FakeControl.h"

namespace {

// Records the key presses that reach a widget, to tell consumed keys from passed ones.
class KeySpy : public QObject {
  public:
    // In order of arrival with repeats kept, so a test can count how often a key got through.
    std::vector<int> keys;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
        }
        // False lets the event go on to the box, so spying does not change what the box does.
        return false;
    }
};

// How long the window may take to settle after the display's news of it, on a busy machine.
constexpr int kSettleMs = 5000;

std::string Text(const QSize& size) {
    return std::to_string(size.width()) + "x" + std::to_string(size.height());
}

// The size constraints a widget carries to the desktop, each time an event reaches it: what
// the handlers of the events before left.
class HintSpy : public QObject {
  public:
    std::vector<std::pair<QSize, QSize>> seen;  // minimum, maximum
    bool eventFilter(QObject* watched, QEvent*) override {
        const auto* widget = static_cast<QWidget*>(watched);
        const std::pair<QSize, QSize> hints{widget->minimumSize(), widget->maximumSize()};
        if (seen.empty() || seen.back() != hints) {
            seen.push_back(hints);
        }
        return false;
    }
};

class PallorinFormTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The settings are those a test writes beside the program, never a player's own.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(noPlayerSettings.path()));
        SetApplicationTitle(QStringLiteral("PallorinWindow"));
        SetErrorBoxHook([this](const QString& title, const QString& text) {
            errors.push_back(title + QStringLiteral(" | ") + text);
        });
        applicationFont = QGuiApplication::font().toString();
        OpenForm();
    }
    void TearDown() override {
        form.reset();
        SetErrorBoxHook({});
        QFile::remove(QFile::decodeName(SettingsFilePath(ProgramFilePath())));
    }

    void OpenForm() {
        form.reset();
        form = std::make_unique<TPallorinForm>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        box = form->findChild<QLineEdit*>(QStringLiteral("MessageBox"));
        box->setFocus();
        spy.keys.clear();
        box->installEventFilter(&spy);
    }

    QPushButton* Button(const char* name) {
        return form->findChild<QPushButton*>(QLatin1String(name));
    }
    // Sent to whichever widget has the focus, as a real key press would be, so a test that loses
    // the focus notices it.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    std::vector<QString> SentCommands() const {
        std::vector<QString> commands;
        for (const auto& call : fake->invocations) {
            // Automation arguments are stored last first, so index 2 of three is the first
            // argument, the command.
            commands.push_back(call.params.rgvarg[2].bstrVal);
        }
        return commands;
    }

    std::shared_ptr<FakeControl> fake = std::make_shared<FakeControl>();
    FakeRegistration registration{fake};
    QTemporaryDir noPlayerSettings;
    QString applicationFont;  // before any window was built
    std::unique_ptr<TPallorinForm> form;
    QLineEdit* box = nullptr;
    KeySpy spy;
    std::vector<QString> errors;
};

TEST_F(PallorinFormTest, StartsWithTheControlsInPlaceAndTheFocusInTheBox) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Pallorin"));
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(Button("Button1")->text(), QStringLiteral("送信"));
    EXPECT_EQ(Button("ButtonFunctionKey1")->text(), QStringLiteral("よろしくおねがいします。"));
    EXPECT_EQ(Button("ButtonFunctionKey12")->text(), QStringLiteral("了解しました。"));
    EXPECT_FALSE(form->IPAddressComboBox->isVisible());
    EXPECT_FALSE(form->DebugLabel->isVisible());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
}

// The hidden controls are not built for the window's first frame; a key or a send finds them
// all the same, and each comes hidden, in its designed place and stacking.
TEST_F(PallorinFormTest, HiddenControlsComeWhenFirstNeeded) {
    TPallorinForm shown;
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    QCoreApplication::processEvents();
    const auto child = [&shown](const char* name) {
        return shown.findChild<QWidget*>(QLatin1String(name));
    };
    for (const char* name : {"Label1", "DebugLabel", "Label2", "IPAddressComboBox"}) {
        EXPECT_EQ(child(name), nullptr) << name << " built before it was needed";
    }
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    bool handled = false;
    shown.ApplicationEvents1ShortCut(f3, handled);
    ASSERT_NE(child("DebugLabel"), nullptr);
    EXPECT_EQ(static_cast<QLabel*>(child("DebugLabel"))->text(), QStringLiteral("F3"));
    shown.MessageBox->setText(QStringLiteral("hi"));
    shown.Button1Click();
    ASSERT_EQ(fake->invocations.size(), 1U);
    EXPECT_EQ(fake->invocations[0].params.rgvarg[0].bstrVal, QStringLiteral("127.0.0.1"));

    const QObjectList order = shown.children();
    const struct {
        const char* name;
        QWidget* control;
        QRect bounds;
        const char* below;
    } cases[] = {
        {"Label1", &*shown.Label1, {8, 8, 52, 13}, "Button1"},
        {"DebugLabel", &*shown.DebugLabel, {240, 4, 56, 13}, "Button1"},
        {"Label2", &*shown.Label2, {388, 4, 175, 13}, "Button1"},
        {"IPAddressComboBox", &*shown.IPAddressComboBox, {63, 3, 173, 21}, "KaiConnector1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(child(c.name), c.control);
        EXPECT_TRUE(c.control->isHidden());
        EXPECT_EQ(c.control->geometry(), c.bounds);
        EXPECT_LT(order.indexOf(c.control), order.indexOf(child(c.below)));
    }
}

TEST_F(PallorinFormTest, FunctionKeyPutsItsPresetInTheBoxAllSelected) {
    box->setText(QStringLiteral("old text"));
    Key(Qt::Key_F3);
    EXPECT_EQ(box->text(), QStringLiteral("グッジョブ！"));
    EXPECT_EQ(box->selectedText(), box->text());
    // The hook takes the key before the focused widget sees it, so the spy on the box stays empty.
    EXPECT_TRUE(spy.keys.empty()) << "a handled F-key must not reach the box";
    // The label is updated although it is never visible, which lets tests read what the hook made
    // of a key.
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("DebugLabel"))->text(), QStringLiteral("F3"));
    EXPECT_TRUE(fake->invocations.empty()) << "a preset is never sent by itself";

    // A second preset replaces the first rather than being added to it.
    Key(Qt::Key_F10);
    EXPECT_EQ(box->text(), QStringLiteral("捕獲しませんか。"));
}

TEST_F(PallorinFormTest, FunctionKeysTypedIntoAModalBoxLeaveTheLineAlone) {
    // As in the error display, which runs its own loop over the window.
    box->setText(QStringLiteral("the line that failed"));
    QDialog modal(form.get());
    modal.setModal(true);
    modal.show();
    modal.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&modal));
    QTest::keyClick(&modal, Qt::Key_F1);
    EXPECT_EQ(box->text(), QStringLiteral("the line that failed"));
}

TEST_F(PallorinFormTest, ModifiedFunctionKeysAndF13PassThroughUntouched) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
    } cases[] = {
        {Qt::Key_F1, Qt::ShiftModifier, "Shift+F1"},
        {Qt::Key_F1, Qt::ControlModifier, "Ctrl+F1"},
        {Qt::Key_F1, Qt::AltModifier, "Alt+F1"},
        {Qt::Key_F13, Qt::NoModifier, "F13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        box->setText(QStringLiteral("keep"));
        spy.keys.clear();
        Key(c.key, c.modifiers);
        EXPECT_EQ(box->text(), QStringLiteral("keep"));
        // Exactly once: the key is neither swallowed nor delivered a second time.
        EXPECT_EQ(std::count(spy.keys.begin(), spy.keys.end(), c.key), 1);
        // The label names a press even when it picks no preset.
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("DebugLabel"))->text(),
                  QLatin1String(c.text));
    }
}

TEST_F(PallorinFormTest, EnterSendsTheLineAndEmptiesTheBox) {
    QTest::keyClicks(box, QStringLiteral("a;b"));
    Key(Qt::Key_Return);
    ASSERT_EQ(fake->invocations.size(), 1u);
    const DISPPARAMS& args = fake->invocations[0].params;
    // The typed semicolon travels as the byte 0x02, because semicolons delimit the command's
    // fields. The literal is split after \x02 since the b would otherwise be read as another hex
    // digit.
    EXPECT_EQ(args.rgvarg[2].bstrVal, QStringLiteral("KAI_CLIENT_CHAT;a\x02"
                                                     "b;"));
    // The length of the command: 16 for "KAI_CLIENT_CHAT;" and 4 for the a, the 0x02, the b and
    // the closing semicolon.
    EXPECT_EQ(args.rgvarg[1].lVal, 20);
    EXPECT_EQ(args.rgvarg[0].bstrVal, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(std::count(spy.keys.begin(), spy.keys.end(), Qt::Key_Return), 0);

    Key(Qt::Key_F12);
    // The keypad's Enter is a different Qt key and carries the keypad flag, which must not count
    // as a modifier that blocks sending.
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(SentCommands().back(), QStringLiteral("KAI_CLIENT_CHAT;了解しました。;"));
    // The length counts Shift-JIS bytes, not characters: 16 for the prefix, 7 characters of 2
    // bytes each, and 1 for the semicolon make 31.
    EXPECT_EQ(fake->invocations.back().params.rgvarg[1].lVal, 31);
}

// The box forgets its history when a send empties it: Ctrl+Z cannot bring the sent line back
// for one more Enter to send again.
TEST_F(PallorinFormTest, UndoAfterASendDoesNotBringTheLineBack) {
    QTest::keyClicks(box, QStringLiteral("sent once"));
    Key(Qt::Key_Return);
    ASSERT_EQ(fake->invocations.size(), 1u);
    EXPECT_FALSE(box->isUndoAvailable());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(box->text().isEmpty());
    // With the box still empty, Enter has nothing to send and the count stays at 1.
    Key(Qt::Key_Return);
    EXPECT_EQ(fake->invocations.size(), 1u);

    QTest::keyClicks(box, QStringLiteral("ab"));  // typing afterwards undoes as usual
    Key(Qt::Key_Z, Qt::ControlModifier);
    // Only a change is checked, since how many typed characters one undo step takes back is up to
    // Qt.
    EXPECT_NE(box->text(), QStringLiteral("ab"));
}

// Return counts as send only when pressed alone; with Shift, Ctrl or Alt the line is neither sent
// nor cleared.
TEST_F(PallorinFormTest, EnterWithAModifierSendsNothing) {
    box->setText(QStringLiteral("not yet"));
    for (const auto modifiers : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        Key(Qt::Key_Return, modifiers);
    }
    EXPECT_TRUE(fake->invocations.empty());
    EXPECT_EQ(box->text(), QStringLiteral("not yet"));
}

TEST_F(PallorinFormTest, EscEmptiesTheBoxAndTabKeepsTheFocusThere) {
    box->setText(QStringLiteral("typo"));
    Key(Qt::Key_Tab);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), QStringLiteral("typo"));
    Key(Qt::Key_Escape);
    EXPECT_TRUE(box->text().isEmpty());
}

// A line of spaces and tabs counts as blank. It is left untrimmed and selected, so the next
// character typed replaces it.
TEST_F(PallorinFormTest, ClickingSendWithABlankLineKeepsItSelectedInTheBox) {
    box->setText(QStringLiteral("  \t "));
    QTest::mouseClick(Button("Button1"), Qt::LeftButton);
    EXPECT_TRUE(fake->invocations.empty());
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), QStringLiteral("  \t "));
    EXPECT_EQ(box->selectedText(), box->text());
}

TEST_F(PallorinFormTest, PresetButtonPutsItsPhraseInTheBoxAllSelected) {
    QTest::mouseClick(Button("ButtonFunctionKey5"), Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("ありがとうございます。"));
    EXPECT_EQ(box->selectedText(), box->text());
    // The click must not leave the focus on the button, or Enter would no longer go to the box.
    EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST_F(PallorinFormTest, FailedSendShowsTheErrorAndKeepsTheLine) {
    // Makes the fake fail the call and supply these exception details, as a connector that cannot
    // reach its engine would.
    fake->invokeResult = DISP_E_EXCEPTION;
    fake->invokeException.scode = HResultFromWin32(10061);
    fake->invokeException.bstrDescription =
        QStringLiteral("Cannot reach the engine at 127.0.0.1:34522: connection refused");
    box->setText(QStringLiteral("hello"));
    Key(Qt::Key_Return);
    ASSERT_EQ(errors.size(), 1u);
    // The hook above joins title and text with the bar. The closing full stop is not in the
    // description set on the fake; it is added on the way to the box.
    EXPECT_EQ(errors[0], QStringLiteral("PallorinWindow | Cannot reach the engine at "
                                        "127.0.0.1:34522: connection refused."));
    EXPECT_EQ(box->text(), QStringLiteral("hello"));
}

// The line is checked before the control is called, so no partial or substituted text goes out,
// and the message names the characters at fault.
TEST_F(PallorinFormTest, LineWithCharactersShiftJisLacksIsRefusedAndKept) {
    box->setText(QStringLiteral("café 😀"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(fake->invocations.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("é 😀"))) << errors[0].toStdString();
    EXPECT_EQ(box->text(), QStringLiteral("café 😀"));
}

TEST_F(PallorinFormTest, KeepsItsHeightAndMinimumWidthAndStretchesTheBox) {
    // The minimum applies to the outer width, frame included, as the fourth column's right edge.
    const QSize start = form->size();
    const int outerHeight = form->frameGeometry().height();
    const QRect boxStart = box->geometry();
    const QRect sendStart = Button("Button1")->geometry();
    const QRect presetStart = Button("ButtonFunctionKey4")->geometry();
    // Too narrow and too tall at once, so both limits have to act on one resize.
    form->resize(300, start.height() + 200);
    EXPECT_EQ(form->frameGeometry().width(), 562);
    EXPECT_EQ(form->frameGeometry().height(), outerHeight);
    form->resize(start.width() + 100, 50);
    // Measured from the starting size, not the clamped one. The width is above the minimum and is
    // taken as asked, while the height of 50 is refused.
    EXPECT_EQ(form->size(), QSize(start.width() + 100, start.height()));
    // Only the right edge moves, so the box grows by the same 100 pixels by which the send button
    // shifts.
    EXPECT_EQ(box->geometry(), boxStart.adjusted(0, 0, 100, 0));
    EXPECT_EQ(Button("Button1")->geometry(), sendStart.translated(100, 0));
    EXPECT_EQ(Button("ButtonFunctionKey4")->geometry(), presetStart);
}

// The window offers no maximise button; a title bar that offers one all the same (Qt's own
// on Wayland, KWin's) leaves the window at its size.
TEST_F(PallorinFormTest, AskedToMaximiseItKeepsItsSize) {
    const QSize start = form->size();
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state);
        form->setWindowState(state);
        // Delivers what is queued for the window, so a correction posted in answer to the state
        // change has run before the checks.
        QCoreApplication::sendPostedEvents(form.get());
        EXPECT_EQ(form->windowState(), Qt::WindowNoState);
        EXPECT_EQ(form->size(), start);
    }
}

// What the desktop does to the window without asking the program: a size its hints do not
// allow (sway 1.10 and KWin 6 send one, Qt 6.8 takes it), or a maximise (KWin 6's title bar
// on a double click), with a size of its own. Each reaches the program as its window's new
// geometry or state, as from the display. The window keeps its height and its minimum width,
// goes back to its own state, and tells the desktop the height it keeps all along, so that a
// desktop that restores the window within its hints restores that height.
TEST_F(PallorinFormTest, DesktopsSizesAndMaximisingLeaveTheHeightAndTheHints) {
    const QSize start = form->size();
    const int minimumWidth = form->minimumWidth();
    QWindow* window = form->windowHandle();
    const QPoint corner(0, 0);  // where a maximised window goes, frame and all
    const struct {
        const char* what;
        QSize desktops;               // the client size the desktop gives; empty for none
        Qt::WindowStates state;       // the state it puts the window in
        std::optional<QPoint> moved;  // where it moves the window's frame to
        QSize kept;                   // the size the window then has
    } rows[] = {
        {"taller and wider", {796, 373}, Qt::WindowNoState, {}, {796, start.height()}},
        {"a width drag's step, taller", {575, 150}, Qt::WindowNoState, {}, {575, start.height()}},
        {"lower and narrower", {300, 50}, Qt::WindowNoState, {}, {minimumWidth, start.height()}},
        {"maximised", {}, Qt::WindowMaximized, corner, start},
        {"maximised to the screen's height", {1024, 664}, Qt::WindowMaximized, corner, start},
        {"full screen", {}, Qt::WindowFullScreen, corner, start},
    };
    HintSpy hints;
    form->installEventFilter(&hints);
    const auto settled = [&](const QSize& size) {
        return form->windowState() == Qt::WindowNoState && form->size() == size &&
               window->size() == size;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        form->move(start.width() / 2, start.height());
        form->resize(start);
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(start); }, kSettleMs));
        if (row.state != Qt::WindowNoState) {
            window->setWindowStates(row.state);
        }
        if (!row.desktops.isEmpty()) {
            window->resize(row.desktops);
        }
        if (row.moved) {
            window->setFramePosition(*row.moved);
        }
        QCoreApplication::processEvents();  // the display's news of the window
        EXPECT_TRUE(QTest::qWaitFor([&] { return settled(row.kept); }, kSettleMs))
            << "the window is " << Text(form->size()) << " in state " << form->windowState()
            << ", its platform window " << Text(window->size());
        // The minimum width follows the frame, which a full-screen window has none of.
        for (const auto& [minimum, maximum] : hints.seen) {
            EXPECT_EQ(minimum.height(), start.height()) << "told the desktop another height";
            EXPECT_EQ(maximum.height(), start.height()) << "told the desktop another height";
        }
        hints.seen.clear();
    }
}

TEST_F(PallorinFormTest, PresetFromTheSettingsFileShowsItsMnemonicAndAltClicksIt) {
    QFile settings(QFile::decodeName(SettingsFilePath(ProgramFilePath())));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // An empty value is a preset of its own: F5 becomes blank instead of falling back to its
    // built-in phrase.
    settings.write("[FunctionKeyDefine]\nF2=&Quick one\nF5=\n");
    settings.close();
    // The window from SetUp was built before the file existed, so a new one is needed to show
    // these presets.
    OpenForm();
    EXPECT_EQ(Button("ButtonFunctionKey2")->text(), QStringLiteral("&Quick one"));
    EXPECT_TRUE(Button("ButtonFunctionKey5")->text().isEmpty());
    Key(Qt::Key_Q, Qt::AltModifier);  // a mnemonic clicks with a short press animation
    // The click completes only after the animation, so the test waits up to two seconds for the
    // text.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->text().isEmpty(); }, 2000));
    // The ampersand marks the mnemonic on the button only; the phrase put in the box keeps it.
    EXPECT_EQ(box->text(), QStringLiteral("&Quick one"));
    // A blank preset still replaces the text, which here means emptying the box.
    Key(Qt::Key_F5);
    EXPECT_TRUE(box->text().isEmpty());
}

// Each caption is drawn in the one family of the window font that draws all of it (no fallback
// search of every installed font for it at start), a mixed one in the window's list; building
// the window leaves the application's font as it was.
TEST_F(PallorinFormTest, CaptionsTakeTheOneFamilyThatDrawsThemAndTheApplicationFontStays) {
    QFile settings(QFile::decodeName(SettingsFilePath(ProgramFilePath())));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[FunctionKeyDefine]\nF2=GG\xEF\xBC\x81\nF3=Good game\n");  // GG！
    settings.close();
    OpenForm();
    EXPECT_EQ(QGuiApplication::font().toString(), applicationFont);

    const QStringList window = form->font().families();
    if (window.size() < 2) {
        GTEST_SKIP() << "the window font has one family here: " << window.join(u',').toStdString();
    }
    for (const char* name : {"Button1", "ButtonFunctionKey1"}) {  // Japanese only
        const QStringList families = Button(name)->font().families();
        ASSERT_EQ(families.size(), 1) << name;
        EXPECT_NE(families[0], window[0]) << name;
    }
    EXPECT_EQ(Button("ButtonFunctionKey2")->font().families(), window);
    EXPECT_EQ(Button("ButtonFunctionKey3")->font().families(), QStringList{window[0]});
}

}  // namespace

namespace {

// Stands outside the fixture, whose members register the fake control and whose SetUp opens a
// window.
TEST(PallorinFormStartUp, WithoutTheConnectorControlTheProgramEndsWithTheFatalBox) {
    SetApplicationTitle(QStringLiteral("PallorinWindow"));
    UnregisterComClass(CLASS_KaiConnector);
    // A hook that does nothing keeps a real error box from opening and waiting for someone to
    // close it.
    SetErrorBoxHook([](const QString&, const QString&) {});
    // The statement runs in a child process, so its exit does not end the test program. The
    // pattern is matched against what the child writes to standard error.
    EXPECT_EXIT(CreateMainFormOrExit<TPallorinForm>(), ::testing::ExitedWithCode(1),
                "PallorinWindow: EOleSysError: Class not registered");
    SetErrorBoxHook({});
}

}  // namespace
