// Fifty recordings at once, each fed by its own thread and written by its own writer: every record
// of every logger reaches its file. Prints the records per second of the whole run.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "tests/common/TempFolder.h"

namespace {

using namespace kx;
using namespace kx::test;

TEST(FiftyRecordings, EveryRecordOfEveryLoggerIsWritten) {
    constexpr int kLoggers = 50;
    constexpr int kRecords = 10000;
    // Declared ahead of the controllers so that these two are destroyed after them, also when an
    // ASSERT leaves the test early; the host and the record file factory must outlive every
    // controller.
    RigInstall files;
    HostInstall host;
    const std::filesystem::path folder = MakeTempFolder("tmpfiles_fifty");
    std::unique_ptr<CSettingParam> settings = MakeRigSettings(100000);
    stTmpFileTiming timing;
    timing.pollMs = 20;
    // Polls of 1 ms, bounded at a minute: fifty writers on a loaded machine may drain slowly.
    timing.idleWaitMs = 1;
    timing.idleTries = 60000;
    timing.stopDrainWaitMs = 1;
    timing.stopDrainTries = 60000;
    timing.stopWaitMs = 1;
    timing.stopTries = 60000;
    std::vector<std::unique_ptr<CTmpFileCtrlEx>> controllers;
    for (int i = 0; i < kLoggers; ++i) {
        controllers.push_back(std::make_unique<CTmpFileCtrlEx>(nullptr, timing));
        ASSERT_TRUE(controllers.back()->StartWriter(settings.get()));
        ASSERT_TRUE(controllers.back()->Setup(settings.get(), 10, 0));
        const std::filesystem::path path = folder / ("logger" + std::to_string(i) + ".QZV");
        ASSERT_TRUE(controllers.back()->BeginRecording(path.wstring(), 0, false, false, false, false));
    }
    // Taken once every recording is running, so the rate covers feeding and the drain in
    // EndRecording but no setup.
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> feeders;
    for (int i = 0; i < kLoggers; ++i) {
        // i is captured by value because the loop changes it while the threads run.
        feeders.emplace_back([&, i] {
            // 250 blocks of 40 records; kRecords must stay a multiple of 40, or the last block
            // would run past it.
            for (int first = 0; first < kRecords; first += 40) {
                const std::vector<uint8_t> raw = RawRecords(first, 40);
                controllers[static_cast<size_t>(i)]->AppendRecords(40, raw.data(), kRigRawBytes, {});
            }
        });
    }
    // All feeding is over before the first recording ends, so no append can meet an ending one.
    for (std::thread& t : feeders) t.join();
    bool ended = true;
    // The call stands left of && so that each recording is ended even after an earlier one failed.
    for (auto& ctrl : controllers) ended = ctrl->EndRecording(0) && ended;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(ended);
    int64_t lost = 0;
    for (int i = 0; i < kLoggers; ++i) {
        const RigFile file = ReadRigFile(folder / ("logger" + std::to_string(i) + ".QZV"), kRigColumns);
        lost += kRecords - file.Records(kRigColumns);
        EXPECT_EQ(file.headerCount, kRecords) << i;
        int32_t expected[kRigColumns];
        // Samples records 0, 97, 194 up to 9991. As 97 and 40 share no factor, the samples fall on
        // every position within a block. The second bound keeps a short file from being indexed
        // past its end.
        for (int n = 0; n < kRecords && n < file.Records(kRigColumns); n += 97) {
            MakeRecord(n, expected);
            ASSERT_EQ(file.values[static_cast<size_t>(n * kRigColumns + 1)], expected[1])
                << i << " record " << n;
        }
    }
    EXPECT_EQ(lost, 0);
    std::printf("fifty recordings: %d records in %.2f s, %.0f records/s, %lld lost\n",
                kLoggers * kRecords,
                seconds,
                kLoggers * kRecords / seconds,
                static_cast<long long>(lost));
    // The controllers go before the folder their recordings were written to.
    controllers.clear();
    std::filesystem::remove_all(folder);
}

}  // namespace
