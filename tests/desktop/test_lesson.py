"""The lesson, chosen from the "Comando" menu (the program built with its
hidden lesson item shown, $ORBELA_LESSON_BIN), on a 1366x768 screen: every
box it opens has Portuguese buttons, the question "Sim" and "Não", the answer
box "OK" and "Cancelar"; a correct answer is told correct. The fourth box
leaves the black circle round the crossing point whole on the screen, and it,
the question, the answer box and the verdict hide no crossing point of the
curves. The verdict, dragged over a crossing point, stays where it is
dropped."""

import os

import pyatspi

import desktop
import lesson
import views
from desktop import check

TITLE = "Orbela "


class Boxes:
    def __init__(self, s, app, acc):
        self.s, self.app, self.acc = s, app, acc
        self.seen = set()

    def next(self, title):
        s = self.s
        wid = s.wait_until(lambda: next((w for w in s.windows(name=title) if w not in self.seen), None),
                           60, lambda: "no box %r; windows: %s" % (title, s.describe_windows()))
        self.seen.add(wid)
        return wid

    def window(self, wid):
        """The accessible box shown in the X window wid, once it has its buttons."""
        window = self.s.a11y_window(self.acc, wid)
        self.s.wait_until(lambda: self.s.buttons_of(window), 60,
                          lambda: "the box %r has no buttons" % window.name)
        return window

    def answer(self, title, expected, press, shot=None, text=None, look=None):
        """Waits for the next box of that title, checks its buttons, runs
        look(box) if given, presses one."""
        s = self.s
        wid = self.next(title)
        window = self.window(wid)
        names = s.wait_until(lambda: (lambda b: b if sorted(b) == sorted(expected) else None)(
            s.buttons_of(window)), 60, lambda: "the buttons of %r are %r, not %r"
            % (title, s.buttons_of(window), expected))
        # Like every box of the program: the close button alone on its title bar.
        s.wait_until(lambda: s.title_buttons(wid) == 1, 30,
                     lambda: "the box %r shows %d title-bar buttons, not the close button alone"
                     % (title, s.title_buttons(wid)))
        if look:
            look(wid)
        if shot:
            s.screenshot(shot)
        message = " ".join(a.name for a in s.find_accessible(window, role="label"))
        if text is not None:
            field = s.wait_accessible(role="text", app=window)
            s.click_accessible(field)
            s.type_text(text)
            s.wait_until(lambda: field.queryText().getText(0, -1) == text, 60,
                         "the answer %r was not typed" % text)
        s.click_accessible(next(b for b in s.find_accessible(window, role="push button")
                                if b.name == press))
        s.wait_gone(wid)
        return names, message


def main():
    binary = os.environ.get("ORBELA_LESSON_BIN")
    check(binary, "ORBELA_LESSON_BIN does not name the program with its lesson offered")
    with desktop.Session(size="1366x768x24", accessibility=True) as s:
        app = s.launch(binary=binary)
        frame = s.wait_window(name=" Orbela")
        s.wait_until(lambda: s.is_maximised(frame), 60, "the frame is not maximised")
        acc = s.a11y_app()
        menu = s.wait_accessible(role="menu item", name="Comando", app=acc,
                                 pred=lambda a: a.parent.getRoleName() == "menu bar")
        item = s.wait_accessible(role="menu item", name="Tutorial", app=acc)
        s.click_accessible(menu)
        popup = item.parent
        s.wait_until(lambda: popup.getState().contains(pyatspi.STATE_SHOWING) and s.extents(item)[2] > 0,
                     60, "the Tutorial item is not shown")
        s.click_accessible(item)

        boxes = Boxes(s, app, acc)
        for _ in range(3):  # the explanations of the values
            boxes.answer(TITLE, ["OK"], "OK")
        graph = []

        def beside_the_circle(box):
            s.ping(box, app=app)
            graph.append(views.client(s, acc, "Gráfico"))
            lesson.check_clear(s, box, graph[0], "the fourth box", points=((45, -106),))
            screen = s.grab()
            screen.save(s.artifact("box4.png"))
            check(lesson.circle_whole(screen, graph[0]), "the fourth box at %r hides the black "
                  "circle round the crossing point" % (lesson.outer(s, box),))

        def clear(what):
            return lambda box: lesson.check_clear(s, box, graph[0], what)

        boxes.answer(TITLE, ["OK"], "OK", look=beside_the_circle)
        boxes.answer("questao", ["Sim", "Não"], "Sim", shot="question", look=clear("the question"))
        boxes.answer(TITLE, ["OK", "Cancelar"], "OK", shot="answer", text="225",
                     look=clear("the answer box"))

        def dragged_over_the_crossing(box):
            """Clear of the crossings, then dragged by its title bar over the
            one at 45 degrees: the box stays where the user drops it."""
            lesson.check_clear(s, box, graph[0], "the verdict")
            start = lesson.outer(s, box)
            x, y, w, h = start
            top = s.frame_extents(box)[2]
            px, py = lesson.point(graph[0], 45, -106)
            dx, dy = int(px - (x + w / 2)), int(py - (y + h / 2))

            def settled():
                """The box's place once the window manager has done the drag
                and the program has handled what came of it (its window
                events, then a question from the accessibility bus)."""
                s.wm_sync()
                s.ping(box, app=app)
                s.buttons_of(s.a11y_window(acc, box))
                s.wm_sync()
                return lesson.outer(s, box)

            # A drag the window manager did not take as one leaves the box
            # where it was (a program moving it back would put it beside the
            # crossing, not there): the hand tries again, a few times.
            for _ in range(5):
                s.drag(x + w // 2, y + top // 2, x + w // 2 + dx, y + top // 2 + dy)
                dropped = settled()
                if dropped != start:
                    break
            square = lesson.square(graph[0], 45, -106)
            check(lesson.overlap(dropped, square), "the verdict dragged over %r is at %r"
                  % (square, dropped))
            now = settled()
            check(now == dropped, "the verdict dragged to %r went back to %r" % (dropped, now))

        _, verdict = boxes.answer(TITLE, ["OK"], "OK", look=dragged_over_the_crossing)
        check(verdict.strip().startswith("Correcto."), "225 not told correct: %r" % verdict)
        # The lesson ends with every menu enabled again.
        s.wait_until(lambda: menu.getState().contains(pyatspi.STATE_ENABLED), 60,
                     "the menus stay disabled after the lesson")
        check(app.running(), "the program ended")


if __name__ == "__main__":
    main()
