#pragma once
// A modal box keeps the keyboard while it is open.
//
// X11 window managers hand the keyboard back to a modal box when the player clicks the window
// it blocks (Qt's X11 plugin asks for that itself). KWin turns that request down and leaves the
// keyboard on the window while Qt believes the box has it, so that the window never hears the
// keyboard come back when the box closes; the box then asks again as the player's own act,
// which KWin grants. Wayland compositors give the keyboard to the clicked window, which then
// takes no key, and Qt 6.4's Wayland plugin does not pass it on. So whenever another window
// of the program becomes active while the box is open, the box is raised and asks to be
// activated: on Wayland through the compositor's xdg-activation, with the click on the window
// as the reason. KWin grants that to the active program; mutter only for the press of a button
// that is still down when the program handles it.
//
// A box minimised from its own title bar leaves the window active and taking no key. KWin on
// Wayland minimises it without a word to the program; the window's activation then brings it
// back. Qt's own title bar (GNOME's Wayland) minimises it through the program, after the
// button is released, so mutter would grant no activation: such a box is opened anew at once,
// and a new dialog of the active window takes the keyboard. Only a box that has been on the
// screen counts: mutter on X11 may call a box minimised while it maps it, and a box opened
// anew for that blinks and takes the keys without Qt (nor a screen reader) counting it as the
// active window. KWin on X11 minimises the window
// along with its box: the box stays minimised with it, and comes back to the front with it.
// Qt may hear of the box's state before the window's, so whether the window went too is asked
// of the X server. Should a box still be opened again and show alone, closing it brings the
// window back with the keyboard.

class QDialog;

// Runs `box` modally until it is closed, as QDialog::exec does, keeping it in front with the
// keyboard.
void ExecKeepingKeyboard(QDialog& box);
