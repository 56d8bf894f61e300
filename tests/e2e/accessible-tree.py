#!/usr/bin/python3
# Prints the accessible tree of a running program as a screen reader reads it
# over AT-SPI: one line per object, indented by depth, with its role, name and
# description. Exit status 1 when no application of that process is on the bus.
#
#   accessible-tree.py PID
import sys

import pyatspi


def show(accessible, depth):
    print("%s%s | %s | %s" % ("  " * depth, accessible.getRoleName(), accessible.name,
                              accessible.description))
    for child in accessible:
        if child is not None:
            show(child, depth + 1)


def main():
    pid = int(sys.argv[1])
    found = False
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except Exception:
            continue  # an application that went away meanwhile
        found = True
        show(app, 0)
    return 0 if found else 1


sys.exit(main())
