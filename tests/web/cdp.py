"""A small driver of headless Chromium over its DevTools protocol, Python standard library only.

Chromium is started with --remote-debugging-pipe: it reads commands from its fd 3 and writes
replies and events to its fd 4, each message one JSON text ended by a NUL byte, so no
websocket client is needed. Every wait has a deadline; the browser's process group is killed
when the driver closes (also at interpreter exit).
"""

import atexit
import base64
import ctypes
import fcntl
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse


class CdpError(RuntimeError):
    """A failed command, a page error, a timeout or a browser that went away."""


def find_chromium():
    """The browser to run: $CUBEWISE_CHROMIUM, else chromium (or chromium-browser) on PATH."""
    env = os.environ.get("CUBEWISE_CHROMIUM")
    if env:
        if not (os.path.isfile(env) and os.access(env, os.X_OK)):
            raise CdpError(f"CUBEWISE_CHROMIUM={env} is not an executable file")
        return env
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise CdpError("no chromium on PATH (install Debian's chromium or set CUBEWISE_CHROMIUM)")


BASE_FLAGS = [
    "--headless",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--mute-audio",
    "--remote-debugging-pipe",
]


# CPU seconds (user + system) of every browser this process ran, counted when each closed.
browser_cpu_seconds = 0.0


def _group_cpu_seconds(pgid):
    """CPU seconds of the live processes of a process group (with their reaped children)."""
    total = 0
    tick = os.sysconf("SC_CLK_TCK")
    for pid in os.listdir("/proc"):
        if not pid.isdigit():
            continue
        try:
            with open(f"/proc/{pid}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[2]) == pgid:  # fields from the state on: state ppid pgrp ...
            total += sum(int(v) for v in fields[11:15])  # utime stime cutime cstime
    return total / tick


def _die_with_parent():
    """In the child before exec: the kernel kills it when the thread that started it ends
    (browsers are started from the main thread, so: when this driver exits or is killed)."""
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(1, signal.SIGKILL, 0, 0, 0)  # PR_SET_PDEATHSIG
    except (OSError, AttributeError):
        pass


def exit_on_sigterm():
    """SIGTERM ends the program through SystemExit, so that the browsers are closed."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))


class Browser:
    """One headless Chromium. Use as a context manager, or call close()."""

    def __init__(self, extra_flags=(), command_timeout=30.0, verbose=False):
        self.command_timeout = command_timeout
        self.verbose = verbose
        self._profile = tempfile.mkdtemp(prefix="cubewise-chromium-")
        flags = list(BASE_FLAGS) + [f"--user-data-dir={self._profile}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to run as root with its sandbox
        flags += list(extra_flags)
        # Our ends and the browser's ends of the two pipes; the browser's go to its fds 3, 4.
        cmd_read, self._cmd_write = os.pipe()
        self._event_read, event_write = os.pipe()
        high = [fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10) for fd in (cmd_read, event_write)]

        def child_fds():
            os.dup2(high[0], 3)  # dup2 leaves the copies inheritable
            os.dup2(high[1], 4)
            _die_with_parent()

        self._log = tempfile.TemporaryFile()
        try:
            self.proc = subprocess.Popen(
                [find_chromium()] + flags + ["about:blank"],
                stdin=subprocess.DEVNULL,
                stdout=self._log,
                stderr=self._log,
                preexec_fn=child_fds,
                pass_fds=(3, 4),  # kept open by the fd closing that follows preexec_fn
                start_new_session=True,
            )
        finally:
            for fd in [cmd_read, event_write] + high:
                os.close(fd)
        self._lock = threading.Lock()
        self._cond = threading.Condition(self._lock)
        self._next_id = 0
        self._replies = {}
        self._events = []  # (session id, method, params)
        self._listeners = []
        self._closed = False
        self._reader = threading.Thread(target=self._read_loop, daemon=True)
        self._reader.start()
        atexit.register(self.close)
        try:
            self.version = self.send("Browser.getVersion", timeout=20)
        except CdpError:
            self.close()
            raise

    # --- protocol -------------------------------------------------------------------------

    def _read_loop(self):
        buffer = b""
        while True:
            try:
                chunk = os.read(self._event_read, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                try:
                    message = json.loads(raw)
                except ValueError:
                    continue
                self._dispatch(message)
        with self._cond:
            self._closed = True
            self._cond.notify_all()

    def _dispatch(self, message):
        with self._cond:
            if "id" in message:
                self._replies[message["id"]] = message
            else:
                event = (message.get("sessionId"), message.get("method"), message.get("params", {}))
                self._events.append(event)
                for listener in self._listeners:
                    listener(*event)
            self._cond.notify_all()

    def send(self, method, params=None, session=None, timeout=None):
        """Sends one command and returns its result; raises CdpError on an error or timeout."""
        timeout = self.command_timeout if timeout is None else timeout
        with self._cond:
            if self._closed:
                raise CdpError(f"{method}: the browser is gone")
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        try:
            while data:
                data = data[os.write(self._cmd_write, data):]
        except OSError as e:
            raise CdpError(f"{method}: cannot write to the browser ({e})") from None
        deadline = time.monotonic() + timeout
        with self._cond:
            while ident not in self._replies:
                left = deadline - time.monotonic()
                if self._closed:
                    raise CdpError(f"{method}: the browser exited ({self.log_tail()})")
                if left <= 0:
                    raise CdpError(f"{method}: no reply within {timeout:.0f} s")
                self._cond.wait(left)
            reply = self._replies.pop(ident)
        if "error" in reply:
            raise CdpError(f"{method}: {reply['error'].get('message')} {reply['error'].get('data', '')}")
        return reply.get("result", {})

    def wait_event(self, method, session=None, timeout=None, since=0, match=None):
        """Waits for an event (counted from index `since` of all events); returns its params."""
        timeout = self.command_timeout if timeout is None else timeout
        deadline = time.monotonic() + timeout
        with self._cond:
            index = since
            while True:
                while index < len(self._events):
                    sid, name, params = self._events[index]
                    index += 1
                    if name == method and (session is None or sid == session):
                        if match is None or match(params):
                            return params
                left = deadline - time.monotonic()
                if self._closed:
                    raise CdpError(f"waiting for {method}: the browser exited")
                if left <= 0:
                    raise CdpError(f"no {method} within {timeout:.0f} s")
                self._cond.wait(left)

    def event_count(self):
        with self._lock:
            return len(self._events)

    def add_listener(self, listener):
        with self._lock:
            self._listeners.append(listener)

    def log_tail(self, lines=15):
        try:
            self._log.seek(0)
            text = self._log.read().decode(errors="replace").splitlines()
        except (OSError, ValueError):
            return ""
        return "\n".join(text[-lines:])

    # --- pages ----------------------------------------------------------------------------

    def new_page(self, width=None, height=None, mobile=False, scale=1.0):
        # Its own window, so that several pages draw at once (a background tab gets no frames).
        target = self.send("Target.createTarget", {"url": "about:blank", "newWindow": True})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        if width and height:
            page.set_viewport(width, height, mobile=mobile, scale=scale)
        return page

    def cpu_seconds(self):
        """CPU time the browser's processes used so far (the ones still running)."""
        proc = getattr(self, "proc", None)
        return _group_cpu_seconds(proc.pid) if proc is not None and proc.poll() is None else 0.0

    def close(self):
        global browser_cpu_seconds
        proc = getattr(self, "proc", None)
        if proc is not None and proc.poll() is None:
            browser_cpu_seconds += self.cpu_seconds()
            try:
                self.send("Browser.close", timeout=3)
            except CdpError:
                pass
            try:
                proc.wait(timeout=3)
            except subprocess.TimeoutExpired:
                pass
        if proc is not None:
            try:
                os.killpg(proc.pid, signal.SIGKILL)  # the renderer and GPU helpers too
            except (ProcessLookupError, PermissionError):
                pass
            proc.wait()
            self.proc = None
        for fd_name in ("_cmd_write",):
            fd = getattr(self, fd_name, None)
            if fd is not None:
                try:
                    os.close(fd)
                except OSError:
                    pass
                setattr(self, fd_name, None)
        if getattr(self, "_profile", None):
            shutil.rmtree(self._profile, ignore_errors=True)
            self._profile = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Page:
    """One tab: navigation, script, waits, screenshots and the console it wrote."""

    def __init__(self, browser, target, session):
        self.browser = browser
        self.target = target
        self.session = session
        self.console = []  # "level: text" lines, page errors included
        browser.add_listener(self._on_event)
        for domain in ("Page.enable", "Runtime.enable", "Log.enable"):
            self.send(domain)

    def send(self, method, params=None, timeout=None):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def _on_event(self, session, method, params):
        if session != self.session:
            return
        if method == "Runtime.consoleAPICalled":
            text = " ".join(_remote_text(a) for a in params.get("args", []))
            self.console.append(f"console.{params.get('type')}: {text}")
        elif method == "Runtime.exceptionThrown":
            d = params.get("exceptionDetails", {})
            text = d.get("exception", {}).get("description") or d.get("text", "")
            self.console.append(f"exception: {text}")
        elif method == "Log.entryAdded":
            e = params.get("entry", {})
            self.console.append(f"log.{e.get('level')}: {e.get('text')} {e.get('url', '')}".rstrip())

    def goto(self, url, timeout=30.0):
        """Opens url and waits for its load event."""
        since = self.browser.event_count()
        result = self.send("Page.navigate", {"url": url}, timeout=timeout)
        if result.get("errorText"):
            raise CdpError(f"cannot open {url}: {result['errorText']}")
        self.browser.wait_event("Page.loadEventFired", session=self.session, timeout=timeout, since=since)

    def eval(self, expression, timeout=30.0):
        """Evaluates a JS expression (promises awaited) and returns its value as JSON data."""
        result = self.send(
            "Runtime.evaluate",
            {"expression": expression, "returnByValue": True, "awaitPromise": True},
            timeout=timeout,
        )
        if "exceptionDetails" in result:
            d = result["exceptionDetails"]
            text = d.get("exception", {}).get("description") or d.get("text", "")
            raise CdpError(f"script failed: {text}")
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout=30.0, what=None, interval=0.1):
        """Polls expression until it is truthy and returns its value; CdpError on timeout."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.eval(expression, timeout=max(1.0, deadline - time.monotonic()) + 5)
            if value:
                return value
            if time.monotonic() >= deadline:
                raise CdpError(f"timed out after {timeout:.0f} s waiting for {what or expression}")
            time.sleep(interval)

    def set_viewport(self, width, height, mobile=False, scale=1.0):
        self.send(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile},
        )
        if mobile:
            self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def screenshot(self, path=None):
        """A PNG of the viewport; written to path when given. Returns the PNG bytes."""
        data = base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data

    def console_text(self, last=40):
        return "\n".join(self.console[-last:]) or "(no console output)"


def _remote_text(arg):
    if "value" in arg:
        return str(arg["value"])
    return arg.get("description", arg.get("type", ""))


if __name__ == "__main__":
    # Self-check: a page of our own with a canvas, a console line and a wait.
    page_html = (
        "<canvas id=c width=200 height=100></canvas><script>"
        "const g=document.getElementById('c').getContext('2d');g.fillStyle='#c00';"
        "g.fillRect(0,0,100,100);console.log('ready',1+1);"
        "setTimeout(()=>document.title='done',300);</script>"
    )
    with Browser() as b:
        p = b.new_page(390, 844, mobile=True)
        p.goto("data:text/html," + urllib.parse.quote(page_html))
        print("title:", p.wait_for("document.title == 'done' && document.title", timeout=5))
        print("size:", p.eval("[innerWidth, innerHeight]"))
        print("png bytes:", len(p.screenshot()))
        print(p.console_text())
        try:
            p.wait_for("false", timeout=1, what="never")
        except CdpError as e:
            print("expected:", e)
    sys.exit(0)
