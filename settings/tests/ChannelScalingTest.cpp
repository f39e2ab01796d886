// The scaling-applied flag of a channel and the raw value of a channel's value text.
#include <gtest/gtest.h>

#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "settings/tests/Fixtures.h"

using namespace kx::test;

TEST(ChannelScaling, TheFlagBelongsToOneChannelAndOutsideNumbersChangeNothing) {
    ParamPtr p = Make(MakeInfo(4, {{2}, {2}}, 20));
    p->SetChannelScalingFlag(12, 1);
    EXPECT_EQ(p->GetChannelScalingFlag(12), 1);
    EXPECT_EQ(p->GetChannelScalingFlag(11), 0);
    EXPECT_EQ(p->GetChannelScalingFlag(13), 0);
    // The flag travels with copies of the record.
    EXPECT_EQ(p->GetRecord()->units[1].channels[2].scalingWord, 1);
    p->SetChannelScalingFlag(12, 0);
    EXPECT_EQ(p->GetChannelScalingFlag(12), 0);
    for (int outside : {-1, 20, 999}) {
        p->SetChannelScalingFlag(outside, 1);
        EXPECT_EQ(p->GetChannelScalingFlag(outside), 0) << outside;
    }
}

TEST(ChannelScaling, AValueTextIsConvertedWithTheGivenOrTheDefaultSettings) {
    ParamPtr p = Make(MakeInfo(4, {{2}, {2}}, 20));
    for (const wchar_t* text : {L"1.5", L"-20", L"0", L"BURNOUT"}) {
        std::wstring working = text;
        int32_t expected = 0;
        stValue(p.get()).TextToRaw(3, working, expected, 0);
        EXPECT_EQ(ValueTextToRawForChannel(p.get(), 3, text), expected) << text;

        working = text;
        int32_t fallback = 0;
        stValue(&ConstructDefaultSettingParam()).TextToRaw(3, working, fallback, 0);
        EXPECT_EQ(ValueTextToRawForChannel(nullptr, 3, text), fallback) << text;
    }
    // The default object is built once and kept.
    EXPECT_EQ(&ConstructDefaultSettingParam(), &ConstructDefaultSettingParam());
}
