#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "auxdialogs/CalculationEx.h"
#include "core/records/DataColumn.h"
#include "settings/SettingParam.h"
#include "settings/SettingsEnvironment.h"
#include "settings/tests/Fixtures.h"

namespace kx::test {
namespace {

constexpr int32_t kCalcNoValue = 0x7FFFFFFE;
constexpr int32_t kBad = 0x7FFFFFFF;

// A settings object whose data order is the given kinds, one column each.
std::unique_ptr<CSettingParam> MakeSettings(const std::vector<int32_t>& kinds) {
    stDeviceInfo info;
    std::unique_ptr<CSettingParam> s(CSettingParam::Factory(info));
    stDeviceSetting& r = *s->GetRecord();
    for (size_t c = 0; c < kinds.size(); ++c) {
        stDataColumn& row = r.dataOrder[c];
        row = stDataColumn{};
        row.kind = kinds[c];
        row.width = 4;
        row.column = static_cast<int32_t>(c);
        row.unit = -1;
        row.channel = -1;
        row.number = -1;
    }
    r.dataOrder[kinds.size()] = stDataColumn{};
    r.dataOrder[kinds.size()].kind = kDataEnd;
    s->CountDataOrderItems();
    return s;
}

struct Stats {
    int32_t max, min, avg, p2p, rms;
};

Stats Read(const CCalculationEx& calc, int column) {
    return {calc.GetChannelResult(column, 0),
            calc.GetChannelResult(column, 1),
            calc.GetChannelResult(column, 2),
            calc.GetChannelResult(column, 3),
            calc.GetChannelResult(column, 4)};
}

TEST(CalculationEx, EmptyAndOutOfRangeColumns) {
    auto s = MakeSettings({kDataAnalog, kDataPulse});
    CCalculationEx calc(0, s.get());
    ASSERT_EQ(calc.GetColumnCount(), 2);
    for (int st = 0; st < 5; ++st) {
        EXPECT_EQ(calc.GetChannelResult(0, st), kCalcNoValue);
        EXPECT_EQ(calc.GetChannelResult(1, st), kCalcNoValue);
        EXPECT_EQ(calc.GetChannelResult(-1, st), kBad);
        EXPECT_EQ(calc.GetChannelResult(2, st), kBad);
    }
    EXPECT_EQ(calc.AddSample(nullptr, 0), 0);
    EXPECT_EQ(calc.GetRowCount(), 0);
}

// Rows of one analog column without scaling, and what the five statistics give.
TEST(CalculationEx, AnalogStatisticsTable) {
    struct Case {
        std::vector<int32_t> rows;
        Stats want;
    };
    const Case cases[] = {
        {{5, 7, 3}, {7, 3, 5, 4, 5}},        // rms trunc(sqrt(83/3))
        {{5, 0x7FFFFFFC}, {5, 5, 5, 0, 5}},  // over range rejected: divisor 1
        {{-3, -4}, {-3, -4, -3, 1, 3}},      // average -7/2 truncates toward zero
        {{100000}, {5, 5, 5, 0, 5}},         // level limit is a mark: every row rejected
        {{2000000000, 2000000000}, {2000000000, 2000000000, 2000000000, 0, 2000000000}},
        {{2147483600, -2147483600}, {2147483600, -2147483600, 0, 96, 2147483600}},  // p-p wraps in 32 bits
    };
    auto s = MakeSettings({kDataAnalog});
    CCalculationEx calc(1, s.get());
    for (const Case& c : cases) {
        calc.Reset();
        int64_t n = 0;
        for (int32_t v : c.rows) EXPECT_EQ(calc.AddSample(&v, n++), 1);
        const Stats got = Read(calc, 0);
        SCOPED_TRACE(c.rows.front());
        if (c.rows.front() == 100000) {
            // A column with every row rejected keeps no extremes; average and RMS divide by 1.
            EXPECT_EQ(got.max, kCalcNoValue);
            EXPECT_EQ(got.avg, 0);
            EXPECT_EQ(calc.GetAccumulator(0)->rejected, 1u);
            continue;
        }
        EXPECT_EQ(got.max, c.want.max);
        EXPECT_EQ(got.min, c.want.min);
        EXPECT_EQ(got.avg, c.want.avg);
        EXPECT_EQ(got.p2p, c.want.p2p);
        EXPECT_EQ(got.rms, c.want.rms);
    }
}

TEST(CalculationEx, LogicBitsAndFirstOnlyKinds) {
    auto s = MakeSettings({kDataLogic, kDataStatus, kDataAlarmOut, kDataAnalog});
    CCalculationEx calc(0, s.get());
    int32_t a[] = {0b0101, 11, 21, 1};
    int32_t b[] = {0b0011, 12, 22, 2};
    calc.AddSample(a, 0);
    calc.AddSample(b, 1);
    EXPECT_EQ(calc.GetChannelResult(0, 0), 0b0111);
    EXPECT_EQ(calc.GetChannelResult(0, 1), 0b0001);
    EXPECT_EQ(calc.GetChannelResult(1, 0), 11);  // only the first value counts
    EXPECT_EQ(calc.GetChannelResult(2, 1), 21);

    int32_t target[4] = {};
    calc.GetAllResults(b, target, 1, 2);
    EXPECT_EQ(target[0], 0b0111);
    EXPECT_EQ(target[3], 2);
    calc.GetAllResults(b, target, 3, 2);
    EXPECT_EQ(target[0], 0b0011);  // logic: average copies the source
    EXPECT_EQ(target[1], 12);      // a kind without a statistic copies the source
    EXPECT_EQ(target[2], 22);
    EXPECT_EQ(target[3], 1);  // (1+2)/2
    for (int code : {0, 6}) {
        int32_t copy[4] = {};
        calc.GetAllResults(b, copy, code, 2);
        EXPECT_EQ(std::vector<int32_t>(copy, copy + 4), std::vector<int32_t>(b, b + 4));
    }
    EXPECT_EQ(calc.ComputeStatistic(*calc.GetAccumulator(3), 2, 5), kBad);
}

// The records a move to the maximum or minimum goes to: the first of equal extremes, for plain
// columns (kept column by column) and for measured ones alike; none before a value or after a reset.
TEST(CalculationEx, ExtremePositionsOfSmallRecordedSeries) {
    struct Case {
        int32_t kind;
        std::vector<int32_t> series;  // record n holds series[n], from record 10
        int64_t minimum, maximum;
    };
    const Case cases[] = {
        {kDataAnalog, {5}, 10, 10},
        {kDataAnalog, {3, 7, 1, 7, 1}, 12, 11},
        {kDataAnalog, {-4, -9, 0, -9, 2, 2}, 11, 14},
        {kDataPulse, {8, 8, 8}, 10, 10},
        {kDataPulse, {2, 6, -3, 6, 0}, 12, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.series) + " kind " + std::to_string(c.kind));
        // The case's column between two others, so a plain one runs with its neighbours.
        auto s = MakeSettings({c.kind, c.kind, c.kind});
        CCalculationEx calc(0, s.get());
        int64_t minimum = -7;
        int64_t maximum = -7;
        EXPECT_FALSE(calc.GetExtremePositions(1, minimum, maximum));
        for (size_t n = 0; n < c.series.size(); ++n) {
            const int32_t row[3] = {0, c.series[n], 100};
            calc.AddSample(row, 10 + static_cast<int64_t>(n));
        }
        ASSERT_TRUE(calc.GetExtremePositions(1, minimum, maximum));
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(maximum, c.maximum);
        EXPECT_FALSE(calc.GetExtremePositions(3, minimum, maximum));
        EXPECT_FALSE(calc.GetExtremePositions(-1, minimum, maximum));
        calc.Reset();
        EXPECT_FALSE(calc.GetExtremePositions(1, minimum, maximum));
    }
}

TEST(CalculationEx, ResetMarksAndPositions) {
    auto s = MakeSettings({kDataAnalog});
    CCalculationEx calc(0, s.get());
    const int64_t far = int64_t{1} << 40;
    int32_t v = 4;
    calc.AddSample(&v, far);
    v = 9;
    calc.AddSample(&v, far + 5);
    v = 9;
    calc.AddSample(&v, far + 6);  // ties keep the first position
    v = -2;
    calc.AddSample(&v, -1);  // a live record
    const stCalcAccum& a = *calc.GetAccumulator(0);
    EXPECT_EQ(a.maximumPosition, far + 5);
    EXPECT_EQ(a.minimumPosition, -1);
    EXPECT_EQ(a.rawMaximum, 9);
    calc.Reset();
    EXPECT_EQ(calc.GetAccumulator(0)->maximum, kCalcNoValue);
    EXPECT_EQ(calc.GetAccumulator(0)->minimum, kCalcNoValue);
    EXPECT_EQ(calc.GetAccumulator(0)->rawMaximum, kCalcNoValue);
    EXPECT_EQ(calc.GetAccumulator(0)->sum, 0);
    EXPECT_EQ(calc.GetChannelResult(0, 0), kCalcNoValue);
}

TEST(CalculationEx, RawSetForOtherFileKinds) {
    auto s = MakeSettings({kDataAnalog});
    CCalculationEx calc(0, s.get());
    for (int32_t v : {-5, 2}) calc.AddSample(&v, 0);
    int32_t src = 0, dst = 0;
    calc.GetAllResults(&src, &dst, 3, 1);
    EXPECT_EQ(dst, -1);  // raw: -3/2 in double, truncated
    calc.GetAllResults(&src, &dst, 4, 1);
    EXPECT_EQ(dst, 7);
}

// Calculated channel 0: twice column 0; channel 1 computes nothing.
class Doubler : public ICalcChannelEvaluator {
public:
    bool Compute(const stCalcChannel& d, const int32_t* row, const CSettingParam&, int32_t& result) override {
        if (d.targetChannel != 0) return false;
        result = row[0] * 2;
        return true;
    }
};

// Rows feed the measured columns and the calculated channels alike, whichever channel the user
// shows; a calculated channel's average divides by its own rows, less the values it could not take.
TEST(CalculationEx, CalculatedChannelsTakeEveryRow) {
    auto s = MakeSettings({kDataAnalog});
    s->calcChannels.assign(2, stCalcChannel{});
    s->calcChannels[0].targetChannel = 0;
    s->calcChannels[1].targetChannel = 1;
    FakeEnvironment env;
    env.activeCalc = 1;  // a calculated channel shown: changes nothing
    Doubler doubler;
    SetCalcChannelEvaluator(&doubler);
    CCalculationEx calc(0, s.get());
    ASSERT_EQ(calc.GetCalcStatistics(0)->rowCounter, 0);
    EXPECT_EQ(calc.GetCalcChannelResult(0, 0), kCalcNoValue);
    for (int32_t v : {1, 2, 3, 0x3FFFFFFE}) EXPECT_EQ(calc.AddSample(&v, 0), 1);
    EXPECT_EQ(calc.GetRowCount(), 4);
    EXPECT_EQ(calc.GetChannelResult(0, 1), 1);
    EXPECT_EQ(calc.GetCalcStatistics(0)->rowCounter, 4);
    EXPECT_EQ(calc.GetCalcChannelResult(0, 0), 6);  // twice 0x3FFFFFFE is the over-range code: skipped
    EXPECT_EQ(calc.GetCalcChannelResult(0, 2), 4);  // 12 / 3
    EXPECT_EQ(calc.GetCalcChannelResult(1, 0), kCalcNoValue);  // nothing computed: every value skipped
    EXPECT_EQ(calc.GetCalcChannelResult(2, 0), kBad);
    calc.Reset();
    EXPECT_EQ(calc.GetCalcStatistics(0)->rowCounter, 0);
    EXPECT_TRUE(calc.GetCalcStatistics(0)->accum.IsEmpty());
    EXPECT_EQ(calc.GetCalcChannelResult(0, 0), kCalcNoValue);
    SetCalcChannelEvaluator(nullptr);
}

// The units and channels of the columns are found once and kept; what changes between rows is still
// followed: a channel's scaling switched on, the data order pointing a column elsewhere, and units
// rebuilt in new storage (the kept references would dangle: the sanitizers watch).
TEST(CalculationEx, SettingsChangedBetweenRowsAreFollowed) {
    ParamPtr s = Make(MakeInfo(kModelKelmar, {{kUnitV}}, 2));
    stDeviceSetting& r = *s->GetRecord();
    for (int c = 0; c < 2; ++c) {
        stDataColumn& row = r.dataOrder[static_cast<size_t>(c)];
        row = stDataColumn{};
        row.kind = kDataAnalog;
        row.width = 4;
        row.column = c;
        row.unit = 0;
        row.channel = c;
        row.number = c;
    }
    r.dataOrder[2] = stDataColumn{};
    r.dataOrder[2].kind = kDataEnd;
    s->CountDataOrderItems();
    CCalculationEx calc(0, s.get());

    int32_t plain[] = {1000, 2000};
    calc.AddSample(plain, 0);
    EXPECT_EQ(calc.GetAccumulator(0)->maximum, 1000);

    // Scaling on for channel 0: its next value is converted, the raw set keeps the value.
    stScaleSpan span;
    span.inputHigh = 10000;
    span.inputLow = 0;
    span.scaleHigh = 5000;
    span.scaleLow = 0;
    s->SetScaling(0, span);
    s->SetScalingFunctionFlat(0, kSwitchOn);
    int32_t scaled[] = {8000, 2500};
    calc.AddSample(scaled, 1);
    const int32_t converted = s->ApplyScaling(kKindAnalog, 0, 8000);
    ASSERT_NE(converted, 8000);
    EXPECT_EQ(calc.GetAccumulator(0)->maximum, std::max(1000, converted));
    EXPECT_EQ(calc.GetAccumulator(0)->rawMaximum, 8000);
    EXPECT_EQ(calc.GetAccumulator(1)->maximum, 2500);

    // Channel 1 now read from column 0 and channel 0 from column 1.
    r.dataOrder[0].channel = 1;
    r.dataOrder[0].number = 1;
    r.dataOrder[1].channel = 0;
    r.dataOrder[1].number = 0;
    int32_t swapped[] = {3000, 6000};
    calc.AddSample(swapped, 2);
    EXPECT_EQ(calc.GetAccumulator(0)->maximum, std::max(std::max(1000, converted), 3000));  // unscaled
    EXPECT_EQ(calc.GetAccumulator(1)->maximum, std::max(2500, s->ApplyScaling(kKindAnalog, 0, 6000)));

    // The units moved to new storage.
    std::vector<stUnitSetting> moved = r.units;
    r.units.swap(moved);
    moved.clear();
    moved.shrink_to_fit();
    int32_t after[] = {9000, 1};
    calc.AddSample(after, 3);
    EXPECT_EQ(calc.GetAccumulator(0)->maximum, 9000);
    EXPECT_EQ(calc.GetRowCount(), 4);
}

// Adjacent plain columns are taken column by column; they must end where the step-by-step path
// ends. The reference reads the same rows through a reversed data order (no two positions in
// column order), over rows with marks, values beyond the 16-bit span, a column that moves its
// extreme every row, a channel switched to scaling and back, reads in between and a reset.
TEST(CalculationEx, AdjacentPlainColumnsMatchTheStepPath) {
    constexpr int kCols = 8;
    const auto makeSettings = [](bool reversed) {
        ParamPtr p = Make(MakeInfo(kModelKelmar, {{kUnitV}}, kCols));
        stDeviceSetting& r = *p->GetRecord();
        for (int i = 0; i < kCols; ++i) {
            const int c = reversed ? kCols - 1 - i : i;
            stDataColumn& row = r.dataOrder[static_cast<size_t>(i)];
            row = stDataColumn{};
            row.kind = kDataAnalog;
            row.width = 4;
            row.column = c;
            row.unit = 0;
            row.channel = c;
            row.number = c;
        }
        r.dataOrder[kCols] = stDataColumn{};
        r.dataOrder[kCols].kind = kDataEnd;
        p->CountDataOrderItems();
        return p;
    };
    ParamPtr s = makeSettings(false);
    ParamPtr t = makeSettings(true);
    CCalculationEx lane(0, s.get());
    CCalculationEx steps(0, t.get());
    const auto same = [&](int row) {
        for (int c = 0; c < kCols; ++c) {
            const stCalcAccum& a = *lane.GetAccumulator(c);
            const stCalcAccum& b = *steps.GetAccumulator(c);
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << c);
            EXPECT_EQ(a.maximum, b.maximum);
            EXPECT_EQ(a.minimum, b.minimum);
            EXPECT_EQ(a.rawMaximum, b.rawMaximum);
            EXPECT_EQ(a.rawMinimum, b.rawMinimum);
            EXPECT_EQ(a.maximumPosition, b.maximumPosition);
            EXPECT_EQ(a.minimumPosition, b.minimumPosition);
            EXPECT_EQ(a.rawMaximumPosition, b.rawMaximumPosition);
            EXPECT_EQ(a.rawMinimumPosition, b.rawMinimumPosition);
            EXPECT_EQ(a.sum, b.sum);
            EXPECT_EQ(a.sumSquares, b.sumSquares);
            EXPECT_EQ(a.rawSum, b.rawSum);
            EXPECT_EQ(a.rawSumSquares, b.rawSumSquares);
            EXPECT_EQ(a.rejected, b.rejected);
        }
    };
    const int32_t odd[] = {kRawOver16, kRawUnder16, kLevelLimit, -kLevelLimit, 50000, -40000, kRawNoValue};
    stScaleSpan span;
    span.inputHigh = 10000;
    span.inputLow = 0;
    span.scaleHigh = 5000;
    span.scaleLow = 0;
    for (ParamPtr* p : {&s, &t}) (*p)->SetScaling(3, span);
    for (int n = 0; n < 300; ++n) {
        if (n == 100 || n == 140) {
            const int32_t word = n == 100 ? kSwitchOn : 0;
            s->SetScalingFunctionFlat(3, word);
            t->SetScalingFunctionFlat(3, word);
        }
        if (n == 200) {
            lane.Reset();
            steps.Reset();
        }
        int32_t row[kCols];
        for (int c = 0; c < kCols; ++c) {
            row[c] = c == 0 ? n * 10 - 1000 : static_cast<int32_t>((n * 7919 + c * 104729) % 20001) - 10000;
            if ((n + c) % 37 == 0) row[c] = odd[static_cast<size_t>((n / 37 + c) % 7)];
        }
        lane.AddSample(row, n);
        steps.AddSample(row, n);
        if (n % 23 == 0) same(n);
    }
    same(300);
}

TEST(ChannelStatistics, ResetEmptiesEverything) {
    ChannelStatistics c;
    c.accum.AddValue(5, 3);
    c.rowCounter = 9;
    c.currentValue = 5;
    c.valid = 0;
    c.Reset();
    EXPECT_EQ(c.accum.maximum, kCalcNoValue);
    EXPECT_EQ(c.accum.minimum, kCalcNoValue);
    EXPECT_EQ(c.accum.rawMaximum, kCalcNoValue);
    EXPECT_EQ(c.accum.rawMinimum, kCalcNoValue);
    EXPECT_EQ(c.accum.sum, 0);
    EXPECT_EQ(c.rowCounter, 0);
    EXPECT_EQ(c.currentValue, 0);
    EXPECT_EQ(c.valid, 1);
}

}  // namespace
}  // namespace kx::test
