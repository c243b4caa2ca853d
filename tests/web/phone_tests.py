"""The browser tests of a phone's road (run_web_tests.py runs them):

https:      the page over serve-web --https is a secure, isolated page, its program arrives
            compressed, and the bytes on the wire are counted; over plain http from another
            machine's name the page names the insecure origin, not the server.
camera:     a refused permission and a missing camera each get their own message in the page's
            language with a way on (colour by hand, which opens the manual screen; the demo
            cube); the browser's own services are made (usage lines say platform=web).
aspect:     the live camera's picture is shown at its own aspect in portrait and landscape.
accessible: the page mirrors the screen for a screen reader and the keyboard: named buttons,
            Tab focus and Enter, the page's language, zoom allowed, and a live region that
            announces the face the scan asks for.
"""

import os
import shutil
import tempfile
import time
import urllib.parse

import cdp
from server import Server

PORTRAIT = (390, 844)
LANDSCAPE = (844, 390)

STARTED = "document.body && document.body.dataset.started == '1'"


def query(**params):
    return "?" + urllib.parse.urlencode(params)


def test_https(args, native, f):
    certs = tempfile.mkdtemp(prefix="cubewise-certs-")
    try:
        with Server(args.web_dir, os.path.join(args.out, "web-test-https.log"), cert_dir=certs) as https, \
                cdp.Browser(extra_flags=["--ignore-certificate-errors"]) as browser:
            page = browser.new_page(*PORTRAIT, mobile=True, scale=3)
            page.goto(https.url + query(camera="demo", size=3))
            page.wait_for(STARTED + " || document.body.dataset.failed", timeout=args.screen_timeout,
                          what="the page to start over https")
            state = page.eval("({secure: window.isSecureContext, isolated: self.crossOriginIsolated, "
                              "started: document.body.dataset.started, problem: "
                              "document.getElementById('problem').textContent})")
            f.check(state["secure"] and state["isolated"] and state["started"] == "1",
                    f"https: not a secure, isolated, started page: {state}")
            wire = page.eval("""(() => {
              const out = {};
              for (const e of performance.getEntriesByType('resource').concat(performance.getEntriesByType('navigation'))) {
                const name = new URL(e.name).pathname.split('/').pop() || 'index.html';
                out[name] = [e.transferSize, e.encodedBodySize, e.decodedBodySize];
              }
              return out;
            })()""")
            program = wire.get("cubewise.wasm")
            if f.check(program, f"https: no resource entry for cubewise.wasm ({sorted(wire)})"):
                f.check(program[1] < 0.5 * program[2],
                        f"https: cubewise.wasm came {program[1]} bytes for {program[2]}: not compressed")
            total = sum(v[0] for v in wire.values())
            print(f"- https: secure and isolated; bytes on the wire for a first load {total / 1e6:.2f} MB "
                  f"(program {program[1] / 1e6:.2f} MB for {program[2] / 1e6:.2f} MB)" if program else "", flush=True)
    finally:
        shutil.rmtree(certs, ignore_errors=True)
    # The same page from another machine's name over plain http: an insecure origin.
    port = urllib.parse.urlsplit(args.url).port
    with cdp.Browser(extra_flags=[f"--host-resolver-rules=MAP phone-lan.test 127.0.0.1"]) as browser:
        page = browser.new_page(*PORTRAIT, mobile=True)
        page.goto(f"http://phone-lan.test:{port}/" + query(camera="demo"))
        text = page.wait_for("document.body.dataset.failed && document.getElementById('problem').textContent",
                             timeout=30, what="the insecure-origin message")
        f.check("plain http" in text and "https" in text and "server must send" not in text,
                f"insecure origin: the message does not name the cause: {text!r}")
        print("- insecure origin: " + text[:90] + "…", flush=True)


def camera_problem(page, timeout):
    """The cause, message, first way on and page language once the camera-problem panel shows
    (the scan screen asks for the camera)."""
    return page.wait_for("document.body.dataset.cameraProblem && "
                         "[document.body.dataset.cameraProblem, document.getElementById('camera-problem-text').textContent,"
                         " document.getElementById('camera-manual').textContent, document.documentElement.lang]",
                         timeout=timeout, what="the camera problem panel")


def test_camera(args, native, f):
    # No camera at all (a headless browser lists none).
    with cdp.Browser() as browser:
        page = browser.new_page(*PORTRAIT, mobile=True)
        page.goto(args.url + query(camera="live", lang="de", screen="scan"))
        cause, text, manual, lang = camera_problem(page, min(args.screen_timeout, 120))
        f.check(cause == "none" and "keine Kamera" in text and manual == "Von Hand färben" and lang == "de",
                f"no camera: {cause!r} {text!r} {manual!r} lang {lang!r}")
        print(f"- no camera ({lang}): {text}", flush=True)
        usage = [line for line in page.console if "app_start" in line]
        f.check(any("platform=web" in line for line in usage), f"usage lines: {usage or page.console_text()}")
        # The way on: colour by hand opens the manual screen.
        page.eval("document.getElementById('camera-manual').click()")
        time.sleep(1)
        shown = page.wait_for("document.body && (document.body.dataset.screenShown || document.body.dataset.screenFailed)",
                              timeout=args.screen_timeout, what="the manual screen")
        f.check(shown == "manual", f"no camera: 'colour by hand' led to {shown!r}")
    # A camera is there, but the permission is refused.
    with cdp.Browser(extra_flags=["--use-fake-device-for-media-stream"]) as browser:
        origin = "{0.scheme}://{0.netloc}".format(urllib.parse.urlsplit(args.url))
        browser.send("Browser.setPermission", {"permission": {"name": "camera"}, "setting": "denied",
                                               "origin": origin})
        page = browser.new_page(*PORTRAIT, mobile=True)
        page.goto(args.url + query(camera="live", lang="en", screen="scan"))
        cause, text, manual, _ = camera_problem(page, min(args.screen_timeout, 120))
        f.check(cause == "refused" and "refused" in text and "allow" in text and manual == "Colour by hand",
                f"refused: {cause!r} {text!r}")
        print(f"- refused: {text}", flush=True)
        page.eval("document.getElementById('camera-demo').click()")
        time.sleep(1)
        page.wait_for(STARTED, timeout=args.screen_timeout, what="the demo cube page")
        f.check("camera=demo" in page.eval("location.search"), "refused: 'demo cube' did not open the demo camera")


def test_aspect(args, native, f):
    if not args.demo_y4m:
        f.check(False, "aspect: no demo_y4m tool (build it with the native build)")
        return
    video = os.path.join(args.out, "web-test-aspect.y4m")
    import subprocess
    r = subprocess.run([args.demo_y4m, video, "--size", "3", "--fps", "5", "--face-seconds", "0.4",
                        "--gap-seconds", "0.1"], capture_output=True, text=True, timeout=120)
    if not f.check(r.returncode == 0, f"aspect: demo_y4m failed: {r.stderr.strip()}"):
        return
    flags = ["--use-fake-device-for-media-stream", f"--use-file-for-fake-video-capture={video}",
             "--use-fake-ui-for-media-stream"]
    with cdp.Browser(extra_flags=flags) as browser:
        page = browser.new_page(*PORTRAIT, mobile=True)
        page.goto(args.url + query(camera="live", screen="scan"))
        for orient, size in (("portrait", PORTRAIT), ("landscape", LANDSCAPE)):
            page.set_viewport(*size, mobile=True)
            time.sleep(1.0)
            text = page.wait_for("document.body.dataset.camera", timeout=args.screen_timeout,
                                 what="the camera picture")
            picture, shown = (tuple(int(v) for v in part.split("x")) for part in text.split())
            a, b = picture[0] / picture[1], shown[0] / shown[1]
            f.check(abs(a / b - 1) < 0.01, f"aspect {orient}: a {picture} picture shown as {shown}")
            print(f"- aspect {orient}: a {picture[0]}x{picture[1]} picture shown at "
                  f"{shown[0]}x{shown[1]} canvas units", flush=True)


def focused(page):
    return page.eval("(() => { const a = document.activeElement; return a && a.closest('#a11y') ? "
                     "a.textContent : null; })()")


def key(page, name):
    """A key press as the keyboard gives it (Enter with its text, so a focused button fires)."""
    code = {"Tab": 9, "Enter": 13}[name]
    page.send("Input.dispatchKeyEvent", {"type": "keyDown", "key": name, "code": name, "windowsVirtualKeyCode": code,
                                         **({"text": "\r"} if name == "Enter" else {})})
    page.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": name, "code": name, "windowsVirtualKeyCode": code})


def test_accessible(args, native, f):
    with cdp.Browser() as browser:
        page = browser.new_page(*PORTRAIT, mobile=True)
        page.goto(args.url + query(camera="demo", size=3, lang="de", screen="welcome"))
        page.wait_for("document.body && document.body.dataset.screenShown", timeout=args.screen_timeout,
                      what="the welcome screen")
        page.wait_for("document.querySelectorAll('#a11y button').length > 0", timeout=30,
                      what="the accessible layer")
        layer = page.eval("""({lang: document.documentElement.lang,
            viewport: document.querySelector('meta[name=viewport]').content,
            description: !!document.querySelector('meta[name=description]'),
            buttons: [...document.querySelectorAll('#a11y button')].map(b => b.textContent),
            texts: [...document.querySelectorAll('#a11y p')].map(p => p.textContent)})""")
        f.check(layer["lang"] == "de", f"accessible: lang {layer['lang']!r} in German")
        f.check("user-scalable=no" not in layer["viewport"] and "maximum-scale" not in layer["viewport"],
                f"accessible: zoom blocked: {layer['viewport']}")
        f.check(layer["description"], "accessible: no meta description")
        f.check(layer["buttons"] and all(b.strip() for b in layer["buttons"]),
                f"accessible: unnamed buttons {layer['buttons']}")
        print(f"- accessible welcome (de): buttons {layer['buttons']}, texts {layer['texts'][:3]}", flush=True)
        # Enter presses the focused button: Start opens the scan screen.
        before = page.eval("document.body.dataset.screen")
        page.eval("[...document.querySelectorAll('#a11y button')].find(b => !b.disabled).focus()")
        pressed = focused(page)
        key(page, "Enter")
        try:
            after = page.wait_for(f"document.body.dataset.screen != {before!r} && document.body.dataset.screen",
                                  timeout=20, what="another screen")
        except cdp.CdpError:
            after = before
        f.check(after != before, f"accessible: Enter on {pressed!r} left the {before} screen as it was")
        print(f"- accessible: Enter on {pressed!r}: {before} -> {after}", flush=True)
        # Tab moves the focus into the layer and on through the scan screen's controls.
        page.eval("document.activeElement && document.activeElement.blur()")
        page.wait_for("document.querySelectorAll('#a11y button').length > 2", timeout=30, what="the scan controls")
        seen = []
        for _ in range(4):
            key(page, "Tab")
            seen.append(focused(page))
        reached = [s for s in seen if s]
        f.check(len(set(reached)) >= 3, f"accessible: Tab focus went {seen}")
        print(f"- accessible: Tab {' -> '.join(map(str, seen))}", flush=True)
    # The live region announces the face asked for as the scan goes on (demo camera autopilot),
    # and a face read vibrates through the browser's own services.
    with cdp.Browser() as browser:
        page = browser.new_page(270, 480)
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source":
                  "navigator.vibrate = () => { window.__vibrated = (window.__vibrated || 0) + 1; return true; };"})
        page.goto(args.url + query(camera="demo", size=2, autopilot=1, scramble="R U"))
        said = set()
        deadline = time.monotonic() + args.road_timeout
        while time.monotonic() < deadline:
            text = page.eval("document.getElementById('a11y-live').textContent")
            if text:
                said.add(text)
            if page.eval("document.getElementById('autopilot-result').dataset.done"):
                break
            time.sleep(0.1)
        f.check(len(said) >= 3, f"accessible: the live region said {said or 'nothing'}")
        vibrated = page.eval("window.__vibrated || 0")
        f.check(vibrated > 0, "services: reading the faces never vibrated")
        print(f"- live region said {len(said)} things, e.g. {sorted(said)[:6]}; vibrations {vibrated}", flush=True)


TESTS = {"https": test_https, "camera": test_camera, "aspect": test_aspect, "accessible": test_accessible}
