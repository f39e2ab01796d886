#include "core/values/ValueFac.h"

#include "core/values/NumberFormat.h"
#include "core/values/NumberText.h"
#include "core/values/ScalingCalc.h"

namespace kx {

int32_t stValueFac::FormatRawValue(int ch, int32_t raw, std::wstring& text, int32_t) {
    const ChannelView v = View(ch);
    return FormatDoubleEx(ch,
                          RangeFactor(v.unitType, v.inputType, v.range),
                          GetRangeInfo(v.range).unit,
                          raw,
                          text,
                          20000,
                          -20000);
}

int32_t stValueFac::FormatDouble(double divisor, int32_t e, int32_t value, std::wstring& text, int32_t max,
                                 int32_t min) {
    if (IsMarkOrOutside(value, max, min)) {
        text = RangeMarkText(value, max, min);
        return 0;
    }
    NormaliseExponent(value, e);
    FormatFixedInto(text, value / divisor / PowerOfTen(e), 4 - e, true);
    RemoveBlanks(text);
    ApplyDecimalComma(text);
    return 1;
}

int32_t stValueFac::FormatDoubleEx(int, double divisor, int32_t e, int32_t value, std::wstring& text,
                                   int32_t max, int32_t min) {
    return stValueFac::FormatDouble(divisor, e, value, text, max, min);
}

int32_t stValueFac::ToRatioInt(double divisor, int32_t e, int32_t value, double& result, int32_t max,
                               int32_t min) {
    if (IsHardReserved(value) || value > max || value < min) return 0;
    NormaliseExponent(value, e);
    result = value / divisor / PowerOfTen(e);
    return 1;
}

int32_t stValueFac::FromEngineering(int ch, double x, int32_t& raw, int32_t scaled) {
    const ChannelView v = View(ch);
    double q = x;
    if (scaled == 1 && !IsMarkOrOutside(TruncToInt32(x), 20000, -20000)) {
        const double ratio = ScalingCalc(m_pSetting).SensorStepRatio(ch);
        // A sensitivity beyond the last step has no ratio: leave the value.
        if (ratio != 0.0) q = std::trunc(x / ratio);
    }
    raw = TruncToInt32(PowerOfTen(GetRangeInfo(v.range).unit) * q *
                       RangeFactor(v.unitType, v.inputType, v.range));
    return 1;
}

void stValueFac::FacGainOffset(int ch, double& gain, double& offset) const {
    ScalingGainOffset(ch, View(ch), gain, offset);
    // The display multiplies the gain by the step ratio (WidenAndConvert); the
    // parse must take the same gain back out. A ratio of 0 has no inverse.
    const double ratio = ScalingCalc(m_pSetting).SensorStepRatio(ch);
    if (ratio != 0.0) gain *= ratio;
}

int32_t stValueFac::ApplyScalingPoints(int ch, double x, int32_t& raw) {
    double gain = 1.0, offset = 0.0;
    FacGainOffset(ch, gain, offset);
    raw = TruncToInt32(ScaleToGrid(x * PowerOfTen(View(ch).channel->scaling.decimals), gain, offset));
    return 1;
}

int32_t stValueFac::ParseToRaw(int ch, std::wstring& text, int32_t& raw, int32_t scaled) {
    const ChannelView v = View(ch);
    raw = TruncToInt32(PowerOfTen(GetRangeInfo(v.range).unit) * ReadReal(text) *
                       RangeFactor(v.unitType, v.inputType, v.range));
    if (scaled == 1) raw = TruncToInt32(raw * ScalingCalc(m_pSetting).SensorStepRatio(ch));
    return 1;
}

int32_t stValueFac::ParseScaledToRaw(int ch, std::wstring& text, int32_t& raw, int32_t fixedText,
                                     int32_t scaled) {
    if (ParseMarkText(text, raw)) return 1;
    const ChannelView v = View(ch);
    RemoveBlanks(text);
    CommaToPointIfSet(text);
    int32_t e = v.channel->scaling.decimals;
    if (fixedText == 1) DecimalExponentOfText(text, e);
    e = e < 0 ? 0 : (e > 4 ? 4 : e);
    const double x = ReadReal(text);
    const bool strainSensor = v.inputType == kInpStrainS && m_pSetting->ChannelFlagRef(ch) == 0;
    if (scaled == 1) {
        double gain = 1.0, offset = 0.0;
        if (strainSensor) {
            const stGainOffset g = ScalingCalc(m_pSetting).GetGainOffset(ch);
            if (g.exponent != 32766) {
                gain = g.gain;
                offset = g.offset;
                e = g.exponent;
            }
        } else {
            FacGainOffset(ch, gain, offset);
        }
        raw = TruncToInt32(ScaleToGrid(PowerOfTen(e) * x, gain, offset));
        return 1;
    }
    if (strainSensor) {
        const stGainOffset g = ScalingCalc(m_pSetting).GetGainOffset(ch);
        if (g.exponent != 32766) e = g.exponent;
    }
    raw = TruncToInt32(PowerOfTen(e) * x);
    return 1;
}

int32_t stValueFac::ScaleRawByKind(int ch, int32_t raw, std::wstring& text, int32_t scaled) {
    int32_t e = View(ch).channel->scaling.decimals;
    if (IsHardReserved(raw)) return stValueFac::FormatDouble(1.0, e, raw, text, 100000, -100000);
    if (scaled == 1)
        WidenAndConvert(ch, raw, e);
    else
        StrainDecimalIndex(ch, raw, e);
    return FormatDoubleEx(ch, 1.0, e, raw, text, 100000, -100000);
}

int32_t stValueFac::WidenAndConvert(int ch, int32_t& raw, int32_t& e) {
    ScalingCalc calc(m_pSetting);
    raw = calc.ApplyPolarity(ch, raw);
    if (raw == kRawOver16) {
        raw = kRawOver;
        return 1;
    }
    if (raw == kRawUnder16) {
        raw = kRawUnder;
        return 1;
    }
    if (IsAnyReservedForm(raw)) return 1;
    double gain = 1.0, offset = 0.0;
    if (m_pSetting->GetInputType(ch) == kInpStrainS && m_pSetting->ChannelFlagRef(ch) == 0) {
        const stGainOffset g = calc.GetGainOffset(ch);
        if (g.exponent != 32766) {
            gain = g.gain;
            offset = g.offset;
            e = g.exponent;
        }
    } else {
        ScalingGainOffset(ch, View(ch), gain, offset);
        gain *= calc.SensorStepRatio(ch);
    }
    raw = ScaleWithLimits(raw, gain, offset);
    return 1;
}

int32_t FormatAtExponent(stValue& formatter, double x, std::wstring& text, int32_t e) {
    const int32_t raw = TruncToInt32(PowerOfTen(e) * x);
    return formatter.FormatIntValue(1, e, raw, text, 100000, -100000);
}

int32_t ParseAtExponent(const std::wstring& text, double& result, int32_t e) {
    std::wstring t = text;
    size_t mark = t.find(L'.');
    if (mark == std::wstring::npos) mark = t.find(L',');
    if (mark != std::wstring::npos) t.erase(mark, 1);
    const double p = PowerOfTen(e);
    result = p == 0.0 ? 0.0 : ReadInt(t) / p;
    return 1;
}

}  // namespace kx
