// One column of a sample record: the data order fixes the byte layout of
// logger streams, data files and CSV lines.
#pragma once

#include <cstdint>
#include <vector>

namespace kx {

// Column kinds (codes of the data-kind vocabulary).
enum DataKind : int32_t {
    kDataNop = 0,
    kDataAnalog = 1,
    kDataPulse = 2,
    kDataLogic = 3,
    kDataAlarmCh = 4,
    kDataAlarmLp = 5,
    kDataAlarmL = 6,
    kDataAlarmP = 7,
    kDataAlarmOut = 8,
    kDataMark = 9,
    kDataStatus = 10,
    kDataCalc = 11,
    kDataTemp = 12,
    kDataNo = 13,
    kDataDate = 14,
    kDataTime = 15,
    kDataUms = 16,
    kDataDummy = 17,
    kDataAlarmPErmak = 18,
    kDataAlarmCalc = 19,
    kDataEnd = 20,
};

// Whether list bookkeeping counts a kind (false for kinds outside 0..20).
bool IsCountedDataKind(int32_t kind);
// Bytes a kind occupies in a memory record of the modular models (0 = none).
int32_t DataKindWidth(int32_t kind);

inline constexpr int kDataOrderSize = 1200;

}  // namespace kx

// One sub-column of a packed logic column.
struct stOrderItem {
    int32_t startBit = 0;
    int32_t bitCount = 0;
    int32_t startBit2 = 0;
    bool operator==(const stOrderItem&) const = default;
};

class COrderMultiple {
public:
    virtual ~COrderMultiple() = default;
    std::vector<stOrderItem> items;
    bool operator==(const COrderMultiple& o) const { return items == o.items; }
};

struct stDataColumn {
    int32_t kind = 0;
    int32_t number = 0;
    int32_t unit = 0;
    int32_t channel = 0;
    int32_t subIndex = 0;
    int32_t pairFlag = 0;  // 1: min/max pair per record
    int32_t reserved1 = 0;
    int32_t column = -1;  // column index in the record
    int32_t width = 0;    // bytes of one value: 2 or 4
    int32_t sourcePos[2] = {0, 0};
    int32_t sourceSub = 0;
    int32_t sourceBit = 0;
    int32_t reserved2 = 0;
    COrderMultiple subColumns;

    bool operator==(const stDataColumn&) const = default;
};
