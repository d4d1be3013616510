"""Orbela in a real X session: Xvfb, openbox, real input, what a user sees.

Run the test scripts with /usr/bin/python3 (the system Python, which has
pyatspi, python3-xlib and python3-pil).

A test script::

    import desktop

    with desktop.Session(accessibility=True) as s:
        app = s.launch()                      # the built orbela, $ORBELA_BIN
        frame = s.wait_window(name=" Orbela", cls="orbela")
        s.wait_until(lambda: s.is_maximised(frame), 60, "frame not maximised")
        s.key("F3")                           # real key press through XTest
        box = s.wait_window(name="Sair do Orbela ")
        s.screenshot("confirmation")          # PNG in the artefacts folder
        desktop.check(app.running(), "the program ended")

The build also makes $ORBELA_LESSON_BIN, the program with its hidden lesson
item ("Tutorial" under "Comando") shown and enabled: launch(binary=...).
Launched with ORBELA_LESSON_HOLD naming a file, it holds each pause of the
lesson that begins while the file exists until the file is removed.

Each script is one CTest test (`desktop.<topic>`), exits 0 on a pass and
non-zero with a message on a failure (plain asserts or `check`). It exits
with SKIP (77) when Xvfb or openbox is missing.

Session(size="1920x1080x24", accessibility=False, name=None)
    A context manager. On entry: its own `Xvfb -displayfd` (one X server per
    script), openbox (waited for until it manages the screen), and with
    accessibility=True a private D-Bus session bus plus the AT-SPI bus
    launcher; the programs launched get QT_ACCESSIBILITY=1 and
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. On exit everything it started is
    ended by process group, also when the test failed.

    Attributes: display (":N"), env (the environment for X clients),
    artifacts (folder of screenshots, $ORBELA_DESKTOP_ARTIFACTS or
    <folder of ORBELA_BIN>/desktop-artifacts, then /<script>; made and
    emptied of an earlier run's files when it is first asked for),
    width, height, xvfb_pid, root (the root window, python-xlib), xdisplay
    (the python-xlib connection).

  Programs
    launch(args=(), env=None, binary=None) -> App
        Starts orbela ($ORBELA_BIN, or binary) with QT_QPA_PLATFORM=xcb, the
        session's display and LC_ALL=C.UTF-8 unless env overrides it (a value
        of None in env removes the variable). App: pid, running(),
        returncode(), wait_exit(timeout) -> status, output() (stdout+stderr
        so far), terminate().
    run(*argv) -> str            an X client (xprop, xdotool...), its stdout.
    start_frame(args=(), env=None, binary=None, views=True)
        -> (app, frame wid, accessible app or None)
        launches the program and waits for its maximised frame (FRAME_TITLE)
        and, with accessibility, for its three views (VIEW_TITLES; views=False
        where they are translated).

  Windows (ids are X window ids, ints, of the client windows)
    atom(name) -> atom, atom_name(atom) -> str, window(wid) -> python-xlib
    window, clients() -> [wid] (_NET_CLIENT_LIST, oldest first)
    windows(name=None, cls=None, visible=True) -> [wid]   exact name / class
    wait_window(name=None, cls=None, timeout=60, visible=True) -> wid
    wait_gone(wid, timeout=60)       until the window is unmapped or destroyed
    title(wid), wm_class(wid) -> (instance, class), pid_of(wid)
    prop(wid, "WM_NAME") -> raw xprop line text ("" when unset)
    atoms(wid, "_NET_WM_STATE") -> set of atom names
    allowed_actions(wid) -> set, e.g. {"_NET_WM_ACTION_CLOSE", ...}
    wm_state(wid) -> set (_NET_WM_STATE atoms); is_maximised(wid)
    motif_hints(wid) -> (flags, functions, decorations, input_mode) or None
    normal_hints(wid) -> dict with min_size / max_size (w, h) when set
    geometry(wid) -> (x, y, w, h) of the client window on the root
    frame_extents(wid) -> (left, right, top, bottom) of openbox's frame
    is_viewable(wid), active_window()
    is_hidden(wid)           minimised: not viewable, or _NET_WM_STATE_HIDDEN
    minimise(wid)            asks the window manager to minimise it (WM_CHANGE_STATE)
    wm_sync()                returns once openbox has handled every request sent before
    ping(wid, timeout=60)    a _NET_WM_PING round trip: returns once the program
        has handled every X event sent to it before (fails when it ends)

  Input (real, through XTest: python-xlib for the pointer, xdotool for keys)
    key(*keys, window=None)     xdotool key names: "F3", "alt+F4", "Return";
                                with window: activated first (waited for)
    type_text(text)
    move(x, y), click(x, y, button=1), press(button), release(button)
    drag(x1, y1, x2, y2, button=1)
    click_in(wid, dx, dy)       relative to the client window
    activate(wid)

  Close requests
    close_wmctrl(wid)            wmctrl -i -c (a _NET_CLOSE_WINDOW message)
    net_close(wid)               _NET_CLOSE_WINDOW sent with python-xlib
    alt_f4(wid)                  Alt+F4 to the window (openbox closes it)
    click_close_button(wid)      a click on openbox's close button
    close_button_position(wid) -> (x, y) on the root

  Seeing
    screenshot(name) -> path     `import -window root` into artifacts/name.png
    artifact(file_name) -> path  where a test saves a file of its own
    grab(rect=None) -> PIL.Image the root window now, or the part inside rect
                                 (x, y, w, h) straight from the X server
    pixel(x, y) -> (r, g, b)
    cursor() -> Cursor(serial, width, height, xhot, yhot, pixels, name)
        name: the cursor's XFixes name ("watch", "wait", "left_ptr"...; ""
        for the server's default, which Qt leaves for the arrow)
    reference_cursor(shape) -> Cursor   the server's font cursor (e.g.
        "watch", "left_ptr") as the pointer shows it, for comparison
    pointer() -> (x, y)

  Accessibility (accessibility=True; one such session per script, since the
  AT-SPI client of the script stays on the first session's bus)
    pyatspi                      the pyatspi module (roles, states)
    a11y_app(name="orbela", timeout=60) -> pyatspi accessible of the program
        (the name compared without regard to case)
    view_frames(app) -> [circle, graph, values]   the views' windows
    view_client(app, name) -> (x, y, w, h)   a view's drawing surface
        ("Círculo", "Gráfico", "Valores") on the screen
    find_accessible(root, role=None, name=None, pred=None) -> [accessible]
    wait_accessible(role=None, name=None, pred=None, timeout=60) -> accessible
    a11y_tree(root) -> text dump (role, name) for messages
    buttons_of(window_accessible) -> [names of push buttons]
    extents(accessible) -> (x, y, w, h) on the screen, in its pixels (also
        for a program launched with QT_SCALE_FACTOR)
    click_accessible(accessible, button=1)   a real click on its centre
    listen(*event_types) -> EventLog    AT-SPI events, e.g. "window:activate";
        EventLog.events (list), wait_for(pred, timeout, message), stop()

  Waiting
    wait_until(predicate, timeout=60, message="", interval=0.05) -> value
        Polls until predicate() is truthy and returns its value; raises
        AssertionError(message) after timeout seconds. Never a fixed sleep.

Module functions: check(condition, message), fail(message), SKIP.

A session for other programs (bench/): `python3 desktop.py session [--size
WxHxD] [--accessibility]` prints DISPLAY=, DBUS_SESSION_BUS_ADDRESS= and
ORBELA_XVFB_PID= lines (shell-quoted), then "ready", and ends the session on
SIGTERM or SIGINT.
"""

import math
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
from collections import namedtuple

SKIP = 77
FRAME_TITLE = " Orbela"
VIEW_TITLES = (" Círculo ", "  Grafico ", " Valores ")
_cleared = set()  # artefact folders emptied by this run
DEFAULT_TIMEOUT = 60.0

Cursor = namedtuple("Cursor", "serial width height xhot yhot pixels name")


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def fail(message):
    raise AssertionError(message)


def _require_tools():
    missing = [t for t in ("Xvfb", "openbox") if shutil.which(t) is None]
    if missing:
        print("SKIP: em falta: " + ", ".join(missing) + " (./build.sh deps instala-os)")
        sys.exit(SKIP)
    for t in ("xdotool", "wmctrl", "xprop", "import"):
        if shutil.which(t) is None:
            fail("missing tool %s: ./build.sh deps installs it" % t)


def _end_group(proc, grace=5.0):
    """Ends a process started in a session of its own, with its children."""
    if proc is None:
        return
    try:
        pgid = proc.pid  # start_new_session: the pid is the group id
        if proc.poll() is None:
            os.killpg(pgid, signal.SIGTERM)
        else:
            try:
                os.killpg(pgid, signal.SIGTERM)  # children left behind
            except ProcessLookupError:
                pass
        try:
            proc.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            os.killpg(pgid, signal.SIGKILL)
            proc.wait(timeout=grace)
        try:
            os.killpg(pgid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    except ProcessLookupError:
        pass


def _cursor_request():
    from Xlib.protocol import rq

    class GetCursorImageAndName(rq.ReplyRequest):
        # XFixes 2.0, request 25: the image and the name of the current cursor.
        _request = rq.Struct(rq.Card8("opcode"), rq.Opcode(25), rq.RequestLength())
        _reply = rq.Struct(rq.ReplyCode(), rq.Pad(1), rq.Card16("sequence_number"),
                           rq.ReplyLength(), rq.Int16("x"), rq.Int16("y"), rq.Card16("width"),
                           rq.Card16("height"), rq.Card16("xhot"), rq.Card16("yhot"),
                           rq.Card32("cursor_serial"), rq.Card32("cursor_atom"),
                           rq.Card16("nbytes"), rq.Pad(2), rq.List("cursor_image", rq.Card32))

    return GetCursorImageAndName


def _GetCursorImageAndName(**kw):
    global _GetCursorImageAndName_class
    try:
        cls = _GetCursorImageAndName_class
    except NameError:
        cls = _GetCursorImageAndName_class = _cursor_request()
    return cls(**kw)


class App:
    """A program started by the session."""

    def __init__(self, proc, log_path):
        self.proc = proc
        self.pid = proc.pid
        self._log_path = log_path

    def running(self):
        return self.proc.poll() is None

    def returncode(self):
        return self.proc.poll()

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            fail("program %d still running after %.0f s" % (self.pid, timeout))

    def output(self):
        try:
            with open(self._log_path, "r", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def terminate(self):
        _end_group(self.proc)


class EventLog:
    def __init__(self, session, types):
        import pyatspi

        self._pyatspi = pyatspi
        self.session = session
        self.types = types
        self.events = []
        self._listener = self._on_event
        pyatspi.Registry.registerEventListener(self._listener, *types)

    def _on_event(self, event):
        try:
            name = event.source.name if event.source else ""
            role = event.source.getRoleName() if event.source else ""
        except Exception:
            name, role = "", ""
        self.events.append((event.type, role, name, event.detail1, event.detail2))

    def pump(self):
        from gi.repository import GLib

        ctx = GLib.MainContext.default()
        while ctx.pending():
            ctx.iteration(False)

    def wait_for(self, predicate, timeout=DEFAULT_TIMEOUT, message="AT-SPI event"):
        def seen():
            self.pump()
            return next((e for e in self.events if predicate(e)), None)

        return self.session.wait_until(seen, timeout, message + "; events seen: %r" % self.events[-20:])

    def stop(self):
        self._pyatspi.Registry.deregisterEventListener(self._listener, *self.types)


class Session:
    def __init__(self, size="1920x1080x24", accessibility=False, name=None):
        self.size = size
        w, h = size.split("x")[:2]
        self.width, self.height = int(w), int(h)
        self.accessibility = accessibility
        self.name = name or os.path.splitext(os.path.basename(sys.argv[0] or "desktop"))[0]
        self._procs = []
        self._apps = []
        self._tmp = None
        self.display = None
        self.xvfb_pid = None
        self.a11y_scale = 1.0
        self.env = None
        self.xdisplay = None
        self.root = None
        self._atoms = {}
        # By default next to the built program, in the build tree.
        binary = os.environ.get("ORBELA_BIN")
        default_root = os.path.join(os.path.dirname(binary) if binary else os.getcwd(),
                                    "desktop-artifacts")
        root = os.environ.get("ORBELA_DESKTOP_ARTIFACTS") or default_root
        self._artifacts = os.path.join(root, self.name)

    # ---- start and end -------------------------------------------------

    def __enter__(self):
        _require_tools()
        try:
            self._start()
        except BaseException:
            self._stop()
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None and self.display:
            try:
                self.screenshot("failure")
            except Exception:
                pass
            for app in self._apps:
                out = app.output()
                if out.strip():
                    sys.stderr.write("--- output of pid %d ---\n%s\n" % (app.pid, out[-4000:]))
        self._stop()
        return False

    def _spawn(self, argv, env=None, pass_fds=(), stdout=None, stderr=None):
        proc = subprocess.Popen(
            argv,
            env=env if env is not None else self.env,
            stdin=subprocess.DEVNULL,
            stdout=stdout if stdout is not None else subprocess.DEVNULL,
            stderr=stderr if stderr is not None else subprocess.DEVNULL,
            pass_fds=pass_fds,
            start_new_session=True,
        )
        self._procs.append(proc)
        return proc

    def _read_line_from(self, fd, proc, timeout, what):
        data = b""
        deadline = time.monotonic() + timeout
        while b"\n" not in data:
            left = deadline - time.monotonic()
            if left <= 0:
                fail("%s did not start within %.0f s" % (what, timeout))
            if proc.poll() is not None:
                fail("%s ended at start with status %s" % (what, proc.returncode))
            ready, _, _ = select.select([fd], [], [], min(left, 0.5))
            if ready:
                chunk = os.read(fd, 4096)
                if not chunk and proc.poll() is not None:
                    fail("%s ended at start with status %s" % (what, proc.returncode))
                data += chunk
        return data.decode().strip()

    def _start(self):
        self._tmp = tempfile.mkdtemp(prefix="orbela-desktop-")
        env = dict(os.environ)
        for var in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS",
                    "AT_SPI_BUS_ADDRESS", "XAUTHORITY", "SESSION_MANAGER"):
            env.pop(var, None)
        env["HOME"] = self._tmp
        env["XDG_RUNTIME_DIR"] = self._tmp
        env["XDG_CONFIG_HOME"] = os.path.join(self._tmp, "config")
        env["XDG_CACHE_HOME"] = os.path.join(self._tmp, "cache")
        env["NO_AT_BRIDGE"] = "1"  # GTK bits of the tools themselves

        rfd, wfd = os.pipe()
        xvfb = self._spawn(["Xvfb", "-displayfd", str(wfd), "-screen", "0", self.size,
                            "-nolisten", "tcp", "-noreset", "+extension", "XFIXES"],
                           env=env, pass_fds=(wfd,))
        os.close(wfd)
        self.xvfb_pid = xvfb.pid
        try:
            number = self._read_line_from(rfd, xvfb, DEFAULT_TIMEOUT, "Xvfb")
        finally:
            os.close(rfd)
        self.display = ":" + number
        env["DISPLAY"] = self.display
        self.env = env

        from Xlib import display as xdisplay

        self.xdisplay = self.wait_until(lambda: self._connect(xdisplay), DEFAULT_TIMEOUT,
                                  "no connection to Xvfb on " + self.display)
        self.root = self.xdisplay.screen().root

        # A bus of the session's own: without one, the program would have
        # D-Bus start a daemon of its own through X, which outlives the test.
        self._start_session_bus()
        if self.accessibility:
            self._start_accessibility()

        self._spawn(["openbox", "--sm-disable"], stderr=open(os.path.join(self._tmp, "openbox.log"), "w"))
        self.wait_until(self._wm_running, DEFAULT_TIMEOUT, "openbox did not take the screen")

    def _connect(self, xdisplay):
        try:
            return xdisplay.Display(self.display)
        except Exception:
            return None

    def _wm_running(self):
        prop = self.root.get_full_property(self.atom("_NET_SUPPORTING_WM_CHECK"), 0)
        if not prop or not prop.value:
            return False
        # The check window must exist and carry the same property.
        try:
            w = self.xdisplay.create_resource_object("window", prop.value[0])
            child = w.get_full_property(self.atom("_NET_SUPPORTING_WM_CHECK"), 0)
            return bool(child and child.value and child.value[0] == prop.value[0])
        except Exception:
            return False

    def _start_session_bus(self):
        rfd, wfd = os.pipe()
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                           "--print-address=%d" % wfd], pass_fds=(wfd,))
        os.close(wfd)
        try:
            address = self._read_line_from(rfd, bus, DEFAULT_TIMEOUT, "dbus-daemon")
        finally:
            os.close(rfd)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_accessibility(self):
        address = self.env["DBUS_SESSION_BUS_ADDRESS"]
        launcher = "/usr/libexec/at-spi-bus-launcher"
        check(os.path.exists(launcher), "at-spi2-core is not installed (%s)" % launcher)
        self._spawn([launcher, "--launch-immediately"])
        # The test itself talks to the same buses.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ["DISPLAY"] = self.display
        os.environ.pop("NO_AT_BRIDGE", None)
        self.wait_until(self._a11y_bus_up, DEFAULT_TIMEOUT, "the AT-SPI bus did not start")

    def _a11y_bus_up(self):
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                            "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                           env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                           timeout=DEFAULT_TIMEOUT)
        return r.returncode == 0 and b"unix:" in r.stdout

    def _stop(self):
        for app in self._apps:
            _end_group(app.proc)
        if self.xdisplay is not None:
            try:
                self.xdisplay.close()
            except Exception:
                pass
            self.xdisplay = None
        for proc in reversed(self._procs):
            _end_group(proc)
        self._procs = []
        if self._tmp:
            shutil.rmtree(self._tmp, ignore_errors=True)
            self._tmp = None

    # ---- programs --------------------------------------------------------

    def launch(self, args=(), env=None, binary=None):
        binary = binary or os.environ.get("ORBELA_BIN")
        check(binary and os.access(binary, os.X_OK),
              "ORBELA_BIN does not name the built orbela: %r" % binary)
        penv = dict(self.env)
        penv["QT_QPA_PLATFORM"] = "xcb"
        # No cursor theme: the program shows the X server's own font cursors,
        # the same on every machine (see reference_cursor).
        penv["XCURSOR_PATH"] = os.path.join(self._tmp, "no-cursor-themes")
        penv.setdefault("LC_ALL", "C.UTF-8")
        if self.accessibility:
            penv["QT_ACCESSIBILITY"] = "1"
            penv["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
            penv.pop("NO_AT_BRIDGE", None)
        if "ASAN_OPTIONS" in penv:
            # A sanitizer build: Qt's X11 code hands strndup() buffers
            # without an end mark, which the strict string checks take for
            # an overflow (in Qt, not in the program).
            penv["ASAN_OPTIONS"] += ":strict_string_checks=0"
        for k, v in (env or {}).items():
            if v is None:
                penv.pop(k, None)
            else:
                penv[k] = v
        # The scale of the program launched last, for its accessible extents.
        self.a11y_scale = float(penv.get("QT_SCALE_FACTOR") or 1.0)
        log_path = os.path.join(self._tmp, "app-%d.log" % len(self._apps))
        log = open(log_path, "w")
        proc = subprocess.Popen([binary] + list(args), env=penv, stdin=subprocess.DEVNULL,
                                stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        log.close()
        app = App(proc, log_path)
        self._apps.append(app)
        return app

    def run(self, *argv, check_status=True):
        r = subprocess.run(list(argv), env=self.env, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE, timeout=DEFAULT_TIMEOUT)
        if check_status and r.returncode != 0:
            fail("%s failed (%d): %s" % (" ".join(argv), r.returncode, r.stderr.decode(errors="replace")))
        return r.stdout.decode(errors="replace")

    # ---- waiting -----------------------------------------------------------

    def wait_until(self, predicate, timeout=DEFAULT_TIMEOUT, message="", interval=0.05):
        deadline = time.monotonic() + timeout
        while True:
            value = predicate()
            if value:
                return value
            if time.monotonic() >= deadline:
                if callable(message):
                    message = message()
                fail("%s (waited %.0f s)" % (message or "condition not met", timeout))
            time.sleep(interval)

    # ---- windows -------------------------------------------------------------

    def atom(self, name):
        a = self._atoms.get(name)
        if a is None:
            a = self.xdisplay.intern_atom(name)
            self._atoms[name] = a
        return a

    def atom_name(self, atom):
        try:
            return self.xdisplay.get_atom_name(atom)
        except Exception:
            return str(atom)

    def window(self, wid):
        return self.xdisplay.create_resource_object("window", wid)

    def clients(self):
        """The windows openbox manages (_NET_CLIENT_LIST), oldest first."""
        p = self.root.get_full_property(self.atom("_NET_CLIENT_LIST"), 0)
        return list(p.value) if p is not None else []

    def title(self, wid):
        p = self.window(wid).get_full_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"))
        if p is not None:
            v = p.value
            return v.decode("utf-8", "replace") if isinstance(v, bytes) else str(v)
        try:
            n = self.window(wid).get_wm_name()
            return n.decode("latin-1") if isinstance(n, bytes) else n
        except Exception:
            return None

    def wm_class(self, wid):
        try:
            return self.window(wid).get_wm_class()
        except Exception:
            return None

    def pid_of(self, wid):
        p = self.window(wid).get_full_property(self.atom("_NET_WM_PID"), 0)
        return p.value[0] if p and len(p.value) else None

    def is_viewable(self, wid):
        try:
            return self.window(wid).get_attributes().map_state == 2  # IsViewable
        except Exception:
            return False

    def windows(self, name=None, cls=None, visible=True):
        self.xdisplay.sync()
        found = []
        for wid in self.clients():
            try:
                if name is not None and self.title(wid) != name:
                    continue
                if cls is not None:
                    c = self.wm_class(wid)
                    if not c or cls not in c:
                        continue
                if visible and not self.is_viewable(wid):
                    continue
            except Exception:
                continue
            found.append(wid)
        return found

    def wait_window(self, name=None, cls=None, timeout=DEFAULT_TIMEOUT, visible=True):
        ws = self.wait_until(lambda: self.windows(name, cls, visible), timeout,
                             lambda: "no %swindow named %r of class %r; windows: %s"
                             % ("visible " if visible else "", name, cls, self.describe_windows()))
        return ws[0]

    def wait_gone(self, wid, timeout=DEFAULT_TIMEOUT):
        self.wait_until(lambda: not self.is_viewable(wid), timeout,
                        "window 0x%x still shown" % wid)

    def describe_windows(self):
        rows = []
        try:
            for wid in self.clients():
                rows.append("0x%x %r %r%s" % (wid, self.title(wid), self.wm_class(wid),
                                              "" if self.is_viewable(wid) else " (hidden)"))
        except Exception as e:
            rows.append("(%s)" % e)
        return "; ".join(rows) or "none"

    def prop(self, wid, name):
        return self.run("xprop", "-id", str(wid), name, check_status=False).strip()

    def atoms(self, wid, name):
        p = self.window(wid).get_full_property(self.atom(name), 0)
        if p is None:
            return set()
        return {self.atom_name(a) for a in p.value}

    def allowed_actions(self, wid):
        return self.atoms(wid, "_NET_WM_ALLOWED_ACTIONS")

    def wm_state(self, wid):
        return self.atoms(wid, "_NET_WM_STATE")

    def is_maximised(self, wid):
        s = self.wm_state(wid)
        return "_NET_WM_STATE_MAXIMIZED_VERT" in s and "_NET_WM_STATE_MAXIMIZED_HORZ" in s

    def motif_hints(self, wid):
        p = self.window(wid).get_full_property(self.atom("_MOTIF_WM_HINTS"), 0)
        if p is None or len(p.value) < 4:
            return None
        return tuple(int(v) for v in p.value[:4])

    def normal_hints(self, wid):
        h = self.window(wid).get_wm_normal_hints()
        out = {}
        if h is None:
            return out
        if h.flags & 16:  # PMinSize
            out["min_size"] = (h.min_width, h.min_height)
        if h.flags & 32:  # PMaxSize
            out["max_size"] = (h.max_width, h.max_height)
        return out

    def geometry(self, wid):
        w = self.window(wid)
        g = w.get_geometry()
        t = w.translate_coords(self.root, 0, 0)
        return (-t.x, -t.y, g.width, g.height)

    def frame_extents(self, wid):
        p = self.window(wid).get_full_property(self.atom("_NET_FRAME_EXTENTS"), 0)
        return tuple(int(v) for v in p.value[:4]) if p is not None else (0, 0, 0, 0)

    def active_window(self):
        p = self.root.get_full_property(self.atom("_NET_ACTIVE_WINDOW"), 0)
        return p.value[0] if p and len(p.value) else None

    def is_hidden(self, wid):
        return not self.is_viewable(wid) or "_NET_WM_STATE_HIDDEN" in self.wm_state(wid)

    def minimise(self, wid):
        from Xlib import X
        from Xlib.protocol import event

        ev = event.ClientMessage(window=self.window(wid), client_type=self.atom("WM_CHANGE_STATE"),
                                 data=(32, [3, 0, 0, 0, 0]))  # IconicState
        self.root.send_event(ev, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.xdisplay.flush()

    def net_wm_state(self, wid, state, add=True):
        """A _NET_WM_STATE request, as a pager or taskbar sends it."""
        from Xlib import X
        from Xlib.protocol import event

        ev = event.ClientMessage(window=self.window(wid), client_type=self.atom("_NET_WM_STATE"),
                                 data=(32, [1 if add else 0, self.atom(state), 0, 2, 0]))
        self.root.send_event(ev, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.xdisplay.flush()

    def wm_sync(self, timeout=DEFAULT_TIMEOUT):
        """A _NET_REQUEST_FRAME_EXTENTS round trip with the window manager."""
        from Xlib import X
        from Xlib.protocol import event

        probe = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        try:
            ev = event.ClientMessage(window=probe, client_type=self.atom("_NET_REQUEST_FRAME_EXTENTS"),
                                     data=(32, [0, 0, 0, 0, 0]))
            self.root.send_event(ev, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
            self.xdisplay.flush()
            self.wait_until(lambda: probe.get_full_property(self.atom("_NET_FRAME_EXTENTS"), 0),
                            timeout, "the window manager did not answer", interval=0.01)
        finally:
            probe.destroy()
            self.xdisplay.flush()

    def ping(self, wid, timeout=DEFAULT_TIMEOUT, app=None):
        from Xlib import X
        from Xlib.protocol import event

        if not getattr(self, "_root_watched", False):
            self.root.change_attributes(event_mask=X.StructureNotifyMask)
            self._root_watched = True
        self._ping_serial = getattr(self, "_ping_serial", 1000) + 1
        stamp = self._ping_serial
        ev = event.ClientMessage(window=self.window(wid), client_type=self.atom("WM_PROTOCOLS"),
                                 data=(32, [self.atom("_NET_WM_PING"), stamp, wid, 0, 0]))
        self.window(wid).send_event(ev, event_mask=0)
        self.xdisplay.flush()
        ping_atom = self.atom("_NET_WM_PING")

        def answered():
            if app is not None and not app.running():
                fail("the program ended (status %s) before answering" % app.returncode())
            while self.xdisplay.pending_events():
                e = self.xdisplay.next_event()
                if e.type == X.ClientMessage and e.client_type == self.atom("WM_PROTOCOLS"):
                    d = e.data[1]
                    if d[0] == ping_atom and d[1] == stamp:
                        return True
            return False

        self.wait_until(answered, timeout, "window 0x%x did not answer a ping" % wid, interval=0.02)

    # ---- input ----------------------------------------------------------------

    def key(self, *keys, window=None):
        # Through XTest to the focused window (xdotool's --window would send
        # synthetic events, which programs may ignore): the window is
        # activated first.
        if window is not None:
            self.activate(window)
            self.wait_until(lambda: self.active_window() == window, DEFAULT_TIMEOUT,
                            "window 0x%x did not become active" % window)
        self.run(*(["xdotool", "key", "--clearmodifiers"] + list(keys)))

    def type_text(self, text):
        self.run("xdotool", "type", "--delay", "20", text)

    def _fake(self, kind, **kw):
        from Xlib.ext import xtest

        xtest.fake_input(self.xdisplay, kind, **kw)
        self.xdisplay.sync()

    def move(self, x, y):
        from Xlib import X

        x, y = int(x), int(y)
        self._fake(X.MotionNotify, x=x, y=y)
        self.wait_until(lambda: self.pointer() == (x, y), DEFAULT_TIMEOUT,
                        "the pointer did not reach %d,%d" % (x, y), interval=0.01)

    def click(self, x, y, button=1):
        self.move(x, y)
        self.press(button)
        self.release(button)

    def press(self, button=1):
        from Xlib import X

        self._fake(X.ButtonPress, detail=button)

    def release(self, button=1):
        from Xlib import X

        self._fake(X.ButtonRelease, detail=button)

    def drag(self, x1, y1, x2, y2, button=1):
        self.move(x1, y1)
        self.press(button)
        # In steps, as a hand moves, so the window manager sees a drag.
        steps = 8
        for i in range(1, steps + 1):
            self.move(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps)
        self.release(button)

    def click_in(self, wid, dx, dy, button=1):
        x, y, _, _ = self.geometry(wid)
        self.click(x + dx, y + dy, button)

    def activate(self, wid):
        self.run("xdotool", "windowactivate", str(wid), check_status=False)

    # ---- close requests ---------------------------------------------------------

    def close_wmctrl(self, wid):
        self.run("wmctrl", "-i", "-c", "0x%x" % wid)

    def net_close(self, wid):
        from Xlib import X
        from Xlib.protocol import event

        ev = event.ClientMessage(window=self.window(wid), client_type=self.atom("_NET_CLOSE_WINDOW"),
                                 data=(32, [int(time.time()) & 0xffffffff, 2, 0, 0, 0]))
        self.root.send_event(ev, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.xdisplay.flush()

    def alt_f4(self, wid=None):
        if wid is not None:
            self.activate(wid)
            self.wait_until(lambda: self.active_window() == wid, DEFAULT_TIMEOUT,
                            "window 0x%x not active for Alt+F4" % wid)
        self.run("xdotool", "key", "alt+F4")

    def close_button_position(self, wid):
        """The centre of openbox's close button: the rightmost title-bar button."""
        x, y, w, h = self.geometry(wid)
        left, right, top, bottom = self.frame_extents(wid)
        check(top > 0, "window 0x%x has no title bar" % wid)
        # Openbox's default theme: square buttons of the title bar's height
        # less padding, the close button last, a few pixels from the edge.
        return (x + w + right - 4 - (top - 8) // 2 - 2, y - top + top // 2)

    def click_close_button(self, wid):
        self.click(*self.close_button_position(wid))

    # ---- seeing -----------------------------------------------------------------

    @property
    def artifacts(self):
        """The artefacts folder, made when it is first asked for and emptied
        then of an earlier run's files, so that a picture saved straight into
        it finds it."""
        if self._artifacts not in _cleared:  # this run's pictures only
            shutil.rmtree(self._artifacts, ignore_errors=True)
            _cleared.add(self._artifacts)
        os.makedirs(self._artifacts, exist_ok=True)
        return self._artifacts

    def artifact(self, file_name):
        """A path in the artefacts folder."""
        return os.path.join(self.artifacts, file_name)

    def screenshot(self, name):
        path = self.artifact(name + ".png")
        self.run("import", "-window", "root", path)
        return path

    def grab(self, rect=None):
        """The screen as a PIL image: all of it, or the part inside rect
        (x, y, w, h), read straight from the X server (much faster)."""
        from PIL import Image

        if rect is not None:
            from Xlib import X

            x, y, w, h = (int(v) for v in rect)
            raw = self.root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
            return Image.frombytes("RGB", (w, h), raw.data, "raw", "BGRX")
        path = os.path.join(self._tmp, "grab.png")
        self.run("import", "-window", "root", path)
        with Image.open(path) as im:
            return im.convert("RGB")

    def pixel(self, x, y):
        from Xlib import X

        raw = self.root.get_image(int(x), int(y), 1, 1, X.ZPixmap, 0xffffffff)
        b, g, r = raw.data[0], raw.data[1], raw.data[2]
        return (r, g, b)

    def pointer(self):
        p = self.root.query_pointer()
        return (p.root_x, p.root_y)

    def cursor(self):
        """The pointer's cursor now, with the name it was given (XFixes)."""
        from Xlib.ext import xfixes  # noqa: F401  (loads the extension)

        if not getattr(self, "_xfixes_ready", False):
            self.xdisplay.xfixes_query_version()
            self._xfixes_ready = True
        c = _GetCursorImageAndName(display=self.xdisplay.display,
                                   opcode=self.xdisplay.display.get_extension_major(xfixes.extname))
        name = self.atom_name(c.cursor_atom) if c.cursor_atom else ""
        pixels = tuple(c.cursor_image[:c.width * c.height])
        return Cursor(c.cursor_serial, c.width, c.height, c.xhot, c.yhot, pixels, name)

    def reference_cursor(self, shape):
        """The image the pointer shows for a core font cursor, read back."""
        from Xlib import X, Xcursorfont

        font = self.xdisplay.open_font("cursor")
        glyph = getattr(Xcursorfont, shape)
        cur = font.create_glyph_cursor(font, glyph, glyph + 1, (0, 0, 0), (0xffff, 0xffff, 0xffff))
        saved = self.pointer()
        win = self.root.create_window(0, 0, 32, 32, 0, self.xdisplay.screen().root_depth,
                                       override_redirect=True, cursor=cur)
        win.map()
        self.xdisplay.sync()
        self.move(16, 16)
        try:
            got = self.wait_until(lambda: self._cursor_over(win), DEFAULT_TIMEOUT,
                                  "pointer not over the reference window")
            ref = self.cursor()
        finally:
            win.destroy()
            cur.free()
            self.xdisplay.sync()
            self.move(*saved)
        del got
        return ref

    def _cursor_over(self, win):
        p = self.root.query_pointer()
        return p.child == win

    # ---- accessibility ------------------------------------------------------

    @property
    def pyatspi(self):
        """The pyatspi module, for its roles and states (STATE_FOCUSED...)."""
        check(self.accessibility, "Session(accessibility=True) is needed to read the accessible tree")
        import pyatspi

        return pyatspi

    def a11y_app(self, name="orbela", timeout=DEFAULT_TIMEOUT):
        pyatspi = self.pyatspi

        def find():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                try:
                    a = desktop.getChildAtIndex(i)
                    if a is not None and a.name.lower() == name.lower():
                        return a
                except Exception:
                    continue
            return None

        return self.wait_until(find, timeout, "no accessible application %r" % name)

    def showing(self, acc):
        """Whether the accessible object is on screen (False once it is gone)."""
        pyatspi = self.pyatspi
        try:
            return acc.getState().contains(pyatspi.STATE_SHOWING)
        except Exception:
            return False

    def start_frame(self, args=(), env=None, binary=None, views=True):
        """Launches the program and waits for its maximised frame and, in a
        session with accessibility, for its three views in the accessible
        tree (views=False: their titles are translated); returns (app, frame
        window, accessible app or None)."""
        app = self.launch(args, env=env, binary=binary)
        frame = self.wait_window(name=FRAME_TITLE)
        self.wait_until(lambda: self.is_maximised(frame), DEFAULT_TIMEOUT,
                        lambda: "the frame is not maximised: %s" % app.output()[-2000:])
        if not self.accessibility:
            return app, frame, None
        acc = self.a11y_app()
        if views:
            self.view_frames(acc)
        return app, frame, acc

    def view_frames(self, app):
        """The accessible windows of the three views, circle, graph, values
        (waited for)."""
        return [self.wait_accessible(role="frame", name=caption, app=app)
                for caption in VIEW_TITLES]

    def view_client(self, app, name):
        """Screen rectangle (x, y, w, h) of a view's drawing surface, named
        "Círculo", "Gráfico" or "Valores"."""
        return self.extents(self.wait_accessible(name=name, app=app,
                                                 pred=lambda a: a.getRoleName() != "frame"))

    def find_accessible(self, root, role=None, name=None, pred=None):
        pyatspi = self.pyatspi
        out = []

        def match(a):
            try:
                if role is not None and a.getRoleName() != role:
                    return False
                if name is not None and a.name != name:
                    return False
                return pred is None or pred(a)
            except Exception:
                return False

        try:
            found = pyatspi.utils.findAllDescendants(root, match)
        except Exception:
            found = []
        out.extend(found)
        return out

    def wait_accessible(self, role=None, name=None, pred=None, timeout=DEFAULT_TIMEOUT, app=None):
        def find():
            root = app or self.a11y_app(timeout=timeout)
            r = self.find_accessible(root, role, name, pred)
            return r[0] if r else None

        return self.wait_until(find, timeout, "no accessible %r named %r" % (role, name))

    def a11y_tree(self, root, depth=0, limit=400):
        lines = []

        def walk(a, d):
            if len(lines) >= limit or a is None:
                return
            try:
                lines.append("  " * d + "%s %r" % (a.getRoleName(), a.name))
                for i in range(a.childCount):
                    walk(a.getChildAtIndex(i), d + 1)
            except Exception as e:
                lines.append("  " * d + "(%s)" % e)

        walk(root, depth)
        return "\n".join(lines)

    def title_buttons(self, wid):
        """How many buttons openbox shows on the window's title bar (its
        window icon aside): the square windows mapped inside the title bar
        of the frame, which is one of the frame's direct children."""
        from Xlib import X

        w = self.window(wid)
        frame = w
        while frame.query_tree().parent.id != self.root.id:
            frame = frame.query_tree().parent
        top = self.frame_extents(wid)[2]
        count = 0
        for bar in frame.query_tree().children:
            g = bar.get_geometry()
            if bar.get_attributes().map_state != X.IsViewable or g.height >= top or g.y > top:
                continue
            sizes = [c.get_geometry() for c in bar.query_tree().children
                     if c.get_attributes().map_state == X.IsViewable]
            squares = [c for c in sizes if c.width == c.height and c.width < top]
            if squares:
                # The window icon is the one square larger than the buttons.
                small = min(c.width for c in squares)
                count = max(count, sum(1 for c in squares if c.width == small))
        return count

    def a11y_window(self, app, wid, timeout=DEFAULT_TIMEOUT):
        """The accessible top-level of app shown in the X window wid: the
        one that covers exactly the window's place on the screen (a box's
        accessible name is its prompt, so the title does not find it)."""
        pyatspi = self.pyatspi

        def find():
            place = self.geometry(wid)
            for i in range(app.childCount):
                try:
                    c = app.getChildAtIndex(i)
                    if (c is not None and c.getState().contains(pyatspi.STATE_SHOWING)
                            and self.extents(c) == place):
                        return c
                except Exception:
                    pass
            return None

        return self.wait_until(find, timeout, lambda: "no accessible window at %r (window %#x %r):\n%s"
                               % (self.geometry(wid), wid, self.title(wid), self.a11y_tree(app)))

    def buttons_of(self, window):
        return [b.name for b in self.find_accessible(window, role="push button")]

    def extents(self, accessible):
        """Where the accessible is on the screen, (x, y, w, h) in the screen's
        pixels: the toolkit gives logical pixels, which a program launched
        with QT_SCALE_FACTOR turns into that many screen pixels each."""
        e = accessible.queryComponent().getExtents(0)  # screen coordinates
        k = self.a11y_scale
        if k == 1.0:
            return (e.x, e.y, e.width, e.height)
        x0, y0 = math.floor(e.x * k + 0.5), math.floor(e.y * k + 0.5)
        x1, y1 = math.floor((e.x + e.width) * k + 0.5), math.floor((e.y + e.height) * k + 0.5)
        return (x0, y0, x1 - x0, y1 - y0)

    def click_accessible(self, accessible, button=1):
        x, y, w, h = self.extents(accessible)
        check(w > 0 and h > 0, "%r is not on the screen" % accessible.name)
        self.click(x + w // 2, y + h // 2, button)

    def listen(self, *event_types):
        self.pyatspi
        return EventLog(self, event_types)

    # ---- names of an earlier version, for the tests not yet moved ------------

    _root = property(lambda self: self.root)
    _x = property(lambda self: self.xdisplay)
    _atom = atom
    _atom_name = atom_name
    _win = window
    _clients = clients

    def _pyatspi(self):
        return self.pyatspi


def _serve(argv):
    """`desktop.py session [--size WxHxD] [--accessibility]`: a session for
    programs other than a test script (bench/). Prints its environment as
    shell assignments (DISPLAY, DBUS_SESSION_BUS_ADDRESS, ORBELA_XVFB_PID),
    then "ready", and keeps the session until it gets SIGTERM or SIGINT."""
    import argparse
    import shlex

    parser = argparse.ArgumentParser(prog="desktop.py session")
    parser.add_argument("--size", default="1920x1080x24")
    parser.add_argument("--accessibility", action="store_true")
    options = parser.parse_args(argv)
    ended = []

    def end(*_):
        ended.append(True)

    signal.signal(signal.SIGTERM, end)
    signal.signal(signal.SIGINT, end)
    with Session(size=options.size, accessibility=options.accessibility, name="session") as s:
        for name, value in (("DISPLAY", s.display),
                            ("DBUS_SESSION_BUS_ADDRESS", s.env["DBUS_SESSION_BUS_ADDRESS"]),
                            ("ORBELA_XVFB_PID", str(s.xvfb_pid))):
            print("%s=%s" % (name, shlex.quote(value)))
        print("ready", flush=True)
        stop = {signal.SIGTERM, signal.SIGINT}
        signal.pthread_sigmask(signal.SIG_BLOCK, stop)
        if not ended:
            signal.sigwait(stop)
    return 0


if __name__ == "__main__":
    if sys.argv[1:2] != ["session"]:
        sys.stderr.write("usage: desktop.py session [--size WxHxD] [--accessibility]\n")
        sys.exit(2)
    sys.exit(_serve(sys.argv[2:]))
