#include "core/util/TimerEx.h"

#include <gtest/gtest.h>

namespace kx::test {
namespace {

TEST(TimerEx, SlotCycleAndTickWrap) {
    uint32_t now = 0xFFFFFF00u;  // wraps during the interval
    CTimerEx timer(2, [&] { return now; });
    const int a = timer.Start();
    ASSERT_EQ(a, 0);
    timer.GetSlot(a)->duration = 1000;
    now += 0x200;  // 512 ms later, past the wrap
    EXPECT_EQ(timer.Remaining(a), 488);
    const int b = timer.Start();
    EXPECT_EQ(b, 1);
    EXPECT_EQ(timer.Start(), -1);
    now += 2;  // b was started without a duration: 1 ms
    EXPECT_EQ(timer.Remaining(b), 0);
    EXPECT_EQ(timer.GetSlot(b)->state, 2);
    EXPECT_EQ(timer.Start(), -1);  // expired slots are not reused before a reset
    EXPECT_EQ(timer.Remaining(b), 0);
    timer.Reset(b);
    EXPECT_EQ(timer.Start(), 1);
    EXPECT_EQ(timer.Remaining(7), 0);
    timer.Reset(-1);
    EXPECT_EQ(timer.GetSlot(0)->state, 0);
    EXPECT_EQ(timer.GetSlot(1)->state, 0);
}

}  // namespace
}  // namespace kx::test
