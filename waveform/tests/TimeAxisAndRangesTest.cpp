// The time axis texts (label step and offset, the six texts by mode, the label limit, the decimal
// comma, dates across midnight and the year's end) and the X-Y range steps by input type and range.
#include <gtest/gtest.h>

#include "core/values/TimeText.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"
#include "waveform/ScaleTimeEx.h"
#include "waveform/XyRange.h"

namespace {

using namespace kx;

constexpr int64_t kTicksPerSecond = 10000000;

int64_t Ticks(int year, int month, int day, int hour, int minute, int second) {
    stSystemTime t;
    t.year = static_cast<uint16_t>(year);
    t.month = static_cast<uint16_t>(month);
    t.day = static_cast<uint16_t>(day);
    t.hour = static_cast<uint16_t>(hour);
    t.minute = static_cast<uint16_t>(minute);
    t.second = static_cast<uint16_t>(second);
    return static_cast<int64_t>(FileTimeOfFields(t).value);
}

TEST(TimeAxis, LabelStepAndFirstOffset) {
    CScaleTimeEx scale;
    stScaleTimeText r;
    r.timeDivIndex = 23;  // 1 s per division
    r.labelPhase = 160;
    scale.ComputeTimePosition(r);
    EXPECT_EQ(r.labelStep, 40000000);
    EXPECT_EQ(r.firstLabelOffset, (28 + 160) * 10000000LL / 40);
    r.timeDivIndex = 0;  // a row without a unit: no time at all, and no division by it
    scale.ComputeTimePosition(r);
    EXPECT_EQ(r.labelStep, 0);
    // The live phase follows the accumulated scroll.
    scale.AddScroll(170);
    EXPECT_EQ(scale.LivePhase(), 150);
    scale.ResetScroll();
    EXPECT_EQ(scale.LivePhase(), 160);
}

TEST(TimeAxis, ElapsedDaysWithASign) {
    CScaleTimeEx scale;
    stScaleTimeText r;
    r.timeDivIndex = 20;  // 200 ms per division
    r.timeMode = 4;
    r.dayText = L"D";
    r.startTime = -(90061 * kTicksPerSecond + kTicksPerSecond / 2);
    r.endTime = -(90000 * kTicksPerSecond);
    scale.ComputeTimePosition(r);
    scale.FormatTimeLabels(r, 400, 0);
    EXPECT_EQ(r.startA, L"-0001D  ");
    EXPECT_EQ(r.startB, L" 01:01:01  ");
    EXPECT_EQ(r.endA, L" -0001D         ");
    // A live tab in mode 4 shows no time after zero.
    r.startTime = 5 * kTicksPerSecond;
    scale.FormatTimeLabels(r, 400, 1);
    EXPECT_EQ(r.startTime, 0);
    EXPECT_EQ(r.startB, L" 00:00:00  ");
}

// At the slow divisions whose labels lie under a second apart, neighbouring labels still differ:
// they carry tenths (decimal point or comma); from a second apart they keep whole seconds.
TEST(TimeAxis, LabelsUnderASecondApartCarryTenths) {
    CScaleTimeEx scale;
    stScaleTimeText r;
    r.timeMode = 0;
    r.startTime = Ticks(2024, 3, 1, 12, 58, 51);
    r.endTime = r.startTime;
    r.labelPhase = 160;
    for (int index = 18; index <= 30; ++index) {
        r.timeDivIndex = index;
        scale.ComputeTimePosition(r);
        if (r.labelStep <= 0) continue;
        scale.FormatTimeLabels(r, 800, 0);
        ASSERT_GE(r.labelB.size(), 5u) << index;
        for (size_t k = 1; k < r.labelB.size(); ++k)
            EXPECT_NE(r.labelB[k], r.labelB[k - 1]) << "index " << index << " label " << k;
        const bool tenths = r.labelB[0].find(L'.') != std::wstring::npos;
        EXPECT_EQ(tenths, r.labelStep < 10000000) << index;
    }
    r.timeDivIndex = 18;
    r.decimalMark = 2;
    scale.ComputeTimePosition(r);
    scale.FormatTimeLabels(r, 800, 0);
    EXPECT_NE(r.labelB[0].find(L','), std::wstring::npos);
}

TEST(TimeAxis, FractionsLimitsAndExternalSampling) {
    CScaleTimeEx scale;
    stScaleTimeText r;
    r.timeDivIndex = 12;  // 1 ms: milliseconds and microseconds
    r.startTime = Ticks(2024, 3, 1, 10, 0, 0) + 123 * 10000 + 456 * 10;
    r.endTime = r.startTime;
    r.labelPhase = 0;
    scale.ComputeTimePosition(r);
    scale.FormatTimeLabels(r, 10000, 0);
    EXPECT_EQ(r.startA, L" 10:00:00  ");
    EXPECT_EQ(r.startB, L" .123 456  ");
    // At most 50 labels, however wide the window; each is its text and the blank fill.
    const std::wstring fill(13, L' ');
    EXPECT_EQ(r.labelsB.size(), 50 * (std::wstring(L" .123 456 ").size() + fill.size()));
    r.decimalMark = 2;
    scale.FormatTimeLabels(r, 100, 0);
    EXPECT_EQ(r.startB, L" ,123 456  ");
    EXPECT_EQ(r.labelsB.substr(0, 3), L" ,1");
    // External sampling: only the start sample, ten digits.
    r.timeDivIndex = kTimeDivExternal;
    r.startSample = 42;
    scale.FormatTimeLabels(r, 400, 0);
    EXPECT_EQ(r.startA, L"0000000042");
    EXPECT_EQ(r.startB, std::wstring(10, L' '));
    EXPECT_EQ(r.endA, std::wstring(11, L' '));
    EXPECT_EQ(r.labelsA, std::wstring(10, L' '));
    // Sample numbers: interpolated over the width, cut to 21 characters.
    r.timeDivIndex = 23;
    r.timeMode = 5;
    r.startSample = 0;
    r.endSample = 1000;
    r.labelPhase = 0;
    scale.FormatTimeLabels(r, 400, 0);
    EXPECT_EQ(r.startA, L" 00000000  ");
    EXPECT_EQ(r.labelsA.substr(0, 10), L" 00000100 ");
    EXPECT_EQ(r.endA, L"  00001000         ");
}

TEST(TimeAxis, DatesAcrossMidnightAndTheYearsEnd) {
    CScaleTimeEx scale;
    stScaleTimeText r;
    r.timeDivIndex = 23;  // 1 s per division: labels 4 s apart
    r.timeMode = 3;
    r.dateFormatCode = 1;  // year first
    r.startTime = Ticks(2023, 12, 31, 23, 59, 50);
    r.endTime = r.startTime + 30 * kTicksPerSecond;
    r.labelPhase = 0;
    scale.ComputeTimePosition(r);
    scale.FormatTimeLabels(r, 800, 0);
    EXPECT_EQ(r.startA, L"2023-12-31 ");
    EXPECT_EQ(r.startB, L" 23:59:50  ");
    EXPECT_EQ(r.endA, L" 2024-01-01        ");
    EXPECT_EQ(r.endB, L"  00:00:20         ");
    EXPECT_NE(r.labelsA.find(L"2023-12-31"), std::wstring::npos);
    EXPECT_NE(r.labelsA.find(L"2024-01-01"), std::wstring::npos);
    EXPECT_NE(r.labelsB.find(L" 00:00:"), std::wstring::npos);
    // Another order of the date.
    r.dateFormatCode = 4;
    scale.FormatTimeLabels(r, 0, 0);
    EXPECT_EQ(r.startA, L"31.12.2023 ");
}

int RangeCode(const wchar_t* text) {
    return FindTableRowByText(text, RangeTable).code;
}

TEST(XyRanges, StepsByClassAndRange) {
    struct Case {
        int32_t input;
        const wchar_t* range;
        double step;
    };
    const Case cases[] = {
        {kInpDc, L"5V", 0.2},
        {kInpDc, L"2V", 0.1},
        {kInpDc, L"1mV", 0.00005},
        {kInpRms, L"5V", 0.5},
        {kInpStrainS, L"5V", 0.2},
        {kInpIepe, L"2V", 0.1},
    };
    for (const Case& c : cases) {
        std::shared_ptr<stXyRange> range = CreateXyRange(c.input);
        ASSERT_NE(range, nullptr);
        EXPECT_EQ(range->GetDouble(), 0.0);  // no step before a range is set
        EXPECT_EQ(range->SetRange(RangeCode(c.range)), 1);
        EXPECT_NEAR(range->GetDouble(), c.step, c.step * 1e-9) << c.input << " " << c.range;
        EXPECT_NEAR(range->Scale(3.0), 3.0 * c.step, c.step * 1e-9);
    }
    std::shared_ptr<stXyRange> temp = CreateXyRange(kInpTemp);
    temp->SetRange(145);
    EXPECT_EQ(temp->GetDouble(), 5.0);
    temp->SetRange(150);
    EXPECT_EQ(temp->GetDouble(), 50.0);
    // A code no row carries: the "NONE" row, a step of 0.
    std::shared_ptr<stXyRange> dc = CreateXyRange(kInpDc);
    dc->SetRange(-77);
    EXPECT_EQ(dc->GetDouble(), 0.0);
}

TEST(XyRanges, HolderFollowsTheInputType) {
    std::shared_ptr<stXyRange> holder = CreateXyRange(kInpDc);
    std::shared_ptr<stXyRange> shared = holder;
    ResetXyRange(holder, kInpOff);
    EXPECT_EQ(holder, nullptr);
    EXPECT_NE(shared, nullptr);  // a copy keeps the object it shares
    ResetXyRange(holder, kInpStrainS);
    EXPECT_NE(dynamic_cast<stXyRangeDcb*>(holder.get()), nullptr);
    // As a channel's scale object: a new input type puts a new object in place.
    CXyRangeScale scale(kInpDc);
    scale.SetRange(RangeCode(L"5V"));
    EXPECT_NEAR(scale.UnitValue(), 0.2, 1e-12);
    EXPECT_NEAR(scale.ValueAt(2.0), 0.4, 1e-12);
    scale.ResetInputType(kInpRms);
    EXPECT_NE(dynamic_cast<stXyRangeRms*>(scale.Range().get()), nullptr);
    EXPECT_EQ(scale.UnitValue(), 0.0);
    scale.ResetInputType(kInpOff);
    EXPECT_EQ(scale.UnitValue(), 0.0);
    scale.SetRange(RangeCode(L"5V"));  // nothing to set without an object
}

}  // namespace
