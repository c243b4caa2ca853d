"""scripts/serve-web on a small fake page: only the page's files are served, no link is
followed, the connection threads are bounded and idle connections are closed."""

import os
import socket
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
        cls.port = free_port()
        cls.proc = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "scripts", "serve-web"), page, "--port", str(cls.port),
             "--quiet", "--max-connections", str(MAX_CONNECTIONS), "--idle-timeout", str(IDLE_SECONDS)],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        deadline = time.monotonic() + 10
        while True:
            try:
                socket.create_connection(("127.0.0.1", cls.port), timeout=1).close()
                break
            except OSError:
                if cls.proc.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("serve-web did not start: " + cls.proc.stderr.read().decode())
                time.sleep(0.05)

    @classmethod
    def tearDownClass(cls):
        cls.proc.terminate()
        cls.proc.wait(timeout=5)
        cls.proc.stderr.close()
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
            "/settings.json": 404, "/web-test-server.log": 404, "/third_party/secret.txt": 404,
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


if __name__ == "__main__":
    unittest.main()
