#include "platform/window/ApplicationFont.h"

#include <QGuiApplication>

// QGuiApplication's setter, not QApplication's: that one also forgets the fonts the desktop
// gives menus and other kinds of control (KDE's menu font).
TScopedApplicationFont::TScopedApplicationFont(const QFont& font)
    : before_(QGuiApplication::font()) {
    QGuiApplication::setFont(font);
}

TScopedApplicationFont::~TScopedApplicationFont() {
    QGuiApplication::setFont(before_);
}
