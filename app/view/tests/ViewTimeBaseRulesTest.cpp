// The view's conversions and time-division choices as tables: crafted time bases including a zero
// divisor and huge positions, the refusal of steps out of the table, the anchor columns, the read
// splitting into blocks and the progress values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/view/ViewTimeBaseRules.h"
#include "app/view/tests/ViewRig.h"
#include "connections/tmpfiles/TimeBase.h"
#include "platform/AppMessages.h"
#include "waveform/cursors/CursorDrawEx.h"

namespace kx::test {
namespace {

stTimeBase MakeTimeBase(int mode, int64_t pointsPerDivision, int64_t samplesPerDivision, int64_t unit) {
    stTimeBase tb;
    tb.mode = mode;
    tb.pointsPerDivision = pointsPerDivision;
    tb.samplesPerDivision = samplesPerDivision;
    tb.unit = unit;
    return tb;
}

TEST(ViewTimeBaseRules, ConversionsBetweenSamplesAndAxisPositions) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    struct Case {
        stTimeBase tb;
        int64_t index;  // -> time
        int64_t time;
        int64_t time2;  // -> index
        int64_t index2;
    };
    const Case cases[] = {
        // Mode 0: 90 points per step. Index 0 is 0 (0.5 / 90 truncates).
        {MakeTimeBase(0, 3600, 1, 1), 0, 0, 40, 1},
        {MakeTimeBase(0, 3600, 1, 1), 10, 400, 400, 10},
        // A zero divisor: the sample index is 90 x time, the time of any index 0.
        {MakeTimeBase(0, 0, 1, 1), 7, 0, 5, 450},
        // Mode 1: several samples a point.
        {MakeTimeBase(1, 40, 10, 100), 1000, 40, 40, 1000},
        // Mode 1 without samples per division or unit: 0, never a division by zero.
        {MakeTimeBase(1, 40, 0, 100), 1000, 0, 40, 0},
        {MakeTimeBase(1, 0, 0, 0), 1000, 0, 3, 0},
        // A position far beyond any file saturates instead of wrapping to a small or negative one.
        {MakeTimeBase(0, 3600, 1, 1),
         kMax / 2,
         static_cast<int64_t>(static_cast<double>(kMax) / 90),
         kMax / 2,
         kMax / 3600},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ViewSampleIndexToTime(&c.tb, c.index), c.time) << c.index;
        EXPECT_EQ(ViewTimeToSampleIndex(&c.tb, c.time2), c.index2) << c.time2;
    }
    // -1 stays -1; no time base is -1.
    const stTimeBase tb = MakeTimeBase(0, 3600, 1, 1);
    EXPECT_EQ(ViewSampleIndexToTime(&tb, -1), -1);
    EXPECT_EQ(ViewTimeToSampleIndex(&tb, -1), -1);
    EXPECT_EQ(ViewSampleIndexToTime(nullptr, 5), -1);
    EXPECT_EQ(ViewTimeToSampleIndex(nullptr, 5), -1);
    // Fractional samples: trunc(3600 x 2.5) = 9000 points -> 100; -1.0 and values that are not
    // finite give -1.
    EXPECT_EQ(ViewFractionalSampleToAxis(&tb, 2.5), 100);
    EXPECT_EQ(ViewFractionalSampleToAxis(&tb, -1.0), -1);
    EXPECT_EQ(ViewFractionalSampleToAxis(&tb, std::nan("")), -1);
    EXPECT_EQ(ViewFractionalSampleToAxis(&tb, HUGE_VAL), -1);
    EXPECT_EQ(ViewFractionalSampleToAxis(nullptr, 2.5), -1);
    // The view's conversion agrees with the temporary files' own for ordinary values.
    for (int64_t n : {0, 1, 99, 12345}) EXPECT_EQ(ViewSampleIndexToTime(&tb, n), SampleCountToTime(n, tb));
}

TEST(ViewTimeBaseRules, PositionsStayInsideTheRecords) {
    struct Case {
        int64_t position, count, shown;
    };
    const Case cases[] = {
        {0, 100, 0},
        {99, 100, 99},
        {100, 100, 99},
        {1'000'000, 100, 99},
        {-5, 100, -1},
        {0, 0, -1},
        {3, -1, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(ClampShowPosition(c.position, c.count), c.shown) << c.position;
    EXPECT_EQ(LastDataPositionOf(5, 100, 120, 0), 120);
    EXPECT_EQ(LastDataPositionOf(6, 100, 50, 0), 99);
    EXPECT_EQ(LastDataPositionOf(9, 100, 500, 0), 99);
    EXPECT_EQ(LastDataPositionOf(0, 100, 500, 42), 42);
    EXPECT_EQ(LastDataPositionOf(1, 100, 500, -3), 0);
}

TEST(ViewTimeBaseRules, TimeDivisionSteps) {
    struct Case {
        int present, step, direction, next;
    };
    const Case cases[] = {
        {10, 0, 1, 11},
        {10, 0, 0, 9},
        {36, 0, 1, 36},
        {1, 0, 0, 1},  // one step, held at the limits
        {10, 20, 0, 20},
        {10, 37, 1, 10},  // a row; the maximum code re-applies
        {10, 38, 0, -1},
        {10, -1, 0, -1},
        {10, 9999999, 0, -1},  // out of the table: refused
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NextTimeDivRow(c.present, c.step, c.direction), c.next) << c.step;
        EXPECT_EQ(IsTimeDivStepValid(c.step), c.next != -1) << c.step;
    }
}

TEST(ViewTimeBaseRules, TheSmallestDivisionThatFitsARange) {
    struct Case {
        int64_t samplingMicros, range, width;
        int row;
    };
    const Case cases[] = {
        // 1000 samples of 1 ms on 800 points: 50 ms a division gives 800 points (not below 800),
        // 100 ms gives 400.
        {1000, 1000, 800, 16},
        {1000, 1000, 801, 15},
        {1, 10, 800, 1},                                       // 1 us a division already fits
        {1000000, 100'000'000, 800, 36},                       // beyond 24 hours: the last row
        {1000, std::numeric_limits<int64_t>::max(), 800, 36},  // no overflow on a huge range
        {1000, -1000, 800, 16},                                // a range given backwards
        {0, 1000, 800, 0},                                     // no sampling interval
        {1000, 1000, 0, 0},                                    // zero width: nothing fits, nothing divides
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseTimeDivRowForRange(c.samplingMicros, c.range, c.width), c.row)
            << c.range << " " << c.width;
}

TEST(ViewTimeBaseRules, AnchorColumnsOfATimeDivisionStep) {
    struct Case {
        int direction;
        int64_t width, pixelsPerSample, cursorColumn, column;
    };
    const Case cases[] = {
        {1, 900, 300, 123, 450},  // n = 3: the window's middle
        {1, 900, 900, 123, 0},    // n = 1
        {1, 900, 100, 123, 123},  // n = 9: the cursor keeps its column
        {0, 900, 450, 123, 0},    // n = 2
        {0, 900, 90, 123, 450},   // n = 10
        {0, 900, 10, 123, 123},   // n = 90
        {1, 900, 0, 123, 123},    // zero distance taken as 1
        {1, 0, 0, 123, 0},        // zero width
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseCursorAnchorColumn(c.direction, c.width, c.pixelsPerSample, c.cursorColumn),
                  c.column);
}

TEST(ViewTimeBaseRules, ScreenReadsSplitIntoBlocks) {
    struct Case {
        int64_t samples, step, block, size, blocks;
    };
    const Case cases[] = {
        {25000, 1, kLiveReadBlock, 10000, 3},  // a live tab
        {25000, 1, kFileReadBlock, 1000, 25},  // a file tab
        {10000, 1, kLiveReadBlock, 10000, 1},
        {9999, 1, kLiveReadBlock, 9999, 0},    // one read, no block progress
        {25000, 10, kLiveReadBlock, 2500, 0},  // ten samples a point
        {25000, 0, kLiveReadBlock, 10000, 3},  // a zero step is taken as 1
        {-5, 1, kLiveReadBlock, 0, 0},
    };
    for (const Case& c : cases) {
        const ReadSplit s = SplitScreenRead(c.samples, c.step, c.block);
        EXPECT_EQ(s.size, c.size) << c.samples;
        EXPECT_EQ(s.blocks, c.blocks) << c.samples;
    }
    EXPECT_EQ(FftPointCount(2), 2000);
    EXPECT_EQ(FftPointCount(5), 0);
    EXPECT_EQ(FftReadBlocks(9000, 2000, true), 4);
    EXPECT_EQ(FftReadBlocks(9000, 2000, false), 1);
    EXPECT_EQ(FftReadBlocks(9000, 0, true), 1);
    EXPECT_EQ(XyReadBlocks(250), 3);
    EXPECT_EQ(XyReadBlocks(0), 0);
}

TEST(ViewTimeBaseRules, ProgressAndInertia) {
    EXPECT_DOUBLE_EQ(ProgressPercent(2550), 25.5);
    EXPECT_DOUBLE_EQ(ProgressPercent(20000), 100.0);
    EXPECT_DOUBLE_EQ(ProgressPercent(-20000), -100.0);
    EXPECT_DOUBLE_EQ(ProgressPercent(std::nan("")), 0.0);
    EXPECT_EQ(BlockDoneCount(9, 4), 4);
    EXPECT_EQ(BlockDoneCount(-3, 4), 0);
    EXPECT_EQ(BlockDoneCount(1, 4), 2);
    int v = 25;
    std::vector<int> seen;
    while (v != 0) {
        seen.push_back(v);
        v = ScrollInertiaStep(v);
    }
    EXPECT_EQ(seen.front(), 25);
    EXPECT_EQ(seen[1], 23);
    EXPECT_EQ(seen[2], 21);
    EXPECT_EQ(seen.back(), 1);
    EXPECT_EQ(ScrollInertiaStep(-25), -23);
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// Without a tab every conversion answers "none" and nothing moves; a step out of the table is
// refused before any tab is looked at.
TEST(ViewTimeBase, NoTabAnswersNone) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    EXPECT_EQ(view.GetTimeBase(0, -1, -1, -1), nullptr);
    EXPECT_EQ(view.GetTimeBase(2, 0, -1, -1), nullptr);  // no axis 2
    stTimeBase copy;
    copy.pointsPerDivision = 77;
    view.GetTimeBaseCopy(copy, 0, -1);
    EXPECT_EQ(copy.pointsPerDivision, stTimeBase{}.pointsPerDivision);
    EXPECT_EQ(view.TimeToSampleIndex(0, 100, -1, -1, -1), -1);
    EXPECT_EQ(view.SampleIndexToTime(0, 100, -1, -1, -1), -1);
    EXPECT_EQ(view.PositionToTime(1, -1, -1, -1), -1);
    EXPECT_EQ(view.GetLastDataPosition(-1, -1, -1), -1);
    EXPECT_EQ(view.ShowFromSample(0, 10, -1, -1, 1), 0);
    EXPECT_EQ(view.SetScreenStart(10, 0, -1, -1), 0);
    EXPECT_EQ(view.ChangeTimeDiv(0, 38, 1, -1, -1), 0);
    EXPECT_EQ(view.ChangeTimeDiv(0, 0, 1, -1, -1), 0);
    EXPECT_EQ(view.ZoomTimeIn(0, -1), 0);
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The block progress of a window's cursor control: a long read sets its total, answers count the
// blocks done and never beyond the total, however late or repeated they come.
TEST(ViewScreenData, BlockProgressOnTheCursorControl) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    EXPECT_EQ(view.SetReadBlocks(3, -1, 0, 0), 0);  // no cursor control yet
    CCursorDrawExCtrl cursors(view.Hub(), nullptr);
    view.Record(0).cursors = &cursors;
    EXPECT_EQ(view.SetReadBlocks(0, -1, 0, 0), 1);  // nothing to split
    EXPECT_EQ(cursors.GetProgressTotal(), 1);
    ASSERT_EQ(view.SetReadBlocks(4, -1, 0, 0), 1);
    EXPECT_EQ(cursors.GetProgressTotal(), 4);
    rig.Dispatch(WM_APP_FILE_READ_FAILED, 0, 1);
    EXPECT_EQ(cursors.GetProgressDone(), 2);
    rig.Dispatch(WM_APP_FILE_READ_FAILED, 0, 9);
    EXPECT_EQ(cursors.GetProgressDone(), 4);      // block 9 of 4 shows 4 of 4
    rig.Dispatch(WM_APP_FILE_READ_FAILED, 7, 1);  // no window 7: nothing
    EXPECT_EQ(cursors.GetProgressDone(), 4);
    view.Record(0).cursors = nullptr;
}

}  // namespace
}  // namespace kx::test
