"""On the small screens the program runs on, every row of the values view is
whole: at -120° with every function on and in first-quadrant mode, the
longest rows ("α=-120 °=-0.66666667π rad", "Redução só com valores
positivos") end inside the view, and no text reaches its right edge."""

import os
import subprocess
import sys

import desktop
import views
from desktop import check
from views import TEAL


def check_size(size):
    with desktop.Session(size=size + "x24", accessibility=True, name="values_rows_" + size) as s:
        app, frame, acc = s.start_frame()
        last = [None]

        def settled():
            now = (views.client(s, acc, "Valores"), views.client(s, acc, "Círculo"))
            same = now == last[0]
            last[0] = now
            return same

        s.wait_until(settled, 60, "the views keep moving", interval=0.5)
        values = views.client(s, acc, "Valores")
        circle = views.client(s, acc, "Círculo")
        # Into the circle view; every function on, first-quadrant mode,
        # then -120°: End is 0°, each arrow down -10°.
        s.click(circle[0] + circle[2] // 2 + 40, circle[1] + circle[3] // 2 - 40)
        s.key("s", "c", "t", "o", "F2", "End", *(["Down"] * 12))
        s.ping(frame)
        item = "Ângulo = -120"
        s.wait_accessible(role="menu item", name=item, app=acc)

        def rows_whole():
            image = views.grab(s, values)
            edge = image.crop((image.width - 3, 0, image.width, image.height))
            return image if all(p == TEAL for p in edge.getdata()) else None

        try:
            s.wait_until(rows_whole, 30, "")
        except AssertionError:
            path = os.path.join(s.artifacts, "values-%s.png" % size)
            views.grab(s, values).save(path)
            desktop.fail("on a %s screen text reaches the right edge of the values view "
                         "(saved values-%s.png)" % (size, size))
        s.screenshot("values-" + size)
        check(app.running(), "the program ended: %s" % app.output())


def main():
    if len(sys.argv) > 1:
        check_size(sys.argv[1])
        return
    # One process per screen: the accessibility client keeps to the first
    # session bus it meets.
    failed = []
    for size in ("640x480", "800x600", "1024x768"):
        done = subprocess.run([sys.executable, "-B", os.path.abspath(__file__), size])
        if done.returncode != 0:
            failed.append("%s (status %d)" % (size, done.returncode))
    check(not failed, "rows cut or not checked on: " + ", ".join(failed))


if __name__ == "__main__":
    main()
