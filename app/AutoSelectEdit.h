#pragma once
// A single-line edit box that selects its whole text whenever it becomes the focused control
// other than by a mouse press on itself (or the window merely becoming active again).

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QList>
#include <QString>

class TAutoSelectEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

    // Removes the text without the input method reset that setText and clear make: the keys
    // after the one that empties the box may be with the input method already, which drops
    // them on a reset, and the composition they began stays in the box. Unlike setText, this
    // leaves the removal in the box's undo history.
    void EmptyKeepingComposition();

    // Removes the text and the undo history, so that Ctrl+Z cannot bring it back. setText
    // forgets the history, but resets the input method while a composition shows: then the
    // text goes as EmptyKeepingComposition takes it, and the history once the composition ends.
    void EmptyForgettingHistory();

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

  private:
    // What the input method composes in the box, as it last sent it.
    QString composition_;
    QList<QInputMethodEvent::Attribute> compositionLook_;
    bool forgetHistoryAfterComposition_ = false;
};
