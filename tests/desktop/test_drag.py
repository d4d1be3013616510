"""Dragging the angle with the mouse, through the X server: holding the button
down and moving round the circle from 10 to 80 degrees turns the angle
through the angles between and leaves it at 80; along the graph likewise.
The angle is read from the menu caption "Ângulo = N"."""

import math

import desktop
from desktop import check



def angle_of(caption):
    check(caption.startswith("Ângulo = "), "the angle item reads %r" % caption)
    return int(caption.split("=", 1)[1])


def drag_through(s, angle, points, expected, message):
    """Presses at the first point, moves through the others and releases at
    the last; after each move waits for the angle `expected` gives for it."""
    seen = []
    s.move(*points[0])
    s.press(1)
    for i, p in enumerate(points):
        if i > 0:
            s.move(*p)
        want = expected(p)
        s.wait_until(lambda: abs(angle_of(angle.name) - want) <= 1, 60,
                     lambda: "%s: at %r the angle reads %r, not %d" % (message, p, angle.name, want))
        seen.append(angle_of(angle.name))
    s.release(1)
    return seen


def main():
    with desktop.Session(accessibility=True) as s:
        app, frame, acc = s.start_frame()
        angle = s.wait_accessible(role="menu item", app=acc, pred=lambda a: a.name.startswith("Ângulo"))
        hint = s.wait_accessible(role="status bar", app=acc)

        # Round the circle: its origin is at the centre of the drawing area.
        x, y, w, h = s.view_client(acc, "Círculo")
        cx, cy = x + w // 2, y + h // 2
        r = min(w, h) // 3

        def on_circle(degrees):
            a = math.radians(degrees)
            return (round(cx + r * math.cos(a)), round(cy - r * math.sin(a)))

        def circle_angle(p):
            return round(math.degrees(math.atan2(cy - p[1], p[0] - cx))) % 360

        points = [on_circle(d) for d in range(10, 81, 5)]
        seen = drag_through(s, angle, points, circle_angle, "dragging round the circle")
        check(seen == sorted(seen) and len(set(seen)) == len(seen),
              "the angles passed are not in order: %r" % seen)
        s.wait_until(lambda: angle_of(angle.name) == 80, 60, "after the drag the angle reads %r" % angle.name)
        s.wait_until(lambda: hint.name.strip() == "Mudar de angulo", 60,
                     lambda: "the hint reads %r" % hint.name)

        # Along the graph: the abscissa, from -360 at the left to 360 at the right.
        x, y, w, h = s.view_client(acc, "Gráfico")

        def on_graph(degrees):
            return (round(x + (degrees + 360) * w / 720), y + h // 3)

        def graph_angle(p):
            return round((p[0] - x) * 720 / w - 360)

        points = [on_graph(d) for d in range(-80, -9, 10)]
        seen = drag_through(s, angle, points, graph_angle, "dragging along the graph")
        check(seen == sorted(seen), "the angles passed are not in order: %r" % seen)

        # A plain click still sets the angle of its point, once.
        s.click(*on_circle(135))
        s.wait_until(lambda: angle_of(angle.name) == 135, 60, "after a click the angle reads %r" % angle.name)
        check(app.running(), "the program ended: %s" % app.output())


if __name__ == "__main__":
    main()
