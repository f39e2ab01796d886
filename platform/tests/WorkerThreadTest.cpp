/*
 * Runs small bodies on a worker thread and checks how they start, stop, fail and are named. A body
 * gets the worker itself and can poll its stop flag, while the test thread waits with Stop, which
 * has a limit, or with Join. What a body captures by reference is either atomic or read after
 * Join. Several tests start the same worker again, to show that an ended body leaves it ready for
 * another.
 */
#include "platform/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/common/WaitFor.h"

using kx::CWorkerThread;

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
    // Wait for one pass, so that Stop meets a body already in its loop.
    ASSERT_TRUE(kx::test::WaitFor([&] { return passes.load() > 0; }));
    EXPECT_TRUE(worker.Stop(2000, 10));  // bounded, and long enough for a loaded machine
    EXPECT_EQ(worker.GetState(), CWorkerThread::State::Stopped);
    EXPECT_FALSE(worker.IsRunning());
}

TEST(WorkerThread, BoundedWaitGivesUpOnAStuckBody) {
    std::atomic<bool> release{false};
    CWorkerThread worker;
    worker.Start([&](CWorkerThread&) {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // The body does not look at the stop request, so Stop runs out its limit and returns false
    // with the thread still alive. It ends through release, which is declared before worker and so
    // outlives it.
    EXPECT_FALSE(worker.Stop(3, 5));
    EXPECT_TRUE(worker.IsRunning());
    release = true;
    EXPECT_TRUE(worker.Stop(2000, 10));
}

TEST(WorkerThread, RestartsAfterABodyEndedByItself) {
    CWorkerThread worker;
    std::atomic<int> runs{0};
    worker.Start([&](CWorkerThread&) { ++runs; });
    worker.Join();
    ASSERT_TRUE(worker.Start([&](CWorkerThread&) { ++runs; }));
    worker.Join();
    EXPECT_EQ(runs.load(), 2);
    // No body runs any more, so limits of zero are enough.
    EXPECT_TRUE(worker.Stop(0, 0));
}

TEST(WorkerThread, AnExceptionEndsTheBodyAndIsKeptForTheOwner) {
    CWorkerThread worker;
    ASSERT_TRUE(worker.Start([](CWorkerThread&) { throw std::runtime_error("link lost"); }));
    worker.Join();
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_EQ(worker.GetState(), CWorkerThread::State::Stopped);
    EXPECT_TRUE(worker.HasFailed());
    EXPECT_EQ(worker.GetFailureText(), "link lost");
    EXPECT_THROW(std::rethrow_exception(worker.GetFailure()), std::runtime_error);

    // A non-standard exception is caught too; a new start forgets the old failure.
    ASSERT_TRUE(worker.Start([](CWorkerThread&) { throw 42; }));
    worker.Join();
    // An int has no what() to read, so a fixed text is reported.
    EXPECT_EQ(worker.GetFailureText(), "unknown exception");
    ASSERT_TRUE(worker.Start([](CWorkerThread&) {}));
    worker.Join();
    EXPECT_FALSE(worker.HasFailed());
    EXPECT_EQ(worker.GetFailureText(), "");
}

TEST(WorkerThread, NamesItsThread) {
    std::string seen;
    std::string unnamed = "not read";
    {
        CWorkerThread worker;
        ASSERT_TRUE(worker.Start([&](CWorkerThread&) { seen = kx::GetCurrentThreadName(); }, "kx-link-3"));
        worker.Join();
        // Started without a name on the same worker, to show that the earlier name is not carried
        // over.
        ASSERT_TRUE(worker.Start([&](CWorkerThread&) { unnamed = kx::GetCurrentThreadName(); }));
        worker.Join();
    }
#ifdef _WIN32
    if (seen.empty()) GTEST_SKIP() << "this Windows has no thread descriptions";
#endif
    EXPECT_EQ(seen, "kx-link-3");
    EXPECT_NE(unnamed, "kx-link-3");
}

TEST(WorkerThread, LongNamesAreCutWhereTheSystemLimitsThem) {
    std::string seen;
    CWorkerThread worker;
    worker.Start([&](CWorkerThread&) { seen = kx::GetCurrentThreadName(); }, "kx-free-run-slot-42");
    worker.Join();
#ifdef _WIN32
    if (seen.empty()) GTEST_SKIP() << "this Windows has no thread descriptions";
    EXPECT_EQ(seen, "kx-free-run-slot-42");
#else
    // Linux keeps 15 characters and the terminator, so the last four of the 19 are lost.
    EXPECT_EQ(seen, "kx-free-run-slo");
#endif
}
