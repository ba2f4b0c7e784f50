// Emptying the message box while an input method composes in it (offscreen, where there is no
// input method: the events a real one sends are sent by hand).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QTest>
#include <QTextCharFormat>

#include "app/AutoSelectEdit.h"

namespace {

QList<QInputMethodEvent::Attribute> Look(const QString& composition) {
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    return {{QInputMethodEvent::TextFormat, 0, static_cast<int>(composition.size()), underlined},
            {QInputMethodEvent::Cursor, static_cast<int>(composition.size()), 1, QVariant()}};
}

void Compose(TAutoSelectEdit& box, const QString& composition) {
    QInputMethodEvent event(composition, Look(composition));
    QCoreApplication::sendEvent(&box, &event);
}

void Commit(TAutoSelectEdit& box, const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QCoreApplication::sendEvent(&box, &event);
}

QImage Picture(TAutoSelectEdit& box) {
    return box.grab().toImage();
}

// Wherever the cursor or the selection was, the text goes and a composition stays as it
// showed: the box looks like one that holds nothing but that composition, and what the input
// method commits afterwards is all the box holds. (A composition replaces the selection as it
// begins, so the two never meet.)
TEST(AutoSelectEditTest, EmptyingKeepsTheCompositionAndTheCommitThatEndsIt) {
    const struct {
        const char* name;
        int cursor;
        int selectionStart;  // -1: none
        int selectionLength;
        const char* composition;
    } cases[] = {
        {"composing, cursor at the end", 4, -1, 0, "しｔ"},
        {"composing, cursor in the middle", 2, -1, 0, "しｔ"},
        {"composing, cursor at the start", 0, -1, 0, "ｓ"},
        {"nothing composed", 4, -1, 0, ""},
        {"everything selected", 0, 0, 4, ""},
        {"part selected, cursor after it", 0, 1, 2, ""},
        {"part selected, cursor before it", 0, 3, -2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString composition = QString::fromUtf8(c.composition);
        TAutoSelectEdit box;
        box.resize(300, 29);
        box.setText(QStringLiteral("了解した"));
        box.setCursorPosition(c.cursor);
        if (c.selectionStart >= 0) {
            box.setSelection(c.selectionStart, c.selectionLength);
        }
        Compose(box, composition);

        box.EmptyKeepingComposition();
        EXPECT_TRUE(box.text().isEmpty());
        TAutoSelectEdit composing;
        composing.resize(box.size());
        Compose(composing, composition);
        EXPECT_TRUE(Picture(box) == Picture(composing))
            << "the box shows more or less than the composition";

        Commit(box, QStringLiteral("した"));
        EXPECT_EQ(box.text(), QStringLiteral("した"));
    }
}

// Emptied after a send, with or without a composition showing: what the input method commits
// afterwards is the box's whole text, and Ctrl+Z never brings the sent text back.
TEST(AutoSelectEditTest, EmptyingAfterASendForgetsTheSentTextOnceNothingComposes) {
    for (const char* composition : {"", "しｔ"}) {
        SCOPED_TRACE(composition);
        TAutoSelectEdit box;
        box.show();
        box.setText(QStringLiteral("了解"));
        box.insert(QStringLiteral("した"));
        Compose(box, QString::fromUtf8(composition));

        box.EmptyForgettingHistory();
        EXPECT_TRUE(box.text().isEmpty());
        Commit(box, QStringLiteral("した"));
        EXPECT_EQ(box.text(), QStringLiteral("した"));
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(&box, Qt::Key_Z, Qt::ControlModifier);
        }
        EXPECT_FALSE(box.text().contains(QStringLiteral("了解")));
    }
}

}  // namespace
