// The small model-dependent operations the CSV writers and readers share: logic and pulse
// modes and column flags, the alarm column names, the decimals of a value text and the channel
// offsets of the relay units.
#include "core/values/Value.h"
#include "fileheader/FileHeaderModels.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

using namespace kx;

namespace {

// The two-unit models, whose unit 1 is the logic/pulse unit.
bool IsTwoUnitModel(int model) {
    return model == kModelArvex || model == kModelDulvo || model == kModelHovra || model == kModelIstel ||
           model == kModelJorvan;
}

int ModeByCounts(const stDeviceSetting& rec) {
    if (rec.pulseChannelCount > 0) return kLpPulse;
    if (rec.logicChannelCount > 0) return kLpLogic;
    return kLpOff;
}

std::wstring Numbered(const wchar_t* prefix, int first, int second) {
    return prefix + std::to_wstring(first) + L'-' + std::to_wstring(second);
}

}  // namespace

// ---- logic and pulse modes ----

int CFileHeaderEx::GetLogicPulseMode() const {
    if (IsTwoUnitModel(ModelIdOfSettings())) return m_settings->UnitAt(1).lpKind;
    return ModeByCounts(Record());
}

int CFileHeaderExKelmar::GetLogicPulseMode() const {
    return ModeByCounts(Record());
}

int CFileHeaderExArvex::GetLogicPulseMode() const {
    return m_settings->UnitAt(1).lpKind;
}

int CFileHeaderExHovra::GetLogicPulseMode() const {
    return m_settings->UnitAt(1).lpKind;
}

int CFileHeaderEx::GetLogicMode() const {
    if (IsTwoUnitModel(ModelIdOfSettings())) return GetLogicPulseMode();
    return Record().logicChannelCount > 0 ? kLpLogic : kLpOff;
}

int CFileHeaderEx::GetPulseMode() const {
    if (IsTwoUnitModel(ModelIdOfSettings())) return GetLogicPulseMode();
    return Record().pulseChannelCount > 0 ? kLpPulse : kLpOff;
}

namespace {
void FlagsBySubKind(int32_t subKind, bool second, int& logic, int& logicAlarm, int& pulse, int& pulseAlarm) {
    if (subKind == kLpLogic) {
        logic = 1;
        logicAlarm = second ? 1 : 0;
    } else if (subKind == kLpPulse) {
        pulse = 1;
        pulseAlarm = second ? 1 : 0;
    }
}
}  // namespace

void CFileHeaderEx::GetLogicPulseFlags(int& logic, int& logicAlarm, int& pulse, int& pulseAlarm) const {
    const int model = ModelIdOfSettings();
    const int32_t subKind = m_settings->UnitAt(1).lpKind;
    if (model == kModelArvex || model == kModelDulvo) {
        FlagsBySubKind(subKind, true, logic, logicAlarm, pulse, pulseAlarm);
    } else if (model == kModelHovra) {
        FlagsBySubKind(subKind, false, logic, logicAlarm, pulse, pulseAlarm);
    } else {
        const stDeviceSetting& rec = Record();
        if (rec.pulseChannelCount > 0) pulse = pulseAlarm = 1;
        if (rec.logicChannelCount > 0) logic = logicAlarm = 1;
    }
}

void CFileHeaderExArvex::GetLogicPulseFlags(int& logic, int& logicAlarm, int& pulse, int& pulseAlarm) const {
    FlagsBySubKind(m_settings->UnitAt(1).lpKind, true, logic, logicAlarm, pulse, pulseAlarm);
}

void CFileHeaderExHovra::GetLogicPulseFlags(int& logic, int& logicAlarm, int& pulse, int& pulseAlarm) const {
    FlagsBySubKind(m_settings->UnitAt(1).lpKind, false, logic, logicAlarm, pulse, pulseAlarm);
}

void CFileHeaderExIstel::GetLogicPulseFlags(int& logic, int& logicAlarm, int& pulse, int& pulseAlarm) const {
    FlagsBySubKind(m_settings->UnitAt(1).lpKind, true, logic, logicAlarm, pulse, pulseAlarm);
}

// ---- alarm column names ----

std::wstring CFileHeaderEx::GetAlarmColumnName(int index, int level) const {
    if (ModelIdOfSettings() == kModelKelmar)
        return L"AlarmU" + std::to_wstring(m_settings->ToUnitChannel(index).unit + 1);
    return Numbered(L"Alarm", index + 1, level);
}

std::wstring CFileHeaderEx::GetLogicAlarmColumnName(int index, int level) const {
    if (ModelIdOfSettings() == kModelKelmar)
        return L"AlarmLogicU" + std::to_wstring(m_settings->ToLogicUnitChannel(index).unit + 1);
    return Numbered(L"AlarmLogic", index + 1, level);
}

std::wstring CFileHeaderEx::GetPulseAlarmColumnName(int index, int level) const {
    if (ModelIdOfSettings() == kModelKelmar)
        return L"AlarmPulseU" + std::to_wstring(m_settings->ToPulseUnitChannel(index).unit + 1);
    return Numbered(L"AlarmPulse", index + 1, level);
}

std::wstring CFileHeaderExKelmar::GetAlarmColumnName(int index, int) const {
    return L"AlarmU" + std::to_wstring(m_settings->ToUnitChannel(index).unit + 1);
}

std::wstring CFileHeaderExKelmar::GetLogicAlarmColumnName(int index, int) const {
    return L"AlarmLogicU" + std::to_wstring(m_settings->ToLogicUnitChannel(index).unit + 1);
}

std::wstring CFileHeaderExKelmar::GetPulseAlarmColumnName(int index, int) const {
    return L"AlarmPulseU" + std::to_wstring(m_settings->ToPulseUnitChannel(index).unit + 1);
}

std::wstring CFileHeaderExHovra::GetAlarmColumnName(int, int) const {
    return L"Alarm";
}

std::wstring CFileHeaderExIstel::GetAlarmColumnName(int index, int level) const {
    return Numbered(L"Alarm", index + 1, level);
}

std::wstring CFileHeaderExErmak::GetRtAlarmColumnName(int antenna, int index, int level) const {
    return L"AlarmRT" + std::to_wstring(antenna + 1) + L'-' + std::to_wstring(index + 1) + L'-' +
           std::to_wstring(level);
}

// ---- decimals of a value text ----

bool CFileHeaderEx::GetValueDigits(int, std::wstring_view text, int& digits) const {
    // The shared default settings exist before any number is parsed (value converters given no
    // settings use them).
    ConstructDefaultSettingParam();
    int32_t e = 0;
    ParseNumberDigits(std::wstring(text), e);
    digits = e;
    return true;
}

namespace {
bool ThermocoupleDigits(const CSettingParam* s, int channel, int& digits) {
    if (s != nullptr && s->GetInputType(channel) == kInpTemp) digits = 3;
    return true;
}
}  // namespace

bool CFileHeaderExArvex::GetValueDigits(int channel, std::wstring_view text, int& digits) const {
    CFileHeaderEx::GetValueDigits(channel, text, digits);
    return ThermocoupleDigits(m_settings, channel, digits);
}

bool CFileHeaderExHovra::GetValueDigits(int channel, std::wstring_view text, int& digits) const {
    CFileHeaderEx::GetValueDigits(channel, text, digits);
    return ThermocoupleDigits(m_settings, channel, digits);
}

// ---- relay units ----

bool CFileHeaderEx::BuildRtChannelOffsets() {
    return true;
}

bool CFileHeaderExErmak::BuildRtChannelOffsets() {
    if (m_settings == nullptr || m_settings->GetHardwareVariant() != 3) return true;
    stDeviceSetting& rec = WritableRecord();
    int64_t relay = 0;
    for (int32_t n : rec.rtChannelCount) relay += n;
    // The relay units follow the other analog units, ten channels each.
    int64_t unit = (int64_t{rec.channelCount} - relay) / 10;
    for (int antenna = 0; antenna < 5; ++antenna)
        for (int offset = 0; offset < rec.rtChannelCount[antenna] && unit < rec.unitCount; offset += 10) {
            if (unit >= 0)
                if (stUnitSetting* u = GetUnitSettingPtr(rec, static_cast<int>(unit))) {
                    u->relayChannelBase = offset;
                    u->family = kFamilyRt1 + antenna;
                }
            ++unit;
        }
    InvalidatePositions();
    return true;
}
