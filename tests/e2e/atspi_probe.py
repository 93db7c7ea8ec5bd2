#!/usr/bin/python3
"""Reads the running program over AT-SPI, as a screen reader does.

  atspi_probe.py APP buttons            the push buttons' names, one a line
  atspi_probe.py APP describe NAME      the description of the first object named NAME
  atspi_probe.py APP state NAME         "expanded" or "collapsed", then "checked" or not
  atspi_probe.py APP press NAME         runs the object's "Press" action
  atspi_probe.py APP focus NAME ROLE    gives the first NAME of ROLE the keyboard focus
  atspi_probe.py APP watch NAME -- CMD  runs CMD and prints the description NAME announces
  atspi_probe.py APP watch-checked NAME -- CMD
                                        runs CMD and prints "checked" or "unchecked" as the
                                        push button NAME announces it
"""

import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def application(name, timeout=15.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_name() == name:
                return app
        time.sleep(0.2)
    sys.exit(f"no application {name!r} on the accessibility bus")


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.get_child_count()):
        yield from walk(node.get_child_at_index(i), depth + 1)


def find(app, name, role=None):
    for node in walk(app):
        if node.get_name() == name and (role is None or node.get_role_name() == role):
            return node
    sys.exit(f"no object named {name!r}" + (f" with role {role!r}" if role else ""))


def press(node):
    if "Action" not in node.get_interfaces():
        sys.exit(f"{node.get_name()!r} has no actions")
    for i in range(Atspi.Action.get_n_actions(node)):
        with warnings.catch_warnings():
            # The newer name of this call is not in every libatspi the test runs with.
            warnings.simplefilter("ignore", DeprecationWarning)
            name = Atspi.Action.get_action_name(node, i)
        if name == "Press":
            Atspi.Action.do_action(node, i)
            return
    sys.exit(f"{node.get_name()!r} has no Press action")


def watch(name, role, event_type, command, tell):
    """Runs command and waits for the object named name (of role, if given) to announce
    event_type."""
    seen = []
    loop = GLib.MainLoop()

    def heard(event):
        source = event.source
        if source is not None and source.get_name() == name and role in (None, source.get_role_name()):
            seen.append(tell(event))
            loop.quit()

    listener = Atspi.EventListener.new(heard)
    listener.register(event_type)
    # The program hears of a new listener through the registry, a moment later.
    GLib.timeout_add(500, loop.quit)
    loop.run()
    subprocess.run(command, check=True)
    GLib.timeout_add_seconds(10, loop.quit)
    loop.run()
    listener.deregister(event_type)
    if not seen:
        sys.exit(f"{name!r} announced no {event_type}")
    print(seen[-1])


def main(argv):
    app = application(argv[1])
    what = argv[2]
    if what == "buttons":
        for node in walk(app):
            if node.get_role_name() == "push button" and node.get_name():
                print(node.get_name())
    elif what == "describe":
        print(find(app, argv[3]).get_description())
    elif what == "state":
        states = find(app, argv[3], "push button").get_state_set()
        print("expanded" if states.contains(Atspi.StateType.EXPANDED) else "collapsed",
              "checked" if states.contains(Atspi.StateType.CHECKED) else "unchecked")
    elif what == "press":
        press(find(app, argv[3]))
    elif what == "focus":
        find(app, argv[3], argv[4]).get_component_iface().grab_focus()
    elif what == "watch":
        watch(argv[3], None, "object:property-change:accessible-description", argv[argv.index("--") + 1:],
              lambda event: event.source.get_description())
    elif what == "watch-checked":
        watch(argv[3], "push button", "object:state-changed:checked", argv[argv.index("--") + 1:],
              lambda event: "checked" if event.detail1 else "unchecked")
    else:
        sys.exit(f"unknown request {what!r}")


if __name__ == "__main__":
    main(sys.argv)
