"""The speed of "Demostrção": with --speed N the angle turns N degrees a
second within 1 %, one degree at a time, for speeds from 1 to 1000; without
it, one degree per tick of the 1 ms timer, as it always did. The launcher's
slow demonstration turns from the start, without a click.

The angle is read from the menu caption "Ângulo = N" through the accessible
tree. The program answers each reading on its own thread between two steps
of the rotation, so a reading shows the angle of a moment between the
reading's start and its end. A speed is measured between two moments at
which the angle changed, each known within the readings on both sides of
the change; the rate's bounds follow from those brackets, and the
measurement goes on until they are narrower than the tolerance (a busy
machine then just takes longer)."""

import configparser
import os
import time

import desktop
from desktop import check, fail

SPEEDS = [1, 20, 100, 300, 400, 600, 700, 999, 1000]
TOLERANCE = 0.01
DESKTOP_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                            "pt.orbela.Orbela.desktop")


def angle_of(caption):
    check(caption.startswith("Ângulo = "), "the angle item reads %r" % caption)
    return int(caption.split("=", 1)[1])


def angle_item(s, acc):
    return s.wait_accessible(role="menu item", app=acc, pred=lambda a: a.name.startswith("Ângulo"))


def start_demo(s, args):
    app, frame, acc = s.start_frame(args)
    angle = angle_item(s, acc)
    # The top-level "Comando" menu (the "Vísivel" menu has an item of that name too).
    menu = s.wait_accessible(role="menu item", name="Comando", app=acc,
                             pred=lambda a: a.parent is not None and a.parent.getRoleName() == "menu bar")
    demo = s.wait_accessible(role="menu item", name="Demonstração", app=acc)
    s.wait_until(lambda: s.extents(menu)[2] > 0, 60, "the Comando menu is not on the screen")
    s.click_accessible(menu)
    s.wait_until(lambda: s.showing(demo) and s.extents(demo)[2] > 0, 60,
                 "the Demostrção item is not on the screen")
    s.click_accessible(demo)
    s.wait_until(lambda: angle_of(angle.name) != 0, 60, "the angle does not turn: %r" % angle.name)
    return app, angle


class Readings:
    """Readings of the angle, unwrapped: the rotation runs 359, 360, -359, so
    each step between two readings is taken modulo 720 (readings must come
    more often than every 720 degrees; `speed` tells when they did not)."""

    def __init__(self, angle, speed):
        self.angle = angle
        self.speed = speed
        self.last = None
        self.turned = 0

    def read(self):
        """(start, end, degrees turned since the first reading)."""
        before = time.monotonic()
        value = angle_of(self.angle.name)
        after = time.monotonic()
        if self.last is not None:
            previous_start, value_before = self.last
            if (after - previous_start) * self.speed >= 600:
                raise TimeoutError("%.3f s between two readings" % (after - previous_start))
            self.turned += (value - value_before) % 720
        self.last = (before, value)
        return before, after, self.turned

    def change(self, deadline):
        """A moment at which the angle changed: (earliest, latest, degrees)."""
        start, end, turned = self.read()
        while time.monotonic() < deadline:
            s2, e2, t2 = self.read()
            if t2 != turned:
                return start, e2, t2
            start, end, turned = s2, e2, t2
        fail("the angle stood still at %r" % self.angle.name)


def measure(angle, speed, least=2.0, longest=40.0):
    """(lowest, highest) rate the readings allow, once the bounds are within
    half the tolerance of each other or `longest` seconds have passed."""
    for attempt in range(3):
        r = Readings(angle, speed)
        try:
            deadline = time.monotonic() + longest + 5
            first = r.change(deadline)
            ends = time.monotonic() + least
            while True:
                while time.monotonic() < ends:
                    r.read()
                last = r.change(deadline)
                turned = last[2] - first[2]
                lowest = turned / (last[1] - first[0])
                highest = turned / (last[0] - first[1])
                if highest - lowest <= speed * TOLERANCE / 2 or last[1] - first[0] >= longest:
                    return lowest, highest, last[1] - first[0]
                ends = time.monotonic() + 1.0
        except TimeoutError as e:
            print("--speed %d: readings too far apart (%s), measuring again" % (speed, e))
    fail("--speed %d: the readings kept coming too far apart" % speed)


def check_speeds(s):
    for speed in SPEEDS:
        app, angle = start_demo(s, ["--speed", str(speed)])
        lowest, highest, seconds = measure(angle, speed)
        print("--speed %d: %.2f to %.2f degrees a second (over %.1f s)"
              % (speed, lowest, highest, seconds))
        check(lowest <= speed * (1 + TOLERANCE) and highest >= speed * (1 - TOLERANCE),
              "--speed %d turns %.2f to %.2f degrees a second, not %d within 1%%"
              % (speed, lowest, highest, speed))
        check(app.running(), "the program ended: %s" % app.output())
        app.terminate()


def check_default(s):
    app, angle = start_demo(s, [])
    lowest, highest, seconds = measure(angle, 1000, least=2.0, longest=6.0)
    print("default: %.1f to %.1f degrees a second" % (lowest, highest))
    # One degree per tick of a 1 ms timer: never more than 1000 a second,
    # and far more than the slow demonstration.
    check(lowest <= 1000 * (1 + TOLERANCE),
          "the default turns %.1f degrees a second, more than one a millisecond" % lowest)
    check(highest >= 100, "the default turns only %.1f degrees a second" % highest)
    check(app.running(), "the program ended: %s" % app.output())
    app.terminate()


def check_launcher_action(s):
    """The entry's action, run as the launcher runs it, turns the angle from the
    start with no click, at its slow speed."""
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(DESKTOP_FILE, encoding="utf-8")
    actions = [a for a in entry["Desktop Entry"]["Actions"].split(";") if a]
    check(len(actions) == 1, "the entry offers %r" % actions)
    action = entry["Desktop Action " + actions[0]]
    check(action["Name"].startswith("Demostrção"),
          "the action %r is not named after the menu's Demostrção" % action["Name"])
    argv = action["Exec"].split()
    check(argv[0] == "orbela", "the action runs %r" % argv)
    app, frame, acc = s.start_frame(argv[1:])
    angle = angle_item(s, acc)
    s.wait_until(lambda: angle_of(angle.name) != 0, 60,
                 "the demonstration does not turn: %r" % angle.name)
    speed = int(argv[argv.index("--speed") + 1])
    lowest, highest, seconds = measure(angle, speed)
    print("%s: %.2f to %.2f degrees a second" % (action["Exec"], lowest, highest))
    check(lowest <= speed * (1 + TOLERANCE) and highest >= speed * (1 - TOLERANCE),
          "the action turns %.2f to %.2f degrees a second, not %d" % (lowest, highest, speed))
    app.terminate()


def main():
    with desktop.Session(accessibility=True) as s:
        check_launcher_action(s)
        check_speeds(s)
        check_default(s)


if __name__ == "__main__":
    main()
