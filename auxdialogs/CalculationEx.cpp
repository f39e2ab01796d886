#include "auxdialogs/CalculationEx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/records/DataColumn.h"
#include "core/util/TextUtil.h"
#include "core/values/Numeric.h"
#include "core/values/ScalingCalc.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace kx {
namespace {
ICalcChannelEvaluator* g_evaluator = nullptr;

// Truncated toward zero, low 32 bits kept (no statistic is clamped).
int32_t Low32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

int32_t PeakToPeak(int32_t maximum, int32_t minimum) {
    const uint32_t d = static_cast<uint32_t>(maximum) - static_cast<uint32_t>(minimum);
    const int32_t s = static_cast<int32_t>(d);
    return s == INT32_MIN ? s : std::abs(s);
}

int32_t TruncSaturated(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// Values a calculated channel never accumulates: burnout, the 16-bit no-value/over codes and the
// 32-bit no-value, over and under range codes (2^31 in a sum would spoil average and RMS).
bool IsSkippedCalcValue(int32_t v) {
    return v == kRawBurnout || v == 32765 || v == 32766 || v == 32767 || v == kRawNoValue || v == kRawOver2 ||
           v == kRawOver || v == kRawUnder;
}
}  // namespace

void ICalcChannelEvaluator::ComputeList(const std::vector<stCalcChannel>& list, const int32_t* row,
                                        const CSettingParam& settings,
                                        std::vector<ChannelStatistics>& statistics) {
    for (size_t k = 0; k < list.size() && k < statistics.size(); ++k) {
        if (list[k].kind != 2 && list[k].kind != 3) continue;
        int32_t value = 0;
        if (Compute(list[k], row, settings, value)) statistics[k].currentValue = value;
        statistics[k].channelKind = ChannelKind(list[k], settings);
    }
}

void SetCalcChannelEvaluator(ICalcChannelEvaluator* evaluator) {
    g_evaluator = evaluator;
}

ICalcChannelEvaluator* GetCalcChannelEvaluator() {
    return g_evaluator;
}

}  // namespace kx

using namespace kx;

void stCalcAccum::AddPair(int32_t h, int32_t o, int64_t record) {
    if (IsEmpty()) {
        maximum = minimum = h;
        rawMaximum = rawMinimum = o;
        minimumPosition = maximumPosition = rawMinimumPosition = rawMaximumPosition = record;
    } else {
        if (h > maximum) {
            maximum = h;
            maximumPosition = record;
        }
        if (h < minimum) {
            minimum = h;
            minimumPosition = record;
        }
        if (o > rawMaximum) {
            rawMaximum = o;
            rawMaximumPosition = record;
        }
        if (o < rawMinimum) {
            rawMinimum = o;
            rawMinimumPosition = record;
        }
    }
    const double od = o;
    const double hd = h;
    rawSum += od;
    rawSumSquares += od * od;
    sum += h;
    sumSquares += hd * hd;
}

void stCalcAccum::AddValue(int32_t v, int64_t record) {
    AddPair(v, v, record);
    rawMinimum = minimum;
    rawMaximum = maximum;
    rawMinimumPosition = minimumPosition;
    rawMaximumPosition = maximumPosition;
}

void stCalcAccum::AddLogic(int32_t v, bool withSums) {
    if (IsEmpty()) {
        maximum = minimum = v;
        if (withSums) {
            sum = v;
            rawSum = v;
        }
    } else {
        maximum |= v;
        minimum &= v;
    }
    rawMaximum = maximum;
    rawMinimum = minimum;
}

void stCalcAccum::AddFirstOnly(int32_t v) {
    if (!IsEmpty()) return;
    maximum = minimum = rawMaximum = rawMinimum = v;
    sum = v;
    rawSum = v;
}

void ChannelStatistics::Reset() {
    accum.Clear();
    rowCounter = 0;
    currentValue = 0;
    valid = 1;
}

CCalculationEx::CCalculationEx(int columns, CSettingParam* settings) : m_settings(settings) {
    (void)columns;
    if (const stDeviceSetting* r = settings ? settings->GetRecord() : nullptr)
        m_columns = r->dummyColumns != 0 ? r->dataOrderEnd : r->dataOrderCount;
    m_columns = std::max(m_columns, 0);
    m_accums.resize(static_cast<size_t>(m_columns));
    Reset();
}

int CCalculationEx::Positions() const {
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    const int end = r ? r->dataOrderEnd : 0;
    return std::min(std::max(m_columns, end), kx::kDataOrderSize);
}

void CCalculationEx::Reset() {
    m_rows = 0;
    for (stCalcAccum& a : m_accums) a.Clear();
    if (!m_settings) return;
    m_calc.resize(m_settings->calcChannels.size());
    // The definitions keep their last computed values.
    for (ChannelStatistics& c : m_calc) {
        c.accum.Clear();
        c.rowCounter = 0;
    }
}

const stCalcAccum* CCalculationEx::GetAccumulator(int column) const {
    if (column < 0 || column >= m_columns) return nullptr;
    return &m_accums[static_cast<size_t>(column)];
}

const ChannelStatistics* CCalculationEx::GetCalcStatistics(int k) const {
    if (k < 0 || static_cast<size_t>(k) >= m_calc.size()) return nullptr;
    return &m_calc[static_cast<size_t>(k)];
}

int32_t CCalculationEx::GetCalcChannelResult(int k, int statistic) const {
    const ChannelStatistics* c = GetCalcStatistics(k);
    if (!c) return kBadColumn;
    // Its own rows decide: they are counted whatever the user shows.
    if (c->rowCounter == 0) return kNoValue;
    return StatisticOf(c->accum, c->rowCounter, statistic);
}

int CCalculationEx::AddSample(const int32_t* row, int64_t record) {
    if (!row) return 0;
    // The calculated channels take every row beside the measured columns, whichever channel the
    // user shows: the statistics of both stay whole, and no worker thread reads the UI's state.
    if (m_settings) AddCalcSamples(row, record);
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (!r) {
        ++m_rows;
        return 1;
    }
    const int positions = Positions();
    for (int i = 0; i < positions; ++i) {
        const stDataColumn& entry = r->dataOrder[static_cast<size_t>(i)];
        const int c = entry.column;
        // An entry without a column of its own has no accumulator.
        if (c < 0 || c >= m_columns) continue;
        const int32_t v = row[c];
        stCalcAccum& a = m_accums[static_cast<size_t>(c)];
        switch (entry.kind) {
            case kx::kDataAnalog:
            case kx::kDataPulse:
                AddMeasuredSample(entry, entry.kind, v, record);
                break;
            case kx::kDataLogic:
                a.AddLogic(v, true);
                break;
            default:
                a.AddFirstOnly(v);
                break;
        }
    }
    ++m_rows;
    return 1;
}

int32_t CCalculationEx::ConvertedValue(const stDataColumn& entry, int kind, int32_t o,
                                       const stUnitSetting& unit, const stChannelSetting* channel) const {
    CSettingParam& s = *m_settings;
    const int flat = entry.number;
    const bool posValid = channel != nullptr;
    const int32_t input = posValid ? channel->inputType : -1;
    if (s.GetRecord()->fileKind == 2) {
        if (unit.type == kUnitDcb && posValid && input == kInpStrainS) return o;
        return s.ApplyScaling(kind, flat, o);
    }
    int32_t word;
    if (unit.type == kUnitLp) {
        const int mode = s.GetChannelKindOfPos(stChannelPos{entry.unit, entry.channel});
        word = mode == 2 ? s.GetPulseScalingFunction(flat) : 1;
    } else {
        word = channel ? channel->scalingFunction : s.GetScalingFunction(flat);
    }
    if (unit.type == kUnitDcb) {
        if (!posValid || input != kInpStrainS || s.ChannelFlagRef(flat) != 0)
            return s.ApplyScaling(kind, flat, o);
        if (IsSentinelValue(o)) return o;
        const stGainOffset g = ScalingCalc(static_cast<const ISettingParam*>(&s)).GetGainOffset(flat);
        if (g.exponent == 32766) return ScaleClamp100000(o, 1.0, 0.0);
        return ScaleClamp100000(o, g.gain, static_cast<double>(g.offset));
    }
    return word == kx::kSwitchOn ? s.ApplyScaling(kind, flat, o) : o;
}

void CCalculationEx::AddMeasuredSample(const stDataColumn& entry, int kind, int32_t v, int64_t record) {
    CSettingParam& s = *m_settings;
    const int flat = entry.number;
    stValue conv(&s);
    // The entry's own unit and channel (the flat look-ups walk the units: once per value is too
    // slow on this path).
    const stUnitSetting& unit = s.UnitAt(entry.unit);
    const stChannelSetting* channel = entry.unit >= 0 && entry.unit < s.UnitCount() && entry.channel >= 0
                                          ? &s.ChannelAt(entry.unit, entry.channel)
                                          : nullptr;
    // Only strain-bridge and charge inputs change here.
    const bool adjusts = !channel || unit.type == kUnitDcb || unit.type == kUnitCha;
    const int32_t o = adjusts ? conv.AdjustStrainValue(kind, flat, v) : v;
    int32_t h = ConvertedValue(entry, kind, o, unit, channel);

    if (unit.type == kUnitCha) {
        const int32_t word =
            kind == kx::kDataPulse ? s.GetPulseScalingFunction(flat) : s.GetScalingFunction(flat);
        const int32_t limit = word == kx::kSwitchOn ? 100000 : 20000;
        if (h > limit)
            h = kx::kRawOver;
        else if (h < -limit)
            h = kx::kRawUnder;
    }
    stCalcAccum& a = m_accums[static_cast<size_t>(entry.column)];
    if (kx::IsLevelMarkValue(h, kind == kx::kDataPulse)) {
        ++a.rejected;
        return;
    }
    if (kind == kx::kDataPulse) {
        const int32_t model = s.GetModelId();
        bool general = true;
        if (model == kModelHovra) {
            if (s.GetPulseScalingFunction(flat) == kx::kSwitchOn)
                h = kx::TruncSaturated(double(conv.ToPerMinute(flat, h)));
        } else if (model == kModelKelmar) {
            const int at = entry.column;
            const stDeviceSetting& r = *s.GetRecord();
            const int number =
                at >= 0 && at < kx::kDataOrderSize ? r.dataOrder[static_cast<size_t>(at)].number : flat;
            h = s.ComputePulseValue(number, h);
        } else if (model == kModelIstel || model == kModelJorvan) {
            h = entry.reserved1 == 1 ? s.ComputePulseValue(flat, o) : o;
            if (s.GetPulseScalingFunction(flat) == kx::kSwitchOn) h = s.ApplyScaling(kx::kKindPulse, flat, h);
            general = false;
        }
        if (general && m_liveLink) h = s.ComputePulseValue(flat, h);
    }
    a.AddPair(h, o, record);
}

int CCalculationEx::AddCalcSamples(const int32_t* row, int64_t record) {
    if (!m_settings) return 1;
    std::vector<stCalcChannel>& list = m_settings->calcChannels;
    kx::ICalcChannelEvaluator* evaluator = kx::GetCalcChannelEvaluator();
    // Held to the end: an append may move the list under any read of it.
    std::lock_guard<std::mutex> hold(kx::CalcListLock());
    if (m_calc.size() < list.size()) m_calc.resize(list.size());
    if (evaluator) evaluator->ComputeList(list, row, *m_settings, m_calc);
    for (size_t k = 0; k < list.size(); ++k) {
        ChannelStatistics& c = m_calc[k];
        const int32_t v = c.currentValue;
        switch (c.channelKind) {
            case 1:
                if (!IsSkippedCalcValue(v))
                    c.accum.AddValue(v, record);
                else
                    ++c.accum.rejected;
                break;
            case 2:
                if (!IsSkippedCalcValue(v))
                    c.accum.AddValue(m_settings->ComputePulseValue(list[k].operandA, v), record);
                else
                    ++c.accum.rejected;
                break;
            case 3:
                c.accum.AddLogic(v, false);
                break;
            default:
                c.accum.AddFirstOnly(v);
                break;
        }
        ++c.rowCounter;
    }
    return 1;
}

int32_t CCalculationEx::GetChannelResult(int column, int statistic) const {
    if (column < 0 || column >= m_columns) return kBadColumn;
    if (m_rows == 0) return kNoValue;
    const stCalcAccum copy = m_accums[static_cast<size_t>(column)];
    return ComputeStatistic(copy, m_rows, statistic);
}

int32_t CCalculationEx::ComputeStatistic(const stCalcAccum& a, int32_t rows, int statistic) const {
    if (m_rows == 0) return kNoValue;
    return StatisticOf(a, rows, statistic);
}

int32_t CCalculationEx::StatisticOf(const stCalcAccum& a, int32_t rows, int statistic) {
    uint32_t d = static_cast<uint32_t>(rows) - a.rejected;
    if (d == 0) d = 1;
    switch (statistic) {
        case kMaximum:
            return a.maximum;
        case kMinimum:
            return a.minimum;
        case kAverage:
            return kx::Low32(a.sum / static_cast<int64_t>(d));
        case kPeakToPeak:
            return kx::PeakToPeak(a.maximum, a.minimum);
        case kRms:
            return kx::TruncSaturated(std::sqrt(a.sumSquares / d));
        default:
            return kBadColumn;
    }
}

void CCalculationEx::GetAllResults(const int32_t* source, int32_t* target, int statistic,
                                   int fileKind) const {
    if (!source || !target || !m_settings || !m_settings->GetRecord()) return;
    const stDeviceSetting& r = *m_settings->GetRecord();
    // The rows hold one value per column: positions beyond the accumulators are left alone.
    const int n = std::min(Positions(), m_columns);
    int shift = 0;
    const uint32_t base = static_cast<uint32_t>(m_rows);
    for (int i = 0; i < n; ++i) {
        const int32_t kind = r.dataOrder[static_cast<size_t>(i)].kind;
        const stCalcAccum& a = m_accums[static_cast<size_t>(i)];
        bool statisticHere = false;
        switch (kind) {
            case kx::kDataLogic:
                target[i] = statistic == 1 ? a.maximum : statistic == 2 ? a.minimum : source[i];
                break;
            case kx::kDataAnalog:
            case kx::kDataPulse:
                statisticHere = true;
                break;
            case kx::kDataNo:
            case kx::kDataDate:
            case kx::kDataTime:
            case kx::kDataUms:
                ++shift;
                statisticHere = true;
                break;
            case kx::kDataAlarmCh:
            case kx::kDataAlarmLp:
            case kx::kDataAlarmL:
            case kx::kDataAlarmP:
            case kx::kDataAlarmOut:
            case kx::kDataAlarmPErmak:
            case kx::kDataAlarmCalc: {
                const int j = std::max(i - shift, 0);
                target[j] = source[j];
                break;
            }
            default:
                target[i] = source[i];
                break;
        }
        if (!statisticHere) continue;
        uint32_t d = base - a.rejected;
        if (d == 0) d = 1;
        const bool converted = fileKind == 2;
        switch (statistic) {
            case 1:
                target[i] = converted ? a.maximum : a.rawMaximum;
                break;
            case 2:
                target[i] = converted ? a.minimum : a.rawMinimum;
                break;
            case 3:
                target[i] =
                    converted ? kx::Low32(a.sum / static_cast<int64_t>(d)) : kx::TruncSaturated(a.rawSum / d);
                break;
            case 4:
                target[i] = converted ? kx::PeakToPeak(a.maximum, a.minimum)
                                      : kx::PeakToPeak(a.rawMaximum, a.rawMinimum);
                break;
            case 5:
                target[i] = kx::TruncSaturated(std::sqrt((converted ? a.sumSquares : a.rawSumSquares) / d));
                break;
            default:
                target[i] = source[i];
                break;
        }
    }
}
