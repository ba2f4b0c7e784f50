#pragma once
// A single-line edit box that selects its whole text whenever it becomes the focused control
// other than by a mouse press on itself (or the window merely becoming active again).

#include <QLineEdit>

class TAutoSelectEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void focusInEvent(QFocusEvent* event) override;
};
