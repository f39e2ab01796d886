// The mixed-radix transform: 20-point transforms of real inputs, then combine steps of radix 5, 5,
// 4 and 2 up to the block length. Each partial transform is written out so that the next step reads
// it directly, and only as far as that step reads it: a real block's partial transforms are
// conjugate-symmetric, so a step reads lines 0 .. M / 2 of each and a step writes its lines
// 0 .. N / 2 (all of them for the stage functions the tests check on their own).
//
// The arithmetic works on whole complex values (one SSE2 register each where the target has SSE2,
// else a pair of doubles with the same operations); the 20-point transforms work on pairs of rows.
// Every combine step reads its twiddle factors in the order it uses them from an aligned table of
// its own, copied once from the 10000-entry table (the 4000-point one from a 4000-entry table).
#include <array>
#include <cmath>
#include <cstddef>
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

// Half of a twiddle factor as a step reads it: (cos, cos) or (sin, -sin). Aligned, so that the
// multiplications read it straight from the table.
struct alignas(16) TwiddleHalf {
    double lo;
    double hi;
};

// ---- complex values and pairs of doubles ----

#ifdef KX_FFT_SSE2
struct Cx {
    __m128d v;  // (re, im), or (lo, hi) of a pair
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
// (*lo, *hi).
inline Cx LoadPair(const double* lo, const double* hi) {
    return {_mm_loadh_pd(_mm_load_sd(lo), hi)};
}
inline double Lo(Cx a) {
    return _mm_cvtsd_f64(a.v);
}
inline double Hi(Cx a) {
    return _mm_cvtsd_f64(_mm_unpackhi_pd(a.v, a.v));
}
// (a.lo, b.lo) and (a.hi, b.hi).
inline Cx LoLanes(Cx a, Cx b) {
    return {_mm_unpacklo_pd(a.v, b.v)};
}
inline Cx HiLanes(Cx a, Cx b) {
    return {_mm_unpackhi_pd(a.v, b.v)};
}
inline Cx Swap(Cx a) {
    return {_mm_shuffle_pd(a.v, a.v, 1)};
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
// (lo a.lo, hi a.hi).
inline Cx ScaleLanes(double lo, double hi, Cx a) {
    return {_mm_mul_pd(_mm_set_pd(hi, lo), a.v)};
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
inline Cx Twiddle(Cx v, const TwiddleHalf* w) {
    const __m128d a = _mm_mul_pd(v.v, _mm_load_pd(&w[0].lo));
    const __m128d b = _mm_mul_pd(_mm_shuffle_pd(v.v, v.v, 1), _mm_load_pd(&w[1].lo));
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
inline Cx LoadPair(const double* lo, const double* hi) {
    return {*lo, *hi};
}
inline double Lo(Cx a) {
    return a.re;
}
inline double Hi(Cx a) {
    return a.im;
}
inline Cx LoLanes(Cx a, Cx b) {
    return {a.re, b.re};
}
inline Cx HiLanes(Cx a, Cx b) {
    return {a.im, b.im};
}
inline Cx Swap(Cx a) {
    return {a.im, a.re};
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
inline Cx ScaleLanes(double lo, double hi, Cx a) {
    return {lo * a.re, hi * a.im};
}
inline Cx Conj(Cx a) {
    return {a.re, -a.im};
}
inline Cx TimesMinusI(Cx a) {
    return {a.im, -a.re};
}
inline Cx Twiddle(Cx v, const TwiddleHalf* w) {
    return {v.re * w[0].lo + v.im * w[1].lo, v.im * w[0].hi + v.re * w[1].hi};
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
template <int R, int M>
using StepTable = std::array<TwiddleHalf, static_cast<std::size_t>((M / 2 + 1) * (R - 1) * 2)>;

template <int R, int M>
void FillStep(StepTable<R, M>& table, const std::vector<FftComplex>& source, int stride) {
    std::size_t at = 0;
    for (int g = 0; g <= M / 2; ++g)
        for (int i = 1; i < R; ++i) {
            const FftComplex w = source[static_cast<std::size_t>(i * g * stride)];
            table[at++] = {w.re, w.re};
            table[at++] = {w.im, -w.im};
        }
}

struct StepTables {
    StepTable<4, 5> r4m5;
    StepTable<5, 20> r5m20;
    StepTable<5, 100> r5m100;
    StepTable<4, 500> r4m500;
    StepTable<2, 500> r2m500;
    StepTable<2, 2000> r2m2000;
    StepTable<5, 2000> r5m2000;
    StepTables() {
        const std::vector<FftComplex>& t = Twiddles10000();
        // W^a of 4000 points falls between entries of the 10000-entry table (on entry 2.5 a).
        const std::vector<FftComplex> t4000 = MakeTwiddles(4000);
        FillStep<4, 5>(r4m5, t, 500);
        FillStep<5, 20>(r5m20, t, 100);
        FillStep<5, 100>(r5m100, t, 20);
        FillStep<4, 500>(r4m500, t, 5);
        FillStep<2, 500>(r2m500, t, 10);
        FillStep<2, 2000>(r2m2000, t4000, 1);
        FillStep<5, 2000>(r5m2000, t, 1);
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
    // -i q for q = s1 b1 + s2 b2 (lines 1 and 4) and q = s2 b1 - s1 b2 (lines 2 and 3), as
    // (im, -re) of the swapped b1 and b2.
    const Cx sb1 = Swap(b1);
    const Cx sb2 = Swap(b2);
    const Cx q1 = ScaleLanes(kS1, -kS1, sb1) + ScaleLanes(kS2, -kS2, sb2);
    const Cx q2 = ScaleLanes(kS2, -kS2, sb1) - ScaleLanes(kS1, -kS1, sb2);
    z[0] = t[0] + a1 + a2;
    z[1] = p1 + q1;
    z[4] = p1 - q1;
    z[2] = p2 + q2;
    z[3] = p2 - q2;
}

// The line group g of a combine step: the R products Y_r[g] W^(r g) and their radix-R transform.
template <int R, int M>
inline void Group(const FftComplex* __restrict y, int g, const TwiddleHalf* __restrict w, Cx* z) {
    Cx t[R];
    t[0] = Load(y + g);
    for (int r = 1; r < R; ++r) t[r] = Twiddle(Load(y + r * M + g), w + 2 * (r - 1));
    SmallDft<R>(t, z);
}

// The combine step: X[k] = sum over r of Y_r[k mod M] W^(r k), W = e^(-2 pi i / N), from R partial
// transforms of length M lying one after another in y (lines 0 .. M / 2 of each are read), for
// k = 0 .. kLast. The lines are taken in groups of equal k mod M: with W^(r k) = W^(r (k mod M))
// e^(-2 pi i r j / R) for k = k mod M + j M, the R products Y_r W^(r (k mod M)) of a group are
// formed once and a radix-R transform of them gives the group's R lines. The partial transforms of a
// real block are conjugate-symmetric, so the group M - g gives the conjugates of group g in reverse
// order, and only g = 0 .. M / 2 are formed. Of groups 0 < g < M / 2, lines j = 0 .. kDirect - 1 and
// mirrored lines j = 0 .. kMirrored - 1 are at most kLast.
template <int R, int M, int kLast>
void Combine(const FftComplex* __restrict y, const TwiddleHalf* __restrict w, FftComplex* __restrict out) {
    constexpr int kHalf = (M - 1) / 2;  // the groups with a partner of their own
    constexpr int kDirect = [] {
        int j = 0;
        while (j < R && kHalf + j * M <= kLast) ++j;
        return j;
    }();
    constexpr int kMirrored = [] {
        int j = 0;
        while (j < R && (M - 1) + j * M <= kLast) ++j;
        return j;
    }();
    // Every group writes the same lines: none of the others reaches kLast.
    static_assert(kDirect == R || 1 + kDirect * M > kLast);
    static_assert(kMirrored == R || (M - kHalf) + kMirrored * M > kLast);
    constexpr int kStep = 2 * (R - 1);
    Cx z[R];
    // Group 0: its own mirror, and more of its lines may be below the end.
    Group<R, M>(y, 0, w, z);
    for (int j = 0; j < R; ++j)
        if (j * M <= kLast) Store(out + j * M, z[j]);
    for (int g = 1; g <= kHalf; ++g) {
        Group<R, M>(y, g, w + kStep * g, z);
        for (int j = 0; j < kDirect; ++j) Store(out + g + j * M, z[j]);
        for (int j = 0; j < kMirrored; ++j) Store(out + (M - g) + j * M, Conj(z[R - 1 - j]));
    }
    if constexpr (M % 2 == 0) {
        // Group M / 2 is its own partner.
        constexpr int g = M / 2;
        Group<R, M>(y, g, w + kStep * g, z);
        for (int j = 0; j < R; ++j)
            if (g + j * M <= kLast) Store(out + g + j * M, z[j]);
    }
}

// 5-point transforms of real inputs (Winograd form) of two rows at once, a row in each lane of
// x[i] (sample i of the row): lines 0 .. 2 as x0 (real) and (s1, i1), (s2, i2); lines 3 and 4 are
// the conjugates of 2 and 1.
struct Dft5Pair {
    Cx x0, s1, i1, s2, i2;
};

inline Dft5Pair Dft5(const Cx* x) {
    constexpr double kC1 = 0.5590169943749475;   // sqrt(5) / 4
    constexpr double kC2 = -0.5877852522924731;  // -sin(2 pi / 10)
    constexpr double kC3 = -0.3632712640026804;  // sin(2 pi / 10) - sin(2 pi / 5)
    constexpr double kC4 = 1.5388417685876266;   // sin(2 pi / 10) + sin(2 pi / 5)
    const Cx t1 = x[2] + x[3];
    const Cx t2 = x[2] - x[3];
    const Cx t3 = x[1] + x[4];
    const Cx t4 = x[1] - x[4];
    const Cx t5 = t1 + t3;
    Dft5Pair out;
    out.x0 = x[0] + t5;
    const Cx m1 = out.x0 - Scale(1.25, t5);
    const Cx m2 = Scale(kC1, t3 - t1);
    out.s1 = m1 + m2;
    out.s2 = m1 - m2;
    const Cx m3 = Scale(kC2, t2 + t4);
    out.i1 = Scale(kC3, t4) + m3;
    out.i2 = Scale(kC4, t2) + m3;
    return out;
}

// The 20-point transform of real inputs in registers, lines 0 .. 10: the four 5-point transforms of
// rows 5 r .. 5 r + 4 (in pairs), then the radix-4 step over groups 0 .. 2 (M = 5, odd: every group
// but 0 has a partner; of group g lines g and g + 5, of its mirror lines 5 - g and 10 - g).
inline void Dft20(const double* input, FftComplex* output, const TwiddleHalf* w) {
    Dft5Pair rows[2];  // rows 0 and 1, rows 2 and 3
    for (int p = 0; p < 2; ++p) {
        const double* a = input + 10 * p;
        const Cx x[5] = {LoadPair(a, a + 5), LoadPair(a + 1, a + 6), LoadPair(a + 2, a + 7),
                         LoadPair(a + 3, a + 8), LoadPair(a + 4, a + 9)};
        rows[p] = Dft5(x);
    }
    // Group 0, all real: a = y0 + y2, c = y1 + y3, b = y0 - y2, d = y1 - y3; lines 0 and 10 are
    // a + c and a - c, line 5 is b - i d.
    const Cx sum = rows[0].x0 + rows[1].x0;   // (a, c)
    const Cx diff = rows[0].x0 - rows[1].x0;  // (b, d)
    Store(output, Make(Lo(sum) + Hi(sum), 0.0));
    Store(output + 10, Make(Lo(sum) - Hi(sum), 0.0));
    Store(output + 5, Conj(diff));
    // Groups 1 and 2.
    const Cx y1[4] = {LoLanes(rows[0].s1, rows[0].i1), HiLanes(rows[0].s1, rows[0].i1),
                      LoLanes(rows[1].s1, rows[1].i1), HiLanes(rows[1].s1, rows[1].i1)};
    const Cx y2[4] = {LoLanes(rows[0].s2, rows[0].i2), HiLanes(rows[0].s2, rows[0].i2),
                      LoLanes(rows[1].s2, rows[1].i2), HiLanes(rows[1].s2, rows[1].i2)};
    const Cx* groups[2] = {y1, y2};
    for (int g = 1; g <= 2; ++g) {
        const Cx* y = groups[g - 1];
        const TwiddleHalf* wg = w + 6 * g;
        const Cx t[4] = {y[0], Twiddle(y[1], wg), Twiddle(y[2], wg + 2), Twiddle(y[3], wg + 4)};
        Cx z[4];
        SmallDft<4>(t, z);
        Store(output + g, z[0]);
        Store(output + g + 5, z[1]);
        Store(output + (5 - g), Conj(z[3]));
        Store(output + (10 - g), Conj(z[2]));
    }
}

// Lines 0 .. 50 of a 100-point block.
void Dft100(const double* input, FftComplex* output, FftComplex* scratch, const StepTables& steps) {
    FftComplex* parts = scratch + kBlocks20;
    for (int j = 0; j < 5; ++j) Dft20(input + 20 * j, parts + 20 * j, steps.r4m5.data());
    Combine<5, 20, 50>(parts, steps.r5m20.data(), output);
}

// Lines 0 .. kLast of a 500-point block.
template <int kLast>
void Dft500(const double* input, FftComplex* output, FftComplex* scratch, const StepTables& steps) {
    FftComplex* parts = scratch + kBlocks100;
    for (int b = 0; b < 5; ++b) Dft100(input + 100 * b, parts + 100 * b, scratch, steps);
    Combine<5, 100, kLast>(parts, steps.r5m100.data(), output);
}

// Lines 0 .. kLast of a 2000-point block.
template <int kLast>
void Dft2000(const double* input, FftComplex* output, FftComplex* scratch, const StepTables& steps) {
    FftComplex* parts = scratch + kBlocks500;
    for (int b = 0; b < 4; ++b) Dft500<250>(input + 500 * b, parts + 500 * b, scratch, steps);
    Combine<4, 500, kLast>(parts, steps.r4m500.data(), output);
}

}  // namespace

const FftComplex* FftTwiddleTable() noexcept {
    return Twiddles10000().data();
}

void FftDft20(const double* input, FftComplex* output) noexcept {
    Dft20(input, output, Steps().r4m5.data());
    for (int k = 11; k < 20; ++k) output[k] = {output[20 - k].re, -output[20 - k].im};
}

void FftDft500(const double* input, FftComplex* output, FftComplex* scratch) noexcept {
    Dft500<499>(input, output, scratch, Steps());
}

void FftDft2000(const double* input, FftComplex* output, FftComplex* scratch) noexcept {
    Dft2000<1999>(input, output, scratch, Steps());
}

bool FftTransform(const double* input, FftComplex* output, int32_t pointsCode, FftComplex* scratch) noexcept {
    if (pointsCode < 0 || pointsCode > 4) return false;
    const StepTables& steps = Steps();
    switch (pointsCode) {
        case 0:
            Dft500<250>(input, output, scratch, steps);
            break;
        case 1: {
            FftComplex* parts = scratch + kBlocks500;
            Dft500<250>(input, parts, scratch, steps);
            Dft500<250>(input + 500, parts + 500, scratch, steps);
            Combine<2, 500, 500>(parts, steps.r2m500.data(), output);
            break;
        }
        case 2:
            Dft2000<1000>(input, output, scratch, steps);
            break;
        case 3: {
            FftComplex* parts = scratch + kBlocks2000;
            for (int b = 0; b < 2; ++b) Dft2000<1000>(input + 2000 * b, parts + 2000 * b, scratch, steps);
            Combine<2, 2000, 2000>(parts, steps.r2m2000.data(), output);
            break;
        }
        default: {
            FftComplex* parts = scratch + kBlocks2000;
            for (int b = 0; b < 5; ++b) Dft2000<1000>(input + 2000 * b, parts + 2000 * b, scratch, steps);
            Combine<5, 2000, 5000>(parts, steps.r5m2000.data(), output);
            break;
        }
    }
    return true;
}

}  // namespace kx
