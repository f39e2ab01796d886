// The FFT cursors: frequencies and periods of points, the peak detector fed line by line (distance,
// hysteresis and the cursors' search range), snapping, the peak markers, levels, and the cursor
// layer drawn and dragged on the rig's window; the peak-filter pad's two values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "uikit/ButtonEx.h"
#include "uikit/WindowExCtrl.h"
#include "waveform/fft/tests/FftScreenRig.h"

namespace kx::test {
namespace {

class FftCursors : public ::testing::Test {
protected:
    void SetUp() override {
        rig.Work()->lines = 201;
        rig.Work()->points = 500;
        rig.Work()->state = 1;
    }
    CFftCursorExCtrl& Ctrl() { return *rig.tab.cursors; }
    CFftCursorEx& A() { return *Ctrl().GetCursor(kFftCursorSlotA); }
    CFftCursorEx& B() { return *Ctrl().GetCursor(kFftCursorSlotB); }
    // Feeds levels on points 1.. and lists the points reported, with their columns.
    std::vector<int> Detect(const std::vector<double>& levels, std::vector<int>* columns = nullptr) {
        Ctrl().ResetCursors(0);
        std::vector<int> points;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            FftPeakEntry out;
            const int point = static_cast<int>(i) + 1;
            Ctrl().DetectPeak(out, 2 * point, point, 0, levels[i]);
            if (out.point >= 0) {
                points.push_back(out.point);
                if (columns != nullptr) columns->push_back(out.column);
            }
        }
        return points;
    }
    // Puts a cursor on a point without drawing (the screen's snap does this while drawing).
    static void Place(CFftCursorEx& c, int point) {
        c.SetRequestedPoint(point);
        c.GetPoint();
    }

    FftScreenRig rig;
};

TEST_F(FftCursors, FrequencyAndPeriodOfAPoint) {
    rig.Setting().FrequencyRange() = 1;  // 400 kHz: 40000000 hundredths
    EXPECT_DOUBLE_EQ(A().GetPointFrequency(100), 200000.0);
    EXPECT_DOUBLE_EQ(A().GetPointPeriod(100), 1.0 / 200000.0);
    EXPECT_EQ(A().GetPointPeriod(0), 0.0);  // no infinite period
    rig.Setting().FrequencyRange() = 99;    // not in the table: the first row's
    EXPECT_EQ(A().GetPointFrequency(100), 0.0);
}

TEST_F(FftCursors, PositionsInPercentAndTheTwelveSlots) {
    EXPECT_EQ(A().GetColumn(), 40);  // 10 % of 400
    EXPECT_EQ(B().GetColumn(), 360);
    A().SetPositionPercent(101);
    EXPECT_EQ(A().GetColumn(), 40);
    A().SetPositionPercent(0);
    EXPECT_EQ(A().GetColumn(), 0);
    A().SetPositionPercent(100);
    EXPECT_EQ(A().GetColumn(), 399);
    EXPECT_EQ(Ctrl().AddCursor(12, 1, L"x", 0, 0, 0), -1);
    EXPECT_EQ(Ctrl().DeleteCursor(13), 0);
    EXPECT_EQ(Ctrl().GetPoint(12), -1);
    ASSERT_EQ(Ctrl().DeleteCursor(3), 1);
    EXPECT_EQ(Ctrl().AddCursor(3, 1, L"4", 0, 0, 0), 3);
    EXPECT_EQ(Ctrl().GetCursor(3)->GetName(), L"4");
}

struct DetectCase {
    const char* what;
    int distance;    // peak filter value 1
    int hysteresis;  // peak filter value 2
    std::vector<double> levels;
    std::vector<int> peaks;
};

TEST_F(FftCursors, PeakDetectorDistanceAndHysteresis) {
    std::vector<double> spaced(40, 0.0);
    spaced[9] = 5.0;   // point 10
    spaced[14] = 4.0;  // point 15: closer than 2 x 5 to point 10
    spaced[29] = 6.0;  // point 30
    const DetectCase cases[] = {
        {"a drop below a quarter of value 2 is no peak", 0, 8, {0, 0, 3, 2, 4, 1, 1}, {5}},
        {"a drop of a quarter is", 0, 8, {0, 0, 3, 1, 4, 1, 1}, {3, 5}},
        {"closer than twice value 1: only the first", 5, 4, spaced, {10, 30}},
        {"value 2 of 3 or less: every maximum", 0, 3, {0, 0, 1, 0, 1, 0}, {3, 5}},
        {"the defaults: 4 lines apart, a fall of 1", 2, 6, {0, 0, 9, 0, 9, 0, 0, 9, 0}, {3, 8}},
    };
    for (const DetectCase& c : cases) {
        rig.Setting().peakFilter[0] = c.distance;
        rig.Setting().peakFilter[1] = c.hysteresis;
        EXPECT_EQ(Detect(c.levels), c.peaks) << c.what;
    }
    // The first line only starts the detector (falling); a peak carries its point's column.
    rig.Setting().peakFilter[0] = 0;
    rig.Setting().peakFilter[1] = 4;
    std::vector<int> columns;
    EXPECT_EQ(Detect({5, 0, 0, 7, 0}, &columns), (std::vector<int>{4}));
    EXPECT_EQ(columns, (std::vector<int>{8}));
}

TEST_F(FftCursors, TheMeasuringCursorsBoundTheSearch) {
    rig.Setting().peakFilter[0] = 0;
    rig.Setting().peakFilter[1] = 4;
    std::vector<double> levels(60, 0.0);
    levels[9] = 5;   // point 10
    levels[29] = 5;  // point 30
    levels[49] = 5;  // point 50
    Place(A(), 20);
    Place(B(), 40);
    EXPECT_EQ(Detect(levels), (std::vector<int>{30}));
    Place(A(), 40);  // a after b: the two ends
    Place(B(), 20);
    EXPECT_EQ(Detect(levels), (std::vector<int>{10, 50}));
    Place(B(), 40);  // on one line: everything
    EXPECT_EQ(Detect(levels), (std::vector<int>{10, 30, 50}));
}

TEST_F(FftCursors, SnappingToTheDrawnLines) {
    A().SetColumn(35);  // a move pending
    Ctrl().MoveCursorPair(30, 15, 40, 16);
    EXPECT_EQ(A().GetColumn(), 30);  // the nearer line
    EXPECT_EQ(A().GetRequestedPoint(), 15);
    A().SetColumn(35);
    Ctrl().MoveCursorPair(30, 15, 40, 16);
    EXPECT_EQ(A().GetColumn(), 30);  // a tie goes to the first
    A().SetColumn(38);
    Ctrl().MoveCursorPair(30, 15, 40, 16);
    EXPECT_EQ(A().GetRequestedPoint(), 16);
    // Without a pending move it follows its point wherever that is drawn.
    Ctrl().MoveCursorPair(44, 16, 48, 17);
    EXPECT_EQ(A().GetColumn(), 44);
    Ctrl().MoveCursorPair(-1, 0, 52, 16);
    EXPECT_EQ(A().GetColumn(), 52);
}

TEST_F(FftCursors, PeakMarkersFromThePeakTable) {
    Ctrl().ResetCursors(1);
    Ctrl().AddPeak(1, FftPeakEntry{7.0, 1.0, 50, 100, 2});
    Ctrl().AddPeak(1, FftPeakEntry{9.0, 1.0, 20, 40, 2});
    Ctrl().ApplyPeakRecords(1);
    CFftCursorEx& first = *Ctrl().GetCursor(0);
    CFftCursorEx& second = *Ctrl().GetCursor(1);
    EXPECT_EQ(first.GetState(), 1);
    EXPECT_EQ(first.GetRequestedPoint(), 20);
    EXPECT_EQ(second.GetRequestedPoint(), 50);
    EXPECT_EQ(Ctrl().GetCursor(2)->GetState(), 2);
    first.GetPoint();
    Ctrl().ApplyPeakRecords(1);  // its point reached: placed on the peak's column
    EXPECT_EQ(first.GetColumn(), 40);
    Ctrl().StorePeakStates(1);
    EXPECT_EQ(Ctrl().GetPeaks(1)[0].state, 1);
    EXPECT_EQ(Ctrl().GetPeaks(1)[2].point, 32767);  // a hidden marker's entry
    EXPECT_EQ(Ctrl().GetPeaks(1)[2].level, 32767.0);
}

TEST_F(FftCursors, LevelsAtThePointsIncludeTheDecibelReference) {
    stFftWorkData* w = rig.Work();
    w->yLow[0] = -100;
    w->yHigh[0] = 100;
    w->setting.trace[0].DbKind() = 2;
    w->output[0].instant[20] = -50.0;
    w->output[0].instant[21] = std::nan("");
    Place(A(), 20);
    Place(B(), 21);
    Ctrl().UpdateLevels();
    EXPECT_NEAR(A().GetLevel(), -50.0 + kFftSoundPressureDb, 1e-9);
    EXPECT_EQ(B().GetLevel(), 0.0);
    const double y = FftValueRow(-50.0 + kFftSoundPressureDb, -100, 100, kRigHeight);
    EXPECT_DOUBLE_EQ(A().GetLevelRow(), (kRigHeight - 1) - y);
    w->state = 2;  // not set up yet: nothing read
    w->output[0].instant[20] = 1.0;
    Ctrl().UpdateLevels();
    EXPECT_NEAR(A().GetLevel(), -50.0 + kFftSoundPressureDb, 1e-9);
}

TEST_F(FftCursors, DrawnHoveredAndDragged) {
    CDataEx& hub = rig.fx.Hub();
    rig.view.active = 0;
    // The pointer over cursor "a" (column 40 of the plot).
    rig.fx.MoveMouse(kRigLeft + 42, kRigTop + 100);
    EXPECT_EQ(Ctrl().Draw(), kFftKindCursorA);
    EXPECT_EQ(Ctrl().GetHotSlot(), kFftCursorSlotA);
    ISurface* layer = rig.Layer(CFFTWaveDrawEx::kCursorLayer);
    EXPECT_EQ(layer->GetPixel(kRigLeft + 40, kRigTop + 100), Rgb(255, 0, 0));  // its line
    EXPECT_EQ(layer->GetPixel(kRigLeft + 360, kRigTop + 100), Rgb(48, 48, 255));
    // Pressed on it: the column follows the pointer.
    hub.m_bLButtonDown = 1;
    hub.UpdateHitRegions();
    hub.m_nHoverCursor = kFftKindCursorA;
    rig.fx.MoveMouse(kRigLeft + 200, kRigTop + 100);
    const int redraws = rig.tab.screenRedraws;
    Ctrl().Draw();
    EXPECT_EQ(A().GetColumn(), 200);
    EXPECT_GT(rig.tab.screenRedraws, redraws);
    // A tab that is not shown draws nothing.
    rig.tab.tabState = 3;
    layer->FillRect(0x123456, 0, 0, 0, 0);
    EXPECT_EQ(Ctrl().Draw(), 0);
    EXPECT_EQ(layer->GetPixel(kRigLeft + 200, kRigTop + 100), 0x123456);
}

TEST(FftPeakFilterPad, ValuesGoBothWays) {
    FftScreenRig rig;
    rig.UseLayout(kAppLine + Section("Window_PeakParam", "[Size] 100, 100\n") +
                  Section("Button_Pad",
                          "[Max] 10\n[ImageSize1] 8, 8\n[ButtonID] 6, 0, 0, Down\n[ButtonID] 9, 10, 0, "
                          "Across\n"));
    CWindowExCtrl table(&rig.fx.Hub());
    rig.view.table = &table;
    CFftPeakFilter pad(&rig.view);
    rig.view.peakFilter = &pad;
    EXPECT_NE(pad.GetWindow(), nullptr);  // a window even before the pad is built
    EXPECT_EQ(pad.GetValue1(), 0);
    ASSERT_EQ(pad.Show(), 1);
    EXPECT_EQ(pad.GetWindow()->GetShowState(), 2);
    ASSERT_EQ(pad.GetWindow()->AddButtonSet(L"Button_Pad", 0), 0);
    pad.SyncValues(1);  // the tab's defaults onto the pad
    EXPECT_EQ(pad.GetValue1(), 2);
    EXPECT_EQ(pad.GetValue2(), 6);
    pad.GetWindow()->GetButtonSet(0)->SetScrollValue(kFftPadButtonAcross, 5);
    pad.SyncValues(0);
    EXPECT_EQ(rig.Setting().peakFilter[0], 5);
    EXPECT_EQ(rig.tab.saved[0], 5);
    EXPECT_EQ(rig.tab.saved[1], 6);
    // Without an active logger tab nothing is stored.
    rig.view.active = -1;
    pad.GetWindow()->GetButtonSet(0)->SetScrollValue(kFftPadButtonAcross, 8);
    pad.SyncValues(0);
    EXPECT_EQ(rig.Setting().peakFilter[0], 5);
    rig.view.table = nullptr;
    CFftPeakFilter orphan(&rig.view);
    EXPECT_EQ(orphan.Show(), 0);
}

}  // namespace
}  // namespace kx::test
