#pragma once
// The small tables the FFT analysis shares: block length and line count by points code, the
// frequency of the last line by frequency-range code, inputs per function, the digit-reversed
// order of the transform's input, and the look-ups that refuse codes outside these tables.
#include <cstdint>

namespace kx {

// One complex value: (real, imaginary), laid out as two doubles.
struct FftComplex {
    double re;
    double im;
};
static_assert(sizeof(FftComplex) == 2 * sizeof(double));

inline constexpr int kFftPointsCodes = 5;
inline constexpr int kFftMaxPoints = 10000;
inline constexpr int kFftMaxLines = 4001;
inline constexpr int kFftTraces = 4;
inline constexpr int kFftWindowTypes = 6;
inline constexpr int kFftTwiddleCount = 10000;
// Complex values of the scratch area one transform works in.
inline constexpr int kFftScratchSize = 12689;
// Parzen kernels longer than this are refused; the scratch arrays hold L + 4 K values.
inline constexpr int kFftParzenMaxTaps = 101;
inline constexpr int kFftParzenScratch = kFftMaxLines + 4 * kFftParzenMaxTaps;
// 20 log10(1 / 20 uPa): the sound-pressure reference of decibel kind 2.
inline constexpr double kFftSoundPressureDb = 93.97940009;
inline constexpr double kFftDegreesPerRadian = 57.29577951308238;
// The floor of every decibel value: a line of zero power (or a sum that rounding left a hair below
// zero) shows as this instead of minus infinity or NaN.
inline constexpr double kFftDbFloor = -300.0;
// Reset values of the peak-hold curves.
inline constexpr double kFftPeakMaxReset = -2147483648.0;
inline constexpr double kFftPeakMinReset = 2147483647.0;

enum FftFunction : int32_t {
    kFftYT = 0,
    kFftLinear = 1,
    kFftPower = 2,
    kFftPsd = 3,
    kFftCross = 4,
    kFftTrf = 5,
    kFftCoherence = 6,
    kFftCop = 7,
};
enum FftAxisY : int32_t { kFftAxisLinear = 0, kFftAxisLog = 1, kFftAxisPhase = 2 };
enum FftAveMode : int32_t { kFftAveOff = 0, kFftAveSumMove = 1, kFftAveSum = 2, kFftAveExp = 3 };
enum FftWindowType : int32_t {
    kFftRectangular = 0,
    kFftHanning = 1,
    kFftHamming = 2,
    kFftBlackman = 3,
    kFftFlatTop = 4,
    kFftExponential = 5,
};

bool IsFftPointsCode(int32_t code) noexcept;
// N = 500, 1000, 2000, 4000, 10000 by points code; 0 outside 0..4.
int FftPoints(int32_t code) noexcept;
// L = N / 2.5 + 1 lines; 0 outside 0..4.
int FftLines(int32_t code) noexcept;
// Frequency of line L - 1 in hertz by frequency-range code 1..25; 0 for any other code.
double FftRangeFrequency(int32_t rangeCode) noexcept;
bool IsFftRangeCode(int32_t rangeCode) noexcept;
// Inputs of a function: 2 for Y-T and the two-channel functions, 1 for Linear, Power and PSD;
// 0 outside 0..7.
int FftFunctionInputs(int32_t function) noexcept;
// Where sample n of a block goes in the transform's input (the mixed-radix digit reversal of the
// transform's stages), N entries; nullptr outside 0..4.
const uint16_t* FftInputOrder(int32_t code) noexcept;

// Decibels of a power (10 log10) or an amplitude (20 log10), never below kFftDbFloor; zero,
// negative and NaN inputs give the floor.
double FftDb10(double x) noexcept;
double FftDb20(double x) noexcept;

}  // namespace kx
