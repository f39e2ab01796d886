// Synchronised start and stop, the logger's memories, auto-save and recording names against the
// simulated logger.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "commands/tests/CommandRig.h"
#include "tests/loggersim/LoggerScript.h"

using namespace kx::test;

TEST(SyncReady, ReadyWhenTheLoggerSaysOkAndIsArmed) {
    CommandRig rig;
    rig.Logger().QueueConditions({0, 4});
    int failed = 0;
    EXPECT_EQ(rig.command->SyncReady(failed, 0), 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Count(rig.Sent(), ":MEAS:OUTP:CLR?"), 1);
}

TEST(SyncReady, TenTriesOfTenPollsThenFails) {
    CommandRig rig;
    int failed = 0;
    EXPECT_EQ(rig.command->SyncReady(failed, 0), 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(Count(rig.Sent(), ":STAT:COND?"), 100);
    EXPECT_EQ(CountPauses(rig.commandPauses, 100), 100);

    CommandRig notReady;
    notReady.Logger().SetValue(":SYNC:READY", "NG");
    failed = 0;
    EXPECT_EQ(notReady.command->SyncReady(failed, 0), 0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(CountPauses(notReady.commandPauses, 1000), 10);
    EXPECT_EQ(Count(notReady.Sent(), ":STAT:COND?"), 0);
}

TEST(SyncStart, OnlyTheMasterStartsTheGroup) {
    std::vector<int> modes;
    {
        CommandRig rig;  // the simulated logger answers "NO"
        rig.command->SetRunModeSink([&](int m) { modes.push_back(m); });
        int failed = 0;
        EXPECT_EQ(rig.command->SyncStart(failed), 1);
        EXPECT_EQ(Count(rig.Sent(), ":SYNC:START"), 0);
        EXPECT_EQ(rig.Record().textBlock.word[0], 1);
    }
    {
        CommandRig rig;
        rig.Logger().SetValue(":SYNC:MAS", "YES");
        rig.command->SetRunModeSink([&](int m) { modes.push_back(m); });
        int failed = 0;
        EXPECT_EQ(rig.command->SyncStart(failed), 1);
        EXPECT_EQ(Count(rig.Sent(), ":SYNC:START"), 1);
        EXPECT_EQ(rig.Logger().Value(":STAT:FILT0"), "FALL");
    }
    EXPECT_EQ(modes, (std::vector<int>{3, 3}));
}

TEST(SyncStop, RepeatingTriggerKeepsTheGroupUnlessForced) {
    CommandRig rig;
    rig.Record().trigRepeat = 2;
    EXPECT_EQ(rig.command->SyncStop(1, 0, 0), 1);
    EXPECT_EQ(Count(rig.Sent(), ":SYNC:STOP"), 0);
    EXPECT_NE(rig.Record().stopTime, 0);
    EXPECT_EQ(rig.command->SyncStop(1, 0, 1), 1);
    EXPECT_EQ(Count(rig.Sent(), ":SYNC:STOP"), 1);
    rig.Record().trigRepeat = 1;
    EXPECT_EQ(rig.command->SyncStop(1, 0, 0), 1);
    EXPECT_EQ(Count(rig.Sent(), ":SYNC:STOP"), 2);
}

TEST(LoggerMemory, PartitionAndOverwriteKeepTheLoggersAnswer) {
    CommandRig rig;
    rig.ClearSent();
    EXPECT_EQ(rig.command->PutMemoryPartition(0), 0);
    EXPECT_EQ(rig.command->PutMemoryOverwrite(4), 0);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(rig.command->PutMemoryPartition(4), 1);
    EXPECT_EQ(rig.Record().memoryPartition, 4);
    EXPECT_EQ(rig.Logger().Value(":DATA:MEM:PART"), "4");
    EXPECT_EQ(rig.command->PutMemoryOverwrite(2), 1);
    EXPECT_EQ(rig.Record().memoryOverwrite, 2);
    EXPECT_EQ(rig.command->ClearMemory(), 1);
    EXPECT_EQ(Count(rig.Sent(), ":DATA:MEM:CLR"), 1);
}

TEST(LoggerMemory, MemoryKindsByModel) {
    struct Case {
        int model;
        size_t count;
    };
    for (const Case c : {Case{kx::kModelIstel, 8},
                         Case{kx::kModelBortz, 0},
                         Case{kx::kModelKelmar, 1},
                         Case{kx::kModelHovra, 1},
                         Case{kx::kModelCimra, 0},
                         Case{kx::kModelMax, 0}}) {
        CommandRig rig;
        rig.Record().modelId = c.model;
        std::vector<int32_t> kinds{9};
        ASSERT_EQ(rig.command->GetMemoryKinds(kinds, 1), 1);
        EXPECT_EQ(kinds.size(), c.count) << c.model;
        EXPECT_TRUE(std::all_of(kinds.begin(), kinds.end(), [](int32_t k) { return k == 1; }));
    }
}

TEST(AutoSave, OffAndOn) {
    CommandRig rig;
    EXPECT_EQ(rig.command->PutAutoSaveOff(), 1);
    EXPECT_EQ(rig.command->PutAutoSaveOn(), 1);
    const auto sent = rig.Sent();
    EXPECT_EQ(Count(sent, ":DATA:ASAV OFF"), 1);
    EXPECT_EQ(Count(sent, ":DATA:ASAV ON"), 1);
}

TEST(RecordingTimes, StartStampIsWholeSeconds) {
    CommandRig rig;
    ASSERT_EQ(rig.command->StampRecordStartTime(), 1);
    const stDeviceSetting& r = rig.Record();
    EXPECT_NE(r.startTime, 0);
    EXPECT_EQ(r.startTime % 10000000, 0);
    EXPECT_EQ(r.stopTime, r.startTime);
    EXPECT_EQ(r.timeValue, r.startTime);
}

TEST(RecordingFile, FixedNameGetsAFreeCopyNameInItsFolder) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("kx-prep-" + std::to_string(reinterpret_cast<uintptr_t>(&dir)));
    std::filesystem::create_directories(dir);
    {
        std::FILE* f = std::fopen((dir / "RUN.QZV").string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    CommandRig rig;
    stDeviceSetting& r = rig.Record();
    r.pcAutoName = 2;
    r.pcSaveFolder = dir.wstring() + L"\\";
    r.pcFileName = L"RUN.QZV";
    r.captureDrive = 3;
    ASSERT_EQ(rig.command->PrepareRecordingFile(), 1);
    EXPECT_NE(r.pcFileName.find(L"RUN"), std::wstring::npos);
    EXPECT_NE(r.pcFileName, dir.wstring() + L"\\RUN.QZV");
    r.pcAutoName = 5;
    EXPECT_EQ(rig.command->PrepareRecordingFile(), 0);
    std::filesystem::remove_all(dir);
}
