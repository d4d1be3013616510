"""The angle caption and the values view show the same angle in every picture
of the screen taken during a rotation. Each picture is one read of the
screen holding both, so it is one moment of it; the angle is not read from
the pixels: two pictures whose captions look alike must show alike values,
and two with alike values alike captions. A frame that showed a caption
beside the values of another angle pairs that caption with two different
values pictures (or those values with two captions) over a few turns.

The rotation runs at one degree per tick of the 1 ms timer, many degrees
per screen refresh: each angle comes back once per turn, so that the
pictures of a few turns show most angles twice or more."""

import hashlib

import desktop
from desktop import check

# Pictures to take, and captions to be seen in at least two of them.
PICTURES = 1500
REPEATED = 150


def main():
    with desktop.Session(accessibility=True, name="caption_agrees") as s:
        app, frame, acc = s.start_frame(args=("--rotate",))
        views = s.view_frames(acc)
        angle = s.wait_accessible(role="menu item", app=acc,
                                  pred=lambda a: a.name.startswith("Ângulo"))
        cx, cy, cw, ch = s.extents(views[0])
        s.move(cx + cw // 2, cy + ch // 2)
        s.ping(frame)

        ax, ay, aw, ah = s.extents(angle)
        vx, vy, vw, vh = s.view_client(acc, "Valores")
        screen_w = s.root.get_geometry().width
        # The caption grows and shrinks with its number: room on its right.
        caption = (ax, ay, min(screen_w - ax, 2 * aw), ah)
        x0 = min(caption[0], vx)
        y0 = min(caption[1], vy)
        x1 = max(caption[0] + caption[2], vx + vw)
        y1 = max(caption[1] + caption[3], vy + vh)

        def crop(picture, box):
            x, y, w, h = box
            part = picture.crop((x - x0, y - y0, x - x0 + w, y - y0 + h))
            return hashlib.sha1(part.tobytes()).hexdigest()

        values_of = {}
        captions_of = {}
        seen = {}
        kept = {}
        first = {}

        def collect():
            picture = s.grab((x0, y0, x1 - x0, y1 - y0))
            c = crop(picture, caption)
            v = crop(picture, (vx, vy, vw, vh))
            values_of.setdefault(c, set()).add(v)
            captions_of.setdefault(v, set()).add(c)
            seen[c] = seen.get(c, 0) + 1
            if len(values_of[c]) > 1 or len(captions_of[v]) > 1:
                if "disagreeing" not in kept:
                    kept["disagreeing"] = picture
                    kept["earlier"] = first.get(c) if len(values_of[c]) > 1 else first.get(v)
            first.setdefault(c, picture)
            first.setdefault(v, picture)
            repeated = sum(1 for n in seen.values() if n > 1)
            return sum(seen.values()) >= PICTURES and repeated >= REPEATED

        s.wait_until(collect, 240, lambda: "only %d pictures, %d captions seen twice"
                     % (sum(seen.values()), sum(1 for n in seen.values() if n > 1)),
                     interval=0)
        print("%d pictures, %d captions, %d values pictures"
              % (sum(seen.values()), len(values_of), len(captions_of)))
        check(len(values_of) >= 10, "the caption hardly changed: %d pictures of it"
              % len(values_of))
        if "disagreeing" in kept:
            kept["disagreeing"].save(s.artifact("caption_disagrees.png"))
            kept["earlier"].save(s.artifact("caption_disagrees_earlier.png"))
        mixed = sum(1 for v in values_of.values() if len(v) > 1)
        mixed += sum(1 for c in captions_of.values() if len(c) > 1)
        check(not mixed, "in %d cases one caption showed beside the values of different "
              "angles, or one angle's values beside different captions (see "
              "caption_disagrees.png)" % mixed)
        check(app.running(), "the program ended")


if __name__ == "__main__":
    main()
