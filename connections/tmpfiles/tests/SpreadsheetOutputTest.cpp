// The direct spreadsheet output of a recording: the writer opens level 0's spreadsheet and hands it
// every block it writes, sheet by sheet. A recording fake of the spreadsheet keeps rows and sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

namespace {

using namespace kx;
using namespace kx::test;

// What the spreadsheets made by the factory were told.
struct SheetLog {
    // Guards the log, which the controller's writer fills while the test's thread polls it. It is
    // not recursive: code holding it must read the fields directly and not through Count().
    std::mutex lock;
    bool failOpen = false;
    int created = 0;
    int opens = 0;
    int releases = 0;
    wchar_t separator = 0;
    wchar_t decimalMark = 0;
    struct Cell {
        int sheet;
        int32_t row;
        std::wstring line;
    };
    std::vector<Cell> rows;
    std::vector<std::wstring> sheetOps;  // "template" or "workbook"
    // Index of the sheet now being filled, from 0; NextSheet raises it and WriteCells stamps it on
    // each row.
    int sheet = 0;
};

// A block passes in three steps: WriteSeparatedLine sizes it, FormatCellValue fills its lines by
// index, and WriteCells moves them to the log and advances the row. Nothing reaches the log before
// WriteCells.
class RecordingSheet : public ISpreadsheet {
public:
    explicit RecordingSheet(SheetLog& log) : m_log(log) {}
    void SetSeparators(wchar_t separator, wchar_t decimalMark) override {
        std::lock_guard<std::mutex> hold(m_log.lock);
        m_log.separator = separator;
        m_log.decimalMark = decimalMark;
    }
    bool Open(CSettingParam* settings) override {
        std::lock_guard<std::mutex> hold(m_log.lock);
        // Counted before the refusal below, so a failed attempt shows in the log too.
        ++m_log.opens;
        if (m_log.failOpen || !settings || !settings->GetRecord()) return false;
        m_row = settings->GetRecord()->excel.Row;
        m_open = true;
        return true;
    }
    bool IsOpen() const override { return m_open; }
    bool WriteSeparatedLine(int32_t rows, const std::wstring& firstLine) override {
        // The first line is only tested for being empty, not stored; a line is kept only when
        // FormatCellValue hands it over.
        m_block.assign(static_cast<size_t>(rows), std::wstring());
        return !firstLine.empty();
    }
    bool FormatCellValue(int32_t row, const std::wstring& line) override {
        if (row < 0 || static_cast<size_t>(row) >= m_block.size()) return false;
        m_block[static_cast<size_t>(row)] = line;
        return true;
    }
    bool WriteCells() override {
        std::lock_guard<std::mutex> hold(m_log.lock);
        // A block of 100 lines starting at row 2 is logged as rows 2 to 101 and leaves m_row at
        // 102.
        for (size_t r = 0; r < m_block.size(); ++r)
            m_log.rows.push_back({m_log.sheet, m_row + static_cast<int32_t>(r), m_block[r]});
        m_row += static_cast<int32_t>(m_block.size());
        m_block.clear();
        return true;
    }
    bool NewSheetFromTemplate() override { return NextSheet(L"template"); }
    bool AddSheet() override { return NextSheet(L"workbook"); }
    bool Release() override {
        std::lock_guard<std::mutex> hold(m_log.lock);
        ++m_log.releases;
        m_open = false;
        return true;
    }
    int32_t GetRow() const override { return m_row; }
    void SetRow(int32_t row) override { m_row = row; }

private:
    // The row is left as it is: a new sheet begins at its first row only if the caller sets that
    // with SetRow.
    bool NextSheet(const wchar_t* kind) {
        std::lock_guard<std::mutex> hold(m_log.lock);
        ++m_log.sheet;
        m_log.sheetOps.push_back(kind);
        return true;
    }
    SheetLog& m_log;
    bool m_open = false;
    int32_t m_row = 0;
    std::vector<std::wstring> m_block;
};

class RecordingSheetFactory : public ISpreadsheetFactory {
public:
    explicit RecordingSheetFactory(SheetLog& log) : m_log(log) {}
    std::unique_ptr<ISpreadsheet> Create(CSettingParam*) override {
        {
            std::lock_guard<std::mutex> hold(m_log.lock);
            ++m_log.created;
        }
        return std::make_unique<RecordingSheet>(m_log);
    }

private:
    SheetLog& m_log;
};

// The rig's files, with record lines "number,analog" for the spreadsheet.
class LineFileFactory : public RigFileFactory {
public:
    using RigFileFactory::RigFileFactory;
    // The number comes from the caller and the value from the record's first column, so a test can
    // tell line numbering and record content apart.
    std::wstring FormatSpreadsheetRecord(int64_t recordNumber, const int32_t* record,
                                         CSettingParam*) override {
        return std::to_wstring(recordNumber) + L"," + std::to_wstring(record[0]);
    }
};

// Codes 3 and 2 reach the sheet as the separator ';' and the decimal mark ','.
class SeparatorHost : public RigHost {
public:
    void CsvConfig(int32_t& first, int32_t& second) const override {
        first = 3;
        second = 2;
    }
};

// Installs its own members as the global factories and host, then builds a controller on them. One
// instance at a time, since a second would replace the first one's factories.
struct SpreadsheetRecorder {
    std::shared_ptr<RigDisk> disk = std::make_shared<RigDisk>();
    LineFileFactory files{disk};
    SeparatorHost host;
    SheetLog log;
    RecordingSheetFactory sheets{log};
    UniqueTempFolder folder{"tmpexcel"};
    std::unique_ptr<CSettingParam> settings = MakeRigSettings(100000);  // a block every 100 records
    std::unique_ptr<CTmpFileCtrlEx> ctrl;
    ITmpFileHost* previousHost = nullptr;
    // Runs on over several Record calls, so the values of a second recording continue those of the
    // first.
    int64_t fed = 0;

    SpreadsheetRecorder(int32_t mode, const std::wstring& templateName, bool withFactory = true,
                        bool failOpen = false) {
        // Set before the controller exists, like the factories, the host and the spreadsheet
        // settings, because the spreadsheet may be opened as soon as the writer starts.
        log.failOpen = failOpen;
        SetRecordFileFactory(&files);
        previousHost = SetTmpFileHost(&host);
        if (withFactory) SetSpreadsheetFactory(&sheets);
        stExcelSetting& excel = settings->GetRecord()->excel;
        excel.Enable = mode;
        excel.Template = templateName;
        excel.Row = 2;
        excel.Limit = 151;  // 150 rows a sheet
        ctrl = std::make_unique<CTmpFileCtrlEx>(nullptr, FastTiming());
        EXPECT_TRUE(ctrl->StartWriter(settings.get()));
        EXPECT_TRUE(ctrl->Setup(settings.get(), 10, 0));
    }
    ~SpreadsheetRecorder() {
        // The controller goes first: it still uses the factories, the host and the settings while
        // it shuts down.
        ctrl.reset();
        SetSpreadsheetFactory(nullptr);
        SetTmpFileHost(previousHost);
        SetRecordFileFactory(nullptr);
    }
    std::filesystem::path Path() const { return folder.Path() / "rec.QZV"; }
    // Makes one complete recording of count records. A failed ASSERT leaves only this method, and
    // the calling test goes on.
    void Record(int count) {
        const std::function<void()> kNoFirst = [] {};
        ASSERT_TRUE(ctrl->BeginRecording(Path().wstring(), 0, false, false, false, false));
        while (count > 0) {
            // Pieces of 37 divide neither a block of 100 nor a sheet of 150, so both boundaries
            // fall inside a piece; 420 records make eleven pieces of 37 and one of 13.
            const int piece = std::min(count, 37);
            const std::vector<uint8_t> raw = RawRecords(fed, piece);
            ASSERT_EQ(ctrl->AppendRecords(piece, raw.data(), kRigRawBytes, kNoFirst), 1);
            fed += piece;
            count -= piece;
        }
        EXPECT_TRUE(ctrl->EndRecording(0));
    }
    // Takes a pointer to the field so that a wait can poll any int counter of the log under its
    // lock.
    int Count(int SheetLog::*field) {
        std::lock_guard<std::mutex> hold(log.lock);
        return log.*field;
    }
};

// 420 records at 150 rows a sheet fill sheets 0 and 1 and put 120 rows on sheet 2, which takes two
// sheet changes. Record 310, for example, is expected on sheet 2 at row 2 + 10 = 12.
TEST(SpreadsheetOutput, RecordsFillSheetRowsInOrderAndFullSheetsStartTheNextOne) {
    struct Case {
        const wchar_t* templateName;
        const wchar_t* nextSheet;
    };
    // The extension decides in either letter case: a template gives the next sheet from itself,
    // other names add a sheet to the workbook. "xlt.csv" shows that xlt elsewhere in the name does
    // not count.
    for (const Case& c : {Case{L"C:\\Temp\\Default.xlt", L"template"},
                          Case{L"Book.XLT", L"template"},
                          Case{L"out.xls", L"workbook"},
                          Case{L"xlt.csv", L"workbook"}}) {
        SCOPED_TRACE(std::wstring(c.templateName));
        SpreadsheetRecorder r(2, c.templateName);
        ASSERT_TRUE(WaitFor([&] { return r.Count(&SheetLog::opens) == 1; }));
        r.Record(420);
        ASSERT_FALSE(r.ctrl->HasWriteFailed());

        // Declared after r, so the lock is released before r's destructor ends the controller,
        // whose sheet locks the log again when it is released.
        std::lock_guard<std::mutex> hold(r.log.lock);
        EXPECT_EQ(r.log.created, 1);  // level 0 only, never a split level
        EXPECT_EQ(r.log.separator, L';');
        EXPECT_EQ(r.log.decimalMark, L',');
        ASSERT_EQ(r.log.rows.size(), 420u);
        for (int n = 0; n < 420; ++n) {
            const SheetLog::Cell& cell = r.log.rows[static_cast<size_t>(n)];
            ASSERT_EQ(cell.line, std::to_wstring(n) + L"," + std::to_wstring(n)) << n;
            ASSERT_EQ(cell.sheet, n / 150) << n;
            ASSERT_EQ(cell.row, 2 + n % 150) << n;
        }
        EXPECT_EQ(r.log.sheetOps, (std::vector<std::wstring>{c.nextSheet, c.nextSheet}));
        EXPECT_TRUE(r.host.Errors().empty());
    }
}

TEST(SpreadsheetOutput, ANewRecordingCountsItsLinesFromZero) {
    SpreadsheetRecorder r(2, L"Default.xlt");
    ASSERT_TRUE(WaitFor([&] { return r.Count(&SheetLog::opens) == 1; }));
    r.Record(30);
    r.Record(30);
    std::lock_guard<std::mutex> hold(r.log.lock);
    ASSERT_EQ(r.log.rows.size(), 60u);
    // The line number restarts at 0 while the value 30 shows that this is the 31st record fed.
    EXPECT_EQ(r.log.rows[30].line, L"0,30");
    // The first recording took rows 2 to 31.
    EXPECT_EQ(r.log.rows[30].row, 32);  // the sheet goes on where it was
}

TEST(SpreadsheetOutput, ASpreadsheetThatCannotBeHadIsReportedOnceAndTheRecordingGoesOn) {
    // Two ways to have no spreadsheet: a factory whose sheet refuses to open, and no factory at
    // all.
    for (const bool withFactory : {true, false}) {
        SCOPED_TRACE(withFactory);
        SpreadsheetRecorder r(2, L"Default.xlt", withFactory, true);
        ASSERT_TRUE(WaitFor([&] { return !r.host.Errors().empty(); }));
        r.Record(300);
        EXPECT_FALSE(r.ctrl->HasWriteFailed());
        EXPECT_EQ(r.host.Errors(), std::vector<std::wstring>{L"Direct Excel Failed"});
        const RigFile file = ReadRigFile(r.Path(), kRigColumns);
        ASSERT_EQ(file.Records(kRigColumns), 300);
        EXPECT_EQ(file.headerCount, 300);
        // The first column of the last record holds its number, so the data file is complete to
        // its end.
        EXPECT_EQ(file.values[299 * kRigColumns], 299);
        std::lock_guard<std::mutex> hold(r.log.lock);
        EXPECT_TRUE(r.log.rows.empty());
    }
}

TEST(SpreadsheetOutput, OtherOutputModesOpenNothing) {
    for (const int32_t mode : {0, 1, 3}) {
        SCOPED_TRACE(mode);
        SpreadsheetRecorder r(mode, L"Default.xlt");
        // 150 records are more than one block, so the writer has had a block to hand over before
        // the log is checked.
        r.Record(150);
        const RigFile file = ReadRigFile(r.Path(), kRigColumns);
        EXPECT_EQ(file.Records(kRigColumns), 150);
        EXPECT_EQ(r.Count(&SheetLog::created), 0);
        EXPECT_TRUE(r.host.Errors().empty());
    }
}

// The controller's settings have the output mode that does write, so the refusal comes from the
// level itself.
TEST(SpreadsheetOutput, APairedLevelNeverWritesToASpreadsheet) {
    SpreadsheetRecorder r(2, L"Default.xlt");
    CTmpFileEx paired;
    stTimeBase tb;
    tb.mode = 1;
    tb.step = 1;
    tb.period = 10;
    paired.Init(r.ctrl.get(), 1, 100, nullptr, true, 1, tb);
    const std::vector<int32_t> records(static_cast<size_t>(kRigColumns) * 4, 1);
    EXPECT_FALSE(paired.WriteExcelRows(4, records.data()));
    EXPECT_EQ(paired.GetSpreadsheet(), nullptr);
}

// The second argument is the fallback, returned for codes outside 0 to 5, as 6 and -1 show; the
// codes inside ignore it.
TEST(SpreadsheetOutput, CodesAndTemplateNames) {
    EXPECT_EQ(SeparatorOfCode(0, L','), L'N');
    EXPECT_EQ(SeparatorOfCode(1, L','), L'.');
    EXPECT_EQ(SeparatorOfCode(2, L'.'), L',');
    EXPECT_EQ(SeparatorOfCode(3, L','), L';');
    EXPECT_EQ(SeparatorOfCode(4, L','), L'\t');
    EXPECT_EQ(SeparatorOfCode(5, L','), L'M');
    EXPECT_EQ(SeparatorOfCode(6, L','), L',');
    EXPECT_EQ(SeparatorOfCode(-1, L'.'), L'.');
    EXPECT_TRUE(IsSpreadsheetTemplate(L"a.xlt"));
    EXPECT_TRUE(IsSpreadsheetTemplate(L"A.XLTX"));
    // A name without a dot is judged as a whole, while "xlt.xls" is judged by what follows its
    // dot.
    EXPECT_TRUE(IsSpreadsheetTemplate(L"xlt"));
    EXPECT_FALSE(IsSpreadsheetTemplate(L"xlt.xls"));
    EXPECT_FALSE(IsSpreadsheetTemplate(L""));
}

}  // namespace
