#pragma once
// The data-file benchmarks' logger: the first `count` channels of its first `units` units measure DC in the 1
// V range with scaling on, in a column list of just those channels, sampling at 1 ms, alarms recorded.
#include "core/records/DeviceSetting.h"
#include "core/records/RecordAccess.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace kx::bench {

inline void UseDcChannels(CSettingParam& p, int units, int count) {
    stDeviceSetting& rec = *p.GetRecord();
    rec.samplingIndex = 12;
    rec.alarmRecord = 1;
    int n = 0;
    for (int u = 0; u < units; ++u) {
        stUnitSetting* unit = kx::GetUnitSettingPtr(rec, u);
        for (size_t c = 0; c < unit->channels.size(); ++c) {
            stChannelSetting& ch = unit->channels[c];
            const bool used = n < count;
            ch.inputType = used ? kx::kInpDc : kx::kInpOff;
            ch.range = 11;
            ch.scalingFunction = 1;
            if (!used) continue;
            stDataColumn& e = rec.dataOrder[static_cast<size_t>(n)];
            e = stDataColumn{};
            e.kind = kx::kDataAnalog;
            e.number = unit->firstChannel + static_cast<int>(c);
            e.unit = u;
            e.channel = static_cast<int>(c);
            e.width = 2;
            ++n;
        }
    }
    rec.dataOrder[static_cast<size_t>(count)] = stDataColumn{};
    rec.dataOrder[static_cast<size_t>(count)].kind = kx::kDataEnd;
    p.CountDataOrderItems();
}

}  // namespace kx::bench
