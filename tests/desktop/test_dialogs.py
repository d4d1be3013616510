"""The program's dialogs on a real desktop: the quit confirmation and the
about box are fixed dialog frames without minimise or maximise buttons and
cannot be minimised; the close box that openbox draws on the confirmation
all the same, and a close request, act as its "Cancelar"; every box's
buttons read Portuguese."""

import desktop
from desktop import check

CONFIRM = "Sair do Orbela "
ABOUT = "Orbela"
FRAME = " Orbela"
ANGLE = "Circulo"

# _MOTIF_WM_HINTS bits.
HINT_FUNCTIONS, HINT_DECORATIONS = 1, 2
FUNC_ALL, FUNC_RESIZE, FUNC_MINIMIZE, FUNC_MAXIMIZE = 1, 2, 8, 16
DECOR_ALL, DECOR_MENU, DECOR_MINIMIZE, DECOR_MAXIMIZE = 1, 16, 32, 64


def top_level(s, acc, wid):
    """The accessible window shown in the X window wid."""
    return s.a11y_window(acc, wid)


def buttons(s, acc, wid, expected):
    """The push buttons of a top-level window, once they are all there."""
    window = top_level(s, acc, wid)
    return s.wait_until(lambda: (lambda b: b if sorted(b) == sorted(expected) else None)(
        s.buttons_of(window)), 60, lambda: "the buttons of %r are %r, not %r"
        % (s.title(wid), s.buttons_of(window), expected))


def check_fixed_dialog(s, wid, frame, what):
    hints = s.motif_hints(wid)
    check(hints is not None, "%s: no _MOTIF_WM_HINTS" % what)
    flags, functions, decorations, _ = hints
    check(flags & HINT_DECORATIONS, "%s: _MOTIF_WM_HINTS %r ask for no decorations, so the "
          "window manager draws every button" % (what, hints))
    check(not decorations & (DECOR_ALL | DECOR_MENU | DECOR_MINIMIZE | DECOR_MAXIMIZE),
          "%s: decorations %#x include a window menu, minimise or maximise button" % (what, decorations))
    check(flags & HINT_FUNCTIONS and not functions & (FUNC_ALL | FUNC_RESIZE | FUNC_MINIMIZE | FUNC_MAXIMIZE),
          "%s: functions %#x allow resizing, minimising or maximising" % (what, functions))
    size = s.normal_hints(wid)
    check(size.get("min_size") and size.get("min_size") == size.get("max_size"),
          "%s: not of fixed size: %r" % (what, size))
    actions = s.allowed_actions(wid)
    for action in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                   "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"):
        check(action not in actions, "%s: the window manager allows %s" % (what, action))
    check("_NET_WM_ACTION_CLOSE" in actions, "%s: cannot be closed: %r" % (what, sorted(actions)))
    # What the user sees: the close button alone on the title bar (the
    # frame, maximised, shows minimise, restore and close).
    check(s.title_buttons(frame) == 3, "the frame's title bar shows %d buttons, not 3"
          % s.title_buttons(frame))
    check(s.title_buttons(wid) == 1, "%s: the title bar shows %d buttons, not the close button alone"
          % (what, s.title_buttons(wid)))
    # Still a modal box above the frame, with the focus.
    s.wait_until(lambda: "_NET_WM_STATE_MODAL" in s.wm_state(wid), 30,
                 lambda: "%s: not modal: %r" % (what, s.wm_state(wid)))
    stacking = list(s._root.get_full_property(s._atom("_NET_CLIENT_LIST_STACKING"), 0).value)
    check(wid in stacking and frame in stacking and stacking.index(wid) > stacking.index(frame),
          "%s is not stacked above the frame" % what)
    s.wait_until(lambda: s.active_window() == wid, 30,
                 lambda: "%s does not have the focus (active %r)" % (what, s.active_window()))

    # A minimise request all the same (xdotool, a taskbar): the dialog and
    # the frame behind it stay or come back; the program is not left hidden.
    for how, request in (("WM_CHANGE_STATE", lambda: s.minimise(wid)),
                         ("xdotool", lambda: s.run("xdotool", "windowminimize", str(wid))),
                         ("_NET_WM_STATE_HIDDEN", lambda: s.net_wm_state(wid, "_NET_WM_STATE_HIDDEN"))):
        request()
        s.wm_sync()
        s.wait_until(lambda: not s.is_hidden(wid) and not s.is_hidden(frame), 30,
                     lambda: "%s stays minimised after a %s request (dialog %r, frame %r)"
                     % (what, how, s.wm_state(wid), s.wm_state(frame)))


def main():
    with desktop.Session(accessibility=True) as s:
        app = s.launch()
        frame = s.wait_window(name=FRAME)
        s.wait_until(lambda: s.is_maximised(frame), 60, "the frame is not maximised")
        acc = s.a11y_app()
        bar = {name: s.wait_accessible(role="push button", name=name, app=acc)
               for name in ("Fechar", "Informacao")}

        # The quit confirmation.
        s.click_accessible(bar["Fechar"])
        box = s.wait_window(name=CONFIRM)
        buttons(s, acc, box, ["Cancelar", "Confirmar"])
        s.screenshot("confirmation")
        check_fixed_dialog(s, box, frame, "the confirmation")
        s.ping(box, app=app)
        s.screenshot("confirmation-after-minimise")
        s.click_accessible(s.wait_accessible(role="push button", name="Cancelar",
                                             app=top_level(s, acc, box)))
        s.wait_gone(box)

        # Its close box, drawn by openbox, and a close request (wmctrl -c):
        # "Cancelar", the program going on as it was.
        angle = s.wait_accessible(role="menu item", app=acc, pred=lambda a: a.name.startswith("Ângulo"))
        before = angle.name
        for how, request in (("its close box", s.click_close_button), ("wmctrl -c", s.close_wmctrl)):
            s.click_accessible(bar["Fechar"])
            box = s.wait_window(name=CONFIRM)
            buttons(s, acc, box, ["Cancelar", "Confirmar"])
            request(box)
            s.wait_until(lambda: not s.is_viewable(box) or not app.running(), 60,
                         "the confirmation stays open after %s" % how)
            s.ping(frame, app=app)
            check(app.running(), "%s of the confirmation ended the program" % how)
            check(not s.windows(name=CONFIRM), "a confirmation is left after %s" % how)
            check(angle.name == before, "%s changed the angle: %r" % (how, angle.name))

        # The about box, and an author's message from it.
        s.click_accessible(bar["Informacao"])
        about = s.wait_window(name=ABOUT)
        buttons(s, acc, about, ["OK"])
        s.screenshot("about")
        check_fixed_dialog(s, about, frame, "the about box")
        s.ping(about, app=app)
        about_acc = top_level(s, acc, about)
        # The first author's name is the label just above the "e" between the two.
        labels = sorted(s.find_accessible(about_acc, role="label"), key=lambda a: s.extents(a)[1])
        names = [a.name for a in labels]
        check("e" in names and names.index("e") > 0, "no author labels in the about box: %r" % names)
        s.click_accessible(labels[names.index("e") - 1])
        message = s.wait_until(lambda: [w for w in s.windows(name="Orbela ") if w != about], 60,
                               "no message for the author")[0]
        buttons(s, acc, message, ["OK"])
        # The message is named after the prompt it shows, without its layout blanks.
        message_acc = top_level(s, acc, message)
        shown = [" ".join(a.name.split()) for a in s.find_accessible(message_acc, role="label")]
        check(message_acc.name and message_acc.name in shown,
              "the author's message is named %r, not after its prompt %r" % (message_acc.name, shown))
        s.click_accessible(s.wait_accessible(role="push button", name="OK",
                                             app=top_level(s, acc, message)))
        s.wait_gone(message)
        s.click_accessible(s.wait_accessible(role="push button", name="OK", app=top_level(s, acc, about)))
        s.wait_gone(about)

        # The box for a new angle: the angle item of the menu bar.
        angle = s.wait_accessible(role="menu item", app=acc, pred=lambda a: a.name.startswith("Ângulo"))
        s.click_accessible(angle)
        ask = s.wait_window(name=ANGLE)
        buttons(s, acc, ask, ["OK", "Cancelar"])
        s.wait_until(lambda: s.title_buttons(ask) == 1, 30,
                     lambda: "the angle box shows %d title-bar buttons, not the close button alone"
                     % s.title_buttons(ask))
        actions = s.allowed_actions(ask)
        for action in ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                       "_NET_WM_ACTION_MAXIMIZE_VERT"):
            check(action not in actions, "the angle box: the window manager allows %s" % action)
        s.screenshot("angle-box")
        s.click_accessible(s.wait_accessible(role="push button", name="Cancelar",
                                             app=top_level(s, acc, ask)))
        s.wait_gone(ask)
        s.ping(frame, app=app)
        check(app.running(), "the program ended")


if __name__ == "__main__":
    main()
