#include "app/PallorinForm.h"

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/AutoSelectEdit.h"
#include "app/FormAccessibility.h"
#include "app/WindowFont.h"
#include "chat/ChatCommand.h"
#include "chat/ChatLineText.h"
#include "connector/KAICONNECTORLib_TLB.h"
#include "engine/EnginePort.h"
#include "platform/errors/Exception.h"
#include "platform/ini/IniFile.h"
#include "platform/window/ApplicationEvents.h"
#include "platform/window/ApplicationFont.h"
#include "platform/window/ErrorDisplay.h"
#include "platform/window/WindowSizeHints.h"
#include "presets/DefaultFunctionKeyTexts.h"
#include "presets/FunctionKeySettings.h"
#include "presets/SettingsFileLocation.h"
#include "presets/Shortcut.h"

namespace {

// The window as designed for a window font whose text height is 13 pixels (96 dpi).
constexpr QSize kClientSize(565, 107);
const QRect kPresetBounds[FunctionKeyCount] = {
    {4, 4, 138, 21},  {144, 4, 138, 21},  {284, 4, 138, 21},  {424, 4, 138, 21},
    {4, 28, 138, 21}, {144, 28, 138, 21}, {284, 28, 138, 21}, {424, 28, 138, 21},
    {4, 52, 138, 21}, {144, 52, 138, 21}, {284, 52, 138, 21}, {424, 52, 138, 21},
};
// A size request the connector control may refuse; under the preset buttons.
constexpr QRect kConnectorBounds(262, -5, 32, 32);

}  // namespace

TPallorinForm::TPallorinForm() {
    setObjectName(QStringLiteral("PallorinForm"));
    setWindowTitle(QStringLiteral("Pallorin"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // Dialog keys come after the application's shortcut handler: filters installed later run
    // first, so this one goes in before ApplicationEvents1 exists.
    qApp->installEventFilter(this);
    // The window font, and the scale its text height gives the design, come before the
    // controls: each is made at its scaled bounds and in that font, not changed afterwards.
    setFont(WindowFont(logicalDpiY()));
    textHeight_ = TextHeight(font());
    designedClient_ =
        ScaleBounds(QRect(QPoint(), kClientSize), textHeight_, kDesignedTextHeight).size();
    resize(designedClient_);
    CreateControls();
    ApplyResizeRule();
    ExceptionBarrier([this] { FormCreate(); });
    DescribeControls(*MessageBox, *Button1, ButtonFunctionKeys);
}

TPallorinForm::~TPallorinForm() {
    // No key may reach the handlers while the controls they use are being freed.
    delete ApplicationEvents1;
    qApp->removeEventFilter(this);
    FormDestroy();
}

// `bounds` as designed; the control takes them scaled, and anchored to the window's size of
// the moment (a late control may come after the window has been widened).
void TPallorinForm::Place(QWidget* control, const char* name, const QRect& bounds,
                          TAnchors anchors) {
    control->setObjectName(QLatin1String(name));
    const QRect designed = ScaleBounds(bounds, textHeight_, kDesignedTextHeight);
    control->setGeometry(AnchoredBounds(designed, designedClient_, size(), anchors));
    anchored_.push_back({control, designed, anchors});
}

// Hidden controls lie below the send button, as the design stacks them.
QLabel* TPallorinForm::HiddenLabel(const char* name, const QString& caption, const QRect& bounds,
                                   TAnchors anchors) {
    auto* label = new QLabel(caption, this);
    Place(label, name, bounds, anchors);
    label->hide();
    label->stackUnder(Button1);
    return label;
}

// Below the connector control, as designed.
QComboBox* TPallorinForm::HiddenAddressBox() {
    auto* box = new QComboBox(this);
    box->setEditable(true);
    box->setEditText(QStringLiteral("127.0.0.1"));
    Place(box, "IPAddressComboBox", {63, 3, 173, 21}, akLeft | akTop);
    box->hide();
    box->stackUnder(KaiConnector1);
    return box;
}

void TPallorinForm::CreateControls() {
    Label1 = TLateControl<QLabel>([this] {
        return HiddenLabel("Label1", QStringLiteral("IP Address"), {8, 8, 52, 13}, akLeft | akTop);
    });
    DebugLabel = TLateControl<QLabel>([this] {
        return HiddenLabel("DebugLabel", QStringLiteral("DebugLabel"), {240, 4, 56, 13},
                           akLeft | akTop);
    });
    Label2 = TLateControl<QLabel>([this] {
        QLabel* label =
            HiddenLabel("Label2", QStringLiteral("http://127.0.0.1:%1/").arg(kDefaultEnginePort),
                        {388, 4, 175, 13}, akRight | akTop);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    });

    Button1 = new QPushButton(QStringLiteral("送信"), this);
    Button1->setFont(CaptionFont(font(), Button1->text()));
    Place(Button1, "Button1", {503, 76, 59, 27}, akRight | akBottom);
    Button1->setDefault(true);
    Button1->setFocusPolicy(Qt::ClickFocus);
    connect(Button1, &QPushButton::clicked, this,
            [this] { ExceptionBarrier([this] { Button1Click(); }); });

    IPAddressComboBox = TLateControl<QComboBox>([this] { return HiddenAddressBox(); });

    KaiConnector1 = new TKaiConnector(this);
    KaiConnector1->setObjectName(QStringLiteral("KaiConnector1"));
    KaiConnector1->LoadStoredState(
        QByteArray(KaiConnectorStoredState.data(), KaiConnectorStoredState.size()));
    const QRect connector = ScaleBounds(kConnectorBounds, textHeight_, kDesignedTextHeight);
    KaiConnector1->SetBounds(connector.x(), connector.y(), connector.width(), connector.height());

    for (int i = 0; i < FunctionKeyCount; ++i) {
        auto* button = new QPushButton(this);
        const QByteArray name = "ButtonFunctionKey" + QByteArray::number(i + 1);
        Place(button, name.constData(), kPresetBounds[i], akLeft | akTop);
        button->setFocusPolicy(Qt::ClickFocus);
        button->setAutoDefault(true);  // Enter clicks the preset button that holds the focus
        connect(button, &QPushButton::clicked, this, [this, button] {
            ExceptionBarrier([this, button] { ButtonFunctionKeyClick(button); });
        });
        ButtonFunctionKeys[i] = button;
    }

    const QFont messageFont = MessageBoxFont(textHeight_);
    {
        const TScopedApplicationFont building(messageFont);
        MessageBox = new TAutoSelectEdit(this);
    }
    Place(MessageBox, "MessageBox", {4, 76, 497, 29}, akLeft | akTop | akRight | akBottom);
    MessageBox->setFont(messageFont);
    MessageBox->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(MessageBox);

    ApplicationEvents1 = new TApplicationEvents(this);
    ApplicationEvents1->setObjectName(QStringLiteral("ApplicationEvents1"));
    ApplicationEvents1->OnShortCut = [this](const QKeyEvent& Msg, bool& Handled) {
        ApplicationEvents1ShortCut(Msg, Handled);
    };
}

void TPallorinForm::FormCreate() {
    FunctionKeyTexts = std::make_unique<QStringList>();
    LoadFunctionKeys();
}

void TPallorinForm::FormDestroy() {
    FunctionKeyTexts.reset();
}

void TPallorinForm::FormCanResize(int& NewWidth, int& NewHeight, bool& Resize) {
    const QRect fourth = ButtonFunctionKeys[3]->geometry();
    const QSize allowed =
        ConstrainOuterSize(QSize(NewWidth, NewHeight), OuterHeight(), fourth.x() + fourth.width());
    NewWidth = allowed.width();
    NewHeight = allowed.height();
    Resize = true;
}

// The height the window keeps is its contents' own, as created; the frame around them is the
// desktop's. Read from the window's size of the moment it would be whatever the desktop last
// gave it, also a height the rule refused (KWin 6 on X11 maximises it to the screen's height).
int TPallorinForm::OuterHeight() const {
    return designedClient_.height() + FrameSize(*this).height();
}

// The rule governs every change of size after creation; Qt's size constraints carry it to
// the window manager, so user sizing obeys it too. The frame is only known once shown.
void TPallorinForm::ApplyResizeRule() {
    int width = 0, height = 0;
    bool resize = true;
    FormCanResize(width, height, resize);
    const QSize frame = FrameSize(*this);
    setMinimumWidth(std::max(0, width - frame.width()));
    SetFixedClientHeight(*this, height - frame.height());
}

// The size the rule allows for the window's contents, from the size they have now.
QSize TPallorinForm::AllowedClientSize() {
    const QSize frame = FrameSize(*this);
    int width = this->width() + frame.width(), height = this->height() + frame.height();
    bool resize = true;
    FormCanResize(width, height, resize);
    return QSize(width, height) - frame;
}

// A desktop may give the window a size without asking, past the constraints it was told:
// sway 1.10 and KWin 6 on Wayland propose such sizes and Qt 6.8 takes them (Qt 6.4 kept
// within the constraints). The rule then decides as for any other change, and the window
// takes the size it allows at once, before it draws itself at the other one. A maximised or
// full-screen window keeps the size it is given until it is back to normal (changeEvent): a
// Wayland compositor requires it, and KWin on X11 takes a new size as the end of the
// maximise, at that size rather than the one it had.
void TPallorinForm::KeepToResizeRule() {
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        return;
    }
    const QSize allowed = AllowedClientSize();
    if (allowed != size()) {
        resize(allowed);
    }
}

void TPallorinForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ApplyResizeRule();
    // The frame Qt draws itself on Wayland exists once the show is done.
    QMetaObject::invokeMethod(
        this, [this] { ApplyResizeRule(); }, Qt::QueuedConnection);
}

// The window has no maximise button; where a title bar offers one all the same (Qt's own on
// Wayland, KWin's), the window returns to normal, and the desktop gives it back its size.
void TPallorinForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange &&
        (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
            },
            Qt::QueuedConnection);
    }
}

void TPallorinForm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    ApplyResizeRule();  // the window manager's frame arrives after the first show
}

void TPallorinForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const Anchored& entry : anchored_) {
        entry.control->setGeometry(
            AnchoredBounds(entry.designed, designedClient_, size(), entry.anchors));
    }
    KeepToResizeRule();
}

void TPallorinForm::MessageBoxKeyPress(QChar& Key) {
    if (Key == QChar(27)) {
        // An Esc reaches the box only after the input method, composing nothing, handed it
        // back; the next keys may be with it already and compose in the box by now.
        MessageBox->EmptyKeepingComposition();
    }
}

void TPallorinForm::Button1Click() {
    MessageBox->setFocus();
    if (IsBlankChatText(ChatLineText(MessageBox->text()))) {
        return;
    }
    const AnsiString text = EscapeChatText(ChatLineText(MessageBox->text()));
    const AnsiString command = FrameChatCommand(text);
    const AnsiString address = WideToAnsi(IPAddressComboBox->currentText());
    const int32_t length = CommandLength(command);
    const WideString wideAddress = AnsiToWide(address);
    const WideString wideCommand = AnsiToWide(command);
    KaiConnector1->SendKaiCommand(wideCommand, length, wideAddress);
    // Unlike clear(), this also empties the undo history: Ctrl+Z cannot bring a sent line
    // back, and the history does not grow with every line for the window's life. The keys
    // after the Enter may be with the input method already, as after an Esc.
    MessageBox->EmptyForgettingHistory();
}

void TPallorinForm::ButtonFunctionKeyClick(QPushButton* Sender) {
    MessageBox->setText(Sender->text());
    MessageBox->setFocus();
}

void TPallorinForm::ApplicationEvents1ShortCut(const QKeyEvent& Msg, bool& Handled) {
    const uint16_t shortCut = ShortcutFromKeyPress(Msg.key(), Msg.modifiers());
    DebugLabel->setText(ShortcutText(Msg.key(), Msg.modifiers()));
    const std::optional<int> index = PresetIndexForShortcut(shortCut);
    if (!index) {
        return;
    }
    if (!FunctionKeyTexts || *index >= FunctionKeyTexts->size()) {
        throw EListError::IndexOutOfBounds(*index);
    }
    MessageBox->setText(FunctionKeyTexts->at(*index));
    MessageBox->selectAll();
    MessageBox->setFocus();
    Handled = true;
}

void TPallorinForm::LoadFunctionKeys() {
    const TIniFile settings(ProgramSettingsFile());
    for (int i = 0; i < FunctionKeyCount; ++i) {
        const QString text = ReadFunctionKeyText(settings, i);
        FunctionKeyTexts->append(text);
        ButtonFunctionKeys[i]->setFont(CaptionFont(font(), text));
        ButtonFunctionKeys[i]->setText(text);
    }
}

// Enter with no Shift, Ctrl or Alt clicks the default button, or the preset button that
// holds the focus; with a modifier it does nothing. Tab stays with Qt, whose focus chain
// holds the message box alone.
bool TPallorinForm::DialogKey(const QKeyEvent& key) {
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) {
        return false;
    }
    if (key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        return true;
    }
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    (focused && focused->autoDefault() ? focused : Button1)->click();
    return true;
}

bool TPallorinForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !IsFirstKeyReceiver(watched) ||
        static_cast<QWidget*>(watched)->window() != this) {
        return false;
    }
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (DialogKey(key)) {
        return true;
    }
    if (watched == MessageBox && !key.text().isEmpty()) {
        QChar character = key.text().front();
        ExceptionBarrier([&] { MessageBoxKeyPress(character); });
    }
    return false;
}
