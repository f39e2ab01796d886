#!/usr/bin/env python3
"""Writes Res/LanguageTable.txt (UTF-16LE) from the English texts.

Sources, later ones winning: the display texts of the setting vocabulary rows (by
their text id), then Res/LanguageTexts.txt. Every id from 1 to the last used id has an
entry, so ids without a text of their own read "#<id>" instead of an error text.
Language 1 (Japanese) takes its texts from Res/LanguageTextsJa.txt; languages and ids
without a translation carry the English text.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
LAST_ID = 2066
ROW = re.compile(r'^\s*\{-?\d+, "(?:[^"\\]|\\.)*", L"((?:[^"\\]|\\.)*)", -?\d+, -?\d+, (-?\d+), -?\d+\}')


def unescape(text):
    return re.sub(r'\\u([0-9a-fA-F]{4})|\\x([0-9a-fA-F]+)|\\(.)',
                  lambda m: chr(int(m.group(1) or m.group(2), 16)) if (m.group(1) or m.group(2))
                  else {'n': '\n', 't': '\t'}.get(m.group(3), m.group(3)), text)


def read_texts(path):
    texts = {}
    for line in path.read_text(encoding='utf-8').splitlines():
        if not line or line.startswith('#'):
            continue
        text_id, text = line.split('\t', 1)
        texts[int(text_id)] = text.replace('<CR>', '\n')
    return texts


def field(text):
    # A field may hold neither the separator nor a comment mark nor a line end.
    return text.replace('\r', '').replace('\n', '<CR>').replace(',\t', ', ').replace('//', '/ /')


# The vocabulary rows, split by table family; read in this order (the first text of an id wins).
VOCABULARY_FILES = ['VocabularyTables.cpp', 'VocabularyKeyTables.cpp', 'VocabularySettingTables.cpp',
                    'VocabularyScreenTables.cpp']


def vocabulary_texts():
    texts = {}
    for name in VOCABULARY_FILES:
        vocab = ROOT / 'vocabulary' / name
        if not vocab.exists():
            continue
        for line in vocab.read_text(encoding='utf-8').splitlines():
            m = ROW.match(line)
            if not m:
                continue
            text, text_id = unescape(m.group(1)), int(m.group(2))
            if text_id > 9 and text and text_id not in texts:
                texts[text_id] = text
    return texts


def table_bytes():
    texts = vocabulary_texts()
    texts.update(read_texts(ROOT / 'Res' / 'LanguageTexts.txt'))
    japanese = read_texts(ROOT / 'Res' / 'LanguageTextsJa.txt')

    last = max([LAST_ID] + list(texts))
    out = ['// Language table: reference text, then languages 1 to 8, separated by comma and TAB.',
           '// Text id n is entry n. "<CR>" is a line break. Written by make_language_table.py.']
    for text_id in range(1, last + 1):
        text = field(texts.get(text_id, '#%d' % text_id))
        out.append(',\t'.join([text, field(japanese.get(text_id, text))] + [text] * 7))
    data = '\ufeff' + '\r\n'.join(out) + '\r\n'
    return data.encode('utf-16-le'), last, len(texts), len(japanese)


def main():
    data, last, english, japanese = table_bytes()
    (ROOT / 'Res' / 'LanguageTable.txt').write_bytes(data)
    print('%d entries, %d with a text, %d in Japanese' % (last, english, japanese), file=sys.stderr)


if __name__ == '__main__':
    main()
