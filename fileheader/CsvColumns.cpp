#include "fileheader/CsvColumns.h"

#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace kx {
namespace {
// The models whose header the modular class (Bortz and its kin) writes.
bool ModularClass(int32_t model) {
    return model == kModelBortz || model == kModelErmak || model == kModelLumsar || model == kModelCimra ||
           model == kModelFenzu;
}
}  // namespace

bool CsvAnalogColumnShown(const CSettingParam& settings, int flat) {
    if (flat < 0 || flat >= settings.GetRecord()->channelCount) return false;
    const stChannelPos pos = settings.ToUnitChannel(flat);
    if (pos.unit < 0 || pos.channel < 0) return false;
    const int32_t type = settings.UnitAt(pos.unit).type;
    const stChannelSetting& ch = settings.ChannelAt(pos.unit, pos.channel);
    if (type == kUnitNc || ch.inputType <= kInpOff) return false;
    if (ModularClass(settings.GetModelId())) return true;
    const int32_t range = IsTemperatureInput(ch.inputType) ? ch.tempInput : settings.GetRange(flat);
    return range != 0 || ch.inputType == kInpRh || IsEnvironmentUnitType(type);
}

bool CsvAlarmColumnShown(const CSettingParam& settings, int unit) {
    return settings.GetAllGroupsFlag() != 0 || settings.CountActiveChannelsOfUnit(unit) > 0;
}

}  // namespace kx
