/*
 * Maps channel values to pixel rows, and pixel sizes and data extremes to spans, pulse ranges,
 * grid values and label text. Apart from CRowScale, which prepares the factors of one band so that
 * its inline Row can convert many values cheaply, nothing is kept between calls. For a trace the
 * painter turns values into rows first, then passes each pair of rows through ClampSegmentRows and
 * each coordinate through ClampPixel before drawing. Inputs are widened to 64 bits before
 * subtracting or multiplying, because the difference of two raw values can exceed 32 bits.
 */
#include "waveform/WaveGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/util/TextUtil.h"
#include "vocabulary/Codes.h"
#include "vocabulary/NumericMaps.h"

namespace kx {

namespace {

// C++ division cuts toward zero, so a negative quotient with a remainder is moved one down: -1 /
// 40 gives 0 and becomes -1. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

int64_t FloorToGrid(int64_t v) {
    return FloorDiv(v, kGridPitch) * kGridPitch;
}

}  // namespace

// ---------------------------------------------------------------- values and rows

bool CalcEngineering(int32_t decimals, int32_t value, double& out) {
    // On false, out is left untouched, so a caller must test the result before using it.
    if (value == kRawNoValue) return false;
    const std::optional<double> power = DecimalPowerForExponent(std::clamp(decimals, 0, 4));
    if (!power || *power == 0.0) return false;
    out = value / *power;
    return true;
}

bool IsGapValue(int32_t v, int kind) {
    if (v == static_cast<int32_t>(0x80000000u) || v == kRawOver2) return true;
    if (v == kRawNoValue) return true;
    // 32766 is a gap for analog channels only; for a pulse or logic channel it is an ordinary
    // count or bit pattern.
    return kind == kKindAnalog && v == kRawNoValue16;
}

int64_t ValueToRow(int32_t v, int32_t upper, int32_t lower, int top, int bottom) {
    // The range codes are tested before the span, so they get their reserved rows even when upper
    // == lower. For an ordinary value, 50 in a span of 0 to 100 and a band of 100 to 200 gives 200
    // - 50 * 100 / 100 = 150.
    if (IsOverRange(v)) return kOverRangeRow;
    if (IsUnderRange(v)) return kUnderRangeRow;
    if (upper == lower) return bottom;
    const int64_t span = static_cast<int64_t>(upper) - lower;
    const int64_t height = static_cast<int64_t>(bottom) - top;
    return bottom - (static_cast<int64_t>(v) - lower) * height / span;
}

CRowScale::CRowScale(int32_t upper, int32_t lower, int top, int bottom)
    : m_upper(upper), m_lower(lower), m_top(top), m_bottom(bottom) {
    const int64_t span = static_cast<int64_t>(upper) - lower;
    const int64_t height = static_cast<int64_t>(bottom) - top;
    // |v - lower| < 2^33: a band of at most 2^19 rows keeps every product below 2^53.
    if (span == 0 || height > (int64_t{1} << 19) || height < -(int64_t{1} << 19)) return;
    // Negating both span and height leaves the quotient unchanged, and Row's remainder correction
    // relies on m_span being positive. When the constructor returned early, m_fast is still false
    // and Row falls back to ValueToRow.
    m_span = span < 0 ? -span : span;
    m_height = span < 0 ? -height : height;
    m_inverse = 1.0 / static_cast<double>(m_span);
    m_fast = true;
}

void ClampSegmentRows(int64_t& a, int64_t& b, int height) {
    // The comparisons are strict, so the reserved rows themselves pass: (-10000, 50) stays as it
    // is, while (-12000, 50) becomes (0, 50) at height 400. One row outside is enough to clamp
    // both.
    if (a > kUnderRangeRow || a < kOverRangeRow || b > kUnderRangeRow || b < kOverRangeRow) {
        a = std::clamp<int64_t>(a, 0, std::max(height, 0));
        b = std::clamp<int64_t>(b, 0, std::max(height, 0));
    }
}

int32_t ClampPixel(int64_t v) {
    constexpr int64_t kLimit = int64_t{1} << 29;
    return static_cast<int32_t>(std::clamp(v, -kLimit, kLimit));
}

// ---------------------------------------------------------------- spans

int32_t SpanStep(int64_t a, int64_t b) {
    const int64_t d = a > b ? a - b : b - a;
    if (d >= 10000) return 100;
    if (d >= 1000) return 10;
    return 1;
}

// Halves go away from zero on both sides: with step 10, 15 gives 20 and -15 gives -20.
int64_t RoundToStep(int64_t v, int32_t step) {
    if (step <= 1) return v;
    const int64_t half = step / 2;
    if (v >= 0) return (v + half) / step * step;
    return -((-v + half) / step * step);
}

std::pair<int64_t, int64_t> FitSpan(int64_t maximum, int64_t minimum, const stFitSpanInput& in) {
    // Ten percent of the data's range is added at each end. An analog voltage channel with data
    // from 0 to 1000 gets 1100 and -100, whose distance of 1200 selects step 10.
    const int64_t margin = (maximum > minimum ? maximum - minimum : minimum - maximum) * 10 / 100;
    int64_t a = maximum + margin;
    int64_t b = minimum - margin;
    int32_t step = SpanStep(a, b);
    int64_t upper = RoundToStep(a, step);
    int64_t lower = RoundToStep(b, step);
    // A flat signal whose ends round to the same value would give a zero span, which the painter
    // skips.
    if (upper == lower) upper = lower + 1;
    if (upper < lower) std::swap(upper, lower);
    const bool temperature = in.inputType == kInpTemp || in.inputType == kInpDew || in.inputType == kInpATemp;
    if (in.kind == kKindPulse) {
        upper = std::clamp<int64_t>(upper, 0, 500000000);
        lower = std::clamp<int64_t>(lower, 0, 500000000);
    } else if (in.kind == kKindAnalog) {
        const int64_t top = temperature ? (in.tempUnit == 1 ? 24000 : 30000) : 22000;
        const int64_t bottom = temperature ? -2700 : -22000;
        upper = std::clamp(upper, bottom, top);
        lower = std::clamp(lower, bottom, top);
        // The smallest analog half span. Flat data at 5000 arrives here as 5001 and 5000, has its
        // centre at 5000 and leaves as 5100 and 4900.
        const int64_t half = temperature ? 250 : 100;
        const int64_t centre = (upper - lower) / 2 + lower;
        if (upper - centre < half) upper = centre + half;
        if (centre - lower < half) lower = centre - half;
        // Clamping and widening may have changed the distance, so the step is chosen again before
        // the final rounding.
        step = SpanStep(upper, lower);
        upper = RoundToStep(upper, step);
        lower = RoundToStep(lower, step);
    }
    return {upper, lower};
}

// ---------------------------------------------------------------- pulse ranges

int32_t PulseRange(int row) {
    static constexpr int32_t kRanges[kPulseRangeRows] = {5000,
                                                         10000,
                                                         20000,
                                                         50000,
                                                         100000,
                                                         200000,
                                                         500000,
                                                         1000000,
                                                         2000000,
                                                         5000000,
                                                         10000000,
                                                         20000000,
                                                         50000000,
                                                         100000000,
                                                         200000000};
    return kRanges[std::clamp(row, 0, kPulseRangeRows - 1)];
}

int32_t PulseThreshold(int row) {
    // Multiplied in 64 bits, since 200000000 * 95 does not fit in 32. Row 0 gives 4750.
    return static_cast<int32_t>(static_cast<int64_t>(PulseRange(row)) * 95 / 100);
}

stPulseRangeStep StepPulseRange(int64_t count, int32_t current, int row) {
    stPulseRangeStep out;
    out.row = std::clamp(row, 0, kPulseRangeRows - 1);
    out.range = current;
    int64_t limit = static_cast<int64_t>(current * 0.95);
    // A count below a quarter of the span restarts the search at the lowest row. Count 8000 in a
    // span of 100000 goes to row 0, exceeds 4750, then stops at row 1 (threshold 9500) with range
    // 10000.
    if (count < current / 4 && out.row != 0) {
        out.row = 0;
        out.range = PulseRange(0);
        limit = PulseThreshold(0);
        out.changed = true;
    }
    // The search only climbs, and it stops at the last row. Count 60000 at row 3 with span 50000
    // passes 47500 and ends at row 4, range 100000.
    if (count > limit && out.row < kPulseRangeRows - 1) {
        const int from = out.row;
        while (out.row < kPulseRangeRows - 1 && count >= PulseThreshold(out.row)) ++out.row;
        if (out.row != from) {
            out.range = PulseRange(out.row);
            out.changed = true;
        }
    }
    return out;
}

// ---------------------------------------------------------------- logic

int LogicHalfHeight(int bits) {
    if (bits <= 0) return 0;
    // Eight bits give (14 + 64 + 8) / 2 = 43. The 8 and 7 match the row step and the extra step
    // after four bits in the main window's logic layout.
    return ((bits / 4) * 7 + bits * 8 + 8) / 2;
}

// ---------------------------------------------------------------- scale strips

int64_t RoundByMagnitude(int64_t v, int64_t step) {
    if (step <= 1) return v;
    const int64_t m = (v < 0 ? -v : v) + step / 2;
    const int64_t r = m - m % step;
    return v < 0 ? -r : r;
}

std::pair<int32_t, int32_t> RoundedSpan(int32_t upper, int32_t lower) {
    // The 64-bit difference is capped before it is narrowed for GridStep; the results are kept
    // above -2147483648, which is a gap code.
    const int64_t span = std::llabs(static_cast<int64_t>(upper) - lower);
    const int64_t step = GridStep(static_cast<int>(std::min<int64_t>(span, 2147483647)));
    return {
        static_cast<int32_t>(std::clamp<int64_t>(RoundByMagnitude(upper, step), -2147483647, 2147483647)),
        static_cast<int32_t>(std::clamp<int64_t>(RoundByMagnitude(lower, step), -2147483647, 2147483647))};
}

int64_t ZeroRow(int32_t upper, int32_t lower, int top, int bottom) {
    if (upper < 0 || lower > 0) return -1;
    if (upper == lower) return top;
    // A span of 300 to -100 over rows 0 to 400 puts zero at 400 * 300 / 400 = 300. The tests above
    // guarantee a positive divisor.
    return top + (static_cast<int64_t>(bottom) - top) * upper / (static_cast<int64_t>(upper) - lower);
}

int GridDivisions(int height) {
    if (height <= 0) return 0;
    // Clearing the lowest bit rounds an odd count down: height 280 gives 7, then 6. Heights below
    // 60 give 0, for which GridValue returns the upper value.
    return ((height + kGridPitch / 2) / kGridPitch) & ~1;
}

int64_t GridValue(int32_t upper, int32_t lower, int k, int divisions, double digit) {
    if (divisions <= 0) return upper;
    // Rounded to the nearest step, so that labels mirrored about the middle read alike.
    const int64_t step = static_cast<int64_t>(k - 2) * (static_cast<int64_t>(lower) - upper);
    const int64_t half = divisions / 2;
    const int64_t nearest = upper + (step >= 0 ? (step + half) / divisions : -((-step + half) / divisions));
    if (!(digit > 1.0)) return nearest;
    // A digit of several raw units: the raw value nearest the line would round once more in its
    // text (+5.7145 shows +5.715 for the line at +5.71428): the line's own digit instead.
    const double exact = static_cast<double>(upper) + static_cast<double>(step) / divisions;
    return std::llround(std::round(exact / digit) * digit);
}

std::wstring ScaleTitle(int width, const std::wstring& name, const std::wstring& unit,
                        const std::wstring& annotation) {
    if (width <= 60) return name;
    if (width <= 120) return name + L" (" + unit + L")";
    return name + L" [" + annotation + L"] (" + unit + L")";
}

bool RectsOverlap(int x1, int top1, int bottom1, int x2, int top2, int bottom2) {
    return x1 <= x2 + kScaleWidth && x2 <= x1 + kScaleWidth && top1 <= bottom2 && top2 <= bottom1;
}

std::pair<int, int> SnapBand(int top, int bottom, int windowHeight) {
    // In a window of height 410 the last allowed edge is 400 - 40 = 360, so a band that collapses
    // there still gets its 40 rows, ending at 400. Adding 20 before the floor rounds to the
    // nearest line: 95 and 195 become 80 and 200.
    const int64_t m = std::max<int64_t>(FloorToGrid(windowHeight) - kGridPitch, 0);
    const int64_t t =
        std::clamp<int64_t>(FloorToGrid(static_cast<int64_t>(std::min(top, bottom)) + 20), 0, m);
    int64_t b = std::clamp<int64_t>(FloorToGrid(static_cast<int64_t>(std::max(top, bottom)) + 20), 0, m);
    if (t == b) b = t + kGridPitch;
    return {static_cast<int>(t), static_cast<int>(b)};
}

int SnapToGrid(int position) {
    // Flooring keeps the rounding uniform across zero: 59 gives 40, 60 gives 80, and -21 gives
    // -40.
    return static_cast<int>(FloorToGrid(static_cast<int64_t>(position) + 20));
}

}  // namespace kx
