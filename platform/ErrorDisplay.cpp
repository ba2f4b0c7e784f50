#include "platform/ErrorDisplay.h"

#include <utility>

#include <QMessageBox>

#include "platform/ApplicationTitle.h"
#include "platform/Exception.h"

namespace {

ErrorBoxHook& Hook() {
    static ErrorBoxHook hook;
    return hook;
}

QString MessageOf(const std::exception& error) {
    if (const auto* own = dynamic_cast<const Exception*>(&error)) {
        return own->Message();
    }
    return QString::fromUtf8(error.what());
}

}  // namespace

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
    QMessageBox::critical(nullptr, ApplicationTitle(), text);
}

void SetErrorBoxHook(ErrorBoxHook hook) { Hook() = std::move(hook); }
