// Names and values of a settings object that the data-file headers write.
#include <string>

#include "settings/SettingParamModels.h"

namespace {

// Indices arrive zero-based and are written one-based, so unit 0, channel 4 becomes "1-5".
std::wstring UnitChannelText(int unit, int channel) {
    return std::to_wstring(unit + 1) + L"-" + std::to_wstring(channel + 1);
}

const stMarkSetting& EmptyMarkSetting() {
    // The static object lets GetMarkSetting return a reference that stays valid after the call
    // when there is no record.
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
    if (dynamic_cast<const kx::TwoUnitSettings*>(this)) return 1;
    return m_record ? m_record->allGroupsAlarm : 1;
}

int CSettingParam::GetPlayRamBlock() const {
    // -1 stands for both a missing record and an object that is not a CSettingParamIstel.
    if (!m_record || !dynamic_cast<const CSettingParamIstel*>(this)) return -1;
    return m_record->playRamBlock;
}

std::wstring CSettingParam::GetMemoryPathText() const {
    return m_record ? m_record->currentPath : std::wstring();
}

std::wstring CSettingParam::GetMediaPathText() const {
    return m_record ? m_record->eventPath : std::wstring();
}

const stMarkSetting& CSettingParam::GetMarkSetting() const {
    return m_record ? m_record->markSetting : EmptyMarkSetting();
}

uint32_t CSettingParam::GetCalcEntryState2Mask() const {
    uint32_t mask = 0;
    if (!m_record) return mask;
    // The cap of 32 keeps the shift below the width of the mask; entries from index 32 on are left
    // out.
    const size_t n = m_record->calcList.size() < 32 ? m_record->calcList.size() : 32;
    // Entry i owns bit i: function 2 in entries 0 and 3 gives 1 + 8 = 9.
    for (size_t i = 0; i < n; ++i)
        if (m_record->calcList[i].function == 2) mask |= 1u << i;
    return mask;
}
