// Channel values as texts and the times of data positions, through the value
// converters bound to this settings object.
#include <algorithm>
#include <cstdio>

#include "core/util/TextUtil.h"
#include "core/values/IntervalMath.h"
#include "core/values/NumberFormat.h"
#include "core/values/TimeText.h"
#include "core/values/Value.h"
#include "core/values/ValueFac.h"
#include "settings/SettingParam.h"

using namespace kx;

namespace {

// Marks a missing count; FormatValueText shows stars for it instead of scaling it.
constexpr int32_t kNoCount = 0x7FFFFFFE;

// Keeps formatOption set for one formatting call.
class FormatOptionScope {
public:
    // Refers to the settings object's own word. The destructor leaves 0, not the value found, so
    // scopes must not nest; the reset also happens when the formatting throws.
    FormatOptionScope(int32_t& word, int32_t value) : m_word(word) { m_word = value; }
    ~FormatOptionScope() { m_word = 0; }
    FormatOptionScope(const FormatOptionScope&) = delete;
    FormatOptionScope& operator=(const FormatOptionScope&) = delete;

private:
    int32_t& m_word;
};

}  // namespace

// Gets the two arguments the count converters take. revolutions is the channel's count only for a
// revolution pulse outside rate mode 1; otherwise it is -1, the value FormatValueText also passes
// when revolution display is off.
void CSettingParam::RevolutionArguments(const stChannelPos& pos, int32_t& factor,
                                        int32_t& revolutions) const {
    const stChannelSetting& c = ChannelAt(pos.unit, pos.channel);
    factor = GetPulseMinuteFactor(pos);
    revolutions = (GetPulseRateMode() != 1 && c.pulseFunction == kPulseRevolution) ? c.revolutionCount : -1;
}

// option reaches only the analog path; logic and pulse units ignore it.
int CSettingParam::FormatValueByKind(const stChannelPos& pos, int32_t value, std::wstring& out, int option) {
    if (IsLogicPulseUnit(pos.unit)) return FormatLpValueText(pos, value, out);
    return FormatAnalogValueWithOption(pos, value, out, option);
}

// Picks the text by the unit's mode: a scaled count for pulses, H for a non-zero logic value and L
// for 0. An LP unit in neither mode, or a unit of another type, falls through to the channel
// conversion.
int CSettingParam::FormatLpValueText(const stChannelPos& pos, int32_t value, std::wstring& out) const {
    const stUnitSetting& u = UnitAt(pos.unit);
    if (IsLogicPulseUnit(pos.unit) && u.lpKind == kLpPulse)
        return FormatPulseLevelText(ToFlatPulseNumber(pos.unit, pos.channel), value, out, 0);
    if (IsLogicPulseUnit(pos.unit) && u.lpKind == kLpLogic) {
        out = value != 0 ? L"H" : L"L";
        return 1;
    }
    stValue conv(this);
    return conv.FormatChannelValue(ToFlatChannel(pos.unit, pos.channel), value, out, 1, 1);
}

int CSettingParam::GetChannelUnitText(const stChannelPos& pos, std::wstring& out) const {
    const stUnitSetting& u = UnitAt(pos.unit);
    stValue conv(this);
    if (IsLogicPulseUnit(pos.unit) && u.lpKind == kLpPulse)
        return conv.GetPulseUnitText(ToFlatPulseNumber(pos.unit, pos.channel), out);
    // A logic input has no unit; the empty text still counts as success.
    if (IsLogicPulseUnit(pos.unit) && u.lpKind == kLpLogic) {
        out.clear();
        return 1;
    }
    return conv.GetInputUnitText(ToFlatChannel(pos.unit, pos.channel), out);
}

// Sets formatOption on this object around the conversion, which is why the method is not const and
// why two calls on one object must not overlap.
int CSettingParam::FormatValueWithOption(int flat, int32_t value, std::wstring& out, int option) {
    FormatOptionScope scope(formatOption, option);
    stValueFac conv(this);
    return conv.FormatRawValue(flat, value, out);
}

int CSettingParam::FormatValueWithOption(int flat, const kx::ChannelView& view, int32_t value,
                                         std::wstring& out, int option) {
    FormatOptionScope scope(formatOption, option);
    stValueFac conv(this);
    return conv.FormatRawValue(flat, view, value, out);
}

int CSettingParam::FormatAnalogValueWithOption(const stChannelPos& pos, int32_t value, std::wstring& out,
                                               int option) {
    return FormatValueWithOption(ToFlatChannel(pos.unit, pos.channel), value, out, option);
}

int CSettingParam::ConvertLevelValue(const stChannelPos& pos, int32_t value, double& out, int scaled,
                                     int inPrefixUnits) const {
    const stUnitSetting& u = UnitAt(pos.unit);
    stValue conv(this);
    if (IsLogicPulseUnit(pos.unit)) {
        // Outside pulse mode the value is passed on as it is, so a logic input gives 0.0 or 1.0
        // for 0 or 1.
        if (u.lpKind != kLpPulse) {
            out = value;
            return 1;
        }
        int32_t factor, revolutions;
        RevolutionArguments(pos, factor, revolutions);
        out = static_cast<double>(
            conv.ScaleCount(ToFlatPulseNumber(pos.unit, pos.channel), value, factor, revolutions, scaled));
        return 1;
    }
    const int flat = ToFlatChannel(pos.unit, pos.channel);
    // The strain adjustment works on the raw value, so it comes before the conversion to
    // engineering units.
    const int32_t adjusted = conv.AdjustStrainValue(scaled, flat, value);
    return conv.ToEngineering(flat, adjusted, out, scaled, inPrefixUnits);
}

// Works back from the flat pulse number to unit and channel, because the revolution arguments come
// from the channel's settings.
int CSettingParam::FormatPulseLevelText(int flatPulse, int32_t value, std::wstring& out, int flag) const {
    const stChannelPos pos = ToPulseUnitChannel(flatPulse);
    int32_t factor, revolutions;
    RevolutionArguments(pos, factor, revolutions);
    stValue conv(this);
    return conv.FormatCountText(flatPulse, value, out, factor, revolutions, flag);
}

int CSettingParam::FormatValueText(int flatPulse, int32_t value, std::wstring& out, int option,
                                   int flag) const {
    if (value == kNoCount) {
        out = L"*******";
        return 0;
    }
    // Both stay -1 unless revolution display is on and flag is not 1.
    int32_t factor = -1, revolutions = -1;
    if (revolutionDisplay && flag != 1)
        RevolutionArguments(ToPulseUnitChannel(flatPulse), factor, revolutions);
    stValue conv(this);
    const int64_t scaled = conv.ScaleCount(flatPulse, value, factor, revolutions, option);
    out = FormatByteSize(scaled, 1);
    // The number is formatted with a point first; when the decimal mark is a comma, the points in
    // the text are replaced.
    if (DecimalMarkIsComma()) std::replace(out.begin(), out.end(), L'.', L',');
    return 1;
}

int CSettingParam::FormatPulseValue(int unit, int channel, int32_t value, std::wstring& out, int option,
                                    int flag) const {
    return FormatValueText(ToFlatPulseNumber(unit, channel), value, out, option, flag);
}

int CSettingParam::GetPulseUnitTextAt(int unit, int channel, std::wstring& out) const {
    stValue conv(this);
    return conv.GetPulseUnitText(ToFlatPulseNumber(unit, channel), out);
}

namespace {
// Texts of a limit pair of a channel: counts for an LP unit, values otherwise.
int LimitTexts(const CSettingParam& p, const stChannelPos& pos, const LimitPair& l, int scaled,
               std::wstring& upper, std::wstring& lower) {
    // first is the upper limit and second the lower. An LP unit's limits are formatted as counts
    // with -1 for both revolution arguments, even in logic mode. The result is 1 whatever the
    // converters report.
    stValue conv(&p);
    if (p.IsLogicPulseUnit(pos.unit)) {
        const int pulse = p.ToFlatPulseNumber(pos.unit, pos.channel);
        conv.FormatCountText(pulse, l.first, upper, -1, -1, scaled);
        conv.FormatCountText(pulse, l.second, lower, -1, -1, scaled);
        return 1;
    }
    const int flat = p.ToFlatChannel(pos.unit, pos.channel);
    conv.FormatChannelValue(flat, l.first, upper, scaled, 1);
    conv.FormatChannelValue(flat, l.second, lower, scaled, 1);
    return 1;
}
}  // namespace

int CSettingParam::GetRangeLimitTexts(const stChannelPos& pos, std::wstring& upper,
                                      std::wstring& lower) const {
    // Range limits are shown unscaled (0); GetScaleLimitTexts passes 1.
    return LimitTexts(*this, pos, GetRangeLimitsAt(pos), 0, upper, lower);
}

int CSettingParam::GetScaleLimitTexts(const stChannelPos& pos, std::wstring& upper,
                                      std::wstring& lower) const {
    return LimitTexts(*this, pos, GetScaleLimitsAt(pos), 1, upper, lower);
}

int64_t CSettingParam::GetTimeAt(int64_t n) const {
    if (!m_record) return 0;
    return IntervalSpan(GetSamplingIndex(), n, m_record->triggerPosition, m_record->stopTime);
}

std::wstring CSettingParam::FormatDateTimeAt(int64_t n) const {
    std::wstring text;
    // A time below 0 is raised to 0 first, as the cast to unsigned would turn -1 into a huge
    // value.
    FormatFileTime(stFileTime{static_cast<uint64_t>(std::max<int64_t>(GetTimeAt(n), 0))}, text);
    return text;
}

std::wstring CSettingParam::FormatElapsedTimeAt(int64_t n) const {
    if (!m_record) return {};
    // Counts from the trigger, so positions before it give a negative time. With the trigger at
    // 100 and 10000 microseconds per sample, position 150 gives 500000.
    return FormatElapsedMicros((n - m_record->triggerPosition) * IntervalTime(GetSamplingIndex()));
}

double CSettingParam::GetScaleValueAtDivision(const stChannelPos& pos) const {
    const stChannelSetting& c = ChannelAt(pos.unit, pos.channel);
    // The vernier is kept in thousandths: 500 asks the scale for its value at 0.5. Without a scale
    // the result is 0.0.
    return c.scale ? c.scale->ValueAt(c.vernier.Get() / 1000.0) : 0.0;
}

int CSettingParam::NotifyScaleObject(const stChannelPos& pos, double value) {
    const stChannelSetting& c = ChannelAt(pos.unit, pos.channel);
    if (!c.scale) return 0;
    c.scale->Notify(value);
    return 1;
}

double CSettingParam::GetScaleValuePer40(const stChannelPos& pos, int count) const {
    const stChannelSetting& c = ChannelAt(pos.unit, pos.channel);
    // 40 counts make one UnitValue, so 20 give half of it; dividing by 40.0 keeps the fraction.
    return c.scale ? count / 40.0 * c.scale->UnitValue() : 0.0;
}

int FormatChannelValueText(const CSettingParam* settings, int flat, int32_t raw, std::wstring& out) {
    stValue conv(settings);  // the converter falls back to the shared default object
    return conv.FormatChannelValue(flat, raw, out, 1, 1);
}

int FormatChannelValueText(const CSettingParam* settings, int flat, const kx::ChannelView& view, int32_t raw,
                           std::wstring& out) {
    stValue conv(settings);
    return conv.FormatChannelValue(flat, view, raw, out, 1, 1);
}
