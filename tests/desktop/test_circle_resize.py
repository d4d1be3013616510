"""The circle view stays a true figure when the user changes its size: after
narrowing it and widening it by dragging its border and after maximising it,
the figure at 45°, 120° and 200° with every function on has its radius ending
on the circle, the tangent axis at x = R and the cotangent axis at y = -R,
and the radii of the angles before are gone."""

import math
import os

import desktop
import views
from desktop import check
from views import WHITE

# Keys of the views that bring the angle there: End is 0°, Home 180°, the
# arrows ±1° and ±10°.
ANGLE_KEYS = {
    45: ["End"] + ["Up"] * 4 + ["Right"] * 5,
    120: ["Home"] + ["Down"] * 6,
    200: ["Home"] + ["Up"] * 2,
}


def main():
    with desktop.Session(size="1024x768x24", accessibility=True) as s:
        app, frame, acc = s.start_frame()
        outer = s.view_frames(acc)[0]

        def client():
            return views.client(s, acc, "Círculo")

        last = [None]

        def settled():
            now = (client(), s.extents(outer))
            same = now == last[0]
            last[0] = now
            return same

        s.wait_until(settled, 60, "the views keep moving", interval=0.5)
        home = client()

        # Into the view, then every function on.
        s.click(home[0] + home[2] // 2 + 40, home[1] + home[3] // 2 - 40)
        for key in ("s", "c", "t", "o"):
            s.key(key)

        def show_angles(what):
            rect = client()
            drawn = []
            for angle in (45, 120, 200):
                s.key(*ANGLE_KEYS[angle])
                s.ping(frame)
                result = {}

                def true_figure():
                    image = views.grab(s, rect)
                    result["image"] = image
                    result["fault"] = views.figure_fault(image, angle)
                    if result["fault"]:
                        return False
                    # The radii drawn before were erased.
                    cx, cy, r = views.geometry(image.width, image.height)
                    for old in drawn:
                        a = math.radians(old)
                        if views.near(image, cx + 0.6 * r * math.cos(a), cy - 0.6 * r * math.sin(a), WHITE):
                            result["fault"] = "the radius of %d° is still drawn" % old
                            return False
                    return True

                try:
                    s.wait_until(true_figure, 30, "")
                except AssertionError:
                    result["image"].save(os.path.join(s.artifacts, "%s-%d.png" % (what, angle)))
                    desktop.fail("%s: %s (saved as %s-%d.png)" % (what, result["fault"], what, angle))
                drawn.append(angle)
            s.screenshot(what)

        show_angles("home")

        def drag_border(x, y, to_x):
            # A click in the view brings it above the others, as a user does
            # before reaching for its border (the angle it sets is set again
            # below); the pointer then rests on the border, so that the view
            # knows it is over its edge when the button goes down.
            cx, cy, cw, ch = client()
            s.click(cx + cw // 2 + 40, cy + ch // 2 - 40)
            s.ping(frame)
            s.move(x, y)
            s.ping(frame)
            s.drag(x, y, to_x, y)
            s.ping(frame)

        def right_border():
            # Just right of the client area, on the window's border.
            x, y, w, h = client()
            return x + w + 1, y + h // 2

        # Narrowed: its right border dragged 300 pixels to the left.
        bx, by = right_border()
        drag_border(bx, by, bx - 300)
        s.wait_until(lambda: client()[2] < home[2] - 200, 60,
                     "the circle view did not get narrower: %r" % (client(),))
        show_angles("narrowed")

        # Widened past its home width, over the values and graph views.
        bx, by = right_border()
        drag_border(bx, by, bx + 600)
        s.wait_until(lambda: client()[2] > home[2] + 100, 60,
                     "the circle view did not get wider: %r" % (client(),))
        show_angles("widened")

        # Maximised with a double click on its title bar.
        # Two clicks that a busy machine sets further apart than the
        # double-click time are two single clicks, which leave the view as it
        # is: the double click is then given again.
        x, y, w, h = client()
        title_y = y - 10  # the view's own title bar, above its client area
        for _ in range(5):
            s.click(x + w // 3, title_y)
            s.click(x + w // 3, title_y)
            try:
                s.wait_until(lambda: client()[3] > home[3], 10)
                break
            except AssertionError:
                pass
        s.wait_until(lambda: client()[3] > home[3], 60,
                     lambda: "the circle view was not maximised: %r" % (client(),))
        show_angles("maximised")
        check(app.running(), "the program ended: %s" % app.output())


if __name__ == "__main__":
    main()
