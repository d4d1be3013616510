"""Headless Chromium driven through its DevTools protocol, and the page's folder
served on 127.0.0.1 on a free port, for the page's tests and benchmarks.

Every wait is for a condition, with a bound: nothing here sleeps for a time.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

import websocket

CHROMIUM = os.environ.get("ORBELA_CHROMIUM", "/usr/bin/chromium")
# Generous: the machine running the tests may be loaded.
BOUND = float(os.environ.get("ORBELA_WEB_BOUND", "60"))


class Timeout(AssertionError):
    pass


def wait_for(check, what, bound=BOUND, poll=None):
    """Calls check() until it returns a true value, at most `bound` seconds."""
    end = time.monotonic() + bound
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > end:
            raise Timeout(f"not within {bound} s: {what}")
        if poll:
            poll()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        # Always the current file: the service worker's cache is what a test
        # of the offline start looks at, never the browser's HTTP cache.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Server:
    """The folder served on 127.0.0.1, on a port the system chooses."""

    def __init__(self, folder, headers=None):
        """headers(path) gives more headers for a file, as a dict."""
        class Handler(_QuietHandler):
            def end_headers(self):
                for name, value in (headers(self.path) if headers else {}).items():
                    self.send_header(name, value)
                super().end_headers()

        handler = functools.partial(Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/{query}"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One headless Chromium with a new, empty profile, and one page of it."""

    def __init__(self, width=1280, height=800, scale=1, lang="pt-PT", extra_args=()):
        self.profile = tempfile.mkdtemp(prefix="orbela-chromium-")
        args = [CHROMIUM, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-default-browser-check", "--mute-audio",
                "--disable-features=Translate,MediaRouter",
                f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
                f"--window-size={width},{height}", f"--force-device-scale-factor={scale}",
                f"--lang={lang}", f"--accept-lang={lang}"]
        if os.geteuid() == 0:
            args.append("--no-sandbox")
        args += list(extra_args)
        args.append("about:blank")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        env=dict(os.environ, LANGUAGE=lang.replace("-", "_")))
        port_file = os.path.join(self.profile, "DevToolsActivePort")

        def port_known():
            if self.process.poll() is not None:
                raise AssertionError("chromium ended before it opened its DevTools port")
            try:
                with open(port_file) as f:
                    lines = f.read().split("\n")
                return lines if len(lines) >= 2 and lines[1] else None
            except FileNotFoundError:
                return None

        port, _ = wait_for(port_known, "chromium's DevTools port", poll=lambda: time.sleep(0.02))[:2]
        self.port = int(port)
        self.next_id = 0
        self.events = []
        self.lock = threading.Lock()
        self.ws = None
        self.width = width
        self.height = height
        self._attach_page()

    def _attach_page(self):
        browser_ws = websocket.create_connection(self._version_url(), timeout=BOUND,
                                                 suppress_origin=True)
        self.ws = browser_ws
        result = self.call("Target.getTargets")
        pages = [t for t in result["targetInfos"] if t["type"] == "page"]
        target = pages[0]["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)
        self.session = session["sessionId"]
        for domain in ("Page", "Runtime", "Network", "Accessibility", "DOM"):
            self.send(f"{domain}.enable")
        self.send("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height,
                  deviceScaleFactor=0, mobile=False)

    def _version_url(self):
        import urllib.request
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/version",
                                    timeout=BOUND) as r:
            return json.load(r)["webSocketDebuggerUrl"]

    def call(self, method, **params):
        """A command to the browser itself."""
        return self._call(method, params, None)

    def send(self, method, **params):
        """A command to the page."""
        return self._call(method, params, self.session)

    def _call(self, method, params, session):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self.ws.send(json.dumps(message))
        end = time.monotonic() + BOUND
        while True:
            self.ws.settimeout(max(0.1, end - time.monotonic()))
            reply = json.loads(self.ws.recv())
            if reply.get("id") == self.next_id:
                if "error" in reply:
                    raise AssertionError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            if "method" in reply:
                self.events.append(reply)
            if time.monotonic() > end:
                raise Timeout(f"no answer to {method}")

    def pump(self):
        """Reads the events that arrived (without waiting long for more)."""
        self.ws.settimeout(0.05)
        try:
            while True:
                reply = json.loads(self.ws.recv())
                if "method" in reply:
                    self.events.append(reply)
        except (websocket.WebSocketTimeoutException, TimeoutError):
            pass

    def eval(self, expression, await_promise=False):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise AssertionError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait(self, expression, what=None, bound=BOUND, await_promise=False):
        """Waits until the expression (or the promise it gives) is true in the page."""
        return wait_for(lambda: self.eval(expression, await_promise), what or expression, bound,
                        poll=self.pump)

    def open(self, url, ready=True):
        self.send("Page.navigate", url=url)
        if ready:
            self.wait("document.readyState === 'complete' && document.body?.dataset.ready === '1'",
                      f"the page {url} ready")

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.process.wait(timeout=BOUND)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    # ---- real input ---------------------------------------------------------

    def key(self, key, code=None, key_code=0, text=None, modifiers=0):
        base = {"key": key, "code": code or key, "windowsVirtualKeyCode": key_code,
                "nativeVirtualKeyCode": key_code, "modifiers": modifiers}
        down = dict(base, type="keyDown" if text else "rawKeyDown")
        if text:
            down["text"] = text
            down["unmodifiedText"] = text
        self.send("Input.dispatchKeyEvent", **down)
        self.send("Input.dispatchKeyEvent", **dict(base, type="keyUp"))

    def type_text(self, s):
        for ch in s:
            self.send("Input.dispatchKeyEvent", type="char", text=ch)

    def mouse(self, kind, x, y, buttons=0, button="none"):
        self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                  buttons=buttons, clickCount=1 if kind != "mouseMoved" else 0,
                  pointerType="mouse")

    def click(self, x, y):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, 1, "left")
        self.mouse("mouseReleased", x, y, 0, "left")

    def drag(self, points):
        (x0, y0), rest = points[0], points[1:]
        self.mouse("mouseMoved", x0, y0)
        self.mouse("mousePressed", x0, y0, 1, "left")
        for x, y in rest:
            self.mouse("mouseMoved", x, y, 1, "left")
        x1, y1 = points[-1]
        self.mouse("mouseReleased", x1, y1, 0, "left")

    def touch_drag(self, points):
        def event(kind, pts):
            self.send("Input.dispatchTouchEvent", type=kind,
                      touchPoints=[{"x": x, "y": y, "id": 1} for x, y in pts])
        event("touchStart", [points[0]])
        for p in points[1:]:
            event("touchMove", [p])
        event("touchEnd", [])

    def center_of(self, selector):
        return self.eval(f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
                         ".getBoundingClientRect(); return [r.left + r.width / 2, "
                         "r.top + r.height / 2]; })()")

    def rect_of(self, selector):
        return self.eval(f"(() => {{ const r = document.querySelector({json.dumps(selector)})"
                         ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height];"
                         " })()")

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))
