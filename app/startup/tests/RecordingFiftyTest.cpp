// Fifty recordings at once through the program's data files and headers, each fed by its own
// thread with the simulated logger's records and written by its own writer: every record of every
// logger reads back from its file through the file's header. Prints the records per second.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/startup/Startup.h"
#include "app/startup/tests/RecordingRig.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "tests/common/TempFolder.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

TEST(RecordingFifty, EveryRecordOfEveryLoggerReadsBackFromItsDataFile) {
    constexpr int kLoggers = 50;
    constexpr int kRecords = 10000;
    constexpr int kPerBlock = 40;
    const std::filesystem::path folder = MakeTempFolder("e2e_fifty");
    ProgramStartup startup;
    // The column list of a Kelmar as the simulated logger reports it, three channels measuring.
    TableRig rig;
    rig.bus.AddTcp(0x7F000041, SimModel::Kelmar);
    CSlaveTable* window = OpenLanSlot(rig, 0, 0x7F000041, kModelKelmar);
    ASSERT_NE(window, nullptr);
    CSettingParam& live = *window->GetSettingParam();
    ASSERT_TRUE(MeasureSomeChannels(live));
    // Sampled every 100 ms as in the writer's own fifty-recording test: a block of 100 records
    // every 10 s of data, so the figure is the data files' and not the header patches' alone.
    int row = 1;
    while (row < 40 && SamplingIntervalMicros(row) != 100000) ++row;
    ASSERT_LT(row, 40);
    live.GetRecord()->samplingIndex = row;
    const int recordBytes = live.GetRecord()->recordBytes;
    std::vector<std::string> blocks;
    for (int first = 0; first < kRecords; first += kPerBlock)
        blocks.push_back(StreamRecords(live, first, kPerBlock));

    const ConnectionEnvironment& environment = GetConnectionEnvironment();
    ASSERT_TRUE(environment.createTmpFileCtrl);
    std::vector<std::unique_ptr<ITmpFileCtrl>> made;
    std::vector<CTmpFileCtrlEx*> controllers;
    for (int i = 0; i < kLoggers; ++i) {
        made.push_back(environment.createTmpFileCtrl(nullptr));
        auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(made.back().get());
        ASSERT_NE(ctrl, nullptr);
        controllers.push_back(ctrl);
        ASSERT_TRUE(ctrl->StartWriter(&live));
        ASSERT_TRUE(ctrl->Setup(&live, 10, 0));
        const std::filesystem::path path = folder / ("logger" + std::to_string(i) + ".QZV");
        ASSERT_TRUE(ctrl->BeginRecording(path.wstring(), 0, false, false, false, false));
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> feeders;
    for (int i = 0; i < kLoggers; ++i) {
        feeders.emplace_back([&, i] {
            for (const std::string& block : blocks)
                controllers[static_cast<size_t>(i)]->AppendRecords(
                    kPerBlock, reinterpret_cast<const uint8_t*>(block.data()), recordBytes, {});
        });
    }
    for (std::thread& t : feeders) t.join();
    bool ended = true;
    for (CTmpFileCtrlEx* ctrl : controllers) ended = ctrl->EndRecording(0) && ended;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(ended);
    int64_t lost = 0;
    for (int i = 0; i < kLoggers; ++i) {
        ReadBack got;
        EXPECT_TRUE(ReadBackAsSent(folder / ("logger" + std::to_string(i) + ".QZV"), kRecords, &got)) << i;
        lost += kRecords - std::max<int64_t>(got.records, 0);
    }
    EXPECT_EQ(lost, 0);
    std::printf(
        "fifty recordings through the data files: %d records of %d bytes in %.2f s, %.0f records/s, "
        "%lld lost\n",
        kLoggers * kRecords,
        recordBytes,
        seconds,
        kLoggers * kRecords / seconds,
        static_cast<long long>(lost));
    made.clear();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace kx::test
