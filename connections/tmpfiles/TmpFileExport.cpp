// The controller's statistics (made through the installed factory), the cursor value texts of the
// CSV export between cursors, and the range read that feeds the statistics from the recorded file.
#include <algorithm>
#include <atomic>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace kx {
namespace {
// The pointer is not owned: nothing here deletes the factory, so it must stay alive for as long as
// it is installed. Null, the start value, means that MakeCalculation leaves the controller without
// statistics.
std::atomic<IChannelStatisticsFactory*> g_statistics{nullptr};

// Results 0 to 4 of a channel take five places in an export row. With three cursor places before
// them and the unit after them, a full row has nine texts.
constexpr int kStatistics = 5;
// Positions read between two progress reports in ReadRange.
constexpr int kRangePiece = 1000;

// View kinds whose cursor rows come from the recorded file (5, 9, 10) or the monitor (6); these
// also show the RMS.
bool IsFileView(int kind) {
    return kind == 5 || kind == 9 || kind == 10;
}
bool IsCursorView(int kind) {
    return IsFileView(kind) || kind == 6;
}
}  // namespace

// A change reaches only statistics made afterwards; a controller keeps the object it already has
// until its next MakeCalculation.
void SetChannelStatisticsFactory(IChannelStatisticsFactory* factory) {
    g_statistics.store(factory);
}
IChannelStatisticsFactory* GetChannelStatisticsFactory() {
    return g_statistics.load();
}

}  // namespace kx

using namespace kx;

// The old object goes first, so with no factory installed m_calculation stays null, the case the
// other methods test for.
void CTmpFileCtrlEx::MakeCalculation() {
    m_calculation.reset();
    if (IChannelStatisticsFactory* factory = GetChannelStatisticsFactory())
        m_calculation = factory->Create(m_settings, true);
}

bool CTmpFileCtrlEx::ResetCalculation() {
    if (!m_calculation) return false;
    m_calculation->Reset();
    return true;
}

// Without statistics the result is false and both positions keep the values the caller gave them.
bool CTmpFileCtrlEx::CalculationExtremes(int column, int64_t& minimum, int64_t& maximum) const {
    return m_calculation && m_calculation->GetExtremePositions(column, minimum, maximum);
}

bool CTmpFileCtrlEx::AddSample(const std::vector<int32_t>& values, int64_t position) {
    if (!m_calculation || values.empty()) return false;
    // A short row would be read past its end by the data order.
    if (static_cast<int>(values.size()) < m_columns) return false;
    return m_calculation->AddSample(values.data(), position);
}

void CTmpFileCtrlEx::AppendNoValue(std::vector<std::wstring>& texts) {
    texts.emplace_back(kNoValueText);
}

// Gives -1, which CursorRow refuses, for a cursor outside the recorded positions. With dataPoints
// 0 and counts 500, position 499 is returned as it is and 500 becomes -1. Without a settings
// record there is no upper limit to test, so a position from 0 up passes unchanged.
int64_t CTmpFileCtrlEx::PlacedPosition(int64_t position) const {
    if (position < 0) return -1;
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (!r) return position;
    // A recorded file's header counts its records but has no data-point count.
    const int64_t points = r->dataPoints > 0 ? r->dataPoints : r->counts;
    return position < points ? position : -1;
}

// Fetches the record under a cursor from level 0's file or through the request's monitor callback.
// The callback may resize the row, so its size is tested after the call; callers index the row by
// column and rely on that. After a false result the row's content means nothing, as it may hold
// only the zeros set here.
bool CTmpFileCtrlEx::CursorRow(const stCursorTextRequest& request, int64_t position,
                               std::vector<int32_t>& row) {
    if (position < 0) return false;
    row.assign(static_cast<size_t>(std::max(m_columns, 1)), 0);
    if (IsFileView(request.viewKind)) {
        CTmpFileEx* level0 = GetFileInfo(0);
        return level0 && level0->ReadValuesInto(position, row) == 1;
    }
    if (request.viewKind == 6)
        return request.monitorRow && request.monitorRow(position, row) &&
               static_cast<int>(row.size()) >= m_columns;
    return false;
}

// Copies the record before the write index while the display lock is held, so the caller can use
// the row after the lock is gone.
bool CTmpFileCtrlEx::NewestDisplayRow(std::vector<int32_t>& row) const {
    auto hold = LockDisplay();
    const CTmpFileEx* level0 = GetDisplayLevel(0);
    if (!level0 || level0->GetBlockSize() <= 0 || level0->GetColumns() <= 0) return false;
    // The write index names the next slot to fill. At index 0 the record before it is in the last
    // slot: with 1000 slots and 4 columns that is slot 999, values 3996 to 3999.
    int slot = level0->GetWriteIndex() - 1;
    if (slot < 0) slot = level0->GetBlockSize() - 1;
    const size_t cols = static_cast<size_t>(level0->GetColumns());
    const std::vector<int32_t>& buffer = level0->BufferA();
    const size_t at = static_cast<size_t>(slot) * cols;
    if (buffer.size() < at + cols) return false;
    row.assign(buffer.begin() + static_cast<ptrdiff_t>(at),
               buffer.begin() + static_cast<ptrdiff_t>(at + cols));
    return true;
}

// Appends nine texts for a measured channel: cursor A, cursor B, their difference, five statistics
// and the unit. Places without a value get the no-value text, so the columns of all rows line up.
// With no statistics or no text list it returns true and appends nothing; false means missing
// settings or a channel outside the data order.
bool CTmpFileCtrlEx::ExportText(stCursorTextRequest& request) {
    if (!m_settings || !m_settings->GetRecord()) return false;
    if (!m_calculation || !request.texts) return true;
    const int c = request.channel;
    const stDataColumn* order = GetDataOrder();
    if (!order || c < 0 || c >= m_columns) return false;
    std::vector<std::wstring>& texts = *request.texts;
    CSettingParam& s = *m_settings;
    const stDataColumn& row = order[c];
    const int kind = row.kind;
    const stChannelPos pos{row.unit, row.channel};
    // Pulse channels are numbered by a function of their own, so flat has a meaning only together
    // with kind.
    const int flat = kind == kDataPulse ? s.ToFlatPulseNumber(row.unit, row.channel)
                                        : s.ToFlatChannel(row.unit, row.channel);
    stValue conv(&s);
    // A range mark is a text too; only a formatter that gives no text leaves the value unavailable.
    auto format = [&](int32_t value, int option, std::wstring& out) {
        // Cleared first, so that an earlier text cannot pass for a result when the formatter
        // writes nothing.
        out.clear();
        if (kind == kDataPulse)
            s.FormatValueText(flat, value, out, option, 0);
        else
            s.FormatValueByKind(pos, value, out, option);
        return !out.empty();
    };

    // Values at the cursors.
    std::vector<int32_t> values;
    if (IsCursorView(request.viewKind)) {
        const int64_t at[2] = {PlacedPosition(request.positionA), PlacedPosition(request.positionB)};
        int32_t raw[2] = {0, 0};
        bool have[2] = {false, false};
        for (int i = 0; i < 2; ++i) {
            std::wstring text = kNoValueText;
            if (CursorRow(request, at[i], values) && c < static_cast<int>(values.size())) {
                // The adjusted value is kept in raw, so the cursor text and the difference start
                // from the same number.
                raw[i] = conv.AdjustStrainValue(kind, flat, values[static_cast<size_t>(c)]);
                std::wstring formatted;
                if (format(raw[i], 0, formatted)) {
                    text = formatted;
                    // Set only once a text exists; a cursor shown without a value therefore gives
                    // no difference either.
                    have[i] = true;
                }
            }
            texts.push_back(text);
        }
        std::wstring difference = kNoValueText;
        if (have[0] && have[1]) {
            // Revolution values of this model are subtracted as they are. All others are scaled
            // before the subtraction, and the difference is formatted with option 1 where the
            // cursor values use 0.
            const bool revolutions = kind == kDataPulse && s.GetModelId() == kModelHovra &&
                                     s.GetPulseFunction(flat) == kPulseRevolution;
            const int32_t a = revolutions ? raw[0] : s.ApplyScalingByKind(kind, flat, raw[0]);
            const int32_t b = revolutions ? raw[1] : s.ApplyScalingByKind(kind, flat, raw[1]);
            // The subtraction needs 64 bits: 2000000000 minus -2000000000 is 4000000000, which the
            // clamp turns into 2147483643. The upper bound also keeps a real difference below
            // kNoValue (2147483646).
            const int64_t d = static_cast<int64_t>(b) - a;
            const int32_t diff = static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN + 2, INT32_MAX - 4));
            std::wstring formatted;
            if (format(diff, 1, formatted)) difference = formatted;
        }
        texts.push_back(difference);
    } else {
        // Without cursors the newest displayed value takes the first place, and two no-value texts
        // fill the places of cursor B and the difference.
        std::wstring text = kNoValueText;
        std::wstring formatted;
        if (NewestDisplayRow(values) && c < static_cast<int>(values.size()) &&
            format(values[static_cast<size_t>(c)], 0, formatted))
            text = formatted;
        texts.push_back(text);
        AppendNoValue(texts);
        AppendNoValue(texts);
    }

    // Statistics.
    for (int statistic = 0; statistic < kStatistics; ++statistic) {
        std::wstring text = kNoValueText;
        // The last statistic exists only for views with cursors. Kinds other than analog and pulse
        // leave formatted empty and so keep the no-value text.
        if (statistic != 4 || IsCursorView(request.viewKind)) {
            int32_t v = m_calculation->GetChannelResult(c, statistic);
            std::wstring formatted;
            if (kind == kDataAnalog) {
                if (s.UnitAt(row.unit).type == kUnitCha) {
                    // A result beyond the limit is shown as a range mark: 25000 becomes kRawOver
                    // with scaling off, but stays a value with scaling on, where the limit is
                    // 100000. The no-value code is exempt, as it must not turn into an overrange.
                    const int32_t limit = s.GetScalingFunction(flat) == kSwitchOn ? 100000 : 20000;
                    if (v > limit && v != kRawNoValue)
                        v = kRawOver;
                    else if (v < -limit && v != kRawUnder)
                        v = kRawUnder;
                }
                s.FormatAnalogValueWithOption(pos, v, formatted, 0);
            } else if (kind == kDataPulse) {
                if (statistic == 3) v = conv.ScaleRevolutionValue(flat, v, 2);
                s.FormatValueText(flat, v, formatted, 0, 0);
            }
            if (!formatted.empty()) text = formatted;
        }
        texts.push_back(text);
    }
    std::wstring unit;
    s.GetChannelUnitText(pos, unit);
    texts.push_back(unit);
    return true;
}

// The same nine places as ExportText for a calculated channel, with request.channel as an index
// into calcChannels. Without statistics it differs: three no-value texts are appended before it
// returns false.
bool CTmpFileCtrlEx::ExportTextRange(stCursorTextRequest& request) {
    if (!request.texts || !m_settings || request.channel < 0) return false;
    const int k = request.channel;
    if (static_cast<size_t>(k) >= m_settings->calcChannels.size()) return false;
    std::vector<std::wstring>& texts = *request.texts;
    IChannelStatistics* calc = m_calculation.get();
    auto valueText = [&](int32_t value) {
        return calc ? calc->FormatCalcValue(k, value, true) : std::wstring(kNoValueText);
    };

    std::vector<int32_t> values;
    if (IsCursorView(request.viewKind)) {
        const int64_t at[2] = {PlacedPosition(request.positionA), PlacedPosition(request.positionB)};
        int32_t result[2] = {0, 0};
        bool have[2] = {false, false};
        for (int i = 0; i < 2; ++i) {
            // The tests run in this order so that ComputeCalcChannel gets a row only after
            // CursorRow has filled it with at least m_columns values.
            have[i] = calc && CursorRow(request, at[i], values) &&
                      calc->ComputeCalcChannel(k, values.data(), result[i]);
            texts.push_back(have[i] ? valueText(result[i]) : std::wstring(kNoValueText));
        }
        // The difference is taken between the calculated results, not calculated from the
        // difference of the inputs. When a cursor has no result, d is computed from a zero and not
        // used.
        const int64_t d = static_cast<int64_t>(result[1]) - result[0];
        texts.push_back(have[0] && have[1] ? valueText(static_cast<int32_t>(
                                                 std::clamp<int64_t>(d, INT32_MIN + 2, INT32_MAX - 4)))
                                           : std::wstring(kNoValueText));
    } else {
        int32_t result = 0;
        const bool have =
            calc && NewestDisplayRow(values) && calc->ComputeCalcChannel(k, values.data(), result);
        texts.push_back(have ? valueText(result) : std::wstring(kNoValueText));
        AppendNoValue(texts);
        AppendNoValue(texts);
    }
    if (!calc) return false;
    for (int statistic = 0; statistic < kStatistics; ++statistic) {
        // The place is still filled, so that the unit stays the ninth text.
        if (statistic == 4 && !IsCursorView(request.viewKind)) {
            AppendNoValue(texts);
            continue;
        }
        texts.push_back(calc->FormatCalcValue(k, calc->GetCalcChannelResult(k, statistic), false));
    }
    texts.push_back(calc->CalcUnitText(k));
    return true;
}

// Starts the statistics anew and feeds them every record from first to last, both included, with
// the bounds in either order. A failed read returns false and leaves the records added so far in
// the statistics; a sample that AddSample refuses ends the run with true. If both bounds are
// negative, nothing is read and the result is true.
bool CTmpFileCtrlEx::ReadRange(int64_t first, int64_t last, IRangeProgress* progress) {
    CTmpFileEx* level0 = GetFileInfo(0);
    if (!level0 || !m_calculation || m_columns <= 0) return false;
    if (first > last) std::swap(first, last);
    if (first < 0) first = 0;
    if (CTmpFileEx* display = GetDisplayLevel(0)) {
        // The lock ends with this block, so the long read below does not hold up the display.
        auto hold = LockDisplay();
        display->ClearPointCounts();
    }
    m_calculation->Reset();
    const int64_t span = (last - first) / kRangePiece;
    // Positions 0 to 4999 give a range of 4. Spans under 1000 would give 0, by which the remainder
    // below cannot divide, so they use 100.
    const int range = span > 0 ? static_cast<int>(std::min<int64_t>(span, INT32_MAX)) : 100;
    if (progress) progress->SetRange(range);
    std::vector<int32_t> row(static_cast<size_t>(m_columns));
    int64_t read = first;
    while (read <= last) {
        // The end is inclusive: 0 to 2499 is read as 0 to 999, 1000 to 1999 and 2000 to 2499. The
        // inner loop leaves read one past the end, where the next piece starts.
        const int64_t pieceEnd = std::min(last, read + kRangePiece - 1);
        for (; read <= pieceEnd; ++read) {
            if (level0->ReadValuesInto(read, row) != 1) return false;
            if (!m_calculation->AddSample(row.data(), read)) return true;
        }
        if (progress) {
            // The remainder keeps the position below the range.
            progress->SetPosition(static_cast<int>(((read - first) / kRangePiece) % range));
            progress->Repaint();
        }
    }
    return true;
}
