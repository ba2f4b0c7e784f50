#!/usr/bin/env python3
"""Prints what a screen reader finds of one application on the accessibility bus: every
object it shows, one a line, as role, name and description separated by tabs, indented by
depth. Prints nothing while the application is not on the bus."""
import sys

import pyatspi


def walk(accessible, depth, out):
    states = accessible.getState()
    if not states.contains(pyatspi.STATE_SHOWING):
        return
    fields = (accessible.getRoleName(), accessible.name or "", accessible.description or "")
    out.append("  " * depth + "\t".join(f.replace("\n", " ") for f in fields))
    for child in accessible:
        if child is not None:
            walk(child, depth + 1, out)


def main():
    wanted = sys.argv[1]
    desktop = pyatspi.Registry.getDesktop(0)
    out = []
    for application in desktop:
        if application is not None and application.name == wanted:
            for window in application:
                if window is not None:
                    walk(window, 0, out)
    sys.stdout.write("".join(line + "\n" for line in out))


if __name__ == "__main__":
    main()
