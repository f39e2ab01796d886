// Numeric ground of the value converters: decimal exponents, the reserved raw
// values, limited linear scaling with the program's rounding rule, the inverse
// scaling, the line through two points and the rescaling of a value pair when a
// channel changes its measuring range.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "vocabulary/Codes.h"

namespace kx {

inline constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
inline constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

// The one conversion from double to int32 wherever a value is truncated: toward
// zero, saturating at the int32 limits, NaN gives 0. (A plain cast of a value
// outside the range is undefined behaviour, and such values come from logger
// replies and files.)
inline int32_t TruncToInt32(double d) noexcept {
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return kInt32Max;
    if (d <= -2147483648.0) return kInt32Min;
    return static_cast<int32_t>(d);
}

inline int64_t TruncToInt64(double d) noexcept {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// Half away from zero, as trunc(d + 0.5) / trunc(d - 0.5); the result stays a
// double so that limits can be applied before narrowing.
inline double RoundHalfAwayFromZero(double d) noexcept {
    return d >= 0.0 ? std::trunc(d + 0.5) : std::trunc(d - 0.5);
}
inline float RoundHalfAwayFromZeroF(float d) noexcept {
    return d >= 0.0f ? std::trunc(d + 0.5f) : std::trunc(d - 0.5f);
}

// The inverse scalings round only from a magnitude of 10; values between -10
// and 10 are left for the caller to truncate.
inline double RoundFromTen(double d) noexcept {
    if (d >= 10.0) return d + 0.5;
    if (d <= -10.0) return d - 0.5;
    return d;
}

// Saturating int32 arithmetic for the exponent shifts.
inline int32_t SaturateInt32(int64_t v) noexcept {
    return v > kInt32Max ? kInt32Max : (v < kInt32Min ? kInt32Min : static_cast<int32_t>(v));
}

// Scaling points in the order x1, x2, y1, y2.
struct ScalingPoints {
    int32_t x1 = 0;
    int32_t x2 = 0;
    int32_t y1 = 0;
    int32_t y2 = 0;
};

}  // namespace kx

// 10^(4-e) for e in -3..7, 0.0 for any other exponent.
double PowerOfTen(int32_t e) noexcept;

int32_t ShiftDecimal(int32_t value, int32_t from, int32_t to) noexcept;
int32_t ShiftDecimalRound(int32_t value, int32_t from) noexcept;
void NormaliseExponent(int32_t& value, int32_t& e) noexcept;

// v x g + o, rounded half away from zero, then limited as the names say.
int32_t ScaleWithLimits(int32_t v, double g, double o) noexcept;
int32_t ScaleClamp100000(int32_t v, double g, double o) noexcept;
int32_t ScaleRound(int32_t v, double g, double o) noexcept;
int32_t ScaleClampCount(int32_t v, double g, double o) noexcept;

// (a - o) / g rounded from magnitude 10; the caller truncates. A gain of 0 (a
// horizontal scaling line) has no inverse: the result is 0.0.
double ScaleToGrid(double a, double g, double o) noexcept;
namespace kx {
// The same line undone for a value typed as it was shown: rounded at every magnitude,
// since below 10 a truncation can miss the shown raw value by a whole step.
double ShownToGrid(double a, double g, double o) noexcept;
}  // namespace kx

int32_t GainOffsetFromPoints(const kx::ScalingPoints& p, double& gain, double h, double& offset) noexcept;

int32_t DecimalExponentOfText(const std::wstring& text, int32_t& e);
int32_t DecimalExponentOfDigits(const std::wstring& text, int32_t& e);

// Pair of raw values in digits of oldRange turned into digits of newRange.
int32_t RescalePairForRange(int32_t oldRange, int32_t newRange, int32_t (&pair)[2], int32_t limit) noexcept;

namespace kx {

// A number as raw digits at exponent e with a range factor: trunc(10^(4-e) x x x factor).
inline int32_t DigitsAt(int32_t e, double x, double factor = 1.0) noexcept {
    return TruncToInt32(PowerOfTen(e) * x * factor);
}

}  // namespace kx
