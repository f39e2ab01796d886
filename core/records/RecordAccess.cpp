/*
 * Looks up unit and channel records without reading past the vectors. The const look-ups fall back
 * to shared static records, the pointer forms to nullptr. Channel look-ups resolve the unit first,
 * so a bad unit index also ends in the channel fallback.
 */
#include "core/records/RecordAccess.h"

#include <stdexcept>

using namespace kx;

void InitDefaultUnitSetting(stUnitSetting& unit) {
    unit = stUnitSetting{};
}

stUnitSetting& GetUnitSettingAt(stDeviceSetting& rec, int unit) {
    // Tests the stored units only, not unitCount, so a unit stored beyond the count is reachable
    // here but not through GetUnitSetting.
    if (unit < 0 || static_cast<size_t>(unit) >= rec.units.size()) throw std::out_of_range("unit index");
    return rec.units[static_cast<size_t>(unit)];
}

const stUnitSetting& kx::DefaultUnitSettingA() {
    // Built on the first call and kept at one address, which lets callers recognise it by pointer.
    static const stUnitSetting rec;
    return rec;
}

const stUnitSetting& kx::DefaultUnitSettingB() {
    static const stUnitSetting rec;
    return rec;
}

const stChannelSetting& kx::DefaultChannelSetting() {
    static const stChannelSetting rec;
    return rec;
}

const stUnitSetting& GetUnitSetting(const stDeviceSetting& rec, int unit) {
    if (unit < 0 || unit >= rec.unitCount) return DefaultUnitSettingA();
    // With unitCount 3 and two stored units, index 2 ends here and index 3 in the line above.
    if (static_cast<size_t>(unit) >= rec.units.size()) return DefaultUnitSettingB();
    return rec.units[static_cast<size_t>(unit)];
}

stUnitSetting* kx::GetUnitSettingPtr(stDeviceSetting& rec, int unit) {
    if (unit < 0 || unit >= rec.unitCount || static_cast<size_t>(unit) >= rec.units.size()) return nullptr;
    return &rec.units[static_cast<size_t>(unit)];
}

const stChannelSetting& GetChannelSetting(const stDeviceSetting& rec, int unit, int channel) {
    const stUnitSetting& u = GetUnitSetting(rec, unit);
    if (channel < 0 || static_cast<size_t>(channel) >= u.channels.size()) return DefaultChannelSetting();
    return u.channels[static_cast<size_t>(channel)];
}

stChannelSetting* kx::GetChannelSettingPtr(stDeviceSetting& rec, int unit, int channel) {
    stUnitSetting* u = GetUnitSettingPtr(rec, unit);
    if (!u || channel < 0 || static_cast<size_t>(channel) >= u->channels.size()) return nullptr;
    return &u->channels[static_cast<size_t>(channel)];
}
