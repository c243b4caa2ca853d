"""Serves a web build with scripts/serve-web on a free localhost port, for as long as a
`with` block runs."""

import os
import socket
import ssl
import subprocess
import time
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    """With `cert_dir`, over https with the certificate serve-web makes there."""

    def __init__(self, web_dir, log_path=None, cert_dir=None):
        self.web_dir = os.path.abspath(web_dir)
        self.port = free_port()
        self.cert_dir = cert_dir
        self.url = f"{'https' if cert_dir else 'http'}://127.0.0.1:{self.port}/"
        self.log_path = log_path or os.path.join(self.web_dir, "serve-web.log")

    def __enter__(self):
        if not os.path.isfile(os.path.join(self.web_dir, "index.html")):
            raise RuntimeError(f"no {self.web_dir}/index.html; build the web build first (make web)")
        self._log = open(self.log_path, "wb")
        self.proc = subprocess.Popen(
            [os.path.join(ROOT, "scripts", "serve-web"), "--port", str(self.port), "--bind", "127.0.0.1",
             self.web_dir] + (["--https", "--cert-dir", self.cert_dir] if self.cert_dir else []),
            stdout=self._log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        deadline = time.monotonic() + 30
        while True:
            try:
                context = ssl.create_default_context(cafile=os.path.join(self.cert_dir, "cert.pem")) \
                    if self.cert_dir and os.path.isfile(os.path.join(self.cert_dir, "cert.pem")) else None
                if self.cert_dir and not context:
                    raise OSError("no certificate yet")
                urllib.request.urlopen(self.url, timeout=1, context=context).read()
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
