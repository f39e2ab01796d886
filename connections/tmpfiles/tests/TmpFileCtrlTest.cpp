#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/tests/TmpFileRig.h"
#include "core/util/ProgramFolders.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"

namespace {

using namespace kx;
using namespace kx::test;
using namespace std::chrono_literals;

// A controller with its writer and display chain, recording into a temp folder.
struct Recorder {
    RigInstall rig;
    HostInstall host;
    std::filesystem::path folder = MakeTempFolder("tmpfiles");
    std::unique_ptr<CSettingParam> settings;
    std::unique_ptr<CTmpFileCtrlEx> ctrl;
    std::atomic<int> firstCalls{0};
    int64_t fed = 0;

    explicit Recorder(int64_t intervalMicros, stTmpFileTiming timing = FastTiming())
        : settings(MakeRigSettings(intervalMicros)), ctrl(std::make_unique<CTmpFileCtrlEx>(nullptr, timing)) {
        EXPECT_TRUE(ctrl->StartWriter(settings.get()));
        EXPECT_TRUE(ctrl->Setup(settings.get(), 10, 0));
    }
    ~Recorder() {
        ctrl.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path Path() const { return folder / "rec.QZV"; }
    bool Begin(bool noWrite = false) {
        return ctrl->BeginRecording(Path().wstring(), 0, noWrite, false, false, false);
    }
    // Feeds count numbered records through the free run's entry in uneven pieces.
    void Feed(int count, int32_t flags = 1) {
        const std::function<void()> first = [this] { ++firstCalls; };
        while (count > 0) {
            const int piece = std::min(count, 37);
            const std::vector<uint8_t> raw = RawRecords(fed, piece, flags);
            EXPECT_EQ(ctrl->AppendRecords(piece, raw.data(), kRigRawBytes, first), 1);
            fed += piece;
            count -= piece;
        }
    }
    RigFile Level0() const { return ReadRigFile(Path(), kRigColumns); }
};

// Every record of level 0 once, in order, as it was fed.
void ExpectRecords(const RigFile& file, int64_t count) {
    ASSERT_EQ(file.Records(kRigColumns), count);
    int32_t expected[kRigColumns];
    for (int64_t n = 0; n < count; ++n) {
        MakeRecord(n, expected);
        for (int c = 0; c < kRigColumns; ++c)
            ASSERT_EQ(file.values[static_cast<size_t>(n * kRigColumns + c)], expected[c]) << "record " << n;
    }
}

TEST(TmpFileCtrl, RecordingWritesEveryRecordOnceAndReadsBack) {
    Recorder r(100000);  // 100 ms: level 0 hands over every 100 records
    ASSERT_TRUE(r.Begin());
    EXPECT_TRUE(r.ctrl->IsWritingDataFile());
    r.Feed(5003);
    EXPECT_TRUE(r.ctrl->EndRecording(0));
    EXPECT_FALSE(r.ctrl->HasWriteFailed());
    EXPECT_EQ(r.firstCalls.load(), 1);
    const RigFile file = r.Level0();
    EXPECT_EQ(file.headerCount, 5003);
    ExpectRecords(file, 5003);
    // The first split file holds a minimum/maximum pair per 10 records.
    std::wstring split = r.Path().wstring();
    ASSERT_TRUE(MakeTempQzwName(split, 1, 0, 0));
    const RigFile level1 = ReadRigFile(std::filesystem::path(split), 2 * kRigColumns);
    EXPECT_EQ(level1.headerCount, 500);
    ASSERT_EQ(level1.Records(2 * kRigColumns), 500);
    EXPECT_EQ(level1.values[0], 0);  // minimum of the analog column of records 0..9
    EXPECT_EQ(level1.values[kRigColumns], 9);
    EXPECT_TRUE(r.host.host.Errors().empty());

    // The file reads back through the chain (review).
    CTmpFileCtrlEx review(nullptr, FastTiming());
    ASSERT_TRUE(review.StartWriter(r.settings.get()));
    ASSERT_TRUE(review.OpenForReview(r.Path().wstring(), false));
    CTmpFileEx* level0 = review.GetFileInfo(0);
    ASSERT_EQ(level0->ReadRecords(4000, 1003, true), 1003);
    int32_t expected[kRigColumns];
    MakeRecord(5002, expected);
    EXPECT_EQ(level0->BufferA()[1002 * kRigColumns + 1], expected[1]);
    EXPECT_EQ(level0->ReadValueAt(77, 1), 77 * 3);
}

// The header's count follows every block; its trigger lines are written with the first block and
// again only when the trigger moved (each line is a read and a write of the header).
TEST(TmpFileCtrl, CountFollowsEveryBlockTriggerLinesFollowTheirChange) {
    Recorder r(100000);  // level 0 hands over every 100 records
    ASSERT_TRUE(r.Begin());
    r.Feed(300);
    ASSERT_TRUE(r.ctrl->WaitUntilWritten(10000));
    EXPECT_GE(r.rig.disk->patches.load(), 3);
    EXPECT_EQ(r.rig.disk->triggerPatches.load(), 2);
    r.settings->GetRecord()->triggerPosition = 150;
    r.Feed(200);
    ASSERT_TRUE(r.ctrl->WaitUntilWritten(10000));
    EXPECT_EQ(r.rig.disk->triggerPatches.load(), 3);
    EXPECT_TRUE(r.ctrl->EndRecording(0));
    EXPECT_EQ(r.Level0().headerCount, 500);
}

TEST(TmpFileCtrl, SlowDiskGetsBackPressureAndLosesNothing) {
    Recorder r(100000);
    r.rig.disk->writeDelayMs = 2;
    ASSERT_TRUE(r.Begin());
    r.Feed(20000);  // about 600 blocks over all levels, far more than the queue holds
    EXPECT_TRUE(r.ctrl->EndRecording(0));
    EXPECT_FALSE(r.ctrl->HasWriteFailed());
    ExpectRecords(r.Level0(), 20000);
}

TEST(TmpFileCtrl, FullQueueWaitsForTheWriter) {
    Recorder r(1000000);  // 1 s: every level hands over its records at once
    r.rig.disk->CloseGate();
    ASSERT_TRUE(r.Begin());
    std::thread producer([&] { r.Feed(1500); });  // about 300 blocks against 100 slots
    ASSERT_TRUE(WaitFor([&] { return r.host.host.HasLine(L"PushTmpWriteThread Wait!!!"); }, 20s));
    EXPECT_EQ(r.ctrl->QueueFill(), kQueueSlots);
    r.rig.disk->OpenGate();
    producer.join();
    EXPECT_TRUE(r.ctrl->EndRecording(0));
    EXPECT_FALSE(r.ctrl->HasWriteFailed());
    ExpectRecords(r.Level0(), 1500);
}

TEST(TmpFileCtrl, QueueThatStaysFullReportsTheBlockAndOverwritesNothing) {
    stTmpFileTiming timing = FastTiming();
    timing.pushTries = 2;
    Recorder r(1000000, timing);
    r.rig.disk->CloseGate();
    ASSERT_TRUE(r.Begin());
    r.Feed(1500);
    EXPECT_TRUE(r.ctrl->HasWriteFailed());
    EXPECT_GT(r.ctrl->GetFailedBlocks(), 0);
    EXPECT_TRUE(r.host.host.HasLine(L"pTmpFileEx is not NULL"));
    ASSERT_FALSE(r.host.host.Errors().empty());
    r.rig.disk->OpenGate();
    EXPECT_FALSE(r.ctrl->EndRecording(0));  // the recording shows the loss
    // What was written is whole blocks of consecutive records, each once: nothing overwritten.
    const RigFile file = r.Level0();
    ASSERT_GT(file.Records(kRigColumns), 0);
    EXPECT_EQ(file.headerCount, file.Records(kRigColumns));
    int64_t previous = -1;
    for (int64_t i = 0; i < file.Records(kRigColumns); ++i) {
        const int32_t n = file.values[static_cast<size_t>(i * kRigColumns + 1)] / 3;
        ASSERT_GT(n, previous);
        if (i % 10 != 0) {
            ASSERT_EQ(n, previous + 1);
        }
        previous = n;
    }
}

TEST(TmpFileCtrl, FailedWriteIsReportedLoggedAndFailsTheRecording) {
    Recorder r(100000);
    ASSERT_TRUE(r.Begin());
    r.rig.disk->failWrite = true;
    r.Feed(1000);
    EXPECT_FALSE(r.ctrl->EndRecording(0));
    EXPECT_TRUE(r.ctrl->HasWriteFailed());
    EXPECT_TRUE(r.host.host.HasLine(L"could not be written"));
    ASSERT_EQ(r.host.host.Errors().size(), 1u);  // one message for the operator, not one per block
    EXPECT_EQ(r.Level0().headerCount, 0);

    // A failed open is a failure too, and the next recording starts clean.
    r.rig.disk->failWrite = false;
    r.rig.disk->failOpen = true;
    EXPECT_FALSE(r.Begin());
    r.rig.disk->failOpen = false;
    ASSERT_TRUE(r.Begin());
    EXPECT_FALSE(r.ctrl->HasWriteFailed());
    r.Feed(300);
    EXPECT_TRUE(r.ctrl->EndRecording(0));
}

TEST(TmpFileCtrl, EndingWithBlocksQueuedWritesThemAll) {
    Recorder r(1000000);
    r.rig.disk->CloseGate();
    ASSERT_TRUE(r.Begin());
    r.Feed(305);  // 30 + 30 + 3 blocks queued behind a stalled disk, 5 records still in the block
    ASSERT_TRUE(WaitFor([&] { return r.rig.disk->WaitingAtGate(); }, 20s));
    std::thread opener([&] { r.rig.disk->OpenGate(); });
    EXPECT_TRUE(r.ctrl->EndRecording(0));
    opener.join();
    const RigFile file = r.Level0();
    EXPECT_EQ(file.headerCount, 305);
    ExpectRecords(file, 305);
}

TEST(TmpFileCtrl, EndingThatCannotDrainReportsIt) {
    stTmpFileTiming timing = FastTiming();
    timing.idleTries = 10;
    timing.stopDrainTries = 10;
    Recorder r(1000000, timing);
    r.rig.disk->CloseGate();
    ASSERT_TRUE(r.Begin());
    r.Feed(300);
    // The disk comes back only once the loss was reported; the block in flight then finishes
    // before the files are.
    std::thread opener([&] {
        WaitFor([&] { return !r.host.host.Errors().empty(); }, 20s);
        r.rig.disk->OpenGate();
    });
    EXPECT_FALSE(r.ctrl->EndRecording(0));
    opener.join();
    EXPECT_TRUE(r.host.host.HasLine(L"could not be written in time"));
    EXPECT_FALSE(r.ctrl->GetFileInfo(0)->GetRecordingFlag());
}

TEST(TmpFileCtrl, QueueFillIsRightAfterWrapAround) {
    Recorder r(1000000);
    ASSERT_TRUE(r.Begin());
    CTmpFileEx* level0 = r.ctrl->GetFileInfo(0);
    r.Feed(5);  // five records in level 0's block; each push queues a copy of them
    for (int round = 0; round < 2; ++round) {
        r.rig.disk->CloseGate();
        for (int i = 0; i < 60; ++i) ASSERT_TRUE(r.ctrl->PushTmpWriteThread(level0, false));
        ASSERT_TRUE(WaitFor([&] { return r.rig.disk->WaitingAtGate(); }, 20s));
        // 60 waiting; in the second round the write index has wrapped (120 -> 20) behind the read index.
        EXPECT_EQ(r.ctrl->QueueFill(), 60) << round;
        if (round == 1) {
            std::thread opener([&] {
                WaitFor([&] { return r.host.host.HasLine(L"The buffer is full"); }, 20s);
                r.rig.disk->OpenGate();
            });
            // Empty records wait while the queue holds 50 blocks or more.
            EXPECT_TRUE(r.ctrl->InsertDummyRecords(1, 1));
            opener.join();
        } else {
            r.rig.disk->OpenGate();
        }
        ASSERT_TRUE(WaitFor([&] { return r.ctrl->QueueFill() == 0; }, 20s));
    }
    EXPECT_TRUE(r.ctrl->EndRecording(0));
}

TEST(TmpFileCtrl, TeardownWithAStalledWriterFreesNothingInUse) {
    stTmpFileTiming timing = FastTiming();
    timing.idleTries = 5;
    timing.stopDrainTries = 5;
    timing.stopTries = 5;
    Recorder r(1000000, timing);
    r.rig.disk->CloseGate();
    ASSERT_TRUE(r.Begin());
    r.Feed(400);
    std::thread opener([&] {
        WaitFor([&] { return !r.host.host.Errors().empty(); }, 20s);
        r.rig.disk->OpenGate();
    });
    // Ends the recording, stops and joins the writer, deletes the chains (ASan watches).
    r.ctrl.reset();
    opener.join();
    EXPECT_TRUE(r.host.host.HasLine(L"could not be written in time"));
}

TEST(TmpFileCtrl, SecondStartWriterStopsTheFirstBeforeTheChainGoes) {
    Recorder r(1000000);
    r.rig.disk->writeDelayMs = 1;
    ASSERT_TRUE(r.Begin());
    r.Feed(200);
    ASSERT_TRUE(r.ctrl->StartWriter(r.settings.get()));
    EXPECT_NE(r.ctrl->GetWriterState(), kWriterEnded);
    ASSERT_TRUE(r.Begin());
    r.fed = 0;
    r.Feed(50);
    EXPECT_TRUE(r.ctrl->EndRecording(0));
    ExpectRecords(r.Level0(), 50);
}

TEST(TmpFileCtrl, EndCommandSticks) {
    HostInstall host;
    CTmpFileCtrlEx ctrl(nullptr, FastTiming());  // no writer thread to take the command
    ASSERT_TRUE(SetTmpWriteThreadCtrlCommand(&ctrl, kCommandDelete));
    ASSERT_TRUE(SetTmpWriteThreadCtrlCommand(&ctrl, kCommandDrain));
    EXPECT_EQ(ctrl.GetWriterCommand(), kCommandDelete);
    EXPECT_TRUE(host.host.HasLine(L"Overwrite from THREADCOMMAND_DELETE"));
}

// A command wakes the waiting writer at once, however long its poll: each command is set right
// after the writer took the one before, while it goes to wait, which is where a wake-up could be
// lost and leave the writer asleep until its poll.
TEST(TmpFileCtrl, CommandWakesTheWaitingWriterAtOnce) {
    stTmpFileTiming timing = FastTiming();
    timing.pollMs = 600000;
    Recorder r(1000000, timing);
    // Spins, so that the next command follows the writer's change as closely as it can.
    const auto reached = [&](int32_t state) {
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (r.ctrl->GetWriterState() != state || r.ctrl->GetWriterCommand() != kCommandNone)
            if (std::chrono::steady_clock::now() >= deadline) return false;
        return true;
    };
    for (int round = 0; round < 500; ++round) {
        ASSERT_TRUE(SetTmpWriteThreadCtrlCommand(r.ctrl.get(), kCommandHold));
        ASSERT_TRUE(reached(kWriterHeld)) << "round " << round;
        ASSERT_TRUE(SetTmpWriteThreadCtrlCommand(r.ctrl.get(), kCommandDrain));
        ASSERT_TRUE(reached(kWriterIdle)) << "round " << round;
    }
}

TEST(TmpFileCtrl, NoWriteDropsBlocksAndWritesNoFile) {
    Recorder r(1000000);
    ASSERT_TRUE(r.Begin(true));
    EXPECT_FALSE(r.ctrl->IsWritingDataFile());
    r.Feed(500);
    EXPECT_EQ(r.ctrl->QueueFill(), 0);
    EXPECT_TRUE(r.ctrl->EndRecording(0));
    EXPECT_FALSE(std::filesystem::exists(r.Path()));
    EXPECT_EQ(r.rig.disk->writes.load(), 0);
}

TEST(TmpFileCtrl, DummyRecordsWithoutARecordingGiveUp) {
    Recorder r(1000000);
    EXPECT_FALSE(r.ctrl->InsertDummyRecords(3, 1));
    EXPECT_TRUE(r.host.host.HasLine(L"Dummy record insertion timeout occurs! Data shift occurs"));
    // During a recording after the trigger they are stored as records without values.
    ASSERT_TRUE(r.Begin());
    r.Feed(3);
    EXPECT_TRUE(r.ctrl->AppendDummyRecords(4));
    r.Feed(3);
    EXPECT_TRUE(r.ctrl->EndRecording(0));
    const RigFile file = r.Level0();
    ASSERT_EQ(file.Records(kRigColumns), 10);
    EXPECT_EQ(file.values[3 * kRigColumns], kNoValue);
    EXPECT_EQ(file.values[6 * kRigColumns + kRigFlagColumn], 1);
    EXPECT_EQ(file.values[7 * kRigColumns + 1], 3 * 3);
}

}  // namespace

namespace {

TEST(TmpFileCtrl, ConvertFileBuildsTheSplitFilesOfARecordedFile) {
    Recorder r(100000);
    // The Comp folder under the test's own folder.
    SetSpecialFolderOverride(kCsidlPersonal, r.folder.wstring());
    ASSERT_TRUE(r.Begin());
    r.Feed(5003);
    ASSERT_TRUE(r.ctrl->EndRecording(0));
    // The conversion writes ".DAT" files in the Comp folder, and never touches the split file the
    // recording left beside the data file.
    std::wstring beside = r.Path().wstring();
    ASSERT_TRUE(MakeTempQzwName(beside, 1, 0, 0));
    std::ofstream(std::filesystem::path(beside), std::ios::binary) << "own split file";
    std::wstring split = r.Path().wstring();
    ASSERT_TRUE(MakeTempQzwName(split, 1, 1, 0));
    ExtensionForKind2(split, 5);
    split = (r.folder / L"Veltrano" / L"Tessaview" / L"Data" / L"Comp" /
             std::filesystem::path(split.substr(split.find_last_of(L"\\/") + 1)))
                .wstring();

    CTmpFileCtrlEx convert(nullptr, FastTiming());
    ASSERT_TRUE(convert.StartWriter(r.settings.get()));
    int lastPercent = -1;
    ASSERT_TRUE(
        convert.ConvertFile(r.Path().wstring(), nullptr, [&](int percent) { lastPercent = percent; }));
    EXPECT_GE(lastPercent, 90);
    const RigFile level1 = ReadRigFile(std::filesystem::path(split), 2 * kRigColumns);
    EXPECT_EQ(level1.headerCount, 500);
    ASSERT_EQ(level1.Records(2 * kRigColumns), 500);
    EXPECT_EQ(level1.values[2 * kRigColumns * 499], 4990);  // minimum of records 4990..4999
    EXPECT_EQ(level1.values[2 * kRigColumns * 499 + kRigColumns], 4999);

    // Aborted before the first piece: false, and the split files are still finished.
    const std::atomic<bool> abort{true};
    EXPECT_FALSE(convert.ConvertFile(r.Path().wstring(), &abort));
    EXPECT_EQ(ReadRigFile(std::filesystem::path(split), 2 * kRigColumns).headerCount, 0);
    EXPECT_FALSE(convert.GetFileInfo(1)->GetRecordingFlag());
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::path(beside)), 14u);
    SetSpecialFolderOverride(kCsidlPersonal, L"");
}

}  // namespace

namespace {

TEST(TmpFileCtrl, DummyAfterAHandOverFindsStartValuesInItsSlot) {
    Recorder r(1000000);  // a block of 10 records at 1 s
    ASSERT_TRUE(r.Begin());
    CTmpFileEx* level0 = r.ctrl->GetFileInfo(0);
    int32_t record[kRigColumns];
    for (int block = 0; block < 3; ++block) {
        for (int n = 0; n < 10; ++n) {
            MakeRecord(block * 10 + n, record);
            record[kRigStatusColumn] = 0x0F;
            level0->AppendRecords(1, record, nullptr);
        }
        ASSERT_TRUE(WaitFor([&] { return r.ctrl->QueueFill() == 0; }));
    }
    // The slot held records of the blocks before: the dummy sees start values, not them.
    EXPECT_TRUE(r.ctrl->InsertDummyRecords(1, 1));
    EXPECT_TRUE(r.ctrl->EndRecording(0));
    const RigFile file = r.Level0();
    ASSERT_EQ(file.Records(kRigColumns), 31);
    EXPECT_EQ(file.values[30 * kRigColumns + kRigStatusColumn], 0x8000);
    EXPECT_EQ(file.values[30 * kRigColumns], kNoValue);
}

}  // namespace

namespace {

// The command layer's view of the writer: it writes while blocks wait or one is on its way to the
// disk, and a stop request lets a held writer finish its queue.
TEST(TmpFileCtrl, WriterStopRequestFinishesTheQueue) {
    Recorder r(1000000);
    ITmpFileController& seen = *r.ctrl;
    EXPECT_FALSE(seen.IsWriting());
    ASSERT_TRUE(r.Begin());
    EXPECT_FALSE(seen.IsWriting());

    // A stalled disk: the block in hand counts until it is on disk.
    r.rig.disk->CloseGate();
    r.Feed(100);
    ASSERT_TRUE(WaitFor([&] { return r.rig.disk->WaitingAtGate(); }, 20s));
    EXPECT_TRUE(seen.IsWriting());
    seen.RequestWriterStop();
    EXPECT_TRUE(seen.IsWriting());
    r.rig.disk->OpenGate();
    ASSERT_TRUE(WaitFor([&] { return !seen.IsWriting(); }, 20s));

    // A held writer keeps its queue until the stop request.
    ASSERT_TRUE(SetTmpWriteThreadCtrlCommand(r.ctrl.get(), kCommandHold));
    ASSERT_TRUE(WaitFor([&] { return r.ctrl->GetWriterState() == kWriterHeld; }, 20s));
    r.Feed(100);
    EXPECT_TRUE(seen.IsWriting());
    EXPECT_GT(r.ctrl->QueueFill(), 0);
    seen.RequestWriterStop();
    ASSERT_TRUE(WaitFor([&] { return !seen.IsWriting(); }, 20s));
    EXPECT_EQ(r.ctrl->QueueFill(), 0);

    EXPECT_TRUE(r.ctrl->EndRecording(0));
    ExpectRecords(r.Level0(), 200);
    // A writer that has ended writes nothing more.
    EXPECT_TRUE(r.ctrl->StopThread());
    EXPECT_FALSE(seen.IsWriting());
}

}  // namespace
