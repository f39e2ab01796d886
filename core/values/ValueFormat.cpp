// Raw values to value texts: decimals by exponent, range marks, decimal mark.
#include <charconv>
#include <cmath>
#include <system_error>

#include "core/values/NumberFormat.h"
#include "core/values/NumberText.h"
#include "core/values/Value.h"

using namespace kx;

namespace {

// The formatters of the integrated inputs test for these marks before they shift the digits, since
// a shifted mark would be written as an ordinary number.
bool IsFour32BitMarks(int32_t raw) {
    return raw == kRawBurnout || raw == kRawOver2 || raw == kRawNoValue || raw == kRawOver;
}

}  // namespace

// Marks are tested before the limits, so that a burnout is not reported as a plain overrange. An
// ordinary value gives an empty text. kRawOver16 and kRawUnder16 have no test of their own: they
// depend on the limits, or on a caller that widens them first.
std::wstring RangeMarkText(int32_t v, int32_t max, int32_t min) {
    if (v == kRawBurnout || v == kRawBurnout16) return L"BURNOUT";
    if (v == kRawOver2 || v == kRawOver2_16 || v == kRawOver) return L"+++++++";
    if (v == kRawNoValue || v == kRawNoValue16) return L"*******";
    if (v == kRawUnder) return L"-------";
    if (v > max) return L"+++++++";
    if (v < min) return L"-------";
    return L"";
}

bool kx::IsRangeMarkOrOutside(int32_t value, int32_t max, int32_t min, bool rangeCheckOff) noexcept {
    const bool m = value == kRawOver || value == kRawBurnout || value == kRawNoValue || value == kRawOver2 ||
                   value == kRawUnder || value == kRawBurnout16 || value == kRawNoValue16 ||
                   value == kRawOver2_16;
    // With the range check off just the marks count, and a value beyond the limits is written as a
    // number.
    if (rangeCheckOff) return m;
    return m || value > max || value < min;
}

// Writes text in both cases; the result tells which: 0 for a mark, 1 for a number. The mark test
// has to come before NormaliseExponent, which may change v.
int32_t kx::FormatRangeNumber(int32_t v, double d, int32_t e, int32_t max, int32_t min, bool rangeCheckOff,
                              std::wstring& text) {
    if (IsRangeMarkOrOutside(v, max, min, rangeCheckOff)) {
        text = RangeMarkText(v, max, min);
        return 0;
    }
    NormaliseExponent(v, e);
    FormatScaledValue(text, v, d, e);
    return 1;
}

// The inputs MeasuredValueText gives a case of its own.
bool kx::IsRangeNumberInput(int32_t inputType) noexcept {
    switch (inputType) {
        case kInpRms:
        case kInpTemp:
        case kInpDew:
        case kInpRh:
        case kInpStrainG:
        case kInpStrainS:
        case kInpIepe:
        case kInpCharge:
        case kInpIepeRms:
        case kInpChargeRms:
        case kInpMic:
        case kInpATemp:
        case kInpUv:
        case kInpAuv:
        case kInpLux:
        case kInpALux:
        case kInpCo2:
        case kInpPow:
        case kInpAPow:
            return false;
        default:
            return true;
    }
}

int32_t stValue::FormatDouble(double d, int32_t e, int32_t v, std::wstring& text, int32_t max, int32_t min) {
    // With m_nClamp at 1 the value is forced into the limits and written as a number, and no mark
    // text is produced. A caller that sets it must therefore sort out the marks beforehand.
    if (m_nClamp != 1) return FormatRangeNumber(v, d, e, max, min, RangeCheckOff(), text);
    if (v > max)
        v = max;
    else if (v < min)
        v = min;
    NormaliseExponent(v, e);
    FormatScaledValue(text, v, d, e);
    return 1;
}

int32_t stValue::FormatIntValue(int32_t divisor, int32_t e, int32_t value, std::wstring& text, int32_t max,
                                int32_t min) {
    // Calls the virtual FormatDouble, so a derived converter changes the integer form by
    // overriding that one method.
    return FormatDouble(static_cast<double>(divisor), e, value, text, max, min);
}

int32_t stValue::FormatSigned(int32_t e, int32_t v, std::wstring& text) {
    // Must be decided before NormaliseExponent changes v and e. At exactly 100000 or -100000 the
    // divisor is 10, unless e is 4: with e = 2 the number is 100000 / 10 / 100 = 100.
    const double d = ((v == 100000 || v == -100000) && e != 4) ? 10.0 : 1.0;
    NormaliseExponent(v, e);
    FormatScaledValue(text, v, d, e);
    return 1;
}

int32_t stValue::FormatForChannel(int, double x, std::wstring& text) {
    text = FormatSiValue(x, 3, L"");
    ApplyDecimalComma(text);
    return 1;
}

int32_t stValue::FormatRawValue(int ch, int32_t raw, std::wstring& text, int32_t) {
    const ChannelView v = View(ch);
    return FormatDouble(RangeFactor(v.unitType, v.inputType, v.range),
                        GetRangeInfo(v.range).unit,
                        raw,
                        text,
                        100000,
                        -100000);
}

// Writes a value by the channel's scaling decimals. The exponent e starts from the setting and may
// be replaced by the helper for a strain sensor input, so it must be formatted with the e that
// comes back.
int32_t stValue::FormatWithChannelDecimals(int ch, int32_t raw, std::wstring& text, int32_t scaled,
                                           int32_t passOn) {
    const ChannelView v = View(ch);
    int32_t e = v.channel->scaling.decimals;
    // A hard reserved value is written at once; the formatter turns it into its mark text without
    // any gain being applied.
    if (IsHardReserved(raw)) return FormatIntValue(1, e, raw, text, 100000, -100000);
    if (scaled == 1)
        WidenAndScale(ch, raw, e, passOn);
    else
        StrainDecimalIndex(ch, raw, e);
    return FormatIntValue(1, e, raw, text, 100000, -100000);
}

int32_t stValue::FormatChannelValue(int ch, int32_t raw, std::wstring& text, int32_t scaled, int32_t passOn) {
    return FormatChannelValue(ch, View(ch), raw, text, scaled, passOn);
}

int32_t stValue::FormatChannelValue(int ch, const ChannelView& v, int32_t raw, std::wstring& text,
                                    int32_t scaled, int32_t passOn) {
    // An unconnected unit shows "*******" whatever raw holds: the no-value mark is passed in its
    // place and RangeMarkText supplies the text.
    if (v.unitType == kUnitNc) return FormatIntValue(1, 4, kRawNoValue16, text, 22000, -22000);
    // Scaling is looked at before the input type, as in ToEngineering.
    if (v.channel->scalingFunction == kSwitchOn) return FormatWithChannelDecimals(ch, raw, text, scaled, 1);
    return MeasuredValueText(ch, v, raw, text, scaled, passOn);
}

// Enters below the scaling test of FormatChannelValue, so the measured value is written even when
// scaling is switched on.
int32_t stValue::FormatMeasuredValue(int ch, int32_t raw, std::wstring& text, int32_t scaled,
                                     int32_t passOn) {
    return MeasuredValueText(ch, View(ch), raw, text, scaled, passOn);
}

// Tells whether the channel's texts need nothing but one divisor and one exponent, which then
// equal those of RangeValueText. A caller may fetch them once and format many values. On false
// neither output is written.
bool stValue::RangeNumberForm(const ChannelView& v, double& divisor, int32_t& e) const {
    if (v.unitType == kUnitNc || v.channel->scalingFunction == kSwitchOn || !IsRangeNumberInput(v.inputType))
        return false;
    const RangeInfo& r = GetRangeInfo(v.range);
    divisor = RangeFactor(v.unitType, v.inputType, v.range);
    e = r.unit + r.prefixExp;
    return true;
}

int32_t stValue::MeasuredValueText(int ch, const ChannelView& v, int32_t raw, std::wstring& text,
                                   int32_t scaled, int32_t passOn) {
    if (v.unitType == kUnitNc) return FormatIntValue(1, 4, kRawNoValue16, text, 22000, -22000);
    // The inputs of no case of their own below (RangeNumberForm's).
    if (IsRangeNumberInput(v.inputType)) return RangeValueText(v, raw, text);
    const RangeInfo& r = GetRangeInfo(v.range);
    switch (v.inputType) {
        case kInpRms:
            return FormatDouble(RmsRangeFactor(v.unitType, v.inputType, v.range),
                                r.unit + r.prefixExp,
                                raw,
                                text,
                                22000,
                                -22000);
        case kInpTemp:
        case kInpDew:
            return TempValueText(ch, v, raw, text);
        case kInpRh: {
            const int32_t model = ModelId();
            // These three models write the value by its range instead of with the fixed divisor 2
            // and exponent 2.
            if (model == kModelArvex || model == kModelDulvo || model == kModelHovra)
                return RangeValueText(v, raw, text);
            if (IsHardReserved(raw)) return FormatIntValue(2, 2, raw, text, 22000, -22000);
            if (scaled == 1) {
                // The short marks are widened because RangeMarkText knows over and under in their
                // long form. An ordinary 1000 is written as 1000 / 2 / 100 = 5.
                if (raw == kRawOver16)
                    raw = kRawOver;
                else if (raw == kRawUnder16)
                    raw = kRawUnder;
                else
                    raw = ScaleWithLimits(raw, 1.0, 0.0);
            }
            return FormatIntValue(2, 2, raw, text, 22000, -22000);
        }
        case kInpStrainG:
        case kInpStrainS:
            // The flag test matches the one in ToEngineering, so that text and number of a strain
            // sensor input take the same path.
            if (v.inputType == kInpStrainS && m_pSetting->GetChannelFlag(ch) == 0)
                return FormatWithChannelDecimals(ch, raw, text, scaled, passOn);
            return FormatDouble(
                RangeFactor(v.unitType, v.inputType, v.range), r.unit, raw, text, 22000, -22000);
        case kInpIepe:
        case kInpCharge:
        case kInpIepeRms:
        case kInpChargeRms:
        case kInpMic:
            // This call is virtual: the base class allows 100000 digits, while stValueFac stops at
            // its kRawLimit of 20000.
            return FormatRawValue(ch, raw, text, scaled);
        case kInpATemp: {
            // The limits are tested on the raw sum, before the shift makes it smaller or larger;
            // with the range check off they are passed over.
            const bool outside = !RangeCheckOff() && (raw > 20000000 || raw < -20000000);
            if (IsFour32BitMarks(raw) || outside) return FormatIntValue(1, 0, raw, text, 20000000, -20000000);
            return FormatDouble(2.0, 4, ShiftDecimalRound(raw, 2), text, 20000000, -20000000);
        }
        case kInpUv: {
            // The test comes before the tripling, which would disguise a mark. Here a mark returns
            // 1, not the 0 of FormatRangeNumber.
            if (IsMarkOrOutside(raw, 66000, -66000)) {
                text = RangeMarkText(raw, 66000, -66000);
                return 1;
            }
            // The product is formed in 64 bits and then saturated, as a raw value of any size can
            // arrive here when the range check is off. A raw 30000 passes the first test, but its
            // 90000 is above 66000 and is written as "+++++++" when the check is on.
            const int64_t v3 = static_cast<int64_t>(raw) * 3;
            return FormatIntValue(20, 2, SaturateInt32(v3), text, 66000, -66000);
        }
        case kInpAuv:
            return FormatUvSumValue(ch, raw, text);
        case kInpLux:
            return FormatDouble(
                RangeFactor(v.unitType, v.inputType, v.range), r.unit, raw, text, 22000, -22000);
        case kInpALux:
            return FormatLuxSumValue(ch, raw, text);
        case kInpCo2:
            return FormatDouble(
                RangeFactor(v.unitType, v.inputType, 141), GetRangeInfo(141).unit, raw, text, 22000, -22000);
        case kInpPow: {
            const int32_t p = PowerRange(ch);
            return FormatDouble(
                RangeFactor(v.unitType, v.inputType, p), GetRangeInfo(p).unit, raw, text, 22000, -22000);
        }
        case kInpAPow:
            return FormatPowerSumValue(ch, raw, text);
        default:
            return RangeValueText(v, raw, text);
    }
}

int32_t stValue::FormatRangeValue(int ch, int32_t raw, std::wstring& text) {
    return RangeValueText(View(ch), raw, text);
}

// Adds the prefix exponent, so the number is in the prefixed unit of the range, where
// FormatRawValue uses the plain unit: 3000 at factor 20, unit 2 and prefixExp -3 is written as
// 1500 here and as 1.5 there.
int32_t stValue::RangeValueText(const ChannelView& v, int32_t raw, std::wstring& text) {
    const RangeInfo& r = GetRangeInfo(v.range);
    return FormatDouble(RangeFactor(v.unitType, v.inputType, v.range),
                        r.unit + r.prefixExp,
                        raw,
                        text,
                        kRangeNumberLimit,
                        -kRangeNumberLimit);
}

int32_t stValue::FormatTempValue(int ch, int32_t raw, std::wstring& text) {
    return TempValueText(ch, View(ch), raw, text);
}

// Settles the range code first, then the limits, then the marks; each step uses the result of the
// one before. The short over and under marks are widened so that RangeMarkText recognises them.
int32_t stValue::TempValueText(int ch, const ChannelView& v, int32_t raw, std::wstring& text) {
    int32_t t = v.channel->tempRange;
    if (t == 146) {
        const int sv = m_pSetting->GetSecondVersionNumber();
        if (sv != 0 && sv < 230) t = 148;
    }
    const int32_t sr = m_pSetting->GetSensorRangeCode(ch);
    // For text, the sensor range codes 142 and 143 both stand for range 145, which sets factor,
    // exponent and limits.
    if (sr == 142 || sr == 143) t = 145;
    const int32_t unit = TempUnit();
    auto [max, min] = TemperatureLimits(t, unit);
    if (raw == kRawOver16)
        raw = kRawOver;
    else if (raw == kRawUnder16)
        raw = kRawUnder;
    // In Celsius, input 118 with range 147 gets the higher maximum 23200 and stops there: a raw
    // 25000 is written as 23200 instead of as an overrange. The reserved forms are left out of
    // this, or a burnout would turn into a temperature.
    if (unit == 1 && v.channel->tempInput == 118 && t == 147) {
        max = 23200;
        if (raw > 23200 && !IsAnyReservedForm(raw)) raw = 23200;
    }
    return FormatDouble(TempRangeFactor(t), GetRangeInfo(t).unit, raw, text, max, min);
}

int32_t stValue::TextCheck(std::wstring& text, int32_t result) const {
    // The integrated inputs show whole units; beyond 100000 they show a mark.
    size_t i = 0;
    bool neg = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        neg = text[i] == L'-';
        ++i;
    }
    // A mark text such as "+++++++" or "*******" has no digit at this place and is left alone.
    if (i >= text.size() || text[i] < L'0' || text[i] > L'9') return result;
    // Just the whole part counts: "123456" becomes "+++++++", while "100000" stays, because the
    // limit itself is allowed. The result passed in is returned unchanged.
    const int64_t n = ReadLeadingDigits(text, i);
    const int64_t s = neg ? -n : n;
    if (s > 100000)
        text = L"+++++++";
    else if (s < -100000)
        text = L"-------";
    return result;
}

int32_t stValue::FormatLuxSumValue(int ch, int32_t raw, std::wstring& text) {
    if (IsFour32BitMarks(raw)) return FormatIntValue(1, 0, raw, text, kInt32Max, kInt32Min);
    const ChannelView v = View(ch);
    const ChannelView v2 = View(ch - 2);
    // The same choice of range as in ToEngineering: that of channel ch - 2, or code 132.
    const int32_t r = v2.inputType == kInpLux ? v2.range : 132;
    const double f = RangeFactor(v.unitType, v2.inputType, r);
    const int32_t e = GetRangeInfo(r).unit;
    // With the full int32_t limits the clamp changes no value; its effect is that FormatDouble
    // skips the mark test, so a sum that happens to equal a short mark is written as a number. The
    // member is put back to 0 straight after, since later calls on this object read it.
    m_nClamp = 1;
    const int32_t res = FormatDouble(f, 4, ShiftDecimalRound(raw, e), text, kInt32Max, kInt32Min);
    m_nClamp = 0;
    return TextCheck(text, res);
}

int32_t stValue::FormatUvSumValue(int, int32_t raw, std::wstring& text) {
    if (IsFour32BitMarks(raw)) {
        text = RangeMarkText(raw, kInt32Max, kInt32Min);
        return 1;
    }
    // The shift comes before the tripling, and the 64-bit product is saturated, so a large sum
    // ends at the int32_t limit instead of wrapping round.
    const int32_t v = ShiftDecimalRound(raw, 2);
    const int32_t res =
        FormatIntValue(20, 4, SaturateInt32(static_cast<int64_t>(v) * 3), text, kInt32Max, kInt32Min);
    return TextCheck(text, res);
}

int32_t stValue::FormatPowerSumValue(int ch, int32_t raw, std::wstring& text) {
    if (IsFour32BitMarks(raw)) return FormatIntValue(1, 0, raw, text, kInt32Max, kInt32Min);
    const ChannelView v = View(ch);
    const int32_t p = PowerRange(ch);
    const int32_t res = FormatDouble(RangeFactor(v.unitType, v.inputType, p),
                                     4,
                                     ShiftDecimalRound(raw, GetRangeInfo(p).unit),
                                     text,
                                     kInt32Max,
                                     kInt32Min);
    return TextCheck(text, res);
}

// ---- free functions ----

std::wstring FormatLevelMark(uint32_t bits, int32_t count, const std::wstring& separator) {
    // The lowest bit comes first and the separator follows each letter, the last one too: bits 5
    // with count 3 and "," give "H,L,H,". A count of 1 or less gives an empty text.
    std::wstring t;
    if (count <= 1) return t;
    // Stops at 32 letters, as shifting a 32-bit value by 32 or more is undefined.
    for (int32_t i = 0; i < count && i < 32; ++i) {
        t.push_back(((bits >> i) & 1u) ? L'H' : L'L');
        t += separator;
    }
    return t;
}

// Scales x and returns the index of its letter in the kPrefix of FormatSiValue, 3 being the blank.
// x must not be negative, or it would count as tiny. The upper bounds are exclusive: 1000 stays as
// it is, and 1000000 becomes 1000 with index 4.
int32_t PickSiPrefix(double& x) noexcept {
    if (x == 0.0) return 3;
    if (x < 1e-6) {
        x *= 1e9;
        return 0;
    }
    if (x < 1e-3) {
        x *= 1e6;
        return 1;
    }
    if (x < 1.0) {
        x *= 1e3;
        return 2;
    }
    if (x < 1000.0) return 3;
    if (x > 1e9) {
        x /= 1e9;
        return 6;
    }
    if (x > 1e6) {
        x /= 1e6;
        return 5;
    }
    if (x > 1000.0) {
        x /= 1000.0;
        return 4;
    }
    return 3;
}

std::wstring FormatSiValue(double x, int32_t decimals, const std::wstring& unit) {
    static constexpr wchar_t kPrefix[] = L"num kMG";
    const bool negative = x < 0.0;
    // The sign is taken off for the choice of prefix and put back afterwards. So -0.0025 becomes
    // -2.5 with index 2 and is written as "-2.500m" plus the unit at three decimals.
    if (negative) x = -x;
    const int32_t i = PickSiPrefix(x);
    if (negative) x = -x;
    std::wstring t = FormatFixed(x, decimals);
    t.push_back(kPrefix[i]);
    t += unit;
    return t;
}

int32_t DecimalMagnitude(double a) noexcept {
    // Written as a negated comparison so that NaN is caught together with zero and negative
    // values.
    if (!(a > 0.0) || std::isinf(a)) return 0;
    if (a >= 1.0) {
        int32_t k = 1;
        double p = 10.0;
        // Counts the digits before the point: 250 gives 3. An exact power of ten gives one less
        // than its digits, as 10 is not greater than 10 and yields 1. Below one the result is
        // negative: 0.25 gives -1 and 0.025 gives -2.
        while (a > p && k < 400) {
            p *= 10.0;
            ++k;
        }
        return k;
    }
    int32_t k = 1;
    double p = 10.0;
    while (a * p < 1.0 && k < 400) {
        p *= 10.0;
        ++k;
    }
    return -k;
}

// Reads a decimal text into a five-digit mantissa and the power of ten of its first digit.
// "-0.012345678" gives -12346 and -2, meaning -1.2346 times 10 to the power -2. Reading stops at
// the first other character or at a second point.
int32_t ParseDigitText(int32_t& mantissa, int32_t& exponent, const char* text, size_t length) {
    size_t i = 0;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    while (i < length && (text[i] == ' ' || text[i] == '\t')) ++i;
    int64_t m = 0;
    int digits = 0;
    int32_t intDigits = 0;  // digits before the point, counting from the first significant one
    bool seenPoint = false;
    bool seenSignificant = false;
    int32_t leadingFractionZeros = 0;
    int next = -1;
    for (; i < length; ++i) {
        const char c = text[i];
        if (c == '.') {
            if (seenPoint) break;
            seenPoint = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        // Leading zeros take no place among the five digits; after the point they are counted,
        // because they set the exponent of a number below one.
        if (!seenSignificant && c == '0') {
            if (seenPoint) ++leadingFractionZeros;
            continue;
        }
        seenSignificant = true;
        if (!seenPoint) ++intDigits;
        if (digits < 5) {
            m = m * 10 + (c - '0');
            ++digits;
        } else if (next < 0) {
            // Just the first digit beyond the five is kept, and it alone decides the rounding.
            next = c - '0';
        }
    }
    // Zero has to leave here: the padding below multiplies until 10000 is reached and would not
    // end.
    if (m == 0) {
        mantissa = 0;
        exponent = 0;
        return 1;
    }
    if (next >= 5) ++m;
    int32_t exp = intDigits > 0 ? intDigits - 1 : -(leadingFractionZeros + 1);
    // Fewer than five significant digits: pad.
    while (m < 10000) m *= 10;
    // Rounding up may create a sixth digit: "99999.7" becomes 100000, which is brought back to
    // 10000 while the exponent goes from 4 to 5.
    while (m >= 100000) {
        m /= 10;
        ++exp;
    }
    mantissa = static_cast<int32_t>(negative ? -m : m);
    exponent = exp;
    return 1;
}

int32_t DoubleToDigits(double x, int32_t& mantissa, int32_t& exponent) {
    if (x == 0.0 || std::isnan(x) || std::isinf(x)) {
        mantissa = 0;
        exponent = 0;
        return 1;
    }
    double a = std::fabs(x);
    const int32_t k = DecimalMagnitude(a);
    // Chooses the power that leaves five digits before the point. For 123.456, k is 3 and b is 2,
    // so 12345.6 is rounded to 12346 and gives 123.46. For 0.025, k is -2 and b is 6, which gives
    // 25000.
    const int32_t b = k > 0 ? 5 - k : (k < 0 ? 4 - k : 5);
    const double p = std::pow(10.0, b);
    const double scaled = RoundHalfAwayFromZero(a * p);
    const double rounded = TruncToInt64(scaled) / p;
    // Twelve decimals, read back digit by digit (locale-free).
    char buf[400];
    buf[0] = '-';
    // The minus is put in by hand, since the number written is the magnitude; for a positive value
    // the digits start at 0 and overwrite it. The largest double needs 309 digits, a point and 12
    // decimals, which fits the buffer.
    const size_t start = x < 0 ? 1 : 0;
    const auto r = std::to_chars(buf + start, buf + sizeof buf, rounded, std::chars_format::fixed, 12);
    if (r.ec != std::errc()) {
        mantissa = 0;
        exponent = 0;
        return 1;
    }
    return ParseDigitText(mantissa, exponent, buf, static_cast<size_t>(r.ptr - buf));
}

int32_t RoundToDecimals(int32_t& value, int32_t& e, int32_t target) noexcept {
    // The shifting is done in double and rounded once at the end. Going from two decimals to none,
    // 12349 becomes 123.49 and then 123; rounding at each step would give 1235 and then 124. On
    // return e equals target.
    double x = value;
    while (e < target) {
        x /= 10.0;
        ++e;
    }
    while (e > target) {
        x *= 10.0;
        --e;
    }
    value = TruncToInt32(RoundHalfAwayFromZero(x));
    return 1;
}

std::wstring FormatChannelValueText(const ISettingParam* setting, int ch, int32_t raw) {
    // A null setting is replaced by the default in the constructor. With scaled at 0 the text is
    // made from the digits as given, with no gain or offset applied.
    stValue v(setting);
    std::wstring text;
    v.FormatChannelValue(ch, raw, text, 0, 0);
    return text;
}
