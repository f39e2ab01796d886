// The mixed-radix transform: 20-point transforms of real inputs, then combine steps of radix 5, 5,
// 4 and 2 up to the block length (the stages in FftStages.inl). Each partial transform is written
// out so that the next step reads it directly, and only as far as that step reads it: a real block's
// partial transforms are conjugate-symmetric, so a step reads lines 0 .. M / 2 of each and a step
// writes its lines 0 .. N / 2 (all of them for the stage functions the tests check on their own).
//
// The arithmetic works on whole complex values (one SSE2 register each where the target has SSE2,
// else a pair of doubles with the same operations); the 20-point transforms work on pairs of rows.
// On 64-bit builds outside Windows (whose compilers keep 32-byte stack alignment) the stages are
// built a second time for AVX, taken where the processor has it: the combine steps then take two
// line groups per 256-bit value. Every combine step reads its twiddle factors in the order it uses
// them from an aligned table of its own, copied once from the 10000-entry table (the 4000-point one
// from a 4000-entry table).
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "waveform/fft/FftKernels.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KX_FFT_SSE2 1
#if defined(__x86_64__) && !defined(_WIN32) && (defined(__clang__) || defined(__GNUC__))
#include <immintrin.h>
#define KX_FFT_AVX 1
#endif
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
// W^a is entry a x stride of the source table. For the AVX stages also the same for each pair of
// groups g, g + 1 (g = 1, 3, .. below (M - 1) / 2), the two groups' halves side by side.
#ifdef KX_FFT_AVX
struct alignas(32) TwiddleQuad {
    TwiddleHalf first;
    TwiddleHalf second;
};
#endif

template <int R, int M>
struct Step {
    static constexpr int kHalves = 2 * (R - 1);
    std::array<TwiddleHalf, static_cast<std::size_t>((M / 2 + 1) * kHalves)> narrow;
#ifdef KX_FFT_AVX
    std::array<TwiddleQuad, static_cast<std::size_t>((M - 1) / 2 / 2 * kHalves)> wide;
#endif
    Step(const std::vector<FftComplex>& source, int stride) {
        std::size_t at = 0;
        for (int g = 0; g <= M / 2; ++g)
            for (int i = 1; i < R; ++i) {
                const FftComplex w = source[static_cast<std::size_t>(i * g * stride)];
                narrow[at++] = {w.re, w.re};
                narrow[at++] = {w.im, -w.im};
            }
#ifdef KX_FFT_AVX
        for (std::size_t p = 0; p < wide.size() / kHalves; ++p)
            for (std::size_t e = 0; e < kHalves; ++e)
                wide[p * kHalves + e] = {narrow[(2 * p + 1) * kHalves + e],
                                         narrow[(2 * p + 2) * kHalves + e]};
#endif
    }
};

struct StepTables {
    // W^a of 4000 points falls between entries of the 10000-entry table (on entry 2.5 a).
    std::vector<FftComplex> t4000 = MakeTwiddles(4000);
    Step<4, 5> r4m5{Twiddles10000(), 500};
    Step<5, 20> r5m20{Twiddles10000(), 100};
    Step<5, 100> r5m100{Twiddles10000(), 20};
    Step<4, 500> r4m500{Twiddles10000(), 5};
    Step<2, 500> r2m500{Twiddles10000(), 10};
    Step<2, 2000> r2m2000{t4000, 1};
    Step<5, 2000> r5m2000{Twiddles10000(), 1};
};

const StepTables& Steps() {
    static const StepTables tables;
    return tables;
}

// ---- the stages, for each instruction set ----

namespace narrow {
#include "waveform/fft/FftStages.inl"
}  // namespace narrow

#ifdef KX_FFT_AVX
#if defined(__clang__)
#pragma clang attribute push(__attribute__((target("avx"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx")
#endif

// Two complex values, lines g and g + 1 of a step: (re, im, re, im).
struct Cx2 {
    __m256d v;
};
inline Cx2 Load2(const FftComplex* p) {
    return {_mm256_loadu_pd(&p->re)};
}
inline void Store2(FftComplex* p, Cx2 a) {
    _mm256_storeu_pd(&p->re, a.v);
}
// The second value at p[0], the first at p[1].
inline void Store2Reversed(FftComplex* p, Cx2 a) {
    _mm256_storeu_pd(&p->re, _mm256_permute2f128_pd(a.v, a.v, 1));
}
inline Cx2 Swap(Cx2 a) {
    return {_mm256_permute_pd(a.v, 5)};
}
inline Cx2 operator+(Cx2 a, Cx2 b) {
    return {_mm256_add_pd(a.v, b.v)};
}
inline Cx2 operator-(Cx2 a, Cx2 b) {
    return {_mm256_sub_pd(a.v, b.v)};
}
inline Cx2 Scale(double k, Cx2 a) {
    return {_mm256_mul_pd(_mm256_set1_pd(k), a.v)};
}
inline Cx2 ScaleLanes(double lo, double hi, Cx2 a) {
    return {_mm256_mul_pd(_mm256_set_pd(hi, lo, hi, lo), a.v)};
}
inline Cx2 Conj(Cx2 a) {
    return {_mm256_xor_pd(a.v, _mm256_set_pd(-0.0, 0.0, -0.0, 0.0))};
}
inline Cx2 TimesMinusI(Cx2 a) {
    return {_mm256_xor_pd(_mm256_permute_pd(a.v, 5), _mm256_set_pd(-0.0, 0.0, -0.0, 0.0))};
}
inline Cx2 Twiddle(Cx2 v, const TwiddleQuad* w) {
    const __m256d a = _mm256_mul_pd(v.v, _mm256_load_pd(&w[0].first.lo));
    const __m256d b = _mm256_mul_pd(_mm256_permute_pd(v.v, 5), _mm256_load_pd(&w[1].first.lo));
    return {_mm256_add_pd(a, b)};
}

namespace wide {
#define KX_FFT_WIDE 1
#include "waveform/fft/FftStages.inl"
#undef KX_FFT_WIDE
}  // namespace wide

#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif

bool WideAvailable() {
    static const bool available = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    return available;
}
#else
bool WideAvailable() {
    return false;
}
#endif

}  // namespace

const FftComplex* FftTwiddleTable() noexcept {
    return Twiddles10000().data();
}

bool FftWideStagesAvailable() noexcept {
    return WideAvailable();
}

void FftDft20(const double* input, FftComplex* output) noexcept {
    narrow::Dft20(input, output, Steps().r4m5.narrow.data());
    for (int k = 11; k < 20; ++k) output[k] = {output[20 - k].re, -output[20 - k].im};
}

void FftDft500(const double* input, FftComplex* output, FftComplex* scratch) noexcept {
#ifdef KX_FFT_AVX
    if (WideAvailable()) return wide::Stage500(input, output, scratch, Steps());
#endif
    narrow::Stage500(input, output, scratch, Steps());
}

void FftDft2000(const double* input, FftComplex* output, FftComplex* scratch) noexcept {
#ifdef KX_FFT_AVX
    if (WideAvailable()) return wide::Stage2000(input, output, scratch, Steps());
#endif
    narrow::Stage2000(input, output, scratch, Steps());
}

bool FftTransformNarrow(const double* input, FftComplex* output, int32_t pointsCode,
                        FftComplex* scratch) noexcept {
    if (pointsCode < 0 || pointsCode > 4) return false;
    narrow::Transform(input, output, pointsCode, scratch, Steps());
    return true;
}

bool FftTransform(const double* input, FftComplex* output, int32_t pointsCode, FftComplex* scratch) noexcept {
    if (pointsCode < 0 || pointsCode > 4) return false;
#ifdef KX_FFT_AVX
    if (WideAvailable()) {
        wide::Transform(input, output, pointsCode, scratch, Steps());
        return true;
    }
#endif
    narrow::Transform(input, output, pointsCode, scratch, Steps());
    return true;
}

}  // namespace kx
