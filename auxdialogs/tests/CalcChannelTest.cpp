// Calculated channels row by row: tables of definitions and rows with results worked out by hand,
// the formula texts and labels, the list look-ups, and the evaluator the statistics use (its kept
// plans give the converter's results and follow changes of the definition and the settings).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <thread>
#include <vector>

#include "auxdialogs/CalcChannel.h"
#include "auxdialogs/CalcChannelEvaluator.h"
#include "auxdialogs/CalcChannelPlan.h"
#include "auxdialogs/CalculationEx.h"
#include "core/hub/DataEx.h"
#include "core/records/DataColumn.h"
#include "settings/CalcChannelList.h"
#include "settings/SettingParam.h"
#include "settings/tests/Fixtures.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

constexpr int32_t kNo = 0x7FFFFFFE;

// A Kelmar logger: a voltage unit of 10 channels and a pulse unit. Columns 0..7 are channels
// CH1-1..CH1-8, column 8 the first pulse counter; CH1-9 and CH1-10 are not recorded. Ranges: CH1-1
// 5 V (raw 10000 is 2.5 V), CH1-2 2 V (raw 10000 is 1 V), CH1-3 1 mV (raw 10000 is 0.0005 V),
// the others 1 V (raw 10000 is 0.5 V).
ParamPtr MakeCalcSettings() {
    ParamPtr p = Make(MakeInfo(kModelKelmar, {{kUnitV}, {kUnitLp, kLpPulse}}, 10, 0, 16));
    stDeviceSetting& r = *p->GetRecord();
    int column = 0;
    auto add = [&](int32_t kind, int number, int unit, int channel) {
        stDataColumn& c = r.dataOrder[static_cast<size_t>(column)];
        c = stDataColumn{};
        c.kind = kind;
        c.width = 4;
        c.column = column;
        c.unit = unit;
        c.channel = channel;
        c.number = number;
        ++column;
    };
    for (int c = 0; c < 8; ++c) add(kDataAnalog, c, 0, c);
    add(kDataPulse, 0, 1, 0);
    r.dataOrder[static_cast<size_t>(column)] = stDataColumn{};
    r.dataOrder[static_cast<size_t>(column)].kind = kDataEnd;
    p->CountDataOrderItems();
    p->SetRangeAt(0, 0, 13);
    p->SetRangeAt(0, 1, 12);
    p->SetRangeAt(0, 2, 2);
    return p;
}

stCalcOperand Operand(int channel, int32_t op, double coefficient = 1.0) {
    stCalcOperand o;
    o.unit = channel < 0 ? -1 : 0;
    o.channel = channel;
    o.operatorCode = op;
    o.coefficient = coefficient;
    return o;
}

// Kind 2 on channel A of the voltage unit.
stCalcChannel Formula(int channelA, double coefficientA, std::vector<stCalcOperand> operands, double constant,
                      int decimals) {
    stCalcChannel d;
    d.enabled = 1;
    d.kind = 2;
    d.targetUnit = 0;
    d.targetChannel = channelA;
    d.operandA = channelA;
    d.coefficient = coefficientA;
    d.operands = std::move(operands);
    d.constant = constant;
    d.scaling.decimals = decimals;
    return d;
}

// Kind 3: measured lower -> calculated lower, measured upper -> calculated upper.
stCalcChannel Scaled(int channelA, double measuredLower, double calculatedLower, double measuredUpper,
                     double calculatedUpper, int decimals) {
    stCalcChannel d = Formula(channelA, 1.0, {}, 0.0, decimals);
    d.kind = 3;
    d.x1 = measuredUpper;
    d.y1 = measuredLower;
    d.x2 = calculatedUpper;
    d.y2 = calculatedLower;
    return d;
}

std::vector<int32_t> Row(int32_t a, int32_t b, int32_t c = 0) {
    std::vector<int32_t> row(9, 0);
    row[0] = a;
    row[1] = b;
    row[2] = c;
    return row;
}

struct Case {
    const char* what;
    stCalcChannel definition;
    std::vector<int32_t> row;
    int32_t want;
};

// A = CH1-1, B = CH1-2; raw 10000 / 15000 are 2.5 V / 1.5 V.
std::vector<Case> Cases() {
    return {
        {"2.5 + 1.5 at index 2", Formula(0, 1.0, {Operand(1, 1)}, 0.0, 2), Row(10000, 15000), 400},
        {"2.5 - 1.5", Formula(0, 1.0, {Operand(1, 2)}, 0.0, 2), Row(10000, 15000), 100},
        {"2.5 x 1.5", Formula(0, 1.0, {Operand(1, 3)}, 0.0, 2), Row(10000, 15000), 375},
        {"2.5 / 1.5 truncates", Formula(0, 1.0, {Operand(1, 4)}, 0.0, 2), Row(10000, 15000), 166},
        {"division by 0 passes the dividend", Formula(0, 1.0, {Operand(1, 4)}, 0.25, 2), Row(10000, 0), 275},
        {"coefficients and constant",
         Formula(0, 2.0, {Operand(1, 2, 0.5)}, 1.0, 0),
         Row(10000, 15000),
         52500},
        {"index 4 shows no decimals", Formula(0, 2.0, {Operand(1, 2, 0.5)}, 1.0, 4), Row(10000, 15000), 5},
        {"-0.5 at index 3", Formula(0, 1.0, {Operand(1, 2, 2.0)}, 0.0, 3), Row(10000, 15000), -5},
        {"-0.5 at index 4 truncates toward 0",
         Formula(0, 1.0, {Operand(1, 2, 2.0)}, 0.0, 4),
         Row(10000, 15000),
         0},
        {"no channel B: A + constant", Formula(0, 1.0, {Operand(-1, 3)}, 0.5, 2), Row(10000, 15000), 300},
        {"operator outside 1..4 is none", Formula(0, 1.0, {Operand(1, 7)}, 0.0, 2), Row(10000, 15000), 250},
        {"no operand: the constant alone", Formula(0, 1.0, {}, 1.25, 2), Row(10000, 15000), 125},
        {"channel outside the data order reads 0",
         Formula(8, 1.0, {Operand(1, 1)}, 0.0, 2),
         Row(10000, 15000),
         150},
        {"index outside the power table", Formula(0, 1.0, {Operand(1, 1)}, 0.0, 8), Row(10000, 15000), 0},
        {"beyond 32 bits: no value", Formula(0, 1e9, {Operand(1, 1)}, 0.0, -3), Row(10000, 15000), kNo},
        // Rows that carry no measured value.
        {"A over range", Formula(0, 1.0, {Operand(1, 1)}, 0.0, 2), Row(kRawOver, 15000), kNo},
        {"B under range", Formula(0, 1.0, {Operand(1, 1)}, 0.0, 2), Row(10000, kRawUnder), kNo},
        {"B burnout", Formula(0, 1.0, {Operand(1, 3)}, 0.0, 2), Row(10000, kRawBurnout), kNo},
        {"A no value", Formula(0, 1.0, {Operand(1, 1)}, 0.0, 2), Row(kRawNoValue, 15000), kNo},
        {"16-bit over range", Formula(0, 1.0, {Operand(1, 1)}, 0.0, 2), Row(kRawOver16, 15000), kNo},
        {"16-bit burnout", Formula(0, 1.0, {Operand(1, 1)}, 0.0, 2), Row(10000, kRawBurnout16), kNo},
        {"beyond the input range", Formula(0, 1.0, {Operand(1, 1)}, 0.0, 2), Row(22001, 15000), kNo},
        {"a mark on a channel that takes no part",
         Formula(0, 1.0, {Operand(-1, 1)}, 0.0, 2),
         Row(10000, kRawOver),
         250},
        // Kind 3.
        {"0->0, 10->100 at 2.5 V", Scaled(0, 0.0, 0.0, 10.0, 100.0, 4), Row(10000, 0), 25},
        {"falling line", Scaled(0, 0.0, 100.0, 10.0, 0.0, 4), Row(10000, 0), 75},
        {"offset line at index 2", Scaled(0, -5.0, 0.0, 5.0, 10.0, 2), Row(10000, 0), 750},
        {"millivolt range taken in mV", Scaled(2, 0.0, 0.0, 10.0, 100.0, 4), Row(0, 0, 10000), 5},
        {"equal measured points: no value", Scaled(0, 1.0, 0.0, 1.0, 10.0, 4), Row(10000, 0), kNo},
        {"kind 3 over range", Scaled(0, 0.0, 0.0, 10.0, 100.0, 4), Row(kRawOver, 0), kNo},
    };
}

TEST(CalcChannel, RowsWorkedByHand) {
    auto s = MakeCalcSettings();
    ASSERT_EQ(CalcRowColumns(*s), 9);
    auto evaluator = CreateCalcChannelEvaluator();
    for (const Case& c : Cases()) {
        int32_t direct = 12345;
        EXPECT_EQ(ComputeCalcChannel(c.definition, c.row.data(), 9, *s, direct), 1) << c.what;
        EXPECT_EQ(direct, c.want) << c.what;
        // The statistics' evaluator, on the same definition in the settings' list: one at a time
        // and in the statistics pass.
        AssignCalcChannelList(s->calcChannels, {c.definition});
        int32_t kept = 12345;
        EXPECT_TRUE(evaluator->Compute(s->calcChannels[0], c.row.data(), *s, kept)) << c.what;
        EXPECT_EQ(kept, c.want) << c.what;
        std::vector<ChannelStatistics> pass(1);
        evaluator->ComputeList(s->calcChannels, c.row.data(), *s, pass);
        EXPECT_EQ(pass[0].currentValue, c.want) << c.what;
        EXPECT_EQ(pass[0].channelKind, kKindAnalog) << c.what;
    }
}

TEST(CalcChannel, SecondRowAndDisabledDefinitions) {
    auto s = MakeCalcSettings();
    const stCalcChannel d = Formula(0, 1.0, {Operand(1, 1)}, 0.0, 2);
    const std::vector<int32_t> first = Row(10000, 15000), second = Row(20000, kRawOver);
    CalcFormulaResult r;
    ASSERT_EQ(ComputeFormula(d, first.data(), second.data(), 9, *s, r), 1);
    EXPECT_EQ(r.value, 400);
    EXPECT_EQ(r.secondValue, kNo);
    EXPECT_DOUBLE_EQ(r.engineering, 4.0);
    // A missing second row reads 0 in every column.
    ASSERT_EQ(ComputeFormula(d, first.data(), nullptr, 9, *s, r), 1);
    EXPECT_EQ(r.secondValue, 0);
    // A row shorter than the data order: the columns beyond it read 0.
    ASSERT_EQ(ComputeFormula(d, first.data(), nullptr, 1, *s, r), 1);
    EXPECT_EQ(r.value, 250);

    stCalcChannel off = d;
    off.enabled = 0;
    int32_t result = 77;
    EXPECT_EQ(ComputeCalcChannel(off, first.data(), 9, *s, result), 0);
    stCalcChannel other = d;
    other.kind = 4;
    EXPECT_EQ(ComputeCalcChannel(other, first.data(), 9, *s, result), 0);
    EXPECT_EQ(result, 77);
    s->calcChannels = {off, other};
    auto evaluator = CreateCalcChannelEvaluator();
    EXPECT_FALSE(evaluator->Compute(s->calcChannels[0], first.data(), *s, result));
    EXPECT_FALSE(evaluator->Compute(s->calcChannels[1], first.data(), *s, result));
    EXPECT_EQ(result, 77);
}

// The kept plans take each channel's conversion apart once; over every input type and range
// family they give bit for bit what the settings' converter gives, at the limits and beyond them.
TEST(CalcChannel, KeptPlansMatchTheConverter) {
    auto s = MakeCalcSettings();
    // The plain division is taken for unscaled voltages and temperatures; humidity (clamped before
    // its division) and a scaled channel keep the converter.
    using Conversion = CalcTermPlan::Conversion;
    struct Setup {
        int32_t input, range, scaling;
        Conversion conversion;
    };
    const Setup setups[] = {{1, 11, 1, Conversion::Ratio},
                            {1, 4, 1, Conversion::Ratio},
                            {kInpDc, 17, 1, Conversion::Ratio},
                            {kInpTemp, 0, 1, Conversion::Ratio},
                            {kInpRh, 0, 1, Conversion::Converter},
                            {1, 13, kSwitchOn, Conversion::Converter}};
    std::vector<int32_t> values;
    for (int32_t v = -23000; v <= 23000; v += 997) values.push_back(v);
    for (int32_t v : {0,         1,           -1,          19999,      20000,       20001,     21999,
                      22000,     22001,       -22000,      -22001,     100000,      100001,    kRawOver,
                      kRawUnder, kRawBurnout, kRawNoValue, kRawOver16, kRawUnder16, INT32_MAX, INT32_MIN})
        values.push_back(v);
    auto evaluator = CreateCalcChannelEvaluator();
    auto everyRow = CreateCalcChannelEvaluator(std::chrono::microseconds(0));
    for (const Setup& setup : setups) {
        s->SetInputTypeAt(0, 3, setup.input);
        s->SetRangeAt(0, 3, setup.range);
        s->SetScalingFunction(0, 3, setup.scaling);
        stScaleSpan span;
        span.inputHigh = 20000;
        span.inputLow = -20000;
        span.scaleHigh = 5000;
        span.scaleLow = -1000;
        span.decimals = 2;
        s->SetScalingAt(0, 3, span);
        s->calcChannels.assign(1, Formula(3, 3.0, {Operand(1, 2, 0.5)}, 0.125, 1));
        CalcPlan plan;
        BuildCalcPlan(s->calcChannels[0], *s, true, plan, 2);
        EXPECT_EQ(plan.terms[0].conversion, setup.conversion) << "input " << setup.input;
        for (int32_t v : values) {
            const std::vector<int32_t> row = {0, 12345, 0, v, 0, 0, 0, 0, 0};
            int32_t want = 0, got = 0;
            ASSERT_EQ(ComputeCalcChannel(s->calcChannels[0], row.data(), 9, *s, want), 1);
            ASSERT_TRUE(evaluator->Compute(s->calcChannels[0], row.data(), *s, got));
            EXPECT_EQ(got, want) << "input " << setup.input << " range " << setup.range << " value " << v;
            std::vector<ChannelStatistics> pass(1);
            everyRow->ComputeList(s->calcChannels, row.data(), *s, pass);
            EXPECT_EQ(pass[0].currentValue, want) << "input " << setup.input << " value " << v;
        }
    }
}

// A plan is used only while what it was made from holds: the evaluator follows a changed
// definition, a changed range and a data order built again, from the next row on.
TEST(CalcChannel, KeptPlansFollowChanges) {
    auto s = MakeCalcSettings();
    auto evaluator = CreateCalcChannelEvaluator();
    s->calcChannels.assign(1, Formula(0, 1.0, {Operand(1, 1)}, 0.0, 2));
    const std::vector<int32_t> row = Row(10000, 15000);
    int32_t v = 0;
    ASSERT_TRUE(evaluator->Compute(s->calcChannels[0], row.data(), *s, v));
    EXPECT_EQ(v, 400);
    s->calcChannels[0].operands[0].operatorCode = 2;
    ASSERT_TRUE(evaluator->Compute(s->calcChannels[0], row.data(), *s, v));
    EXPECT_EQ(v, 100);
    s->calcChannels[0].constant = 1.0;
    ASSERT_TRUE(evaluator->Compute(s->calcChannels[0], row.data(), *s, v));
    EXPECT_EQ(v, 200);
    s->SetRangeAt(0, 0, 14);  // raw 10000 is 5 V now
    ASSERT_TRUE(evaluator->Compute(s->calcChannels[0], row.data(), *s, v));
    EXPECT_EQ(v, 450);
    // CH1-9 takes CH1-1's column: as many columns as before, CH1-1 reads 0 from now on.
    stDataColumn& first = s->GetRecord()->dataOrder[0];
    first.number = 8;
    first.channel = 8;
    ASSERT_TRUE(evaluator->Compute(s->calcChannels[0], row.data(), *s, v));
    EXPECT_EQ(v, -50);  // 0 V - 1.5 V + 1.0
    // A copy outside the list is evaluated as well.
    const stCalcChannel copy = s->calcChannels[0];
    ASSERT_TRUE(evaluator->Compute(copy, row.data(), *s, v));
    EXPECT_EQ(v, -50);
}

// Every logger's statistics run on its writer thread, and those threads end while others go on:
// threads that used the kept plans end, at once and one after another, and every value was right.
TEST(CalcChannel, ThreadsThatUsedTheKeptPlansEnd) {
    auto s = MakeCalcSettings();
    auto evaluator = CreateCalcChannelEvaluator();
    s->calcChannels.assign(1, Formula(0, 1.0, {Operand(1, 1)}, 0.0, 2));
    const std::vector<int32_t> row = Row(10000, 15000);
    std::atomic<int> right{0};
    constexpr int kRounds = 25, kThreads = 8;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&] {
                std::vector<ChannelStatistics> pass(1);
                evaluator->ComputeList(s->calcChannels, row.data(), *s, pass);
                int32_t v = 0;
                if (evaluator->Compute(s->calcChannels[0], row.data(), *s, v) && v == 400 &&
                    pass[0].currentValue == 400)
                    ++right;
            });
        for (std::thread& t : threads) t.join();
    }
    EXPECT_EQ(right.load(), kRounds * kThreads);
}

// The statistics pass takes a definition changed through the locked operations at the next row,
// and a settings change (or a definition written around them) within its test interval.
TEST(CalcChannel, StatisticsPassFollowsChanges) {
    auto s = MakeCalcSettings();
    auto evaluator = CreateCalcChannelEvaluator(std::chrono::milliseconds(50));
    AssignCalcChannelList(s->calcChannels,
                          {Formula(0, 1.0, {Operand(1, 1)}, 0.0, 2), Scaled(0, 0, 0, 10, 100, 4)});
    const std::vector<int32_t> row = Row(10000, 15000);
    std::vector<ChannelStatistics> pass(2);
    auto value = [&](size_t k) {
        evaluator->ComputeList(s->calcChannels, row.data(), *s, pass);
        return pass[k].currentValue;
    };
    EXPECT_EQ(value(0), 400);
    EXPECT_EQ(value(1), 25);
    stCalcChannel changed = s->calcChannels[0];
    changed.operands[0].operatorCode = 2;
    ASSERT_TRUE(StoreCalcChannelLocked(s->calcChannels, 0, changed));
    EXPECT_EQ(value(0), 100);
    EXPECT_FALSE(StoreCalcChannelLocked(s->calcChannels, 2, changed));
    // A disabled definition keeps its last value; an appended one counts from the next row.
    changed.enabled = 0;
    ASSERT_TRUE(StoreCalcChannelLocked(s->calcChannels, 0, changed));
    pass.resize(3);
    AppendCalcChannelLocked(s->calcChannels, Formula(1, 2.0, {}, 0.5, 2));
    EXPECT_EQ(value(0), 100);
    EXPECT_EQ(pass[2].currentValue, 50);
    // Written around the locked operations: seen within the interval.
    s->SetRangeAt(0, 0, 14);  // raw 10000 is 5 V now
    s->calcChannels[1].x2 = 200.0;
    EXPECT_TRUE(WaitFor([&] { return value(1) == 100; }, std::chrono::seconds(5)));
}

TEST(CalcChannel, LabelsAndFormulaTexts) {
    auto s = MakeCalcSettings();
    stCalcChannel d = Formula(0, 1.0, {Operand(1, 1, 2.0)}, -0.5, 2);
    EXPECT_EQ(FormatCalcFormulaText(d, s.get()), L"(1.0*CH1-1)" + GetText(1836) + L"(2.0*CH1-2)-0.5");
    EXPECT_EQ(BuildCalcLabel(d, *s), L"CH1-1 " + GetText(1836) + L" CH1-2");
    d.constant = 0.0;
    EXPECT_EQ(FormatCalcFormulaText(d, s.get()), L"(1.0*CH1-1)" + GetText(1836) + L"(2.0*CH1-2)+0.0");
    d.operands[0] = Operand(-1, 1);
    EXPECT_EQ(FormatCalcFormulaText(d, s.get()), L"(1.0*CH1-1)+0.0");
    EXPECT_EQ(BuildCalcLabel(d, *s), L"CH1-1");
    d.kind = 3;
    EXPECT_EQ(FormatCalcFormulaText(d, s.get()), L"CH1-1");
    EXPECT_EQ(FormatCalcFormulaText(d, nullptr), L"");
    d.enabled = 0;
    EXPECT_EQ(FormatCalcFormulaText(d, s.get()), GetText(1822));
    EXPECT_EQ(BuildCalcLabel(d, *s), L"");
}

TEST(CalcChannel, ValueTextsShowRangeMarksBeyondTheLimits) {
    stCalcChannel d;
    d.scaling.decimals = 2;
    d.scaling.unitText = L"kPa";
    std::wstring unit, value;
    FormatCalcValueAndUnit(d, 12345, nullptr, unit, value);
    EXPECT_EQ(unit, L"kPa");
    EXPECT_EQ(value, L"+123.45");
    std::wstring over, under;
    FormatCalcValueAndUnit(d, 100001, nullptr, unit, over);
    FormatCalcValueAndUnit(d, -100001, nullptr, unit, under);
    EXPECT_NE(over.find(L"+++++++"), std::wstring::npos) << over.c_str();
    EXPECT_NE(under.find(L"-------"), std::wstring::npos) << under.c_str();
}

TEST(CalcChannel, ListLookUpsNeverFail) {
    const stCalcChannel fresh;
    EXPECT_EQ(fresh.enabled, 0);
    EXPECT_EQ(fresh.kind, 2);
    EXPECT_EQ(fresh.coefficient, 1.0);
    EXPECT_EQ(fresh.constant, 0.0);
    EXPECT_EQ(fresh.color, (stRgb{128, 128, 128}));
    EXPECT_EQ((std::vector<double>{fresh.x1, fresh.y1, fresh.x2, fresh.y2}),
              (std::vector<double>{1.0, -1.0, 1.0, -1.0}));

    std::vector<stCalcChannel> list(3, Formula(0, 1.0, {}, 0.0, 0));
    EXPECT_EQ(GetCalcChannelAt(list, -1).enabled, 0);
    EXPECT_EQ(GetCalcChannelAt(list, 3).enabled, 0);
    EXPECT_EQ(&GetCalcChannelAt(list, 1), &list[1]);
    EXPECT_EQ(SharedEmptyCalcChannel().enabled, 0);
    auto s = MakeCalcSettings();
    s->calcChannels = list;
    EXPECT_EQ(IsCalcChannelEnabled(-1, s.get()), 0);
    EXPECT_EQ(IsCalcChannelEnabled(0, nullptr), 1);
    EXPECT_EQ(IsCalcChannelEnabled(2, s.get()), 1);
    EXPECT_EQ(IsCalcChannelEnabled(5, s.get()), 0);
    EXPECT_EQ(AppendCalcChannelLocked(list, fresh), 3);
    std::vector<stCalcChannel> empty;
    EXPECT_EQ(AppendCalcChannelLocked(empty, fresh), 0);
    EXPECT_EQ(AssignCalcChannelList(list, list), 0);
    EXPECT_EQ(AssignCalcChannelList(empty, list), 1);
    EXPECT_EQ(empty.size(), 4u);
}

// A list assigned on the UI thread while another thread's statistics compute from it: the
// assignment waits for the pass, so the pass never reads a freed list (the sanitiser would tell).
TEST(CalcChannel, ListAssignmentWaitsForTheStatisticsPass) {
    auto s = MakeCalcSettings();
    FakeEnvironment env;
    env.activeCalc = 1;
    auto evaluator = CreateCalcChannelEvaluator();
    SetCalcChannelEvaluator(evaluator.get());
    const std::vector<stCalcChannel> small(1, Formula(0, 1.0, {Operand(1, 1)}, 0.0, 2));
    const std::vector<stCalcChannel> large(40, Formula(1, 2.0, {Operand(0, 3)}, 0.0, 2));
    s->calcChannels = small;
    CCalculationEx calc(0, s.get());
    std::atomic<bool> stop{false};
    std::thread ui([&] {
        for (int i = 0; i < 400; ++i) AssignCalcChannelList(s->calcChannels, i % 2 ? small : large);
        stop = true;
    });
    const std::vector<int32_t> row = Row(10000, 15000);
    int rows = 0;
    while (!stop || rows < 100) {
        calc.AddSample(row.data(), rows);
        ++rows;
    }
    ui.join();
    SetCalcChannelEvaluator(nullptr);
    SUCCEED() << rows << " rows";
}

}  // namespace
}  // namespace kx::test
