// The arithmetic of the waveform windows as tables: rows of values and reserved codes, spans and
// their steps, pulse ranges, the scale strips' rounding, zero row, grid and placement, the snap of
// bands, the stretch lines' positions and drags, and the X-Y mapping at any zoom.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

#include "vocabulary/Codes.h"
#include "waveform/StretchLineEx.h"
#include "waveform/WaveGeometry.h"
#include "waveform/XYWaveDrawEx2.h"

namespace {

using namespace kx;

TEST(WaveGeometry, ValuesToRowsInABand) {
    struct Case {
        int32_t v, upper, lower;
        int top, bottom;
        int64_t row;
    };
    const Case cases[] = {
        {1000, 1000, -1000, 0, 80, 0},    // the upper value on the top row
        {-1000, 1000, -1000, 0, 80, 80},  // the lower value on the bottom row
        {0, 1000, -1000, 0, 80, 40},      // the middle
        {333, 1000, -1000, 0, 80, 27},    // cut toward zero
        {2000, 1000, -1000, 40, 120, 0},  // beyond the span: beyond the band
        {kRawOver, 1000, -1000, 0, 80, -10000},
        {kRawOver16, 1000, -1000, 0, 80, -10000},
        {kRawUnder, 1000, -1000, 0, 80, 10000},
        {kRawUnder16, 1000, -1000, 0, 80, 10000},
        {5, 7, 7, 0, 80, 80},  // no span: the bottom, never a division by zero
        // The extremes of 32-bit values over the widest span stay exact in 64 bits.
        {INT32_MAX - 5, INT32_MAX - 5, INT32_MIN + 5, 0, 1 << 20, 0},
        {INT32_MIN + 5, INT32_MAX - 5, INT32_MIN + 5, 0, 1 << 20, 1 << 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueToRow(c.v, c.upper, c.lower, c.top, c.bottom), c.row)
            << c.v << " " << c.upper << " " << c.lower;
}

// The frame's form of the same rows (a reciprocal and a correction instead of a division) against
// ValueToRow: spans of either sign, narrow and wide, bands up to and beyond its fast range, and values
// on, between and far beyond the span's ends.
TEST(WaveGeometry, RowScaleGivesValueToRowsRows) {
    struct Band {
        int32_t upper, lower;
        int top, bottom;
    };
    const Band bands[] = {
        {1000, -1000, 0, 80},
        {-1000, 1000, 0, 80},  // an inverted span
        {16000, -16000, 40, 80},
        {3, 0, 0, 7},
        {1, 0, 0, 1 << 19},
        {INT32_MAX - 5, INT32_MIN + 5, 0, 1 << 19},
        {INT32_MIN + 5, INT32_MAX - 5, 0, 1 << 19},
        {7, -7, 1 << 19, 0},              // the band upside down
        {1000, -1000, 0, (1 << 19) + 1},  // beyond the fast range: the division itself
        {5, 5, 0, 80},
    };
    std::vector<int32_t> values = {
        0,         1,          -1,          2,           -2,        999,           1000,          1001,
        -999,      -1000,      -1001,       INT32_MAX,   INT32_MIN, INT32_MAX - 5, INT32_MIN + 5, kRawOver,
        kRawUnder, kRawOver16, kRawUnder16, kRawNoValue, 32767,     -32768};
    std::mt19937 random(11);
    std::uniform_int_distribution<int32_t> any(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int32_t> near(-40000, 40000);
    for (int i = 0; i < 3000; ++i) values.push_back(i % 2 ? any(random) : near(random));
    for (const Band& b : bands) {
        const CRowScale rows(b.upper, b.lower, b.top, b.bottom);
        for (int32_t v : values)
            ASSERT_EQ(rows.Row(v), ValueToRow(v, b.upper, b.lower, b.top, b.bottom))
                << v << " in " << b.upper << " .. " << b.lower << ", rows " << b.top << " .. " << b.bottom;
    }
}

TEST(WaveGeometry, GapsAndSegmentClamping) {
    EXPECT_TRUE(IsGapValue(kRawNoValue16, kKindAnalog));
    EXPECT_FALSE(IsGapValue(kRawNoValue16, kKindPulse));
    EXPECT_TRUE(IsGapValue(kRawNoValue, kKindLogic));
    EXPECT_TRUE(IsGapValue(static_cast<int32_t>(0x80000000u), kKindPulse));
    EXPECT_TRUE(IsGapValue(kRawOver2, kKindAnalog));
    EXPECT_FALSE(IsGapValue(kRawOver, kKindAnalog));  // over range draws, up to the band's edge
    // The reserved rows stay (the clip cuts them); a row far beyond them takes both into the window.
    int64_t a = -10000, b = 40;
    ClampSegmentRows(a, b, 200);
    EXPECT_EQ(a, -10000);
    a = 3000000000LL, b = -5;
    ClampSegmentRows(a, b, 200);
    EXPECT_EQ(a, 200);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(ClampPixel(int64_t{1} << 40), 1 << 29);
    EXPECT_EQ(ClampPixel(-(int64_t{1} << 40)), -(1 << 29));
}

TEST(WaveGeometry, SpanStepsAndFits) {
    // Step 10: halves away from zero.
    EXPECT_EQ(RoundToStep(1234, 10), 1230);
    EXPECT_EQ(RoundToStep(1235, 10), 1240);
    EXPECT_EQ(RoundToStep(-1234, 10), -1230);
    EXPECT_EQ(RoundToStep(-1235, 10), -1240);
    EXPECT_EQ(SpanStep(0, 999), 1);
    EXPECT_EQ(SpanStep(0, 1000), 10);
    EXPECT_EQ(SpanStep(-5000, 5000), 100);
    // Values all 1000: an analog channel gets the +-100 minimum span, a pulse channel one count.
    EXPECT_EQ(FitSpan(1000, 1000, {kKindAnalog, kInpDc, 1}), (std::pair<int64_t, int64_t>{1100, 900}));
    EXPECT_EQ(FitSpan(1000, 1000, {kKindPulse, 0, 1}), (std::pair<int64_t, int64_t>{1001, 1000}));
    // A temperature channel: +-250 and its own limits.
    EXPECT_EQ(FitSpan(2000, 2000, {kKindAnalog, kInpTemp, 1}), (std::pair<int64_t, int64_t>{2250, 1750}));
    EXPECT_EQ(FitSpan(90000, -90000, {kKindAnalog, kInpTemp, 1}),
              (std::pair<int64_t, int64_t>{24000, -2700}));
    EXPECT_EQ(FitSpan(90000, -90000, {kKindAnalog, kInpTemp, 2}).first, 30000);
    EXPECT_EQ(FitSpan(90000, -90000, {kKindAnalog, kInpDc, 1}), (std::pair<int64_t, int64_t>{22000, -22000}));
    EXPECT_EQ(FitSpan(-9, -900000000, {kKindPulse, 0, 1}).second, 0);
    // A margin of 10 % on each side, brought to the step.
    EXPECT_EQ(FitSpan(10000, 0, {kKindAnalog, kInpDc, 1}), (std::pair<int64_t, int64_t>{11000, -1000}));
}

TEST(WaveGeometry, PulseRangeTable) {
    // 4,800 counts on the 5,000 range move to 10,000; 1,000 on 50,000 (row 3) back to 5,000.
    stPulseRangeStep s = StepPulseRange(4800, 5000, 0);
    EXPECT_TRUE(s.changed);
    EXPECT_EQ(s.range, 10000);
    EXPECT_EQ(s.row, 1);
    s = StepPulseRange(1000, 50000, 3);
    EXPECT_TRUE(s.changed);
    EXPECT_EQ(s.range, 5000);
    EXPECT_EQ(s.row, 0);
    // Within the range: no change; far beyond: the last row at most.
    EXPECT_FALSE(StepPulseRange(3000, 5000, 0).changed);
    s = StepPulseRange(900000000, 5000, 0);
    EXPECT_EQ(s.row, kPulseRangeRows - 1);
    EXPECT_EQ(s.range, 200000000);
    EXPECT_EQ(PulseThreshold(14), 190000000);
}

TEST(WaveGeometry, ScaleStripArithmetic) {
    EXPECT_EQ(LogicHalfHeight(16) * 2, 4 * 7 + 128 + 8);
    EXPECT_EQ(RoundByMagnitude(-1234, 100), -1200);
    EXPECT_EQ(RoundByMagnitude(1250, 100), 1300);
    EXPECT_EQ(RoundedSpan(1250, -1234), (std::pair<int32_t, int32_t>{1300, -1200}));
    // Zero outside the span hides the mark; 1000 .. -1000 puts it in the middle; a zero span divides
    // by nothing.
    EXPECT_EQ(ZeroRow(200, 100, 0, 80), -1);
    EXPECT_EQ(ZeroRow(1000, -1000, 40, 120), 80);
    EXPECT_EQ(ZeroRow(0, 0, 40, 120), 40);
    EXPECT_EQ(GridDivisions(80), 2);
    EXPECT_EQ(GridDivisions(200), 4);
    EXPECT_EQ(GridDivisions(0), 0);
    EXPECT_EQ(GridValue(1000, -1000, 3, 4), 500);
    EXPECT_EQ(GridValue(1000, -1000, 3, 0), 1000);
    // +10.000 .. -10.000 over 14 divisions: grid values mirror about zero (+5.714 / -5.714, not
    // +5.715 / -5.714 by truncation).
    EXPECT_EQ(GridValue(10000, -10000, 5, 14), 5714);
    EXPECT_EQ(GridValue(10000, -10000, 13, 14), -5714);
    EXPECT_EQ(GridValue(10000, -10000, 7, 14), 2857);
    EXPECT_EQ(GridValue(10000, -10000, 11, 14), -2857);
    EXPECT_EQ(GridValue(-10000, 10000, 5, 14), -5714);
    // Two raw units a shown digit (+10.000 V is 20000): the line at +5.71428 V is the raw value of
    // +5.714, not 11429 (+5.7145, shown +5.715); mirrored alike; a digit of one unit changes nothing.
    struct GridCase {
        int k;
        double digit;
        int64_t raw;
    };
    for (const GridCase& g : {GridCase{5, 2.0, 11428},
                              GridCase{13, 2.0, -11428},
                              GridCase{6, 2.0, 8572},
                              GridCase{12, 2.0, -8572},
                              GridCase{4, 2.0, 14286},
                              GridCase{9, 2.0, 0},
                              GridCase{5, 5.0, 11430},
                              GridCase{5, 1.0, 11429},
                              GridCase{5, 0.5, 11429}}) {
        EXPECT_EQ(GridValue(20000, -20000, g.k, 14, g.digit), g.raw) << g.k << " " << g.digit;
    }
    EXPECT_EQ(ScaleTitle(60, L"CH1", L"V", L"note"), L"CH1");
    EXPECT_EQ(ScaleTitle(61, L"CH1", L"V", L"note"), L"CH1 (V)");
    EXPECT_EQ(ScaleTitle(121, L"CH1", L"V", L"note"), L"CH1 [note] (V)");
    EXPECT_TRUE(RectsOverlap(0, 0, 40, 80, 40, 80));  // edges count
    EXPECT_FALSE(RectsOverlap(0, 0, 40, 81, 0, 40));
    EXPECT_FALSE(RectsOverlap(0, 0, 40, 0, 41, 80));
    // Bands snap to the grid; equal ends get 40 apart; a band stays inside the window.
    EXPECT_EQ(SnapBand(65, 70, 400), (std::pair<int, int>{80, 120}));
    EXPECT_EQ(SnapBand(130, 10, 400), (std::pair<int, int>{0, 120}));
    EXPECT_EQ(SnapBand(-300, 900, 400), (std::pair<int, int>{0, 360}));
    EXPECT_EQ(SnapToGrid(19), 0);
    EXPECT_EQ(SnapToGrid(20), 40);
    EXPECT_EQ(SnapToGrid(-21), -40);
}

TEST(WaveGeometry, StretchLinePositionsAndDrags) {
    // A 600 x 400 client: X line 0 at 450 snaps to 440, X line 1 at 150 to 160.
    EXPECT_EQ(StretchDefaultPosition(1, 0, 600, 400), 440);
    EXPECT_EQ(StretchDefaultPosition(1, 1, 600, 400), 160);
    EXPECT_EQ(StretchDefaultPosition(0, 0, 600, 400), 40);
    EXPECT_EQ(StretchDefaultPosition(0, 1, 600, 400), 360);
    // A handle dragged to 10 pixels from the other line stands exactly 40 from it.
    EXPECT_EQ(StretchHandleMove(300, 200, 210, 600), 240);
    EXPECT_EQ(StretchHandleMove(100, 200, 190, 600), 160);
    EXPECT_EQ(StretchHandleMove(300, 200, 650, 600), -1);  // out of the client
    EXPECT_EQ(StretchHandleMove(240, 200, 230, 600), -1);  // 40 apart, would come nearer
    EXPECT_EQ(StretchHandleMove(240, 200, 300, 600), 300);
    EXPECT_DOUBLE_EQ(StretchValueAt(0, 0, 100, 1000, 50), 500);
    EXPECT_DOUBLE_EQ(StretchValueAt(80, 5, 80, 7, 120), 7);  // equal positions: no division
    EXPECT_EQ(StretchHandleCode(0, 1), 35);
    EXPECT_EQ(StretchLineCode(1, 1), 41);
    EXPECT_EQ(StretchLineColour(3), 0xFF0000u);
    EXPECT_EQ(StretchLineColour(13), 0x808080u);
}

TEST(WaveGeometry, XyPointsAtAnyZoom) {
    stXyMapping m;
    m.clientLeft = 14;
    m.clientTop = 20;
    m.width = 400;
    m.height = 200;
    m.centred = true;
    m.xNegative = m.xPositive = AxisExtentValue(200, 1000, 0.2);  // 5 divisions of 0.2
    m.yNegative = m.yPositive = AxisExtentValue(100, 1000, 0.2);
    EXPECT_DOUBLE_EQ(m.xPositive, 1.0);
    EXPECT_EQ(MapXyPoint(m, 0, 0), (PointI{214, 120}));
    EXPECT_EQ(MapXyPoint(m, 1.0, 0.5), (PointI{414, 20}));  // the positive extents' ends
    // The tiniest step: coordinates stay inside 32 bits.
    m.xNegative = m.xPositive = AxisExtentValue(200, 100, 1e-30);
    const PointI far = MapXyPoint(m, 5.0, 0);
    EXPECT_EQ(far.x, 1 << 29);
    // A step of zero counts as 5000; no pixels cover no value; a zero denominator gives no offset.
    EXPECT_DOUBLE_EQ(AxisExtentValue(40, 1000, 0.0), 5000.0);
    EXPECT_DOUBLE_EQ(AxisExtentValue(0, 1000, 0.2), 0.0);
    m.xNegative = m.xPositive = 0;
    EXPECT_EQ(MapXyPoint(m, 3.0, 0).x, 214);
    m.centred = false;
    m.positionX = 10;
    m.positionY = 5;
    EXPECT_EQ(MapXyPoint(m, 0, 0), (PointI{24, 215}));
}

}  // namespace
