/*
 * Builds the analysis CSV as a list of text lines, writes it through a temporary file, and can
 * read such a file back into its blocks. CCsvExportCtrl::Run picks the path and the target, then
 * either writes a Y-T export at once or stores the FFT head lines and asks the host for a capture.
 * In the FFT case WriteAnalysisCsv continues the same m_lines later, using the settings kept in
 * m_fft. The line builders and ReadAnalysisCsv depend on each other: block titles, blank lines and
 * trailing separators written by the former steer the latter.
 */
#include "datafiles/export/AnalysisExport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwctype>

#include "core/util/FileIo.h"
#include "core/values/TimeText.h"
#include "core/values/Value.h"
#include "datafiles/DataFileExCsv.h"
#include "fileheader/AnsiCodec.h"
#include "platform/Text.h"

namespace kx {

namespace {

constexpr int32_t kExportTextDone = 1128;
constexpr int32_t kExportTextFailed = 1129;

std::string JoinFields(const std::vector<std::string>& fields, char sep) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += sep;
        line += fields[i];
    }
    return line;
}

// Gives at least one field even for an empty line, which lets ReadAnalysisCsv take f[0] without a
// check. Empty fields are kept: "a,,b" gives three fields, and a trailing separator gives an empty
// last one.
std::vector<std::string> SplitFields(const std::string& line, char sep) {
    std::vector<std::string> fields;
    size_t at = 0;
    for (;;) {
        const size_t end = line.find(sep, at);
        fields.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return fields;
}

// Splits at the first `mark`: before and after it (the mark kept in front of `after` when asked).
void SplitAt(const std::string& text, char mark, bool keepMark, std::string& before, std::string& after) {
    // Text without the mark goes whole into after and leaves before empty, so a cursor row still
    // gets both of its columns.
    const size_t at = text.find(mark);
    if (at == std::string::npos) {
        before.clear();
        after = text;
        return;
    }
    before = text.substr(0, at);
    after = text.substr(keepMark ? at : at + 1);
}

}  // namespace

std::string FormatExportSiValue(double value) {
    // The prefix is picked from the magnitude alone and the sign put back when printing, so -1250
    // becomes "-1.250k".
    double x = std::fabs(value);
    const int32_t index = PickSiPrefix(x);
    static const char kLetters[] = "num kMG";
    // Index 3 is the blank for unscaled values, with n, u, m below it and k, M, G above. An index
    // outside 0 to 6 also prints a blank instead of reading past the letters.
    const char letter = index >= 0 && index < 7 ? kLetters[index] : ' ';
    char text[64];
    std::snprintf(text, sizeof text, "%.3f%c", value < 0 ? -x : x, letter);
    return text;
}

std::string CAnalysisExportLines::Caption(const wchar_t* english, const wchar_t* japanese) const {
    std::string out;
    SystemAnsiCodec().AppendAnsi(m_japanese ? japanese : english, out);
    return out;
}

// Replaces every period in the text, not just those inside numbers, so callers pass only the lines
// or fields where that is wanted. With a decimal point as the mark the text comes back unchanged.
std::string CAnalysisExportLines::Comma(std::string line) const {
    if (m_decimalComma) std::replace(line.begin(), line.end(), '.', ',');
    return line;
}

void CAnalysisExportLines::AddExportVersionLines(std::vector<std::string>& lines,
                                                 const stSystemTime& t) const {
    lines.push_back(Caption(L"Vendor", L"ベンダ") + m_sep + "VELTRANO Corporation\n");
    lines.push_back(Caption(L"Model", L"モデル") + m_sep + "\"Tessaview\"\n");
    lines.push_back(Comma(Caption(L"Version", L"バージョン") + m_sep + "\"Ver2.72\"" + m_sep + "\"Rev1\"") +
                    "\n");
    // Date and time are joined by the separator and therefore land in two columns.
    lines.push_back(
        Caption(L"Date/Time", L"日付時刻") + m_sep +
        FormatA(
            "%4d-%02d-%02d%c%02d:%02d:%02d\n", t.year, t.month, t.day, m_sep, t.hour, t.minute, t.second));
    // The blank line is what ends the version block for ReadAnalysisCsv; without it the lines that
    // follow would be counted as version lines unless they carry a block title.
    lines.push_back("\n");
}

// Writes the caption row, then one row per cursor, then the difference row. The absolute text is
// cut at its first space into date and time columns. A cursor whose text has no space stops the
// rows there, and the difference row is left out too, since it needs both cursors.
void CAnalysisExportLines::AddExportCursorLines(std::vector<std::string>& lines,
                                                const stExportCursorTexts& cursors) const {
    lines.push_back(Caption(L"Cursor Time", L"カーソル時間") + m_sep + Caption(L"Absolute", L"絶対時刻") +
                    m_sep + m_sep + Caption(L"Relative", L"相対時間") + "\n");
    const std::string cursor = Caption(L"Cursor", L"カーソル");
    bool complete = true;
    for (int c = 0; c < 2 && complete; ++c) {
        const std::string& absolute = cursors.absolute[c];
        const size_t space = absolute.find(' ');
        if (space == std::string::npos) {
            complete = false;
            break;
        }
        std::string before, after;
        SplitAt(cursors.relative[c], '.', false, before, after);
        lines.push_back(cursor + (c == 0 ? "A" : "B") + m_sep + absolute.substr(0, space) + m_sep +
                        absolute.substr(space + 1) + m_sep + before + m_sep + after + "\n");
    }
    if (complete) {
        const std::string delta = WideToAscii(FormatElapsedMicros(cursors.deltaMicros));
        std::string first, second;
        const size_t dot = delta.find('.');
        if (dot == std::string::npos) {
            first = delta;
            second = "000 000";
        } else {
            first = delta.substr(0, dot);
            second = delta.substr(dot);
        }
        // The frequency is the reciprocal of the distance in microseconds, whichever cursor comes
        // first: 20000 or -20000 gives 1000000 / 20000 = 50.000000 Hz. Cursors at the same time
        // give 0 Hz rather than a division by zero.
        const int64_t magnitude = cursors.deltaMicros < 0 ? -cursors.deltaMicros : cursors.deltaMicros;
        const std::string frequency =
            Comma(FormatA("%lf Hz", magnitude == 0 ? 0.0 : 1000000.0 / static_cast<double>(magnitude)));
        lines.push_back(cursor + "B-A" + m_sep + m_sep + m_sep + first + m_sep + second + m_sep + frequency +
                        "\n");
    }
    lines.push_back("\n");
}

// Each caption and field is followed by a separator, so these lines end in an empty field that
// ReadAnalysisCsv drops again. The "CH" caption is the same in both languages, and the reader
// finds the table by it.
void CAnalysisExportLines::AddExportChannelTable(std::vector<std::string>& lines,
                                                 const std::vector<stExportChannelRow>& rows) const {
    const std::string captions[] = {
        "CH",
        Caption(L"SignalName", L"信号名"),
        Caption(L"Amp", L"アンプ"),
        Caption(L"Input", L"入力"),
        Caption(L"Range", L"レンジ"),
        Caption(L"Filter", L"フィルタ"),
        Caption(L"Scaling", L"スケーリング"),
        Caption(L"Sampling Interval", L"サンプリング間隔"),
        Caption(L"Cursor A", L"カーソル A"),
        Caption(L"Cursor B", L"カーソル B"),
        Caption(L"Cursor B-A", L"カーソル B-A"),
        Caption(L"Max", L"最大値"),
        Caption(L"Min", L"最小値"),
        Caption(L"Ave", L"平均値"),
        Caption(L"Peak", L"ピーク値"),
        Caption(L"RMS", L"実効値"),
        Caption(L"Unit", L"単位"),
    };
    std::string head;
    for (const std::string& c : captions) head += c + m_sep;
    lines.push_back(head + "\n");
    for (const stExportChannelRow& row : rows) {
        // A row with neither settings nor values stands for nothing to show and leaves no line
        // behind.
        if (row.settings.empty() && row.values.empty()) continue;
        std::string line;
        for (const std::string& f : row.settings) line += f + m_sep;
        for (const std::string& f : row.values) line += f + m_sep;
        lines.push_back(line + "\n");
    }
}

// The lines come in three sorts: plain caption and text pairs, rows with one cell per active
// trace, and rows with an A and a B cell per active trace. The last two go through perTrace, which
// keeps their columns aligned.
bool CAnalysisExportLines::AddExportFftSettings(std::vector<std::string>& lines,
                                                const stExportFftSettings& fft, double cursorA,
                                                double cursorB) const {
    const char s = m_sep;
    lines.push_back(Caption(L"Frequency", L"解析周波数") + s + fft.frequency + "\n");
    lines.push_back(Caption(L"Function", L"解析機能") + s + fft.function + "\n");
    lines.push_back(Caption(L"Counts", L"解析点数") + s + fft.counts + "\n");
    lines.push_back(Caption(L"Window", L"窓関数") + s + fft.window + "\n");
    lines.push_back(Caption(L"Average Mode/Counts", L"平均化モード/回数") + s + fft.averageMode + s +
                    std::to_string(fft.averageCount) + Caption(L"", L"回") + "\n");
    // Every trace takes two columns: the first active one starts one column in.
    auto perTrace = [&](const std::string& head, auto field) {
        std::string line = head;
        bool first = true;
        for (int t = 0; t < 4; ++t) {
            if (!fft.traces[t].active) continue;
            line += field(t, first);
            first = false;
        }
        return line;
    };
    lines.push_back(perTrace("FFT CH",
                             [&](int t, bool first) {
                                 return (first ? std::string(1, s) : std::string(2, s)) +
                                        std::to_string(t + 1);
                             }) +
                    "\n");
    lines.push_back(
        perTrace(
            "CH A/B",
            [&](int t, bool) {
                // Unit and channel are stored from 0 and shown from 1, so unit 0, channel 2 prints
                // as "CH1-3".
                const stExportFftTrace& tr = fft.traces[t];
                return FormatA(
                    "%cCH%d-%d%cCH%d-%d", s, tr.unitA + 1, tr.channelA + 1, s, tr.unitB + 1, tr.channelB + 1);
            }) +
        "\n");
    lines.push_back(perTrace("RMS",
                             [&](int t, bool first) {
                                 return (first ? std::string(1, s) : std::string(2, s)) + fft.traces[t].rms;
                             }) +
                    "\n");
    lines.push_back(Comma(perTrace("Parzen",
                                   [&](int t, bool first) {
                                       return (first ? std::string(1, s) : std::string(2, s)) +
                                              fft.traces[t].parzen;
                                   })) +
                    "\n");
    lines.push_back(perTrace("Input",
                             [&](int t, bool) {
                                 return std::string(1, s) + fft.traces[t].inputA + s + fft.traces[t].inputB;
                             }) +
                    "\n");
    lines.push_back(Comma(perTrace("Range",
                                   [&](int t, bool) {
                                       return std::string(1, s) + fft.traces[t].rangeA + s +
                                              fft.traces[t].rangeB;
                                   })) +
                    "\n");
    lines.push_back(Comma(perTrace("Filter",
                                   [&](int t, bool) {
                                       return std::string(1, s) + fft.traces[t].filterA + s +
                                              fft.traces[t].filterB;
                                   })) +
                    "\n");
    // On a period axis the cursors are shown as 1/f in seconds: 50 Hz becomes 0.020000s. A
    // frequency of 0 has no period and is shown as 0.
    const bool period = fft.xAxisKind == 2 || fft.xAxisKind == 3;
    auto shown = [&](double f) { return period ? (f == 0 ? 0.0 : 1.0 / f) : f; };
    const char* unit = period ? "s" : "Hz";
    lines.push_back(
        Comma(FormatA("Cursor%ca:%f%s %cb:%f%s", s, shown(cursorA), unit, s, shown(cursorB), unit)) + "\n");
    return true;
}

// Columns follow the active traces of the settings, as in the FFT setting rows, not the trace
// flags of the block. The row has no caption, so its first cell is empty: two active traces give
// ",1.200,,3.400", and after reading back the values sit at indexes 1 and 3 of overAll.
void CAnalysisExportLines::AddExportOverAll(std::vector<std::string>& lines, const stExportFftSettings& fft,
                                            const stFftCaptureBlock& block) const {
    lines.push_back("\n");
    lines.push_back(Caption(L"Over All", L"オーバーオール") + "\n");
    std::string row;
    bool first = true;
    for (int t = 0; t < 4; ++t) {
        if (!fft.traces[t].active) continue;
        row += (first ? std::string(1, m_sep) : std::string(2, m_sep)) + FormatA("%.3f", block.overAll[t]);
        first = false;
    }
    lines.push_back(Comma(row) + "\n");
}

// Expects each row to hold a running number followed by two cells per trace, as BuildPeakRows and
// BuildPointRows make them.
void CAnalysisExportLines::AddExportTable(std::vector<std::string>& lines,
                                          const std::vector<std::vector<std::string>>& rows,
                                          int32_t xAxisKind) const {
    const bool period = xAxisKind == 2 || xAxisKind == 3;
    std::string head = Caption(L"No.", L"番号");
    // The number of column pairs comes from the first row: 5 cells make (5 - 1) / 2 = 2 pairs.
    // Without rows only the number caption is written.
    const size_t pairs = rows.empty() ? 0 : (rows[0].size() - 1) / 2;
    for (size_t p = 0; p < pairs; ++p)
        head += m_sep + (period ? Caption(L"Phase(s)", L"周期(s)") : Caption(L"Freq.(Hz)", L"周波数(Hz)")) +
                m_sep + Caption(L"Amp", L"振幅");
    lines.push_back(head + "\n");
    // The decimal mark is changed in the data rows only; the head above keeps the periods in "No."
    // and "Freq.(Hz)".
    for (const auto& row : rows) lines.push_back(Comma(JoinFields(row, m_sep)) + "\n");
}

// Walks the lines with the current block as its state and recognises blocks by their English
// titles. Returns false only when the file can't be read, and out is then left as it was.
bool ReadAnalysisCsv(const std::wstring& path, char sep, stAnalysisCsv& out) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find('\n', at);
        // A last line without a newline still counts, while a newline at the very end adds no
        // empty line, because the loop stops once at reaches the size.
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    out = stAnalysisCsv{};
    enum { kVersion, kCursor, kChannels, kFft, kOverAll, kPeaks, kPoints } block = kVersion;
    bool captionsNext = false;
    for (const std::string& line : lines) {
        std::vector<std::string> f = SplitFields(line, sep);
        const std::string& head = f[0];
        if (line.empty()) {
            // Only the version block is ended by a blank line; later blocks change at their
            // titles, so blank lines inside or between them are skipped.
            if (block == kVersion) block = kCursor;
            continue;
        }
        if (head == "Cursor Time") {
            block = kCursor;
            continue;
        }
        if (head == "CH") {
            block = kChannels;
            // Drops the empty field made by the separator that ends each channel table line.
            if (!f.empty() && f.back().empty()) f.pop_back();
            out.channelCaptions = f;
            continue;
        }
        // Unlike the other titles this line carries a value of its own, so it falls through and is
        // stored as the first FFT settings row.
        if (head == "Frequency") block = kFft;
        if (head == "Over All") {
            block = kOverAll;
            continue;
        }
        if (head == "Peak List") {
            block = kPeaks;
            // The line after a list title holds the column captions, and this flag makes the loop
            // skip exactly that one.
            captionsNext = true;
            continue;
        }
        if (head == "Data between cursor") {
            block = kPoints;
            captionsNext = true;
            continue;
        }
        if (captionsNext) {
            captionsNext = false;
            continue;
        }
        switch (block) {
            case kVersion:
                out.version.push_back(f);
                break;
            case kCursor:
                out.cursors.push_back(f);
                break;
            case kChannels:
                if (!f.empty() && f.back().empty()) f.pop_back();
                out.channels.push_back(f);
                break;
            case kFft:
                out.fftSettings.push_back(f);
                break;
            case kOverAll:
                out.overAll = f;
                break;
            case kPeaks:
                out.peaks.push_back(f);
                break;
            case kPoints:
                out.points.push_back(f);
                break;
        }
    }
    return true;
}

}  // namespace kx

// The host is kept as a plain pointer and must outlive the object, also while an FFT export waits
// for its capture. Lines are only ever added to m_lines, so one object serves one export.
CCsvExportCtrl::CCsvExportCtrl(kx::ICsvExportHost* host, char separator, int32_t decimalCode, bool japanese)
    : m_host(host), m_builder(separator, decimalCode, japanese) {
    m_lines.reserve(100);
}

int CCsvExportCtrl::SelectFile() {
    std::wstring path = L"CSVExport.CSV";
    if (!m_host->AskSavePath(path)) return 0;
    // The chosen file is kept until the export replaces it (WriteLines).
    m_path = path;
    m_host->AddRecentFile(path);
    return 1;
}

// Kind 0 means there is no tab to export, and the tab type is then not asked for.
int CCsvExportCtrl::CollectTarget() {
    m_waveKind = m_host->GetWaveKind();
    if (m_waveKind == 0) return 0;
    m_tabType = m_host->GetTabType();
    return 1;
}

void CCsvExportCtrl::ReportResult(int ok) {
    m_host->ShowMessage(ok == 1 ? kx::kExportTextDone : kx::kExportTextFailed);
}

int CCsvExportCtrl::PrepareBetweenCursors() {
    m_builder.AddExportVersionLines(m_lines, m_host->Now());
    // Only these tab types get a cursor block. When the host has no cursor texts the block is left
    // out and the export goes on without it.
    if (m_tabType == 5 || m_tabType == 6 || m_tabType == 9 || m_tabType == 10) {
        kx::stExportCursorTexts cursors;
        if (m_host->GetCursorTexts(cursors)) m_builder.AddExportCursorLines(m_lines, cursors);
    }
    m_builder.AddExportChannelTable(m_lines, m_host->BuildChannelRows());
    return 1;
}

// First half of an FFT export. Both checks come before any line is added, so settings that are
// missing or have no active trace leave m_lines untouched. The capture is requested last because
// WriteAnalysisCsv appends to the lines built here.
int CCsvExportCtrl::PreparePeakList() {
    double a = -1.0, b = -1.0;
    if (!m_host->GetFftSettings(m_fft, a, b)) return 0;
    if (std::none_of(
            std::begin(m_fft.traces), std::end(m_fft.traces), [](const auto& t) { return t.active; }))
        return 0;
    m_builder.AddExportVersionLines(m_lines, m_host->Now());
    if (!m_builder.AddExportFftSettings(m_lines, m_fft, a, b)) return 0;
    m_host->RequestFftCapture();
    return 1;
}

int CCsvExportCtrl::WriteLines() {
    // Only data-file names: a name typed with another extension is refused, as the writer does.
    std::wstring upper = m_path.size() >= 4 ? m_path.substr(m_path.size() - 4) : std::wstring();
    for (wchar_t& c : upper) c = static_cast<wchar_t>(std::towupper(c));
    if (upper != L".CSV" && upper != L".QZV" && upper != L".QZW" && upper != L".DSA" && upper != L".DAT")
        return 0;
    // The temporary name keeps the extension at the end, since the writer goes by it: "result.CSV"
    // is first written as "result.part.CSV". Being in the same folder, it can take over the chosen
    // name.
    const std::wstring temp =
        m_path.substr(0, m_path.size() - 4) + L".part" + m_path.substr(m_path.size() - 4);
    // Clears a temporary file that an interrupted export may have left behind.
    kx::DeleteOneFile(temp);
    // The chosen file is touched only after the writer has returned 1. If either step fails, the
    // temporary file is removed and the export counts as not written.
    if (CDataFileExCsvOutput::WriteExport(temp, m_lines) != 1 || !kx::ReplaceFileWith(temp, m_path)) {
        kx::DeleteOneFile(temp);
        return 0;
    }
    return 1;
}

int CCsvExportCtrl::Run() {
    // A cancelled dialog ends the command without a message, whereas a missing target below is
    // reported as a failure.
    if (m_host == nullptr || SelectFile() == 0) return 0;
    if (CollectTarget() == 0) {
        ReportResult(0);
        return 0;
    }
    m_host->ShowProgress(true);
    int ok = 0;
    switch (m_waveKind) {
        case 1:
            ok = PrepareBetweenCursors() == 1 ? WriteLines() : 0;
            break;
        case 3:
            if (PreparePeakList() != 0) {
                m_waiting = true;  // the view brings the capture
                // Returns with the progress display still on and no result reported;
                // WriteAnalysisCsv does both when the capture arrives.
                return 1;
            }
            break;
        default:
            // An X-Y window has nothing to export yet: no file, and no success reported.
            break;
    }
    m_host->ShowProgress(false);
    ReportResult(ok);
    return ok;
}

// Gives ten rows in every case, each with its rank from 1 and a frequency and amplitude cell per
// flagged trace.
std::vector<std::vector<std::string>> CCsvExportCtrl::BuildPeakRows(
    const kx::stFftCaptureBlock& block) const {
    std::vector<std::vector<std::string>> rows;
    for (int k = 0; k < 10; ++k) {
        std::vector<std::string> row{std::to_string(k + 1)};
        for (int t = 0; t < 4; ++t) {
            if (block.traceFlags[t] != 1) continue;
            const kx::stExportPeak& p = block.peaks[t][k];
            if (p.valid == 1) {
                row.push_back(kx::FormatExportSiValue(p.frequency));
                row.push_back(FormatA("%.3f", p.amplitude));
            } else {
                // Both cells of a missing peak are filled with a blank, so the cells of later
                // traces stay under their own captions.
                row.push_back(" ");
                row.push_back(" ");
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// Gives one row per spectrum point whose frequency lies between the cursors, bounds included. The
// first cell is the point's number in the whole spectrum, so a list cut by the cursors need not
// start at 1.
std::vector<std::vector<std::string>> CCsvExportCtrl::BuildPointRows(
    const kx::stFftCaptureBlock& block) const {
    std::vector<std::vector<std::string>> rows;
    const int n = block.points;
    // The spacing below divides by n - 1, which needs at least two points.
    if (n < 2) return rows;
    const bool period = m_fft.xAxisKind == 2 || m_fft.xAxisKind == 3;
    // The cursors may stand in either order, so the limits are sorted first.
    const double lo = std::min(block.cursorA, block.cursorB), hi = std::max(block.cursorA, block.cursorB);
    auto add = [&](int i) {
        // Points are spread evenly from 0 to the range, which is in hundredths of a hertz: range
        // 100000 with 401 points puts index 100 at 100000 * 100 / 400 / 100 = 250 Hz. The cursor
        // limits are compared in hertz, before any change to a period.
        const double f = m_fft.frequencyRange * i / (n - 1) / 100.0;
        if (f < lo || f > hi) return;
        std::vector<std::string> row{std::to_string(i + 1)};
        for (int t = 0; t < 4; ++t) {
            if (block.traceFlags[t] != 1) continue;
            const double x = period ? (f == 0 ? 0.0 : 1.0 / f) : f;
            row.push_back(kx::FormatExportSiValue(x));
            // A trace with fewer amplitudes than points shows 0 for the rest, which keeps the row
            // complete.
            const double amp =
                static_cast<size_t>(i) < block.amplitudes[t].size() ? block.amplitudes[t][i] : 0.0;
            row.push_back(FormatA("%.3f", amp));
        }
        rows.push_back(row);
    };
    if (period) {
        // Periods grow as frequencies fall, so going backwards lists them in rising order. The
        // loop ends at index 2, and point 0, which has no period, never appears.
        for (int i = n - 1; i >= 2; --i) add(i);
    } else {
        for (int i = 0; i < n; ++i) add(i);
    }
    return rows;
}

// Second half of an FFT export, to be called after Run has left it waiting, since it needs the
// head lines and m_fft from PreparePeakList. A null block changes nothing: the export keeps
// waiting and can still be finished by a later call.
int CCsvExportCtrl::WriteAnalysisCsv(const kx::stFftCaptureBlock* block) {
    if (block == nullptr) return 0;
    m_waiting = false;
    m_builder.AddExportOverAll(m_lines, m_fft, *block);
    // Each title must be followed directly by its table, because ReadAnalysisCsv skips the next
    // nonblank line as column captions.
    m_lines.push_back("\n");
    m_lines.push_back(m_builder.Caption(L"Peak List", L"ピークリスト") + "\n");
    m_builder.AddExportTable(m_lines, BuildPeakRows(*block), m_fft.xAxisKind);
    m_lines.push_back("\n");
    m_lines.push_back(m_builder.Caption(L"Data between cursor", L"カーソル間データ") + "\n");
    m_builder.AddExportTable(m_lines, BuildPointRows(*block), m_fft.xAxisKind);
    const int ok = WriteLines();
    m_host->ShowProgress(false);
    ReportResult(ok);
    return ok;
}
