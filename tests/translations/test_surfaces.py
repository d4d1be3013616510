#!/usr/bin/env python3
"""The surfaces outside the windows speak the desktop's language: the figure
an export writes (its texts as the values view shows them in that language,
decimal sign included) and the launcher's entry as GLib, which desktops use
to read it, gives it for the locale.

  test_surfaces.py <orbela> <desktop file> <work dir>
"""

import os
import subprocess
import sys
import xml.etree.ElementTree as ET

orbela, desktop_file, work = sys.argv[1:4]
os.makedirs(work, exist_ok=True)

LOCALES = {
    "en": {"LANG": "en_US.UTF-8"},
    "pt_BR": {"LANG": "pt_BR.UTF-8"},
    "pt_PT": {"LANG": "pt_PT.UTF-8"},
    "C": {"LANG": "C"},
    "unset": {},
}

# The values view's rows, as exported, for sine and tangent at 135° with the
# reduction, and at 90°.
FIGURE = {
    "en": [" Sin(α)  =0.70710678", " Tan(α)  = -1.", "α= 135 °=0.75π rad",
           "Q2 sin(α)=sin(180°-α)", "Q2 tan(α)=-tan(180°-α)", "Infinity"],
    "pt_BR": [" Sen(α)  =0,70710678", "  Tg(α)  = -1,", "α= 135 °=0,75π rad",
              "2ºQ sen(α)=sen(180°-α)", "2ºQ tg(α)=-tg(180°-α)", "Infinito"],
    "pt_PT": [" Sen(α)  =0,70710678", "  Tg(α)  = -1,", "α= 135 °=0,75π rad",
              "2ºQ sen(α)=sen(180°-α)", "2ºQ tg(α)=-tg(180°-α)", "Infinito"],
    "C": [" Sen(α)  =0.70710678", "  Tg(α)  = -1.", "α= 135 °=0.75π rad",
          "2ºQ sen(α)=sen(180°-α)", "2ºQ tg(α)=-tg(180°-α)", "Infinito"],
}
FIGURE["unset"] = FIGURE["C"]

# The launcher's entry: name, generic name, comment start, a keyword, and the
# slow demonstration's name.
ENTRY = {
    "en": ("Orbela", "Trigonometric circle", "Learn the sine", "sine", "Slow demonstration"),
    "pt_BR": ("Orbela", "Círculo trigonométrico", "Aprender o seno, o cosseno", "cosseno",
              "Demonstração lenta"),
    "pt_PT": ("Orbela", "Círculo trigonométrico", "Aprender o seno, o coseno", "coseno",
              "Demostrção lenta"),
}
ENTRY["C"] = ENTRY["unset"] = ENTRY["pt_PT"]

READ_ENTRY = """
import sys, gi
gi.require_version("Gio", "2.0")
from gi.repository import Gio
info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1])
actions = info.list_actions()
print("\\n".join([info.get_name(), info.get_generic_name() or "", info.get_description() or "",
                  ";".join(info.get_keywords()),
                  info.get_action_name(actions[0]) if actions else ""]))
"""


def environment(variables):
    env = {k: v for k, v in os.environ.items()
           if k not in ("LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC")}
    env.update(variables)
    return env


def exported_rows(name, variables, angle):
    path = os.path.join(work, f"figure-{name}-{angle}.svg")
    if os.path.exists(path):
        os.remove(path)
    run = subprocess.run([orbela, "--export", path, "--view", "values", "--functions", "sin,tan",
                          "--angle", str(angle), "--quadrant"], env=environment(variables),
                         capture_output=True, text=True, timeout=120)
    if run.returncode != 0:
        return None, f"the export failed ({run.returncode}): {run.stderr}"
    svg = "{http://www.w3.org/2000/svg}"
    # A printed row may be several text elements (the Greek letters have their
    # own face): the elements of one baseline, left to right, are one row.
    rows = {}
    for element in ET.parse(path).getroot().iter(svg + "text"):
        y = element.get("y")
        rows.setdefault(y, []).append((float(element.get("x", "0")), "".join(element.itertext())))
    return ["".join(t for _, t in sorted(parts)) for parts in rows.values()], None


failures = []
for name, variables in LOCALES.items():
    rows, error = exported_rows(name, variables, 135)
    rows90, error90 = exported_rows(name, variables, 90)
    if error or error90:
        failures.append(f"{name}: {error or error90}")
    else:
        for expected in FIGURE[name][:-1]:
            if not any(expected in row for row in rows):
                failures.append(f"{name}: the exported figure has no row {expected!r}: {rows}")
        if not any(FIGURE[name][-1] in row for row in rows90):
            failures.append(f"{name}: the tangent of 90° is not {FIGURE[name][-1]!r}: {rows90}")

    # GLib offers an entry only when its program is on the PATH.
    entry_env = environment(variables)
    entry_env["PATH"] = os.path.dirname(os.path.abspath(orbela)) + os.pathsep + entry_env["PATH"]
    run = subprocess.run(["/usr/bin/python3", "-c", READ_ENTRY, desktop_file], env=entry_env,
                         capture_output=True, text=True, timeout=60)
    if run.returncode != 0:
        failures.append(f"{name}: GLib could not read the entry: {run.stderr}")
        continue
    got = run.stdout.rstrip("\n").split("\n")
    want_name, want_generic, want_comment, want_keyword, want_action = ENTRY[name]
    if (got[0] != want_name or got[1] != want_generic or not got[2].startswith(want_comment)
            or want_keyword not in got[3].split(";") or got[4] != want_action):
        failures.append(f"{name}: the launcher shows {got}, not {ENTRY[name]}")

for failure in failures:
    print("FAIL:", failure)
if not failures:
    print("the export and the launcher's entry are in the language of every locale")
sys.exit(1 if failures else 0)
