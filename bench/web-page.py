#!/usr/bin/python3
"""The page's performance figures in headless Chromium, against floors measured
in the same run, interleaved.

usage: bench/web-page.py BUILD_WEB_FOLDER [--rounds N] [--rotation-seconds S]
                         [--rotation-rounds N] [--memory-seconds S] [--against FOLDER]
                         [--breakdown]

- transfer: the files the first visit fetches, compressed (gzip -9 and brotli);
- first frame: navigation to the first drawn frame, against a page that only
  draws one canvas of the circle view's size (web-baseline.html), interleaved,
  each visit from an empty page;
  with --breakdown, where its time goes, from a trace of each round's load
  (when each file arrived, each script ran, the WebAssembly was instantiated,
  the first frame's callback ran and for how long; the main thread's parsing,
  style, layout, paint and busy time before the first frame);
- rotation at 1920 x 1080 with every function and the first-quadrant mode on:
  frames per display refresh, and each frame's main-thread work from
  Chromium's performance trace (the renderer main thread's tasks), and the
  work of the page's workers (the canvases' worker) on their own;
- memory: JavaScript heap plus WebAssembly memory at the start of the
  rotation and after it (5 minutes for the goal: --memory-seconds 300).

With --breakdown, the rotation's main-thread work is also told by the steps
of a frame (the script's animation frame, style and layout, paint, the
canvases' commit...), from a trace of more categories: a run with it costs
the page a little more, so compare its figures only with another such run.

With --against, another build of the page (an earlier one, say) is measured
in the same rounds, interleaved, for the first frame and the rotation.
Figures are medians of the rounds.
"""
import argparse
import gzip
import json
import os
import shutil
import statistics
import sys
import tempfile

import brotli

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
from browser import Browser, Server, wait_for  # noqa: E402

# The page's status as it writes it (an earlier build wrote it on the body).
STATUS = "(window.orbelaStatus || document.body.dataset)"

# The canvases' worker and the program's glue it draws with come after the
# first frame, on the first visit still.
FIRST_VISIT = ["index.html", "orbela.wasm", "orbela-font.ttf",
               "orbela-glyphs.bin.gz", "presenter.js", "orbela.js",
               "manifest.webmanifest", "sw.js", "res/warning.svg", "res/about.svg",
               "res/app-scalable.svg"] + [f"res/Command3D{i}.svg" for i in range(1, 12)]


def transfer(site):
    raw = gz = br = 0
    for name in FIRST_VISIT:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        raw += len(data)
        gz += len(gzip.compress(data, 9))
        br += len(brotli.compress(data, quality=11))
    return raw, gz, br


def first_frame(b, url):
    b.send("Network.setCacheDisabled", cacheDisabled=True)
    b.send("Network.setBypassServiceWorker", bypass=True)
    # From an empty page: the time from a navigation's start counts the
    # unloading of the page before, which is not the page measured (a page
    # left in the middle of its start, its worker starting, cost the next
    # one up to 20 ms).
    b.send("Page.navigate", url="about:blank")
    b.wait("location.href === 'about:blank' && document.readyState === 'complete'", "an empty page")
    b.send("Page.navigate", url=url)
    b.wait("document.readyState === 'complete' && !!document.body?.dataset.firstFrame",
           "the first frame")
    return float(b.eval("Number(document.body.dataset.firstFrame)"))


TRACE_CATEGORIES = ",".join(["devtools.timeline", "disabled-by-default-devtools.timeline", "v8",
                             "v8.wasm", "loading", "netlog", "blink.user_timing", "toplevel"])


def traced_first_frame(b, url):
    """One load of the page traced: where the time to its first frame goes,
    each figure in ms from the navigation's start."""
    b.send("Network.setCacheDisabled", cacheDisabled=True)
    b.send("Network.setBypassServiceWorker", bypass=True)
    b.events.clear()
    b.send("Tracing.start", categories=TRACE_CATEGORIES, transferMode="ReportEvents")
    b.send("Page.navigate", url=url)
    b.wait("document.readyState === 'complete' && !!document.body?.dataset.firstFrame",
           "the first frame")
    first = float(b.eval("Number(document.body.dataset.firstFrame)"))
    resources = b.eval("performance.getEntriesByType('resource').map((e) =>"
                       " [e.name.split('/').pop(), e.startTime, e.responseEnd])")
    html = b.eval("performance.getEntriesByType('navigation')[0].responseEnd")
    b.send("Tracing.end")
    wait_for(lambda: any(e["method"] == "Tracing.tracingComplete" for e in b.events),
             "the trace", poll=b.pump)
    events = [x for e in b.events if e["method"] == "Tracing.dataCollected"
              for x in e["params"]["value"]]
    starts = [e for e in events if e.get("name") == "navigationStart"
              and e.get("args", {}).get("data", {}).get("isLoadingMainFrame")
              and e["args"]["data"].get("documentLoaderURL", "").startswith("http")]
    if not starts:
        return None
    t0, thread = starts[-1]["ts"], (starts[-1]["pid"], starts[-1]["tid"])
    main = [e for e in events if (e.get("pid"), e.get("tid")) == thread and e.get("ph") == "X"
            and e.get("ts", 0) >= t0 and (e["ts"] - t0) / 1000 <= first]

    def at(e):
        return (e["ts"] - t0) / 1000

    def total(*names):
        return sum(e.get("dur", 0) for e in main if e["name"] in names) / 1000

    figures = {"html": html, "first frame": first}
    for name, start, end in resources:
        if start < first:
            figures[f"{name} fetched"] = end
    for e in main:
        if e["name"] == "EvaluateScript":
            data = e.get("args", {}).get("data", {})
            name = data.get("url", "").split("/")[-1].split("?")[0]
            if not data.get("url", "").startswith("http"):  # not one of the page's
                continue
            if not name or name == "index.html":  # a script inside the page
                name = f"index.html's script of line {data.get('lineNumber', 0) + 1}"

            figures[f"{name} run at"] = at(e)
            figures[f"{name} run for"] = e.get("dur", 0) / 1000
        elif e["name"] in ("wasm.FinishStreaming", "wasm.AsyncInstantiate"):
            figures[e["name"].replace("wasm.", "wasm ")] = at(e)
    frames = [e for e in main if e["name"] == "FireAnimationFrame"]
    if frames:
        figures["first frame's callback at"] = at(frames[-1])
        figures["first frame's callback for"] = frames[-1].get("dur", 0) / 1000
    figures["parsing the HTML"] = total("ParseHTML")
    figures["style and layout"] = total("UpdateLayoutTree", "Layout")
    figures["paint and commit"] = total("Paint", "Commit")
    figures["main thread busy"] = total("ThreadControllerImpl::RunTask")
    return figures


def worker_session(b):
    """The DevTools session of the page's worker, if it has one."""
    b.send("Target.setAutoAttach", autoAttach=True, waitForDebuggerOnStart=False, flatten=True)
    b.pump()
    workers = [e["params"]["sessionId"] for e in b.events
               if e["method"] == "Target.attachedToTarget"
               and e["params"]["targetInfo"]["type"] == "worker"]
    gone = {e["params"]["sessionId"] for e in b.events
            if e["method"] == "Target.detachedFromTarget"}
    alive = [w for w in workers if w not in gone]
    return alive[-1] if alive else None


def heap(b, worker):
    """The page's JavaScript heap, its worker's and the WebAssembly memory
    (the page's instance and its worker's, as the page tells them)."""
    used = b.send("Runtime.getHeapUsage")["usedSize"] + int(b.eval(f"{STATUS}.memory"))
    if worker:
        used += b._call("Runtime.getHeapUsage", {}, worker)["usedSize"]
    return used


# The steps of a frame on the renderer's main thread that --breakdown tells,
# none inside another of the same name.
BREAKDOWN = [
    ("the script's animation frame", "FireAnimationFrame"),
    ("  its canvas writes", "Canvas2DResourceProvider::WritePixels"),
    ("style", "UpdateLayoutTree"),
    ("layout", "Layout"),
    ("pre-paint", "LocalFrameView::RunPrePaintLifecyclePhase"),
    ("paint", "LocalFrameView::RunPaintLifecyclePhase"),
    ("accessibility", "LocalFrameView::RunAccessibilitySteps"),
    ("layers' update", "LayerTreeHost::DoUpdateLayers"),
    ("  the canvases' resources", "Canvas2DResourceProvider::ProduceCanvasResource"),
    ("microtasks", "BlinkScheduler_PerformMicrotaskCheckpoint"),
]
# And on the page's workers (the canvases' worker puts and commits there).
WORKER_BREAKDOWN = [
    ("worker: its canvas writes", "Canvas2DResourceProvider::WritePixels"),
    ("worker: the canvases' resources", "Canvas2DResourceProvider::ProduceCanvasResource"),
]


def rotation(b, server, seconds, breakdown=False):
    b.send("Emulation.setDeviceMetricsOverride", width=1920, height=1080, deviceScaleFactor=1,
           mobile=False)
    b.open(server.url())
    # The canvases with the worker that puts their pixels, where the page has one.
    b.wait(f"{STATUS}.presenter !== 'page'", "the canvases handed over")
    b.eval("document.getElementById('circle').focus(); true")
    for key, code in (("s", 83), ("c", 67), ("t", 84), ("o", 79), ("F2", 113)):
        b.key(key, "Key" + key.upper() if len(key) == 1 else key, code,
              text=key if len(key) == 1 else None)
    b.wait("document.getElementById('menu-ch_qua').getAttribute('aria-checked') === 'true'")
    b.eval("window.refreshes = 0; (function f() { refreshes++; requestAnimationFrame(f); })();"
           " true")
    worker = worker_session(b)
    heap0 = heap(b, worker)
    b.events.clear()
    categories = "devtools.timeline,toplevel" + (",blink,cc,v8" if breakdown else "")
    b.send("Tracing.start", categories=categories, transferMode="ReportEvents")
    b.eval("document.getElementById('menu-demo').click(); true")
    f0 = int(b.eval(f"Number({STATUS}.frames)"))
    r0 = int(b.eval("refreshes"))
    t0 = float(b.eval("performance.now()"))
    b.wait(f"performance.now() > {t0 + seconds * 1000}", "the rotation's time", bound=seconds + 60)
    f1 = int(b.eval(f"Number({STATUS}.frames)"))
    r1 = int(b.eval("refreshes"))
    b.send("Tracing.end")
    events = []
    wait_for(lambda: any(e["method"] == "Tracing.tracingComplete" for e in b.events),
             "the trace", poll=b.pump)
    for e in b.events:
        if e["method"] == "Tracing.dataCollected":
            events += e["params"]["value"]
    heap1 = heap(b, worker)
    b.eval("document.getElementById('menu-demo').click(); true")
    if os.environ.get("ORBELA_TRACE_DEBUG"):
        from collections import Counter
        print(Counter(e.get("name") for e in events).most_common(15))
        print([e for e in events if e.get("ph") == "M"][:10])
    def threads(named):
        return {(e["pid"], e["tid"]) for e in events
                if e.get("ph") == "M" and e.get("name") == "thread_name"
                and named(e.get("args", {}).get("name", ""))}

    def tasks_of(thread):
        return [e["dur"] / 1000.0 for e in events
                if (e.get("pid"), e.get("tid")) in thread and e.get("ph") == "X"
                and e.get("name") in ("ThreadControllerImpl::RunTask", "RunTask") and "dur" in e]

    main = threads(lambda name: name == "CrRendererMain")
    tasks = tasks_of(main)
    # The page's workers (the canvases' worker), counted on their own.
    workers = threads(lambda name: name.startswith("DedicatedWorker"))
    worker_tasks = tasks_of(workers)
    animation = sorted(e["dur"] / 1000.0 for e in events
                       if (e.get("pid"), e.get("tid")) in main and e.get("ph") == "X"
                       and e.get("name") == "FireAnimationFrame" and "dur" in e)
    frames = f1 - f0
    busy = sum(tasks)
    steps = {}
    if breakdown and frames:
        for (label, name), thread in [(x, main) for x in BREAKDOWN] + [(x, workers)
                                                                      for x in WORKER_BREAKDOWN]:
            steps[label] = sum(e["dur"] / 1000.0 for e in events
                               if (e.get("pid"), e.get("tid")) in thread and e.get("ph") == "X"
                               and e.get("name") == name and "dur" in e) / frames
    return {
        "frames": frames, "refreshes": r1 - r0,
        "main_thread_ms_per_frame": busy / frames if frames else float("nan"),
        "worker_ms_per_frame": sum(worker_tasks) / frames if frames else float("nan"),
        "longest_task_ms": max(tasks) if tasks else float("nan"),
        "animation_frame_p95_ms": animation[int(0.95 * (len(animation) - 1))] if animation
        else float("nan"),
        "memory_start_mb": heap0 / 2**20, "memory_end_mb": heap1 / 2**20,
        **{f"step: {k}": v for k, v in steps.items()},
    }


def main():
    p = argparse.ArgumentParser()
    p.add_argument("site")
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--rotation-seconds", type=float, default=5)
    p.add_argument("--rotation-rounds", type=int, default=1)
    p.add_argument("--memory-seconds", type=float, default=20)
    p.add_argument("--against", help="another build of the page, measured interleaved")
    p.add_argument("--breakdown", action="store_true",
                   help="also trace each round's load of the page (and of --against): where"
                   " the time to the first frame goes; and tell the rotation's main-thread"
                   " work by the steps of a frame")
    o = p.parse_args()
    site = os.path.abspath(o.site)

    raw, gz, br = transfer(site)
    print(f"transfer of the first visit: {raw / 1024:.1f} KB raw, {gz / 1024:.1f} KB gzip,"
          f" {br / 1024:.1f} KB brotli (goal: at most 400 KB)")

    floor_dir = tempfile.mkdtemp(prefix="orbela-floor-")
    for name in ("web-baseline.html", "web-baseline.js"):
        shutil.copy(os.path.join(HERE, name), floor_dir)
    server, floor = Server(site), Server(floor_dir)
    other = Server(os.path.abspath(o.against)) if o.against else None
    b = Browser(1280, 800)
    try:
        if other:
            # Visited once as the page is, so that neither installs its
            # service worker during the rounds.
            b.open(other.url())
            b.wait("document.body.dataset.offline === '1'", "the service worker ready")
        b.open(server.url())
        b.wait("document.body.dataset.offline === '1'", "the service worker ready")
        w, h = b.eval("[document.querySelector('#circle canvas').width,"
                      " document.querySelector('#circle canvas').height]")
        page, bare, against = [], [], []
        visits = [(page, server.url()), (bare, floor.url(f"web-baseline.html?w={w}&h={h}"))]
        if other:
            visits.append((against, other.url()))
        for n in range(o.rounds):
            # Each page goes first in turn: the one after another's unload
            # starts later.
            for times, url in visits[n % len(visits):] + visits[:n % len(visits)]:
                times.append(first_frame(b, url))
        if o.breakdown:
            for name, folder, srv in [(site, site, server)] + ([(o.against, o.against, other)]
                                                                if other else []):
                traces = [t for t in (traced_first_frame(b, srv.url()) for _ in range(o.rounds))
                          if t]
                print(f"breakdown of the first frame of {name}, ms from the navigation's start,"
                      f" medians of {len(traces)} traced loads:")
                def median(k):
                    return statistics.median(t[k] for t in traces if k in t)
                totals = ("parsing the HTML", "style and layout", "paint and commit",
                          "main thread busy")
                keys = {k for t in traces for k in t}
                points = sorted((k for k in keys if not k.endswith(" for") and k not in totals),
                                key=median)
                for k in points + sorted(k for k in keys if k.endswith(" for")) + list(totals):
                    print(f"  {k:34s} {median(k):7.1f}")
        mp, mb = statistics.median(page), statistics.median(bare)
        print(f"navigation to the first frame: page {mp:.1f} ms, one canvas {mb:.1f} ms,"
              f" ratio {mp / mb:.2f} (goal: at most 1.5), {o.rounds} rounds interleaved")
        if other:
            ma = statistics.median(against)
            print(f"  against {o.against}: {ma:.1f} ms, ratio {ma / mb:.2f}")
        b.send("Network.setCacheDisabled", cacheDisabled=False)
        b.send("Network.setBypassServiceWorker", bypass=False)

        runs, other_runs = [], []
        for _ in range(o.rotation_rounds):
            runs.append(rotation(b, server, o.rotation_seconds, o.breakdown))
            if other:
                other_runs.append(rotation(b, other, o.rotation_seconds, o.breakdown))

        def median_of(rs):
            return {k: statistics.median(x[k] for x in rs) for k in rs[0]}

        r = median_of(runs)
        print(f"rotation at 1920x1080, every function: {r['frames']:.0f} frames in"
              f" {r['refreshes']:.0f} display refreshes, main thread"
              f" {r['main_thread_ms_per_frame']:.2f} ms a frame, worker"
              f" {r['worker_ms_per_frame']:.2f} ms a frame,"
              f" (the script's part: {r['animation_frame_p95_ms']:.2f} ms at the 95th"
              f" percentile), longest task {r['longest_task_ms']:.2f} ms (goal: one frame a"
              f" refresh, at most 2 ms), median of {o.rotation_rounds}")
        if other:
            a = median_of(other_runs)
            print(f"  against {o.against}: {a['frames']:.0f} frames in {a['refreshes']:.0f}"
                  f" refreshes, main thread {a['main_thread_ms_per_frame']:.2f} ms a frame,"
                  f" worker {a['worker_ms_per_frame']:.2f} ms a frame,"
                  f" the script's part {a['animation_frame_p95_ms']:.2f} ms")
        if o.breakdown:
            print("  a frame's main-thread work, step by step (ms, median of the rounds):")
            a = median_of(other_runs) if other else {}
            for label, _ in BREAKDOWN + WORKER_BREAKDOWN:
                k = f"step: {label}"
                print(f"    {label:28s} {r[k]:6.3f}" + (f"   against {a[k]:6.3f}" if other else ""))
        m = rotation(b, server, o.memory_seconds)
        print(f"memory, heap and WebAssembly: {m['memory_start_mb']:.1f} MB at the start,"
              f" {m['memory_end_mb']:.1f} MB after {o.memory_seconds:.0f} s of rotation"
              " (goal: at most 64 MB, flat)")
        print(json.dumps({"transfer_gzip_kb": gz / 1024, "first_frame_ratio": mp / mb,
                          **{k: v for k, v in r.items() if not k.startswith("step: ")},
                          "memory_after_mb": m["memory_end_mb"]}))
    finally:
        b.close()
        server.stop()
        floor.stop()
        if other:
            other.stop()
        shutil.rmtree(floor_dir, ignore_errors=True)


if __name__ == "__main__":
    main()
