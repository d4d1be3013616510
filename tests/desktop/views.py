"""What the desktop tests read off the screen of Orbela's views: fast grabs of
a part of the screen, the views' client areas from the accessible tree, and
the figure of the circle view checked on its pixels."""

import math

from desktop import check

TEAL = (0, 128, 128)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
NAVY = (0, 0, 128)
GREEN = (0, 255, 0)
CYAN = (0, 255, 255)
MAGENTA = (255, 0, 255)
RED = (255, 0, 0)


def grab(s, rect):
    """The screen inside rect (x, y, w, h) as a PIL image."""
    return s.grab(rect)


def client(s, app, name):
    """Screen rectangle of a view's drawing surface ("Círculo", "Gráfico",
    "Valores")."""
    return s.view_client(app, name)


def count(image, colour, box=None):
    """How many pixels of the image (or of box = (x0, y0, x1, y1) in it)
    have the colour."""
    region = image.crop(box) if box else image
    return sum(1 for p in region.getdata() if p == colour)


def near(image, x, y, colour, tolerance=1):
    px, py = int(round(x)), int(round(y))
    for dy in range(-tolerance, tolerance + 1):
        for dx in range(-tolerance, tolerance + 1):
            if 0 <= px + dx < image.width and 0 <= py + dy < image.height:
                if image.getpixel((px + dx, py + dy)) == colour:
                    return True
    return False


def geometry(width, height):
    """Centre and radius the circle view must use for a client of that size:
    the origin at the centre, a quarter of the smaller dimension as radius
    (halves to even, as Python's round does)."""
    cx, cy = width // 2, height // 2
    radius = round(cx / 2) if width < height else round(cy / 2)
    return cx, cy, radius


def figure_fault(image, angle):
    """What is wrong with the circle view's figure of `angle` with every
    function on, judged from the pixels of its client area alone; None when
    it is true: the circle round about the centre, the radius ending on it,
    the tangent axis at x = R and the cotangent axis at y = -R."""
    cx, cy, r = geometry(image.width, image.height)
    where = "client %dx%d, angle %d, R %d: " % (image.width, image.height, angle, r)

    def at(dist, degrees):
        b = math.radians(degrees)
        return cx + dist * math.cos(b), cy - dist * math.sin(b)

    for d in (160, 250, 330):
        x, y = at(r, d)
        if not near(image, x, y, NAVY):
            return where + "no circle at %d° (%.1f, %.1f)" % (d, x, y)
    a = math.radians(angle)
    end = (cx + math.trunc(math.cos(a) * r), cy - math.trunc(math.sin(a) * r))
    if not near(image, end[0], end[1], WHITE):
        return where + "the radius does not reach (%d, %d)" % end
    x, y = at(r - 4, angle)
    if not near(image, x, y, WHITE):
        return where + "no radius at (%.1f, %.1f)" % (x, y)
    x, y = at(r + 3, angle)
    if near(image, x, y, WHITE):
        return where + "the radius runs on past the circle to (%.1f, %.1f)" % (x, y)
    for k in (-0.9, -0.6, 0.6, 0.9):
        y = cy + int(k * cy)
        c = image.getpixel((cx + r, y))
        if c not in (BLACK, MAGENTA):
            return where + "no tangent axis at (%d, %d): %r" % (cx + r, y, c)
        x = cx + int(k * cx)
        c = image.getpixel((x, cy - r))
        if c not in (BLACK, RED):
            return where + "no cotangent axis at (%d, %d): %r" % (x, cy - r, c)
    return None


def check_figure(image, angle):
    fault = figure_fault(image, angle)
    check(fault is None, fault)
