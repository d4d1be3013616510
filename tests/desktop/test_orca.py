"""What a blind student hears: Orca, the screen reader, with speech-dispatcher
and espeak-ng, in the session, braille off and sound going to a null device.
The test reads what Orca handed to speech (the texts speech-dispatcher
received, from its log) while the student presses Right three times, S and
F2 in the values view, changes the angle to 120 in the angle box, asks to
quit with F3 and cancels, and asks where they are in each view. In
Portuguese and in English."""

import html
import os
import re
import shutil
import sys

import desktop
from desktop import check

# speech-dispatcher's log: one entry per line group, each opening with its
# time stamp; the texts received are the "Incoming text" entries.
ENTRY = re.compile(r"^\[[^\]\n]*\] speechd: ", re.M)
INCOMING = "Incoming text: |"

LANGUAGES = {
    "pt_PT.UTF-8": {
        "angle": lambda a: "ângulo de %d grau" % a,
        "sine": "seno de 3 graus igual a 0,05233596",
        "first quadrant": "Já está no primeiro quadrante",
        "sine 120": "seno de 120 graus igual a 0,8660254",
        "formula": "segundo quadrante: seno de α igual a seno de 180 graus menos α",
        "fraction": "2π sobre 3 radianos",
        "change angle": "Mudar ângulo",
        "first item": "Mais um",
        "first function": "Seno",
        "values focus": "Valores read only text",
        "prompt": "Novo valor para o ângulo",
        "question": "Tem a certeza que quer sair",
        "cancel": "Cancelar",
        "figure": lambda a: "Ângulo %d graus; funções: seno; no primeiro quadrante: %d graus"
        % (a, 180 - a),
        "graph": "Gráfico",
        "values": "Valores",
        "circle": "Círculo",
        "button": "Mais 10 graus",
        "minus ten": ("Menos dez", "Menus dez"),
        "first quadrant item": ("Primeiro quadrante", "1° Quadrante"),
    },
    "en_US.UTF-8": {
        "angle": lambda a: "angle of %d degree" % a,
        "sine": "sine of 3 degrees equals 0.05233596",
        "first quadrant": "Already in the first quadrant",
        "sine 120": "sine of 120 degrees equals 0.8660254",
        "formula": "second quadrant: sine of α equals sine of 180 degrees minus α",
        "fraction": "2π over 3 radians",
        "change angle": "Change angle",
        "first item": "Plus 1",
        "first function": "Sine",
        "values focus": "Values read only text",
        "prompt": "New value for the angle",
        "question": "Do you really want to quit?",
        "cancel": "Cancel",
        "figure": lambda a: "Angle %d degrees; functions: sine; in the first quadrant: %d degrees"
        % (a, 180 - a),
        "graph": "Graph",
        "values": "Values",
        "circle": "Circle",
        "button": "Plus 10 degrees",
        "minus ten": ("Minus 10", None),
        "first quadrant item": ("First quadrant", "1st quadrant"),
    },
}


class Speech:
    """The texts Orca handed to speech-dispatcher, in order."""

    def __init__(self, s, log_path):
        self.s = s
        self.path = log_path
        self.offset = 0
        self.pending = ""
        self.texts = []
        self.mark = 0

    def pump(self):
        try:
            with open(self.path, "r", errors="replace") as f:
                f.seek(self.offset)
                data = f.read()
                self.offset = f.tell()
        except OSError:
            return
        self.pending += data
        starts = [m.start() for m in ENTRY.finditer(self.pending)]
        # The last entry may still be being written: kept for the next read.
        if len(starts) < 2:
            return
        for begin, end in zip(starts, starts[1:]):
            entry = self.pending[begin:end]
            at = entry.find(INCOMING)
            if at < 0:
                continue
            text = entry[at + len(INCOMING):].rstrip()
            if text.endswith("|"):
                text = text[:-1]
            text = html.unescape(re.sub(r"<[^>]*>", "", text))
            self.texts.append(" ".join(text.split()))
        self.pending = self.pending[starts[-1]:]

    def step(self):
        self.pump()
        self.mark = len(self.texts)

    def since(self):
        self.pump()
        return self.texts[self.mark:]

    def after_echo(self, echo, what, pred, timeout=90):
        """The first text after Orca echoed the key `echo` (it echoes a key
        as it sees it, before anything the key causes is said) that fits."""
        def found():
            texts = self.since()
            if echo not in texts:
                return None
            return next((t for t in texts[texts.index(echo) + 1:] if pred(t)), None)

        return self.s.wait_until(
            found, timeout, lambda: "Orca did not say %s after %r; it said since the last "
            "step:\n  %s" % (what, echo, "\n  ".join(map(repr, self.since())) or "nothing"))

    def heard(self, what, pred, timeout=90):
        if isinstance(pred, str):
            words = pred
            pred = lambda t: words in t
        return self.s.wait_until(
            lambda: next((t for t in self.since() if pred(t)), None), timeout,
            lambda: "Orca did not say %s; it said since the last step:\n  %s"
            % (what, "\n  ".join(map(repr, self.since())) or "nothing"))


def start_speech(s):
    """speech-dispatcher with espeak-ng, its sound to ALSA's null device, and
    Orca with braille off; returns the reader of what is spoken."""
    tmp = s._tmp
    conf = os.path.join(tmp, "config", "speech-dispatcher")
    os.makedirs(conf, exist_ok=True)
    with open(os.path.join(conf, "speechd.conf"), "w") as f:
        f.write('LogLevel 5\nLogDir "%s"\nAudioOutputMethod "alsa"\n'
                'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                'DefaultModule espeak-ng\n' % tmp)
    # No sound card: every sound goes to the null device.
    with open(os.path.join(tmp, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
    socket = os.path.join(tmp, "speechd.sock")
    env = dict(s.env)
    env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
    s._spawn(["speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method",
              "unix_socket", "--socket-path", socket, "--config-dir", conf], env=env)
    s.wait_until(lambda: os.path.exists(socket), 60, "speech-dispatcher did not start")
    speech = Speech(s, os.path.join(tmp, "speech-dispatcher.log"))
    # Orca refuses to start while another process of the user is named
    # "orca", and names its own process so: the Orca of another session (of
    # a test run beside this one) must not stop this one. This one keeps the
    # interpreter's name, its renaming module replaced by one that does
    # nothing.
    stub = os.path.join(tmp, "orca-python")
    os.makedirs(stub, exist_ok=True)
    with open(os.path.join(stub, "setproctitle.py"), "w") as f:
        f.write("def setproctitle(title):\n    pass\n")
    env["PYTHONPATH"] = stub
    s._spawn([sys.executable, shutil.which("orca"), "--disable", "braille", "--disable", "braille-monitor", "--debug-file",
              os.path.join(tmp, "orca-debug.log")], env=env)
    speech.heard("that it is on", lambda t: t.startswith("Screen reader on"))
    return speech


def run(language):
    words = LANGUAGES[language]
    with desktop.Session(accessibility=True, name="orca-" + language.split(".")[0]) as s:
        speech = start_speech(s)
        speech.step()
        app = s.launch(env={"LC_ALL": None, "LANGUAGE": None, "LANG": language})
        frame = s.wait_window(name=" Orbela")
        s.wait_until(lambda: s.is_maximised(frame), 60, "the frame is not maximised")
        # The focus starts in the values view.
        speech.heard("the values view", lambda t: "Valores" in t or "Values" in t)
        s.ping(frame)

        for n in (1, 2, 3):
            speech.step()
            s.key("Right")
            speech.heard("the angle after Right ×%d" % n, words["angle"](n))

        speech.step()
        s.key("s")
        speech.heard("the sine's value on S", words["sine"])

        speech.step()
        s.key("F2")
        speech.heard("the first-quadrant mode on F2", words["first quadrant"])

        # The angle box, from the "Comando" menu: up past the demonstration.
        open_menu(s, speech, "c", words["first item"])
        to_item(s, speech, "Up", 3, words["change angle"])
        speech.heard("the angle box's item", words["change angle"])
        speech.step()
        s.key("Return")
        speech.heard("the angle box's prompt", words["prompt"])
        # Once the field's text is said, the box has said all it opens with.
        speech.heard("the field's text", lambda t: t == "3")
        said = [t for t in speech.since() if words["prompt"] in t]
        check(len(said) == 1, "the prompt was said %d times: %r" % (len(said), said))
        speech.step()
        s.key("ctrl+a")
        s.type_text("120")
        s.key("Return")
        # The values view's new lines, or, while the focus is on its way back
        # from the box, the circle's words.
        speech.heard("the angle 120", lambda t: words["angle"](120) in t
                     or words["figure"](120) in t)

        speech.step()
        s.key("F3")
        speech.heard("the quit question", words["question"])
        speech.heard("the focus on the cancel button", words["cancel"])
        confirm = s.wait_window(name="Sair do Orbela " if language.startswith("pt")
                                else "Quit Orbela ")
        speech.step()
        s.key("Return")
        s.wait_gone(confirm)
        check(app.running(), "the program ended")
        speech.heard("the focus back in the values view", words["values focus"])

        # Where am I, in the values view, then all its lines read out.
        speech.step()
        s.key("KP_Enter")
        speech.heard("where the focus is", words["values focus"])
        speech.step()
        s.key("KP_Add")
        speech.heard("the values on request", words["fraction"])
        speech.heard("the sine on request", words["sine 120"])
        speech.heard("the reduction's formula on request", words["formula"])

        # Tab goes through the command bar's buttons and the views: each view
        # says what it shows when where-am-I asks, a button its name, and
        # pressing the button says the new angle.
        views = {words["circle"]: False, words["graph"]: False}
        button = False
        angle = 120
        for _ in range(30):
            if all(views.values()) and button:
                break
            speech.step()
            s.key("Tab")
            said = speech.after_echo("tab", "the focus after Tab", lambda t: t.startswith(
                tuple(views) + (words["values"],)) or t.endswith("push button."))
            view = next((v for v in views if said.startswith(v)), None)
            if view and not views[view]:
                views[view] = True
                speech.step()
                s.key("KP_Enter")
                speech.after_echo("return", "the %s's figure on request" % view,
                                  lambda t: t.startswith(view) and words["figure"](angle) in t)
            elif said.startswith(words["button"]) and not button:
                button = True
                angle += 10
                speech.step()
                s.key("space")
                # The focus is on no view: the circle's words are said.
                speech.after_echo("space", "the angle after the button",
                                  lambda t: words["figure"](angle) in t)
        check(all(views.values()) and button, "Tab reached the views %r, the button %r: %s"
              % (views, words["button"], button))

        # Menu items are read in words, not as printed: "Menus dez" in the
        # "Comando" menu, down from its first item, and "1° Quadrante", the
        # last item of "Funções".
        for menu_key, first, key, presses, (spoken, printed) in (
                ("c", words["first item"], "Down", 6, words["minus ten"]),
                ("f", words["first function"], "Up", 2, words["first quadrant item"])):
            speech.step()
            open_menu(s, speech, menu_key, first)
            to_item(s, speech, key, presses, spoken)
            speech.heard("the item's spoken name", spoken)
            said = [t for t in speech.since() if printed and printed in t]
            check(not said, "Orca read the item as printed: %r" % said)
            s.key("Escape")
            s.key("Escape")
        print("%s: Orca said what the student needs to hear" % language)


def open_menu(s, speech, key, first_item):
    """Opens a menu of the menu bar with Alt and its letter. Alt is held until
    Orca has seen it: Orca looks at every key first, and a quick Alt+C may
    reach the program as a lone Alt."""
    speech.step()
    s.run("xdotool", "keydown", "alt")
    speech.heard("Alt", "alt")
    s.run("xdotool", "key", key)
    s.run("xdotool", "keyup", "alt")
    speech.heard("the menu open", first_item)


def to_item(s, speech, key, presses, words):
    """Moves through the open menu with key, at most presses times, until
    Orca has said words."""
    for _ in range(presses):
        if any(words in t for t in speech.since()):
            return
        before = len(speech.since())
        s.key(key)
        s.wait_until(lambda: len(speech.since()) > before, 60,
                     "Orca said nothing after %s in the menu" % key)


def main():
    missing = [t for t in ("orca", "speech-dispatcher", "espeak-ng") if shutil.which(t) is None]
    if missing:
        print("SKIP: em falta: " + ", ".join(missing) + " (./build.sh deps instala-os)")
        sys.exit(desktop.SKIP)
    for language in sys.argv[1:] or LANGUAGES:
        run(language)


if __name__ == "__main__":
    main()
