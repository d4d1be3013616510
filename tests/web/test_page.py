#!/usr/bin/python3
"""The page in real headless Chromium, driven through its DevTools protocol with
real key, mouse and touch events.

usage: test_page.py BUILD_WEB_FOLDER [--processes N] [unittest options]
"""
import gzip
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server, wait_for  # noqa: E402

SITE = None
SEQUENCE = None  # the drawing of a sequence of states (web/StateSequence.cpp)
NODE = os.environ.get("ORBELA_NODE", "/usr/bin/node")

# windowsVirtualKeyCode of the keys the tests press.
KEYS = {
    "ArrowLeft": 37, "ArrowUp": 38, "ArrowRight": 39, "ArrowDown": 40, "PageUp": 33,
    "PageDown": 34, "Home": 36, "End": 35, "F1": 112, "F2": 113, "F3": 114, "Enter": 13,
    "Escape": 27, "Tab": 9,
}


def press(b, key, modifiers=0):
    if len(key) == 1:
        b.key(key, "Key" + key.upper(), ord(key.upper()), text=None if modifiers else key,
              modifiers=modifiers)
    else:
        b.key(key, key, KEYS[key], text="\r" if key == "Enter" else None, modifiers=modifiers)


def angle(b):
    return int(b.eval("orbelaStatus.angle"))


def wait_angle(b, value):
    b.wait(f"orbelaStatus.angle === '{value}'", f"the angle {value}")


def checked(b, name):
    return b.eval(f"document.getElementById('menu-{name}').getAttribute('aria-checked')") == "true"


def focused_id(b):
    return b.eval("document.activeElement?.id || ''")


def fetched(b, prefix):
    """The page's files of that prefix it fetched since it was loaded."""
    return b.eval("performance.getEntriesByType('resource')"
                  ".map((e) => new URL(e.name).pathname.split('/').pop())"
                  f".filter((n) => n.startsWith({json.dumps(prefix)})).sort()")


# A checksum of a view's canvas, to tell whether two drawings are the same.
def pixel_sum(b, view):
    return b.eval(f"(async () => {{ const d = (await orbelaViewPixels('{view}')).data;"
                  " let h = 0x811c9dc5; for (let i = 0; i < d.length; i++)"
                  " h = Math.imul(h ^ d[i], 16777619) >>> 0; return h; })()", await_promise=True)


def rows(b):
    # The texts for assistive technology follow the state at most 4 times a
    # second: wait until they tell the present one.
    b.wait("orbelaStatus.spoken === orbelaStatus.state", "the rows as text")
    return b.eval("[...document.querySelectorAll('#values .rows li')].map(li => li.textContent)")


class PageTest(unittest.TestCase):
    lang = "pt-PT"
    size = (1280, 800)
    scale = 1

    @classmethod
    def setUpClass(cls):
        cls.server = Server(SITE)
        cls.b = Browser(*cls.size, scale=cls.scale, lang=cls.lang)
        cls.b.send("Emulation.setFocusEmulationEnabled", enabled=True)

    @classmethod
    def tearDownClass(cls):
        cls.b.close()
        cls.server.stop()

    def setUp(self):
        self.b.events.clear()

    def tearDown(self):
        # No script of the page may have failed along the way.
        self.b.pump()
        thrown = [e["params"]["exceptionDetails"] for e in self.b.events
                  if e["method"] == "Runtime.exceptionThrown"]
        self.assertEqual(thrown, [])

    def load(self, query=""):
        self.b.open(self.server.url(query))

    def focus_view(self, view):
        # The views are reached with the keyboard (Tab), or by a click, which
        # also sets the angle; the tests set the focus directly and then use
        # real keys.
        self.b.eval(f"document.getElementById('{view}').focus()")
        self.b.wait(f"document.activeElement.id === '{view}'")


class Keys(PageTest):
    def test_view_keys_step_the_angle(self):
        cases = [  # start, key, angle after
            (0, "ArrowRight", 1), (0, "ArrowLeft", -1), (0, "ArrowUp", 10), (0, "ArrowDown", -10),
            (0, "PageUp", 90), (0, "PageDown", -90), (30, "Home", 180), (30, "End", 0),
            (355, "ArrowUp", -355), (-300, "PageDown", 330), (360, "ArrowRight", -359),
        ]
        for view in ("circle", "graph", "values"):
            for start, key, after in cases:
                with self.subTest(view=view, key=key, start=start):
                    self.load(f"?angle={start}")
                    self.focus_view(view)
                    press(self.b, key)
                    wait_angle(self.b, after)
                    # The item tells the angle the views show.
                    self.b.wait("orbelaStatus.drawn === orbelaStatus.state")
                    caption = self.b.eval("document.getElementById('menu-angolo').textContent")
                    self.assertEqual(caption, "Ângulo = " + (f" {after}" if after >= 0 else str(after)))

    def test_letter_keys_switch_functions_and_quadrant(self):
        self.load("?angle=30")
        self.focus_view("circle")
        for key, item in (("s", "ch_sen"), ("c", "ch_cos"), ("t", "ch_tan"), ("o", "ch_cotan"),
                          ("F2", "ch_qua")):
            with self.subTest(key=key):
                press(self.b, key)
                self.b.wait(f"document.getElementById('menu-{item}').getAttribute('aria-checked')"
                            " === 'true'")
                press(self.b, key)
                self.b.wait(f"document.getElementById('menu-{item}').getAttribute('aria-checked')"
                            " === 'false'")
        self.assertEqual(angle(self.b), 30)

    def test_f3_asks_before_quitting_and_confirmar_ends_with_a_way_back(self):
        self.load("?angle=45")
        self.focus_view("graph")
        press(self.b, "F3")
        self.b.wait("document.getElementById('confirm-box').open")
        self.assertEqual(self.b.eval("document.getElementById('confirm-text').textContent"),
                         "Tem a certeza que quer sair")
        self.assertEqual(focused_id(self.b), "confirm-no")
        press(self.b, "Enter")  # "Cancelar" has the focus
        self.b.wait("!document.getElementById('confirm-box').open")
        self.assertEqual(angle(self.b), 45)
        press(self.b, "F3")
        self.b.wait("document.getElementById('confirm-box').open")
        self.b.click(*self.b.center_of("#confirm-yes"))
        self.b.wait("!document.getElementById('ended').hidden && !document.getElementById('app')")
        self.assertEqual(focused_id(self.b), "restart")
        press(self.b, "Enter")
        self.b.wait("document.body?.dataset.ready === '1' && !!document.getElementById('app')",
                    "the program started again")

    def test_f1_opens_the_help_in_the_page_and_escape_closes_it(self):
        self.load()
        self.focus_view("values")
        press(self.b, "F1")
        self.b.wait("document.getElementById('help-box').open")
        self.b.wait("document.getElementById('help-frame').contentDocument?.location.href"
                    ".endsWith('/res/talmor.html')")
        press(self.b, "Escape")
        self.b.wait("!document.getElementById('help-box').open"
                    " && document.activeElement.id === 'values'")

    def test_first_tab_reaches_the_menu_bar_and_the_views_follow(self):
        self.load()
        press(self.b, "Tab")
        self.b.wait("document.activeElement.id === 'menu-file'")
        for _ in range(13):  # the figure's download, the 11 buttons, then the circle
            press(self.b, "Tab")
        self.b.wait("document.activeElement.id === 'circle'")
        press(self.b, "ArrowUp")
        wait_angle(self.b, 10)


class Commands(PageTest):
    def test_every_button_shows_its_picture(self):
        # The pictures are fetched once the views are drawn.
        self.load()
        self.b.wait("[...document.querySelectorAll('#buttons img')].every((img) =>"
                    " img.complete && img.naturalWidth > 0)", "the command bar's pictures")
        self.assertEqual(self.b.eval("document.querySelectorAll('#buttons img').length"), 11)

    def test_each_button_runs_its_command_and_shows_its_hint(self):
        cases = [  # button, hint, angle after from 100
            (1, " Mais 10°", 110), (2, " Mais 1°", 101), (3, " Menos 1°", 99),
            (4, " Menos 10°", 90), (5, " Mais 90°", 190), (6, " Menos 90°", 10),
            (7, " Para 180°", 180), (8, " Para 0°", 0),
        ]
        for n, hint, after in cases:
            with self.subTest(button=n):
                self.load("?angle=100")
                x, y = self.b.center_of(f"#Command3D{n}")
                self.b.mouse("mouseMoved", x, y)
                self.b.wait(f"document.getElementById('hint').textContent === {json.dumps(hint)}")
                self.b.click(x, y)
                wait_angle(self.b, after)
        self.load()
        x, y = self.b.center_of("#hint")
        self.b.mouse("mouseMoved", x, y)
        self.b.wait("document.getElementById('hint').textContent === ' '.repeat(13)")

    def test_the_boxes_of_the_last_three_buttons(self):
        self.load()
        self.b.click(*self.b.center_of("#Command3D9"))
        self.b.wait("document.getElementById('about-box').open")
        self.assertEqual(self.b.eval("document.getElementById('about-author1').textContent"),
                         "Equipa Orbela")
        self.b.click(*self.b.center_of("#about-author2"))
        self.b.wait("document.getElementById('message-box').open")
        self.assertEqual(self.b.eval("document.getElementById('message-text').textContent"),
                         "Colaboradores do Orbela\nApartado 0000\n0000-000 Lisboa\nTel. 000 000 000")
        press(self.b, "Enter")
        self.b.wait("!document.getElementById('message-box').open")
        self.b.click(*self.b.center_of("#about-ok"))
        self.b.wait("!document.getElementById('about-box').open")

        self.b.click(*self.b.center_of("#Command3D10"))
        self.b.wait("document.getElementById('help-box').open")
        self.b.wait("document.getElementById('help-frame').contentDocument?.readyState === 'complete'"
                    " && document.getElementById('help-frame').contentDocument.body"
                    ".textContent.includes('Orbela')", "the help document in the page")
        press(self.b, "Escape")
        self.b.wait("!document.getElementById('help-box').open")

        self.b.click(*self.b.center_of("#Command3D11"))
        self.b.wait("document.getElementById('confirm-box').open")
        self.b.click(*self.b.center_of("#confirm-no"))
        self.b.wait("!document.getElementById('confirm-box').open")

    def test_the_menus_walked_by_keyboard(self):
        self.load("?angle=30")
        # Alt+F opens "Funções"; its first item is "Seno".
        press(self.b, "f", modifiers=1)
        self.b.wait("document.activeElement.id === 'menu-ch_sen'")
        press(self.b, "Enter")
        self.b.wait("document.getElementById('menu-ch_sen').getAttribute('aria-checked') === 'true'")
        self.assertIn("Sen(α) =0,5", rows(self.b))
        # Right to "Vísivel", right to "Comando", down to "Mais dez", Enter.
        press(self.b, "f", modifiers=1)
        self.b.wait("document.activeElement.id === 'menu-ch_sen'")
        press(self.b, "ArrowRight")
        self.b.wait("document.activeElement.id === 'menu-comma'")
        press(self.b, "ArrowRight")
        self.b.wait("document.activeElement.id === 'menu-mais1'")
        press(self.b, "ArrowDown")
        self.b.wait("document.activeElement.id === 'menu-mais10'")
        press(self.b, "Enter")
        wait_angle(self.b, 40)
        self.b.wait("[...document.querySelectorAll('[role=menu]')].every(m => m.hidden)")
        # The access key inside an open menu: "Ajuda", "Autores", "Equipa".
        press(self.b, "j", modifiers=1)
        self.b.wait("document.activeElement.id === 'menu-ajuda'")
        press(self.b, "End")
        self.b.wait("document.activeElement.id === 'menu-autor'")
        press(self.b, "ArrowRight")
        self.b.wait("document.activeElement.id === 'menu-autor1'")
        press(self.b, "Enter")
        self.b.wait("document.getElementById('message-box').open")
        self.assertTrue(self.b.eval(
            "document.getElementById('message-text').textContent.startsWith('Equipa Orbela\\n')"))
        press(self.b, "Escape")
        self.b.wait("!document.getElementById('message-box').open")
        # The hidden lesson item is not reached.
        self.assertFalse(self.b.eval("document.getElementById('menu-tutor').checkVisibility()"))

    def test_the_command_bar_hides_and_comes_back(self):
        self.load()
        top = self.b.rect_of("#views")[1]
        press(self.b, "v", modifiers=1)
        self.b.wait("document.activeElement.id === 'menu-comma'")
        press(self.b, "Enter")
        self.b.wait("document.getElementById('commandbar').hidden")
        self.b.wait(f"document.getElementById('views').getBoundingClientRect().top < {top}")


class AngleBox(PageTest):
    def test_typed_angles_follow_the_desktop_rules(self):
        cases = [  # typed, angle after (from 100), refused
            ("45", 45, False), ("-360", -360, False), ("12.5", 12, False), ("13.5", 14, False),
            (" 3 0", 30, False), ("7abc", 7, False), ("abc", 0, False), ("400", 100, True),
            ("-360.5", 100, True), ("1e3", 100, True),
        ]
        for typed, after, refused in cases:
            with self.subTest(typed=typed):
                self.load("?angle=100")
                self.b.click(*self.b.center_of("#menu-angolo"))
                self.b.wait("document.getElementById('input-box').open")
                self.assertEqual(self.b.eval("document.getElementById('input-text').value"), " 100")
                self.assertEqual(self.b.eval("document.getElementById('input-title').textContent"),
                                 "Circulo")
                self.assertEqual(
                    self.b.eval("document.getElementById('input-prompt').textContent"),
                    "\nNovo valor \npara o \nângulo \n\n\n  (   -360    Mínimo \n        \n\n"
                    "        360    Máximo  )")
                self.b.type_text(typed)  # replaces the selected default
                press(self.b, "Enter")
                self.b.wait("!document.getElementById('input-box').open")
                if refused:
                    self.b.wait("document.getElementById('message-box').open")
                    self.assertEqual(
                        self.b.eval("document.getElementById('message-text').textContent"),
                        "O valor escolhido esta fora dos limites do programma.")
                    press(self.b, "Enter")
                    self.b.wait("!document.getElementById('message-box').open")
                else:
                    self.assertFalse(self.b.eval("document.getElementById('message-box').open"))
                wait_angle(self.b, after)

    def test_cancel_changes_nothing(self):
        self.load("?angle=100")
        press(self.b, "c", modifiers=1)
        self.b.wait("document.activeElement.id === 'menu-mais1'")
        press(self.b, "End")
        self.b.wait("document.activeElement.id === 'menu-demo'")
        press(self.b, "ArrowUp")
        self.b.wait("document.activeElement.id === 'menu-ango'")
        press(self.b, "Enter")
        self.b.wait("document.getElementById('input-box').open")
        self.b.type_text("5")
        press(self.b, "Escape")
        self.b.wait("!document.getElementById('input-box').open")
        self.assertEqual(angle(self.b), 100)


class Pointer(PageTest):
    def circle_point(self, degrees, fraction=0.3):
        import math
        x, y, w, h = self.b.rect_of("#circle canvas")
        cx, cy = x + int(w / 2), y + int(h / 2)
        r = fraction * min(w, h)
        return cx + r * math.cos(math.radians(degrees)), cy - r * math.sin(math.radians(degrees))

    def test_click_and_drag_on_the_circle(self):
        self.load()
        self.b.click(*self.circle_point(135))
        wait_angle(self.b, 135)
        self.assertEqual(focused_id(self.b), "circle")
        path = [self.circle_point(a) for a in range(10, 80, 10)]
        self.b.drag(path)
        wait_angle(self.b, 70)
        # After the release, moving does nothing.
        self.b.mouse("mouseMoved", *self.circle_point(200))
        self.b.mouse("mouseMoved", *self.circle_point(210))
        self.assertEqual(angle(self.b), 70)
        self.b.touch_drag([self.circle_point(a) for a in (300, 280, 260, 250)])
        wait_angle(self.b, 250)

    def test_click_and_drag_on_the_graph(self):
        self.load()
        x, y, w, h = self.b.rect_of("#graph canvas")
        at = lambda units: x + (units + 360) * w / 720  # noqa: E731
        self.b.click(at(90), y + h / 3)
        wait_angle(self.b, 90)
        self.b.drag([(at(u), y + h / 2) for u in (-100, -150, -200)])
        wait_angle(self.b, -200)
        self.b.touch_drag([(at(u), y + h / 4) for u in (0, 100, 300)])
        wait_angle(self.b, 300)
        # Beyond the edge the angle stays at its end.
        self.b.drag([(at(300), y + h / 2), (x + w + 40, y + h / 2)])
        wait_angle(self.b, 360)


class Values(PageTest):
    def test_the_rows_as_text(self):
        self.load("?angle=120")
        self.focus_view("values")
        for key in ("s", "c", "t", "o", "F2"):
            press(self.b, key)
        self.b.wait("document.getElementById('menu-ch_qua').getAttribute('aria-checked') === 'true'")
        r = rows(self.b)
        self.assertEqual(r[0], "α= 120 °=0,66666666π rad")
        self.assertIn("Sen(α) =0,8660254", r)
        self.assertIn("Cos(α) =-0,5", r)
        self.assertIn("2ºQ sen(α)=sen(180°-α)", r)
        self.assertIn("(180-α= 60 °)", r)
        press(self.b, "PageUp")  # 210, in the third quadrant
        wait_angle(self.b, 210)
        r = rows(self.b)
        self.assertIn("3ºQ tg(α)=cotg(270°-α)", r)
        self.assertIn("(270-α= 60 °)", r)
        self.assertNotIn("(180-α= 60 °)", r)

    # Pixels of the values canvas that are not its background.
    ink = ("(async () => { const d = (await orbelaViewPixels('values')).data;"
           " let n = 0; for (let i = 0; i < d.length; i += 4)"
           " if (d[i] !== d[0] || d[i + 1] !== d[1] || d[i + 2] !== d[2]) n++; return n; })()")

    def test_values_view_prints_rows_on_its_canvas(self):
        # Rows of the function colours appear on the canvas when switched on.
        self.load("?angle=30")
        self.assertGreater(self.b.eval(self.ink, await_promise=True), 100)
        green = ("(async () => { const d = (await orbelaViewPixels('values')).data;"
                 " let n = 0; for (let i = 0; i < d.length; i += 4)"
                 " if (d[i] === 0 && d[i + 1] === 255 && d[i + 2] === 0) n++; return n; })()")
        self.assertEqual(self.b.eval(green, await_promise=True), 0)
        self.focus_view("values")
        press(self.b, "s")
        self.b.wait(f"{green}.then((n) => n > 50)", "green sine row on the values canvas",
                    await_promise=True)


class Accessibility(PageTest):
    def ax_nodes(self):
        return self.b.send("Accessibility.getFullAXTree")["nodes"]

    def node(self, role, name=None):
        # Names as a screen reader gets them: blanks run together, none at the ends.
        for n in self.ax_nodes():
            if n.get("ignored"):
                continue
            if n.get("role", {}).get("value") == role and (
                    name is None or " ".join(n.get("name", {}).get("value", "").split()) == name):
                return n
        return None

    def texts_under(self, role):
        """The static texts inside each node of the role."""
        nodes = self.ax_nodes()
        by_id = {n["nodeId"]: n for n in nodes}

        def texts(n):
            out = []
            if n.get("role", {}).get("value") == "StaticText":
                out.append(n.get("name", {}).get("value", ""))
            for c in n.get("childIds", []):
                if c in by_id:
                    out += texts(by_id[c])
            return out
        return ["".join(texts(n)) for n in nodes if n.get("role", {}).get("value") == role]

    def prop(self, node, name):
        for p in node.get("properties", []):
            if p["name"] == name:
                return p["value"].get("value")
        return None

    def test_roles_and_names(self):
        self.load("?angle=30")
        self.assertIsNotNone(self.node("menubar", "Orbela"))
        for name in ("O Orbela", "Funções", "Vísivel", "Comando", "Ajuda", "Ângulo = 30"):
            with self.subTest(menu=name):
                item = self.node("menuitem", name)
                self.assertIsNotNone(item, name)
        self.assertIsNotNone(self.node("toolbar", "Barra de comandos"))
        for name in ("Mais 10°", "Mais 1°", "Menos 1°", "Para 180°", "Informacao", "Fechar"):
            with self.subTest(button=name):
                self.assertIsNotNone(self.node("button", name), name)
        self.b.wait("orbelaStatus.spoken === orbelaStatus.state")
        circle = wait_for(lambda: self.node(
            "image", "Círculo trigonométrico: Ângulo 30 graus; funções: nenhuma"), "the circle")
        self.assertIsNotNone(circle)
        self.focus_view("circle")
        press(self.b, "s")
        self.b.wait("document.getElementById('menu-ch_sen').getAttribute('aria-checked') === 'true'")
        press(self.b, "f", modifiers=1)
        self.b.wait("document.activeElement.id === 'menu-ch_sen'")
        # The tree follows the opened menu as soon as the browser updates it.
        sine = wait_for(lambda: self.node("menuitemcheckbox", "Seno"), "Seno in the tree")
        self.assertEqual(self.prop(sine, "checked"), "true")
        self.assertEqual(self.prop(self.node("menuitemcheckbox", "Coseno"), "checked"), "false")
        press(self.b, "Escape")

    def test_live_region_follows_each_change(self):
        self.load("?angle=30")
        live = "document.getElementById('announce').textContent"
        self.b.wait(f"{live}.startsWith('Ângulo 30 graus; funções: nenhuma')")
        self.focus_view("graph")
        for key, expected in (("ArrowRight", "Ângulo 31 graus; funções: nenhuma"),
                              ("s", "Ângulo 31 graus; funções: seno"),
                              ("ArrowLeft", "Ângulo 30 graus; funções: seno"),
                              ("F2", "Ângulo 30 graus; funções: seno. α= 30 °=0,16666666π rad;"
                               " π/ 6; Já está no 1º Quadrante; Sen(α) =0,5")):
            with self.subTest(key=key):
                press(self.b, key)
                self.b.wait(f"{live}.startsWith({json.dumps(expected)})")
        # As the accessibility tree gives it to a screen reader.
        heard = [t for t in self.texts_under("status") if t.startswith("Ângulo 30 graus")]
        self.assertEqual(heard, ["Ângulo 30 graus; funções: seno. α= 30 °=0,16666666π rad; π/ 6;"
                                 " Já está no 1º Quadrante; Sen(α) =0,5"])

    def test_announcements_at_most_four_a_second_and_the_last_always(self):
        self.load()
        # Each change of the live region with the page's own time of it (an
        # observer runs a little later, by however much the machine is busy).
        self.b.eval("window.heard = []; new MutationObserver(() => heard.push("
                    "Number(orbelaStatus.announcedAt)))"
                    ".observe(document.getElementById('announce'), {childList: true,"
                    " characterData: true, subtree: true}); true")
        self.focus_view("circle")
        # At least 30 presses, and on until the region has changed twice (a
        # quick machine sends 30 keys within one pace), so that there is a
        # gap to measure.
        presses = 0
        while presses < 30 or (self.b.eval("heard.length") < 2 and presses < 300):
            press(self.b, "ArrowRight")
            presses += 1
        wait_angle(self.b, presses)
        self.b.wait("document.getElementById('announce').textContent"
                    f".startsWith('Ângulo {presses} graus')", "the final state announced")
        times = self.b.eval("heard")
        gaps = [b - a for a, b in zip(times, times[1:])]
        self.assertTrue(gaps)
        self.assertTrue(all(g >= 250 - 1e-6 for g in gaps), gaps)


class Palette(PageTest):
    background = ("(async () => { const image = await orbelaViewPixels('circle');"
                  " const at = 4 * (2 * image.width + 2);"
                  " return [...image.data.slice(at, at + 3)]; })()")

    def test_standard_and_projector_palettes(self):
        self.load()
        self.assertEqual(self.b.eval(self.background, await_promise=True), [0, 128, 128])
        self.load("?high-contrast")
        self.assertEqual(self.b.eval(self.background, await_promise=True), [0, 40, 40])


class Rotation(PageTest):
    def rate(self, speed):
        """Degrees a second, the slope of the angle over the frames' times
        (least squares: a frame the busy machine delays moves it little)."""
        start = -300  # room for 1.5 s at 200 degrees a second before the wrap at 360
        self.load(f"?angle={start}&speed={speed}")
        self.b.eval("window.samples = []; (function f(t) { samples.push([t, Number("
                    "orbelaStatus.angle)]); requestAnimationFrame(f); })"
                    "(performance.now()); true")
        self.b.click(*self.b.center_of("#menu-commb"))
        self.b.wait("!document.querySelector('#menu-commb + [role=menu]').hidden")
        self.b.click(*self.b.center_of("#menu-demo"))
        goal = start + int(1.5 * speed)
        self.b.wait(f"Number(orbelaStatus.angle) >= {goal}", f"{goal} degrees reached")
        samples = self.b.eval("samples")
        self.b.click(*self.b.center_of("#menu-commb"))
        self.b.wait("!document.querySelector('#menu-commb + [role=menu]').hidden")
        self.b.click(*self.b.center_of("#menu-demo"))
        moving = [(t, a) for t, a in samples if start < a <= goal]
        self.assertGreater(len(moving), 10)
        mt = sum(t for t, _ in moving) / len(moving)
        ma = sum(a for _, a in moving) / len(moving)
        slope = sum((t - mt) * (a - ma) for t, a in moving) / sum((t - mt) ** 2 for t, _ in moving)
        return slope * 1000.0

    def test_speed_parameter_sets_degrees_per_second(self):
        for speed in (60, 200):
            with self.subTest(speed=speed):
                self.assertAlmostEqual(self.rate(speed), speed, delta=speed * 0.15)

    def test_the_angle_item_and_the_values_agree_in_every_screenshot(self):
        """The "Ângulo = N" item and the values view tell the same angle on the
        screen in every frame of a rotation, whoever draws the views."""
        import base64
        import hashlib
        import io
        from PIL import Image
        for presenter in ("worker", "page"):
            with self.subTest(presenter=presenter):
                start = -300
                script = None
                if presenter == "page":
                    script = self.b.send("Page.addScriptToEvaluateOnNewDocument",
                                         source="delete window.OffscreenCanvas;")
                try:
                    self.load(f"?angle={start}&speed=60")
                finally:
                    if script:
                        self.b.send("Page.removeScriptToEvaluateOnNewDocument",
                                    identifier=script["identifier"])
                self.b.wait(f"orbelaStatus.presenter === '{presenter}'"
                            " && orbelaStatus.drawn === orbelaStatus.state")
                item = [round(v) for v in self.b.rect_of("#menu-angolo")]
                values = [round(v) for v in self.b.rect_of("#values canvas")]
                # One picture holds the item and the values' first rows.
                clip = dict(x=item[0], y=0, width=values[0] + values[2] - item[0],
                            height=values[1] + 40, scale=1)
                boxes = ((0, item[1] + 1, item[2], item[1] + item[3] - 1),
                         (values[0] - item[0], values[1], values[0] + values[2] - item[0],
                          values[1] + 40))

                def shot():
                    data = self.b.send("Page.captureScreenshot", format="png", clip=clip)["data"]
                    image = Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")
                    return tuple(hashlib.sha1(image.crop(b).tobytes()).hexdigest() for b in boxes)

                self.b.click(*self.b.center_of("#menu-commb"))
                self.b.wait("!document.querySelector('#menu-commb + [role=menu]').hidden")
                self.b.click(*self.b.center_of("#menu-demo"))
                self.b.wait(f"Number(orbelaStatus.angle) > {start}")
                seen = []
                while len(seen) < 15 and int(self.b.eval("orbelaStatus.rotated || '0'")) < 400:
                    seen.append(shot())
                self.b.click(*self.b.center_of("#menu-commb"))
                self.b.wait("!document.querySelector('#menu-commb + [role=menu]').hidden")
                self.b.click(*self.b.center_of("#menu-demo"))
                self.b.wait("(Number(orbelaStatus.state.split(':')[1]) & 32) === 0")
                turned = int(self.b.eval("orbelaStatus.rotated"))
                # Each angle passed, as the item and the values show it at rest.
                self.load(f"?angle={start}")
                self.focus_view("circle")
                item_of, values_of = {}, {}
                for a in range(start, start + turned + 1):
                    if a > start:
                        press(self.b, "ArrowRight")
                    self.b.wait(f"orbelaStatus.state === '{a}:0'"
                                " && orbelaStatus.drawn === orbelaStatus.state")
                    i, v = shot()
                    item_of[i], values_of[v] = a, a
                told = [(item_of.get(i), values_of.get(v)) for i, v in seen]
                self.assertNotIn(None, [a for pair in told for a in pair], told)
                self.assertEqual([i for i, _ in told], [v for _, v in told])
                self.assertGreater(len(set(told)), 1, "the rotation moved")

    def test_default_speed_is_the_desktop_timer(self):
        # One degree per millisecond: the angle wraps from 360 to -359.
        self.load("?angle=300")
        self.b.click(*self.b.center_of("#menu-commb"))
        self.b.click(*self.b.center_of("#menu-demo"))
        self.b.wait("Number(orbelaStatus.angle) < 0", "the wrap at 360")


DESKTOP = os.environ.get("ORBELA_DESKTOP", os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "orbela"))
# The desktop's figure at a device pixel ratio other than 1 (tools/glyphs).
RATIO_EXPORT = os.environ.get("ORBELA_RATIO_EXPORT", os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "tools", "glyphs",
    "orbela_ratio_export"))


class SamePixels(PageTest):
    """The circle, graph and values canvases against the desktop program's
    export of the same view size and state, at several device pixel ratios."""
    size = (1024, 768)
    resized = (999, 740)  # whole CSS pixels for each view
    keys = {"sin": "s", "cos": "c", "tan": "t", "cot": "o"}
    cases = [  # angle, functions, quadrant, projector
        (120, ("sin", "cos", "tan", "cot"), True, False),
        (30, ("sin", "cos"), False, False),
        (-200, ("tan", "cot"), True, False),
        (-47, ("sin", "cos", "tan", "cot"), False, False),
        (89, ("tan", "cot"), False, False),  # long rows of digits
        (0, (), False, False),
        (210, ("sin", "cos", "tan", "cot"), True, True),
    ]

    def canvas_image(self, view):
        import base64
        import io
        from PIL import Image
        # The pixels the view's canvas shows, written out as they are.
        url = self.b.eval(f"(async () => {{ const image = await orbelaViewPixels('{view}');"
                          " const c = document.createElement('canvas');"
                          " [c.width, c.height] = [image.width, image.height];"
                          " c.getContext('2d').putImageData(image, 0, 0);"
                          " return c.toDataURL('image/png'); })()", await_promise=True)
        return Image.open(io.BytesIO(base64.b64decode(url.split(",")[1]))).convert("RGB")

    def export(self, view, size, ratio, angle, functions, quadrant, projector):
        import subprocess
        import tempfile
        from PIL import Image
        with tempfile.TemporaryDirectory() as d:
            out = os.path.join(d, f"{view}.png")
            args = ["--export", out, "--view", view, "--size", f"{size[0]:g}x{size[1]:g}",
                    "--angle", str(angle)]
            if functions:
                args += ["--functions", ",".join(functions)]
            if quadrant:
                args.append("--quadrant")
            if projector:
                args.append("--high-contrast")
            # The program exports at one device pixel per pixel; the figure at
            # other ratios comes from the same drawing steps (tools/glyphs).
            program = [DESKTOP] if ratio == 1 else [RATIO_EXPORT, str(ratio)]
            subprocess.run(program + args, check=True, timeout=120, capture_output=True,
                           env=dict(os.environ, QT_QPA_PLATFORM="offscreen", LANG="pt_PT.UTF-8",
                                    LANGUAGE="pt_PT", LC_ALL=""))
            return Image.open(out).convert("RGB")

    def metrics(self, size, ratio, screen_height):
        self.b.send("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1],
                    deviceScaleFactor=ratio, mobile=False, screenWidth=size[0],
                    screenHeight=screen_height)

    def views_equal_the_export(self, ratio):
        program = DESKTOP if ratio == 1 else RATIO_EXPORT
        if not os.access(program, os.X_OK):
            self.skipTest(f"no desktop program at {program}")
        # The values' text size follows the screen's height, which for a view
        # exported alone is the picture's: the screen is given the height of
        # the values view at the size compared.
        self.metrics(self.resized, ratio, self.resized[1])
        self.load()
        screen = round(self.b.rect_of("#values canvas")[3])
        for angle, functions, quadrant, projector in self.cases:
            with self.subTest(ratio=ratio, angle=angle, functions=functions, quadrant=quadrant,
                              projector=projector):
                self.metrics(self.size, ratio, screen)
                self.load(f"?angle={angle}" + ("&high-contrast" if projector else ""))
                self.focus_view("graph")
                for f in functions:
                    press(self.b, self.keys[f])
                if quadrant:
                    press(self.b, "F2")
                want = sum(1 << i for i, f in enumerate(self.keys) if f in functions) + (
                    16 if quadrant else 0)
                self.b.wait(f"orbelaStatus.state === '{angle}:{want}'")
                # A new size draws each view whole, as the export does.
                width = self.b.eval("document.querySelector('#circle canvas').width")
                self.metrics(self.resized, ratio, screen)
                self.b.wait(f"document.querySelector('#circle canvas').width !== {width}"
                            " && orbelaStatus.drawn === orbelaStatus.state")
                for view in ("circle", "graph", "values"):
                    web = self.canvas_image(view)
                    # The program's export takes whole pixels (the canvas's
                    # at one device pixel per pixel), the figure at other
                    # ratios the view's CSS size as the page measures it.
                    size = web.size if ratio == 1 else self.b.rect_of(f"#{view} canvas")[2:]
                    desktop = self.export(view, size, ratio, angle, functions, quadrant,
                                          projector)
                    self.assertEqual(web.size, desktop.size, view)
                    differing = [(i % web.size[0], i // web.size[0])
                                 for i, (a, b) in enumerate(zip(web.getdata(), desktop.getdata()))
                                 if a != b]
                    self.assertEqual(len(differing), 0, (view, differing[:10]))

    def test_views_equal_the_desktop_export(self):
        self.views_equal_the_export(1)

    def set_up_state(self, size, angle, functions, quadrant, projector, query=""):
        """The page at `angle` with `functions` and `quadrant` by real keys,
        then at `size`, which draws each view whole, as the export does."""
        self.metrics(self.size, 1, size[1])
        self.load(f"?angle={angle}" + ("&high-contrast" if projector else "") + query)
        self.focus_view("graph")
        for f in functions:
            press(self.b, self.keys[f])
        if quadrant:
            press(self.b, "F2")
        want = sum(1 << i for i, f in enumerate(self.keys) if f in functions) + (
            16 if quadrant else 0)
        self.b.wait(f"orbelaStatus.state === '{angle}:{want}'")
        width = self.b.eval("document.querySelector('#circle canvas').width")
        self.metrics(size, 1, size[1])
        self.b.wait(f"document.querySelector('#circle canvas').width !== {width}"
                    " && orbelaStatus.drawn === orbelaStatus.state")

    def assert_same_pixels(self, view, web, desktop):
        self.assertEqual(web.size, desktop.size, view)
        differing = [(i % web.size[0], i // web.size[0])
                     for i, (a, b) in enumerate(zip(web.getdata(), desktop.getdata())) if a != b]
        self.assertEqual(len(differing), 0, (view, differing[:10]))

    def test_a_canvas_given_a_fraction_of_a_pixel_draws_on_its_whole_pixels(self):
        # At this size the layout gives the circle's canvas a fraction of a
        # pixel more than it has; the erase of extensions never drawn left
        # its traces one pixel off the desktop's (157 pixels at -25).
        if not os.access(DESKTOP, os.X_OK):
            self.skipTest(f"no desktop program at {DESKTOP}")
        size = (1000, 740)
        self.set_up_state(size, -25, ("sin", "cos"), False, False)
        self.assertNotEqual(self.b.rect_of("#circle canvas")[2] % 1, 0)
        for view in ("circle", "graph"):
            web = self.canvas_image(view)
            self.assert_same_pixels(view, web, self.export(view, web.size, 1, -25, ("sin", "cos"),
                                                           False, False))

    def sequence(self, view, size, angle, functions, quadrant, projector, steps):
        import subprocess
        import tempfile
        from PIL import Image
        bits = sum(1 << i for i, f in enumerate(self.keys) if f in functions)
        with tempfile.TemporaryDirectory() as d:
            out = os.path.join(d, f"{view}.ppm")
            glyphs = os.path.join(d, "orbela-glyphs.bin")
            with gzip.open(os.path.join(SITE, "orbela-glyphs.bin.gz")) as f, open(glyphs, "wb") as g:
                g.write(f.read())
            subprocess.run([NODE, SEQUENCE, out, os.path.join(SITE, "orbela-font.ttf"), glyphs, view,
                            f"{size[0]}x{size[1]}", str(angle), str(bits), str(int(quadrant)),
                            str(int(projector)), str(steps)],
                           check=True, timeout=120, capture_output=True)
            return Image.open(out).convert("RGB")

    def test_rotation_draws_every_degree_as_the_desktop(self):
        """Each degree of the rotation is a state drawn over the last (erasing
        by drawing again leaves its traces): after a rotation the canvases
        equal the desktop's drawings (draw/, the export's set-up, StepAngle)
        of every state the page went through, compiled as the page is."""
        if not SEQUENCE or not os.access(SEQUENCE, os.R_OK):
            self.skipTest(f"no drawing of a sequence of states at {SEQUENCE}")
        cases = [  # angle, functions, quadrant, projector, speed, at least this many degrees
            (100, ("sin", "cos", "tan", "cot"), True, False, None, 200),
            (-30, ("sin", "cos"), False, True, 300, 60),
        ]
        for start, functions, quadrant, projector, speed, degrees in cases:
            with self.subTest(start=start, functions=functions, speed=speed):
                self.set_up_state(self.resized, start, functions, quadrant, projector,
                                  f"&speed={speed}" if speed else "")
                self.assertEqual(self.b.eval("orbelaStatus.rotated || '0'"), "0")
                for stop in (False, True):
                    if stop:
                        self.b.wait(f"Number(orbelaStatus.rotated) >= {degrees}",
                                    f"{degrees} degrees turned")
                    self.b.click(*self.b.center_of("#menu-commb"))
                    self.b.wait("!document.querySelector('#menu-commb + [role=menu]').hidden")
                    self.b.click(*self.b.center_of("#menu-demo"))
                # Stopped, and the last state drawn.
                self.b.wait("(Number(orbelaStatus.state.split(':')[1]) & 32) === 0"
                            " && orbelaStatus.drawn === orbelaStatus.state")
                steps = int(self.b.eval("orbelaStatus.rotated"))
                self.assertEqual((start + steps + 359) % 720 - 359, angle(self.b))
                for view in ("circle", "graph"):
                    web = self.canvas_image(view)
                    self.assert_same_pixels(view, web, self.sequence(
                        view, web.size, start, functions, quadrant, projector, steps))

    def test_views_handed_over_and_resized_while_rotating_equal_the_desktop(self):
        """The views as the page starts, on the worker's canvases once they
        are shown (each put whole) and where the page puts the pixels itself
        (no OffscreenCanvas); then a new size while they turn, which draws
        them whole at the state then, and the degrees after it over that."""
        if not os.access(DESKTOP, os.X_OK) or not SEQUENCE or not os.access(SEQUENCE, os.R_OK):
            self.skipTest("no desktop program or drawing of a sequence of states")
        functions, quadrant = ("sin", "cos", "tan", "cot"), True
        bits = 15 + 16
        for presenter in ("worker", "page"):
            with self.subTest(presenter=presenter):
                script = None
                if presenter == "page":
                    script = self.b.send(
                        "Page.addScriptToEvaluateOnNewDocument",
                        source="delete window.OffscreenCanvas;")
                try:
                    self.metrics(self.resized, 1, self.resized[1])
                    self.load("?angle=40&speed=200")
                    self.b.wait(f"orbelaStatus.presenter === '{presenter}'"
                                " && orbelaStatus.drawn === orbelaStatus.state")
                    for view in ("circle", "graph"):
                        web = self.canvas_image(view)
                        self.assert_same_pixels(view, web, self.export(view, web.size, 1, 40, (),
                                                                       False, False))
                    self.focus_view("graph")
                    for f in functions:
                        press(self.b, self.keys[f])
                    press(self.b, "F2")
                    self.b.wait(f"orbelaStatus.state === '40:{bits}'")
                    width = self.b.eval("document.querySelector('#circle canvas').width")
                    self.metrics(self.size, 1, self.resized[1])
                    self.b.wait(f"document.querySelector('#circle canvas').width !== {width}"
                                " && orbelaStatus.drawn === orbelaStatus.state")
                    self.b.click(*self.b.center_of("#menu-commb"))
                    self.b.wait("!document.querySelector('#menu-commb + [role=menu]').hidden")
                    self.b.click(*self.b.center_of("#menu-demo"))
                    self.b.wait("Number(orbelaStatus.rotated) >= 20", "20 degrees turned")
                    width = self.b.eval("document.querySelector('#circle canvas').width")
                    self.metrics(self.resized, 1, self.resized[1])
                    self.b.wait(f"document.querySelector('#circle canvas').width !== {width}",
                                "the views at their new size")
                    self.b.wait("Number(orbelaStatus.rotated) >="
                                " Number(orbelaStatus.redrawn.split(':')[1]) + 20",
                                "20 degrees turned at the new size")
                    self.b.click(*self.b.center_of("#menu-commb"))
                    self.b.wait("!document.querySelector('#menu-commb + [role=menu]').hidden")
                    self.b.click(*self.b.center_of("#menu-demo"))
                    self.b.wait(f"orbelaStatus.state === orbelaStatus.angle + ':{bits}'"
                                " && orbelaStatus.drawn === orbelaStatus.state")
                    at, then = (int(v) for v in self.b.eval("orbelaStatus.redrawn").split(":"))
                    steps = int(self.b.eval("orbelaStatus.rotated")) - then
                    self.assertGreaterEqual(steps, 20)
                    self.assertEqual(self.b.eval("orbelaStatus.presenter"), presenter)
                    for view in ("circle", "graph"):
                        web = self.canvas_image(view)
                        self.assert_same_pixels(view, web, self.sequence(
                            view, web.size, at, functions, quadrant, False, steps))
                finally:
                    if script:
                        self.b.send("Page.removeScriptToEvaluateOnNewDocument",
                                    identifier=script["identifier"])

    def test_the_worker_draws_as_the_page_and_the_page_draws_again_when_it_fails(self):
        """Keys, a click and a drag once the canvases' worker draws the views
        leave on its canvases the pixels the page draws itself (no
        OffscreenCanvas) after the same input; then the worker fails, and
        the page draws the views again, whole, at the state then."""
        if not os.access(DESKTOP, os.X_OK):
            self.skipTest(f"no desktop program at {DESKTOP}")
        bits = 1 + 4 + 16  # sine, tangent, first quadrant

        def drive():
            self.focus_view("graph")
            for key in ("s", "t", "F2", "ArrowRight", "PageUp"):
                press(self.b, key)
            self.b.wait(f"orbelaStatus.state === '121:{bits}'")
            x, y, w, h = self.b.rect_of("#graph canvas")
            at = lambda units: x + (units + 360) * w / 720  # noqa: E731
            self.b.click(at(200), y + h / 3)
            wait_angle(self.b, 200)
            self.b.drag([(at(u), y + h / 2) for u in (150, 20, -30, -75)])
            wait_angle(self.b, -75)
            self.focus_view("circle")
            press(self.b, "ArrowUp")
            self.b.wait(f"orbelaStatus.drawn === '-65:{bits}'")
            return {view: self.canvas_image(view) for view in ("circle", "graph", "values")}

        self.metrics(self.size, 1, self.size[1])
        self.b.send("Target.setAutoAttach", autoAttach=True, waitForDebuggerOnStart=False,
                    flatten=True)
        try:
            self.load("?angle=30")
            self.b.wait("orbelaStatus.presenter === 'worker'"
                        " && orbelaStatus.drawn === orbelaStatus.state")
            self.b.pump()
            worker = [e["params"]["sessionId"] for e in self.b.events
                      if e["method"] == "Target.attachedToTarget"
                      and e["params"]["targetInfo"]["type"] == "worker"][-1]
            drawn = drive()
            # Its instance lost (as when its memory runs out): the next frame
            # it is sent fails there.
            self.b._call("Runtime.evaluate", {"expression": "program._orbela_view_frame ="
                                              " () => { throw new Error('lost'); };"}, worker)
            press(self.b, "ArrowLeft")
            self.b.wait(f"orbelaStatus.presenter === 'page' && orbelaStatus.drawn === '-66:{bits}'",
                        "the page drawing the views again")
            for view in ("circle", "graph"):
                web = self.canvas_image(view)
                self.assert_same_pixels(view, web, self.export(view, web.size, 1, -66,
                                                               ("sin", "tan"), True, False))
        finally:
            self.b.send("Target.setAutoAttach", autoAttach=False, waitForDebuggerOnStart=False,
                        flatten=True)
        script = self.b.send("Page.addScriptToEvaluateOnNewDocument",
                             source="delete window.OffscreenCanvas;")
        try:
            self.load("?angle=30")
            self.b.wait("orbelaStatus.drawn === orbelaStatus.state")
            page = drive()
            self.assertEqual(self.b.eval("orbelaStatus.presenter"), "page")
        finally:
            self.b.send("Page.removeScriptToEvaluateOnNewDocument",
                        identifier=script["identifier"])
        for view in ("circle", "graph", "values"):
            self.assert_same_pixels(view, drawn[view], page[view])

    def test_views_equal_the_desktop_figure_at_the_common_device_pixel_ratios(self):
        for ratio in (1.25, 1.5, 2, 3):
            self.views_equal_the_export(ratio)

    def test_sizes_not_written_out_print_the_same_texts(self):
        # At this ratio the values' text is larger than any size of the
        # desktop's glyphs written out: the page rasterises its face, whose
        # glyphs differ in a few pixels of their edges, but the texts are the
        # same at the same size.
        ratio, angle = 5, 30
        if not os.access(RATIO_EXPORT, os.X_OK):
            self.skipTest(f"no desktop program at {RATIO_EXPORT}")
        self.metrics(self.resized, ratio, self.resized[1])
        self.load()
        self.metrics(self.resized, ratio, round(self.b.rect_of("#values canvas")[3]))
        self.load(f"?angle={angle}")
        self.b.wait("orbelaStatus.drawn === orbelaStatus.state")
        web = self.canvas_image("values")
        desktop = self.export("values", self.b.rect_of("#values canvas")[2:], ratio, angle, (),
                              False, False)
        self.assertEqual(web.size, desktop.size)
        background = web.getpixel((web.size[0] - 1, web.size[1] - 1))

        def ink(image):
            return sum(1 for p in image.getdata() if p != background)

        # A text of many glyphs; rasterised alike within a tenth.
        self.assertGreater(ink(desktop), 5000)
        self.assertLess(abs(ink(web) - ink(desktop)), ink(desktop) / 10)

    def test_a_broken_glyph_file_leaves_the_text_to_the_face(self):
        # Fresh instances of the program, each given the face and one glyph
        # file: the whole one; one cut after its header, one whose font name
        # runs too long and one whose name holds a control character (each
        # refused); one whose sizes are all garbage (accepted, each size
        # refused when read); and one of the layout before the font's name
        # (accepted): the values view prints its rows every time, in about
        # the same ink, and its SVG names the font the file names, else the
        # face shipped with the page.
        self.metrics(self.resized, 1, self.resized[1])
        self.load()
        named, results = self.b.eval("""(async () => {
          const bytes = async (name) => new Uint8Array(await (await fetch(name)).arrayBuffer());
          const face = await bytes('orbela-font.ttf');
          const packed = new Blob([await bytes('orbela-glyphs.bin.gz')]).stream();
          const whole = new Uint8Array(await new Response(
            packed.pipeThrough(new DecompressionStream('gzip'))).arrayBuffer());
          const view = new DataView(whole.buffer);
          const nameBytes = view.getUint16(8, true);
          const name = new TextDecoder().decode(whole.slice(10, 10 + nameBytes));
          const characters = view.getUint16(10 + nameBytes, true);
          const table = 14 + nameBytes + 4 * characters;
          const sizes = view.getUint16(table - 2, true);
          const blocks = table + 8 * sizes;
          const garbage = whole.slice();
          garbage.fill(0xff, blocks);
          const tooLong = whole.slice();
          new DataView(tooLong.buffer).setUint16(8, 0xffff, true);
          const control = whole.slice();
          control[10] = 0x07;
          // The same glyphs without the name, each size's block then that
          // much nearer the start.
          const unnamed = new Uint8Array(whole.length - 2 - nameBytes);
          unnamed.set(whole.slice(0, 8));
          unnamed[3] = '3'.charCodeAt(0);
          unnamed.set(whole.slice(10 + nameBytes), 8);
          const moved = new DataView(unnamed.buffer);
          for (let k = 0; k < sizes; ++k) {
            const at = table - 2 - nameBytes + 8 * k + 2;
            moved.setUint32(at, moved.getUint32(at, true) - 2 - nameBytes, true);
          }
          const out = [];
          for (const glyphs of [whole, whole.slice(0, 40), tooLong, control, garbage, unnamed]) {
            const m = await OrbelaModule();
            const hand = (data, load) => {
              const at = m._malloc(data.length);
              m.HEAPU8.set(data, at);
              const ok = load(at, data.length);
              m._free(at);
              return ok;
            };
            hand(face, m._orbela_set_font);
            const ok = hand(glyphs, m._orbela_set_glyphs);
            m._orbela_start(30);
            m._orbela_resize(2, 331, 321, 1);
            m._orbela_redraw();
            const w = m._orbela_view_width(2), h = m._orbela_view_height(2);
            const at = m._orbela_view_rgba(2, 0, 0, w, h);
            const d = m.HEAPU8.subarray(at, at + w * h * 4);
            let ink = 0;
            for (let i = 0; i < d.length; i += 4)
              if (d[i] !== d[0] || d[i + 1] !== d[1] || d[i + 2] !== d[2]) ink++;
            const svgAt = m._orbela_figure(2, 331, 321, 0);
            const svg = new TextDecoder().decode(m.HEAPU8.slice(svgAt, svgAt + m._orbela_figure_size()));
            const families = [...new Set([...svg.matchAll(/ font-family="([^"]*)"/g)].map((f) => f[1]))];
            out.push([ok, ink, families]);
          }
          return [name, out];
        })()""", await_promise=True)
        self.assertGreater(len(named), 0)
        desktop = [f"'{named}', sans-serif"]
        shipped = ["'DejaVu Sans', sans-serif"]
        whole_ink = results[0][1]
        self.assertGreater(whole_ink, 500)
        self.assertEqual([(ok, families) for ok, _, families in results],
                         [(1, desktop), (0, shipped), (0, shipped), (0, shipped), (1, desktop),
                          (1, shipped)])
        for _, ink, _ in results[1:]:
            self.assertLess(abs(ink - whole_ink), whole_ink / 10)

    def tearDown(self):
        self.metrics(self.size, 1, self.size[1])
        super().tearDown()


def desktop_export(path, view, size, angle, functions, quadrant, projector):
    """The desktop program's --export of a state, in the page's language (its
    decimal comma included)."""
    import subprocess
    args = [DESKTOP, "--export", path, "--view", view, "--size", f"{size[0]}x{size[1]}",
            "--angle", str(angle)]
    if functions:
        args += ["--functions", ",".join(functions)]
    if quadrant:
        args.append("--quadrant")
    if projector:
        args.append("--high-contrast")
    subprocess.run(args, check=True, timeout=120, capture_output=True,
                   env=dict(os.environ, QT_QPA_PLATFORM="offscreen", LANG="pt_PT.UTF-8"))


def png_pixels(data):
    import io
    from PIL import Image
    return Image.open(io.BytesIO(data)).convert("RGB")


class Downloads(PageTest):
    """The figure as a file, SVG or PNG, from the page's own control: the same
    document and pixels as the desktop's export of the same state and size."""
    size = (1024, 768)
    figures = {"circle": ("circulo", "#export-view-circle"), "graph": ("grafico", "#export-view-graph"),
               "values": ("valores", "#export-view-values"), "all": ("vistas", "#export-view-all")}

    @classmethod
    def setUpClass(cls):
        import tempfile
        super().setUpClass()
        cls.folder = tempfile.mkdtemp(prefix="orbela-downloads-")
        # Each file under the name of its download's guid: no two ever clash.
        cls.b.call("Browser.setDownloadBehavior", behavior="allowAndName",
                   downloadPath=cls.folder, eventsEnabled=True)

    @classmethod
    def tearDownClass(cls):
        import shutil
        super().tearDownClass()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def downloaded(self, name):
        """The bytes of the download the page offered as `name`, once complete."""
        def done():
            self.b.pump()
            begun = [e["params"]["guid"] for e in self.b.events
                     if e["method"] == "Browser.downloadWillBegin"
                     and e["params"]["suggestedFilename"] == name]
            finished = {e["params"]["guid"] for e in self.b.events
                        if e["method"] == "Browser.downloadProgress"
                        and e["params"]["state"] == "completed"}
            return begun[-1] if begun and begun[-1] in finished else None
        guid = wait_for(done, f"the download {name}")
        with open(os.path.join(self.folder, guid), "rb") as f:
            return f.read()

    def offered(self):
        return [e["params"]["suggestedFilename"] for e in self.b.events
                if e["method"] == "Browser.downloadWillBegin"]

    def set_state(self, angle, functions, quadrant, projector):
        keys = {"sin": "s", "cos": "c", "tan": "t", "cot": "o"}
        self.load(f"?angle={angle}" + ("&high-contrast" if projector else ""))
        self.focus_view("circle")
        for f in functions:
            press(self.b, keys[f])
        if quadrant:
            press(self.b, "F2")
        want = sum(1 << i for i, f in enumerate(keys) if f in functions) + (16 if quadrant else 0)
        self.b.wait(f"orbelaStatus.state === '{angle}:{want}'")

    def click_download(self, view, form, size=None):
        self.b.click(*self.b.center_of("#export-open"))
        self.b.wait("document.getElementById('export-box').open")
        self.b.click(*self.b.center_of(self.figures[view][1]))
        self.b.click(*self.b.center_of(f"#export-format-{form}"))
        if size:
            self.b.click(*self.b.center_of("#export-size"))
            press(self.b, "a", modifiers=2)  # Ctrl+A: the typed size replaces the default
            self.b.type_text(f"{size[0]}x{size[1]}")
        self.b.click(*self.b.center_of("#export-ok"))
        self.b.wait("!document.getElementById('export-box').open")

    def assert_same_figure(self, view, form, page, desktop):
        if form == "svg":
            # The very same document, the name of the texts' font included.
            self.assertEqual(page.decode(), desktop.decode())
            return
        web, other = png_pixels(page), png_pixels(desktop)
        self.assertEqual(web.size, other.size)
        differing = [(i % web.size[0], i // web.size[0])
                     for i, (a, b) in enumerate(zip(web.getdata(), other.getdata())) if a != b]
        self.assertEqual(differing[:20], [])

    def test_each_view_and_form_as_the_desktop_exports_it(self):
        import tempfile
        if not os.access(DESKTOP, os.X_OK):
            self.skipTest(f"no desktop program at {DESKTOP}")
        cases = [  # angle, functions, quadrant, projector, size
            (30, ("sin", "cos"), False, False, (640, 480)),
            (-200, ("sin", "tan", "cot"), True, True, (500, 700)),
        ]
        for angle, functions, quadrant, projector, size in cases:
            self.set_state(angle, functions, quadrant, projector)
            shown = f"menos{-angle}" if angle < 0 else str(angle)
            for view in self.figures:
                with tempfile.TemporaryDirectory() as d:
                    svg_path = os.path.join(d, "figure.svg")
                    png_path = os.path.join(d, "figure.png")
                    desktop_export(svg_path, view, size, angle, functions, quadrant, projector)
                    desktop_export(png_path, view, size, angle, functions, quadrant, projector)
                    with open(svg_path, "rb") as f:
                        desktop_svg = f.read()
                    with open(png_path, "rb") as f:
                        desktop_png = f.read()
                for form, desktop in (("svg", desktop_svg), ("png", desktop_png)):
                    with self.subTest(angle=angle, view=view, form=form):
                        self.click_download(view, form, size)
                        page = self.downloaded(f"orbela-{self.figures[view][0]}-{shown}graus.{form}")
                        self.assert_same_figure(view, form, page, desktop)

    def test_by_keyboard_at_the_views_own_size(self):
        self.set_state(120, ("sin", "cos", "tan", "cot"), True, False)
        # A button a screen reader names.
        names = [n.get("name", {}).get("value") for n in
                 self.b.send("Accessibility.getFullAXTree")["nodes"]
                 if not n.get("ignored") and n.get("role", {}).get("value") == "button"]
        self.assertIn("Exportar figura", names)
        # From the menu bar, the next Tab: the control beside it.
        self.b.eval("document.getElementById('menu-file').focus(); true")
        self.b.wait("document.activeElement.id === 'menu-file'")
        press(self.b, "Tab")
        self.b.wait("document.activeElement.id === 'export-open'")
        press(self.b, "Enter")
        self.b.wait("document.getElementById('export-box').open"
                    " && document.activeElement.id === 'export-view-circle'")
        press(self.b, "ArrowDown")  # the graph
        self.b.wait("document.getElementById('export-view-graph').checked")
        press(self.b, "Tab")
        self.b.wait("document.activeElement.id === 'export-format-svg'")
        press(self.b, "ArrowDown")
        self.b.wait("document.getElementById('export-format-png').checked")
        press(self.b, "Tab")
        self.b.wait("document.activeElement.id === 'export-size'")
        # The size offered is the view's own on the page, in device pixels.
        width, height = self.b.eval("(() => { const c = document.querySelector('#graph canvas');"
                                    " return [c.width, c.height]; })()")
        self.assertEqual(self.b.eval("document.getElementById('export-size').value"),
                         f"{width}x{height}")
        press(self.b, "Enter")
        self.b.wait("!document.getElementById('export-box').open")
        png = self.downloaded("orbela-grafico-120graus.png")
        if os.access(DESKTOP, os.X_OK):
            import tempfile
            with tempfile.TemporaryDirectory() as d:
                state = ((width, height), 120, ("sin", "cos", "tan", "cot"), True, False)
                desktop_export(os.path.join(d, "graph.png"), "graph", *state)
                with open(os.path.join(d, "graph.png"), "rb") as f:
                    self.assert_same_figure("graph", "png", png, f.read())
        self.assertEqual(focused_id(self.b), "export-open")

    def test_a_bad_size_is_refused_in_the_users_words(self):
        self.set_state(45, ("sin",), False, False)
        for typed in ("10x10", "800x9000", "abc", "800 600", "<b>1</b>x2"):
            with self.subTest(typed=typed):
                self.b.click(*self.b.center_of("#export-open"))
                self.b.wait("document.getElementById('export-box').open")
                self.b.click(*self.b.center_of("#export-size"))
                press(self.b, "a", modifiers=2)
                self.b.type_text(typed)
                press(self.b, "Enter")
                self.b.wait("!document.getElementById('export-problem').hidden")
                self.assertEqual(
                    self.b.eval("document.getElementById('export-problem').textContent"),
                    f"tamanho inválido: «{typed}» (largura x altura em pixels, cada uma de 16 a"
                    " 8192, por exemplo 800x600)")
                self.assertEqual(self.b.eval("document.querySelectorAll('#export-problem *').length"), 0)
                self.assertTrue(self.b.eval("document.getElementById('export-box').open"))
                press(self.b, "Escape")
                self.b.wait("!document.getElementById('export-box').open")
        # Then a good one: the only file offered all along.
        self.click_download("values", "svg", (320, 240))
        self.downloaded("orbela-valores-45graus.svg")
        self.assertEqual(self.offered(), ["orbela-valores-45graus.svg"])
        self.assertEqual(angle(self.b), 45)


class DownloadsInEnglish(PageTest):
    lang = "en-GB"

    def test_the_download_in_english(self):
        self.load()
        texts = ("(() => { const t = (id) => document.getElementById(id).textContent;"
                 " return [t('export-open'), t('export-title'), t('export-view-legend'),"
                 " ...[...document.querySelectorAll('#export-box label > span')].map((s) => s.textContent),"
                 " t('export-format-legend'), t('export-size-label'), t('export-ok'),"
                 " t('export-cancel')]; })()")
        self.assertEqual(self.b.eval(texts), [
            "Export figure", "Export figure", "View", "Circle", "Graph", "Values",
            "All three views", "Format", "Size in pixels (width x height)", "Download", "Cancel"])
        self.b.click(*self.b.center_of("#export-open"))
        self.b.wait("document.getElementById('export-box').open")
        self.b.click(*self.b.center_of("#export-size"))
        press(self.b, "a", modifiers=2)
        self.b.type_text("9x9")
        press(self.b, "Enter")
        self.b.wait("!document.getElementById('export-problem').hidden")
        self.assertEqual(self.b.eval("document.getElementById('export-problem').textContent"),
                         'invalid size: "9x9" (width x height in pixels, each from 16 to 8192,'
                         ' for example 800x600)')
        press(self.b, "Escape")
        self.b.wait("!document.getElementById('export-box').open")


class DownloadsInBrazilianPortuguese(PageTest):
    lang = "pt-BR"

    def test_the_download_in_brazilian_portuguese(self):
        self.load()
        self.assertEqual(self.b.eval("document.getElementById('export-ok').textContent"), "Baixar")
        self.assertEqual(self.b.eval("document.querySelector('#export-view-all + span').textContent"),
                         "As três visualizações")
def outside_labels(view, web, desktop):
    """The pixels where two images of a view differ, but for the graph's two
    labels, whose glyphs come from another rasteriser on the desktop."""
    w, h = web.size
    box = (0, 0, 0.25 * w, 0.22 * h) if view == "graph" else (0, 0, 0, 0)
    return [(i % w, i // w) for i, (a, b) in enumerate(zip(web.getdata(), desktop.getdata()))
            if a != b and not (box[0] <= i % w < box[2] and box[1] <= i // w < box[3])]


def unlike(view, web, desktop):
    """outside_labels, but for the pixels where one image shows the background
    and the other the erase colour drawn over it: what is left there depends
    on what each drawing erased before."""
    faint = {(0, 128, 128), (0, 127, 127)}
    return [p for p in outside_labels(view, web, desktop)
            if {web.getpixel(p), desktop.getpixel(p)} != faint]


def window_state(b, view):
    return b.eval(f"document.getElementById('{view}-window').dataset.state")


def rect_of_window(b, view):
    return b.rect_of(f"#{view}-window")


class ViewWindows(PageTest):
    """Each view's title-bar buttons and the "Vísivel" items, by keyboard."""

    def open_visible_item(self, item):
        press(self.b, "v", modifiers=1)
        self.b.wait("document.activeElement.id === 'menu-comma'")
        for _ in range(("comma", "sh_cir", "sh_gra", "sh_val").index(item)):
            press(self.b, "ArrowDown")
        self.b.wait(f"document.activeElement.id === 'menu-{item}'")
        press(self.b, "Enter")

    def test_minimise_leaves_the_place_empty_and_the_menu_shows_the_view_again(self):
        items = {"circle": "sh_cir", "graph": "sh_gra", "values": "sh_val"}
        for view, item in items.items():
            with self.subTest(view=view):
                self.load("?angle=30")
                self.focus_view(view)
                press(self.b, "s")
                self.b.wait("orbelaStatus.drawn === '30:1'")
                others = {v: rect_of_window(self.b, v) for v in items if v != view}
                home = rect_of_window(self.b, view)
                # From the view, Tab reaches its title bar's first button.
                press(self.b, "Tab")
                self.b.wait(f"document.activeElement.matches('#{view}-window .minimise')")
                self.assertEqual(self.b.eval("document.activeElement.getAttribute('aria-label')"),
                                 "Minimizar")
                press(self.b, "Enter")
                self.b.wait(f"document.getElementById('{view}-window').dataset.state === 'minimised'")
                self.assertFalse(self.b.eval(f"document.querySelector('#{view} canvas').checkVisibility()"))
                self.assertEqual(self.b.eval("document.activeElement.getAttribute('aria-label')"),
                                 "Restaurar")
                # The others keep their places; the title bar alone lies at the foot.
                for v, r in others.items():
                    self.assertEqual(rect_of_window(self.b, v), r, v)
                views = self.b.rect_of("#views")
                small = rect_of_window(self.b, view)
                self.assertLess(small[3], 30)
                self.assertAlmostEqual(small[1] + small[3], views[1] + views[3], delta=3)
                # The angle changes meanwhile; brought back, the view shows it,
                # drawn whole as the desktop draws it.
                self.focus_view(next(iter(others)))
                press(self.b, "ArrowRight")
                wait_angle(self.b, 31)
                # The menu item is a plain command, as on the desktop: no check mark.
                self.assertIsNone(self.b.eval(
                    f"document.getElementById('menu-{item}').getAttribute('aria-checked')"))
                self.open_visible_item(item)
                self.b.wait(f"document.getElementById('{view}-window').dataset.state === 'normal'"
                            f" && document.activeElement.id === '{view}'")
                self.assertEqual(rect_of_window(self.b, view), home)
                self.b.wait("orbelaStatus.drawn === '31:1'"
                            " && orbelaStatus.drawnWindows === orbelaStatus.windows")
                if view == "values":
                    self.assertGreater(self.b.eval(Values.ink, await_promise=True), 100)
                    self.assertIn("α= 31 °=0,17222222π rad", rows(self.b))
                elif os.access(DESKTOP, os.X_OK):
                    web = SamePixels.canvas_image(self, view)
                    desktop = SamePixels.export(self, view, web.size, 1, 31, ("sin",), False, False)
                    self.assertEqual(unlike(view, web, desktop), [])

    def test_close_minimises_and_maximise_fills_the_area(self):
        self.load()
        views = self.b.rect_of("#views")
        for view in ("circle", "graph"):
            with self.subTest(view=view):
                home = rect_of_window(self.b, view)
                self.focus_view(view)
                press(self.b, "Tab")
                press(self.b, "Tab")
                self.b.wait(f"document.activeElement.matches('#{view}-window .maximise')")
                self.assertEqual(self.b.eval("document.activeElement.getAttribute('aria-label')"),
                                 "Maximizar")
                press(self.b, "Enter")
                self.b.wait(f"document.getElementById('{view}-window').dataset.state === 'maximised'")
                big = rect_of_window(self.b, view)
                for got, want in zip(big, (views[0] + 2, views[1] + 2, views[2] - 4, views[3] - 4)):
                    self.assertAlmostEqual(got, want, delta=1)
                # Drawn again at its new size, in device pixels.
                self.b.wait(f"document.querySelector('#{view} canvas').width === Math.round("
                            f"document.querySelector('#{view} canvas').getBoundingClientRect().width)")
                self.assertEqual(self.b.eval("document.activeElement.getAttribute('aria-label')"),
                                 "Restaurar")
                press(self.b, "Enter")
                self.b.wait(f"document.getElementById('{view}-window').dataset.state === 'normal'")
                self.assertEqual(rect_of_window(self.b, view), home)
                press(self.b, "Tab")
                self.b.wait(f"document.activeElement.matches('#{view}-window .close')")
                press(self.b, "Enter")
                self.b.wait(f"document.getElementById('{view}-window').dataset.state === 'minimised'")
        # The values view's border is fixed: no maximise button.
        self.assertEqual(self.b.eval("document.querySelectorAll('#values-window .maximise').length"), 0)

    def test_comando_lays_every_view_out_at_home(self):
        self.load()
        homes = {v: rect_of_window(self.b, v) for v in ("circle", "values", "graph")}
        self.b.click(*self.b.center_of("#circle-window .minimise"))
        self.b.click(*self.b.center_of("#graph-window .maximise"))
        self.b.wait("orbelaStatus.windows === 'circle:minimised values:normal graph:maximised'")
        self.open_visible_item("comma")
        self.b.wait("orbelaStatus.windows === 'circle:normal values:normal graph:normal'"
                    " && document.getElementById('commandbar').hidden")
        self.open_visible_item("comma")
        self.b.wait("!document.getElementById('commandbar').hidden")
        for v, r in homes.items():
            self.b.wait(f"JSON.stringify({json.dumps(r)}) === JSON.stringify((() => {{ const r ="
                        f" document.getElementById('{v}-window').getBoundingClientRect();"
                        " return [r.left, r.top, r.width, r.height]; })())", f"{v} at home")

    def test_the_title_bars_in_the_accessibility_tree(self):
        self.load()
        self.b.click(*self.b.center_of("#graph-window .minimise"))
        self.b.wait("document.getElementById('graph-window').dataset.state === 'minimised'")

        by_id = {}

        def names():
            nodes = self.b.send("Accessibility.getFullAXTree")["nodes"]
            by_id.clear()
            by_id.update({n["nodeId"]: n for n in nodes})
            out = {}
            for n in nodes:
                if n.get("ignored") or n.get("role", {}).get("value") != "group":
                    continue
                name = n.get("name", {}).get("value", "")
                out[name] = buttons(n)
            return out

        def buttons(n):
            found = []
            for c in n.get("childIds", []):
                child = by_id.get(c)
                if not child:
                    continue
                if child.get("role", {}).get("value") == "button":
                    found.append(child.get("name", {}).get("value"))
                else:
                    found += buttons(child)
            return found
        want = {"Círculo": ["Minimizar", "Maximizar", "Fechar"], "Valores": ["Minimizar", "Fechar"],
                "Grafico": ["Restaurar", "Maximizar"]}
        got = wait_for(lambda: (lambda n: n if all(n.get(k) == v for k, v in want.items()) else None)(names()),
                       "the title bars' buttons")
        self.assertTrue(got)


class LessonDriver(PageTest):
    """The lesson, from its item in "Comando" (hidden as on the desktop; the test
    shows it, as the desktop's tests build the program with it shown), by
    keyboard alone."""
    size = (1024, 768)
    box_text = "document.getElementById('message-text').textContent"

    def start_lesson(self, query):
        self.load(query)
        self.start_lesson_here()

    def next_box(self, text):
        self.b.wait(f"document.getElementById('message-box').open && {self.box_text} === {json.dumps(text)}",
                    f"the box {text!r}")
        self.assertEqual(focused_id(self.b), "message-ok")

    def ok(self):
        press(self.b, "Enter")
        self.b.wait("!document.getElementById('message-box').open")

    def start_lesson_here(self):
        self.assertFalse(self.b.eval("document.getElementById('menu-tutor').checkVisibility()"))
        self.b.eval("(() => { const i = document.getElementById('menu-tutor');"
                    " i.parentElement.hidden = false; i.removeAttribute('aria-disabled'); })()")
        press(self.b, "c", modifiers=1)
        self.b.wait("document.activeElement.id === 'menu-mais1'")
        press(self.b, "End")
        self.b.wait("document.activeElement.id === 'menu-tutor'")
        press(self.b, "Enter")
        self.b.wait("orbelaStatus.lesson === 'on'")

    def check_reset_and_usable(self, kept_flags=0):
        self.b.wait("orbelaStatus.lesson === 'off'")
        self.assertEqual(self.b.eval("orbelaStatus.state"), f"0:{kept_flags}")
        self.assertEqual(self.b.eval("orbelaStatus.windows"),
                         "circle:normal values:normal graph:normal")
        self.assertEqual(self.b.eval("document.querySelectorAll('[role=menubar] [aria-disabled=true]:not("
                                     "#menu-tutor)').length + document.querySelectorAll("
                                     "'#buttons button:disabled').length"), 0)
        self.focus_view("graph")
        press(self.b, "ArrowUp")
        wait_angle(self.b, 10)
        self.b.click(*self.b.center_of("#Command3D2"))
        wait_angle(self.b, 11)


class Lesson(LessonDriver):
    def test_the_lesson_from_its_item_to_its_end(self):
        self.start_lesson("?angle=100")
        # Locked: the five menus, the angle item, the eleven buttons.
        for name in ("file", "fun", "vis", "commb", "ZZZ3", "angolo"):
            self.assertEqual(self.b.eval(f"document.getElementById('menu-{name}')"
                                         ".getAttribute('aria-disabled')"), "true", name)
        self.assertEqual(self.b.eval("[...document.querySelectorAll('#buttons button')]"
                                     ".filter(b => b.disabled).length"), 11)
        self.next_box("no quadro das valores pode-se ver que 45O e igual a pi / 4")
        self.assertEqual(self.b.eval("orbelaStatus.state"), "45:0")
        self.assertIn("α= 45 °=0,25π rad", rows(self.b))
        self.check_as_desktop("circle", ())
        self.ok()
        self.next_box("O sines deste valor e 0.7071 ")
        self.assertTrue(checked(self.b, "ch_sen"))
        self.assertTrue([r for r in rows(self.b) if r.startswith("Sen(α) =0,7071")])
        self.ok()
        self.next_box("O cosines deste valor tambem e 0.7071 \n isto implica que no gafico as"
                      " linhas se cruza\nvamos ver")
        self.assertTrue(checked(self.b, "ch_cos"))
        self.check_as_desktop("graph", ("sin", "cos"))
        self.ok()
        self.next_box("O circulo preto indica o ponto \nem que o sinus e o cosinu sao iqual")
        self.assertEqual(window_state(self.b, "graph"), "maximised")
        self.check_crossing_circle()
        self.ok()
        self.b.wait("document.getElementById('question-box').open")
        self.assertEqual(self.b.eval("document.getElementById('question-title').textContent"), "questao")
        self.assertEqual(self.b.eval("document.getElementById('question-text').textContent"),
                         "Sabes indicar mais pontos em que \no sinus e o cosinu sao iqual?")
        self.assertEqual(focused_id(self.b), "question-yes")
        # A modal dialog for a screen reader, named by its title, with the
        # question as its description.
        dialog = wait_for(lambda: next((n for n in self.b.send("Accessibility.getFullAXTree")["nodes"]
                                        if not n.get("ignored")
                                        and n.get("role", {}).get("value") == "dialog"), None),
                          "the question as a dialog")
        self.assertEqual(dialog.get("name", {}).get("value"), "questao")
        self.assertEqual(" ".join(dialog.get("description", {}).get("value", "").split()),
                         "Sabes indicar mais pontos em que o sinus e o cosinu sao iqual?")
        self.assertIn({"name": "modal", "value": {"type": "boolean", "value": True}},
                      dialog.get("properties", []))
        press(self.b, "Enter")  # "Sim"
        self.b.wait("document.getElementById('input-box').open")
        self.assertEqual(self.b.eval("document.getElementById('input-title').textContent"), "Orbela ")
        self.assertEqual(self.b.eval("document.getElementById('input-prompt').textContent"),
                         "qual e o valor de x em que isto se acontese")
        self.assertEqual(self.b.eval("document.getElementById('input-text').value"), "")
        self.b.type_text("225")
        press(self.b, "Enter")
        self.next_box("Correcto. O valor  225 prertence \nau dominio de {sin(x) = cos(x)}. Todos os"
                      " valores visiveis\nno grafico que pertencem a edte dominio sao")
        self.ok()
        self.check_reset_and_usable()

    def check_as_desktop(self, view, functions):
        """A view under a box of the lesson as the desktop draws it at 45
        degrees."""
        if not os.access(DESKTOP, os.X_OK):
            self.skipTest(f"no desktop program at {DESKTOP}")
        self.b.wait("orbelaStatus.drawn === orbelaStatus.state"
                    " && orbelaStatus.drawnWindows === orbelaStatus.windows")
        web = SamePixels.canvas_image(self, view)
        desktop = SamePixels.export(self, view, web.size, 1, 45, functions, False, False)
        self.assertEqual(unlike(view, web, desktop), [])

    def check_crossing_circle(self):
        """The maximised graph as the desktop draws it at that size, with the
        lesson's black circle round the crossing at 45 degrees and nothing
        else changed; the box does not hide it."""
        if not os.access(DESKTOP, os.X_OK):
            self.skipTest(f"no desktop program at {DESKTOP}")
        self.b.wait("orbelaStatus.drawn === orbelaStatus.state"
                    " && orbelaStatus.drawnWindows === orbelaStatus.windows")
        web = SamePixels.canvas_image(self, "graph")
        desktop = SamePixels.export(self, "graph", web.size, 1, 45, ("sin", "cos"), False, False)
        w, h = web.size
        cx, cy = (45 + 360) / 720 * w, (-106 + 500) / 1000 * h
        r = 12 / 720 * w
        ring = (cx - r - 4, cy - r - 4, cx + r + 4, cy + r + 4)
        labels = (0, 0, 0.25 * w, 0.22 * h)
        inside = lambda x, y, box: box[0] <= x < box[2] and box[1] <= y < box[3]  # noqa: E731
        differing = [(i % w, i // w) for i, (a, b) in enumerate(zip(web.getdata(), desktop.getdata()))
                     if a != b]
        self.assertEqual([p for p in differing if not inside(*p, ring) and not inside(*p, labels)], [])
        circle = [p for p in differing if inside(*p, ring)]
        self.assertGreater(len(circle), 2 * r)
        self.assertEqual({web.getpixel(p) for p in circle}, {(0, 0, 0)})
        # On the screen, the box lies clear of the circle.
        canvas = self.b.rect_of("#graph canvas")
        box = self.b.rect_of("#message-box")
        scale = canvas[2] / w
        x0, y0 = canvas[0] + ring[0] * scale, canvas[1] + ring[1] * scale
        x1, y1 = canvas[0] + ring[2] * scale, canvas[1] + ring[3] * scale
        self.assertTrue(box[0] >= x1 or box[0] + box[2] <= x0 or box[1] >= y1 or box[1] + box[3] <= y0,
                        (box, (x0, y0, x1, y1)))

    def test_no_answer_and_escape_midway(self):
        # "Não": the message that asks for nothing; the tangent goes off, the
        # first-quadrant mode stays.
        self.load("?angle=100")
        self.focus_view("circle")
        press(self.b, "t")
        press(self.b, "F2")
        self.b.wait("orbelaStatus.state === '100:20'")
        self.start_lesson_here()
        for text in ("no quadro das valores pode-se ver que 45O e igual a pi / 4",
                     "O sines deste valor e 0.7071 ",
                     "O cosines deste valor tambem e 0.7071 \n isto implica que no gafico as"
                     " linhas se cruza\nvamos ver",
                     "O circulo preto indica o ponto \nem que o sinus e o cosinu sao iqual"):
            self.next_box(text)
            self.ok()
        self.b.wait("document.getElementById('question-box').open")
        press(self.b, "Tab")
        self.b.wait("document.activeElement.id === 'question-no'")
        press(self.b, "Enter")
        self.next_box("o valor que foi pedido era un valor no\ndominio de {sin(x) = cos(x)}. Todos os"
                      " valores visiveis\nno grafico que pertencem a edte dominio sao")
        self.ok()
        self.check_reset_and_usable(kept_flags=16)

        # Escape in the second box: the lesson ends there, as after its end.
        self.start_lesson("?angle=100")
        self.next_box("no quadro das valores pode-se ver que 45O e igual a pi / 4")
        self.ok()
        self.next_box("O sines deste valor e 0.7071 ")
        press(self.b, "Escape")
        self.check_reset_and_usable()
        self.assertFalse(self.b.eval("document.querySelector('dialog[open]')"))

        # Escape while it pauses (or, on a slow machine, in the box after the
        # pause): the same end.
        self.start_lesson("?angle=100")
        self.next_box("no quadro das valores pode-se ver que 45O e igual a pi / 4")
        press(self.b, "Enter")
        press(self.b, "Escape")
        self.check_reset_and_usable()
        self.assertFalse(self.b.eval("document.querySelector('dialog[open]')"))
    def test_the_rotation_stands_still_under_the_lesson_and_goes_on_after_it(self):
        self.load("?angle=100&speed=200")
        press(self.b, "c", modifiers=1)
        self.b.wait("document.activeElement.id === 'menu-mais1'")
        press(self.b, "End")
        self.b.wait("document.activeElement.id === 'menu-demo'")
        press(self.b, "Enter")
        self.b.wait("Number(orbelaStatus.angle) > 110", "the rotation going")
        self.start_lesson_here()
        self.next_box("no quadro das valores pode-se ver que 45O e igual a pi / 4")
        self.ok()
        # Two seconds of pause at 200 degrees a second: a turning angle would
        # have left 45 far behind.
        self.next_box("O sines deste valor e 0.7071 ")
        self.assertEqual(self.b.eval("orbelaStatus.state"), "45:33")
        press(self.b, "Escape")
        self.b.wait("orbelaStatus.lesson === 'off'")
        self.b.wait("Number(orbelaStatus.angle) > 10", "the rotation going on from 0")


class EnglishLesson(LessonDriver):
    lang = "en-GB"

    def test_the_lesson_in_english(self):
        self.start_lesson("?angle=0")
        for text in ("the values window shows that 45° equals pi / 4",
                     "The sine of this value is 0.7071 ",
                     "The cosine of this value is also 0.7071 \n which means that the lines cross in"
                     " the graph\nlet's see",
                     "The black circle marks the point \nwhere the sine and the cosine are equal"):
            self.next_box(text)
            self.ok()
        self.b.wait("document.getElementById('question-box').open")
        self.assertEqual(self.b.eval("document.getElementById('question-title').textContent"), "Question")
        self.assertEqual(self.b.eval("document.getElementById('question-text').textContent"),
                         "Can you name more points where \nthe sine and the cosine are equal?")
        self.assertEqual(self.b.eval("[...document.querySelectorAll('#question-box button')]"
                                     ".map(b => b.textContent)"), ["Yes", "No"])
        press(self.b, "Enter")
        self.b.wait("document.getElementById('input-box').open")
        self.assertEqual(self.b.eval("document.getElementById('input-prompt').textContent"),
                         "what is the value of x where this happens")
        self.b.type_text("45.5")
        press(self.b, "Enter")
        self.next_box("That is not correct. The value 45.5 does not belong \nto the solution set of"
                      " {sin(x) = cos(x)}. All the values visible\non the graph that belong to this"
                      " set are where the two curves cross.")
        self.ok()
        self.check_reset_and_usable()


class Parameters(PageTest):
    def test_hostile_parameters_are_refused_and_the_defaults_kept(self):
        cases = [
            ("?angle=abc", "angle=abc"), ("?speed=0", "speed=0"), ("?angle=400", "angle=400"),
            ("?speed=1001", "speed=1001"), ("?angle=1e2", "angle=1e2"),
            ("?angle=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E", "angle=<img src=x onerror=alert(1)>"),
            ("?%3Cb%3Ebold%3C%2Fb%3E=1", "<b>bold</b>"),
        ]
        for query, shown in cases:
            with self.subTest(query=query):
                self.load(query)
                text = self.b.eval("document.getElementById('problems').textContent")
                self.assertIn(shown, text)
                self.assertTrue(text.startswith("Parâmetro inválido no endereço: "))
                self.assertEqual(self.b.eval("document.querySelectorAll('#problems *').length"), 0)
                self.assertEqual(angle(self.b), 0)
        self.load("?angle=-45&speed=30")
        self.assertTrue(self.b.eval("document.getElementById('problems').hidden"))
        self.assertEqual(angle(self.b), -45)

    def test_content_security_policy_refuses_outside_files(self):
        self.load()
        self.b.eval("window.refused = []; document.addEventListener('securitypolicyviolation',"
                    " e => refused.push(e.blockedURI)); const s = document.createElement('script');"
                    " s.src = 'https://example.invalid/x.js'; document.head.append(s); true")
        self.b.wait("refused.length > 0", "the outside script refused")

    def test_content_security_policy_refuses_inline_text_not_of_the_page(self):
        # The page's own style and first script are inside index.html, each
        # allowed by its hash: any other inline script or style is refused.
        self.load()
        self.b.eval("""window.refused = []; document.addEventListener('securitypolicyviolation',
          (e) => refused.push(e.effectiveDirective));
          const s = document.createElement('script'); s.textContent = 'window.ran = 1;';
          document.head.append(s);
          const st = document.createElement('style'); st.textContent = 'body { background: red; }';
          document.head.append(st); true""")
        self.b.wait("refused.includes('script-src-elem') && refused.includes('style-src-elem')",
                    "the inline script and style refused")
        self.assertFalse(self.b.eval("'ran' in window"))
        self.assertEqual(self.b.eval("getComputedStyle(document.body).backgroundColor"),
                         "rgb(128, 128, 128)")


class Start(PageTest):
    def test_before_its_first_frame_the_page_fetches_only_the_program_and_its_glyphs(self):
        # Every file fetched before the first frame queues with the others
        # on the server's few connections: the page's style and scripts are
        # inside it, and only the WebAssembly, the desktop's glyphs and the
        # face are fetched (the browser fetches the manifest and the icon for
        # itself). Nothing from a cache: the network, as on a first visit.
        self.b.send("Network.setCacheDisabled", cacheDisabled=True)
        self.b.send("Network.setBypassServiceWorker", bypass=True)
        try:
            self.load()
            names = self.b.eval("""(() => {
              const first = Number(document.body.dataset.firstFrame);
              return performance.getEntriesByType('resource')
                .filter((e) => e.startTime < first)
                .map((e) => new URL(e.name).pathname.split('/').pop())
                .filter((n) => n !== 'manifest.webmanifest' && n !== 'app-scalable.svg').sort(); })()""")
            self.assertEqual(names, ["orbela-font.ttf", "orbela-glyphs.bin.gz", "orbela.wasm"])
        finally:
            self.b.send("Network.setCacheDisabled", cacheDisabled=False)
            self.b.send("Network.setBypassServiceWorker", bypass=False)


class Offline(PageTest):
    def test_reload_without_the_server(self):
        self.load("?angle=20")
        self.b.wait("document.body.dataset.offline === '1'", "the service worker ready")
        # Under the service worker's control, then without any server at all.
        self.load("?angle=20")
        self.b.wait("!!navigator.serviceWorker.controller")
        # Every file the page fetched as it started is in the service worker's
        # cache (the glyphs among them, which the face would stand in for).
        self.b.wait("orbelaStatus.drawn === orbelaStatus.state")
        missing = self.b.eval("""(async () => {
          const paths = new Set(performance.getEntriesByType('resource').map((e) => new URL(e.name))
            .filter((u) => u.origin === location.origin).map((u) => u.pathname));
          const out = [];
          for (const p of paths) if (!(await caches.match(p, {ignoreSearch: true}))) out.push(p);
          return out;
        })()""", await_promise=True)
        self.assertEqual(missing, [])
        self.server.stop()
        try:
            self.b.send("Page.reload")
            self.b.wait("document.readyState === 'complete' && document.body?.dataset.ready === '1'",
                        "the page started offline")
            self.assertEqual(angle(self.b), 20)
            # The face came from the cache too: the values view printed its rows.
            self.b.wait(f"{Values.ink}.then((n) => n > 100)", "the rows printed", await_promise=True)
        finally:
            self.__class__.server = Server(SITE)


class PackedGlyphs(PageTest):
    def test_glyphs_sent_with_content_encoding_gzip_print_the_same(self):
        # A server may send the packed glyphs as gzip-encoded: the browser
        # unpacks them then, and the page prints the same pixels.
        self.load("?angle=30")
        self.b.wait("orbelaStatus.drawn === orbelaStatus.state")
        plain = pixel_sum(self.b, "values")
        encoding = Server(SITE, headers=lambda path: {"Content-Encoding": "gzip"}
                          if path.endswith(".gz") else {})
        try:
            self.b.open(encoding.url("?angle=30"))
            self.b.wait("orbelaStatus.drawn === orbelaStatus.state")
            self.assertTrue(self.b.eval(
                "(() => { const e = performance.getEntriesByType('resource')"
                ".find((r) => r.name.endsWith('orbela-glyphs.bin.gz'));"
                " return e.decodedBodySize > e.encodedBodySize; })()"), "sent gzip-encoded")
            self.assertEqual(pixel_sum(self.b, "values"), plain)
        finally:
            encoding.stop()


class English(PageTest):
    lang = "en-GB"

    def test_texts_in_english(self):
        self.load()
        self.assertEqual(self.b.eval("document.getElementById('menu-fun').textContent"), "Functions")
        self.assertEqual(self.b.eval("document.getElementById('menu-ch_sen').textContent"), "Sine")
        self.assertEqual(self.b.eval("document.getElementById('menu-mais1').textContent"),
                         "Plus 1°")
        self.assertTrue(self.b.eval("document.getElementById('announce').textContent"
                                    ".startsWith('Angle 0 degrees')"))
        press(self.b, "f", modifiers=1)
        self.b.wait("document.activeElement.id === 'menu-ch_sen'")
        self.b.click(*self.b.center_of("#Command3D11"))
        self.b.wait("document.getElementById('confirm-box').open")
        self.assertEqual(self.b.eval("document.getElementById('confirm-text').textContent"),
                         "Do you really want to quit?")
        # Only the texts of its language.
        self.assertEqual(fetched(self.b, "texts"), ["texts-en.json"])


class Brazilian(PageTest):
    lang = "pt-BR"

    def test_texts_in_brazilian_portuguese(self):
        self.load()
        self.assertEqual(self.b.eval("document.getElementById('menu-min10').textContent"),
                         "Menos dez")
        self.assertEqual(self.b.eval("document.getElementById('menu-demo').textContent"),
                         "Demonstração")
        self.assertEqual(fetched(self.b, "texts"), ["texts-pt_BR.json"])
        self.b.click(*self.b.center_of("#Command3D10"))
        self.b.wait("document.getElementById('help-frame').contentDocument?.location.href"
                    ".endsWith('talmor_pt_BR.html')")


class OtherLanguage(PageTest):
    lang = "de-DE"

    def test_a_language_without_translation_shows_the_programs_own_texts(self):
        self.load()
        self.assertEqual(self.b.eval("document.getElementById('menu-min10').textContent"),
                         "Menus dez")
        self.assertEqual(self.b.eval("document.getElementById('menu-demo').textContent"),
                         "Demostrção")
        self.assertEqual(fetched(self.b, "texts"), [])


class Layout(PageTest):
    size = (1920, 1080)
    scale = 2

    def test_home_layout_and_device_pixels(self):
        self.load()
        c = self.b.rect_of("#circle")
        v = self.b.rect_of("#values")
        g = self.b.rect_of("#graph")
        self.assertAlmostEqual(c[2] / (c[2] + v[2]), 2 / 3, delta=0.01)
        self.assertLess(c[0], v[0])
        self.assertAlmostEqual(v[0], g[0], delta=1)
        self.assertLess(v[1], g[1])
        # The canvas holds device pixels: twice the CSS pixels on this screen.
        self.assertEqual(self.b.eval("devicePixelRatio"), 2)
        self.b.wait("(() => { const c = document.querySelector('#circle canvas');"
                    " return c.width === Math.round(c.getBoundingClientRect().width * 2); })()",
                    "canvas at twice the CSS pixels")

    def test_the_angle_item_keeps_one_box_that_holds_every_caption(self):
        # The item is sized once, for the widest caption, so that a new angle
        # lays out nothing around it: every caption must fit that box, and the
        # box must stand as high as the other items of the bar.
        item = "document.getElementById('menu-angolo')"
        measure = (f"(() => {{ const i = {item}, s = getComputedStyle(i), t = document.createRange();"
                   " t.selectNodeContents(i); const r = t.getBoundingClientRect(),"
                   " b = i.getBoundingClientRect();"
                   " return {box: [b.width, b.height], text: [r.left - b.left - parseFloat(s.paddingLeft),"
                   " b.right - parseFloat(s.paddingRight) - r.right, r.top - b.top, b.bottom - r.bottom],"
                   " other: document.getElementById('menu-fun').getBoundingClientRect().height,"
                   " caption: i.textContent}; })()")
        steps = [("PageDown", -90), ("PageDown", -180), ("PageDown", -270), ("PageDown", -360),
                 ("Home", 180), ("PageUp", 270), ("PageUp", 360)]
        for width, height, scale, mobile in ((1920, 1080, 2, False), (412, 915, 2.625, True)):
            with self.subTest(screen=f"{width}x{height}"):
                self.b.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                            deviceScaleFactor=scale, mobile=mobile)
                try:
                    self.load()
                    self.b.wait(f"getComputedStyle({item}).contain === 'strict'", "the item's box held")
                    first = self.b.eval(measure)
                    self.focus_view("circle")
                    for key, after in steps:
                        press(self.b, key)
                        wait_angle(self.b, after)
                        self.b.wait("orbelaStatus.drawn === orbelaStatus.state")
                        m = self.b.eval(measure)
                        self.assertEqual(m["caption"], f"Ângulo = {after:3d}" if after < 0 else f"Ângulo =  {after}")
                        self.assertEqual(m["box"], first["box"], after)
                        self.assertTrue(all(edge >= 0 for edge in m["text"]), (after, m))
                        self.assertAlmostEqual(m["box"][1], m["other"], delta=0.01)
                finally:
                    self.b.send("Emulation.setDeviceMetricsOverride", width=1920, height=1080,
                                deviceScaleFactor=0, mobile=False)

    def test_narrow_portrait_screen_stacks_the_views(self):
        self.b.send("Emulation.setDeviceMetricsOverride", width=412, height=915,
                    deviceScaleFactor=2.625, mobile=True)
        try:
            self.load()
            c = self.b.rect_of("#circle")
            v = self.b.rect_of("#values")
            g = self.b.rect_of("#graph")
            self.assertLess(c[1] + c[3], v[1] + 1)
            self.assertLess(v[1] + v[3], g[1] + 1)
            self.assertAlmostEqual(c[2], v[2], delta=1)
        finally:
            self.b.send("Emulation.setDeviceMetricsOverride", width=1920, height=1080,
                        deviceScaleFactor=0, mobile=False)


def run_side_by_side(site, processes):
    """The suite in `processes` processes at a time, each with its own server
    and browser: a test waiting on its browser leaves the cores to the
    others. A process runs one class, or one test of a class of five tests
    or more (those take longest: split, none of them ends alone at the end);
    those tests first, then the classes, the larger first. Each report is
    printed whole when its process ends; true when every one passed."""
    import re
    import subprocess
    import threading
    import time
    loader = unittest.TestLoader()
    module = sys.modules[__name__]
    classes = {name: loader.getTestCaseNames(getattr(module, name)) for name in dir(module)
               if isinstance(getattr(module, name), type)
               and issubclass(getattr(module, name), unittest.TestCase)
               and loader.getTestCaseNames(getattr(module, name))}
    split = [f"{name}.{test}" for name, tests in classes.items() if len(tests) >= 5
             for test in tests]
    whole = sorted((name for name, tests in classes.items() if len(tests) < 5),
                   key=lambda name: -len(classes[name]))
    pending = split + whole
    units = len(pending)
    began = time.monotonic()
    lock = threading.Lock()
    failed, ran = [], [0]

    def worker():
        while True:
            with lock:
                if not pending:
                    return
                name = pending.pop(0)
            start = time.monotonic()
            done = subprocess.run([sys.executable, os.path.abspath(__file__), site, name],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  stdin=subprocess.DEVNULL, text=True)
            took = time.monotonic() - start
            counted = re.findall(r"^Ran (\d+) tests? in", done.stdout, re.M)
            with lock:
                print(f"--- {name}: exit {done.returncode}, {took:.1f} s", flush=True)
                print(done.stdout, end="", flush=True)
                ran[0] += int(counted[-1]) if counted else 0
                if done.returncode != 0 or not counted:
                    failed.append(name)

    threads = [threading.Thread(target=worker) for _ in range(max(1, processes))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    print("-" * 70)
    print(f"Ran {ran[0]} tests in {units} processes, {processes} side by side, "
          f"in {time.monotonic() - began:.1f} s")
    expected = sum(len(tests) for tests in classes.values())
    if ran[0] != expected:
        failed.append(f"(ran {ran[0]} of {expected} tests)")
    print(f"FAILED: {' '.join(sorted(failed))}" if failed else "OK")
    return not failed


if __name__ == "__main__":
    SITE = os.path.abspath(sys.argv.pop(1))
    # The page's build tree beside its folder (build-web-tree for build-web).
    SEQUENCE = os.environ.get("ORBELA_STATE_SEQUENCE", os.path.join(
        SITE + "-tree", "web", "orbela_state_sequence.js"))
    # --processes N: the whole suite, N processes at a time (by default
    # three); with test names, or with N of 1, one process runs them in order.
    processes = 3
    if len(sys.argv) > 2 and sys.argv[1] == "--processes":
        processes = int(sys.argv[2])
        del sys.argv[1:3]
    if processes > 1 and len(sys.argv) == 1:
        sys.exit(0 if run_side_by_side(SITE, processes) else 1)
    unittest.main(verbosity=2)
