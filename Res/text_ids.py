#!/usr/bin/env python3
"""Gathers the text ids the programs can show and checks that each has an English and a Japanese text.

The ids come from the tree itself, not from a list kept by hand:
- calls that take a text id (GetText, GetTextById, SetLabelById, ...), with a number, a choice
  of numbers or a named constant as the argument;
- named constants whose name says they are texts (kExitQuestion = 963);
- the tables of structs with a text-id field (menu rows, page control texts, vocabulary rows);
- functions whose name says they give a text id (their numbers and arrays);
- the layout resource: its labels, captions and button names are found by their English text.

    text_ids.py            check; exit 1 and list what is missing
    text_ids.py --list     print "<id><TAB><where>" of every gathered id
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / 'Res'))
import make_language_table  # noqa: E402

FIRST_ID, LAST_ID = 10, 2108
SOURCE_DIRS = ['app', 'auxdialogs', 'commands', 'connections', 'core', 'datafiles', 'devicelink',
               'fileheader', 'menus', 'pages', 'platform', 'settings', 'tabs', 'uikit', 'vocabulary',
               'waveform']
SKIP_PARTS = {'tests', 'fuzz', 'bench', 'demo'}

# Functions whose first argument is a text id.
SINKS = r'SetButtonTextById|GetText|GetTextById|GetViewText|SetLabelById|ShowTextById|ShowPageById|SetTextById|TextById|Text|ShowText|m_text'
SINK_CALL = re.compile(r'(?<![\w.:>])(?:\w+(?:\.|->|::))?(' + SINKS + r')\s*\(')
TEXT_NAME = re.compile(r'(?i)(text|question|caption|title|help|message|msg|label|prompt|warning|error|notice)')
NOT_TEXT_NAME = re.compile(r'(?i)(lines?$|count|max|size|width|height|colou?r|len|index|kind|mode|'
                           r'first|last|offset|slot|timer|line\b|column|row$|font|style|flags?$|button|base|pitch)')
CONSTANT = re.compile(r'\b(?:constexpr|const)\s+(?:static\s+)?(?:int|int32_t|long)\s+(k\w+)\s*=\s*(\d+)\s*;')
FIELD = re.compile(r'(?i)^(?:\w*text\w*id|\w*caption\w*id|\w*help\w*id|\w*title\w*id|\w*label\w*id|'
                   r'\w*message\w*id|\w*question\w*id)$')
ASSIGN = re.compile(r'\b(\w*(?:[tT]ext|[cC]aption|[hH]elp|[tT]itle|[lL]abel|[mM]essage|[qQ]uestion)\w*I[dD])'
                    r'\s*=\s*([^;]+);')
TEXT_FUNCTION = re.compile(r'\b\w*(?:TextId|HelpText|ErrorText|TextIdOf\w*|HelpTextId\w*|CaptionId)\s*\([^;{]*\)\s*'
                           r'(?:const\s*)?\{')
TEXT_CALL = re.compile(r'(?<![\w.])(?:\w+(?:\.|->|::))?(\w*(?:Text|Message|Box|Prompt|Ask|Question|Caption|Label|Help)\w*)\s*\(')
NOT_TEXT_CALL = re.compile(r'Extent|Color|Colour|DrawText|TextOut|SendDlgItem|SendViewMessage|PostMessage|SendMessage|'
                           r'Csv|Font|Lines?$|OnSurface|Extent|^SetText$|SetButtonLabel|SetLine')
ID_CALL = re.compile(r'Ask\w*|ShowMessage|ShowTextMessage|ShowBox|ShowWaitMessage|TextOf|ShowMessageById|AskById')
# In a function giving a text id: what it assigns to the id, returns or chooses.
RESULT_NUMBER = re.compile(r'(?:\bid\s*=|\breturn|\?|[^:]:(?!:))\s*(\d{2,4})(?![\w.])')
NUMBER = re.compile(r'(?<![\w.])(\d{2,4})(?![\w.])')


def source_files():
    for top in SOURCE_DIRS:
        if not (ROOT / top).is_dir():
            continue
        for path in sorted((ROOT / top).rglob('*')):
            if path.suffix in ('.cpp', '.h') and not SKIP_PARTS & set(path.relative_to(ROOT).parts):
                yield path


def strip_comments(code):
    code = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), code, flags=re.S)
    return re.sub(r'//[^\n]*', '', code)


def strip_strings(code):
    return re.sub(r'L?"(?:[^"\\\n]|\\.)*"', '""', code)


def closing(code, start, open_char='{', close_char='}'):
    """Index after the bracket that closes the one at start."""
    depth = 0
    for i in range(start, len(code)):
        if code[i] == open_char:
            depth += 1
        elif code[i] == close_char:
            depth -= 1
            if depth == 0:
                return i + 1
    return len(code)


def split_top(text):
    parts, depth, current = [], 0, []
    for ch in text:
        if ch in '({[<' and not (ch == '<' and depth == 0 and current and current[-1] == ' '):
            depth += 1
        elif ch in ')}]>' and depth > 0:
            depth -= 1
        if ch == ',' and depth == 0:
            parts.append(''.join(current).strip())
            current = []
        else:
            current.append(ch)
    if ''.join(current).strip():
        parts.append(''.join(current).strip())
    return parts


class Gatherer:
    def __init__(self):
        self.ids = {}
        self.files = {p: strip_strings(strip_comments(p.read_text(encoding='utf-8', errors='replace')))
                      for p in source_files()}
        self.constants = {}
        for code in self.files.values():
            for name, value in CONSTANT.findall(code):
                self.constants.setdefault(name, int(value))

    def find_wrappers(self):
        """Functions that hand an int parameter on to a text look-up take a text id there too."""
        found = {}
        head = re.compile(r'\b(?:std::)?wstring\s+(?:\w+::)*(\w+)\s*\(([^()]*)\)\s*(?:const\s*)?\{')
        for code in self.files.values():
            for m in head.finditer(code):
                params = [re.findall(r'(\w+)\s*$', p.strip()) for p in m.group(2).split(',')]
                body = code[m.end():closing(code, m.end() - 1)]
                for pos, name in enumerate(params):
                    if name and re.search(r'\b(?:int|int32_t)\s+' + name[0] + r'\s*$', m.group(2).split(',')[pos]) \
                            and re.search(r'\b(?:GetText|GetTextById|Text|m_\w*[tT]ext)\s*\(\s*' + name[0] + r'\s*[,)]', body):
                        found.setdefault(m.group(1), pos)
        return found

    def gather_wrappers(self):
        wrappers = {n: p for n, p in self.find_wrappers().items() if not re.fullmatch(SINKS, n)}
        if not wrappers:
            return
        call = re.compile(r'(?<![\w:])(?:\w+(?:\.|->))?(' + '|'.join(wrappers) + r')\s*\(')
        for path, code in self.files.items():
            for m in call.finditer(code):
                if re.match(r'\s*(?:std::)?wstring\s', code[max(0, m.start() - 30):m.start()][-20:]):
                    continue
                end = closing(code, m.end() - 1, '(', ')')
                args = split_top(code[m.end():end - 1])
                pos = wrappers[m.group(1)]
                if pos < len(args) and not re.search(r'\bint\b', args[pos]):
                    self.add_expression(args[pos], self.where(path, code, m.start()))

    def add(self, text_id, where):
        if FIRST_ID <= text_id <= LAST_ID:
            self.ids.setdefault(text_id, where)

    def add_expression(self, expr, where):
        """The ids of an argument: numbers, the branches of a choice, named constants."""
        expr = expr.strip()
        if re.search(r'[-+*/%]\s*\w|\w\s*[-+*/%]', expr.replace('->', '.')):
            return  # arithmetic over ids (a base plus an index) names no id of its own
        for token in re.findall(r'\b(k\w+|\d+)\b', expr):
            if token.isdigit():
                if len(token) >= 2:
                    self.add(int(token), where)
            elif token in self.constants:
                self.add(self.constants[token], where)

    def where(self, path, code, pos):
        return '%s:%d' % (path.relative_to(ROOT), code.count('\n', 0, pos) + 1)

    def gather_calls(self):
        for path, code in self.files.items():
            for m in SINK_CALL.finditer(code):
                end = closing(code, m.end() - 1, '(', ')')
                args = split_top(code[m.end():end - 1])
                pos = 1 if m.group(1) in ('SetButtonTextById', 'SetTextById') else 0
                if len(args) > pos:
                    self.add_expression(args[pos], self.where(path, code, m.start()))
            for m in ASSIGN.finditer(code):
                if re.match(r'k[A-Z]', m.group(1)):
                    continue  # a constant's definition: gather_constants judges its name
                self.add_expression(m.group(2), self.where(path, code, m.start()))

    def gather_constants(self):
        for path, code in self.files.items():
            for m in CONSTANT.finditer(code):
                name = m.group(1)
                if TEXT_NAME.search(name) and not NOT_TEXT_NAME.search(name[1:]):
                    self.add(int(m.group(2)), self.where(path, code, m.start()))

    def gather_text_functions(self):
        for path, code in self.files.items():
            for m in TEXT_FUNCTION.finditer(code):
                end = closing(code, m.end() - 1)
                body = code[m.end():end]
                for n in RESULT_NUMBER.finditer(body):
                    self.add(int(n.group(1)), self.where(path, code, m.end() + n.start()))
                for a in re.finditer(r'\{([\d\s,-]+)\}', body):
                    for n in NUMBER.finditer(a.group(1)):
                        self.add(int(n.group(1)), self.where(path, code, m.end() + a.start()))

    def struct_fields(self):
        """Struct name -> the positions of its text-id fields."""
        found = {}
        for code in self.files.values():
            for m in re.finditer(r'\bstruct\s+(\w+)\s*(?::[^{;]*)?\{', code):
                end = closing(code, m.end() - 1)
                body = code[m.end():end - 1]
                # Only the data members at the top level, in order.
                flat, depth = [], 0
                for ch in body:
                    if ch == '{':
                        depth += 1
                    elif ch == '}':
                        depth -= 1
                    elif depth == 0:
                        flat.append(ch)
                names = []
                for decl in ''.join(flat).split(';'):
                    decl = decl.strip()
                    if not decl or '(' in decl or decl.startswith(('using', 'static', 'friend', 'enum')):
                        continue
                    decl = re.sub(r'\s*=.*$', '', decl, flags=re.S)
                    for part in decl.split(','):
                        name = re.findall(r'(\w+)\s*(?:\[[^\]]*\])?\s*$', part.strip())
                        if name:
                            names.append(name[0])
                fields = [i for i, n in enumerate(names) if FIELD.match(n)]
                if fields:
                    found[m.group(1)] = fields
        return found

    def gather_tables(self):
        fields = self.struct_fields()
        if not fields:
            return
        table = re.compile(r'\b(' + '|'.join(map(re.escape, fields)) +
                           r')\b\s*(?:,[^;{}()]*(?:\([^;{}]*\))?[^;{}]*>)?\s*(?:\w+)?\s*(?:\[[^\]]*\])*\s*=?\s*\{')
        for path, code in self.files.items():
            for m in table.finditer(code):
                end = closing(code, m.end() - 1)
                self.add_rows(code[m.end() - 1:end], fields[m.group(1)],
                              lambda offset, start=m.end() - 1, path=path, code=code:
                              self.where(path, code, start + offset))

    def gather_pair_tables(self):
        """{control, text id} pairs: `int kXxxTexts[][2]` tables name the text in their second cell."""
        pairs = re.compile(r'\b(?:int|int32_t)\s+k\w*Texts?\w*\s*\[\s*\w*\s*\]\s*\[\s*2\s*\]\s*=\s*\{')
        for path, code in self.files.items():
            for m in pairs.finditer(code):
                end = closing(code, m.end() - 1)
                self.add_rows(code[m.end() - 1:end], [1],
                              lambda offset, start=m.end() - 1, path=path, code=code:
                              self.where(path, code, start + offset))

    def add_rows(self, init, positions, where):
        inner = init[1:-1].strip()
        base = init.find(inner)
        while inner.startswith('{') and closing(inner, 0) == len(inner) and inner.count('{') > 1 and \
                inner[1:].lstrip().startswith('{'):
            inner = inner[1:-1].strip()  # std::array's outer braces
        rows = [r for r in split_top(inner) if r.startswith('{')]
        if not rows and '(' not in inner:
            rows = [init]
        for row in rows:
            cells = split_top(row.strip()[1:-1])
            for pos in positions:
                if pos < len(cells):
                    self.add_expression(cells[pos], where(max(init.find(row, base), 0)))

    def gather_row_makers(self):
        """Functions that build a table row: their text parameter is a text id."""
        fields = self.struct_fields()
        makers = {}
        for code in self.files.values():
            for m in re.finditer(r'\bconstexpr\s+(\w+)\s+(\w+)\s*\(([^)]*)\)', code):
                if m.group(1) not in fields:
                    continue
                params = [re.findall(r'(\w+)\s*$', p.strip()) for p in m.group(3).split(',')]
                positions = [i for i, p in enumerate(params) if p and re.search(r'(?i)text', p[0])]
                if positions:
                    makers[m.group(2)] = positions
        if not makers:
            return
        call = re.compile(r'(?<![\w.])(' + '|'.join(makers) + r')\s*\(')
        for path, code in self.files.items():
            for m in call.finditer(code):
                end = closing(code, m.end() - 1, '(', ')')
                args = split_top(code[m.end():end - 1])
                for pos in makers[m.group(1)]:
                    if pos < len(args):
                        self.add_expression(args[pos], self.where(path, code, m.start()))

    def gather_text_arguments(self):
        """Named text constants handed to a call that shows or asks something; numbers too where
        the call takes a text id."""
        for path, code in self.files.items():
            for m in TEXT_CALL.finditer(code):
                if NOT_TEXT_CALL.search(m.group(1)):
                    continue
                end = closing(code, m.end() - 1, '(', ')')
                for arg in split_top(code[m.end():end - 1]):
                    arg = re.sub(r'^kx::', '', arg)
                    if arg in self.constants:
                        self.add(self.constants[arg], self.where(path, code, m.start()))
                    elif arg.isdigit() and ID_CALL.fullmatch(m.group(1)):
                        self.add(int(arg), self.where(path, code, m.start()))

    def gather_loops(self):
        """A loop over a range of ids that looks each up: every id of the range."""
        loop = re.compile(r'\bfor\s*\(\s*int\s+(\w+)\s*=\s*(\d+)\s*;\s*\1\s*(<=?)\s*(\d+)\s*;[^)]*\)\s*\{')
        for path, code in self.files.items():
            for m in loop.finditer(code):
                body = code[m.end():closing(code, m.end() - 1)]
                if not re.search(r'\b(?:GetText|GetTextById|Text|text)\s*\(\s*' + m.group(1) + r'\s*\)', body):
                    continue
                last = int(m.group(4)) - (1 if m.group(3) == '<' else 0)
                for text_id in range(int(m.group(2)), last + 1):
                    self.add(text_id, self.where(path, code, m.start()))

    def gather_text_messages(self):
        """A posted message that shows a text carries its id in the next argument."""
        for path, code in self.files.items():
            for m in re.finditer(r'\b(?:kx::)?WM_APP_\w*TEXT\w*\s*,\s*([^,;]+?)\s*,', code):
                self.add_expression(m.group(1), self.where(path, code, m.start()))

    def gather_vocabulary(self):
        for name in make_language_table.VOCABULARY_FILES:
            path = ROOT / 'vocabulary' / name
            if not path.exists():
                continue
            for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
                m = make_language_table.ROW.match(line)
                if m and m.group(1):
                    self.add(int(m.group(2)), 'vocabulary/%s:%d' % (name, number))


def layout_texts():
    """The texts of the layout resource the toolkit looks up by their English text."""
    texts = []
    path = ROOT / 'Res' / 'ResourceFile.txt'
    for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
        m = re.match(r'^\[(Text|ButtonID|Caption|WindowName)\]\s?(.*)$', line)
        if not m:
            continue
        value = m.group(2).strip()
        shown = m.group(1) != 'ButtonID'
        if not shown:
            # A button's name shows as its balloon label only when it is a language text.
            cells = value.split(',', 3)
            value = cells[3].strip() if len(cells) == 4 else ''
        if value and re.search(r'[A-Za-z]{2}', value):
            texts.append((value.strip('"'), shown, 'Res/ResourceFile.txt:%d' % number))
    return texts


def english_texts():
    texts = {}
    for text_id, text in make_language_table.vocabulary_texts().items():
        texts[text_id] = text
    texts.update(make_language_table.read_texts(ROOT / 'Res' / 'LanguageTexts.txt'))
    return texts


NEUTRAL_WORDS = {'rms', 'ohm', 'kohm', 'mohm', 'min', 'sec', 'msec'}


def neutral(text):
    """Numbers, units and codes read the same in every language."""
    if re.fullmatch(r'[-+]?\d[\d.,]*\s*(?:[munkMµ]?(?:V|A|Vrms|Arms|ppm|Hz|s|g|Pa|OHM|E))', text):
        return True
    words = re.findall(r'[A-Za-z]*[a-z][a-z]{2,}', text)
    return all(w.lower() in NEUTRAL_WORDS for w in words)


def gather():
    g = Gatherer()
    g.gather_calls()
    g.gather_constants()
    g.gather_text_functions()
    g.gather_tables()
    g.gather_pair_tables()
    g.gather_row_makers()
    g.gather_text_messages()
    g.gather_text_arguments()
    g.gather_wrappers()
    g.gather_loops()
    g.gather_vocabulary()
    return g.ids


def main():
    ids = gather()
    english = english_texts()
    japanese = make_language_table.read_texts(ROOT / 'Res' / 'LanguageTextsJa.txt')
    if '--list' in sys.argv:
        for text_id in sorted(ids):
            print('%d\t%s\t%s\t%s' % (text_id, ids[text_id], english.get(text_id, ''), japanese.get(text_id, '')))
        return 0
    by_text = {}
    for text_id, text in sorted(english.items()):
        by_text.setdefault(text, text_id)
    problems = []
    for text_id in sorted(ids):
        if not english.get(text_id):
            problems.append('%d: no English text (%s)' % (text_id, ids[text_id]))
        elif text_id not in japanese and not neutral(english[text_id]):
            problems.append('%d: no Japanese text (%s)' % (text_id, ids[text_id]))
    for text, shown, where in layout_texts():
        text_id = by_text.get(text)
        if text_id is None and not shown:
            continue
        if text_id is None:
            problems.append('%s: "%s" is no English text' % (where, text))
        elif text_id not in japanese and not neutral(text):
            problems.append('%s: "%s" (%d) has no Japanese text' % (where, text, text_id))
    table = ROOT / 'Res' / 'LanguageTable.txt'
    if table.read_bytes() != make_language_table.table_bytes()[0]:
        problems.append('Res/LanguageTable.txt is not written from the texts: run Res/make_language_table.py')
    for line in problems:
        print(line)
    print('%d text ids gathered, %d problems' % (len(ids), len(problems)), file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
