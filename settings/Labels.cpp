// Channel labels, channel-name parsers, limits, revolution factors and times.
#include <algorithm>
#include <cstdio>

#include "core/values/ScalingCalc.h"
#include "settings/LabelFormat.h"
#include "settings/SettingParamModels.h"
#include "settings/SettingsEnvironment.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {

std::wstring Fmt(const char* format, int a) {
    return FormatLabel(format, {a});
}

std::wstring Fmt(const char* format, int a, int b) {
    return FormatLabel(format, {a, b});
}

// Leading decimal integer; 0 for no digits.
int LeadingInt(const std::wstring& t, size_t from = 0) {
    // Leading spaces and one sign are accepted, and reading stops at the first other character, so
    // "12-3" gives 12. The loop takes no further digit once v reaches 100000000, which caps the
    // result at 999999999 and keeps the cast to int in range.
    size_t i = from;
    while (i < t.size() && t[i] == L' ') ++i;
    bool neg = false;
    if (i < t.size() && (t[i] == L'-' || t[i] == L'+')) neg = t[i++] == L'-';
    int64_t v = 0;
    while (i < t.size() && t[i] >= L'0' && t[i] <= L'9' && v < 100000000) v = v * 10 + (t[i++] - L'0');
    return static_cast<int>(neg ? -v : v);
}

// Interval of a sampling index in microseconds; 0 when unknown.
int64_t IntervalMicros(int index, int* unitOut = nullptr, int* valueOut = nullptr) {
    // Indices outside 1 to 35 leave the two output values untouched, so callers must set them
    // beforehand.
    if (index < 1 || index > 35) return 0;
    const VocabularyRow& row = FindTableRowById(index, SamplingIntervalTable);
    // The row counts only if it carries the requested index; otherwise the interval is unknown.
    if (row.code != index) return 0;
    // Both outputs are filled before the unit is checked. A row with unit 4 therefore returns 0
    // but still hands out its unit and value, which GetTriggerTimeFraction uses.
    if (unitOut) *unitOut = row.unit;
    if (valueOut) *valueOut = row.value;
    // Microseconds per unit: unit 1 is a microsecond, 2 a millisecond, 3 a second. Value 5 with
    // unit 2 gives 5000.
    static const int64_t kUnit[4] = {0, 1, 1000, 1000000};
    return (row.unit >= 1 && row.unit <= 3) ? row.value * kUnit[row.unit] : 0;
}

}  // namespace

// ---- labels ----

std::wstring CSettingParam::FormatPrefixedChannelText(const std::wstring& prefix, int unit, int channel,
                                                      int) const {
    return prefix + Fmt("%d-%d", unit + 1, channel + 1);
}

std::wstring CSettingParam::GetStChannelLabel(int n) const {
    return Fmt("STCH%d", n + 1);
}
std::wstring CSettingParam::GetStXyLabel(int n) const {
    return Fmt("STXY%d", n + 1);
}
std::wstring CSettingParam::GetEsChannelLabel(int n) const {
    return Fmt("ESCH%d", n + 1);
}
std::wstring CSettingParam::GetEsXyLabel(int n) const {
    return Fmt("ESXY%d", n + 1);
}

std::wstring CSettingParam::GetUnitChannelLabel(int flat) const {
    return GetUnitChannelLabelAt(ToUnitChannel(flat));
}

// Position is zero-based, label one-based: unit 1, channel 0 gives "CHU2-1".
std::wstring CSettingParam::GetUnitChannelLabelAt(const stChannelPos& p) const {
    return Fmt("CHU%d-%d", p.unit + 1, p.channel + 1);
}

std::wstring CSettingParam::ChannelKeyNameAt(int, const stChannelPos& p) const {
    return GetUnitChannelLabelAt(p);
}

std::wstring CSettingParam::PulseKeyNameAt(int, const stChannelPos& p) const {
    return Fmt("PulseU%d-%d", p.unit + 1, p.channel + 1);
}

// The channel does not appear in the name, so all logic channels of a unit share one key.
std::wstring CSettingParam::LogicKeyNameAt(int, const stChannelPos& p) const {
    return Fmt("LogicU%d", p.unit + 1);
}

std::wstring CSettingParam::GetShortChannelLabel(int flat) const {
    const stChannelPos p = ToUnitChannel(flat);
    return Fmt("U%d-%d", p.unit + 1, p.channel + 1);
}

std::wstring CSettingParam::GetPulseLabel(int flat) const {
    const stChannelPos p = ToPulseUnitChannel(flat);
    return Fmt("PulseU%d-%d", p.unit + 1, p.channel + 1);
}

std::wstring CSettingParam::GetLogicLabel(int flat) const {
    return Fmt("LogicU%d", ToLogicUnitChannel(flat).unit + 1);
}

std::wstring CSettingParam::GetChannelCaption(int flat) const {
    return GetUnitChannelLabel(flat);
}
// Builds the same text as GetUnitChannelLabelAt but appends it without a temporary string. A
// change to the format has to be made in both places.
void CSettingParam::AppendChannelOrderTokenAt(std::wstring& text, int, const stChannelPos& p) const {
    AppendLabel(text, "CHU%d-%d", {p.unit + 1, p.channel + 1});
}
std::wstring CSettingParam::GetPulseCaption(int flat) const {
    return GetPulseLabel(flat);
}
std::wstring CSettingParam::GetLogicCaption(int flat) const {
    return GetLogicLabel(flat);
}

std::wstring CSettingParam::GetDeviceNameText() const {
    return m_record ? m_record->connection.domainName : std::wstring();
}

int CSettingParam::GetHardwareVariant() const {
    // The getter writes the field: a value of 0 is replaced by 1 on the first read and stays so.
    if (hardwareVariant == 0) hardwareVariant = 1;
    return hardwareVariant;
}

// ---- parsers ----

stChannelPos ParseChannelName(const std::wstring& text) {
    // Unit and channel of -1 mean that no name was recognised.
    stChannelPos p{-1, -1, 0};
    // "CHU" has to be tried before "CH", because the shorter prefix is also found inside the
    // longer one.
    const size_t chu = text.find(L"CHU");
    if (chu != std::wstring::npos) {
        const std::wstring rest = text.substr(chu + 3);
        const int a = LeadingInt(rest);
        const size_t dash = rest.find(L'-');
        // Without a dash the single number serves for both unit and channel.
        const int b = dash == std::wstring::npos ? a : LeadingInt(rest, dash + 1);
        p.unit = a - 1;
        p.channel = b - 1;
        return p;
    }
    const size_t ch = text.find(L"CH");
    if (ch != std::wstring::npos) {
        const std::wstring rest = text.substr(ch + 2);
        const size_t dash = rest.find(L'-');
        // A plain "CH5" has no unit, so the position stays at -1 and ToFlatOutputChannel turns to
        // ParseChannelNumberText.
        if (dash != std::wstring::npos) {
            p.unit = LeadingInt(rest) - 1;
            p.channel = LeadingInt(rest, dash + 1) - 1;
        }
    }
    return p;
}

int ParseChannelNumberText(const std::wstring& text, const CSettingParam& param) {
    const size_t ch = text.find(L"CH");
    // -1 reports text without "CH". "CH5" gives the flat channel 4, while "CH2-3" gives the first
    // channel of unit 1 plus 2.
    if (ch == std::wstring::npos) return -1;
    const std::wstring rest = text.substr(ch + 2);
    const size_t dash = rest.find(L'-');
    if (dash == std::wstring::npos) return LeadingInt(rest) - 1;
    const int unit = LeadingInt(rest) - 1;
    const int channel = LeadingInt(rest, dash + 1);
    return param.UnitAt(unit).firstChannel + channel - 1;
}

int CSettingParam::ToFlatOutputChannel(const std::wstring& text) const {
    const stChannelPos p = ParseChannelName(text);
    // The position is used only if that unit exists. With a first channel of 10 in unit 1,
    // "CHU2-3" gives 10 + 2 = 12.
    if (p.unit >= 0 && p.channel >= 0 && UnitConstPtr(p.unit)) return UnitAt(p.unit).firstChannel + p.channel;
    return ParseChannelNumberText(text, *this);
}

std::wstring CSettingParam::FormatConnectionText(int kind) const {
    // The device name and a space always come first; without a record, or for an unlisted kind,
    // nothing follows them.
    std::wstring out = GetDeviceNameText() + L" ";
    if (!m_record) return out;
    const stDeviceConnection& c = m_record->connection;
    switch (kind) {
        case 1:
            out += Fmt("ID:%d", c.groupId);
            break;
        case 2: {
            int port = 0;
            ISettingsEnvironment* env = GetSettingsEnvironment();
            // The port comes from the environment, looked up by slot number. With no environment
            // or a failed lookup, an asterisk takes its place.
            if (env && env->GetComPort(m_record->slotNumber, port))
                out += Fmt("COM:%d", port);
            else
                out += L"COM:*";
            break;
        }
        case 0:
        case 3: {
            char buf[64];
            // The address is held in one integer with the first printed part in the top byte.
            std::snprintf(buf,
                          sizeof buf,
                          "IP:%u.%u.%u.%u:%d",
                          (c.ipAddress >> 24) & 0xFF,
                          (c.ipAddress >> 16) & 0xFF,
                          (c.ipAddress >> 8) & 0xFF,
                          c.ipAddress & 0xFF,
                          c.port);
            out += std::wstring(buf, buf + std::char_traits<char>::length(buf));
            break;
        }
        default:
            break;
    }
    return out;
}

// ---- revolution factor ----

int CSettingParam::GetPulseMinuteFactor(const stChannelPos& pos) const {
    if (!m_record) return -1;
    if (ChannelAt(pos.unit, pos.channel).pulseFunction != kPulseRevolution) return -1;
    // External sampling gives no fixed interval to relate to a minute, so there is no factor.
    if (m_record->externalSampling == kSwitchOn || GetPulseRateMode() == 1) return -1;
    const int64_t us = IntervalMicros(GetSamplingIndex());
    // An unknown sampling index yields 0 here, and leaving now also avoids dividing by zero.
    if (us <= 0) return -1;
    constexpr int64_t kMinute = 60000000;
    // The larger of interval and minute is divided by the smaller, so the factor is at least 1. A
    // 10 second interval gives 6 samples per minute; a 2 minute interval gives 2 minutes per
    // sample. Remainders are dropped.
    if (us <= kMinute) return static_cast<int>(kMinute / us);
    return static_cast<int>(us / kMinute);
}

int CSettingParam::GetPulseValueFactor(int flatPulse) const {
    return GetPulseMinuteFactor(ToPulseUnitChannel(flatPulse));
}

int CSettingParamIstel::GetPulseMinuteFactor(const stChannelPos& pos) const {
    if (!m_record) return -1;
    if (ChannelAt(pos.unit, pos.channel).pulseFunction != kPulseRevolution) return -1;
    if (m_record->externalSampling == kSwitchOn || GetPulseRateMode() == 1) return -1;
    // Here dataPulses is the index into the interval table, where the base class uses
    // GetSamplingIndex. The remaining steps match the base method, so changes to the rule belong
    // in both.
    const int64_t us = IntervalMicros(m_record->dataPulses);
    if (us <= 0) return -1;
    constexpr int64_t kMinute = 60000000;
    return static_cast<int>(us <= kMinute ? kMinute / us : us / kMinute);
}

// ---- limits ----

int32_t CSettingParam::GetValueLimit(const stChannelPos& pos, int upper) const {
    // In the limit methods that take it, upper equal to 1 selects the upper limit and any other
    // value the lower one.
    return IsLogicPulseUnit(pos.unit) ? GetCountLimit(pos, upper) : GetAnalogValueLimit(pos, upper);
}

int32_t CSettingParam::GetCountLimit(const stChannelPos&, int upper) const {
    return upper == 1 ? 500000000 : 0;
}

int32_t CSettingParam::GetAnalogValueLimit(const stChannelPos& pos, int upper) const {
    // With scaling on, the limits apply to scaled values and depend only on the input type; with
    // it off, the unit type can matter too.
    return ChannelAt(pos.unit, pos.channel).scalingFunction == kSwitchOn ? GetScaledInputLimit(pos, upper)
                                                                         : GetInputLimit(pos, upper);
}

int32_t CSettingParam::GetInputLimit(const stChannelPos& pos, int upper) const {
    const stChannelSetting& c = ChannelAt(pos.unit, pos.channel);
    // Temperature is settled first, since its limits depend on the temperature unit rather than on
    // the input range.
    if (c.inputType == kInpTemp) return GetTempLimit(pos, upper);
    const int32_t v = upper == 1 ? 22000 : -22000;
    const stUnitSetting* u = UnitConstPtr(pos.unit);
    if (u && u->type == kUnitDcb && c.inputType == kInpStrainS && c.tedsFlag != 1) {
        // For this strain input the raw limit is passed through the channel's scaling, so the
        // result is in scaled terms. ScalingCalc takes a flat channel number, hence the
        // conversion.
        ScalingCalc calc(this);
        return calc.Apply(ToFlatChannel(pos.unit, pos.channel), v);
    }
    return v;
}

int32_t CSettingParam::GetTempLimit(const stChannelPos&, int upper) const {
    // Only the upper limit depends on the temperature unit; without a record the lower value of
    // 20000 applies.
    if (upper == 1) return (m_record && m_record->tempUnit == 2) ? 30000 : 20000;
    return -2700;
}

int32_t CSettingParam::GetScaledInputLimit(const stChannelPos& pos, int upper) const {
    const int32_t t = ChannelAt(pos.unit, pos.channel).inputType;
    if (t == kInpRh) return GetHumidityLimit(pos, upper);
    if (t == kInpTemp) return GetScaledTempLimit(pos, upper);
    return upper == 1 ? 22000 : -22000;
}

int32_t CSettingParam::GetHumidityLimit(const stChannelPos&, int upper) const {
    return upper == 1 ? 22000 : -22000;
}

int32_t CSettingParam::GetScaledTempLimit(const stChannelPos&, int upper) const {
    return upper == 1 ? 100000 : -10000;
}

LimitPair CSettingParam::GetRangeLimits(const stChannelPos& pos) const {
    const stChannelSetting& c = ChannelAt(pos.unit, pos.channel);
    const int32_t t = c.inputType;
    // Pairs hold the upper limit first. The lower bound here is -2000, whereas GetTempLimit uses
    // -2700, so the two are not interchangeable.
    if (IsTemperatureInput(t)) return {(m_record && m_record->tempUnit == 2) ? 30000 : 20000, -2000};
    const stUnitSetting* u = UnitConstPtr(pos.unit);
    if (u && u->type == kUnitDcb && t == kInpStrainS) {
        if (c.tedsFlag != 1) return {0, 0};
        ScalingCalc calc(this);
        const int flat = ToFlatChannel(pos.unit, pos.channel);
        // Both ends of the plain range go through the same scaling, so the pair follows the
        // channel's own factors.
        return {calc.Apply(flat, 20000), calc.Apply(flat, -20000)};
    }
    return {20000, -20000};
}

LimitPair CSettingParam::GetScaleLimits(const stChannelPos&) const {
    return {100000, -100000};
}

int32_t CSettingParam::GetLimitByKind(int flat, int kind, int upper) const {
    // Pulse, logic and other channels each have their own conversion from a flat number, so kind
    // must match the numbering that flat comes from. Any other kind is treated as an ordinary
    // channel.
    const stChannelPos p = kind == kKindPulse   ? ToPulseUnitChannel(flat)
                           : kind == kKindLogic ? ToLogicUnitChannel(flat)
                                                : ToUnitChannel(flat);
    return GetValueLimit(p, upper);
}

LimitPair CSettingParam::GetRangeLimitsAt(const stChannelPos& pos) const {
    // Logic and pulse units are caught before GetRangeLimits looks at the input type, and get 1 to
    // 5000.
    return IsLogicPulseUnit(pos.unit) ? LimitPair{5000, 1} : GetRangeLimits(pos);
}

LimitPair CSettingParam::GetScaleLimitsAt(const stChannelPos& pos) const {
    return IsLogicPulseUnit(pos.unit) ? LimitPair{5000, 1} : GetScaleLimits(pos);
}

// ---- times ----

int64_t CSettingParam::GetStartTime(int dual) const {
    if (!m_record) return 0;
    if (!dual) return m_record->startTime;
    ISettingsEnvironment* env = GetSettingsEnvironment();
    stDualOffsets off;
    // Offsets are in milliseconds and times in steps of 100 nanoseconds, hence the factor 10000:
    // 1500 ms adds 15000000. If no offsets are available, the plain start time is returned.
    if (env && env->GetDualOffsets(m_record->slotNumber, off))
        return m_record->startTime + off.startMs * 10000;
    return m_record->startTime;
}

int64_t CSettingParam::GetStartTimeEx(int offsetOnly, int dual) const {
    if (!m_record) return 0;
    ISettingsEnvironment* env = GetSettingsEnvironment();
    stDualOffsets off;
    // offsetOnly leaves the stop time out of the sum. When dual is off or no offsets are found,
    // the offset counts as 0, so offsetOnly then gives 0.
    if (dual && env && env->GetDualOffsets(m_record->slotNumber, off))
        return off.stopMs * 10000 + (offsetOnly ? 0 : m_record->stopTime);
    return offsetOnly ? 0 : m_record->stopTime;
}

int64_t CSettingParam::GetTriggerTimeFraction() const {
    if (!m_record) return 0;
    const int s = GetSamplingIndex();
    int unit = 0, value = 0;
    // Only the two outputs matter here. For an unknown index both stay 0, and the result rests on
    // startFraction alone.
    IntervalMicros(s, &unit, &value);
    // Indices below 12 are calculated in microseconds, the others in milliseconds; startFraction
    // is added as it stands and so must be in the same unit.
    const bool micro = s < 12;
    static const int64_t kMs[5] = {0, 0, 1, 1000, 1000000};
    static const int64_t kUs[5] = {0, 1, 1000, 1000000, 1000000000};
    const int64_t factor = (unit >= 1 && unit <= 4) ? (micro ? kUs[unit] : kMs[unit]) : 0;
    // The modulus is one second in the chosen unit, so whole seconds drop out.
    const int64_t modulus = micro ? 1000000 : 1000;
    // With index 12 or above, unit 2, value 10, trigger position 150 and start fraction 200, the
    // sum is 200 + 1500 = 1700, which leaves 700.
    int64_t r = (m_record->startFraction + m_record->triggerPosition * value * factor) % modulus;
    // The remainder takes the sign of the sum, so a sum of -300 is lifted to 700 to keep the
    // result within one second.
    if (r < 0) r += modulus;
    return r;
}

std::wstring CSettingParam::GetSaveFolder() const {
    return m_record ? m_record->pcSaveFolder : std::wstring();
}

std::wstring CSettingParam::GetFileNameText() const {
    return m_record ? m_record->pcFileName : std::wstring();
}

const stCalcChannel* CSettingParam::FindCalcEntry(int flat) const {
    const stChannelPos p = ToUnitChannel(flat);
    return FindCalcEntryByKey(p.unit, p.channel);
}

const stCalcChannel* CSettingParam::FindCalcEntryByKey(int unit, int channel) const {
    // The first entry with this unit and channel wins, so order decides between duplicates;
    // nullptr means that none matched.
    for (const stCalcEntry& e : calcEntries)
        if (e.unit == unit && e.channel == channel) return e.calcDefinition;
    return nullptr;
}
