#include <gtest/gtest.h>

#include "connections/tmpfiles/TimeBase.h"

namespace {

using namespace kx;

TEST(TimeBase, ModesFromIntervalAndTimePerDivision) {
    // 1 ms interval, 1 s per division, 40 points: 25 records per point.
    const stTimeBase fine = BuildTimeBase(40, 1000, 1000000, 0, {});
    EXPECT_EQ(fine.mode, 1);
    EXPECT_EQ(fine.step, 40000);
    EXPECT_EQ(fine.period, 1000000);
    EXPECT_EQ(fine.period / fine.step, 25);
    EXPECT_EQ(fine.samplesPerDivision, 1000);
    // 1 s interval, 10 ms per division: each record spans 4000 points.
    const stTimeBase coarse = BuildTimeBase(40, 1000000, 10000, 0, {});
    EXPECT_EQ(coarse.mode, 0);
    EXPECT_EQ(coarse.pointsPerDivision, 360000);
    EXPECT_EQ(coarse.step, 10000);
    EXPECT_EQ(coarse.period, 40000000);
    EXPECT_EQ(coarse.period / coarse.step, 4000);
    EXPECT_EQ(SampleCountToTime(0, fine), 0);
    EXPECT_EQ(SampleCountToTime(0, coarse), 0);
}

TEST(TimeBase, ZeroTimePerDivisionGivesTheNeutralRecord) {
    // A time/div row whose unit factor is 0 must not divide by zero.
    EXPECT_EQ(TimeDivMicros(0), 0);
    const stTimeBase tb = BuildTimeBase(40, 1000, TimeDivMicros(0), 1, {});
    EXPECT_EQ(tb.mode, 1);
    EXPECT_EQ(tb.step, 1);
    EXPECT_EQ(tb.pointsPerDivision, 1);
    EXPECT_EQ(TimeToSampleCount(10, 0, tb), 10);
    EXPECT_EQ(ChooseTimeBaseLevel(0, 1000, 1000, true, {}).level, 0);
}

TEST(TimeBase, LevelChoiceTakesTheThinnestOpenLevel) {
    // 1 us interval, 1 s per division: 25000 records per point.
    auto allOpen = [](int) { return true; };
    EXPECT_EQ(ChooseTimeBaseLevel(40, 1, 1000000, true, allOpen).level, 3);
    EXPECT_EQ(ChooseTimeBaseLevel(40, 1, 1000000, true, [](int level) { return level < 3; }).level, 2);
    EXPECT_EQ(ChooseTimeBaseLevel(40, 1, 1000000, false, allOpen).level, 0);
    const stTimeBase tb = BuildTimeBase(40, 1, 1000000, 1, allOpen);
    EXPECT_EQ(tb.level, 3);
    EXPECT_EQ(tb.levelFactor, 10000);
    EXPECT_EQ(BuildTimeBase(40, 1, 1000000, 2, allOpen).level, 0);  // 2: no level choice
}

TEST(TimeBase, FlushThresholds) {
    const struct {
        int64_t interval;
        int level;
        int64_t expected;
    } cases[] = {
        {1, 0, 20999},
        {1000, 0, 10000},
        {1000000, 0, 10},
        {10000000, 0, 1},
        {60000000, 0, 1},
        {1, 1, 1999},
        {1000, 1, 1000},
        {0, 0, 10000000},
    };
    for (const auto& c : cases) EXPECT_EQ(FlushThreshold(c.interval, c.level), c.expected) << c.interval;
}

}  // namespace
