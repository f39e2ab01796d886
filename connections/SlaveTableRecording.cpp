// The free-run thread following the logger through a recording: the trigger, the end, the RAM
// transfer of loggers that record into their memory, the repeat, and the logger's remote lockout and
// remote start. The view owns the start and stop; this file only asks it and follows the run mode.
#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "commands/CommandGate.h"
#include "connections/ConnectionRules.h"
#include "connections/DualSampling.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/SlaveTableModels.h"
#include "connections/SlaveTableRules.h"
#include "core/hub/DataEx.h"
#include "core/hub/HubDefaults.h"
#include "core/records/FunctionParam.h"
#include "core/records/TimeRecords.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/CommandIds.h"

using namespace kx;

namespace {

constexpr int kTextLockoutEnd = 1719;

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The run modes of a group's loggers when their RAM transfer began (slot -> run mode). Written by
// one member's free-run thread, read by the UI thread afterwards: guarded, so the two never meet
// on a half-built map.
std::mutex g_ramSaveLock;
std::map<int, int>& RamSaveRunModes() {
    static std::map<int, int> modes;
    return modes;
}

int RepeatSettingOf(const stDeviceSetting& r) {
    return r.dualSampling == 2 ? r.dualTrigRepeat : r.trigRepeat;
}

}  // namespace

// ---------------------------------------------------------------- status word and commands

bool CSlaveTable::ReadStatusFlags(int& flags) {
    stFunctionParam out;
    if (CommandGate::Direct(*this, kCmdStatCond, nullptr, &out) != 1) return false;
    const std::wstring value = AnswerValue(L"X " + out.str1);
    if (value.empty() || value.find_first_not_of(L"-0123456789") != std::wstring::npos) return false;
    flags = ParseFirstValue(L"X " + value);
    if (flags != m_statusFlags.exchange(flags)) SetDeviceStatus(std::to_wstring(flags));
    return true;
}

bool CSlaveTable::RunRemoteCommand(int id) {
    if (GetFastTransState() == 2 || !m_dispatcher) return false;
    return m_dispatcher->FunctionCall(id, nullptr, nullptr) == 1;
}

int CSlaveTable::RemoteLockMask() {
    return IsKelmarPlus() ? 0x100 : 0x80;
}

int CSlaveTable::RemoteStartMask() {
    return IsKelmarPlus() ? 0x200 : 0x100;
}

bool CSlaveTable::WaitStatusBitsClear(int mask) {
    const int64_t end = NowMs() + m_statusWaitLimitMs;
    for (;;) {
        int flags = 0;
        if (ReadStatusFlags(flags) && (flags & mask) == 0) return true;
        if (NowMs() >= end) return false;
        SleepMs(100);
    }
}

// ---------------------------------------------------------------- the view's start and stop

bool CSlaveTable::RequestRecordingChange(int start) {
    if (m_syncWord.load() == 1) return false;
    const std::shared_ptr<stFreerunControl> control = m_control;
    const int noted = control ? control->state.load() : kFreerunRunning;
    // The view pauses this thread while it starts or stops: the pause answers at once.
    if (control) control->state = kFreerunPaused;
    int flags = 0;
    if (ReadStatusFlags(flags) && (flags & RemoteStartMask()) != 0) RunRemoteCommand(kCmdStatRstartCan);
    stRecordingRequest request;
    request.status = flags;
    const uintptr_t wParam = static_cast<uintptr_t>(start ? m_slot : m_slot + 0x10000);
    const int timeoutMs = m_longStartWord.load() == 1 ? kLongRecordingRequestMs : kRecordingRequestMs;
    intptr_t answer = 0;
    const bool sent =
        m_ownerView && m_ownerView->SendTimeout(
                           WM_APP_RECORDING, wParam, reinterpret_cast<intptr_t>(&request), timeoutMs, answer);
    if (control) {
        // Only the pause and resume of the view meanwhile are answered here; a leave or clear
        // request that came in during the wait stays for the loop.
        const int now = control->state.load();
        if (now == kFreerunPaused || now == kFreerunResumeRequest)
            control->state = sent ? kFreerunRunning : noted;
    }
    return sent;
}

void CSlaveTable::RequestRamSave(int slot) {
    int head = m_master ? m_master->FindChainHead(slot) : -1;
    if (head < 0) head = slot;
    CSlaveTable* headWindow = m_master ? m_master->GetSlaveTable(head) : nullptr;
    if (headWindow == nullptr && head == m_slot) headWindow = this;
    if (headWindow && headWindow->m_syncWord.load() == 1) return;
    IConnectionView* view = View();
    const int kind = view && view->CountTabsOfSlot(head) >= 2 ? 3 : 1;
    if (m_ownerView) m_ownerView->Post(WM_APP_RAM_TRANSFER_REQUEST, static_cast<uintptr_t>(kind), head);
}

void CSlaveTable::UpdateRamSaveState() {
    std::map<int, int> modes;
    {
        std::lock_guard<std::mutex> hold(g_ramSaveLock);
        modes.swap(RamSaveRunModes());
    }
    bool repeating = false;
    for (const auto& [slot, mode] : modes) {
        CSlaveTable* member = m_master ? m_master->GetSlaveTable(slot) : (slot == m_slot ? this : nullptr);
        if (member) member->SetSlaveRamSaveMode(2);
        if (mode == kRunRepeat) repeating = true;
    }
    if (!repeating) return;
    const int head = m_master ? m_master->FindChainHead(m_slot) : -1;
    CSlaveTable* headWindow = head >= 0 && m_master ? m_master->GetSlaveTable(head) : this;
    if (headWindow) headWindow->SetSlaveRunMode(kRunRepeat);
}

std::map<int, int> CSlaveTable::GetRamSaveRunModes() {
    std::lock_guard<std::mutex> hold(g_ramSaveLock);
    return RamSaveRunModes();
}

intptr_t CSlaveTable::OnUserRamSaveComprete(intptr_t wParam, intptr_t lParam) {
    const int first = static_cast<int>(wParam);
    const int second = static_cast<int>(lParam);
    LogViewDebug(FormatW(L"** CSlaveTable(%d)::OnUserRamSaveComprete()", first));
    IConnectionView* view = View();
    if (view && second != -1) {
        view->PushRamSaveEvent(first);
        view->PushRamSaveEvent(second);
    }
    if (view && first == -1) {
        int value = 0;
        // Bounded: a stack that never runs empty is the view's fault, not a reason to hang.
        for (int i = 0; i < 1000 && view->PopRamSaveEvent(value); ++i) {
            if (value == -1) break;
            view->DeleteTabOfSlot(value);
            int slot = -1;
            if (!view->PopRamSaveEvent(slot)) slot = -1;
            CSlaveTable* target = slot != -1 && m_master ? m_master->GetSlaveTable(slot) : this;
            if (target) target->UpdateRamSaveState();
        }
    }
    if (m_command) m_command->InitStatusEvents();
    return 0;
}

// ---------------------------------------------------------------- group queries

std::vector<CSlaveTable*> CSlaveTable::GroupMembers() {
    std::vector<CSlaveTable*> members;
    const int head = m_master ? m_master->FindChainHead(m_slot) : -1;
    IConnectionView* view = View();
    if (head < 0) {
        members.push_back(this);
        return members;
    }
    int current = head;
    for (int steps = 0; steps < kSlotCount && current >= 0; ++steps) {
        if (CSlaveTable* member = m_master->GetSlaveTable(current)) members.push_back(member);
        const int next = view ? view->FindLinkedSlot(current) : -1;
        if (next == head) break;
        current = next;
    }
    if (std::find(members.begin(), members.end(), this) == members.end()) members.push_back(this);
    return members;
}

int CSlaveTable::GetGroupState() {
    std::vector<int> modes;
    for (CSlaveTable* member : GroupMembers()) modes.push_back(member->GetSlaveRamSaveMode());
    return CombineGroupWords(modes, 1);
}

int CSlaveTable::GetGroupRepeat() {
    std::vector<int> words;
    for (CSlaveTable* member : GroupMembers()) {
        const stDeviceSetting* r = member->m_settings ? member->m_settings->GetRecord() : nullptr;
        words.push_back(r ? RepeatSettingOf(*r) : 0);
    }
    return CombineGroupWords(words, 2);
}

bool CSlaveTable::GroupCapturesToRam(int flag) {
    const std::vector<CSlaveTable*> members = GroupMembers();
    bool ram = false;
    for (CSlaveTable* member : members) ram = ram || member->SettingsCapture() == 2;
    if (!ram || flag != 1) return ram;
    const int head = m_master ? m_master->FindChainHead(m_slot) : -1;
    CSlaveTable* headWindow = head >= 0 && m_master ? m_master->GetSlaveTable(head) : this;
    const stDeviceSetting* r =
        headWindow && headWindow->m_settings ? headWindow->m_settings->GetRecord() : nullptr;
    return r && RepeatSettingOf(*r) == 2;
}

bool CSlaveTable::IsGroupStopMarked() {
    for (CSlaveTable* member : GroupMembers())
        if (member->m_stopMark == 1) return true;
    return false;
}

bool CSlaveTable::IsGroupRepeatOn() {
    for (CSlaveTable* member : GroupMembers())
        if (member->IsTriggerRepeatOn()) return true;
    return false;
}

// ---------------------------------------------------------------- the phases

void CSlaveTable::SetTriggerTimeNow() {
    stSystemTime now = GetLocalTimeNow();
    now.milliseconds = 0;
    stFileTime time;
    SystemTimeToFileTimeKx(now, time);
    stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (r) r->timeValue = static_cast<int64_t>(time.value);
    if (ITmpFileCtrl* main = GetTmpFileCtrl(0)) main->SetTriggerTime(static_cast<int64_t>(time.value));
}

void CSlaveTableCimra::SetTriggerTimeNow() {
    if (GetSlaveCommand()) GetSlaveCommand()->UpdateRecordingTimes();
    const stDeviceSetting* r = GetSettingParam() ? GetSettingParam()->GetRecord() : nullptr;
    if (ITmpFileCtrl* main = GetTmpFileCtrl(0); main && r) main->SetTriggerTime(r->timeValue);
}

int CSlaveTable::FreerunThreadDevicePhase2Armed() {
    m_runningRecordCounter = 0;
    ITmpFileCtrl* main = GetTmpFileCtrl(0);
    if (!main || !main->HasTmpFile() || main->TriggerFlag() != 1) return 0;
    main->MarkArmed();
    LogViewDebug(
        FormatW(L"** Waiting for a trigger CSlaveTable(%d)::FreerunThreadDevicePhase2Armed()", m_slot));
    SetTriggerTimeNow();
    SetSlaveRunMode(kRunRecording);
    return 1;
}

int CSlaveTable::FreerunThreadDevicePhase2Recording() {
    IConnectionView* view = View();
    ITmpFileCtrl* main = GetTmpFileCtrl(0);
    if ((view && view->IsConversionDialogOpen()) || !main || !main->HasTmpFile()) return 0;
    if (main->TriggerFlag() == 1) {
        main->MarkArmed();
        return 1;
    }
    if (IsGroupStopMarked()) return 1;
    LogViewDebug(FormatW(L"** Stop recording CSlaveTable(%d)::FreerunThreadDevicePhase2Recording()", m_slot));
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (r && r->dualSampling == 2 && r->dualTrigRepeat == 2) {
        CDualSampling* dual = GetDualSampling();
        if (dual && dual->IsActive()) {
            SetSlaveRunMode(kRunRepeat);
            return 1;
        }
    }
    const bool sent = RequestRecordingChange(0);
    SetSlaveRunMode(kRunFreeRun);
    if (!sent) return 0;
    if (IsGroupRepeatOn()) {
        const int head = m_master ? m_master->FindChainHead(m_slot) : -1;
        CSlaveTable* headWindow =
            head >= 0 && head != m_slot && m_master ? m_master->GetSlaveTable(head) : nullptr;
        if (headWindow && headWindow->m_command) {
            const int status = headWindow->m_command->ReadConditionStatus();
            if (status > 0 && (status & 1) != 0) headWindow->m_command->StopMeasurement(3000);
        }
        SetSlaveRunMode(kRunRepeat);
    } else if (GroupCapturesToRam(0)) {
        RequestRamSave(m_slot);
    }
    return 1;
}

int CSlaveTable::FreerunThreadDevicePhase2RamSave() {
    if (m_syncWord.load() != 0) return 1;
    if (!IsGroupRepeatOn() || GetGroupState() != 1) return 0;
    LogViewDebug(
        FormatW(L"** RAM transfer execution CSlaveTable(%d)::FreerunThreadDevicePhase2RamSave()", m_slot));
    const std::vector<CSlaveTable*> members = GroupMembers();
    {
        std::lock_guard<std::mutex> hold(g_ramSaveLock);
        std::map<int, int>& modes = RamSaveRunModes();
        modes.clear();
        for (CSlaveTable* member : members) modes[member->m_slot] = member->GetSlaveRunMode();
    }
    for (CSlaveTable* member : members) member->SetSlaveRunMode(kRunFreeRun);
    RequestRamSave(m_slot);
    return 1;
}

bool CSlaveTable::HasRepeatTime() const {
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    return r && r->trigRepeatTime != 0;
}

int CSlaveTable::RepeatStep(int waitBits) {
    int flags = 0;
    if (ReadStatusFlags(flags) && HasRepeatTime()) {
        const bool both = (flags & 0x5) == 0x5;
        if ((flags & waitBits) != 0 && !both) return 0;
        if (both)
            LogViewDebug(
                FormatW(L"If the repeat time is shorter than the recording stop, wait for the repeat to be "
                        L"canceled.(stat=%d)",
                        flags));
    }
    LogViewDebug(
        FormatW(L"** Waiting for repeat CSlaveTable(%d)::FreerunThreadDevicePhase2Repeat()", m_slot));
    SetSlaveRunMode(kRunFreeRun);
    RequestRecordingChange(1);
    return 1;
}

int CSlaveTable::FreerunThreadDevicePhase2Repeat() {
    return RepeatStep(0x11);
}

void CSlaveTable::EnterRepeat() {
    SetSlaveRunMode(kRunRepeat);
}

int CSlaveTableHovra::FreerunThreadDevicePhase2Armed() {
    int flags = 0;
    if (ReadStatusFlags(flags)) {
        if (m_stopMark == 1) return 0;
        if ((flags & 0x15) == 0) {
            RequestRecordingChange(0);
            SetSlaveRunMode(kRunFreeRun);
            if (SettingsCapture() == 2 && OwnerView())
                OwnerView()->Post(WM_APP_RAM_TRANSFER_REQUEST, 1, GetSlot());
            return 0;
        }
    }
    return CSlaveTable::FreerunThreadDevicePhase2Armed();
}

int CSlaveTableHovra::FreerunThreadDevicePhase2Repeat() {
    int flags = 0;
    const stDeviceSetting* r = GetSettingParam() ? GetSettingParam()->GetRecord() : nullptr;
    if (ReadStatusFlags(flags) && r && r->trigSource[1].source == 7 && HasRepeatTime() &&
        (flags & 0xF) == 0) {
        SetSlaveRunMode(kRunFreeRun);
        return 0;
    }
    SetSlaveRunMode(kRunFreeRun);
    const int head = GetMasterTable() ? GetMasterTable()->FindChainHead(GetSlot()) : -1;
    if ((head < 0 || head == GetSlot()) && GetSyncWord() != 1 && OwnerView()) {
        stFreerunControl* control = GetFreerunControl();
        if (control) control->state = kFreerunPaused;
        int32_t block[2] = {0, GetSyncWord()};
        OwnerView()->Send(
            WM_APP_RECORDING, static_cast<uintptr_t>(GetSlot()), reinterpret_cast<intptr_t>(block));
        if (control && control->state.load() == kFreerunPaused) control->state = kFreerunRunning;
    }
    return 1;
}

int CSlaveTableIstel::FreerunThreadDevicePhase2Repeat() {
    return RepeatStep(0x10);
}

void CSlaveTableLumsar::SetTriggerRepeatForRecording(int flag) {
    stDeviceSetting* r = GetSettingParam() ? GetSettingParam()->GetRecord() : nullptr;
    if (!r) return;
    const int noted = RepeatSettingOf(*r);
    stFunctionParam in;
    in.form = 2;
    if (flag == 0) {
        in.code = 1;
        FunctionCall(kCmdTrigRep, &in, nullptr, 1);
    } else if (flag == 1 && noted == 2) {
        in.code = 2;
        FunctionCall(kCmdTrigRep, &in, nullptr, 1);
    }
    r->trigRepeat = noted;
}

// ---------------------------------------------------------------- remote lockout and remote start

int CSlaveTable::CancelRemoteLockRequest() {
    RunRemoteCommand(kCmdStatRlockCan);
    if (m_control) m_control->SetPhase(1);
    return 1;
}

int CSlaveTable::StartRemoteLock() {
    IConnectionView* view = View();
    const bool busy = m_runMode.load() != kRunFreeRun || (view && view->IsAmpViewerShownFor(m_slot)) ||
                      (view && view->IsCommandMenuOpen() && view->GetSelectedSlot() == m_slot);
    if (busy) {
        RunRemoteCommand(kCmdStatRlockCan);
        WaitStatusBitsClear(RemoteLockMask());
        if (m_control) m_control->SetPhase(0);
        return 0;
    }
    if (!RunRemoteCommand(kCmdStatRlockStart)) {
        if (m_control) m_control->SetPhase(0);
        return 0;
    }
    m_remoteLockout = 1;
    if (m_control) m_control->SetPhase(11);
    if (view) view->RedrawAllWindows();
    return 1;
}

int CSlaveTable::WaitRemoteLockRelease() {
    RunQueuedCommands(100);
    int flags = 0;
    if (!ReadStatusFlags(flags)) return 0;
    if (IsRemoteLockReleased(flags) && m_control) m_control->SetPhase(12);
    return 1;
}

int CSlaveTable::StopRemoteLock() {
    const bool stopped = RunRemoteCommand(kCmdStatRlockStop);
    if (!stopped && m_control) m_control->SetPhase(0);
    // The view hears of the end even when the stop failed; it frees the record.
    auto record = std::make_unique<stRemoteLockEnd>();
    record->slot = m_slot;
    record->window = this;
    if (CDataEx* hub = DataHub()) record->text = hub->GetText(kTextLockoutEnd);
    if (m_ownerView &&
        m_ownerView->Post(
            WM_APP_RUN_MODE, static_cast<uintptr_t>(m_slot), reinterpret_cast<intptr_t>(record.get())))
        record.release();
    if (m_control) m_control->SetPhase(13);
    return stopped ? 1 : 0;
}

intptr_t CSlaveTable::OnRemoteLockEnd(uintptr_t wParam) {
    // The auto-copy of dual sampling goes back on; only the newer Kelmar has it.
    if (m_command && IsKelmarPlus()) m_command->PutDualsAutoCopy(1);
    IConnectionView* view = View();
    if (view) view->RedrawAllWindows();
    m_remoteLockout = 0;
    if (m_control) m_control->SetPhase(0);
    if (view) view->RefreshSlotTab(m_slot);
    return static_cast<intptr_t>(wParam);
}

int CSlaveTable::HandleRemoteStart() {
    if (m_remoteLockout.load() == 1) {
        RunRemoteCommand(kCmdStatRstartCan);
        // Back to the data reads: a phase left at 20 would cancel again on every pass.
        if (m_control) m_control->SetPhase(1);
        return 1;
    }
    IConnectionView* view = View();
    if (view && view->IsAmpViewerShownFor(m_slot)) {
        RunRemoteCommand(kCmdStatRstartCan);
        WaitStatusBitsClear(RemoteStartMask());
        if (m_control) m_control->SetPhase(0);
        return 0;
    }
    const int mode = m_runMode.load();
    auto record = std::make_unique<stRemoteStartRecord>();
    record->recording = (mode >= kRunArmed && mode <= kRunTimer) || GetFastTransState() == 2 ? 1 : 0;
    record->slot = m_slot;
    record->window = this;
    m_remoteStartPosted = 1;
    if (record->recording) {
        m_remoteStartDirection = 1;
        RunRemoteCommand(kCmdStatRstartStop);
        if (m_control) m_control->SetPhase(22);
    } else {
        m_remoteStartDirection = 0;
        RunRemoteCommand(kCmdStatRstartStart);
        if (m_control) m_control->SetPhase(21);
    }
    if (m_ownerView &&
        m_ownerView->Post(
            WM_APP_REMOTE_START, static_cast<uintptr_t>(m_slot), reinterpret_cast<intptr_t>(record.get())))
        record.release();
    return 1;
}

int CSlaveTable::FinishRemoteStart() {
    WaitStatusBitsClear(RemoteStartMask());
    if (m_control) m_control->SetPhase(0);
    return 1;
}
