// The analysis-result CSV export and the CSV output settings page: the lines of a Y-T and an
// FFT export, read back by their blocks; what a failed export leaves; the page's choices.
#include <gtest/gtest.h>

#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"
#include "core/util/tests/TempFiles.h"
#include "datafiles/export/AnalysisExport.h"
#include "datafiles/export/CsvConfig.h"
#include "datafiles/export/ExcelEx.h"
#include "fileheader/tests/HeaderFixtures.h"

namespace kx::test {
namespace {

// Answers the export's questions from plain fields that a test sets beforehand, and records what
// the export tells its host, so a run needs no window or dialog.
struct ExportHost : ICsvExportHost {
    std::wstring path;
    // As the tests use them, wave kind 1 is the Y-T export, 2 the X-Y window that is refused and 3
    // the FFT export; tab 5 has cursor lines and tab 1 has none.
    int32_t waveKind = 1, tabType = 5;
    stExportCursorTexts cursors;
    std::vector<stExportChannelRow> rows;
    stExportFftSettings fft;
    double cursorA = 10.0, cursorB = 30.0;
    bool captureAsked = false;
    std::vector<int32_t> messages;
    std::vector<std::wstring> recent;

    // An empty path makes the answer false, so a test must set a path to get a file written.
    bool AskSavePath(std::wstring& p) override {
        p = path;
        return !path.empty();
    }
    int32_t GetWaveKind() override { return waveKind; }
    int32_t GetTabType() override { return tabType; }
    bool GetCursorTexts(stExportCursorTexts& t) override {
        t = cursors;
        return true;
    }
    std::vector<stExportChannelRow> BuildChannelRows() override { return rows; }
    bool GetFftSettings(stExportFftSettings& s, double& a, double& b) override {
        s = fft;
        a = cursorA;
        b = cursorB;
        return true;
    }
    // Notes the request and delivers nothing. The test has to pass the captured block to
    // WriteAnalysisCsv itself.
    void RequestFftCapture() override { captureAsked = true; }
    void AddRecentFile(const std::wstring& p) override { recent.push_back(p); }
    void ShowProgress(bool) override {}
    void ShowMessage(int32_t id) override { messages.push_back(id); }
    // A fixed clock makes the date line predictable, and the one-digit hour, minute and second
    // show whether the export pads them with zeros.
    stSystemTime Now() override {
        stSystemTime t{};
        t.year = 2026;
        t.month = 12;
        t.day = 18;
        t.hour = 9;
        t.minute = 8;
        t.second = 7;
        return t;
    }
};

// Splits the file at line feeds and drops a carriage return before them. A last line without a
// line feed still counts, while a line feed at the very end adds no empty line.
std::vector<std::string> Lines(const std::wstring& path) {
    const std::string bytes = ReadBytes(path);
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

struct ExportFixture : ::testing::Test {
    TempFolder temp;
    ExportHost host;
    void SetUp() override {
        host.path = temp.File(L"result.CSV");
        host.cursors.absolute[0] = "2026/12/18 09:00:00.000";
        host.cursors.absolute[1] = "2026/12/18 09:00:01.500";
        host.cursors.relative[0] = "00:00:00.000";
        host.cursors.relative[1] = "00:00:01.500";
        // The distance between the two absolute times above, 1.5 seconds in microseconds. The
        // export derives the frequency on its difference line from it.
        host.cursors.deltaMicros = 1500000;
        // Eight settings and nine values, the last being the unit, make the 17 fields that the
        // caption line has to match.
        host.rows.push_back({{"CH1", "Temp", "AMP", "DC", "1V", "Off", "Off", "10ms"},
                             {"0.100", "0.200", "0.100", "0.300", "-0.100", "0.050", "0.400", "0.120", "V"}});
        // A row with empty settings and starred values: the empty fields have to stay in place, or
        // the later ones would move under the wrong captions.
        host.rows.push_back(
            {{"L1", "", "LP", "", "", "", "", "10ms"},
             {"H", "L", "*******", "*******", "*******", "*******", "*******", "*******", ""}});
    }
};

TEST_F(ExportFixture, YtExportWritesTheBlocksAndReadsBack) {
    struct Case {
        char sep;
        int decimal;
        int tabType;
    };
    // Decimal 1 is the point and 2 the comma. The comma is paired with a semicolon here, so a
    // decimal mark cannot be taken for a separator.
    for (const Case c : {Case{',', 1, 5}, Case{';', 2, 5}, Case{'\t', 1, 1}}) {
        SCOPED_TRACE(std::string(1, c.sep) + " tab " + std::to_string(c.tabType));
        host.tabType = c.tabType;
        CCsvExportCtrl ctrl(&host, c.sep, c.decimal, false);
        ASSERT_EQ(ctrl.Run(), 1);
        // Message 1128 follows a finished export; the failure test below expects 1129.
        EXPECT_EQ(host.messages.back(), 1128);
        const std::vector<std::string> lines = Lines(host.path);
        const std::string s(1, c.sep);
        EXPECT_EQ(lines[0], "Vendor" + s + "VELTRANO Corporation");
        // The decimal mark reaches even the version number, which becomes 2,72 with the comma.
        EXPECT_EQ(lines[2],
                  c.decimal == 2 ? "Version" + s + "\"Ver2,72\"" + s + "\"Rev1\""
                                 : "Version" + s + "\"Ver2.72\"" + s + "\"Rev1\"");
        EXPECT_EQ(lines[3], "Date/Time" + s + "2026-12-18" + s + "09:08:07");
        stAnalysisCsv back;
        ASSERT_TRUE(ReadAnalysisCsv(host.path, c.sep, back));
        ASSERT_EQ(back.channels.size(), 2u);
        for (size_t r = 0; r < 2; ++r) {
            // The row is expected back exactly as the host gave it, settings first and then
            // values, in all three cases. The channel values keep their points even when the
            // decimal mark is the comma.
            std::vector<std::string> expected = host.rows[r].settings;
            expected.insert(expected.end(), host.rows[r].values.begin(), host.rows[r].values.end());
            EXPECT_EQ(back.channels[r], expected);
        }
        ASSERT_EQ(back.channelCaptions.size(), 17u);
        EXPECT_EQ(back.channelCaptions[8], "Cursor A") << "the caption line keeps its points";
        if (c.tabType == 5) {
            ASSERT_EQ(back.cursors.size(), 3u);
            // The absolute time is split at its blank into date and time, and the relative time at
            // its point: 00:00:00.000 becomes 00:00:00 and 000.
            EXPECT_EQ(back.cursors[0],
                      (std::vector<std::string>{"CursorA", "2026/12/18", "09:00:00.000", "00:00:00", "000"}));
            ASSERT_EQ(back.cursors[2].size(), 6u);
            EXPECT_EQ(back.cursors[2][0], "CursorB-A");
            // One over 1.5 seconds is 0.666667 Hz. Unlike the clock times, this number follows the
            // chosen decimal mark.
            EXPECT_EQ(back.cursors[2][5], c.decimal == 2 ? "0,666667 Hz" : "0.666667 Hz");
        } else {
            EXPECT_TRUE(back.cursors.empty()) << "a live tab has no cursor lines";
        }
    }
}

TEST_F(ExportFixture, AFailedExportKeepsTheUsersFile) {
    WriteBytes(host.path, "keep me");
    struct Case {
        const char* what;
        int32_t wave;
        std::wstring name;
    };
    for (const Case& c : {Case{"no tab", 0, L"result.CSV"},
                          Case{"X-Y window", 2, L"result.CSV"},
                          Case{"not a data-file name", 1, L"result.TXT"}}) {
        SCOPED_TRACE(c.what);
        host.waveKind = c.wave;
        host.path = temp.File(c.name);
        // The third case uses another name, so its file has to be put there first. For the other
        // two the content written before the loop must survive.
        if (c.name != L"result.CSV") WriteBytes(host.path, "keep me");
        CCsvExportCtrl ctrl(&host, ',', 1, false);
        EXPECT_EQ(ctrl.Run(), 0);
        EXPECT_EQ(host.messages.back(), 1129);
        EXPECT_EQ(ReadBytes(host.path), "keep me");
    }
    std::vector<DirEntry> entries;
    ASSERT_TRUE(ListFolder(temp.Path(), entries));
    // The two are result.CSV and result.TXT; a temporary file left by a failed run would make a
    // third.
    EXPECT_EQ(entries.size(), 2u) << "no partial file beside them";
}

TEST_F(ExportFixture, FftExportListsPeaksAndPointsBetweenTheCursors) {
    host.waveKind = 3;
    host.fft.frequency = "100Hz";
    host.fft.function = "Linear";
    host.fft.counts = "1k";
    host.fft.window = "Hanning";
    host.fft.averageMode = "Off";
    host.fft.averageCount = 4;
    host.fft.frequencyRange = 10000;  // 100 Hz
    // Traces 0 and 2 are in use and 1 and 3 are left out, so the output must keep a gap between
    // them.
    host.fft.traces[0] = {true, 0, 0, 0, 1, "Off", "On", "DC", "DC", "1V", "1V", "Off", "Off"};
    host.fft.traces[2] = {true, 1, 2, 1, 3, "On", "Off", "DC", "DC", "2V", "2V", "Off", "Off"};
    CCsvExportCtrl ctrl(&host, ',', 1, false);
    // For an FFT the run returns success after asking for the capture. The file is written later,
    // when WriteAnalysisCsv receives the block.
    ASSERT_EQ(ctrl.Run(), 1);
    EXPECT_TRUE(host.captureAsked);
    EXPECT_FALSE(Exists(host.path)) << "written only with the capture";

    stFftCaptureBlock block;
    block.points = 11;  // 0, 10, ..., 100 Hz
    // Cursor A lies above cursor B on purpose of the check below: the points between them must
    // come out the same whichever is higher.
    block.cursorA = 30.0;
    block.cursorB = 10.0;
    block.traceFlags[0] = block.traceFlags[2] = 1;
    for (int t : {0, 2}) {
        block.amplitudes[t].resize(11);
        // The value tells trace and point apart: trace 2 at point 1 holds 201.
        for (int i = 0; i < 11; ++i) block.amplitudes[t][static_cast<size_t>(i)] = t * 100 + i;
        // Peak k has amplitude 1.5 * k at 1250 * (k + 1) Hz, and peak 3 is marked invalid.
        for (int k = 0; k < 10; ++k) block.peaks[t][k] = {1.5 * k, 1250.0 * (k + 1), k == 3 ? 0 : 1};
    }
    block.overAll[0] = 1.25;
    block.overAll[2] = 2.5;
    ASSERT_EQ(ctrl.WriteAnalysisCsv(&block), 1);
    stAnalysisCsv back;
    ASSERT_TRUE(ReadAnalysisCsv(host.path, ',', back));
    ASSERT_GE(back.fftSettings.size(), 13u);
    // Traces are numbered from one, and the unused second one leaves an empty field so that trace
    // 3 keeps its column.
    EXPECT_EQ(back.fftSettings[5], (std::vector<std::string>{"FFT CH", "1", "", "3"}));
    // Indexes from zero are shown from one: unit 1 with channels 2 and 3 in the trace settings
    // becomes CH2-3 and CH2-4.
    EXPECT_EQ(back.fftSettings[6], (std::vector<std::string>{"CH A/B", "CH1-1", "CH1-2", "CH2-3", "CH2-4"}));
    EXPECT_EQ(back.overAll, (std::vector<std::string>{"", "1.250", "", "2.500"}));
    ASSERT_EQ(back.peaks.size(), 10u);
    // The frequency comes before the amplitude, although the block holds them the other way round.
    EXPECT_EQ(back.peaks[0], (std::vector<std::string>{"1", "1.250k", "0.000", "1.250k", "0.000"}));
    EXPECT_EQ(back.peaks[3], (std::vector<std::string>{"4", " ", " ", " ", " "})) << "an invalid peak";
    ASSERT_EQ(back.points.size(), 3u);  // 10, 20 and 30 Hz
    // Point numbers start at one, so 10 Hz at index 1 is point 2. The blank after the number
    // stands where a prefix such as k or m would be.
    EXPECT_EQ(back.points[0], (std::vector<std::string>{"2", "10.000 ", "1.000", "10.000 ", "201.000"}));

    // Periods on the X axis: downwards from the last point, never the first two.
    host.fft.xAxisKind = 2;
    CCsvExportCtrl periods(&host, ',', 1, false);
    ASSERT_EQ(periods.Run(), 1);
    block.cursorA = 0.0;
    block.cursorB = 100.0;
    const std::vector<std::vector<std::string>> rows = periods.BuildPointRows(block);
    // Eleven points without the first two leave nine, from index 10 down to index 2, which are
    // numbered 11 to 3.
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows.front()[0], "11");
    EXPECT_EQ(rows.back()[0], "3");
    // The last point is 100 Hz, whose period is 10 milliseconds.
    EXPECT_EQ(rows.front()[1], "10.000m");
}

TEST(ExportSiValue, ScalesIntoOneToAThousand) {
    EXPECT_EQ(FormatExportSiValue(1250), "1.250k");
    // A value that needs no prefix gets a blank in its place. For negative numbers the size
    // without the sign decides, so -2500000 becomes -2.500M.
    EXPECT_EQ(FormatExportSiValue(50), "50.000 ");
    EXPECT_EQ(FormatExportSiValue(0.0025), "2.500m");
    EXPECT_EQ(FormatExportSiValue(-2500000), "-2.500M");
}

TEST(CsvConfigPage, ChoicesTakeEffectAtOnceAndCommaTwiceCannotClose) {
    CCsvProgramSettings keep(4, 1);
    CMemoryDialogControls controls;
    for (int id : {1657, 1658, 1660, 1663, 1665}) controls.AddControl(id, ControlKind::Radio);
    for (int id : {1656, 1655}) controls.AddControl(id, ControlKind::Static);
    controls.AddControl(1, ControlKind::Button);
    AppSettingsRecord record;
    // The text lookup returns the number it was asked for, so the title and caption checks show
    // which text was requested.
    CDlgCsvConfig page(controls, &record, [](int id) { return L"text" + std::to_wstring(id); });
    page.OnInitDialog();
    EXPECT_EQ(page.GetTitle(), L"text237");
    EXPECT_EQ(controls.GetText(1665), L"text163");
    EXPECT_TRUE(controls.IsChecked(1663)) << "separator 4 on entry: Tab";
    EXPECT_TRUE(controls.IsChecked(1657));

    struct Step {
        int click;
        int separator, decimal;
        bool closable;
    };
    // The steps build on one another. The second leaves separator 2 together with decimal mark 2,
    // both the comma, and the button is disabled; the third changes the separator and the fourth
    // the decimal mark, and both leave it enabled.
    const Step steps[] = {{1660, 2, 1, true}, {1658, 2, 2, false}, {1665, 3, 2, true}, {1657, 3, 1, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.click);
        ASSERT_TRUE(page.OnClicked(s.click));
        EXPECT_EQ(g_nCsvDelimiter.load(), s.separator);
        EXPECT_EQ(g_nDecimalMark.load(), s.decimal);
        EXPECT_EQ(record.CsvDelimiter, s.separator == 4 ? 0 : s.separator);
        EXPECT_EQ(controls.IsEnabled(1), s.closable);
        EXPECT_TRUE(controls.IsChecked(s.click));
    }
    // Control 1656 is a static text and not a choice, so a click on it is reported as not handled.
    EXPECT_FALSE(page.OnClicked(1656));
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The spreadsheet application's calls, recorded; the cells it was given kept by cell name.
struct RecordingExcel : IExcelAutomation {
    // Not owned: the list belongs to the fixture, so it can still be read after this object has
    // been replaced or destroyed.
    std::vector<std::string>* calls;
    bool installed = true, attach = true;
    int failPuts = 0;  // puts that fail before one succeeds
    std::vector<std::vector<std::wstring>> texts;
    std::vector<std::vector<double>> numbers;
    explicit RecordingExcel(std::vector<std::string>* c) : calls(c) {}
    // Narrows character by character, which is enough for the plain ASCII names and cell
    // references used here.
    static std::string N(const std::wstring& w) { return std::string(w.begin(), w.end()); }
    bool FindApplication() override { return installed; }
    bool AttachOrCreate(bool& started) override {
        started = true;
        return attach;
    }
    bool OpenWorkbook(const std::wstring& path, const std::wstring& sheet) override {
        calls->push_back("Open " + N(GetFileNamePart(path)) + " " + N(sheet));
        return true;
    }
    bool PutTexts(const std::wstring& from, const std::wstring& to,
                  const std::vector<std::vector<std::wstring>>& cells) override {
        // A failed put returns before it is recorded, so the call list shows just the attempts
        // that succeeded. Only PutTexts counts the failures down.
        if (failPuts > 0) {
            --failPuts;
            return false;
        }
        calls->push_back("Texts " + N(from) + ":" + N(to));
        texts = cells;
        return true;
    }
    bool PutNumbers(const std::wstring& from, const std::wstring& to,
                    const std::vector<std::vector<double>>& cells) override {
        calls->push_back("Numbers " + N(from) + ":" + N(to));
        numbers = cells;
        return true;
    }
    bool NewSheetFromTemplate(const std::wstring&, const std::wstring&) override {
        calls->push_back("NewSheetFromTemplate");
        return true;
    }
    bool AddSheet() override {
        calls->push_back("AddSheet");
        return true;
    }
    void Release() override { calls->push_back("Release"); }
};

struct ExcelFixture : ::testing::Test {
    TempFolder temp;
    std::vector<std::string> calls;
    std::vector<std::wstring> reports;
    ParamPtr settings = Make(MakeInfo(4, {{8}}, 10));
    // Points into the object that out owns, so it is valid only until out is replaced or
    // destroyed; SetUp sets both together.
    RecordingExcel* excel = nullptr;
    // Declared last and so destroyed first, while the lists that the recorder and the report
    // callback write to still exist.
    std::unique_ptr<CExcelEx> out;
    // Also called from inside a test to start again with a new output object. The call and report
    // lists are not emptied here, so a test that counts entries clears them itself.
    void SetUp() override {
        auto automation = std::make_unique<RecordingExcel>(&calls);
        excel = automation.get();
        out = std::make_unique<CExcelEx>(std::move(automation),
                                         [this](const std::wstring& t) { reports.push_back(t); });
        stDeviceSetting& rec = *settings->GetRecord();
        rec.currentDriveType = 4;
        rec.excel.Template = temp.File(L"Book.xlt");
        rec.excel.Sheet = L"Data";
        // Row counts from one and column from zero, so 5 and 0 name cell A5.
        rec.excel.Row = 5;
        rec.excel.Col = 0;
        WriteBytes(rec.excel.Template, "template");
    }
};

TEST_F(ExcelFixture, BlocksOfLinesGoIntoConsecutiveRows) {
    ASSERT_EQ(out->Open(settings.get()), 1);
    ASSERT_TRUE(out->IsOpen());
    EXPECT_EQ(calls.front(), "Open Book.xlt Data");
    const std::wstring line = L"1,2024-05-01,12:00:00,250,+1.234,LLHH,BURN,++++\r\n";
    // The sample line fixes the layout for the whole block: three text fields go to columns A to C
    // and five number fields to D to H.
    ASSERT_EQ(out->PrepareArrays(100, line), 1);
    for (int r = 0; r < 100; ++r) ASSERT_EQ(out->FillRow(r, line), 1);
    ASSERT_EQ(out->WriteCells(), 1);
    EXPECT_EQ(calls[1], "Texts A5:C104");
    EXPECT_EQ(calls[2], "Numbers D5:H104");
    // The block took rows 5 to 104, so the next one starts at 105.
    EXPECT_EQ(out->GetRow(), 105);
    EXPECT_EQ(excel->texts[0], (std::vector<std::wstring>{L"1", L"2024-05-01", L"12:00:00"}));
    // LLHH is read with its first letter as the lowest bit, L as 0 and H as 1: 4 + 8 = 12. BURN
    // and ++++ are not numbers and go in as 32765 and 32764.
    EXPECT_EQ(excel->numbers[99], (std::vector<double>{250, 1.234, 12, 32765, 32764}));

    // Another separator and a decimal comma: still one cell per field.
    out->SetSeparators(L';', L',');
    ASSERT_EQ(out->PrepareArrays(1, L"2;2024-05-01;12:00:01;251;-0,5\r\n"), 1);
    ASSERT_EQ(out->FillRow(0, L"2;2024-05-01;12:00:01;251;-0,5\r\n"), 1);
    ASSERT_EQ(out->WriteCells(), 1);
    EXPECT_EQ(calls.back(), "Numbers D105:E105");
    EXPECT_EQ(excel->numbers[0][1], -0.5);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ExcelFixture, FailuresAreReportedOnceAndEndTheOutput) {
    // Not installed: nothing is written, and the user is told.
    excel->installed = false;
    // Open returns 1 although no output is open, so the return value alone does not tell whether
    // cells can be written; IsOpen does.
    EXPECT_EQ(out->Open(settings.get()), 1);
    EXPECT_FALSE(out->IsOpen());
    EXPECT_FALSE(out->IsAvailable());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(out->WriteCells(), 0);

    reports.clear();
    calls.clear();
    SetUp();
    ASSERT_EQ(out->Open(settings.get()), 1);
    excel->failPuts = 3;  // three failed attempts, the fourth succeeds
    out->PrepareArrays(1, L"1,a,b,2\r\n");
    out->FillRow(0, L"1,a,b,2\r\n");
    EXPECT_EQ(out->WriteCells(), 1);
    EXPECT_TRUE(reports.empty());
    // A write makes four attempts in all, so three failures stay unnoticed while a fourth ends the
    // output.
    excel->failPuts = 4;
    out->PrepareArrays(1, L"1,a,b,2\r\n");
    out->FillRow(0, L"1,a,b,2\r\n");
    EXPECT_EQ(out->WriteCells(), 0);
    EXPECT_EQ(reports, std::vector<std::wstring>{L"Direct Excel Error!"});
    // The failure is kept: the calls after it return 0 without another attempt or a second report.
    EXPECT_TRUE(out->HasFailed());
    EXPECT_EQ(out->PrepareArrays(1, L"1,a,b,2\r\n"), 0) << "no more output for this recording";
    EXPECT_EQ(out->AddSheet(), 0);

    // A missing template or a drive without spreadsheet output.
    SetUp();
    settings->GetRecord()->excel.Template = temp.File(L"none.xlt");
    // A missing template makes Open return 0, whereas a drive type without spreadsheet output,
    // below, counts as success with nothing opened.
    EXPECT_EQ(out->Open(settings.get()), 0);
    SetUp();
    settings->GetRecord()->currentDriveType = 2;
    EXPECT_EQ(out->Open(settings.get()), 1);
    EXPECT_FALSE(out->IsOpen());
}

// There are 26 names of one letter and 26 * 26 = 676 of two, so the last valid index is 701. An
// index outside 0 to 701 gives an empty name.
TEST(ExcelColumns, NamesRunFromAToZz) {
    const std::pair<int, const wchar_t*> names[] = {{0, L"A"},
                                                    {25, L"Z"},
                                                    {26, L"AA"},
                                                    {27, L"AB"},
                                                    {51, L"AZ"},
                                                    {52, L"BA"},
                                                    {701, L"ZZ"},
                                                    {702, L""},
                                                    {-1, L""}};
    for (const auto& n : names) EXPECT_EQ(ExcelColumnName(n.first), n.second) << n.first;
}

}  // namespace
}  // namespace kx::test
