"""What a screen reader hears: a listener on the AT-SPI bus while a user
clicks in the circle, presses Right three times, S and F2, changes the angle
to 120 through the angle box opened from the keyboard, and cancels the quit
confirmation. Every change must reach the bus, in words worth speaking."""

import re

import desktop
from desktop import check

FRAME = " Orbela"
CONFIRM = "Sair do Orbela "
PROMPT = "Novo valor para o ângulo (-360 Mínimo 360 Máximo)"
TYPES = ("object:property-change:accessible-name",
         "object:property-change:accessible-description",
         "object:state-changed:checked", "window:activate", "focus:",
         "object:text-changed:insert")


class Heard(desktop.EventLog):
    """The events with what their source reads at that moment."""

    def _on_event(self, event):
        try:
            src = event.source
            role, name = src.getRoleName(), src.name
            text = src.description if "description" in event.type else ""
            if event.type.startswith("object:text-changed"):
                text = event.any_data  # what the event carried
            if event.type.startswith("window:") and isinstance(event.any_data, str):
                text = event.any_data
        except Exception:
            role, name, text = "", "", ""
        self.events.append({"type": event.type, "role": role, "name": name,
                            "detail1": event.detail1, "text": text})


def show(e):
    out = "%-45s %-11s %r" % (e["type"], e["role"], e["name"])
    if e["type"].startswith("object:state-changed"):
        out += " %d" % e["detail1"]
    if e["text"]:
        out += " -> %r" % e["text"]
    return out


class Listener:
    def __init__(self, s):
        self.s = s
        self.log = Heard(s, TYPES)
        self.mark = 0

    def since(self):
        self.log.pump()
        return self.log.events[self.mark:]

    def wait(self, what, pred):
        def found():
            return next((e for e in self.since() if pred(e)), None)

        return self.s.wait_until(
            found, 60, lambda: "not heard: %s; heard since the last step:\n  %s"
            % (what, "\n  ".join(show(e) for e in self.since()) or "nothing"))

    def step(self):
        self.mark = len(self.log.events)

    def _after(self, start, what, pred):
        def found():
            self.log.pump()
            return next((e for e in self.log.events[start:] if pred(e)), None)

        return self.s.wait_until(
            found, 60, lambda: "not heard: %s; heard:\n  %s"
            % (what, "\n  ".join(show(e) for e in self.log.events[start:]) or "nothing"))

    def choose_command(self, item, ups):
        """Opens the Comando menu from the keyboard, goes up `ups` items to
        `item` and chooses it. On a heavily loaded display the menu has been
        seen to close by itself just after it opened, and the arrow keys then
        reach a view: the menu is opened again, at most three times."""
        for attempt in range(1, 4):
            self.log.pump()
            start = len(self.log.events)
            self.s.key("alt+c")
            e = self._after(start, "the Comando menu open", lambda e: e["type"] == "focus:"
                            and e["name"] == "Mais um")
            for _ in range(ups):
                before = e["name"]
                start = len(self.log.events)
                self.s.key("Up")
                # The focus moves in the menu, or the key reached a view.
                e = self._after(start, "the focus moving from %r" % before, lambda e: (
                    e["type"] == "focus:" and e["name"] != before) or angle_named(e))
                if e["type"] != "focus:" or e["role"] != "menu item":
                    break
            else:
                check(e["name"] == item, "Up went to %r, not %r" % (e["name"], item))
                self.s.key("Return")
                return attempt
            print("the Comando menu closed by itself (attempt %d): %s; opening it again"
                  % (attempt, show(e)))
        desktop.fail("the Comando menu closed by itself three times")


def angle_named(e, angle=None):
    if e["type"] != "object:property-change:accessible-name" or e["role"] != "menu item":
        return False
    m = re.match(r"Ângulo = *(-?\d+)$", e["name"])
    return bool(m) and (angle is None or int(m.group(1)) == angle)


def angle_of(name):
    m = re.match(r"Ângulo = *(-?\d+)$", name)
    return int(m.group(1)) if m else None


def angle_said(text):
    """The angle a view's description starts with, or None."""
    m = re.match(r"Ângulo (menos )?(\d+) graus?;", text)
    return None if not m else -int(m.group(2)) if m.group(1) else int(m.group(2))


def described(e, name, pred):
    return (e["type"] == "object:property-change:accessible-description" and e["name"] == name
            and pred(e["text"]))


def written(e, name, pred):
    """A text update of the values view, by what it carried."""
    return (e["type"] == "object:text-changed:insert" and e["name"] == name
            and pred(e["text"]))


def degrees(a):
    return ("menos %d" % -a if a < 0 else "%d" % a) + (" grau" if abs(a) == 1 else " graus")


def main():
    with desktop.Session(accessibility=True) as s:
        heard = Listener(s)
        app = s.launch()
        frame = s.wait_window(name=FRAME)
        s.wait_until(lambda: s.is_maximised(frame), 60, "the frame is not maximised")
        acc = s.a11y_app()
        circle = s.wait_accessible(role="image", name="Círculo", app=acc)
        s.wait_accessible(role="text", name="Valores", app=acc)
        s.ping(frame, app=app)
        heard.step()
        session = []

        # A click in the circle, up and to the right of its centre: the angle
        # of that point.
        x, y, w, h = s.extents(circle)
        s.click(x + w // 2 + h // 5, y + h // 2 - h // 5)
        e = heard.wait("the angle item renamed after the click", angle_named)
        angle = int(e["name"].split("=")[1])
        check(0 < angle < 90, "the click gave the angle %d" % angle)
        heard.wait("the circle described at the new angle", lambda e: described(
            e, "Círculo", lambda t: t == "Ângulo %s; funções: nenhuma" % degrees(angle)))
        session += heard.since()

        heard.step()
        s.key("Right", "Right", "Right")
        angle += 3
        heard.wait("the angle item at %d" % angle, lambda e: angle_named(e, angle))
        heard.wait("the circle at %d" % angle, lambda e: described(
            e, "Círculo", lambda t: t.startswith("Ângulo %s;" % degrees(angle))))
        heard.wait("the values at %d" % angle, lambda e: written(
            e, "Valores", lambda t: t.startswith("ângulo de %s, " % degrees(angle))))
        session += heard.since()

        heard.step()
        s.key("s")
        heard.wait("the sine's check mark", lambda e: e["type"] == "object:state-changed:checked"
                   and e["name"] == "Seno" and e["detail1"] == 1)
        heard.wait("the sine's value in words", lambda e: written(
            e, "Valores", lambda t: re.search(r"\nseno de %s igual a 0\.\d+$" % degrees(angle), t)))
        heard.wait("the graph with the sine", lambda e: described(
            e, "Gráfico", lambda t: t.endswith("funções: seno")))
        session += heard.since()

        heard.step()
        s.key("F2")
        heard.wait("the first-quadrant check mark",
                   lambda e: e["type"] == "object:state-changed:checked"
                   and e["name"] == "Primeiro quadrante" and e["detail1"] == 1)
        heard.wait("the reduction's message", lambda e: written(
            e, "Valores", lambda t: "\nJá está no primeiro quadrante\n" in t))
        session += heard.since()

        # The angle box from the keyboard: the "Comando" menu, up past
        # "Demostrção" (read "Demonstração") to "Mudar ângulo".
        heard.step()
        heard.choose_command("Mudar ângulo", 2)
        heard.wait("the angle box opening", lambda e: e["type"] == "window:activate")
        field = heard.wait("the focus in the angle box's field", lambda e: e["type"] == "focus:"
                           and e["role"] == "text" and e["name"] != "Valores")
        check(field["name"] == PROMPT, "the field is named %r" % field["name"])
        dialog = s.wait_accessible(role="dialog", app=acc)
        buttons = s.buttons_of(dialog)
        check(len(buttons) == 2, "the angle box's buttons: %r" % buttons)
        session += heard.since()

        heard.step()
        s.key("ctrl+a")
        s.type_text("120")
        s.key("Return")
        heard.wait("the angle item at 120", lambda e: angle_named(e, 120))
        heard.wait("the circle at 120, reduced", lambda e: described(
            e, "Círculo", lambda t: t == "Ângulo 120 graus; funções: seno; "
            "no primeiro quadrante: 60 graus"))
        heard.wait("the values at 120 in words", lambda e: written(
            e, "Valores", lambda t: t.split("\n") == [
                "ângulo de 120 graus, 0.66666666 π radianos", "2π sobre 3 radianos",
                "seno de 120 graus igual a 0.8660254",
                "segundo quadrante: seno de α igual a seno de 180 graus menos α",
                "180 graus menos α igual a 60 graus"]))
        session += heard.since()

        heard.step()
        s.key("F3")
        heard.wait("the confirmation opening", lambda e: e["type"] == "window:activate"
                   and e["name"] == CONFIRM)
        heard.wait("the focus on Cancelar", lambda e: e["type"] == "focus:"
                   and e["role"] == "push button" and e["name"] == "Cancelar")
        confirm = s.wait_accessible(role="dialog", name=CONFIRM, app=acc)
        check(confirm.description == "Tem a certeza que quer sair",
              "the confirmation says %r" % confirm.description)
        buttons = s.buttons_of(confirm)
        check(sorted(buttons) == ["Cancelar", "Confirmar"], "its buttons: %r" % buttons)
        box_wid = s.wait_window(name=CONFIRM)
        s.key("Return")
        s.wait_gone(box_wid)
        heard.wait("the frame active again", lambda e: e["type"] == "window:activate"
                   and e["name"] == FRAME)
        heard.wait("the focus back in the circle", lambda e: e["type"] == "focus:"
                   and e["name"] == "Círculo")
        session += heard.since()
        check(app.running(), "the program ended")

        # Ctrl+Tab goes from view to view, and the screen reader follows.
        heard.step()
        s.key("ctrl+Tab")
        e = heard.wait("the focus in the next view", lambda e: e["type"] == "focus:"
                       and e["name"] in ("Gráfico", "Valores"))
        heard.step()
        s.key("ctrl+Tab")
        heard.wait("the focus moved on from %r" % e["name"], lambda f: f["type"] == "focus:"
                   and f["name"] in ("Círculo", "Gráfico", "Valores") and f["name"] != e["name"])

        # The demonstration: while the angle turns, only the angle item is
        # told; the views follow once it stops, at the angle it stopped on.
        attempts = heard.choose_command("Demonstração", 1)
        heard.step()
        heard.wait("the angle turning", lambda e: angle_named(e) and not angle_named(e, 120))
        s.wait_until(lambda: len({e["name"] for e in heard.since() if angle_named(e)}) >= 3, 60,
                     "the angle item was told fewer than three times during the rotation")
        # An arrow key that reached a view before the rotation started was
        # told at rest, views and all.
        rotating = heard.since() if attempts == 1 else []
        heard.step()
        heard.choose_command("Demonstração", 1)
        # Everything heard until the choice was sent while the angle turned.
        rotating += heard.since()
        check(not [e for e in rotating if e["type"].endswith("accessible-description")],
              "views described during the rotation:\n  " + "\n  ".join(map(show, rotating)))
        heard.step()
        # The views are described only at rest: the first description heard
        # now says where the rotation stopped, and the angle item agrees.
        e = heard.wait("the circle described once the rotation stopped", lambda e: described(
            e, "Círculo", lambda t: angle_said(t) is not None))
        stopped = angle_said(e["text"])
        item = s.wait_accessible(role="menu item", app=acc,
                                 pred=lambda a: a.name.startswith("Ângulo"))
        s.wait_until(lambda: angle_of(item.name) == stopped, 60,
                     lambda: "the angle item reads %r, the circle says %d" % (item.name, stopped))
        s.ping(frame, app=app)
        check(angle_of(item.name) == stopped,
              "the angle still turns after the rotation was switched off: %r" % item.name)

        print("Heard on the bus, in order, from the click on:")
        for e in session:
            print("  " + show(e))


if __name__ == "__main__":
    main()
