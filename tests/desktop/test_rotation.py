"""The rotation on a real screen, every function and the first-quadrant mode
on: "Demostrção" starts it and, chosen again, stops it; the angle item
follows it. The views bring the screen up to date only where their pixels
changed, so afterwards the screen must show exactly what a full repaint of
the frame shows: no line of an earlier angle left behind, none missing."""


import desktop
from desktop import check

FRAME = " Orbela"
VIEWS = (" Círculo ", "  Grafico ", " Valores ")


def choose(s, menu, item):
    s.click_accessible(menu)
    s.wait_until(lambda: s.showing(item) and s.extents(item)[2] > 0, 60,
                 "the %r item is not on the screen" % item.name)
    s.click_accessible(item)


def inner(extents):
    # The view's drawing, without the title bar and the borders.
    x, y, w, h = extents
    return (x + 10, y + 40, x + w - 10, y + h - 10)


def pictures(s, boxes):
    image = s.grab()
    return [image.crop(b).tobytes() for b in boxes]


def settled_pictures(s, frame, boxes):
    """The views once two grabs in a row agree."""
    last = [None]

    def same():
        s.ping(frame)
        now = pictures(s, boxes)
        agreed = now == last[0]
        last[0] = now
        return agreed

    s.wait_until(same, 60, "the views never stopped changing")
    return last[0]


with desktop.Session(accessibility=True) as s:
    app = s.launch()
    frame = s.wait_window(name=FRAME)
    s.wait_until(lambda: s.is_maximised(frame), 60, "the frame is not maximised")
    acc = s.a11y_app()
    views = [s.wait_accessible(role="frame", name=caption, app=acc) for caption in VIEWS]
    angle = s.wait_accessible(role="menu item", app=acc,
                              pred=lambda a: a.name.startswith("Ângulo"))
    command = s.wait_accessible(role="menu item", name="Comando", app=acc,
                                pred=lambda a: a.childCount > 0)
    demo = s.wait_accessible(role="menu item", name="Demostrção", app=acc)

    # Every function and the first-quadrant mode, from the keyboard of the
    # circle view (the click that focuses it sets an angle too).
    cx, cy, cw, ch = s.extents(views[0])
    s.click(cx + cw // 3, cy + ch // 3)
    s.ping(frame)
    for key in ("s", "c", "t", "o", "F2"):
        s.key(key)
    s.ping(frame)

    start = angle.name
    choose(s, command, demo)
    seen = set()

    def turned():
        seen.add(angle.name)
        return len(seen - {start}) >= 3

    s.wait_until(turned, 60, "the angle did not turn: %r" % sorted(seen))
    choose(s, command, demo)
    s.ping(frame)
    stopped = angle.name
    s.ping(frame)
    check(angle.name == stopped, "the rotation did not stop: %r, then %r"
          % (stopped, angle.name))

    # Away from the buttons and the menus, so that nothing is highlighted.
    s.move(cx + cw // 2, cy + ch // 2)
    boxes = [inner(s.extents(v)) for v in views]
    shown = settled_pictures(s, frame, boxes)
    s.screenshot("after-rotation")

    # A full repaint of the frame: a window that changes size paints all of
    # itself again from the views' drawings (an uncovering would only copy
    # what the program last gave the screen).
    maximised = "maximized_vert,maximized_horz"
    s.run("wmctrl", "-i", "-r", str(frame), "-b", "remove," + maximised)
    s.wait_until(lambda: not s.is_maximised(frame), 60, "the frame stayed maximised")
    s.ping(frame)
    s.run("wmctrl", "-i", "-r", str(frame), "-b", "add," + maximised)
    s.wait_until(lambda: s.is_maximised(frame), 60, "the frame did not maximise again")
    s.move(cx + cw // 2, cy + ch // 2)
    s.wait_until(lambda: [inner(s.extents(v)) for v in views] == boxes, 60,
                 "the views moved: %r, then %r" % (boxes, [inner(s.extents(v)) for v in views]))
    repainted = settled_pictures(s, frame, boxes)
    s.screenshot("repainted")
    for caption, a, b in zip(VIEWS, shown, repainted):
        check(a == b, "the %r view on the screen after the rotation differs from its full "
              "repaint (see the screenshots)" % caption.strip())
    check(angle.name == stopped, "the angle changed without the rotation: %r, then %r"
          % (stopped, angle.name))
    check(app.running(), "the program ended")
