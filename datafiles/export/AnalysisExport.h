// The analysis-result CSV export of the main view: what the active display window shows (a
// Y-T window's channels between the cursors with their statistics, or an FFT window's settings,
// over-all values, peak list and spectrum points between the FFT cursors) as CSV lines, written
// in one go. What the tabs, cursors and FFT drawing hold comes through kx::ICsvExportHost (the
// view's adapter); the lines are built here.
//
// The file chosen is replaced only by a complete export: the lines are written beside it and
// take its name at the end, so a failed export leaves the user's file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/TimeRecords.h"

class CSettingParam;

namespace kx {

// One channel row of the Y-T table: the eight setting fields ("CH" to "Sampling Interval")
// and the nine value fields (A, B, B-A, max, min, average, peak-to-peak, RMS, unit).
struct stExportChannelRow {
    std::vector<std::string> settings;
    std::vector<std::string> values;
};

// The cursor block of a file tab: each cursor's absolute text ("date time") and elapsed text
// ("before.after"), and the time between them.
struct stExportCursorTexts {
    std::string absolute[2];
    std::string relative[2];
    int64_t deltaMicros = 0;
};

// The FFT settings lines' texts, from the vocabulary tables of the unit and the FFT record.
struct stExportFftTrace {
    bool active = false;
    int32_t unitA = 0, channelA = 0, unitB = 0, channelB = 0;  // numbers from 0
    std::string rms, parzen;                                   // Off/On texts
    std::string inputA, inputB, rangeA, rangeB, filterA, filterB;
};
struct stExportFftSettings {
    std::string frequency, function, counts, window, averageMode;
    int32_t averageCount = 0;
    int32_t xAxisKind = 0;      // 2 and 3 show periods
    double frequencyRange = 0;  // the frequency-range row's value in hundredths of a hertz
    stExportFftTrace traces[4];
};

// The spectra the FFT drawing captured for the export.
struct stExportPeak {
    double amplitude = 0, frequency = 0;
    int32_t valid = 0;
};
struct stFftCaptureBlock {
    int32_t window = -1, tab = -1, posted = 0, points = 0;
    double cursorA = -1.0, cursorB = -1.0;
    int32_t traceFlags[4] = {0, 0, 0, 0};
    std::vector<double> amplitudes[4];
    double overAll[4] = {0, 0, 0, 0};
    stExportPeak peaks[4][10];
};

class ICsvExportHost {
public:
    virtual ~ICsvExportHost() = default;
    // The save dialog (default name "CSVExport", extension CSV); false when cancelled.
    virtual bool AskSavePath(std::wstring& path) = 0;
    // Wave kind of the active window's selected tab (1 Y-T, 2 X-Y, 3 FFT; 0 none) and its type.
    virtual int32_t GetWaveKind() = 0;
    virtual int32_t GetTabType() = 0;
    virtual bool GetCursorTexts(stExportCursorTexts& texts) = 0;
    virtual std::vector<stExportChannelRow> BuildChannelRows() = 0;
    // The FFT settings texts; false without settings or FFT record.
    virtual bool GetFftSettings(stExportFftSettings& settings, double& cursorA, double& cursorB) = 0;
    // Asks the FFT drawing for a capture; the view calls WriteAnalysisCsv with it later.
    virtual void RequestFftCapture() = 0;
    virtual void AddRecentFile(const std::wstring& path) = 0;
    virtual void ShowProgress(bool shown) = 0;
    // An OK box with the language text of the id.
    virtual void ShowMessage(int32_t textId) = 0;
    virtual stSystemTime Now() = 0;
};

// The line builders, in the separator and decimal mark of the export and the language of its
// captions. Every line ends with "\n".
class CAnalysisExportLines {
public:
    CAnalysisExportLines(char separator, int32_t decimalCode, bool japanese)
        : m_sep(separator), m_decimalComma(decimalCode == 2), m_japanese(japanese) {}
    void AddExportVersionLines(std::vector<std::string>& lines, const stSystemTime& now) const;
    void AddExportCursorLines(std::vector<std::string>& lines, const stExportCursorTexts& cursors) const;
    void AddExportChannelTable(std::vector<std::string>& lines,
                               const std::vector<stExportChannelRow>& rows) const;
    bool AddExportFftSettings(std::vector<std::string>& lines, const stExportFftSettings& fft, double cursorA,
                              double cursorB) const;
    void AddExportOverAll(std::vector<std::string>& lines, const stExportFftSettings& fft,
                          const stFftCaptureBlock& block) const;
    void AddExportTable(std::vector<std::string>& lines, const std::vector<std::vector<std::string>>& rows,
                        int32_t xAxisKind) const;

    // The caption in the file's code page.
    std::string Caption(const wchar_t* english, const wchar_t* japanese) const;

private:
    std::string Comma(std::string line) const;
    char m_sep;
    bool m_decimalComma;
    bool m_japanese;
};

// "1.250k", "50.000 ": the value scaled into [1, 1000) with its SI letter, 3 decimals.
std::string FormatExportSiValue(double value);

// What a written export holds, read back by its blocks (the round trip of the tests and of
// tools that load results).
struct stAnalysisCsv {
    std::vector<std::vector<std::string>> version;  // the fields of the version lines
    std::vector<std::vector<std::string>> cursors;  // the cursor block's lines
    std::vector<std::string> channelCaptions;
    std::vector<std::vector<std::string>> channels;  // one row per channel
    std::vector<std::vector<std::string>> fftSettings;
    std::vector<std::string> overAll;
    std::vector<std::vector<std::string>> peaks;
    std::vector<std::vector<std::string>> points;
};
bool ReadAnalysisCsv(const std::wstring& path, char separator, stAnalysisCsv& out);

}  // namespace kx

class CCsvExportCtrl {
public:
    CCsvExportCtrl(kx::ICsvExportHost* host, char separator, int32_t decimalCode, bool japanese);

    // The whole command: file, target, lines, file written (Y-T), or the capture asked for
    // (FFT; 1 while the view owes WriteAnalysisCsv). 1 written or pending, 0 not written.
    int Run();
    int SelectFile();
    int CollectTarget();
    int PrepareBetweenCursors();
    int PreparePeakList();
    // Finishes an FFT export with the view's capture.
    int WriteAnalysisCsv(const kx::stFftCaptureBlock* block);
    void ReportResult(int ok);

    std::vector<std::vector<std::string>> BuildPeakRows(const kx::stFftCaptureBlock& block) const;
    std::vector<std::vector<std::string>> BuildPointRows(const kx::stFftCaptureBlock& block) const;
    const std::vector<std::string>& GetLines() const { return m_lines; }
    // Run left an FFT export waiting for the view's capture (WriteAnalysisCsv finishes it).
    bool IsWaitingForCapture() const { return m_waiting; }
    const std::wstring& GetPath() const { return m_path; }

private:
    // The lines into a file beside the chosen one, which takes its name when complete.
    int WriteLines();

    kx::ICsvExportHost* m_host;
    kx::CAnalysisExportLines m_builder;
    std::wstring m_path;
    int32_t m_waveKind = 0;
    int32_t m_tabType = -1;
    kx::stExportFftSettings m_fft;
    std::vector<std::string> m_lines;
    bool m_waiting = false;
};
