// A single LAN logger recorded through the slot's start and stop: the synchronised start readies and
// starts the logger, the free run's records go into the data file as the logger sent them, and the
// recording ends only at the stop asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "app/startup/Startup.h"
#include "app/startup/tests/RecordingRig.h"
#include "commands/SlaveCommand.h"
#include "connections/CommandLayer.h"
#include "connections/Recording.h"
#include "connections/tests/NullConnectionViews.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/util/ProgramFolders.h"
#include "tests/common/TempFolder.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kSyncLogger = 0x7F000031;

// The view's part of a recording: state 2 opens the slot's recording file, state 0 ends it.
class CFileRecordingView : public CNullRecordingView {
public:
    CFileRecordingView(CSlaveTable* window, std::filesystem::path path)
        : m_window(window), m_path(std::move(path)) {}
    bool FindRecordingTab(int slot, bool, int& tab, int& state, int& dataBlock) override {
        tab = slot;
        state = 0;
        dataBlock = 0;
        return true;
    }
    bool SetTabRecordingState(int, int state) override {
        auto* ctrl = dynamic_cast<CTmpFileCtrlEx*>(m_window->GetTmpFileCtrl(0));
        if (!ctrl) return state != 2;
        if (state == 2 && !ctrl->IsWritingDataFile())
            began = ctrl->BeginRecording(m_path.wstring(), 0, false, false, false, false);
        else if (state == 0 && ctrl->IsWritingDataFile())
            ended = ctrl->EndRecording(0);
        return state != 2 || ctrl->IsWritingDataFile();
    }
    std::atomic<bool> began{false};
    std::atomic<bool> ended{false};

private:
    CSlaveTable* m_window;
    std::filesystem::path m_path;
};

// The records as a logger sends them while it does not record: no recording bit in the status word.
void ClearStatusWords(const CSettingParam& live, std::string& bytes) {
    const stDeviceSetting& r = *live.GetRecord();
    const size_t size = static_cast<size_t>(r.recordBytes);
    for (size_t at = 0; at + size <= bytes.size(); at += size) {
        size_t offset = 0;
        for (int i = 0; i < r.dataOrderEnd; ++i) {
            const stDataColumn& c = r.dataOrder[static_cast<size_t>(i)];
            if (c.kind == kDataStatus)
                for (int b = 0; b < c.width; ++b) bytes[at + offset + static_cast<size_t>(b)] = 0;
            offset += static_cast<size_t>(c.width);
        }
    }
}

// A lone Kelmar logger in slot 0 that heads its own recording group and leads its synchronised start,
// its settings naming the recording file `name` in folder, its controllers started.
void OpenSyncLogger(TableRig& rig, const std::filesystem::path& folder, const wchar_t* name,
                    CMemoryLogger*& logger, CSlaveTable*& window, CTmpFileCtrlEx*& ctrl) {
    logger = &rig.bus.AddTcp(kSyncLogger, SimModel::Kelmar);
    logger->Logger()->SetArmOnReady(true);
    logger->Logger()->SetValue(":SYNC:MAS", "YES");
    RegisterLanSlot(rig, 0, kSyncLogger, kModelKelmar).chainLink = kChainHead;
    ASSERT_EQ(rig.table.OpenSlot(0, kModelKelmar), 0);
    window = rig.table.GetSlaveTable(0);
    ASSERT_TRUE(WaitFirstRead(rig, window));
    if (auto* layer = dynamic_cast<CCommandLayer*>(window->GetSlaveCommand()))
        layer->Command()->SetPauseFunction(
            [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 10))); });
    CSettingParam& live = *window->GetSettingParam();
    ASSERT_TRUE(MeasureSomeChannels(live));
    stDeviceSetting& record = *live.GetRecord();
    record.pcSaveFolder = folder.wstring();
    record.pcAutoName = 2;
    record.pcFileName = name;
    ASSERT_EQ(window->CreateTmpFileCtrls(), 1);
    ASSERT_EQ(window->StartTmpFileWriters(), 1);
    ctrl = dynamic_cast<CTmpFileCtrlEx*>(window->GetTmpFileCtrl(0));
    ASSERT_NE(ctrl, nullptr);
}

TEST(RecordingSyncStart, ASingleLanLoggerRecordsEveryRecordUntilTheStopAskedFor) {
    const std::filesystem::path folder = MakeTempFolder("sync_recording");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;
        TableRig rig;
        CMemoryLogger* sim = nullptr;
        CSlaveTable* window = nullptr;
        CTmpFileCtrlEx* ctrl = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenSyncLogger(rig, folder, L"SYNC.QZV", sim, window, ctrl));
        CMemoryLogger& logger = *sim;
        const CSettingParam& live = *window->GetSettingParam();
        const std::filesystem::path path = folder / "SYNC.QZV";
        CFileRecordingView view(window, path);
        CRecording recording(&view, &rig.table);
        // The view's answer to the free run's request: a stop the logger signalled.
        std::atomic<int> signalledStops{0};
        rig.owner.onRecording = [&](uintptr_t wParam, intptr_t) -> intptr_t {
            if ((wParam & 0x10000) == 0) return 0;
            ++signalledStops;
            return recording.RecordingStop(static_cast<int>(wParam & 0xFFFF), 1, 0) ? 1 : 0;
        };
        // The logger streams at its sampling rate all the time; its status word has the recording
        // bit while it measures.
        std::atomic<bool> stop{false};
        std::atomic<int64_t> sent{0};
        std::atomic<int64_t> firstMeasured{-1};
        std::thread stream([&] {
            while (!stop.load()) {
                const bool measuring = logger.Logger()->IsMeasuring();
                std::string bytes = StreamRecords(live, sent.load(), 1);
                if (!measuring)
                    ClearStatusWords(live, bytes);
                else if (firstMeasured.load() < 0)
                    firstMeasured = sent.load();
                logger.Logger()->QueueRecords(bytes, 1);
                ++sent;
                std::this_thread::sleep_for(20ms);
            }
        });
        rig.table.StartFreeRun(0);
        EXPECT_TRUE(WaitStreaming(logger));
        EXPECT_TRUE(WaitFor([&] { return sent.load() > 30; }, 10s));
        EXPECT_TRUE(recording.RecordingStart(0, 0, 0)) << recording.ErrorCode();
        EXPECT_TRUE(view.began.load());
        EXPECT_TRUE(WaitFor([&] { return logger.Logger()->IsMeasuring(); }, 10s));
        const SimRecording recorded{&logger, window, ctrl};
        const bool grew =
            WaitFor([&] { return RecordedCount(recorded) >= 150 || signalledStops.load() > 0; }, 30s);
        std::this_thread::sleep_for(500ms);
        stop = true;
        stream.join();
        EXPECT_TRUE(grew);
        EXPECT_EQ(signalledStops.load(), 0);
        // Readied, started and left measuring: no stop came from the program.
        const auto lines = logger.Script().Received();
        for (const char* line : {":SYNC:READY?", ":SYNC:START"})
            EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), ":SYNC:STOP"), 0);
        EXPECT_TRUE(logger.Logger()->IsMeasuring());
        EXPECT_TRUE(window->StopFreerunThread());
        if (ctrl->IsWritingDataFile()) {
            EXPECT_TRUE(ctrl->EndRecording(0));
        }
        // The file holds the logger's records from its first measured one on, each as it was sent.
        ReadBack got;
        EXPECT_TRUE(ReadBackAsSent(path, -1, &got, -1));
        EXPECT_EQ(got.firstSent, firstMeasured.load());
        EXPECT_GE(got.records, 150);
        EXPECT_EQ(window->DeleteTmpFileCtrls(), 1);
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::filesystem::remove_all(folder);
}

// The program's stop: the records the logger made up to its stop and the free run had not read yet
// (here all it made in its last moments, handed over as the stop arrives) end the file, none lost.
TEST(RecordingSyncStart, TheStopTakesTheRecordsTheLoggerMadeUpToItIntoTheFile) {
    const std::filesystem::path folder = MakeTempFolder("sync_stop");
    SetSpecialFolderOverride(kCsidlPersonal, folder.wstring());
    {
        ProgramStartup startup;
        TableRig rig;
        CMemoryLogger* logger = nullptr;
        CSlaveTable* window = nullptr;
        CTmpFileCtrlEx* ctrl = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenSyncLogger(rig, folder, L"STOP.QZV", logger, window, ctrl));
        const CSettingParam& live = *window->GetSettingParam();
        const std::filesystem::path path = folder / "STOP.QZV";
        CFileRecordingView view(window, path);
        CRecording recording(&view, &rig.table);
        rig.table.StartFreeRun(0);
        ASSERT_TRUE(WaitStreaming(*logger));
        ASSERT_TRUE(recording.RecordingStart(0, 0, 0)) << recording.ErrorCode();
        ASSERT_TRUE(view.began.load());
        ASSERT_TRUE(WaitFor([&] { return logger->Logger()->IsMeasuring(); }, 10s));
        // The logger measures; the free run takes its records.
        constexpr int kMeasured = 300;
        constexpr int kLast = 37;
        logger->Logger()->QueueRecords(StreamRecords(live, 0, kMeasured), kMeasured);
        const SimRecording recorded{logger, window, ctrl};
        ASSERT_TRUE(WaitFor([&] { return RecordedCount(recorded) >= kMeasured; }, 30s));
        // Its last records are still in it when the stop comes.
        logger->Script().SetResponder([&](const std::string& line, std::string&) {
            if (line == ":SYNC:STOP")
                logger->Logger()->QueueRecords(StreamRecords(live, kMeasured, kLast), kLast);
            return false;
        });
        EXPECT_TRUE(recording.RecordingStop(0, 0, 0)) << recording.ErrorCode();
        EXPECT_TRUE(view.ended.load());
        EXPECT_FALSE(logger->Logger()->IsMeasuring());
        EXPECT_TRUE(window->StopFreerunThread());
        EXPECT_TRUE(ReadBackAsSent(path, kMeasured + kLast));
        EXPECT_EQ(window->DeleteTmpFileCtrls(), 1);
    }
    SetSpecialFolderOverride(kCsidlPersonal, L"");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kx::test
