#pragma once
// The application's standard error display and the barrier that every handler runs inside,
// so that no exception crosses a Qt frame.

#include <exception>
#include <functional>
#include <utility>

#include <QString>
#include <QStringList>

#include "platform/errors/Exception.h"

class QWidget;

// The text shown for an error message. The full stop follows the script of the text it ends:
// - after Japanese (kana, kanji, Japanese punctuation, full-width forms) the text ends with
//   one Japanese full stop: 「。」 is appended unless it ends with 。, ！ or ？ already, and an
//   ASCII '.' right after Japanese becomes 「。」 ("。." becomes "。");
// - after anything else, '.' is appended when the last character sorts after '.'.
QString ErrorDisplayText(const QString& message);

// Shows the error in an application-modal critical message box titled with the application
// title. While the owner window is on screen the box belongs to it (transient for it on X11,
// its child on Wayland), so the desktop keeps the box above it and hands the focus back to
// the owner when the box closes. While it is open it keeps the keyboard (ModalBoxFocus.h).
void ShowException(const std::exception& error);

// The window that owns every error box: the application's main window. Held weakly.
void SetErrorBoxOwner(QWidget* window);

// The font families the box's text is written in, in order of preference (the window's, so
// that Latin letters do not fall to a Japanese font's fixed-width ones); the size stays the
// box's own. Empty: the application's font.
void SetErrorBoxFontFamilies(const QStringList& families);

// The fatal start-up path, for an error while the main window is built or first shown:
// a box naming the error class and its message, the same line on standard error, and the
// end of the program with exit status 1.
[[noreturn]] void FatalException(const std::exception& error);

// Replaces the message box, for tests. An empty hook restores the box.
using ErrorBoxHook = std::function<void(const QString& title, const QString& text)>;
void SetErrorBoxHook(ErrorBoxHook hook);

// The error shown for an exception that is no std::exception: "Unknown error".
Exception UnknownError();

// Runs `handler`; an exception that leaves it goes to `onError`, one that is no std::exception
// as UnknownError(). Returns false then. The one place that catches everything.
template <class Handler, class OnError>
bool CatchEveryException(Handler&& handler, OnError&& onError) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        onError(error);
    } catch (...) {
        onError(UnknownError());
    }
    return false;
}

// Runs a handler; an exception that leaves it goes to the error display. Returns false then.
template <class Handler>
bool ExceptionBarrier(Handler&& handler) {
    return CatchEveryException(std::forward<Handler>(handler), ShowException);
}

// Runs start-up work; an exception that leaves it ends the program through FatalException.
template <class Handler>
void FatalBarrier(Handler&& handler) {
    CatchEveryException(std::forward<Handler>(handler), FatalException);
}
