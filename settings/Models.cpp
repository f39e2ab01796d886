// Model families: two-unit loggers and the modular line.
#include <algorithm>
#include <cstdio>

#include "settings/LabelFormat.h"
#include "settings/SettingParamModels.h"
#include "settings/SettingsEnvironment.h"
#include "settings/UnitTypeTraits.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

std::wstring Fmt(const char* format, int a, int b = 0, int c = 0, int d = 0) {
    return FormatLabel(format, {a, b, c, d});
}

int FastestByActive(int n) {
    static const int kLimit[8] = {1, 2, 5, 10, 20, 50, 100, 200};
    static const int kIndex[8] = {15, 16, 17, 18, 20, 22, 23, 24};
    for (int i = 0; i < 8; ++i)
        if (n <= kLimit[i]) return kIndex[i];
    return 24;
}

std::wstring FamilyToken(int family) {
    const VocabularyRow& row = FindTableRowById(family, UnitFamilyTable);
    return std::wstring(row.Text());
}

}  // namespace

// ================= two-unit loggers =================

namespace {
// Unit 0 holds the analog channels, unit 1 the logic/pulse inputs.
int BuildTwoUnits(stDeviceSetting& r, const stDeviceInfo& info) {
    const int channels = r.infoChannelCount;
    if (channels < 1 && r.pulseChannelCount < 1 && r.logicChannelCount < 1) return 0;
    if (r.units.size() < 2) r.units.resize(2);
    for (int i = 0; i < 2; ++i) {
        r.units[static_cast<size_t>(i)].type = info.unitType[i];
        r.units[static_cast<size_t>(i)].lpKind = kLpOff;
        r.units[static_cast<size_t>(i)].relayChannelBase = -1;
    }
    if (channels < 1) return 1;
    stUnitSetting& a = r.units[0];
    a.channelCount = std::min(channels, 1200);
    a.firstChannel = 0;
    a.firstLogicPulse = a.firstLogic = a.firstPulse = -1;
    a.endChannel = a.channelCount;
    a.channels.assign(static_cast<size_t>(a.channelCount), stChannelSetting{});
    stUnitSetting& lp = r.units[1];
    lp.channelCount = std::clamp(r.pulseChannelCount, 0, 1200);
    lp.firstChannel = -1;
    lp.firstLogicPulse = lp.firstLogic = lp.firstPulse = 0;
    lp.endChannel = lp.channelCount;
    if (lp.channelCount > 0) lp.channels.assign(static_cast<size_t>(lp.channelCount), stChannelSetting{});
    return 1;
}
}  // namespace

int TwoUnitSettings::Init(stDeviceInfo& info) {
    // The caller's identification then names both units.
    if (info.unitCount <= 1) info.unitCount = 2;
    return CSettingParam::Init(info);
}

int TwoUnitSettings::BuildUnits(const stDeviceInfo& info) {
    return BuildTwoUnits(*m_record, info);
}

int TwoUnitSettings::GetPulseRateMode() const {
    return m_traits.fixedPulseRate ? 1 : CSettingParam::GetPulseRateMode();
}

std::wstring TwoUnitSettings::FormatPrefixedChannelText(const std::wstring& prefix, int unit, int channel,
                                                        int pulseFlag) const {
    const int n = pulseFlag ? ToFlatPulseNumber(unit, channel) : UnitAt(unit).firstChannel + channel;
    return prefix + std::to_wstring(n + 1);
}

std::wstring TwoUnitSettings::GetUnitChannelLabel(int flat) const {
    return Fmt("CH%d", flat + 1);
}
// The labels of these models follow the flat number, not the position.
std::wstring TwoUnitSettings::ChannelKeyNameAt(int flat, const stChannelPos&) const {
    return GetUnitChannelLabel(flat);
}
void TwoUnitSettings::AppendChannelOrderTokenAt(std::wstring& text, int flat, const stChannelPos&) const {
    AppendLabel(text, "CH%d", {flat + 1});
}
std::wstring TwoUnitSettings::PulseKeyNameAt(int flatPulse, const stChannelPos&) const {
    return GetPulseLabel(flatPulse);
}
std::wstring TwoUnitSettings::LogicKeyNameAt(int flatLogic, const stChannelPos&) const {
    return GetLogicLabel(flatLogic);
}
std::wstring TwoUnitSettings::GetShortChannelLabel(int flat) const {
    return Fmt("%d", flat + 1);
}
std::wstring TwoUnitSettings::GetPulseLabel(int flat) const {
    return Fmt("Pulse%d", flat + 1);
}
std::wstring TwoUnitSettings::GetLogicLabel(int flat) const {
    return Fmt("Logic%d", flat / m_traits.logicLabelGroup + 1);
}

std::wstring TwoUnitSettings::GetDeviceNameText() const {
    if (GetModelId() == m_traits.namedModel) return ModelName(m_traits.namedModel);
    return CSettingParam::GetDeviceNameText();
}

int CSettingParamArvex::GetMinRecordSamplingIndex() const {
    int v = GetFastestChannelSamplingIndex();
    if (CountTempChannels() > 0) v = std::max(v, 18);
    if (m_record->dataFormat == 2) v = std::max(v, 18);
    return v;
}

int CSettingParamArvex::GetFastestChannelSamplingIndex() const {
    int v = FastestByActive(CountActiveAnalogChannels());
    if (CountTempChannels() > 0) v = std::max(v, 18);
    return v;
}

int32_t CSettingParamArvex::GetScaledTempLimit(const stChannelPos& pos, int upper) const {
    return GetTempLimit(pos, upper);
}

int CSettingParamHovra::GetInfoChannelCount(const stDeviceInfo& info) const {
    return info.channelCount == 4 ? 8 : info.channelCount;
}

bool CSettingParamHovra::HasLongRepeat() const {
    const stDeviceSetting& r = *m_record;
    const int32_t repeat = r.dualSampling == kSwitchOn ? r.dualTrigRepeat : r.trigRepeat;
    return repeat == 2 && r.trigRepeatTime != 0;
}

void CSettingParamHovra::ClearRepeatTime() {
    m_record->trigRepeatTime = 0;
}

int CSettingParamHovra::GetMinRecordSamplingIndex() const {
    if (m_record->captureDrive == 2) return 4;
    if (m_record->dataFormat == 2) return 15;
    return 12;
}

int32_t CSettingParamHovra::GetScaledTempLimit(const stChannelPos&, int upper) const {
    if (m_record->tempUnit == 1) return upper == 1 ? 20000 : -2700;
    return upper == 1 ? 16489 : -1678;
}

std::wstring CSettingParamIstel::GetPulseAnnotation(int flat) const {
    const stChannelPos p = ToPulseUnitChannel(flat);
    return GetPulseAnnotationAt(p.unit, p.channel);
}
std::wstring CSettingParamIstel::GetPulseAnnotationAt(int unit, int index) const {
    return ChannelAt(unit, index).pulseAnnotation;
}
std::wstring CSettingParamIstel::GetLogicAnnotation(int flat) const {
    const stChannelPos p = ToLogicUnitChannel(flat);
    return GetLogicAnnotationAt(p.unit, p.channel);
}
std::wstring CSettingParamIstel::GetLogicAnnotationAt(int unit, int index) const {
    return ChannelAt(unit, index).logicAnnotation;
}

bool CSettingParamIstel::IsMinMaxMode() const {
    if (!m_record) return false;
    return m_record->externalSampling != 2 && GetSamplingIndex() < 12 && m_record->captureMode == 2;
}

int CSettingParamIstel::GetMinRecordSamplingIndex() const {
    return m_record->captureDrive == 2 ? 1 : 12;
}

int32_t CSettingParamIstel::GetMemoryWord() const {
    return m_record->memoryWord;
}

int32_t CSettingParamIstel::GetCountLimit(const stChannelPos&, int upper) const {
    return upper == 1 ? 20000000 : 0;
}

int32_t CSettingParamIstel::GetInputLimit(const stChannelPos& pos, int upper) const {
    const int32_t t = ChannelAt(pos.unit, pos.channel).inputType;
    if (t == kInpTemp) return GetTempInputLimit(pos, upper);
    if (t == kInpRms) return upper == 1 ? 11000 : -11000;
    return upper == 1 ? 22000 : -22000;
}

int32_t CSettingParamIstel::GetScaledInputLimit(const stChannelPos& pos, int upper) const {
    const int32_t t = ChannelAt(pos.unit, pos.channel).inputType;
    if (t == kInpRms) return upper == 1 ? 11000 : -11000;
    if (t == kInpTemp) return GetTempInputLimit(pos, upper);
    if (t == kInpRh) return GetHumidityLimit(pos, upper);
    return upper == 1 ? 22000 : -22000;
}

LimitPair CSettingParamIstel::GetRangeLimits(const stChannelPos& pos) const {
    const int32_t t = ChannelAt(pos.unit, pos.channel).inputType;
    if (t == kInpRms) return {10000, -10000};
    if (IsTemperatureInput(t))
        return m_record->tempUnit == 2 ? LimitPair{30000, -4590} : LimitPair{20000, -2730};
    return {20000, -20000};
}

int32_t CSettingParamIstel::GetTempInputLimit(const stChannelPos&, int upper) const {
    if (m_record->tempUnit == 1) return upper == 1 ? 20000 : -2730;
    return upper == 1 ? 30000 : -4590;
}

// ================= the modular line =================

int CSettingParamBortz::BuildUnits(const stDeviceInfo& info) {
    stDeviceSetting& r = *m_record;
    if (r.infoChannelCount <= 0 && r.pulseChannelCount <= 0 && r.logicChannelCount <= 0 &&
        r.pzChannelCount <= 0 && r.wlChannelCount <= 0)
        return 0;
    int running = 0;
    for (size_t i = 0; i < r.units.size(); ++i) {
        stUnitSetting& u = r.units[i];
        u.type = info.unitType[i];
        u.family = info.infoList[i];
        u.lpKind = kLpOff;
        u.relayChannelBase = -1;
        if (u.type == kUnitLp || u.type == kUnitDummyLpAmp) {
            u.lpKind = info.lpKind[i];
            const int b = 4 * GetLpNumberBase(u.family);
            u.firstChannel = -1;
            u.firstLogicPulse = u.firstLogic = u.firstPulse = b;
            u.endChannel = b + 4;
            u.channelCount = 4;
        } else {
            if (IsRelayFamily(u.family)) u.relayChannelBase = info.infoTable[i / 5][i % 5];
            u.firstChannel = running;
            u.firstLogicPulse = u.firstLogic = u.firstPulse = -1;
            running += 10;
            u.endChannel = running;
            u.channelCount = 10;
        }
        u.channels.assign(static_cast<size_t>(u.channelCount), stChannelSetting{});
    }
    return 1;
}

// The modular models map numbers by family: one number at a time.
void CSettingParamBortz::MapFlatPositions(int kind, int count, std::vector<stChannelPos>& out) const {
    out.assign(static_cast<size_t>(std::max(count, 0)), stChannelPos{});
    for (int n = 0; n < count; ++n) {
        out[static_cast<size_t>(n)] = kind == kLpLogic   ? ToLogicUnitChannel(n)
                                      : kind == kLpPulse ? ToPulseUnitChannel(n)
                                                         : ToUnitChannel(n);
    }
}

stChannelPos CSettingParamBortz::ToUnitChannel(int flat) const {
    stChannelPos p = CSettingParam::ToUnitChannel(flat);
    if (p.unit >= 0) p.family = UnitAt(p.unit).family;
    return p;
}

int CSettingParamBortz::ToFamilyChannelNumber(int unit, int channel, int family) const {
    if (unit == -1 && channel == -1) return -1;
    if (family == kFamilyKx) return channel;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.family != kFamilyKx && u.family == family) return u.firstChannel + channel;
    }
    return -1;
}

int CSettingParamBortz::ToFamilyLogicPulseNumber(int unit, int channel, int family) const {
    if (unit == -1 && channel == -1) return -1;
    if (family == kFamilyKx) return channel;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if ((u.type == kUnitLp || u.type == kUnitDummyLpAmp) && u.family != kFamilyKx && u.family == family)
            return u.firstLogicPulse + channel;
    }
    return -1;
}

stChannelPos CSettingParamBortz::ToOtherLpUnitChannel(int n, int subKind) const {
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type == kUnitLp && u.lpKind != subKind) return {i, n % 4, u.family};
    }
    return {0, 0, 0};
}

namespace {
stChannelPos FindLpRange(const std::vector<stUnitSetting>& units, int count, int n, int kind) {
    if (n < 0) return {};
    for (int i = 0; i < count; ++i) {
        const stUnitSetting& u = units[static_cast<size_t>(i)];
        if (u.type != kUnitLp && u.type != kUnitDummyLpAmp) continue;
        if (kind != 0 && u.lpKind != kind) continue;
        if (u.firstLogicPulse <= n && n < u.endChannel) return {i, n % 4, u.family};
    }
    return {};
}
}  // namespace

stChannelPos CSettingParamBortz::ToLogicUnitChannel(int flat) const {
    // A number outside every logic unit names no channel.
    return FindLpRange(m_record->units, UnitCount(), flat, 2);
}

stChannelPos CSettingParamBortz::ToPulseUnitChannel(int flat) const {
    return FindLpRange(m_record->units, UnitCount(), flat, 3);
}

stChannelPos CSettingParamBortz::ToLpUnitChannel(int n) const {
    const stChannelPos p = FindLpRange(m_record->units, UnitCount(), n, 0);
    return p.unit < 0 ? stChannelPos{0, 0, 0} : p;
}

int CSettingParamBortz::FindLpUnitOfFamily(int family) const {
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if ((u.type == kUnitLp || u.type == kUnitDummyLpAmp) && u.family == family) return i;
    }
    return -1;
}

int CSettingParamBortz::GetLpNumberBase(int family) const {
    return family == kFamilyWl1 ? 1 : 0;
}

int CSettingParamBortz::ToFlatLogicNumber(int unit, int index) const {
    const stUnitSetting* u = UnitConstPtr(unit);
    return u ? index + u->firstLogic : -1;
}

int CSettingParamBortz::ToFlatPulseNumber(int unit, int index) const {
    const stUnitSetting* u = UnitConstPtr(unit);
    return u ? index + u->firstPulse : -1;
}

int CSettingParamBortz::SetUnitTypeLogicPulse(int) {
    return 1;
}

int CSettingParamBortz::CountAnalogUnits() const {
    int n = 0;
    for (int i = 0; i < UnitCount(); ++i) {
        const int32_t t = m_record->units[static_cast<size_t>(i)].type;
        if (t != kUnitNc && t != kUnitLp && t != kUnitDco && t != kUnitDummyLpAmp) ++n;
    }
    return n;
}

int CSettingParamBortz::CountLogicPulseUnits() const {
    return CountUnitsOfType(kUnitLp) + CountUnitsOfType(kUnitDummyLpAmp);
}

int CSettingParamBortz::CountAnalogChannels() const {
    int n = 0;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type == kUnitLp || u.type == kUnitDco || u.type == kUnitDummyLpAmp) continue;
        if (u.family == kFamilyKx || IsRelayFamily(u.family)) n += u.channelCount;
    }
    return n;
}

int CSettingParamBortz::CountLogicChannels(int n) const {
    return UnitAt(n).firstLogic;
}

int CSettingParamBortz::CountPulseChannels(int n) const {
    return UnitAt(n).firstPulse;
}

void CSettingParamBortz::SetUnitTypeIfUnset(int flat, int32_t type) {
    stUnitSetting* u = UnitPtr(ToUnitChannel(flat).unit);
    if (!u || type == kUnitNc || u->type == kUnitThLu || u->type == kUnitThCo2 || u->type == kUnitLuCo2)
        return;
    auto combine = [](int32_t a, int32_t b) -> int32_t {
        auto is = [&](int32_t x, int32_t y) { return (a == x && b == y) || (a == y && b == x); };
        if (is(kUnitTh, kUnitLu)) return kUnitThLu;
        if (is(kUnitTh, kUnitCo2)) return kUnitThCo2;
        if (is(kUnitLu, kUnitCo2)) return kUnitLuCo2;
        return b;
    };
    u->type = combine(u->type, type);
}

bool CSettingParamBortz::HasAcUnit() const {
    return CountUnitsOfType(kUnitAc) > 0;
}

int CSettingParamBortz::CountTempChannels() const {
    int n = 0;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.family != kFamilyKx || u.type == kUnitLp || u.type == kUnitDco || u.type == kUnitDummyLpAmp)
            continue;
        for (const stChannelSetting& c : u.channels)
            if (IsTemperatureInput(c.inputType)) ++n;
    }
    return n;
}

int32_t CSettingParamBortz::GetChannelWord(int flat) const {
    return ChannelAtFlat(flat).channelWord;
}

int32_t CSettingParamBortz::GetChannelWordAt(int unit, int index) const {
    return ChannelAt(unit, index).channelWord;
}

void CSettingParamBortz::SetChannelWord(int flat, int32_t value) {
    const stChannelPos p = ToUnitChannel(flat);
    SetChannelWordAt(p.unit, p.channel, value);
}

void CSettingParamBortz::SetChannelWordAt(int unit, int index, int32_t value) {
    if (stChannelSetting* c = ChannelPtr(unit, index)) {
        c->channelWord = value;
        Tell(*c, value);
    }
}

int32_t CSettingParamBortz::GetSensorRangeCode(int flat) const {
    return GetChannelWord(flat);
}

bool CSettingParamBortz::IsLogicPulseUnit(int unit) const {
    const stUnitSetting* u = UnitConstPtr(unit);
    return u && (u->type == kUnitLp || u->type == kUnitDummyLpAmp);
}

int CSettingParamBortz::IsFeatureEnabled(int family) const {
    return family != kFamilyKx ? 1 : 0;
}

void CSettingParamBortz::SetLogicFilterAt(int unit, int index, int32_t value) {
    if (stChannelSetting* c = ChannelPtr(unit, index))
        c->logicFilter = UnitAt(unit).family == kFamilyKx ? value : 0;
}

void CSettingParamBortz::SetPulseFilterAt(int unit, int index, int32_t value) {
    if (stChannelSetting* c = ChannelPtr(unit, index))
        c->pulseFilter = UnitAt(unit).family == kFamilyKx ? value : 0;
}

int CSettingParamBortz::GetMinRecordSamplingIndex() const {
    int v = GetFastestChannelSamplingIndex();
    if (CountTempChannels() > 0) v = std::max(v, 18);
    return v;
}

int CSettingParamBortz::GetFastestChannelSamplingIndex() const {
    int n = 0;
    for (int f = 0; f < m_record->channelCount; ++f) {
        const stChannelPos p = ToUnitChannel(f);
        if (p.unit < 0 || !CountsForFastestIndex(p.family)) continue;
        if (IsActiveInput(ChannelAt(p.unit, p.channel).inputType)) ++n;
    }
    int v = FastestByActive(n);
    if (CountTempChannels() > 0) v = std::max(v, 18);
    return v;
}

std::wstring CSettingParamBortz::FormatPrefixedChannelText(const std::wstring& prefix, int unit, int channel,
                                                           int pulseFlag) const {
    if (pulseFlag) return prefix + std::to_wstring(ToFlatPulseNumber(unit, channel) + 1);
    const stUnitSetting& u = UnitAt(unit);
    const std::wstring token = FamilyToken(u.family);
    if (u.family == kFamilyPz) return token + std::to_wstring(channel + 1);
    if (IsWirelessFamily(u.family)) return token + L"-" + std::to_wstring(channel + 1);
    if (IsRelayFamily(u.family)) return token + L"-" + std::to_wstring(channel + u.relayChannelBase + 1);
    return prefix + std::to_wstring(u.firstChannel + channel + 1);
}

int32_t CSettingParamBortz::GetValueLimit(const stChannelPos& pos, int upper) const {
    if (UnitAt(pos.unit).type == kUnitLp) return GetCountLimitLp(pos, upper);
    if (ChannelAt(pos.unit, pos.channel).scalingFunction == kSwitchOn)
        return GetScaledInputLimitByType(pos, upper);
    return GetInputLimitByType(pos, upper);
}

int32_t CSettingParamBortz::TempRangeLimitRule(const stChannelPos& pos, int upper, bool& known) const {
    known = true;
    const int32_t range = ChannelAt(pos.unit, pos.channel).tempRange;
    const int v = GetSecondVersionNumber();
    if (v != 0 && v < 230 && range == 146) {
        known = false;
        return 0;
    }
    const bool c = m_record->tempUnit == 1;
    switch (range) {
        case 144:
            return c ? (upper == 1 ? 20000 : -20000) : (upper == 1 ? 42400 : -29600);
        case 145:
            return c ? (upper == 1 ? 20000 : -20000) : (upper == 1 ? 40000 : -32800);
        case 146:
            return c ? (upper == 1 ? 20000 : -10920) : (upper == 1 ? 37280 : -18160);
        case 147:
            return c ? (upper == 1 ? 20000 : -2730) : (upper == 1 ? 30000 : -4540);
        default:
            known = false;
            return 0;
    }
}

int32_t CSettingParamBortz::GetScaledInputLimitByType(const stChannelPos& pos, int upper) const {
    const int32_t t = ChannelAt(pos.unit, pos.channel).inputType;
    if (IsTemperatureInput(t)) return GetScaledTempRangeLimit(pos, upper);
    if (t == kInpRh) return GetScaledHumidityLimit(pos, upper);
    return upper == 1 ? 22000 : -22000;
}

int32_t CSettingParamBortz::GetScaledHumidityLimit(const stChannelPos&, int upper) const {
    return upper == 1 ? 1100 : -1100;
}

int32_t CSettingParamBortz::GetScaledTempRangeLimit(const stChannelPos& pos, int upper) const {
    bool known;
    return TempRangeLimitRule(pos, upper, known);
}

int32_t CSettingParamBortz::GetTempRangeLimit(const stChannelPos& pos, int upper) const {
    bool known;
    return TempRangeLimitRule(pos, upper, known);
}

int32_t CSettingParamBortz::GetInputLimitByType(const stChannelPos& pos, int upper) const {
    if (pos.unit < 0 || pos.channel < 0) return GetDefaultInputLimit(pos, upper);
    switch (ChannelAt(pos.unit, pos.channel).inputType) {
        case kInpTemp:
        case kInpDew:
            return GetTempRangeLimit(pos, upper);
        case kInpATemp:
            return GetAtempLimit(pos, upper);
        case kInpUv:
            return GetUvLimit(pos, upper);
        case kInpAuv:
            return GetAuvLimit(pos, upper);
        case kInpLux:
            return GetLuxLimit(pos, upper);
        case kInpALux:
            return GetAluxLimit(pos, upper);
        case kInpAPow:
            return GetApowLimit(pos, upper);
        case kInpRh:
            return GetHumidityInputLimit(pos, upper);
        default:
            return GetDefaultInputLimit(pos, upper);
    }
}

int32_t CSettingParamBortz::GetDefaultInputLimit(const stChannelPos&, int upper) const {
    return upper == 1 ? 22000 : -22000;
}
int32_t CSettingParamBortz::GetAtempLimit(const stChannelPos&, int upper) const {
    return upper == 1 ? 20000000 : 0;
}

int32_t CSettingParamBortz::GetApowLimit(const stChannelPos& pos, int upper) const {
    if (upper != 1) return 0;
    int32_t range = ChannelAt(pos.unit, pos.channel).range;
    if (UnitAt(pos.unit).type == kUnitDcb) range = ConvertDcbRangeCode(range, m_record->strainUnit);
    return range == 138 ? 100000000 : range == 139 ? 40000000 : 20000000;
}

int32_t CSettingParamBortz::GetLuxLimit(const stChannelPos& pos, int upper) const {
    return GetDefaultInputLimit(pos, upper);
}

int32_t CSettingParamBortz::GetAluxLimit(const stChannelPos& pos, int upper) const {
    if (upper != 1) return 0;
    int32_t range = ChannelAt(pos.unit, pos.channel).range;
    if (UnitAt(pos.unit).type == kUnitDcb) range = ConvertDcbRangeCode(range, m_record->strainUnit);
    return range == 130 ? 1000000 : range == 131 ? 100000 : 10000000;
}

int32_t CSettingParamBortz::GetUvLimit(const stChannelPos& pos, int upper) const {
    return GetDefaultInputLimit(pos, upper);
}
int32_t CSettingParamBortz::GetAuvLimit(const stChannelPos&, int upper) const {
    return upper == 1 ? 66666667 : 0;
}
int32_t CSettingParamBortz::GetHumidityInputLimit(const stChannelPos& pos, int upper) const {
    return GetDefaultInputLimit(pos, upper);
}
int32_t CSettingParamBortz::GetCountLimitLp(const stChannelPos&, int upper) const {
    return upper == 1 ? 500000000 : 0;
}

LimitPair CSettingParamBortz::GetRangeLimits(const stChannelPos& pos) const {
    const int32_t t = ChannelAt(pos.unit, pos.channel).inputType;
    if (IsTemperatureInput(t)) {
        bool known;
        const int32_t hi = TempRangeLimitRule(pos, 1, known);
        if (!known) return m_record->tempUnit == 1 ? LimitPair{20000, -2730} : LimitPair{30000, -4540};
        return {hi, TempRangeLimitRule(pos, 0, known)};
    }
    return {20000, -20000};
}

LimitPair CSettingParamBortz::GetScaleLimits(const stChannelPos&) const {
    return {100000, -100000};
}

std::wstring CSettingParamBortz::GetPzChannelLabel(const stChannelPos& p) const {
    return Fmt("PZ%d", p.channel + 1);
}

std::wstring CSettingParamBortz::GetWlChannelLabel(const stChannelPos& p) const {
    return Fmt("WL%d-%d", p.family - 1, p.channel + 1);
}

std::wstring CSettingParamBortz::GetRtChannelLabel(int flat) const {
    const stChannelPos s = ToUnitChannelSum(flat);
    return Fmt("RT%d-%d", s.unit + 1, s.channel + 1);
}

std::wstring CSettingParamBortz::GetUnitChannelLabel(int flat) const {
    const stChannelPos p = ToUnitChannel(flat);
    if (p.family == kFamilyPz) return GetPzChannelLabel(p);
    if (IsWirelessFamily(p.family)) return GetWlChannelLabel(p);
    if (IsRelayFamily(p.family)) return GetRtChannelLabel(flat);
    return Fmt("CH%d", flat + 1);
}

namespace {
std::wstring HighLow(const std::wstring& label) {
    return label + L"H, " + label + L"L";
}
}  // namespace

std::wstring CSettingParamBortz::GetPzChannelCaption(int flat, const stChannelPos& p) const {
    const std::wstring l = GetPzChannelLabel(p);
    return IsSumInput(ChannelAtFlat(flat).inputType) ? HighLow(l) : l;
}

std::wstring CSettingParamBortz::GetWlChannelCaption(int flat, const stChannelPos& p) const {
    const std::wstring l = GetWlChannelLabel(p);
    return IsSumInput(ChannelAtFlat(flat).inputType) ? HighLow(l) : l;
}

std::wstring CSettingParamBortz::GetRtChannelCaption(int flat, const stChannelPos&) const {
    const std::wstring l = GetRtChannelLabel(flat);
    return IsSumInput(ChannelAtFlat(flat).inputType) ? HighLow(l) : l;
}

std::wstring CSettingParamBortz::GetChannelCaption(int flat) const {
    const stChannelPos p = ToUnitChannel(flat);
    if (p.unit >= 0) {
        if (p.family == kFamilyPz) return GetPzChannelCaption(flat, p);
        if (IsWirelessFamily(p.family)) return GetWlChannelCaption(flat, p);
        if (IsRelayFamily(p.family)) return GetRtChannelCaption(flat, p);
    }
    const std::wstring l = Fmt("CH%d", flat + 1);
    return (p.unit >= 0 && IsSumInput(ChannelAtFlat(flat).inputType)) ? HighLow(l) : l;
}

void CSettingParamBortz::AppendChannelOrderTokenAt(std::wstring& text, int flat,
                                                   const stChannelPos& p) const {
    if (p.unit >= 0) {
        if (p.family == kFamilyPz) {
            text += GetPzChannelCaption(flat, p);
            return;
        }
        if (IsWirelessFamily(p.family)) {
            text += GetWlChannelCaption(flat, p);
            return;
        }
        if (IsRelayFamily(p.family)) {
            text += GetRtChannelCaption(flat, p);
            return;
        }
    }
    if (p.unit >= 0 && IsSumInput(ChannelAt(p.unit, p.channel).inputType)) {
        AppendLabel(text, "CH%dH, CH%dL", {flat + 1, flat + 1});
        return;
    }
    AppendLabel(text, "CH%d", {flat + 1});
}

std::wstring CSettingParamBortz::GetPulseCaption(int flat) const {
    return Fmt("Pulse%dH, Pulse%dL", flat + 1, flat + 1);
}

std::wstring CSettingParamBortz::GetLogicCaption(int) const {
    const int n = m_record->logicChannelCount;
    if (n <= 0) return {};
    return n <= 16 ? L"LogicL" : L"LogicH, LogicL";
}

void CSettingParamCimra::CopyDeviceInfo(const stDeviceInfo& info) {
    CSettingParam::CopyDeviceInfo(info);
    m_record->calcList.assign(10, stCalcSetting{});
}

int CSettingParamErmak::CountAnalogChannels() const {
    int n = 0;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type == kUnitLp || u.type == kUnitDco || u.type == kUnitDummyLpAmp) continue;
        if (u.family == kFamilyKx) n += u.channelCount;
    }
    return n;
}

int CSettingParamErmak::IsFeatureEnabled(int family) const {
    // Families come from loggers and file headers: codes outside the table count as KX.
    return (family >= kFamilyKx && family <= kFamilyRt5) ? family : 0;
}

int CSettingParamErmak::GetLpNumberBase(int family) const {
    return (family >= kFamilyKx && family <= kFamilyRt5) ? family : 0;
}

int CSettingParamErmak::GetHardwareVariant() const {
    if (hardwareVariant != 0) return hardwareVariant;
    std::wstring text = m_record ? m_record->versionMain : std::wstring();
    if (ISettingsEnvironment* env = GetSettingsEnvironment(); env && m_record) {
        std::wstring fromWindow;
        if (env->GetMainVersionText(m_record->slotNumber, fromWindow)) text = fromWindow;
    }
    int v;
    if (text.find(L"A02") != std::wstring::npos) {
        v = 2;
    } else if (GetModelId() == kModelLumsar) {
        v = 3;
    } else {
        const int n = GetMainVersionNumber();
        v = (n < 100 || n >= 160) ? 3 : 1;
    }
    hardwareVariant = v;
    return v;
}

int CSettingParamLumsar::GetHardwareVariant() const {
    hardwareVariant = 3;
    return 3;
}

void CSettingParamFenzu::CopyDeviceInfo(const stDeviceInfo& info) {
    CSettingParam::CopyDeviceInfo(info);
    m_record->calcList.assign(20, stCalcSetting{});
}

int CSettingParamFenzu::CountAnalogChannels() const {
    return CSettingParam::CountAnalogChannels();
}

int CSettingParamFenzu::IsFeatureEnabled(int family) const {
    return CSettingParamBortz::IsFeatureEnabled(family);
}

int CSettingParamFenzu::GetLpNumberBase(int family) const {
    return CSettingParamBortz::GetLpNumberBase(family);
}

int CSettingParamFenzu::GetHardwareVariant() const {
    return CSettingParam::GetHardwareVariant();
}

int CSettingParamFenzu::GetFastestChannelSamplingIndex() const {
    int n = 0;
    for (int f = 0; f < m_record->channelCount; ++f) {
        const stChannelPos p = ToUnitChannel(f);
        if (p.unit < 0 || p.family != kFamilyKx) continue;
        if (IsActiveInput(ChannelAt(p.unit, p.channel).inputType)) ++n;
    }
    static const int kLimit[9] = {1, 2, 4, 10, 20, 40, 50, 100, 200};
    static const int kIndex[9] = {14, 15, 16, 17, 18, 20, 21, 22, 23};
    int v = 23;
    for (int i = 0; i < 9; ++i)
        if (n <= kLimit[i]) {
            v = kIndex[i];
            break;
        }
    if (CountTempChannels() > 0 && v < 18) return 18;
    if (v < 16) {
        const int c = CountCalcEntriesInState2();
        const int byCalc = c <= 5 ? 14 : c <= 10 ? 15 : 16;
        v = std::max(v, byCalc);
    }
    return v;
}

// ================= calculation identification =================

int stCalcDeviceInfo::GroupCalcEntries() {
    static const stCalcEntry kBefore;
    const stCalcEntry* prev = &kBefore;
    int unit = -1, counter = 0;
    for (stCalcEntry& e : entries) {
        bool same = unit >= 0 && e.sourceSlot == prev->sourceSlot && e.sourcePos[0] == prev->sourcePos[0] &&
                    e.unitType == prev->unitType && e.lpKind == prev->lpKind &&
                    e.sourcePos[1] != prev->sourcePos[1] && e.groupKey[0] == prev->groupKey[0] &&
                    e.groupKey[1] == prev->groupKey[1];
        if (same && e.sourcePos[1] != -1 && prev->sourcePos[1] != -1) {
            const int g = TraitsOfUnitType(e.unitType).channelsPerUnit;
            const bool sameGroup = g > 0 && e.sourcePos[1] / g == prev->sourcePos[1] / g;
            if (e.lpKind == kLpLogic || !sameGroup) {
                same = false;
            } else if (++counter >= g) {
                same = false;
            }
        }
        if (!same) {
            if (++unit >= 100) return 0;
            unitType[unit] = e.unitType;
            lpKind[unit] = e.lpKind;
            sourceSlots[unit] = e.sourceSlot;
            counter = 0;
        }
        e.unit = unit;
        const int ch = e.sourcePos[1];
        e.channel = ch < 0 ? ch : (e.lpKind == kLpOff ? ch % 10 : ch % 16);
        prev = &e;
    }
    return 1;
}

int stCalcDeviceInfo::BuildFromCalcEntries(std::vector<stCalcEntry>& list) {
    entries = list;
    for (int i = 0; i < 100; ++i) {
        unitType[i] = 0;
        lpKind[i] = 1;
        sourceSlots[i] = -1;
    }
    if (!GroupCalcEntries()) return 0;
    int units = 0;
    while (units < 100 && unitType[units] != kUnitNc) ++units;
    unitCount = units;
    channelCount = logicChannelCount = pulseChannelCount = 0;
    for (int i = 0; i < 100; ++i) {
        const int32_t t = unitType[i];
        if (CountsAsAnalogUnit(t, false)) channelCount += 10;
        if (unitType[i] != kUnitNc && lpKind[i] == kLpLogic) logicChannelCount += 16;
        if (unitType[i] != kUnitNc && lpKind[i] == kLpPulse) pulseChannelCount += 16;
    }
    list = entries;
    return 1;
}

CSettingParam* stCalcDeviceInfo::GetSourceSettings(int n) const {
    if (n < 0 || static_cast<size_t>(n) >= entries.size()) return nullptr;
    ISettingsEnvironment* env = GetSettingsEnvironment();
    return env ? env->GetSlotSettings(entries[static_cast<size_t>(n)].sourceSlot) : nullptr;
}
