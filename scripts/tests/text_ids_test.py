#!/usr/bin/env python3
"""Tests of Res/text_ids.py: the ids it gathers from a small tree in a temp folder."""

import pathlib
import sys
import tempfile
import unittest

RES = pathlib.Path(__file__).resolve().parent.parent.parent / 'Res'
sys.path.insert(0, str(RES))
import text_ids  # noqa: E402

# Each file shows one way the code names a text id; the comment says which id it must give.
TREE = {
    'app/view/Calls.cpp': '''
constexpr int kExitQuestion = 963;          // a named text constant
constexpr int kTextLines = 30;              // a count, no text
void A() {
    hub->GetText(1166);                     // a number
    page.GetTextById(busy ? 201 : 200, L"Load");  // both branches
    set->SetButtonTextById(kZoomButton, 45, 0);   // the second argument
    m_view->AskOkCancel(1167);              // a question by id
    GetText(kBase + index);                 // arithmetic names no id
    labels->SetText(kTextLines, L"-0");     // a line index
    // GetText(999) in a comment is no call
    PostViewMessage(kx::WM_APP_SHOW_TEXT_MESSAGE, 1646, 0);
}
''',
    'pages/Tables.h': '''
struct stControlText {
    int controlId;
    int textId;
};
struct WaveRowData {
    const char* name;
    int textId;
    int iconX;
};
constexpr WaveRowData List(const char* n, int text, int x) { return {n, text, x}; }
''',
    'pages/Tables.cpp': '''
constexpr stControlText kAmpTexts[] = {{1509, 260}, {1511, 261}};
constexpr std::array<stControlText, static_cast<size_t>(Kind::Count)> kRows{{{1516, 263}}};
constexpr WaveRowData kRows2[] = {List("CTimeDivUp", 81, 1952), List("CSort", 1606, 1776)};
''',
    'uikit/Help.cpp': '''
int RegionTextId(int kind) {
    if (kind == 7) return 1198;
    if (kind == 44) return 1218 + (kind - 32);
    static const int kIds[] = {-1, 1316, 1317};
    return -1;
}
''',
    'connections/Wrap.cpp': '''
std::wstring Ui(int id) const { return m_uiText ? m_uiText(id) : std::wstring(); }
void B() { m_out += Ui(1140); }
''',
    'auxdialogs/Loop.cpp': '''
void C() {
    for (int id = 2006; id <= 2008; ++id) {
        std::wstring text = services.text ? services.text(id) : std::wstring();
    }
    for (int row = 0; row < 40; ++row) Fill(row);
}
''',
    'datafiles/Csv.cpp': '''
const int kCsvConfigTexts[][2] = {{1656, 377}, {1657, 159}};
void D() {
    m_title = m_text(237);                  // a text function member
    if (m_view) m_view->ShowText(1115);     // a notice shown by id
}
int ErrorText(int code) {
    switch (code) {
        case 1:
            return 1112;
    }
    return 0;
}
''',
    'app/tests/Ignored.cpp': 'void T() { GetText(1777); }\n',
}
EXPECTED = {963, 1166, 201, 200, 45, 1167, 1646, 260, 261, 263, 81, 1606, 1198, 1218, 1316, 1317, 1140, 2006, 2007, 2008,
            377, 159, 237, 1115, 1112}
NOT_EXPECTED = {30, 999, 1509, 1511, 1516, 1952, 1776, 44, 32, 1777, 1656, 1657}


class GatherTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        root = pathlib.Path(self.tmp.name)
        for name, text in TREE.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding='utf-8')
        self.saved = text_ids.ROOT
        text_ids.ROOT = root

    def tearDown(self):
        text_ids.ROOT = self.saved
        self.tmp.cleanup()

    def test_every_way_of_naming_an_id_is_gathered_and_nothing_else(self):
        ids = set(text_ids.gather())
        self.assertEqual(EXPECTED - ids, set())
        self.assertEqual(NOT_EXPECTED & ids, set())

    def test_a_gathered_id_says_where_it_is_used(self):
        self.assertEqual(text_ids.gather()[1166], 'app/view/Calls.cpp:5')


class NeutralTest(unittest.TestCase):
    def test_numbers_units_and_codes_need_no_japanese_words(self):
        for text in ['10mVrms', '500ms', 'CH', 'AC', 'TC_K', '2.5V', '±10 V', 'Off']:
            self.assertTrue(text_ids.neutral(text), text)
        for text in ['Alarm', 'Start the recording?', '1hour', 'External']:
            self.assertFalse(text_ids.neutral(text), text)


if __name__ == '__main__':
    unittest.main()
