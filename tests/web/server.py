"""Serves a web build with scripts/serve-web on a free localhost port, for as long as a
`with` block runs."""

import os
import socket
import subprocess
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    def __init__(self, web_dir, log_path=None):
        self.web_dir = os.path.abspath(web_dir)
        self.port = free_port()
        self.url = f"http://127.0.0.1:{self.port}/"
        self.log_path = log_path or os.path.join(self.web_dir, "serve-web.log")

    def __enter__(self):
        if not os.path.isfile(os.path.join(self.web_dir, "index.html")):
            raise RuntimeError(f"no {self.web_dir}/index.html; build the web build first (make web)")
        self._log = open(self.log_path, "wb")
        self.proc = subprocess.Popen(
            [os.path.join(ROOT, "scripts", "serve-web"), "--port", str(self.port), "--bind", "127.0.0.1",
             self.web_dir],
            stdout=self._log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while True:
            try:
                urllib.request.urlopen(self.url, timeout=1).read()
                return self
            except OSError:
                pass
            if self.proc.poll() is not None or time.monotonic() > deadline:
                self.__exit__()
                with open(self.log_path, errors="replace") as f:
                    raise RuntimeError(f"serve-web did not start: {f.read()[-500:]}")
            time.sleep(0.1)

    def __exit__(self, *exc):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self._log.close()
