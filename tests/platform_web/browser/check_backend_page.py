#!/usr/bin/env python3
"""Checks the browser backend in headless Chromium on the page build_page.sh makes: drawing
(a screenshot), the drawable size at two pixel ratios, mouse, wheel, keys, typed text, the
clipboard, several touches, the data folder surviving a reload, and the camera (Chromium's
fake camera, and a refused permission).

    check_backend_page.py PAGE_DIR [--shots DIR] [--y4m FILE]
"""

import argparse
import functools
import http.server
import os
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import cdp  # noqa: E402


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(directory):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(IsolatedHandler, directory=directory))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


failures = []


def check(what, ok, detail=""):
    print(("ok   " if ok else "FAIL ") + what + (f" ({detail})" if detail and not ok else ""))
    if not ok:
        failures.append(what)


def state(page):
    return page.eval("window.backendState || null") or {}


def frames_later(page, n=3, timeout=20):
    start = state(page).get("frames", 0)
    page.wait_for(f"(window.backendState||{{}}).frames >= {start + n}", timeout=timeout)
    return state(page)


def mouse(page, kind, x, y, buttons=0, button="none", clicks=1):
    page.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": button,
                                           "buttons": buttons, "clickCount": clicks})


def key(page, k, code, text="", modifiers=0):
    params = {"type": "keyDown", "key": k, "code": code, "modifiers": modifiers}
    if text:
        params["text"] = text
    page.send("Input.dispatchKeyEvent", params)
    page.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": k, "code": code,
                                         "modifiers": modifiers})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("page_dir")
    ap.add_argument("--shots", default=None)
    ap.add_argument("--y4m", default=None)
    args = ap.parse_args()
    shots = args.shots or args.page_dir
    os.makedirs(shots, exist_ok=True)
    server, url = serve(args.page_dir)

    with cdp.Browser() as browser:
        page = browser.new_page(540, 960)
        page.goto(url)
        s = page.wait_for("window.backendState && window.backendState.frames > 5 && "
                          "window.backendState", timeout=30, what="the first frames")
        check("draws frames", s.get("frames", 0) > 5, s.get("error", ""))
        check("drawable size at ratio 1", s["screen"] == [540, 960], s["screen"])
        check("canvas fonts", s["fontsOk"])
        check("first visit", s["visits"] == 1, s["visits"])
        page.screenshot(os.path.join(shots, "backend-page.png"))
        # At ratio 1: Chromium's emulation scales wheel deltas with the ratio.
        page.send("Input.dispatchMouseEvent", {"type": "mouseWheel", "x": 200, "y": 200,
                                               "deltaX": 0, "deltaY": -200})
        s = frames_later(page)
        check("wheel up two notches", abs(s["wheel"][1] - 2) < 1e-3, s["wheel"])

        page.set_viewport(540, 960, scale=2)
        s = frames_later(page)
        check("drawable size at ratio 2", s["screen"] == [1080, 1920] and s["scale"] == 2,
              (s["screen"], s["scale"]))
        check("resize reported", s["resizes"] >= 1, s["resizes"])
        page.screenshot(os.path.join(shots, "backend-page-2x.png"))

        mouse(page, "mousePressed", 100, 100, buttons=1, button="left")
        s = frames_later(page)
        check("mouse press held at drawable pixels",
              s["held"] and s["pointer"] == [200, 1920 - 200], (s["held"], s["pointer"]))
        mouse(page, "mouseMoved", 160, 100, buttons=1, button="left")
        mouse(page, "mouseReleased", 160, 100, button="left")
        s = frames_later(page)
        check("drag", s["drags"] == 1 and not s["held"], (s["drags"], s["held"]))
        check("click sound asked", s["sounds"] >= 1, s["sounds"])
        for clicks in (1, 2):
            mouse(page, "mousePressed", 300, 300, buttons=1, button="left", clicks=clicks)
            mouse(page, "mouseReleased", 300, 300, button="left", clicks=clicks)
        s = frames_later(page, 6)
        check("double click", s["doubleClicks"] == 1, s["doubleClicks"])

        key(page, "s", "KeyS", "s")
        s = frames_later(page)
        png = page.eval("Array.from(FS.readFile('/tmp/shots/frame.png').subarray(0, 8))"
                        " .join(',')") if s["shotBytes"] else ""
        check("screenshot written as PNG", s["shotBytes"] > 1000 and png == "137,80,78,71,13,10,26,10",
              (s["shotBytes"], png))
        key(page, "a", "KeyA", "a")
        key(page, "ArrowLeft", "ArrowLeft")
        key(page, "c", "KeyC", modifiers=2)  # Ctrl
        key(page, "!", "Digit1", "!", modifiers=8)  # Shift
        s = frames_later(page)
        check("keys", s["keys"] == "S A Left Ctrl+C Shift+1", s["keys"])
        check("typed text", s["typed"] == "sa!", s["typed"])
        check("clipboard", s["clipboard"] == "copied from the page", s["clipboard"])
        page.eval("(() => { const d = new DataTransfer(); d.setData('text/plain', 'R U R\\' U\\'');"
                  " document.dispatchEvent(new ClipboardEvent('paste', {clipboardData: d}));"
                  " return 1; })()")
        s = frames_later(page)
        check("pasted text becomes the clipboard", s["clipboard"] == "R U R' U'", s["clipboard"])
        check("audio context made on the first press",
              page.eval("!!(Module.cwAudio && Module.cwAudio.ctx)"))

        page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [
            {"x": 50, "y": 50, "id": 0}, {"x": 250, "y": 400, "id": 1}]})
        s = frames_later(page)
        ids = sorted(t["id"] for t in s["touches"])
        pos = sorted((t["x"], t["y"]) for t in s["touches"])
        check("two touches", len(ids) == 2 and len(set(ids)) == 2 and min(ids) >= 1, s["touches"])
        check("touch positions", pos == [(100.0, 1820.0), (500.0, 1120.0)], pos)
        page.screenshot(os.path.join(shots, "backend-page-touches.png"))
        page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        s = frames_later(page, 4)
        check("touches ended", s["touches"] == [], s["touches"])

        page.eval("window.loseContext = document.querySelector('#canvas').getContext('webgl2')"
                  ".getExtension('WEBGL_lose_context'); window.loseContext.loseContext(); 1")
        s = frames_later(page, 5)
        drawn = s["drawn"]
        s = frames_later(page, 5)
        check("nothing drawn while the context is lost", s["drawn"] == drawn, (drawn, s["drawn"]))
        page.eval("window.loseContext.restoreContext(); 1")
        s = page.wait_for(f"window.backendState.drawn > {drawn + 5} && window.backendState",
                          timeout=20, what="drawing after the context came back")
        page.screenshot(os.path.join(shots, "backend-page-restored.png"))
        check("draws again after the context came back", s["drawn"] > drawn + 5)

        time.sleep(1.0)  # the data folder is written back shortly after the write
        page.goto(url)
        s = page.wait_for("window.backendState && window.backendState.frames > 2 && "
                          "window.backendState", timeout=30, what="the page after a reload")
        check("settings survive a reload (IndexedDB)", s["visits"] == 2 and s["persistent"],
              (s["visits"], s["persistent"]))
        print("\n".join(line for line in page.console[-8:]))

    fake = ["--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream"]
    if args.y4m:
        fake.append(f"--use-file-for-fake-video-capture={args.y4m}")
    with cdp.Browser(extra_flags=fake) as browser:
        page = browser.new_page(540, 960)
        page.goto(url + "?camera")
        try:
            s = page.wait_for("window.backendState && window.backendState.cameraFrames > 5 && "
                              "window.backendState", timeout=30, what="camera frames")
        except cdp.CdpError as e:
            s = state(page)
            print(page.console_text())
        check("fake camera frames", s.get("cameraFrames", 0) > 5 and s.get("camera") == "playing",
              (s.get("camera"), s.get("cameraFrames")))
        check("camera picture size", min(s.get("cameraSize", [0, 0])) > 0, s.get("cameraSize"))
        page.screenshot(os.path.join(shots, "backend-page-camera.png"))
        before = s.get("cameraFrames", 0)
        check("switch camera", page.eval("Module._cubewise_switch_camera()") == 1)
        s = page.wait_for(f"window.backendState.cameraFrames > {before + 5} && "
                          "window.backendState.camera == 'playing' && window.backendState",
                          timeout=30, what="frames after switching the camera")
        check("frames after switching", s["camera"] == "playing", s["camera"])
        check("pictures copied through VideoFrame", page.eval("Module.cwCamera.fast") is True)

        # A browser without VideoFrame: the pictures come through a canvas.
        page = browser.new_page(540, 960)
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.VideoFrame;"})
        page.goto(url + "?camera")
        s = page.wait_for("window.backendState && window.backendState.cameraFrames > 5 && "
                          "window.backendState", timeout=30, what="camera frames through a canvas")
        check("camera frames through a canvas",
              s["camera"] == "playing" and page.eval("Module.cwCamera.fast") is False,
              (s["camera"], page.eval("Module.cwCamera.fast")))

    with cdp.Browser(extra_flags=["--use-fake-ui-for-media-stream"]) as browser:
        page = browser.new_page(540, 960)
        page.goto(url + "?camera")
        s = page.wait_for("window.backendState && window.backendState.camera.startsWith('error')"
                          " && window.backendState", timeout=30, what="the missing camera")
        check("no camera gives a clear error", "no camera" in s["camera"], s["camera"])

    with cdp.Browser(extra_flags=["--use-fake-device-for-media-stream"]) as browser:
        page = browser.new_page(540, 960)
        browser.send("Browser.setPermission", {"permission": {"name": "camera"},
                                               "setting": "denied", "origin": url.rstrip("/")})
        page.goto(url + "?camera")
        s = page.wait_for("window.backendState && window.backendState.camera.startsWith('error')"
                          " && window.backendState", timeout=30, what="the camera refusal")
        check("refused camera gives a clear error", "refused" in s["camera"], s["camera"])

    server.shutdown()
    print(f"{len(failures)} failure(s)" if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
