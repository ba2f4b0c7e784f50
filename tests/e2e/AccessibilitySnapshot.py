#!/usr/bin/env python3
"""Prints what a screen reader finds of one application on the accessibility bus: every
object it shows, one a line, as role, name and description separated by tabs, indented by
depth. With --json, the same objects as a JSON array of the application's windows, each
object with its extents, its states among active and focused, its text and its children.
Prints nothing (or []) while the application is not on the bus."""
import json
import sys

import pyatspi

STATES = {"active": pyatspi.STATE_ACTIVE, "focused": pyatspi.STATE_FOCUSED}


def walk(accessible, depth, out):
    states = accessible.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        return
    fields = (accessible.getRoleName(), accessible.name or "", accessible.description or "")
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
        "role": accessible.getRoleName(),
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


def main():
    if sys.argv[1] == "--json":
        found = [described(window) for window in windows(sys.argv[2])]
        print(json.dumps([window for window in found if window is not None], ensure_ascii=False))
        return
    out = []
    for window in windows(sys.argv[1]):
        walk(window, 0, out)
    sys.stdout.write("".join(line + "\n" for line in out))


if __name__ == "__main__":
    main()
