#!/usr/bin/python3
"""Puts the keyboard focus on one control of the running program, found the way
a screen reader finds it (AT-SPI): by its accessible name and role, not by its
place in the tab order.

    atspi_focus.py WINDOW ROLE NAME

WINDOW is the title of the program's window that holds the control, ROLE an
AT-SPI role name ("text", "push button", ...) and NAME the control's accessible
name. Waits up to 20 seconds for exactly one such control to be there and to
hold the focus; otherwise says why on standard error and exits with status 1.

The program must run on the same accessibility bus (a D-Bus session with
at-spi2-core) with Qt's bridge on (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1).
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

DEADLINE_SECONDS = 20


def children(node):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield child


def matches(window_title, role, name):
    """Every control with that role and name in the windows with that title."""
    found = []
    desktop = Atspi.get_desktop(0)
    for application in children(desktop):
        for window in children(application):
            if window.get_name() != window_title:
                continue
            pending = list(children(window))
            while pending:
                node = pending.pop()
                if node.get_role_name() == role and node.get_name() == name:
                    found.append(node)
                pending.extend(children(node))
    return found


def has_focus(node):
    node.clear_cache()
    return node.get_state_set().contains(Atspi.StateType.FOCUSED)


def main(window_title, role, name):
    deadline = time.monotonic() + DEADLINE_SECONDS
    problem = "no %s named %r in a window %r" % (role, name, window_title)
    while time.monotonic() < deadline:
        try:
            found = matches(window_title, role, name)
            if len(found) > 1:
                print("atspi_focus: %d controls are %ss named %r" % (len(found), role, name), file=sys.stderr)
                return 1
            if found:
                control = found[0]
                if has_focus(control) or control.grab_focus():
                    while time.monotonic() < deadline:
                        if has_focus(control):
                            return 0
                        time.sleep(0.1)
                problem = "the %s %r did not take the focus" % (role, name)
        except GLib.Error as error:  # the program is still starting, or a window closing
            problem = str(error)
        time.sleep(0.2)
    print("atspi_focus: %s" % problem, file=sys.stderr)
    return 1


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
