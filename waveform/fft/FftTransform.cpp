// The mixed-radix transform: 5-point transforms of real inputs, then combine steps of radix 4, 5
// and 2 up to the block length. Each partial transform is written out whole (the 20-, 100-, 500- and
// 2000-point ones) so that the next step reads it directly; the last step of a 1000-, 4000- or
// 10000-point block writes lines 0 .. N / 2 only.
//
// The arithmetic works on whole complex values (one SSE2 register each where the target has SSE2,
// else a pair of doubles with the same operations), and every combine step reads its twiddle factors
// in the order it uses them from a table of its own, copied once from the 10000-entry table (the
// 4000-point one from a 4000-entry table). Each part of a result is the same sum of the same products
// as in the textbook form, so the two forms give the same bits.
#include <cmath>
#include <numbers>
#include <vector>

#include "waveform/fft/FftKernels.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KX_FFT_SSE2 1
#endif

namespace kx {

namespace {

// Complex values of the scratch area used by the stages (see FftKernels.h).
constexpr int kBlocks2000 = 0;     // the 2000-point partial transforms of a 4000- or 10000-point block
constexpr int kBlocks500 = 10001;  // the 500-point partial transforms inside a 1000- or 2000-point one
constexpr int kBlocks100 = 12049;  // the five 100-point partial transforms inside a 500-point one
constexpr int kBlocks20 = 12561;   // the five 20-point partial transforms inside a 100-point one

// ---- complex values ----

#ifdef KX_FFT_SSE2
struct Cx {
    __m128d v;  // (re, im)
};
inline Cx Load(const FftComplex* p) {
    return {_mm_loadu_pd(&p->re)};
}
inline void Store(FftComplex* p, Cx a) {
    _mm_storeu_pd(&p->re, a.v);
}
inline Cx Make(double re, double im) {
    return {_mm_set_pd(im, re)};
}
inline Cx operator+(Cx a, Cx b) {
    return {_mm_add_pd(a.v, b.v)};
}
inline Cx operator-(Cx a, Cx b) {
    return {_mm_sub_pd(a.v, b.v)};
}
// k a, both parts.
inline Cx Scale(double k, Cx a) {
    return {_mm_mul_pd(_mm_set1_pd(k), a.v)};
}
// (re, -im).
inline Cx Conj(Cx a) {
    return {_mm_xor_pd(a.v, _mm_set_pd(-0.0, 0.0))};
}
// -i a = (im, -re).
inline Cx TimesMinusI(Cx a) {
    return {_mm_xor_pd(_mm_shuffle_pd(a.v, a.v, 1), _mm_set_pd(-0.0, 0.0))};
}
// v W with the table's pair (cos, cos), (sin, -sin): (re cos + im sin, im cos - re sin).
inline Cx Twiddle(Cx v, const FftComplex* w) {
    const __m128d a = _mm_mul_pd(v.v, _mm_loadu_pd(&w[0].re));
    const __m128d b = _mm_mul_pd(_mm_shuffle_pd(v.v, v.v, 1), _mm_loadu_pd(&w[1].re));
    return {_mm_add_pd(a, b)};
}
#else
struct Cx {
    double re, im;
};
inline Cx Load(const FftComplex* p) {
    return {p->re, p->im};
}
inline void Store(FftComplex* p, Cx a) {
    *p = {a.re, a.im};
}
inline Cx Make(double re, double im) {
    return {re, im};
}
inline Cx operator+(Cx a, Cx b) {
    return {a.re + b.re, a.im + b.im};
}
inline Cx operator-(Cx a, Cx b) {
    return {a.re - b.re, a.im - b.im};
}
inline Cx Scale(double k, Cx a) {
    return {k * a.re, k * a.im};
}
inline Cx Conj(Cx a) {
    return {a.re, -a.im};
}
inline Cx TimesMinusI(Cx a) {
    return {a.im, -a.re};
}
inline Cx Twiddle(Cx v, const FftComplex* w) {
    return {v.re * w[0].re + v.im * w[1].re, v.im * w[0].im + v.re * w[1].im};
}
#endif

// ---- twiddle tables ----

std::vector<FftComplex> MakeTwiddles(int n) {
    std::vector<FftComplex> table(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double angle = 2.0 * std::numbers::pi * k / n;
        table[static_cast<std::size_t>(k)] = {std::cos(angle), std::sin(angle)};
    }
    return table;
}

const std::vector<FftComplex>& Twiddles10000() {
    static const std::vector<FftComplex> table = MakeTwiddles(kFftTwiddleCount);
    return table;
}

// The twiddle factors of one combine step in the order it reads them: for each line group
// g = 0 .. M / 2, the factors W^(r g) of r = 1 .. R - 1, each as the pair (cos, cos), (sin, -sin).
// W^a is entry a x stride of the source table.
std::vector<FftComplex> StepTwiddles(const std::vector<FftComplex>& source, int r, int m, int stride) {
    std::vector<FftComplex> table;
    table.reserve(static_cast<std::size_t>((m / 2 + 1) * (r - 1) * 2));
    for (int g = 0; g <= m / 2; ++g)
        for (int i = 1; i < r; ++i) {
            const FftComplex w = source[static_cast<std::size_t>(i * g * stride)];
            table.push_back({w.re, w.re});
            table.push_back({w.im, -w.im});
        }
    return table;
}

struct StepTables {
    std::vector<FftComplex> r4m5, r5m20, r5m100, r4m500, r2m500, r2m2000, r5m2000;
    StepTables() {
        const std::vector<FftComplex>& t = Twiddles10000();
        // W^a of 4000 points falls between entries of the 10000-entry table (on entry 2.5 a).
        const std::vector<FftComplex> t4000 = MakeTwiddles(4000);
        r4m5 = StepTwiddles(t, 4, 5, 500);
        r5m20 = StepTwiddles(t, 5, 20, 100);
        r5m100 = StepTwiddles(t, 5, 100, 20);
        r4m500 = StepTwiddles(t, 4, 500, 5);
        r2m500 = StepTwiddles(t, 2, 500, 10);
        r2m2000 = StepTwiddles(t4000, 2, 2000, 1);
        r5m2000 = StepTwiddles(t, 5, 2000, 1);
    }
};

const StepTables& Steps() {
    static const StepTables tables;
    return tables;
}

// ---- the steps ----

// One radix-R transform of the R products of a line group (R = 2, 4, 5).
template <int R>
inline void SmallDft(const Cx* t, Cx* z);

template <>
inline void SmallDft<2>(const Cx* t, Cx* z) {
    z[0] = t[0] + t[1];
    z[1] = t[0] - t[1];
}

template <>
inline void SmallDft<4>(const Cx* t, Cx* z) {
    const Cx a = t[0] + t[2];
    const Cx b = t[0] - t[2];
    const Cx c = t[1] + t[3];
    const Cx d = TimesMinusI(t[1] - t[3]);
    z[0] = a + c;
    z[1] = b + d;
    z[2] = a - c;
    z[3] = b - d;
}

template <>
inline void SmallDft<5>(const Cx* t, Cx* z) {
    constexpr double kC1 = 0.30901699437494745;  // cos(2 pi / 5)
    constexpr double kC2 = -0.8090169943749475;  // cos(4 pi / 5)
    constexpr double kS1 = 0.9510565162951535;   // sin(2 pi / 5)
    constexpr double kS2 = 0.5877852522924731;   // sin(4 pi / 5)
    const Cx a1 = t[1] + t[4];
    const Cx b1 = t[1] - t[4];
    const Cx a2 = t[2] + t[3];
    const Cx b2 = t[2] - t[3];
    const Cx p1 = t[0] + Scale(kC1, a1) + Scale(kC2, a2);
    const Cx p2 = t[0] + Scale(kC2, a1) + Scale(kC1, a2);
    // -i q for q = s1 b1 + s2 b2 (lines 1 and 4) and q = s2 b1 - s1 b2 (lines 2 and 3).
    const Cx q1 = TimesMinusI(Scale(kS1, b1) + Scale(kS2, b2));
    const Cx q2 = TimesMinusI(Scale(kS2, b1) - Scale(kS1, b2));
    z[0] = t[0] + a1 + a2;
    z[1] = p1 + q1;
    z[4] = p1 - q1;
    z[2] = p2 + q2;
    z[3] = p2 - q2;
}

// The line group g of a combine step: the R products Y_r[g] W^(r g) and their radix-R transform.
template <int R>
inline void Group(const FftComplex* __restrict y, int m, int g, const FftComplex* __restrict w, Cx* z) {
    Cx t[R];
    t[0] = Load(y + g);
    for (int r = 1; r < R; ++r) t[r] = Twiddle(Load(y + r * m + g), w + 2 * (r - 1));
    SmallDft<R>(t, z);
}

// The combine step: X[k] = sum over r of Y_r[k mod M] W^(r k), W = e^(-2 pi i / N), from R partial
// transforms of length M lying one after another in y, for k = 0 .. last; X[0] is the sum of the
// partial X[0]. The lines are taken in groups of equal k mod M: with W^(r k) = W^(r (k mod M))
// e^(-2 pi i r j / R) for k = k mod M + j M, the R products Y_r W^(r (k mod M)) of a group are
// formed once and a radix-R transform of them gives the group's R lines. The partial transforms of a
// real block are conjugate-symmetric, so the group M - g gives the conjugates of group g in reverse
// order, and only g = 0 .. M / 2 are formed. Of groups 0 < g < M / 2, lines j = 0 .. kDirect - 1 and
// mirrored lines j = 0 .. kMirrored - 1 are at most last (R of each for a whole transform).
template <int R, int kDirect, int kMirrored>
void Combine(const FftComplex* __restrict y, int m, const std::vector<FftComplex>& table,
             FftComplex* __restrict out, int last) {
    const FftComplex* w = table.data();
    constexpr int kStep = 2 * (R - 1);
    Cx z[R];
    // Group 0: its own mirror, and on the last step more of its lines are below the end.
    Group<R>(y, m, 0, w, z);
    for (int j = 0; j < R; ++j)
        if (j * m <= last) Store(out + j * m, z[j]);
    const int half = (m - 1) / 2;  // the groups with a partner of their own
    for (int g = 1; g <= half; ++g) {
        Group<R>(y, m, g, w + kStep * g, z);
        for (int j = 0; j < kDirect; ++j) Store(out + g + j * m, z[j]);
        for (int j = 0; j < kMirrored; ++j) Store(out + (m - g) + j * m, Conj(z[R - 1 - j]));
    }
    if (m % 2 == 0) {
        // Group M / 2 is its own partner.
        const int g = m / 2;
        Group<R>(y, m, g, w + kStep * g, z);
        for (int j = 0; j < R; ++j)
            if (g + j * m <= last) Store(out + g + j * m, z[j]);
    }
}

// 5-point transform of real inputs (Winograd form), lines 0 .. 2 (lines 3 and 4 are the conjugates
// of 2 and 1).
inline void Dft5(const double* x, Cx* out) {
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
    out[0] = Make(x0, 0.0);
    out[1] = Make(s1, i1);
    out[2] = Make(s2, i2);
}

// The 20-point stage in registers: four 5-point transforms, then the radix-4 step over groups
// 0 .. 2 (M = 5, odd: every group but 0 has a partner).
inline void Dft20(const double* input, FftComplex* output, const FftComplex* w) {
    Cx y[4][3];
    for (int r = 0; r < 4; ++r) Dft5(input + 5 * r, y[r]);
    Cx z[4];
    for (int g = 0; g < 3; ++g) {
        const FftComplex* wg = w + 6 * g;
        const Cx t[4] = {y[0][g], Twiddle(y[1][g], wg), Twiddle(y[2][g], wg + 2), Twiddle(y[3][g], wg + 4)};
        SmallDft<4>(t, z);
        for (int j = 0; j < 4; ++j) Store(output + g + 5 * j, z[j]);
        if (g == 0) continue;
        for (int j = 0; j < 4; ++j) Store(output + (5 - g) + 5 * j, Conj(z[3 - j]));
    }
}

void Dft100(const double* input, FftComplex* output, FftComplex* scratch, const StepTables& steps) {
    FftComplex* parts = scratch + kBlocks20;
    for (int j = 0; j < 5; ++j) Dft20(input + 20 * j, parts + 20 * j, steps.r4m5.data());
    Combine<5, 5, 5>(parts, 20, steps.r5m20, output, 99);
}

void Dft500(const double* input, FftComplex* output, FftComplex* scratch, const StepTables& steps) {
    FftComplex* parts = scratch + kBlocks100;
    for (int b = 0; b < 5; ++b) Dft100(input + 100 * b, parts + 100 * b, scratch, steps);
    Combine<5, 5, 5>(parts, 100, steps.r5m100, output, 499);
}

void Dft2000(const double* input, FftComplex* output, FftComplex* scratch, const StepTables& steps) {
    FftComplex* parts = scratch + kBlocks500;
    for (int b = 0; b < 4; ++b) Dft500(input + 500 * b, parts + 500 * b, scratch, steps);
    Combine<4, 4, 4>(parts, 500, steps.r4m500, output, 1999);
}

}  // namespace

const FftComplex* FftTwiddleTable() noexcept {
    return Twiddles10000().data();
}

void FftDft20(const double* input, FftComplex* output) noexcept {
    Dft20(input, output, Steps().r4m5.data());
}

void FftDft500(const double* input, FftComplex* output, FftComplex* scratch) noexcept {
    Dft500(input, output, scratch, Steps());
}

void FftDft2000(const double* input, FftComplex* output, FftComplex* scratch) noexcept {
    Dft2000(input, output, scratch, Steps());
}

bool FftTransform(const double* input, FftComplex* output, int32_t pointsCode, FftComplex* scratch) noexcept {
    if (pointsCode < 0 || pointsCode > 4) return false;
    const StepTables& steps = Steps();
    switch (pointsCode) {
        case 0:
            Dft500(input, output, scratch, steps);
            break;
        case 1: {
            FftComplex* parts = scratch + kBlocks500;
            Dft500(input, parts, scratch, steps);
            Dft500(input + 500, parts + 500, scratch, steps);
            // Lines 0 .. 500: of the groups g > 0 line g and the mirror 500 - g.
            Combine<2, 1, 1>(parts, 500, steps.r2m500, output, 500);
            break;
        }
        case 2:
            Dft2000(input, output, scratch, steps);
            break;
        case 3: {
            FftComplex* parts = scratch + kBlocks2000;
            for (int b = 0; b < 2; ++b) Dft2000(input + 2000 * b, parts + 2000 * b, scratch, steps);
            Combine<2, 1, 1>(parts, 2000, steps.r2m2000, output, 2000);
            break;
        }
        default: {
            FftComplex* parts = scratch + kBlocks2000;
            for (int b = 0; b < 5; ++b) Dft2000(input + 2000 * b, parts + 2000 * b, scratch, steps);
            // Lines 0 .. 5000: of the groups g > 0 lines g, g + 2000, g + 4000 and the mirrors
            // 2000 - g, 4000 - g.
            Combine<5, 3, 2>(parts, 2000, steps.r5m2000, output, 5000);
            break;
        }
    }
    return true;
}

}  // namespace kx
