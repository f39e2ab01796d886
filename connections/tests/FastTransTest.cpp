// The high-speed transfer against the simulated logger's fast mode in memory: files and memory
// byte for byte, link faults with recovery, bounded retries, stops, 64-bit sizes, the queue and the
// ".DSA" expansion, and the object's lifetime while its threads run.
#include <gtest/gtest.h>

#include <algorithm>

#include "connections/tests/FastTransRig.h"
#include "devicelink/DevIo.h"
#include "devicelink/LinkTypes.h"
#include "tests/loggersim/MemoryLink.h"
#include "tests/loggersim/SimFastTrans.h"

namespace kx::test {
namespace {

struct MemoryFastLogger {
    MemoryFastLogger() {
        sim.Attach(logger.Script());
        link.OpenIp(0x7F000001, 8023, 1000);
    }
    CMemoryLogger logger;
    CSimFastTrans sim;
    CDevIoEx link{kLinkTcp, nullptr, 0, logger};
};

class FastTransTest : public ::testing::Test {
protected:
    MemoryFastLogger logger;
    FastTransBench bench{&logger.link};
    CFastTrans& transfer() { return *bench.transfer; }
    int CountReceived(const std::string& prefix) {
        const auto lines = logger.logger.Script().Received();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.compare(0, prefix.size(), prefix) == 0;
        }));
    }
};

TEST(FastTransTexts, PureHelpers) {
    EXPECT_EQ(DatedFolderText(2026, 3, 4, 5, 6, 7).substr(0, 19), L"2026-03-04_05-06-07");
    struct PauseCase {
        const wchar_t* param;
        int ms;
    };
    for (const PauseCase& c : {PauseCase{L"", 0},
                               PauseCase{L"FastTransWait 25", 25},
                               PauseCase{L"Other 25", 0},
                               PauseCase{L"FastTransWait", 0},
                               PauseCase{L"FastTransWait 99999999999", 600000}})
        EXPECT_EQ(FastTransPause(c.param), c.ms) << c.param;
    EXPECT_EQ(RowCodeTextIds(42).rowTextId, -1);
    EXPECT_EQ(RowCodeTextIds(kRowQueueEnd).statusTextId, kTextTransferEnded);
    EXPECT_FALSE(RowCodeTextIds(kRowQueueEnd).rowChanges);
    EXPECT_EQ(RowCodeTextIds(-6).rowTextId, kTextTransferStopped);
    EXPECT_EQ(RowCodeTextIds(555).statusTextId, 0);
    uint32_t length = 0;
    EXPECT_TRUE(ParseBlockLength("#6001234xx", length));
    EXPECT_EQ(length, 1234u);
    EXPECT_FALSE(ParseBlockLength("$6001234xx", length));
    // The memory's size is 64-bit: a memory of 4 GiB or more is never wrapped to a small size or 0.
    stFastTransRamHeader header{true, 100, 2048, 4000000};
    EXPECT_EQ(RamSize(header), 100ull + 2048ull * 4000000ull);
    header = {true, 0, 65536, 65536};
    EXPECT_EQ(RamSize(header), 4294967296ull);
    EXPECT_EQ(RamSourceText(L"\\RAM", {true, 10, 8, 3}), L"\\RAM\\ Header=10, RecordSize=8, RecordCount=3");
}

// Sizes around the piece size: an exact multiple ends after its last full piece.
TEST_F(FastTransTest, FilesArriveByteForByte) {
    const size_t sizes[] = {1, 16384, 16385, 3 * 16384, 100000};
    unsigned seed = 1;
    for (size_t size : sizes) {
        const std::string path = "\\SD1\\F" + std::to_string(size) + ".QZV";
        logger.sim.AddFile(path, PatternBytes(size, seed++));
        ASSERT_TRUE(transfer().AddFastTransFile(LinkWide(path), 0, L""));
    }
    EXPECT_EQ(transfer().GetFilesQueued(), 5);
    EXPECT_EQ(transfer().GetTotalBytes(), 1u + 16384 + 16385 + 3 * 16384 + 100000);
    EXPECT_EQ(bench.RunQueue(), 0);
    seed = 1;
    for (size_t size : sizes) {
        std::string name = std::to_string(size);
        name.append(".QZV");
        name.insert(name.begin(), 'F');
        EXPECT_EQ(ReadWholeFile(bench.folder / name), PatternBytes(size, seed++)) << name;
    }
    EXPECT_EQ(transfer().GetFilesDone(), 5);
    EXPECT_EQ(transfer().GetTransferredBytes(), transfer().GetTotalBytes());
    EXPECT_EQ(CountReceived(":FILE:TRANS:FASTOUTP"), 5);
    EXPECT_FALSE(logger.sim.IsFastMode());
    EXPECT_TRUE(bench.dialog.Saw(4, kRowDone));
    EXPECT_TRUE(bench.dialog.Saw(4, kRowQueueEnd));
    EXPECT_EQ(bench.host.freerunLocks.load(), 0);
    EXPECT_EQ(transfer().GetState(), 0);
}

TEST_F(FastTransTest, QueueingRefusesWhatTheLoggerCannotSize) {
    logger.sim.AddFile("\\SD1\\EMPTY.QZV", "");
    EXPECT_TRUE(transfer().AddFastTransFile(L"\\SD1\\EMPTY.QZV", 0, L""));
    EXPECT_TRUE(transfer().AddFastTransFile(L"\\SD1\\MISSING.QZV", 0, L""));
    EXPECT_EQ(transfer().GetFilesQueued(), 0);
    // A file of 5 GiB is queued with its whole size, never cut to 32 bits.
    logger.sim.AddFile("\\SD1\\HUGE.QZV", "x");
    logger.sim.SetReportedSize("\\SD1\\HUGE.QZV", 5ull << 30);
    EXPECT_TRUE(transfer().AddFastTransFile(L"\\SD1\\HUGE.QZV", 0, L""));
    ASSERT_EQ(transfer().GetRows().size(), 1u);
    EXPECT_EQ(transfer().GetRows()[0].sizeBytes, L"5368709120");
    EXPECT_EQ(transfer().GetRows()[0].sizeText, L"5.369 GB");
    EXPECT_EQ(transfer().GetTotalBytes(), 5ull << 30);
    // An empty queue finishes at once with 0.
    FastTransBench empty(&logger.link);
    EXPECT_EQ(empty.RunQueue(), 0);
}

// Reports within one clock second and one integer percentage are one report; a new percentage is
// another.
TEST_F(FastTransTest, ProgressReportsAreThrottled) {
    for (int i = 0; i < 200; ++i) transfer().ReportFileProgress(16384, 1000, 100000, 0);
    EXPECT_LE(bench.host.progressReports.load(), 2);  // at most one second boundary on the way
    const int before = bench.host.progressReports.load();
    transfer().ReportFileProgress(16384, 50000, 100000, 0);
    EXPECT_EQ(bench.host.progressReports.load(), before + 1);
    EXPECT_TRUE(bench.dialog.Saw(0, 50));
    EXPECT_TRUE(bench.dialog.Saw(-1, 50));
}

// A link that drops in the middle of a file, a read that stalls past its time-out: the file is
// asked again from the last whole piece and comes out identical, nothing written twice.
TEST_F(FastTransTest, DropsAndStallsRecoverWithoutDuplicates) {
    const std::string bytes = PatternBytes(5 * 16384 + 77, 9);
    logger.sim.AddFile("\\SD1\\DROP.QZV", bytes);
    Rule cut = Rule::Edit([](const std::string& answer) { return answer.substr(0, 20000); }, 1);
    cut.closeAfter = true;
    logger.logger.Script().Set(":FILE:TRANS:FASTOUTP 0?", cut);
    logger.logger.Script().Set(":FILE:TRANS:FASTOUTP 16384?", Rule::Stall(16384 + 100, 5000, 1));
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\SD1\\DROP.QZV", 0, L""));
    EXPECT_EQ(bench.RunQueue(), 0);
    EXPECT_EQ(ReadWholeFile(bench.folder / "DROP.QZV"), bytes);
    EXPECT_EQ(CountReceived(":FILE:TRANS:FASTOUTP 16384?"), 1);
    EXPECT_EQ(CountReceived(":FILE:TRANS:FASTOUTP 32768?"), 1);
    EXPECT_TRUE(bench.dialog.Saw(0, kRowReadError));
    EXPECT_TRUE(bench.dialog.Saw(0, kRowReopened));
    EXPECT_TRUE(bench.host.Traced(L"ReOpen() success"));
}

// A logger that drops the link at the same place after every reopen is given up on, and a tab
// type without recovery fails at the first error.
TEST_F(FastTransTest, RetriesAreBounded) {
    logger.sim.AddFile("\\SD1\\BAD.QZV", PatternBytes(40000, 3));
    Rule cut = Rule::Edit([](const std::string& answer) { return answer.substr(0, 100); });
    cut.closeAfter = true;
    logger.logger.Script().Set(":FILE:TRANS:FASTOUTP 0?", cut);
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\SD1\\BAD.QZV", 0, L""));
    EXPECT_EQ(bench.RunQueue(), -1);
    EXPECT_LE(CountReceived(":FILE:TRANS:FASTOUTP 0?"), 12);
    EXPECT_TRUE(bench.dialog.Saw(0, kRowError));
    EXPECT_TRUE(bench.host.Traced(L"Fast transfer retry over error"));
    EXPECT_EQ(ReadWholeFile(bench.folder / "BAD.QZV"), "");

    MemoryFastLogger other;
    other.sim.AddFile("\\SD1\\BAD.QZV", PatternBytes(40000, 3));
    other.logger.Script().Set(":FILE:TRANS:FASTOUTP 0?", cut);
    FastTransBench noRecovery(&other.link);
    noRecovery.host.tabType = 3;
    ASSERT_TRUE(noRecovery.transfer->AddFastTransFile(L"\\SD1\\BAD.QZV", 0, L""));
    EXPECT_EQ(noRecovery.RunQueue(), -1);
    EXPECT_FALSE(noRecovery.host.Traced(L"RecoveryFastTrans() execution"));
}

// A recovery whose closing status never arrives, or whose reopened file answers abnormally, has
// failed; it is not reported as done.
TEST_F(FastTransTest, RecoveryWithoutItsStatusFails) {
    logger.logger.Script().Set(":FILE:TRANS:CLOSE?", Rule::Silence());
    EXPECT_EQ(transfer().RecoveryFastTrans(-1), 0);
    logger.logger.Script().Clear(":FILE:TRANS:CLOSE?");
    EXPECT_EQ(transfer().RecoveryFastTrans(-1), 1);
    // The source of the current file is unknown to the logger: its open status is abnormal.
    EXPECT_EQ(transfer().RecoveryFastTrans(0), 0);
}

// A stop asked for while the transfer retries ends the file stopped and the queue with code 1;
// the rows after it stay queued.
TEST_F(FastTransTest, StopBetweenRetries) {
    logger.sim.AddFile("\\SD1\\A.QZV", PatternBytes(40000, 4));
    logger.sim.AddFile("\\SD1\\B.QZV", PatternBytes(100, 5));
    Rule cut = Rule::Edit([](const std::string& answer) { return answer.substr(0, 100); });
    cut.closeAfter = true;
    logger.logger.Script().Set(":FILE:TRANS:FASTOUTP 0?", cut);
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\SD1\\A.QZV", 0, L""));
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\SD1\\B.QZV", 0, L""));
    std::atomic<bool> asked{false};
    bench.host.onSleep = [&] {
        if (transfer().GetRetryCount() > 0 && !asked.exchange(true))
            transfer().Port()->Post(WM_APP_HIGH_SPEED_EVENT, 0, 0);
    };
    EXPECT_EQ(bench.RunQueue(), 1);
    EXPECT_TRUE(bench.dialog.Saw(0, kRowStopped));
    EXPECT_EQ(CountReceived(":FILE:TRANS:SOUR \"\\SD1\\B.QZV\""), 1);  // only its size query
    EXPECT_EQ(transfer().GetRows()[1].progress, L"0%");
    EXPECT_LT(CountReceived(":FILE:TRANS:FASTOUTP 0?"), 11);
}

// The first failing file ends the queue; rows after it are never started.
TEST_F(FastTransTest, FirstFailureEndsTheQueue) {
    logger.sim.AddFile("\\SD1\\A.QZV", PatternBytes(1000, 6));
    logger.sim.AddFile("\\SD1\\C.QZV", PatternBytes(1000, 7));
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\SD1\\A.QZV", 0, L""));
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\SD1\\GONE.QZV", 500, L""));  // sized by the caller
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\SD1\\C.QZV", 0, L""));
    EXPECT_EQ(bench.RunQueue(), -5);
    EXPECT_TRUE(bench.host.Traced(L":FILE:TRANS:OPEN? Error occurs due to abnormal status"));
    EXPECT_TRUE(bench.dialog.Saw(1, kRowError));
    EXPECT_FALSE(std::filesystem::exists(bench.folder / "C.QZV"));
    EXPECT_EQ(transfer().GetFilesDone(), 1);
    EXPECT_EQ(transfer().GetLastFinishCode(), -5);
    // OK in the dialog tells the connection window the outcome again, for the dialog now hidden.
    transfer().Port()->Post(WM_APP_FAST_TRANS_OK, 0, 0);
    bench.ports.mailbox.Pump();
    std::lock_guard<std::mutex> hold(bench.host.lock);
    ASSERT_FALSE(bench.host.connectionEvents.empty());
    EXPECT_EQ(bench.host.connectionEvents.back(), std::make_pair(-5, 0));
}

// Stop in the dialog while a file moves: the logger is told to abort, the file ends stopped and the
// queue with code 1; the next file is not started and the stopped box is asked for.
TEST_F(FastTransTest, StopDuringAFile) {
    logger.sim.AddFile("\\SD1\\SLOW.QZV", PatternBytes(60 * 16384, 12));
    logger.sim.AddFile("\\SD1\\NEXT.QZV", PatternBytes(10, 13));
    bench.host.debugParam = L"FastTransWait 10";
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\SD1\\SLOW.QZV", 0, L""));
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\SD1\\NEXT.QZV", 0, L""));
    transfer().Start(bench.Folder(), 0, 0);
    ASSERT_TRUE(WaitFor([&] {
        bench.ports.mailbox.Pump();
        return transfer().GetTransferredBytes() > 0;
    }));
    transfer().Port()->Post(WM_APP_HIGH_SPEED_EVENT, 0, 0);  // the dialog's Stop
    ASSERT_TRUE(WaitFor([&] {
        bench.ports.mailbox.Pump();
        return bench.host.Finished() != 0 && !transfer().IsWorkerRunning();
    }));
    bench.ports.mailbox.Pump();
    EXPECT_EQ(bench.host.FinishCode(), 1);
    EXPECT_EQ(logger.sim.Aborts(), 1);
    EXPECT_TRUE(bench.dialog.Saw(0, kRowStopped));
    EXPECT_FALSE(std::filesystem::exists(bench.folder / "NEXT.QZV"));
    // The stop thread clears its request once it has seen the worker end.
    EXPECT_TRUE(WaitFor([&] {
        bench.ports.mailbox.Pump();
        return !transfer().IsStopRequested() && bench.host.stoppedBoxes.load() == 1;
    }));
    EXPECT_EQ(transfer().GetState(), 0);
}

// A stop the logger takes longer to carry out than the stop thread waits: the thread gives up, the
// file still ends stopped, and the user gets the stop's box once, at the end of the queue.
TEST_F(FastTransTest, AStopSlowerThanTheStopThreadsWaitStillEndsWithOneBox) {
    logger.sim.AddFile("\\SD1\\SLOW.QZV", PatternBytes(60 * 16384, 14));
    bench.host.debugParam = L"FastTransWait 10";
    FastTransTiming timing = QuickTiming();
    timing.stopPolls = 2;
    timing.stopSettleMs = 400;  // the logger's settling after the abort outlasts the 40 ms wait
    transfer().SetTiming(timing);
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\SD1\\SLOW.QZV", 0, L""));
    transfer().Start(bench.Folder(), 0, 0);
    ASSERT_TRUE(WaitFor([&] {
        bench.ports.mailbox.Pump();
        return transfer().GetTransferredBytes() > 0;
    }));
    transfer().Port()->Post(WM_APP_HIGH_SPEED_EVENT, 0, 0);  // the dialog's Stop
    ASSERT_TRUE(WaitFor([&] {
        bench.ports.mailbox.Pump();
        return bench.host.Finished() != 0 && !transfer().IsWorkerRunning();
    }));
    EXPECT_EQ(bench.host.FinishCode(), 1);
    EXPECT_TRUE(WaitFor([&] {
        bench.ports.mailbox.Pump();
        return bench.host.stoppedBoxes.load() == 1;
    }));
    // A later stop message of the window adds none.
    transfer().Port()->Post(WM_APP_HIGH_SPEED_EVENT, 1, 0);
    bench.ports.mailbox.Pump();
    EXPECT_EQ(bench.host.stoppedBoxes.load(), 1);
}

// The memory: sized from its header, moved in blocks of 2000 records, and a link drop inside a
// block leaves no byte of it twice in "RAM.QZV".
TEST_F(FastTransTest, MemoryInBlocksWithARecovery) {
    const uint32_t recordSize = 8;
    const uint32_t records = 4001;
    const std::string header = "KX memory\r\nCount=" + std::to_string(records) + "\r\n\r\n";
    logger.sim.SetMemory(header, PatternBytes(records * recordSize, 11), recordSize);
    bench.host.recordBytes = recordSize;
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\RAM", 0, L""));
    const stFastTransRamHeader& read = transfer().GetRamHeader();
    ASSERT_TRUE(read.valid);
    EXPECT_EQ(read.headerSize, header.size());
    EXPECT_EQ(read.recordCount, records);
    ASSERT_EQ(transfer().GetRows().size(), 1u);
    EXPECT_EQ(transfer().GetRows()[0].source,
              L"\\RAM\\ Header=" + std::to_wstring(header.size()) + L", RecordSize=8, RecordCount=4001");
    EXPECT_EQ(transfer().GetTotalBytes(), header.size() + uint64_t{records} * recordSize);

    Rule cut = Rule::Edit([](const std::string& answer) { return answer.substr(0, 5000); });
    cut.closeAfter = true;
    logger.logger.Script().Set(":TRANS:OUTP:DATA?", Rule::Nth(2, cut));
    EXPECT_EQ(bench.RunQueue(), 0);
    EXPECT_EQ(ReadWholeFile(bench.folder / "RAM.QZV"), logger.sim.ExpectedRamFile());
    EXPECT_EQ(CountReceived(":TRANS:OUTP:DATA 1, 2000"), 1);
    EXPECT_EQ(CountReceived(":TRANS:OUTP:DATA 2001, 4000"), 2);
    EXPECT_EQ(CountReceived(":TRANS:OUTP:DATA 4001, 4001"), 1);
    EXPECT_TRUE(bench.dialog.Saw(0, kRowReopened));
}

TEST_F(FastTransTest, MemoryHeaderFailureQueuesNothing) {
    logger.logger.Script().Set(":TRANS:OUTP:HEAD?", Rule(std::string("$600001000")));
    EXPECT_TRUE(transfer().AddFastTransFile(L"\\RAM", 0, L""));
    EXPECT_FALSE(transfer().GetRamHeader().valid);
    EXPECT_TRUE(transfer().GetRows().empty());
    EXPECT_TRUE(bench.host.Traced(L":Error occurred when reading RAM"));
}

// A fetched dual-sampling list queues its files into the dated folder made for the list.
TEST_F(FastTransTest, DualSamplingListExpands) {
    logger.sim.AddFile("\\SD1\\DUAL\\LIST.DSA", "list");
    logger.sim.AddFile("\\SD1\\DUAL\\CUR.QZV", PatternBytes(20000, 21));
    logger.sim.AddFile("\\SD1\\EVT\\E1.QZV", PatternBytes(300, 22));
    bench.host.dsaFiles.currentFolder = L"\\SD1\\DUAL";
    bench.host.dsaFiles.currentName = L"CUR.QZV";
    bench.host.dsaFiles.currentSize = 20000;
    bench.host.dsaFiles.events.push_back({L"\\SD1\\EVT", L"E1.QZV", 300});
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\SD1\\DUAL\\LIST.DSA", 0, L""));
    EXPECT_EQ(bench.RunQueue(), 0);
    const std::filesystem::path dated = bench.folder / "2026-12-17_10-20-30";
    EXPECT_EQ(ReadWholeFile(dated / "LIST.DSA"), "list");
    EXPECT_EQ(ReadWholeFile(dated / "CUR.QZV"), PatternBytes(20000, 21));
    EXPECT_EQ(ReadWholeFile(dated / "E1.QZV"), PatternBytes(300, 22));
    EXPECT_EQ(transfer().GetFilesDone(), 3);
    ASSERT_NE(transfer().Clock(), nullptr);
    EXPECT_EQ(transfer().Clock()->total, 4 + 20000 + 300);  // the list is part of the new total
}

// The object goes while its worker runs: the destructor stops and waits for it (ASan would see a
// use after free otherwise), and the file ends stopped.
TEST_F(FastTransTest, DeletedWhileTheWorkerRuns) {
    logger.sim.AddFile("\\SD1\\SLOW.QZV", PatternBytes(40 * 16384, 8));
    bench.host.debugParam = L"FastTransWait 20";
    ASSERT_TRUE(transfer().AddFastTransFile(L"\\SD1\\SLOW.QZV", 0, L""));
    transfer().Start(bench.Folder(), 0, 0);
    ASSERT_TRUE(WaitFor([&] {
        bench.ports.mailbox.Pump();
        return transfer().GetTransferredBytes() > 0;
    }));
    bench.transfer.reset();
    EXPECT_GT(logger.sim.Aborts(), 0);
    EXPECT_TRUE(bench.host.Traced(L"Thread stop"));
    EXPECT_EQ(bench.host.freerunLocks.load(), 0);
}

// The connection window makes the transfer on first use with the program's dialog, keeps other
// commands off the link while it runs, and deletes it when the queue has ended with its dialog hidden.
TEST(FastTransWindow, TheConnectionWindowHoldsAndDeletesIt) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(0x7F000010);
    CSimFastTrans sim;
    sim.Attach(logger.Script());
    const std::string bytes = PatternBytes(50000, 51);
    sim.AddFile("\\SD1\\W.QZV", bytes);
    RegisterLanSlot(rig, 0, 0x7F000010, kModelKelmar);
    ASSERT_EQ(rig.table.OpenSlot(0, kModelKelmar), 0);
    CSlaveTable* window = rig.table.GetSlaveTable(0);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] {
        rig.Pump();
        return !window->GetSlaveCommand() || !window->GetSlaveCommand()->IsWorkerRunning();
    }));

    // Without a dialog nothing is queued.
    CFastTrans* transfer = window->GetFastTrans();
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(window->GetFastTrans(), transfer);
    EXPECT_FALSE(transfer->AddFastTransFile(L"\\SD1\\W.QZV", 0, L""));
    window->DeleteFastTrans();

    const ConnectionEnvironment saved = GetConnectionEnvironment();
    ConnectionEnvironment environment = saved;
    std::atomic<int> dialogs{0};
    struct CountedDialog : CFastTransTestDialog {
        explicit CountedDialog(std::atomic<int>& count) : live(count) { ++live; }
        ~CountedDialog() override { --live; }
        std::atomic<int>& live;
    };
    environment.makeFastTransDialog = [&](void*, std::function<std::wstring(int)>) {
        return std::unique_ptr<IFastTransDialog>(new CountedDialog(dialogs));
    };
    SetConnectionEnvironment(environment);
    const std::filesystem::path folder = MakeTempFolder("kx_fasttrans_window");
    transfer = window->GetFastTrans();
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(dialogs.load(), 1);
    transfer->SetTiming(QuickTiming());
    ASSERT_TRUE(transfer->AddFastTransFile(L"\\SD1\\W.QZV", 0, L""));
    const size_t before = rig.owner.Messages().size();
    logger.Script().ClearReceived();
    transfer->Start(folder.wstring(), 0, 0);
    // The logger's recording is confirmed stopped (one condition read) before the first file.
    const auto asked = logger.Script().Received();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), ":STAT:COND?");
    EXPECT_TRUE(WaitFor([&] {
        rig.Pump();
        return dialogs.load() == 0;
    }));
    EXPECT_EQ(ReadWholeFile(folder / "W.QZV"), bytes);
    EXPECT_EQ(window->GetFastTransState(), 0);

    // A fetched block list is read by the dual-sampling reader and its files follow into a dated folder.
    const std::string list =
        "$Common\r\nModel=KelmarPlus\r\n$Current\r\nPath = \"\\SD1\\DUAL\\\"\r\n"
        "File=CUR.QZV\r\nFileSize=20000\r\n$Event\r\nPath = \"\\SD1\\EVT\"\r\n"
        "FileCount=1\r\n$Evt001\r\nFile=E1.QZV\r\nFileSize=300\r\n$DsaEnd\r\n";
    sim.AddFile("\\SD1\\DUAL\\LIST.DSA", list);
    sim.AddFile("\\SD1\\DUAL\\CUR.QZV", PatternBytes(20000, 52));
    sim.AddFile("\\SD1\\EVT\\E1.QZV", PatternBytes(300, 53));
    transfer = window->GetFastTrans();
    ASSERT_NE(transfer, nullptr);
    transfer->SetTiming(QuickTiming());
    ASSERT_TRUE(transfer->AddFastTransFile(L"\\SD1\\DUAL\\LIST.DSA", 0, L""));
    transfer->Start(folder.wstring(), 0, 0);
    EXPECT_TRUE(WaitFor([&] {
        rig.Pump();
        return dialogs.load() == 0;
    }));
    std::filesystem::path dated;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_directory()) dated = entry.path();
    ASSERT_FALSE(dated.empty());
    EXPECT_EQ(ReadWholeFile(dated / "LIST.DSA"), list);
    EXPECT_EQ(ReadWholeFile(dated / "CUR.QZV"), PatternBytes(20000, 52));
    EXPECT_EQ(ReadWholeFile(dated / "E1.QZV"), PatternBytes(300, 53));
    const auto messages = rig.owner.Messages();
    for (size_t i = before; i < messages.size(); ++i)
        if (messages[i].message == WM_APP_PROGRESS)
            delete reinterpret_cast<stProgressMessage*>(messages[i].lParam);
    SetConnectionEnvironment(saved);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

}  // namespace
}  // namespace kx::test
