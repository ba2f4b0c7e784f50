// What a screen reader finds in the window, read through Qt's accessibility interface, and
// Qt's own texts of the message box, in English and in Japanese.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "app/PallorinForm.h"
#include "presets/DefaultFunctionKeyTexts.h"
#include "tests/support/FakeControl.h"
#include "tests/support/ScopedCatalogues.h"

namespace {

struct Control {
    QAccessible::Role role;
    QString name;
    QString description;

    bool operator==(const Control& other) const {
        return role == other.role && name == other.name && description == other.description;
    }
};

void PrintTo(const Control& control, std::ostream* out) {
    *out << "role " << control.role << " \"" << control.name.toStdString() << "\" \""
         << control.description.toStdString() << '"';
}

// The window's children a screen reader offers: those not marked invisible.
std::vector<Control> OfferedControls(QWidget& window) {
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window);
    std::vector<Control> offered;
    for (int i = 0; i < root->childCount(); ++i) {
        const QAccessibleInterface* child = root->child(i);
        if (!child->state().invisible) {
            offered.push_back({child->role(), child->text(QAccessible::Name),
                               child->text(QAccessible::Description)});
        }
    }
    return offered;
}

std::vector<Control> Expected(const char* messageName, const char* messageDescription,
                              const char* sendName, const char* sendDescription,
                              const char* presetDescription) {
    std::vector<Control> expected = {
        {QAccessible::Button, QString::fromUtf8(sendName), QString::fromUtf8(sendDescription)}};
    for (int i = 0; i < FunctionKeyCount; ++i) {
        expected.push_back({QAccessible::Button,
                            QStringLiteral("F%1: %2").arg(i + 1).arg(DefaultFunctionKeyText(i)),
                            QString::fromUtf8(presetDescription).arg(i + 1)});
    }
    expected.push_back({QAccessible::EditableText, QString::fromUtf8(messageName),
                        QString::fromUtf8(messageDescription)});
    return expected;
}

class FormAccessibilityTest : public ::testing::Test {
  protected:
    // The window as the player first sees it; the phrases are the built-in ones, since no
    // settings file lies beside this test program.
    std::unique_ptr<TPallorinForm> OpenForm() {
        auto form = std::make_unique<TPallorinForm>();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    std::shared_ptr<FakeControl> fake = std::make_shared<FakeControl>();
    FakeRegistration registration{fake};
};

// The send button, the presets in the order of their keys, and the message box: the order in
// which the window creates them. The labels, the address box and the connector
// control are never shown, so they are not offered.
TEST_F(FormAccessibilityTest, EveryControlAPlayerUsesHasANameInThePlayersLanguage) {
    {
        const auto form = OpenForm();
        EXPECT_EQ(
            OfferedControls(*form),
            Expected("Message", "Type one line and press Enter to say it in the engine's chat room",
                     "Send", "Send the line to the engine",
                     "Puts the preset phrase for F%1 in the message box"));
    }
    const ScopedCatalogues japanese(QStringLiteral("ja"));
    const auto form = OpenForm();
    EXPECT_EQ(
        OfferedControls(*form),
        Expected("メッセージ",
                 "1 行入力して Enter キーを押すと、エンジンのチャットルームで発言します", "送信",
                 "入力した行をエンジンに送信します", "F%1 の定型文をメッセージ欄に入れます"));
    // The window's own caption and button stay as they are.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Pallorin"));
    EXPECT_EQ(form->Button1->text(), QStringLiteral("送信"));
}

TEST_F(FormAccessibilityTest, TheMessageBoxContextMenuSpeaksThePlayersLanguage) {
    const auto texts = [this] {
        const auto form = OpenForm();
        const std::unique_ptr<QMenu> menu(
            form->findChild<QLineEdit*>(QStringLiteral("MessageBox"))->createStandardContextMenu());
        QStringList actions;
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator()) {
                actions << action->text().section(QLatin1Char('\t'), 0, 0);
            }
        }
        return actions;
    };
    EXPECT_EQ(texts().first(), QStringLiteral("&Undo"));
    const ScopedCatalogues japanese(QStringLiteral("ja"));
    ASSERT_EQ(japanese.Count(), 2U) << "the program's catalogue and Qt's (qt6-translations-l10n)";
    const QStringList japaneseTexts = texts();
    EXPECT_EQ(japaneseTexts.first(), QStringLiteral("元に戻す(&U)"));
    EXPECT_TRUE(japaneseTexts.contains(QStringLiteral("すべてを選択")));
}

}  // namespace
