// Model families: two-unit loggers and the modular line.
#include <algorithm>
#include <cstdio>

#include "settings/SettingParamModels.h"
#include "settings/SettingsEnvironment.h"
#include "vocabulary/VocabularyTables.h"

namespace {

std::wstring Fmt(const char* format, int a, int b = 0, int c = 0, int d = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, format, a, b, c, d);
    return std::wstring(buf, buf + std::char_traits<char>::length(buf));
}

int FastestByActive(int n) {
    static const int kLimit[8] = {1, 2, 5, 10, 20, 50, 100, 200};
    static const int kIndex[8] = {15, 16, 17, 18, 20, 22, 23, 24};
    for (int i = 0; i < 8; ++i)
        if (n <= kLimit[i]) return kIndex[i];
    return 24;
}

bool IsWideInput(int32_t t) {
    return t == 28 || t == 33 || t == 35 || t == 39;
}

std::wstring FamilyToken(int family) {
    const VocabularyRow& row = FindTableRowById(family, UnitFamilyTable);
    return std::wstring(row.Text());
}

}  // namespace

// ================= two-unit loggers =================

int CSettingParamArvex::TwoUnitInit(stDeviceInfo& info) {
    record_ = std::make_unique<stDeviceSetting>();
    for (auto& t : record_->timer) t.date.SetValue(static_cast<int64_t>(LocalFileTimeNow().value));
    if (info.unitCount <= 1) info.unitCount = 2;
    record_->infoChannelCount = GetInfoChannelCount(info);
    CopyDeviceInfo(info);
    if (!AllocateUnits(info)) return 0;
    BuildUnits(info);
    return FinishBuild();
}

namespace {
// Unit 0 holds the analog channels, unit 1 the logic/pulse inputs.
int BuildTwoUnits(stDeviceSetting& r, const stDeviceInfo& info) {
    const int channels = r.infoChannelCount;
    if (channels < 1 && r.pulseChannelCount < 1 && r.logicChannelCount < 1) return 0;
    if (r.units.size() < 2) r.units.resize(2);
    for (int i = 0; i < 2; ++i) {
        r.units[static_cast<size_t>(i)].type = info.unitType[i];
        r.units[static_cast<size_t>(i)].lpKind = 1;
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

int CSettingParamArvex::TwoUnitBuildUnits(const stDeviceInfo& info) {
    return BuildTwoUnits(*record_, info);
}

int CSettingParamArvex::Init(stDeviceInfo& info) {
    return TwoUnitInit(info);
}

int CSettingParamArvex::BuildUnits(const stDeviceInfo& info) {
    return TwoUnitBuildUnits(info);
}

int CSettingParamArvex::GetMinRecordSamplingIndex() const {
    int v = GetFastestChannelSamplingIndex();
    if (CountTempChannels() > 0) v = std::max(v, 18);
    if (record_->dataFormat == 2) v = std::max(v, 18);
    return v;
}

int CSettingParamArvex::GetFastestChannelSamplingIndex() const {
    int v = FastestByActive(CountActiveAnalogChannels());
    if (CountTempChannels() > 0) v = std::max(v, 18);
    return v;
}

std::wstring CSettingParamArvex::FormatPrefixedChannelText(const std::wstring& prefix, int unit, int channel,
                                                           int pulseFlag) const {
    const int n = pulseFlag ? ToFlatPulseNumber(unit, channel) : UnitAt(unit).firstChannel + channel;
    return prefix + std::to_wstring(n + 1);
}

int32_t CSettingParamArvex::GetScaledTempLimit(const stChannelPos& pos, int upper) const {
    return GetTempLimit(pos, upper);
}

std::wstring CSettingParamArvex::GetUnitChannelLabel(int flat) const {
    return Fmt("CH%d", flat + 1);
}
std::wstring CSettingParamArvex::GetShortChannelLabel(int flat) const {
    return Fmt("%d", flat + 1);
}
std::wstring CSettingParamArvex::GetPulseLabel(int flat) const {
    return Fmt("Pulse%d", flat + 1);
}
std::wstring CSettingParamArvex::GetLogicLabel(int flat) const {
    return Fmt("Logic%d", flat / 16 + 1);
}

std::wstring CSettingParamArvex::GetDeviceNameText() const {
    if (GetModelId() == 1) return ModelName(1);
    return CSettingParam::GetDeviceNameText();
}

int CSettingParamHovra::GetInfoChannelCount(const stDeviceInfo& info) const {
    return info.channelCount == 4 ? 8 : info.channelCount;
}

int CSettingParamHovra::Init(stDeviceInfo& info) {
    record_ = std::make_unique<stDeviceSetting>();
    for (auto& t : record_->timer) t.date.SetValue(static_cast<int64_t>(LocalFileTimeNow().value));
    if (info.unitCount <= 1) info.unitCount = 2;
    record_->infoChannelCount = GetInfoChannelCount(info);
    CopyDeviceInfo(info);
    if (!AllocateUnits(info)) return 0;
    BuildUnits(info);
    return FinishBuild();
}

int CSettingParamHovra::BuildUnits(const stDeviceInfo& info) {
    return BuildTwoUnits(*record_, info);
}

int CSettingParamHovra::HasLongRepeat() const {
    const stDeviceSetting& r = *record_;
    const int32_t repeat = r.dualSampling == 2 ? r.dualTrigRepeat : r.trigRepeat;
    return (repeat == 2 && r.trigRepeatTime != 0) ? 1 : 0;
}

void CSettingParamHovra::ClearRepeatTime() {
    record_->trigRepeatTime = 0;
}

int CSettingParamHovra::GetMinRecordSamplingIndex() const {
    if (record_->captureDrive == 2) return 4;
    if (record_->dataFormat == 2) return 15;
    return 12;
}

std::wstring CSettingParamHovra::FormatPrefixedChannelText(const std::wstring& prefix, int unit, int channel,
                                                           int pulseFlag) const {
    const int n = pulseFlag ? ToFlatPulseNumber(unit, channel) : UnitAt(unit).firstChannel + channel;
    return prefix + std::to_wstring(n + 1);
}

int32_t CSettingParamHovra::GetScaledTempLimit(const stChannelPos&, int upper) const {
    if (record_->tempUnit == 1) return upper == 1 ? 20000 : -2700;
    return upper == 1 ? 16489 : -1678;
}

std::wstring CSettingParamHovra::GetUnitChannelLabel(int flat) const {
    return Fmt("CH%d", flat + 1);
}
std::wstring CSettingParamHovra::GetShortChannelLabel(int flat) const {
    return Fmt("%d", flat + 1);
}
std::wstring CSettingParamHovra::GetPulseLabel(int flat) const {
    return Fmt("Pulse%d", flat + 1);
}
std::wstring CSettingParamHovra::GetLogicLabel(int flat) const {
    return Fmt("Logic%d", flat / 16 + 1);
}

std::wstring CSettingParamHovra::GetDeviceNameText() const {
    if (GetModelId() == 3) return ModelName(3);
    return CSettingParam::GetDeviceNameText();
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

int CSettingParamIstel::GetMinRecordSamplingIndex() const {
    return record_->captureDrive == 2 ? 1 : 12;
}

int32_t CSettingParamIstel::GetMemoryWord() const {
    return record_->memoryWord;
}

int CSettingParamIstel::GetPulseRateMode() const {
    return CSettingParam::GetPulseRateMode();
}

int32_t CSettingParamIstel::GetCountLimit(const stChannelPos&, int upper) const {
    return upper == 1 ? 20000000 : 0;
}

int32_t CSettingParamIstel::GetInputLimit(const stChannelPos& pos, int upper) const {
    const int32_t t = ChannelAt(pos.unit, pos.channel).inputType;
    if (t == 9) return GetTempInputLimit(pos, upper);
    if (t == 4) return upper == 1 ? 11000 : -11000;
    return upper == 1 ? 22000 : -22000;
}

int32_t CSettingParamIstel::GetScaledInputLimit(const stChannelPos& pos, int upper) const {
    const int32_t t = ChannelAt(pos.unit, pos.channel).inputType;
    if (t == 4) return upper == 1 ? 11000 : -11000;
    if (t == 9) return GetTempInputLimit(pos, upper);
    if (t == 10) return GetHumidityLimit(pos, upper);
    return upper == 1 ? 22000 : -22000;
}

LimitPair CSettingParamIstel::GetRangeLimits(const stChannelPos& pos) const {
    const int32_t t = ChannelAt(pos.unit, pos.channel).inputType;
    if (t == 4) return {10000, -10000};
    if (t == 9 || t == 27 || t == 28)
        return record_->tempUnit == 2 ? LimitPair{30000, -4590} : LimitPair{20000, -2730};
    return {20000, -20000};
}

std::wstring CSettingParamIstel::GetLogicLabel(int flat) const {
    return Fmt("Logic%d", flat + 1);
}

int32_t CSettingParamIstel::GetTempInputLimit(const stChannelPos&, int upper) const {
    if (record_->tempUnit == 1) return upper == 1 ? 20000 : -2730;
    return upper == 1 ? 30000 : -4590;
}

// ================= the modular line =================

int CSettingParamBortz::BuildUnits(const stDeviceInfo& info) {
    stDeviceSetting& r = *record_;
    if (r.infoChannelCount <= 0 && r.pulseChannelCount <= 0 && r.logicChannelCount <= 0 &&
        r.pzChannelCount <= 0 && r.wlChannelCount <= 0)
        return 0;
    int running = 0;
    for (size_t i = 0; i < r.units.size(); ++i) {
        stUnitSetting& u = r.units[i];
        u.type = info.unitType[i];
        u.family = info.infoList[i];
        u.lpKind = 1;
        u.relayChannelBase = -1;
        if (u.type == 4 || u.type == 27) {
            u.lpKind = info.lpKind[i];
            const int b = 4 * GetLpNumberBase(u.family);
            u.firstChannel = -1;
            u.firstLogicPulse = u.firstLogic = u.firstPulse = b;
            u.endChannel = b + 4;
            u.channelCount = 4;
        } else {
            if (u.family >= 7 && u.family <= 11) u.relayChannelBase = info.infoTable[i / 5][i % 5];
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

stChannelPos CSettingParamBortz::ToUnitChannel(int flat) const {
    stChannelPos p = CSettingParam::ToUnitChannel(flat);
    if (p.unit >= 0) p.family = UnitAt(p.unit).family;
    return p;
}

int CSettingParamBortz::ToFamilyChannelNumber(int unit, int channel, int family) const {
    if (unit == -1 && channel == -1) return -1;
    if (family == 0) return channel;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = record_->units[static_cast<size_t>(i)];
        if (u.family != 0 && u.family == family) return u.firstChannel + channel;
    }
    return -1;
}

int CSettingParamBortz::ToFamilyLogicPulseNumber(int unit, int channel, int family) const {
    if (unit == -1 && channel == -1) return -1;
    if (family == 0) return channel;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = record_->units[static_cast<size_t>(i)];
        if ((u.type == 4 || u.type == 27) && u.family != 0 && u.family == family)
            return u.firstLogicPulse + channel;
    }
    return -1;
}

stChannelPos CSettingParamBortz::ToOtherLpUnitChannel(int n, int subKind) const {
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = record_->units[static_cast<size_t>(i)];
        if (u.type == 4 && u.lpKind != subKind) return {i, n % 4, u.family};
    }
    return {0, 0, 0};
}

namespace {
stChannelPos FindLpRange(const std::vector<stUnitSetting>& units, int count, int n, int kind) {
    if (n < 0) return {};
    for (int i = 0; i < count; ++i) {
        const stUnitSetting& u = units[static_cast<size_t>(i)];
        if (u.type != 4 && u.type != 27) continue;
        if (kind != 0 && u.lpKind != kind) continue;
        if (u.firstLogicPulse <= n && n < u.endChannel) return {i, n % 4, u.family};
    }
    return {};
}
}  // namespace

stChannelPos CSettingParamBortz::ToLogicUnitChannel(int flat) const {
    // A number outside every logic unit names no channel.
    return FindLpRange(record_->units, UnitCount(), flat, 2);
}

stChannelPos CSettingParamBortz::ToPulseUnitChannel(int flat) const {
    return FindLpRange(record_->units, UnitCount(), flat, 3);
}

stChannelPos CSettingParamBortz::ToLpUnitChannel(int n) const {
    const stChannelPos p = FindLpRange(record_->units, UnitCount(), n, 0);
    return p.unit < 0 ? stChannelPos{0, 0, 0} : p;
}

int CSettingParamBortz::FindLpUnitOfFamily(int family) const {
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = record_->units[static_cast<size_t>(i)];
        if ((u.type == 4 || u.type == 27) && u.family == family) return i;
    }
    return -1;
}

int CSettingParamBortz::GetLpNumberBase(int family) const {
    return family == 2 ? 1 : 0;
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
        const int32_t t = record_->units[static_cast<size_t>(i)].type;
        if (t != 0 && t != 4 && t != 5 && t != 27) ++n;
    }
    return n;
}

int CSettingParamBortz::CountLogicPulseUnits() const {
    return CountUnitsOfType(4) + CountUnitsOfType(27);
}

int CSettingParamBortz::CountAnalogChannels() const {
    int n = 0;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = record_->units[static_cast<size_t>(i)];
        if (u.type == 4 || u.type == 5 || u.type == 27) continue;
        if (u.family == 0 || (u.family >= 7 && u.family <= 11)) n += u.channelCount;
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
    if (!u || type == 0 || u->type == 20 || u->type == 21 || u->type == 22) return;
    auto combine = [](int32_t a, int32_t b) -> int32_t {
        auto is = [&](int32_t x, int32_t y) { return (a == x && b == y) || (a == y && b == x); };
        if (is(13, 17)) return 20;
        if (is(13, 18)) return 21;
        if (is(17, 18)) return 22;
        return b;
    };
    u->type = combine(u->type, type);
}

int CSettingParamBortz::HasAcUnit() const {
    return CountUnitsOfType(19) > 0 ? 1 : 0;
}

int CSettingParamBortz::CountTempChannels() const {
    int n = 0;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = record_->units[static_cast<size_t>(i)];
        if (u.family != 0 || u.type == 4 || u.type == 5 || u.type == 27) continue;
        for (const stChannelSetting& c : u.channels)
            if (c.inputType == 9 || c.inputType == 27 || c.inputType == 28) ++n;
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
    return u && (u->type == 4 || u->type == 27);
}

int CSettingParamBortz::IsFeatureEnabled(int family) const {
    return family != 0 ? 1 : 0;
}

void CSettingParamBortz::SetLogicFilterAt(int unit, int index, int32_t value) {
    if (stChannelSetting* c = ChannelPtr(unit, index)) c->logicFilter = UnitAt(unit).family == 0 ? value : 0;
}

void CSettingParamBortz::SetPulseFilterAt(int unit, int index, int32_t value) {
    if (stChannelSetting* c = ChannelPtr(unit, index)) c->pulseFilter = UnitAt(unit).family == 0 ? value : 0;
}

int CSettingParamBortz::GetMinRecordSamplingIndex() const {
    int v = GetFastestChannelSamplingIndex();
    if (CountTempChannels() > 0) v = std::max(v, 18);
    return v;
}

int CSettingParamBortz::GetFastestChannelSamplingIndex() const {
    int n = 0;
    for (int f = 0; f < record_->channelCount; ++f) {
        const stChannelPos p = ToUnitChannel(f);
        if (p.unit < 0 || !CountsForFastestIndex(p.family)) continue;
        if (ChannelAt(p.unit, p.channel).inputType > 1) ++n;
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
    if (u.family == 1) return token + std::to_wstring(channel + 1);
    if (u.family >= 2 && u.family <= 6) return token + L"-" + std::to_wstring(channel + 1);
    if (u.family >= 7 && u.family <= 11)
        return token + L"-" + std::to_wstring(channel + u.relayChannelBase + 1);
    return prefix + std::to_wstring(u.firstChannel + channel + 1);
}

int32_t CSettingParamBortz::GetValueLimit(const stChannelPos& pos, int upper) const {
    if (UnitAt(pos.unit).type == 4) return GetCountLimitLp(pos, upper);
    if (ChannelAt(pos.unit, pos.channel).scalingFunction == 2) return GetScaledInputLimitByType(pos, upper);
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
    const bool c = record_->tempUnit == 1;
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
    if (t == 9 || t == 27 || t == 28) return GetScaledTempRangeLimit(pos, upper);
    if (t == 10) return GetScaledHumidityLimit(pos, upper);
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
        case 9:
        case 27:
            return GetTempRangeLimit(pos, upper);
        case 28:
            return GetAtempLimit(pos, upper);
        case 32:
            return GetUvLimit(pos, upper);
        case 33:
            return GetAuvLimit(pos, upper);
        case 34:
            return GetLuxLimit(pos, upper);
        case 35:
            return GetAluxLimit(pos, upper);
        case 39:
            return GetApowLimit(pos, upper);
        case 10:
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
    if (UnitAt(pos.unit).type == 8) range = ConvertDcbRangeCode(range, record_->strainUnit);
    return range == 138 ? 100000000 : range == 139 ? 40000000 : 20000000;
}

int32_t CSettingParamBortz::GetLuxLimit(const stChannelPos& pos, int upper) const {
    return GetDefaultInputLimit(pos, upper);
}

int32_t CSettingParamBortz::GetAluxLimit(const stChannelPos& pos, int upper) const {
    if (upper != 1) return 0;
    int32_t range = ChannelAt(pos.unit, pos.channel).range;
    if (UnitAt(pos.unit).type == 8) range = ConvertDcbRangeCode(range, record_->strainUnit);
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
    if (t == 9 || t == 27 || t == 28) {
        bool known;
        const int32_t hi = TempRangeLimitRule(pos, 1, known);
        if (!known) return record_->tempUnit == 1 ? LimitPair{20000, -2730} : LimitPair{30000, -4540};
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
    if (p.family == 1) return GetPzChannelLabel(p);
    if (p.family >= 2 && p.family <= 6) return GetWlChannelLabel(p);
    if (p.family >= 7 && p.family <= 11) return GetRtChannelLabel(flat);
    return Fmt("CH%d", flat + 1);
}

std::wstring CSettingParamBortz::GetShortChannelLabel(int flat) const {
    return Fmt("%d", flat + 1);
}
std::wstring CSettingParamBortz::GetPulseLabel(int flat) const {
    return Fmt("Pulse%d", flat + 1);
}
std::wstring CSettingParamBortz::GetLogicLabel(int flat) const {
    return Fmt("Logic%d", flat + 1);
}

namespace {
std::wstring HighLow(const std::wstring& label) {
    return label + L"H, " + label + L"L";
}
}  // namespace

std::wstring CSettingParamBortz::GetPzChannelCaption(int flat, const stChannelPos& p) const {
    const std::wstring l = GetPzChannelLabel(p);
    return IsWideInput(ChannelAtFlat(flat).inputType) ? HighLow(l) : l;
}

std::wstring CSettingParamBortz::GetWlChannelCaption(int flat, const stChannelPos& p) const {
    const std::wstring l = GetWlChannelLabel(p);
    return IsWideInput(ChannelAtFlat(flat).inputType) ? HighLow(l) : l;
}

std::wstring CSettingParamBortz::GetRtChannelCaption(int flat, const stChannelPos&) const {
    const std::wstring l = GetRtChannelLabel(flat);
    return IsWideInput(ChannelAtFlat(flat).inputType) ? HighLow(l) : l;
}

std::wstring CSettingParamBortz::GetChannelCaption(int flat) const {
    const stChannelPos p = ToUnitChannel(flat);
    if (p.unit >= 0) {
        if (p.family == 1) return GetPzChannelCaption(flat, p);
        if (p.family >= 2 && p.family <= 6) return GetWlChannelCaption(flat, p);
        if (p.family >= 7 && p.family <= 11) return GetRtChannelCaption(flat, p);
    }
    const std::wstring l = Fmt("CH%d", flat + 1);
    return (p.unit >= 0 && IsWideInput(ChannelAtFlat(flat).inputType)) ? HighLow(l) : l;
}

std::wstring CSettingParamBortz::GetPulseCaption(int flat) const {
    return Fmt("Pulse%dH, Pulse%dL", flat + 1, flat + 1);
}

std::wstring CSettingParamBortz::GetLogicCaption(int) const {
    const int n = record_->logicChannelCount;
    if (n <= 0) return {};
    return n <= 16 ? L"LogicL" : L"LogicH, LogicL";
}

void CSettingParamCimra::CopyDeviceInfo(const stDeviceInfo& info) {
    CSettingParam::CopyDeviceInfo(info);
    record_->calcList.assign(10, stCalcSetting{});
}

int CSettingParamErmak::CountAnalogChannels() const {
    int n = 0;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = record_->units[static_cast<size_t>(i)];
        if (u.type == 4 || u.type == 5 || u.type == 27) continue;
        if (u.family == 0) n += u.channelCount;
    }
    return n;
}

int CSettingParamErmak::IsFeatureEnabled(int family) const {
    // Families come from loggers and file headers: codes outside the table count as KX.
    return (family >= 0 && family <= 11) ? family : 0;
}

int CSettingParamErmak::GetLpNumberBase(int family) const {
    if (family == 0) return 0;
    if (family == 1) return 1;
    if (family == 2) return 2;
    return (family >= 3 && family <= 11) ? family : 0;
}

int CSettingParamErmak::GetHardwareVariant() {
    if (hardwareVariant != 0) return hardwareVariant;
    std::wstring text = record_ ? record_->versionMain : std::wstring();
    if (ISettingsEnvironment* env = GetSettingsEnvironment(); env && record_) {
        std::wstring fromWindow;
        if (env->GetMainVersionText(record_->slotNumber, fromWindow)) text = fromWindow;
    }
    int v;
    if (text.find(L"A02") != std::wstring::npos) {
        v = 2;
    } else if (GetModelId() == 9) {
        v = 3;
    } else {
        const int n = GetMainVersionNumber();
        v = (n < 100 || n >= 160) ? 3 : 1;
    }
    hardwareVariant = v;
    return v;
}

int CSettingParamLumsar::GetHardwareVariant() {
    hardwareVariant = 3;
    return 3;
}

void CSettingParamFenzu::CopyDeviceInfo(const stDeviceInfo& info) {
    CSettingParam::CopyDeviceInfo(info);
    record_->calcList.assign(20, stCalcSetting{});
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

int CSettingParamFenzu::GetHardwareVariant() {
    return CSettingParam::GetHardwareVariant();
}

int CSettingParamFenzu::GetFastestChannelSamplingIndex() const {
    int n = 0;
    for (int f = 0; f < record_->channelCount; ++f) {
        const stChannelPos p = ToUnitChannel(f);
        if (p.unit < 0 || p.family != 0) continue;
        if (ChannelAt(p.unit, p.channel).inputType > 1) ++n;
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
    auto groupSize = [](int32_t type) {
        static const int k[29] = {0, 10, 10, 4, 16, 8, 2, 4, 4,  1,  10, 10, 10, 4, 4,
                                  4, 4,  4,  1, 4,  8, 5, 5, 10, 10, 10, 0,  0,  0};
        return (type >= 0 && type <= 28) ? k[type] : 0;
    };
    for (stCalcEntry& e : entries) {
        bool same = unit >= 0 && e.sourceSlot == prev->sourceSlot && e.sourcePos[0] == prev->sourcePos[0] &&
                    e.unitType == prev->unitType && e.lpKind == prev->lpKind &&
                    e.sourcePos[1] != prev->sourcePos[1] && e.groupKey[0] == prev->groupKey[0] &&
                    e.groupKey[1] == prev->groupKey[1];
        if (same && e.sourcePos[1] != -1 && prev->sourcePos[1] != -1) {
            const int g = groupSize(e.unitType);
            const bool sameGroup = g > 0 && e.sourcePos[1] / g == prev->sourcePos[1] / g;
            if (e.lpKind == 2 || !sameGroup) {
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
        e.channel = ch < 0 ? ch : (e.lpKind == 1 ? ch % 10 : ch % 16);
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
    while (units < 100 && unitType[units] != 0) ++units;
    unitCount = units;
    channelCount = logicChannelCount = pulseChannelCount = 0;
    for (int i = 0; i < 100; ++i) {
        const int32_t t = unitType[i];
        if ((t >= 1 && t <= 3) || (t >= 6 && t <= 25)) channelCount += 10;
        if (unitType[i] != 0 && lpKind[i] == 2) logicChannelCount += 16;
        if (unitType[i] != 0 && lpKind[i] == 3) pulseChannelCount += 16;
    }
    list = entries;
    return 1;
}

CSettingParam* stCalcDeviceInfo::GetSourceSettings(int n) const {
    if (n < 0 || static_cast<size_t>(n) >= entries.size()) return nullptr;
    ISettingsEnvironment* env = GetSettingsEnvironment();
    return env ? env->GetSlotSettings(entries[static_cast<size_t>(n)].sourceSlot) : nullptr;
}
