#pragma once
// A window's fixed height, told to the desktop so that it neither grows nor moves the window.
//
// Where Qt 6.4 draws a Wayland window's title bar and border itself (the compositor offers to
// draw none, as GNOME's mutter), it tells the compositor the window's minimum and maximum
// size without them, while the compositor measures the window with them. Told a maximum
// height below the window's own, mutter shrinks the window to it at each step of a resize of
// its width and moves it down by half the difference when the window keeps its height. The
// maximum told here includes what Qt draws. The minimum stays the contents' own: Qt keeps the
// contents within the same bounds, so it cannot be widened the same way.

#include <QMargins>
#include <QSize>
#include <QString>

class QWidget;

// The size a frame with these margins adds to a window's contents. A margin below zero is a
// frame the window manager has not sized yet: on X11 without _NET_FRAME_EXTENTS Qt measures
// the frame window around the contents, and mutter 48's starts 29 pixels wide. That counts as
// no frame until the real one is known.
QSize FrameSize(const QMargins& margins);
// The frame around `window` as Qt knows it now; none before the window exists on the display.
QSize FrameSize(const QWidget& window);

// The maximum height to give Qt for a window whose contents are `clientHeight` high and
// whose frame, as Qt knows it, is `frameHeight` high, on the display plugin `platform`. Qt
// knows a Wayland window's frame only where it draws it; on X11 the frame is the window
// manager's, which adds it by itself.
int MaximumHeightToTell(int clientHeight, int frameHeight, const QString& platform);

// Fixes the height of `window`'s contents at `clientHeight`.
void SetFixedClientHeight(QWidget& window, int clientHeight);
