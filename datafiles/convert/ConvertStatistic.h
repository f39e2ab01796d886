// The statistic of a group of records of a decimated conversion: one output record whose
// measured values are the maximum, minimum, average, peak-to-peak or RMS of the group's valid
// values of that column; logic words take the OR (maximum) or AND (minimum) of their bits;
// every other column keeps the group's first value.
#pragma once

#include <cstdint>
#include <vector>

#include "datafiles/convert/RecordLayout.h"

namespace kx {

// The codes of the statistic kind table.
enum StatisticKind : int32_t {
    kStatNone = 0,
    kStatMax = 1,
    kStatMin = 2,
    kStatAve = 3,
    kStatPeak = 4,
    kStatRms = 5,
};

// Whether a raw value of a column of that stored width is one of the reserved values (over or
// under range, burnout, no value), which no statistic takes.
bool IsReservedRawValue(int32_t value, int32_t width);

class CConvertStatistic {
public:
    explicit CConvertStatistic(const stRecordLayout& layout);
    void Reset();
    // One record in the written layout.
    void Add(const int32_t* record);
    int64_t GetCount() const { return m_records; }
    // One record of the kind into out (written layout); false without records.
    bool GetResult(int32_t kind, int32_t* out) const;

private:
    struct Column {
        int64_t count = 0;
        int32_t min = 0, max = 0;
        double sum = 0, squares = 0;
        uint32_t orBits = 0, andBits = 0xFFFFFFFFu;
    };
    const stRecordLayout& m_layout;
    std::vector<Column> m_columns;
    std::vector<int32_t> m_first;
    int64_t m_records = 0;
};

}  // namespace kx
