#!/usr/bin/python3
"""Takes the README's pictures of the page in headless Chromium.

usage: web/screenshots.py BUILD_WEB_FOLDER OUT_FOLDER
Writes web-1920x1080.png, web-1024x768.png and web-412x915.png: the angle of
120° with the four functions and the first-quadrant reduction.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server  # noqa: E402

SHOTS = [(1920, 1080, 1, False), (1024, 768, 1, False), (412, 915, 2.625, True)]


def main():
    site, out = sys.argv[1], sys.argv[2]
    server = Server(os.path.abspath(site))
    try:
        for width, height, scale, mobile in SHOTS:
            b = Browser(width, height)
            try:
                b.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                       deviceScaleFactor=scale, mobile=mobile)
                b.open(server.url("?angle=120"))
                b.eval("document.getElementById('values').focus(); true")
                for key, code in (("s", 83), ("c", 67), ("t", 84), ("o", 79), ("F2", 113)):
                    b.key(key, "Key" + key.upper() if len(key) == 1 else key, code,
                          text=key if len(key) == 1 else None)
                b.wait("document.getElementById('menu-ch_qua').getAttribute('aria-checked')"
                       " === 'true'")
                b.eval("document.activeElement.blur(); true")
                b.wait("orbelaStatus.drawn === orbelaStatus.state",
                       "the state drawn")
                b.screenshot(os.path.join(out, f"web-{width}x{height}.png"))
            finally:
                b.close()
    finally:
        server.stop()


if __name__ == "__main__":
    main()
