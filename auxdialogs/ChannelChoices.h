// The analog channels a page lists in its channel combos (FFT traces, X-Y pairs): every flat
// analog channel of the logger with its unit's kind, its number within the unit, its input type
// and its label. Pages filter them by their rules.
#pragma once

#include <string>
#include <vector>

class CSettingParam;

namespace kx {

struct AnalogChannelChoice {
    int flat = 0;
    int unitKind = 0;   // the unit type (0 NC)
    int channel = -1;   // within its unit
    int inputType = 0;  // 0 NC, 1 OFF
    std::wstring name;  // "CH..." as the model labels it
};

// Channels per unit kind (kinds 0..25 of the unit-type vocabulary); 0 for other kinds.
int UnitChannelCount(int unitKind);

std::vector<AnalogChannelChoice> ListAnalogChannels(const CSettingParam& settings);

// The pages' rule: a unit present, an input that is not OFF (nor NC when noNc), and, unless the
// page lists every channel, a number within its unit kind's count.
bool IsListedChannel(const AnalogChannelChoice& c, bool noNc, bool everyChannel);

}  // namespace kx
