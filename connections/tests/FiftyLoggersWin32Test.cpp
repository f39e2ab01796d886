// Fifty loggers on loopback TCP streaming at once: every record sent arrives once and in order, no
// record is counted lost; the figures of the run are printed for the report.
#include <pthread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "connections/tests/Win32Rig.h"
#include "settings/SettingParam.h"
#include "tests/loggersim/LoggerSim.h"
#include "vocabulary/Codes.h"

using namespace kx;
using namespace kx::test;

namespace {

constexpr int kLoggers = 50;

uint64_t FileTimeUnits(const FILETIME& t) {
    return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// CPU time (100 ns units) a thread has used so far.
uint64_t ThreadCpu(HANDLE thread) {
    FILETIME created, exited, kernel, user;
    if (!::GetThreadTimes(thread, &created, &exited, &kernel, &user)) return 0;
    return FileTimeUnits(kernel) + FileTimeUnits(user);
}

uint64_t ProcessCpu() {
    FILETIME created, exited, kernel, user;
    if (!::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
    return FileTimeUnits(kernel) + FileTimeUnits(user);
}

TEST(FiftyLoggers, EveryRecordArrivesOnceAndInOrder) {
    std::vector<std::unique_ptr<CLoggerSim>> sims;
    for (int i = 0; i < kLoggers; ++i) sims.push_back(std::make_unique<CLoggerSim>(SimModel::Kelmar));
    Win32TableRig rig;
    ASSERT_TRUE(rig.table->Create());
    std::vector<CRecordingStore*> stores(kLoggers);
    std::vector<CSlaveTable*> windows(kLoggers);
    for (int i = 0; i < kLoggers; ++i) {
        stLoggerDevice& s = rig.table->GetSlot(i);
        s.IF = kIfLan;
        s.ST = kStRegistered;
        s.request.address = static_cast<int32_t>(CLoggerSim::kLoopback);
        s.request.port = sims[static_cast<size_t>(i)]->Port();
        s.modelId = kModelKelmar;
        ASSERT_EQ(rig.table->Port()->Send(WM_APP_OPEN_SLOT, static_cast<uintptr_t>(i), kModelKelmar), i);
    }
    // Each window's first read makes its store, and the view starts its free run once it is ready.
    for (int i = 0; i < kLoggers; ++i) {
        windows[static_cast<size_t>(i)] = rig.WaitReady(i, 300000);  // fifty first reads on a busy machine
        ASSERT_NE(windows[static_cast<size_t>(i)], nullptr) << i;
        stores[static_cast<size_t>(i)] = Win32TableRig::StoreOf(windows[static_cast<size_t>(i)]);
        ASSERT_NE(stores[static_cast<size_t>(i)], nullptr) << i;
    }
    const int bytes = windows[0]->GetSettingParam()->GetRecord()->recordBytes;
    ASSERT_GE(bytes, 4);
    ASSERT_TRUE(PumpUntil([&] {
        for (auto& sim : sims) {
            const auto lines = sim->Script().Received();
            if (std::find(lines.begin(), lines.end(), ":MEAS:OUTP:ACK?") == lines.end()) return false;
        }
        return true;
    }));

    std::vector<HANDLE> threads;
    for (CSlaveTable* w : windows) threads.push_back(pthread_gethandle(w->FreerunNativeHandle()));
    uint64_t threadCpuBefore = 0;
    for (HANDLE h : threads) threadCpuBefore += ThreadCpu(h);
    const uint64_t processCpuBefore = ProcessCpu();
    const DWORD start = ::GetTickCount();

    // Each logger makes 10 records every 10 ms for the run.
    constexpr DWORD kRunMs = 6000;
    constexpr int kBlock = 10;
    std::vector<int> sent(kLoggers, 0);
    std::atomic<bool> feeding{true};
    std::thread feeder([&] {
        while (::GetTickCount() - start < kRunMs) {
            for (int i = 0; i < kLoggers; ++i) {
                sims[static_cast<size_t>(i)]->Logger()->QueueRecords(
                    NumberedRecords(sent[static_cast<size_t>(i)], kBlock, bytes), kBlock);
                sent[static_cast<size_t>(i)] += kBlock;
            }
            ::Sleep(10);
        }
        feeding = false;
    });
    ASSERT_TRUE(PumpUntil([&] { return !feeding.load(); }, kRunMs + 30000));
    feeder.join();
    const bool delivered = PumpUntil(
        [&] {
            for (int i = 0; i < kLoggers; ++i)
                if (stores[static_cast<size_t>(i)]->Records() < sent[static_cast<size_t>(i)]) return false;
            return true;
        },
        60000);
    const DWORD elapsed = ::GetTickCount() - start;
    uint64_t threadCpu = 0;
    for (HANDLE h : threads) threadCpu += ThreadCpu(h);
    threadCpu -= threadCpuBefore;
    const uint64_t processCpu = ProcessCpu() - processCpuBefore;
    ASSERT_TRUE(delivered);

    int64_t total = 0;
    for (int i = 0; i < kLoggers; ++i) {
        SCOPED_TRACE(i);
        CRecordingStore& store = *stores[static_cast<size_t>(i)];
        std::vector<int> numbers;
        ASSERT_TRUE(ReadRecordNumbers(store.Bytes(), bytes, numbers));
        ASSERT_EQ(static_cast<int>(numbers.size()), sent[static_cast<size_t>(i)]);
        for (int n = 0; n < sent[static_cast<size_t>(i)]; ++n) ASSERT_EQ(numbers[static_cast<size_t>(n)], n);
        EXPECT_TRUE(store.Dummies().empty());
        EXPECT_EQ(windows[static_cast<size_t>(i)]->GetRunningRecordCounter(), 0);
        total += store.Records();
    }
    SYSTEM_INFO info;
    ::GetSystemInfo(&info);
    const double seconds = elapsed / 1000.0;
    const double dataPathCore = static_cast<double>(threadCpu) / 1e7 / seconds * 100.0;
    std::printf("[figures] %d loggers, %lld records of %d bytes in %.2f s: %.0f records/s\n",
                kLoggers,
                static_cast<long long>(total),
                bytes,
                seconds,
                total / seconds);
    std::printf(
        "[figures] free-run threads: %.1f%% of one core, %.2f%% of the machine (%lu cores); "
        "whole process with the simulators: %.1f%% of one core\n",
        dataPathCore,
        dataPathCore / info.dwNumberOfProcessors,
        static_cast<unsigned long>(info.dwNumberOfProcessors),
        static_cast<double>(processCpu) / 1e7 / seconds * 100.0);
    for (int i = 0; i < kLoggers; ++i) rig.table->CloseSlot(i);
}

}  // namespace
