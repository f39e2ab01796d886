// Window functions, correction factors and the per-line kernels of the analysis step.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "waveform/fft/FftKernels.h"

namespace kx {

namespace {

// Supplies the arithmetic that turns transform output into displayed curves: scaling, window
// correction, power density, phase, averages, integration and smoothing. The functions work line
// by line on the caller's arrays, with the number of lines taken from the points code; an unknown
// code gives no lines and leaves the output untouched. Averaging functions divide running sums
// that the caller maintains, and skip their work on pass 2. The only state kept between calls is a
// table of window factors, built on first use.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFourPi = 4.0 * std::numbers::pi;

// Lines of a points code, 0 outside the table (every loop then does nothing).
int LinesOf(int32_t pointsCode) {
    return FftLines(pointsCode);
}

// A count of 0 divides by 1, so an average taken before anything is counted returns the sum
// itself.
double Divisor(int count) {
    return static_cast<double>(std::max(1, count));
}

// Line spacing of the frequency range; 0 for a code without a frequency.
double LineSpacing(int32_t pointsCode, int32_t rangeCode) {
    const int lines = LinesOf(pointsCode);
    if (lines < 2) return 0.0;
    return FftRangeFrequency(rangeCode) / (lines - 1);
}

struct FactorTable {
    std::array<std::array<FftWindowFactors, kFftPointsCodes>, kFftWindowTypes> factors{};
    // Type 0 is skipped and keeps the default factors. The sums run over the real block length of
    // each points code, so building takes noticeable work, but happens once.
    FactorTable() {
        for (int type = 1; type < kFftWindowTypes; ++type) {
            for (int code = 0; code < kFftPointsCodes; ++code) {
                const int n = FftPoints(code);
                double s1 = 0.0;
                double s2 = 0.0;
                for (int k = 0; k < n; ++k) {
                    const double w = FftWindowCoefficient(type, k, n);
                    s1 += w;
                    s2 += w * w;
                }
                auto& f = factors[static_cast<std::size_t>(type)][static_cast<std::size_t>(code)];
                // a undoes the window's loss of amplitude in a power value, and b removes the
                // widening of noise over neighbouring lines. For Hanning the sums are about n/2
                // and 3n/8, giving a near 4 and b near 0.667.
                f.a = (n / s1) * (n / s1);
                f.b = s1 * s1 / (n * s2);
            }
        }
    }
};

// One Parzen pass over n + 1 values read and written with a stride (2 for one part of complex data).
int ParzenStrided(int u, const double* in, double* out, int stride, int32_t pointsCode, double* s1,
                  double* s2, double rangeFrequency) {
    const int lines = LinesOf(pointsCode);
    if (u <= 0 || lines < 2) return 0;
    const int n = lines - 1;
    const double df = rangeFrequency / n;
    if (!(df > 0.0) || !std::isfinite(df)) return 1;
    // The spacing cancels, so c is about 0.371 / u. For u = 1 the reach is about 5.39 and 6
    // weights are used.
    const double c = 1.8543046357615893 / (u * df * 5.0) * df;
    // Written as a negated test so that a NaN is refused as well.
    if (!(c <= 0.5)) return 1;
    const double reach = 2.0 / c;
    // Checked before the conversion to int, which keeps the cast in range and the weights inside
    // their fixed array.
    if (reach >= kFftParzenMaxTaps) return 2;
    const int taps = 1 - static_cast<int>(std::trunc(-reach));
    if (taps > kFftParzenMaxTaps) return 2;

    double w[kFftParzenMaxTaps];
    w[0] = 0.75 * c;
    for (int k = 1; k < taps; ++k) {
        // The argument reaches pi at k = 2 / c, the first zero of the kernel, which is why the
        // weights stop there.
        const double x = k * 1.570796326794895 * c;
        const double q = std::sin(x) / x;
        w[k] = 0.75 * c * q * q * q * q;
    }
    // The zero margin lets the sum run past both ends without bounds tests. With 6 weights and n =
    // 200 the data sits at 10 to 210, p runs from 5 to 215, and the reads cover 0 to 220 of 221
    // values. Both scratch arrays must hold that size.
    const int o = 2 * taps - 2;
    const int size = n + 4 * taps - 3;
    std::fill(s1, s1 + size, 0.0);
    // The whole input is copied before any output is written, so in and out may be the same array.
    for (int j = 0; j <= n; ++j) s1[o + j] = in[j * stride];
    for (int p = taps - 1; p <= n + 3 * taps - 3; ++p) {
        double v = w[0] * s1[p];
        for (int k = 1; k < taps; ++k) v += w[k] * (s1[p - k] + s1[p + k]);
        s2[p] = v;
    }
    // What the smoothing spread beyond the first and last line is mirrored back inside, so the
    // ends do not lose power.
    for (int m = 1; m < taps; ++m) {
        s2[o + m] += s2[o - m];
        s2[o + n - m] += s2[o + n + m];
    }
    for (int j = 0; j <= n; ++j) out[j * stride] = s2[o + j];
    return 0;
}

}  // namespace

// Position m runs from 0 at the first sample to 1 at the last, so n below 2 is handled first to
// avoid dividing by zero.
double FftWindowCoefficient(int32_t type, int j, int n) noexcept {
    if (n < 2) return type >= 0 && type < kFftWindowTypes ? 1.0 : 0.0;
    const double m = static_cast<double>(j) / (n - 1);
    switch (type) {
        case kFftRectangular:
            return 1.0;
        case kFftHanning:
            return 0.5 - 0.5 * std::cos(kTwoPi * m);
        case kFftHamming:
            return 0.54 - 0.46 * std::cos(kTwoPi * m);
        case kFftBlackman:
            return 0.42 - 0.5 * std::cos(kTwoPi * m) + 0.08 * std::cos(2.0 * kTwoPi * m);
        case kFftFlatTop: {
            const double r = (j - (n - 1) * 0.5) * kFourPi / (n - 1);
            // The exact centre, reached only for odd n, would divide zero by zero; the limit there
            // is 1.
            if (r == 0.0) return 1.0;
            return (0.54 + 0.46 * std::cos(r / 2.0)) * std::sin(r) / r;
        }
        case kFftExponential:
            // Decays from 1 at the first sample to 0.02 at the last, passing about 0.141 halfway.
            return std::exp(std::log(0.02) * m);
        default:
            return 0.0;
    }
}

FftWindowFactors FftWindowCorrectionFactors(int32_t type, int32_t pointsCode) noexcept {
    if (type <= 0 || type >= kFftWindowTypes || !IsFftPointsCode(pointsCode)) return {};
    static const FactorTable table;
    return table.factors[static_cast<std::size_t>(type)][static_cast<std::size_t>(pointsCode)];
}

void FftScaleAmplitude(const FftComplex* in, FftComplex* out, int32_t pointsCode) noexcept {
    const int lines = LinesOf(pointsCode);
    if (lines == 0) return;
    const double s = 2.0 / FftPoints(pointsCode);
    out[0] = {in[0].re * s * 0.5, in[0].im * s * 0.5};
    for (int k = 1; k < lines; ++k) out[k] = {in[k].re * s, in[k].im * s};
}

void FftPowerSpectrum(const FftComplex* x, double* out, int32_t pointsCode) noexcept {
    const int lines = LinesOf(pointsCode);
    if (lines == 0) return;
    const double s = 2.0 / FftPoints(pointsCode);
    const double s2 = s * s;
    out[0] = (x[0].re * x[0].re + x[0].im * x[0].im) * s2 * 0.25;
    for (int k = 1; k < lines; ++k) out[k] = (x[k].re * x[k].re + x[k].im * x[k].im) * s2;
}

void FftMagnitudeSquared(const FftComplex* x, double* out, int32_t pointsCode) noexcept {
    const int lines = LinesOf(pointsCode);
    for (int k = 0; k < lines; ++k) out[k] = x[k].re * x[k].re + x[k].im * x[k].im;
}

void FftWindowCorrection(const double* in, double* out, int32_t pointsCode, int32_t window,
                         int32_t rms) noexcept {
    const int lines = LinesOf(pointsCode);
    if (lines == 0) return;
    const double a = FftWindowCorrectionFactors(window, pointsCode).a;
    const double rmsFactor = rms == 1 ? 0.5 : 1.0;
    out[0] = a * in[0];
    for (int k = 1; k < lines; ++k) out[k] = a * rmsFactor * in[k];
}

void FftPsd(const double* in, double* out, int32_t pointsCode, int32_t window, int32_t rangeCode) noexcept {
    const double df = LineSpacing(pointsCode, rangeCode);
    if (!(df > 0.0)) return;
    const int lines = LinesOf(pointsCode);
    const double f = FftWindowCorrectionFactors(window, pointsCode).b / df;
    out[0] = in[0];
    for (int k = 1; k < lines; ++k) out[k] = in[k] * f;
}

void FftPsdLog(const double* in, double* out, int32_t pointsCode, int32_t window,
               int32_t rangeCode) noexcept {
    const double df = LineSpacing(pointsCode, rangeCode);
    if (!(df > 0.0)) return;
    const int lines = LinesOf(pointsCode);
    const double f = FftWindowCorrectionFactors(window, pointsCode).b / df;
    out[0] = FftDb10(in[0]);
    for (int k = 1; k < lines; ++k) out[k] = FftDb10(in[k] * f);
}

void FftPsdAverage(const double* sum, double* out, int32_t pointsCode, int count, int32_t window,
                   int32_t rangeCode, int pass) noexcept {
    if (pass == 2) return;
    const double df = LineSpacing(pointsCode, rangeCode);
    if (!(df > 0.0)) return;
    const int lines = LinesOf(pointsCode);
    const double m = Divisor(count);
    const double f = FftWindowCorrectionFactors(window, pointsCode).b / df;
    out[0] = sum[0] / m;
    for (int k = 1; k < lines; ++k) out[k] = sum[k] / m * f;
}

void FftPhase(const FftComplex* x, double* out, int32_t pointsCode) noexcept {
    const int lines = LinesOf(pointsCode);
    for (int k = 0; k < lines; ++k) out[k] = std::atan2(x[k].im, x[k].re) * kFftDegreesPerRadian;
}

// Averages the complex values before taking the angle, so unit vectors at 179 and -179 degrees
// combine to 180 and not to 0.
void FftPhaseAverage(const FftComplex* sum, double* out, int32_t pointsCode, int count, int pass) noexcept {
    if (pass == 2) return;
    const int lines = LinesOf(pointsCode);
    const double m = Divisor(count);
    for (int k = 0; k < lines; ++k) out[k] = std::atan2(sum[k].im / m, sum[k].re / m) * kFftDegreesPerRadian;
}

// Multiplies the conjugate of x by y, so the resulting phase is that of y minus that of x: x = 1
// and y = i give +90 degrees. Both values are copied first, so out may be either input.
void FftCrossSpectrum(const FftComplex* x, const FftComplex* y, FftComplex* out,
                      int32_t pointsCode) noexcept {
    const int lines = LinesOf(pointsCode);
    for (int k = 0; k < lines; ++k) {
        const FftComplex a = x[k];
        const FftComplex b = y[k];
        out[k] = {a.re * b.re + a.im * b.im, a.re * b.im - a.im * b.re};
    }
}

void FftMultiply(const double* a, const double* b, double* out, int32_t pointsCode) noexcept {
    const int lines = LinesOf(pointsCode);
    for (int k = 0; k < lines; ++k) out[k] = a[k] * b[k];
}

void FftLog10x10(const double* in, double* out, int32_t pointsCode) noexcept {
    const int lines = LinesOf(pointsCode);
    for (int k = 0; k < lines; ++k) out[k] = FftDb10(in[k]);
}

void FftLog10x20(const double* in, double* out, int32_t pointsCode) noexcept {
    const int lines = LinesOf(pointsCode);
    for (int k = 0; k < lines; ++k) out[k] = FftDb20(in[k]);
}

void FftDivideAverage(const double* sum, double* out, int32_t pointsCode, int count, int pass) noexcept {
    if (pass == 2) return;
    const int lines = LinesOf(pointsCode);
    const double m = Divisor(count);
    for (int k = 0; k < lines; ++k) out[k] = sum[k] / m;
}

void FftDivideAverage(const FftComplex* sum, FftComplex* out, int32_t pointsCode, int count,
                      int pass) noexcept {
    if (pass == 2) return;
    const int lines = LinesOf(pointsCode);
    const double m = Divisor(count);
    for (int k = 0; k < lines; ++k) out[k] = {sum[k].re / m, sum[k].im / m};
}

// The mean is taken on the linear sum and only then converted, which differs from averaging
// decibel values.
void FftLog10Average(const double* sum, double* out, int32_t pointsCode, int count, int pass) noexcept {
    if (pass == 2) return;
    const int lines = LinesOf(pointsCode);
    const double m = Divisor(count);
    for (int k = 0; k < lines; ++k) out[k] = FftDb10(sum[k] / m);
}

// avg is both the previous state and the result, so the caller must keep it between blocks. With a
// count of 4 and a constant input of 8, it goes from 0 to 2, 3.5 and 4.625; a count of 1 simply
// copies the input.
void FftExpAverage(const double* in, double* avg, int32_t pointsCode, int aveCount) noexcept {
    if (aveCount < 1) return;
    const int lines = LinesOf(pointsCode);
    const double w = 1.0 / aveCount;
    for (int k = 0; k < lines; ++k) avg[k] += (in[k] - avg[k]) * w;
}

void FftExpAverage(const FftComplex* in, FftComplex* avg, int32_t pointsCode, int aveCount) noexcept {
    if (aveCount < 1) return;
    const int lines = LinesOf(pointsCode);
    const double w = 1.0 / aveCount;
    for (int k = 0; k < lines; ++k) {
        avg[k].re += (in[k].re - avg[k].re) * w;
        avg[k].im += (in[k].im - avg[k].im) * w;
    }
}

void FftSqrt(const double* in, double* out, int32_t pointsCode) noexcept {
    const int lines = LinesOf(pointsCode);
    // The comparison also turns negative values and NaN into 0.
    for (int k = 0; k < lines; ++k) out[k] = in[k] > 0.0 ? std::sqrt(in[k]) : 0.0;
}

// Angular frequency between neighbouring lines. Points code 0 with a 1000 Hz range gives 5 Hz, or
// about 31.4 rad/s.
double FftOmegaStep(int32_t pointsCode, int32_t rangeCode) noexcept {
    static constexpr double kLineDivisors[kFftPointsCodes] = {200, 400, 800, 1600, 4000};
    const double divisor = IsFftPointsCode(pointsCode) ? kLineDivisors[pointsCode] : 1.0;
    return FftRangeFrequency(rangeCode) / divisor * kTwoPi;
}

void FftDiffInt(FftComplex* x, int32_t rangeCode, int32_t mode, int32_t pointsCode) noexcept {
    const int lines = LinesOf(pointsCode);
    const double step = FftOmegaStep(pointsCode, rangeCode);
    if (lines == 0 || mode < 1 || mode > 4 || !(step > 0.0)) return;
    if (mode == 1 || mode == 2) x[0] = {0.0, 0.0};
    for (int k = 1; k < lines; ++k) {
        const double w = k * step;
        const FftComplex v = x[k];
        switch (mode) {
            case 1:
                x[k] = {-w * v.im, w * v.re};
                break;
            case 2:
                x[k] = {-w * w * v.re, -w * w * v.im};
                break;
            case 3:
                x[k] = {v.im / w, -v.re / w};
                break;
            default:
                x[k] = {-v.re / (w * w), -v.im / (w * w)};
                break;
        }
    }
}

int ParzenSmooth(int u, const double* in, double* out, int32_t pointsCode, double* scratch1, double* scratch2,
                 double rangeFrequency) noexcept {
    return ParzenStrided(u, in, out, 1, pointsCode, scratch1, scratch2, rangeFrequency);
}

// Smooths the imaginary and then the real parts in place, stepping over the interleaved doubles.
// Both runs get the same parameters, so a refusal shows up in the first one, before any data has
// changed.
int ParzenSmoothComplex(int u, FftComplex* data, int32_t pointsCode, double* scratch1, double* scratch2,
                        double rangeFrequency) noexcept {
    double* parts = &data[0].re;
    const int result =
        ParzenStrided(u, parts + 1, parts + 1, 2, pointsCode, scratch1, scratch2, rangeFrequency);
    if (result != 0) return result;
    return ParzenStrided(u, parts, parts, 2, pointsCode, scratch1, scratch2, rangeFrequency);
}

}  // namespace kx
