"""The help viewer as a reader uses it, with real keys and the mouse: find in
the document, zoom, back and forward over the links followed, Escape, and the
size and zoom kept for the next viewer of the run. On the smallest screens
(640x480, 800x600) the viewer, its close box and its search row open within
the screen's available area. F1 in the message about a missing help file
opens nothing more."""

import os
import shutil
import tempfile

import desktop
from desktop import check

TITLE = "Ajuda do Orbela"


def work_area(s):
    """The screen's available area, as openbox tells it (x, y, w, h)."""
    p = s._root.get_full_property(s._atom("_NET_WORKAREA"), 0)
    return tuple(int(v) for v in p.value[:4]) if p is not None else (0, 0, s.width, s.height)


def outer(s, wid):
    """The window with openbox's frame round it (x, y, w, h)."""
    x, y, w, h = s.geometry(wid)
    left, right, top, bottom = s.frame_extents(wid)
    return (x - left, y - top, w + left + right, h + top + bottom)


def inside(box, area):
    x, y, w, h = box
    ax, ay, aw, ah = area
    return x >= ax and y >= ay and x + w <= ax + aw and y + h <= ay + ah


def check_small_screens():
    for size in ("640x480x24", "800x600x24"):
        with desktop.Session(size=size) as s:
            app = s.launch()
            frame = s.wait_window(name=" Orbela")
            s.wait_until(lambda: s.is_maximised(frame), 60, "the frame is not maximised")
            s.key("F1", window=frame)
            viewer = s.wait_window(name=TITLE)
            s.wait_until(lambda: s.active_window() == viewer, 60, "the help viewer is not active")
            area = work_area(s)
            s.wm_sync()
            s.ping(viewer, app=app)
            s.wait_until(lambda: inside(outer(s, viewer), area), 30,
                         lambda: "at %s the help viewer %r with its frame is not within the "
                         "available area %r" % (size, outer(s, viewer), area))
            cx, cy = s.close_button_position(viewer)
            check(area[0] <= cx < area[0] + area[2] and area[1] <= cy < area[1] + area[3],
                  "at %s the viewer's close box at %d,%d is off the screen" % (size, cx, cy))
            # The search row opens inside the window, which stays on the screen.
            s.key("ctrl+f")
            s.type_text("seno")
            s.ping(viewer, app=app)
            s.wait_until(lambda: inside(outer(s, viewer), area), 30,
                         lambda: "at %s the viewer with its search row %r is not within %r"
                         % (size, outer(s, viewer), area))
            s.screenshot("viewer-" + size.rsplit("x", 1)[0])
            # Its close box closes it.
            s.click_close_button(viewer)
            s.wait_gone(viewer)
            check(app.running(), "the program ended with the viewer")


def check_f1_in_help_error():
    """A program without its help documents (copied away from its build tree):
    F1 gives the message, and F1 pressed in that message adds nothing."""
    folder = tempfile.mkdtemp(prefix="orbela-nohelp-")
    try:
        binary = os.path.join(folder, "orbela")
        shutil.copy(os.environ["ORBELA_BIN"], binary)
        with desktop.Session() as s:
            app = s.launch(binary=binary)
            frame = s.wait_window(name=" Orbela")
            s.wait_until(lambda: s.is_maximised(frame), 60, "the frame is not maximised")
            s.key("F1", window=frame)
            box = s.wait_window(name="Orbela ")
            s.wait_until(lambda: s.active_window() == box, 60, "the help message is not active")
            for _ in range(3):
                s.key("F1")
            s.ping(box, app=app)
            s.wm_sync()
            # One Enter closes the one message: no other opened on top of it.
            s.key("Return")
            s.wait_until(lambda: not s.windows(name="Orbela "), 60,
                         lambda: "F1 in the help message opened more: %s" % s.describe_windows())
            s.wm_sync()
            check(not s.windows(name="Orbela ", visible=False) and not s.windows(name=TITLE),
                  "windows left after the help message: %s" % s.describe_windows())
            check(app.running(), "the program ended: %s" % app.output())
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    check_small_screens()
    check_f1_in_help_error()
    with desktop.Session(accessibility=True) as s:
        app = s.launch()
        frame = s.wait_window(name=" Orbela")
        s.wait_until(lambda: s.is_maximised(frame), 60, "the frame is not maximised")
        acc = s.a11y_app()
        s.activate(frame)
        s.wait_until(lambda: s.active_window() == frame, 60, "the frame is not active")
        s.key("F1")
        viewer = s.wait_window(name=TITLE)
        s.wait_until(lambda: s.active_window() == viewer, 60, "the help viewer is not active")

        window = s.wait_accessible(role="filler", name=TITLE, app=acc)

        def document():
            docs = [a for a in s.find_accessible(window, role="label") if "Text" in a.get_interfaces()
                    if a.queryText().characterCount > 5000]
            check(len(docs) == 1, "no single document in\n" + s.a11y_tree(window))
            return docs[0]

        doc = document()
        text = doc.queryText()
        plain = text.getText(0, -1)

        def scroll_bar():
            # The document's vertical bar: the one with a range (the text
            # wraps, so the horizontal one has none).
            bars = [b.queryValue() for b in s.find_accessible(window, role="scroll bar")]
            bars = [b for b in bars if b.maximumValue > 0]
            check(len(bars) == 1, "no single scroll bar with a range in\n" + s.a11y_tree(window))
            return bars[0]

        def top():
            return scroll_bar().currentValue

        def height():
            return scroll_bar().maximumValue

        def selection():
            if text.getNSelections() == 0:
                return None
            start, end = text.getSelection(0)
            return start, text.getText(start, end).lower()

        # Find: Ctrl+F, typing, Enter for the next place, Shift+Enter back.
        word = "cotangente"
        places = []
        at = plain.lower().find(word)
        while at >= 0:
            places.append(at)
            at = plain.lower().find(word, at + 1)
        check(len(places) >= 3, "%r found %d times in the document" % (word, len(places)))
        s.key("ctrl+f")
        s.wait_accessible(role="text", app=window, pred=lambda a: a.getState().contains(
            s._pyatspi().STATE_FOCUSED) and a.queryText().characterCount < 100)
        s.type_text(word)
        s.wait_until(lambda: selection() == (places[0], word), 30,
                     "typing did not select the first place: %r" % (selection(),))
        s.key("Return")
        s.wait_until(lambda: selection() == (places[1], word), 30,
                     "Enter did not go to the second place: %r" % (selection(),))
        s.key("Return")
        s.wait_until(lambda: selection() == (places[2], word), 30,
                     "Enter did not go to the third place: %r" % (selection(),))
        s.key("shift+Return")
        s.wait_until(lambda: selection() == (places[1], word), 30,
                     "Shift+Enter did not go back: %r" % (selection(),))
        s.key("F3")
        s.wait_until(lambda: selection() == (places[2], word), 30,
                     "F3 did not go on: %r" % (selection(),))
        s.screenshot("find")
        # Escape leaves the search, not the viewer.
        s.key("Escape")
        s.wait_until(lambda: doc.getState().contains(s._pyatspi().STATE_FOCUSED), 30,
                     "Escape in the search did not give the document back its focus")
        check(s.windows(name=TITLE), "Escape in the search closed the viewer")

        # Zoom: the document grows and shrinks, Ctrl+0 brings back its size.
        s.key("alt+n")  # the button "Índice"
        s.wait_until(lambda: top() == 0, 30, "Alt+N did not go to the contents")
        normal = height()
        s.key("ctrl+plus")
        s.wait_until(lambda: height() > normal, 30, "Ctrl++ did not zoom in: %r" % height())
        s.key("ctrl+0")
        s.wait_until(lambda: height() == normal, 30, "Ctrl+0 did not reset: %r" % height())
        s.key("ctrl+minus")
        s.wait_until(lambda: height() < normal, 30, "Ctrl+- did not zoom out: %r" % height())
        s.key("ctrl+0")
        s.wait_until(lambda: height() == normal, 30, "Ctrl+0 did not reset: %r" % height())
        x, y, w, h = s.geometry(viewer)
        s.move(x + w // 2, y + h // 2)
        s.run("xdotool", "keydown", "ctrl")
        s.run("xdotool", "click", "4")
        s.run("xdotool", "keyup", "ctrl")
        s.wait_until(lambda: height() > normal, 30, "Ctrl+wheel did not zoom in: %r" % height())
        s.key("ctrl+0")
        s.wait_until(lambda: height() == normal, 30, "Ctrl+0 did not reset: %r" % height())

        # History: a click on a link of the contents, then back and forward.
        title = "Redução ao 1.º quadrante"
        offset = plain.find(title)
        check(offset >= 0, "no %r in the contents" % title)
        cx, cy, cw, ch = text.getCharacterExtents(offset + 3, 0)
        s.click(cx + cw // 2, cy + ch // 2)
        s.wait_until(lambda: top() > 0, 30, "the link did not lead anywhere")
        there = top()
        s.key("alt+Left")
        s.wait_until(lambda: top() == 0, 30, "Alt+Left did not go back: %r" % top())
        s.key("alt+Right")
        s.wait_until(lambda: top() == there, 30, "Alt+Right did not go forward: %r" % top())
        s.screenshot("history")

        # Size and zoom are kept for the next viewer; Escape closes it.
        s.run("xdotool", "windowsize", str(viewer), "640", "500")
        s.wait_until(lambda: s.geometry(viewer)[2:] == (640, 500), 30,
                     "the viewer was not resized: %r" % (s.geometry(viewer),))
        s.wait_until(lambda: height() > normal, 30, "the narrower text is not longer")
        narrow = height()
        s.key("ctrl+plus")
        s.wait_until(lambda: height() > narrow, 30, "Ctrl++ did not zoom in")
        zoomed = height()
        s.key("Escape")
        s.wait_gone(viewer)
        check(app.running(), "the program ended with the viewer")
        s.wait_until(lambda: s.active_window() == frame, 60, "the frame is not active again")
        s.key("F1")
        viewer = s.wait_window(name=TITLE)
        check(s.geometry(viewer)[2:] == (640, 500),
              "the new viewer is %r, not 640x500" % (s.geometry(viewer)[2:],))
        window = s.wait_accessible(role="filler", name=TITLE, app=acc)
        s.wait_until(lambda: height() == zoomed, 30,
                     "the new viewer's zoom is not kept: %r, not %r" % (height(), zoomed))
        s.key("Escape")
        s.wait_gone(viewer)
        check(app.running(), "the program ended with the viewer")


if __name__ == "__main__":
    main()
