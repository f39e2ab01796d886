// Where a channel's samples lie in its unit's records: the temporary files keep one 32-bit value per
// data-order column, so a channel's item is its column (and, for logic channels, a bit of it).
#pragma once

#include <cstdint>
#include <string>

class CSettingParam;

namespace kx {

struct stTabColumns {
    int32_t valueColumn = -1;   // column of the channel's values
    int32_t bit = -1;           // logic channels: the bit in the column
    int32_t statusColumn = -1;  // first STATUS column
    int32_t alarmColumn = -1;   // column of the channel's alarm bits
    int32_t alarmBit = -1;
    int32_t markColumn = -1;  // first MARK column
    std::wstring name;
};

// The columns of channel `number` of data-order kind `kind` (1 analog, 2 pulse, 3 logic, 10 status).
stTabColumns FindTabColumns(const CSettingParam& settings, int32_t kind, int32_t number);
// The ordinal of the logic column at data-order position `position` among the logic columns.
int LogicColumnOrdinal(const CSettingParam& settings, int position);
// The first column of a data-order kind, -1 when none.
int FirstColumnOfKind(const CSettingParam& settings, int32_t kind);

}  // namespace kx
