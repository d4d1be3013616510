"""A view brought forward keeps its whole drawing. The graph made active with
Ctrl+Tab, and again when the minimised frame is restored, shows its axes and
the markers of the angle with its curves (not only the curves until the next
angle change); the values view closed with its title bar's button (which
minimises it) and brought back with "Vísivel > Valores" after an angle
change shows the rows of that angle, angle rows included."""

import sys

import desktop
import views
from desktop import check
from views import BLACK, GREEN, TEAL

FRAME = " Orbela"


TITLES = {"Círculo": " Círculo ", "Gráfico": "  Grafico ", "Valores": " Valores "}


def active(s, frame, acc, name):
    """Whether the view's window is the frame's active one: the window
    manager's style paints the active title bar blue, the others grey."""
    x, y, w, h = s.extents(s.wait_accessible(role="frame", name=TITLES[name], app=acc))
    client = views.client(s, acc, name)
    title = settled(s, frame, (x + w // 4, y + 2, w // 2, client[1] - y - 4))
    # Left of the caption, which is centred.
    r, g, b = title.getpixel((title.width // 8, title.height // 2))
    return b > r + 60 and b > g + 30


def ctrl_tab_until(s, frame, acc, name, wanted):
    """Ctrl+Tab from view to view until the view `name` is the active one
    (wanted) or not."""
    for _ in range(4):
        s.key("ctrl+Tab")
        if active(s, frame, acc, name) == wanted:
            return
    desktop.fail("Ctrl+Tab never made %r %s" % (name, "active" if wanted else "inactive"))


def settled(s, frame, rect):
    """What the screen shows in rect once the program is at rest: two grabs
    in a row agree, each after a ping has gone through its event loop."""
    last = [None]

    def same():
        s.ping(frame)
        now = views.grab(s, rect)
        agreed = last[0] is not None and now.tobytes() == last[0].tobytes()
        last[0] = now
        return agreed

    s.wait_until(same, 60, "the view never stopped changing")
    return last[0]


def graph_whole(image, angle, reduced):
    """The graph's axes, its marker at `angle` and its thick marker at
    `reduced`: each a line of black across the view."""
    w, h = image.size

    def column(degrees):
        return int(round((degrees + 360) * w / 720.0))

    def black_down(x):
        return sum(1 for y in range(h) if image.getpixel((x, y)) == BLACK) >= h * 9 // 10

    x_axis = sum(1 for x in range(w) if image.getpixel((x, h // 2)) == BLACK) >= w * 9 // 10
    marked = all(black_down(x) for x in (column(angle), column(reduced), column(reduced) + 1))
    return x_axis and marked


def main():
    with desktop.Session(size="1024x768x24", accessibility=True, name="view_activation") as s:
        app = s.launch()
        frame = s.wait_window(name=FRAME)
        s.wait_until(lambda: s.is_maximised(frame), 60, "the frame is not maximised")
        acc = s.a11y_app()
        last = [None]

        def laid_out():
            now = (views.client(s, acc, "Gráfico"), views.client(s, acc, "Círculo"))
            same = now == last[0]
            last[0] = now
            return same

        s.wait_until(laid_out, 60, "the views keep moving", interval=0.5)
        circle = views.client(s, acc, "Círculo")
        graph = views.client(s, acc, "Gráfico")

        # Sine and first-quadrant mode at 120° (End is 0°, each arrow up +10°).
        s.click(circle[0] + circle[2] // 2 + 40, circle[1] + circle[3] // 2 - 40)
        s.key("s", "F2", "End", *(["Up"] * 12))
        s.ping(frame)
        s.wait_accessible(role="menu item", name="Ângulo =  120", app=acc)
        check(graph_whole(settled(s, frame, graph), 120, 60),
              "the graph does not show the axes and markers of 120°")

        # Into the graph (the click moves the angle: 120° is typed again
        # there), then Ctrl+Tab away and back: the frame makes the graph
        # active again.
        s.click(graph[0] + graph[2] * 3 // 4, graph[1] + graph[3] // 4)
        s.key("End", *(["Up"] * 12))
        s.ping(frame)
        check(active(s, frame, acc, "Gráfico"), "the graph is not active after a click in it")
        check(graph_whole(settled(s, frame, graph), 120, 60),
              "the graph does not show the axes and markers of 120°")
        ctrl_tab_until(s, frame, acc, "Gráfico", False)
        ctrl_tab_until(s, frame, acc, "Gráfico", True)
        shown = settled(s, frame, graph)
        if not graph_whole(shown, 120, 60):
            shown.save(s.artifacts + "/graph-after-ctrl-tab.png")
            desktop.fail("after Ctrl+Tab the graph lost its axes or markers "
                         "(saved graph-after-ctrl-tab.png)")

        # The frame minimised and restored: the graph, still active, again whole.
        s.minimise(frame)
        s.wait_until(lambda: s.is_hidden(frame), 30, "the frame was not minimised")
        s.activate(frame)
        s.wait_until(lambda: not s.is_hidden(frame), 30, "the frame was not restored")
        s.ping(frame)
        shown = settled(s, frame, graph)
        if not graph_whole(shown, 120, 60):
            shown.save(s.artifacts + "/graph-after-restore.png")
            desktop.fail("after the frame was restored the graph lost its axes or markers "
                         "(saved graph-after-restore.png)")

        # The values view closed with its title bar's close button (the
        # rightmost), which minimises it: its place shows the frame's
        # background then.
        values = views.client(s, acc, "Valores")
        window = s.extents(s.wait_accessible(role="frame", name=" Valores ", app=acc))
        title = values[1] - window[1]
        s.click(window[0] + window[2] - title // 2 - 2, window[1] + title // 2)
        area = values[2] * values[3]
        s.wait_until(lambda: views.count(views.grab(s, values), TEAL) < area // 10, 30,
                     "the values view did not go when closed")

        # Another angle while it is minimised: 150°, typed into the circle.
        s.click(circle[0] + circle[2] // 2 + 40, circle[1] + circle[3] // 2 - 40)
        s.key("End", *(["Up"] * 15))  # the caption has a blank before a positive angle
        s.ping(frame)
        s.wait_accessible(role="menu item", name="Ângulo =  150", app=acc)

        # Back with Vísivel > Valores (its last item). A menu has been seen to
        # close by itself on a loaded display: it is opened again then.
        for attempt in range(3):
            s.key("alt+v")
            s.key("Up", "Return")
            s.ping(frame)
            try:
                s.wait_until(lambda: views.count(views.grab(s, values), TEAL) > area // 2, 10, "")
                break
            except AssertionError:
                s.key("Escape", "Escape")
        check(views.count(views.grab(s, values), TEAL) > area // 2,
              "the values view did not come back")

        def rows_shown():
            image = views.grab(s, values)
            return views.count(image, BLACK) > 50 and views.count(image, GREEN) > 20

        try:
            s.wait_until(rows_shown, 30, "")
        except AssertionError:
            views.grab(s, values).save(s.artifacts + "/values-restored.png")
            desktop.fail("the values view came back without its angle rows "
                         "(saved values-restored.png)")
        s.screenshot("view-activation")
        check(app.running(), "the program ended: %s" % app.output())


if __name__ == "__main__":
    sys.exit(main())
