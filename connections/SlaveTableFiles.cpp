// The window's temporary-file controllers, a played data file (link kinds 4 and 5), the group units
// that pass each record on to their members' controllers, the convert/read loop, the output source
// file and the camera snapshot list.
#include <algorithm>
#include <atomic>
#include <mutex>

#include "connections/BackgroundWorker.h"
#include "connections/CommandLayer.h"
#include "connections/ConnectionRules.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/SlaveTableRules.h"
#include "core/hub/DataEx.h"
#include "core/util/Crc32c.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "fileheader/FileHeaderEx.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/VocabularyReaders.h"

using namespace kx;

namespace {

// These ids are looked up through the hub's GetText in CheckCrc. Without a hub the check still
// runs and its texts stay empty.
constexpr int kTextCrcFailed = 1130;
constexpr int kTextNoChecksum = 1969;
constexpr int kTextCrcTitle = 1970;
constexpr int kTextCrcSame = 1971;
constexpr int kTextCrcDiffers = 1972;

// Member ids of the tabs, one counter for the whole program.
std::atomic<int> g_nextMemberKey{0};

}  // namespace

// ---------------------------------------------------------------- the window's controllers

// Controllers are swapped only while the free-run thread stands still, so it never writes into
// one being deleted.
class CSlaveTable::CFreerunHold {
public:
    // The free-run thread must not pause itself here, and with no thread running there is nothing
    // to stop. In both cases m_paused stays false and the destructor leaves the thread alone.
    explicit CFreerunHold(CSlaveTable& window)
        : m_window(window), m_paused(!window.IsOnFreerunThread() && window.HasFreerunThread()) {
        if (m_paused) m_window.FreerunThreadPause();
    }
    // Holds do not count their nesting: the end of an inner one would restart the thread under an
    // outer one. That is why CreateTmpFileCtrls calls DeleteTmpFileCtrls before it takes its own
    // hold.
    ~CFreerunHold() {
        if (m_paused) m_window.FreerunThreadStart();
    }
    // A copy would restart the thread a second time, at a moment when another hold may need it to
    // stand still.
    CFreerunHold(const CFreerunHold&) = delete;
    CFreerunHold& operator=(const CFreerunHold&) = delete;

private:
    CSlaveTable& m_window;
    bool m_paused;
};

// The old controllers go first, even if no factory is set to make new ones. The answer is 1 in
// both cases, so a caller has to look at m_tmpFile itself, as OpenFileConnection does. Entry 0 is
// the main controller, entry 1 the time line.
int CSlaveTable::CreateTmpFileCtrls() {
    DeleteTmpFileCtrls();
    const TmpFileCtrlFactory& make = GetConnectionEnvironment().createTmpFileCtrl;
    if (!make) return 1;
    CFreerunHold hold(*this);
    m_tmpFile[0] = make(DataHub());
    m_tmpFile[1] = make(DataHub());
    return 1;
}

int CSlaveTable::DeleteTmpFileCtrls() {
    // A compression of the window's file must not read a controller's files while they go.
    GetBackgroundWorker().CancelJob(m_nameText, m_slot);
    // Taken before the members are detached and kept until both entries are empty. When the thread
    // starts again it finds null pointers, which ReplayStep and StoreFreerunRecords check for.
    CFreerunHold hold(*this);
    {
        // Members never keep a source that is about to go.
        std::lock_guard<std::mutex> members(m_groupMutex);
        // AttachSource(nullptr) must come before the reset below, otherwise a member would hold a
        // pointer to a deleted controller. The mutex is released again before the controllers are
        // closed.
        for (stGroupEntry& entry : m_group)
            for (ITmpFileCtrl* member : {entry.main.get(), entry.timeLine.get()})
                if (member) member->AttachSource(nullptr);
    }
    for (int which = 0; which < 2; ++which) {
        if (m_tmpFile[which]) m_tmpFile[which]->Close();
        m_tmpFile[which].reset();
    }
    return 1;
}

// Needs a settings record and both controllers, otherwise it answers 0. The main controller gets
// the normal sampling index, the time line the second one.
int CSlaveTable::ApplyExcelSetting() {
    stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (!r || !m_tmpFile[0] || !m_tmpFile[1]) return 0;
    if (CDataEx* hub = DataHub()) {
        stExcelSetting excel;
        // The hub's values go into the record before Setup, because Setup is handed these same
        // settings. If the hub has none for this slot, the record keeps what it had.
        if (hub->GetDeviceExcel(m_slot, excel)) r->excel = excel;
    }
    int answer = m_tmpFile[0]->Setup(m_settings, m_settings->GetSamplingIndex(), 0);
    // The time line is set up only if the main controller accepted its setup, so a 0 from the
    // first call is the final answer.
    if (answer) answer = m_tmpFile[1]->Setup(m_settings, SecondSamplingIndex(), 0);
    return answer;
}

// The answer of ApplyExcelSetting is not looked at, so a window without a time line controller can
// still start its main writer.
int CSlaveTable::StartTmpFileWriters() {
    if (!m_settings || !m_tmpFile[0]) return 0;
    ApplyExcelSetting();
    if (!m_tmpFile[0]->StartWriter(m_settings)) return 0;
    // The time line's writer is started here only for settings read from a file.
    // OpenFileConnection sets m_settingsFromFile before it calls this method, so the order there
    // matters.
    if (m_settingsFromFile != 0 && m_tmpFile[1] && !m_tmpFile[1]->StartWriter(m_settings)) return 0;
    return 1;
}

int CSlaveTable::OpenCompressedFiles() {
    for (int which = 0; which < 2; ++which)
        if (m_tmpFile[which]) m_tmpFile[which]->OpenCompressedFiles();
    return 1;
}

int CSlaveTable::FlushTmpFileCtrls() {
    for (auto& controller : m_tmpFile)
        if (controller) controller->Flush();
    return 1;
}

// A null controller stands for the window's own main one, while EndConvertLoopItem passes an item
// of the convert loop. The answer is 0, with nothing moved, if the controller has no files or its
// no-move flag is 1.
int CSlaveTable::MoveTempSplitFiles(ITmpFileCtrl* controller) {
    if (!controller) controller = m_tmpFile[0].get();
    if (!controller || !controller->HasFiles() || controller->GetNoMoveFlag() == 1) return 0;
    return controller->MoveSplitFiles();
}

// Answers null for a controller that exists but has no files yet, so callers need one test only.
// GetTmpFileInfo does the same for the second set.
ITmpFileCtrl* CSlaveTable::GetTmpFile() const {
    ITmpFileCtrl* main = m_tmpFile[0].get();
    return main && main->HasFiles() ? main : nullptr;
}

ITmpFileCtrl* CSlaveTable::GetTmpFileInfo() const {
    ITmpFileCtrl* main = m_tmpFile[0].get();
    return main && main->HasSecondSet() ? main : nullptr;
}

// Only dualSampling 2 has a rate of its own for the time line. With a main index of 3 and a
// dualSamplingIndex of 7, mode 2 gives 7 and any other mode gives 3. Without a record the answer
// is 0.
int CSlaveTable::SecondSamplingIndex() const {
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (!r) return 0;
    return r->dualSampling == 2 ? r->dualSamplingIndex : m_settings->GetSamplingIndex();
}

// ---------------------------------------------------------------- a played data file

bool CSlaveTable::OpenFileConnection() {
    // False is answered only if the settings cannot be read, and m_fileConnectionResult is then
    // -1. The later exits answer true, even if no controllers could be made or the play was
    // refused.
    CSettingParam* settings = CreateSettingParamFromFile(m_nameText, 1);
    if (!settings || !settings->GetRecord()) {
        delete settings;
        m_fileConnectionResult = -1;
        return false;
    }
    SetSettingParam(settings, false);
    stDeviceSetting* r = settings->GetRecord();
    // The number that came with the file is replaced by this window's slot before the record is
    // used by the command layer and the writers.
    r->slotNumber = m_slot;
    m_settingsFromFile = 1;
    m_fileConnectionResult = 0;
    // For this model the window keeps its settings and nothing more: no dispatcher, command layer
    // or controllers are made and no play is started.
    if (r->modelId == kx::kModelNop) return true;
    const int version = MainVersionNumber(r->versionMain);
    m_modelId = r->modelId;
    m_dispatcher = std::make_unique<CDeviceCommand>(this, nullptr);
    const ConnectionEnvironment& env = GetConnectionEnvironment();
    // A factory set in the environment takes precedence over the built-in one. Both get the model
    // and the main version found in the file, not those of a connected logger.
    m_command = env.commandFactory ? env.commandFactory(r->modelId, version, m_slot, *this)
                                   : MakeSlaveCommandFactory()(r->modelId, version, m_slot, *this);
    if (m_master) {
        stLoggerDevice& entry = m_master->GetSlot(m_slot);
        entry.modelId = r->modelId;
        entry.modelName = Utf8ToWide(ModelNameRow(r->modelId).name);
    }
    CreateTmpFileCtrls();
    // The two controllers are needed together. If either is missing, the other is removed as well,
    // and the window stays open without a play.
    if (!m_tmpFile[0] || !m_tmpFile[1]) {
        DeleteTmpFileCtrls();
        return true;
    }
    StartTmpFileWriters();
    ApplyExcelSetting();
    FlushTmpFileCtrls();
    BuildSubUnitEntries();
    // A window of kind kIfFile goes straight to replay. The other kind opens the data file in both
    // controllers first and then asks the master whether the play may run.
    if (m_linkKind == kIfFile) {
        SetSlaveRunMode(kRunPcFileReplay);
    } else {
        m_tmpFile[0]->OpenDataFile(m_nameText, 1);
        m_tmpFile[1]->OpenDataFile(m_nameText, 1);
        // A missing master or port gives 0 here and so counts as a refusal. The owner view is then
        // told that the slot is closed, and the run mode is left as it was.
        const intptr_t accepted =
            m_master && m_master->Port()
                ? m_master->Port()->Send(WM_APP_SLOT_STATUS, static_cast<uintptr_t>(m_slot), 4)
                : 0;
        if (accepted != 0) {
            SetSlaveRunMode(kRunDemoPlay);
        } else if (m_ownerView) {
            m_ownerView->Send(WM_APP_SLOT_CLOSED, static_cast<uintptr_t>(m_slot), 0);
        }
    }
    return true;
}

// Phase 0 runs the start, queue and replay steps, phase 1 leaves out the start, and phase 2 only
// replays. Phase 3 leads back to 1, and -1 waits 100 ms. Other phases, such as the 10 and 20 that
// StatusTick sets, do nothing. The answer is 1 in each case, so FreeRunPass goes on.
int CSlaveTable::LocalStep(int& sleepMs, int& result) {
    const int phase = m_control ? m_control->phase.load() : 0;
    switch (phase) {
        case 0:
            LocalStepStart(sleepMs);
            LocalStepQueue(sleepMs, result);
            ReplayStep();
            break;
        case 1:
            LocalStepQueue(sleepMs, result);
            ReplayStep();
            break;
        case 2:
            ReplayStep();
            break;
        case 3:
            if (m_control) m_control->SetPhase(1);
            break;
        case -1:
            SleepMs(100);
            break;
        default:
            break;
    }
    return 1;
}

int CSlaveTable::LocalStepStart(int& sleepMs) {
    // In phase 0 this 0 does not last: LocalStepQueue runs next in the same step and sets the wait
    // to 10 ms.
    sleepMs = 0;
    return 1;
}

int CSlaveTable::LocalStepQueue(int& sleepMs, int& result) {
    RunQueuedCommands(10);
    sleepMs = 10;
    // 0 is the result on which StatusTick leaves the phase as it is.
    result = 0;
    return 1;
}

void CSlaveTable::PostLinkEvent(int event) {
    const int index = NextEventIndex();
    // The message carries only the index into the ring, so the entry must be filled before the
    // post: the receiver may read it at once.
    m_eventRing[index].event = event;
    if (m_ownerView) m_ownerView->Post(WM_APP_LINK_ERROR, static_cast<uintptr_t>(m_slot), index);
}

// Plays one block from m_replayPosition. The time line is played only if the main controller
// answered 1, and the step counts as good only if both did.
int CSlaveTable::ReplayStep() {
    ITmpFileCtrl* main = m_tmpFile[0].get();
    ITmpFileCtrl* timeLine = m_tmpFile[1].get();
    int answer = main ? main->ReplayBlock(m_replayPosition) : 0;
    if (answer == 1) answer = timeLine ? timeLine->ReplayBlock(m_replayPosition) : 0;
    int state = m_linkState.load();
    // ReplayLinkEvent gets the present link state and a good or bad step, and answers the event to
    // post, with 0 for none. The state it leaves behind is stored back.
    const int event = ReplayLinkEvent(answer == 1, state);
    m_linkState = state;
    if (event != 0) PostLinkEvent(event);
    if (main && main->HasSecondSet()) {
        std::vector<uint8_t> record;
        // The record is fetched once, before the group lock, and then handed to all members. If
        // there is none, each member gets one dummy record instead, so that it stays in step with
        // the main controller.
        const bool hasRecord = main->LastWrittenRecord(record);
        std::lock_guard<std::mutex> hold(m_groupMutex);
        for (stGroupEntry& entry : m_group) {
            if (entry.key < 0) continue;
            for (ITmpFileCtrl* member : {entry.main.get(), entry.timeLine.get()}) {
                if (!member) continue;
                if (hasRecord)
                    member->AppendReplayRecord(record);
                else
                    member->AppendDummyRecords(1);
            }
        }
    }
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    // The position moves on after a failed step too. Without settings the count passed on is 0.
    m_replayPosition = NextReplayPosition(m_replayPosition, r ? r->counts : 0);
    return answer;
}

// ---------------------------------------------------------------- group units

int MakeGroupMemberKey(IConnectionView* view, int displayWindow, int tab) {
    // The view keeps the id for each tab, and -1 there means that none was given yet. The first
    // tab asked for gets 0, the next 1, and asking again for the first gives 0 again. A key of -1
    // means that there is no such tab.
    if (!view || displayWindow == -1 || tab == -1) return -1;
    int* id = view->TabMemberId(displayWindow, tab);
    if (!id) return -1;
    if (*id == -1) *id = g_nextMemberKey.fetch_add(1);
    return *id;
}

// The caller must hold m_groupMutex. Free entries carry the key -1, so negative keys are turned
// away first; otherwise a search for -1 would find a free entry.
CSlaveTable::stGroupEntry* CSlaveTable::FindGroupEntry(int key) {
    if (key < 0) return nullptr;
    for (stGroupEntry& entry : m_group)
        if (entry.key == key) return &entry;
    return nullptr;
}

// Takes over both controllers. A negative key, a key already in use or a full table gives false,
// and the controllers passed in are then destroyed along with the parameters.
bool CSlaveTable::AddGroupMember(int key, std::unique_ptr<ITmpFileCtrl> main,
                                 std::unique_ptr<ITmpFileCtrl> timeLine) {
    if (key < 0) return false;
    std::lock_guard<std::mutex> hold(m_groupMutex);
    if (FindGroupEntry(key)) return false;
    for (stGroupEntry& entry : m_group) {
        if (entry.key != -1) continue;
        entry.key = key;
        entry.main = std::move(main);
        entry.timeLine = std::move(timeLine);
        // Raised only after the entry is filled. The release order pairs with the acquire load in
        // FeedGroupMembers, which reads the count without the mutex.
        m_groupCount.fetch_add(1, std::memory_order_release);
        return true;
    }
    return false;
}

int CSlaveTable::RemoveGroupMember(int key) {
    CFreerunHold pause(*this);
    // Declared after the hold, so these controllers are destroyed before the thread starts again.
    // They are moved out under the mutex but closed without it, so that closing files does not
    // block the other users of the group.
    std::unique_ptr<ITmpFileCtrl> gone[2];
    {
        std::lock_guard<std::mutex> hold(m_groupMutex);
        stGroupEntry* entry = FindGroupEntry(key);
        if (!entry) return 0;
        gone[0] = std::move(entry->main);
        gone[1] = std::move(entry->timeLine);
        entry->key = -1;
        m_groupCount.fetch_sub(1, std::memory_order_release);
    }
    for (auto& controller : gone) {
        if (!controller) continue;
        controller->AttachSource(nullptr);
        controller->Close();
    }
    return 1;
}

// Joins a member to the window's present controllers. DeleteTmpFileCtrls undoes this and
// CreateTmpFileCtrls does not renew it, so it has to be called again after the controllers were
// replaced.
int CSlaveTable::AttachGroupMemberSources(int key) {
    std::lock_guard<std::mutex> hold(m_groupMutex);
    stGroupEntry* entry = FindGroupEntry(key);
    if (!entry || !m_settings) return 0;
    if (entry->main) entry->main->AttachSource(m_tmpFile[0].get());
    if (entry->timeLine) entry->timeLine->AttachSource(m_tmpFile[1].get());
    return 1;
}

int CSlaveTable::SetupGroupMember(int key, int mainIndex, int secondIndex, int flag) {
    std::lock_guard<std::mutex> hold(m_groupMutex);
    stGroupEntry* entry = FindGroupEntry(key);
    if (!entry || !m_settings) return 0;
    const int indexes[2] = {mainIndex != 0 ? mainIndex : m_settings->GetSamplingIndex(),
                            secondIndex != 0 ? secondIndex : SecondSamplingIndex()};
    ITmpFileCtrl* controllers[2] = {entry->main.get(), entry->timeLine.get()};
    for (int i = 0; i < 2; ++i) {
        if (!controllers[i]) continue;
        // A controller that already has files gets only a new time base, and flag plays no part. A
        // full Setup is for one without files.
        if (controllers[i]->HasFiles())
            controllers[i]->UpdateTimeBase(indexes[i]);
        else
            controllers[i]->Setup(m_settings, indexes[i], flag);
    }
    return 1;
}

void CSlaveTable::FeedGroupMembers(int count, const uint8_t* data) {
    FeedGroupMembers(count, data, 0);
}

void CSlaveTable::FeedGroupMembers(int count, const uint8_t* data, int flag) {
    // Every block comes here; most loggers have no members.
    if (count <= 0 || m_groupCount.load(std::memory_order_acquire) == 0) return;
    const int bytes = RecordBytes();
    std::lock_guard<std::mutex> hold(m_groupMutex);
    for (stGroupEntry& entry : m_group) {
        if (entry.key < 0) continue;
        for (ITmpFileCtrl* member : {entry.main.get(), entry.timeLine.get()}) {
            if (!member || !member->HasSecondSet()) continue;
            // Null data asks for dummy records. Data with a record size of 0 is a third case, in
            // which the member gets nothing, because the block cannot be divided into records.
            if (data && bytes > 0)
                member->AppendMemberRecords(count, data, bytes, flag != 0);
            else if (!data)
                member->AppendDummyRecords(count);
        }
    }
}

// The mutex covers only the search. The pointer still belongs to the entry and is valid until
// RemoveGroupMember is called for this key.
ITmpFileCtrl* CSlaveTable::GetTmpFileCtrlExGroup(int key) {
    std::lock_guard<std::mutex> hold(m_groupMutex);
    stGroupEntry* entry = FindGroupEntry(key);
    return entry ? entry->main.get() : nullptr;
}

ITmpFileCtrl* CSlaveTable::GetTmpFileCtrlExGroupTimeLine(int key) {
    std::lock_guard<std::mutex> hold(m_groupMutex);
    stGroupEntry* entry = FindGroupEntry(key);
    return entry ? entry->timeLine.get() : nullptr;
}

ITmpFileCtrl* CSlaveTable::GetTmpFileInfoGroup(int key) {
    ITmpFileCtrl* main = GetTmpFileCtrlExGroup(key);
    return main && main->HasSecondSet() ? main : nullptr;
}

// The index is a place in the table, not a key. A free entry and an index outside 0 to kSlotCount
// - 1 both give -1, so a loop over the table can simply skip that value.
int CSlaveTable::GroupMemberKey(int index) const {
    if (index < 0 || index >= kSlotCount) return -1;
    std::lock_guard<std::mutex> hold(m_groupMutex);
    return m_group[static_cast<size_t>(index)].key;
}

int CSlaveTable::FindTmpFileRecord(int64_t position, int count, int timeLine, int key) {
    ITmpFileCtrl* controller = nullptr;
    // A key of -1 means the window's own controllers, any other a group member. A missing
    // controller and a record not found both give 0.
    if (key == -1)
        controller = m_tmpFile[timeLine ? 1 : 0].get();
    else
        controller = timeLine ? GetTmpFileCtrlExGroupTimeLine(key) : GetTmpFileCtrlExGroup(key);
    if (!controller) return 0;
    return controller->FindRecord(position, count) ? 1 : 0;
}

// ---------------------------------------------------------------- convert/read loop

ITmpFileCtrl* CSlaveTable::MakeLoopController(intptr_t& key, CSettingParam* settings) {
    // The caller must hold m_convertMutex, because the map is changed here.
    const TmpFileCtrlFactory& make = GetConnectionEnvironment().createTmpFileCtrl;
    if (!make) return nullptr;
    std::unique_ptr<ITmpFileCtrl> controller = make(DataHub());
    if (!controller) return nullptr;
    ITmpFileCtrl* raw = controller.get();
    // With -1 the controller's address becomes the key, which is unique among the living items. It
    // is written back through the reference.
    if (key == -1) key = reinterpret_cast<intptr_t>(raw);
    raw->StartWriter(settings);
    // An item already stored under this key would be destroyed here, so
    // ExecuteCreateConvertReadLoop searches the map before it calls this method.
    m_convertLoop[key] = std::move(controller);
    return raw;
}

// The map keeps ownership. The key is the returned pointer as an intptr_t, and the caller passes
// that value to TakeConvertLoopItem or EndConvertLoopItem to end the item.
ITmpFileCtrl* CSlaveTable::CreateConvertLoopItem(const std::wstring& path, CSettingParam* settings) {
    if (!settings) return nullptr;
    std::lock_guard<std::mutex> hold(m_convertMutex);
    intptr_t key = -1;
    ITmpFileCtrl* controller = MakeLoopController(key, settings);
    if (!controller) return nullptr;
    controller->SetChainAbortFlag();
    controller->OpenDataFile(path, 0);
    return controller;
}

// Moves the item out of the map, so the caller can close or move files without holding the mutex.
// A second call with the same key gives null.
std::unique_ptr<ITmpFileCtrl> CSlaveTable::TakeConvertLoopItem(intptr_t key) {
    std::lock_guard<std::mutex> hold(m_convertMutex);
    auto found = m_convertLoop.find(key);
    if (found == m_convertLoop.end()) return nullptr;
    std::unique_ptr<ITmpFileCtrl> item = std::move(found->second);
    m_convertLoop.erase(found);
    return item;
}

void CSlaveTable::EndConvertLoopItem(intptr_t key) {
    std::unique_ptr<ITmpFileCtrl> item = TakeConvertLoopItem(key);
    // This test must stay: MoveTempSplitFiles takes null for the window's own main controller and
    // would move the files of the running window.
    if (!item) return;
    MoveTempSplitFiles(item.get());
}

// Creates the item on the first call for a key and finds it again on later ones, without a new
// Setup. Null settings and an empty path stand for those of the window.
ITmpFileCtrl* CSlaveTable::ExecuteCreateConvertReadLoop(intptr_t key, const std::wstring& path,
                                                        CSettingParam* settings) {
    if (!settings) settings = m_settings;
    const std::wstring source = path.empty() ? m_nameText : path;
    std::lock_guard<std::mutex> hold(m_convertMutex);
    ITmpFileCtrl* controller = nullptr;
    auto found = m_convertLoop.find(key);
    if (found != m_convertLoop.end()) {
        controller = found->second.get();
    } else {
        controller = MakeLoopController(key, settings);
        if (!controller) return nullptr;
        controller->Setup(settings, settings ? settings->GetSamplingIndex() : 0, 1);
    }
    // The file is opened on each call, also for an item found again, but only if the controller
    // has files. The controller is returned in either case.
    if (!source.empty() && controller->HasFiles()) controller->OpenDataFile(source, 1);
    return controller;
}

void CSlaveTable::ExecuteDeleteConvertReadLoop(intptr_t key) {
    std::unique_ptr<ITmpFileCtrl> item = TakeConvertLoopItem(key);
    if (!item) return;
    // The reader is stopped before Close takes its files away. Unlike EndConvertLoopItem, this
    // method moves no split files.
    if (item->HasFiles()) item->StopReader();
    item->Close();
}

size_t CSlaveTable::ConvertLoopSize() const {
    std::lock_guard<std::mutex> hold(m_convertMutex);
    return m_convertLoop.size();
}

// ---------------------------------------------------------------- output source file

bool CSlaveTable::ApplyOutputFileSettings(const CSettingParam& source) {
    stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    const stDeviceSetting* s = source.GetRecord();
    if (!r || !s) return false;
    const int index = OutputSamplingIndexOf(
        s->externalSampling, s->dualSampling, s->dualSamplingIndex, source.GetSamplingIndex());
    // Both indexes get the same value. It depends on the source's external and dual sampling
    // settings, not only on its sampling index.
    r->output.samplingIndex = index;
    r->output.sourceSamplingIndex = index;
    r->output.outputPoints = s->counts;
    r->output.dataPoints = OutputPointCountOf(s->counts);
    r->output.sourceChannelCount = s->deviceInfo.channelCount;
    // Cleared first, so a second source file does not add to the first one's channels. The copy
    // ends with the kOutputListEnd entry, which is kept: from A, B, end, C the list becomes A, B,
    // end.
    r->output.channelList.clear();
    for (const stDataColumn& column : s->dataOrder) {
        r->output.channelList.push_back(column);
        if (column.kind == kOutputListEnd) break;
    }
    return true;
}

CSettingParam* CSlaveTable::ReadOutputSourceSettings(const std::wstring& path, int& handle) {
    // A handle of -1 on entry selects a file on the PC; any other value leads to the logger. The
    // returned settings belong to the caller, who gives them to DeleteFactory.
    if (handle == -1) return CreateSettingParamFromFile(path, 1);
    ISlaveCommandLayer* layer = TransferLayer();
    if (!layer) return nullptr;
    // A file on the logger: the free-run reads stand still while it is read, and start again
    // whatever happened, so the program's pause count is where it was.
    layer->PauseFreeRun();
    handle = 0;
    if (!layer->OpenTransfer(path, handle, 0)) handle = -1;
    CSettingParam* settings = nullptr;
    if (handle != -1) {
        const std::string* header = ReadLoggerFileHeader(handle, 0);
        stDeviceInfo info;
        // The device information is parsed first, because the factory needs it to build the
        // matching settings object. Only then can the rest of the header be read into that object.
        if (header && ParseLoggerFileInfo(*header, info)) {
            settings = CSettingParam::Factory(info);
            if (settings && settings->GetRecord()) {
                settings->GetRecord()->slotNumber = m_slot;
                if (!ParseLoggerFileSettings(*header, settings)) {
                    CSettingParam::DeleteFactory(settings);
                    settings = nullptr;
                }
            }
        }
        CloseReview(handle);
    }
    layer->RestartFreeRun();
    return settings;
}

bool CSlaveTable::LoadOutputFileSettings() {
    stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (!r) return false;
    // A source of 1 reads secondPath on the PC, and 2 reads firstPath on the logger. Any other
    // value reads secondPath on the logger. An empty path gives false before anything is opened.
    int handle = r->output.fileSource == 1 ? -1 : 0;
    const std::wstring& path = r->output.fileSource == 2 ? r->output.firstPath : r->output.secondPath;
    if (path.empty()) return false;
    CSettingParam* source = ReadOutputSourceSettings(path, handle);
    if (!source) return false;
    ApplyOutputFileSettings(*source);
    CSettingParam::DeleteFactory(source);
    return true;
}

// ---------------------------------------------------------------- camera snapshot list

stSnapshotList* CSlaveTable::GetSnapshotList() {
    // The list is made on the first call and kept. Later changes to the hub's camera settings do
    // not reach it, and the pointer stays the window's own.
    std::lock_guard<std::mutex> hold(m_convertMutex);
    if (!m_snapshots) {
        auto list = std::make_unique<stSnapshotList>();
        list->view = m_ownerView;
        list->slot = m_slot;
        CDataEx* hub = DataHub();
        if (hub) {
            const kx::stWorkerSettings app = hub->GetWorkerSettings();
            list->patternKind = app.CameraFunc == 1 ? 0 : 4;
            list->position = app.CameraPosition;
            list->size = app.CameraSize;
        }
        m_snapshots = std::move(list);
    }
    return m_snapshots.get();
}

// ---------------------------------------------------------------- CRC check

void CSlaveTable::CheckCrc() {
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (m_slot == -1 || !r) return;
    CDataEx* hub = DataHub();
    const uint32_t expected = static_cast<uint32_t>(r->checkSum);
    // 0 means that the settings hold no checksum. The user is told so and no job is queued.
    if (expected == 0) {
        if (hub) hub->ShowMessage(hub->GetText(kTextNoChecksum), 0);
        return;
    }
    ICrcCheckView* view = GetConnectionEnvironment().crcCheckView;
    // Path and texts are copied now, since the job runs later on another thread and does not touch
    // the window. The view is captured as a bare pointer and has to live until the job has ended.
    const std::wstring path = m_nameText;
    const std::wstring title = hub ? hub->GetText(kTextCrcTitle) : std::wstring();
    const std::wstring failed = hub ? hub->GetText(kTextCrcFailed) : std::wstring();
    const std::wstring same = hub ? hub->GetText(kTextCrcSame) : std::wstring();
    const std::wstring differs = hub ? hub->GetText(kTextCrcDiffers) : std::wstring();
    // The job runs on the free-run thread; the view carries its window calls to the UI thread.
    QueueJob([view, expected, path, title, failed, same, differs] {
        if (view) view->BeginProgress(title);
        // If no checksum object is given out, the progress display opens and closes again without
        // a result.
        if (std::unique_ptr<Crc32c> crc = Crc32c::CreateIfEnabled()) {
            const uint32_t value = crc->ComputeFileChecksum(path, [view](uint32_t done, uint32_t total) {
                const stProgressStep step = CrcProgressOf(done, total);
                if (view) view->SetProgress(step.range, step.position);
                // A 1 from this callback asks the computation to stop, and 0 lets it go on.
                return view && view->IsCancelled() ? 1 : 0;
            });
            // A cancelled computation answers like a failed one.
            const bool ok = crc->GetStatus() == CrcStatus::Ok;
            if (view) view->ShowResult(!ok ? failed : value == expected ? same : differs);
        }
        if (view) view->EndProgress();
    });
}
