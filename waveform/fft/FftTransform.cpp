// The mixed-radix transform: 5-point transforms of real inputs, then combine steps of radix 4, 5
// and 2 up to the block length. Each partial transform is written out whole (the 20-, 100-, 500- and
// 2000-point ones) so that the next step reads it directly; the last step of a 1000-, 4000- or
// 10000-point block writes lines 0 .. N / 2 only.
#include <cmath>
#include <numbers>
#include <vector>

#include "waveform/fft/FftKernels.h"

namespace kx {

namespace {

// Complex values of the scratch area used by the stages (see FftKernels.h).
constexpr int kBlocks2000 = 0;     // the 2000-point partial transforms of a 4000- or 10000-point block
constexpr int kBlocks500 = 10001;  // the 500-point partial transforms inside a 1000- or 2000-point one
constexpr int kBlocks100 = 12049;  // the five 100-point partial transforms inside a 500-point one
constexpr int kBlocks20 = 12561;   // the five 20-point partial transforms inside a 100-point one

std::vector<FftComplex> MakeTwiddles(int n) {
    std::vector<FftComplex> table(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / n;
        table[static_cast<std::size_t>(k)] = {std::cos(angle), std::sin(angle)};
    }
    return table;
}

const FftComplex* Twiddles4000() {
    // W^a of 4000 points falls between entries of the 10000-entry table (on entry 2.5 a).
    static const std::vector<FftComplex> table = MakeTwiddles(4000);
    return table.data();
}

// One radix-R transform of the R products of a line group (R = 2, 4, 5).
template <int R>
inline void SmallDft(const FftComplex* t, FftComplex* z);

template <>
inline void SmallDft<2>(const FftComplex* t, FftComplex* z) {
    z[0] = {t[0].re + t[1].re, t[0].im + t[1].im};
    z[1] = {t[0].re - t[1].re, t[0].im - t[1].im};
}

template <>
inline void SmallDft<4>(const FftComplex* t, FftComplex* z) {
    const double aRe = t[0].re + t[2].re;
    const double aIm = t[0].im + t[2].im;
    const double bRe = t[0].re - t[2].re;
    const double bIm = t[0].im - t[2].im;
    const double cRe = t[1].re + t[3].re;
    const double cIm = t[1].im + t[3].im;
    const double dRe = t[1].re - t[3].re;
    const double dIm = t[1].im - t[3].im;
    z[0] = {aRe + cRe, aIm + cIm};
    z[1] = {bRe + dIm, bIm - dRe};
    z[2] = {aRe - cRe, aIm - cIm};
    z[3] = {bRe - dIm, bIm + dRe};
}

template <>
inline void SmallDft<5>(const FftComplex* t, FftComplex* z) {
    constexpr double kC1 = 0.30901699437494745;  // cos(2 pi / 5)
    constexpr double kC2 = -0.8090169943749475;  // cos(4 pi / 5)
    constexpr double kS1 = 0.9510565162951535;   // sin(2 pi / 5)
    constexpr double kS2 = 0.5877852522924731;   // sin(4 pi / 5)
    const double a1Re = t[1].re + t[4].re;
    const double a1Im = t[1].im + t[4].im;
    const double b1Re = t[1].re - t[4].re;
    const double b1Im = t[1].im - t[4].im;
    const double a2Re = t[2].re + t[3].re;
    const double a2Im = t[2].im + t[3].im;
    const double b2Re = t[2].re - t[3].re;
    const double b2Im = t[2].im - t[3].im;
    const double p1Re = t[0].re + kC1 * a1Re + kC2 * a2Re;
    const double p1Im = t[0].im + kC1 * a1Im + kC2 * a2Im;
    const double p2Re = t[0].re + kC2 * a1Re + kC1 * a2Re;
    const double p2Im = t[0].im + kC2 * a1Im + kC1 * a2Im;
    // -i q for q = s1 b1 + s2 b2 (lines 1 and 4) and q = s2 b1 - s1 b2 (lines 2 and 3).
    const double q1Re = kS1 * b1Re + kS2 * b2Re;
    const double q1Im = kS1 * b1Im + kS2 * b2Im;
    const double q2Re = kS2 * b1Re - kS1 * b2Re;
    const double q2Im = kS2 * b1Im - kS1 * b2Im;
    z[0] = {t[0].re + a1Re + a2Re, t[0].im + a1Im + a2Im};
    z[1] = {p1Re + q1Im, p1Im - q1Re};
    z[4] = {p1Re - q1Im, p1Im + q1Re};
    z[2] = {p2Re + q2Im, p2Im - q2Re};
    z[3] = {p2Re - q2Im, p2Im + q2Re};
}

// The combine step: X[k] = sum over r of Y_r[k mod M] W^(r k), W = e^(-2 pi i / N), from R partial
// transforms of length M lying one after another in y, for k = 0 .. last; X[0] is the sum of the
// partial X[0]. W^a is entry a x stride of the table, as (cos, sin). The lines are taken in groups
// of equal k mod M: with W^(r k) = W^(r (k mod M)) e^(-2 pi i r j / R) for k = k mod M + j M, the
// R products Y_r W^(r (k mod M)) of a group are formed once and a radix-R transform of them gives
// the group's R lines. The partial transforms of a real block are conjugate-symmetric, so the group
// M - g gives the conjugates of group g in reverse order, and only g = 0 .. M / 2 are formed.
template <int R, bool kWhole>
void Combine(const FftComplex* __restrict y, int m, const FftComplex* __restrict twiddles, int stride,
             FftComplex* __restrict out, int last) {
    for (int g = 0; g <= m / 2; ++g) {
        FftComplex t[R];
        FftComplex z[R];
        t[0] = y[g];
        for (int r = 1; r < R; ++r) {
            const FftComplex w = twiddles[r * g * stride];
            const FftComplex v = y[r * m + g];
            t[r] = {v.re * w.re + v.im * w.im, v.im * w.re - v.re * w.im};
        }
        SmallDft<R>(t, z);
        for (int j = 0; j < R; ++j) {
            const int k = g + j * m;
            if (kWhole || k <= last) out[k] = z[j];
        }
        const int partner = m - g;
        if (g == 0 || partner == g) continue;
        for (int j = 0; j < R; ++j) {
            const int k = partner + j * m;
            if (kWhole || k <= last) out[k] = {z[R - 1 - j].re, -z[R - 1 - j].im};
        }
    }
}

// 5-point transform of real inputs (Winograd form).
inline void Dft5(const double* x, FftComplex* out) {
    constexpr double kC1 = 0.5590169943749475;   // sqrt(5) / 4
    constexpr double kC2 = -0.5877852522924731;  // -sin(2 pi / 10)
    constexpr double kC3 = -0.3632712640026804;  // sin(2 pi / 10) - sin(2 pi / 5)
    constexpr double kC4 = 1.5388417685876266;   // sin(2 pi / 10) + sin(2 pi / 5)
    const double t1 = x[2] + x[3];
    const double t2 = x[2] - x[3];
    const double t3 = x[1] + x[4];
    const double t4 = x[1] - x[4];
    const double t5 = t1 + t3;
    const double x0 = x[0] + t5;
    const double m1 = x0 - 1.25 * t5;
    const double m2 = kC1 * (t3 - t1);
    const double s1 = m1 + m2;
    const double s2 = m1 - m2;
    const double m3 = kC2 * (t2 + t4);
    const double i1 = kC3 * t4 + m3;
    const double i2 = kC4 * t2 + m3;
    out[0] = {x0, 0.0};
    out[1] = {s1, i1};
    out[2] = {s2, i2};
    out[3] = {s2, -i2};
    out[4] = {s1, -i1};
}

void Dft100(const double* input, FftComplex* output, FftComplex* scratch) {
    FftComplex* parts = scratch + kBlocks20;
    for (int j = 0; j < 5; ++j) FftDft20(input + 20 * j, parts + 20 * j);
    Combine<5, true>(parts, 20, FftTwiddleTable(), 100, output, 99);
}

}  // namespace

const FftComplex* FftTwiddleTable() noexcept {
    static const std::vector<FftComplex> table = MakeTwiddles(kFftTwiddleCount);
    return table.data();
}

void FftDft20(const double* input, FftComplex* output) noexcept {
    FftComplex parts[20];
    for (int j = 0; j < 4; ++j) Dft5(input + 5 * j, parts + 5 * j);
    Combine<4, true>(parts, 5, FftTwiddleTable(), 500, output, 19);
}

void FftDft500(const double* input, FftComplex* output, FftComplex* scratch) noexcept {
    FftComplex* parts = scratch + kBlocks100;
    for (int b = 0; b < 5; ++b) Dft100(input + 100 * b, parts + 100 * b, scratch);
    Combine<5, true>(parts, 100, FftTwiddleTable(), 20, output, 499);
}

void FftDft2000(const double* input, FftComplex* output, FftComplex* scratch) noexcept {
    FftComplex* parts = scratch + kBlocks500;
    for (int b = 0; b < 4; ++b) FftDft500(input + 500 * b, parts + 500 * b, scratch);
    Combine<4, true>(parts, 500, FftTwiddleTable(), 5, output, 1999);
}

bool FftTransform(const double* input, FftComplex* output, int32_t pointsCode, FftComplex* scratch) noexcept {
    switch (pointsCode) {
        case 0:
            FftDft500(input, output, scratch);
            return true;
        case 1: {
            FftComplex* parts = scratch + kBlocks500;
            FftDft500(input, parts, scratch);
            FftDft500(input + 500, parts + 500, scratch);
            Combine<2, false>(parts, 500, FftTwiddleTable(), 10, output, 500);
            return true;
        }
        case 2:
            FftDft2000(input, output, scratch);
            return true;
        case 3: {
            FftComplex* parts = scratch + kBlocks2000;
            for (int b = 0; b < 2; ++b) FftDft2000(input + 2000 * b, parts + 2000 * b, scratch);
            Combine<2, false>(parts, 2000, Twiddles4000(), 1, output, 2000);
            return true;
        }
        case 4: {
            FftComplex* parts = scratch + kBlocks2000;
            for (int b = 0; b < 5; ++b) FftDft2000(input + 2000 * b, parts + 2000 * b, scratch);
            Combine<5, false>(parts, 2000, FftTwiddleTable(), 1, output, 5000);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace kx
