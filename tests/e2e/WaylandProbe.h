#pragma once
// Whether a Wayland compositor answers on a socket, asked as a client asks: the registry of
// its globals and a round trip (wl_display.get_registry, wl_display.sync), spoken directly on
// the socket so that the check needs no Wayland library.

#include <QString>
#include <QStringList>

// The interfaces the compositor offers ("wl_compositor", "xdg_wm_base", ...), once it has
// answered the round trip within `timeoutMs`; empty when it does not answer (or cannot be
// reached at `socketPath`).
QStringList WaylandGlobals(const QString& socketPath, int timeoutMs);
