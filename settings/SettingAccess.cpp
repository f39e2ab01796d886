// Channel addressing, counts, accessors, sampling, versions, ranges and
// scaling of the settings object.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/values/NumberFormat.h"
#include "core/values/Numeric.h"
#include "core/values/ScalingCalc.h"
#include "settings/SettingParam.h"
#include "settings/SettingsEnvironment.h"
#include "settings/UnitTypeTraits.h"

using namespace kx;

namespace {

// Gain and offset of a channel's scaling line; L is the channel's limit value.
void ScalingLine(const stScaleSpan& s, double limit, double& gain, double& offset) {
    GainOffsetFromPoints({s.inputHigh, s.inputLow, s.scaleHigh, s.scaleLow}, gain, limit, offset);
}

// Count-to-value ratio p3 / p1 of a pulse scaling; false when it is not a
// usable divisor or factor (a zero point can come from a logger reply).
bool PulseRatio(const stScaleSpan& s, double& ratio) {
    // Both fields must be non-zero: inputHigh is the divisor here, and ToScaleValue divides by the
    // ratio itself, so a zero scaleHigh would fail there. With inputHigh 200 and scaleHigh 50 the
    // ratio is 0.25. ratio may be written even when the result is false, so callers must test the
    // result first.
    if (s.inputHigh == 0 || s.scaleHigh == 0) return false;
    ratio = static_cast<double>(s.scaleHigh) / static_cast<double>(s.inputHigh);
    return std::isfinite(ratio) && ratio != 0.0;
}

// Drops the decimal marks and reads the remaining digits as one number: "2.30" gives 230, and so
// does "2,30" when the decimal mark is a comma. The number of decimals therefore counts, since
// "2.3" gives 23. Reading stops at the first character that is not a digit; text with no digits
// gives 0.
int VersionFromText(std::wstring text) {
    if (GetDecimalMark() == kDecimalMarkComma) std::replace(text.begin(), text.end(), L',', L'.');
    text.erase(std::remove(text.begin(), text.end(), L'.'), text.end());
    size_t i = 0;
    while (i < text.size() && text[i] == L' ') ++i;
    int64_t v = 0;
    bool neg = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+')) neg = text[i++] == L'-';
    // Tested before each digit, the limit lets v reach nine digits at most, 999999999, which still
    // fits an int.
    while (i < text.size() && text[i] >= L'0' && text[i] <= L'9' && v < 100000000)
        v = v * 10 + (text[i++] - L'0');
    return static_cast<int>(neg ? -v : v);
}

}  // namespace

// ---- record access ----

int CSettingParam::UnitCount() const {
    if (!m_record) return 0;
    // Takes the smaller of the stored count and the real number of units, and treats a negative
    // count as 0. An index from 0 up to this count is thus valid in units, and the loops below
    // index without a further test because of it. Four units with a stored count of 6 give 4.
    return static_cast<int>(
        std::min<size_t>(m_record->units.size(), static_cast<size_t>(std::max(0, m_record->unitCount))));
}

stUnitSetting* CSettingParam::UnitPtr(int unit) {
    return m_record ? GetUnitSettingPtr(*m_record, unit) : nullptr;
}

const stUnitSetting* CSettingParam::UnitConstPtr(int unit) const {
    // The mapping methods mark a missing channel with a negative unit, and callers pass that
    // straight on, so it has to give null here. The pointer goes into the units vector and is lost
    // when that vector grows or is replaced.
    if (!m_record || unit < 0 || unit >= UnitCount()) return nullptr;
    return &m_record->units[static_cast<size_t>(unit)];
}

stChannelSetting* CSettingParam::ChannelPtr(int unit, int index) {
    return m_record ? GetChannelSettingPtr(*m_record, unit, index) : nullptr;
}

// ---- mappings ----

stChannelPos CSettingParam::ToUnitChannel(int flat) const {
    const int n = UnitCount();
    if (flat < 0) return {};
    for (int i = 0; i < n; ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (!IsAnalogUnitType(u.type)) continue;
        // The first relay unit settles the answer, and later units are not looked at. The tens
        // give the index in the whole unit list and the last digit gives the channel: 23 means
        // unit 2, channel 3. If that unit is missing or has too few channels, the number is
        // unmapped.
        if (IsRelayFamily(u.family)) {
            // Relay groups number their channels 10 to a unit.
            const int ru = flat / 10, rc = flat % 10;
            const stUnitSetting* t = UnitConstPtr(ru);
            if (t && rc < static_cast<int>(t->channels.size())) return {ru, rc, 0};
            return {};
        }
        // The range is half open: a unit with firstChannel 10 and channelCount 5 holds 10 to 14,
        // so 12 is its channel 2. Where ranges overlap, the earlier unit wins.
        if (u.firstChannel <= flat && flat < u.firstChannel + u.channelCount)
            return {i, flat - u.firstChannel, 0};
    }
    // A number beyond every unit names no channel; it must not fall back
    // onto a real one.
    return {};
}

// Gives for each number from 0 to count - 1 what the single look-up of that kind gives, but in one
// pass over the units where it can. out ends with count entries, or none for a negative count, and
// without a record each one stays unmapped. A change to the rules of ToUnitChannel or WalkLp has
// to be made here too, or the results drift apart.
void CSettingParam::MapFlatPositions(int kind, int count, std::vector<stChannelPos>& out) const {
    const size_t total = static_cast<size_t>(std::max(count, 0));
    out.assign(total, stChannelPos{});
    if (!m_record) return;
    std::vector<char> mapped(total, 0);
    const int units = UnitCount();
    if (kind == kLpLogic || kind == kLpPulse) {
        // As WalkLp: 16 numbers to each unit of the kind, in unit order.
        int start = 0;
        for (int i = 0; i < units && static_cast<size_t>(start) < total; ++i) {
            const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
            if (u.type != kUnitLp || u.lpKind != kind) continue;
            for (int n = start; n < start + 16 && static_cast<size_t>(n) < total; ++n) {
                // start is a multiple of 16, so n % 16 is the channel within this unit: number 20
                // is channel 4 of the second unit of the kind.
                out[static_cast<size_t>(n)] = {i, n % 16, 0};
                mapped[static_cast<size_t>(n)] = 1;
            }
            start += 16;
        }
        // The rest takes the other-unit rule, number by number.
        for (size_t n = 0; n < total; ++n)
            if (!mapped[n]) out[n] = ToLogicPulseOfKind(static_cast<int>(n), kind);
        return;
    }
    // As ToUnitChannel: the first analog unit holding a number wins; the
    // first relay unit takes every number no earlier unit held.
    for (int i = 0; i < units; ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (!IsAnalogUnitType(u.type)) continue;
        if (IsRelayFamily(u.family)) {
            for (size_t n = 0; n < total; ++n) {
                if (mapped[n]) continue;
                const int ru = static_cast<int>(n) / 10, rc = static_cast<int>(n) % 10;
                const stUnitSetting* t = UnitConstPtr(ru);
                if (t && rc < static_cast<int>(t->channels.size())) out[n] = {ru, rc, 0};
                mapped[n] = 1;
            }
            return;
        }
        // The clamped bounds keep the index inside out, and the 64-bit sum cannot overflow. The
        // channel is still counted from the unclamped firstChannel: with -2, number 0 is channel
        // 2, as in ToUnitChannel.
        const int64_t first = std::max<int64_t>(u.firstChannel, 0);
        const int64_t end =
            std::min<int64_t>(int64_t{u.firstChannel} + u.channelCount, static_cast<int64_t>(total));
        for (int64_t n = first; n < end; ++n) {
            if (mapped[static_cast<size_t>(n)]) continue;
            out[static_cast<size_t>(n)] = {i, static_cast<int>(n - u.firstChannel), 0};
            mapped[static_cast<size_t>(n)] = 1;
        }
    }
}

int CSettingParam::ToFamilyChannelNumber(int, int, int) const {
    return -1;
}

int CSettingParam::ToFamilyLogicPulseNumber(int, int, int) const {
    return -1;
}

// Finds the first LP unit whose sub-kind differs from subKind and wraps n into 16 channels. With
// no such unit it returns unit 0, channel 0, which looks like a real position, so the caller has
// to check the unit it gets, as ToLogicPulseOfKind does.
stChannelPos CSettingParam::ToOtherLpUnitChannel(int n, int subKind) const {
    const int count = UnitCount();
    for (int i = 0; i < count; ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type == kUnitLp && u.lpKind != subKind) return {i, n % 16, 0};
    }
    return {0, 0, 0};
}

namespace {
// Each unit of the wanted kind takes the next 16 numbers, in unit order; start is the first number
// of the current unit. If units 1 and 3 are of the kind, number 20 misses 0 to 15 and falls in 16
// to 31, which gives unit 3, channel 4.
stChannelPos WalkLp(const std::vector<stUnitSetting>& units, int count, int n, int kind) {
    int start = 0;
    for (int i = 0; i < count; ++i) {
        const stUnitSetting& u = units[static_cast<size_t>(i)];
        if (u.type != kUnitLp || u.lpKind != kind) continue;
        if (start <= n && n < start + 16) return {i, n % 16, 0};
        start += 16;
    }
    return {};
}
}  // namespace

stChannelPos CSettingParam::ToLogicPulseOfKind(int flat, int kind) const {
    if (!m_record || flat < 0) return {};
    const stChannelPos p = WalkLp(m_record->units, UnitCount(), flat, kind);
    if (p.unit >= 0) return p;
    // An LP unit that is neither a logic nor a pulse unit carries both kinds
    // (unit 1 of the two-unit models): there the other-unit rule is the normal
    // path. A unit of the other sub-kind, or a number beyond the unit's
    // channels, names no channel of this kind.
    const stChannelPos q = ToOtherLpUnitChannel(flat, kind);
    const stUnitSetting* u = UnitConstPtr(q.unit);
    // Also catches the unit 0 fallback of ToOtherLpUnitChannel when unit 0 is not an LP unit.
    if (!u || u->type != kUnitLp || u->lpKind == kLpLogic || u->lpKind == kLpPulse) return {};
    // The flat >= 16 test is needed because q.channel has already been wrapped: without it 20
    // would pass as channel 4.
    if (flat >= 16 || q.channel < 0 || q.channel >= static_cast<int>(u->channels.size())) return {};
    return q;
}

stChannelPos CSettingParam::ToLogicUnitChannel(int flat) const {
    return ToLogicPulseOfKind(flat, kLpLogic);
}

stChannelPos CSettingParam::ToPulseUnitChannel(int flat) const {
    return ToLogicPulseOfKind(flat, kLpPulse);
}

int CSettingParam::ToFlatLogicPulseNumber(int unit, int index) const {
    const stUnitSetting* u = UnitConstPtr(unit);
    return u ? u->firstLogicPulse + index : -1;
}

// Undoes WalkLp for logic units: 16 for each logic unit before this one, plus the channel. With
// logic units at 1 and 3, unit 3 and index 4 give 20. The unit itself is not checked for being a
// logic unit, so the caller has to know that.
int CSettingParam::ToFlatLogicNumber(int unit, int index) const {
    if (unit < 0 || index < 0) return -1;
    int n = 0;
    for (int i = 0; i < unit && i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type == kUnitLp && u.lpKind == kLpLogic) n += 16;
    }
    return index + n;
}

int CSettingParam::ToFlatPulseNumber(int unit, int index) const {
    if (unit < 0 || index < 0) return -1;
    int n = 0;
    for (int i = 0; i < unit && i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type == kUnitLp && u.lpKind == kLpPulse) n += 16;
    }
    return index + n;
}

stChannelPos CSettingParam::ToOutputUnitChannel(int flat) const {
    if (flat < 0) return {};
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type != kUnitDco) continue;
        if (u.firstChannel <= flat && flat < u.firstChannel + u.channelCount)
            return {i, flat - u.firstChannel, 0};
    }
    return {};
}

stChannelPos CSettingParam::ToUnitChannelByKind(int kind, int flat) const {
    switch (kind) {
        case kKindAnalog:
            return ToUnitChannel(flat);
        case kKindPulse:
            return ToPulseUnitChannel(flat);
        case kKindLogic:
            return ToLogicUnitChannel(flat);
        default:
            return {-1, -1, 0};
    }
}

stChannelPos CSettingParam::ToUnitChannelSum(int flat) const {
    const stChannelPos p = ToUnitChannel(flat);
    if (p.unit < 0) return {};
    int sum = 0;
    const int n = UnitCount();
    for (int i = 0; i < n; ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.family != p.family) continue;
        if (u.firstChannel <= flat && flat < u.endChannel) {
            sum += p.channel;
            break;
        }
        sum += 10;
    }
    return {p.family - 7, sum, p.family};
}

int CSettingParam::ToFlatChannel(int unit, int index) const {
    if (unit == -1 && index == -1) return -1;
    const stUnitSetting* u = UnitConstPtr(unit);
    return u ? u->firstChannel + index : -1;
}

// ---- counts and searches ----

int CSettingParam::CountAnalogUnits() const {
    int n = 0;
    for (int i = 0; i < UnitCount(); ++i) {
        const int32_t t = m_record->units[static_cast<size_t>(i)].type;
        if (t != kUnitLp && t != kUnitDco) ++n;
    }
    return n;
}

int CSettingParam::CountLogicPulseUnits() const {
    return CountUnitsOfType(kUnitLp);
}

int CSettingParam::CountAnalogChannels() const {
    int n = 0;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type != kUnitLp && u.type != kUnitDco && u.type != kUnitDummyLpAmp) n += u.channelCount;
    }
    return n;
}

// Adds 10 for each analog unit among the first n, whatever its channelCount. Units that are not
// analog add nothing, and an n above the unit count simply covers them all.
int CSettingParam::CountChannelUnitsTimes10(int n) const {
    int c = 0;
    for (int i = 0; i < n && i < UnitCount(); ++i)
        if (IsAnalogUnitType(m_record->units[static_cast<size_t>(i)].type)) c += 10;
    return c;
}

int CSettingParam::CountLogicChannels(int n) const {
    int c = 0;
    for (int i = 0; i < n && i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type == kUnitLp && u.lpKind == kLpLogic) c += 16;
    }
    return c;
}

int CSettingParam::CountPulseChannels(int n) const {
    int c = 0;
    for (int i = 0; i < n && i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type == kUnitLp && u.lpKind == kLpPulse) c += 16;
    }
    return c;
}

int CSettingParam::FindFirstNonOutputUnit() const {
    for (int i = 0; i < UnitCount(); ++i)
        if (m_record->units[static_cast<size_t>(i)].type != kUnitDco) return i;
    return -1;
}

// Unlike FindUnitOfFamilyIndex, skips kUnitNc and the dummy types. A family made up of such
// entries gives false here and yet has an index there.
bool CSettingParam::HasUnitOfFamily(int family) const {
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.family == family && u.type != kUnitNc && u.type != kUnitDummyAmp && u.type != kUnitDummyLpAmp)
            return true;
    }
    return false;
}

int CSettingParam::FindUnitOfFamilyIndex(int family) const {
    for (int i = 0; i < UnitCount(); ++i)
        if (m_record->units[static_cast<size_t>(i)].family == family) return i;
    return -1;
}

int CSettingParam::FindLogicPulseUnitOfFamily(int family) const {
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.family == family && (u.type == kUnitLp || u.type == kUnitDummyLpAmp)) return i;
    }
    return -1;
}

int CSettingParam::FindFirstWirelessUnit() const {
    for (int i = 0; i < UnitCount(); ++i) {
        const int32_t f = m_record->units[static_cast<size_t>(i)].family;
        if (f >= 2 && f <= 6) return i;
    }
    return -1;
}

int CSettingParam::FindFirstRelayUnit() const {
    for (int i = 0; i < UnitCount(); ++i) {
        const int32_t f = m_record->units[static_cast<size_t>(i)].family;
        if (f >= 7 && f <= 11) return i;
    }
    return -1;
}

int32_t CSettingParam::GetUnitTypeOfChannel(int flat) const {
    const stUnitSetting* u = UnitConstPtr(ToUnitChannel(flat).unit);
    return u ? u->type : 0;
}

void CSettingParam::SetUnitTypeIfUnset(int flat, int32_t type) {
    stUnitSetting* u = UnitPtr(ToUnitChannel(flat).unit);
    if (u && u->type == kUnitNc) u->type = type;
}

int CSettingParam::CountUnitsOfType(int32_t type) const {
    int n = 0;
    for (int i = 0; i < UnitCount(); ++i)
        if (m_record->units[static_cast<size_t>(i)].type == type) ++n;
    return n;
}

bool CSettingParam::HasEnvironmentUnits() const {
    if (!m_record) return false;
    for (int f = 0; f < m_record->channelCount; ++f) {
        const stUnitSetting* u = UnitConstPtr(ToUnitChannel(f).unit);
        if (u && IsEnvironmentUnitType(u->type)) return true;
    }
    return false;
}

bool CSettingParam::HasAcUnit() const {
    return false;
}

// Looks only at the unit; the channel in pos is not checked. An LP unit that is neither logic nor
// pulse gives kKindNone, although ToLogicPulseOfKind can map numbers of both kinds to it.
int CSettingParam::GetChannelKindOfPos(const stChannelPos& pos) const {
    const stUnitSetting* u = UnitConstPtr(pos.unit);
    if (!u) return kKindNone;
    if (IsAnalogUnitType(u->type)) return kKindAnalog;
    if (u->type == kUnitLp)
        return u->lpKind == kLpLogic ? kKindLogic : (u->lpKind == kLpPulse ? kKindPulse : kKindNone);
    return kKindNone;
}

int CSettingParam::CountActiveAnalogChannels() const {
    if (!m_record) return 0;
    int n = 0;
    for (int f = 0; f < m_record->channelCount; ++f) {
        const stChannelPos p = ToUnitChannel(f);
        if (p.unit < 0 || p.channel < 0) continue;
        if (IsActiveInput(ChannelAt(p.unit, p.channel).inputType)) ++n;
    }
    return n;
}

int CSettingParam::FindFirstActiveChannel() const {
    if (!m_record) return -1;
    for (int f = 0; f < m_record->channelCount; ++f) {
        const stChannelPos p = ToUnitChannel(f);
        if (p.unit >= 0 && p.channel >= 0 && IsActiveInput(ChannelAt(p.unit, p.channel).inputType)) return f;
    }
    return -1;
}

// What counts as active depends on the unit: a logic unit counts its full channelCount, a pulse
// unit the channels whose function is not 0 or 1, and a unit that is not LP those whose input is
// neither kInpNc nor kInpOff. An LP unit of another sub-kind gives 0.
int CSettingParam::CountActiveChannelsOfUnit(int unit) const {
    const stUnitSetting* u = UnitConstPtr(unit);
    if (!u) return 0;
    if (u->type == kUnitLp) {
        if (u->lpKind == kLpLogic) return u->channelCount;
        if (u->lpKind != kLpPulse) return 0;
        int n = 0;
        for (const stChannelSetting& c : u->channels)
            if (c.pulseFunction != 0 && c.pulseFunction != 1) ++n;
        return n;
    }
    int n = 0;
    for (const stChannelSetting& c : u->channels)
        if (c.inputType != kInpNc && c.inputType != kInpOff) ++n;
    return n;
}

int CSettingParam::CountTempChannels() const {
    if (!m_record) return 0;
    int n = 0;
    for (int f = 0; f < m_record->channelCount; ++f) {
        const stChannelPos p = ToUnitChannel(f);
        if (p.unit < 0) continue;
        if (IsTemperatureInput(ChannelAt(p.unit, p.channel).inputType)) ++n;
    }
    return n;
}

// Functions 0 and 1 count as unused, which fits the 1 that SetPulseFunctionAt stores for a unit of
// sub-kind 0 or kLpOff.
int CSettingParam::CountActivePulseChannels() const {
    if (!m_record) return 0;
    int n = 0;
    for (int f = 0; f < m_record->pulseChannelCount; ++f) {
        const stChannelPos p = ToPulseUnitChannel(f);
        if (p.unit >= 0 && ChannelAt(p.unit, p.channel).pulseFunction > 1) ++n;
    }
    return n;
}

bool CSettingParam::IsLogicPulseUnit(int unit) const {
    const stUnitSetting* u = UnitConstPtr(unit);
    return u && u->type == kUnitLp;
}

int CSettingParam::IsFeatureEnabled(int) const {
    return 0;
}

int32_t CSettingParam::GetChannelWord(int) const {
    return 0;
}
int32_t CSettingParam::GetChannelWordAt(int, int) const {
    return 0;
}
void CSettingParam::SetChannelWord(int, int32_t) {}
void CSettingParam::SetChannelWordAt(int, int, int32_t) {}

// A null channel means the write is dropped without a report. The void setters below work the same
// way, so a caller who needs to know has to map the position first.
void CSettingParam::SetLogicFilterAt(int unit, int index, int32_t value) {
    if (stChannelSetting* c = ChannelPtr(unit, index)) c->logicFilter = value;
}

void CSettingParam::SetPulseFilterAt(int unit, int index, int32_t value) {
    if (stChannelSetting* c = ChannelPtr(unit, index)) c->pulseFilter = value;
}

bool CSettingParam::HasLongRepeat() const {
    return false;
}
void CSettingParam::ClearRepeatTime() {}
std::wstring CSettingParam::GetPulseAnnotation(int) const {
    return {};
}
std::wstring CSettingParam::GetPulseAnnotationAt(int, int) const {
    return {};
}
std::wstring CSettingParam::GetLogicAnnotation(int) const {
    return {};
}
std::wstring CSettingParam::GetLogicAnnotationAt(int, int) const {
    return {};
}
int32_t CSettingParam::GetMemoryWord() const {
    return -1;
}
bool CSettingParam::IsPairedRecording() const {
    return false;
}
int CSettingParam::GetPulseRateMode() const {
    return m_record ? m_record->pulseRateMode : 0;
}

int32_t CSettingParam::GetSensorRangeCode(int) const {
    return 0;
}

// ---- accessors ----

int32_t CSettingParam::GetInputTypeAt(int unit, int index) const {
    if (unit < 0 || index < 0) return 0;
    return ChannelAt(unit, index).inputType;
}

int32_t CSettingParam::GetInputType(int flat) const {
    const stChannelPos p = ToUnitChannel(flat);
    return GetInputTypeAt(p.unit, p.channel);
}

void CSettingParam::SetInputType(int flat, int32_t type) {
    const stChannelPos p = ToUnitChannel(flat);
    SetInputTypeAt(p.unit, p.channel, type);
}

void CSettingParam::SetInputTypeAt(int unit, int index, int32_t type) {
    if (stChannelSetting* c = ChannelPtr(unit, index)) {
        c->inputType = type;
        if (c->scale) c->scale->ResetInputType(type);
    }
}

int32_t CSettingParam::GetRangeAt(int unit, int index) const {
    // One look-up of the unit for both the channel and the unit type: this runs for every value drawn.
    const stUnitSetting* u = UnitConstPtr(unit);
    if (!u) return ChannelAt(unit, index).range;
    const int32_t code = index >= 0 && static_cast<size_t>(index) < u->channels.size()
                             ? u->channels[static_cast<size_t>(index)].range
                             : DefaultChannelSetting().range;
    // The conversion happens on reading, so after a change of strainUnit a stored 53 reads as 43
    // in strain unit 1 without the channel being rewritten.
    return u->type == kUnitDcb ? ConvertDcbRangeCode(code, m_record->strainUnit) : code;
}

int32_t CSettingParam::GetRange(int flat) const {
    const stChannelPos p = ToUnitChannel(flat);
    return GetRangeAt(p.unit, p.channel);
}

int32_t CSettingParam::GetRangeOfPos(int, const stChannelPos& pos) const {
    return GetRangeAt(pos.unit, pos.channel);
}

void CSettingParam::SetRangeAt(int unit, int index, int32_t code) {
    stChannelSetting* c = ChannelPtr(unit, index);
    if (!c) return;
    // Converts before storing, so the record and Tell both get the code of the current strain
    // unit: with strain unit 1, a passed 53 is stored as 43.
    if (UnitConstPtr(unit)->type == kUnitDcb) code = ConvertDcbRangeCode(code, m_record->strainUnit);
    c->range = code;
    Tell(*c, code);
}

void CSettingParam::SetRange(int flat, int32_t code) {
    const stChannelPos p = ToUnitChannel(flat);
    SetRangeAt(p.unit, p.channel, code);
}

int32_t CSettingParam::GetTempInput(int flat) const {
    return ChannelAtFlat(flat).tempInput;
}

void CSettingParam::SetTempInputAt(int unit, int index, int32_t code) {
    stChannelSetting* c = ChannelPtr(unit, index);
    if (!c) return;
    c->tempInput = code;
    // The code is stored for any input type, but Tell runs only while the input type is kInpTemp.
    // SetRangeAt and SetTempRangeAt call it without that condition.
    if (c->inputType == kInpTemp) Tell(*c, code);
}

void CSettingParam::SetTempInput(int flat, int32_t code) {
    const stChannelPos p = ToUnitChannel(flat);
    SetTempInputAt(p.unit, p.channel, code);
}

// For second versions below 230 the stored code 146 is shown as 148, and SetTempRangeAt turns 148
// back into 146 on writing. With versionSub "2.10" the number is 210 and the swap applies; with
// "2.30" it is 230 and does not. A version of 0, as from text without digits, means no swap.
int32_t CSettingParam::GetTempRangeAt(const stChannelPos& pos) const {
    const int32_t code = ChannelAt(pos.unit, pos.channel).tempRange;
    const int v = GetSecondVersionNumber();
    if (v != 0 && v < 230 && code == 146) return 148;
    return code;
}

int32_t CSettingParam::GetTempRange(int flat) const {
    return GetTempRangeAt(ToUnitChannel(flat));
}

void CSettingParam::SetTempRangeAt(int unit, int index, int32_t code) {
    stChannelSetting* c = ChannelPtr(unit, index);
    if (!c) return;
    const int v = GetSecondVersionNumber();
    // Has to test the same version range as GetTempRangeAt, or a code written here would read back
    // as a different one. Tell gets 146 as well, the stored form.
    if (v != 0 && v < 230 && code == 148) code = 146;
    c->tempRange = code;
    Tell(*c, code);
}

void CSettingParam::SetTempRange(int flat, int32_t code) {
    const stChannelPos p = ToUnitChannel(flat);
    SetTempRangeAt(p.unit, p.channel, code);
}

void CSettingParam::SetFilter(int flat, int32_t code) {
    if (stChannelSetting* c = ChannelPtr(ToUnitChannel(flat))) c->filter = code;
}

void CSettingParam::SetAutoZeroPoint(int flat, int32_t value) {
    if (stChannelSetting* c = ChannelPtr(ToUnitChannel(flat))) c->autoZeroPoint = static_cast<int16_t>(value);
}

int32_t CSettingParam::GetPulseFunction(int flatPulse) const {
    const stChannelPos p = ToPulseUnitChannel(flatPulse);
    return ChannelAt(p.unit, p.channel).pulseFunction;
}

void CSettingParam::SetPulseFunction(int flatPulse, int32_t value) {
    const stChannelPos p = ToPulseUnitChannel(flatPulse);
    SetPulseFunctionAt(p.unit, p.channel, value);
}

void CSettingParam::SetPulseFunctionAt(int unit, int index, int32_t value) {
    stChannelSetting* c = ChannelPtr(unit, index);
    if (!c) return;
    const int32_t kind = UnitConstPtr(unit)->lpKind;
    // On a unit whose sub-kind is 0 or kLpOff the requested value is ignored and 1 is stored,
    // which the counting methods treat as unused. Callers cannot assume that the value reads back.
    c->pulseFunction = (kind == 0 || kind == kLpOff) ? 1 : value;
}

void CSettingParam::SetPulseSlope(int flatPulse, int32_t value) {
    if (stChannelSetting* c = ChannelPtr(ToPulseUnitChannel(flatPulse))) c->pulseSlope = value;
}

void CSettingParam::SetPulseFilter(int flatPulse, int32_t value) {
    const stChannelPos p = ToPulseUnitChannel(flatPulse);
    if (p.unit >= 0 && p.channel >= 0) SetPulseFilterAt(p.unit, p.channel, value);
}

void CSettingParam::SetLogicFilter(int flatLogic, int32_t value) {
    const stChannelPos p = ToLogicUnitChannel(flatLogic);
    if (p.unit >= 0 && p.channel >= 0) SetLogicFilterAt(p.unit, p.channel, value);
}

// The first of the pair is the upper limit and the second the lower, the order in which SetSpan
// stores them. The temperature and pulse spans follow the same order.
LimitPair CSettingParam::GetSpanAt(int unit, int index) const {
    const stChannelSetting& c = ChannelAt(unit, index);
    return {c.span[0], c.span[1]};
}

LimitPair CSettingParam::GetSpan(int flat) const {
    const stChannelPos p = ToUnitChannel(flat);
    return GetSpanAt(p.unit, p.channel);
}

void CSettingParam::SetSpan(int flat, int32_t upper, int32_t lower) {
    if (stChannelSetting* c = ChannelPtr(ToUnitChannel(flat))) {
        c->span[0] = upper;
        c->span[1] = lower;
    }
}

LimitPair CSettingParam::GetTempSpan(int flat) const {
    const stChannelSetting& c = ChannelAtFlat(flat);
    return {c.tempSpan[0], c.tempSpan[1]};
}

void CSettingParam::SetTempSpan(int flat, int32_t upper, int32_t lower) {
    if (stChannelSetting* c = ChannelPtr(ToUnitChannel(flat))) {
        c->tempSpan[0] = upper;
        c->tempSpan[1] = lower;
    }
}

LimitPair CSettingParam::GetPulseSpan(int flatPulse) const {
    const stChannelPos p = ToPulseUnitChannel(flatPulse);
    const stChannelSetting& c = ChannelAt(p.unit, p.channel);
    return {c.pulseSpan[0], c.pulseSpan[1]};
}

void CSettingParam::SetPulseSpan(int flatPulse, int32_t upper, int32_t lower) {
    if (stChannelSetting* c = ChannelPtr(ToPulseUnitChannel(flatPulse))) {
        c->pulseSpan[0] = upper;
        c->pulseSpan[1] = lower;
    }
}

// Divides the stored span by the pulse ratio while pulse scaling is on: with a ratio of 0.25 a
// stored limit of 100 becomes 400. GetPulseSpan returns the stored limits as they are, so the two
// can differ for the same channel.
LimitPair CSettingParam::GetPulseSpanAt(int unit, int index) const {
    const stChannelSetting& c = ChannelAt(unit, index);
    LimitPair r{c.pulseSpan[0], c.pulseSpan[1]};
    double ratio = 0.0;
    // Without a usable ratio the span is shown unscaled.
    if (c.pulseScalingFunction == kSwitchOn && PulseRatio(c.pulseScaling, ratio)) {
        r.first = TruncToInt32(r.first / ratio);
        r.second = TruncToInt32(r.second / ratio);
    }
    return r;
}

void CSettingParam::SetScalingFunction(int unit, int index, int32_t value) {
    stChannelSetting* c = ChannelPtr(unit, index);
    if (!c) return;
    // A request for 1 becomes 2 on a kInpStrainS channel whose tedsFlag is 1. The result depends
    // on the input type and flag at this moment, so both have to be set before this call.
    if (value == 1 && c->inputType == kInpStrainS && c->tedsFlag == 1) value = 2;
    c->scalingFunction = value;
}

void CSettingParam::SetScalingFunctionFlat(int flat, int32_t value) {
    const stChannelPos p = ToUnitChannel(flat);
    SetScalingFunction(p.unit, p.channel, value);
}

void CSettingParam::SetPulseScalingFunction(int flatPulse, int32_t value) {
    if (stChannelSetting* c = ChannelPtr(ToPulseUnitChannel(flatPulse))) c->pulseScalingFunction = value;
}

int32_t CSettingParam::GetScalingFunction(int flat) const {
    return ChannelAtFlat(flat).scalingFunction;
}

int32_t CSettingParam::GetPulseScalingFunction(int flatPulse) const {
    const stChannelPos p = ToPulseUnitChannel(flatPulse);
    return ChannelAt(p.unit, p.channel).pulseScalingFunction;
}

void CSettingParam::SetScalingAt(int unit, int index, const stScaleSpan& s) {
    if (stChannelSetting* c = ChannelPtr(unit, index)) c->scaling = s;
}

void CSettingParam::SetScaling(int flat, const stScaleSpan& s) {
    const stChannelPos p = ToUnitChannel(flat);
    SetScalingAt(p.unit, p.channel, s);
}

stScaleSpan CSettingParam::GetScaling(int flat) const {
    return ChannelAtFlat(flat).scaling;
}

stScaleSpan CSettingParam::GetPulseScalingAt(int unit, int index) const {
    return ChannelAt(unit, index).pulseScaling;
}

void CSettingParam::SetPulseScalingAt(int unit, int index, const stScaleSpan& s) {
    if (stChannelSetting* c = ChannelPtr(unit, index)) c->pulseScaling = s;
}

void CSettingParam::SetPulseScaling(int flatPulse, const stScaleSpan& s) {
    const stChannelPos p = ToPulseUnitChannel(flatPulse);
    SetPulseScalingAt(p.unit, p.channel, s);
}

stScaleSpan CSettingParam::GetPulseScaling(int flatPulse) const {
    const stChannelPos p = ToPulseUnitChannel(flatPulse);
    return GetPulseScalingAt(p.unit, p.channel);
}

// -1 stands for no count: the channel's function is not kPulseRevolution, or mode is 1 while the
// pulse rate mode is 1. Any other mode returns the count regardless of the rate mode.
int32_t CSettingParam::GetPulseRpmCount(int flatPulse, int mode) const {
    const stChannelPos p = ToPulseUnitChannel(flatPulse);
    const stChannelSetting& c = ChannelAt(p.unit, p.channel);
    if (c.pulseFunction != kPulseRevolution) return -1;
    if (mode == 1 && GetPulseRateMode() == 1) return -1;
    return c.revolutionCount;
}

void CSettingParam::SetPulseRpmc(int flatPulse, int32_t count) {
    if (stChannelSetting* c = ChannelPtr(ToPulseUnitChannel(flatPulse))) c->revolutionCount = count;
}

stCalcSetting CSettingParam::GetCalcSettingAt(int unit, int index) const {
    return ChannelAt(unit, index).calc;
}

void CSettingParam::SetCalcSettingAt(int unit, int index, const stCalcSetting& calc) {
    if (stChannelSetting* c = ChannelPtr(unit, index)) c->calc = calc;
}

stSensorSetting CSettingParam::GetSensorRecordAt(int unit, int index) const {
    return ChannelAt(unit, index).sensor;
}

// Points straight into the record, so a write through it takes effect at once and passes by the
// setters and Tell. The pointer is null for an unmapped number and does not outlast a change to
// the unit or channel vectors. The same holds for the block getters below.
stSensorSetting* CSettingParam::GetSensorRecord(int flat) {
    stChannelSetting* c = ChannelPtr(ToUnitChannel(flat));
    return c ? &c->sensor : nullptr;
}

int32_t* CSettingParam::GetChannelInputBlock(int flat) {
    stChannelSetting* c = ChannelPtr(ToUnitChannel(flat));
    return c ? &c->hpf : nullptr;
}

stMicSetting* CSettingParam::GetChannelUnitBlock(int flat) {
    stChannelSetting* c = ChannelPtr(ToUnitChannel(flat));
    return c ? &c->mic : nullptr;
}

stScaleSpan* CSettingParam::GetScalingBlock(int flat) {
    stChannelSetting* c = ChannelPtr(ToUnitChannel(flat));
    return c ? &c->scaling : nullptr;
}

stOutputCh* CSettingParam::GetOutputBlock(int flatOutput) {
    stChannelSetting* c = ChannelPtr(ToOutputUnitChannel(flatOutput));
    return c ? &c->output : nullptr;
}

// which selects the second condition only when it is 1; any other value selects the first. The
// index thus cannot leave the array, and a wrong value picks the first entry without notice. The
// other which parameters work alike.
stTrigCondition CSettingParam::GetTrigCondition(int flat, int which) const {
    return ChannelAtFlat(flat).trig[which == 1 ? 1 : 0];
}

void CSettingParam::SetTrigCondition(int flat, int which, const stTrigCondition& t) {
    if (stChannelSetting* c = ChannelPtr(ToUnitChannel(flat))) c->trig[which == 1 ? 1 : 0] = t;
}

stTrigCondition CSettingParam::GetPulseTrigCondition(int flatPulse, int which) const {
    const stChannelPos p = ToPulseUnitChannel(flatPulse);
    return ChannelAt(p.unit, p.channel).pulseTrig[which == 1 ? 1 : 0];
}

void CSettingParam::SetPulseTrigCondition(int flatPulse, int which, const stTrigCondition& t) {
    if (stChannelSetting* c = ChannelPtr(ToPulseUnitChannel(flatPulse))) c->pulseTrig[which == 1 ? 1 : 0] = t;
}

int32_t CSettingParam::GetLogicTrigCondition(int flatLogic, int which) const {
    const stChannelPos p = ToLogicUnitChannel(flatLogic);
    return ChannelAt(p.unit, p.channel).logicTrig[which == 1 ? 1 : 0];
}

void CSettingParam::SetLogicTrigCondition(int flatLogic, int which, int32_t value) {
    if (stChannelSetting* c = ChannelPtr(ToLogicUnitChannel(flatLogic)))
        c->logicTrig[which == 1 ? 1 : 0] = value;
}

stTrigSource CSettingParam::GetTrigSource(int which) const {
    return m_record ? m_record->trigSource[which == 1 ? 1 : 0] : stTrigSource{};
}

void CSettingParam::SetTrigSource(int which, const stTrigSource& s) {
    if (m_record) m_record->trigSource[which == 1 ? 1 : 0] = s;
}

stAlarmCondition CSettingParam::GetAlarm(int flat) const {
    return ChannelAtFlat(flat).alarm;
}

void CSettingParam::SetAlarm(int flat, const stAlarmCondition& a) {
    if (stChannelSetting* c = ChannelPtr(ToUnitChannel(flat))) c->alarm = a;
}

void CSettingParam::SetPulseAlarm(int flatPulse, const stAlarmCondition& a) {
    if (stChannelSetting* c = ChannelPtr(ToPulseUnitChannel(flatPulse))) c->pulseAlarm = a;
}

void CSettingParam::SetLogicAlarm(int flatLogic, const stAlarmCondition& a) {
    if (stChannelSetting* c = ChannelPtr(ToLogicUnitChannel(flatLogic))) c->logicAlarm = a;
}

// Writes to timer, whereas GetTimerCondition and SetDualTimerCondition work on dualTimer. Values
// set here therefore do not show up in GetTimerCondition.
void CSettingParam::SetTimerConditionValues(int which, int64_t date, int64_t time, int64_t minutes) {
    if (!m_record) return;
    stTimerCondition& t = m_record->timer[which == 1 ? 1 : 0];
    t.date.SetValue(date);
    t.time.SetValue(time);
    t.minutes.SetValue(minutes);
}

stDualTimer CSettingParam::GetTimerCondition(int which) const {
    return m_record ? m_record->dualTimer[which == 1 ? 1 : 0] : stDualTimer{};
}

void CSettingParam::SetDualTimerCondition(int which, const stDualTimer& t) {
    if (m_record) m_record->dualTimer[which == 1 ? 1 : 0] = t;
}

std::wstring CSettingParam::GetAnnotation(int flat) const {
    return ChannelAtFlat(flat).annotation;
}

void CSettingParam::SetAnnotation(int flat, const std::wstring& text) {
    if (stChannelSetting* c = ChannelPtr(ToUnitChannel(flat))) c->annotation = text;
}

void CSettingParam::SetPulseAnnotation(int flatPulse, const std::wstring& text) {
    if (stChannelSetting* c = ChannelPtr(ToPulseUnitChannel(flatPulse))) c->pulseAnnotation = text;
}

void CSettingParam::SetLogicAnnotation(int flatLogic, const std::wstring& text) {
    if (stChannelSetting* c = ChannelPtr(ToLogicUnitChannel(flatLogic))) c->logicAnnotation = text;
}

stRgb CSettingParam::GetChannelColorRgb(int flat) const {
    return ChannelAtFlat(flat).color;
}

stRgb CSettingParam::GetChannelColor(int flat) const {
    // An enabled calculation entry takes over the color; the channel's own color counts only when
    // there is no entry or its enabled is not 1. GetChannelColorRgb skips that check.
    if (const stCalcChannel* calc = FindCalcEntry(flat); calc && calc->enabled == 1) return calc->color;
    return GetChannelColorRgb(flat);
}

void CSettingParam::SetChannelColor(int flat, stRgb color) {
    if (stChannelSetting* c = ChannelPtr(ToUnitChannel(flat))) c->color = color;
}

void CSettingParam::SetLogicColor(int flatLogic, stRgb color) {
    if (stChannelSetting* c = ChannelPtr(ToLogicUnitChannel(flatLogic))) c->logicColor = color;
}

stRgb CSettingParam::GetPulseColor(int flatPulse) const {
    const stChannelPos p = ToPulseUnitChannel(flatPulse);
    return ChannelAt(p.unit, p.channel).pulseColor;
}

void CSettingParam::SetPulseColor(int flatPulse, stRgb color) {
    if (stChannelSetting* c = ChannelPtr(ToPulseUnitChannel(flatPulse))) c->pulseColor = color;
}

stRgb CSettingParam::GetXyColor(int pair) const {
    if (!m_record || pair < 0 || pair > 3) return {};
    return m_record->xyPair[pair].color;
}

LimitPair CSettingParam::GetCalcSpan(int flat) const {
    const stCalcChannel* calc = FindCalcEntry(flat);
    if (!calc || calc->enabled != 1) return {0, 0};
    return {calc->scaling.scaleHigh, calc->scaling.scaleLow};
}

int32_t CSettingParam::GetUnitAtemp(int unit) const {
    return UnitAt(unit).atemp;
}

void CSettingParam::SetAtempFromText(int unit, const std::wstring& text) {
    // A unit pointer exists only when there is a record, so m_record needs no test of its own. The
    // text is read with the record's temperature unit, so tempUnit has to be set first.
    if (stUnitSetting* u = UnitPtr(unit)) u->atempParam.SetFromText(text, m_record->tempUnit);
}

void CSettingParam::SetOutputValue(int flat, int32_t value) {
    // The value lives on channel 0 of the unit that holds flat, so the numbers of one unit share a
    // single value.
    if (stChannelSetting* c = ChannelPtr(ToUnitChannel(flat).unit, 0)) c->outputValue = value;
}

int32_t CSettingParam::GetAmpVolt(int flat) const {
    return ChannelAtFlat(flat).acVolt.GetValue();
}

int CSettingParam::SetAmpVolt(int flat, int32_t v) {
    stChannelSetting* c = ChannelPtr(ToUnitChannel(flat));
    return c ? c->acVolt.SetValue(v) : 0;
}

int32_t CSettingParam::GetAmpPowf(int flat) const {
    return ChannelAtFlat(flat).acPowf.GetValue();
}

int CSettingParam::SetAmpPowf(int flat, int32_t v) {
    stChannelSetting* c = ChannelPtr(ToUnitChannel(flat));
    return c ? c->acPowf.SetValue(v) : 0;
}

void CSettingParam::SetDataPrefix(const std::wstring& t) {
    if (m_record) m_record->dataPrefix = t;
}
std::wstring CSettingParam::GetDataPath() const {
    return m_record ? m_record->dataPath : std::wstring();
}
void CSettingParam::SetDataPath(const std::wstring& t) {
    if (m_record) m_record->dataPath = t;
}
std::wstring CSettingParam::GetCurrentPath() const {
    return m_record ? m_record->currentPath : std::wstring();
}
void CSettingParam::SetCurrentPath(const std::wstring& t) {
    if (m_record) m_record->currentPath = t;
}
std::wstring CSettingParam::GetEventPath() const {
    return m_record ? m_record->eventPath : std::wstring();
}
void CSettingParam::SetEventPath(const std::wstring& t) {
    if (m_record) m_record->eventPath = t;
}
void CSettingParam::SetMarkSetting(const stMarkSetting& m) {
    if (m_record) m_record->markSetting.AssignFrom(m);
}

int CSettingParam::SetCalcEntryState(int index, int32_t function) {
    if (!m_record || index < 0 || static_cast<size_t>(index) >= m_record->calcList.size()) return 0;
    m_record->calcList[static_cast<size_t>(index)].function = function;
    return 1;
}

int CSettingParam::CountCalcEntriesInState2() const {
    if (!m_record) return 0;
    return static_cast<int>(std::count_if(m_record->calcList.begin(),
                                          m_record->calcList.end(),
                                          [](const stCalcSetting& c) { return c.function == 2; }));
}

int32_t CSettingParam::GetChannelFlag(int flat) const {
    return ChannelAtFlat(flat).tedsFlag;
}

int32_t& CSettingParam::ChannelFlagRef(int flat) {
    if (stChannelSetting* c = ChannelPtr(ToUnitChannel(flat))) return c->tedsFlag;
    // Unmapped: a scratch copy of the default record's flag, so that a
    // careless writer cannot change the shared default.
    thread_local int32_t scratch;
    // Refilled on each call, so a value written by an earlier caller does not carry over.
    // References from two unmapped calls on one thread are the same variable, so neither should be
    // kept.
    scratch = DefaultChannelSetting().tedsFlag;
    return scratch;
}

// ---- sampling and versions ----

int CSettingParam::GetSamplingIndex() const {
    if (!m_record) return 0;
    // External sampling outranks dual sampling, and both outrank the normal index. 36 is also the
    // last valid index of the two time-division tables below.
    if (m_record->externalSampling == kSwitchOn) return 36;
    if (m_record->dualSampling == kSwitchOn) return m_record->dualSamplingIndex;
    return m_record->samplingIndex;
}

// Makes the same choice as GetSamplingIndex, but raises an index below 12 to 12: 5 becomes 12,
// while 20 stays 20.
int CSettingParam::GetFastSamplingIndex() const {
    if (!m_record) return 0;
    if (m_record->externalSampling == kSwitchOn) return 36;
    const int s = m_record->dualSampling == kSwitchOn ? m_record->dualSamplingIndex : m_record->samplingIndex;
    return s < 12 ? 12 : s;
}

int CSettingParam::GetClampedSamplingIndex() const {
    return (m_record && m_record->fastDisplay != 0) ? GetSamplingIndex() : GetFastSamplingIndex();
}

// Lower indexes are faster, so the minimum over the units is kept, starting from 35 when no unit
// sets a limit. A pulse unit allows 7 and a logic unit 1. A pulse unit beside a unit whose traits
// say 12 gives 7.
int CSettingParam::GetFastestUnitSamplingIndex() const {
    int r = 35;
    for (int i = 0; i < UnitCount(); ++i) {
        const stUnitSetting& u = m_record->units[static_cast<size_t>(i)];
        if (u.type == kUnitLp) {
            if (u.lpKind == kLpLogic)
                r = 1;
            else if (u.lpKind == kLpPulse)
                r = std::min(r, 7);
            continue;
        }
        r = std::min(r, TraitsOfUnitType(u.type).fastestSamplingIndex);
    }
    return r;
}

int CSettingParam::GetMinRecordSamplingIndex() const {
    // The caller has to make sure there is a record, since m_record is read from here on without a
    // test.
    const int f = GetFastestUnitSamplingIndex();
    const stDeviceSetting& r = *m_record;
    // With pcAutoRecord on, the result is settled here and the ring mode plays no part. Drive 2
    // gives 1 and format 2 gives 15, both whatever the units allow; otherwise the units' limit
    // counts, but not below 12.
    if (r.pcAutoRecord == 1) {
        if (r.captureDrive == 2) return 1;
        if (r.dataFormat == 2) return 15;
        return f <= 12 ? 12 : f;
    }
    // Each later setting can only raise the floor, so the strictest one wins: a unit limit of 10
    // rises to 15 with format 2, and on to 18 if ring mode is 2 as well. Drive 2 returns before
    // either of them.
    int v = std::max(f, 1);
    if (r.captureDrive == 2) return v;
    if (r.dataFormat == 2) v = std::max(v, 15);
    if (r.ringMode == 2) v = std::max(v, 18);
    return v;
}

int CSettingParam::GetFastestChannelSamplingIndex() const {
    return GetSamplingIndex();
}

int CSettingParam::GetMainVersionNumber() const {
    return m_record ? VersionFromText(m_record->versionMain) : 0;
}

int CSettingParam::GetSecondVersionNumber() const {
    return m_record ? VersionFromText(m_record->versionSub) : 0;
}

namespace {
// Indexed by sampling index, 0 to 36, so both tables need 37 entries; the bounds in the two
// methods below rely on that. Index 5 gives 8 here and 11 in kTimeDivB. The last entry belongs to
// external sampling, so the values do not rise to the end.
const int kTimeDivA[37] = {0,  7,  7,  7,  7,  8,  9,  10, 11, 11, 12, 12, 13, 14, 15, 16, 17, 18, 19,
                           20, 20, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 10};
const int kTimeDivB[37] = {0,  10, 10, 10, 10, 11, 12, 13, 14, 14, 15, 15, 16, 17, 18, 19, 20, 21, 22,
                           23, 23, 25, 25, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 34, 34, 34, 13};
}  // namespace

void CSettingParam::UpdateTimeDivAFromSampling(int s) {
    if (!m_record) return;
    // 0 asks for the current sampling index, so entry 0 is used only when that index is 0 itself.
    // An index outside the table gives 22, and 25 in the method for timeDivB.
    if (s == 0) s = GetSamplingIndex();
    m_record->timeDivA = (s >= 0 && s <= 36) ? kTimeDivA[s] : 22;
}

void CSettingParam::UpdateTimeDivBFromSampling(int s) {
    if (!m_record) return;
    if (s == 0) s = GetSamplingIndex();
    m_record->timeDivB = (s >= 0 && s <= 36) ? kTimeDivB[s] : 25;
}

int32_t CSettingParam::MapTempRangeForUnit(int32_t range) const {
    // Moves the codes 144 to 147 up to 149 to 152, so 146 becomes 151. 148 is outside the moved
    // block and stays as it is, also when GetTempRangeAt has put it in place of 146.
    if (m_record && m_record->tempUnit == 2 && range >= 144 && range <= 147) return range + 5;
    return range;
}

// ---- scaling ----

namespace {
// The forward scaling of both ApplyScaling forms: the channel's line (kind 1)
// or pulse ratio (kind 2), with the display limits or plain rounding.
int32_t ScaleForward(const CSettingParam& p, int kind, int flat, int32_t value, bool limited) {
    // Each way out without a usable scaling returns value unchanged, so a caller cannot see from
    // the result whether scaling took place.
    if (kind != kKindAnalog && kind != kKindPulse) return value;
    const stChannelPos pos = kind == kKindAnalog ? p.ToUnitChannel(flat) : p.ToPulseUnitChannel(flat);
    if (pos.unit < 0) return value;
    const stChannelSetting& c = p.ChannelAt(pos.unit, pos.channel);
    if (kind == kKindAnalog) {
        // Level marks have to pass unscaled, or they would no longer be recognised further on. The
        // second argument of the test is false for analog values and true for pulse values.
        if (c.scalingFunction != kSwitchOn || IsLevelMarkValue(value, false)) return value;
        double g, o;
        // The limit comes from the channel's current range limits, so a change of range can change
        // the line although the scaling points stay the same.
        ScalingLine(c.scaling, p.GetRangeLimits(pos).first, g, o);
        return limited ? ScaleWithLimits(value, g, o) : ScaleRound(value, g, o);
    }
    double ratio = 0.0;
    if (c.pulseScalingFunction != kSwitchOn || IsLevelMarkValue(value, true) ||
        !PulseRatio(c.pulseScaling, ratio))
        return value;
    return limited ? ScaleClampCount(value, ratio, 0.0) : ScaleRound(value, ratio, 0.0);
}
}  // namespace

int32_t CSettingParam::ApplyScaling(int kind, int flat, int32_t value) const {
    return ScaleForward(*this, kind, flat, value, true);
}

int32_t CSettingParam::ApplyScalingByKind(int kind, int flat, int32_t value) const {
    return ScaleForward(*this, kind, flat, value, false);
}

// Works the other way from ScaleForward for pulses: that one uses the ratio as a gain, this one
// divides by it. With a ratio of 0.25, 100 becomes 400. Kinds other than analog and pulse return
// the value as it is.
int32_t CSettingParam::ToScaleValue(int kind, int unit, int index, int32_t value) const {
    if (kind == kKindAnalog) {
        const int flat = ToFlatChannel(unit, index);
        const stUnitSetting* u = UnitConstPtr(unit);
        const stChannelSetting& c = ChannelAt(unit, index);
        // Strain channels on a kUnitDcb unit take their gain and offset from ScalingCalc, unless
        // tedsFlag is 1; the other analog channels use their own scaling record. scalingFunction
        // is not tested here on the strain path.
        const bool strains = u && u->type == kUnitDcb && c.inputType == kInpStrainS && c.tedsFlag != 1;
        if (!strains) return c.scalingFunction == kSwitchOn ? ScaleRawValue(unit, index, value) : value;
        ScalingCalc calc(this);
        const stGainOffset go = calc.GetGainOffset(flat);
        // An exponent of 32766, a reserved value or a gain of 0 means there is nothing to convert.
        // The test must come before ScaleToGrid so that reserved values come out unaltered.
        if (go.exponent == 32766 || IsAnyReservedForm(value) || go.gain == 0.0) return value;
        return TruncToInt32(ScaleToGrid(value, go.gain, go.offset));
    }
    if (kind == kKindPulse) {
        const stChannelSetting& c = ChannelAt(unit, index);
        double ratio = 0.0;
        // A zero point from a logger reply leaves the value as it is.
        if (c.pulseScalingFunction != kSwitchOn || !PulseRatio(c.pulseScaling, ratio)) return value;
        return TruncToInt32(value / ratio);
    }
    return value;
}

int32_t CSettingParam::ToScaleValueFlat(int kind, int flat, int32_t value) const {
    stChannelPos p;
    if (kind == kKindAnalog)
        p = ToUnitChannel(flat);
    else if (kind == kKindPulse)
        p = ToPulseUnitChannel(flat);
    else
        return value;
    // Unmapped numbers return here, because ToScaleValue has no such test of its own.
    if (p.unit < 0) return value;
    return ToScaleValue(kind, p.unit, p.channel, value);
}

int32_t CSettingParam::ScaleRawValue(int unit, int index, int32_t value) const {
    const stChannelSetting& c = ChannelAt(unit, index);
    double g, o;
    ScalingLine(c.scaling, GetRangeLimits({unit, index, 0}).first, g, o);
    // A channel with no usable line, its gain 0 or not finite, gives back the raw value.
    // scalingFunction is not looked at in this method; ToScaleValue tests it before calling.
    if (g == 0.0 || !std::isfinite(g)) return value;
    return TruncToInt32(ScaleToGrid(value, g, o));
}

// Multiplies first and divides afterwards, because integer division drops the remainder: 7 * 60 /
// 4 gives 105, whereas 7 / 4 * 60 would give 60. For divisor and multiplier alike, -1 and 0 mean
// not used. Positive results are cut off at 500000000, negative ones at the lowest 32-bit value.
int32_t CSettingParam::ScaleByRevolution(int64_t value, int64_t divisor, int64_t multiplier) {
    // Products beyond 64 bits saturate instead of wrapping.
    int64_t v = value;
    // On overflow v holds a wrapped product, so the sign is taken from the operands instead:
    // different signs give the lowest value, equal signs the upper cap. The divisor is then left
    // out.
    if (multiplier != -1 && multiplier != 0 && __builtin_mul_overflow(value, multiplier, &v))
        return ((value < 0) != (multiplier < 0)) ? std::numeric_limits<int32_t>::min() : 500000000;
    // Leaving out 0 and -1 also rules out the two 64-bit divisions that C++ leaves undefined, by
    // zero and the lowest value by -1.
    if (divisor != -1 && divisor != 0) v /= divisor;
    if (v < 0)
        return v < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                       : static_cast<int32_t>(v);
    // 600000000 becomes 500000000, but 2147483646 passes unchanged as the one exception above the
    // cap.
    if (v <= 500000000 || v == 2147483646) return static_cast<int32_t>(v);
    return 500000000;
}

int32_t CSettingParam::ComputePulseValue(int flatPulse, int64_t count) const {
    const stChannelPos p = ToPulseUnitChannel(flatPulse);
    const stChannelSetting& c = ChannelAt(p.unit, p.channel);
    // The count is divided by revolutionCount only for revolution channels outside rate mode 1; -1
    // tells ScaleByRevolution to skip the division. If the factor is 60 and revolutionCount is 4,
    // a count of 7 gives 105.
    const int64_t divisor =
        (GetPulseRateMode() != 1 && c.pulseFunction == kPulseRevolution) ? c.revolutionCount : -1;
    const int64_t multiplier = GetPulseMinuteFactor(p);
    return ScaleByRevolution(count, divisor, multiplier);
}
