#!/usr/bin/env python3
"""Tells what a screen reader finds of an application on the accessibility bus, for one look
after another during a whole test (starting Python and pyatspi for each look would cost more
than the look). Each line of standard input, "text APP" or "json APP", is answered with a
line "ok LENGTH" or "error LENGTH", then LENGTH bytes of UTF-8: the answer, or what went
wrong (a traceback). An answer is:

- text: every object the application shows, one a line, as role, name and description
  separated by tabs, indented by depth;
- json: the same objects as a JSON array of the application's windows, each object with its
  extents, its states among active and focused, its text and its children.

The answer is empty (or []) while the application is not on the bus, or when it leaves
while it is read; anything else that goes wrong is an error."""
import json
import sys
import traceback

import pyatspi
from gi.repository import Atspi, GLib

STATES = {"active": pyatspi.STATE_ACTIVE, "focused": pyatspi.STATE_FOCUSED}


# at-spi2-core 2.56 (Debian 13) names a push button "button"; one name on every release.
ROLE_NAMES = {int(pyatspi.ROLE_PUSH_BUTTON): "push button"}


def role_name(accessible):
    return ROLE_NAMES.get(int(accessible.getRole()), accessible.getRoleName())


def walk(accessible, depth, out):
    states = accessible.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        return
    fields = (role_name(accessible), accessible.name or "", accessible.description or "")
    out.append("  " * depth + "\t".join(f.replace("\n", " ") for f in fields))
    for child in accessible:
        if child is not None:
            walk(child, depth + 1, out)


def described(accessible):
    states = accessible.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        return None
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    try:
        text = accessible.queryText().getText(0, -1)
    except NotImplementedError:
        text = ""
    children = [described(child) for child in accessible if child is not None]
    return {
        "role": role_name(accessible),
        "name": accessible.name or "",
        "extents": [box.x, box.y, box.width, box.height],
        "states": [name for name, state in STATES.items() if states.contains(state)],
        "text": text,
        "children": [child for child in children if child is not None],
    }


def windows(wanted):
    desktop = pyatspi.Registry.getDesktop(0)
    for application in desktop:
        if application is not None and application.name == wanted:
            for window in application:
                if window is not None:
                    yield window


def look(mode, application):
    if mode == "json":
        found = [described(window) for window in windows(application)]
        return json.dumps([window for window in found if window is not None],
                          ensure_ascii=False) + "\n"
    out = []
    for window in windows(application):
        walk(window, 0, out)
    return "".join(line + "\n" for line in out)


# What the message bus answers for a call to an application that has left it, which libatspi
# passes on as an IPC error with the bus's own text.
LEFT_THE_BUS = (
    "not provided by any .service files",  # its name is gone
    "Message recipient disconnected from message bus without replying",  # it left mid-call
)


def left_the_bus(error):
    """Whether `error` says that the application is no longer on the bus: libatspi's own
    "application gone" (atspi_error 0), raised for an application it has seen leave, or the
    bus's answer for one that has just left (atspi_error 1)."""
    return error.domain == "atspi_error" and (
        error.code == 0 or
        (error.code == 1 and any(text in error.message for text in LEFT_THE_BUS)))


def answer(mode, application):
    try:
        return b"ok", look(mode, application).encode()
    except GLib.Error as error:
        if left_the_bus(error):
            return b"ok", (b"[]\n" if mode == "json" else b"")
        return b"error", traceback.format_exc().encode()
    except Exception:
        return b"error", traceback.format_exc().encode()


def main():
    # An application that takes this long to answer is hung: an error, not an empty answer
    # (libatspi's own 0.8 s is within what a busy machine may take).
    Atspi.set_timeout(10000, 15000)
    context = GLib.MainContext.default()
    desktop = pyatspi.Registry.getDesktop(0)
    for line in sys.stdin:
        mode, _, application = line.rstrip("\n").partition(" ")
        # What the buses said since the last look, then every object read afresh: what
        # this process remembers of them may be stale.
        while context.iteration(False):
            pass
        desktop.clear_cache()
        kind, text = answer(mode, application)
        sys.stdout.buffer.write(b"%s %d\n%s" % (kind, len(text), text))
        sys.stdout.buffer.flush()


if __name__ == "__main__":
    main()
