// The FFT screen: its geometry as tables (line and value positions, default ranges and units,
// zoom and position steps, the peak table), and what it draws on a real skinned window's layers,
// probed pixel by pixel on the memory raster.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "core/util/TextUtil.h"
#include "uikit/TextEx.h"
#include "waveform/fft/FftScreenGeometry.h"
#include "waveform/fft/tests/FftScreenRig.h"

namespace kx::test {
namespace {

TEST(FftScreenGeometry, LinePositionsByAxis) {
    struct Case {
        const char* what;
        int32_t axis;
        int line;
        double x;
    };
    constexpr int n = 200;
    constexpr int w = 400;
    const Case cases[] = {
        {"HzLin line 0 at the left edge", 0, 0, 0.0},
        {"HzLin line n at W - 1", 0, n, 399.0},
        {"HzLin line 100", 0, 100, 199.5},
        {"HzLog line 0", 1, 0, 0.0},
        {"HzLog line 1 at the left edge", 1, 1, 0.0},
        {"HzLog line n at W - 1", 1, n, 399.0},
        {"HzLog line 20", 1, 20, std::log10(20.0) * 399 / std::log10(200.0)},
        // Period axes: line 0 is the shortest period (1 / F) at the left, line n - 1 the longest.
        {"PhLin line 0", 2, 0, 0.5},
        {"PhLin line n - 1", 2, n - 1, 399.5},
        {"PhLin line n takes the line before", 2, n, 123.0},
        {"PhLog line 0", 3, 0, 0.5},
        {"PhLog line n - 1", 3, n - 1, 399.5},
    };
    // The last argument is the x of the line before. The value 123.0 fits no computed position
    // here, so getting it back for line n of the period axis shows that the fallback was taken.
    for (const Case& c : cases) EXPECT_NEAR(FftLineX(c.axis, c.line, n, w, 4.0, 123.0), c.x, 1e-9) << c.what;
}

TEST(FftScreenGeometry, ValueRowsStayOnThePlot) {
    // Rows count up from the bottom of the plot. The in-range cases fit share * (H - 1) + 0.5:
    // value 50 of 0..100 gives 0.5 * 199 + 0.5 = 100. Results below the plot become 0.
    EXPECT_DOUBLE_EQ(FftValueRow(0.0, 0.0, 100.0, 200), 0.5);
    EXPECT_DOUBLE_EQ(FftValueRow(50.0, 0.0, 100.0, 200), 100.0);
    EXPECT_DOUBLE_EQ(FftValueRow(1e300, 0.0, 100.0, 200), 198.0);  // limited to H - 2
    EXPECT_DOUBLE_EQ(FftValueRow(-5.0, 0.0, 100.0, 200), 0.0);
    // The range is -100..100 here so that a value replaced by 0 lands in the middle, at row 100,
    // and cannot be mistaken for a clamp to either edge.
    EXPECT_DOUBLE_EQ(FftValueRow(std::nan(""), -100.0, 100.0, 200), 100.0);  // not finite: 0
    EXPECT_DOUBLE_EQ(FftValueRow(std::numeric_limits<double>::infinity(), -100.0, 100.0, 200), 100.0);
    EXPECT_DOUBLE_EQ(FftValueRow(3.0, 5.0, 5.0, 200), 0.0);  // an empty range does not divide by 0
    // Converting a double that does not fit an int is undefined in C++, so the position has to be
    // limited before the cast. NaN passes no comparison and needs its own result, 0.
    EXPECT_EQ(FftScreenX(DBL_MAX, 2.0, 0, 10), static_cast<int>(kFftPixelLimit));
    EXPECT_EQ(FftToPixel(std::nan("")), 0);
}

// One row of the table below: the settings that select a range, then the range and unit expected
// from them.
struct RangeCase {
    const char* what;
    int32_t func;
    int32_t axisY;
    int32_t rms;
    uint8_t dbKind;
    double low;
    double high;
    const wchar_t* unit;
};

// Peak power of a 10 V channel is 10 * 10 = 100, or 20 dB, and the dB range reaches 100 dB down
// from there. RMS halves the power to 50, which is 16.99 dB; the expected end is the whole number
// 17. Cross multiplies both channels, 10 * 2 = 20. Sound pressure moves both ends by the same
// offset, and Y-T ignores the Log axis but still divides by the square root of 2 for RMS.
TEST(FftScreenGeometry, DefaultRangesAndUnits) {
    // Channel A reads 10 V at +20000 and -10 V at -20000, channel B 2 A.
    const FftChannelRange a{10.0, -10.0, L"V", false};
    const FftChannelRange b{2.0, -2.0, L"A", false};
    const RangeCase cases[] = {
        {"Power, peak", kFftPower, kFftAxisLinear, 0, 1, 0, 100, L"V^2"},
        {"Power, peak, dB", kFftPower, kFftAxisLog, 0, 1, -80, 20, L"dB"},
        {"Power, RMS", kFftPower, kFftAxisLinear, 1, 1, 0, 50, L"Vr^2"},
        {"Power, RMS, dB", kFftPower, kFftAxisLog, 1, 1, -83, 17, L"dBV"},
        {"Power, dB of sound pressure",
         kFftPower,
         kFftAxisLog,
         0,
         2,
         -80 + 93.97940009,
         20 + 93.97940009,
         L"dB"},
        {"PSD", kFftPsd, kFftAxisLinear, 0, 1, 0, 100, L"V^2/Hz"},
        {"Linear", kFftLinear, kFftAxisLinear, 0, 1, 0, 10, L"V"},
        {"Linear, dB", kFftLinear, kFftAxisLog, 0, 1, -80, 20, L"dB"},
        {"Cross", kFftCross, kFftAxisLinear, 0, 1, 0, 20, L"V*A"},
        {"TRF", kFftTrf, kFftAxisLinear, 0, 1, 0, 2, L""},
        {"TRF, dB", kFftTrf, kFftAxisLog, 1, 1, -94, 6, L"dB"},
        {"Coherence", kFftCoherence, kFftAxisLinear, 0, 1, 0, 1, L""},
        {"Coherence on the Log axis stays linear", kFftCoherence, kFftAxisLog, 0, 1, 0, 1, L"dB"},
        {"Phase", kFftCross, kFftAxisPhase, 0, 1, -180, 180, L"deg"},
        {"Y-T", kFftYT, kFftAxisLog, 1, 1, -10 / 1.414213562373095, 10 / 1.414213562373095, L"V"},
    };
    for (const RangeCase& c : cases) {
        // A fresh setting for each row keeps one case's choices from leaking into the next.
        stFftSetting s;
        s.func = c.func;
        s.axisY = c.axisY;
        s.trace[0].Rms() = c.rms;
        s.trace[0].DbKind() = c.dbKind;
        const FftTraceRange r = FftDefaultTraceRange(s, 0, a, b);
        EXPECT_NEAR(r.low, c.low, 1e-9) << c.what;
        EXPECT_NEAR(r.high, c.high, 1e-9) << c.what;
        EXPECT_EQ(r.unit, c.unit) << c.what;
    }
    // Scaled channels show "EU"; a channel that reads 0 gives a range, not a division by zero.
    stFftSetting s;
    // From here one setting is shared, so each check depends on the assignments above it. The
    // scaled channel alone loses its own unit, and the order A then B is kept: EU*A against V*EU.
    s.func = kFftCross;
    s.axisY = kFftAxisLinear;
    s.trace[0].Rms() = 0;
    EXPECT_EQ(FftDefaultTraceRange(s, 0, FftChannelRange{1, -1, L"V", true}, b).unit, L"EU*A");
    EXPECT_EQ(FftDefaultTraceRange(s, 0, a, FftChannelRange{1, -1, L"V", true}).unit, L"V*EU");
    s.func = kFftTrf;
    // TRF relates the two channels, so a zero range on channel A is the risky input. The test asks
    // only for a finite, non-empty range, not for particular ends.
    const FftTraceRange zero = FftDefaultTraceRange(s, 0, FftChannelRange{}, b);
    EXPECT_TRUE(std::isfinite(zero.high));
    EXPECT_GT(zero.high, zero.low);
    s.func = kFftPower;
    s.axisY = kFftAxisLog;
    // The logarithm of zero power is minus infinity. The top end therefore falls back to
    // kFftDbFloor, and the bottom keeps the usual 100 dB below it.
    const FftTraceRange silent = FftDefaultTraceRange(s, 0, FftChannelRange{}, b);
    EXPECT_EQ(silent.high, kFftDbFloor);
    EXPECT_EQ(silent.low, kFftDbFloor - 100);
}

// Direction 0 multiplies the zoom by 1.1 and direction 1 by 0.9, with 1.0 as the lower limit. The
// two do not cancel exactly: 1.21 stepped out gives 1.089, not 1.1.
TEST(FftScreenGeometry, ZoomAndPositionSteps) {
    EXPECT_EQ(FftZoomStep(1.0, 1), 1.0);  // span up at 1.0 stays
    EXPECT_DOUBLE_EQ(FftZoomStep(1.0, 0), 1.1);
    EXPECT_DOUBLE_EQ(FftZoomStep(FftZoomStep(1.0, 0), 0), 1.21);
    EXPECT_DOUBLE_EQ(FftZoomStep(2.0, 1), 1.8);
    EXPECT_EQ(FftLimitPosition(-40, 1.0, 400), 0);  // right at zoom 1.0: nothing to move
    // A plot of width W at zoom z is z * W wide, so its start may lie between -(z - 1) * W and 0.
    // At zoom 2 and W = 400 that is -400..0, which is why -440 and 40 are pulled back.
    EXPECT_EQ(FftLimitPosition(-400, 2.0, 400), -400);
    EXPECT_EQ(FftLimitPosition(-440, 2.0, 400), -400);
    EXPECT_EQ(FftLimitPosition(40, 2.0, 400), 0);
    // The centre stays: zooming 1 -> 2 about x = 100 of 400 moves the start to -100.
    EXPECT_EQ(FftKeepCentre(100, 0, 1.0, 2.0, 400), -100);
    EXPECT_EQ(FftKeepCentre(200, -100, 2.0, 2.0, 400), -100);
}

TEST(FftScreenGeometry, PeakTableKeepsTheTenHighest) {
    std::array<FftPeakEntry, kFftPeaksPerTrace> table{};
    // Point and column get the same number so that each entry can be recognised after the table
    // has been sorted; an unused entry has column -1.
    auto peak = [](double level, int point) { return FftPeakEntry{level, 0.0, point, point, 2}; };
    FftInsertPeak(table, peak(5, 1));
    FftInsertPeak(table, peak(9, 2));
    FftInsertPeak(table, peak(5, 3));  // equal level: behind
    EXPECT_EQ(table[0].point, 2);
    EXPECT_EQ(table[1].point, 1);
    EXPECT_EQ(table[2].point, 3);
    EXPECT_EQ(table[3].column, -1);
    // Levels 20 to 29 arrive in rising order, so each one goes in at the front and pushes the rest
    // down. The earlier 9, 5 and 5 drop off the end, leaving 29 first and 20 last.
    for (int i = 0; i < 10; ++i) FftInsertPeak(table, peak(20 + i, 10 + i));
    EXPECT_EQ(table[0].level, 29.0);
    EXPECT_EQ(table[9].level, 20.0);
    FftInsertPeak(table, peak(1, 99));  // lower than all ten: dropped
    EXPECT_EQ(table[9].level, 20.0);
}

// Nine entries fill a decade, so entry i has the value (i % 9 + 1) * 10^(i / 9 - 4). Entry 80 is 9
// * 10^4, and entry 81 starts the next decade at 10^5. The sum field holds the base-10 logarithm
// of the value.
TEST(FftScreenGeometry, LogTable) {
    const FftLogTable t = BuildFftLogTable();
    EXPECT_DOUBLE_EQ(t[0].value, 1e-4);
    EXPECT_DOUBLE_EQ(t[1].value, 2e-4);
    EXPECT_DOUBLE_EQ(t[80].value, 9e4);
    EXPECT_DOUBLE_EQ(t[81].value, 1e5);
    for (const FftLogEntry& e : t) EXPECT_NEAR(e.sum, std::log10(e.value), 1e-12);
}

// ---- drawing on the rig's window ----

class FftScreen : public ::testing::Test {
protected:
    // Runs before each test on a newly built rig. With 201 lines the last index is 200, so on the
    // linear axis neighbouring lines lie 399 / 200 = 1.995 pixels apart; the probed columns below
    // follow from that.
    void SetUp() override {
        stFftSetting& s = rig.Setting();
        s.func = kFftPower;
        s.axisY = kFftAxisLinear;
        s.trace[0].Rms() = 0;  // default range 0 .. 100 (channel A: 10 V)
        rig.Work()->lines = 201;
        rig.Work()->points = 500;
    }
    // Coordinates are those of the window, so callers add kRigLeft and kRigTop. A pixel nothing
    // was drawn on reads as kSkinKeyColour.
    int64_t Pixel(int layer, int x, int y) { return rig.Layer(layer)->GetPixel(x, y); }
    // Screen row of a value on the plot of the rig (range 0 .. 100).
    static int Row(double v) {
        // Turns the row counted from the bottom into a window row counted from the top. It assumes
        // zoom 1, position 0 and the range 0..100, so it does not fit a test that changes any of
        // these.
        return FftScreenY(FftValueRow(v, 0.0, 100.0, kRigHeight), kRigHeight, 1.0, 0, kRigTop);
    }

    FftScreenRig rig;
};

TEST_F(FftScreen, DrawsACurveWhereItsLinesAndValuesLie) {
    FftOutputBlock& out = rig.Work()->output[0];
    out.instant[100] = 100.0;
    out.instant[150] = std::nan("");  // drawn as 0
    const uint32_t red = Rgb(255, 0, 0);
    ASSERT_EQ(rig.drawer.DrawTrace(2, nullptr, 0, rig.Work(), 1, red, 0), 1);
    EXPECT_EQ(rig.Work()->state, 1);  // ranges and units set up
    EXPECT_EQ(rig.Work()->yHigh[0], 100.0);
    EXPECT_EQ(Pixel(CFFTWaveDrawEx::kWaveLayer, kRigLeft + 199, Row(100.0)), red);  // line 100: x 199.5
    EXPECT_EQ(Pixel(CFFTWaveDrawEx::kWaveLayer, kRigLeft + 20, Row(0.0)), red);
    EXPECT_EQ(Pixel(CFFTWaveDrawEx::kWaveLayer, kRigLeft + 299, Row(0.0)), red);  // line 150 (NaN)
    EXPECT_NE(Pixel(CFFTWaveDrawEx::kWaveLayer, kRigLeft + 20, Row(50.0)), red);
    EXPECT_EQ(rig.Work()->firstVisibleLine, 0.0);
    EXPECT_EQ(rig.Work()->lastVisibleLine, 200.0);
    // The grid: ten vertical lines at k W / 10 on the grid layer.
    EXPECT_EQ(Pixel(CFFTWaveDrawEx::kGridLayer, kRigLeft + 40, kRigTop + 55), Rgb(64, 64, 64));
    // The neighbouring column must still be clear, which shows that the grid line is one pixel
    // wide on this side.
    EXPECT_EQ(Pixel(CFFTWaveDrawEx::kGridLayer, kRigLeft + 41, kRigTop + 55), kSkinKeyColour);
}

TEST_F(FftScreen, SoundPressureTracesAreDrawnHigher) {
    stFftSetting& s = rig.Setting();
    s.axisY = kFftAxisLog;
    s.trace[0].DbKind() = 2;
    rig.Work()->state = 2;
    FftOutputBlock& out = rig.Work()->output[0];
    // Every line gets the same level, so the curve is flat and the probed column is not critical.
    for (double& v : out.instant) v = -60.0;
    const uint32_t green = Rgb(0, 255, 0);
    rig.drawer.DrawTrace(2, nullptr, 0, rig.Work(), 1, green, 0);
    // Range -80 + 93.98 .. 20 + 93.98: the curve at -60 + 93.98 dB lies 20 dB above the bottom.
    EXPECT_NEAR(rig.Work()->yLow[0], -80 + kFftSoundPressureDb, 1e-9);
    // The offset has to be added to the values as well as to the range. With the range at about
    // 14..114, an unshifted -60 would be clamped to the bottom row; shifted to about 34 it lies a
    // fifth of the way up.
    const int row = FftScreenY(
        FftValueRow(-60.0 + kFftSoundPressureDb, rig.Work()->yLow[0], rig.Work()->yHigh[0], kRigHeight),
        kRigHeight,
        1.0,
        0,
        kRigTop);
    EXPECT_EQ(Pixel(CFFTWaveDrawEx::kWaveLayer, kRigLeft + 100, row), green);
    EXPECT_EQ(rig.Work()->traceUnit[0], L"dB");
}

TEST_F(FftScreen, PeakBandOnlyWhereThePeaksAreHeld) {
    const uint32_t blue = Rgb(0, 0, 254);
    // Still at their reset values: no band at all.
    rig.drawer.DrawTrace(0, nullptr, 0, rig.Work(), 3, blue, 0);
    // Samples every seventh column just above the bottom row, where a band drawn from the reset
    // values would show.
    for (int x = 0; x < kRigWidth; x += 7)
        ASSERT_EQ(Pixel(CFFTWaveDrawEx::kPeakHoldLayer, kRigLeft + x, Row(0.0) - 2), kSkinKeyColour) << x;
    // Held from line 0 to 100: a band from the maximum down to the bottom (Linear axis).
    FftOutputBlock& out = rig.Work()->output[0];
    for (int i = 0; i <= 100; ++i) {
        out.peakMax[static_cast<std::size_t>(i)] = 50.0;
        out.peakMin[static_cast<std::size_t>(i)] = 10.0;
    }
    rig.drawer.DrawTrace(0, nullptr, 0, rig.Work(), 3, blue, 0);
    // The band is drawn in a blend of the trace colour with 0, not in the trace colour itself. The
    // wide type matches what Pixel returns, so the comparison has no sign mismatch.
    const int64_t half = BlendColor(100, 50, blue, 0);
    EXPECT_EQ(Pixel(CFFTWaveDrawEx::kPeakHoldLayer, kRigLeft + 100, Row(25.0)), half);
    EXPECT_EQ(Pixel(CFFTWaveDrawEx::kPeakHoldLayer, kRigLeft + 300, Row(25.0)), kSkinKeyColour);
}

// The texts combine the setting with the work data: 500 is the points count from SetUp, V^2 is the
// unit of the default range, and 0.00 and 4.00 Hz are the ends of the axis. The average text
// changes only after another draw, so the mode switch is followed by one.
TEST_F(FftScreen, LabelsAndTexts) {
    rig.Setting().aveMode = kFftAveSum;
    rig.drawer.DrawTrace(1, nullptr, 0, rig.Work(), 2, Rgb(1, 2, 3), 0);
    CTextEx* texts = rig.Texts();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->GetText(8, 0), L"[4Hz] ");
    EXPECT_EQ(texts->GetText(9, 0), L" [Power] [500] ");
    EXPECT_EQ(texts->GetText(10, 0), L" [Ave:0/2]");
    EXPECT_EQ(texts->GetText(1, 0), L"V^2");
    EXPECT_EQ(texts->GetText(5, 0), L"0.00 Hz");
    EXPECT_EQ(texts->GetText(6, 0), L"4.00 Hz");
    rig.Setting().aveMode = kFftAveOff;
    rig.drawer.DrawTrace(1, nullptr, 0, rig.Work(), 2, Rgb(1, 2, 3), 0);
    EXPECT_EQ(texts->GetText(10, 0), L" [Ave:Off]");
}

TEST_F(FftScreen, NothingForAConvertingTabOrWithoutTab) {
    rig.tab.conversion = 1;
    EXPECT_EQ(rig.drawer.DrawTrace(2, nullptr, 0, rig.Work(), 1, 0xFF, 0), 0);
    // Conversion is set back first, so the next zero can come only from the missing tab.
    rig.tab.conversion = 0;
    rig.view.tabs[0] = nullptr;
    EXPECT_EQ(rig.drawer.DrawTrace(2, nullptr, 0, rig.Work(), 1, 0xFF, 0), 0);
    EXPECT_EQ(rig.drawer.StepSpan(0, 1, 0, 0, 0, 0), 0);
}

// The steps build on each other, so their order matters. Zooming in about the centre column 200
// moves the start to 200 - 200 * 1.1 = -20, and a span step also sets the zoom-to-cursor state to
// 0.
TEST_F(FftScreen, SpanPositionAndZoomToTheCursors) {
    stFftWorkData* w = rig.Work();
    rig.drawer.StepSpan(0, 1, 0, 1, 0, 0);  // X in about the centre
    EXPECT_DOUBLE_EQ(w->zoomX, 1.1);
    EXPECT_EQ(w->zoomY, 1.0);
    EXPECT_EQ(w->posX, -20);
    EXPECT_EQ(rig.tab.zoomToCursors, 0);
    EXPECT_GT(rig.tab.screenRedraws, 0);
    // The first step out gives 1.1 * 0.9 = 0.99, which is raised to 1.0; the second must stay
    // there. At zoom 1 the only allowed position is 0.
    rig.drawer.StepSpan(1, 1, 0, 0, 0, 0);
    rig.drawer.StepSpan(1, 1, 0, 0, 0, 0);
    EXPECT_EQ(w->zoomX, 1.0);
    EXPECT_EQ(w->posX, 0);
    w->zoomX = 2.0;
    EXPECT_EQ(rig.drawer.StepPosition(0, 0, -40, 0).x, -40);
    // Together with the step before, this asks for -840 in all, but zoom 2 allows no less than
    // -400. The positive position after it is cut to 0 at the other end.
    for (int i = 0; i < 20; ++i) rig.drawer.StepPosition(0, 0, -40, 0);
    EXPECT_EQ(w->posX, -400);
    EXPECT_EQ(rig.drawer.SetPosition(0, 0, 30, 0).x, 0);

    // Cursors a and b at columns 100 and 300: the range fills the width, then one step out.
    w->zoomX = 1.0;
    w->posX = 0;
    rig.tab.cursors->GetCursor(kFftCursorSlotA)->SetColumn(100);
    rig.tab.cursors->GetCursor(kFftCursorSlotB)->SetColumn(300);
    ASSERT_EQ(rig.drawer.ZoomBetweenCursors(0, 1), 1);
    // The cursors are 200 columns apart on a plot of 400, which gives zoom 2.0, and one step out
    // makes it 1.8. The zoom in use before is kept in savedZoomX.
    EXPECT_DOUBLE_EQ(w->zoomX, std::max(1.0, 2.0 * 0.9));
    EXPECT_EQ(rig.tab.zoomToCursors, 1);
    EXPECT_EQ(w->savedZoomX, 1.0);
    // Cursors on one column: nothing to zoom to, and no division by zero.
    rig.drawer.ZoomBetweenCursors(0, 0);
    rig.tab.cursors->GetCursor(kFftCursorSlotB)->SetColumn(100);
    EXPECT_EQ(rig.drawer.ZoomBetweenCursors(0, 1), 0);
    EXPECT_EQ(w->zoomX, 1.0);
    EXPECT_EQ(w->posX, 0);
}

// The low ends start at -10 rather than 0 so that scaling them is visible. The wheel step
// multiplies both ends by 1.1, giving -11 and 110; trace 1 is not selected and must keep its
// range.
TEST_F(FftScreen, WheelAndDragChangeTheSelectedTracesRanges) {
    stFftWorkData* w = rig.Work();
    w->yLow[0] = -10;
    w->yHigh[0] = 100;
    w->yLow[1] = -10;
    w->yHigh[1] = 100;
    rig.drawer.OnWheel(1, 0);
    EXPECT_DOUBLE_EQ(w->yHigh[0], 110.0);
    EXPECT_EQ(w->yHigh[1], 100.0);
    // After the wheel the span is 110 + 11 = 121, so one of the 200 rows is worth 0.605 and a drag
    // of 20 rows moves both ends by 12.1. The returned bounds are the new ends 1.1 and 122.1 as
    // whole numbers.
    const PointI bounds = rig.drawer.OnMouseMove(20);  // 110 / 200 per pixel
    EXPECT_NEAR(w->yLow[0], -11 + 12.1, 1e-9);
    EXPECT_NEAR(w->yHigh[0], 110 + 12.1, 1e-9);
    EXPECT_EQ(bounds, (PointI{1, 122}));
    EXPECT_EQ(w->yLow[1], -10.0);
}

TEST_F(FftScreen, NyquistDiagramStaysOnTheScreen) {
    stFftSetting& s = rig.Setting();
    s.nyquist = 1;
    s.func = kFftTrf;
    FftComplex* instant = rig.Work()->output[0].InstantComplex();
    for (int k = 0; k < 201; ++k) instant[k] = {k % 2 ? DBL_MAX : 0.5, k % 3 ? -DBL_MAX : 0.25};
    instant[7] = {std::nan(""), std::numeric_limits<double>::infinity()};
    EXPECT_EQ(rig.drawer.DrawTrace(1, nullptr, 0, rig.Work(), 2, Rgb(200, 10, 10), 0), 1);
    // The disc of the grid fills the middle of the Nyquist layer.
    EXPECT_NE(Pixel(CFFTWaveDrawEx::kNyquistLayer, kRigLeft + 200, kRigTop + 60), kSkinKeyColour);
}

TEST_F(FftScreen, PeaksOfTheDrawnCurveEnterTheTable) {
    FftOutputBlock& out = rig.Work()->output[0];
    out.instant[40] = 30.0;
    out.instant[120] = 60.0;
    rig.drawer.DrawTrace(1, nullptr, 0, rig.Work(), 1, Rgb(9, 9, 9), 0);
    const auto& peaks = rig.tab.cursors->GetPeaks(0);
    EXPECT_EQ(peaks[0].point, 120);
    EXPECT_EQ(peaks[1].point, 40);
    EXPECT_DOUBLE_EQ(peaks[0].frequency, 120 * 4.0 / 200);
    EXPECT_EQ(peaks[0].state, 1);  // its marker is shown
    EXPECT_EQ(rig.tab.cursors->GetCursor(0)->GetState(), 1);
    // The curve has only two peaks, so the third marker has nothing to stand on and reports state
    // 2 instead of 1.
    EXPECT_EQ(rig.tab.cursors->GetCursor(2)->GetState(), 2);
}

}  // namespace
}  // namespace kx::test
