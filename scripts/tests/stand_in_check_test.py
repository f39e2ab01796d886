#!/usr/bin/env python3
"""Tests of scripts/stand_in_check.py on small trees in a temp folder."""

import pathlib
import sys
import tempfile
import unittest

SCRIPTS = pathlib.Path(__file__).resolve().parent.parent
sys.path.insert(0, str(SCRIPTS))
import stand_in_check  # noqa: E402

# Each product file holds one case; EXPECTED says what the check must report of it.
TREE = {
    'core/Seam.h': '''
class ISeam { public: virtual ~ISeam() = default; virtual int Get() = 0; };
class CNullSeam : public ISeam {
public:
    int Get() override { return 0; }
};
class CNullSeam;  // a declaration defines nothing
''',
    'app/win/Program.h': '''
namespace kx {
class CProgramSeam final
    : public ISeam,
      public kx::CNullOther {
};
struct NullTabParts {};
class CRealParts : public IParts {};
class CNoFileWindows : public IFileWindows {};
class CNotice : public INotice {};
class CCalvixStandIn : public ICalvix {};
class CProgramClock : public CFakeClock {};
}
''',
    'app/view/Quiet.cpp': '''
// class CNullInComment : public ISeam {};
/* struct CNullInBlock : ISeam {}; */
const char* text = "class CNullInString : public ISeam {";
const char* raw = R"x(class CNullInRaw : public ISeam {)x";
class CNullable;
''',
    'core/tests/Fakes.h': 'class CNullSeam : public ISeam {};\n',
    'uikit/fuzz/Fuzz.h': 'class CNullFont : public IFont {};\n',
    'app/bench/Bench.h': 'class CNullClock : public IClock {};\n',
    'uikit/demo/Demo.cpp': 'class CDemo : public CNullUiView {};\n',
    'build/native/Generated.h': 'class CNullGenerated {};\n',
}

EXPECTED = [
    ('app/win/Program.h', 3, 'derives from CNullOther'),
    ('app/win/Program.h', 7, 'defines NullTabParts'),
    ('app/win/Program.h', 9, 'defines CNoFileWindows'),
    ('app/win/Program.h', 11, 'defines CCalvixStandIn'),
    ('app/win/Program.h', 12, 'derives from CFakeClock'),
    ('core/Seam.h', 3, 'defines CNullSeam'),
]


class StandInCheckTest(unittest.TestCase):
    def test_product_files_report_each_stand_in_they_define_or_derive_from(self):
        with tempfile.TemporaryDirectory() as root:
            for name, text in TREE.items():
                path = pathlib.Path(root) / name
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
            self.assertEqual(sorted(stand_in_check.source_findings(root)), EXPECTED)
            self.assertEqual(stand_in_check.main(['--root', root]), 1)
            for name in ('core/Seam.h', 'app/win/Program.h'):
                (pathlib.Path(root) / name).unlink()
            self.assertEqual(stand_in_check.source_findings(root), [])
            self.assertEqual(stand_in_check.main(['--root', root]), 0)

    def test_linked_symbols_name_the_stand_ins(self):
        lines = [
            '00401000 T kx::CNullUiView::PostViewMessage(unsigned int, unsigned int, long)',
            '00402000 R vtable for CNullSlaveView',
            '00403000 R typeinfo for kx::NullTabParts',
            '00404000 T kx::CNullViewParts::HandleMessage(CTessaviewView&)',
            '00405000 T kx::CProgramViewParts::DelWindow(CTessaviewView&, int)',
            '00406000 T kx::GetUiView()',
            '00407000 r .rdata$_ZTIN2kx14CNullViewPartsE',
            '00408000 r .rdata$_ZTVN2kx16CNullTmpFileHostE',
            '00409000 T _ZN2kx14CNoFileWindows10BrowseOpenERNSt7__cxx1112basic_stringIwEE',
            '0040a000 T kx::CNoticeBoard::Show()',
        ]
        self.assertEqual(stand_in_check.symbol_findings(lines),
                         ['CNoFileWindows', 'CNullSlaveView', 'CNullTmpFileHost', 'CNullUiView', 'CNullViewParts',
                          'NullTabParts'])
        self.assertEqual(stand_in_check.symbol_findings(lines[4:6]), [])


if __name__ == '__main__':
    unittest.main()
