#include "auxdialogs/ChannelChoices.h"

#include "settings/SettingParam.h"

namespace kx {

int UnitChannelCount(int unitKind) {
    static const int kCounts[26] = {0, 10, 10, 4, 16, 8, 2, 4, 4, 1, 10, 10, 10,
                                    4, 4,  4,  4, 4,  1, 4, 8, 5, 5, 10, 10, 10};
    return unitKind >= 0 && unitKind < 26 ? kCounts[unitKind] : 0;
}

std::vector<AnalogChannelChoice> ListAnalogChannels(const CSettingParam& settings) {
    std::vector<AnalogChannelChoice> out;
    const stDeviceSetting* record = settings.GetRecord();
    if (!record) return out;
    for (int n = 0; n < record->channelCount; ++n) {
        AnalogChannelChoice c;
        c.flat = n;
        const stChannelPos pos = settings.ToUnitChannel(n);
        c.channel = pos.channel;
        if (pos.unit >= 0 && pos.unit < static_cast<int>(record->units.size())) {
            const stUnitSetting& unit = record->units[static_cast<size_t>(pos.unit)];
            c.unitKind = unit.type;
            if (pos.channel >= 0 && pos.channel < static_cast<int>(unit.channels.size()))
                c.inputType = unit.channels[static_cast<size_t>(pos.channel)].inputType;
        }
        c.name = settings.GetUnitChannelLabel(n);
        out.push_back(std::move(c));
    }
    return out;
}

bool IsListedChannel(const AnalogChannelChoice& c, bool noNc, bool everyChannel) {
    if (c.unitKind == 0 || c.inputType == 1 || (noNc && c.inputType == 0)) return false;
    return everyChannel || c.channel < UnitChannelCount(c.unitKind);
}

}  // namespace kx
