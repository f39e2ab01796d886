// Recording start and stop of groups of simulated loggers in memory: the synchronised start of every
// member, the stop from the last member back to the head with the other members' free runs paused
// around it, the refusals and the abort of a failed start.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <thread>

#include "commands/SlaveCommand.h"
#include "connections/CommandLayer.h"
#include "connections/Recording.h"
#include "connections/tests/ConnectionRig.h"
#include "connections/tests/NullConnectionViews.h"
#include "core/records/TimeRecords.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "vocabulary/Codes.h"

using namespace kx;
using namespace kx::test;

namespace {

// The view as the recording sees it: every tab shows its logger in state 0, boxes answer as set.
class CRecordingViewRecorder : public CNullRecordingView {
public:
    void AddDebugLog(const std::wstring& text) override { log.push_back(text); }
    void ShowText(int textId) override { shown.push_back(textId); }
    bool AskOkCancel(int textId) override {
        asked.push_back(textId);
        return answerOk;
    }
    bool AskBeforeStartStop() const override { return askFlag; }
    bool FindRecordingTab(int slot, bool, int& tab, int& state, int& dataBlock) override {
        tab = slot;
        state = tabState;
        dataBlock = 0;
        return true;
    }
    bool SetTabRecordingState(int slot, int state) override {
        tabStates[slot] = state;
        return state != 2 || fileBegins;
    }
    void SetRunningStopMark(int value) override { stopMarks.push_back(value); }
    int SelectedSlot(int) const override { return selected; }

    std::vector<std::wstring> log;
    std::vector<int> shown;
    std::vector<int> asked;
    std::map<int, int> tabStates;
    std::vector<int> stopMarks;
    bool answerOk = true;
    bool askFlag = false;
    bool fileBegins = true;  // a recording's state 2 finds its file begun
    int tabState = 0;
    int selected = 0;
};

struct GroupRig {
    // count loggers, slot 0 the head, each further slot linked to the one before. Each logger is its
    // own synchronisation master (no sync line between them), is armed once it says it is ready,
    // and records into a file of the test's folder.
    explicit GroupRig(int count) {
        for (int i = 0; i < count; ++i) {
            const uint32_t address = 0x7F000020u + static_cast<uint32_t>(i);
            loggers.push_back(&rig.bus.AddTcp(address));
            loggers.back()->Logger()->SetArmOnReady(true);
            loggers.back()->Logger()->SetValue(":SYNC:MAS", "YES");
            stLoggerDevice& s = RegisterLanSlot(rig, i, address, kModelKelmar);
            s.chainLink = i == 0 ? kChainHead : i - 1;
            if (i > 0) rig.owner.linkedSlot[i - 1] = i;
            EXPECT_EQ(rig.table.OpenSlot(i, kModelKelmar), i);
            windows.push_back(rig.table.GetSlaveTable(i));
            stDeviceSetting* r = windows.back()->GetSettingParam()->GetRecord();
            r->pcSaveFolder = folder.wstring();
            r->pcAutoName = 2;
            r->pcFileName = L"REC" + std::to_wstring(i) + L".QZV";
            // The command layer's waits between its polls, shortened.
            if (auto* layer = dynamic_cast<CCommandLayer*>(windows.back()->GetSlaveCommand()))
                layer->Command()->SetPauseFunction(
                    [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 10))); });
            rig.table.StartFreeRun(i);
        }
    }
    ~GroupRig() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    bool Measuring(int i) { return loggers[static_cast<size_t>(i)]->Logger()->IsMeasuring(); }
    int Sent(int i, const std::string& line) {
        const auto lines = loggers[static_cast<size_t>(i)]->Script().Received();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::filesystem::path folder = MakeTempFolder("recording");
    TableRig rig;
    std::vector<CMemoryLogger*> loggers;
    std::vector<CSlaveTable*> windows;
    CRecordingViewRecorder view;
};

TEST(Recording, AGroupStartsTogetherAndStopsFromTheLastMemberBack) {
    GroupRig group(3);
    CRecording recording(&group.view, &group.rig.table);
    group.view.selected = 2;  // the button of a member starts its whole group
    ASSERT_EQ(recording.StartStopButton(), 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(group.Measuring(i));
        EXPECT_EQ(group.Sent(i, ":SYNC:READY?"), 1);
        EXPECT_EQ(group.Sent(i, ":SYNC:START"), 1);
        EXPECT_EQ(group.windows[static_cast<size_t>(i)]->GetSlaveRunMode(), kRunArmed);
        EXPECT_EQ(group.view.tabStates[i], 2);
        // The start is stamped in local time, as the data file's header shows it.
        const int64_t stamp =
            group.windows[static_cast<size_t>(i)]->GetSettingParam()->GetRecord()->startTime;
        const int64_t localNow = static_cast<int64_t>(LocalFileTimeNow().value);
        EXPECT_EQ(stamp % 10000000LL, 0);
        EXPECT_LE(stamp, localNow);
        EXPECT_GT(stamp, localNow - 60LL * 10000000LL);
    }
    EXPECT_EQ(group.windows[2]->m_runModeHold, 1);
    // Already recording: not started twice.
    EXPECT_TRUE(recording.RecordingStart(2, 0, 0));
    EXPECT_EQ(group.Sent(0, ":SYNC:START"), 1);

    group.view.selected = 0;
    ASSERT_EQ(recording.StartStopButton(), 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(group.Measuring(i));
        EXPECT_EQ(group.Sent(i, ":SYNC:STOP"), 1);
        EXPECT_EQ(group.windows[static_cast<size_t>(i)]->GetSlaveRunMode(), kRunFreeRun);
        EXPECT_EQ(group.windows[static_cast<size_t>(i)]->m_stopMark, 1);
        EXPECT_EQ(group.view.tabStates[i], 0);
        // Each member's free run was paused around its stop and runs again.
        EXPECT_EQ(group.windows[static_cast<size_t>(i)]->GetFreerunControl()->state.load(), kFreerunRunning);
    }
    EXPECT_EQ(CRecording::SharedPauseCount(), 0);
    EXPECT_EQ(group.view.stopMarks, (std::vector<int>{1, 0}));
    // The members were stopped from the last one back to the head.
    std::vector<std::wstring> stops;
    for (const std::wstring& line : group.view.log)
        if (line.find(L"RecordingStop(Slave=") != std::wstring::npos) stops.push_back(line);
    EXPECT_EQ(stops,
              (std::vector<std::wstring>{L"** CRecording::RecordingStop(Slave=2, Signal=0)",
                                         L"** CRecording::RecordingStop(Slave=1, Signal=0)",
                                         L"** CRecording::RecordingStop(Slave=0, Signal=0)"}));
    EXPECT_EQ(recording.ErrorCode(), 0);
}

TEST(Recording, ConfirmationsRefusalsAndAFailedStart) {
    GroupRig group(1);
    CRecording recording(&group.view, &group.rig.table);
    // "StartStopMsgFlag" On and Cancel: nothing starts.
    group.view.askFlag = true;
    group.view.answerOk = false;
    EXPECT_TRUE(recording.RecordingStart(0, 0, 0));
    EXPECT_FALSE(group.Measuring(0));
    EXPECT_EQ(group.view.asked.size(), 1u);
    // A start the logger asked for on a tab being replayed goes to the view and starts nothing.
    group.view.askFlag = false;
    group.view.tabState = 9;
    EXPECT_TRUE(recording.RecordingStart(0, 1, 0));
    EXPECT_EQ(group.rig.owner.Count(WM_APP_FILE_RECORDING_START), 1);
    EXPECT_FALSE(group.Measuring(0));
    group.view.tabState = 0;
    // A logger that does not answer SYNC_READY with "OK": the start aborts with MEAS_STOP.
    group.loggers[0]->Logger()->SetValue(":SYNC:READY", "BUSY");
    EXPECT_FALSE(recording.RecordingStart(0, 0, 0));
    EXPECT_EQ(group.Sent(0, ":SYNC:START"), 0);
    EXPECT_EQ(group.Sent(0, ":MEAS:STOP"), 1);
    EXPECT_EQ(group.windows[0]->GetSlaveRunMode(), kRunFreeRun);
    // The failed member's stop follows (a single logger that does not record cannot be stopped); its
    // code, without a text, does not hide why the start failed.
    EXPECT_EQ(group.view.shown, (std::vector<int>{1116}));
    EXPECT_EQ(recording.ErrorCode(), 0);
    EXPECT_FALSE(recording.RecordingStop(0, 0, 0));
    EXPECT_EQ(recording.ErrorCode(), 7);
    // With "OK" again the logger starts.
    recording.SetErrorCode(0);
    group.loggers[0]->Logger()->SetValue(":SYNC:READY", "OK");
    ASSERT_TRUE(recording.RecordingStart(0, 0, 0));
    EXPECT_TRUE(group.Measuring(0));
    // No group head: nothing starts.
    group.rig.table.GetSlot(0).chainLink = -1;
    EXPECT_FALSE(recording.RecordingSyncStart(0, 0, 0));
    EXPECT_EQ(recording.ErrorCode(), 6);
}

// Every start that fails says why in a box and in the log, and the logger is told to stop.
TEST(Recording, EveryFailedStartNamesItsReason) {
    struct Case {
        const char* what;
        int text;
        std::function<void(GroupRig&, stDeviceSetting&)> arrange;
        std::string logged;  // a part of the log line
    };
    const Case cases[] = {
        {"no PC folder for the file",
         1118,
         [](GroupRig&, stDeviceSetting& r) { r.pcSaveFolder.clear(); },
         "error 2"},
        {"a folder that cannot be made",
         1119,
         [](GroupRig& g, stDeviceSetting& r) {
             std::ofstream(g.folder / "plain") << "a file";
             r.pcSaveFolder = (g.folder / "plain" / "sub").wstring();
         },
         "plain"},
        {"a file that does not begin",
         1154,
         [](GroupRig& g, stDeviceSetting&) { g.view.fileBegins = false; },
         "REC0"},
        {"a logger not ready",
         1116,
         [](GroupRig& g, stDeviceSetting&) { g.loggers[0]->Logger()->SetValue(":SYNC:READY", "BUSY"); },
         "error 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GroupRig group(1);
        CRecording recording(&group.view, &group.rig.table);
        c.arrange(group, *group.windows[0]->GetSettingParam()->GetRecord());
        EXPECT_FALSE(recording.RecordingStart(0, 0, 0));
        EXPECT_EQ(group.view.shown, (std::vector<int>{c.text}));
        const auto line =
            std::find_if(group.view.log.begin(), group.view.log.end(), [](const std::wstring& l) {
                return l.rfind(L"** CRecording error", 0) == 0;
            });
        ASSERT_NE(line, group.view.log.end());
        EXPECT_NE(line->find(std::wstring(c.logged.begin(), c.logged.end())), std::wstring::npos)
            << std::string(line->begin(), line->end());
        EXPECT_FALSE(group.Measuring(0));
        EXPECT_EQ(group.Sent(0, ":SYNC:START"), 0);
        EXPECT_GE(group.Sent(0, ":MEAS:STOP"), 1);
        EXPECT_EQ(group.windows[0]->GetSlaveRunMode(), kRunFreeRun);
    }
}

TEST(Recording, AnEmergencyStopEndsEveryMember) {
    GroupRig group(2);
    CRecording recording(&group.view, &group.rig.table);
    ASSERT_TRUE(recording.RecordingStart(0, 0, 0));
    ASSERT_TRUE(group.Measuring(0) && group.Measuring(1));
    EXPECT_TRUE(recording.RecordingStopEmergency(1));
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(group.Measuring(i));
        EXPECT_EQ(group.windows[static_cast<size_t>(i)]->GetSlaveRunMode(), kRunFreeRun);
    }
    EXPECT_EQ(group.view.stopMarks, (std::vector<int>{1, 0}));
}

}  // namespace
