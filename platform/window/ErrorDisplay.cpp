#include "platform/window/ErrorDisplay.h"

#include <cstdlib>
#include <typeinfo>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "platform/errors/Exception.h"
#include "platform/language/TerminalText.h"
#include "platform/language/Translations.h"
#include "platform/window/ApplicationTitle.h"
#include "platform/window/ModalBoxFocus.h"

namespace {

ErrorBoxHook& Hook() {
    static ErrorBoxHook hook;
    return hook;
}

QPointer<QWidget>& Owner() {
    static QPointer<QWidget> owner;
    return owner;
}

QStringList& BoxFontFamilies() {
    static QStringList families;
    return families;
}

// The box's parent: the owner once it is being shown. Errors from FormCreate come before
// that, when there is no window on screen to belong to. A title and a close button, no
// minimise or maximise button: window managers that read these hints (openbox) follow them;
// KWin offers to minimise a dialog all the same, and such a box comes back (ModalBoxFocus.h).
void ShowErrorBox(const QString& text) {
    InstallQtTranslations();  // the box's button is Qt's text
    QWidget* owner = Owner() && Owner()->isVisible() ? Owner().data() : nullptr;
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, owner,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (!BoxFontFamilies().isEmpty()) {
        // Only the families: the size stays the one Qt's box takes.
        QFont families;
        families.setFamilies(BoxFontFamilies());
        box.setFont(families);
    }
    ExecKeepingKeyboard(box);
}

QString MessageOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error)) {
        return own->Message();
    }
    return QString::fromUtf8(error.what());
}

QString ClassNameOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error)) {
        return QString::fromLatin1(own->ClassName());
    }
    return QString::fromLatin1(typeid(error).name());
}

constexpr char16_t kJapaneseFullStop = u'\u3002';

// The last character of `text` before `end` (a surrogate pair as one); 0 when there is none.
char32_t LastCharacter(const QString& text, qsizetype end) {
    if (end <= 0) {
        return 0;
    }
    const QChar last = text.at(end - 1);
    if (last.isLowSurrogate() && end >= 2 && text.at(end - 2).isHighSurrogate()) {
        return QChar::surrogateToUcs4(text.at(end - 2), last);
    }
    return last.unicode();
}

bool IsJapanese(char32_t c) {
    const QChar::Script script = QChar::script(c);
    return script == QChar::Script_Hiragana || script == QChar::Script_Katakana ||
           script == QChar::Script_Han || (c >= 0x3000 && c <= 0x303F) ||  // punctuation
           (c >= 0xFF00 && c <= 0xFFEF);                                   // full/half width
}

bool EndsJapaneseSentence(char32_t c) {
    return c == kJapaneseFullStop || c == 0xFF61 || c == 0xFF01 || c == 0xFF1F;  // 。｡！？
}

}  // namespace

QString ErrorDisplayText(const QString& message) {
    qsizetype end = message.size();
    if (end > 0 && message.back() == QLatin1Char('.') &&
        IsJapanese(LastCharacter(message, end - 1))) {
        --end;
    }
    const char32_t last = LastCharacter(message, end);
    if (IsJapanese(last)) {
        return EndsJapaneseSentence(last) ? message.left(end)
                                          : message.left(end) + QChar(kJapaneseFullStop);
    }
    if (last > u'.') {
        return message + QLatin1Char('.');
    }
    return message;
}

Exception UnknownError() {
    return Exception(QCoreApplication::translate("ErrorDisplay", "Unknown error"));
}

void ShowException(const std::exception& error) {
    const QString text = ErrorDisplayText(MessageOf(error));
    if (Hook()) {
        Hook()(ApplicationTitle(), text);
        return;
    }
    ShowErrorBox(text);
}

void FatalException(const std::exception& error) {
    const QString text =
        QStringLiteral("%1: %2").arg(ClassNameOf(error), ErrorDisplayText(MessageOf(error)));
    WriteTerminalLine(QStringLiteral("%1: %2").arg(ApplicationTitle(), text));
    if (Hook()) {
        Hook()(ApplicationTitle(), text);
    } else if (qApp) {
        ShowErrorBox(text);
    }
    std::exit(1);
}

void SetErrorBoxOwner(QWidget* window) {
    Owner() = window;
}

void SetErrorBoxFontFamilies(const QStringList& families) {
    BoxFontFamilies() = families;
}

void SetErrorBoxHook(ErrorBoxHook hook) {
    Hook() = std::move(hook);
}
