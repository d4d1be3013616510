"""The toolkit's own options reach the toolkit in a real session: -name gives
the windows their instance name (the class stays the one the menu entry
names), in the one-dash form Qt documents and with two dashes; "--" ends
the options and the program opens as without it."""

import desktop
from desktop import check


def main():
    with desktop.Session() as s:
        for args, instance in ((["-name", "aula", "--"], "aula"),
                               (["--name", "turma"], "turma"),
                               (["--"], "orbela")):
            app = s.launch(args)
            frame = s.wait_window(name=" Orbela")
            s.wait_until(lambda: s.wm_class(frame) is not None, 60, "the frame has no WM_CLASS")
            wm_class = s.wm_class(frame)
            print("%s: WM_CLASS %r" % (" ".join(args), wm_class))
            check(wm_class == (instance, "Orbela"),
                  "with %r the frame's WM_CLASS is %r, not (%r, 'Orbela')" % (args, wm_class, instance))
            check(app.running(), "the program ended: %s" % app.output())
            app.terminate()
            s.wait_gone(frame)


if __name__ == "__main__":
    main()
