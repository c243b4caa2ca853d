#!/usr/bin/env python3
"""The browser tests of the web build, in headless Chromium (see README.md).

  run_web_tests.py --url http://127.0.0.1:PORT/ --out DIR [--native BUILD/bin] [--only ...]

autopilot: the demo-camera road for 2x2x2, 3x3x3 and 4x4x4 on scrambles drawn with a fixed
           seed; the lines agree with each other, the solution turns the scramble back
           (checked with the native `cubewise state`), and the native autopilot agrees.
screens:   each main screen at a portrait and a landscape phone size is a real picture (several
           colours, no colour over 97%, sticker colours where a cube shows); the PNGs are kept.
live:      the live scan road reads the demo camera's pictures through Chromium's fake camera
           (a y4m from demo_y4m) and reaches a solution that turns the scramble back.
https, camera, aspect, accessible: a phone's road (phone_tests.py).
Exits 1 when a check fails, printing what failed and the page's console.
"""

import argparse
import os
import random
import resource
import shlex
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import phone_tests  # noqa: E402
import shots  # noqa: E402

RESULT_JS = """(() => {
  const e = document.getElementById('autopilot-result');
  if (!e) return null;
  const t = e.textContent || '';
  return (e.dataset.done !== undefined || /view solved:|failure/.test(t)) ? t : null;
})()"""

# The fake camera's video loops through the six faces whatever the app asks for, so the page's
# camera gets the fake camera's frames through a hand that shows a face only while the app asks
# for it (document.body.dataset.face, 0..5 in the app's order U R D B L F) and an empty
# background otherwise, as a person turning the cube would. The face shown is told by the
# centre sticker of the 3x3x3 frame. Without dataset.face every frame passes.
LIVE_HAND_JS = """(() => {
  const md = navigator.mediaDevices;
  if (!md || !md.getUserMedia) return;
  const realGetUserMedia = md.getUserMedia.bind(md);
  const centres = [[236, 236, 232], [196, 18, 36], [250, 214, 0], [0, 72, 176], [255, 96, 0], [0, 158, 80]];
  const background = [92, 88, 80];
  window.__hand = {shown: 0, held: 0};
  md.getUserMedia = async (constraints) => {
    const real = await realGetUserMedia({audio: false, video: true});
    const video = document.createElement('video');
    video.muted = true; video.playsInline = true; video.srcObject = real;
    await video.play();
    const w = video.videoWidth || 640, h = video.videoHeight || 480;
    const probe = new OffscreenCanvas(w, h).getContext('2d', {willReadFrequently: true});
    const out = document.createElement('canvas');
    out.width = w; out.height = h;
    const g = out.getContext('2d');
    const shownFace = () => {
      const d = probe.getImageData(w / 2 - 6, h / 2 - 6, 12, 12).data;
      let r = 0, gr = 0, b = 0;
      for (let i = 0; i < d.length; i += 4) { r += d[i]; gr += d[i + 1]; b += d[i + 2]; }
      const m = [r, gr, b].map(v => v / (d.length / 4));
      let best = -1, bestDist = Infinity;
      [background, ...centres].forEach((c, i) => {
        const dist = (c[0] - m[0]) ** 2 + (c[1] - m[1]) ** 2 + (c[2] - m[2]) ** 2;
        if (dist < bestDist) { bestDist = dist; best = i - 1; }
      });
      return best;
    };
    const draw = () => {
      probe.drawImage(video, 0, 0, w, h);
      const wanted = document.body && document.body.dataset.face;
      if (wanted === undefined || wanted === '' || shownFace() === Number(wanted)) {
        g.drawImage(probe.canvas, 0, 0);
        window.__hand.shown++;
      } else {
        g.fillStyle = `rgb(${background})`;
        g.fillRect(0, 0, w, h);
        window.__hand.held++;
      }
      setTimeout(draw, 1000 / 30);
    };
    draw();
    const stream = out.captureStream(30);
    const stop = stream.getVideoTracks()[0].stop.bind(stream.getVideoTracks()[0]);
    stream.getVideoTracks()[0].stop = () => { stop(); real.getTracks().forEach(t => t.stop()); };
    return stream;
  };
})();"""

SCREENS = ["welcome", "scan", "manual", "playback", "error", "settings", "help"]
PORTRAIT = (390, 844)
LANDSCAPE = (844, 390)
ROAD = (270, 480)  # the roads' windows: small, as a road does not depend on the look and the
# software renderer costs by the pixel


class Failures:
    def __init__(self):
        self.items = []

    def check(self, ok, what):
        if not ok:
            self.items.append(what)
            print(f"  FAIL {what}", flush=True)
        return ok


def random_scramble(rng, size, length):
    layers = ["U", "D", "F", "B", "L", "R"] + (["Uw", "Dw", "Fw", "Bw", "Lw", "Rw"] if size == 4 else [])
    out, last = [], None
    while len(out) < length:
        layer = rng.choice(layers)
        if layer == last:
            continue
        last = layer
        out.append(layer + rng.choice(["", "'", "2"]))
    return " ".join(out)


def parse_lines(text):
    fields = {}
    for line in text.splitlines():
        key, sep, value = line.partition(":")
        if sep:
            fields[key.strip()] = value.strip()
    return fields


class Native:
    """The native `cubewise` beside the web build, when it is there."""

    def __init__(self, bin_dir, data_dir):
        self.exe = os.path.join(bin_dir, "cubewise") if bin_dir else None
        if self.exe and not os.access(self.exe, os.X_OK):
            self.exe = None
        self.env = dict(os.environ, XDG_DATA_HOME=data_dir)  # its own 4x4x4 tables

    def run(self, args, timeout=120):
        r = subprocess.run([self.exe] + args, capture_output=True, text=True, timeout=timeout, env=self.env)
        return r.returncode, r.stdout, r.stderr

    def start(self, args):
        return subprocess.Popen([self.exe] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                env=self.env)

    def solves(self, size, scramble, solution):
        """True when the solution turns the scrambled cube back to solved."""
        code, out, err = self.run(["state", "--size", str(size), f"{scramble} {solution}".strip()])
        if code != 0:
            raise RuntimeError(f"cubewise state failed: {err.strip()}")
        state = out.strip()
        n = size * size
        return len(state) == 6 * n and all(len(set(state[i * n:(i + 1) * n])) == 1 for i in range(6))


def open_road(browser, base, query, size=ROAD):
    """A window on the page with this query."""
    page = browser.new_page(*size)
    page.goto(base + "?" + query)
    return page


def check_road(f, native, label, size, scramble, text):
    r = parse_lines(text)
    if not f.check("failure" not in r, f"{label}: the road failed: {r.get('failure')}"):
        return None
    f.check(r.get("size") == str(size), f"{label}: size {r.get('size')!r}, expected {size}")
    solution = r.get("solution", "")
    moves = solution.split()
    f.check(r.get("moves") == str(len(moves)), f"{label}: moves {r.get('moves')!r} but {len(moves)} in the solution")
    f.check(len(moves) > 0, f"{label}: empty solution")
    f.check(r.get("view solved") == "yes", f"{label}: view solved {r.get('view solved')!r}")
    if native.exe and scramble is not None and moves:
        f.check(native.solves(size, scramble, solution), f"{label}: the solution {solution!r} does not solve {scramble!r}")
    return r


def test_autopilot(args, native, f):
    rng = random.Random(20)
    # Short scrambles: the playback of each solution move costs frames of a slow renderer.
    cases = [(size, random_scramble(rng, size, {2: 6, 3: 7, 4: 6}[size]))
             for size in (2, 3, 4) for _ in range(args.scrambles)]
    # The native roads run beside the browser's, on 4x4x4 tables prepared once for all.
    if native.exe:
        code, _, err = native.run(["tables"])
        f.check(code == 0, f"native cubewise tables failed: {err.strip()[-300:]}")
    natives = [native.start(["app", "--headless", "--autopilot", "--camera", "demo", "--size", str(size),
                             "--demo-scramble", scramble]) if native.exe else None for size, scramble in cases]
    with cdp.Browser() as browser:
        pending = {}
        for i, (size, scramble) in enumerate(cases):  # all roads at once, each in its own window
            query = urllib.parse.urlencode({"camera": "demo", "size": size, "scramble": scramble, "autopilot": 1})
            pending[i] = open_road(browser, args.url, query)
        for i, page, text in first_ready(pending, lambda _: RESULT_JS, args.road_timeout):
            size, scramble = cases[i]
            label = f"autopilot {size}x{size}x{size} {scramble!r}"
            print(f"- {label}", flush=True)
            browser.send("Target.closeTarget", {"targetId": page.target})
            if isinstance(text, cdp.CdpError):
                f.check(False, f"{label}: {text}")
                print(page.console_text())
                continue
            r = check_road(f, native, label, size, scramble, text)
            if r is None:
                print(page.console_text())
                continue
            note = ""
            proc = natives[i]
            if proc:
                out, err = proc.communicate(timeout=args.road_timeout)
                n = parse_lines(out)
                f.check(proc.returncode == 0, f"{label}: native autopilot failed: {err.strip()[-300:]}")
                f.check(n.get("size") == r.get("size") and n.get("view solved") == r.get("view solved"),
                        f"{label}: native says size {n.get('size')}, view solved {n.get('view solved')}")
                note = "; native: same solution" if n.get("solution") == r.get("solution") else \
                    f"; native: {n.get('moves')} moves, another solution"
            print(f"  ok: {r.get('moves')} moves{note}", flush=True)
    for proc in natives:
        if proc and proc.poll() is None:
            proc.kill()
            proc.wait()


def first_ready(pending, expression, timeout):
    """Yields (key, value or CdpError) for pages in the order their expression turns truthy."""
    deadline = time.monotonic() + timeout
    while pending:
        for key, page in list(pending.items()):
            try:
                value = page.eval(expression(key))
            except cdp.CdpError as e:
                value = e
            if value:
                del pending[key]
                yield key, page, value
        if pending and time.monotonic() > deadline:
            for key, page in list(pending.items()):
                del pending[key]
                yield key, page, cdp.CdpError(f"timed out after {timeout:.0f} s")
        time.sleep(0.2)


def test_screens(args, native, f):
    """Each screen opens in portrait; the phone is then turned to landscape on the same page.
    A page is shot and closed as soon as its screen shows (an open page keeps drawing)."""
    out = os.path.join(args.out, "web-test-shots")
    os.makedirs(out, exist_ok=True)
    with cdp.Browser() as browser:
        analyser = browser.new_page(64, 64)
        pending = {}
        for name in SCREENS:
            page = browser.new_page(*PORTRAIT, mobile=True, scale=1)
            page.goto(args.url + "?" + urllib.parse.urlencode({"camera": "demo", "size": 3, "screen": name}))
            pending[name] = page
        shown = lambda name: (f"document.body && (document.body.dataset.screenShown == {name!r} || "
                              f"document.body.dataset.screenFailed)")
        for name, page, value in first_ready(pending, shown, args.screen_timeout):
            if isinstance(value, cdp.CdpError) or value is not True:
                f.check(False, f"screen {name}: did not show ({value})")
                print(page.console_text())
                browser.send("Target.closeTarget", {"targetId": page.target})
                continue
            for orient, size in (("portrait", PORTRAIT), ("landscape", LANDSCAPE)):
                label = f"screen {name} {orient} {size[0]}x{size[1]}"
                page.set_viewport(*size, mobile=True)
                time.sleep(0.7)  # the entry animation or the new layout settles
                png = page.screenshot(os.path.join(out, f"{name}-{orient}.png"))
                stats = shots.analyse(analyser, png)
                problems = shots.problems(stats, shows_cube=name in shots.CUBE_SCREENS)
                if stats["width"] != size[0] or stats["height"] != size[1]:
                    problems.append(f"the picture is {stats['width']}x{stats['height']}")
                if f.check(not problems, f"{label}: {'; '.join(problems)} ({shots.describe(stats)})"):
                    print(f"- {label}: {shots.describe(stats)}", flush=True)
            browser.send("Target.closeTarget", {"targetId": page.target})


def test_live(args, native, f):
    if not args.demo_y4m:
        f.check(False, "live: no demo_y4m tool (build it with the native build)")
        return
    size = 3
    scramble = random_scramble(random.Random(33), size, 9)
    video = os.path.join(args.out, "web-test-live.y4m")
    r = subprocess.run([args.demo_y4m, video, "--size", str(size), "--scramble", scramble] + shlex.split(args.y4m_args),
                       capture_output=True, text=True, timeout=120)
    if not f.check(r.returncode == 0, f"live: demo_y4m failed: {r.stderr.strip()}"):
        return
    flags = ["--use-fake-device-for-media-stream", f"--use-file-for-fake-video-capture={video}",
             "--use-fake-ui-for-media-stream"]
    label = f"live 3x3x3 {scramble!r}"
    print(f"- {label}", flush=True)
    with cdp.Browser(extra_flags=flags) as browser:
        page = browser.new_page(*ROAD)
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": LIVE_HAND_JS})
        page.goto(args.url + "?" + urllib.parse.urlencode({"camera": "live", "size": size, "autopilot": 1}))
        shot = os.path.join(args.out, "web-test-shots", "live-scan.png")
        os.makedirs(os.path.dirname(shot), exist_ok=True)
        deadline = time.monotonic() + args.live_timeout
        text, shot_taken = None, False
        while not text and time.monotonic() < deadline:
            text = page.eval(RESULT_JS)
            if not shot_taken and page.eval("document.body && document.body.dataset.face") == "3":
                shot_taken = bool(page.screenshot(shot))  # for the eye: the page reading a face
            time.sleep(0.2)
        hand = page.eval("window.__hand")
        if not f.check(bool(text), f"{label}: no result within {args.live_timeout:.0f} s (hand: {hand})"):
            page.screenshot(os.path.join(args.out, "web-test-shots", "live-timeout.png"))
            print(page.console_text())
            return
        if check_road(f, native, label, size, scramble, text) is None:
            print(page.console_text())
        else:
            print(f"  ok: {parse_lines(text).get('moves')} moves; camera frames shown {hand['shown']}, "
                  f"held back {hand['held']}")


TESTS = {"autopilot": test_autopilot, "screens": test_screens, "live": test_live, **phone_tests.TESTS}


def main():
    cdp.exit_on_sigterm()
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--url", required=True, help="the page, e.g. http://127.0.0.1:8000/")
    p.add_argument("--out", required=True, help="folder for screenshots and the fake-camera video")
    p.add_argument("--native", help="bin folder of the native build (cubewise, demo_y4m)")
    p.add_argument("--web-dir", help="the web build, for the tests that serve it themselves (https)")
    p.add_argument("--only", default=",".join(TESTS), help="comma-separated: " + ", ".join(TESTS))
    p.add_argument("--scrambles", type=int, default=2, help="autopilot scrambles per size")
    p.add_argument("--road-timeout", type=float, default=600)
    p.add_argument("--screen-timeout", type=float, default=600)
    p.add_argument("--live-timeout", type=float, default=600)
    p.add_argument("--y4m-args", default="--fps 15 --face-seconds 1.5 --gap-seconds 0.3", help="options of demo_y4m")
    args = p.parse_args()
    os.makedirs(args.out, exist_ok=True)
    args.web_dir = args.web_dir or args.out
    args.demo_y4m = None
    if args.native and os.access(os.path.join(args.native, "demo_y4m"), os.X_OK):
        args.demo_y4m = os.path.join(args.native, "demo_y4m")
    native = Native(args.native, os.path.join(args.out, "native-data"))
    if not native.exe:
        print("note: no native cubewise; solutions are checked by the page's own lines only")
    f = Failures()
    for name in args.only.split(","):
        if name not in TESTS:
            p.error(f"no test {name}")
        print(f"== {name}", flush=True)
        start, cpu = time.monotonic(), cdp.browser_cpu_seconds
        try:
            TESTS[name](args, native, f)
        except (cdp.CdpError, RuntimeError, subprocess.TimeoutExpired, OSError) as e:
            f.check(False, f"{name}: {e}")
        print(f"   ({time.monotonic() - start:.1f} s, browser CPU {cdp.browser_cpu_seconds - cpu:.0f} s)", flush=True)
    own = resource.getrusage(resource.RUSAGE_SELF)
    kids = resource.getrusage(resource.RUSAGE_CHILDREN)
    print(f"\nCPU time: browsers {cdp.browser_cpu_seconds:.1f} s, native programs "
          f"{kids.ru_utime + kids.ru_stime:.1f} s, this script {own.ru_utime + own.ru_stime:.1f} s")
    if f.items:
        print(f"\n{len(f.items)} browser check(s) failed:")
        for item in f.items:
            print(f"  - {item}")
        return 1
    print("\nall browser checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
