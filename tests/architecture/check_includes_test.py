#!/usr/bin/python3
"""The include check on small source trees, each with one fault put in (or none)."""

import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no cache files beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

# Four rooms: top -> middle -> base, and side -> base. Top's two lines stand for two platforms; a
# commented-out line and a library from outside are no arrows.
MAP = """\
# tivora_subsystem(base DEPENDS tivora_top) is not a line of the map
tivora_subsystem(base)
tivora_subsystem(middle DEPENDS tivora_base)
if(WIN32)
  tivora_subsystem(top DEPENDS tivora_middle tivora_side)
else()
  tivora_subsystem(top DEPENDS tivora_middle SDL2::SDL2)  # the window's library
endif()
tivora_subsystem(side
  DEPENDS tivora_base)
"""

FILES = {
    "base/base.hpp": "#pragma once\n#include <vector>\n",
    "middle/middle.hpp": '#pragma once\n#include "base/base.hpp"\n',
    "middle/middle.cpp": '#include "middle/middle.hpp"\n#include "middle_detail.hpp"\n',
    "middle/middle_detail.hpp": "#pragma once\n",
    "side/side.hpp": '#pragma once\n#include "base/base.hpp"\n',
    # base through middle, side only by top's line for the other platform
    "top/top.cpp": '#include "base/base.hpp"\n#include "side/side.hpp"\n#include <SDL.h>\n',
    "programs/main.cpp": '#include "top/top.cpp"\n#include "side/side.hpp"\n',
}

# (what the case puts in, files added or replaced, lines added to the map, the faults expected)
CASES = [
    ("nothing", {}, "", []),
    ("an include against the arrows",
     {"base/base.cpp": '#include "base/base.hpp"\n#include "middle/middle.hpp"\n'}, "",
     ["src/base/base.cpp:2 includes middle/middle.hpp, but base may use no other room"]),
    ("an include sideways", {"middle/middle.cpp": '\n  #  include "side/side.hpp"\n'},
     "", ["src/middle/middle.cpp:2 includes side/side.hpp, but middle may use only base"]),
    ("an include from a process entry", {"side/side.cpp": '#include "programs/main.cpp"\n'},
     "", ["src/side/side.cpp:1 includes programs/main.cpp, but side may use only base"]),
    ("an include in angle brackets", {"middle/deep/nested.hpp": "#include <top/top.cpp>\n"},
     "", ["src/middle/deep/nested.hpp:1 includes top/top.cpp, but middle may use only base"]),
    ("an include of no file", {"top/top.hpp": '#include "middle/gone.hpp"\n'},
     "", ["src/top/top.hpp:1 includes middle/gone.hpp, which is no file under src/"]),
    ("an include of no file from a process entry", {"programs/other.cpp": '#include "gone.hpp"\n'},
     "", ["src/programs/other.cpp:1 includes gone.hpp, which is no file under src/"]),
    ("an include from outside src/",
     {"base/up.hpp": '#include "../../elsewhere.hpp"\n', "../elsewhere.hpp": ""}, "",
     ["src/base/up.hpp:1 includes ../../elsewhere.hpp, which lies outside src/"]),
    ("a folder without a line", {"gadget/gadget.cpp": '#include "top/top.cpp"\n'},
     "", ["src/gadget/ has no tivora_subsystem line in src/CMakeLists.txt: give the room its place on the "
          "map, with DEPENDS on the rooms it may use"]),
    ("a source in no folder", {"loose.cpp": ""},
     "", ["src/loose.cpp lies in no room: put it in the folder of the room it belongs to"]),
    ("a line without a folder", {}, "tivora_subsystem(lost DEPENDS tivora_base)\n",
     ["src/CMakeLists.txt:11: tivora_subsystem(lost) names a room without a folder src/lost/"]),
    ("a dependency that is no room", {}, "tivora_subsystem(side DEPENDS tivora_nowhere)\n",
     ["src/CMakeLists.txt:11: side depends on tivora_nowhere, but no tivora_subsystem line makes that room"]),
    ("arrows in a circle", {}, "tivora_subsystem(base DEPENDS tivora_side)\n",
     ["src/CMakeLists.txt:2: the arrows go round in a circle: base -> side -> base"]),
]


def make_tree(root, files, map_text):
    src = os.path.join(root, "src")
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(src, path)), exist_ok=True)
        with open(os.path.join(src, path), "w", encoding="utf-8") as f:
            f.write(text)
    with open(os.path.join(src, "CMakeLists.txt"), "w", encoding="utf-8") as f:
        f.write(map_text)
    return src


class CheckIncludesTest(unittest.TestCase):
    def test_each_fault_is_found_and_said(self):
        for what, files, lines, expected in CASES:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                src = make_tree(root, {**FILES, **files}, MAP + lines)
                faults, _, _ = check_includes.check(src)
                self.assertEqual(faults, expected)

    def test_the_map_page_names_every_room_and_only_files_that_exist(self):
        page = ("| room | its job | main files |\n|---|---|---|\n"
                "| `base` | the base | `base/base.hpp` |\n"
                "| `middle` | the middle | `middle/middle.hpp`, `middle/gone.hpp` |\n"
                "| `top` | the top | `top/top.cpp` |\n"
                "| `lost` | no room | |\n")
        with tempfile.TemporaryDirectory() as root:
            src = make_tree(root, FILES, MAP)
            page_path = os.path.join(root, "architecture.md")
            with open(page_path, "w", encoding="utf-8") as f:
                f.write(page)
            self.assertEqual(check_includes.check_map_page(src, page_path), [
                "architecture.md:4: the row of middle names middle/gone.hpp, which is no file under src/",
                "architecture.md:6: the row of lost names no room of src/CMakeLists.txt",
                "architecture.md: the room side has no row in the tables of rooms",
            ])

    def test_exit_status_tells_a_fault(self):
        script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")
        faulty = {"base/x.cpp": '#include "side/side.hpp"\n'}
        for what, files, status in [("clean", {}, 0), ("faulty", faulty, 1)]:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                src = make_tree(root, {**FILES, **files}, MAP)
                run = subprocess.run([sys.executable, script, src], capture_output=True, text=True)
                self.assertEqual(run.returncode, status, run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main()
