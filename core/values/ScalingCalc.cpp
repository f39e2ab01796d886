/*
 * Derives numbers from the sensor settings of a channel, looked up by its flat number through
 * Resolve. GetGainOffset combines RangePerDigit and the sensor exponent into a scaling line, which
 * Apply and Unapply use in opposite directions. ConvertSpan and UnscalePair run pairs of values
 * through them, but only where IsStrainsChannel holds. The free functions below convert between
 * ratios and hundredths of a decibel and split separated lists.
 */
#include "core/values/ScalingCalc.h"

#include <cmath>

#include "core/records/RecordAccess.h"
#include "core/values/Numeric.h"
#include "core/values/RangeInfo.h"

using namespace kx;

namespace {

struct Ctx {
    stChannelPos pos;
    bool valid;
    const stUnitSetting* unit;
    const stChannelSetting* channel;
};

// The records are fetched even when the position is negative, so a caller that must not act on an
// unresolved channel has to test valid. The pointers are borrowed from the settings object and
// meant for use within one call.
Ctx Resolve(const ISettingParam* s, int ch) {
    Ctx c;
    c.pos = s->ToUnitChannel(ch);
    c.valid = c.pos.unit >= 0 && c.pos.channel >= 0;
    c.unit = &s->UnitAt(c.pos.unit);
    c.channel = &s->ChannelAt(c.pos.unit, c.pos.channel);
    return c;
}

constexpr int32_t kIepeSteps[] = {100,
                                  200,
                                  500,
                                  1000,
                                  2000,
                                  5000,
                                  10000,
                                  20000,
                                  50000,
                                  100000,
                                  200000,
                                  500000,
                                  1000000,
                                  2000000,
                                  5000000,
                                  10000000};
// Differs from the IEPE steps only in the third one, 400 instead of 500.
constexpr int32_t kChargeSteps[] = {100,
                                    200,
                                    400,
                                    1000,
                                    2000,
                                    5000,
                                    10000,
                                    20000,
                                    50000,
                                    100000,
                                    200000,
                                    500000,
                                    1000000,
                                    2000000,
                                    5000000,
                                    10000000};
constexpr int32_t kMicSteps[] = {5000, 10000, 20000, 50000, 100000, 200000, 500000, 1000000};

// Takes the first step not below x, so the steps must ascend and x must not be 0. For x = 300 the
// IEPE steps give 500 / 300, about 1.67; above the last step the result is 0.0.
template <size_t N>
double StepRatio(const int32_t (&steps)[N], double x) {
    for (int32_t s : steps)
        if (s >= x) return s / x;
    return 0.0;
}

}  // namespace

bool ScalingCalc::IsStrainsChannel(int ch) const {
    const Ctx c = Resolve(m_pSetting, ch);
    return c.unit->type == kUnitDcb && c.valid && c.channel->inputType == kInpStrainS &&
           m_pSetting->GetChannelFlag(ch) != 1;
}

double ScalingCalc::RangePerDigit(int ch) const {
    int32_t code = m_pSetting->GetRange(ch);
    // Codes 40 to 49 use the rows of 50 to 59.
    if (code >= 40 && code <= 49) code += 10;
    const RangeInfo& r = GetRangeInfo(code);
    int64_t w = r.value;
    int32_t u = r.unit;
    // Moves the unit into 0..4, within what PowerOfTen covers, and shifts the value the other way
    // to keep the quotient. Value 5000 with unit 1 needs no shift: 5000 / 1000 x 1000 / 20000 =
    // 0.25.
    while (u < 0) {
        w /= 10;
        ++u;
    }
    while (u > 4) {
        w *= 10;
        --u;
    }
    return static_cast<double>(w) / PowerOfTen(u) * 1000.0 / 20000.0;
}

int32_t ScalingCalc::SensorExponent(int ch) const {
    const Ctx c = Resolve(m_pSetting, ch);
    const double x =
        std::fabs(c.channel->sensor.rated.value * (c.channel->sensor.rated.coefficient / 10000.0) * 2.2);
    // Without this a zero product would read as log10(0.00001), about -5, instead of 0.
    if (x == 0.0) return 0;
    return TruncToInt32(std::log10(x + 0.00001));
}

stGainOffset ScalingCalc::GetGainOffset(int ch) const {
    const Ctx c = Resolve(m_pSetting, ch);
    const stSensorRated& rated = c.channel->sensor.rated;
    stGainOffset r;
    // The default result carries exponent 32766, on which Apply and Unapply return their input
    // unchanged.
    if (rated.value == 32766) return r;
    double coef = rated.coefficient / 10000.0;
    const double p = RangePerDigit(ch);
    const bool newFirmware = m_pSetting->GetMainVersionNumber() > 170;
    if (newFirmware) {
        if (rated.ratedOutputUnit == 2)
            coef /= 1000.0;
        else if (rated.ratedOutputUnit == 3)
            coef *= 2.0;
    }
    double g = p * coef;
    // Above version 170 a non-zero output unit brings its own exponent; otherwise it is derived
    // from the rated value and coefficient.
    int32_t e = (newFirmware && rated.ratedOutputUnit != 0) ? rated.ratedOutput : SensorExponent(ch);
    // The gain takes up the power of ten that belongs to the exponent: 2 multiplies by 100, while
    // 7 is cut to 4 and adds no factor. A negative exponent is returned as it is, with the factor
    // of exponent 0.
    if (e < 0) {
        g *= 10000.0;
    } else if (e <= 3) {
        g *= std::pow(10.0, 4 - e);
    } else {
        e = 4;
    }
    // Unapply divides by the gain, so it must never be 0, as a zero coefficient would make it.
    if (g == 0.0) g = 1.0;
    r.gain = g;
    r.offset = 0;
    r.exponent = e;
    return r;
}

int32_t ScalingCalc::Apply(int ch, int32_t v) const {
    const stGainOffset r = GetGainOffset(ch);
    if (r.exponent == 32766 || IsAnyReservedForm(v)) return v;
    return ScaleClamp100000(v, r.gain, r.offset);
}

int32_t ScalingCalc::Unapply(int ch, int32_t v) const {
    const stGainOffset r = GetGainOffset(ch);
    if (r.exponent == 32766 || IsAnyReservedForm(v)) return v;
    // RoundFromTen only adds the half and TruncToInt32 completes the rounding: 12.6 becomes 13,
    // but 9.6 becomes 9.
    return TruncToInt32(RoundFromTen((static_cast<double>(v) - r.offset) / r.gain));
}

// The stored span is replaced by its scaled form, so a second call on a strain channel would scale
// it again.
void ScalingCalc::ConvertSpan(int ch) {
    const stChannelPos pos = m_pSetting->ToUnitChannel(ch);
    const stChannelSetting& c = m_pSetting->ChannelAt(pos.unit, pos.channel);
    int32_t a = c.span[0], b = c.span[1];
    if (IsStrainsChannel(ch)) {
        a = Apply(ch, a);
        b = Apply(ch, b);
    }
    if (!m_pWritable || pos.unit == -1 || pos.channel == -1) return;
    // Only a stored channel is written, never a shared default record.
    if (stChannelSetting* w = GetChannelSettingPtr(*m_pWritable->GetRecord(), pos.unit, pos.channel)) {
        w->span[0] = a;
        w->span[1] = b;
    }
}

std::pair<int32_t, int32_t> ScalingCalc::UnscalePair(int ch, int32_t a, int32_t b) const {
    if (IsStrainsChannel(ch)) return {Unapply(ch, a), Unapply(ch, b)};
    return {a, b};
}

int32_t ScalingCalc::ApplyPolarity(int ch, int32_t v) const {
    const Ctx c = Resolve(m_pSetting, ch);
    if (!c.valid || (c.channel->inputType != kInpStrainG && c.channel->inputType != kInpStrainS)) return v;
    // Either condition reverses the value once, also when both hold. The sign of the rated value
    // takes effect here alone, as SensorExponent uses the magnitude and the gain does not use the
    // rated value itself.
    if (c.channel->sensor.polarity == 2 || c.channel->sensor.rated.value < 0) return NegateRawValue(v);
    return v;
}

std::pair<double, double> ScalingCalc::GetGaugeResistanceRange(int ch) const {
    const Ctx c = Resolve(m_pSetting, ch);
    static constexpr double kType1[] = {50, 95, 114, 330, 330};
    static constexpr double kOther[] = {50, 100, 120, 250, 500};
    const int32_t sel = c.channel->sensor.bridgePower;
    double min = 0.0;
    // Selections outside 1..5 leave the minimum at 0. Selection 3 gives 114 for bridge type 1 and
    // 120 for the others.
    if (sel >= 1 && sel <= 5) min = c.channel->sensor.bridgeType == 1 ? kType1[sel - 1] : kOther[sel - 1];
    return {10000.0, min};
}

double ScalingCalc::SensorStepRatio(int ch) const {
    const Ctx c = Resolve(m_pSetting, ch);
    switch (c.channel->inputType) {
        case kInpIepe:
        case kInpIepeRms: {
            const int32_t s = c.channel->sensitivity;
            // A sensitivity of 0 counts as 1, which keeps the division defined and gives 100 / 1 =
            // 100.
            return StepRatio(kIepeSteps, s == 0 ? 1.0 : static_cast<double>(s));
        }
        case kInpCharge:
        case kInpChargeRms: {
            const int32_t s = c.channel->sensitivity;
            return StepRatio(kChargeSteps, s == 0 ? 1.0 : static_cast<double>(s));
        }
        case kInpMic: {
            const int32_t x = GetDecibelGain(ch);
            // No sensitivity: no step correction rather than a division by zero.
            if (x <= 0) return 1.0;
            return StepRatio(kMicSteps, static_cast<double>(x));
        }
        default:
            return 1.0;
    }
}

int32_t ScalingCalc::GetDecibelGain(int ch) const {
    const Ctx c = Resolve(m_pSetting, ch);
    return DecibelGain(c.channel->mic.micSensitivity, c.channel->mic.micLoss, c.channel->mic.micUnit);
}

// The two reserved over and under values change places instead of being negated, so they stay
// recognisable. The smallest int32 has no positive counterpart and becomes the largest.
int32_t NegateRawValue(int32_t v) noexcept {
    switch (v) {
        case 20000:
            return -20000;
        case -20000:
            return 20000;
        case kRawOver16:
            return kRawUnder16;
        case kRawUnder16:
            return kRawOver16;
        default:
            return v == kInt32Min ? kInt32Max : -v;
    }
}

// Hundredths of a decibel relative to 10000000, limited to -7400..-2000: 100000 gives 20 x
// log10(0.01) x 100 = -4000. Zero and negative ratios have no logarithm and take the lower limit.
void DecibelFromRatio(int32_t& v) noexcept {
    if (v <= 0) {
        v = -7400;
        return;
    }
    const double d = RoundHalfAwayFromZero(20.0 * std::log10(v / 10000000.0) * 100.0);
    v = d < -7400.0 ? -7400 : (d > -2000.0 ? -2000 : TruncToInt32(d));
}

// The inverse, limited to 2000..1000000 before narrowing: -4000 gives 100000, while -7400 computes
// 1995 and is raised to 2000.
void DecibelToRatio(int32_t& v) noexcept {
    const double r = std::trunc(std::pow(10.0, v / 100.0 / 20.0) * 10000000.0 + 0.5);
    v = r < 2000.0 ? 2000 : (r > 1000000.0 ? 1000000 : TruncToInt32(r));
}

// With c == 1 the first argument is in hundredths of a decibel and is converted first; b, in the
// same measure, is then applied as a factor. 50000 with b = 2000 gives 500000, and this product is
// not held to the limits of DecibelToRatio.
int32_t DecibelGain(int32_t a, int32_t b, int32_t c) noexcept {
    int32_t s = a;
    if (c == 1) DecibelToRatio(s);
    if (b == 0) return s;
    return TruncToInt32(std::pow(10.0, b / 100.0 / 20.0) * s + 0.5);
}

// Without a separator the whole text becomes the head and the rest is emptied, which is what ends
// the loop in BuildValueList.
void SplitFirstToken(std::wstring& rest, std::wstring& head, wchar_t separator) {
    const size_t p = rest.find(separator);
    if (p == std::wstring::npos) {
        head = rest;
        rest.clear();
        return;
    }
    head = rest.substr(0, p);
    rest.erase(0, p + 1);
}

std::vector<std::wstring> BuildValueList(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> out;
    std::wstring rest = text, head;
    // Stops on an empty rest, so a trailing separator adds no empty item: "a,b," gives two items,
    // ",a" gives an empty one and "a". An empty text gives an empty list.
    while (!rest.empty()) {
        SplitFirstToken(rest, head, separator);
        out.push_back(head);
    }
    return out;
}

std::vector<std::wstring> BuildCommaValueList(const std::wstring& text) {
    return BuildValueList(text, L',');
}
