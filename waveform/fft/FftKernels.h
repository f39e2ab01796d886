#pragma once
// The numeric core of the FFT analysis: the transform of one block of 500 to 10000 samples, the six
// window functions and their correction factors, Parzen smoothing, differentiation and integration
// in the frequency domain, and the per-line operations the analysis step builds its functions from.
// Kernels work on the first L lines of the points code, never allocate and check no lengths: a
// points code outside 0..4 makes every kernel do nothing.
#include <cstdint>

#include "waveform/fft/FftTables.h"

namespace kx {

// ---- transform ----

// Forward DFT without scaling of N samples stored in the digit-reversed order of FftInputOrder.
// Writes output[0 .. N/2], working in the scratch area of kFftScratchSize values. False, and nothing written,
// for a points code outside 0..4. Where the processor has AVX (64-bit builds outside Windows) it runs stages
// built for AVX, which give the same bits.
bool FftTransform(const double* input, FftComplex* output, int32_t pointsCode, FftComplex* scratch) noexcept;
// The same on the stages of the build's baseline instruction set alone, and whether FftTransform
// takes the AVX stages here (the tests check both against their references).
bool FftTransformNarrow(const double* input, FftComplex* output, int32_t pointsCode,
                        FftComplex* scratch) noexcept;
bool FftWideStagesAvailable() noexcept;
// The fixed-size stages: 20, 500 and 2000 real inputs in their stage order to all their lines. The
// 500-point stage works in complex values 12049..12660 of the scratch area, the 2000-point one in
// 10001..12000 and those of the 500-point stage.
void FftDft20(const double* input, FftComplex* output) noexcept;
void FftDft500(const double* input, FftComplex* output, FftComplex* scratch) noexcept;
void FftDft2000(const double* input, FftComplex* output, FftComplex* scratch) noexcept;
// (cos, sin) of 2 pi k / 10000, k = 0..9999.
const FftComplex* FftTwiddleTable() noexcept;

// ---- windows ----

// Coefficient j of the n-point window of a type 0..5; 0.0 for any other type.
double FftWindowCoefficient(int32_t type, int j, int n) noexcept;
struct FftWindowFactors {
    double a = 1.0;  // (N / S1)^2: coherent-gain correction of power lines
    double b = 1.0;  // S1^2 / (N S2): reciprocal of the equivalent noise bandwidth in lines
};
// The factors of the exact N-point window; {1, 1} for the rectangular window and for codes
// outside their tables.
FftWindowFactors FftWindowCorrectionFactors(int32_t type, int32_t pointsCode) noexcept;

// ---- per-line kernels (lines 0 .. L-1) ----

void FftScaleAmplitude(const FftComplex* in, FftComplex* out, int32_t pointsCode) noexcept;
void FftPowerSpectrum(const FftComplex* x, double* out, int32_t pointsCode) noexcept;
void FftMagnitudeSquared(const FftComplex* x, double* out, int32_t pointsCode) noexcept;
void FftWindowCorrection(const double* in, double* out, int32_t pointsCode, int32_t window,
                         int32_t rms) noexcept;
void FftPsd(const double* in, double* out, int32_t pointsCode, int32_t window, int32_t rangeCode) noexcept;
void FftPsdLog(const double* in, double* out, int32_t pointsCode, int32_t window, int32_t rangeCode) noexcept;
void FftPsdAverage(const double* sum, double* out, int32_t pointsCode, int count, int32_t window,
                   int32_t rangeCode, int pass) noexcept;
void FftPhase(const FftComplex* x, double* out, int32_t pointsCode) noexcept;
void FftPhaseAverage(const FftComplex* sum, double* out, int32_t pointsCode, int count, int pass) noexcept;
// out[k] = conj(x[k]) y[k].
void FftCrossSpectrum(const FftComplex* x, const FftComplex* y, FftComplex* out, int32_t pointsCode) noexcept;
void FftMultiply(const double* a, const double* b, double* out, int32_t pointsCode) noexcept;
// Decibels through FftDb10 / FftDb20 (in and out may be the same array).
void FftLog10x10(const double* in, double* out, int32_t pointsCode) noexcept;
void FftLog10x20(const double* in, double* out, int32_t pointsCode) noexcept;
void FftDivideAverage(const double* sum, double* out, int32_t pointsCode, int count, int pass) noexcept;
void FftDivideAverage(const FftComplex* sum, FftComplex* out, int32_t pointsCode, int count,
                      int pass) noexcept;
void FftLog10Average(const double* sum, double* out, int32_t pointsCode, int count, int pass) noexcept;
// avg += (new - avg) / aveCount; nothing for an AveCount below 1.
void FftExpAverage(const double* in, double* avg, int32_t pointsCode, int aveCount) noexcept;
void FftExpAverage(const FftComplex* in, FftComplex* avg, int32_t pointsCode, int aveCount) noexcept;
// Square roots; a negative line (rounding below zero) gives 0.
void FftSqrt(const double* in, double* out, int32_t pointsCode) noexcept;
// Differentiation (1 Dif, 2 DDif) or integration (3 Int, 4 DInt) of a spectrum in place; any other
// mode leaves it.
void FftDiffInt(FftComplex* x, int32_t rangeCode, int32_t mode, int32_t pointsCode) noexcept;
// 2 pi F / (L - 1): the angular frequency of one line.
double FftOmegaStep(int32_t pointsCode, int32_t rangeCode) noexcept;

// Parzen smoothing with bandwidth code u (5 u lines): 0 done (or u = 0), 1 bandwidth narrower than
// allowed, 2 kernel longer than 101 taps (both leave the data). in and out may be the same array;
// the scratch arrays hold kFftParzenScratch values each.
int ParzenSmooth(int u, const double* in, double* out, int32_t pointsCode, double* scratch1, double* scratch2,
                 double rangeFrequency) noexcept;
// The imaginary parts, then (when that returned 0) the real parts, in place.
int ParzenSmoothComplex(int u, FftComplex* data, int32_t pointsCode, double* scratch1, double* scratch2,
                        double rangeFrequency) noexcept;

}  // namespace kx
