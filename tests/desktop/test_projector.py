"""--high-contrast starts Orbela with the projector palette: the views are
dark teal with light figures; without it they keep the standard teal."""

import desktop
from desktop import check

TEAL = (0, 128, 128)
DARK_TEAL = (0, 40, 40)


def background_counts(s, frame):
    fx, fy, fw, fh = s.geometry(frame)
    image = s.grab()
    counts = {TEAL: 0, DARK_TEAL: 0}
    # A grid over the frame below its menu and command bar.
    for i in range(1, 40):
        for j in range(4, 40):
            p = image.getpixel((fx + fw * i // 40, fy + fh * j // 40))
            if p in counts:
                counts[p] += 1
    return counts


def main():
    for args, wanted, other in ((["--high-contrast"], DARK_TEAL, TEAL), ([], TEAL, DARK_TEAL)):
        with desktop.Session() as s:
            app, frame, _ = s.start_frame(args)

            def shown():
                c = background_counts(s, frame)
                return c if c[wanted] > 500 and c[other] == 0 else None

            s.wait_until(shown, 60, "with %r the views are not %r: %r"
                         % (args, wanted, background_counts(s, frame)))
            s.screenshot("projector" if args else "standard")
            check(app.running(), "the program ended: %s" % app.output())


if __name__ == "__main__":
    main()
