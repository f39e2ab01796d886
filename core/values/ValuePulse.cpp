// Pulse counts and sensor-channel values.
#include <cmath>

#include "core/values/NumberText.h"
#include "core/values/ScalingCalc.h"
#include "core/values/Value.h"

using namespace kx;

namespace {
constexpr int64_t kCounterLimit = 500000000;
constexpr int64_t kHovraLimit = 16777216;

// Count-to-value ratio of a pulse scaling record; a record without a count
// (first number 0) scales 1:1.
double PulseRatio(const stScaleSpan& s) {
    if (s.inputHigh == 0) return 1.0;
    // The casts keep the fraction: 1 over 4 gives 0.25, not 0.
    return static_cast<double>(s.scaleHigh) / static_cast<double>(s.inputHigh);
}
}  // namespace

// Returns a channel reference whether or not the pulse channel maps to a place. A caller that must
// tell the difference passes valid, which turns false on a negative unit or channel.
const stChannelSetting& stValue::PulseChannel(int pulseCh, bool* valid) const {
    const stChannelPos pos = m_pSetting->ToPulseUnitChannel(pulseCh);
    if (valid) *valid = pos.unit >= 0 && pos.channel >= 0;
    return m_pSetting->ChannelAt(pos.unit, pos.channel);
}

int64_t stValue::LimitByRatio(int pulseCh, int32_t n, int64_t limit) {
    const stChannelPos pos = m_pSetting->ToPulseUnitChannel(pulseCh);
    const double r = PulseRatio(m_pSetting->GetPulseScalingAt(pos.unit, pos.channel));
    // Compared as double before the conversion, so a huge product is cut to the limit first:
    // 300000000 at ratio 2 gives 500000000. Negative products are not limited.
    const double s = r * n;
    return TruncToInt64(s < static_cast<double>(limit) ? s : static_cast<double>(limit));
}

// Inverse of LimitByRatio, used when a typed count is read back. The fraction is dropped, so 7 at
// ratio 2 gives 3 and a round trip can lose a little.
int32_t stValue::DivideByRatio(int pulseCh, int32_t n) {
    const stChannelPos pos = m_pSetting->ToPulseUnitChannel(pulseCh);
    const double r = PulseRatio(m_pSetting->GetPulseScalingAt(pos.unit, pos.channel));
    if (r == 0.0) return n;  // a record whose value is 0 has no inverse
    return TruncToInt32(n / r);
}

int64_t stValue::ToPerMinute(int pulseCh, int32_t n) {
    // Widened first so that the factor 60 cannot overflow: 400000 becomes 24000000 and is then cut
    // to 16777216.
    int64_t v = n;
    if (PulseChannel(pulseCh).pulseFunction == kPulseRevolution) v *= 60;
    return v > kHovraLimit ? kHovraLimit : v;
}

// Limits the count, applies the ratio if scaled and switched on, then limits again inside
// LimitByRatio. The multiplier and divisor count only for models that reach the default case.
int64_t stValue::ScaleCount(int pulseCh, int32_t n, int32_t multiplier, int32_t divisor, int32_t scaled) {
    const stChannelSetting& c = PulseChannel(pulseCh);
    const bool ratio = scaled == 1 && c.pulseScalingFunction == kSwitchOn;
    // LimitByRatio takes 32 bits, so the 64-bit intermediate is saturated instead of wrapping.
    auto clampTo32 = [](int64_t v) { return SaturateInt32(v); };
    switch (ModelId()) {
        case kModelArvex:
        case kModelDulvo: {
            const int64_t v = n > kCounterLimit ? kCounterLimit : n;
            return ratio ? LimitByRatio(pulseCh, clampTo32(v), kCounterLimit) : v;
        }
        case kModelHovra: {
            int64_t v = scaled == 1 ? ToPerMinute(pulseCh, n) : n;
            if (v > kHovraLimit) v = kHovraLimit;
            return ratio ? LimitByRatio(pulseCh, clampTo32(v), kHovraLimit) : v;
        }
        case kModelIstel:
        case kModelJorvan:
            // Without a ratio the count passes unlimited here, unlike in the other cases.
            return ratio ? LimitByRatio(pulseCh, n, kCounterLimit) : n;
        default: {
            int64_t v = n;
            // Multiplying before dividing keeps precision: 5 * 3 / 2 gives 7, while dividing first
            // would give 6. For both numbers 0 and -1 mean that the step is skipped.
            if (multiplier != 0 && multiplier != -1) v *= multiplier;
            if (divisor != 0 && divisor != -1) v /= divisor;
            if (v > kCounterLimit) v = kCounterLimit;
            return ratio ? LimitByRatio(pulseCh, clampTo32(v), kCounterLimit) : v;
        }
    }
}

// Applies the factor 60 only while pulse scaling is off; RevolutionScale below applies it
// regardless of that switch.
int32_t stValue::ScaleRevolutionValue(int pulseCh, int32_t n, int32_t mode) {
    const stChannelSetting& c = PulseChannel(pulseCh);
    if (mode == 2 && ModelId() == kModelHovra && c.pulseFunction == kPulseRevolution &&
        c.pulseScalingFunction != kSwitchOn)
        return SaturateInt32(static_cast<int64_t>(n) * 60);
    return n;
}

int32_t stValue::RevolutionScale(int pulseCh, int32_t n) {
    if (ModelId() == kModelHovra && PulseChannel(pulseCh).pulseFunction == kPulseRevolution)
        return SaturateInt32(static_cast<int64_t>(n) * 60);
    return n;
}

int32_t stValue::AdjustStrainValue(int32_t mode, int ch, int32_t v) {
    // Tested before View is called, so other modes skip the channel look-up.
    if (mode != 1) return v;
    return AdjustStrainValue(mode, ch, View(ch), v);
}

int32_t stValue::AdjustStrainValue(int32_t mode, int ch, const ChannelView& cv, int32_t v) {
    if (mode != 1) return v;
    // Reserved codes and values beyond the limits keep their sign, since turning a code's sign
    // would make it a different number.
    if (cv.unitType == kUnitDcb && cv.valid && (cv.inputType == kInpStrainG || cv.inputType == kInpStrainS) &&
        !IsMarkOrOutside(v, 100000, -100000))
        v = ScalingCalc(m_pSetting).ApplyPolarity(ch, v);
    return SensorStepValue(ch, cv, v);
}

int32_t stValue::SensorStepValue(int ch, int32_t v) {
    return SensorStepValue(ch, View(ch), v);
}

int32_t stValue::SensorStepValue(int ch, const ChannelView& cv, int32_t v) {
    // The input test relies on the constants from kInpIepe to kInpMic being consecutive; a type
    // placed between them is included. IsChaUnit uses the same span and must change with it.
    if (cv.unitType != kUnitCha || !cv.valid || cv.inputType < kInpIepe || cv.inputType > kInpMic ||
        IsMarkOrOutside(v, 20000, -20000))
        return v;
    const double y = ScalingCalc(m_pSetting).SensorStepRatio(ch) * v;
    // Microphone values are rounded and the rest truncated: 2.6 becomes 3 or 2.
    return cv.inputType == kInpMic ? TruncToInt32(RoundHalfAwayFromZero(y)) : TruncToInt32(y);
}

bool stValue::IsChaUnit(int ch) {
    const ChannelView cv = View(ch);
    return cv.unitType == kUnitCha && cv.valid && cv.inputType >= kInpIepe && cv.inputType <= kInpMic;
}

// Takes the offset, gain and step ratio back out of two shown values. With ratio 0.5, gain 4 and
// offset 10, a shown 30 gives (30 - 10) / 2 = 10. The returned reference is the caller's own pair.
std::pair<int32_t, int32_t>& stValue::ChaUnitValue(std::pair<int32_t, int32_t>& result, int ch, int32_t a,
                                                   int32_t b) {
    if (!IsChaUnit(ch)) {
        result = {a, b};
        return result;
    }
    const ChannelView cv = View(ch);
    double gain = 1.0, offset = 0.0;
    if (cv.channel->scalingFunction == kSwitchOn) ScalingGainOffset(ch, cv, gain, offset);
    const double x = ScalingCalc(m_pSetting).SensorStepRatio(ch) * gain;
    // A gain of 0 also ends here, which avoids dividing by zero.
    if (x == 0.0) {
        result = {a, b};  // no step ratio: nothing to undo
        return result;
    }
    result = {TruncToInt32((a - offset) / x), TruncToInt32((b - offset) / x)};
    return result;
}

int32_t stValue::FormattedValueAsInt(int ch) {
    const ChannelView cv = View(ch);
    const stSensorRated& r = cv.channel->sensor.rated;
    // The number FormatIntValue prints, read back without the decimal mark.
    double x = 0.0;
    int32_t s = r.ratedCapacity, e = r.ratedOutput;
    if (!IsMarkOrOutside(s, 100000, -100000)) {
        NormaliseExponent(s, e);
        x = s / PowerOfTen(e);
        // The trip through the text takes over the rounding of the printed form. For a mark or an
        // outside value this is skipped and x stays 0.
        x = ReadReal(FormatFixed(x, 4 - e, true));
    }
    if (r.ratedOutputUnit == 2) {
        double y = x * 1000.0;
        // Limited after the factor 1000: 1.5 gives 1500, while 120 gives 99999.
        if (y > 99999.0) y = 99999.0;
        if (y < -99999.0) y = -99999.0;
        return TruncToInt32(y);
    }
    return TruncToInt32(x);
}

int32_t stValue::FormatCountText(int pulseCh, int32_t n, std::wstring& text, int32_t multiplier,
                                 int32_t divisor, int32_t scaled) {
    // Checked before ScaleCount, which would treat the code as a count. The return value 0 tells
    // the caller that the text is no number.
    if (n == kRawNoValue) {
        text = L"*******";
        return 0;
    }
    text = std::to_wstring(ScaleCount(pulseCh, n, multiplier, divisor, scaled));
    ApplyDecimalComma(text);
    return 1;
}
