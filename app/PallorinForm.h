#pragma once
// Pallorin's only window: a strip of twelve preset buttons above one message box and the
// send button.
//
// How a line travels: Enter (or a click on the send button) runs Button1Click, which reads
// the message box as program text, frames it as "KAI_CLIENT_CHAT;" + text + ";", converts it
// to UTF-16 and calls KaiConnector1->SendKaiCommand. The connector control turns it into the
// engine's form body and POSTs it to the engine's address. Only when that returns is
// the box emptied; any error leaves the line in the box and shows the error display.
//
// Keys: every key press goes first to ApplicationEvents1ShortCut (F1-F12 put a preset in the
// box), then to the window's dialog keys (Enter clicks the default button), then to the
// focused control (Esc empties the box in MessageBoxKeyPress).

#include <array>
#include <memory>
#include <vector>

#include <QStringList>
#include <QWidget>

#include "app/FormGeometry.h"
#include "app/LateControl.h"
#include "app/WindowFont.h"
#include "presets/DefaultFunctionKeyTexts.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class TApplicationEvents;
class TAutoSelectEdit;
class TKaiConnector;

class TPallorinForm : public QWidget {
  public:
    // Builds the controls (an error here is not caught: the window cannot exist without its
    // connector), then runs FormCreate under the error display.
    TPallorinForm();
    ~TPallorinForm() override;

    // The labels and the address box are never shown: each is built when the window's code
    // first reaches for it.
    TLateControl<QLabel> Label1;
    TLateControl<QLabel> DebugLabel;
    TLateControl<QLabel> Label2;
    QPushButton* Button1;
    TLateControl<QComboBox> IPAddressComboBox;
    TKaiConnector* KaiConnector1;
    std::array<QPushButton*, FunctionKeyCount> ButtonFunctionKeys;  // ButtonFunctionKey1..12
    TAutoSelectEdit* MessageBox;
    TApplicationEvents* ApplicationEvents1;

    std::unique_ptr<QStringList> FunctionKeyTexts;

    void FormCreate();
    void FormDestroy();
    void FormCanResize(int& NewWidth, int& NewHeight, bool& Resize);
    void MessageBoxKeyPress(QChar& Key);
    void Button1Click();
    void ButtonFunctionKeyClick(QPushButton* Sender);
    void ApplicationEvents1ShortCut(const QKeyEvent& Msg, bool& Handled);
    void LoadFunctionKeys();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void CreateControls();
    QLabel* HiddenLabel(const char* name, const QString& caption, const QRect& bounds,
                        TAnchors anchors);
    QComboBox* HiddenAddressBox();
    int OuterHeight() const;
    void ApplyResizeRule();
    QSize AllowedClientSize();
    void KeepToResizeRule();
    bool DialogKey(const QKeyEvent& key);
    void Place(QWidget* control, const char* name, const QRect& bounds, TAnchors anchors);

    struct Anchored {
        QWidget* control;
        QRect designed;
        TAnchors anchors;
    };
    std::vector<Anchored> anchored_;        // bounds as designed (and scaled), for the anchors
    int textHeight_ = kDesignedTextHeight;  // the window font's, which scales the design
    QSize designedClient_;
};
