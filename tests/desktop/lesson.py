"""What the lesson points to on the screen, and whether a box hides it: the
crossing points of the sine and cosine curves in the maximised graph, with
the black circle the lesson draws round the one at 45 degrees."""

import math

import views

# Where the curves cross in the graph (x -360..360, y -500..500, the value
# 0.7071 drawn 106 units up), and the lesson's circle: 12 units of x.
CROSSINGS = ((-315, -106), (-135, 106), (45, -106), (225, 106))
RING_UNITS = 12


def point(graph, x, y):
    """Screen position of a point of the graph's units; graph is the client
    rectangle (x, y, w, h) of its drawing surface."""
    gx, gy, gw, gh = graph
    return gx + (x + 360) / 720 * gw, gy + (y + 500) / 1000 * gh


def ring(graph):
    return RING_UNITS * graph[2] / 720


def square(graph, x, y, margin=2):
    """The square round a crossing that holds the lesson's circle (x, y, w, h)."""
    px, py = point(graph, x, y)
    r = ring(graph) + margin
    return (int(px - r), int(py - r), int(2 * r) + 1, int(2 * r) + 1)


def outer(s, wid):
    """A window with openbox's frame round it (x, y, w, h)."""
    x, y, w, h = s.geometry(wid)
    left, right, top, bottom = s.frame_extents(wid)
    return (x - left, y - top, w + left + right, h + top + bottom)


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return max(0, min(ax + aw, bx + bw) - max(ax, bx)) * max(0, min(ay + ah, by + bh) - max(ay, by))


def circle_whole(image, graph, origin=(0, 0)):
    """Whether the black circle round the crossing at 45 degrees shows whole
    in image, a grab whose top-left corner is at origin on the screen. Its
    top and bottom lie on the black marker of the angle 45, so the points
    looked at are on its sides."""
    px, py = point(graph, 45, -106)
    r = ring(graph)
    return all(views.near(image, px - origin[0] + r * math.cos(math.radians(d)),
                          py - origin[1] - r * math.sin(math.radians(d)), views.BLACK, 2)
               for d in (0, 30, 150, 180, 210, 330))


def check_clear(s, box, graph, what, points=CROSSINGS, timeout=30):
    """The box, frame included, covers none of the crossing points given:
    waited for, as the program may still be moving it clear once the window
    manager has framed it."""
    def hidden():
        place = outer(s, box)
        return next(((place, covered, x, y) for x, y in points
                     for covered in [overlap(place, square(graph, x, y))] if covered), None)

    def message():
        found = hidden()
        if found is None:
            return "%s was clear only at the last look" % what
        place, covered, x, y = found
        return ("%s at %r hides %d pixels round the crossing at %d degrees (%r)"
                % (what, place, covered, x, square(graph, x, y)))

    s.wait_until(lambda: hidden() is None, timeout, message)
