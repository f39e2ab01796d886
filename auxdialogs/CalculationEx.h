// Running statistics of one logger's data rows: per column the extremes, sums and sums of squares
// of the values added since the last reset, and five statistics answered from them (maximum,
// minimum, average, peak-to-peak, RMS). Every row also feeds the logger's calculated channels.
//
// Threads: the object takes no lock of its own; its owner feeds and reads it from one thread at a
// time. Only the evaluation of the calculated channels runs under the process-wide
// calculation-list lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "core/records/DeviceSetting.h"
#include "settings/CalcChannelList.h"

class CSettingParam;
struct stCalcChannel;
struct stChannelSetting;
struct stDataColumn;
struct stUnitSetting;

// The accumulator of one column (or of one calculated channel). "No value yet" is a maximum of
// the reserved no-value code.
struct stCalcAccum {
    static constexpr int32_t kNoValue = 0x7FFFFFFE;

    int32_t minimum = kNoValue;
    int32_t maximum = kNoValue;
    int64_t sum = 0;
    double sumSquares = 0.0;
    uint32_t rejected = 0;
    double rawSum = 0.0;
    double rawSumSquares = 0.0;
    int32_t rawMinimum = kNoValue;
    int32_t rawMaximum = kNoValue;
    int64_t minimumPosition = 0;
    int64_t maximumPosition = 0;
    int64_t rawMinimumPosition = 0;
    int64_t rawMaximumPosition = 0;

    void Clear() { *this = stCalcAccum{}; }
    bool IsEmpty() const { return maximum == kNoValue; }
    // Both sets take v; the raw extremes follow the converted ones.
    void AddValue(int32_t v, int64_t record);
    // Converted value h, raw value o (the measured-column update).
    void AddPair(int32_t h, int32_t o, int64_t record);
    // AddPair(v, v, record): a value no conversion changed (the common column, kept inline).
    void AddSame(int32_t v, int64_t record) {
        if (IsEmpty()) {
            AddPair(v, v, record);
            return;
        }
        if (v > maximum) {
            maximum = v;
            maximumPosition = record;
        }
        if (v < minimum) {
            minimum = v;
            minimumPosition = record;
        }
        if (v > rawMaximum) {
            rawMaximum = v;
            rawMaximumPosition = record;
        }
        if (v < rawMinimum) {
            rawMinimum = v;
            rawMinimumPosition = record;
        }
        const double d = v;
        rawSum += d;
        rawSumSquares += d * d;
        sum += v;
        sumSquares += d * d;
    }
    // Logic columns: OR for the maximum, AND for the minimum.
    void AddLogic(int32_t v, bool withSums);
    // Kinds that take no statistic keep their first value.
    void AddFirstOnly(int32_t v);
};

// The statistics of one calculated channel: its accumulator (values it could not take count as
// rejected), the rows counted since the last reset, its last computed value and its channel kind.
struct ChannelStatistics {
    stCalcAccum accum;
    int32_t rowCounter = 0;
    int32_t currentValue = stCalcAccum::kNoValue;
    int32_t channelKind = 1;  // 1 analog, 2 pulse, 3 logic, other: first value only
    int32_t valid = 1;

    // Empty again: extremes no value, sums, counters and current value 0, valid.
    void Reset();
};

namespace kx {

// The evaluation of calculated channels (the formula side). Without one installed, calculated
// channels compute nothing and their statistics stay empty.
class ICalcChannelEvaluator {
public:
    virtual ~ICalcChannelEvaluator() = default;
    // Value of definition for the row; false when it computes nothing (disabled, other kinds).
    virtual bool Compute(const stCalcChannel& definition, const int32_t* row, const CSettingParam& settings,
                         int32_t& result) = 0;
    // The definition's channel kind (1 analog, 2 pulse, 3 logic).
    virtual int32_t ChannelKind(const stCalcChannel& definition, const CSettingParam& settings) {
        (void)definition;
        (void)settings;
        return 1;
    }
    // One row for the whole list (statistics at least as long): for every definition of kind 2 or 3
    // its channel kind, and its current value when it computes one. The default asks Compute and
    // ChannelKind per definition.
    virtual void ComputeList(const std::vector<stCalcChannel>& list, const int32_t* row,
                             const CSettingParam& settings, std::vector<ChannelStatistics>& statistics);
};

// Null removes it; not owned.
void SetCalcChannelEvaluator(ICalcChannelEvaluator* evaluator);
ICalcChannelEvaluator* GetCalcChannelEvaluator();

}  // namespace kx

class CCalculationEx {
public:
    // Statistic codes of GetChannelResult / ComputeStatistic; GetAllResults counts from 1.
    enum : int { kMaximum = 0, kMinimum = 1, kAverage = 2, kPeakToPeak = 3, kRms = 4 };
    static constexpr int32_t kNoValue = stCalcAccum::kNoValue;
    static constexpr int32_t kBadColumn = 0x7FFFFFFF;

    // columns is not used: the settings' data order decides.
    CCalculationEx(int columns, CSettingParam* settings);
    virtual ~CCalculationEx() = default;
    CCalculationEx(const CCalculationEx&) = delete;
    CCalculationEx& operator=(const CCalculationEx&) = delete;

    void Reset();
    // 0 for a null row, else 1. record is -1 for live records.
    int AddSample(const int32_t* row, int64_t record = -1);
    int32_t GetChannelResult(int column, int statistic) const;
    int32_t ComputeStatistic(const stCalcAccum& accum, int32_t rows, int statistic) const;
    // The records of the converted set's first minimum and maximum of a column; false while the
    // column has no value (or names none).
    bool GetExtremePositions(int column, int64_t& minimum, int64_t& maximum) const;
    // One output row of statistic 1..5 (0 or above 5 copies the source); fileKind 2 takes the
    // converted set, any other the raw set.
    void GetAllResults(const int32_t* source, int32_t* target, int statistic, int fileKind) const;
    int AddCalcSamples(const int32_t* row, int64_t record);

    // Statistics of calculated channel k (null when k names none).
    const ChannelStatistics* GetCalcStatistics(int k) const;
    // ComputeStatistic on calculated channel k with its own row counter; 0x7FFFFFFF for no such k.
    int32_t GetCalcChannelResult(int k, int statistic) const;

    // The pulse columns of a live link (or a "\RAM" data path) are turned into values by the
    // pulse computation; the owner tells which it feeds.
    void SetLiveLink(bool on) { m_liveLink = on; }

    int GetColumnCount() const { return m_columns; }
    int GetRowCount() const { return m_rows; }
    const stCalcAccum* GetAccumulator(int column) const;

private:
    static int32_t StatisticOf(const stCalcAccum& accum, int32_t rows, int statistic);
    // What AddSample does with each data-order position, worked out once from the settings: the
    // unit and channel its values need (the flat look-ups walk the units). A step holds while its
    // entry still reads as it did (checked as the row passes it) and the units have not moved
    // (UnitsHold, once a row).
    enum class StepKind : uint8_t {
        kNone,      // no column of its own: no accumulator
        kPlain,     // an analog channel of a plain unit: converted only when its scaling is on
        kMeasured,  // any other analog or pulse column
        kLogic,
        kFirstOnly,  // kinds that take no statistic
    };
    struct PlanStep {
        int32_t entry[4];  // the entry's kind, unit, channel and column when planned
        int32_t column;
        StepKind kind;
        const stUnitSetting* unit;
        const stChannelSetting* channel;  // null: the entry names no channel
    };
    struct PlanUnit {
        const stUnitSetting* unit;
        const stChannelSetting* channels;
        size_t channelCount;
        int32_t type;
    };
    bool UnitsHold(const stDeviceSetting& record, int positions) const;
    // The longest run of plain steps over adjacent columns no other step touches is kept column by
    // column (the lane), so a row's values of it are taken in straight loops over the columns. While
    // the lane is active its columns' values live in the lane alone (AccumulatorOf reads either).
    // The lane's arrays are sized once, for every column: a reader on another thread never meets
    // storage that moved.
    void PlanLane(int positions);
    bool LaneHolds(const stDeviceSetting& record) const;
    void LaneLoad();
    void LaneColumn(int j, stCalcAccum& accum) const;
    void LaneRelease();
    stCalcAccum AccumulatorOf(int column) const;
    void AddLaneRow(const int32_t* values, int64_t record);
    // Plans positions from..positions-1 anew (the whole plan when from is 0).
    void MakePlan(const stDeviceSetting& record, int positions, int from);
    void AddMeasuredSample(const stDataColumn& entry, const stUnitSetting& unit,
                           const stChannelSetting* channel, int32_t fileKind, int32_t v, int64_t record);
    int32_t ConvertedValue(const stDataColumn& entry, int kind, int32_t o, int32_t fileKind,
                           const stUnitSetting& unit, const stChannelSetting* channel) const;
    int Positions() const;

    struct Lane {
        int from = 0;  // first position
        int count = 0;
        int column = 0;  // column of the first position
        bool active = false;
        std::vector<int32_t> maximum, minimum, rawMaximum, rawMinimum;
        std::vector<int64_t> maximumPosition, minimumPosition, rawMaximumPosition, rawMinimumPosition;
        std::vector<int64_t> sum;
        std::vector<double> sumSquares, rawSum, rawSumSquares;
        std::vector<uint32_t> rejected;
    };

    int m_columns = 0;
    int m_rows = 0;
    std::vector<stCalcAccum> m_accums;
    Lane m_lane;
    mutable std::vector<stCalcAccum> m_readCopies;  // what GetAccumulator answers
    std::vector<PlanStep> m_plan;                   // one step a position
    std::vector<PlanUnit> m_planUnits;
    const stDeviceSetting* m_planRecord = nullptr;
    const stUnitSetting* m_planUnitSlots = nullptr;
    size_t m_planUnitSlotCount = 0;
    int32_t m_planUnitCount = -1;
    CSettingParam* m_settings = nullptr;
    std::vector<ChannelStatistics> m_calc;
    bool m_liveLink = false;
};
