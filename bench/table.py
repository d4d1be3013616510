#!/usr/bin/env python3
"""The tables of bench/run from its figures: one line a figure,
"<build> <round> <name> <value>", the build being before, after or floor (the
minimal window and the bare timer); a figure given more than once in a round
counts as the median of the round. Each goal is computed round by round (a
ratio against the floor of the same round) and the median of the rounds is
shown, to two significant digits, with the spread of the rounds (half their
range, in % of the median).

  table.py FIGURES --rounds N --cores N --after LABEL [--before LABEL] [--markdown]
"""

import argparse
import math
import statistics
import sys
import textwrap
from collections import defaultdict


def read(path):
    figures = defaultdict(dict)  # (build, name) -> {round: value}
    with open(path, encoding="utf-8") as f:
        for line in f:
            parts = line.split()
            if len(parts) != 4:
                continue
            build, round_, name, value = parts
            try:
                figures[(build, name)].setdefault(int(round_), []).append(float(value))
            except ValueError:
                continue
    # A figure taken more than once in a round: the median of the round.
    return {k: {r: statistics.median(v) for r, v in rounds.items()} for k, rounds in figures.items()}


def two_digits(x):
    """x to two significant digits, without an exponent."""
    if x is None:
        return "-"
    if x == 0:
        return "0"
    x = float("%.2g" % x)
    places = max(0, 1 - math.floor(math.log10(abs(x))))
    return "%.*f" % (places, x)


class Figures:
    def __init__(self, figures):
        self.figures = figures

    def rounds(self, build, name):
        return self.figures.get((build, name), {})

    def combine(self, build, names, how):
        """Per round: how(values of the names), the floor's names marked floor:"""
        series = []
        for n in names:
            b, n = ("floor", n[6:]) if n.startswith("floor:") else (build, n)
            series.append(self.rounds(b, n))
        result = {}
        for r in set.intersection(*(set(s) for s in series)) if series else ():
            try:
                result[r] = how(*(s[r] for s in series))
            except ZeroDivisionError:
                pass
        return result


def median(values):
    return statistics.median(values.values()) if values else None


def spread(values):
    if len(values) < 2:
        return None
    m = median(values)
    if not m:
        return None
    return 100 * (max(values.values()) - min(values.values())) / 2 / abs(m)


def single(name):
    return ([name], lambda v: v)


def ratio(a, b):
    return ([a, b], lambda x, y: x / y)


def total(a, b):
    return ([a, b], lambda x, y: x + y)


PER_DEGREE_HD = total("program_ms_per_degree_hd", "x_ms_per_degree_hd")
PER_DEGREE_UHD = total("program_ms_per_degree_uhd", "x_ms_per_degree_uhd")

# Goal, target, its test, the figure per round.
GOALS = [
    ("CPU per degree, program + X server, 1920 × 1080, everything on (ms)", "≤ 0.10",
     lambda v: v <= 0.10, PER_DEGREE_HD),
    ("CPU per degree at 3840 × 2160 against 1920 × 1080", "≤ 1.2 ×", lambda v: v <= 1.2,
     (PER_DEGREE_HD[0] + PER_DEGREE_UHD[0], lambda a, b, c, d: (c + d) / (a + b))),
    ("Rotation against the bare 1 ms timer, 1920 × 1080, a degree a tick", "≥ 0.95 ×",
     lambda v: v >= 0.95, ratio("ticks_per_second_hd", "floor:bare_ticks_per_second")),
    ("Rotation against the bare 1 ms timer, 3840 × 2160", "≥ 0.95 ×", lambda v: v >= 0.95,
     ratio("ticks_per_second_uhd", "floor:bare_ticks_per_second")),
    ("`--speed 20`, program + X server, 1920 × 1080 (% of a core)", "≤ 2", lambda v: v <= 2,
     single("slow_percent_hd")),
    ("Peak memory against the maximised minimal Qt window, 1920 × 1080", "≤ 1.25 ×",
     lambda v: v <= 1.25, ratio("peak_mib_hd", "floor:peak_mib_hd")),
    ("Peak memory against the maximised minimal Qt window, 3840 × 2160", "≤ 1.25 ×",
     lambda v: v <= 1.25, ratio("peak_mib_uhd", "floor:peak_mib_uhd")),
    ("Launch to the first window against the minimal Qt window", "≤ 1.2 ×",
     lambda v: v <= 1.2, ratio("launch_ms", "floor:launch_ms")),
    ("At rest: wakeups per second", "0", lambda v: v < 0.5, single("rest_wakeups")),
    ("At rest: CPU (% of a core)", "0.0", lambda v: v < 0.05, single("rest_cpu_percent")),
]


def pixels_per_frame(view, tag):
    return ([view + "_kpixels_per_second_" + tag, "view_paints_per_second_" + tag],
            lambda k, f: k / f)


def bench(name):
    return single(name)


# Further figures, for the reading of the goals: figure, its per round.
DETAILS = [
    ("Rotation, degrees per second, 1920 × 1080 / 3840 × 2160 / the bare timer",
     [single("ticks_per_second_hd"), single("ticks_per_second_uhd"),
      single("floor:bare_ticks_per_second")]),
    ("CPU per degree at 1920 × 1080, program / X server (ms)",
     [single("program_ms_per_degree_hd"), single("x_ms_per_degree_hd")]),
    ("CPU per degree at 3840 × 2160, program + X server (ms)", [PER_DEGREE_UHD]),
    ("Frames per second of each view, 1920 × 1080 / 3840 × 2160",
     [single("view_paints_per_second_hd"), single("view_paints_per_second_uhd")]),
    ("Pixels to the screen per frame at 1920 × 1080, circle / graph / values (thousands)",
     [pixels_per_frame(v, "hd") for v in ("circle", "graph", "values")]),
    ("`--speed 20` at 3840 × 2160, program + X server (% of a core)",
     [single("slow_percent_uhd")]),
    ("Peak memory (MiB), 1920 × 1080 / 3840 × 2160", [single("peak_mib_hd"), single("peak_mib_uhd")]),
    ("Peak memory (MiB) after the rotation at a degree a tick, 1920 × 1080 / 3840 × 2160",
     [single("peak_rss_mib_hd"), single("peak_rss_mib_uhd")]),
    ("Maximised minimal Qt window, peak memory (MiB), 1920 × 1080 / 3840 × 2160",
     [single("floor:peak_mib_hd"), single("floor:peak_mib_uhd")]),
    ("Launch to the first window (ms) / the minimal Qt window's",
     [single("launch_ms"), single("floor:launch_ms")]),
    ("Redraw chain alone, offscreen, 1920 × 1080 / 3840 × 2160 (µs per degree)",
     [bench("BM_RedrawChain/w:1920/h:1080"), bench("BM_RedrawChain/w:3840/h:2160")]),
    ("Drawn once per frame (60 Hz, a degree a ms), offscreen, 1920 × 1080 / 3840 × 2160 "
     "(µs per degree)",
     [bench("BM_FrameRepaint/w:1920/h:1080"), bench("BM_FrameRepaint/w:3840/h:2160")]),
    ("Everything drawn again at each degree, offscreen, 1920 × 1080 / 3840 × 2160 "
     "(µs per degree)",
     [bench("BM_NaiveRepaint/w:1920/h:1080"), bench("BM_NaiveRepaint/w:3840/h:2160")]),
    ("Raster alone: 66 lines, width 1 / 2, on a 1920 × 1080 image (µs)",
     [bench("BM_RasterLines/width:1"), bench("BM_RasterLines/width:2")]),
    ("QPainter, one painter: the same lines, width 1 / 2 (µs)",
     [bench("BM_QPainterLines/width:1"), bench("BM_QPainterLines/width:2")]),
    ("QPainter, a painter a line: the same lines, width 1 / 2 (µs)",
     [bench("BM_QPainterLinesPainterEach/width:1"), bench("BM_QPainterLinesPainterEach/width:2")]),
    ("Raster alone: 8 circles, width 1 / 2 (µs)",
     [bench("BM_RasterCircles/width:1"), bench("BM_RasterCircles/width:2")]),
    ("QPainter: the same circles, width 1 / 2 (µs)",
     [bench("BM_QPainterCircles/width:1"), bench("BM_QPainterCircles/width:2")]),
]

NOTE = """\
The goals are medians of the rounds, each round's ratio against the floor
measured in that round; "spread" is half the range of the rounds, in % of the
median; met or not is judged on the median before rounding. The program is
the build users get (RelWithDebInfo with the Linux
hardening). At rest counts as 0 below 0.5 wakeups a second and 0.0 below
0.05 %. The rotations at a degree a tick run the program's own code started
as main.cpp starts it (bench/ProgramProbe.cpp, everything on); --speed 20,
the memory, the launch and the rest are the orbela program itself, given the
keys S, C, T, O, F2 and Comando > Demostrção. The offscreen benchmarks run
no event loop: the redraw chain leaves out what the frame does (the values'
print once a frame, the search for changed pixels, the paint and the copy to
the screen); the raster figures are the drawing alone."""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("figures")
    parser.add_argument("--rounds", default="?")
    parser.add_argument("--cores", default="?")
    parser.add_argument("--after", default="this tree")
    parser.add_argument("--before")
    parser.add_argument("--markdown", action="store_true")
    options = parser.parse_args()
    f = Figures(read(options.figures))
    builds = (["before"] if options.before else []) + ["after"]
    names = {"before": "Before (%s)" % options.before, "after": "After (%s)" % options.after}

    def spread_text(values):
        s = spread(values)
        return "-" if s is None else "±%s %%" % two_digits(s)

    goal_rows = []
    for goal, target, met, (parts, how) in GOALS:
        row = [goal, target]
        verdicts = []
        spreads = []
        for b in builds:
            values = f.combine(b, parts, how)
            m = median(values)
            row.append(two_digits(m))
            verdicts.append("-" if m is None else ("met" if met(m) else "not met"))
            spreads.append(spread_text(values))
        row.append(verdicts[-1])
        row.append(" / ".join(spreads))
        goal_rows.append(row)
    header = (["Goal", "Target"] + [names[b] for b in builds] +
              ["Met", "Spread (%s)" % " / ".join(builds)])

    detail_rows = []
    for figure, series in DETAILS:
        row = [figure]
        for b in builds:
            row.append(" / ".join(two_digits(median(f.combine(b, p, h))) for p, h in series))
        detail_rows.append(row)
    detail_header = ["Figure"] + [names[b] for b in builds]

    title = "Orbela on Xvfb + openbox, %s cores; medians of %s interleaved rounds" % (
        options.cores, options.rounds)
    out = sys.stdout
    if options.markdown:
        for head, rows in ((header, goal_rows), (detail_header, detail_rows)):
            out.write("| " + " | ".join(head) + " |\n")
            out.write("|" + "|".join("---" if i == 0 else "---:" for i in range(len(head))) + "|\n")
            for r in rows:
                out.write("| " + " | ".join(r) + " |\n")
            out.write("\n")
    else:
        out.write("\n" + title + "\n\n")
        for head, rows in ((header, goal_rows), (detail_header, detail_rows)):
            widths = [max(len(r[i]) for r in [head] + rows) for i in range(len(head))]
            for r in [head] + rows:
                out.write("  ".join(c.ljust(widths[i]) if i == 0 else c.rjust(widths[i])
                                    for i, c in enumerate(r)).rstrip() + "\n")
            out.write("\n")
        out.write(textwrap.fill(" ".join(NOTE.split()), 78) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
