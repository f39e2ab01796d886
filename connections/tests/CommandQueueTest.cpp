// The command queue: full queue, replace mode, wrap-around, and several threads queueing while one
// takes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "connections/CommandQueue.h"

using namespace kx;

namespace {

// Exercises the command queue through its public calls alone: entries go in with Queue or QueueJob
// and come out with TakeNext, while the counts and indices are compared along the way. Ownership
// is checked through records that each carry one Tracer, whose destructor raises this shared
// counter. The tests share the counter, so each one sets it to 0 just before the step it measures.
// The last test moves numbered records from several producers to one taker and checks that none is
// lost or out of order.
std::atomic<int> g_freed{0};

// A record that tells when it is freed.
struct Tracer : FunctionExtra {
    ~Tracer() override { ++g_freed; }
    // A clone is a Tracer too, so a copied record would add its own count when freed and upset the
    // exact numbers expected below.
    std::unique_ptr<FunctionExtra> Clone() const override { return std::make_unique<Tracer>(); }
};

std::unique_ptr<stFunctionParam> Traced(int value = 0) {
    auto record = std::make_unique<stFunctionParam>();
    // The record owns its Tracer: one freed record adds exactly 1 to g_freed.
    record->ext1.Own(std::make_unique<Tracer>());
    record->value = value;
    return record;
}

TEST(CommandQueue, AFullQueueRefusesAndFreesTheRecords) {
    CCommandQueue queue;
    for (int i = 0; i < CCommandQueue::kCapacity; ++i)
        ASSERT_TRUE(queue.Queue(91, nullptr, nullptr, nullptr, 0, 0, 0));
    EXPECT_EQ(queue.Count(), CCommandQueue::kCapacity);
    g_freed = 0;
    // Both records are handed over even though the call fails, so each must be gone once this
    // statement ends: 2 in all.
    EXPECT_FALSE(queue.Queue(91, nullptr, Traced(), Traced(), 0, 0, 0));
    EXPECT_EQ(g_freed.load(), 2);
    // A job into a full queue is refused too: it never overwrites a pending entry.
    bool ran = false;
    EXPECT_FALSE(queue.QueueJob([&] { ran = true; }));
    EXPECT_EQ(queue.Count(), CCommandQueue::kCapacity);
    stQueuedCommand entry;
    int taken = 0;
    while (queue.TakeNext(entry)) {
        // Commands come out with kind 1 and a job with kind 3, so this also shows that the refused
        // job left no entry.
        EXPECT_EQ(entry.kind, 1);
        ++taken;
    }
    EXPECT_EQ(taken, CCommandQueue::kCapacity);
    EXPECT_FALSE(ran);
}

TEST(CommandQueue, ReplaceRemovesEveryMatchingEntryButTheNextOne) {
    CCommandQueue queue;
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(queue.Queue(56, nullptr, Traced(i), nullptr, 0, 7, 1));
    ASSERT_TRUE(queue.Queue(57, nullptr, Traced(9), nullptr, 0, 7, 1));
    ASSERT_TRUE(queue.Queue(56, nullptr, Traced(5), nullptr, 0, 8, 1));  // another owner
    g_freed = 0;
    // The fifth argument, 1, asks for replacement. Of the entries with id 56 and owner (7, 1),
    // values 1, 2 and 3 go; id 57 and owner (8, 1) do not match.
    ASSERT_TRUE(queue.Queue(56, nullptr, Traced(6), nullptr, 1, 7, 1));
    EXPECT_EQ(g_freed.load(), 3);  // entries 1..3 of the owner; entry 0 runs next and stays
    std::vector<std::pair<int, int>> run;
    stQueuedCommand entry;
    // Entries of kind 0 are skipped before in is read, as only the live ones are expected to hold
    // a record.
    while (queue.TakeNext(entry))
        if (entry.kind != 0) run.emplace_back(entry.id, entry.in->value);
    EXPECT_EQ(run, (std::vector<std::pair<int, int>>{{56, 0}, {57, 9}, {56, 5}, {56, 6}}));
    // Owner (0, 0) matches every owner.
    ASSERT_TRUE(queue.Queue(56, nullptr, Traced(1), nullptr, 0, 0, 0));
    ASSERT_TRUE(queue.Queue(56, nullptr, Traced(2), nullptr, 0, 3, 4));
    // Value 1 is next to run and stays, value 2 of owner (3, 4) is removed, and value 3 is added:
    // two live entries remain.
    ASSERT_TRUE(queue.Queue(56, nullptr, Traced(3), nullptr, 1, 0, 0));
    int kept = 0;
    while (queue.TakeNext(entry)) kept += entry.kind != 0 ? 1 : 0;
    EXPECT_EQ(kept, 2);
}

TEST(CommandQueue, IndicesWrapAndTheCountStaysRight) {
    CCommandQueue queue;
    stQueuedCommand entry;
    // One round short of the capacity leaves the queue empty with its write index on the last
    // position, 9999.
    for (int i = 0; i < CCommandQueue::kCapacity - 1; ++i) {
        ASSERT_TRUE(queue.Queue(91, nullptr, nullptr, nullptr, 0, 0, 0));
        ASSERT_TRUE(queue.TakeNext(entry));
    }
    EXPECT_EQ(queue.WriteIndex(), 9999);
    ASSERT_TRUE(queue.Queue(91, nullptr, nullptr, nullptr, 0, 0, 0));
    EXPECT_EQ(queue.WriteIndex(), 0);
    ASSERT_TRUE(queue.QueueJob([] {}));
    // The two entries lie on both sides of the wrap, at 9999 and 0, with the write index now at 1.
    // A plain difference of the indices would be negative.
    EXPECT_EQ(queue.Count(), 2);
    ASSERT_TRUE(queue.TakeNext(entry));
    EXPECT_EQ(queue.ReadIndex(), 0);
    ASSERT_TRUE(queue.TakeNext(entry));
    EXPECT_EQ(entry.kind, 3);
    EXPECT_EQ(entry.id, 355);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_FALSE(queue.TakeNext(entry));
    g_freed = 0;
    ASSERT_TRUE(queue.Queue(91, nullptr, Traced(), Traced(), 0, 0, 0));
    queue.Clear(-1, false);
    EXPECT_EQ(g_freed.load(), 2);
    EXPECT_EQ(queue.Count(), 0);
    // The write index stood at 2 before Clear, so Clear sets it back to the start and does not
    // merely drop the entries.
    EXPECT_EQ(queue.WriteIndex(), 0);
}

TEST(CommandQueue, SeveralThreadsQueueWhileOneTakes) {
    CCommandQueue queue;
    constexpr int kThreads = 4;
    // Four producers send 80000 records through 10000 places, so the indices wrap repeatedly while
    // the threads run.
    constexpr int kEach = 20000;
    std::atomic<int> refused{0};
    std::atomic<bool> done{false};
    // Only the taker writes here, and the main thread reads after joining it, so no lock is
    // needed.
    std::vector<std::vector<int>> seen(kThreads);
    std::thread taker([&] {
        stQueuedCommand entry;
        for (;;) {
            if (queue.TakeNext(entry)) {
                seen[static_cast<size_t>(entry.in->int1)].push_back(entry.in->value);
            } else if (done.load()) {
                // A producer may have queued its last record between the failed take and the
                // reading of done. Since done is set after all producers have ended, a second
                // failed take proves the queue empty.
                if (!queue.TakeNext(entry)) break;
                seen[static_cast<size_t>(entry.in->int1)].push_back(entry.in->value);
            } else {
                std::this_thread::yield();
            }
        }
    });
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                auto record = std::make_unique<stFunctionParam>();
                record->int1 = t;
                record->value = i;
                while (!queue.Queue(91, nullptr, std::move(record), nullptr, 0, 0, 0)) {
                    ++refused;  // full: the producer tries again with a new record
                    // The refused call has consumed the record, so the same thread number and
                    // value must be built again or the sequence would have a gap.
                    record = std::make_unique<stFunctionParam>();
                    record->int1 = t;
                    record->value = i;
                    std::this_thread::yield();
                }
            }
        });
    }
    for (auto& p : producers) p.join();
    // Set only after the producers are joined; set earlier, the taker could leave while records
    // are still to come.
    done = true;
    taker.join();
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[static_cast<size_t>(t)].size(), static_cast<size_t>(kEach)) << t;
        // Order is checked per producer only, as the interleaving of different producers is not
        // fixed.
        for (int i = 0; i < kEach; ++i) ASSERT_EQ(seen[static_cast<size_t>(t)][static_cast<size_t>(i)], i);
    }
    EXPECT_EQ(queue.Count(), 0);
}

}  // namespace
