// Raw channel values to engineering values and back, reserved values, range
// factors.
#include <cmath>

#include "core/records/RecordAccess.h"
#include "core/values/ScalingCalc.h"
#include "core/values/Value.h"

using namespace kx;

namespace {

// The product is formed in 64 bits, so an overflow is seen before it can happen in int32_t:
// 800000000 * 3 is 2400000000, which does not fit, and gives false. On false, out keeps what it
// held.
bool MulBy3Fits(int32_t raw, int32_t& out) {
    const int64_t p = static_cast<int64_t>(raw) * 3;
    if (p > kInt32Max || p < kInt32Min) return false;
    out = static_cast<int32_t>(p);
    return true;
}

}  // namespace

// The default is asked for on every call, so one that becomes available later takes the place of
// the blank object for new callers. The blank object is static, which is what allows a reference
// to it to be returned.
const ISettingParam& kx::DefaultSettingParam() {
    if (const ISettingParam* p = DefaultSettingParamOrNull()) return *p;
    // Thread-safe one-time construction; lives until program exit.
    static CBlankSettingParam empty;
    return empty;
}

// A null setting is replaced here, so m_pSetting starts out non-null and the methods below use it
// without a test of their own.
stValue::stValue(const ISettingParam* setting) : m_pSetting(setting ? setting : &DefaultSettingParam()) {}

// Gathers in one pass what the conversions need to know of a channel. The view holds a pointer to
// the channel setting, not a copy, so it must be used before the record behind it is changed or
// released.
ChannelView stValue::View(int ch) const {
    ChannelView v;
    v.pos = m_pSetting->ToUnitChannel(ch);
    v.valid = v.pos.unit >= 0 && v.pos.channel >= 0;
    // The unit is looked up once for the channel and its type (as ChannelAt and UnitAt would):
    // this runs for every drawn value.
    const stDeviceSetting* rec = m_pSetting->GetRecord();
    const stUnitSetting& unit = rec ? GetUnitSetting(*rec, v.pos.unit) : DefaultUnitSettingA();
    // The sign is tested before the cast, since a negative channel would turn into a huge size_t.
    // Without a record, or with a channel past the end of the unit, v.channel points to the
    // default channel, so callers may follow it without a null test.
    const bool held = rec && v.pos.channel >= 0 && static_cast<size_t>(v.pos.channel) < unit.channels.size();
    v.channel = held ? &unit.channels[static_cast<size_t>(v.pos.channel)] : &DefaultChannelSetting();
    // For an invalid position the unit type and input type keep the initial values of ChannelView,
    // while the range is still asked for.
    if (v.valid) {
        v.unitType = unit.type;
        v.inputType = v.channel->inputType;
    }
    v.range = m_pSetting->GetRangeOfPos(ch, v.pos);
    return v;
}

int32_t stValue::ModelId() const {
    return m_pSetting->GetRecord()->modelId;
}
int32_t stValue::TempUnit() const {
    return m_pSetting->GetRecord()->tempUnit;
}

// Picks the temperature range code by which ToEngineering divides and limits. Code 146 becomes 148
// when the second version number is below 230; a version of 0 leaves it alone. A sensor range code
// of 142 or 143 is tested last and so overrides both.
int32_t stValue::ConversionTempRange(int ch, const ChannelView& v) const {
    int32_t t = v.channel->tempRange;
    if (t == 146) {
        const int sv = m_pSetting->GetSecondVersionNumber();
        if (sv != 0 && sv < 230) t = 148;
    }
    const int32_t sr = m_pSetting->GetSensorRangeCode(ch);
    if (sr == 142 || sr == 143) t = sr;
    return t;
}

// The range factor goes into the gain here, which is why the callers divide the scaled digits by 1
// afterwards. When the four points give no line, the identity (gain 1, offset 0) lets the raw
// digits through unchanged.
void stValue::ScalingGainOffset(int, const ChannelView& v, double& gain, double& offset) const {
    const stScaleSpan& s = v.channel->scaling;
    const ScalingPoints p{s.inputHigh, s.inputLow, s.scaleHigh, s.scaleLow};
    if (!GainOffsetFromPoints(p, gain, RangeFactorOf(v), offset)) {
        gain = 1.0;
        offset = 0.0;
    }
}

// ---- free functions ----

double RangeFactor(int32_t unitType, int32_t inputType, int32_t rangeCode) noexcept {
    // The order matters: an unconnected unit and the temperature inputs get 1.0 whatever their
    // range code says. RMS is passed to RmsRangeFactor, which passes the other types back here;
    // each forwards just what the other handles itself, so the two calls cannot go round in a
    // circle.
    if (unitType == kUnitNc) return 1.0;
    if (inputType == kInpTemp || inputType == kInpDew || inputType == kInpATemp) return 1.0;
    if (inputType == kInpRms) return RmsRangeFactor(unitType, inputType, rangeCode);
    return GetRangeInfo(rangeCode).factor;
}

double RmsRangeFactor(int32_t unitType, int32_t inputType, int32_t rangeCode) noexcept {
    if (inputType != kInpRms) return RangeFactor(unitType, inputType, rangeCode);
    return GetRangeInfo(rangeCode).rmsFactor;
}

double TempRangeFactor(int32_t t) noexcept {
    return GetRangeInfo(t).tempFactor;
}

double DivideByPrefix(int32_t value, int32_t unit) noexcept {
    const double p = PowerOfTen(unit + PrefixExponent(PrefixLetterOf(value, unit)));
    // A power of zero gives 0.0 instead of a division by zero.
    return p == 0.0 ? 0.0 : value / p;
}

int32_t PrefixValueToDigits(int32_t rangeCode, double x) noexcept {
    const RangeInfo& r = GetRangeInfo(rangeCode);
    // The reverse of dividing by factor and power of ten: with unit + prefixExp = 2 and factor 20,
    // x = 1.5 gives 100 * 1.5 * 20 = 3000 digits. The fraction is cut off, not rounded.
    return TruncToInt32(PowerOfTen(r.unit + r.prefixExp) * x * r.factor);
}

bool IsMeasuredValue(int32_t value, int32_t mode) noexcept {
    // Mode 1 asks for the IsReserved32 marks alone; any other mode refuses every form that
    // IsAnyReservedForm knows.
    if (mode == 1) return !IsReserved32(value);
    return !IsAnyReservedForm(value);
}

// Translates the five marks and nothing else. A measured value comes back as it is, even when it
// would not fit 16 bits, so the caller has to take care of the narrowing.
int32_t ToShortSentinel(int32_t value) noexcept {
    switch (value) {
        case kRawOver:
            return kRawOver16;
        case kRawBurnout:
            return kRawBurnout16;
        case kRawNoValue:
            return kRawNoValue16;
        case kRawOver2:
            return kRawOver2_16;
        case kRawUnder:
            return kRawUnder16;
        default:
            return value;
    }
}

// ---- stValue ----

double stValue::ChannelRangeFactor(int ch) const {
    return RangeFactorOf(View(ch));
}

// Temperature inputs take their factor from the channel's temperature range, with the same change
// of 146 to 148 as in ConversionTempRange but without the sensor range code. RangeFactor would
// answer 1.0 for them, so they must be handled before it is called.
double stValue::RangeFactorOf(const ChannelView& v) const {
    if (v.inputType == kInpTemp || v.inputType == kInpDew || v.inputType == kInpATemp) {
        int32_t t = v.channel->tempRange;
        if (t == 146) {
            const int sv = m_pSetting->GetSecondVersionNumber();
            if (sv != 0 && sv < 230) t = 148;
        }
        return TempRangeFactor(t);
    }
    if (v.inputType == kInpRms) return RmsRangeFactor(v.unitType, v.inputType, v.range);
    return RangeFactor(v.unitType, v.inputType, v.range);
}

bool stValue::IsMarkOrOutside(int32_t value, int32_t max, int32_t min) const {
    return IsRangeMarkOrOutside(value, max, min, RangeCheckOff());
}

// Returns the maximum first, then the minimum. Both are raw digits, to be compared before the
// division by the range factor, and they depend on the temperature unit because the raw value is
// already in that unit.
std::pair<int32_t, int32_t> stValue::TemperatureLimits(int32_t t, int32_t temperatureUnit) const {
    const bool celsius = temperatureUnit == 1;
    switch (t) {
        case 144:
            return celsius ? std::pair{20000, -20000} : std::pair{42400, -29600};
        case 145:
            return celsius ? std::pair{20000, -20000} : std::pair{40000, -32800};
        case 146:
            return celsius ? std::pair{20000, -10920} : std::pair{37280, -18160};
        default: {
            if (celsius) return {20000, -2730};
            // Outside Celsius the lower limit also depends on the model: -4590 for two of them,
            // -4540 for the rest.
            const int32_t model = ModelId();
            return (model == kModelIstel || model == kModelJorvan) ? std::pair{30000, -4590}
                                                                   : std::pair{30000, -4540};
        }
    }
}

// Finds the range code of a power channel; 0 means that the channel has none, because it is not a
// valid power or summed power input of an AC unit. A range stored in the channel itself wins.
// Otherwise the code is derived from the channels before it, so their order within the unit
// matters.
int32_t stValue::PowerRange(int ch) const {
    const ChannelView v = View(ch);
    if (v.unitType != kUnitAc || !v.valid || (v.inputType != kInpPow && v.inputType != kInpAPow)) return 0;
    if (v.channel->range != 0) return v.channel->range;
    const int32_t wiring = m_pSetting->ChannelAt(v.pos.unit, 0).outputValue;
    int32_t r = m_pSetting->GetRange(ch - 1);
    // With wiring 2 or 3 a second range takes part and the larger code counts. If channel ch - 1
    // has 135 and ch - 3 has 136, r becomes 136 and the result is 139; with another wiring the
    // same channel gets 138.
    if (wiring == 2 || wiring == 3) {
        const int32_t r3 = m_pSetting->GetRange(ch - 3);
        if (r3 > r) r = r3;
    }
    if (r == 135) return 138;
    if (r == 136) return 139;
    return 140;
}

// Returns 1 and writes result, or returns 0 and leaves result untouched for a hard reserved value
// or one outside the limits. The limits apply to the digits before division. Example: 3000 with
// divisor 20 and e = 2 gives 3000 / 20 / 100 = 1.5.
int32_t stValue::ToRatio(double divisor, int32_t e, int32_t value, double& result, int32_t max, int32_t min) {
    if (IsHardReserved(value)) return 0;
    if (value > max || value < min) return 0;
    result = value / divisor / PowerOfTen(e);
    return 1;
}

int32_t stValue::ToRatioInt(double divisor, int32_t e, int32_t value, double& result, int32_t max,
                            int32_t min) {
    // Overridden in stValueFac, which normalises the exponent first. The RMS and scaled
    // conversions go through this method so that they pick up that step.
    return ToRatio(divisor, e, value, result, max, min);
}

// The checks run from the general to the particular: an unconnected unit gives 0.0 and counts as
// success, switched-on scaling wins over the input type, and just then does the type choose
// factor, exponent and limits. A return of 0 means that result was not written.
int32_t stValue::ToEngineering(int ch, int32_t raw, double& result, int32_t scaled, int32_t inPrefixUnits) {
    const ChannelView v = View(ch);
    if (v.unitType == kUnitNc) {
        result = 0.0;
        return 1;
    }
    if (v.channel->scalingFunction == kSwitchOn) return EngineeringScaled(ch, v, raw, result, scaled);
    switch (v.inputType) {
        case kInpRms:
            return EngineeringRms(v, raw, result, inPrefixUnits);
        case kInpTemp:
        case kInpDew: {
            // The same code t must serve for factor, exponent and limits, so it is settled once
            // before the three are looked up.
            const int32_t t = ConversionTempRange(ch, v);
            const auto lim = TemperatureLimits(t, TempUnit());
            return ToRatio(TempRangeFactor(t), GetRangeInfo(t).unit, raw, result, lim.first, lim.second);
        }
        case kInpRh:
            return ToRatio(2.0, 2, ScaleWithLimits(raw, 1.0, 0.0), result, 100000, -100000);
        case kInpStrainG:
        case kInpStrainS:
            // A strain sensor input whose channel flag is 0 takes the scaled path even when
            // scaling is switched off, since its gain and exponent come from ScalingCalc and not
            // from the range.
            if (v.inputType == kInpStrainS && m_pSetting->GetChannelFlag(ch) == 0)
                return EngineeringScaled(ch, v, raw, result, scaled);
            return ToRatio(RangeFactor(v.unitType, v.inputType, v.range),
                           GetRangeInfo(v.range).unit,
                           raw,
                           result,
                           22000,
                           -22000);
        case kInpIepe:
        case kInpCharge:
        case kInpIepeRms:
        case kInpChargeRms:
        case kInpMic:
            return ToRatio(RangeFactor(v.unitType, v.inputType, v.range),
                           GetRangeInfo(v.range).unit,
                           raw,
                           result,
                           20000,
                           -20000);
        case kInpATemp:
            // The integrated inputs get the whole int32_t range as limits, so a large sum is not
            // refused; hard reserved values still are.
            return ToRatio(TempRangeFactor(144), GetRangeInfo(144).unit, raw, result, kInt32Max, kInt32Min);
        case kInpUv:
        case kInpAuv: {
            // Marks are tested before the multiplication, because three times a mark would no
            // longer be recognised as one. A raw 22000 becomes 66000, just within the limits, and
            // gives 66000 / 20 / 100 = 33.
            if (IsHardReserved(raw)) return 0;
            int32_t v3 = 0;
            if (!MulBy3Fits(raw, v3)) return 0;
            return v.inputType == kInpUv ? ToRatio(20.0, 2, v3, result, 66000, -66000)
                                         : ToRatio(20.0, 2, v3, result, kInt32Max, kInt32Min);
        }
        case kInpLux:
            return ToRatio(RangeFactor(v.unitType, v.inputType, v.range),
                           GetRangeInfo(v.range).unit,
                           raw,
                           result,
                           22000,
                           -22000);
        case kInpALux: {
            // The sum has no range of its own: it uses that of the channel two places before it,
            // or code 132 when that channel is not a kInpLux input.
            const ChannelView v2 = View(ch - 2);
            const int32_t r = v2.inputType == kInpLux ? v2.range : 132;
            return ToRatio(RangeFactor(v.unitType, v2.inputType, r),
                           GetRangeInfo(r).unit,
                           raw,
                           result,
                           kInt32Max,
                           kInt32Min);
        }
        case kInpCo2:
            return ToRatio(RangeFactor(v.unitType, v.inputType, 141),
                           GetRangeInfo(141).unit,
                           raw,
                           result,
                           22000,
                           -22000);
        case kInpPow:
        case kInpAPow: {
            const int32_t p = PowerRange(ch);
            // Without a range code there is neither factor nor exponent to convert by, so the call
            // fails and result stays as it was.
            if (p == 0) return 0;
            return v.inputType == kInpPow ? ToRatio(RangeFactor(v.unitType, v.inputType, p),
                                                    GetRangeInfo(p).unit,
                                                    raw,
                                                    result,
                                                    22000,
                                                    -22000)
                                          : ToRatio(RangeFactor(v.unitType, v.inputType, p),
                                                    GetRangeInfo(p).unit,
                                                    raw,
                                                    result,
                                                    kInt32Max,
                                                    kInt32Min);
        }
        default:
            return EngineeringByRange(v, raw, result, inPrefixUnits);
    }
}

// Converts by the range alone, passing over the channel scaling and the input type switch of
// ToEngineering.
int32_t stValue::ToEngineeringByRange(int ch, int32_t raw, double& result, int32_t inPrefixUnits) {
    return EngineeringByRange(View(ch), raw, result, inPrefixUnits);
}

int32_t stValue::ToEngineeringRms(int ch, int32_t raw, double& result, int32_t inPrefixUnits) {
    return EngineeringRms(View(ch), raw, result, inPrefixUnits);
}

int32_t stValue::ToEngineeringScaled(int ch, int32_t raw, double& result, int32_t scaled) {
    return EngineeringScaled(ch, View(ch), raw, result, scaled);
}

int32_t stValue::EngineeringByRange(const ChannelView& v, int32_t raw, double& result,
                                    int32_t inPrefixUnits) {
    const RangeInfo& r = GetRangeInfo(v.range);
    // With prefix units the prefix exponent is added to that of the range. For unit 2, prefixExp
    // -3 and factor 20, a raw 3000 gives 1.5 in plain units and 3000 / 20 / 0.1 = 1500 in prefix
    // units.
    const int32_t e = r.unit + (inPrefixUnits == 1 ? r.prefixExp : 0);
    return ToRatio(RangeFactor(v.unitType, v.inputType, v.range), e, raw, result, 22000, -22000);
}

int32_t stValue::EngineeringRms(const ChannelView& v, int32_t raw, double& result, int32_t inPrefixUnits) {
    const RangeInfo& r = GetRangeInfo(v.range);
    const int32_t e = r.unit + (inPrefixUnits == 1 ? r.prefixExp : 0);
    return ToRatioInt(RmsRangeFactor(v.unitType, v.inputType, v.range), e, raw, result, 20000, -20000);
}

// Applies gain and offset when scaled is 1; for other values the digits are taken as they are and
// just the exponent may change. A hard reserved raw value skips all of it and is then refused by
// the final call.
int32_t stValue::EngineeringScaled(int ch, const ChannelView& v, int32_t raw, double& result,
                                   int32_t scaled) {
    int32_t e = v.channel->scaling.decimals;
    const bool strainSensor = v.inputType == kInpStrainS && m_pSetting->GetChannelFlag(ch) == 0;
    if (!IsHardReserved(raw)) {
        if (scaled == 1) {
            if (strainSensor) {
                if (!IsAnyReservedForm(raw)) {
                    const stGainOffset g = ScalingCalc(m_pSetting).GetGainOffset(ch);
                    // Exponent 32766 marks a gain and offset that are not to be used: the digits
                    // then go through at gain 1 and the channel's own decimals stay in force.
                    if (g.exponent == 32766) {
                        raw = ScaleClamp100000(raw, 1.0, 0.0);
                    } else {
                        raw = ScaleClamp100000(raw, g.gain, g.offset);
                        e = g.exponent;
                    }
                }
            } else {
                double gain = 1.0, offset = 0.0;
                ScalingGainOffset(ch, v, gain, offset);
                raw = ScaleWithLimits(raw, gain, offset);
            }
        } else if (strainSensor) {
            const stGainOffset g = ScalingCalc(m_pSetting).GetGainOffset(ch);
            if (g.exponent != 32766 && !IsAnyReservedForm(raw)) e = g.exponent;
        }
    }
    return ToRatioInt(1.0, e, raw, result, 100000, -100000);
}

int32_t stValue::RangeDigits(const ChannelView& v, double x) const {
    return DigitsAt(GetRangeInfo(v.range).unit, x, RangeFactor(v.unitType, v.inputType, v.range));
}

// Writes the digits without checking them against limits. The last argument has no effect here;
// the override in stValueFac uses it.
int32_t stValue::FromEngineering(int ch, double x, int32_t& raw, int32_t) {
    raw = RangeDigits(View(ch), x);
    return 1;
}

// The caller must fill e beforehand: it is replaced just for a strain sensor input with a usable
// pair. The step ratio multiplies the gain of the other inputs, not the offset, and does not touch
// the strain pair.
void stValue::ShownGainOffset(int ch, const ChannelView& v, double stepRatio, double& gain, double& offset,
                              int32_t& e) const {
    gain = 1.0;
    offset = 0.0;
    if (v.inputType == kInpStrainS && m_pSetting->GetChannelFlag(ch) == 0) {
        const stGainOffset g = ScalingCalc(m_pSetting).GetGainOffset(ch);
        if (g.exponent != 32766) {
            e = g.exponent;
            gain = g.gain;
            offset = g.offset;
        }
        return;
    }
    ScalingGainOffset(ch, v, gain, offset);
    gain *= stepRatio;
}

// A ratio of 0 is turned into 1.0 because the parsing side takes the gain back out, and a gain of
// zero has no inverse.
double stValue::ParseStepRatio(int ch) const {
    const double ratio = ScalingCalc(m_pSetting).SensorStepRatio(ch);
    return ratio != 0.0 ? ratio : 1.0;
}

// Example: with one decimal, gain 2, offset 100 and step ratio 1, x = 50.0 stands for 500 shown
// digits, and (500 - 100) / 2 = 200 is the raw value.
int32_t stValue::ScaledValueToRaw(int ch, double x, int32_t& raw, double stepRatio) {
    const ChannelView v = View(ch);
    double gain = 1.0, offset = 0.0;
    ScalingGainOffset(ch, v, gain, offset);
    // The inverse of the shown value: x at the scaling exponent gives the shown
    // digits, from which offset and gain are taken back. A horizontal scaling
    // line has no inverse (0).
    raw = TruncToInt32(ShownToGrid(x * PowerOfTen(v.channel->scaling.decimals), gain * stepRatio, offset));
    return 1;
}

int32_t stValue::ApplyScalingPoints(int ch, double x, int32_t& raw) {
    return ScaledValueToRaw(ch, x, raw, 1.0);
}

// Widens the two short marks, leaves other reserved forms as they are, and applies gain and offset
// to the rest: 100 at gain 2 and offset 50 becomes 250. Scaling a mark would make it look like a
// measured value, so these tests must stay ahead of it.
int32_t stValue::WidenScaled(int ch, int32_t& value, int32_t& e, double stepRatio) {
    if (value == kRawOver16) {
        value = kRawOver;
        return 1;
    }
    if (value == kRawUnder16) {
        value = kRawUnder;
        return 1;
    }
    if (IsAnyReservedForm(value)) return 1;
    double gain = 1.0, offset = 0.0;
    ShownGainOffset(ch, View(ch), stepRatio, gain, offset, e);
    value = ScaleWithLimits(value, gain, offset);
    return 1;
}

int32_t stValue::WidenAndScale(int ch, int32_t& value, int32_t& e, int32_t) {
    return WidenScaled(ch, value, e, 1.0);
}

// The counterpart of WidenScaled for digits that need no scaling: value is read but not changed,
// and e is replaced just for a strain sensor input with a usable exponent.
int32_t stValue::StrainDecimalIndex(int ch, int32_t& value, int32_t& e) {
    if (m_pSetting->GetInputType(ch) == kInpStrainS && m_pSetting->GetChannelFlag(ch) == 0 &&
        !IsAnyReservedForm(value)) {
        const stGainOffset g = ScalingCalc(m_pSetting).GetGainOffset(ch);
        if (g.exponent != 32766) e = g.exponent;
    }
    return 1;
}

bool stValue::IsLevelMark(int32_t value, const stChannelPos& pos) const {
    return IsLevelMarkValue(value, ChannelCheck(pos).pulseMarks);
}

// Works out once for a channel how its values are to be checked, so that Apply can be called for
// many values. Early returns leave the initial mode for a negative position or an input that is
// off.
stChannelCheck stValue::ChannelCheck(const stChannelPos& pos) const {
    stChannelCheck check;
    if (pos.unit < 0 || pos.channel < 0) return check;
    const stUnitSetting& u = m_pSetting->UnitAt(pos.unit);
    // An LP unit numbers its channels from its first logic/pulse number
    // (its first analog number is -1), so every channel of it counts alike.
    const int32_t first = u.type == kUnitLp ? u.firstLogicPulse : u.firstChannel;
    check.pulseMarks =
        first + pos.channel != -1 && u.type == kUnitLp && m_pSetting->GetChannelKindOfPos(pos) == 2;
    const int32_t inp = m_pSetting->ChannelAt(pos.unit, pos.channel).inputType;
    if (inp <= kInpOff) return check;
    check.mode = stChannelCheck::kKeep;
    // Integrated inputs are kept unclamped, as their sums may grow past the limits of a single
    // reading.
    if (inp == kInpATemp || inp == kInpAuv || inp == kInpALux || inp == kInpAPow) return check;
    check.mode = stChannelCheck::kClamp;
    if (inp == kInpTemp || inp == kInpDew) {
        int32_t t = m_pSetting->GetTempRangeAt(pos);
        // A missing temperature range is read as 147, which falls in the default case of
        // TemperatureLimits: 20000 and -2730 in Celsius. Inputs other than temperature keep the
        // initial limits of stChannelCheck.
        if (t == 0) t = 147;
        const auto lim = TemperatureLimits(t, TempUnit());
        check.max = lim.first;
        check.min = lim.second;
    }
    return check;
}

int32_t stValue::CheckedChannelValue(int32_t value, const stChannelPos& pos) const {
    return ChannelCheck(pos).Apply(value);
}

// Tries the change of range on a local copy, so the stored points stay as they are. -1 means that
// there is nothing to check; otherwise the answer is that of RescalePairForRange. RMS inputs are
// held to 11000 digits, the others to 22000.
int32_t stValue::CheckScalingForRange(int ch, int32_t newRange) const {
    const ChannelView v = View(ch);
    if (v.channel->scalingFunction != kSwitchOn || v.inputType == kInpTemp) return -1;
    int32_t pair[2] = {v.channel->scaling.inputHigh, v.channel->scaling.inputLow};
    return RescalePairForRange(v.range, newRange, pair, v.inputType == kInpRms ? 11000 : 22000);
}

// Gives the stored points with the two input values converted to newRange; the scale values are
// not touched. If the conversion fails, or for kInpTemp, the stored points come back unchanged.
// The returned reference is the caller's own result.
stScaleSpan& stValue::GetScalingPoints(stScaleSpan& result, int ch, int32_t newRange) const {
    const ChannelView v = View(ch);
    result = v.channel->scaling;
    if (v.inputType != kInpTemp) {
        int32_t pair[2] = {result.inputHigh, result.inputLow};
        if (RescalePairForRange(v.range, newRange, pair, v.inputType == kInpRms ? 11000 : 22000)) {
            result.inputHigh = pair[0];
            result.inputLow = pair[1];
        }
    }
    return result;
}
