// Queued reads of recorded data, the positioning of the temporary files, the PC recording options.
#include <gtest/gtest.h>

#include "commands/tests/CommandRig.h"
#include "commands/tests/NullSlaveView.h"

using namespace kx::test;

namespace {

class CTabView : public CNullSlaveView {
public:
    int slotKind = 7;
    bool slotExists = true;
    void PauseWaveDrawThread() override {}
    void ResumeWaveDrawThread() override {}
    void AddDebugLog(const std::wstring&) override {}
    std::unique_ptr<IProgressWindow> ShowProgressBar(const std::wstring&) override { return nullptr; }
    bool GetTabWords(int window, int tab, uintptr_t& w1, uintptr_t& w2) override {
        w1 = 100 + static_cast<uintptr_t>(window);
        w2 = 200 + static_cast<uintptr_t>(tab);
        return true;
    }
    bool SlotConnectionKind(int, int& kind) override {
        kind = slotKind;
        return slotExists;
    }
};

struct ViewRig {
    ViewRig() {
        kx::SetSlaveCommandHost({&view, nullptr});
        rig = std::make_unique<CommandRig>();
    }
    ~ViewRig() {
        rig.reset();
        kx::SetSlaveCommandHost({});
    }
    CTabView view;
    std::unique_ptr<CommandRig> rig;
};

}  // namespace

TEST(RecordedReads, ReadRequestsCarryTheTabAndTheRange) {
    ViewRig v;
    CommandRig& rig = *v.rig;
    ASSERT_EQ(rig.command->QueueRecordedRead(1, 2, 500, -4, 123456789012LL, 1, 5, -1, 1000), 1);
    ASSERT_EQ(rig.table.queue.size(), 1u);
    const QueuedCommand& q = rig.table.queue[0];
    EXPECT_EQ(q.id, 346);
    EXPECT_EQ(q.mode, 0);
    EXPECT_EQ(q.inp->word1, 101u);
    EXPECT_EQ(q.inp->word2, 202u);
    EXPECT_EQ(q.owner1, 101u);
    EXPECT_EQ(q.inp->code, -4);
    EXPECT_EQ(q.inp->value, 1);
    EXPECT_EQ(q.inp->position, 123456789012LL);
    EXPECT_EQ(q.inp->freeRun, 5);
    EXPECT_EQ(q.inp->Int45(), 500);
    EXPECT_EQ(q.inp->Int67(), 1000);
    // A count of 0 drops the same request still queued.
    ASSERT_EQ(rig.command->QueueRecordedRead(0, 0, 0, 1, 0, 0, 5, 3, 0), 1);
    EXPECT_EQ(rig.table.queue[1].id, 345);
    EXPECT_EQ(rig.table.queue[1].mode, 1);
    ASSERT_EQ(rig.command->QueueRecordedReadEx(0, 0, 10, 1, 0, 0, 5, -1), 1);
    EXPECT_EQ(rig.table.queue[2].id, 348);
    EXPECT_EQ(rig.table.queue[2].inp->unit, 1);
}

TEST(RecordedReads, RangeRequestsByConnectionKind) {
    ViewRig v;
    CommandRig& rig = *v.rig;
    ASSERT_EQ(rig.command->QueueRecordedReadRange(0, 0, 2, 4, 10, 20, 1, 1), 1);
    EXPECT_EQ(rig.table.queue.back().id, 350);
    v.view.slotKind = 9;
    ASSERT_EQ(rig.command->QueueRecordedReadRange(0, 0, 2, 4, 10, 20, 1, 1), 1);
    EXPECT_EQ(rig.table.queue.back().id, 351);
    ASSERT_EQ(rig.command->QueueRecordedReadRange(0, 0, 2, 4, 10, 20, 0, 1), 1);
    EXPECT_EQ(rig.table.queue.back().id, 352);
    EXPECT_EQ(rig.table.queue.back().inp->Int45(), 10);
    EXPECT_EQ(rig.table.queue.back().inp->int3, 4);
    // An empty slot has no kind: refused.
    v.view.slotExists = false;
    EXPECT_EQ(rig.command->QueueRecordedReadRange(0, 0, 2, 4, 10, 20, 1, 1), 0);
}

TEST(RecordedReads, SeekPositionsTheTemporaryFiles) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    rig.table.mainController.decimation = 4;
    ASSERT_EQ(cmd.SeekRecordedBlock(3, 2, 100, 0, -1, 0), 1);
    EXPECT_EQ(rig.table.foundRecords.back(), 100 / 4 + 6);
    // Backwards with a limit.
    ASSERT_EQ(cmd.SeekRecordedBlock(5, -10, 1000, 0, -1, 60), 1);
    EXPECT_EQ(rig.table.foundRecords.back(), 1050);
    // A count of 0 resets both files; a missing second file answers 0 after the first was reset.
    rig.table.mainController.files[1] = false;
    EXPECT_EQ(cmd.SeekRecordedBlock(0, 1, 0, 0, -1, 0), 0);
    EXPECT_EQ(rig.table.mainController.resets[0], 1);
    rig.table.hasControllers = false;
    EXPECT_EQ(cmd.SeekRecordedBlock(1, 1, 0, 0, -1, 0), 0);
}

TEST(RecordedReads, PcRecordingOptions) {
    CommandRig rig;
    ASSERT_EQ(rig.command->SetPcAutoOption(3), 1);
    EXPECT_EQ(rig.command->SetPcAutoOption(5), 0);
    int value = 0;
    ASSERT_EQ(rig.command->GetPcAutoOption(value), 1);
    EXPECT_EQ(value, 3);
    rig.Record().pcSaveFolder = L"C:\\Data\\";
    std::wstring folder;
    ASSERT_EQ(rig.command->GetSaveFolder(folder), 1);
    EXPECT_EQ(folder, L"C:\\Data\\");
    rig.table.settings.reset();
    EXPECT_EQ(rig.command->GetSaveFolder(folder), 0);
    EXPECT_TRUE(folder.empty());
    EXPECT_EQ(rig.command->GetRecordingOption(value), 0);
}
