// Names and values of a settings object that the data-file headers write.
#include <string>

#include "settings/SettingParamModels.h"

namespace {

std::wstring UnitChannelText(int unit, int channel) {
    return std::to_wstring(unit + 1) + L"-" + std::to_wstring(channel + 1);
}

const stMarkSetting& EmptyMarkSetting() {
    static const stMarkSetting empty;
    return empty;
}

}  // namespace

std::wstring CSettingParam::UnitChannelKeyName(int unit, int channel) const {
    return L"CHU" + UnitChannelText(unit, channel);
}

std::wstring CSettingParam::PrefixedKeyName(const std::wstring& prefix, int unit, int channel) const {
    return prefix + UnitChannelText(unit, channel);
}

int CSettingParam::GetAllGroupsFlag() const {
    // The two-unit loggers (and the modular line derived from them) always
    // carry every group's alarm word.
    if (dynamic_cast<const CSettingParamArvex*>(this) || dynamic_cast<const CSettingParamHovra*>(this))
        return 1;
    return record_ ? record_->allGroupsAlarm : 1;
}

int CSettingParam::GetPlayRamBlock() const {
    if (!record_ || !dynamic_cast<const CSettingParamIstel*>(this)) return -1;
    return record_->playRamBlock;
}

std::wstring CSettingParam::GetMemoryPathText() const {
    return record_ ? record_->currentPath : std::wstring();
}

std::wstring CSettingParam::GetMediaPathText() const {
    return record_ ? record_->eventPath : std::wstring();
}

const stMarkSetting& CSettingParam::GetMarkSetting() const {
    return record_ ? record_->markSetting : EmptyMarkSetting();
}

uint32_t CSettingParam::GetCalcEntryState2Mask() const {
    uint32_t mask = 0;
    if (!record_) return mask;
    const size_t n = record_->calcList.size() < 32 ? record_->calcList.size() : 32;
    for (size_t i = 0; i < n; ++i)
        if (record_->calcList[i].function == 2) mask |= 1u << i;
    return mask;
}
