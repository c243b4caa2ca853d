"""scripts/serve-web on a small fake page: only the page's files are served, no link is
followed, the connection threads are bounded and idle connections are closed; precompressed
files go out in the coding the browser takes; --https serves with a certificate it made."""

import os
import gzip
import socket
import ssl
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MAX_CONNECTIONS = 4
IDLE_SECONDS = 1


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def start(args):
    """serve-web with these arguments on a free port: (process, port), once it accepts."""
    port = free_port()
    proc = subprocess.Popen([sys.executable, os.path.join(ROOT, "scripts", "serve-web"), *args, "--port", str(port),
                             "--quiet"], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    deadline = time.monotonic() + 20
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return proc, port
        except OSError:
            if proc.poll() is not None or time.monotonic() > deadline:
                proc.kill()
                raise RuntimeError("serve-web did not start: " + proc.communicate()[1])
            time.sleep(0.05)


def stop(proc):
    proc.terminate()
    proc.wait(timeout=5)
    proc.stdout.close()
    proc.stderr.close()


class ServeWebTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        page = os.path.join(cls.tmp.name, "page")
        write(os.path.join(page, "index.html"), "<html>page</html>")
        write(os.path.join(page, "sw.js"),
              "const CACHE = 'x';\nconst FILES = ['./', 'index.html', 'cubewise.js', "
              "'icons/cubewise.svg', 'cubewise.data'];\n")
        write(os.path.join(page, "cubewise.js"), "// program")
        write(os.path.join(page, "icons", "cubewise.svg"), "<svg/>")
        # What tests and builds leave beside the page.
        write(os.path.join(page, "settings.json"), "{}")
        write(os.path.join(page, "web-test-server.log"), "log")
        write(os.path.join(page, "third_party", "secret.txt"), "build tree")
        # A listed name that is a link into a build tree.
        os.symlink(os.path.join(page, "third_party", "secret.txt"), os.path.join(page, "cubewise.data"))
        # The program with its precompressed siblings; the gzip one is older than the program.
        cls.program = b"(module)" * 4000
        with open(os.path.join(page, "cubewise.wasm"), "wb") as f:
            f.write(cls.program)
        with open(os.path.join(page, "cubewise.wasm.br"), "wb") as f:
            f.write(b"brotli bytes")
        with open(os.path.join(page, "cubewise.wasm.gz"), "wb") as f:
            f.write(gzip.compress(cls.program))
        with open(os.path.join(page, "index.html.gz"), "wb") as f:
            f.write(gzip.compress(b"stale"))
        os.utime(os.path.join(page, "index.html.gz"), (0, 0))
        write(os.path.join(page, "sw.js"),
              "const CACHE = 'x';\nconst FILES = ['./', 'index.html', 'cubewise.js', "
              "'icons/cubewise.svg', 'cubewise.data', 'cubewise.wasm'];\n")
        cls.page = page
        cls.proc, cls.port = start([page, "--max-connections", str(MAX_CONNECTIONS),
                                    "--idle-timeout", str(IDLE_SECONDS)])

    @classmethod
    def tearDownClass(cls):
        stop(cls.proc)
        cls.tmp.cleanup()

    def status(self, path):
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}{path}", timeout=5) as r:
                return r.status
        except urllib.error.HTTPError as e:
            return e.code

    def threads(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            return next(int(line.split()[1]) for line in f if line.startswith("Threads:"))

    def test_serves_only_the_page_files(self):
        cases = {
            "/": 200, "/index.html": 200, "/sw.js": 200, "/cubewise.js": 200,
            "/icons/cubewise.svg": 200, "/icons/../cubewise.js?camera=demo": 200,
            "/cubewise.wasm.gz": 404, "/settings.json": 404, "/web-test-server.log": 404, "/third_party/secret.txt": 404,
            "/cubewise.data": 404, "/icons/": 404, "/../index.html": 200, "/../page/index.html": 404, "/%2e%2e/etc/passwd": 404,
        }
        for path, want in cases.items():
            with self.subTest(path=path):
                self.assertEqual(self.status(path), want)

    def test_idle_connections_are_bounded_and_closed(self):
        idle = [socket.create_connection(("127.0.0.1", self.port)) for _ in range(5 * MAX_CONNECTIONS)]
        try:
            time.sleep(0.3)
            self.assertLessEqual(self.threads(), MAX_CONNECTIONS + 2)
            # The served ones are closed by the server once idle long enough.
            idle[0].settimeout(IDLE_SECONDS + 3)
            start = time.monotonic()
            self.assertEqual(idle[0].recv(1), b"")
            self.assertLess(time.monotonic() - start, IDLE_SECONDS + 2)
        finally:
            for s in idle:
                s.close()
        self.assertEqual(self.status("/index.html"), 200)

    def test_precompressed_files_go_out_in_the_coding_the_browser_takes(self):
        cases = [  # Accept-Encoding, the coding sent, the body
            ("gzip, deflate, br", "br", b"brotli bytes"),
            ("gzip", "gzip", gzip.compress(self.program)),
            ("br;q=0, gzip;q=0.8", "gzip", gzip.compress(self.program)),
            ("identity", None, self.program),
            (None, None, self.program),
        ]
        for accept, coding, body in cases:
            with self.subTest(accept=accept):
                request = urllib.request.Request(f"http://127.0.0.1:{self.port}/cubewise.wasm",
                                                 headers={"Accept-Encoding": accept} if accept else {})
                with urllib.request.urlopen(request, timeout=5) as r:
                    self.assertEqual(r.headers.get("Content-Encoding"), coding)
                    self.assertEqual(r.headers.get("Content-Type"), "application/wasm")
                    self.assertEqual(r.headers.get("Vary"), "Accept-Encoding")
                    self.assertEqual(r.headers.get("X-Decoded-Length"), str(len(self.program)))
                    got = r.read()
                    self.assertEqual(int(r.headers.get("Content-Length")), len(got))
                    if coding == "gzip":
                        self.assertEqual(gzip.decompress(got), self.program)
                    else:
                        self.assertEqual(got, body)
        # A packed file older than its source is not sent.
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/", headers={"Accept-Encoding": "gzip"})
        with urllib.request.urlopen(request, timeout=5) as r:
            self.assertIsNone(r.headers.get("Content-Encoding"))
            self.assertEqual(r.read(), b"<html>page</html>")

    def test_https_serves_the_isolated_page_with_a_certificate_it_made_for_the_address(self):
        with tempfile.TemporaryDirectory() as certs:
            proc, port = start([self.page, "--https", "--cert-dir", certs])
            try:
                # The certificate it made verifies for the address, so a browser that accepts it
                # once sees a secure origin.
                context = ssl.create_default_context(cafile=os.path.join(certs, "cert.pem"))
                with urllib.request.urlopen(f"https://127.0.0.1:{port}/", timeout=5, context=context) as r:
                    self.assertEqual(r.read(), b"<html>page</html>")
                    self.assertEqual(r.headers.get("Cross-Origin-Opener-Policy"), "same-origin")
                    self.assertEqual(r.headers.get("Cross-Origin-Embedder-Policy"), "require-corp")
                # Plain http to the https port gets nothing, and the server goes on.
                with self.assertRaises((urllib.error.URLError, ConnectionError, OSError)):
                    urllib.request.urlopen(f"http://127.0.0.1:{port}/", timeout=5).read()
                with urllib.request.urlopen(f"https://localhost:{port}/sw.js", timeout=5, context=context) as r:
                    self.assertEqual(r.status, 200)
            finally:
                stop(proc)
            self.assertTrue(os.path.isfile(os.path.join(certs, "key.pem")))
            self.assertEqual(os.stat(os.path.join(certs, "key.pem")).st_mode & 0o077, 0)


if __name__ == "__main__":
    unittest.main()
