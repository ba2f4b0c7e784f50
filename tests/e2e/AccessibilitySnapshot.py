#!/usr/bin/env python3
"""Tells what a screen reader finds of an application on the accessibility bus, for one look
after another during a whole test (starting Python and pyatspi for each look would cost more
than the look). Each line of standard input, "text APP" or "json APP", is answered with the
answer's length in bytes on a line, then the answer, UTF-8:

- text: every object the application shows, one a line, as role, name and description
  separated by tabs, indented by depth;
- json: the same objects as a JSON array of the application's windows, each object with its
  extents, its states among active and focused, its text and its children.

The answer is empty (or []) while the application is not on the bus."""
import json
import sys

import pyatspi
from gi.repository import GLib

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


def main():
    context = GLib.MainContext.default()
    desktop = pyatspi.Registry.getDesktop(0)
    for line in sys.stdin:
        mode, _, application = line.rstrip("\n").partition(" ")
        # What the buses said since the last look, then every object read afresh: what
        # this process remembers of them may be stale.
        while context.iteration(False):
            pass
        desktop.clear_cache()
        try:
            answer = look(mode, application).encode()
        except Exception:  # an application that left while it was read
            answer = b""
        sys.stdout.buffer.write(b"%d\n%s" % (len(answer), answer))
        sys.stdout.buffer.flush()


if __name__ == "__main__":
    main()
