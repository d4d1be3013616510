"""The quit confirmation: every way of opening it, then every second close
request of the frame while it is open. The program must keep running with
one confirmation shown, and "Cancelar" must leave everything as it was."""

import time


import desktop
from desktop import check

CONFIRM = "Sair do Orbela "


class Program:
    """The running orbela, started again when a case ended it."""

    def __init__(self, s):
        self.s = s
        self.app = None

    def ensure(self):
        s = self.s
        if self.app is not None and self.app.running():
            return
        if self.app is not None:
            self.app.terminate()
        # Every view with its caption: the frame has finished its loading.
        self.app, self.frame, self.acc = s.start_frame()
        self.views = s.view_frames(self.acc)
        self.angle = s.wait_accessible(role="menu item", app=self.acc,
                                       pred=lambda a: a.name.startswith("Ângulo"))
        self.file_menu = s.wait_accessible(role="menu item", name="O Orbela ", app=self.acc)
        self.close_item = s.wait_accessible(role="menu item", name="Fechar", app=self.acc)
        self.close_button = s.wait_accessible(role="push button", name="Fechar", app=self.acc)

    def dialog(self, name):
        """The accessible of a top-level window of the program."""
        def find():
            for i in range(self.acc.childCount):
                c = self.acc.getChildAtIndex(i)
                if c is not None and c.name == name:
                    return c
            return None

        return self.s.wait_until(find, 60, "no accessible window %r" % name)

    def confirmations(self):
        return self.s.windows(name=CONFIRM)

    def state(self):
        """What "Cancelar" must leave unchanged: angle, frame, views."""
        s = self.s
        views = tuple(s.extents(v) for v in self.views)
        return (self.angle.name, s.is_maximised(self.frame), s.geometry(self.frame), views)


def open_by_close_box(p):
    p.s.click_close_button(p.frame)


def open_by_menu(p):
    s = p.s
    s.click_accessible(p.file_menu)
    item = p.close_item
    s.wait_until(lambda: s.showing(item) and s.extents(item)[2] > 0, 60,
                 "the Fechar item is not on the screen")
    s.click_accessible(item)


def open_by_button(p):
    s = p.s
    s.click_accessible(p.close_button)


def open_by_f3(p):
    s = p.s
    # The values view takes a click without changing anything.
    s.click_accessible(p.views[2])
    s.ping(p.frame, app=p.app)
    s.key("F3")


def second_by_close_box(p):
    p.s.click_close_button(p.frame)


def second_by_net_close(p):
    p.s.net_close(p.frame)


def second_by_alt_f4(p):
    # With the confirmation open the window manager may give the focus to it
    # rather than to the frame; Alt+F4 then goes to whichever is active.
    # Returns that window.
    p.s.activate(p.frame)
    p.s.wm_sync()  # the activation handled: the window active is the one that gets the key
    p.s.wait_until(lambda: p.s.active_window() in (p.frame, *p.confirmations()), 60,
                   "neither the frame nor the confirmation is active")
    active = p.s.active_window()
    p.s.key("alt+F4")
    return active


OPENERS = [("close box", open_by_close_box), ("Fechar menu item", open_by_menu),
           ("Fechar button", open_by_button), ("F3", open_by_f3)]
SECONDS = [("close box", second_by_close_box), ("_NET_CLOSE_WINDOW", second_by_net_close),
           ("Alt+F4", second_by_alt_f4)]


def run_case(s, p, opener, second):
    p.ensure()
    before = p.state()
    opener(p)
    box = s.wait_window(name=CONFIRM)
    cancel = s.wait_accessible(role="push button", name="Cancelar", app=p.dialog(CONFIRM))
    # A close request that reached the confirmation itself chooses its
    # "Cancelar"; one of the frame leaves it open.
    closed_box = second(p) == box
    # Two round trips: the second answer comes after the close request has
    # been delivered and handled.
    s.ping(p.frame, app=p.app)
    s.ping(p.frame, app=p.app)
    check(p.app.running(), "the program ended with status %s" % p.app.returncode())
    if closed_box:
        s.wait_gone(box)
    else:
        check(s.is_viewable(box), "the confirmation is no longer shown")
        check(len(p.confirmations()) == 1, "%d confirmations shown" % len(p.confirmations()))
        s.click_accessible(cancel)
        s.wait_gone(box)
    s.ping(p.frame, app=p.app)
    check(p.app.running(), "the program ended after Cancelar, status %s" % p.app.returncode())
    after = s.wait_until(lambda: p.state(), 60, "no state")
    check(after == before, "Cancelar changed %r into %r" % (before, after))
    check(not p.confirmations(), "a confirmation is left after Cancelar")


def main():
    failures = []
    with desktop.Session(accessibility=True) as s:
        p = Program(s)
        for open_name, opener in OPENERS:
            for second_name, second in SECONDS:
                case = "opened by %s, then %s" % (open_name, second_name)
                try:
                    started = time.monotonic()
                    run_case(s, p, opener, second)
                    print("ok   %s (%.1f s)" % (case, time.monotonic() - started))
                except AssertionError as e:
                    print("FAIL " + case + ": " + str(e))
                    s.screenshot("fail-" + case.replace(" ", "_").replace("/", "_"))
                    failures.append(case)
                    if p.app is not None and p.app.running():
                        p.app.terminate()
        # Confirmar ends the program, with status 0.
        p.ensure()
        open_by_button(p)
        s.wait_window(name=CONFIRM)
        s.screenshot("confirmation")
        s.click_accessible(s.wait_accessible(role="push button", name="Confirmar",
                                             app=p.dialog(CONFIRM)))
        status = p.app.wait_exit(60)
        if status != 0:
            failures.append("Confirmar ended the program with status %s" % status)
    check(not failures, "failed: " + "; ".join(failures))


if __name__ == "__main__":
    main()
