#!/usr/bin/env python3
"""Benchmarks of the web build in headless Chromium, with native figures from the same run.

  web_bench.py [--web build-web] [--native build/bin] [--solves N] [--scans N]

Measures: first load to the welcome screen (fresh profile, localhost); the gzip -9 size of what
the page loads (the 4x4x4 tables are built on the device and not part of it); the 3x3x3 and
4x4x4 solve (median of warm solves over the states of `cubewise bench`) and the scan's frame
analysis, in the page (src/web/web_bench.*) and natively (bench_web_native, cubewise bench);
frames per second on the scan and the playback screen while the 4x4x4 cube turns. Prints a table.
"""

import argparse
import gzip
import json
import os
import statistics
import subprocess
import sys
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import cdp  # noqa: E402
from server import Server  # noqa: E402

WELCOME_JS = "document.body && document.body.dataset.screen == 'welcome'"
MODULE_JS = "(window.Module && window.Module._cubewise_bench_solve ? window.Module : null)"

# Counts animation frames from the first script of the page on, with the screen shown at each.
FRAME_COUNTER_JS = """
window.__frames = [];
(function tick(t) {
  window.__frames.push([t, document.body ? (document.body.dataset.screen || '') : '']);
  requestAnimationFrame(tick);
})(performance.now());
"""


def load_time(url, runs):
    """ms from navigation start to the welcome screen, each time in a fresh profile."""
    times = []
    for _ in range(runs):
        with cdp.Browser() as browser:
            page = browser.new_page(390, 844, mobile=True)
            page.goto(url, timeout=60)  # the page as a user opens it
            page.wait_for(WELCOME_JS, timeout=60, what="the welcome screen", interval=0.01)
            times.append(page.eval("performance.now()"))
    return statistics.median(times), times


def transfer(url, web_dir):
    """Sum of gzip -9 sizes of the files the page fetched until its welcome screen (and a
    settling second), and of every file the build ships (what an offline cache could hold)."""
    fetched = set()
    with cdp.Browser() as browser:
        page = browser.new_page(390, 844, mobile=True)

        def on_event(session, method, params):
            if session == page.session and method == "Network.responseReceived":
                fetched.add(params["response"]["url"])

        browser.add_listener(on_event)
        page.send("Network.enable")
        page.goto(url, timeout=60)
        page.wait_for(WELCOME_JS, timeout=60, what="the welcome screen")
        time.sleep(1.0)
    sizes = {}
    for u in sorted(fetched):
        path = urllib.parse.urlparse(u).path.lstrip("/") or "index.html"
        local = os.path.join(web_dir, path)
        if u.startswith(url) and os.path.isfile(local):
            with open(local, "rb") as f:
                sizes[path] = len(gzip.compress(f.read(), 9))
    return sizes


def page_bench(url, solves, scans, seed):
    with cdp.Browser() as browser:
        page = browser.new_page(390, 844, mobile=True)
        page.goto(url + "?screen=welcome", timeout=60)
        page.wait_for(MODULE_JS + " && document.body.dataset.screenShown == 'welcome'", timeout=60,
                      what="the page's bench entry points (Module._cubewise_bench_solve)")
        out = []
        for call in ([f"_cubewise_bench_solve({s}, {solves}, {seed})" for s in (3, 4)] +
                     [f"_cubewise_bench_scan({o}, {scans})" for o in (3, 4)]):
            out.append(json.loads(page.eval(f"(() => {{ const m = {MODULE_JS}; return m.UTF8ToString(m.{call}); }})()",
                                            timeout=600)))
        return out


def native_bench(bin_dir, solves, scans, seed, env):
    lines = subprocess.run([os.path.join(bin_dir, "bench_web_native"), str(solves), str(scans), str(seed)],
                           capture_output=True, text=True, env=env, timeout=600, check=True).stdout
    own = [json.loads(l) for l in lines.splitlines() if l.startswith("{")]
    bench = {}
    for size in (3, 4):
        r = subprocess.run([os.path.join(bin_dir, "cubewise"), "bench", "--size", str(size), "--count", str(solves),
                            "--seed", str(seed), "--json"], capture_output=True, text=True, env=env, timeout=600,
                           check=True)
        bench[size] = json.loads(r.stdout.splitlines()[-1])
    return own, bench


def screen_fps(url, scale=3.0, seconds_cap=120, playback_seconds=8):
    """Frames per second and the browser's CPU time per frame on the scan screen and on the
    playback screen, on one autopilot road of a 4x4x4 (the cube turning on both), on a 390x844
    phone of the given device pixel ratio: {screen: (fps or None, cpu ms per frame, note)}.
    The CPU figure counts the polling intervals that began and ended on the screen; it is the
    fairer one on a loaded machine."""
    polls = []  # (cpu seconds, frames so far, screen shown)
    with cdp.Browser() as browser:
        page = browser.new_page(390, 844, mobile=True, scale=scale)
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_COUNTER_JS})
        query = urllib.parse.urlencode({"camera": "demo", "size": 4, "scramble": "Rw U2 F' Lw2 D B' R Uw", "autopilot": 1})
        page.goto(url + "?" + query, timeout=60)
        deadline = time.monotonic() + seconds_cap
        while time.monotonic() < deadline:
            count, screen, first_playback, last = page.eval(
                "[window.__frames.length, document.body ? (document.body.dataset.screen || '') : '',"
                " (window.__frames.find(f => f[1] == 'playback') || [0])[0], performance.now()]")
            polls.append((browser.cpu_seconds(), count, screen))
            if first_playback and last - first_playback > playback_seconds * 1000:
                break
            time.sleep(0.5)
        frames = page.eval("window.__frames")
        drawable = page.eval("[document.getElementById('canvas').width, document.getElementById('canvas').height]")
    out = {}
    for screen in ("scan", "playback"):
        times = [t for t, s in frames if s == screen]
        cpu = sum(b[0] - a[0] for a, b in zip(polls, polls[1:]) if a[2] == b[2] == screen)
        counted = sum(b[1] - a[1] for a, b in zip(polls, polls[1:]) if a[2] == b[2] == screen)
        if len(times) < 2 or counted < 1:
            out[screen] = (None, None, f"no frames with document.body.dataset.screen == '{screen}'")
            continue
        span = (times[-1] - times[0]) / 1000
        out[screen] = ((len(times) - 1) / span, 1000 * cpu / counted,
                       f"{len(times)} frames over {span:.1f} s, canvas {drawable[0]}x{drawable[1]}")
    return out


def main():
    cdp.exit_on_sigterm()
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--web", default=os.path.join(ROOT, "build-web"))
    p.add_argument("--native", default=os.path.join(ROOT, "build", "bin"))
    p.add_argument("--solves", type=int, default=20)
    p.add_argument("--scans", type=int, default=10)
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--loads", type=int, default=3)
    p.add_argument("--fps-only", action="store_true", help="only the frame rates of the two screens")
    p.add_argument("--scale", type=float, default=3.0, help="device pixel ratio of the frame-rate runs")
    args = p.parse_args()
    if args.fps_only:
        with Server(args.web) as server:
            for screen, (rate, cpu, note) in screen_fps(server.url, args.scale).items():
                print(f"{screen}: " + (f"{rate:.1f} fps, {cpu:.1f} ms CPU a frame" if rate else "n/a") +
                      f" ({note})")
        return 0
    data_dir = os.path.join(os.path.abspath(args.web), "bench-native-data")
    os.makedirs(data_dir, exist_ok=True)
    env = dict(os.environ, XDG_DATA_HOME=data_dir)  # the native 4x4x4 tables, not the user's
    rows = []
    with Server(args.web) as server:
        load, loads = load_time(server.url, args.loads)
        rows.append(("first load to the welcome screen", f"{load:.0f} ms", "-", "<= 2000 ms",
                     "runs " + ", ".join(f"{t:.0f}" for t in loads)))
        sizes = transfer(server.url, args.web)
        total = sum(sizes.values())
        rows.append(("transfer, gzip -9 of what loads", f"{total / 1e6:.2f} MB", "-", "<= 4 MB",
                     f"{len(sizes)} files, largest " + ", ".join(
                         f"{k} {v / 1e6:.2f}" for k, v in sorted(sizes.items(), key=lambda kv: -kv[1])[:3])))
        try:
            web = page_bench(server.url, args.solves, args.scans, args.seed)
        except cdp.CdpError as e:
            web = None
            rows.append(("in-page benchmarks", "failed", "-", "-", str(e)[:120]))
        fps = screen_fps(server.url, args.scale)
        for screen, target in (("scan", ">= 30 fps"), ("playback", ">= the scan's")):
            rate, cpu, note = fps[screen]
            rows.append((f"{screen} screen, 4x4x4 turning", f"{rate:.1f} fps" if rate else "n/a", "-", target,
                         (f"{cpu:.1f} ms CPU a frame; " if cpu else "") + note))
    own, bench = native_bench(args.native, args.solves, args.scans, args.seed, env)
    if web:
        for w, n in zip(web[:2], own[:2]):
            size = w["size"]
            rows.append((f"{size}x{size}x{size} solve, median of {w['count']}", f"{w['median_ms']:.1f} ms",
                         f"{n['median_ms']:.1f} ms", "<= 2x native",
                         f"{w['median_ms'] / n['median_ms']:.2f}x; cubewise bench {bench[size]['median_ms']:.1f} ms; "
                         f"tables {w['tables_ms']:.0f} / {n['tables_ms']:.0f} ms; failures {w['failures']}"))
        for w, n in zip(web[2:], own[2:]):
            o = w["order"]
            rows.append((f"scan analysis {o}x{o} live frame", f"{w['live_median_ms']:.1f} ms",
                         f"{n['live_median_ms']:.1f} ms", "<= 3x native", f"{w['live_median_ms'] / n['live_median_ms']:.2f}x"))
            rows.append((f"scan analysis {o}x{o} whole road", f"{w['whole_median_ms']:.1f} ms",
                         f"{n['whole_median_ms']:.1f} ms", "<= 3x native",
                         f"{w['whole_median_ms'] / n['whole_median_ms']:.2f}x; read {w['read']}/{2 * w['count']}"))
    widths = [max(len(r[i]) for r in rows + [("what", "browser", "native", "target", "notes")]) for i in range(4)]
    header = ("what", "browser", "native", "target", "notes")
    for r in [header] + rows:
        print("  ".join(c.ljust(widths[i]) if i < 4 else c for i, c in enumerate(r)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
