"""The lesson on a real desktop: during each of its pauses the screen shows
the step just made (the values printed, the functions drawn, the graph
maximised with the black circle whole round the crossing point, the menu and
the dismissed box gone), and a key and a click sent during a pause change
nothing. Each box opens beside what it speaks of: the first three clear of
the values, the fourth clear of the black circle, the question, the answer
box and the verdict clear of every crossing point of the curves. F1 in a box
of the lesson opens nothing, nor does F1 pressed during the last pause once
the lesson is over.

The lesson's menu item is hidden in the program as delivered; the test runs
the program built with that item offered ($ORBELA_LESSON_BIN) and starts the
lesson from the "Comando" menu with the keyboard. That program holds each
pause that begins while the file named by ORBELA_LESSON_HOLD exists, until
the file is removed: the screen is read during a pause for as long as that
takes, whatever the load of the machine."""

import math
import os
import shutil
import tempfile

import desktop
import lesson
import views
from desktop import check
from views import BLACK, CYAN, GREEN, NAVY, WHITE

BOX = "Orbela "  # the program's title, on each of the lesson's boxes
HELP = "Ajuda do Orbela"


class Pauses:
    """Holds the lesson's pauses: each pause that begins while held lasts
    until release()."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "hold")

    def hold(self):
        open(self.path, "w").close()

    def release(self):
        os.remove(self.path)


def new_box(s, title, seen):
    wid = s.wait_until(lambda: next((w for w in s.windows(name=title) if w not in seen), None), 60,
                       lambda: "no box %r appeared; windows: %s" % (title, s.describe_windows()))
    seen.add(wid)
    s.wait_until(lambda: s.active_window() == wid, 60, "the lesson's box %r is not active" % title)
    s.wm_sync()
    s.ping(wid)
    return wid


def press_f1(s, box):
    """F1 in a box of the lesson: nothing opens (once the box has handled the
    key and the window manager whatever it was asked)."""
    s.key("F1")
    s.ping(box)
    s.wm_sync()
    check(not s.windows(name=HELP, visible=False), "F1 in a box of the lesson opened the help")
    check(s.active_window() == box, "F1 in a box of the lesson took its focus")


def dismiss(s, box, key="Return"):
    s.wait_until(lambda: s.active_window() == box, 60, "the lesson's box is not active")
    s.key(key)
    s.wait_gone(box)


def angle_caption(s, app):
    item = s.wait_accessible(role="menu item", pred=lambda a: a.name.startswith("Ângulo ="), app=app)
    return item.name


def main():
    binary = os.environ.get("ORBELA_LESSON_BIN")
    check(binary and os.path.exists(binary), "ORBELA_LESSON_BIN is not set to the built program")
    folder = tempfile.mkdtemp(prefix="orbela-lesson-")
    try:
        run(binary, Pauses(folder))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def run(binary, pauses):
    with desktop.Session(size="1024x768x24", accessibility=True) as s:
        app = s.launch(binary=binary, env={"ORBELA_LESSON_HOLD": pauses.path})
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
        pauses.hold()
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

        def during_pause(name, judge, then=None):
            """Waits, the pause held, until the screen shows what it must;
            runs then(), and lets the lesson go on to its next box."""
            shots = []

            def shown():
                check(not s.windows(name=BOX) and not s.windows(name="questao"),
                      "a box of the lesson opened while its %s was held" % name)
                shots.append(views.grab(s, area))
                del shots[:-1]
                return judge(shots[-1])

            try:
                s.wait_until(shown, 60, "during the %s the screen never showed the step made" % name,
                             interval=0.1)
            finally:
                if shots:
                    shots[-1].save(s.artifact(name.replace(" ", "-") + ".png"))
            if then:
                then()
            pauses.release()

        seen = set()

        # Pause 1: the angle 45 with every function off, the menu closed; a
        # key that turns the angle and a click that sets it, each of which
        # the views would obey if they were handled.
        def send_input():
            s.key("Right")
            s.click(circle[0] + cx - 100, circle[1] + cy + 100)
            s.ping(frame)

        during_pause("first pause", lambda im: radius_at(im, 45) and views.count(values_part(im), GREEN) == 0
                     and views.count(values_part(im), BLACK) > 20 and menu_gone(im), send_input)
        box = new_box(s, BOX, seen)
        check(angle_caption(s, acc) == "Ângulo =  45",
              "input sent during the pause was handled: %r" % angle_caption(s, acc))

        def clear_of_values(box, n):
            place = lesson.outer(s, box)
            hidden = lesson.overlap(place, values)
            check(hidden == 0, "box %d at %r hides %d pixels of the values %r" % (n, place, hidden, values))

        clear_of_values(box, 1)
        press_f1(s, box)
        s.screenshot("box1")
        pauses.hold()
        dismiss(s, box)

        # Pause 2: the sine on; pause 3: the cosine on.
        for n, colour, name in ((2, GREEN, "sine"), (3, CYAN, "cosine")):
            def shown(image, colour=colour):
                return (views.count(values_part(image), colour) > 20
                        and views.count(circle_part(image), colour) > 20 and radius_at(image, 45))

            during_pause("pause %d" % n, shown)
            box = new_box(s, BOX, seen)
            clear_of_values(box, n)
            last_box = s.geometry(box)
            with_box = views.grab(s, area)
            pauses.hold()
            dismiss(s, box)

        # Pause 4: the graph maximised over the views, with the black circle
        # round the crossing point, and the third box gone.
        graph_now = [None]
        bx, by, bw, bh = last_box
        box_pixels = (bx - area[0], by - area[1], bx - area[0] + bw, by - area[1] + bh)
        box_image = list(with_box.crop(box_pixels).getdata())

        def box_gone(image):
            now = image.crop(box_pixels).getdata()
            return sum(1 for p, q in zip(now, box_image) if p == q) < len(box_image) * 0.3

        def step4(image):
            g = graph_now[0] = views.client(s, acc, "Gráfico")
            if g[2] <= circle[2]:
                return False  # not maximised yet
            gx0, gy0 = g[0] - area[0], g[1] - area[1]
            no_circle_view = views.count(image.crop((gx0, gy0, gx0 + g[2], gy0 + g[3])), NAVY) < 20
            return lesson.circle_whole(image, g, area[:2]) and no_circle_view and box_gone(image)

        during_pause("pause 4", step4)
        g = graph_now[0]
        box = new_box(s, BOX, seen)
        # The fourth box beside the black circle it speaks of.
        lesson.check_clear(s, box, g, "the fourth box", points=((45, -106),))
        shot = views.grab(s, area)
        shot.save(s.artifact("box4.png"))
        check(lesson.circle_whole(shot, g, area[:2]),
              "the fourth box (%r) hides the black circle round the crossing point" % (lesson.outer(s, box),))
        press_f1(s, box)
        pauses.hold()
        dismiss(s, box)

        # The pause before the question: the box gone, the circle whole.
        during_pause("pause 5", lambda im: lesson.circle_whole(im, g, area[:2]))

        # The question, the answer box and the verdict, each clear of every
        # crossing point; "Sim", then 225, a correct answer.
        question = new_box(s, "questao", seen)
        lesson.check_clear(s, question, g, "the question")
        check(lesson.circle_whole(views.grab(s, area), g, area[:2]), "the question hides the black circle")
        press_f1(s, question)
        s.screenshot("question")
        dismiss(s, question)  # Enter: "Sim", its first button
        answer = new_box(s, BOX, seen)
        lesson.check_clear(s, answer, g, "the answer box")
        s.type_text("225")
        s.screenshot("answer")
        pauses.hold()
        dismiss(s, answer)
        closing = new_box(s, BOX, seen)
        lesson.check_clear(s, closing, g, "the verdict")
        s.ping(closing)
        cx0, cy0, cw0, ch0 = s.geometry(closing)
        closing_pixels = (cx0 - area[0], cy0 - area[1], cx0 - area[0] + cw0, cy0 - area[1] + ch0)
        closing_image = list(views.grab(s, area).crop(closing_pixels).getdata())
        dismiss(s, closing)

        # The last pause: the closing message gone and the black circle erased,
        # while the graph is still maximised.
        def last_step(image):
            check(views.client(s, acc, "Gráfico")[2] == g[2], "the graph was put back during the pause")
            now = image.crop(closing_pixels).getdata()
            gone = sum(1 for p, q in zip(now, closing_image) if p == q) < len(closing_image) * 0.3
            px, py = lesson.point(g, 45, -106)
            ring = lesson.ring(g)
            erased = not any(views.near(image, px - area[0] + ring * math.cos(math.radians(d)),
                                        py - area[1] - ring * math.sin(math.radians(d)), BLACK, 1)
                             for d in (0, 30, 150, 180, 210, 330))
            return gone and erased

        # F1 pressed during the last pause opens nothing either, not even
        # once the lesson has ended and the help is unlocked.
        def press_f1_in_pause():
            s.key("F1")
            s.ping(frame)

        during_pause("last pause", last_step, press_f1_in_pause)
        s.wait_until(lambda: angle_caption(s, acc) == "Ângulo =  0", 60,
                     "the lesson did not end at the angle 0")
        # A key after the lesson turns the angle: it comes after the F1, so
        # the F1 has been handled by then (or what it opened took the key).
        s.key("Right")
        s.wait_until(lambda: angle_caption(s, acc) == "Ângulo =  1" or s.windows() != [frame], 60,
                     lambda: "Right after the lesson did not turn the angle (%r)" % angle_caption(s, acc))
        check(s.windows() == [frame], "F1 pressed during the lesson's last pause opened a window "
              "once the lesson was over: %s" % s.describe_windows())
        check(app.running(), "the program ended: %s" % app.output())


if __name__ == "__main__":
    main()
