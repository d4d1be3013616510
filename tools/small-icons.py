#!/usr/bin/python3
"""Draws the program's icon for 16 and 24 pixels, pixel by pixel, into
resources/icons/hicolor/<size>/apps/orbela.png.

At these sizes the scalable drawing blurs: its thin axes and two curves melt
into grey. The small drawing keeps what reads: the tile, the circle on its
white face, the axes, one red curve and the blue radius, each on whole pixels
(no smoothing). Run it again after changing the drawing:
    /usr/bin/python3 tools/small-icons.py
"""

import math
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources", "icons", "hicolor")

BORDER = (64, 64, 64, 255)
TILE = (200, 200, 200, 255)
FACE = (255, 255, 255, 255)
RING = (0, 0, 0, 255)
AXIS = (150, 150, 150, 255)
CURVE = (224, 0, 0, 255)
RADIUS = (0, 0, 255, 255)


def draw(size):
    im = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    last = size - 1
    corner = 2 if size <= 16 else 3
    d.rounded_rectangle((0, 0, last, last), radius=corner, fill=TILE, outline=BORDER)
    # The circle: two pixels inside the tile's border, centred between pixels.
    inset = 2 if size <= 16 else 3
    lo, hi = inset, last - inset
    centre = last / 2.0
    d.ellipse((lo, lo, hi, hi), fill=FACE, outline=RING, width=1)
    # Axes: one row and one column through the middle.
    a, b = int(math.floor(centre)), int(math.ceil(centre))
    d.line((lo + 1, b, hi - 1, b), fill=AXIS)
    d.line((a, lo + 1, a, hi - 1), fill=AXIS)
    # One period of the sine across the face, the columns joined by
    # straight pixel steps so that the curve has no gaps.
    r = (hi - lo) / 2.0 - 1.5
    points = []
    for x in range(lo + 1, hi):
        t = (x - (lo + 1)) / float(hi - 1 - (lo + 1))
        points.append((x, int(round(b - r * 0.7 * math.sin(2 * math.pi * t)))))
    d.line(points, fill=CURVE, width=1)
    # The radius at 60 degrees, two pixels thick, from the centre to the ring.
    length = (hi - lo) / 2.0 - 0.5
    ex = centre + length * math.cos(math.radians(60))
    ey = centre - length * math.sin(math.radians(60))
    d.line((a, b, int(round(ex)), int(round(ey))), fill=RADIUS, width=1 if size <= 16 else 2)
    return im


for size in (16, 24):
    folder = os.path.join(OUT, "%dx%d" % (size, size), "apps")
    os.makedirs(folder, exist_ok=True)
    draw(size).save(os.path.join(folder, "orbela.png"))
