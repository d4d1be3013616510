"""The speed of "Demostrção": with --speed 20 the angle turns about 20 degrees
a second, one degree at a time; without it, one degree per tick of the 1 ms
timer, as it always did. The angle is read from the menu caption
"Ângulo = N" through the accessible tree, over a measured stretch of time."""

import time


import desktop
from desktop import check



def angle_of(caption):
    check(caption.startswith("Ângulo = "), "the angle item reads %r" % caption)
    return int(caption.split("=", 1)[1])


def start_demo(s, args):
    app, frame, acc = s.start_frame(args)
    angle = s.wait_accessible(role="menu item", app=acc, pred=lambda a: a.name.startswith("Ângulo"))
    # The top-level "Comando" menu (the "Vísivel" menu has an item of that name too).
    menu = s.wait_accessible(role="menu item", name="Comando", app=acc,
                             pred=lambda a: a.parent is not None and a.parent.getRoleName() == "menu bar")
    demo = s.wait_accessible(role="menu item", name="Demostrção", app=acc)
    s.wait_until(lambda: s.extents(menu)[2] > 0, 60, "the Comando menu is not on the screen")
    s.click_accessible(menu)
    s.wait_until(lambda: s.showing(demo) and s.extents(demo)[2] > 0, 60,
                 "the Demostrção item is not on the screen")
    s.click_accessible(demo)
    # Turning: the caption leaves 0.
    s.wait_until(lambda: angle_of(angle.name) != 0, 60, "the angle does not turn: %r" % angle.name)
    return app, angle


def measured_rate(angle, seconds):
    """Degrees a second over at least `seconds`, from readings of the caption.
    The angle wraps from 360 to -359: each step between readings is taken
    modulo 720, so readings must come more often than every 720 degrees."""

    def read():
        before = time.monotonic()
        value = angle_of(angle.name)
        return (before + time.monotonic()) / 2, value

    first = previous = read()
    turned = 0
    while True:
        time.sleep(0.02)  # the pace of the readings; the result is what they read
        now = read()
        turned += (now[1] - previous[1]) % 720
        previous = now
        if now[0] - first[0] >= seconds:
            return turned / (now[0] - first[0]), turned


def main():
    with desktop.Session(accessibility=True) as s:
        app, angle = start_demo(s, ["--speed", "20"])
        rate, turned = measured_rate(angle, 15)
        print("--speed 20: %.2f degrees a second (%d degrees)" % (rate, turned))
        check(abs(rate - 20) <= 2, "--speed 20 turns %.2f degrees a second, not 20 within 10%%" % rate)
        check(app.running(), "the program ended: %s" % app.output())
        app.terminate()

        app, angle = start_demo(s, [])
        rate, turned = measured_rate(angle, 3)
        print("default: %.1f degrees a second (%d degrees)" % (rate, turned))
        # One degree per tick of a 1 ms timer: never more than 1000 a second,
        # and far more than the slow demonstration.
        check(rate <= 1100, "the default turns %.1f degrees a second, more than one a millisecond" % rate)
        check(rate >= 100, "the default turns only %.1f degrees a second" % rate)
        check(app.running(), "the program ended: %s" % app.output())


if __name__ == "__main__":
    main()
