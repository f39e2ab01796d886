// The direct spreadsheet output through automation, against the stand-in server registered in
// the test's Wine prefix: the calls in order and the cells the ranges were given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/util/FileIo.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/win/ExcelAutomation.h"
#include "settings/SettingParam.h"
#include "settings/tests/Fixtures.h"
#include "tests/excelstub/StubRegistration.h"

namespace kx::test {
namespace {

// An empty journal gives an empty vector. getline drops the line feed, so each entry compares
// directly with a plain literal.
std::vector<std::string> JournalLines(const std::wstring& path) {
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(path));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ExcelAutomation, BlocksReachTheApplicationsCells) {
    ExcelStubRegistration stub;
    ASSERT_TRUE(stub.Loaded());
    ASSERT_EQ(stub.Register(), S_OK);
    TempFolder temp;
    const std::wstring journal = temp.File(L"journal.txt");
    const std::string journalNarrow(journal.begin(), journal.end());
    // Set before Open, the call that first starts the application, and emptied at the end so that
    // this path does not leak into later tests.
    _putenv_s("KX_EXCEL_STUB_JOURNAL", journalNarrow.c_str());

    ParamPtr settings = Make(MakeInfo(4, {{8}}, 10));
    stDeviceSetting& rec = *settings->GetRecord();
    rec.currentDriveType = 4;
    rec.excel.Template = temp.File(L"Book.xlt");
    rec.excel.Sheet = L"Data";
    rec.excel.Row = 5;
    rec.excel.Col = 1;
    WriteBytes(rec.excel.Template, "template");
    std::vector<std::wstring> reports;
    {
        // The inner scope destroys the CExcelEx before the journal is read, so calls made by its
        // destructor would be compared as well.
        CExcelEx out(CreateExcelAutomation(), [&](const std::wstring& t) { reports.push_back(t); });
        ASSERT_EQ(out.Open(settings.get()), 1);
        ASSERT_TRUE(out.IsOpen());
        const std::wstring lines[] = {L"1,2024-05-01,12:00:00,250,+1.234,LLHH\r\n",
                                      L"2,2024-05-01,12:00:01,500,BURN,HLLL\r\n"};
        ASSERT_EQ(out.PrepareArrays(2, lines[0]), 1);
        ASSERT_EQ(out.FillRow(0, lines[0]), 1);
        ASSERT_EQ(out.FillRow(1, lines[1]), 1);
        ASSERT_EQ(out.WriteCells(), 1);
        // Writing began at row 5 and two rows went out, so the next free row is 7.
        EXPECT_EQ(out.GetRow(), 7);
        ASSERT_EQ(out.AddSheet(), 1);
    }
    const std::vector<std::string> calls = JournalLines(journal);
    const std::string book(rec.excel.Template.begin(), rec.excel.Template.end());
    // Row 5 with column 1 lands on B5, so rows count from 1 and columns from 0. The three text
    // fields fill B to D, the numeric ones E to G. BURN arrives as 32765, and the alarm letters
    // become bits with the first letter lowest: LLHH is 4 + 8 = 12, HLLL is 1.
    const std::vector<std::string> expected = {
        "Create",
        "Visible|True",
        "Open|" + book,
        "Item|Data",
        "Value2|B5:D6|1;2024-05-01;12:00:00/2;2024-05-01;12:00:01",
        "Value2|E5:G6|250;1.234;12/500;32765;1",
        "Item|1",
        "Add|<object>",
        "Item|1",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(reports.empty());
    _putenv_s("KX_EXCEL_STUB_JOURNAL", "");
}

TEST(ExcelAutomation, ProgIdsFromTheGeneralToTheNumbered) {
    EXPECT_EQ(ExcelProgId(0), L"Excel.Application");
    EXPECT_EQ(ExcelProgId(30), L"Excel.Application.30");
}

}  // namespace
}  // namespace kx::test
