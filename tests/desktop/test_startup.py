"""What a user sees first: the introduction, then the maximised frame with its
circle, graph and values views."""

import desktop
from desktop import check

# The views' background, RGB(0,128,128).
TEAL = (0, 128, 128)


def main():
    with desktop.Session(accessibility=True) as s:
        app = s.launch()

        intro = s.wait_window(name="Orbela V 2.0")
        x, y, w, h = s.geometry(intro)
        check((w, h) == (300, 200), "introduction is %dx%d, not 300x200" % (w, h))
        check((x, y) == ((s.width - w) // 2, (s.height - h) // 2),
              "introduction at %d,%d, not centred" % (x, y))
        check(s.frame_extents(intro) == (0, 0, 0, 0),
              "introduction has a frame: %r" % (s.frame_extents(intro),))
        check("_NET_WM_STATE_ABOVE" in s.wm_state(intro),
              "introduction not kept above: %r" % s.wm_state(intro))

        frame = s.wait_window(name=" Orbela")
        s.wait_until(lambda: s.is_maximised(frame), 60,
                     "the frame is not maximised: %r" % s.wm_state(frame))
        s.wait_gone(intro)

        # The three views, with their captions, in the accessible tree...
        acc = s.a11y_app()
        views = {}
        for caption in (" Círculo ", "  Grafico ", " Valores "):
            views[caption] = s.wait_accessible(role="frame", name=caption, app=acc)

        def extents(a):
            e = a.queryComponent().getExtents(0)  # screen coordinates
            return (e.x, e.y, e.width, e.height)

        fx, fy, fw, fh = s.geometry(frame)
        circle, graph, values = (extents(views[c]) for c in (" Círculo ", "  Grafico ", " Valores "))
        # ... laid out as at home: the circle over the left two thirds at full
        # height, the values over the upper and the graph over the lower half
        # of the right third.
        check(abs(circle[2] - fw * 2 / 3) <= 4, "circle view %r in frame %r" % (circle, (fx, fy, fw, fh)))
        check(abs(values[2] - fw / 3) <= 4 and abs(graph[2] - fw / 3) <= 4,
              "values %r / graph %r not a third wide" % (values, graph))
        check(values[0] >= circle[0] + circle[2] - 2 and graph[0] == values[0],
              "values %r and graph %r not right of the circle %r" % (values, graph, circle))
        check(graph[1] >= values[1] + values[3] - 2, "graph %r not below values %r" % (graph, values))
        check(abs(circle[3] - (values[3] + graph[3])) <= 4,
              "circle %r not as high as values %r and graph %r" % (circle, values, graph))
        check(circle[1] + circle[3] <= fy + fh + 1, "circle view %r outside the frame" % (circle,))

        # ... and each shows its teal background on the screen.
        shot = s.screenshot("frame")
        from PIL import Image

        with Image.open(shot) as im:
            rgb = im.convert("RGB")
            for caption, (vx, vy, vw, vh) in zip(views, (circle, graph, values)):
                inside = [rgb.getpixel((vx + vw * i // 10, vy + vh - 8)) for i in range(2, 9)]
                check(TEAL in inside, "no teal in the %r view: %r" % (caption, inside))
        check(app.running(), "the program ended: %s" % app.output())


if __name__ == "__main__":
    main()
