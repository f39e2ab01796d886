// The scaling-applied flag of a channel and the raw value of a channel's value text.
#include "core/records/RecordAccess.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"

// The channel record's scaling word holds the flag.
void CSettingParam::SetChannelScalingFlag(int flat, int32_t value) {
    if (stChannelSetting* ch = ChannelPtr(ToUnitChannel(flat))) ch->scalingWord = value;
}

int32_t CSettingParam::GetChannelScalingFlag(int flat) const {
    const stChannelPos p = ToUnitChannel(flat);
    return m_record ? GetChannelSetting(*m_record, p.unit, p.channel).scalingWord : 0;
}

int32_t ValueTextToRawForChannel(const CSettingParam* settings, int flat, const std::wstring& text) {
    stValue value(settings != nullptr ? settings : &ConstructDefaultSettingParam());
    std::wstring working = text;
    int32_t raw = 0;
    value.TextToRaw(flat, working, raw, 0);
    return raw;
}
