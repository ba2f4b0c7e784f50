/*
 * Turns an exception into text for the user and hands it to the hook if one is set, otherwise to a
 * message box. ShowException then returns to its caller, while FatalException also writes to
 * stderr and ends the process with status 1. Both depend on the hook and owner window that the two
 * setters keep in function-local statics.
 */
#include "platform/ErrorDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <utility>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "platform/ApplicationTitle.h"
#include "platform/Exception.h"

namespace {

ErrorBoxHook& Hook() {
    static ErrorBoxHook hook;
    return hook;
}

// A QPointer turns null when its widget is destroyed, so ShowErrorBox then opens the box without a
// parent.
QPointer<QWidget>& Owner() {
    static QPointer<QWidget> owner;
    return owner;
}

// The box's parent: the owner once it is being shown. Errors from FormCreate come before
// that, when there is no window on screen to belong to.
void ShowErrorBox(const QString& text) {
    QWidget* owner = Owner() && Owner()->isVisible() ? Owner().data() : nullptr;
    QMessageBox::critical(owner, ApplicationTitle(), text);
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
    // Exceptions from outside the program's own hierarchy give the implementation's type name,
    // which may be mangled.
    return QString::fromLatin1(typeid(error).name());
}

}  // namespace

// Adds a full stop when the last character sorts after '.': "Failed" becomes "Failed.", while
// "Done." and "Stop!" stay as they are.
QString ErrorDisplayText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) {
        return message + QLatin1Char('.');
    }
    return message;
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
    std::fprintf(stderr, "%s: %s\n", ApplicationTitle().toUtf8().constData(),
                 text.toUtf8().constData());
    if (Hook()) {
        // Without an application object no widget can be made, so the stderr line is then the
        // whole report.
        Hook()(ApplicationTitle(), text);
    } else if (qApp) {
        ShowErrorBox(text);
    }
    std::exit(1);
}

void SetErrorBoxOwner(QWidget* window) {
    Owner() = window;
}

void SetErrorBoxHook(ErrorBoxHook hook) {
    Hook() = std::move(hook);
}
