/*
 * Turns raw channel digits into text from forms worked out ahead, so that most values need no
 * settings look-up of their own. Resolve stores the mode and the range-check switch and then
 * builds one form per channel; Format picks the form, maps reserved codes, applies gain or divisor
 * and ends in NumberText. Channels without a usable form go to the inherited FormatChannelValue.
 * The forms are a snapshot, so Resolve must run before formatting and again after the settings
 * change.
 */
#include "core/values/ValueTextFrame.h"

#include <algorithm>

#include "core/values/NumberText.h"
#include "core/values/Numeric.h"
#include "core/values/RangeInfo.h"
#include "core/values/ScalingCalc.h"
#include "vocabulary/Codes.h"

namespace kx {

CValueTextFrame::CValueTextFrame(const ISettingParam* settings) : stValue(settings) {}

void CValueTextFrame::Resolve(int channels, int32_t scaled, int32_t passOn) {
    // The modes are stored before the loop because FormOf and ChannelDecimalsForm read m_scaled; a
    // form built for one mode is wrong for the other.
    m_scaled = scaled;
    m_passOn = passOn;
    m_rangeCheckOff = m_pSetting->GetRangeCheckOff() != 0;
    // A negative count gives an empty table, and Format then sends each channel to
    // FormatChannelValue.
    m_forms.resize(static_cast<size_t>(std::max(channels, 0)));
    for (int ch = 0; ch < channels; ++ch) m_forms[static_cast<size_t>(ch)] = FormOf(ch);
}

// Leaves f.map alone, so a caller may choose the map before or after this call.
void CValueTextFrame::SetNumber(Form& f, double divisor, int32_t exponent, int32_t max, int32_t min) const {
    f.kind = FormKind::kNumber;
    f.divisor = divisor;
    f.exponent = exponent;
    f.max = max;
    f.min = min;
}

// FormatWithChannelDecimals: the scaling's decimals, and for a measured value the gain, offset and
// exponent WidenAndScale (scaled) or StrainDecimalIndex (unscaled) would find.
CValueTextFrame::Form CValueTextFrame::ChannelDecimalsForm(int ch, const ChannelView& v) const {
    Form f;
    f.kind = FormKind::kChannelDecimals;
    // Two exponents are kept: decimals serves reserved codes and exponent serves measured values.
    // They are equal unless the scaling or the sensor supplies another one.
    f.decimals = v.channel->scaling.decimals;
    f.exponent = f.decimals;
    if (m_scaled == 1) {
        ShownGainOffset(ch, v, 1.0, f.gain, f.offset, f.exponent);
    } else if (m_pSetting->GetInputType(ch) == kInpStrainS && m_pSetting->GetChannelFlag(ch) == 0) {
        const stGainOffset g = ScalingCalc(m_pSetting).GetGainOffset(ch);
        // The value 32766 is not taken as an exponent; the scaling's decimals then stay in force.
        if (g.exponent != 32766) f.exponent = g.exponent;
    }
    return f;
}

// The way FormatChannelValue (and MeasuredValueText under it) takes for the channel, where it
// depends on the settings alone; the inputs whose texts need more stay with it.
CValueTextFrame::Form CValueTextFrame::FormOf(int ch) const {
    Form f;
    const ChannelView v = View(ch);
    if (v.unitType == kUnitNc) {
        f.kind = FormKind::kFixed;
        // The text of an unconnected channel does not depend on the raw value, so it is made once
        // here, by a separate converter, and stored with its return value.
        stValue plain(m_pSetting);
        f.result = plain.FormatIntValue(1, 4, kRawNoValue16, f.text, 22000, -22000);
        return f;
    }
    // Comes before the input-type switch, so scaling wins over the input's own range, as it does
    // in TextToRaw.
    if (v.channel->scalingFunction == kSwitchOn) return ChannelDecimalsForm(ch, v);
    const RangeInfo& r = GetRangeInfo(v.range);
    switch (v.inputType) {
        case kInpRms:
            SetNumber(
                f, RmsRangeFactor(v.unitType, v.inputType, v.range), r.unit + r.prefixExp, 22000, -22000);
            break;
        case kInpTemp:
        case kInpDew: {
            int32_t t = v.channel->tempRange;
            if (t == 146) {
                const int sv = m_pSetting->GetSecondVersionNumber();
                // Second versions 1 to 229 turn range 146 into 148; version 0 leaves it.
                if (sv != 0 && sv < 230) t = 148;
            }
            const int32_t sr = m_pSetting->GetSensorRangeCode(ch);
            // Comes last, so the sensor code overrides both the channel's range and the version
            // rule. The limits, the factor and the unit below all use this final t.
            if (sr == 142 || sr == 143) t = 145;
            const int32_t unit = TempUnit();
            auto [max, min] = TemperatureLimits(t, unit);
            f.map = RawMap::kTemperature;
            if (unit == 1 && v.channel->tempInput == 118 && t == 147) {
                // The limit and the clamping map belong together: Format pulls 23500 down to
                // 23200, which still passes the limit and prints as a number, not as an over mark.
                max = 23200;
                f.map = RawMap::kTemperatureClamped;
            }
            SetNumber(f, TempRangeFactor(t), GetRangeInfo(t).unit, max, min);
            break;
        }
        case kInpRh: {
            const int32_t model = ModelId();
            if (model == kModelArvex || model == kModelDulvo || model == kModelHovra) {
                SetNumber(
                    f, RangeFactor(v.unitType, v.inputType, v.range), r.unit + r.prefixExp, 22000, -22000);
                break;
            }
            // Counterpart of the parser's 100 * value * 2: raw 9100 over 2 with two decimals reads
            // 45.50.
            SetNumber(f, 2.0, 2, 22000, -22000);
            if (m_scaled == 1) f.map = RawMap::kHumidityScaled;
            break;
        }
        case kInpStrainG:
        case kInpStrainS:
            // Same condition as in ParseStrainText, so that shown and typed values of such a
            // sensor use the scaling alike.
            if (v.inputType == kInpStrainS && m_pSetting->GetChannelFlag(ch) == 0)
                return ChannelDecimalsForm(ch, v);
            SetNumber(f, RangeFactor(v.unitType, v.inputType, v.range), r.unit, 22000, -22000);
            break;
        case kInpIepe:
        case kInpCharge:
        case kInpIepeRms:
        case kInpChargeRms:
        case kInpMic:
            // FormatRawValue
            SetNumber(f, RangeFactor(v.unitType, v.inputType, v.range), r.unit, 100000, -100000);
            break;
        case kInpLux:
            SetNumber(f, RangeFactor(v.unitType, v.inputType, v.range), r.unit, 22000, -22000);
            break;
        case kInpCo2:
            SetNumber(f, RangeFactor(v.unitType, v.inputType, 141), GetRangeInfo(141).unit, 22000, -22000);
            break;
        case kInpPow: {
            const int32_t p = PowerRange(ch);
            SetNumber(f, RangeFactor(v.unitType, v.inputType, p), GetRangeInfo(p).unit, 22000, -22000);
            break;
        }
        case kInpATemp:
        case kInpUv:
        case kInpAuv:
        case kInpALux:
        case kInpAPow:
            break;  // sums and wide ranges: their own checks per value
        default:
            SetNumber(f, RangeFactor(v.unitType, v.inputType, v.range), r.unit + r.prefixExp, 22000, -22000);
            break;
    }
    return f;
}

int32_t CValueTextFrame::Format(int ch, int32_t raw, std::wstring& text) {
    // The sign is tested before the cast, which would turn a negative channel into a huge index.
    if (ch < 0 || static_cast<size_t>(ch) >= m_forms.size())
        return FormatChannelValue(ch, raw, text, m_scaled, m_passOn);
    const Form& f = m_forms[static_cast<size_t>(ch)];
    switch (f.kind) {
        case FormKind::kLookUp:
            return FormatChannelValue(ch, raw, text, m_scaled, m_passOn);
        case FormKind::kFixed:
            text = f.text;
            return f.result;
        case FormKind::kNumber:
            break;
        case FormKind::kChannelDecimals: {
            int32_t v = raw;
            // Reserved codes keep the plain decimals; only a measured value switches to f.exponent
            // below.
            int32_t e = f.decimals;
            if (!IsHardReserved(v)) {
                if (m_scaled == 1) {
                    // The 16-bit marks are widened only in scaled mode, and before scaling, so
                    // that gain and offset never touch a code.
                    if (v == kRawOver16)
                        v = kRawOver;
                    else if (v == kRawUnder16)
                        v = kRawUnder;
                    else if (!IsAnyReservedForm(v)) {
                        e = f.exponent;
                        v = ScaleWithLimits(v, f.gain, f.offset);
                    }
                } else if (!IsAnyReservedForm(v)) {
                    e = f.exponent;
                }
            }
            // The divisor is 1.0 because any gain is already in v.
            return NumberText(v, 1.0, e, 100000, -100000, text);
        }
    }
    int32_t v = raw;
    switch (f.map) {
        case RawMap::kNone:
            break;
        case RawMap::kTemperature:
        case RawMap::kTemperatureClamped:
            if (v == kRawOver16)
                v = kRawOver;
            else if (v == kRawUnder16)
                v = kRawUnder;
            // Runs after the widening and skips reserved codes, otherwise a large code would be
            // clamped and shown as a temperature.
            if (f.map == RawMap::kTemperatureClamped && v > 23200 && !IsAnyReservedForm(v)) v = 23200;
            break;
        case RawMap::kHumidityScaled:
            if (IsHardReserved(v)) break;
            if (v == kRawOver16)
                v = kRawOver;
            else if (v == kRawUnder16)
                v = kRawUnder;
            else if (v > 100000)  // ScaleWithLimits(v, 1.0, 0.0)
                v = kRawOver;
            else if (v < -100000)
                v = kRawUnder;
            break;
    }
    return NumberText(v, f.divisor, f.exponent, f.max, f.min, text);
}

// FormatDouble of a converter whose clamp is off.
int32_t CValueTextFrame::NumberText(int32_t v, double divisor, int32_t e, int32_t max, int32_t min,
                                    std::wstring& text) const {
    // Tested apart from the limits, so these codes give a mark text even when the range check is
    // off.
    const bool mark = v == kRawOver || v == kRawBurnout || v == kRawNoValue || v == kRawOver2 ||
                      v == kRawUnder || v == kRawBurnout16 || v == kRawNoValue16 || v == kRawOver2_16;
    if (mark || (!m_rangeCheckOff && (v > max || v < min))) {
        text = RangeMarkText(v, max, min);
        return 0;
    }
    // Adjusts the local v and e together, so it must run before the two are formatted. The return
    // value is 1 for a number and 0 for a mark.
    NormaliseExponent(v, e);
    FormatScaledValue(text, v, divisor, e);
    return 1;
}

}  // namespace kx
