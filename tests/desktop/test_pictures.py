"""The pictures on the screen: the button bar's and the introduction's are
exactly their SVG documents drawn at the display's device pixels (rendered
here afresh from the sources by the program's own picture renderer), and
the program shows them without mapping the SVG library.

    test_pictures.py    at QT_SCALE_FACTOR 1, 1.5 and 2
"""

import glob
import os
import struct
import subprocess
import tempfile

import desktop
from desktop import check

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "resources")
BUTTON = (19, 17)  # a button's picture, in logical pixels
INTRO = (300, 200)


def render(jobs, folder):
    """Renders (svg, name, (w, h)) with orbela_render_pictures; returns
    {name: PIL image} of what it wrote."""
    from PIL import Image

    tool = os.environ.get("ORBELA_RENDER_PICTURES")
    check(tool and os.access(tool, os.X_OK),
          "ORBELA_RENDER_PICTURES does not name the picture renderer: %r" % tool)
    argv = [tool]
    for svg, name, (w, h) in jobs:
        argv += [svg, os.path.join(folder, name), "%dx%d" % (w, h), "-"]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    r = subprocess.run(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    check(r.returncode == 0, "the renderer failed: %s" % r.stdout.decode(errors="replace"))
    images = {}
    for _, name, _ in jobs:
        with open(os.path.join(folder, name), "rb") as f:
            data = f.read()
        magic, w, h, _ = struct.unpack("<4sIII", data[:16])
        check(magic == b"ORBP" and len(data) == 16 + 4 * w * h, "%s is not a picture file" % name)
        images[name] = Image.frombytes("RGB", (w, h), data[16:], "raw", "BGRX")
    return images


def rows(image):
    w, _ = image.size
    raw = image.tobytes()
    return [raw[y * 3 * w:(y + 1) * 3 * w] for y in range(image.size[1])]


def find(picture, screen):
    """Where picture appears exactly in screen, as (x, y), or None."""
    sw = screen.size[0]
    pic, scr = rows(picture), rows(screen)
    # Its most varied row leads the search; the others confirm.
    key = max(range(len(pic)), key=lambda y: len(set(pic[y][i:i + 3] for i in range(0, len(pic[y]), 3))))
    for y in range(key, len(scr) - (len(pic) - key) + 1):
        at = scr[y].find(pic[key])
        while at != -1:
            if at % 3 == 0:
                x, top = at // 3, y - key
                if x + picture.size[0] <= sw and all(
                        scr[top + i][3 * x:3 * x + len(pic[i])] == pic[i] for i in range(len(pic))):
                    return x, top
            at = scr[y].find(pic[key], at + 1)
    return None


def mapped_svg(app):
    with open("/proc/%d/maps" % app.pid) as f:
        return sorted(set(line.split()[-1] for line in f if "Svg" in line or "svg" in line))


def introduction(s, reference):
    """The introduction's picture on the screen once painted; False when it
    closed before it could be read (a loaded machine)."""
    intro = s.wait_window(name="Orbela V 2.0")
    x, y, w, h = s.geometry(intro)
    check((w, h) == reference.size, "the introduction is %dx%d device pixels, not %dx%d"
          % (w, h, reference.size[0], reference.size[1]))

    def painted():
        if not s.is_viewable(intro):
            return "gone"
        colours = s.grab((x, y, w, h)).getcolors(w * h)
        return "painted" if max(colours)[1] == (192, 192, 192) else None

    if s.wait_until(painted, 60, "the introduction never showed its picture") == "gone":
        return False
    shown = s.grab((x, y, w, h))
    if not s.is_viewable(intro):
        return False
    differing = sum(1 for p, q in zip(shown.getdata(), reference.getdata()) if p != q)
    if differing:
        shown.save(s.artifact("introduction-shown.png"))
        reference.save(s.artifact("introduction-reference.png"))
    check(differing == 0, "the introduction shows %d pixels unlike its picture" % differing)
    return True


def check_scale(scale, folder):
    k = float(scale)
    buttons = sorted(glob.glob(os.path.join(RESOURCES, "buttons", "*.svg")))
    check(len(buttons) == 11, "expected the 11 button pictures, found %d" % len(buttons))
    jobs = []
    # A button's picture is drawn at a whole number of device pixels per
    # pixel; it lands on whole device pixels at whole scales only.
    if k.is_integer():
        jobs += [(svg, "button-%d" % i, (BUTTON[0] * int(k), BUTTON[1] * int(k)))
                 for i, svg in enumerate(buttons)]
    intro_size = (round(INTRO[0] * k), round(INTRO[1] * k))
    jobs.append((os.path.join(RESOURCES, "pictures", "intro.svg"), "intro", intro_size))
    references = render(jobs, folder)

    with desktop.Session(name="pictures-%s" % scale) as s:
        s.move(s.width - 1, s.height - 1)
        for _ in range(5):
            app = s.launch(env={"QT_SCALE_FACTOR": scale})
            if introduction(s, references["intro"]):
                break
            app.terminate()
        else:
            desktop.fail("the introduction never stayed long enough to be read")
        frame = s.wait_window(name=" Orbela")
        s.wait_until(lambda: s.is_maximised(frame), 60, "the frame is not maximised")
        top = (0, 0, s.width, int(200 * k))
        pictures = [(name, image) for name, image in sorted(references.items())
                    if name.startswith("button-")]

        def all_shown():
            screen = s.grab(top)
            return all(find(image, screen) for _, image in pictures)

        if pictures:
            s.ping(frame, app=app)
            try:
                s.wait_until(all_shown, 60, "button pictures missing from the bar at scale %s" % scale)
            except AssertionError:
                s.screenshot("bar")
                raise
            screen = s.grab(top)
            places = [find(image, screen) for _, image in pictures]
            check(len(set(places)) == len(places), "two button pictures at one place: %r" % places)
        s.ping(frame, app=app)
        check(app.running(), "the program ended: %s" % app.output())
        check(not mapped_svg(app), "the program maps the SVG library at scale %s: %r"
              % (scale, mapped_svg(app)))
        app.terminate()


def main():
    with tempfile.TemporaryDirectory() as folder:
        for scale in ("1", "1.5", "2"):
            check_scale(scale, folder)


if __name__ == "__main__":
    main()
