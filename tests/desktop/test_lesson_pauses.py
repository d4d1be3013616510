"""The lesson on a real desktop: during each of its pauses the screen shows
the step just made (the values printed, the functions drawn, the graph
maximised with the black circle whole round the crossing point, the menu and
the dismissed box gone), and a key and a click sent during a pause change
nothing.

The lesson's menu item is hidden in the program as delivered; the test runs
the program built with that item offered ($ORBELA_LESSON_BIN) and starts the
lesson from the "Comando" menu with the keyboard."""

import math
import os

import desktop
import views
from desktop import check
from views import BLACK, CYAN, GREEN, NAVY, WHITE

BOX = "Orbela "  # the program's title, on each of the lesson's boxes


def box_shown(s):
    return s.windows(name=BOX)


def shots_during_pause(s, rect, judge=None, on_seen=None, timeout=60):
    """Grabs rect again and again until one of the lesson's boxes appears;
    keeps the grabs taken while no box was shown. With judge, stops as soon
    as a kept grab satisfies it (then calls on_seen and still waits for the
    box). Returns (kept grabs, the grab judged good or None, the box)."""
    kept, good = [], None
    deadline_message = "no box of the lesson appeared after the pause"

    def step():
        nonlocal good
        if box_shown(s):
            return True
        image = views.grab(s, rect)
        if box_shown(s):
            return True  # the pause may have ended during the grab
        if good is None:
            kept.append(image)
            if judge and judge(image):
                good = image
                if on_seen:
                    on_seen()
        return False

    s.wait_until(step, timeout, deadline_message, interval=0.0)
    return kept, good, box_shown(s)[0]


def dismiss(s, box):
    s.wait_until(lambda: s.active_window() == box, 60, "the lesson's box is not active")
    s.key("Return")
    s.wait_gone(box)


def angle_caption(s, app):
    item = s.wait_accessible(role="menu item", pred=lambda a: a.name.startswith("Ângulo ="), app=app)
    return item.name


def main():
    binary = os.environ.get("ORBELA_LESSON_BIN")
    check(binary and os.path.exists(binary), "ORBELA_LESSON_BIN is not set to the built program")
    with desktop.Session(size="1024x768x24", accessibility=True) as s:
        app = s.launch(binary=binary)
        frame = s.wait_window(name=" Orbela")
        s.wait_until(lambda: s.is_maximised(frame), 60, "the frame is not maximised")
        acc = s.a11y_app()

        def home():
            return tuple(views.client(s, acc, n) for n in ("Círculo", "Valores", "Gráfico"))

        # The layout settles once the window manager has maximised the frame.
        last = [None]

        def settled():
            now = home()
            same = now == last[0]
            last[0] = now
            return same

        s.wait_until(settled, 60, "the views keep moving", interval=0.5)
        circle, values, graph = home()
        cw, ch = circle[2], circle[3]
        cx, cy, r = views.geometry(cw, ch)
        area = s.geometry(frame)

        # Before the lesson: the sine on and another angle, so that what the
        # lesson prints and draws can be told from what was there before.
        s.click(circle[0] + cx - 100, circle[1] + cy + 60)  # about 211°
        s.key("s")
        s.ping(frame)
        s.wait_until(lambda: views.count(views.grab(s, values), GREEN) > 20, 60,
                     "the sine row does not show before the lesson")
        before = views.grab(s, area)

        # The "Comando" menu, opened and drawn; then its last item, "Tutorial".
        s.key("alt+c")
        menu = s.wait_until(lambda: (lambda im: im if im != before else None)(views.grab(s, area)), 60,
                            "the Comando menu did not open")
        diff = [i for i, (p, q) in enumerate(zip(before.getdata(), menu.getdata())) if p != q]
        menu_pixels = set(diff)
        s.key("Up")
        s.key("Return")

        def circle_part(image):
            x0, y0 = circle[0] - area[0], circle[1] - area[1]
            return image.crop((x0, y0, x0 + cw, y0 + ch))

        def values_part(image):
            x0, y0 = values[0] - area[0], values[1] - area[1]
            return image.crop((x0, y0, x0 + values[2], y0 + values[3]))

        def radius_at(image, degrees):
            part = circle_part(image)
            a = math.radians(degrees)
            return all(views.near(part, cx + d * r * math.cos(a), cy - d * r * math.sin(a), WHITE)
                       for d in (0.3, 0.6, 0.9))

        def menu_gone(image):
            data = image.getdata()
            mdata = menu.getdata()
            still = sum(1 for i in menu_pixels if data[i] == mdata[i])
            return still < len(menu_pixels) * 0.2

        # Pause 1: the angle 45 with every function off, the menu closed.
        def step1(image):
            return (radius_at(image, 45) and views.count(values_part(image), GREEN) == 0
                    and views.count(values_part(image), BLACK) > 20 and menu_gone(image))

        def send_input():
            # A key that turns the angle and a click that sets it, each of
            # which the views would obey if they were handled.
            s.key("Right")
            s.click(circle[0] + cx - 100, circle[1] + cy + 100)

        kept, good, box = shots_during_pause(s, area, step1, send_input)
        check(kept, "no screenshot could be taken during the first pause")
        kept[-1].save(os.path.join(s.artifacts, "pause1.png"))
        check(good is not None,
              "during the first pause the screen never showed the angle 45 with the functions off "
              "and the menu closed (%d screenshots, last saved as pause1.png)" % len(kept))
        good.save(os.path.join(s.artifacts, "pause1.png"))
        s.screenshot("box1")
        check(angle_caption(s, acc) == "Ângulo =  45",
              "input sent during the pause was handled: %r" % angle_caption(s, acc))
        dismiss(s, box)

        # Pause 2: the sine on; pause 3: the cosine on.
        for n, colour, name in ((2, GREEN, "sine"), (3, CYAN, "cosine")):
            def shown(image, colour=colour):
                return (views.count(values_part(image), colour) > 20
                        and views.count(circle_part(image), colour) > 20 and radius_at(image, 45))

            kept, good, box = shots_during_pause(s, area, shown)
            check(kept, "no screenshot could be taken during pause %d" % n)
            (good or kept[-1]).save(os.path.join(s.artifacts, "pause%d.png" % n))
            check(good is not None, "during pause %d the %s never showed in the values and the "
                  "circle" % (n, name))
            last_box = s.geometry(box)
            with_box = views.grab(s, area)
            dismiss(s, box)

        # Pause 4: the graph maximised over the views, with the black circle
        # round the crossing point, and the third box gone.
        kept, _, box = shots_during_pause(s, area)
        check(kept, "no screenshot could be taken during pause 4")
        graph_now = views.client(s, acc, "Gráfico")
        check(graph_now[2] > circle[2], "the graph is not maximised: %r" % (graph_now,))
        gx0, gy0 = graph_now[0] - area[0], graph_now[1] - area[1]
        gw, gh = graph_now[2], graph_now[3]
        # (45, -106) in the graph's units: x -360..360, y -500..500.
        px = gx0 + (45 + 360) / 720 * gw
        py = gy0 + (-106 + 500) / 1000 * gh
        ring = 12 * gw / 720
        bx, by, bw, bh = last_box
        box_pixels = (bx - area[0], by - area[1], bx - area[0] + bw, by - area[1] + bh)
        box_image = list(with_box.crop(box_pixels).getdata())

        def box_gone(image):
            now = image.crop(box_pixels).getdata()
            return sum(1 for p, q in zip(now, box_image) if p == q) < len(box_image) * 0.3

        def step4(image):
            whole = all(views.near(image, px + ring * math.cos(math.radians(d)),
                                   py - ring * math.sin(math.radians(d)), BLACK, 2)
                        for d in (0, 30, 150, 180, 210, 330))
            no_circle_view = views.count(image.crop((gx0, gy0, gx0 + gw, gy0 + gh)), NAVY) < 20
            return whole and no_circle_view and box_gone(image)

        good = next((im for im in kept if step4(im)), None)
        (good or kept[-1]).save(os.path.join(s.artifacts, "pause4.png"))
        check(good is not None, "during pause 4 the screen never showed the maximised graph with "
              "the black circle whole (%d screenshots, last saved as pause4.png)" % len(kept))
        dismiss(s, box)

        # The question: "No"; the closing message; the lesson resets.
        question = s.wait_window(name="questao")
        s.wait_until(lambda: s.active_window() == question, 60, "the question is not active")
        s.key("Escape")
        s.wait_gone(question)
        closing = s.wait_window(name=BOX)
        s.wait_until(lambda: s.active_window() == closing, 60, "the closing message is not active")
        s.ping(closing)
        cx0, cy0, cw0, ch0 = s.geometry(closing)
        closing_pixels = (cx0 - area[0], cy0 - area[1], cx0 - area[0] + cw0, cy0 - area[1] + ch0)
        closing_image = list(views.grab(s, area).crop(closing_pixels).getdata())
        dismiss(s, closing)

        # The last pause: the closing message gone and the black circle erased,
        # while the graph is still maximised.
        def last_step(image):
            now = image.crop(closing_pixels).getdata()
            gone = sum(1 for p, q in zip(now, closing_image) if p == q) < len(closing_image) * 0.3
            erased = not any(views.near(image, px + ring * math.cos(math.radians(d)),
                                        py - ring * math.sin(math.radians(d)), BLACK, 1)
                             for d in (0, 30, 150, 180, 210, 330))
            return gone and erased

        seen = []

        def last_pause():
            image = views.grab(s, area)
            if views.client(s, acc, "Gráfico")[2] < gw:
                return True  # the lesson has put the graph back: the pause is over
            seen.append(image)
            return last_step(image)

        s.wait_until(last_pause, 60, "the lesson did not end")
        good = next((im for im in seen if last_step(im)), None)
        if seen:
            (good or seen[-1]).save(os.path.join(s.artifacts, "pause-last.png"))
        check(good is not None, "during the last pause the closing message stayed on the screen or "
              "the black circle was not erased (%d screenshots, pause-last.png)" % len(seen))
        s.wait_until(lambda: angle_caption(s, acc) == "Ângulo =  0", 60,
                     "the lesson did not end at the angle 0")
        check(app.running(), "the program ended: %s" % app.output())


if __name__ == "__main__":
    main()
