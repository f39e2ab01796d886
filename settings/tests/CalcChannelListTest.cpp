#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "settings/CalcChannelList.h"

TEST(CalcChannelList, AppendReturnsTheIndexOfTheCopy) {
    std::vector<stCalcChannel> list;
    stCalcChannel d;
    d.targetChannel = 7;
    EXPECT_EQ(AppendCalcChannelLocked(list, d), 0);
    list.resize(3);
    EXPECT_EQ(AppendCalcChannelLocked(list, d), 3);
    d.targetChannel = 8;  // a copy: the caller's later change stays out of the list
    EXPECT_EQ(list[3].targetChannel, 7);
}

// A reader that walks the list under the lock never meets storage an append has moved.
TEST(CalcChannelList, AppendsWhileAnotherThreadWalksTheList) {
    std::vector<stCalcChannel> list;
    std::atomic<bool> started{false};
    std::atomic<bool> done{false};
    std::thread reader([&] {
        while (!done.load()) {
            {
                std::lock_guard<std::mutex> hold(kx::CalcListLock());
                int64_t sum = 0;
                for (const stCalcChannel& d : list) sum += d.targetChannel;
                EXPECT_GE(sum, 0);
            }
            started = true;
            std::this_thread::yield();  // lets the appends in
        }
    });
    while (!started.load()) std::this_thread::yield();
    stCalcChannel d;
    d.targetChannel = 1;
    // Many small lists: every few appends move the storage.
    for (int round = 0; round < 300; ++round) {
        {
            std::lock_guard<std::mutex> hold(kx::CalcListLock());
            std::vector<stCalcChannel>().swap(list);
        }
        for (int i = 0; i < 16; ++i) EXPECT_EQ(AppendCalcChannelLocked(list, d), i);
    }
    done = true;
    reader.join();
    EXPECT_EQ(list.size(), 16u);
}
