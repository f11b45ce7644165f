#!/usr/bin/python3
"""Prints, one a line, the accessible names of everything inside one control of
the running program (the cells of a table, say), found the way a screen reader
finds it (AT-SPI): by its accessible name and role.

    atspi_names.py WINDOW ROLE NAME

WINDOW is the title of the program's window that holds the control, ROLE an
AT-SPI role name ("table", ...) and NAME the control's accessible name. Waits up
to 20 seconds for exactly one such control; otherwise says why on standard
error and exits with status 1.
"""
import sys
import time

from gi.repository import GLib  # noqa: E402

from atspi_focus import DEADLINE_SECONDS, children, matches


def main(window_title, role, name):
    deadline = time.monotonic() + DEADLINE_SECONDS
    problem = "no %s named %r in a window %r" % (role, name, window_title)
    while time.monotonic() < deadline:
        try:
            found = matches(window_title, role, name)
            if len(found) == 1:
                pending = list(children(found[0]))
                while pending:
                    node = pending.pop(0)
                    if node.get_name():
                        print(node.get_name())
                    pending.extend(children(node))
                return 0
            if len(found) > 1:
                problem = "%d controls are %ss named %r" % (len(found), role, name)
        except GLib.Error as error:  # the program is still starting, or a window closing
            problem = str(error)
        time.sleep(0.2)
    print("atspi_names: %s" % problem, file=sys.stderr)
    return 1


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
