"""The program speaks the desktop's language: English under en_US, Brazilian
Portuguese under pt_BR, and its own European Portuguese under pt_PT, C and
with no locale set: the menu bar, an open menu, what a screen reader hears of
the circle and the values, and the quit confirmation, as the desktop's
accessibility bus and the screen show them."""

import re

import desktop
from desktop import check

CASES = [
    # (name, locale variables, menu bar, quit title, its buttons, its question)
    ("en", {"LANG": "en_US.UTF-8"},
     ["Orbela", "Functions", "View", "Command", "Help", "Angle =  0"],
     "Quit Orbela ", ["Cancel", "Quit"], "Do you really want to quit?"),
    ("pt_BR", {"LANG": "pt_BR.UTF-8"},
     ["O Orbela", "Funções", "Exibir", "Comando", "Ajuda", "Ângulo =  0"],
     "Sair do Orbela ", ["Cancelar", "Confirmar"], "Tem certeza de que quer sair?"),
    ("pt_PT", {"LANG": "pt_PT.UTF-8"},
     ["O Orbela", "Funções", "Vísivel", "Comando", "Ajuda", "Ângulo =  0"],
     "Sair do Orbela ", ["Cancelar", "Confirmar"], "Tem a certeza que quer sair"),
    ("C", {"LANG": "C"},
     ["O Orbela", "Funções", "Vísivel", "Comando", "Ajuda", "Ângulo =  0"],
     "Sair do Orbela ", ["Cancelar", "Confirmar"], "Tem a certeza que quer sair"),
    ("unset", {},
     ["O Orbela", "Funções", "Vísivel", "Comando", "Ajuda", "Ângulo =  0"],
     "Sair do Orbela ", ["Cancelar", "Confirmar"], "Tem a certeza que quer sair"),
]

# What a screen reader hears of the circle and the values with the cosine
# shown at a small angle: (circle's name, its description, values' name, their
# description), with the language's words and decimal sign.
PORTUGUESE_SPOKEN = ("Círculo", r"Ângulo \d+ graus; funções: coseno",
                     "Valores", r"ângulo de \d+ graus, 0,\d+ π radianos\n(.*\n)*"
                     r"coseno de \d+ graus igual a 0,\d+")
SPOKEN = {
    "en": ("Circle", r"Angle \d+ degrees; functions: cosine",
           "Values", r"angle of \d+ degrees, 0\.\d+ π radians\n(.*\n)*"
           r"cosine of \d+ degrees equals 0\.\d+"),
    "pt_BR": ("Círculo", r"Ângulo \d+ graus; funções: cosseno",
              "Valores", r"ângulo de \d+ graus, 0,\d+ π radianos\n(.*\n)*"
              r"cosseno de \d+ graus igual a 0,\d+"),
}


def live_apps(s):
    desktop_root = s.pyatspi.Registry.getDesktop(0)
    names = []
    for i in range(desktop_root.childCount):
        try:
            a = desktop_root.getChildAtIndex(i)
            if a is not None and a.name == "orbela":
                names.append(a)
        except Exception:
            continue
    return names


def main():
    # One session: the accessibility bus is the process's own, one for all.
    with desktop.Session(accessibility=True) as s:
        for name, variables, bar, quit_title, buttons, question in CASES:
            env = {"LC_ALL": None, "LC_MESSAGES": None, "LANGUAGE": None, "LANG": None}
            env.update(variables)
            app, frame, acc = s.start_frame(env=env, views=False)
            main_window = s.wait_accessible(role="frame", name=" Orbela", app=acc)

            def menu_bar():
                bars = s.find_accessible(main_window, role="menu bar")
                if not bars:
                    return None
                items = [c.name.replace("&", "") for c in bars[0] if c.getRoleName() == "menu item"]
                return [i.strip() for i in items]

            s.wait_until(lambda: menu_bar() == [b.strip() for b in bar], 60,
                         "%s: the menu bar is %r, not %r" % (name, menu_bar(), bar))

            # The Functions menu open, for the eye.
            s.activate(frame)
            s.wait_until(lambda: s.active_window() == frame, 60, "the frame is not active")
            s.key("alt+f")
            s.wait_accessible(role="menu item", app=acc, pred=lambda a: a.getState().contains(
                s.pyatspi.STATE_SHOWING) and a.name.replace("&", "") in (
                    "Sine", "Seno"), timeout=60)
            s.screenshot("menu-" + name)
            s.key("Escape")

            # A click in the circle a little above the right of its centre,
            # three steps on and the cosine shown: the circle and the values
            # read in the language's words.
            circle_name, circle_text, values_name, values_text = SPOKEN.get(
                name, PORTUGUESE_SPOKEN)
            circle = s.wait_accessible(role="image", name=circle_name, app=acc, timeout=60)
            values = s.wait_accessible(role="text", name=values_name, app=acc, timeout=60)
            if name in ("C", "unset"):
                # The decimal sign is the one the screen shows: a point.
                values_text = values_text.replace("0,", "0\\.")
            x, y, w, h = s.extents(circle)
            s.click(x + w // 2 + h // 3, y + h // 2 - h // 10)
            s.key("Right", "Right", "Right", "c")
            def read(a):
                if a is values:
                    t = a.queryText()
                    return t.getText(0, t.characterCount)
                return a.description

            for what, acc_view, pattern in (("circle", circle, circle_text),
                                            ("values", values, values_text)):
                s.wait_until(lambda: re.fullmatch(pattern, read(acc_view)), 60,
                             lambda: "%s: the %s reads %r, not like %r"
                             % (name, what, read(acc_view), pattern))

            # The quit confirmation (a close request from the window manager),
            # its title, buttons and question.
            s.alt_f4(frame)
            box = s.wait_window(name=quit_title)
            dialog = s.wait_accessible(name=quit_title, app=acc,
                                       pred=lambda a: a.getRoleName() in ("dialog", "frame"))
            s.wait_until(lambda: sorted(s.buttons_of(dialog)) == sorted(buttons), 60,
                         "%s: the confirmation's buttons are %r, not %r"
                         % (name, s.buttons_of(dialog), buttons))
            labels = [a.name for a in s.find_accessible(dialog, role="label")]
            check(question in labels, "%s: the question is not %r: %r" % (name, question, labels))
            s.screenshot("confirmation-" + name)
            check(app.running(), "the program ended: %s" % app.output())
            app.terminate()
            s.wait_gone(box)
            s.wait_until(lambda: not s.windows(name=" Orbela"), 60, "the frame is still there")
            s.wait_until(lambda: not live_apps(s), 60, "the program is still on the bus")


if __name__ == "__main__":
    main()
