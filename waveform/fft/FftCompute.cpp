// The analysis step: one trace's curves by function, Y axis, averaging mode and Nyquist display;
// the overall value of a trace and the decibel kinds of the traces.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/records/SettingParamIface.h"
#include "waveform/fft/FftEx.h"
#include "waveform/fft/FftKernels.h"

using kx::FftComplex;

namespace {

constexpr int kMicInput = 22;

double Magnitude(const FftComplex& c) {
    return std::hypot(c.re, c.im);
}

// The peak-hold raw curves follow a quantity; the first block after a reset starts them.
void HoldPeaks(const double* value, kx::FftInputBlock& in, int lines, int count) {
    // A count below 1 seeds both curves with the current block. The loop below still runs for that
    // block and changes nothing, because it compares the values with themselves. From a count of 1
    // on, the curves widen.
    if (count < 1) {
        std::copy_n(value, lines, in.peakMaxRaw.begin());
        std::copy_n(value, lines, in.peakMinRaw.begin());
    }
    for (int k = 0; k < lines; ++k) {
        in.peakMaxRaw[static_cast<std::size_t>(k)] =
            std::max(in.peakMaxRaw[static_cast<std::size_t>(k)], value[k]);
        in.peakMinRaw[static_cast<std::size_t>(k)] =
            std::min(in.peakMinRaw[static_cast<std::size_t>(k)], value[k]);
    }
}

// Peak curves from the raw ones through a per-line conversion.
template <typename F>
void ConvertPeaks(const kx::FftInputBlock& in, kx::FftOutputBlock& out, int lines, F convert) {
    // The raw curves stay in the unit they were held in and only the output is converted, so later
    // blocks are compared like with like, not a raw value against decibels.
    for (int k = 0; k < lines; ++k) {
        out.peakMax[static_cast<std::size_t>(k)] = convert(in.peakMaxRaw[static_cast<std::size_t>(k)]);
        out.peakMin[static_cast<std::size_t>(k)] = convert(in.peakMinRaw[static_cast<std::size_t>(k)]);
    }
}

}  // namespace

// Turns a block's samples into its spectrum and, on request, its power lines. It reads the setting
// stored in m_work, so Compute has to have stored that first. A null power skips the power lines
// and leaves the caller's power buffer free for another quantity.
void CFftEx::SpectrumOf(kx::FftInputBlock& in, int32_t prog, double* power, int32_t rms) {
    const stFftSetting& s = m_work->setting;
    Transform(in.samples.data(), in.spectrum.data(), s.count);
    kx::FftDiffInt(in.spectrum.data(), s.FrequencyRange(), prog, s.count);
    // The power has to be taken here, because FftScaleAmplitude rewrites the same spectrum in
    // place just below. After that step the power lines would be built from scaled amplitudes.
    if (power != nullptr) {
        kx::FftPowerSpectrum(in.spectrum.data(), power, s.count);
        kx::FftWindowCorrection(power, power, s.count, s.window, rms);
    }
    kx::FftScaleAmplitude(in.spectrum.data(), in.spectrum.data(), s.count);
}

// Stores the setting, then fills the output curves of one trace. Returns 0 when there is no work
// data or after a normal run, and -1 for a trace out of range, an unusable setting or missing
// scratch memory. A function without curves, such as Y-T, also returns 0.
int CFftEx::Compute(const stFftSetting& setting, int trace, int count, int pass) {
    if (!m_work) return 0;
    if (&setting != &m_work->setting) m_work->setting = setting;
    // Pass 2 only hands over the setting: it is copied above, and no check or analysis follows.
    if (pass == 2) return 0;
    if (trace < 0 || trace >= kx::kFftTraces || !kx::IsFftSettingUsable(m_work->setting) || !m_scratch)
        return -1;
    m_computeTrace = trace;
    const stFftSetting& s = m_work->setting;
    // The Nyquist display takes precedence over the function switch. ComputeNyquist makes its own
    // choice of functions and fills complex curves instead of Y values.
    if (s.nyquist != 0) {
        ComputeNyquist(trace, count);
        return 0;
    }
    switch (s.func) {
        case kx::kFftLinear:
        case kx::kFftPower:
        case kx::kFftPsd:
            ComputeOneInput(trace, count);
            break;
        case kx::kFftCross:
        case kx::kFftTrf:
            ComputeCrossOrTransfer(trace, count);
            break;
        case kx::kFftCoherence:
        case kx::kFftCop:
            ComputeCoherence(trace, count);
            break;
        default:
            break;  // Y-T: the screen draws the samples
    }
    return 0;
}

void CFftEx::ComputeOneInput(int trace, int count) {
    const stFftSetting& s = m_work->setting;
    const stFftTrace& tr = s.trace[trace];
    kx::FftInputBlock& a = m_work->input[trace][0];
    kx::FftOutputBlock& out = m_work->output[trace];
    const int code = s.count;
    const int lines = kx::FftLines(code);
    const int ave = EffectiveAveMode();
    const bool summing = ave == kx::kFftAveSumMove || ave == kx::kFftAveSum;
    // Divisor for the mean of a sum; the lower limit of 1 keeps a count of 0 from dividing by
    // zero.
    const double m = std::max(1, count);
    const FftComplex* x = a.spectrum.data();

    // Phase is averaged through the complex sum, not through the angles, because angles wrap: the
    // mean of 179 and -179 degrees is 0, while the two vectors add up to one that points at 180.
    // This axis needs no power lines, hence the null power.
    if (s.axisY == kx::kFftAxisPhase) {
        SpectrumOf(a, tr.ProgA(), nullptr, tr.Rms());
        kx::FftPhase(x, out.instant.data(), code);
        if (summing) {
            AccumulateComplex(x, a.complexSum.data(), code, 1);
            if (EffectiveAveMode() != kx::kFftAveOff)
                kx::FftPhaseAverage(a.complexSum.data(), out.averaged.data(), code, count, 1);
        } else if (ave == kx::kFftAveExp) {
            // The first block starts the running average as a plain copy; blending it in would mix
            // in whatever the buffer held before. The same seeding is used for the other
            // exponential averages in these methods.
            if (count > 1)
                kx::FftExpAverage(x, a.complexSum.data(), code, s.aveCount);
            else
                std::copy_n(x, lines, a.complexSum.begin());
            kx::FftPhase(a.complexSum.data(), out.averaged.data(), code);
        }
        if (s.peakHold != 0) std::copy_n(out.instant.begin(), lines, out.averaged.begin());
        return;
    }

    // These lines stay in the input block after the call: ComputeOverallValue sums them when
    // averaging is off. They must therefore remain power values; roots and decibels go into the
    // output block.
    double* p = a.power.data();
    SpectrumOf(a, tr.ProgA(), p, tr.Rms());
    // Smoothing works in place and comes before the sums and the peak hold, so the instant,
    // averaged and peak curves derive from the same smoothed lines.
    kx::ParzenSmooth(tr.Parzen(),
                     p,
                     p,
                     code,
                     a.parzen1.data(),
                     a.parzen2.data(),
                     kx::FftRangeFrequency(s.FrequencyRange()));
    // realSum has two meanings. In the sum modes it holds a total that still has to be divided by
    // the count; in Exp mode it holds the average itself, which is why the divisor below is 1
    // there.
    if (summing) {
        AccumulateReal(p, a.realSum.data(), code, 1);
    } else if (ave == kx::kFftAveExp) {
        if (count > 1)
            kx::FftExpAverage(p, a.realSum.data(), code, s.aveCount);
        else
            std::copy_n(p, lines, a.realSum.begin());
    }
    const bool averaging = EffectiveAveMode() != kx::kFftAveOff;
    const bool peaks = s.peakHold != 0;
    if (peaks) HoldPeaks(p, a, lines, count);
    // The mean of the sums (Exp keeps its average in the sum itself).
    const double divisor = ave == kx::kFftAveExp ? 1.0 : m;
    const bool log = s.axisY == kx::kFftAxisLog;
    double* instant = out.instant.data();
    double* averaged = out.averaged.data();
    const double* sum = a.realSum.data();

    if (s.func == kx::kFftPsd) {
        const int32_t range = s.FrequencyRange();
        if (log) {
            kx::FftPsdLog(p, instant, code, s.window, range);
            if (averaging) {
                // The exponential average already has the scale of one block, so it goes through
                // the single-block conversion. The sum modes need FftPsdAverage, which also
                // receives the count.
                if (ave == kx::kFftAveExp) {
                    kx::FftPsdLog(sum, averaged, code, s.window, range);
                } else {
                    kx::FftPsdAverage(sum, averaged, code, count, s.window, range, 1);
                    // The logarithm comes after the mean. Powers 1 and 100 average to 50.5, about
                    // 17 dB, whereas the mean of their decibel values, 0 and 20, would be 10.
                    kx::FftLog10x10(averaged, averaged, code);
                }
            }
            if (peaks) {
                kx::FftPsdLog(a.peakMaxRaw.data(), out.peakMax.data(), code, s.window, range);
                kx::FftPsdLog(a.peakMinRaw.data(), out.peakMin.data(), code, s.window, range);
            }
        } else {
            kx::FftPsd(p, instant, code, s.window, range);
            if (averaging) {
                if (ave == kx::kFftAveExp)
                    kx::FftPsd(sum, averaged, code, s.window, range);
                else
                    kx::FftPsdAverage(sum, averaged, code, count, s.window, range, 1);
            }
            if (peaks) {
                kx::FftPsd(a.peakMaxRaw.data(), out.peakMax.data(), code, s.window, range);
                kx::FftPsd(a.peakMinRaw.data(), out.peakMin.data(), code, s.window, range);
            }
        }
        return;
    }
    // Linear: amplitudes (the root of the power lines); Power: the power lines.
    const bool root = s.func == kx::kFftLinear;
    // Works on one power value. Without the log axis a power of 4 becomes 2 for Linear and stays 4
    // for Power; zero or negative input gives a root of 0, not a NaN. On the log axis both
    // functions use the same decibel conversion of the power.
    auto convert = [&](double v) { return log ? kx::FftDb10(v) : root ? (v > 0.0 ? std::sqrt(v) : 0.0) : v; };
    for (int k = 0; k < lines; ++k) instant[k] = convert(p[k]);
    if (averaging) {
        // The mean is taken over powers and the root follows: a sum of 12 over 3 blocks gives 4,
        // shown as 2 for Linear.
        for (int k = 0; k < lines; ++k) averaged[k] = convert(sum[k] / divisor);
    }
    if (peaks) ConvertPeaks(a, out, lines, convert);
}

// Builds the cross spectrum Gxy of the two inputs and derives phase, Cross magnitude or transfer
// function from it. The sums are kept complex and the magnitude is taken afterwards, so parts
// without a steady phase between the inputs cancel: lines of 3 and -3 sum to 0, although the mean
// of their magnitudes is 3.
void CFftEx::ComputeCrossOrTransfer(int trace, int count) {
    const stFftSetting& s = m_work->setting;
    const stFftTrace& tr = s.trace[trace];
    kx::FftInputBlock& a = m_work->input[trace][0];
    kx::FftInputBlock& b = m_work->input[trace][1];
    kx::FftOutputBlock& out = m_work->output[trace];
    const int code = s.count;
    const int lines = kx::FftLines(code);
    const int ave = EffectiveAveMode();
    const bool summing = ave == kx::kFftAveSumMove || ave == kx::kFftAveSum;
    const double m = std::max(1, count);
    const double range = kx::FftRangeFrequency(s.FrequencyRange());
    const bool log = s.axisY == kx::kFftAxisLog;
    const bool peaks = s.peakHold != 0;

    SpectrumOf(a, tr.ProgA(), nullptr, tr.Rms());
    SpectrumOf(b, tr.ProgB(), nullptr, tr.Rms());
    kx::ParzenSmoothComplex(tr.Parzen(), a.spectrum.data(), code, a.parzen1.data(), a.parzen2.data(), range);
    kx::ParzenSmoothComplex(tr.Parzen(), b.spectrum.data(), code, b.parzen1.data(), b.parzen2.data(), range);
    FftComplex* gxy = a.cross.data();
    kx::FftCrossSpectrum(a.spectrum.data(), b.spectrum.data(), gxy, code);
    FftComplex* cs = a.complexSum.data();
    if (summing) {
        AccumulateComplex(gxy, cs, code, 1);
    } else if (ave == kx::kFftAveExp) {
        if (count > 1)
            kx::FftExpAverage(gxy, cs, code, s.aveCount);
        else
            std::copy_n(gxy, lines, cs);
    }

    double* instant = out.instant.data();
    double* averaged = out.averaged.data();
    if (s.axisY == kx::kFftAxisPhase) {
        kx::FftPhase(gxy, instant, code);
        if (EffectiveAveMode() != kx::kFftAveOff) {
            if (ave == kx::kFftAveExp)
                kx::FftPhase(cs, averaged, code);
            else
                kx::FftPhaseAverage(cs, averaged, code, count, 1);
        }
        if (peaks) std::copy_n(instant, lines, averaged);
        return;
    }

    if (s.func == kx::kFftCross) {
        // The power buffer of input A is free here, since SpectrumOf got a null power. It receives
        // the corrected magnitudes and keeps them linear, because ComputeOverallValue reads them
        // when averaging is off.
        double* mag = a.power.data();
        for (int k = 0; k < lines; ++k) mag[k] = Magnitude(gxy[k]);
        kx::FftWindowCorrection(mag, mag, code, s.window, tr.Rms());
        if (EffectiveAveMode() != kx::kFftAveOff) {
            double* ca = a.crossAverage.data();
            const double divisor = ave == kx::kFftAveExp ? 1.0 : m;
            // Already divided by the count and, below, window corrected. ComputeOverallValue
            // relies on this and does not divide crossAverage again.
            for (int k = 0; k < lines; ++k) ca[k] = Magnitude(cs[k]) / divisor;
            kx::FftWindowCorrection(ca, ca, code, s.window, tr.Rms());
            for (int k = 0; k < lines; ++k) averaged[k] = log ? kx::FftDb10(ca[k]) : ca[k];
        }
        if (peaks) {
            HoldPeaks(mag, a, lines, count);
            ConvertPeaks(a, out, lines, [&](double v) { return log ? kx::FftDb10(v) : v; });
        }
        for (int k = 0; k < lines; ++k) instant[k] = log ? kx::FftDb10(mag[k]) : mag[k];
        return;
    }

    // TRF: |Gxy| / Gxx, 0 where the input has no power.
    double* gxx = a.power.data();
    kx::FftMagnitudeSquared(a.spectrum.data(), gxx, code);
    for (int k = 0; k < lines; ++k) instant[k] = gxx[k] > 0.0 ? Magnitude(gxy[k]) / gxx[k] : 0.0;
    double* rs = a.realSum.data();
    if (summing) {
        AccumulateReal(gxx, rs, code, 1);
    } else if (ave == kx::kFftAveExp) {
        if (count > 1)
            kx::FftExpAverage(gxx, rs, code, s.aveCount);
        else
            std::copy_n(gxx, lines, rs);
    }
    if (EffectiveAveMode() != kx::kFftAveOff) {
        for (int k = 0; k < lines; ++k) {
            // A ratio of two sums needs no divisor, as the count cancels: |cs| 12 over rs 4 gives
            // 3 for whatever number of blocks. With Exp both parts are averages with the same
            // weighting.
            const double v = rs[k] > 0.0 ? Magnitude(cs[k]) / rs[k] : 0.0;
            averaged[k] = log ? kx::FftDb20(v) : v;
        }
    }
    if (peaks) {
        HoldPeaks(instant, a, lines, count);
        ConvertPeaks(a, out, lines, [&](double v) { return log ? kx::FftDb20(v) : v; });
    }
    // Must stay last. HoldPeaks above takes the linear ratios from instant and ConvertPeaks
    // applies its own decibels, so an earlier logarithm would be applied twice to the peaks.
    if (log) kx::FftLog10x20(instant, instant, code);
}

// Coherence is |Gxy|² / (Gxx * Gyy); COP multiplies it by the power of input B. With the phase
// axis COP returns at once and leaves the output curves as they were.
void CFftEx::ComputeCoherence(int trace, int count) {
    const stFftSetting& s = m_work->setting;
    const bool cop = s.func == kx::kFftCop;
    if (cop && s.axisY == kx::kFftAxisPhase) return;
    const stFftTrace& tr = s.trace[trace];
    kx::FftInputBlock& a = m_work->input[trace][0];
    kx::FftInputBlock& b = m_work->input[trace][1];
    kx::FftOutputBlock& out = m_work->output[trace];
    const int code = s.count;
    const int lines = kx::FftLines(code);
    const int ave = EffectiveAveMode();
    const bool summing = ave == kx::kFftAveSumMove || ave == kx::kFftAveSum;
    const double m = std::max(1, count);
    const double range = kx::FftRangeFrequency(s.FrequencyRange());
    const bool log = s.axisY == kx::kFftAxisLog;

    SpectrumOf(a, tr.ProgA(), nullptr, tr.Rms());
    SpectrumOf(b, tr.ProgB(), nullptr, tr.Rms());
    kx::ParzenSmoothComplex(tr.Parzen(), a.spectrum.data(), code, a.parzen1.data(), a.parzen2.data(), range);
    kx::ParzenSmoothComplex(tr.Parzen(), b.spectrum.data(), code, b.parzen1.data(), b.parzen2.data(), range);
    double* gxx = a.power.data();
    double* gyy = b.power.data();
    FftComplex* gxy = a.cross.data();
    kx::FftMagnitudeSquared(a.spectrum.data(), gxx, code);
    kx::FftMagnitudeSquared(b.spectrum.data(), gyy, code);
    kx::FftCrossSpectrum(a.spectrum.data(), b.spectrum.data(), gxy, code);
    double* instant = out.instant.data();
    double* averaged = out.averaged.data();
    for (int k = 0; k < lines; ++k) {
        const double d = gxx[k] * gyy[k];
        const double g = Magnitude(gxy[k]);
        // With |Gxy| 6, Gxx 4 and Gyy 9 this is 36 / 36 = 1. A line where either input has no
        // power gives 0 instead of a division by zero.
        instant[k] = d > 0.0 ? g * g / d : 0.0;
    }

    // A buffer of its own, because b.power holds Gyy, which the sums below still need.
    double* pb = b.copPower.data();
    if (cop) {
        // B's power from a fresh, unsmoothed transform.
        SpectrumOf(b, tr.ProgB(), pb, tr.Rms());
        kx::ParzenSmooth(tr.Parzen(), gxx, gxx, code, a.parzen1.data(), a.parzen2.data(), range);
        for (int k = 0; k < lines; ++k) {
            const double w = instant[k] * pb[k];
            instant[k] = log ? kx::FftDb10(w) : w;
        }
    }

    FftComplex* cs = a.complexSum.data();
    double* ra = a.realSum.data();
    double* rb = b.realSum.data();
    double* copSum = m_work->copSum[trace].data();
    if (summing) {
        AccumulateComplex(gxy, cs, code, 1);
        // Several real quantities are summed for one trace here, so the calls name separate rings;
        // the other functions sum a single one and use the default.
        AccumulateReal(gxx, ra, code, 1, kx::kFftRingRealA);
        AccumulateReal(gyy, rb, code, 1, kx::kFftRingRealB);
        if (cop) AccumulateReal(pb, copSum, code, 1, kx::kFftRingCop);
    } else if (ave == kx::kFftAveExp) {
        if (count > 1) {
            kx::FftExpAverage(gxy, cs, code, s.aveCount);
            kx::FftExpAverage(gxx, ra, code, s.aveCount);
            kx::FftExpAverage(gyy, rb, code, s.aveCount);
            if (cop) kx::FftExpAverage(pb, copSum, code, s.aveCount);
        } else {
            std::copy_n(gxy, lines, cs);
            std::copy_n(gxx, lines, ra);
            std::copy_n(gyy, lines, rb);
            if (cop) std::copy_n(pb, lines, copSum);
        }
    }
    if (EffectiveAveMode() != kx::kFftAveOff) {
        const double divisor = ave == kx::kFftAveExp ? 1.0 : m;
        for (int k = 0; k < lines; ++k) {
            // The count cancels in the coherence: two blocks with cs 12, ra 8 and rb 18 give 144 /
            // 144 = 1. If the cross lines were 6 and -6, cs would be 0 and so would the coherence.
            const double d = ra[k] * rb[k];
            const double g = Magnitude(cs[k]);
            const double coherence = d > 0.0 ? g * g / d : 0.0;
            if (!cop) {
                averaged[k] = coherence;
                continue;
            }
            // Only the summed power of B needs the divisor: coherence 1 and a copSum of 10 over 2
            // blocks give 5.
            const double v = coherence * copSum[k] / divisor;
            const double e = coherence * pb[k];
            averaged[k] = log ? kx::FftDb10(v) : v;
            // With averaging on, the instant COP curve is the power of this block weighted by the
            // averaged coherence. It replaces the value found above from the single block.
            instant[k] = log ? kx::FftDb10(e) : e;
        }
    }
    if (s.peakHold != 0) {
        HoldPeaks(instant, a, lines, count);
        // Held without conversion, since instant is already in display units by now, decibels
        // included for COP on the log axis.
        ConvertPeaks(a, out, lines, [](double v) { return v; });
    }
}

void CFftEx::ComputeNyquist(int trace, int count) {
    const stFftSetting& s = m_work->setting;
    // The range tests in this method lean on the numeric order of the function codes. Given this
    // upper limit, a code from kFftCross up needs both inputs; the codes below it use input A
    // alone.
    if (s.func < kx::kFftLinear || s.func > kx::kFftTrf) return;
    const stFftTrace& tr = s.trace[trace];
    kx::FftInputBlock& a = m_work->input[trace][0];
    kx::FftInputBlock& b = m_work->input[trace][1];
    kx::FftOutputBlock& out = m_work->output[trace];
    const int code = s.count;
    const int lines = kx::FftLines(code);
    const int ave = EffectiveAveMode();
    const bool summing = ave == kx::kFftAveSumMove || ave == kx::kFftAveSum;
    const double range = kx::FftRangeFrequency(s.FrequencyRange());
    FftComplex* instant = out.InstantComplex();
    FftComplex* averaged = out.AveragedComplex();
    FftComplex* cs = a.complexSum.data();

    SpectrumOf(a, tr.ProgA(), nullptr, tr.Rms());
    const FftComplex* value = a.spectrum.data();
    double* gxx = a.power.data();
    if (s.func >= kx::kFftCross) {
        SpectrumOf(b, tr.ProgB(), nullptr, tr.Rms());
        kx::ParzenSmoothComplex(
            tr.Parzen(), a.spectrum.data(), code, a.parzen1.data(), a.parzen2.data(), range);
        kx::ParzenSmoothComplex(
            tr.Parzen(), b.spectrum.data(), code, b.parzen1.data(), b.parzen2.data(), range);
        kx::FftCrossSpectrum(a.spectrum.data(), b.spectrum.data(), a.cross.data(), code);
        value = a.cross.data();
        // Gxx is filled only for the transfer function; the other functions must not read it, and
        // the code below tests transfer before each use.
        if (s.func == kx::kFftTrf) kx::FftMagnitudeSquared(a.spectrum.data(), gxx, code);
    }
    const bool transfer = s.func == kx::kFftTrf;
    // The transfer function's ratio: the largest double where the input has no power.
    auto ratio = [](const FftComplex& c, double d) {
        return d != 0.0 ? FftComplex{c.re / d, c.im / d} : FftComplex{DBL_MAX, DBL_MAX};
    };
    for (int k = 0; k < lines; ++k) instant[k] = transfer ? ratio(value[k], gxx[k]) : value[k];

    double* rs = a.realSum.data();
    if (summing) {
        AccumulateComplex(value, cs, code, 1);
        if (transfer) AccumulateReal(gxx, rs, code, 1);
    } else if (ave == kx::kFftAveExp) {
        if (count > 1) {
            kx::FftExpAverage(value, cs, code, s.aveCount);
            if (transfer) kx::FftExpAverage(gxx, rs, code, s.aveCount);
        } else {
            std::copy_n(value, lines, cs);
            if (transfer) std::copy_n(gxx, lines, rs);
        }
    }
    if (EffectiveAveMode() == kx::kFftAveOff) return;
    const double m = ave == kx::kFftAveExp ? 1.0 : std::max(1, count);
    for (int k = 0; k < lines; ++k)
        averaged[k] = transfer ? ratio(cs[k], rs[k]) : FftComplex{cs[k].re / m, cs[k].im / m};
}

// Returns 0 with the result set, or 1 with the result untouched. Outside Y-T it sums lines that an
// earlier Compute left in the work data, so s has to agree with the setting that Compute used for
// this trace.
int CFftEx::ComputeOverallValue(int trace, int lastLine, int count, const stFftSetting& s, double& result) {
    if (!m_work || trace < 0 || trace >= kx::kFftTraces || !kx::IsFftSettingUsable(s)) return 1;
    if (s.form == 1) return 1;
    const stFftTrace& tr = s.trace[trace];
    const kx::FftInputBlock& a = m_work->input[trace][0];
    if (s.func == kx::kFftYT) {
        // The RMS of the block the Y-T screen shows (input A's samples).
        const int n = kx::FftPoints(s.count);
        double squares = 0.0;
        for (int i = 0; i < n; ++i)
            squares += a.samples[static_cast<std::size_t>(i)] * a.samples[static_cast<std::size_t>(i)];
        result = std::sqrt(squares / n);
        return 0;
    }
    if (s.func > kx::kFftCross) return 1;
    if (s.axisY != kx::kFftAxisLinear && s.axisY != kx::kFftAxisLog) return 1;
    const int ave = EffectiveAveMode();
    const bool cross = s.func == kx::kFftCross;
    // Three sources: the power of the last block without averaging, the finished mean for Cross,
    // and realSum for the rest. Of these, realSum in the sum modes is the one still to be divided.
    const double* lines = ave == kx::kFftAveOff ? a.power.data()
                          : cross               ? a.crossAverage.data()
                                                : a.realSum.data();
    const int last = std::clamp(lastLine, 0, kx::FftLines(s.count) - 1);
    double sum = 0.0;
    for (int k = 0; k < last; ++k) sum += lines[k];
    if ((ave == kx::kFftAveSumMove || ave == kx::kFftAveSum) && !cross) sum /= std::max(1, count);
    if (tr.Rms() == 0) sum += lines[0];
    // These windows spread a single tone over neighbouring lines, so a plain sum counts its power
    // more than once. The factor takes that back: with Hanning a sum of 3 becomes 2.
    if (s.window == kx::kFftHanning)
        sum *= 0.6666666666666666;
    else if (s.window == kx::kFftFlatTop)
        sum *= 0.316;
    if (s.axisY == kx::kFftAxisLog) {
        result = kx::FftDb10(sum) + (tr.DbKind() != 1 ? kx::kFftSoundPressureDb : 0.0);
    } else {
        // Linear shows amplitudes, so the root is taken once, after the summing; powers add,
        // amplitudes do not.
        result = s.func == kx::kFftLinear ? std::sqrt(std::max(0.0, sum)) : sum;
    }
    return 0;
}

// Decides which traces get the sound pressure offset. Kind 2 needs the log axis and a microphone
// on input A, and for Cross, TRF and COP on input B as well; otherwise the kind is 1.
// ComputeOverallValue and the cursors' UpdateLevels add the offset where the kind is not 1, so run
// this after a change of axis, function or input.
void CFftEx::UpdateTraceKinds(const ISettingParam* settings) {
    if (!m_work) return;
    stFftSetting& s = m_work->setting;
    for (auto& tr : s.trace) {
        uint8_t kind = 1;
        if (s.axisY == kx::kFftAxisLog && settings != nullptr) {
            const bool micA = settings->GetInputType(tr.ChannelA()) == kMicInput;
            const bool pair = s.func == kx::kFftCross || s.func == kx::kFftTrf || s.func == kx::kFftCop;
            const bool micB = settings->GetInputType(tr.ChannelB()) == kMicInput;
            if (micA && (!pair || micB)) kind = 2;
        }
        tr.DbKind() = kind;
    }
}
