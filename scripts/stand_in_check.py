#!/usr/bin/env python3
"""Fails when a do-nothing stand-in can reach a program.

Product code (every folder but tests/, fuzz/, bench/ and demo/, which no program links) may not
define a class named as a stand-in (CNull..., Null...Parts, CNo..., C...StandIn, CDummy...,
CFake..., CStub...), nor derive from one: such objects answer "none" to work a user asked for, and
belong in a test folder's support headers. With --exe, the linked
program is also searched for such symbols (its debug names, read with nm -C).

  scripts/stand_in_check.py [--root ROOT] [--exe Tessaview.exe --nm i686-w64-mingw32-nm]
"""

import argparse
import os
import pathlib
import re
import subprocess
import sys

# Folders no program links.
TEST_DIRS = {'tests', 'fuzz', 'bench', 'demo'}
SOURCE_SUFFIXES = {'.h', '.hpp', '.cpp', '.cc', '.c', '.inl'}
SKIP_DIRS = {'build', '.git'}

STAND_IN = r'(?:CNull\w*|Null\w*Parts|CNo[A-Z]\w*|C\w*Stand[Ii]n\w*|C(?:Dummy|Fake|Stub)\w*)'
# A class defined under a stand-in's name, or one with a stand-in among its bases.
DEFINES = re.compile(r'\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?:\w+::)*(' + STAND_IN + r')\b(?!\s*;)')
BASES = re.compile(r'\b(?:class|struct)\s+[\w:]+\s*(?:final\s*)?:([^{;]*)\{')
NAME = re.compile(r'(?<![\w])(' + STAND_IN + r')(?![\w])')
# A name left mangled (section names, symbols nm could not demangle): its length, then the name.
MANGLED = re.compile(r'(?<!\d)(?=(\d+)([A-Za-z_]\w*))')
WHOLE = re.compile(STAND_IN + r'$')


def strip_comments_and_strings(text):
    """The code without comments, string and character literals (line breaks kept)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
        elif text.startswith('/*', i):
            j = text.find('*/', i + 2)
            j = n if j < 0 else j + 2
            out.append('\n' * text.count('\n', i, j))
            i = j
        elif c == '"' or c == "'":
            # a raw string R"x(...)x"
            if c == '"' and i > 0 and text[i - 1] == 'R':
                m = re.match(r'"([^(\s]*)\(', text[i:])
                if m:
                    end = text.find(')' + m.group(1) + '"', i)
                    end = n if end < 0 else end + len(m.group(1)) + 2
                    out.append('""' + '\n' * text.count('\n', i, end))
                    i = end
                    continue
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                j += 2 if text[j] == '\\' else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return ''.join(out)


def product_files(root):
    for dirpath, dirnames, filenames in os.walk(root):
        rel = pathlib.Path(dirpath).relative_to(root)
        dirnames[:] = sorted(d for d in dirnames
                             if d not in TEST_DIRS and d not in SKIP_DIRS and not d.startswith('.')
                             and not (rel == pathlib.Path('.') and d.startswith('build')))
        for name in sorted(filenames):
            if pathlib.Path(name).suffix in SOURCE_SUFFIXES:
                yield pathlib.Path(dirpath) / name


def source_findings(root):
    """(file, line, text) for each stand-in a product file defines or derives from."""
    root = pathlib.Path(root)
    findings = []
    for path in product_files(root):
        try:
            code = strip_comments_and_strings(path.read_text(encoding='utf-8', errors='replace'))
        except OSError:
            continue
        for m in DEFINES.finditer(code):
            line = code.count('\n', 0, m.start()) + 1
            findings.append((path.relative_to(root).as_posix(), line, 'defines ' + m.group(1)))
        for m in BASES.finditer(code):
            for base in NAME.findall(m.group(1)):
                line = code.count('\n', 0, m.start()) + 1
                findings.append((path.relative_to(root).as_posix(), line, 'derives from ' + base))
    return findings


def symbol_findings(lines):
    """The stand-in names among demangled symbol lines (nm -C output)."""
    names = set()
    for line in lines:
        found = NAME.findall(line)
        for length, rest in MANGLED.findall(line):
            name = rest[:int(length)]
            if len(name) == int(length) and WHOLE.match(name):
                found.append(name)
        names.update(found)
    return sorted(names)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=str(pathlib.Path(__file__).resolve().parent.parent))
    parser.add_argument('--exe', action='append', default=[], help='a linked program to search')
    parser.add_argument('--nm', default='nm', help='the nm of the program\'s toolchain')
    args = parser.parse_args(argv)

    failed = False
    for file, line, what in source_findings(args.root):
        print(f'stand_in_check: {file}:{line}: {what}: a stand-in belongs in a tests/ folder')
        failed = True
    for exe in args.exe:
        run = subprocess.run([args.nm, '-C', exe], capture_output=True, text=True, errors='replace')
        if run.returncode != 0:
            print(f'stand_in_check: {args.nm} could not read {exe}: {run.stderr.strip()}')
            failed = True
            continue
        lines = run.stdout.splitlines()
        if not lines:
            print(f'stand_in_check: {exe} carries no symbols; only the source rule was checked')
        for name in symbol_findings(lines):
            print(f'stand_in_check: {exe} links the stand-in {name}')
            failed = True
    if failed:
        return 1
    print('stand_in_check: no stand-in in the program')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
