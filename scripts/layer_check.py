#!/usr/bin/env python3
"""Layer check: every #include of the tree follows the layer table and the CMake link graph.

The layer table is the one in ARCHITECTURE.md between the markers
    <!-- layers: begin -->   and   <!-- layers: end -->
A row is `| layer | `folder/` | `library`, ... | what it owns |`; the layer is a number (rows in
rising order, earlier rows are lower layers), `program` (a program of its own: nothing else uses
it) or `fixture` (shared test fixtures: only test code uses them). A file belongs to the row of the
longest folder that holds it; files under a `tests/`, `fuzz/`, `bench/` or `demo/` folder inside a
row are test code.

Rules for an include of a file of the tree (quoted: beside the includer, then from the root;
angle brackets: from the root):
  1. Library code never includes a later layer, a program's files, a fixture or test code.
  2. With --targets (the manifest CMake writes, see cmake/KxLayers.cmake): every target that
     compiles the includer, or a file that includes it, is or links (directly or through the
     public links of what it links) a library that offers the included file: the libraries that
     list it among their sources, else those that compile a source of the same name beside it,
     else those that compile anything in its folder. A file no library offers (a test's own
     helper) is not checked. This applies to test code too, and inside a row (a portable library
     may not include its Win32 part's headers).
  3. The table and the build agree: every library of the build is listed in the row that holds
     its sources, links no library of a later layer, of a program or of the fixtures, and every
     C/C++ file lies in some row.

  4. Names, not numbers (library and program code, not test code): the command id of
     FunctionCall, SetNoChannel, QueryNoChannel, the window's ExecDirect and ExchangeCommand and
     the command gate's calls (its second argument) is a named command id (kx::kCmd...), and a model
     id (an identifier ending in model, modelId or a call of GetModelId) is compared with a named
     model (kx::kModel...), not a digit, and so is every case of a switch over a model id;
     `< 0` and `>= 0` (the sign test of a look-up) pass.

Exit status 0 when the tree keeps the rules, 1 with one line per breach otherwise.
"""

from __future__ import annotations

import argparse
import json
import os
import re
import sys
from dataclasses import dataclass, field
from pathlib import Path

TABLE_BEGIN = "<!-- layers: begin -->"
TABLE_END = "<!-- layers: end -->"
TEST_DIRS = {"tests", "fuzz", "bench", "demo"}
SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp", ".inl", ".rc"}
COMPILED_SUFFIXES = {".c", ".cc", ".cpp", ".rc"}
SKIP_DIRS = {".git", ".cache", "build"}
LIBRARY_TYPES = {"STATIC_LIBRARY", "SHARED_LIBRARY", "MODULE_LIBRARY", "OBJECT_LIBRARY", "INTERFACE_LIBRARY"}

LITERAL_COMMAND = re.compile(
    r"\b(FunctionCall|SetNoChannel|QueryNoChannel|ExecDirect|ExchangeCommand)\(\s*-?\d"
    r"|\b(CommandGate::(?:Open|Direct|AtWindow|FromCommandLayer))\(\s*[^,()]+,\s*-?\d"
)
MODEL = r"\b\w*(?:model|Model)(?:Id|ID)?\b(?:\(\))?"
MODEL_COMPARED = re.compile(MODEL + r"\s*(==|!=|<=|>=|<(?!<)|>(?!>))\s*(-?\d+)\b")
DIGIT_COMPARED = re.compile(r"(?<![\w.])-?\d+\s*(?:==|!=|<=|>=|<|>)\s*" + MODEL)
MODEL_SWITCH = re.compile(r"\bswitch\s*\(")
CASE_DIGIT = re.compile(r"\bcase\s+(-?\d+)\s*:")
STRING_OR_COMMENT = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|//[^\n]*|/\*.*?\*/', re.S)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
ROW = re.compile(r"^\|([^|]*)\|([^|]*)\|([^|]*)\|")
TICKED = re.compile(r"`([^`]+)`")


@dataclass(eq=False)
class Row:
    index: int
    kind: str  # "layer", "program" or "fixture"
    label: str
    folder: str  # with a trailing "/"
    libraries: list[str] = field(default_factory=list)


def read_table(path: Path) -> list[Row]:
    """The rows between the markers, in order; raises ValueError on a malformed table."""
    rows: list[Row] = []
    inside = False
    last_number = 0
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if TABLE_BEGIN in line:
            inside = True
            continue
        if TABLE_END in line:
            break
        if not inside:
            continue
        m = ROW.match(line.strip())
        if not m:
            continue
        label, folders, libraries = (c.strip() for c in m.groups())
        if label in ("layer", "") or set(label) <= set("-: "):
            continue  # the head and the rule under it
        ticked = TICKED.findall(folders)
        if len(ticked) != 1 or not ticked[0].endswith("/"):
            raise ValueError(f"{path}:{number}: a row names one folder, as `name/`")
        if label.isdigit():
            kind = "layer"
            if int(label) <= last_number:
                raise ValueError(f"{path}:{number}: layer numbers rise down the table")
            last_number = int(label)
        elif label in ("program", "fixture"):
            kind = label
        else:
            raise ValueError(f"{path}:{number}: the layer is a number, `program` or `fixture`, not {label!r}")
        rows.append(Row(len(rows), kind, label, ticked[0], TICKED.findall(libraries)))
    if not rows:
        raise ValueError(f"{path}: no layer table between {TABLE_BEGIN} and {TABLE_END}")
    folders = [r.folder for r in rows]
    if len(set(folders)) != len(folders):
        raise ValueError(f"{path}: a folder stands in two rows")
    return rows


class Tree:
    """The tree's files, each with its row, and whether it is test code."""

    def __init__(self, root: Path, rows: list[Row]):
        self.root = root
        self.rows = sorted(rows, key=lambda r: len(r.folder), reverse=True)

    def row_of(self, rel: str) -> Row | None:
        for row in self.rows:
            if rel.startswith(row.folder):
                return row
        return None

    def is_test_code(self, rel: str, row: Row) -> bool:
        inner = rel[len(row.folder) :].split("/")[:-1]
        return any(part in TEST_DIRS for part in inner)

    def files(self):
        for folder, dirs, names in os.walk(self.root):
            dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS and not d.startswith("build"))
            for name in sorted(names):
                if Path(name).suffix in SOURCE_SUFFIXES:
                    yield Path(folder, name).relative_to(self.root).as_posix()

    def resolve(self, includer: str, bracket: str, name: str) -> str | None:
        candidates = [] if bracket == "<" else [Path(includer).parent / name]
        candidates.append(Path(name))
        for c in candidates:
            path = Path(os.path.normpath(c)).as_posix()
            if not path.startswith("..") and (self.root / path).is_file():
                return path
        return None

    def includes(self, rel: str):
        text = (self.root / rel).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if m:
                target = self.resolve(rel, m.group(1), m.group(2))
                if target:
                    yield number, m.group(2), target


def strip_genex(item: str) -> str | None:
    """A link item without generator expressions; None for link-only items."""
    if item.startswith("$<LINK_ONLY:"):
        return None
    while True:
        m = re.search(r"\$<[^<>:]*:([^<>]*)>", item)
        if not m:
            return item
        item = item[: m.start()] + m.group(1) + item[m.end() :]


class Build:
    """The targets of one configured build (the manifest CMake writes)."""

    def __init__(self, manifest: dict, root: Path):
        self.targets = {t["name"]: t for t in manifest["targets"]}
        self.compiled: dict[str, set[str]] = {}  # file -> targets that list it
        self.libraries_in: dict[str, set[str]] = {}  # folder -> libraries that compile a file in it
        for t in self.targets.values():
            t["files"] = set()
            for s in t["sources"]:
                path = Path(s) if os.path.isabs(s) else Path(t["source_dir"], s)
                try:
                    rel = Path(os.path.normpath(path)).relative_to(root).as_posix()
                except ValueError:
                    continue
                if rel.startswith("build"):
                    continue
                t["files"].add(rel)
                self.compiled.setdefault(rel, set()).add(t["name"])
                if Path(rel).suffix in COMPILED_SUFFIXES and t["type"] in LIBRARY_TYPES:
                    self.libraries_in.setdefault(str(Path(rel).parent), set()).add(t["name"])
        self._closure: dict[str, set[str]] = {}
        self.users: dict[str, set[str]] = {}

    def find_users(self, includes: dict[str, list[str]]) -> None:
        """Each file's users: the targets that compile it or a file that includes it."""
        for rel, targets in self.compiled.items():
            todo = [rel]
            seen = set()
            while todo:
                f = todo.pop()
                if f in seen:
                    continue
                seen.add(f)
                self.users.setdefault(f, set()).update(targets)
                todo.extend(includes.get(f, []))

    def direct(self, name: str, interface: bool) -> set[str]:
        t = self.targets[name]
        items = t["interface_links"] if interface else t["links"] + t["interface_links"]
        out = set()
        for item in items:
            item = strip_genex(item)
            if item and item in self.targets:
                out.add(item)
        return out

    def closure(self, name: str) -> set[str]:
        """The targets whose usage a target gets: what it links and, through them, their interface."""
        if name not in self._closure:
            seen: set[str] = set()
            todo = list(self.direct(name, interface=False))
            while todo:
                n = todo.pop()
                if n not in seen:
                    seen.add(n)
                    todo.extend(self.direct(n, interface=True))
            self._closure[name] = seen
        return self._closure[name]

    def providers(self, rel: str, test_code: bool = False) -> set[str]:
        """The libraries that offer a file: those that list it, else those that compile a source of
        the same name beside it, else (library code only) those that compile anything in its folder.
        A test helper is offered only by name: a test rig beside it does not make it its own."""
        listed = {t for t in self.compiled.get(rel, set()) if self.targets[t]["type"] in LIBRARY_TYPES}
        if listed:
            return listed
        p = Path(rel)
        same = set()
        for suffix in COMPILED_SUFFIXES:
            same |= self.compiled.get(p.with_suffix(suffix).as_posix(), set())
        same = {t for t in same if self.targets[t]["type"] in LIBRARY_TYPES}
        if same or test_code:
            return same
        return self.libraries_in.get(str(p.parent), set())


def code_only(text: str) -> str:
    """The text with strings, characters and comments blanked, lines kept."""
    return STRING_OR_COMMENT.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def model_switch_cases(code: str):
    """(offset, digit) of each case label with a digit of a switch over a model id (its own labels,
    not those of a switch inside it)."""
    for m in MODEL_SWITCH.finditer(code):
        depth, i = 1, m.end()
        while i < len(code) and depth:  # the switch's expression
            depth += {"(": 1, ")": -1}.get(code[i], 0)
            i += 1
        if not re.search(MODEL, code[m.end() : i - 1]):
            continue
        open_at = code.find("{", i)
        if open_at < 0 or code[i:open_at].strip():
            continue
        depth, j = 1, open_at + 1
        body_start = j
        levels = []
        while j < len(code) and depth:
            depth += {"{": 1, "}": -1}.get(code[j], 0)
            levels.append(depth)
            j += 1
        for c in CASE_DIGIT.finditer(code, body_start, j):
            if levels[c.start() - body_start] == 1:
                yield c.start(), c.group(1)


def number_breaches(rel: str, text: str) -> list[str]:
    """Bare command ids and models compared with digits in one file's code."""
    errors = []
    code = code_only(text)
    for m in LITERAL_COMMAND.finditer(code):  # the whole text: a call may break its line
        number = code.count("\n", 0, m.start()) + 1
        call = m.group(1) or m.group(2)
        errors.append(f"{rel}:{number}: {call} with a bare command id: name it (kx::kCmd...)")
    for at, digit in model_switch_cases(code):
        number = code.count("\n", 0, at) + 1
        errors.append(f"{rel}:{number}: a switch over a model id with case {digit}: name it (kx::kModel...)")
    for number, line in enumerate(code.splitlines(), 1):
        for m in MODEL_COMPARED.finditer(line):
            if m.group(1) in ("<", ">=") and m.group(2) == "0":
                continue
            errors.append(f"{rel}:{number}: a model id compared with {m.group(2)}: name it (kx::kModel...)")
        for m in DIGIT_COMPARED.finditer(line):
            errors.append(f"{rel}:{number}: a model id compared with a digit: name it (kx::kModel...)")
    return errors


def check(root: Path, table: Path, manifest: dict | None) -> list[str]:
    errors: list[str] = []
    rows = read_table(table)
    tree = Tree(root, rows)
    build = Build(manifest, root) if manifest else None

    includes = {rel: list(tree.includes(rel)) for rel in tree.files()}
    if build:
        build.find_users({rel: [target for _, _, target in found] for rel, found in includes.items()})

    for rel, found in includes.items():
        row = tree.row_of(rel)
        if row is None:
            errors.append(f"{rel}: in no row of the layer table")
            continue
        test = tree.is_test_code(rel, row)
        if not test and row.kind != "fixture" and not rel.endswith(".rc"):
            errors.extend(number_breaches(rel, (root / rel).read_text(encoding="utf-8", errors="replace")))
        for line, name, target in found:
            where = f'{rel}:{line}: "{name}"'
            trow = tree.row_of(target)
            if trow is None:
                continue
            if not test:
                if tree.is_test_code(target, trow):
                    errors.append(f"{where}: library code includes test code")
                elif trow is not row:
                    if trow.kind == "fixture":
                        errors.append(f"{where}: only tests use the fixtures of {trow.folder}")
                    elif trow.kind == "program":
                        errors.append(f"{where}: {trow.folder} is a program of its own")
                    elif row.kind == "layer" and trow.index > row.index:
                        errors.append(
                            f"{where}: {row.folder} (layer {row.label}) includes the later layer "
                            f"{trow.folder} (layer {trow.label})"
                        )
            if build:
                owners = build.providers(target, tree.is_test_code(target, trow))
                if not owners:
                    continue
                for t in sorted(build.users.get(rel, set())):
                    if t in owners or build.closure(t) & owners:
                        continue
                    errors.append(f"{where}: {t} links none of {', '.join(sorted(owners))}")

    if build:
        listed = {lib: row for row in rows for lib in row.libraries}
        for name, t in sorted(build.targets.items()):
            if t["type"] not in LIBRARY_TYPES or not t["files"]:
                continue
            file_rows = {tree.row_of(f) for f in t["files"]}
            if None in file_rows:
                continue  # reported above
            if all(tree.is_test_code(f, tree.row_of(f)) for f in t["files"]):
                continue  # test support
            if name not in listed:
                folders = ", ".join(sorted(r.folder for r in file_rows))
                errors.append(f"library {name} ({folders}) is in no row of the layer table")
            elif file_rows != {listed[name]}:
                folders = ", ".join(sorted(r.folder for r in file_rows))
                errors.append(f"library {name} is listed under {listed[name].folder} but its sources lie in {folders}")
        # A listed library links only its own row's libraries and those of earlier layers.
        for name, row in sorted(listed.items()):
            if name not in build.targets:
                continue
            for dep in sorted(build.direct(name, interface=False)):
                drow = listed.get(dep)
                if drow is None or drow is row:
                    continue
                if drow.kind != "layer":
                    errors.append(f"library {name} ({row.folder}) links {dep} of {drow.folder}, a {drow.kind}")
                elif row.kind == "layer" and drow.index > row.index:
                    errors.append(f"library {name} ({row.folder}) links {dep} of the later layer {drow.folder}")
    return errors


def main(argv: list[str]) -> int:
    here = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--root", type=Path, default=here, help="the tree (default: this repository)")
    parser.add_argument("--table", type=Path, help="the file with the layer table (default: ROOT/ARCHITECTURE.md)")
    parser.add_argument("--targets", type=Path, help="the target manifest a configured build wrote")
    args = parser.parse_args(argv)
    root = args.root.resolve()
    table = args.table or root / "ARCHITECTURE.md"
    manifest = json.loads(args.targets.read_text(encoding="utf-8")) if args.targets else None
    try:
        errors = check(root, table, manifest)
    except ValueError as e:
        print(f"layer check: {e}", file=sys.stderr)
        return 1
    for e in errors:
        print(e)
    if errors:
        print(f"layer check: {len(errors)} breaches (layer table: {table})", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
