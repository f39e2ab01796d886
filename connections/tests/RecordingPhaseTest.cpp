// The connection window following a recording (trigger, stop, repeat, RAM save), the logger's remote
// lockout and remote start, the wireless and sub-unit status, played files, group members, the
// convert/read loop, the output source and the CRC check: against simulated loggers in memory and
// a view that answers promptly or not in time.
#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include "commands/SlaveCommand.h"
#include "connections/CommandLayer.h"
#include "connections/SlaveTableModels.h"
#include "connections/SlaveTableRules.h"
#include "connections/tests/ConnectionRig.h"
#include "core/util/Crc32c.h"
#include "core/util/FileIo.h"
#include "fileheader/FileHeaderEx.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tests/common/TempFolder.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyReaders.h"

using namespace kx;
using namespace kx::test;

namespace {

// Address of the first simulated logger. Tests with several loggers count up from it, so the next
// two addresses are in use as well.
constexpr uint32_t kPhaseLogger = 0x7F000020;

// Compares whole lines: the text must be just what the logger received, with the question mark and
// any commands joined to it. Lines from earlier steps count too, so a test calls ClearReceived
// first when it asks about a single step.
bool ReceivedLine(CMemoryLogger& logger, const std::string& line) {
    const auto lines = logger.Script().Received();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A temporary-file controller whose answers the test sets and whose calls it counts.
class CPhaseStore : public CRecordingStore {
public:
    bool HasTmpFile() const override { return hasTmpFile.load(); }
    int TriggerFlag() const override { return triggerFlag.load(); }
    void MarkArmed() override { ++armed; }
    void SetTriggerTime(int64_t time) override { triggerTime = time; }
    bool HasFiles() const override { return hasFiles.load(); }
    bool HasSecondSet() const override { return hasSecondSet.load(); }
    // The position is noted before the answer, so a replay that fails stands in played as well.
    // The answer is the test's: ReplayStep takes 1 as success and 0 as failure.
    int ReplayBlock(int64_t position) override {
        played.push_back(position);
        return replayAnswer.load();
    }
    // An empty lastRecord means that nothing was written yet. The assignment runs in both cases,
    // so a false answer also leaves the caller's vector empty.
    bool LastWrittenRecord(std::vector<uint8_t>& record) const override {
        record = lastRecord;
        return !record.empty();
    }
    int AppendMemberRecords(int count, const uint8_t* data, int recordBytes, bool) override {
        return AppendRecords(count, data, recordBytes, {});
    }
    void Close() override { *closed = true; }
    bool Setup(CSettingParam*, int samplingIndex, int) override {
        setupIndex = samplingIndex;
        return true;
    }
    bool UpdateTimeBase(int samplingIndex) override {
        changedIndex = samplingIndex;
        return true;
    }
    bool StartWriter(CSettingParam*) override {
        ++writers;
        return true;
    }
    // Opens nothing. The path is kept so that a test can tell which controller was asked for which
    // file, and 1 reports success.
    int OpenDataFile(const std::wstring& path, int) override {
        openedPath = path;
        return 1;
    }

    // The flags are atomic because the free-run thread reads and counts here while the test's own
    // thread sets and checks them. The plain members further down serve tests that call the window
    // from their own thread.
    std::atomic<bool> hasTmpFile{true};
    std::atomic<int> triggerFlag{0};
    std::atomic<int> armed{0};
    std::atomic<int64_t> triggerTime{0};
    std::atomic<bool> hasFiles{true};
    std::atomic<bool> hasSecondSet{false};
    std::atomic<int> replayAnswer{1};
    std::vector<int64_t> played;
    std::vector<uint8_t> lastRecord;
    // Shared rather than a plain bool, since the window owns the store and may destroy it when it
    // is removed. A test copies this pointer beforehand and can still see afterwards that Close
    // ran.
    std::shared_ptr<bool> closed = std::make_shared<bool>(false);
    int setupIndex = 0;
    int changedIndex = 0;
    int writers = 0;
    std::wstring openedPath;
};

// The raw pointer is taken before the move, because the window owns the store from SetTmpFileCtrl
// on; it may be used just as long as the window keeps that controller. An index of 0 is the main
// controller and 1 the time line's.
CPhaseStore* AttachPhaseStore(CSlaveTable* window, int which = 0) {
    auto store = std::make_unique<CPhaseStore>();
    CPhaseStore* raw = store.get();
    window->SetTmpFileCtrl(which, std::move(store));
    return raw;
}

CSettingParam* MakeSettings(int model) {
    stDeviceInfo info;
    info.Reset(model);
    return CSettingParam::Factory(info);
}

// A data file of a Kelmar logger with one channel on and `records` records named in its header (the
// records themselves are not needed here), written by the header writer; its header text and the
// size of one record when asked.
bool WriteKelmarHeader(const std::wstring& path, int64_t records, std::string* text = nullptr,
                       int* recordBytes = nullptr) {
    // The settings come from a factory, so the pointer carries the matching DeleteFactory, and
    // each early return below frees them through it.
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> settings(MakeSettings(kModelKelmar),
                                                                      &CSettingParam::DeleteFactory);
    stDeviceSetting& r = *settings->GetRecord();
    // The next line indexes unit 0 and channel 0, so both lists must hold something.
    if (r.units.empty() || r.units[0].channels.empty()) return false;
    r.units[0].channels[0].inputType = kInpDc;  // one channel measures: records have a size
    // Follows the change of the channel, since an order built earlier would not contain it.
    if (settings->BuildDataOrder(nullptr) != 1) return false;
    r.counts = records;
    std::unique_ptr<CFileHeaderEx> header(CFileHeaderEx::CreateForModel(settings.get()));
    if (!header || !header->WriteHeader(path, settings.get())) return false;
    if (recordBytes) {  // as a reader of the file sees it
        std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> read(CreateSettingParamFromFile(path, 1),
                                                                      &CSettingParam::DeleteFactory);
        if (!read) return false;
        *recordBytes = read->GetRecord()->recordBytes;
    }
    // The file holds a header and no records, so reading it whole yields the header text alone,
    // which is what the simulated logger later serves for a transfer.
    return text == nullptr || ReadWholeFile(path, *text);
}

// Keeps the order in which the owner got the messages, so back() is the latest. Nothing is taken
// out of the owner's list: a second call finds the earlier messages again, and the expected sizes
// grow along a test.
std::vector<CFakeOwner::Message> MessagesOf(CFakeOwner& owner, uint32_t message) {
    std::vector<CFakeOwner::Message> found;
    for (const auto& m : owner.Messages())
        if (m.message == message) found.push_back(m);
    return found;
}

// Searches for a part of a line, so a test need not know what else the log puts around it.
bool Logged(CFakeOwner& owner, const std::wstring& part) {
    for (const std::wstring& line : owner.DebugLog())
        if (line.find(part) != std::wstring::npos) return true;
    return false;
}

// ---------------------------------------------------------------- the view's start and stop

TEST(RecordingRequest, WordsTimeOutsAndTheViewThatDoesNotAnswer) {
    TableRig rig;
    rig.bus.AddTcp(kPhaseLogger);
    CSlaveTable* window = OpenLanSlot(rig, 7, kPhaseLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);

    EXPECT_TRUE(window->RequestRecordingChange(0));
    auto sent = MessagesOf(rig.owner, WM_APP_RECORDING);
    ASSERT_EQ(sent.size(), 1u);
    // The low word is the slot and bit 16 marks a stop: an argument of 0 for slot 7 gives 0x10000
    // + 7 = 0x10007. The start further down has no such bit and gives plain 7.
    EXPECT_EQ(sent[0].wParam, 0x10007u);
    EXPECT_EQ(rig.owner.lastTimeoutMs.load(), 60000);

    // With this word set, the start waits up to 600000 ms, ten times the 60000 ms of the stop
    // above.
    window->SetLongStartWord(1);
    EXPECT_TRUE(window->RequestRecordingChange(1));
    sent = MessagesOf(rig.owner, WM_APP_RECORDING);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].wParam, 7u);
    EXPECT_EQ(rig.owner.lastTimeoutMs.load(), 600000);

    // Late or never: false, and the thread's state is what it was before the request.
    rig.owner.recordingAnswered = 0;
    // No free run is started in this test, so the state is set by hand to give the request
    // something to put back.
    window->GetFreerunControl()->state = kFreerunRunning;
    EXPECT_FALSE(window->RequestRecordingChange(0));
    EXPECT_EQ(window->GetFreerunControl()->state.load(), kFreerunRunning);

    // A synchronised logger asks nothing: no request, no RAM transfer.
    rig.owner.recordingAnswered = 1;
    window->SetSyncWord(1);
    // Counts all messages and not just recording requests, so that one comparison covers both the
    // refused change and the RAM transfer, whose result is not looked at.
    const size_t before = rig.owner.Messages().size();
    EXPECT_FALSE(window->RequestRecordingChange(1));
    window->RequestRamSave(7);
    EXPECT_EQ(rig.owner.Messages().size(), before);
}

TEST(RecordingRequest, APendingRemoteStartIsCancelledFirst) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kPhaseLogger);
    CSlaveTable* window = OpenLanSlot(rig, 0, kPhaseLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    // The Kelmar of the simulator is the newer form: remote start on bit 9.
    ASSERT_TRUE(window->IsKelmarPlus());
    // 0x200 is 1 << 9, the remote start bit. The word read from the logger travels to the view in
    // the request's status, where the handler below checks it.
    logger.Logger()->QueueConditions({0x200});
    // lParam carries the address of the request, which is read here while the request still waits.
    // The answer of 0 lets the request end with true.
    rig.owner.onRecording = [&](uintptr_t, intptr_t lParam) {
        EXPECT_EQ(reinterpret_cast<stRecordingRequest*>(lParam)->status, 0x200);
        return intptr_t{0};
    };
    EXPECT_TRUE(window->RequestRecordingChange(1));
    EXPECT_TRUE(ReceivedLine(logger, ":STAT:RSTART:CAN"));
}

// The free-run thread stops a recording whose trigger flag fell; the view pauses the thread while
// it answers, and that pause must not wait for the thread.
TEST(RecordingPhases, StopFromTheFreeRunWhileTheViewPausesTheThread) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kPhaseLogger);
    CSlaveTable* window = OpenLanSlot(rig, 0, kPhaseLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    CPhaseStore* store = AttachPhaseStore(window);
    // -1 means that the handler has not finished; 0 is a pause that failed or hung, 1 one that
    // succeeded.
    std::atomic<int> pauseAnswer{-1};
    std::atomic<int64_t> pauseMs{-1};
    rig.owner.onRecording = [&](uintptr_t, intptr_t) {
        // launch::async gives the pause a thread of its own. A deferred task would not start under
        // wait_for, which would report it as not ready, and the answer would be 0.
        auto pause = std::async(std::launch::async, [&] {
            const auto start = std::chrono::steady_clock::now();
            const bool paused = window->FreerunThreadPause();
            pauseMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                            start)
                          .count();
            // Lifts the pause again; otherwise the check for further lines at the end of the test
            // would look at a thread that stands still.
            window->FreerunThreadStart();
            return paused;
        });
        // get is called only once the future is ready, so a pause that hangs turns into the answer
        // 0 after 20 seconds instead of blocking at this expression.
        pauseAnswer =
            pause.wait_for(std::chrono::seconds(20)) == std::future_status::ready && pause.get() ? 1 : 0;
        return intptr_t{0};
    };
    // Flag and run mode are set before the thread starts. With the flag still 0, its first pass
    // could already end the recording that the test wants to see go on.
    store->triggerFlag = 1;
    window->SetSlaveRunMode(kRunRecording);
    rig.table.StartFreeRun(0);
    // The phases follow each read that brought records.
    const int bytes = window->GetSettingParam()->GetRecord()->recordBytes;
    int next = 0;
    // Each poll queues one more record before it tests the condition, so the thread has something
    // to read however many passes it needs. next is captured by reference and keeps the record
    // numbers rising across both uses.
    auto recordsAnd = [&](const std::function<bool()>& condition) {
        return WaitFor([&] {
            logger.Logger()->QueueRecords(NumberedRecords(next++, 1, bytes), 1);
            return condition();
        });
    };
    // While the trigger flag stands the recording goes on.
    ASSERT_TRUE(recordsAnd([&] { return store->armed.load() >= 2; }));
    EXPECT_EQ(window->GetSlaveRunMode(), kRunRecording);
    store->triggerFlag = 0;
    ASSERT_TRUE(recordsAnd([&] { return window->GetSlaveRunMode() == kRunFreeRun; }));
    // The run mode alone does not show that the handler is through, so its answer is waited for
    // separately before it is compared.
    ASSERT_TRUE(WaitFor([&] { return pauseAnswer.load() != -1; }));
    EXPECT_EQ(pauseAnswer.load(), 1);
    // A pause that waited for the thread would last as long as the handler itself. The bound of
    // 5000 ms, far below the handler's 20 seconds, tells the two apart.
    EXPECT_LT(pauseMs.load(), 5000);
    const auto sent = MessagesOf(rig.owner, WM_APP_RECORDING);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].wParam, 0x10000u);
    EXPECT_TRUE(Logged(rig.owner, L"** Stop recording CSlaveTable(0)"));
    // The thread streams on after the request.
    const size_t lines = logger.Script().Received().size();
    // At least three new lines are needed, so a command that was already under way when the lines
    // were counted does not pass for a running stream.
    EXPECT_TRUE(WaitFor([&] { return logger.Script().Received().size() > lines + 2; }));
    EXPECT_TRUE(window->StopFreerunThread());
}

TEST(RecordingPhases, ArmedWaitsForTheTriggerAndStampsItsTime) {
    TableRig rig;
    rig.bus.AddTcp(kPhaseLogger);
    CSlaveTable* window = OpenLanSlot(rig, 0, kPhaseLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    CPhaseStore* store = AttachPhaseStore(window);
    window->SetSlaveRunMode(kRunArmed);
    // The phase is called directly, without a free-run thread, once for each state of the flag. 0
    // says that it still waits and changed nothing, 1 that it moved the window on to recording.
    EXPECT_EQ(window->FreerunThreadDevicePhase2Armed(), 0);
    EXPECT_EQ(window->GetSlaveRunMode(), kRunArmed);
    store->triggerFlag = 1;
    EXPECT_EQ(window->FreerunThreadDevicePhase2Armed(), 1);
    EXPECT_EQ(window->GetSlaveRunMode(), kRunRecording);
    EXPECT_EQ(store->armed.load(), 1);
    // Whole seconds of the local time in 100-ns units, also in the settings.
    EXPECT_GT(store->triggerTime.load(), 0);
    // 10000000 units of 100 ns are one second, so a remainder of 0 shows that the fraction was cut
    // off.
    EXPECT_EQ(store->triggerTime.load() % 10000000, 0);
    EXPECT_EQ(window->GetSettingParam()->GetRecord()->timeValue, store->triggerTime.load());
    EXPECT_TRUE(Logged(rig.owner, L"** Waiting for a trigger CSlaveTable(0)"));
}

TEST(RecordingPhases, RepeatWaitsOnTheStatusWordThenStartsAgain) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kPhaseLogger);
    CSlaveTable* window = OpenLanSlot(rig, 0, kPhaseLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    window->GetSettingParam()->GetRecord()->trigRepeatTime = 60;
    window->SetSlaveRunMode(kRunRepeat);
    // Recording (bit 0) or waiting for the repeat (bit 4): not yet.
    for (long status : {0x1L, 0x10L}) {
        // One word is queued for the one call that follows, so each status is judged by itself.
        logger.Logger()->QueueConditions({status});
        EXPECT_EQ(window->FreerunThreadDevicePhase2Repeat(), 0) << status;
        EXPECT_EQ(window->GetSlaveRunMode(), kRunRepeat);
    }
    EXPECT_TRUE(MessagesOf(rig.owner, WM_APP_RECORDING).empty());
    // Bits 0 and 2 together: the warning, then the next recording.
    logger.Logger()->QueueConditions({0x5});
    EXPECT_EQ(window->FreerunThreadDevicePhase2Repeat(), 1);
    EXPECT_EQ(window->GetSlaveRunMode(), kRunFreeRun);
    EXPECT_TRUE(Logged(rig.owner, L"wait for the repeat to be canceled.(stat=5)"));
    EXPECT_TRUE(Logged(rig.owner, L"** Waiting for repeat CSlaveTable(0)"));
    const auto sent = MessagesOf(rig.owner, WM_APP_RECORDING);
    ASSERT_EQ(sent.size(), 1u);
    // Plain 0 is a start for slot 0; a stop would have set bit 16.
    EXPECT_EQ(sent[0].wParam, 0u);
}

TEST(RecordingPhases, RamSaveNotesTheGroupAndTheEndPutsTheRepeatBack) {
    TableRig rig;
    rig.bus.AddTcp(kPhaseLogger);
    CSlaveTable* window = OpenLanSlot(rig, 3, kPhaseLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    stDeviceSetting& r = *window->GetSettingParam()->GetRecord();
    // 2 is the "on" value of both words: the two queries below report the repeat and the capture
    // to RAM because of it.
    r.trigRepeat = 2;
    r.captureMode = 2;
    EXPECT_EQ(window->GetGroupRepeat(), 2);
    EXPECT_TRUE(window->GroupCapturesToRam(1));
    window->SetSlaveRamSaveMode(1);
    window->SetSlaveRunMode(kRunRepeat);
    EXPECT_EQ(window->FreerunThreadDevicePhase2RamSave(), 1);
    EXPECT_EQ(window->GetSlaveRunMode(), kRunFreeRun);
    // The map is static and thus common to all windows. It keeps the run mode under the slot
    // number, because the window itself goes to free run for the transfer and would forget the
    // repeat. UpdateRamSaveState takes the entry out again.
    EXPECT_EQ(CSlaveTable::GetRamSaveRunModes(), (std::map<int, int>{{3, kRunRepeat}}));
    auto posted = MessagesOf(rig.owner, WM_APP_RAM_TRANSFER_REQUEST);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].wParam, 1u);
    // lParam names the slot of the group's head, which is this window itself, as it has no group.
    EXPECT_EQ(posted[0].lParam, 3);
    // The view's end of the transfer: RAM-save mode "OFF", the repeat back on the head.
    bool handled = false;
    // An lParam of -1 asks to pop a pair. A push carries a slot there instead, as the next test
    // shows.
    window->OnWindowMessage(WM_APP_RAM_TRANSFER_END, 3, -1, handled);
    EXPECT_EQ(window->GetSlaveRamSaveMode(), 1);  // no pair was pushed: nothing popped
    window->UpdateRamSaveState();
    EXPECT_EQ(window->GetSlaveRamSaveMode(), 2);
    EXPECT_EQ(window->GetSlaveRunMode(), kRunRepeat);
    EXPECT_TRUE(CSlaveTable::GetRamSaveRunModes().empty());
}

// The view pushes the pairs of finished transfers and pops them when the last one ends: each pair's
// tab goes and its window (or this one) ends its RAM save.
TEST(RecordingPhases, RamSaveEndEventsArePoppedInPairs) {
    TableRig rig;
    rig.bus.AddTcp(kPhaseLogger);
    rig.bus.AddTcp(kPhaseLogger + 1);
    CSlaveTable* first = OpenLanSlot(rig, 1, kPhaseLogger, kModelKelmar);
    CSlaveTable* second = OpenLanSlot(rig, 2, kPhaseLogger + 1, kModelKelmar);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    bool handled = false;
    // One message pushes two values, wParam 1 first and lParam 2 on top of it, so a pop meets them
    // in the opposite order.
    first->OnWindowMessage(WM_APP_RAM_TRANSFER_END, 1, 2, handled);
    EXPECT_EQ(rig.owner.ramSaveStack, (std::vector<int>{1, 2}));
    first->SetSlaveRamSaveMode(1);
    second->SetSlaveRamSaveMode(1);
    {
        // The modes noted when the transfer began.
        second->SetSlaveRunMode(kRunRepeat);
        second->GetSettingParam()->GetRecord()->trigRepeat = 2;
        ASSERT_EQ(second->FreerunThreadDevicePhase2RamSave(), 1);
    }
    // Popped last in, first out: the tab of slot 2 goes, the window of slot 1 ends the RAM save; the
    // repeat goes back on that window's group head (itself here).
    first->OnWindowMessage(WM_APP_RAM_TRANSFER_END, static_cast<uintptr_t>(-1), -1, handled);
    EXPECT_TRUE(rig.owner.ramSaveStack.empty());
    EXPECT_EQ(rig.owner.deletedTabs, std::vector<int>{2});
    EXPECT_EQ(second->GetSlaveRamSaveMode(), 2);
    EXPECT_EQ(first->GetSlaveRunMode(), kRunRepeat);
    EXPECT_TRUE(Logged(rig.owner, L"** CSlaveTable(1)::OnUserRamSaveComprete()"));
}

TEST(RecordingPhases, GroupQueriesFollowTheChain) {
    TableRig rig;
    rig.bus.AddTcp(kPhaseLogger);
    rig.bus.AddTcp(kPhaseLogger + 1);
    rig.bus.AddTcp(kPhaseLogger + 2);
    CSlaveTable* windows[3] = {OpenLanSlot(rig, 0, kPhaseLogger, kModelKelmar),
                               OpenLanSlot(rig, 1, kPhaseLogger + 1, kModelKelmar),
                               OpenLanSlot(rig, 2, kPhaseLogger + 2, kModelKelmar)};
    for (CSlaveTable* w : windows) ASSERT_NE(w, nullptr);
    // 0 heads the group, then 1, then 2.
    rig.table.GetSlot(0).chainLink = kChainHead;
    // chainLink leads up, from 2 to 1 to 0, while the owner's linkedSlot leads down, from 0 to 1
    // to 2. Both are needed and must agree: asked at the last member, the group is found by
    // climbing to the head and listing from there.
    rig.table.GetSlot(1).chainLink = 0;
    rig.table.GetSlot(2).chainLink = 1;
    rig.owner.linkedSlot[0] = 1;
    rig.owner.linkedSlot[1] = 2;
    EXPECT_EQ(windows[2]->GroupMembers(), (std::vector<CSlaveTable*>{windows[0], windows[1], windows[2]}));
    struct Case {
        int modes[3];
        int state;
    };
    // Each row holds the modes of members 0 to 2 and the state that the middle one reports. {2, 0,
    // 1} gives 1 and {0, 3, 2} gives 3: the value 2, a RAM save that is off, does not count
    // wherever it stands, and with nothing but zeros the state is 0.
    for (const Case& c : {Case{{2, 0, 1}, 1}, Case{{0, 3, 2}, 3}, Case{{0, 0, 0}, 0}}) {
        for (int i = 0; i < 3; ++i) windows[i]->SetSlaveRamSaveMode(c.modes[i]);
        EXPECT_EQ(windows[1]->GetGroupState(), c.state);
    }
    EXPECT_FALSE(windows[2]->IsGroupStopMarked());
    // Set on the head alone and asked of the last member, so the answer has to come through the
    // chain.
    windows[0]->m_stopMark = 1;
    EXPECT_TRUE(windows[2]->IsGroupStopMarked());
    EXPECT_FALSE(windows[1]->IsGroupRepeatOn());
    windows[2]->GetSettingParam()->GetRecord()->trigRepeat = 2;
    EXPECT_TRUE(windows[0]->IsGroupRepeatOn());
    // RAM capture by a member; with flag 1 the head's repeat decides.
    windows[1]->GetSettingParam()->GetRecord()->captureMode = 2;
    EXPECT_TRUE(windows[2]->GroupCapturesToRam(0));
    // Member 1 captures to RAM, but the repeat is on at member 2 alone. Flag 1 looks at the head,
    // whose own repeat is still off, so the answer is false; once the head's trigRepeat is 2, the
    // same question gives true.
    EXPECT_FALSE(windows[2]->GroupCapturesToRam(1));
    windows[0]->GetSettingParam()->GetRecord()->trigRepeat = 2;
    EXPECT_TRUE(windows[2]->GroupCapturesToRam(1));
    // The head's tab count chooses the RAM transfer's kind.
    windows[2]->RequestRamSave(2);
    auto posted = MessagesOf(rig.owner, WM_APP_RAM_TRANSFER_REQUEST);
    ASSERT_EQ(posted.size(), 1u);
    // The request was made at window 2 but carries slot 0, that of the head.
    EXPECT_EQ(posted[0].lParam, 0);
}

// ---------------------------------------------------------------- remote lockout and remote start

TEST(RemoteControl, LockoutRunsItsPhasesAndTellsTheView) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kPhaseLogger);
    CSlaveTable* window = OpenLanSlot(rig, 0, kPhaseLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    stFreerunControl& control = *window->GetFreerunControl();
    // Limits a wait on the logger's status word to 2000 ms, so that a bit which does not change
    // cannot hold up the test for long.
    window->SetStatusWaitLimit(2000);
    // The logger's user asks for the lockout (bit 8 on this model).
    logger.Logger()->SetConditionBits(0x100);
    ASSERT_EQ(window->StartRemoteLock(), 1);
    EXPECT_TRUE(ReceivedLine(logger, ":STAT:RLOCK:START"));
    EXPECT_EQ(window->GetRemoteLockout(), 1);
    // The phases run 11, 12, 13: the lockout is held, the logger has dropped its request, the stop
    // was sent and the view is awaited. Each step is called by hand here, in that order.
    EXPECT_EQ(control.phase.load(), 11);
    EXPECT_EQ(window->WaitRemoteLockRelease(), 1);
    EXPECT_EQ(control.phase.load(), 11);  // still held
    logger.Logger()->SetConditionBits(0);
    // This call and the one before both return 1, so the result does not tell a held lockout from
    // a released one. Just the phase does, which goes from 11 to 12 when the bit is gone.
    EXPECT_EQ(window->WaitRemoteLockRelease(), 1);
    EXPECT_EQ(control.phase.load(), 12);
    EXPECT_EQ(window->StopRemoteLock(), 1);
    EXPECT_TRUE(ReceivedLine(logger, ":STAT:RLOCK:STOP"));
    EXPECT_EQ(control.phase.load(), 13);
    const auto posted = MessagesOf(rig.owner, WM_APP_RUN_MODE);
    ASSERT_EQ(posted.size(), 1u);
    // The record was made for the message and belongs to whoever receives it; the unique_ptr frees
    // it in the view's place.
    std::unique_ptr<stRemoteLockEnd> record(reinterpret_cast<stRemoteLockEnd*>(posted[0].lParam));
    EXPECT_EQ(record->slot, 0);
    EXPECT_EQ(record->window, window);
    EXPECT_EQ(record->message, static_cast<int32_t>(WM_APP_RUN_MODE));
    // The view sends the end back.
    bool handled = false;
    // The lockout lasts until this message arrives: it is what clears the flag and takes phase 13
    // back to 0. The result is the wParam handed back, here 5.
    EXPECT_EQ(window->OnWindowMessage(WM_APP_RUN_MODE, 5, 0, handled), 5);
    EXPECT_EQ(window->GetRemoteLockout(), 0);
    EXPECT_EQ(control.phase.load(), 0);
}

TEST(RemoteControl, ABusyWindowCancelsTheLockoutWithinItsWait) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kPhaseLogger);
    CSlaveTable* window = OpenLanSlot(rig, 0, kPhaseLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    window->SetStatusWaitLimit(300);
    window->SetSlaveRunMode(kRunRecording);
    // A logger that never clears its bit: the wait ends at its limit.
    logger.Logger()->SetConditionBits(0x100);
    // The bound of 10 seconds is loose on purpose of the 300 ms set above: it shows that the wait
    // ends, without failing on a slow machine.
    const auto start = std::chrono::steady_clock::now();
    // 0 is the refusal of a window that records: the logger gets the cancel in place of the start,
    // and no phase is entered.
    EXPECT_EQ(window->StartRemoteLock(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(ReceivedLine(logger, ":STAT:RLOCK:CAN"));
    EXPECT_FALSE(ReceivedLine(logger, ":STAT:RLOCK:START"));
    EXPECT_EQ(window->GetFreerunControl()->phase.load(), 0);
    EXPECT_EQ(window->GetRemoteLockout(), 0);
}

TEST(RemoteControl, RemoteStartAndStopFollowTheRunMode) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kPhaseLogger);
    CSlaveTable* window = OpenLanSlot(rig, 2, kPhaseLogger, kModelKelmar);
    ASSERT_NE(window, nullptr);
    window->SetStatusWaitLimit(2000);
    stFreerunControl& control = *window->GetFreerunControl();
    struct Case {
        int runMode;
        const char* command;
        int phase;
        int recording;
    };
    // A window in free run is asked to start (phase 21, recording 0), one that records is asked to
    // stop (phase 22, recording 1). The recording value thus tells what the window was doing and
    // not what it shall do next.
    for (const Case& c :
         {Case{kRunFreeRun, ":STAT:RSTART:START", 21, 0}, Case{kRunRecording, ":STAT:RSTART:STOP", 22, 1}}) {
        // Without this, a line from the first case could satisfy the check of the second.
        logger.Script().ClearReceived();
        window->SetSlaveRunMode(c.runMode);
        EXPECT_EQ(window->HandleRemoteStart(), 1);
        EXPECT_TRUE(ReceivedLine(logger, c.command)) << c.command;
        EXPECT_EQ(control.phase.load(), c.phase);
        EXPECT_EQ(window->m_remoteStartDirection, c.recording);
        const auto posted = MessagesOf(rig.owner, WM_APP_REMOTE_START);
        ASSERT_FALSE(posted.empty());
        // Takes over the newest record. The owner's list still holds the message of the first case
        // in the second pass, but its record is freed by then, so just the last one may be read.
        std::unique_ptr<stRemoteStartRecord> record(
            reinterpret_cast<stRemoteStartRecord*>(posted.back().lParam));
        EXPECT_EQ(record->recording, c.recording);
        EXPECT_EQ(record->slot, 2);
    }
    // Phase 22 waits for the logger to clear its request bit.
    logger.Logger()->QueueConditions({0x200, 0x200});
    EXPECT_EQ(window->FinishRemoteStart(), 1);
    EXPECT_EQ(control.phase.load(), 0);
    // Under a lockout the request is only cancelled, and the thread goes back to its data.
    window->SetRemoteLockout(1);
    logger.Script().ClearReceived();
    EXPECT_EQ(window->HandleRemoteStart(), 1);
    EXPECT_TRUE(ReceivedLine(logger, ":STAT:RSTART:CAN"));
    EXPECT_EQ(control.phase.load(), 1);
}

// ---------------------------------------------------------------- wireless and sub-units

TEST(Wireless, ErmakOnAWiredLinkAndItsSubUnits) {
    TableRig rig;
    CMemoryLogger& logger = rig.bus.AddTcp(kPhaseLogger);
    // Identity, version and replies are set up before the slot is opened, because the opening
    // already asks the logger who it is.
    logger.Logger()->SetIdentity("KX,Ermak,E0000001,1.60");
    logger.Logger()->SetValue(":INFO:VER:MAIN", "\"1.60\"");
    logger.Script().SetReply(":WLAN:WLAN?", ":WLAN:WLAN STATION");
    logger.Script().SetReply(":INFO:OPT?", ":INFO:OPT WLAN");
    // The five questions go out as one line joined by semicolons, and the reply belongs to that
    // whole line. Units 2 and 4 of this kind are connected.
    logger.Script().SetReply(
        ":SENS:WL1:CONNECT?;:SENS:WL2:CONNECT?;:SENS:WL3:CONNECT?;:SENS:WL4:CONNECT?;:SENS:WL5:CONNECT?",
        ":SENS:WL1:CONNECT OFF;:SENS:WL2:CONNECT ON;:SENS:WL3:CONNECT OFF;:SENS:WL4:CONNECT "
        "ON;:SENS:WL5:CONNECT OFF");
    logger.Script().SetReply(
        ":SENS:WL1:STAT?;:SENS:WL2:STAT?;:SENS:WL3:STAT?;:SENS:WL4:STAT?;:SENS:WL5:STAT?",
        ":SENS:WL2:STAT OFF;:SENS:WL4:STAT ON");
    logger.Script().SetReply(
        ":SENS:RT1:CONNECT?;:SENS:RT2:CONNECT?;:SENS:RT3:CONNECT?;:SENS:RT4:CONNECT?;:SENS:RT5:CONNECT?",
        ":SENS:RT3:CONNECT ON");
    logger.Script().SetReply(
        ":SENS:RT1:STAT?;:SENS:RT2:STAT?;:SENS:RT3:STAT?;:SENS:RT4:STAT?;:SENS:RT5:STAT?",
        ":SENS:RT3:STAT ON");
    // RT1 and RT4 have an antenna reply but no connection, so they must not turn up in the
    // entries.
    logger.Script().SetReply(
        ":SENS:RT1:ANTENNA?;:SENS:RT2:ANTENNA?;:SENS:RT3:ANTENNA?;:SENS:RT4:ANTENNA?;:SENS:RT5:ANTENNA?",
        ":SENS:RT1:ANTENNA NONE;:SENS:RT3:ANTENNA -2;:SENS:RT4:ANTENNA 1");
    logger.Script().SetReply(":STAT:POW?", ":STAT:POW AC,FULL");
    CSlaveTable* window = OpenLanSlot(rig, 0, kPhaseLogger, kModelErmak);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(dynamic_cast<CSlaveTableErmak*>(window), nullptr);
    // A new session has read nothing: the first option kind read is not a change.
    EXPECT_EQ(window->GetLinkStatus().optionKind, 0);
    EXPECT_EQ(window->GetLinkStatus().entries.size(), 6u);
    window->UpdateWirelessStatus();
    const stLinkStatus status = window->GetLinkStatus();
    EXPECT_EQ(status.optionChanged, 0);
    // STATION is read as mode 3, and the WLAN option as kind 2.
    EXPECT_EQ(status.wirelessMode, 3);
    EXPECT_EQ(status.iconKind, 1);
    EXPECT_EQ(status.optionKind, 2);
    // Number, kind and level of each entry. Entry 0 is the logger's own link. The connected units
    // follow without gaps: WL2 with state OFF gives {2, 1, 6}, WL4 with ON gives {4, 1, 5}, and
    // RT3 with antenna -2 gives {3, 2, 2}. The entry behind them is empty: {-1, 0, -1}.
    const std::vector<std::array<int, 3>> expected = {
        {-1, 3, 5}, {2, 1, 6}, {4, 1, 5}, {3, 2, 2}, {-1, 0, -1}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(status.entries[i].number, expected[i][0]) << i;
        EXPECT_EQ(status.entries[i].kind, expected[i][1]) << i;
        EXPECT_EQ(status.entries[i].level, expected[i][2]) << i;
    }
    EXPECT_EQ(window->GetIndicatorImage(0), std::make_pair(-1, -1));
    EXPECT_EQ(window->GetIndicatorImage(1), std::make_pair(1, 1));
    EXPECT_EQ(window->GetIndicatorImage(2), std::make_pair(3, 2));
    EXPECT_EQ(window->GetIndicatorImage(3), std::make_pair(2, 8));
    // Six entries have the indexes 0 to 5, so 6 is one too many. It gets the same pair as an entry
    // without an image.
    EXPECT_EQ(window->GetIndicatorImage(6), std::make_pair(-1, -1));
    EXPECT_EQ(window->GetStatusText(), L"FULL");
    // The mode is asked once; a sub-unit that went away leaves the entries behind the last one.
    logger.Script().ClearReceived();
    logger.Script().SetReply(
        ":SENS:WL1:CONNECT?;:SENS:WL2:CONNECT?;:SENS:WL3:CONNECT?;:SENS:WL4:CONNECT?;:SENS:WL5:CONNECT?",
        ":SENS:WL4:CONNECT ON");
    window->UpdateWirelessStatus();
    EXPECT_FALSE(ReceivedLine(logger, ":WLAN:WLAN?"));
    const stLinkStatus after = window->GetLinkStatus();
    // With WL2 gone, WL4 moves up to entry 1 and RT3 to entry 2. Entry 3 is not written in this
    // pass and still shows RT3 from the first one, so the number 3 stands there twice.
    EXPECT_EQ(after.entries[1].number, 4);
    EXPECT_EQ(after.entries[2].number, 3);
    EXPECT_EQ(after.entries[3].number, 3);  // kept as it was
    // Out-of-list writes are dropped.
    window->SetSubUnitLevel(3, 6);
    window->SetSubUnitKind(3, -1);
    EXPECT_EQ(window->GetLinkStatus().entries.size(), 6u);
}

// Fills a slot by hand for a COM port. The order matters: port and model go into the slot before
// the link is made, and the link must be in the slot before the logger's name can be asked over
// it.
CSlaveTable* OpenComLogger(TableRig& rig, int slot, int port, int model) {
    stLoggerDevice& s = rig.table.GetSlot(slot);
    s.IF = kIfCom;
    s.ST = kStRegistered;
    s.request.comNumber = port;
    s.modelId = model;
    s.modelName = Utf8ToWide(ModelNameRow(model).name);
    // The name the logger gives must match the registered one.
    auto link = rig.links.MakeLink(kLinkCom, &rig.table, slot, false);
    if (!link->OpenCom(port)) return nullptr;
    // The slot takes the link over only once the port is open; on the failed path above, the
    // unique_ptr still owns it and frees it.
    s.link = link.release();
    s.loggerName = rig.table.QueryLoggerName(slot);
    // OpenSlot answers with the slot's own number on success, so anything else gives null.
    return rig.table.OpenSlot(slot, model) == slot ? rig.table.GetSlaveTable(slot) : nullptr;
}

TEST(Wireless, ComPortLinks) {
    TableRig rig;
    // This text keeps the level from being asked. The logger has a reply ready, so the level of -1
    // below comes from the setting and not from silence.
    rig.hub.GetIniFile()->DebugParam = L"BTRSSI OFF";
    CMemoryLogger& ermak = rig.bus.AddCom(17);
    ermak.Logger()->SetIdentity("KX,Ermak,E0000001,1.60");
    ermak.Logger()->SetValue(":INFO:VER:MAIN", "\"1.60\"");
    ermak.Script().SetReply(":BT:ANTENNA?", ":BT:ANTENNA -2");
    CSlaveTable* window = OpenComLogger(rig, 0, 17, kModelErmak);
    ASSERT_NE(window, nullptr);
    window->UpdateWirelessStatus();
    EXPECT_FALSE(ReceivedLine(ermak, ":BT:ANTENNA?"));
    EXPECT_EQ(window->GetLinkStatus().iconKind, 3);
    EXPECT_EQ(window->GetLinkStatus().entries[0].level, -1);
    EXPECT_EQ(window->GetIndicatorImage(0), std::make_pair(-1, -1));
    // Without the setting the Bluetooth level is asked and shown.
    rig.hub.GetIniFile()->DebugParam.clear();
    // The same window asks now, so the setting is looked at in each update and not just once at
    // the opening.
    window->UpdateWirelessStatus();
    EXPECT_TRUE(ReceivedLine(ermak, ":BT:ANTENNA?"));
    // The reply of -2 becomes level 2, as the antenna of RT3 did in the test before.
    EXPECT_EQ(window->GetLinkStatus().entries[0].level, 2);
    EXPECT_EQ(window->GetIndicatorImage(0), std::make_pair(2, 0));

    // This logger is on a COM port too, yet it is not asked and its first entry stays empty. The
    // question thus depends on the model and not on the link alone.
    CMemoryLogger& cimra = rig.bus.AddCom(18, SimModel::Cimra);
    CSlaveTable* other = OpenComLogger(rig, 1, 18, kModelCimra);
    ASSERT_NE(other, nullptr);
    other->UpdateWirelessStatus();
    EXPECT_FALSE(ReceivedLine(cimra, ":BT:ANTENNA?"));
    const stLinkStatus status = other->GetLinkStatus();
    EXPECT_EQ(status.iconKind, 0);
    EXPECT_EQ(status.entries[0].number, -1);
    EXPECT_EQ(status.entries[0].kind, 0);
    EXPECT_EQ(status.entries[0].level, -1);
}

// ---------------------------------------------------------------- played files and group units

struct FileRig : TableRig {
    // Makes the window of a played file in slot 4 without calling OnCreate, so it has just the
    // settings and controllers that the test puts in, and the path need not exist.
    FileRig() {
        window.reset(
            CreateSlaveTable(&table, &owner, 4, kModelKelmar, nullptr, L"C:\\data\\run.qzv", kIfFile, 0));
        window->SetSettingParam(MakeSettings(kModelKelmar), false);
        // 1000 records of 4 bytes: the replay runs over the positions 0 to 999, and the group test
        // cuts its data into pieces of 4.
        window->GetSettingParam()->GetRecord()->counts = 1000;
        window->GetSettingParam()->GetRecord()->recordBytes = 4;
    }
    // A member of the derived struct, so it is destroyed before the table and the owner in the
    // base, to which it was given pointers.
    std::unique_ptr<CSlaveTable> window;
};

TEST(PlayedFile, ThePositionWrapsAndTheLinkEventsFollowTheReplay) {
    FileRig rig;
    CPhaseStore* main = AttachPhaseStore(rig.window.get(), 0);
    CPhaseStore* timeLine = AttachPhaseStore(rig.window.get(), 1);
    // 999 is the last of the 1000 records: the step plays it on both controllers, and the position
    // becomes 0 and not 1000.
    rig.window->SetReplayPosition(999);
    EXPECT_EQ(rig.window->ReplayStep(), 1);
    EXPECT_EQ(rig.window->GetReplayPosition(), 0);
    EXPECT_EQ(main->played, std::vector<int64_t>{999});
    EXPECT_EQ(timeLine->played, std::vector<int64_t>{999});
    // The first success moves the state from 0 to 1 without an event.
    EXPECT_EQ(rig.window->GetLinkState(), 1);
    EXPECT_TRUE(MessagesOf(rig.owner, WM_APP_LINK_ERROR).empty());
    // A failure in state 1 posts "RECONNECT"; a success in state 3 posts "CONNECT".
    main->replayAnswer = 0;
    EXPECT_EQ(rig.window->ReplayStep(), 0);
    // Puts the link into state 3 by hand, from which the next success is reported as an event.
    ASSERT_TRUE(rig.window->SetReconnectState(3));
    main->replayAnswer = 1;
    EXPECT_EQ(rig.window->ReplayStep(), 1);
    const auto events = MessagesOf(rig.owner, WM_APP_LINK_ERROR);
    ASSERT_EQ(events.size(), 2u);
    // lParam is the number of a record kept by the window, and its event is 3 for the failure and
    // 1 for the success. wParam is the slot, 4.
    EXPECT_EQ(rig.window->GetEventRecord(static_cast<int>(events[0].lParam))->event, 3);
    EXPECT_EQ(rig.window->GetEventRecord(static_cast<int>(events[1].lParam))->event, 1);
    EXPECT_EQ(events[1].wParam, 4u);
    // The failed step moved the position as well: 0 to 1 with the failure, then 1 to 2 with the
    // success.
    EXPECT_EQ(rig.window->GetReplayPosition(), 2);
}

TEST(GroupUnit, MembersGetRecordsUntilTheyAreRemoved) {
    FileRig rig;
    auto memberMain = std::make_unique<CPhaseStore>();
    memberMain->hasSecondSet = true;
    memberMain->hasFiles = false;
    CPhaseStore* member = memberMain.get();
    std::shared_ptr<bool> closed = member->closed;
    ASSERT_TRUE(rig.window->AddGroupMember(12, std::move(memberMain), nullptr));
    // Key 12 is taken, so the second call is refused and the first member stays, as the next lines
    // show.
    EXPECT_FALSE(rig.window->AddGroupMember(12, nullptr, nullptr));
    EXPECT_EQ(rig.window->GroupMemberKey(0), 12);
    EXPECT_EQ(rig.window->GetTmpFileCtrlExGroup(12), member);
    EXPECT_EQ(rig.window->GetTmpFileCtrlExGroupTimeLine(12), nullptr);
    EXPECT_EQ(rig.window->SetupGroupMember(12, 0, 0, 1), 1);
    // The member is set up with the sampling index of the window's own settings. The unknown key
    // 13 gives 0.
    EXPECT_EQ(member->setupIndex, rig.window->GetSettingParam()->GetSamplingIndex());
    EXPECT_EQ(rig.window->SetupGroupMember(13, 0, 0, 1), 0);

    const std::string records = "AAAABBBBCCCC";
    // 12 bytes are three records of the 4 bytes set in FileRig. The call after it has no data and
    // a count of 2: the member notes two dummies, and its number of records stays 3.
    rig.window->FeedGroupMembers(3, reinterpret_cast<const uint8_t*>(records.data()), 0);
    rig.window->FeedGroupMembers(2, nullptr, 0);
    EXPECT_EQ(member->Records(), 3);
    EXPECT_EQ(member->Dummies(), std::vector<int>{2});

    EXPECT_EQ(rig.window->RemoveGroupMember(12), 1);
    EXPECT_TRUE(*closed);
    EXPECT_EQ(rig.window->GroupMemberKey(0), -1);
    EXPECT_EQ(rig.window->GetTmpFileCtrlExGroup(12), nullptr);
    // A second removal finds nothing and says so with 0; it is no error to try.
    EXPECT_EQ(rig.window->RemoveGroupMember(12), 0);
    EXPECT_EQ(rig.window->FindTmpFileRecord(0, 1, 0, 12), 0);
}

TEST(GroupUnit, MemberKeysStayWithTheirTabs) {
    TableRig rig;
    // The owner has a cell for tabs 0 and 1 of window 1, and -1 in it means that no key was given
    // yet.
    rig.owner.tabMemberIds[{1, 0}] = -1;
    rig.owner.tabMemberIds[{1, 1}] = -1;
    const int first = MakeGroupMemberKey(&rig.owner, 1, 0);
    EXPECT_GE(first, 0);
    // The key lives with the tab's cell, so the same tab gets the same key again, while a new tab
    // gets a higher one. Tab 2 has no cell and window -1 does not exist; both give -1 and no key.
    EXPECT_EQ(MakeGroupMemberKey(&rig.owner, 1, 0), first);
    EXPECT_GT(MakeGroupMemberKey(&rig.owner, 1, 1), first);
    EXPECT_EQ(MakeGroupMemberKey(&rig.owner, 1, 2), -1);
    EXPECT_EQ(MakeGroupMemberKey(&rig.owner, -1, 0), -1);
}

TEST(PlayedFile, ControllersComeFromTheProgramsFactory) {
    FileRig rig;
    std::vector<CPhaseStore*> made;
    ConnectionEnvironment env;
    // Keeps a raw pointer to each store in the order of making, while the window owns them.
    // made[0] is thus the main controller and made[1] the time line's.
    env.createTmpFileCtrl = [&](CDataEx*) {
        auto store = std::make_unique<CPhaseStore>();
        made.push_back(store.get());
        return std::unique_ptr<ITmpFileCtrl>(std::move(store));
    };
    // The environment is global to the program, and its factory refers to a local vector of this
    // test. It is therefore replaced by an empty one at the end, before the vector is gone.
    SetConnectionEnvironment(env);
    EXPECT_EQ(rig.window->CreateTmpFileCtrls(), 1);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(rig.window->GetTmpFile(), made[0]);
    EXPECT_EQ(rig.window->GetTmpFileInfo(), nullptr);
    EXPECT_EQ(rig.window->StartTmpFileWriters(), 1);
    EXPECT_EQ(made[0]->writers, 1);
    // The convert/read loop: one item per key, a key of -1 becomes the controller's address.
    ITmpFileCtrl* item = rig.window->ExecuteCreateConvertReadLoop(-1, L"", nullptr);
    ASSERT_NE(item, nullptr);
    // The path passed in was empty, so the item opened the window's own file.
    EXPECT_EQ(static_cast<CPhaseStore*>(item)->openedPath, L"C:\\data\\run.qzv");
    const intptr_t key = reinterpret_cast<intptr_t>(item);
    // A known key gives the item made before, so the loop still has one item and not two.
    EXPECT_EQ(rig.window->ExecuteCreateConvertReadLoop(key, L"", nullptr), item);
    EXPECT_EQ(rig.window->ConvertLoopSize(), 1u);
    rig.window->ExecuteDeleteConvertReadLoop(key);
    EXPECT_EQ(rig.window->ConvertLoopSize(), 0u);
    EXPECT_EQ(rig.window->CreateConvertLoopItem(L"x", nullptr), nullptr);
    EXPECT_EQ(rig.window->DeleteTmpFileCtrls(), 1);
    EXPECT_EQ(rig.window->GetTmpFile(), nullptr);
    SetConnectionEnvironment({});
}

TEST(PlayedFile, TheDemonstrationSlotReadsItsFilesHeader) {
    TableRig rig;
    UniqueTempFolder folder("kx-demo-slot");
    const std::wstring path = folder.File("Demo.QZV").wstring();
    ASSERT_TRUE(WriteKelmarHeader(path, 3));
    const int slot = rig.table.OpenDemoSlot(nullptr, path);
    // The table picks the slot itself, so the test accepts whatever number comes back as long as
    // it is not negative.
    ASSERT_GE(slot, 0);
    EXPECT_EQ(rig.table.GetSlot(slot).IF, kIfDemo);
    EXPECT_EQ(rig.table.GetSlot(slot).ST, kStRegisteredFile);
    EXPECT_EQ(rig.table.GetSlot(slot).modelId, kModelKelmar);
    EXPECT_EQ(MessagesOf(rig.owner, WM_APP_REGISTER_SLOT).size(), 1u);
    // The same file twice takes no second slot.
    EXPECT_EQ(rig.table.OpenDemoSlot(nullptr, path), -1);
}

// A saved demonstration or file entry as the settings keep it (its identity key and review file,
// no dual-sampling key): the restore opens that file in one slot, which the file's next open finds,
// and leaves no slot without a file behind (each start added another such icon).
TEST(PlayedFile, ASavedFileEntryIsRestoredIntoTheSlotOfItsOwnFile) {
    UniqueTempFolder folder("kx-demo-restore");
    const std::wstring path = folder.File("Demo.QZV").wstring();
    ASSERT_TRUE(WriteKelmarHeader(path, 3));
    // Each kind gets a rig of its own, so the slot of the first pass cannot be found in the
    // second; the file on disk is shared.
    for (const int kind : {kIfDemo, kIfFile}) {
        TableRig rig;
        stDeviceEntry& entry = rig.hub.GetIniFile()->Device[0];
        entry.KeyCode = L"Tessaview-FileName-saved";
        entry.ReviewFile = path;
        entry.IF = kind;
        entry.Int1 = 1;  // restore
        rig.table.RestoreDevices(0);
        const int slot = rig.table.FindFileSlot(path);
        ASSERT_GE(slot, 0) << kind;
        EXPECT_EQ(rig.table.GetSlot(slot).IF, kind);
        // Looks at all other slots, because a slot without a file would show up as one that is
        // neither free nor reserved.
        for (int other = 0; other < kSlotCount; ++other) {
            const stLoggerDevice& s = rig.table.GetSlot(other);
            if (other != slot) {
                EXPECT_TRUE(s.ST == kStFree || s.ST == kStReserved) << kind << " slot " << other;
            }
        }
        if (kind == kIfDemo) {
            EXPECT_EQ(rig.table.OpenDemoSlot(nullptr, path), -1);  // shown already
        }
    }
}

TEST(PlayedFile, AFileConnectionMakesSettingsCommandLayerAndControllers) {
    TableRig rig;
    std::vector<CPhaseStore*> made;
    ConnectionEnvironment env;
    env.createTmpFileCtrl = [&](CDataEx*) {
        auto store = std::make_unique<CPhaseStore>();
        made.push_back(store.get());
        return std::unique_ptr<ITmpFileCtrl>(std::move(store));
    };
    SetConnectionEnvironment(env);
    UniqueTempFolder folder("kx-played");
    struct Case {
        int kind;
        const char* name;
        int runMode;
        bool opened;
    };
    // Each case takes a slot of its own, 10 and then 11, so nothing that the first left in the
    // table can serve the second.
    int slot = 10;
    for (const Case& c :
         {Case{kIfFile, "a.qzv", kRunPcFileReplay, false}, Case{kIfDemo, "demo.qzv", kRunFreeRun, true}}) {
        made.clear();
        const std::wstring path = folder.File(c.name).wstring();
        ASSERT_TRUE(WriteKelmarHeader(path, 3));
        // Model 0 is passed in; the model found in the slot afterwards therefore comes from the
        // file's header.
        std::unique_ptr<CSlaveTable> window(
            CreateSlaveTable(&rig.table, &rig.owner, slot, 0, nullptr, path, c.kind, 0));
        // Called by the test, as no real window exists to bring it about. It reads the header
        // first: settings, command layer and controllers all depend on the model named there.
        window->OnCreate();
        EXPECT_EQ(window->GetFileConnectionResult(), 0);
        ASSERT_NE(window->GetSettingParam(), nullptr);
        EXPECT_EQ(window->GetSettingParam()->GetRecord()->slotNumber, slot);
        EXPECT_NE(window->GetSlaveCommand(), nullptr);
        EXPECT_EQ(rig.table.GetSlot(slot).modelId, kModelKelmar);
        ASSERT_EQ(made.size(), 2u);
        // Both writers start: the settings came from a file.
        EXPECT_EQ(made[0]->writers, 1);
        EXPECT_EQ(made[1]->writers, 1);
        // The demonstration opens its data file straight away, whereas a played file leaves its
        // controller without a path at this point.
        EXPECT_EQ(made[0]->openedPath.empty(), !c.opened);
        EXPECT_EQ(window->GetSlaveRunMode(), c.runMode);
        ++slot;
    }
    // The master table (without its window here) refuses the demonstration: the view hears of it.
    EXPECT_EQ(MessagesOf(rig.owner, WM_APP_SLOT_CLOSED).size(), 1u);
    std::unique_ptr<CSlaveTable> broken(CreateSlaveTable(
        &rig.table, &rig.owner, 20, 0, nullptr, folder.File("broken.qzv").wstring(), kIfFile, 0));
    // No file of this name was written, so there is no header to read: the result is -1 and no
    // settings are kept.
    broken->OnCreate();
    EXPECT_EQ(broken->GetFileConnectionResult(), -1);
    EXPECT_EQ(broken->GetSettingParam(), nullptr);
    SetConnectionEnvironment({});
}

// ---------------------------------------------------------------- output source, snapshots, CRC

TEST(OutputSource, TheSourcesSamplingCountsAndChannelListAreClamped) {
    FileRig rig;
    std::unique_ptr<CSettingParam> source(MakeSettings(kModelKelmar));
    stDeviceSetting& s = *source->GetRecord();
    s.counts = 200000000;
    s.samplingIndex = 2;
    // The end mark at index 1 closes the list, so the entry behind it must not be copied. The
    // expected size of 2 counts the mark itself.
    s.dataOrder[0].kind = 1;
    s.dataOrder[1].kind = kOutputListEnd;
    s.dataOrder[2].kind = 1;
    ASSERT_TRUE(rig.window->ApplyOutputFileSettings(*source));
    const stOutput& out = rig.window->GetSettingParam()->GetRecord()->output;
    EXPECT_EQ(out.outputPoints, 200000000);
    // 200000000 points are cut to the limit of 128000000 here, while outputPoints keeps the full
    // count of the source.
    EXPECT_EQ(out.dataPoints, 128000000);
    EXPECT_EQ(out.samplingIndex,
              OutputSamplingIndexOf(0, s.dualSampling, s.dualSamplingIndex, source->GetSamplingIndex()));
    EXPECT_EQ(out.sourceSamplingIndex, out.samplingIndex);
    ASSERT_EQ(out.channelList.size(), 2u);
    EXPECT_EQ(out.channelList[1].kind, kOutputListEnd);
    // No path: nothing read, nothing changed.
    EXPECT_FALSE(rig.window->LoadOutputFileSettings());
}

TEST(Snapshots, TheListIsMadeOnceAndKeptByTheWindow) {
    FileRig rig;
    stSnapshotList* list = rig.window->GetSnapshotList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->slot, 4);
    EXPECT_EQ(list->two, 2);
    EXPECT_EQ(rig.window->GetSnapshotList(), list);
}

class CCrcView : public ICrcCheckView {
public:
    void BeginProgress(const std::wstring& t) override {
        title = t;
        ++begun;
    }
    // The bounds are checked with each step as it arrives: a range of 0 or a position equal to the
    // range fails the test.
    void SetProgress(int range, int position) override {
        EXPECT_GT(range, 0);
        EXPECT_LT(position, range);
        ++steps;
    }
    // The check is not cancelled, so it runs to its end and reports a result.
    bool IsCancelled() const override { return false; }
    void EndProgress() override { ++ended; }
    void ShowResult(const std::wstring& text) override { results.push_back(text); }
    std::wstring title;
    int begun = 0;
    int ended = 0;
    int steps = 0;
    std::vector<std::wstring> results;
};

TEST(CrcCheck, MatchingMismatchingAndMissingChecksums) {
    FileRig rig;
    UniqueTempFolder folder("kx-crc");
    const std::filesystem::path file = folder.File("run.qzv");
    {
        std::string header = "$CheckSum\r\nHeaderSiz=64\r\n";
        // Padded with blanks to the 64 bytes that the header names, so the data begins exactly
        // where HeaderSiz says.
        header.resize(64, ' ');
        // The stream ends with the surrounding block, which writes out and closes the file before
        // its checksum is taken.
        std::ofstream out(file, std::ios::binary);
        out << header << std::string(100000, 'x');
    }
    const std::wstring path = file.wstring();
    Crc32c crc;
    // The expected sum comes from Crc32c itself: the test is about comparing and reporting, not
    // about the arithmetic.
    const uint32_t actual = crc.ComputeFileChecksum(path);
    ASSERT_EQ(crc.GetStatus(), CrcStatus::Ok);
    // Replaces the rig's window, whose path has no file behind it, by one for the file just
    // written.
    rig.window.reset(CreateSlaveTable(&rig.table, &rig.owner, 4, kModelKelmar, nullptr, path, kIfFile, 0));
    rig.window->SetSettingParam(MakeSettings(kModelKelmar), false);
    CCrcView view;
    ConnectionEnvironment env;
    env.crcCheckView = &view;
    SetConnectionEnvironment(env);
    const CDataEx& hub = rig.hub;
    struct Case {
        uint32_t expected;
        std::wstring text;
    };
    for (const Case& c : {Case{actual, hub.GetText(1971)}, Case{actual + 1, hub.GetText(1972)}}) {
        view.results.clear();
        // The field is signed, so a sum from 0x80000000 up is stored as a negative number with the
        // same 32 bits.
        rig.window->GetSettingParam()->GetRecord()->checkSum = static_cast<int32_t>(c.expected);
        rig.window->CheckCrc();
        EXPECT_TRUE(view.results.empty());  // queued for the free-run thread
        // Does the free-run thread's part here: CheckCrc has just queued the work, and this call
        // carries it out and brings the result.
        rig.window->RunQueuedCommands(10);
        ASSERT_EQ(view.results.size(), 1u);
        EXPECT_EQ(view.results[0], c.text);
        // Each progress display that was opened is closed again, whether the sums match or not.
        EXPECT_EQ(view.begun, view.ended);
    }
    EXPECT_GT(view.steps, 0);
    EXPECT_EQ(view.title, hub.GetText(1970));
    // No checksum in the file: a box at once and nothing queued.
    rig.window->GetSettingParam()->GetRecord()->checkSum = 0;
    const size_t boxes = rig.platform->Boxes().size();
    rig.window->CheckCrc();
    EXPECT_EQ(rig.platform->Boxes().size(), boxes + 1);
    view.results.clear();
    rig.window->RunQueuedCommands(10);
    EXPECT_TRUE(view.results.empty());
    SetConnectionEnvironment({});
}

}  // namespace

// ---------------------------------------------------------------- logger files

namespace {

// A store that can also decode. Its records begin with their own number, so a value can be
// compared with the position it was read from, and a piece that is missing, repeated or out of
// order shows up.
class CDecodingStore : public CPhaseStore {
public:
    const uint8_t* DecodeRecord(const uint8_t* record, std::vector<int32_t>& values) override {
        // The number is stored with its highest byte first: 00 00 04 D2 gives 1234. Each byte is
        // widened to uint32_t before the shift, since a large byte shifted by 24 as an int would
        // not fit.
        values.assign(1,
                      static_cast<int32_t>(uint32_t{record[0]} << 24 | uint32_t{record[1]} << 16 |
                                           uint32_t{record[2]} << 8 | record[3]));
        return record + 4;
    }
    int AppendSecondSet(int count, const uint8_t* data, int recordBytes) override {
        // Notes the size of each piece, from which a test sees how a long read was divided.
        pieces.push_back(count);
        return AppendRecords(count, data, recordBytes, {});
    }
    void ResetSecondSet() override {
        // The lock is held because the bytes and the record count must change together. pieces is
        // emptied as well, so after a read that resets the target it tells of that read alone.
        std::lock_guard<std::mutex> hold(m_lock);
        bytes.clear();
        records = 0;
        pieces.clear();
    }
    bool ResetCalculation() override {
        samples.clear();
        return statistics;
    }
    bool AddSample(const std::vector<int32_t>& values, int64_t position) override {
        // The record's number and the position handed over must be the same, which ties each
        // sample to the record it came from.
        EXPECT_EQ(values.at(0), position);
        samples.push_back(position);
        return true;
    }
    std::vector<int> pieces;
    bool statistics = false;
    std::vector<int64_t> samples;
};

struct LoggerFileRig : TableRig {
    LoggerFileRig() : logger(bus.AddTcp(kPhaseLogger)) {
        ConnectionEnvironment env;
        env.createTmpFileCtrl = [this](CDataEx*) {
            auto store = std::make_unique<CDecodingStore>();
            made.push_back(store.get());
            return std::unique_ptr<ITmpFileCtrl>(std::move(store));
        };
        SetConnectionEnvironment(env);
        source = OpenLanSlot(*this, 0, kPhaseLogger, kModelKelmar);
        window.reset(
            CreateSlaveTable(&table, &owner, 5, kModelKelmar, nullptr, L"\\SD1\\DATA.QZV", kIfDeviceFile, 0));
        // The file lies on the logger, so its window reads through the free run of the window that
        // is connected. source is null when the slot did not open; each test asserts it before
        // going on.
        if (source) window->ShareFreerunOf(*source);
    }
    ~LoggerFileRig() {
        // The window goes first, while the environment is still in place. The factory refers to
        // this rig, so the environment is then emptied and does not outlive it.
        window.reset();
        SetConnectionEnvironment({});
    }
    // The logger holds a file whose header names `records` records; the size of one record.
    int SetTransferHeader(int64_t records) {
        std::string text;
        int bytes = 0;
        // The counter gives each header a file of its own, so a second call in the same test does
        // not write over the first.
        const std::string name = "header" + std::to_string(++headers) + ".qzv";
        EXPECT_TRUE(WriteKelmarHeader(folder.File(name).wstring(), records, &text, &bytes));
        logger.Logger()->SetTransferHeader(text);
        return bytes;
    }
    UniqueTempFolder folder{"kx-loggerfile"};
    int headers = 0;
    CMemoryLogger& logger;
    CSlaveTable* source = nullptr;
    std::unique_ptr<CSlaveTable> window;
    std::vector<CDecodingStore*> made;
};

}  // namespace

TEST(LoggerFile, OpenReadInPiecesAndClose) {
    LoggerFileRig rig;
    ASSERT_NE(rig.source, nullptr);
    // Nothing open yet: nothing to close, nothing sent.
    rig.logger.Script().ClearReceived();
    EXPECT_EQ(rig.window->CloseReview(-1), 0);
    EXPECT_TRUE(rig.logger.Script().Received().empty());

    const int kBytes = rig.SetTransferHeader(20000);
    ASSERT_GE(kBytes, 4);
    // Header and data have to agree: 20000 records in both, each of the size that the header
    // yields.
    rig.logger.Logger()->SetTransferData(NumberedRecords(0, 20000, kBytes), kBytes);
    int handle = -1;
    ASSERT_EQ(rig.window->ReadSettingFile(L"\\SD1\\DATA.QZV", handle, 5), 1);
    EXPECT_NE(handle, -1);
    EXPECT_EQ(rig.window->GetOpenLoggerFile(), handle);
    EXPECT_EQ(rig.window->GetSlaveRunMode(), kRunDeviceReplay);
    EXPECT_EQ(rig.window->GetSettingParam()->GetRecord()->counts, 20000);
    EXPECT_EQ(rig.window->GetSettingParam()->GetRecord()->recordBytes, kBytes);
    ASSERT_EQ(rig.made.size(), 2u);
    CDecodingStore* main = rig.made[0];

    // 25000 from 0 of a file of 20000: two pieces of 10000, in order.
    stLoggerFileRequest request;
    request.count = 25000;
    ASSERT_TRUE(rig.window->ReadLoggerFileRecords(request));
    EXPECT_EQ(main->pieces, (std::vector<int>{10000, 10000}));
    std::vector<int> numbers;
    ASSERT_TRUE(ReadRecordNumbers(main->Bytes(), kBytes, numbers));
    ASSERT_EQ(numbers.size(), 20000u);
    // Steps of 997 look at 21 of the 20000 records and reach both pieces: 997 x 11 = 10967 already
    // lies in the second.
    for (int i = 0; i < 20000; i += 997) EXPECT_EQ(numbers[static_cast<size_t>(i)], i);
    // A count of -500: one piece of 500, and the target emptied first.
    request.first = 100;
    request.count = -500;
    ASSERT_TRUE(rig.window->ReadLoggerFileRecords(request));
    EXPECT_EQ(main->pieces, std::vector<int>{500});
    ASSERT_TRUE(ReadRecordNumbers(main->Bytes(), kBytes, numbers));
    // The read began at record 100, and after the reset nothing of the earlier 20000 stands before
    // it.
    EXPECT_EQ(numbers.front(), 100);

    std::vector<int32_t> values;
    int count = 15000;
    EXPECT_EQ(rig.window->ReadLoggerFileValues(0, values, count), 1);
    EXPECT_EQ(count, 15000);
    // 15000 records come as 10000 and 5000. The vector holds the values of one piece at a time, so
    // at the end it has 5000 of them, beginning with record 10000, while count tells the whole.
    ASSERT_EQ(values.size(), 5000u);  // the last piece
    EXPECT_EQ(values.front(), 10000);
    EXPECT_EQ(rig.window->ReadChannelValueAt(1234, 0), 1234);
    // Statistics over a range given backwards: the same records, in pieces of 1000.
    main->statistics = true;
    // Both ends belong to the range, so 2499 down to 0 makes 2500 records, visited upwards from 0.
    EXPECT_EQ(rig.window->ComputeRangeStatistics(2499, 0, nullptr), 1);
    ASSERT_EQ(main->samples.size(), 2500u);
    EXPECT_EQ(main->samples.front(), 0);
    EXPECT_EQ(main->samples.back(), 2499);

    rig.logger.Script().ClearReceived();
    // With -1 the window closes whichever file it has open and answers 1. The same call at the
    // start of the test had nothing to close and gave 0.
    EXPECT_EQ(rig.window->CloseReview(-1), 1);
    EXPECT_TRUE(ReceivedLine(rig.logger, ":TRANS:CLOSE?"));
}

TEST(LoggerFile, AnOutputSourceOnTheLoggerAndOneThatCannotBeOpened) {
    LoggerFileRig rig;
    ASSERT_NE(rig.source, nullptr);
    rig.SetTransferHeader(20);
    int handle = -1;
    ASSERT_EQ(rig.window->ReadSettingFile(L"\\SD1\\DATA.QZV", handle, 5), 1);
    auto* layer = dynamic_cast<CCommandLayer*>(rig.source->GetSlaveCommand());
    ASSERT_NE(layer, nullptr);
    // Taken before the first load and compared after both: each pause of the free-run reads made
    // for a transfer must be lifted again, on the failing path too.
    const int depth = layer->Command()->PauseDepth();
    stOutput& out = rig.window->GetSettingParam()->GetRecord()->output;
    out.fileSource = 2;
    out.firstPath = L"\\SD1\\OUT.QZV";
    // From here on the logger serves this header, which takes the place of the one with 20
    // records.
    rig.SetTransferHeader(200000000);
    rig.logger.Script().ClearReceived();
    ASSERT_TRUE(rig.window->LoadOutputFileSettings());
    EXPECT_EQ(out.outputPoints, 200000000);
    EXPECT_EQ(out.dataPoints, 128000000);
    EXPECT_TRUE(ReceivedLine(rig.logger, ":TRANS:CLOSE?"));
    EXPECT_EQ(layer->Command()->PauseDepth(), depth);
    // The logger names another file: nothing applied, the free-run reads run again.
    rig.logger.Script().SetReply(":TRANS:SOUR?", ":TRANS:SOUR DISK,\"\\SD1\\OTHER.QZV\"");
    out.firstPath = L"\\SD1\\GONE.QZV";
    // 7 occurs in none of the headers here, so it shows whether the failed load wrote anything.
    out.outputPoints = 7;
    EXPECT_FALSE(rig.window->LoadOutputFileSettings());
    EXPECT_EQ(out.outputPoints, 7);
    EXPECT_EQ(layer->Command()->PauseDepth(), depth);
}

TEST(LoggerFile, AFileWithoutRecordsKeepsNoControllers) {
    LoggerFileRig rig;
    ASSERT_NE(rig.source, nullptr);
    // A readable header that names 0 records. The refusal comes from the count and falls before
    // any controller is made.
    rig.SetTransferHeader(0);
    int handle = -1;
    EXPECT_EQ(rig.window->ReadSettingFile(L"\\SD1\\EMPTY.QZV", handle, 5), 0);
    EXPECT_TRUE(rig.made.empty());
    EXPECT_EQ(rig.window->GetSettingParam(), nullptr);
    EXPECT_TRUE(Logged(rig.owner, L"Error: Data Point 0."));
    const auto boxes = rig.platform->Boxes();
    // The same text goes to the log and into a message box, so both are checked.
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), L"Error: Data Point 0."), boxes.end());
}
