// A dual-sampling logger's connection window against the simulated logger in memory: the block list
// and its files fetched through the high-speed transfer after a recording stop (and on the window's
// message), the end of that download, the free run's status read once a wall-clock second, and the
// transfers stopped at program exit.
#include <gtest/gtest.h>

#include <chrono>

#include "connections/BasicCommandLayer.h"
#include "connections/DualSampling.h"
#include "connections/Recording.h"
#include "connections/tests/FastTransRig.h"
#include "connections/tests/NullConnectionViews.h"
#include "core/records/FunctionParam.h"
#include "settings/SettingParam.h"
#include "tests/loggersim/SimFastTrans.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

constexpr uint32_t kLogger = 0x7F000031;
constexpr int kSlot = 0;

// What the command layer of a dual-sampling model answers; the simulated logger has no such model,
// so these few reads come from here while every transfer line goes to the simulator.
struct DualsAnswers {
    std::wstring saveFolder;
    std::wstring listPath = L"\\SD1\\DUAL\\LIST.DSA";
    std::atomic<int> statusReads{0};
    std::atomic<int> uiThreadReads{0};  // reads not made from the free-run thread
    std::atomic<int> passes{0};
};

class CDualsLayer : public CBasicCommandLayer {
public:
    CDualsLayer(CSlaveTable& window, DualsAnswers& answers)
        : CBasicCommandLayer(window), m_answers(answers) {}
    // Called once per free-run pass.
    uint32_t TickCounter() const override {
        ++m_answers.passes;
        return CBasicCommandLayer::TickCounter();
    }
    int GetSaveFolder(std::wstring& folder) override {
        folder = m_answers.saveFolder;
        return 1;
    }
    int GetDualsCapture(std::wstring& path, int) override {
        path = m_answers.listPath;
        return 1;
    }
    // ":DUALS:STAT?" answered "REC","-","CUR 12","40.5","FUL","100","7" as the dispatcher stores it.
    int GetDualsStatus(stDualsStatusReply& status, int threadFlag) override {
        if (threadFlag != 1) ++m_answers.uiThreadReads;
        ++m_answers.statusReads;
        status.s1 = L"REC";
        status.s2 = L"-";
        status.s3 = L"CUR 12";
        status.s0 = L"40.5";
        status.s5 = L"FUL";
        status.s6 = L"100";
        status.s4 = L"7";
        status.flag = 1;
        return 1;
    }

private:
    DualsAnswers& m_answers;
};

// The view as the dual-sampling object asks it: dual sampling on for every slot.
class CDualsOnView : public CNullDualSamplingView {
public:
    bool IsDualSamplingOn(int) override { return true; }
    int GetRunMode(int) override { return kRunFreeRun; }
    double SecondsToSampleIndex(int, double seconds) override { return seconds; }
    bool OpenReviewFile(const std::wstring&, int& slot) override {
        slot = -1;
        return false;
    }
};

std::string EventName(int i) {
    std::string name = "E";
    name += std::to_string(i);
    name += ".QZV";
    return name;
}

std::string ListText(int events) {
    std::string text =
        "$Common\r\nModel=KelmarPlus\r\n$Current\r\nPath = \"\\SD1\\DUAL\"\r\nFile=CUR.QZV\r\n"
        "FileSize=20000\r\n$Event\r\nPath = \"\\SD1\\EVT\"\r\nFileCount=";
    text += std::to_string(events);
    text += "\r\n";
    for (int i = 1; i <= events; ++i) {
        text += "$Evt00";
        text += std::to_string(i);
        text += "\r\nFile=";
        text += EventName(i);
        text += "\r\nFileSize=";
        text += std::to_string(300 * i);
        text += "\r\n";
    }
    text += "$DsaEnd\r\n";
    return text;
}

// One dual-sampling logger on slot 0 with its free run, a transfer dialog and the view installed.
class DualSamplingFetch : public ::testing::Test {
protected:
    DualSamplingFetch() : folder(MakeTempFolder("kx_duals_fetch")) {
        answers.saveFolder = folder.wstring();
        saved = GetConnectionEnvironment();
        ConnectionEnvironment environment = saved;
        environment.commandFactory =
            [this](int, int, int, CSlaveTable& window) -> std::unique_ptr<ISlaveCommandLayer> {
            return std::make_unique<CDualsLayer>(window, answers);
        };
        environment.makeFastTransDialog = [](void*, std::function<std::wstring(int)>) {
            return std::unique_ptr<IFastTransDialog>(new CFastTransTestDialog);
        };
        SetConnectionEnvironment(environment);
        SetDualSamplingView(&view);

        logger = &rig.bus.AddTcp(kLogger);
        sim.Attach(logger->Script());
        stLoggerDevice& s = RegisterLanSlot(rig, kSlot, kLogger, kModelKelmar);
        s.chainLink = kChainHead;
        EXPECT_EQ(rig.table.OpenSlot(kSlot, kModelKelmar), kSlot);
        window = rig.table.GetSlaveTable(kSlot);
    }
    ~DualSamplingFetch() override {
        rig.table.StopTransfers();
        rig.Pump();
        for (const auto& m : rig.owner.Messages())
            if (m.message == WM_APP_PROGRESS) delete reinterpret_cast<stProgressMessage*>(m.lParam);
        SetDualSamplingView(nullptr);
        SetConnectionEnvironment(saved);
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    stDeviceSetting& Record() { return *window->GetSettingParam()->GetRecord(); }
    // One slow file under way, so a transfer stays running; null when it never moved.
    CFastTrans* StartSlowTransfer(size_t blocks, unsigned seed) {
        sim.AddFile("\\SD1\\SLOW.QZV", PatternBytes(blocks * 16384, seed));
        rig.hub.GetIniFile()->DebugParam = L"FastTransWait 20";
        CFastTrans* transfer = window->GetFastTrans();
        transfer->SetTiming(QuickTiming());
        if (!transfer->AddFastTransFile(L"\\SD1\\SLOW.QZV", 0, L"")) return nullptr;
        transfer->Start(folder.wstring(), 0, 0);
        const bool moving = WaitFor([&] {
            rig.Pump();
            return transfer->GetTransferredBytes() > 0;
        });
        return moving ? transfer : nullptr;
    }
    void ServeList(int events) {
        list = ListText(events);
        sim.AddFile("\\SD1\\DUAL\\LIST.DSA", list);
        sim.AddFile("\\SD1\\DUAL\\CUR.QZV", PatternBytes(20000, 61));
        for (int i = 1; i <= events; ++i) {
            std::string path = "\\SD1\\EVT\\";
            path += EventName(i);
            sim.AddFile(path, PatternBytes(300 * static_cast<size_t>(i), 61 + static_cast<unsigned>(i)));
        }
    }
    // The transfer made ready with short pauses, as the fetch will find it.
    void PrepareTransfer() {
        CFastTrans* transfer = window->GetFastTrans();
        ASSERT_NE(transfer, nullptr);
        transfer->SetTiming(QuickTiming());
    }
    // Pumps until the download has ended and the window has let its transfer go.
    bool DownloadEnds(CDualSampling& dual) {
        return WaitFor([&] {
            rig.Pump();
            return dual.GetListTransfer() == 0 && !window->FindFastTrans();
        });
    }
    std::filesystem::path DatedFolder() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_directory()) return entry.path();
        return {};
    }
    std::wstring RecentFront() { return rig.hub.GetIniFile()->RecentFiles.At(0); }

    std::filesystem::path folder;
    DualsAnswers answers;
    ConnectionEnvironment saved;
    CDualsOnView view;
    CSimFastTrans sim;  // outlives the table: the logger's script answers through it
    TableRig rig;
    CMemoryLogger* logger = nullptr;
    CSlaveTable* window = nullptr;
    std::string list;
};

// A recording stop of a dual-sampling logger whose PC copies the blocks: the list and every file
// it names arrive byte for byte, the list heads the recent files, the free run runs again.
TEST_F(DualSamplingFetch, RecordingStopFetchesTheListAndItsBlocks) {
    ASSERT_NE(window, nullptr);
    ServeList(2);
    Record().dualSampling = 2;
    Record().pcAutoCopy = 2;
    rig.table.StartFreeRun(kSlot);
    CDualSampling* dual = window->GetDualSampling();
    ASSERT_NE(dual, nullptr);
    PrepareTransfer();
    window->SetSlaveRunMode(kRunArmed);
    CRecording recording(nullptr, &rig.table);
    EXPECT_TRUE(recording.RecordingStop(kSlot, 0, 0));
    EXPECT_EQ(dual->GetListTransfer(), 1);
    ASSERT_TRUE(DownloadEnds(*dual));

    const std::filesystem::path dated = DatedFolder();
    ASSERT_FALSE(dated.empty());
    EXPECT_EQ(ReadWholeFile(dated / "LIST.DSA"), list);
    EXPECT_EQ(ReadWholeFile(dated / "CUR.QZV"), PatternBytes(20000, 61));
    EXPECT_EQ(ReadWholeFile(dated / "E1.QZV"), PatternBytes(300, 62));
    EXPECT_EQ(ReadWholeFile(dated / "E2.QZV"), PatternBytes(600, 63));
    EXPECT_EQ(std::filesystem::path(RecentFront()), dated / "LIST.DSA");
    EXPECT_EQ(dual->GetFileName(), RecentFront());
    EXPECT_EQ(dual->Info().blocks.size(), 2u);
    EXPECT_EQ(dual->GetCurrentRecording(), 0);
    EXPECT_EQ(window->GetFreerunLock(), 0);
    EXPECT_TRUE(WaitFor([&] { return window->GetFreerunControl()->state.load() == kFreerunRunning; }));
    EXPECT_EQ(window->GetSlaveRunMode(), kRunFreeRun);
}

// Without the PC's copy, or without dual sampling, the stop fetches nothing.
TEST_F(DualSamplingFetch, OtherSettingsFetchNothing) {
    ASSERT_NE(window, nullptr);
    ServeList(1);
    rig.table.StartFreeRun(kSlot);
    struct Case {
        int dualSampling;
        int pcAutoCopy;
    };
    for (const Case c : {Case{2, 1}, Case{2, 0}, Case{1, 2}}) {
        SCOPED_TRACE(testing::Message() << c.dualSampling << " " << c.pcAutoCopy);
        Record().dualSampling = c.dualSampling;
        Record().pcAutoCopy = c.pcAutoCopy;
        window->SetSlaveRunMode(kRunArmed);
        logger->Script().ClearReceived();
        CRecording recording(nullptr, &rig.table);
        EXPECT_TRUE(recording.RecordingStop(kSlot, 0, 0));
        rig.Pump();
        EXPECT_EQ(window->FindFastTrans(), nullptr);
        const auto lines = logger->Script().Received();
        EXPECT_EQ(std::count_if(lines.begin(),
                                lines.end(),
                                [](const std::string& l) { return l.rfind(":FILE:TRANS", 0) == 0; }),
                  0);
        EXPECT_TRUE(RecentFront().empty());
    }
    EXPECT_TRUE(DatedFolder().empty());
}

// The window's message fetches the list too; a second download replaces the object's list, and a
// message while a transfer runs leaves that transfer alone.
TEST_F(DualSamplingFetch, TheWindowsMessageFetchesAndReplacesTheList) {
    ASSERT_NE(window, nullptr);
    ServeList(2);
    Record().dualSampling = 2;
    CDualSampling* dual = window->GetDualSampling();
    PrepareTransfer();
    EXPECT_EQ(window->Port()->Send(WM_APP_FETCH_BLOCK_LIST, 0, 0), 1);
    ASSERT_TRUE(DownloadEnds(*dual));
    EXPECT_EQ(dual->Info().blocks.size(), 2u);

    // Named folders are stamped to the second: the next download must land in a folder of its own.
    const std::filesystem::path first = DatedFolder();
    std::filesystem::rename(first, folder.parent_path() / (folder.filename().string() + "-first"));
    ServeList(1);
    PrepareTransfer();
    EXPECT_EQ(window->Port()->Send(WM_APP_FETCH_BLOCK_LIST, 0, 0), 1);
    ASSERT_TRUE(DownloadEnds(*dual));
    EXPECT_EQ(dual->Info().blocks.size(), 1u);
    EXPECT_EQ(ReadWholeFile(DatedFolder() / "LIST.DSA"), list);
    std::error_code error;
    std::filesystem::remove_all(folder.parent_path() / (folder.filename().string() + "-first"), error);

    // A slow file keeps a transfer running: the message neither resets its queue nor unlocks the free run.
    CFastTrans* transfer = StartSlowTransfer(40, 9);
    ASSERT_NE(transfer, nullptr);
    EXPECT_EQ(window->Port()->Send(WM_APP_FETCH_BLOCK_LIST, 0, 0), 1);
    EXPECT_EQ(transfer->GetRows().size(), 1u);
    EXPECT_EQ(dual->GetListTransfer(), 0);
    EXPECT_NE(window->GetFreerunLock(), 0);
}

// The free run reads the status once per wall-clock second, however often it passes.
TEST_F(DualSamplingFetch, StatusIsReadOncePerSecond) {
    ASSERT_NE(window, nullptr);
    Record().dualSampling = 2;
    CDualSampling* dual = window->GetDualSampling();
    std::atomic<int64_t> second{1000};
    window->SetStatusClock([&] { return second.load(); });
    rig.table.StartFreeRun(kSlot);
    ASSERT_TRUE(WaitFor([&] { return answers.statusReads.load() == 1; }));
    EXPECT_TRUE(WaitFor([&] { return window->GetDualsStatusReads() == 1; }));
    const int passes = answers.passes.load();
    ASSERT_TRUE(WaitFor([&] { return answers.passes.load() >= passes + 5; }));
    EXPECT_EQ(answers.statusReads.load(), 1);
    second = 1001;
    ASSERT_TRUE(WaitFor([&] { return answers.statusReads.load() == 2; }));
    const int later = answers.passes.load();
    ASSERT_TRUE(WaitFor([&] { return answers.passes.load() >= later + 5; }));
    EXPECT_EQ(answers.statusReads.load(), 2);
    EXPECT_EQ(answers.uiThreadReads.load(), 0);

    // The fields land in reply order and the strip's code follows them.
    ASSERT_TRUE(WaitFor([&] { return window->GetDualsStatusReads() == 2; }));
    const stDualSamplingStatus& status = dual->Status();
    EXPECT_EQ(status.valid, 1);
    EXPECT_EQ(status.field[0], L"REC");
    EXPECT_EQ(status.field[2], L"CUR 12");
    EXPECT_EQ(status.field[3], L"40.5");
    EXPECT_EQ(status.field[4], L"FUL");
    EXPECT_EQ(status.field[6], L"7");

    // Dual sampling off: no more reads.
    Record().dualSampling = 1;
    second = 1002;
    const int off = answers.passes.load();
    ASSERT_TRUE(WaitFor([&] { return answers.passes.load() >= off + 5; }));
    EXPECT_EQ(answers.statusReads.load(), 2);
}

// Program exit during a transfer: the table stops it within its bound and deletes it, which joins
// the worker and the stop threads.
TEST_F(DualSamplingFetch, ExitStopsARunningTransfer) {
    ASSERT_NE(window, nullptr);
    CFastTrans* transfer = StartSlowTransfer(60, 10);
    ASSERT_NE(transfer, nullptr);
    ASSERT_EQ(window->GetFastTransState(), 2);
    const auto begun = std::chrono::steady_clock::now();
    EXPECT_TRUE(rig.table.StopTransfers());
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(30));
    EXPECT_EQ(window->FindFastTrans(), nullptr);
    EXPECT_EQ(window->GetFastTransState(), 0);
    EXPECT_GT(sim.Aborts(), 0);
    EXPECT_LT(std::filesystem::file_size(folder / "SLOW.QZV"), 60u * 16384u);
    EXPECT_EQ(window->GetFreerunLock(), 0);
}

}  // namespace
}  // namespace kx::test
