/*
 * Hands stProgressClock whole-second times through RestartAt and UpdateAt, so the figures are
 * exact and no test has to wait.
 */
#include <gtest/gtest.h>

#include "connections/ProgressClock.h"

namespace {

TEST(ProgressClock, ChangesAtMostOncePerSecond) {
    stProgressClock clock;
    clock.RestartAt(1000);
    clock.total = 1000;
    clock.current = 100;
    clock.UpdateAt(1002);
    EXPECT_EQ(clock.elapsed, 2);
    EXPECT_EQ(clock.remaining, 18);  // 1000 x 2 / 100 - 2
    EXPECT_EQ(clock.rate, 50);       // 100 in 2 s
    clock.current = 400;
    clock.UpdateAt(1002);  // same second: nothing
    EXPECT_EQ(clock.rate, 50);
    EXPECT_EQ(clock.previous, 100);
    clock.UpdateAt(1003);
    // 400 - 100 since the last accepted update, over one second.
    EXPECT_EQ(clock.rate, 300);
    EXPECT_EQ(clock.previous, 400);
    clock.current = 1000;
    clock.UpdateAt(1005);
    EXPECT_EQ(clock.remaining, 0);  // done
    EXPECT_EQ(clock.GetRemainingText(), L"00:00:00");
}

TEST(ProgressClock, NothingDoneAndLongRemainingTimes) {
    stProgressClock clock;
    clock.RestartAt(0);
    clock.total = 100;
    clock.UpdateAt(5);
    EXPECT_EQ(clock.remaining, 0);
    EXPECT_EQ(clock.rate, 0);
    // Set by hand with no update after it, which would compute it anew; the text's hours run past
    // 23 and do not turn into days.
    clock.remaining = 90061;  // a day, an hour, a minute and a second
    EXPECT_EQ(clock.GetRemainingText(), L"25:01:01");
}

}  // namespace
