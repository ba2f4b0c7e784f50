#pragma once
// Which display plugin the program asks Qt for when the player chose none.
//
// On GNOME's Wayland session Qt 6.4 draws the window's title bar itself, and mutter cannot
// tell the error box for a dialog: it places the box beside the window instead of over it,
// and hands the keyboard back to the box only for a click that reaches the program while the
// button is still down. Through XWayland mutter draws the title bar and centres the box over
// the window, as on GNOME's X11 session. From Qt 6.8 (with mutter 48, Debian 13) a Wayland
// window on GNOME fares as well as through XWayland: a title bar in GNOME's manner, the box
// over the window, keeping the keys after a click on the window; so Qt's own choice stands
// there, as on KDE Plasma's KWin and sway, which draw the title bar of a Wayland window
// themselves and keep its dialogs over it.

#include <QString>

#include "platform/display/DisplayPlatform.h"

// The value for QT_QPA_PLATFORM: "xcb;wayland" (XWayland, and Wayland should the X display
// not answer) in a GNOME session where Qt before 6.8 would pick Wayland and an X display is
// there too; empty to leave the choice to Qt, and always when the player chose a plugin
// through QT_QPA_PLATFORM or -platform.
QString PreferredDisplayPlatform(const DisplaySession& session);

// Puts the preferred platform into QT_QPA_PLATFORM, before the application object exists.
void UsePreferredDisplayPlatform(int argc, char** argv);
