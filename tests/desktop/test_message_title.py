"""The authors' message box is wide enough for its title: the window manager
draws the whole title "Orbela " in its title bar, not a shortened one.

What the whole title looks like is learnt from a window of the test's own
with the same title and kind, wide enough for any title; its title text must
appear, pixel column for pixel column, in the box's title bar."""

import os

import desktop
import views
from desktop import check

TITLE = "Orbela "


def band(s, wid):
    """The title bar of a window as the window manager draws it."""
    x, y, w, h = s.geometry(wid)
    left, right, top, _ = s.frame_extents(wid)
    return views.grab(s, (x - left, y - top, w + left + right, top))


def ink_columns(image):
    """Per column, how many of its pixels stand out from their row's most
    common colour (the bar's own background at that height)."""
    w, h = image.size
    px = image.load()
    counts = [0] * w
    for y in range(h):
        row = [px[x, y] for x in range(w)]
        background = max(set(row), key=row.count)
        for x, p in enumerate(row):
            if sum(abs(a - b) for a, b in zip(p, background)) > 120:
                counts[x] += 1
    return counts


def title_profile(image):
    """The ink of the title text in a wide title bar: the run of inked
    columns (gaps inside a word are narrow) nearest the bar's middle."""
    counts = ink_columns(image)
    runs, start, gap = [], None, 0
    for x, c in enumerate(counts + [0] * 8):
        if c:
            if start is None:
                start = x
            gap, end = 0, x
        elif start is not None:
            gap += 1
            if gap > 6:
                runs.append((start, end))
                start = None
    middle = image.width / 2
    x0, x1 = min(runs, key=lambda r: abs((r[0] + r[1]) / 2 - middle))
    return counts[x0:x1 + 1]


def shows(counts, profile):
    n = len(profile)
    return any(counts[o:o + n] == profile for o in range(len(counts) - n + 1))


def reference_window(s, box):
    """A plain window with the box's title and window kind, 600 pixels wide."""
    from Xlib import X

    screen = s.xdisplay.screen()
    w = s.root.create_window(50, 50, 600, 80, 0, screen.root_depth, X.InputOutput,
                              X.CopyFromParent, background_pixel=screen.white_pixel)
    w.set_wm_name(TITLE)
    w.change_property(s.atom("_NET_WM_NAME"), s.atom("UTF8_STRING"), 8, TITLE.encode())
    for name in ("_NET_WM_WINDOW_TYPE", "_MOTIF_WM_HINTS"):
        p = s.window(box).get_full_property(s.atom(name), X.AnyPropertyType)
        if p is not None:
            w.change_property(s.atom(name), p.property_type, p.format, p.value)
    w.map()
    s.xdisplay.flush()
    return w


def main():
    with desktop.Session(size="1024x768x24") as s:
        app, frame, _ = s.start_frame()
        s.ping(frame)

        # "Ajuda" -> "Autores" (its last item) -> "Equipa".
        s.key("alt+j")
        s.key("Up")
        s.key("Right")
        s.key("Return")
        box = s.wait_window(name=TITLE)
        s.wait_until(lambda: s.active_window() == box and s.frame_extents(box)[2] > 0, 60,
                     "the authors' box is not active")
        s.ping(box)
        box_bar = s.wait_until(lambda: (lambda b: b if max(ink_columns(b)) else None)(band(s, box)),
                               60, "no title bar on the authors' box")

        ref = reference_window(s, box)
        s.wait_until(lambda: s.active_window() == ref.id and s.frame_extents(ref.id)[2] > 0, 60,
                     "the reference window was not managed")
        s.ping(ref.id)
        ref_bar = band(s, ref.id)
        profile = title_profile(ref_bar)
        check(len(profile) >= 10, "no title text found in the reference window's title bar")

        ok = shows(ink_columns(box_bar), profile)
        if not ok:
            box_bar.save(s.artifact("box-title.png"))
            ref_bar.save(s.artifact("whole-title.png"))
        x, y, w, h = s.geometry(box)
        check(ok, "the authors' box (%d pixels wide) does not show its whole title %r "
              "(saved box-title.png and whole-title.png)" % (w, TITLE))
        s.screenshot("authors")
        ref.destroy()
        s.xdisplay.flush()
        check(app.running(), "the program ended: %s" % app.output())


if __name__ == "__main__":
    main()
