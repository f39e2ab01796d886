/*
 * Turns an output channel's record into a signal object that yields samples as signed 16-bit
 * digits of the output range. MakeOutputSignal picks the waveform class, and its constructor only
 * copies the settings. Prepare must then run before a sample is read, as it converts volts to
 * digits and time to samples. After that ValueAt computes one step and Fill a block, both from the
 * step number alone, so blocks may be asked for in any order. The periodic waves share
 * PrepareTiming, whose hold flag replaces the wave by a constant when no usable period exists.
 */
#include "pages/OutputSignals.h"

#include <cmath>
#include <limits>

#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyRow.h"
#include "vocabulary/VocabularyTables.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The wrapped phase of the triangle and the ramp: shifted, then brought into 0..360 once.
double WrapShiftedPhase(double phase, double shift) noexcept {
    // One correction is enough for a phase within one turn: 300 + 90 = 390 becomes 30. Exactly 360
    // stays 360.
    double p = phase + shift;
    if (p < 0) p += 360;
    if (p > 360) p -= 360;
    return p;
}

// The position within the period, never negative (a phase the page would refuse must not send the
// wave below its base).
inline double PeriodPosition(double x, double period) noexcept {
    // fmod keeps the sign of x, so -1 in a period of 100 gives -1 and is moved to 99. The period
    // must not be zero; callers test the hold flag first.
    double m = std::fmod(x, period);
    return m < 0 ? m + period : m;
}

}  // namespace

int kx::OutputRangeDigitsPerVolt(int range) noexcept {
    switch (range) {
        case 11:
            return 20000;
        case 12:
            return 10000;
        case 13:
            return 4000;
        case 14:
            return 2000;
        default:
            // An unknown range gives zero digits per volt, which flattens amplitude and offset to
            // 0.
            return 0;
    }
}

// Truncates toward zero: with range 14, 0.0014 V is 2.8 digits and becomes 2. The result stays a
// double, so an oversized voltage cannot overflow here.
double kx::ValueToRangeDigits(int range, double volts) noexcept {
    return std::trunc(volts * OutputRangeDigitsPerVolt(range));
}

// Gives seconds per sample; the table holds microseconds.
double kx::OutputSamplingStep(int samplingCode) noexcept {
    return static_cast<double>(RowTimeMicroseconds(FindTableRowById(samplingCode, SamplingIntervalTable))) /
           1000000.0;
}

// Saturates instead of wrapping: 2 V in range 11 is 40000 digits and comes out as 32767.
int16_t ISignal::Value(int64_t step) const {
    const int v = ValueAt(step);
    if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(v);
}

// The order of values is fixed by the record. Sampling is kept as a code and becomes a time only
// in PrepareTiming.
CSignalEx::CSignalEx(const stOutputCh& record, int sampling) : m_nSampling(sampling) {
    m_set.offset = record.values[0];
    m_set.amplitude = record.values[1];
    m_set.frequency = record.values[2];
    m_set.phase = record.values[3];
    m_set.delay = record.values[4];
    m_set.duty = record.values[5];
    m_set.range = record.range;
}

int CSignalEx::Clip(double v) noexcept {
    // NaN fails both comparisons below and would reach the cast to int, which is undefined for it.
    if (std::isnan(v)) return 0;
    if (v > kClip) return kClip;
    if (v < -kClip) return -kClip;
    return static_cast<int>(v);  // toward zero
}

// Must run before a Prepare derives its slopes and phases. At 50 Hz and a step of 100 microseconds
// the period is 0.02 s, or 200 samples.
void CSignalEx::PrepareTiming() {
    m_dFrequency = m_set.frequency;
    m_dStep = kx::OutputSamplingStep(m_nSampling);
    m_dPeriod = 1.0 / m_dFrequency;
    m_dPeriodSamples = m_dPeriod / m_dStep;
    // A zero frequency or step makes the period infinite, and a negative frequency makes it
    // negative; both end in hold.
    m_bHold = !(std::isfinite(m_dPeriodSamples) && m_dPeriodSamples > 0);
}

// ---- constant

void CDcWaveEx::Prepare(int) {
    m_dBase = kx::ValueToRangeDigits(m_set.range, m_set.offset);
}

int CDcWaveEx::ValueAt(int64_t) const {
    // Not clipped: the channel page keeps the level within the range's full scale. Only an int's
    // own range is kept, so a damaged record cannot overflow the conversion.
    if (std::isnan(m_dBase)) return 0;
    if (m_dBase > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (m_dBase < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(m_dBase);
}

// The level does not depend on the step, so one saturated value serves the whole block.
void CDcWaveEx::Fill(int64_t first, int count, int16_t* out) const {
    const int16_t v = Value(first);
    for (int i = 0; i < count; ++i) out[i] = v;
}

// ---- sine

void CSineWaveEx::Prepare(int) {
    // The amplitude setting is peak to peak, so half of it swings either side of the offset.
    m_dAmplitude = kx::ValueToRangeDigits(m_set.range, m_set.amplitude * 0.5);
    m_dBase = kx::ValueToRangeDigits(m_set.range, m_set.offset);
    PrepareTiming();
    m_dPhaseDeg = m_set.phase < 0 ? m_set.phase + 360 : m_set.phase;
    m_dPhaseTime = m_dPeriod * m_dPhaseDeg / 360;
    m_dPhaseRad = m_dPhaseDeg * kPi / 180;
    m_dPhaseSamples = m_dPhaseTime / m_dStep;
    // A zero angle step freezes a held sine at its phase, so ValueAt and Fill need no hold test.
    m_dAngleStep = m_bHold ? 0.0 : m_dFrequency * 2 * kPi * m_dStep;
}

int CSineWaveEx::ValueAt(int64_t n) const {
    return Clip(std::sin(static_cast<double>(n) * m_dAngleStep + m_dPhaseRad) * m_dAmplitude + m_dBase);
}

// Repeats ValueAt's formula on local copies; change both together. The angle comes from the step
// number, not a running sum, so rounding errors do not build up. The plain cast relies on kClip
// fitting in int16_t.
void CSineWaveEx::Fill(int64_t first, int count, int16_t* out) const {
    const double w = m_dAngleStep, p = m_dPhaseRad, a = m_dAmplitude, b = m_dBase;
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(Clip(std::sin(static_cast<double>(first + i) * w + p) * a + b));
}

// ---- triangle

void CTriWaveEx::Prepare(int) {
    m_dAmplitude = kx::ValueToRangeDigits(m_set.range, m_set.amplitude);
    // The base is the lowest point, half the amplitude below the offset.
    m_dBase = kx::ValueToRangeDigits(m_set.range, m_set.offset) - m_dAmplitude * 0.5;
    PrepareTiming();
    // The full swing is covered in half a period: 20000 digits over 100 samples is 200 per sample.
    m_dSlope = m_dAmplitude / (m_dPeriodSamples * 0.5);
    // The 90 degree shift starts phase 0 a quarter period into the rise, at the offset and going
    // up, as the sine does.
    m_dPhaseDeg = WrapShiftedPhase(m_set.phase, 90);
    m_dPhaseTime = m_dPeriod * m_dPhaseDeg / 360;
    m_dPhaseSamples = m_dPhaseTime / m_dStep;
    // The wave's starting value, held when it has no period.
    const double u = m_dPhaseDeg / 360;
    m_dHoldValue = m_dBase + m_dAmplitude * 2 * (u < 0.5 ? u : 1 - u);
}

int CTriWaveEx::ValueAt(int64_t n) const {
    // With a zero frequency the position would be NaN, and Clip would return 0 instead of the
    // starting value.
    if (m_bHold) return Clip(m_dHoldValue);
    const double m = PeriodPosition(static_cast<double>(n) + m_dPhaseSamples, m_dPeriodSamples);
    // With a period of 200 and slope 200, positions 50 and 150 both lie 10000 above the base, one
    // rising and one falling.
    return Clip(m_dPeriodSamples * 0.5 > m ? m_dSlope * m + m_dBase
                                           : m_dSlope * (m_dPeriodSamples - m) + m_dBase);
}

void CTriWaveEx::Fill(int64_t first, int count, int16_t* out) const {
    if (m_bHold) {
        for (int i = 0; i < count; ++i) out[i] = static_cast<int16_t>(Clip(m_dHoldValue));
        return;
    }
    const double p = m_dPeriodSamples, half = p * 0.5, q = m_dPhaseSamples, s = m_dSlope, b = m_dBase;
    for (int i = 0; i < count; ++i) {
        const double m = PeriodPosition(static_cast<double>(first + i) + q, p);
        out[i] = static_cast<int16_t>(Clip(half > m ? s * m + b : s * (p - m) + b));
    }
}

// ---- ramp

void CRampWaveEx::Prepare(int) {
    m_dAmplitude = kx::ValueToRangeDigits(m_set.range, m_set.amplitude);
    m_dBase = kx::ValueToRangeDigits(m_set.range, m_set.offset) - m_dAmplitude * 0.5;
    PrepareTiming();
    // The ramp climbs over the whole period, then drops back to the base.
    m_dSlope = m_dAmplitude / m_dPeriodSamples;
    // Half a period of shift puts phase 0 at the middle of the climb, which is the offset.
    m_dPhaseDeg = WrapShiftedPhase(m_set.phase, 180);
    m_dPhaseTime = m_dPeriod * m_dPhaseDeg / 360;
    m_dPhaseSamples = m_dPhaseTime / m_dStep;
    m_dHoldValue = m_dBase + m_dAmplitude * m_dPhaseDeg / 360;
}

int CRampWaveEx::ValueAt(int64_t n) const {
    if (m_bHold) return Clip(m_dHoldValue);
    const double m = PeriodPosition(static_cast<double>(n) + m_dPhaseSamples, m_dPeriodSamples);
    return Clip(m_dSlope * m + m_dBase);
}

void CRampWaveEx::Fill(int64_t first, int count, int16_t* out) const {
    if (m_bHold) {
        for (int i = 0; i < count; ++i) out[i] = static_cast<int16_t>(Clip(m_dHoldValue));
        return;
    }
    const double p = m_dPeriodSamples, q = m_dPhaseSamples, s = m_dSlope, b = m_dBase;
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(Clip(s * PeriodPosition(static_cast<double>(first + i) + q, p) + b));
}

// ---- pulse

void CPulseWaveEx::Prepare(int) {
    m_dAmplitude = kx::ValueToRangeDigits(m_set.range, m_set.amplitude);
    m_dBase = kx::ValueToRangeDigits(m_set.range, m_set.offset) - m_dAmplitude * 0.5;
    PrepareTiming();
    m_dDuty = m_set.duty;
    m_dPhaseTime = m_set.delay;
    // The delay is in seconds and is reduced to less than one period, which keeps the position in
    // ValueAt from going negative for steps from 0 on.
    m_dPhaseSamples = m_bHold ? 0.0 : PeriodPosition(m_dPhaseTime / m_dStep, m_dPeriodSamples);
    // Duty is a percentage: 25 of a 200 sample period is 50 high samples.
    m_dHigh = m_dPeriodSamples * m_dDuty / 100;
    // An endless period: high from the start while there is no delay, low otherwise.
    m_dHoldValue = (m_dPhaseTime == 0 && m_dDuty > 0) ? m_dBase + m_dAmplitude : m_dBase;
}

int CPulseWaveEx::ValueAt(int64_t n) const {
    if (m_bHold) return Clip(m_dHoldValue);
    // Adding a period before subtracting the delay shifts the pulse later. With period 200, delay
    // 50 and 50 high samples, step 0 is at 150 and low, while steps 50 to 99 are high.
    const double m =
        PeriodPosition(static_cast<double>(n) + m_dPeriodSamples - m_dPhaseSamples, m_dPeriodSamples);
    // The strict comparison keeps a duty of 0 low at every step.
    return Clip(m_dHigh > m ? m_dBase + m_dAmplitude : m_dBase);
}

void CPulseWaveEx::Fill(int64_t first, int count, int16_t* out) const {
    if (m_bHold) {
        for (int i = 0; i < count; ++i) out[i] = static_cast<int16_t>(Clip(m_dHoldValue));
        return;
    }
    const double p = m_dPeriodSamples, q = m_dPhaseSamples, h = m_dHigh;
    // Both levels are clipped once, outside the loop, since only the choice between them changes
    // per sample.
    const auto high = static_cast<int16_t>(Clip(m_dBase + m_dAmplitude));
    const auto low = static_cast<int16_t>(Clip(m_dBase));
    for (int i = 0; i < count; ++i)
        out[i] = h > PeriodPosition(static_cast<double>(first + i) + p - q, p) ? high : low;
}

// Returns an unprepared signal, or null for a waveform code outside 3 to 7, so callers must test
// the result.
std::unique_ptr<ISignal> kx::MakeOutputSignal(const stOutputCh& record, int samplingCode) {
    switch (record.waveform) {
        case 3:
            return std::make_unique<CDcWaveEx>(record, samplingCode);
        case 4:
            return std::make_unique<CSineWaveEx>(record, samplingCode);
        case 5:
            return std::make_unique<CTriWaveEx>(record, samplingCode);
        case 6:
            return std::make_unique<CRampWaveEx>(record, samplingCode);
        case 7:
            return std::make_unique<CPulseWaveEx>(record, samplingCode);
        default:
            return nullptr;
    }
}
