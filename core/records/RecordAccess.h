// Bounds-safe access to the unit and channel records of a settings record.
#pragma once

#include "core/records/DeviceSetting.h"

// Gives a unit record the construction values.
void InitDefaultUnitSetting(stUnitSetting& unit);

// Element access that checks its index (throws std::out_of_range).
stUnitSetting& GetUnitSettingAt(stDeviceSetting& rec, int unit);

// The unit record of that index. An index outside 0..unitCount-1 gives shared
// default record A, an index within unitCount but beyond the stored units
// default record B. The defaults are read-only: callers that may get one
// must not write through it, so they are handed out const.
const stUnitSetting& GetUnitSetting(const stDeviceSetting& rec, int unit);

// The channel record, or the shared read-only default channel record.
const stChannelSetting& GetChannelSetting(const stDeviceSetting& rec, int unit, int channel);

namespace kx {

// Writable forms: nullptr where the const forms give a default record, or for
// a position that names no stored channel.
stUnitSetting* GetUnitSettingPtr(stDeviceSetting& rec, int unit);
stChannelSetting* GetChannelSettingPtr(stDeviceSetting& rec, int unit, int channel);

// The shared defaults, for identity tests by callers.
const stUnitSetting& DefaultUnitSettingA();
const stUnitSetting& DefaultUnitSettingB();
const stChannelSetting& DefaultChannelSetting();

}  // namespace kx
