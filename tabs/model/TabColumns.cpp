/*
 * Turns a data-order kind and channel number into the record columns that hold the channel's
 * values, alarm bits, status and mark. FindTabColumns starts from a result full of -1 and fills in
 * what the settings can answer, so a caller tests each field for -1 and not the call as a whole.
 * The other two functions scan the data order themselves and keep no state.
 */
#include "tabs/model/TabColumns.h"

#include "core/records/DataColumn.h"
#include "settings/SettingParam.h"

namespace kx {

int FirstColumnOfKind(const CSettingParam& settings, int32_t kind) {
    const stDeviceSetting* r = settings.GetRecord();
    if (!r) return -1;
    for (int i = 0; i < r->dataOrderCount; ++i)
        if (settings.GetDataOrderEntry(i).kind == kind) return i;
    return -1;
}

// Counts the logic columns before position and doesn't check position against dataOrderCount, so
// callers pass a valid data-order index.
int LogicColumnOrdinal(const CSettingParam& settings, int position) {
    int ordinal = 0;
    for (int i = 0; i < position; ++i)
        if (settings.GetDataOrderEntry(i).kind == kDataLogic) ++ordinal;
    return ordinal;
}

stTabColumns FindTabColumns(const CSettingParam& settings, int32_t kind, int32_t number) {
    stTabColumns out;
    const stDeviceSetting* r = settings.GetRecord();
    if (!r || number < 0) return out;
    out.statusColumn = FirstColumnOfKind(settings, kDataStatus);
    out.markColumn = FirstColumnOfKind(settings, kDataMark);
    switch (kind) {
        case kDataAnalog: {
            out.valueColumn = settings.FindDataOrderItem(kDataAnalog, number);
            const stChannelPos pos = settings.ToUnitChannel(number);
            // A channel that maps to no unit keeps alarmColumn and alarmBit at -1, while its value
            // column and name are still filled.
            if (pos.unit >= 0) {
                out.alarmColumn = settings.FindAlarmChannelColumn(pos.unit, pos.channel, 0);
                out.alarmBit = settings.GetAlarmChannelBit(pos.unit, pos.channel, 0);
            }
            out.name = settings.GetUnitChannelLabel(number);
            break;
        }
        case kDataPulse: {
            out.valueColumn = settings.FindDataOrderItem(kDataPulse, number);
            const stChannelPos pos = settings.ToPulseUnitChannel(number);
            if (pos.unit >= 0) {
                out.alarmColumn = settings.FindAlarmPulseColumn(pos.unit, pos.channel, 0);
                out.alarmBit = settings.GetAlarmPulseBit(pos.unit, pos.channel, 0);
            }
            out.name = settings.GetPulseLabel(number);
            break;
        }
        case kDataLogic: {
            // Sixteen logic channels share a column, in the order of the logic columns.
            int ordinal = 0;
            for (int i = 0; i < r->dataOrderCount; ++i) {
                if (settings.GetDataOrderEntry(i).kind != kDataLogic) continue;
                // Channel 37 gives 37 / 16 = 2 and 37 % 16 = 5, so it is bit 5 of the third logic
                // column, wherever that column stands in the data order.
                if (ordinal == number / 16) {
                    out.valueColumn = i;
                    out.bit = number % 16;
                    break;
                }
                ++ordinal;
            }
            const stChannelPos pos = settings.ToLogicUnitChannel(number);
            if (pos.unit >= 0) {
                out.alarmColumn = settings.FindAlarmLogicColumn(pos.unit, pos.channel, 0);
                out.alarmBit = settings.GetAlarmLogicBit(pos.unit, pos.channel, 0);
            }
            out.name = settings.GetLogicLabel(number);
            break;
        }
        case kDataStatus:
            // The number plays no part here beyond the check for a negative one, since a status
            // channel reads the first status column.
            out.valueColumn = out.statusColumn;
            break;
        default:
            break;
    }
    return out;
}

}  // namespace kx
