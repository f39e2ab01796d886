#include "platform/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using platform::CWorkerThread;

TEST(WorkerThread, StopHandshakeEndsAPollingBody) {
    CWorkerThread worker;
    std::atomic<int> passes{0};
    ASSERT_TRUE(worker.Start([&](CWorkerThread& self) {
        while (!self.IsStopRequested()) {
            ++passes;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }));
    EXPECT_FALSE(worker.Start([](CWorkerThread&) {}));  // one at a time
    while (passes.load() == 0) std::this_thread::yield();
    EXPECT_TRUE(worker.Stop(100, 10));
    EXPECT_EQ(worker.GetState(), CWorkerThread::State::Stopped);
    EXPECT_FALSE(worker.IsRunning());
}

TEST(WorkerThread, BoundedWaitGivesUpOnAStuckBody) {
    std::atomic<bool> release{false};
    CWorkerThread worker;
    worker.Start([&](CWorkerThread&) {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    EXPECT_FALSE(worker.Stop(3, 5));
    EXPECT_TRUE(worker.IsRunning());
    release = true;
    EXPECT_TRUE(worker.Stop(500, 10));
}

TEST(WorkerThread, RestartsAfterABodyEndedByItself) {
    CWorkerThread worker;
    std::atomic<int> runs{0};
    worker.Start([&](CWorkerThread&) { ++runs; });
    worker.Join();
    ASSERT_TRUE(worker.Start([&](CWorkerThread&) { ++runs; }));
    worker.Join();
    EXPECT_EQ(runs.load(), 2);
    EXPECT_TRUE(worker.Stop(0, 0));
}
