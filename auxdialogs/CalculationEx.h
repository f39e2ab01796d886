// Running statistics of one logger's data rows: per column the extremes, sums and sums of squares
// of the values added since the last reset, and five statistics answered from them (maximum,
// minimum, average, peak-to-peak, RMS). Every row also feeds the logger's calculated channels.
//
// Threads: the object takes no lock of its own; its owner feeds and reads it from one thread at a
// time. Only the evaluation of the calculated channels runs under the process-wide
// calculation-list lock.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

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
    void AddMeasuredSample(const stDataColumn& entry, int kind, int32_t v, int64_t record);
    int32_t ConvertedValue(const stDataColumn& entry, int kind, int32_t o, const stUnitSetting& unit,
                           const stChannelSetting* channel) const;
    int Positions() const;

    int m_columns = 0;
    int m_rows = 0;
    std::vector<stCalcAccum> m_accums;
    CSettingParam* m_settings = nullptr;
    std::vector<ChannelStatistics> m_calc;
    bool m_liveLink = false;
};
