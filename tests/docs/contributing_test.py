"""CONTRIBUTING.md and README.md against the code: every include in src/ is one the layer
table allows, the table's engines and backends are the folders there are, and the counts the
two files state are the counts in the build and the tables."""

import json
import os
import re
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SRC = os.path.join(ROOT, "src")

# Include prefixes of the libraries the table names.
LIBRARIES = {
    "opencv2": "OpenCV",
    "glm": "glm",
    "nlohmann": "nlohmann-json",
    "SDL.h": "SDL",
    "SDL2": "SDL",
    "GL": "GL",
    "GLES3": "GL",
    "ft2build.h": "FreeType",
    "freetype": "FreeType",
    "fontconfig": "fontconfig",
    "emscripten": "emscripten",
    "emscripten.h": "emscripten",
    "CLI": "CLI11",
}
POSIX = {"unistd.h", "fcntl.h", "signal.h", "spawn.h", "poll.h", "dirent.h", "pwd.h",
         "sys", "errno.h", "time.h", "pthread.h", "stdio.h", "stdlib.h", "string.h"}


def read(*parts):
    with open(os.path.join(ROOT, *parts), encoding="utf-8") as f:
        return f.read()


def subfolders(*parts):
    path = os.path.join(ROOT, *parts)
    return {d for d in os.listdir(path) if os.path.isfile(os.path.join(path, d, "CMakeLists.txt"))}


class LayerTable:
    """The rows of CONTRIBUTING's layer table: folder (under src/) to what it may include."""

    def __init__(self, text):
        self.rows = {}
        self.engines = set()
        self.backends = set()
        self.engine_edges = set()
        lines = text[text.index("| Folder | What it is | May include |"):].splitlines()[2:]
        for line in lines:
            if not line.startswith("|"):
                break
            folder_cell, what, may = [c.strip() for c in line.strip("|").split("|")]
            folder = re.fullmatch(r"`src/([^`]+)`", folder_cell).group(1)
            if m := re.fullmatch(r"engines/\{([a-z,]+)\}", folder):
                self.engines = set(m.group(1).split(","))
                self.engine_edges = set(re.findall(r"`(\w+)` → `(\w+)`", may))
                folder = "engines"
            elif folder == "platform/<backend>":
                self.backends = set(re.findall(r"`(\w+)`", what))
                folder = "backend"
            self.rows[folder] = {
                "any": may.startswith("any library"),
                "layers": set(re.findall(r"`([a-z/]+)`", may)),
                "engine_headers": "`engines/<name>/<name>.h`" in may,
                "libraries": {lib for lib in set(LIBRARIES.values())
                              if re.search(r"(?<![\w-])%s(?![\w-])" % re.escape(lib), may)},
            }

    def layer_of(self, path):
        """The table row a path under src/ (a file or an include) belongs to, or None."""
        parts = path.split("/")
        if parts[0] == "engines" and len(parts) > 2:
            return "engines"
        if parts[0] == "platform" and len(parts) > 2 and parts[1] in self.backends:
            return "backend"
        best = None
        for folder in self.rows:
            if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
                best = folder
        return best


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            if m := re.match(r'\s*#\s*include\s+([<"])([^>"]+)[>"]', line):
                yield number, m.group(1) == "<", m.group(2)


class ContributingTest(unittest.TestCase):
    def setUp(self):
        self.table = LayerTable(read("CONTRIBUTING.md"))

    def test_engines_and_backends_are_the_folders_there_are(self):
        self.assertEqual(self.table.engines, subfolders("src", "engines"))
        with_rows = {f.split("/")[1] for f in self.table.rows if f.startswith("platform/")}
        self.assertEqual(self.table.backends, subfolders("src", "platform") - with_rows)
        for engine in self.table.engines:
            self.assertTrue(os.path.isfile(os.path.join(SRC, "engines", engine, engine + ".h")),
                            engine + " has no public header")

    def test_every_include_is_one_the_table_allows(self):
        faults = []
        for folder, _, files in os.walk(SRC):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, SRC)
                own = self.table.layer_of(rel)
                if own is None:
                    faults.append(rel + ": in no row of the layer table")
                    continue
                row = self.table.rows[own]
                for number, angled, inc in includes(path):
                    fault = self.check(rel, own, row, angled, inc)
                    if fault:
                        faults.append("%s:%d: %s (%s)" % (rel, number, inc, fault))
        self.assertEqual(faults, [])

    def check(self, rel, own, row, angled, inc):
        first = inc.split("/")[0]
        if angled:
            if first in LIBRARIES:
                lib = LIBRARIES[first]
                return None if row["any"] or lib in row["libraries"] else lib + " not allowed"
            if "/" not in inc and "." not in inc or first in POSIX:
                return None  # the standard library, POSIX
            return "a library the table does not know"
        target = self.table.layer_of(inc)
        if target is None or target == own:
            if target == "engines" and own == "engines":
                mine, theirs = rel.split("/")[1], inc.split("/")[1]
                if mine != theirs and (mine, theirs) not in self.table.engine_edges:
                    return "engine %s may not build on %s" % (mine, theirs)
            return None
        if target == "engines":
            name = inc.split("/")[1]
            if not row["any"] and not row["engine_headers"]:
                return "engines not allowed"
            if inc != "engines/%s/%s.h" % (name, name):
                return "only the engine's public header"
            return None
        if row["any"] or target in row["layers"]:
            return None
        return "%s may not include %s" % (own, target)

    def test_stated_counts(self):
        contributing = read("CONTRIBUTING.md")
        words = {"two": 2, "three": 3, "four": 4, "five": 5, "six": 6, "seven": 7, "eight": 8,
                 "nine": 9, "ten": 10, "eleven": 11, "twelve": 12}

        batch = re.search(r"in batches of (\w+) files", contributing).group(1)
        size = re.search(r"CMAKE_UNITY_BUILD_BATCH_SIZE (\d+)", read("CMakeLists.txt")).group(1)
        self.assertEqual(words[batch], int(size))

        marked = re.search(r"as (\w+) screens are\)", contributing).group(1)
        ui = read("src", "ui", "CMakeLists.txt")
        skipped = re.search(r"set_source_files_properties\(([^)]*?)\s+PROPERTIES "
                            r"SKIP_UNITY_BUILD_INCLUSION", ui, re.S).group(1).split()
        self.assertEqual(words[marked], len(skipped))

        languages = re.search(r"texts in (\w+) languages", read("README.md")).group(1)
        rows = json.loads(read("resources", "GenData", "l10n_tblanguage"))
        self.assertEqual(words[languages], len(rows[0]) - 1)  # every column but the id
        self.assertTrue(all(len(row) == len(rows[0]) for row in rows))

    def test_text_rows_as_stated(self):
        """The languages a new text row needs and the id ranges are the table's."""
        contributing = read("CONTRIBUTING.md")
        rows = json.loads(read("resources", "GenData", "l10n_tblanguage"))
        stated = re.search(r"all (\w+)\s+languages:\s+((?:`\w+`,?\s*)+)", contributing)
        self.assertIsNotNone(stated, "CONTRIBUTING names the languages of a text row")
        languages = re.findall(r"`(\w+)`", stated.group(2))
        self.assertEqual(languages, [k for k in rows[0] if k != "id"])
        words = {"ten": 10, "eleven": 11, "twelve": 12, "nine": 9}
        self.assertEqual(words[stated.group(1)], len(languages))
        ranges = [(int(a), int(b)) for a, b in
                  re.findall(r"^\s*\| (\d+)–(\d+) \|", contributing, re.M)]
        self.assertTrue(ranges, "CONTRIBUTING gives the id ranges")
        for row in rows:
            self.assertTrue(any(a <= row["id"] <= b for a, b in ranges),
                            "id %d is in no stated range" % row["id"])


class LayerCheckTest(unittest.TestCase):
    """The checker itself, on a table and includes made up for it."""

    TABLE = """| Folder | What it is | May include |
|---|---|---|
| `src/base` | b | the standard library |
| `src/cube` | c | `base` |
| `src/cube/pipelines` | p | `base`, `cube`, an engine's public header `engines/<name>/<name>.h` |
| `src/engines/{one,two}` | e | `base`, each other where one builds on another (`two` → `one`) |
| `src/platform/<backend>` | a window backend: `sdl` | `base`, its own libraries (SDL) |
| `src/app` | a | `cube`, OpenCV |
"""

    def test_faults_are_named(self):
        t = LayerTable(self.TABLE)
        test = ContributingTest()
        test.table = t
        cases = [
            ("cube/a.cpp", False, "base/log.h", None),
            ("cube/a.cpp", False, "app/x.h", "cube may not include app"),
            ("cube/a.cpp", False, "engines/one/one.h", "engines not allowed"),
            ("cube/pipelines/p.cpp", False, "engines/one/one.h", None),
            ("cube/pipelines/p.cpp", False, "engines/one/search.h", "only the engine's public header"),
            ("engines/two/s.cpp", False, "engines/one/cubie.h", None),
            ("engines/one/s.cpp", False, "engines/two/cubie.h", "engine one may not build on two"),
            ("platform/sdl/w.cpp", True, "SDL.h", None),
            ("app/a.cpp", True, "SDL.h", "SDL not allowed"),
            ("app/a.cpp", True, "opencv2/core.hpp", None),
            ("app/a.cpp", True, "vector", None),
            ("app/a.cpp", True, "gtest/gtest.h", "a library the table does not know"),
        ]
        for rel, angled, inc, fault in cases:
            own = t.layer_of(rel)
            self.assertEqual(test.check(rel, own, t.rows[own], angled, inc), fault, (rel, inc))


def code_words(*folders):
    """Every identifier-like word in the sources under the folders (this file aside)."""
    words = set()
    for folder in folders:
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                path = os.path.join(base, name)
                if name.endswith((".h", ".cpp", ".js", ".py", ".txt")) and \
                        os.path.abspath(path) != os.path.abspath(__file__):
                    with open(path, encoding="utf-8") as f:
                        words.update(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", f.read()))
    return words


class FixedNamesTest(unittest.TestCase):
    """The fixed names CONTRIBUTING lists are the code's, and names retired for their role
    stay gone."""

    # Renamed by role; none may come back.
    RETIRED = ["AddShopClips", "BuildBuildCubeReset", "RotateSucceed2", "RecogPreview2",
               "DoColor2", "ResetColor2", "PanelSolveItem2", "get_cube_boundry",
               "remove_square_within_square_candidates_pro",
               # the launcher's copy of the step buttons' arrow look (ui::SetArrowSprite)
               "SetImgActiveEx",
               # the cube view's interface and its sticker painter: they solve nothing
               "ISolver", "Solver", "SolverView", "Solver2x2x2", "Solver3x3x3", "Solver4x4x4",
               "SystemServices"]

    def listed(self):
        section = re.search(r"^## Fixed names\n(.*?)^## ", read("CONTRIBUTING.md"), re.S | re.M)
        self.assertIsNotNone(section, "CONTRIBUTING has a Fixed names section")
        block = re.search(r"```text\n(.*?)```", section.group(1), re.S)
        self.assertIsNotNone(block, "the section holds its list in a text block")
        return block.group(1).split()

    def test_every_listed_name_is_in_the_code(self):
        names = self.listed()
        self.assertEqual(names, sorted(set(names), key=lambda n: (n.lower(), n)), "sorted, each once")
        words = code_words("src")
        self.assertEqual([n for n in names if n not in words], [])

    def test_retired_names_are_gone(self):
        words = code_words("src", "tests", "bench")
        self.assertEqual([n for n in self.RETIRED if n in words], [])
        self.assertEqual([n for n in self.RETIRED if n in self.listed()], [])


if __name__ == "__main__":
    unittest.main()
