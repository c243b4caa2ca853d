#!/usr/bin/env python3
"""The browser build's start-up work, task by task, on a throttled phone.

Opens the served page (scripts/serve-web) in headless Chromium as a 390x844 phone with the
CPU slowed down (default 4x, as a mobile performance audit assumes) and lists, until the app
shows its first screen and settles, every main-thread task over 50 ms (the long tasks) and
the program's own user timings: "cw build" (main(): the app's construction), "cw step N"
(its staged construction, one step per frame) and "cw frame N" (the first frames). The
blocking time is the sum of each long task's part over 50 ms.

    bench/web/startup_tasks.py http://localhost:8080/?camera=demo [--throttle 4] [--runs 3]
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import cdp  # noqa: E402

OBSERVE = """
window.cwLongTasks = [];
new PerformanceObserver(function(list) {
  list.getEntries().forEach(function(e) {
    window.cwLongTasks.push([Math.round(e.startTime), Math.round(e.duration)]);
  });
}).observe({type: 'longtask', buffered: true});
"""

REPORT = """JSON.stringify({
  tasks: window.cwLongTasks || [],
  measures: performance.getEntriesByType('measure').map(function(m) {
    return [m.name, Math.round(m.startTime), Math.round(m.duration)];
  })
})"""


def one_run(browser, url, throttle, settle):
    page = browser.new_page(390, 844, mobile=True, scale=1.75)
    page.send("Emulation.setCPUThrottlingRate", {"rate": throttle})
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": OBSERVE})
    page.goto(url, timeout=120)
    page.wait_for("document.body.dataset.screen", timeout=120, what="the first screen")
    time.sleep(settle)
    import json

    return json.loads(page.eval(REPORT))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("url")
    parser.add_argument("--throttle", type=float, default=4)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--settle", type=float, default=4, help="seconds after the first screen")
    args = parser.parse_args()
    with cdp.Browser() as browser:
        for run in range(args.runs):
            r = one_run(browser, args.url, args.throttle, args.settle)
            blocking = sum(max(0, d - 50) for _, d in r["tasks"])
            print(f"run {run + 1}: long tasks {len(r['tasks'])}, blocking {blocking} ms")
            print("  tasks (start ms, duration ms):", r["tasks"])
            for name, start, duration in r["measures"]:
                print(f"  {name:14s} at {start:6d} ms: {duration:5d} ms")


if __name__ == "__main__":
    main()
