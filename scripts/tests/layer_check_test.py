#!/usr/bin/env python3
"""Tests of scripts/layer_check.py on small trees in a temp folder."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPTS = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(SCRIPTS))
import layer_check  # noqa: E402

TABLE = """# Architecture

<!-- layers: begin -->
| layer | folder | libraries | owns |
|---|---|---|---|
| 1 | `low/` | `lib_low`, `lib_low_win` | the base |
| 2 | `mid/` | `lib_mid` | the middle |
| 3 | `mid/sub/` | `lib_sub` | a sub-library in a folder of its own |
| program | `tool/` | `lib_tool` | a program of its own |
| fixture | `tests/` | `lib_sim` | test fixtures |
<!-- layers: end -->
"""

# A tree that keeps every rule; each case below breaks one.
GOOD = {
    "low/Base.h": "#pragma once\n#include <string>\n",
    "low/Base.cpp": '#include "low/Base.h"\n',
    "low/win/Handle.h": "#pragma once\n",
    "low/win/Handle.cpp": '#include "low/win/Handle.h"\n#include "low/Base.h"\n',
    "mid/Mid.h": '#pragma once\n#include "low/Base.h"\n',
    "mid/Mid.cpp": '#include "mid/Mid.h"\n#include "Mid.h"\n',
    "mid/sub/Sub.cpp": '#include "mid/Mid.h"\n',
    "mid/tests/MidTest.cpp": '#include "mid/Mid.h"\n#include "tests/sim/Sim.h"\n#include "mid/sub/Sub.h"\n',
    "mid/sub/Sub.h": "#pragma once\n",
    "tool/Tool.cpp": '#include "mid/Mid.h"\n',
    "tests/sim/Sim.h": '#pragma once\n#include "low/Base.h"\n',
    "tests/sim/Sim.cpp": '#include "tests/sim/Sim.h"\n',
}


def target(name, kind, folder, sources, links=()):
    return {
        "name": name,
        "type": kind,
        "source_dir": folder,
        "sources": list(sources),
        "links": list(links),
        "interface_links": list(links) if kind.endswith("LIBRARY") else [],
    }


def manifest(root, **changes):
    r = str(root)
    targets = [
        target("lib_low", "STATIC_LIBRARY", f"{r}/low", ["Base.cpp"]),
        target("lib_low_win", "STATIC_LIBRARY", f"{r}/low", ["win/Handle.cpp"], ["lib_low"]),
        target("lib_mid", "STATIC_LIBRARY", f"{r}/mid", ["Mid.cpp"], ["$<LINK_ONLY:unused>", "lib_low"]),
        target("lib_sub", "STATIC_LIBRARY", f"{r}/mid/sub", ["Sub.cpp"], ["lib_mid"]),
        target("lib_tool", "STATIC_LIBRARY", f"{r}/tool", ["Tool.cpp"], ["lib_mid"]),
        target("lib_sim", "STATIC_LIBRARY", f"{r}/tests", ["sim/Sim.cpp"], ["lib_low"]),
        target("mid_tests", "EXECUTABLE", f"{r}/mid", ["tests/MidTest.cpp"], ["lib_sub", "lib_sim"]),
        target("kx_common", "INTERFACE_LIBRARY", r, []),
    ]
    for name, value in changes.items():
        for t in targets:
            if t["name"] == name:
                t.update(value)
        if value is None:
            targets = [t for t in targets if t["name"] != name]
    return {"targets": targets}


class LayerCheckTest(unittest.TestCase):
    def make_tree(self, files, table=TABLE):
        folder = tempfile.TemporaryDirectory(prefix="layer_check_")
        self.addCleanup(folder.cleanup)
        root = Path(folder.name)
        for rel, text in files.items():
            (root / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / rel).write_text(text, encoding="utf-8")
        (root / "ARCHITECTURE.md").write_text(table, encoding="utf-8")
        return root

    def check(self, files, **changes):
        root = self.make_tree(files)
        return layer_check.check(root, root / "ARCHITECTURE.md", manifest(root, **changes))

    def test_good_tree_passes(self):
        self.assertEqual(self.check(GOOD), [])

    def test_breaches_are_found(self):
        cases = [
            # (what, files changed or added, manifest changes, a text every breach line names)
            ("a later layer", {"low/Base.cpp": '#include "mid/Mid.h"\n'}, {}, "the later layer mid/"),
            ("a later sub-layer", {"mid/Mid.cpp": '#include "mid/sub/Sub.h"\n'}, {}, "the later layer mid/sub/"),
            ("a program", {"mid/Mid.cpp": '#include "tool/Tool.h"\n', "tool/Tool.h": ""}, {}, "program"),
            ("a fixture", {"mid/Mid.cpp": '#include "tests/sim/Sim.h"\n'}, {}, "only tests"),
            ("test code", {"mid/Mid.cpp": '#include "mid/tests/Fake.h"\n', "mid/tests/Fake.h": ""}, {}, "test code"),
            ("an unlinked earlier layer", {}, {"lib_mid": {"links": [], "interface_links": []}}, "lib_mid links none"),
            ("a link-only library", {}, {"lib_mid": {"links": [], "interface_links": ["$<LINK_ONLY:lib_low>"]}}, "lib_mid links none"),
            ("its own Win32 part", {"low/Base.cpp": '#include "low/win/Handle.h"\n'}, {}, "lib_low links none of lib_low_win"),
            ("a fixture a test does not link", {}, {"mid_tests": {"links": ["lib_sub"]}}, "mid_tests links none of lib_sim"),
            ("a library not in the table", {}, {"lib_sub": {"name": "lib_extra"}}, "lib_extra (mid/sub/) is in no row"),
            ("a library listed under another folder", {}, {"lib_sub": {"sources": ["../Mid.cpp"]}}, "listed under mid/sub/"),
            ("a file outside every row", {"odd/Odd.cpp": ""}, {}, "in no row"),
            ("a link to a later layer", {}, {"lib_low": {"links": ["lib_mid"]}}, "links lib_mid of the later layer mid/"),
            ("a link to a program", {}, {"lib_sub": {"links": ["lib_mid", "lib_tool"]}}, "links lib_tool of tool/, a program"),
        ]
        for what, files, changes, text in cases:
            with self.subTest(what):
                errors = self.check({**GOOD, **files}, **changes)
                self.assertTrue(errors, "no breach found")
                self.assertTrue(any(text in e for e in errors), errors)

    def test_bare_command_ids_and_model_digits_are_found(self):
        cases = [
            # (code in a library file, breach expected)
            ("FunctionCall(12, &inp, &out, 0);", True),
            ("if (SetNoChannel( 94, inp) == 0) return 0;", True),
            ("QueryNoChannel(\n        94, o);", True),
            ("QueryNoChannel(kx::kCmdDataCapt, o);", False),
            ("FunctionCall(id, nullptr, nullptr, threadFlag);", False),
            ("ExchangeCommand(202, &in, &out);", True),
            ("kx::CommandGate::Direct(*this, 91, nullptr, &out);", True),
            ("CommandGate::AtWindow(*this, kCmdInfoCh, nullptr, &out, 0);", False),
            ("if (model == 7 || model == 8) return;", True),
            ("return f.modelId != 4;", True),
            ("if (settings->GetModelId() >= 3) {}", True),
            ("if (3 == m_model) {}", True),
            ("if (model == kx::kModelIstel) {}", False),
            ("if (model < 0) return false;", False),
            ("if (model >= 0) return model;", False),
            ("if (model <= 0) return model;", True),
            ("const int modelCount = 3; if (modelCount > 2) {}", False),
            ('Log("FunctionCall(12) model == 7"); // model == 4', False),
            ("/* FunctionCall(12, 0, 0, 0) */", False),
            ("switch (model) { case 3: break; }", True),
            ("switch (m_settings ? m_settings->GetModelId() : 0) { case kx::kModelHovra: case 7: break; }", True),
            ("switch (model) { case kx::kModelHovra: break; default: break; }", False),
            ("switch (kind) { case 3: break; }", False),
            ("switch (model) { case kx::kModelArvex: switch (kind) { case 2: break; } break; }", False),
            ("switch (kind) { case 1: switch (modelId) { case 4: break; } break; }", True),
        ]
        for code, breach in cases:
            with self.subTest(code):
                errors = self.check({**GOOD, "mid/Mid.cpp": '#include "mid/Mid.h"\nvoid f() { %s }\n' % code})
                self.assertEqual(bool(errors), breach, errors)
                if breach:
                    self.assertTrue(all(e.startswith("mid/Mid.cpp:2:") for e in errors), errors)

    def test_numbers_in_test_code_pass(self):
        files = {**GOOD, "mid/tests/MidTest.cpp": GOOD["mid/tests/MidTest.cpp"] + "int g() { return FunctionCall(12) + (model == 4); }\n"}
        self.assertEqual(self.check(files), [])

    def test_headers_are_checked_for_the_targets_that_include_them(self):
        # A header has no target of its own: every target that compiles a file including it counts.
        files = {**GOOD, "mid/Mid.h": '#pragma once\n#include "low/win/Handle.h"\n'}
        errors = self.check(files)
        self.assertTrue(any(e.startswith("mid/Mid.h:2:") and "lib_mid links none of lib_low_win" in e for e in errors))

    def test_without_a_manifest_only_the_order_is_checked(self):
        root = self.make_tree({**GOOD, "low/Base.cpp": '#include "low/win/Handle.h"\n'})
        self.assertEqual(layer_check.check(root, root / "ARCHITECTURE.md", None), [])
        root = self.make_tree({**GOOD, "low/Base.cpp": '#include "mid/Mid.h"\n'})
        self.assertEqual(len(layer_check.check(root, root / "ARCHITECTURE.md", None)), 1)

    def test_malformed_tables_are_refused(self):
        cases = {
            "numbers that do not rise": TABLE.replace("| 2 | `mid/`", "| 1 | `mid/`"),
            "two folders in a row": TABLE.replace("`mid/` |", "`mid/`, `more/` |"),
            "no markers": TABLE.replace("<!-- layers: begin -->", ""),
            "an unknown layer": TABLE.replace("| program |", "| aside |"),
        }
        for what, table in cases.items():
            with self.subTest(what):
                root = self.make_tree(GOOD, table)
                with self.assertRaises(ValueError):
                    layer_check.check(root, root / "ARCHITECTURE.md", None)

    def test_command_line_exit_status(self):
        for files, status in ((GOOD, 0), ({**GOOD, "low/Base.h": '#include "mid/Mid.h"\n'}, 1)):
            root = self.make_tree(files)
            (root / "targets.json").write_text(json.dumps(manifest(root)), encoding="utf-8")
            run = subprocess.run(
                [sys.executable, str(SCRIPTS / "layer_check.py"), "--root", str(root), "--targets", str(root / "targets.json")],
                capture_output=True,
                text=True,
            )
            self.assertEqual(run.returncode, status, run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main()
