/*
 * Accumulates data rows column by column and answers maximum, minimum, average, peak-to-peak and
 * RMS from the totals. AddSample feeds the calculated channels first, then checks a cached plan
 * that maps each data-order position to a way of adding its value. A long run of plain analog
 * columns goes through the lane, a set of per-field arrays, and the remaining positions go through
 * the step loop into m_accums. While the lane is active its arrays hold the current totals of its
 * columns, so readers go through AccumulatorOf, and LaneRelease must write them back before the
 * plan changes or the step loop takes those columns over.
 */
#include "auxdialogs/CalculationEx.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/records/DataColumn.h"
#include "core/records/RecordAccess.h"
#include "core/util/TextUtil.h"
#include "core/values/Numeric.h"
#include "core/values/ScalingCalc.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace kx {
namespace {
// A plain pointer shared by the whole process and not owned here: whoever installs an evaluator
// keeps it alive until it is replaced or removed.
ICalcChannelEvaluator* g_evaluator = nullptr;

// Truncated toward zero, low 32 bits kept (no statistic is clamped).
int32_t Low32(int64_t v) {
    // Going through unsigned types makes the cut a defined modulo 2^32: 4294967301 (2^32 + 5)
    // gives 5.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

int32_t PeakToPeak(int32_t maximum, int32_t minimum) {
    // Subtracted as unsigned because a signed difference of two distant extremes could overflow,
    // which is undefined; here it wraps. 30 and -20 give 50.
    const uint32_t d = static_cast<uint32_t>(maximum) - static_cast<uint32_t>(minimum);
    const int32_t s = static_cast<int32_t>(d);
    // INT32_MIN has no positive counterpart and std::abs of it is undefined, so it is returned as
    // it stands.
    return s == INT32_MIN ? s : std::abs(s);
}

// Drops the fraction toward zero (2.9 gives 2, -2.9 gives -2). The limits are tested before the
// cast because converting an out-of-range double to an integer is undefined.
int32_t TruncSaturated(double v) {
    // NaN is the one value unequal to itself; it would pass both limit tests below and reach the
    // cast.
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

// Default evaluation of one row, asking Compute and ChannelKind per definition. AddCalcSamples
// calls it with the calculation-list lock held and accumulates the currentValue and channelKind
// left here.
void ICalcChannelEvaluator::ComputeList(const std::vector<stCalcChannel>& list, const int32_t* row,
                                        const CSettingParam& settings,
                                        std::vector<ChannelStatistics>& statistics) {
    // Stops at the shorter of the two lists, so a definition without a statistics entry is passed
    // over.
    for (size_t k = 0; k < list.size() && k < statistics.size(); ++k) {
        // Definitions of other kinds keep the value and channel kind they had before.
        if (list[k].kind != 2 && list[k].kind != 3) continue;
        int32_t value = 0;
        // When Compute yields nothing, the value of an earlier row stays in currentValue, and
        // AddCalcSamples adds that value again for this row.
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

// Takes one value into both sets: h into the converted one, o into the raw one. The caller must
// have filtered out marks, and an h equal to kNoValue would leave the accumulator reading as
// empty.
void stCalcAccum::AddPair(int32_t h, int32_t o, int64_t record) {
    // The first value has to set the extremes outright: they start at kNoValue, which is larger
    // than nearly any real value, so the maximum would not move by comparison.
    if (IsEmpty()) {
        maximum = minimum = h;
        rawMaximum = rawMinimum = o;
        minimumPosition = maximumPosition = rawMinimumPosition = rawMaximumPosition = record;
    } else {
        // Strict comparisons keep the position of the first record that reached an extreme; a
        // later equal value does not move it.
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
    // Squares are formed in double, since the square of a 32-bit value can exceed 32 bits.
    rawSum += od;
    rawSumSquares += od * od;
    sum += h;
    sumSquares += hd * hd;
}

// After the pair update the raw extremes and their positions are copied from the converted ones,
// so the two sets cannot differ here even if they did before.
void stCalcAccum::AddValue(int32_t v, int64_t record) {
    AddPair(v, v, record);
    rawMinimum = minimum;
    rawMaximum = maximum;
    rawMinimumPosition = minimumPosition;
    rawMaximumPosition = maximumPosition;
}

// Collects bits: the maximum has those set in any value, the minimum those set in all. 5 then 3
// give a maximum of 7 and a minimum of 1.
void stCalcAccum::AddLogic(int32_t v, bool withSums) {
    if (IsEmpty()) {
        maximum = minimum = v;
        // The sums take just the first value; later rows change the two bit masks and leave the
        // sums alone.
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
    // Once a value is held, later ones are ignored, so the extremes and sums remain those of the
    // first row.
    if (!IsEmpty()) return;
    maximum = minimum = rawMaximum = rawMinimum = v;
    sum = v;
    rawSum = v;
}

// Unlike a newly constructed entry, currentValue becomes 0 rather than the no-value code, and
// channelKind is left as it was.
void ChannelStatistics::Reset() {
    accum.Clear();
    rowCounter = 0;
    currentValue = 0;
    valid = 1;
}

CCalculationEx::CCalculationEx(int columns, CSettingParam* settings) : m_settings(settings) {
    (void)columns;
    // Without settings or a record the object has zero columns; AddSample then still counts rows.
    if (const stDeviceSetting* r = settings ? settings->GetRecord() : nullptr)
        m_columns = r->dummyColumns != 0 ? r->dataOrderEnd : r->dataOrderCount;
    // A negative count must become 0 before the casts to size_t below, where it would turn into an
    // enormous size.
    m_columns = std::max(m_columns, 0);
    m_accums.resize(static_cast<size_t>(m_columns));
    m_readCopies.resize(static_cast<size_t>(m_columns));
    const size_t n = static_cast<size_t>(m_columns);
    // Each lane array gets room for all columns, so whichever run PlanLane picks later fits
    // without a reallocation.
    for (auto* v : {&m_lane.maximum, &m_lane.minimum, &m_lane.rawMaximum, &m_lane.rawMinimum}) v->resize(n);
    for (auto* v : {&m_lane.maximumPosition,
                    &m_lane.minimumPosition,
                    &m_lane.rawMaximumPosition,
                    &m_lane.rawMinimumPosition,
                    &m_lane.sum})
        v->resize(n);
    for (auto* v : {&m_lane.sumSquares, &m_lane.rawSum, &m_lane.rawSumSquares}) v->resize(n);
    m_lane.rejected.resize(n);
    Reset();
}

// Number of data-order positions to walk. It can exceed the column count, because a position past
// the columns may still name a valid column. The record's end is read anew on each call, so a
// change of it shows up in UnitsHold as a different plan size.
int CCalculationEx::Positions() const {
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    const int end = r ? r->dataOrderEnd : 0;
    return std::min(std::max(m_columns, end), kx::kDataOrderSize);
}

void CCalculationEx::Reset() {
    m_rows = 0;
    // The lane is dropped without LaneRelease on purpose: its totals are being discarded, and
    // writing them back would refill the accumulators cleared below.
    m_lane.active = false;  // loaded again, empty, by the next row
    for (stCalcAccum& a : m_accums) a.Clear();
    if (!m_settings) return;
    // Follows the present number of definitions, so it may grow or shrink; pointers from
    // GetCalcStatistics do not survive a move of this storage.
    m_calc.resize(m_settings->calcChannels.size());
    // The definitions keep their last computed values.
    for (ChannelStatistics& c : m_calc) {
        // ChannelStatistics::Reset is not used here because it would also zero currentValue.
        c.accum.Clear();
        c.rowCounter = 0;
    }
}

// Returns a snapshot, not a live view: it stays as it is until the next call for the same column
// overwrites it. The pointer itself remains valid for the object's lifetime, since m_readCopies is
// sized once in the constructor.
const stCalcAccum* CCalculationEx::GetAccumulator(int column) const {
    if (column < 0 || column >= m_columns) return nullptr;
    // A copy of the reader's own: readers never write what AddSample works on.
    stCalcAccum& copy = m_readCopies[static_cast<size_t>(column)];
    copy = AccumulatorOf(column);
    return &copy;
}

// The pointer leads into m_calc, which AddCalcSamples may enlarge and Reset may resize, so it
// should not be kept across either call.
const ChannelStatistics* CCalculationEx::GetCalcStatistics(int k) const {
    if (k < 0 || static_cast<size_t>(k) >= m_calc.size()) return nullptr;
    return &m_calc[static_cast<size_t>(k)];
}

// An unknown channel gives kBadColumn and a channel without rows gives kNoValue. Statistic codes
// count from 0 here, as in GetChannelResult.
int32_t CCalculationEx::GetCalcChannelResult(int k, int statistic) const {
    const ChannelStatistics* c = GetCalcStatistics(k);
    if (!c) return kBadColumn;
    // Its own rows decide: they are counted whatever the user shows.
    if (c->rowCounter == 0) return kNoValue;
    return StatisticOf(c->accum, c->rowCounter, statistic);
}

namespace {
// The fields of an entry a plan step depends on, as they read now (one branch for the four).
bool StepStillFits(const int32_t (&kept)[4], const stDataColumn& e) {
    // XOR is zero exactly when two fields are equal, and OR keeps any difference, so the result is
    // zero when all four match.
    return ((kept[0] ^ e.kind) | (kept[1] ^ e.unit) | (kept[2] ^ e.channel) | (kept[3] ^ e.column)) == 0;
}
}  // namespace

// Adds one row. The order matters: the plan is checked before any step is read, and the lane is
// taken or released before the step loop touches m_accums.
int CCalculationEx::AddSample(const int32_t* row, int64_t record) {
    if (!row) return 0;
    // The calculated channels take every row beside the measured columns, whichever channel the
    // user shows: the statistics of both stay whole, and no worker thread reads the UI's state.
    if (m_settings) AddCalcSamples(row, record);
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    // With no record there is no data order to map columns by, so the row is merely counted.
    if (!r) {
        ++m_rows;
        return 1;
    }
    const int positions = Positions();
    // Must come before the loop, which indexes m_plan by position and follows the unit and channel
    // pointers stored in it.
    if (!UnitsHold(*r, positions)) MakePlan(*r, positions, 0);
    const int32_t fileKind = r->fileKind;
    // The lane's positions, when it takes this row's values of them.
    int laneFrom = -1;
    int laneTo = -1;
    // The lane adds values unconverted, so it is used just when nothing in it needs conversion;
    // fileKind 2 sends every analog value through ConvertedValue instead.
    if (m_lane.count > 0 && fileKind != 2 && LaneHolds(*r)) {
        if (!m_lane.active) LaneLoad();
        // The lane's columns are adjacent, so one offset into the row reaches them all.
        AddLaneRow(row + m_lane.column, record);
        laneFrom = m_lane.from;
        laneTo = m_lane.from + m_lane.count;
    } else {
        // The totals must be back in m_accums before the step loop adds to those columns. Left
        // active, the lane would hide the new values from AccumulatorOf and later overwrite them.
        LaneRelease();
    }
    for (int i = 0; i < positions; ++i) {
        // Jumps over what the lane has already taken. With a lane at positions 2 to 7, i becomes 7
        // and the loop's increment continues at 8.
        if (i == laneFrom) {
            i = laneTo - 1;
            continue;
        }
        const stDataColumn& entry = r->dataOrder[static_cast<size_t>(i)];
        const PlanStep* step = &m_plan[static_cast<size_t>(i)];
        if (!StepStillFits(step->entry, entry)) {
            // Steps before i were valid when used and are kept. Replanning may choose another
            // lane, but laneFrom and laneTo still describe the one added for this row, so its
            // positions are not added twice.
            MakePlan(*r, positions, i);  // the data order changed from here on
            step = &m_plan[static_cast<size_t>(i)];
        }
        // Such a step has no column within range, so neither the row nor m_accums may be indexed
        // with it.
        if (step->kind == StepKind::kNone) continue;
        const int32_t v = row[step->column];
        stCalcAccum& a = m_accums[static_cast<size_t>(step->column)];
        switch (step->kind) {
            case StepKind::kPlain:
                // Scaling is read from the channel on each row rather than stored in the plan, so
                // switching it takes effect with the next row.
                if (fileKind != 2 && step->channel->scalingFunction != kx::kSwitchOn) {
                    // Nothing converts the value. (Every mark lies outside the 16-bit forms' span.)
                    if ((v <= kx::kRawUnder16 || v >= kx::kRawOver16) && kx::IsLevelMarkValue(v, false))
                        ++a.rejected;
                    else
                        a.AddSame(v, record);
                    break;
                }
                [[fallthrough]];
            case StepKind::kMeasured:
                // step->channel may be null here; the callees then look settings up by the entry's
                // flat number.
                AddMeasuredSample(entry, *step->unit, step->channel, fileKind, v, record);
                break;
            case StepKind::kLogic:
                a.AddLogic(v, true);
                break;
            default:
                a.AddFirstOnly(v);
                break;
        }
    }
    // The row counts even when some of its values were rejected; the statistics subtract each
    // column's own rejected count.
    ++m_rows;
    return 1;
}

// Tells whether the pointers in the plan still lead to the same storage. The record and its unit
// array are compared first, because the loop follows the stored unit pointers.
bool CCalculationEx::UnitsHold(const stDeviceSetting& r, int positions) const {
    if (&r != m_planRecord || r.units.data() != m_planUnitSlots || r.units.size() != m_planUnitSlotCount ||
        r.unitCount != m_planUnitCount || static_cast<size_t>(positions) != m_plan.size())
        return false;
    // The type is compared as well, because it decided between the plain and the measured step.
    for (const PlanUnit& u : m_planUnits)
        if (u.unit->channels.data() != u.channels || u.unit->channels.size() != u.channelCount ||
            u.unit->type != u.type)
            return false;
    return true;
}

void CCalculationEx::MakePlan(const stDeviceSetting& r, int positions, int from) {
    // The values of an active lane are stored under its current column and count, which PlanLane
    // is about to change.
    LaneRelease();
    // A partial replan keeps these: UnitsHold has just confirmed them for the same record.
    if (from == 0) {
        m_planUnits.clear();
        m_planRecord = &r;
        m_planUnitSlots = r.units.data();
        m_planUnitSlotCount = r.units.size();
        m_planUnitCount = r.unitCount;
    }
    m_plan.resize(static_cast<size_t>(positions));
    // Usable units are the smaller of the slots present and the declared count, with a negative
    // count taken as 0. Four slots and a unitCount of 2 leave units 0 and 1.
    const int units =
        static_cast<int>(std::min<size_t>(r.units.size(), static_cast<size_t>(std::max(0, r.unitCount))));
    for (int i = from; i < positions; ++i) {
        const stDataColumn& entry = r.dataOrder[static_cast<size_t>(i)];
        PlanStep& step = m_plan[static_cast<size_t>(i)];
        step.entry[0] = entry.kind;
        step.entry[1] = entry.unit;
        step.entry[2] = entry.channel;
        step.entry[3] = entry.column;
        step.column = entry.column;
        step.kind = StepKind::kFirstOnly;
        step.unit = nullptr;
        step.channel = nullptr;
        // A column outside the accumulators is excluded here once, so the step loop needs no range
        // check of its own.
        if (entry.column < 0 || entry.column >= m_columns) {
            step.kind = StepKind::kNone;
        } else if (entry.kind == kx::kDataAnalog || entry.kind == kx::kDataPulse) {
            // What the settings' UnitAt, UnitCount and ChannelAt give for the entry.
            step.unit = &GetUnitSetting(r, entry.unit);
            step.channel = entry.unit >= 0 && entry.unit < units && entry.channel >= 0
                               ? &GetChannelSetting(r, entry.unit, entry.channel)
                               : nullptr;
            const int32_t type = step.unit->type;
            // The three unit types named here need treatment of their own in ConvertedValue or
            // AddMeasuredSample, so their channels cannot take the direct path.
            const bool plain = entry.kind == kx::kDataAnalog && step.channel && type != kUnitDcb &&
                               type != kUnitCha && type != kUnitLp;
            step.kind = plain ? StepKind::kPlain : StepKind::kMeasured;
            bool known = false;
            // Many channels share a unit; listing it once keeps the check UnitsHold makes on every
            // row short.
            for (const PlanUnit& u : m_planUnits) known = known || u.unit == step.unit;
            if (!known)
                m_planUnits.push_back(
                    PlanUnit{step.unit, step.unit->channels.data(), step.unit->channels.size(), type});
        } else if (entry.kind == kx::kDataLogic) {
            step.kind = StepKind::kLogic;
        }
    }
    PlanLane(positions);
}

// Finds the longest stretch of plain steps whose columns rise by one. Steps on columns 0, 1, 2, 7,
// 8, 9, 10, 11 form runs of 3 and 5, so the lane starts at position 3, column 7, with a count of
// 5. Among equal runs the first wins.
void CCalculationEx::PlanLane(int positions) {
    // Shorter runs gain nothing over the step loop.
    constexpr int kShortest = 4;
    int bestFrom = 0;
    int bestCount = 0;
    for (int i = 0; i < positions;) {
        int j = i;
        while (j < positions && m_plan[static_cast<size_t>(j)].kind == StepKind::kPlain &&
               m_plan[static_cast<size_t>(j)].column == m_plan[static_cast<size_t>(i)].column + (j - i))
            ++j;
        if (j - i > bestCount) {
            bestFrom = i;
            bestCount = j - i;
        }
        // A position that is not plain leaves j equal to i, so the step of at least one keeps the
        // loop moving.
        i = std::max(j, i + 1);
    }
    // Cleared first, so both early returns below leave no lane in use.
    m_lane.count = 0;
    if (bestCount < kShortest) return;
    const int first = m_plan[static_cast<size_t>(bestFrom)].column;
    for (int i = 0; i < positions; ++i) {
        const PlanStep& step = m_plan[static_cast<size_t>(i)];
        if (i >= bestFrom && i < bestFrom + bestCount) continue;
        // A column also fed by a step outside the run would have its totals split between the lane
        // and m_accums, so in that case no lane is used at all.
        if (step.kind != StepKind::kNone && step.column >= first && step.column < first + bestCount) return;
    }
    // The arrays hold every column (the constructor sized them): no plan moves them.
    m_lane.from = bestFrom;
    m_lane.count = bestCount;
    m_lane.column = first;
}

// The step loop's test for each of the lane's positions: the entry as planned, nothing converts.
bool CCalculationEx::LaneHolds(const stDeviceSetting& r) const {
    bool holds = true;
    for (int i = m_lane.from; i < m_lane.from + m_lane.count; ++i) {
        const PlanStep& step = m_plan[static_cast<size_t>(i)];
        // The channel pointer can be followed without a test because a plain step is made only
        // with a channel present. Both conditions are combined without branches.
        holds &= StepStillFits(step.entry, r.dataOrder[static_cast<size_t>(i)]) &
                 (step.channel->scalingFunction != kx::kSwitchOn);
    }
    return holds;
}

// Copies the accumulators into the lane's arrays, index j standing for column l.column + j. From
// the moment active is set, the entries in m_accums are stale until LaneRelease.
void CCalculationEx::LaneLoad() {
    Lane& l = m_lane;
    for (int j = 0; j < l.count; ++j) {
        const stCalcAccum& a = m_accums[static_cast<size_t>(l.column + j)];
        const size_t k = static_cast<size_t>(j);
        l.maximum[k] = a.maximum;
        l.minimum[k] = a.minimum;
        l.rawMaximum[k] = a.rawMaximum;
        l.rawMinimum[k] = a.rawMinimum;
        l.maximumPosition[k] = a.maximumPosition;
        l.minimumPosition[k] = a.minimumPosition;
        l.rawMaximumPosition[k] = a.rawMaximumPosition;
        l.rawMinimumPosition[k] = a.rawMinimumPosition;
        l.sum[k] = a.sum;
        l.sumSquares[k] = a.sumSquares;
        l.rawSum[k] = a.rawSum;
        l.rawSumSquares[k] = a.rawSumSquares;
        l.rejected[k] = a.rejected;
    }
    l.active = true;
}

// Reads a column from wherever its current totals are. With a lane at column 7 and a count of 5,
// column 9 is lane index 2, while column 3 comes from m_accums. The column must already be
// range-checked.
stCalcAccum CCalculationEx::AccumulatorOf(int column) const {
    const Lane& l = m_lane;
    const int j = column - l.column;
    if (!l.active || j < 0 || j >= l.count) return m_accums[static_cast<size_t>(column)];
    stCalcAccum a;
    LaneColumn(j, a);
    return a;
}

// The exact inverse of LaneLoad: a field added to stCalcAccum has to be copied in both, or its
// value is lost when the lane is loaded or released.
void CCalculationEx::LaneColumn(int j, stCalcAccum& a) const {
    const Lane& l = m_lane;
    const size_t k = static_cast<size_t>(j);
    a.maximum = l.maximum[k];
    a.minimum = l.minimum[k];
    a.rawMaximum = l.rawMaximum[k];
    a.rawMinimum = l.rawMinimum[k];
    a.maximumPosition = l.maximumPosition[k];
    a.minimumPosition = l.minimumPosition[k];
    a.rawMaximumPosition = l.rawMaximumPosition[k];
    a.rawMinimumPosition = l.rawMinimumPosition[k];
    a.sum = l.sum[k];
    a.sumSquares = l.sumSquares[k];
    a.rawSum = l.rawSum[k];
    a.rawSumSquares = l.rawSumSquares[k];
    a.rejected = l.rejected[k];
}

// Does nothing when the lane is inactive, so callers need not check first; otherwise stale lane
// data would overwrite newer totals.
void CCalculationEx::LaneRelease() {
    if (m_lane.active)
        for (int j = 0; j < m_lane.count; ++j)
            LaneColumn(j, m_accums[static_cast<size_t>(m_lane.column + j)]);
    m_lane.active = false;
}

// What stCalcAccum::AddSame and the plain step's mark test do, column by column: one pass finds
// whether any value is a possible mark or moves an extreme, the sums then run in a straight loop and
// only rows that move an extreme (or hold a mark) take the per-value branches.
void CCalculationEx::AddLaneRow(const int32_t* v, int64_t record) {
    Lane& l = m_lane;
    const int n = l.count;
    int32_t* mx = l.maximum.data();
    int32_t* mn = l.minimum.data();
    int32_t* rmx = l.rawMaximum.data();
    int32_t* rmn = l.rawMinimum.data();
    int odd = 0;
    int moved = 0;
    for (int j = 0; j < n; ++j) {
        const int32_t x = v[j];
        odd |= (x <= kx::kRawUnder16) | (x >= kx::kRawOver16);
        // An empty column counts as moved too: its minimum is still the no-value code, and any
        // smaller value falls below it.
        moved |= (x > mx[j]) | (x < mn[j]) | (x > rmx[j]) | (x < rmn[j]);
    }
    int64_t* sum = l.sum.data();
    double* sumSquares = l.sumSquares.data();
    double* rawSum = l.rawSum.data();
    double* rawSumSquares = l.rawSumSquares.data();
    // No value can be a mark, so all of them enter the sums here, and the loop further down must
    // then leave the sums alone.
    if (odd == 0) {
        for (int j = 0; j < n; ++j) {
            const double d = v[j];
            rawSum[j] += d;
            rawSumSquares[j] += d * d;
            sum[j] += v[j];
            sumSquares[j] += d * d;
        }
        // The usual end of a row once the extremes have settled.
        if (moved == 0) return;
    }
    for (int j = 0; j < n; ++j) {
        const int32_t x = v[j];
        const size_t k = static_cast<size_t>(j);
        // With a possible mark in the row the first summing loop was skipped, so sums are taken
        // here, after each value's own mark test. A value in the outer range that is no mark is
        // added normally.
        if (odd != 0) {
            if ((x <= kx::kRawUnder16 || x >= kx::kRawOver16) && kx::IsLevelMarkValue(x, false)) {
                ++l.rejected[k];
                continue;
            }
            const double d = x;
            rawSum[j] += d;
            rawSumSquares[j] += d * d;
            sum[j] += x;
            sumSquares[j] += d * d;
        }
        // Tested after the mark check, so a rejected value cannot start the extremes.
        if (mx[j] == stCalcAccum::kNoValue) {  // empty: the value starts every extreme
            mx[j] = mn[j] = rmx[j] = rmn[j] = x;
            l.maximumPosition[k] = l.minimumPosition[k] = l.rawMaximumPosition[k] = l.rawMinimumPosition[k] =
                record;
            continue;
        }
        if (x > mx[j]) {
            mx[j] = x;
            l.maximumPosition[k] = record;
        }
        if (x < mn[j]) {
            mn[j] = x;
            l.minimumPosition[k] = record;
        }
        if (x > rmx[j]) {
            rmx[j] = x;
            l.rawMaximumPosition[k] = record;
        }
        if (x < rmn[j]) {
            rmn[j] = x;
            l.rawMinimumPosition[k] = record;
        }
    }
}

// Produces the converted value h from the adjusted raw value o. The path depends first on
// fileKind, then on the unit type, and last on whether the channel's scaling is switched on.
int32_t CCalculationEx::ConvertedValue(const stDataColumn& entry, int kind, int32_t o, int32_t fileKind,
                                       const stUnitSetting& unit, const stChannelSetting* channel) const {
    CSettingParam& s = *m_settings;
    const int flat = entry.number;
    const bool posValid = channel != nullptr;
    const int32_t input = posValid ? channel->inputType : -1;
    if (fileKind == 2) {
        // With fileKind 2 this one input is passed through unchanged; the others are scaled
        // whatever their scaling switch says.
        if (unit.type == kUnitDcb && posValid && input == kInpStrainS) return o;
        return s.ApplyScaling(kind, flat, o);
    }
    int32_t word;
    if (unit.type == kUnitLp) {
        const int mode = s.GetChannelKindOfPos(stChannelPos{entry.unit, entry.channel});
        // For this unit type the pulse scaling setting decides, but just for a channel in mode 2.
        word = mode == 2 ? s.GetPulseScalingFunction(flat) : 1;
    } else {
        word = channel ? channel->scalingFunction : s.GetScalingFunction(flat);
    }
    if (unit.type == kUnitDcb) {
        if (!posValid || input != kInpStrainS || s.ChannelFlagRef(flat) != 0)
            return s.ApplyScaling(kind, flat, o);
        // A reserved code must not be multiplied by a gain, which would turn it into an
        // ordinary-looking number.
        if (IsSentinelValue(o)) return o;
        const stGainOffset g = ScalingCalc(static_cast<const ISettingParam*>(&s)).GetGainOffset(flat);
        // This exponent selects gain 1 and offset 0, though the value still goes through the same
        // clamping call.
        if (g.exponent == 32766) return ScaleClamp100000(o, 1.0, 0.0);
        return ScaleClamp100000(o, g.gain, static_cast<double>(g.offset));
    }
    return word == kx::kSwitchOn ? s.ApplyScaling(kind, flat, o) : o;
}

// Adjusts and converts one value, rejects marks, applies the pulse computations and adds the pair.
// The column must be in range, which the plan ensures by giving other entries kNone.
void CCalculationEx::AddMeasuredSample(const stDataColumn& entry, const stUnitSetting& unit,
                                       const stChannelSetting* channel, int32_t fileKind, int32_t v,
                                       int64_t record) {
    CSettingParam& s = *m_settings;
    const int kind = entry.kind;
    const int flat = entry.number;
    // Only strain-bridge and charge inputs change here.
    const bool adjusts = !channel || unit.type == kUnitDcb || unit.type == kUnitCha;
    const int32_t o = adjusts ? stValue(&s).AdjustStrainValue(kind, flat, v) : v;
    int32_t h = ConvertedValue(entry, kind, o, fileKind, unit, channel);

    if (unit.type == kUnitCha) {
        const int32_t word =
            kind == kx::kDataPulse ? s.GetPulseScalingFunction(flat) : s.GetScalingFunction(flat);
        // The permitted span is wider with scaling on. With it off, 20000 stays and 20001 becomes
        // the over code, which then goes through the mark test below.
        const int32_t limit = word == kx::kSwitchOn ? 100000 : 20000;
        if (h > limit)
            h = kx::kRawOver;
        else if (h < -limit)
            h = kx::kRawUnder;
    }
    stCalcAccum& a = m_accums[static_cast<size_t>(entry.column)];
    // The converted value is tested, and a mark keeps the sample out of both sets, so one rejected
    // count serves both.
    if (kx::IsLevelMarkValue(h, kind == kx::kDataPulse)) {
        ++a.rejected;
        return;
    }
    // Pulse conversion comes after the mark test, so that reserved codes are not computed with.
    if (kind == kx::kDataPulse) {
        const int32_t model = s.GetModelId();
        bool general = true;
        if (model == kModelHovra) {
            if (s.GetPulseScalingFunction(flat) == kx::kSwitchOn)
                h = kx::TruncSaturated(double(stValue(&s).ToPerMinute(flat, h)));
        } else if (model == kModelKelmar) {
            const int at = entry.column;
            const stDeviceSetting& r = *s.GetRecord();
            const int number =
                at >= 0 && at < kx::kDataOrderSize ? r.dataOrder[static_cast<size_t>(at)].number : flat;
            h = s.ComputePulseValue(number, h);
        } else if (model == kModelIstel || model == kModelJorvan) {
            // These models start again from o and drop the h computed above; scaling is applied
            // last. Clearing general keeps the live-link computation from running on top.
            h = entry.reserved1 == 1 ? s.ComputePulseValue(flat, o) : o;
            if (s.GetPulseScalingFunction(flat) == kx::kSwitchOn) h = s.ApplyScaling(kx::kKindPulse, flat, h);
            general = false;
        }
        if (general && m_liveLink) h = s.ComputePulseValue(flat, h);
    }
    // The raw set receives o, so none of the pulse computations above affect it.
    a.AddPair(h, o, record);
}

// Evaluates the calculated channels for one row and adds each result by its channel kind.
// AddSample calls it ahead of the measured columns, whatever the record holds.
int CCalculationEx::AddCalcSamples(const int32_t* row, int64_t record) {
    if (!m_settings) return 1;
    std::vector<stCalcChannel>& list = m_settings->calcChannels;
    kx::ICalcChannelEvaluator* evaluator = kx::GetCalcChannelEvaluator();
    // Held to the end: an append may move the list under any read of it.
    std::lock_guard<std::mutex> hold(kx::CalcListLock());
    // Grown before evaluation, because ComputeList writes into these entries; it must not be
    // resized again while the loop holds references to them.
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
                // The mark test sees the value as evaluated, before the pulse computation for
                // operandA can disguise a reserved code.
                if (!IsSkippedCalcValue(v))
                    c.accum.AddValue(m_settings->ComputePulseValue(list[k].operandA, v), record);
                else
                    ++c.accum.rejected;
                break;
            case 3:
                // Calculated logic channels keep no sums, in contrast to the logic columns of the
                // row.
                c.accum.AddLogic(v, false);
                break;
            default:
                c.accum.AddFirstOnly(v);
                break;
        }
        // Each channel counts its own rows, since one appended later has seen fewer than m_rows.
        // Added after 100 rows, it has its average divided by the rows since then.
        ++c.rowCounter;
    }
    return 1;
}

int32_t CCalculationEx::GetChannelResult(int column, int statistic) const {
    if (column < 0 || column >= m_columns) return kBadColumn;
    if (m_rows == 0) return kNoValue;
    const stCalcAccum copy = AccumulatorOf(column);
    return ComputeStatistic(copy, m_rows, statistic);
}

// Both outputs are left untouched when the result is false. A column whose values were all
// rejected is still empty and gives false too.
bool CCalculationEx::GetExtremePositions(int column, int64_t& minimum, int64_t& maximum) const {
    if (column < 0 || column >= m_columns || m_rows == 0) return false;
    const stCalcAccum a = AccumulatorOf(column);
    if (a.IsEmpty()) return false;
    minimum = a.minimumPosition;
    maximum = a.maximumPosition;
    return true;
}

int32_t CCalculationEx::ComputeStatistic(const stCalcAccum& a, int32_t rows, int statistic) const {
    // The check is on this object's own row count, not on the rows passed in.
    if (m_rows == 0) return kNoValue;
    return StatisticOf(a, rows, statistic);
}

int32_t CCalculationEx::StatisticOf(const stCalcAccum& a, int32_t rows, int statistic) {
    // The divisor is the number of accepted values. Ten rows with two rejected and a sum of 84
    // give 84 / 8, an average of 10 after truncation.
    uint32_t d = static_cast<uint32_t>(rows) - a.rejected;
    // With every value rejected the sums are 0, so dividing by 1 gives 0 and avoids a division by
    // zero; the extremes still read as no value.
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
            // The values 3 and 4 give 25 / 2 = 12.5, whose root 3.53 is cut to 3.
            return kx::TruncSaturated(std::sqrt(a.sumSquares / d));
        default:
            return kBadColumn;
    }
}

// Builds one output row, using i both as data-order position and as column. Statistics are
// numbered from 1 here, so 1 is the maximum that GetChannelResult calls 0.
void CCalculationEx::GetAllResults(const int32_t* source, int32_t* target, int statistic,
                                   int fileKind) const {
    if (!source || !target || !m_settings || !m_settings->GetRecord()) return;
    const stDeviceSetting& r = *m_settings->GetRecord();
    // The rows hold one value per column: positions beyond the accumulators are left alone.
    const int n = std::min(Positions(), m_columns);
    // Counts the number, date, time and similar columns passed so far; alarm columns are placed
    // that many places lower. After three of them, an alarm at position 10 is read from and
    // written to index 7.
    int shift = 0;
    const uint32_t base = static_cast<uint32_t>(m_rows);
    for (int i = 0; i < n; ++i) {
        const int32_t kind = r.dataOrder[static_cast<size_t>(i)].kind;
        const stCalcAccum a = AccumulatorOf(i);
        bool statisticHere = false;
        switch (kind) {
            case kx::kDataLogic:
                // Bit masks have no meaningful average or RMS, so statistics other than the two
                // extremes copy the source.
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
        // The same divisor rule as in StatisticOf. Before the first row it is 1, so averages and
        // RMS come out as 0 while the extremes show the no-value code.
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
                // The two sets round differently: the converted average is an integer division
                // keeping the low 32 bits, the raw one is a double division that saturates at the
                // 32-bit limits.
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
