"""What a user sees first: the introduction with the busy pointer, then the
maximised frame with its circle, graph and values views; the window class
that ties the frame to its menu entry; the values view's fixed border."""

import configparser
import os

import desktop
from desktop import check

# The views' background, RGB(0,128,128).
TEAL = (0, 128, 128)
DESKTOP_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging",
                            "pt.orbela.Orbela.desktop")


def check_introduction(s, app, watch):
    intro = s.wait_window(name="Orbela V 2.0")
    x, y, w, h = s.geometry(intro)
    check((w, h) == (300, 200), "introduction is %dx%d, not 300x200" % (w, h))
    check((x, y) == ((s.width - w) // 2, (s.height - h) // 2),
          "introduction at %d,%d, not centred" % (x, y))
    check(s.frame_extents(intro) == (0, 0, 0, 0),
          "introduction has a frame: %r" % (s.frame_extents(intro),))

    # The busy pointer over it while the program gets ready.
    s.move(x + w // 2, y + h // 2)
    seen = []

    def busy():
        c = s.cursor()
        seen.append((c.name, c.width, c.height))
        if c.pixels == watch.pixels:
            return True
        check(s.is_viewable(intro), "the introduction closed without the busy pointer "
              "over it; pointers seen: %r" % sorted(set(seen)))
        return False

    s.wait_until(busy, 60, lambda: "no busy pointer over the introduction: %r" % sorted(set(seen)))

    # Its picture on the screen: the light grey panel (the X server leaves
    # a window black until the program paints it).
    def painted():
        colours = s.grab().crop((x, y, x + w, y + h)).getcolors(w * h)
        if max(colours)[1] == (192, 192, 192):
            return True
        check(s.is_viewable(intro), "the introduction closed before it showed its picture")
        return False

    s.wait_until(painted, 60, "the introduction does not show its picture")
    # Once on the screen it is kept above the others (openbox has handled
    # what it asked for by the time it answers).
    s.wm_sync()
    state = s.wm_state(intro)
    check("_NET_WM_STATE_ABOVE" in state or not s.is_viewable(intro),
          "introduction not kept above: %r" % state)
    s.screenshot("introduction")
    return intro


def check_views(s, frame, acc):
    views = [s.wait_accessible(role="frame", name=c, app=acc)
             for c in (" Círculo ", "  Grafico ", " Valores ")]
    fx, fy, fw, fh = s.geometry(frame)
    circle, graph, values = (s.extents(v) for v in views)
    # Laid out as at home: the circle over the left two thirds at full
    # height, the values over the upper and the graph over the lower half of
    # the right third.
    check(abs(circle[2] - fw * 2 / 3) <= 4, "circle view %r in frame %r" % (circle, (fx, fy, fw, fh)))
    check(abs(values[2] - fw / 3) <= 4 and abs(graph[2] - fw / 3) <= 4,
          "values %r / graph %r not a third wide" % (values, graph))
    check(values[0] >= circle[0] + circle[2] - 2 and graph[0] == values[0],
          "values %r and graph %r not right of the circle %r" % (values, graph, circle))
    check(graph[1] >= values[1] + values[3] - 2, "graph %r not below values %r" % (graph, values))
    check(abs(circle[3] - (values[3] + graph[3])) <= 4,
          "circle %r not as high as values %r and graph %r" % (circle, values, graph))
    check(circle[1] + circle[3] <= fy + fh + 1, "circle view %r outside the frame" % (circle,))

    # Each shows its teal background on the screen.
    rgb = s.grab()
    s.screenshot("frame")
    for caption, (vx, vy, vw, vh) in zip(("circle", "graph", "values"), (circle, graph, values)):
        inside = [rgb.getpixel((vx + vw * i // 10, vy + vh - 8)) for i in range(2, 9)]
        check(TEAL in inside, "no teal in the %s view: %r" % (caption, inside))
    return views


def title_bar(extents):
    x, y, w, h = extents
    return (x + w // 3, y + 8)


def title_buttons(s, app, frame, view, width):
    """The right end of a view's title bar, where its buttons are drawn, with
    the view active."""
    s.click(*title_bar(s.extents(view)))
    s.ping(frame, app=app)
    s.ping(frame, app=app)
    x, y, w, h = s.extents(view)
    return s.grab().crop((x + w - width, y + 2, x + w - 4, y + 18))


def unlike(a, b, tolerance=12):
    """How many pixels of two pictures of one size differ (shading aside)."""
    return sum(1 for p, q in zip(a.getdata(), b.getdata())
               if max(abs(u - v) for u, v in zip(p, q)) > tolerance)


def check_values_view(s, app, frame, views):
    circle, graph, values = views
    # One title-bar element off: the close button (rightmost) is drawn as on
    # the graph view, the buttons before it are not.
    check(s.extents(graph)[2] == s.extents(values)[2], "graph and values views of unlike widths")
    graph_buttons, values_buttons = (title_buttons(s, app, frame, v, 60) for v in (graph, values))
    graph_close, values_close = (title_buttons(s, app, frame, v, 20) for v in (graph, values))
    check(unlike(graph_close, values_close) == 0,
          "the values view has no close button like the graph view's")
    check(unlike(graph_buttons, values_buttons) > 40,
          "the values view's title bar has the same buttons as the graph view's")

    # No maximising: a double click on its title bar leaves it as it is.
    before = s.extents(values)
    s.click(*title_bar(before))
    s.click(*title_bar(before))
    s.ping(frame, app=app)
    s.ping(frame, app=app)
    check(s.extents(values) == before, "a double click on the values view's title bar changed it "
          "from %r to %r" % (before, s.extents(values)))

    # Not resizable by dragging: its left edge and its bottom-left corner.
    x, y, w, h = before
    for (px, py), (dx, dy) in (((x + 1, y + h // 2), (-120, 0)), ((x + 1, y + h - 2), (-90, 60))):
        s.drag(px, py, px + dx, py + dy)
        s.ping(frame, app=app)
        s.ping(frame, app=app)
        after = s.extents(values)
        check(after == before, "dragging the values view's border at %d,%d resized it from %r to %r"
              % (px, py, before, after))
    # The circle view next to it is sizable: the drags did reach the views.
    cx, cy, cw, ch = s.extents(circle)
    s.drag(cx + cw - 2, cy + ch // 2, cx + cw - 60, cy + ch // 2)
    s.wait_until(lambda: s.extents(circle)[2] < cw, 60,
                 "a drag of the circle view's right edge did not resize it")


def close_introduction(s, how):
    """Launches the program and sends the introduction a close request.
    Returns the program, or None when the introduction had closed by itself
    before it was read and asked (a loaded machine): nothing seen then."""
    app = s.launch()
    intro = s.wait_window(name="Orbela V 2.0")
    x, y, w, h = s.geometry(intro)

    def painted():
        if not s.is_viewable(intro):
            return "gone"
        colours = s.grab().crop((x, y, x + w, y + h)).getcolors(w * h)
        return "painted" if max(colours)[1] == (192, 192, 192) else None

    if s.wait_until(painted, 60, "the introduction was never painted") == "gone":
        app.terminate()
        return None
    # On the screen, it has asked for its states; openbox has handled that.
    s.wm_sync()
    # The first type of the list that the desktop knows is the one it goes
    # by (KDE's own types are for KDE alone).
    line = s.prop(intro, "_NET_WM_WINDOW_TYPE")
    types = [t.strip() for t in line.partition("=")[2].split(",")]
    state = s.wm_state(intro)
    if how == "wmctrl -c":
        s.close_wmctrl(intro)
    else:
        s.net_close(intro)
    s.wm_sync()
    if not s.is_viewable(intro) and s.windows(name=" Orbela"):
        app.terminate()
        return None
    known = [t for t in types if t.startswith("_NET_WM_WINDOW_TYPE_")]
    check(known[:1] == ["_NET_WM_WINDOW_TYPE_SPLASH"],
          "the introduction's window type is %r, not a splash" % types)
    check("_NET_WM_STATE_SKIP_TASKBAR" in state,
          "the introduction asks for a taskbar button: %r" % sorted(state))
    return app


def check_introduction_outlasts_close_requests():
    """The introduction is a splash window without a taskbar button, and a
    close request during its two seconds (wmctrl -c, a taskbar's
    _NET_CLOSE_WINDOW) does not end the program: the frame still opens."""
    with desktop.Session() as s:
        for how in ("wmctrl -c", "_NET_CLOSE_WINDOW"):
            # A few tries, for the introduction's two seconds on a busy machine.
            app = None
            for _ in range(5):
                app = close_introduction(s, how)
                if app:
                    break
            check(app, "the introduction never stayed long enough to be asked to close (%s)" % how)
            s.wait_until(lambda: s.windows(name=" Orbela") or not app.running(), 60,
                         "after a close request (%s) the frame did not open" % how)
            check(app.running(), "a close request (%s) of the introduction ended the program "
                  "with status %s, without the frame" % (how, app.returncode()))
            frame = s.wait_window(name=" Orbela")
            s.wait_until(lambda: s.is_maximised(frame), 60, "the frame is not maximised")
            s.wait_until(lambda: not s.windows(name="Orbela V 2.0"), 60,
                         "the introduction stays after the frame opened")
            s.ping(frame, app=app)
            check(app.running(), "the program ended after the introduction: %s" % app.output())
            app.terminate()


def main():
    check_introduction_outlasts_close_requests()
    with desktop.Session(accessibility=True) as s:
        watch = s.reference_cursor("watch")
        app = s.launch()
        intro = check_introduction(s, app, watch)

        frame = s.wait_window(name=" Orbela")
        s.wait_until(lambda: s.is_maximised(frame), 60,
                     "the frame is not maximised: %r" % s.wm_state(frame))
        s.wait_gone(intro)

        # The frame's window class is the one its menu entry names.
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(DESKTOP_FILE, encoding="utf-8")
        wm_class = s.wm_class(frame)
        check(wm_class == ("orbela", "Orbela"), "WM_CLASS is %r" % (wm_class,))
        check(entry["Desktop Entry"].get("StartupWMClass") == wm_class[1],
              "the menu entry's StartupWMClass %r is not the window class %r"
              % (entry["Desktop Entry"].get("StartupWMClass"), wm_class[1]))

        acc = s.a11y_app()
        views = check_views(s, frame, acc)
        check_values_view(s, app, frame, views)
        check(app.running(), "the program ended: %s" % app.output())

    # A display below VGA: the message, then the end (one accessibility bus
    # per script: this part reads the screen only).
    with desktop.Session(size="640x400x24") as s:
        app = s.launch()
        box = s.wait_window(name="Orbela ")
        check(not s.windows(name="Orbela V 2.0"), "the introduction is shown on a small display")
        s.screenshot("small-display")
        s.key("Return", window=box)
        status = app.wait_exit(60)
        check(status == 1, "the program ended with status %s on a small display" % status)


if __name__ == "__main__":
    main()
