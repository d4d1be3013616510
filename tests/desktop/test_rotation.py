"""The views and the rotation on a real screen, every function and the
first-quadrant mode on. The views bring the screen up to date only where
their pixels changed, so what the screen shows must be exactly what a full
repaint of the frame shows, pixel for pixel in each view's client area: after
the functions are switched on one by one, and after "Demostrção" has turned
the angle and, chosen again, stopped it (the angle item follows it), and
once more with the circle view dragged over the other two, whose parts under
it must stay hidden while they change. No line of an earlier angle left
behind, none missing, none drawn over a window in front.

    test_rotation.py [SCALE]    with QT_SCALE_FACTOR=SCALE (e.g. 1.5): each
                                logical pixel then covers a fraction of the
                                screen's, and the parts brought up to date must
                                still cover every screen pixel that changed."""

import sys

import desktop
from desktop import check

SCALE = sys.argv[1] if len(sys.argv) > 1 else None
CLIENTS = ("Círculo", "Gráfico", "Valores")


def choose(s, menu, item):
    s.click_accessible(menu)
    s.wait_until(lambda: s.showing(item) and s.extents(item)[2] > 0, 60,
                 "the %r item is not on the screen" % item.name)
    s.click_accessible(item)


def pictures(s, boxes):
    return [s.grab(b) for b in boxes]


def settled_pictures(s, frame, boxes):
    """The views' client areas once two grabs in a row agree."""
    last = [None]

    def same():
        s.ping(frame)
        now = [p.tobytes() for p in pictures(s, boxes)]
        agreed = now == last[0]
        last[0] = now
        return agreed

    s.wait_until(same, 60, "the views never stopped changing")
    return pictures(s, boxes)


def differing(a, b):
    """How many pixels differ between two pictures of the same size, and
    the box (x0, y0, x1, y1) around them."""
    from PIL import ImageChops

    diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v else 0)
    return sum(1 for v in diff.getdata() if v), diff.getbbox()


def compare_with_full_repaint(s, frame, acc, moment):
    """The views' client areas as shown now against the same after the frame
    has been drawn whole again: a window that changes size paints all of
    itself anew (an uncovering would only copy what the program last gave
    the screen)."""
    centre = s.pointer()
    boxes = [s.view_client(acc, name) for name in CLIENTS]
    shown = settled_pictures(s, frame, boxes)
    s.screenshot(moment)
    maximised = "maximized_vert,maximized_horz"
    s.run("wmctrl", "-i", "-r", str(frame), "-b", "remove," + maximised)
    s.wait_until(lambda: not s.is_maximised(frame), 60, "the frame stayed maximised")
    s.ping(frame)
    s.run("wmctrl", "-i", "-r", str(frame), "-b", "add," + maximised)
    s.wait_until(lambda: s.is_maximised(frame), 60, "the frame did not maximise again")
    s.move(*centre)
    s.wait_until(lambda: [s.view_client(acc, name) for name in CLIENTS] == boxes, 60,
                 lambda: "the views moved: %r, then %r"
                 % (boxes, [s.view_client(acc, name) for name in CLIENTS]))
    repainted = settled_pictures(s, frame, boxes)
    s.screenshot(moment + "-repainted")
    faults = []
    for name, box, a, b in zip(CLIENTS, boxes, shown, repainted):
        count, where = differing(a, b)
        print("%s, %s view %r: %d pixels differ from the full repaint" % (moment, name, box, count))
        if count:
            faults.append("the %s view differs in %d pixels, within %r of its client area"
                          % (name, count, where))
    check(not faults, "%s: on the screen, %s (see the screenshots %s and %s-repainted)"
          % (moment, "; ".join(faults), moment, moment))


def main():
    env = {"QT_SCALE_FACTOR": SCALE} if SCALE else None
    name = "rotation" if not SCALE else "rotation_" + SCALE.replace(".", "_")
    with desktop.Session(accessibility=True, name=name) as s:
        app, frame, acc = s.start_frame(env=env)
        views = s.view_frames(acc)
        angle = s.wait_accessible(role="menu item", app=acc,
                                  pred=lambda a: a.name.startswith("Ângulo"))
        command = s.wait_accessible(role="menu item", name="Comando", app=acc,
                                    pred=lambda a: a.childCount > 0)
        demo = s.wait_accessible(role="menu item", name="Demonstração", app=acc)

        # Every function and the first-quadrant mode, from the keyboard of the
        # circle view (the click that focuses it sets an angle too).
        cx, cy, cw, ch = s.extents(views[0])
        s.click(cx + cw // 3, cy + ch // 3)
        s.ping(frame)
        for key in ("s", "c", "t", "o", "F2"):
            s.key(key)
        s.ping(frame)
        # Away from the buttons and the menus, so that nothing is highlighted.
        s.move(cx + cw // 2, cy + ch // 2)
        compare_with_full_repaint(s, frame, acc, "functions")

        def rotate_a_little():
            start = angle.name
            choose(s, command, demo)
            seen = set()

            def turned():
                seen.add(angle.name)
                return len(seen - {start}) >= 3

            s.wait_until(turned, 60, lambda: "the angle did not turn: %r" % sorted(seen))
            choose(s, command, demo)
            s.ping(frame)
            stopped = angle.name
            s.ping(frame)
            check(angle.name == stopped, "the rotation did not stop: %r, then %r"
                  % (stopped, angle.name))
            return stopped

        stopped = rotate_a_little()
        s.move(cx + cw // 2, cy + ch // 2)
        compare_with_full_repaint(s, frame, acc, "after-rotation")
        check(angle.name == stopped, "the angle changed without the rotation: %r, then %r"
              % (stopped, angle.name))

        # The circle view dragged by its title bar a quarter of its width to
        # the right, over the graph and the values, which go on changing
        # beneath it.
        fx, fy, fw, _ = s.extents(views[0])
        before = s.view_client(acc, "Círculo")
        title_y = (fy + before[1]) // 2
        s.drag(fx + fw // 2, title_y, fx + fw // 2 + fw // 4, title_y)
        s.wait_until(lambda: s.view_client(acc, "Círculo")[0] > before[0] + fw // 8, 60,
                     lambda: "the circle view did not move: %r, then %r"
                     % (before, s.view_client(acc, "Círculo")))
        s.ping(frame)
        stopped = rotate_a_little()
        s.move(fx + fw // 2, before[1] + before[3] // 2)
        compare_with_full_repaint(s, frame, acc, "overlapping")
        check(app.running(), "the program ended")


if __name__ == "__main__":
    main()
