#!/usr/bin/env python3
"""scripts/check-includes on small planted trees, each a base tree that passes plus one change."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes")

README = """# Planted

## Layout

| folder | what it holds | may include |
|---|---|---|
| `src/engine/` | the platform: `core/` | itself only |
| `src/wire/` | bytes | `src/engine/` |
| `src/entry/` `src/story/` | subsystems | `src/engine/` `src/wire/`, each other without a cycle |
| `tests/` | tests | anything |
{exceptions}
## Other

- `src/wire/Codec.h` includes `entry/Boot.h`
"""

BASE = {
    "README.md": README.format(exceptions=""),
    "src/engine/core/World.h": '#pragma once\n#include <vector>\n#include "engine/core/Object.h"\n',
    "src/engine/core/Object.h": "#pragma once\n",
    "src/wire/Codec.h": '#pragma once\n#include "engine/core/World.h"\n',
    "src/entry/Boot.h": '#pragma once\n#include "story/Story.h"\n',
    "src/story/Story.h": '#pragma once\n#include "wire/Codec.h"\n',
    "tests/WorldTest.cpp": '#include "engine/core/World.h"\n#include "Helper.h"\n#include <gtest/gtest.h>\n',
    "tests/Helper.h": '#pragma once\n#include "entry/Boot.h"\n',
}


def run_check(changes):
    """(exit code, stderr) of the check on the base tree with changes (path: text, None deletes)."""
    with tempfile.TemporaryDirectory() as root:
        files = dict(BASE)
        files.update(changes)
        for path, text in files.items():
            if text is None:
                continue
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True, timeout=60)
        return done.returncode, done.stderr


class CheckIncludesTest(unittest.TestCase):
    def expect(self, cases):
        for name, changes, code, needles in cases:
            with self.subTest(name):
                rc, err = run_check(changes)
                self.assertEqual(rc, code, err)
                for needle in needles:
                    self.assertIn(needle, err)

    def test_base_tree_passes(self):
        rc, err = run_check({})
        self.assertEqual(rc, 0, err)

    def test_include_against_the_order_names_file_line_and_rule(self):
        self.expect([
            ("wire includes a subsystem",
             {"src/wire/Codec.h": BASE["src/wire/Codec.h"] + '#include "entry/Boot.h"\n'}, 1,
             ['src/wire/Codec.h:3: includes "entry/Boot.h" (src/entry/Boot.h)',
              "`src/wire/` may include itself, `src/engine/`"]),
            ("engine includes wire",
             {"src/engine/core/Object.h": '#pragma once\n#include "wire/Codec.h"\n'}, 1,
             ["src/engine/core/Object.h:2:", "`src/engine/` may include only itself"]),
            ("src includes tests",
             {"src/story/Story.h": '#pragma once\n#include "Helper.h"\n'}, 1,
             ['src/story/Story.h:2: includes "Helper.h" (tests/Helper.h)']),
            ("angle brackets do not hide a tree file",
             {"src/wire/Codec.h": "#pragma once\n#include <story/Story.h>\n"}, 1,
             ["src/wire/Codec.h:2:"]),
            ("relative path up and over",
             {"src/engine/core/Object.h": '#pragma once\n#include "../../wire/Codec.h"\n'}, 1,
             ["src/engine/core/Object.h:2:", "(src/wire/Codec.h)"]),
            ("subsystems may include each other one way",
             {"src/story/Story.h": '#pragma once\n#include "wire/Codec.h"\n#include "engine/core/Object.h"\n'},
             0, []),
        ])

    def test_cycles(self):
        self.expect([
            ("two headers",
             {"src/engine/core/Object.h": '#pragma once\n#include "engine/core/World.h"\n'}, 1,
             ["include cycle: src/engine/core/Object.h:2 -> src/engine/core/World.h:3 -> "
              "src/engine/core/Object.h"]),
            ("a header includes itself",
             {"src/wire/Codec.h": '#pragma once\n#include "wire/Codec.h"\n'}, 1,
             ["src/wire/Codec.h:2: include cycle"]),
            ("subsystem folders in a circle, no file cycle",
             {"src/story/Panel.h": '#pragma once\n#include "entry/Boot.h"\n'}, 1,
             ["folder cycle:", "src/entry (src/entry/Boot.h:2)", "src/story (src/story/Panel.h:2)"]),
        ])

    def test_table_must_match_the_tree(self):
        self.expect([
            ("folder of src without a row", {"src/net/Http.h": "#pragma once\n"}, 1,
             ["src/net/:1: folder of src/ without a row"]),
            ("empty folder of src without a row", {"src/lobby/.keep": ""}, 1, ["src/lobby/"]),
            ("sub-folder not named", {"src/engine/ui/Label.h": "#pragma once\n"}, 1,
             ["`src/engine/` does not name its sub-folder `ui/`"]),
            ("row for a folder that is gone", {"src/story/Story.h": None}, 1,
             ["`src/story/` is no folder of the tree"]),
            ("may include a folder that is not there",
             {"README.md": BASE["README.md"].replace("| bytes | `src/engine/` |", "| bytes | `src/engin/` |")},
             1,
             ["may include `src/engin/`, which is no folder"]),
            ("source in a folder without a row", {"app/main.cpp": "int main() {}\n"}, 1,
             ["app/main.cpp:1: in no folder"]),
            ("no layout table", {"README.md": "# Planted\n\n## Layout\n\nSee src/.\n"}, 1,
             ["no table"]),
        ])

    def test_quoted_include_must_name_a_tree_file(self):
        self.expect([
            ("quoted, nowhere", {"src/wire/Codec.h": '#pragma once\n#include "msgpack.hpp"\n'}, 1,
             ['src/wire/Codec.h:2: "msgpack.hpp" names no file of the tree']),
            ("angle brackets, nowhere", {"src/wire/Codec.h": "#pragma once\n#include <msgpack.hpp>\n"}, 0, []),
        ])

    def test_listed_exceptions(self):
        upward = {"src/wire/Codec.h": BASE["src/wire/Codec.h"] + '#include "entry/Boot.h"\n'}
        listed = README.format(exceptions="\n- `src/wire/Codec.h` includes `entry/Boot.h`\n")
        self.expect([
            # The same line under another section is no exception.
            ("listed outside the layout section", upward, 1, ["src/wire/Codec.h:3:"]),
            ("listed: allowed, and its cycle too", dict(upward, **{"README.md": listed}), 0, []),
            ("listed but mended", {"README.md": listed}, 1,
             ["the exception `src/wire/Codec.h` includes `entry/Boot.h` matches no include"]),
        ])


if __name__ == "__main__":
    unittest.main()
