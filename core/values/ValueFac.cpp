/*
 * Formats and parses channel values with the sensor's polarity and step ratio taken into account.
 * For display, ScaleRawByKind sends digits through WidenAndConvert and then to the formatter; on
 * the way back, the parsing methods obtain the ratio from the same ScalingCalc and leave the
 * inverse to the base class. The object adds no state of its own, so results follow the current
 * settings. A change to the gain on one side needs the same change on the other, or a shown value
 * no longer parses back to its raw value.
 */
#include "core/values/ValueFac.h"

#include "core/values/NumberFormat.h"
#include "core/values/NumberText.h"
#include "core/values/ScalingCalc.h"

using namespace kx;

int32_t stValueFac::FormatRawValue(int ch, int32_t raw, std::wstring& text, int32_t) {
    return FormatRawValue(ch, View(ch), raw, text);
}

void stValueFac::RawValueForm(const ChannelView& v, double& divisor, int32_t& e) noexcept {
    divisor = RangeFactor(v.unitType, v.inputType, v.range);
    e = GetRangeInfo(v.range).unit;
}

int32_t stValueFac::FormatRawValue(int ch, const ChannelView& v, int32_t raw, std::wstring& text) {
    double divisor = 1.0;
    int32_t e = 0;
    RawValueForm(v, divisor, e);
    return FormatDoubleEx(ch, divisor, e, raw, text, kRawLimit, -kRawLimit);
}

// The exponent is normalised into 0..4 first, so the fixed text with a sign is written at once (no
// blank to take out, the mark put in).
int32_t stValueFac::FormatDouble(double divisor, int32_t e, int32_t value, std::wstring& text, int32_t max,
                                 int32_t min) {
    // Goes straight to FormatRangeNumber without looking at m_nClamp, so the clamping of the base
    // class has no effect in this class.
    return FormatRangeNumber(value, divisor, e, max, min, RangeCheckOff(), text);
}

int32_t stValueFac::FormatDoubleEx(int, double divisor, int32_t e, int32_t value, std::wstring& text,
                                   int32_t max, int32_t min) {
    return stValueFac::FormatDouble(divisor, e, value, text, max, min);
}

int32_t stValueFac::ToRatioInt(double divisor, int32_t e, int32_t value, double& result, int32_t max,
                               int32_t min) {
    if (IsHardReserved(value) || value > max || value < min) return 0;
    // The limits are tested first, because normalising may change the digits along with the
    // exponent.
    NormaliseExponent(value, e);
    result = value / divisor / PowerOfTen(e);
    return 1;
}

int32_t stValueFac::FromEngineering(int ch, double x, int32_t& raw, int32_t scaled) {
    const ChannelView v = View(ch);
    double q = x;
    // Marks and values outside the limits are not divided, so they stay recognisable. With ratio
    // 4, x = 10 gives 2, as the fraction is cut off.
    if (scaled == 1 && !IsMarkOrOutside(TruncToInt32(x), 20000, -20000)) {
        const double ratio = ScalingCalc(m_pSetting).SensorStepRatio(ch);
        // A sensitivity beyond the last step has no ratio: leave the value.
        if (ratio != 0.0) q = std::trunc(x / ratio);
    }
    raw = RangeDigits(v, q);
    return 1;
}

// The display multiplies the gain by the step ratio (WidenAndConvert); the
// parse takes the same gain back out.
int32_t stValueFac::ApplyScalingPoints(int ch, double x, int32_t& raw) {
    return ScaledValueToRaw(ch, x, raw, ParseStepRatio(ch));
}

int32_t stValueFac::ParseToRaw(int ch, std::wstring& text, int32_t& raw, int32_t scaled) {
    raw = RangeDigits(View(ch), ReadReal(text));
    if (scaled == 1) raw = TruncToInt32(raw * ScalingCalc(m_pSetting).SensorStepRatio(ch));
    return 1;
}

int32_t stValueFac::ParseScaledToRaw(int ch, std::wstring& text, int32_t& raw, int32_t fixedText,
                                     int32_t scaled) {
    return ScaledTextToRaw(ch, text, raw, fixedText, scaled, ParseStepRatio(ch));
}

int32_t stValueFac::ScaleRawByKind(int ch, int32_t raw, std::wstring& text, int32_t scaled) {
    int32_t e = View(ch).channel->scaling.decimals;
    // Hard reserved values go to the formatter before polarity or gain can alter them.
    if (IsHardReserved(raw)) return stValueFac::FormatDouble(1.0, e, raw, text, 100000, -100000);
    if (scaled == 1)
        WidenAndConvert(ch, raw, e);
    else
        StrainDecimalIndex(ch, raw, e);
    return FormatDoubleEx(ch, 1.0, e, raw, text, 100000, -100000);
}

int32_t stValueFac::WidenAndConvert(int ch, int32_t& raw, int32_t& e) {
    // Polarity is applied to the raw digits, before gain and offset; after them it would turn the
    // offset round as well.
    raw = ScalingCalc(m_pSetting).ApplyPolarity(ch, raw);
    return WidenScaled(ch, raw, e, ScalingCalc(m_pSetting).SensorStepRatio(ch));
}

int32_t FormatAtExponent(stValue& formatter, double x, std::wstring& text, int32_t e) {
    const int32_t raw = DigitsAt(e, x);
    return formatter.FormatIntValue(1, e, raw, text, 100000, -100000);
}

// Drops the decimal mark, point or else comma, and divides the remaining integer by the power of
// ten. The text must therefore carry exactly e decimals: "1.25" with e = 2 is 125 / 100 = 1.25.
int32_t ParseAtExponent(const std::wstring& text, double& result, int32_t e) {
    std::wstring t = text;
    size_t mark = t.find(L'.');
    if (mark == std::wstring::npos) mark = t.find(L',');
    if (mark != std::wstring::npos) t.erase(mark, 1);
    const double p = PowerOfTen(e);
    result = p == 0.0 ? 0.0 : ReadInt(t) / p;
    return 1;
}
