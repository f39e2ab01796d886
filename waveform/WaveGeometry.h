// The arithmetic of the waveform windows, apart from any drawing: values to rows, spans and their
// steps, the pulse range table, logic bands, the scale strips' rounding, placement and grid values.
// Every result is exact integer arithmetic in 64 bits; nothing here divides by a zero span, width or
// band height.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "vocabulary/Codes.h"

namespace kx {

inline constexpr int kGridPitch = 40;
inline constexpr int kScaleWidth = 80;
// Rows of the reserved values: over range far above a band, under range far below.
inline constexpr int64_t kOverRangeRow = -10000;
inline constexpr int64_t kUnderRangeRow = 10000;

// A calculated channel's computed value in engineering units: a mantissa with 4 minus the
// definition's decimal index places, as the channel list shows it; false for no value.
bool CalcEngineering(int32_t decimals, int32_t value, double& out);

// ---- values and rows ----
// Over-range codes (0x7FFFFFFC, 32764) and under-range codes (0x80000001, -32767).
inline bool IsOverRange(int32_t v) {
    return v == kRawOver || v == kRawOver16;
}
inline bool IsUnderRange(int32_t v) {
    return v == kRawUnder || v == kRawUnder16;
}
// A value that leaves a gap: the empty codes (0x80000000, 0x7FFFFFFF) and the no-value codes of the
// channel's kind (analog: 32766 and 0x7FFFFFFE; pulse and logic: 0x7FFFFFFE).
bool IsGapValue(int32_t v, int kind);
// Row of a value in a band: bottom - (v - lower) x (bottom - top) / (upper - lower), cut toward zero;
// the reserved rows for over and under range. upper == lower gives the band's bottom (the painter
// skips such a channel).
int64_t ValueToRow(int32_t v, int32_t upper, int32_t lower, int top, int bottom);
// ValueToRow of one band and span for the many values of a frame: the same rows, with the division
// by the span done as a multiplication by its reciprocal and an exact correction of the quotient
// (a 64-bit division per value is most of a trace's cost).
class CRowScale {
public:
    CRowScale(int32_t upper, int32_t lower, int top, int bottom);
    int64_t Row(int32_t v) const {
        if (IsOverRange(v)) return kOverRangeRow;
        if (IsUnderRange(v)) return kUnderRangeRow;
        if (!m_fast) return ValueToRow(v, m_upper, m_lower, m_top, m_bottom);
        // |n| < 2^53, so n is exact as a double and q is the quotient cut toward zero, or one off.
        const int64_t n = (static_cast<int64_t>(v) - m_lower) * m_height;
        int64_t q = static_cast<int64_t>(static_cast<double>(n) * m_inverse);
        const int64_t r = n - q * m_span;
        if (n >= 0) {
            if (r < 0)
                --q;
            else if (r >= m_span)
                ++q;
        } else {
            if (r > 0)
                ++q;
            else if (r <= -m_span)
                --q;
        }
        return m_bottom - q;
    }

private:
    int32_t m_upper, m_lower;
    int m_top, m_bottom;
    int64_t m_height = 0;  // bottom - top, signed as the span
    int64_t m_span = 0;    // |upper - lower|
    double m_inverse = 0.0;
    bool m_fast = false;
};
// A segment's two rows: when either lies beyond +-10000 other than a reserved row, both are
// clamped into 0 .. height.
void ClampSegmentRows(int64_t& a, int64_t& b, int height);
// A 64-bit pixel coordinate cut into the 32-bit range a surface takes, with a margin for pens.
int32_t ClampPixel(int64_t v);

// ---- spans of the Y-T drawer's span adjust ----
// 100 for |a - b| >= 10000, 10 for >= 1000, else 1.
int32_t SpanStep(int64_t a, int64_t b);
// v moved half a step away from zero and cut toward zero to a multiple of the step.
int64_t RoundToStep(int64_t v, int32_t step);
struct stFitSpanInput {
    int kind = 1;           // 1 analog, 2 pulse, 3 logic
    int32_t inputType = 0;  // analog input type
    int32_t tempUnit = 1;   // 1 Celsius
};
// The span that fits a maximum and minimum: (upper, lower) in raw units of the channel.
std::pair<int64_t, int64_t> FitSpan(int64_t maximum, int64_t minimum, const stFitSpanInput& in);

// ---- pulse range table ----
inline constexpr int kPulseRangeRows = 15;
int32_t PulseRange(int row);
int32_t PulseThreshold(int row);
struct stPulseRangeStep {
    bool changed = false;
    int32_t range = 0;
    int row = 0;
};
// One step of the pulse auto range on a count for a channel at `row` whose span is `current`.
stPulseRangeStep StepPulseRange(int64_t count, int32_t current, int row);

// ---- logic channels ----
// Half height of the band of a logic stack of b bits: ((b / 4) x 7 + b x 8 + 8) / 2.
int LogicHalfHeight(int bits);

// ---- scale strips ----
// GridStep of a span, the rounding of a value by magnitude to it.
int64_t RoundByMagnitude(int64_t v, int64_t step);
std::pair<int32_t, int32_t> RoundedSpan(int32_t upper, int32_t lower);
// The zero row of a band, -1 when zero lies outside the span.
int64_t ZeroRow(int32_t upper, int32_t lower, int top, int bottom);
// The number of grid divisions of a band: height / 40 rounded to the nearest and made even.
int GridDivisions(int height);
// The value of grid line k (k >= 2) of a band: the raw value nearest the line's exact value that
// shows it, its value rounded once to the label's last digit (`digit`: the raw units of that digit).
int64_t GridValue(int32_t upper, int32_t lower, int k, int divisions, double digit = 1.0);
// The title format of a scale strip of width w: "%s", "%s (%s)", "%s [%s] (%s)".
std::wstring ScaleTitle(int width, const std::wstring& name, const std::wstring& unit,
                        const std::wstring& annotation);
// Two scale rectangles [x, x + 80] x [top, bottom] overlap (edges count).
bool RectsOverlap(int x1, int top1, int bottom1, int x2, int top2, int bottom2);
// The snap of a band to the grid: (top, bottom) for a window of this height.
std::pair<int, int> SnapBand(int top, int bottom, int windowHeight);

// ---- stretch lines ----
int SnapToGrid(int position);

}  // namespace kx
