// Scale values and texts of a channel, and the range steps of the mouse wheel against the simulated
// logger.
#include <gtest/gtest.h>

#include "commands/tests/CommandRig.h"

using namespace kx::test;

namespace {

class CFixedScale : public IChannelScale {
public:
    void SetRange(int32_t) override {}
    double UnitValue() const override { return 2.5; }
    double ValueAt(double position) const override { return 10.0 + position; }
};

// A range code of the channel's list that has a neighbour above it; -1 when none.
int32_t SteppableRange(CSettingParam& s, int unit, int channel) {
    for (int32_t code = 1; code < 200; ++code) {
        int32_t next = code;
        if (s.StepRange(unit, channel, 1, next) == 1) return code;
    }
    return -1;
}

}  // namespace

TEST(ChannelValues, ScaleValuesAndTextsOfAMappedChannel) {
    CommandRig rig;
    rig.Record().units[0].channels[1].scale = std::make_shared<CFixedScale>();
    EXPECT_DOUBLE_EQ(rig.command->GetScaleObjectValue(0, 1), 2.5);
    EXPECT_DOUBLE_EQ(rig.command->GetScaleValueAt(0, 1), 10.0);
    EXPECT_DOUBLE_EQ(rig.command->GetDivisionValue(1, 1), 10.0);
    EXPECT_EQ(rig.command->GetScaleValueAtPosition(1, 1, 5), 15);
    std::wstring text;
    ASSERT_EQ(rig.command->FormatScaleValue(text, 1, 1), 1);
    EXPECT_EQ(text.rfind(L"2.50 ", 0), 0u);

    // Kind 4 names no channel: empty texts and zeros.
    EXPECT_EQ(rig.command->FormatScaleValue(text, 4, 1), 0);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(rig.command->FormatDivisionValue(text, 4, 1), 0);
    EXPECT_TRUE(text.empty());
    EXPECT_DOUBLE_EQ(rig.command->GetDivisionValue(4, 1), 0.0);
    EXPECT_EQ(rig.command->StepRangeUp(4, 1), 0);
}

TEST(ChannelValues, RangeStepsWriteTheNeighbourAndStopAtTheEnds) {
    CommandRig rig;
    CSettingParam& s = rig.Settings();
    s.SetInputType(0, 3);  // DC voltage
    const int32_t start = SteppableRange(s, 0, 0);
    ASSERT_GE(start, 0);
    s.SetRangeAt(0, 0, start);
    int32_t next = start;
    ASSERT_EQ(s.StepRange(0, 0, 1, next), 1);
    rig.ClearSent();
    ASSERT_EQ(rig.command->StepRangeUp(1, 0), 1);
    EXPECT_EQ(s.GetRangeAt(0, 0), next);
    ASSERT_EQ(rig.Sent().size(), 2u);  // the set and its read-back
    EXPECT_EQ(rig.Sent()[0].rfind(":AMP:CH1:RANG ", 0), 0u);

    // Up to the end of the list; one more step changes nothing.
    while (rig.command->StepRangeUp(1, 0) == 1) {}
    const int32_t top = s.GetRangeAt(0, 0);
    rig.ClearSent();
    EXPECT_EQ(rig.command->StepRangeUp(1, 0), 0);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(s.GetRangeAt(0, 0), top);
    EXPECT_EQ(rig.command->StepRangeDown(1, 0), 1);
}
