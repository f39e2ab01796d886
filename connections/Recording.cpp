/*
 * Starts and stops recording for a slot together with the slots chained to it. A start runs
 * through RecordingStart, StartGroup and RecordingSyncStart, which prepares the whole group before
 * it starts the first member; a stop runs through RecordingStop and StopGroupMembers. Device steps
 * go through CRecordingCommands, where in several methods a command layer's answer of 0 or more
 * replaces the generic function call. Failures are kept in m_error, with a more exact text where
 * there is one, until ShowRecordingError has shown them.
 */
#include "connections/Recording.h"
#include "vocabulary/CommandIds.h"

#include <chrono>
#include <thread>

#include "commands/SlaveCommand.h"
#include "connections/CommandLayer.h"
#include "connections/ConnectionModels.h"
#include "connections/ConnectionRules.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/records/FunctionParam.h"
#include "core/records/TimeRecords.h"
#include "core/values/NumberText.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"

using namespace kx;

namespace {

// PrepareTrigRepeatTime writes this to the logger in place of its repeat time. A time read back
// with this value is therefore the mark itself and is not stored in the settings.
constexpr int kRepeatTimeMark = 36000000;

// Why a start failed where its code alone does not say it.
constexpr int kTextNoPcFolder = 1118;             // the recording file has no PC folder
constexpr int kTextRecordingFileNotMade = 1119;   // its name or folder could not be made
constexpr int kTextRecordingFileNotBegun = 1154;  // the file did not open

// Null if the window, its settings or the record is missing, so one test by the caller covers all
// three.
stDeviceSetting* RecordOf(CSlaveTable* window) {
    CSettingParam* settings = window ? window->GetSettingParam() : nullptr;
    return settings ? settings->GetRecord() : nullptr;
}

// A range test: it relies on the mode values from kRunArmed to kRunTimer lying together, so a mode
// inserted between them would count as recording.
bool IsRecordingMode(int mode) {
    return mode >= kRunArmed && mode <= kRunTimer;
}

// Local time in 100 ns units since 1601, cut to whole seconds: the clock of the recording time stamps,
// which the data file's header shows as the start and stop time.
int64_t NowFileTimeSeconds() {
    const int64_t now = static_cast<int64_t>(LocalFileTimeNow().value);
    // One second is 10000000 units, so 25000000 becomes 20000000.
    return now - now % 10000000LL;
}

// The UI text of an error code; 0 for the codes that have none.
int ErrorText(int code) {
    switch (code) {
        case 1:
            return 1112;
        case 2:
            return kTextRecordingFileNotMade;
        case 3:
            return 1115;
        case 5:
            return kTextRecordingFileNotBegun;
        case 6:
            return 1116;
        case 8:
            return 1113;
        case 9:
            return 1114;
        case 10:
            return 1796;
        case 11:
            return 1132;
        // Code 7, set by the stop paths, ends here, so ShowRecordingError shows nothing for it.
        default:
            return 0;
    }
}

}  // namespace

// ---- the base forms of the recording commands

namespace kx {

// The window's command layer gives the model's form where it has one (answer -1: none).
int CRecordingCommands::StartCheck(CSlaveTable& window, int which) {
    ISlaveCommandLayer* layer = window.GetSlaveCommand();
    const int answer = layer ? layer->RecordingStartCheck(which) : -1;
    // A check that no layer answers counts as passed; only an answer of 0 refuses the start.
    return answer >= 0 ? answer : 1;
}

// The return value tells whether the question was answered, and value holds the answer. A layer's
// answer of 0 gives false at once, without trying the function call.
bool CRecordingCommands::QuerySyncMaster(CSlaveTable& window, int& value) {
    if (ISlaveCommandLayer* layer = window.GetSlaveCommand()) {
        const int answer = layer->GetSyncMaster(value);
        if (answer >= 0) return answer != 0;
    }
    stFunctionParam in;
    stFunctionParam out;
    in.form = 3;
    if (!window.FunctionCall(kCmdSyncMas, &in, &out, 0)) return false;
    value = out.code;
    return true;
}

int CRecordingCommands::SyncReady(CSlaveTable& window, int& failed) {
    if (ISlaveCommandLayer* layer = window.GetSlaveCommand()) {
        const stDeviceSetting* r = RecordOf(&window);
        const int answer = layer->SyncReady(failed, r && r->dualSampling == 2 ? 1 : 0);
        if (answer >= 0) return answer;
    }
    stFunctionParam out;
    // A call that succeeds is not enough: the reply must also contain OK. Otherwise failed is set,
    // which makes RecordingSyncStart stop the whole group.
    if (!window.FunctionCall(kCmdSyncReady, nullptr, &out, 0) || out.str1.find(L"OK") == std::wstring::npos) {
        failed = 1;
        return 0;
    }
    return 1;
}

int CRecordingCommands::SyncStart(CSlaveTable& window, int& failed) {
    if (ISlaveCommandLayer* layer = window.GetSlaveCommand()) {
        const int answer = layer->SyncStart(failed);
        if (answer >= 0) return answer;
    }
    if (!window.FunctionCall(kCmdSyncStart, nullptr, nullptr, 0)) {
        failed = 1;
        return 0;
    }
    // Reached only when the generic call did the start. The window is marked as armed here, so
    // IsRecordingMode holds for it from now on and a stop will not pass it over.
    window.SetSlaveRunMode(kRunArmed);
    return 1;
}

int CRecordingCommands::SyncStop(CSlaveTable& window) {
    // The program's stop: no repeat check, no worker context, not forced.
    if (ISlaveCommandLayer* layer = window.GetSlaveCommand()) {
        const int answer = layer->SyncStop(0, 0, 0);
        if (answer >= 0) return answer;
    }
    return window.FunctionCall(kCmdSyncStop, nullptr, nullptr, 0) ? 1 : 0;
}

// Both times start equal, so the recording has no length until the stop time is moved on, as
// UpdateRecordingTimes does.
void CRecordingCommands::StampRecordStartTime(CSlaveTable& window) {
    if (stDeviceSetting* r = RecordOf(&window)) r->startTime = r->stopTime = NowFileTimeSeconds();
}

int CRecordingCommands::UpdateRecordingTimes(CSlaveTable& window) {
    stDeviceSetting* r = RecordOf(&window);
    if (!r) return 0;
    r->stopTime = NowFileTimeSeconds();
    return 1;
}

int CRecordingCommands::IsRecordingStop(CSlaveTable& window, int context) {
    if (ISlaveCommandLayer* layer = window.GetSlaveCommand()) {
        const int answer = layer->ConfirmRecordingStop(context);
        if (answer >= 0) return answer;
    }
    // Without an answer from the layer the logger is asked up to ten times, 100 ms apart, so the
    // caller can be held for about a second plus the time of the calls. A failed call ends the
    // wait with 0, the same result as a logger that never stopped.
    for (int i = 0; i < 10; ++i) {
        stFunctionParam out;
        if (!window.FunctionCall(kCmdStatCond, nullptr, &out, 0)) return 0;
        const int status = ParseFirstValue(L"X " + AnswerValue(L"X " + out.str1));
        // Bit 0 stands for a recording still running: status 6 ends the wait with 1, status 5
        // leads to another try.
        if ((status & 1) == 0) return 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}

// There is no generic form of this question. Without a layer, or with an answer of 0 or less, it
// returns false and PrepareMemberStart leaves memoryNext as it was.
bool CRecordingCommands::ReadMemoryNext(CSlaveTable& window, int& number) {
    ISlaveCommandLayer* layer = window.GetSlaveCommand();
    return layer && layer->GetMemoryNext(number) > 0;
}

// Needs a CCommandLayer that holds a command; with another kind of layer nothing is sent and the
// result is 0.
int CRecordingCommands::PutTrigRepeatOn(CSlaveTable& window) {
    auto* layer = dynamic_cast<CCommandLayer*>(window.GetSlaveCommand());
    return layer && layer->Command() ? layer->Command()->PutTrigRepeatTime(2, 0) : 0;
}

bool CRecordingCommands::HasRepeatTime(CSlaveTable& window) {
    const CSettingParam* settings = window.GetSettingParam();
    return settings && settings->HasLongRepeat();
}

}  // namespace kx

// ---- CRecording

std::atomic<int> CRecording::s_pauseCount{0};

// The table is used without a test and must be set. The view is tested for null before use, but
// StartGroup cannot start anything without one.
CRecording::CRecording(IRecordingView* view, CMasterTable* table, CRecordingCommands* commands)
    : m_view(view), m_table(table), m_commands(commands) {}

void CRecording::Log(const std::wstring& text) {
    if (m_view) m_view->AddDebugLog(text);
}

CSlaveCommand* CRecording::CommandOf(CSlaveTable* window) const {
    auto* layer = window ? dynamic_cast<CCommandLayer*>(window->GetSlaveCommand()) : nullptr;
    return layer ? layer->Command() : nullptr;
}

// Follows the view's links from the head onwards, so the head comes first. A head out of range
// gives an empty list, and without a view the list holds just the head.
std::vector<int> CRecording::Members(int head) const {
    std::vector<int> members;
    if (head < 0 || head >= kSlotCount) return members;
    members.push_back(head);
    IConnectionView* view = m_table->View();
    int current = head;
    // The step limit ends the walk even if the links form a ring that does not pass through the
    // head, such as 2, 3, 4, 3.
    for (int steps = 0; steps < kSlotCount && view; ++steps) {
        const int next = view->FindLinkedSlot(current);
        if (next < 0 || next >= kSlotCount || next == head) break;
        members.push_back(next);
        current = next;
    }
    return members;
}

// Gives the group in the opposite order, by following the chain links of the slots back from the
// last member. For a group 2, 5, 7 whose links lead from 7 to 5 to 2, the result is 7, 5, 2. It
// depends on the view's forward links and the table's chain links describing the same chain.
std::vector<int> CRecording::MembersFromLast(int head) const {
    const std::vector<int> members = Members(head);
    std::vector<int> walk;
    if (members.empty()) return walk;
    int current = members.back();
    for (int steps = 0; steps <= kSlotCount; ++steps) {
        // Added before its link is tested, so the head, whose link ends the walk, is in the list
        // too.
        walk.push_back(current);
        const int link = m_table->GetSlot(current).chainLink;
        if (link == kChainHead || link < 0 || link >= kSlotCount) break;
        current = link;
    }
    return walk;
}

// One member with trigger repeat on makes the whole group count as repeating (2); otherwise the
// result is 1.
int CRecording::GroupRepeat(int head) const {
    for (int member : Members(head)) {
        CSlaveTable* window = m_table->GetSlaveTable(member);
        if (window && window->IsTriggerRepeatOn()) return 2;
    }
    return 1;
}

// Undoes the tab state 2 that members nearer the head received when they were prepared. The tab of
// the slot itself and those further from the head are not touched.
void CRecording::ResetTabsTowardsHead(int slot) {
    if (!m_view) return;
    int current = m_table->GetSlot(slot).chainLink;
    for (int steps = 0; steps < kSlotCount && current >= 0 && current < kSlotCount; ++steps) {
        m_view->SetTabRecordingState(current, 0);
        current = m_table->GetSlot(current).chainLink;
    }
    // The head itself (its chain link is the head mark).
    const int head = m_table->FindChainHead(slot);
    if (head >= 0 && head != slot) m_view->SetTabRecordingState(head, 0);
}

int CRecording::ErrorTextId() const {
    // A reason text holds only as long as m_error is still the code it was set for. If text 1118
    // was set for code 2 and the code then becomes 7, the text is ignored and ErrorText(7) gives
    // 0.
    return m_reasonText != 0 && m_reasonFor == m_error ? m_reasonText : ErrorText(m_error);
}

// Stores the code next to the text so that ErrorTextId can tell when the text is out of date. With
// a text of 0 the choice is left to ErrorText.
void CRecording::SetStartError(int code, int text, const std::wstring& detail) {
    SetErrorCode(code);
    m_reasonText = text;
    m_reasonFor = code;
    m_reasonDetail = detail;
}

// While m_remoteStartPosted is 1, or if the code has no text, nothing is shown and the code stays
// set. A code is cleared here only once it has been shown, so that it is not reported again by a
// later failure.
void CRecording::ShowRecordingError(CDataEx* hub, CSlaveTable* window) {
    if (window && window->m_remoteStartPosted == 1) return;
    const int text = ErrorTextId();
    if (text == 0) return;
    // The log keeps the reason with what it concerns; the box names the reason.
    std::wstring line = FormatW(L"** CRecording error %d: ", m_error) + (hub ? hub->GetText(text) : L"");
    if (!m_reasonDetail.empty()) line += L" (" + m_reasonDetail + L")";
    Log(line);
    if (hub) hub->LogEvent(0, L"CRecording", line, 4);
    if (m_view) m_view->ShowText(text);
    SetErrorCode(0);
}

int CRecording::GetSelectedRecordState(int window) {
    const int slot = m_view ? m_view->SelectedSlot(window) : -1;
    CSlaveTable* table = slot >= 0 ? m_table->GetSlaveTable(slot) : nullptr;
    return table ? table->GetSlaveRunMode() : 0;
}

// The run mode decides what the button does: recording modes stop, replay and free run start, and
// other modes do nothing. The result is 1 only if the start or stop returned true.
int CRecording::StartStopButton() {
    const int slot = m_view ? m_view->SelectedSlot(-1) : -1;
    CSlaveTable* window = slot >= 0 ? m_table->GetSlaveTable(slot) : nullptr;
    if (!window) return 0;
    if (window->GetFastTransState() == 2) {
        m_view->ToggleTransferDialog(slot);
        return 0;
    }
    const int mode = window->GetSlaveRunMode();
    if (IsRecordingMode(mode)) return RecordingStop(slot, 0, 0) ? 1 : 0;
    // A replay is sent to RecordingStart as well, because StartGroup handles certain tab states
    // before it looks at the run mode.
    if (mode == kRunPcFileReplay || mode == kRunDeviceReplay) return RecordingStart(slot, 0, 0) ? 1 : 0;
    if (mode == kRunFreeRun) {
        // While some group is recording, a group whose head has trigger repeat on is not started
        // if one of its members has captureDrive 2; the user gets text 1677 instead.
        bool ramGroup = false;
        if (m_table->IsAnyGroupRecording()) {
            const int head = m_table->FindChainHead(slot);
            CSlaveTable* headWindow = m_table->GetSlaveTable(head);
            if (headWindow && headWindow->IsTriggerRepeatOn()) {
                for (int member : Members(head)) {
                    const stDeviceSetting* r = RecordOf(m_table->GetSlaveTable(member));
                    if (r && r->captureDrive == 2) ramGroup = true;
                }
            }
        }
        if (ramGroup) {
            m_view->ShowText(1677);
            return 0;
        }
        return RecordingStart(slot, 0, 0) ? 1 : 0;
    }
    return 0;
}

// Common end of a refused start: it stops the measurement of this one slot, puts its window back
// to free run, reports the error and returns false for the caller to pass on.
bool CRecording::Abort(int slot, int remote, bool dual) {
    // A start refused before any member had a code of its own: the logger was not ready for it.
    if (m_error == 0) SetStartError(6);
    if (m_view) m_view->ShowWaitMessage();
    CSlaveTable* window = m_table->GetSlaveTable(slot);
    if (slot >= 0) m_table->ExecSupportedCommand(slot, kCmdMeasStop);
    if (window) {
        window->SetSlaveRunMode(kRunFreeRun);
        // Must come before ShowRecordingError, which stays silent while this flag is 1. A remote
        // or dual sampling start keeps the flag as it is.
        if (!remote && !dual) window->m_remoteStartPosted = 0;
    }
    ShowRecordingError(m_table->GetDataHub(), window);
    if (m_view) m_view->CloseWaitMessage();
    return false;
}

// A single logger, or a group whose head has no long repeat time, may start at once. Otherwise the
// user must agree to text 1676, and trigger repeat is then written to the head with a time of 0. A
// refusal is not an error: StartGroup ends without an abort.
bool CRecording::CanStartGroup(int slot) {
    const int head = m_table->FindChainHead(slot);
    CSlaveTable* headWindow = head >= 0 ? m_table->GetSlaveTable(head) : nullptr;
    if (!headWindow || !RecordOf(headWindow)) return false;
    if (Members(head).size() == 1) return true;
    if (!Commands().HasRepeatTime(*headWindow)) return true;
    if (m_view && !m_view->AskOkCancel(1676)) return false;
    if (!headWindow->GetSlaveCommand()) return false;
    Commands().PutTrigRepeatOn(*headWindow);
    return true;
}

// Saves the logger's repeat time in the settings record, then overwrites it on the logger with
// kRepeatTimeMark. This is done only for models that use the mark, with trigRepeat 2, without dual
// sampling and with capture medium 2; other windows are left alone.
void CRecording::PrepareTrigRepeatTime(CSlaveTable& window) {
    stDeviceSetting* r = RecordOf(&window);
    CSlaveCommand* command = CommandOf(&window);
    if (!r || !command || !ConnectionModelRowOf(window.GetModelId()).marksRamRepeatTime ||
        r->dualSampling == 2 || r->trigRepeat != 2)
        return;
    int drive = 0;
    command->GetCaptureMedium(drive, 1);
    if (drive != 2) return;
    // A failed call and a time of -1 both count as not read. If the mark from an earlier start is
    // still on the logger, the read succeeds but the time already in the record is kept.
    auto readTime = [&](int& repeat, int64_t& time) {
        if (!command->GetTrigRepeatTime(repeat, time, 1) || time == -1) return false;
        if (static_cast<int32_t>(time) != kRepeatTimeMark) r->trigRepeatTime = time;
        return true;
    };
    int repeat = 0;
    int64_t time = 0;
    // Turns the version into a whole number for comparison, 1.51 into 151. Adding 0.5 rounds it,
    // because a decimal fraction times 100 can come out just below the whole number.
    const int version = static_cast<int>(ReadReal(r->versionMain) * 100.0 + 0.5);
    // Versions below 152 get up to three tries to read the time, and their measurement is stopped
    // before the new time is written. If the repeat read is not 2, the logger is left unchanged.
    if (version < 152) {
        bool read = false;
        for (int i = 0; i < 3 && !read; ++i) {
            read = readTime(repeat, time);
            if (!read) std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        if (repeat != 2) return;
        if (m_view) m_view->ShowWaitMessage();
        m_table->ExecSupportedCommand(window.GetSlot(), kCmdMeasStop);
        if (!Commands().IsRecordingStop(window, 0))
            Log(L"Recording does not stop with FunctionCall (SlaveHandle, MEAS_STOP) !!");
        if (m_view) m_view->CloseWaitMessage();
    } else {
        readTime(repeat, time);
    }
    command->PutTrigRepeatTime(repeat, kRepeatTimeMark);
    int backRepeat = 0;
    int64_t back = 0;
    // Reads the time back to see whether the logger took it. A mismatch is only logged, and the
    // start goes on.
    if (!command->GetTrigRepeatTime(backRepeat, back, 1) || back != kRepeatTimeMark)
        Log(FormatW(L"The device is not accepting PutTrigRepeatTime (%d, %d)!!", repeat, kRepeatTimeMark));
}

// Checks what both kinds of start need, then chooses by the slot's own record: dualSampling 2
// takes the dual sampling form, which shares StartGroup with the ordinary one.
bool CRecording::RecordingStart(int slot, int signal, int remote) {
    Log(L"RecordingStart In");
    CSlaveTable* window = slot >= 0 ? m_table->GetSlaveTable(slot) : nullptr;
    if (!window || !RecordOf(window) || !window->GetSlaveCommand()) return Abort(slot, remote, false);
    if (RecordOf(window)->dualSampling == 2) return DualSamplingRecordingStart(slot, signal, remote);
    return StartGroup(slot, signal, remote, false);
}

bool CRecording::DualSamplingRecordingStart(int slot, int signal, int remote) {
    return StartGroup(slot, signal, remote, true);
}

// A result of true means that nothing failed, not that a recording is running: a cancelled
// question or a logger that is already recording also gives true.
bool CRecording::StartGroup(int slot, int signal, int remote, bool dual) {
    CSlaveTable* window = m_table->GetSlaveTable(slot);
    if (!window) return Abort(slot, remote, dual);
    Log(FormatW(dual ? L"[event]\u3000DualSamplingRecordingStart(SlaveHandle=%d,IsSignal=%d)"
                     : L"[event] RecordingStart(SlaveHandle=%d,IsSignal=%d)",
                slot,
                signal));
    int tab = 0, state = 0, dataBlock = 0;
    if (!m_view || !m_view->FindRecordingTab(slot, signal == 1, tab, state, dataBlock)) return false;
    // In these tab states no logger is started here. The owner gets a posted message with the tab
    // and carries on from there; the last argument is 3 if dataBlock is 1, otherwise 0. State 10
    // keeps its data block.
    if (state == 5 || state == 6 || state == 9 || state == 10) {
        if (dataBlock == 1 && state != 10) m_view->FreeTabDataBlock(tab);
        if (m_table->Owner())
            m_table->Owner()->Post(
                WM_APP_FILE_RECORDING_START, static_cast<uintptr_t>(tab), dataBlock == 1 ? 3 : 0);
        return true;
    }
    window->m_stopMark = 0;
    const int mode = window->GetSlaveRunMode();
    // A logger already recording is not started twice (and never sent MEAS_STOP by an abort).
    if (IsRecordingMode(mode)) return true;
    if (mode != kRunFreeRun && mode != kRunPcFileReplay) return Abort(slot, remote, dual);
    if (mode == kRunPcFileReplay) return true;
    if (!CanStartGroup(slot)) return true;
    // Only a start without a signal asks the user. It also sets m_runModeHold, which a stop
    // without a signal clears again.
    if (!signal) {
        if (m_view->AskBeforeStartStop() && !m_view->AskOkCancel(1166)) return true;
        window->m_runModeHold = 1;
    }
    // Tested a second time because the mode can have changed while a question was open.
    if (IsRecordingMode(window->GetSlaveRunMode()) || window->GetFastTransState() == 2) return true;
    const stDeviceSetting& record = *RecordOf(window);
    // With captureMode and pcAutoRecord both 1 an ordinary start is dropped. The user is told so
    // unless the start was remote.
    if (!dual && record.captureMode == 1 && record.pcAutoRecord == 1) {
        if (!remote) m_view->ShowText(1961);
        return true;
    }
    window->SetTriggerRepeatForRecording(0);
    const int head = m_table->FindChainHead(slot);
    for (int member : Members(head))
        if (CSlaveTable* w = m_table->GetSlaveTable(member)) PrepareTrigRepeatTime(*w);
    Log(FormatW(L"** CRecording::RecordingStart(Slave=%d, Signal=%d)", slot, signal));
    // Worked out once for the group, so a single repeating member affects the RAM save mode of all
    // of them.
    const int repeat = GroupRepeat(head);
    // Checks the members from the last to the head before any of them is started. One that is
    // missing or busy aborts the start of the whole group.
    for (int member : MembersFromLast(head)) {
        CSlaveTable* w = m_table->GetSlaveTable(member);
        const int memberMode = w ? w->GetSlaveRunMode() : 0;
        if (!w || (memberMode != kRunFreeRun && memberMode != kRunPcFileReplay) || !RecordOf(w) ||
            !w->GetSlaveCommand())
            return Abort(slot, remote, dual);
        w->m_stopMark = 0;
        if (dual)
            w->SetSlaveRamSaveMode(0);
        else if (repeat == 2)
            w->SetSlaveRamSaveMode(RecordOf(w)->captureDrive == 2 ? 1 : 0);
    }
    if (!RecordingSyncStart(head, signal, remote)) return Abort(slot, remote, dual);
    return true;
}

// Works in two passes over the same member list, head first: all members are prepared, then all
// are started. A member that cannot be prepared therefore ends the attempt before SyncStart has
// been called for any of them.
bool CRecording::RecordingSyncStart(int slot, int signal, int remote) {
    Log(FormatW(L"[event]\u3000RecordingSyncStart(SlaveHandle=%d,IsSignal=%d)", slot, signal));
    const int head = m_table->FindChainHead(slot);
    if (head < 0) {
        SetStartError(6);
        return false;
    }
    // If the start came by signal and the head answers that its sync master value is 1, nothing is
    // sent and the start counts as done.
    if (signal == 1) {
        CSlaveTable* headWindow = m_table->GetSlaveTable(head);
        int master = 0;
        if (headWindow && Commands().QuerySyncMaster(*headWindow, master) && master == 1) return true;
    }
    int failed = 0;
    bool ok = true;
    const std::vector<int> members = Members(head);
    for (int member : members) {
        if (!PrepareMemberStart(member, failed, remote, signal)) {
            ok = false;
            break;
        }
    }
    if (ok) {
        for (int member : members) {
            CSlaveTable* w = m_table->GetSlaveTable(member);
            if (!w || !w->GetSlaveCommand()) {
                SetStartError(6);
                failed = 1;
                ok = false;
                break;
            }
            if (!Commands().SyncStart(*w, failed)) {
                SetStartError(6);
                ok = false;
                break;
            }
        }
    }
    if (ok) return true;
    // Set by the failures after which the group has to be stopped again. For the others, such as a
    // refused start check 1, the caller's abort is enough.
    if (failed) {
        Log(L"!!!! An error was detected during recording, so recording will stop. !!!!");
        // The stop's own codes must not hide why the start failed.
        const int code = m_error, text = ErrorTextId();
        const std::wstring detail = m_reasonDetail;
        // Signal 1 keeps this stop from asking the user or requesting a RAM transfer.
        RecordingStop(head, 1, 0);
        if (m_view) m_view->StopGroupRecording(head);
        if (text != 0) SetStartError(code, text, detail);
    }
    return false;
}

bool CRecording::PrepareMemberStart(int slot, int& failed, int remote, int signal) {
    CSlaveTable* window = m_table->GetSlaveTable(slot);
    stDeviceSetting* r = RecordOf(window);
    // setsFailed decides whether RecordingSyncStart stops the group afterwards, and resetTabs
    // whether members already prepared lose their recording tab state.
    auto fail = [&](int code, bool setsFailed, bool resetTabs) {
        SetStartError(code);
        if (setsFailed) failed = 1;
        if (resetTabs) ResetTabsTowardsHead(slot);
        return false;
    };
    if (!window || !r || !window->GetSlaveCommand()) return fail(6, true, true);
    window->m_stopMark = 0;
    // Another slot reading a logger file through this logger's link.
    for (int other = 0; other < kSlotCount; ++other) {
        if (other == slot) continue;
        const stLoggerDevice& s = m_table->GetSlot(other);
        if (s.ST == kStSharedLink && s.IF == kIfDeviceFile && s.link == window->GetLink()) {
            if (m_view && !m_view->RecreateRecordingTabs(slot)) return fail(8, true, false);
            break;
        }
    }
    // Check 0 is run for its effect alone, as its answer is not used. Checks 1, 2 and 3 can each
    // refuse the start.
    Commands().StartCheck(*window, 0);
    if (!Commands().StartCheck(*window, 1)) return fail(1, false, true);
    if (!Commands().StartCheck(*window, 2)) return fail(9, true, true);
    // Excel output is switched off for these two capture drives and the start goes on. Code 3 is
    // set only while the message is shown, so it cannot be taken for a failed start later.
    if (r->excel.Enable == 2 && (r->captureDrive == 2 || r->captureDrive == 7)) {
        r->excel.Enable = 1;
        m_error = 3;
        if (m_view) m_view->ShowText(1115);
        m_error = 0;
    }
    // Counts the local starts by signal that follow one another; a start by the user or a remote
    // one sets the count back to 0.
    if (signal && !remote)
        ++window->m_startCount;
    else
        window->m_startCount = 0;
    if (!Commands().StartCheck(*window, 3)) {
        // The recording file has no place on the PC: no folder, or a name or folder not made.
        fail(2, false, true);
        const bool noFolder = r->pcSaveFolder.empty();
        SetStartError(2, noFolder ? kTextNoPcFolder : kTextRecordingFileNotMade, r->pcSaveFolder);
        return false;
    }
    Commands().StampRecordStartTime(*window);
    if (r->pcAutoRecord == 2) {
        std::wstring folder = r->pcSaveFolder;
        const size_t slash = folder.find_last_of(L'\\');
        // A dot anywhere in the path makes its last part count as a file name, which is cut off:
        // D:\data\run.csv becomes D:\data\, while D:\data\run is tested as it stands.
        if (folder.find(L'.') != std::wstring::npos && slash != std::wstring::npos) folder.resize(slash + 1);
        if (m_view && !m_view->DirectoryExists(folder)) return fail(11, false, true);
    }
    int number = 0;
    if (r->captureMode == 2 && Commands().ReadMemoryNext(*window, number)) {
        // A number of 0 is an answer too, and it refuses the start with code 10; any other number
        // is kept in the record.
        if (number == 0) return fail(10, false, true);
        r->memoryNext = number;
    }
    if (!Commands().SyncReady(*window, failed)) {
        SetStartError(6);
        return false;
    }
    // Done last, after every check that can refuse this member. A failure means that the recording
    // file did not open, so its name is given as the detail.
    if (m_view && !m_view->SetTabRecordingState(slot, 2)) {
        fail(5, true, true);
        SetStartError(5, 0, r->pcFileName);
        return false;
    }
    return true;
}

// Checks the group from its last member to the head, asks the user at most once, and only then
// stops the members. It also returns true if the user cancels, with the recording still running.
bool CRecording::RecordingStop(int slot, int signal, int remote) {
    const int head = m_table->FindChainHead(slot);
    const std::vector<int> walk = head >= 0 ? MembersFromLast(head) : std::vector<int>{};
    CSlaveTable* slotWindow = m_table->GetSlaveTable(slot);
    auto end = [&](int code) {
        if (code) m_error = code;
        ShowRecordingError(m_table->GetDataHub(), slotWindow);
        return false;
    };
    if (walk.empty()) return end(7);
    const bool single = walk.size() == 1;
    bool asked = false;
    CSlaveTable* nearest = nullptr;
    for (int member : walk) {
        CSlaveTable* w = m_table->GetSlaveTable(member);
        if (!w) return end(7);
        if (!IsRecordingMode(w->GetSlaveRunMode())) {
            // A single logger that is not recording has nothing to stop. An m_error below 7 is
            // replaced by 7, which has no text, so the user sees no message; a code of 7 or more
            // is kept.
            if (single) return end(m_error < 7 ? 7 : 0);
            continue;
        }
        if (!RecordOf(w)) return end(0);
        // Ends up as the recording member nearest the head, because the walk runs towards the
        // head. Its record decides what happens after the stop.
        nearest = w;
        Log(FormatW(L"** CRecording::RecordingStop(Slave=%d, Signal=%d)", member, signal));
        if (!signal) {
            if (!asked) {
                asked = true;
                if (m_view && m_view->AskBeforeStartStop()) {
                    // The owner is told before and after the question box. Send is used on both
                    // sides so that the two messages enclose the box.
                    if (m_table->Owner()) m_table->Owner()->Send(WM_APP_MODAL_STATE, 1, 0);
                    const bool ok = m_view->AskOkCancel(1167);
                    if (m_table->Owner()) m_table->Owner()->Send(WM_APP_MODAL_STATE, 0, 0);
                    if (!ok) return true;
                    // The logger may have finished by itself while the question was open, which
                    // leaves nothing to stop.
                    if (w->GetSlaveRunMode() == kRunFreeRun) return true;
                }
            }
            // Takes back what StartGroup set up for the recording: the hold, the trigger repeat
            // setting and the RAM save mode.
            w->m_runModeHold = 0;
            w->SetTriggerRepeatForRecording(1);
            w->SetSlaveRamSaveMode(0);
        }
    }
    // The mark must be taken back after the stop, so no return may be placed between this call and
    // the one with 0 below.
    if (m_view) m_view->SetRunningStopMark(1);
    const int result = StopGroupMembers(slot, signal, remote);
    const stDeviceSetting* nearestRecord = RecordOf(nearest);
    if (nearestRecord && nearestRecord->dualSampling == 2) {
        if (slotWindow) slotWindow->FetchBlockListAfterRecording();
    } else {
        // After a stop by the user the owner is asked to fetch data from RAM. A group gets request
        // 3 if captureDrive is 2 and request 2 otherwise; a single logger gets request 1, and only
        // with captureDrive 2.
        if (!signal && nearestRecord && m_table->Owner()) {
            if (!single)
                m_table->Owner()->Post(
                    WM_APP_RAM_TRANSFER_REQUEST, nearestRecord->captureDrive == 2 ? 3 : 2, head);
            else if (nearestRecord->captureDrive == 2)
                m_table->Owner()->Post(WM_APP_RAM_TRANSFER_REQUEST, 1, head);
        }
    }
    if (m_view) m_view->SetRunningStopMark(0);
    return result != 0;
}

// Stops the members head first. The result is 0 only if the head cannot be used; a member that
// fails to stop shows up as code 7 in m_error.
int CRecording::StopGroupMembers(int slot, int signal, int remote) {
    const int head = slot >= 0 ? m_table->FindChainHead(slot) : -1;
    CSlaveTable* headWindow = head >= 0 ? m_table->GetSlaveTable(head) : nullptr;
    if (!headWindow || !headWindow->GetSlaveCommand()) {
        m_error = 7;
        return 0;
    }
    if (signal == 1) {
        int master = 0;
        if (Commands().QuerySyncMaster(*headWindow, master) && master == 1) return 1;
    }
    // In a local stop by signal the slot itself is left out of the pause and restart below. The
    // value -1 matches no member, so otherwise they apply to the whole group.
    const int signalled = signal == 1 && remote == 0 ? slot : -1;
    for (int member : Members(head)) {
        CSlaveTable* w = m_table->GetSlaveTable(member);
        if (!w || !w->GetSlaveCommand()) break;
        const bool other = member != signalled;
        // The count is shared by all CRecording objects, so that free running is paused once for
        // overlapping stops. From 0, a successful pause makes it 1; with a pause already in force
        // it is only raised.
        if (other) {
            if (s_pauseCount.load() > 0)
                ++s_pauseCount;
            else if (w->FunctionCall(kCmdExFreerunPause, nullptr, nullptr, 1))
                ++s_pauseCount;
        }
        w->m_stopMark = 1;
        // A failure is noted, but the loop goes on so that the remaining members are stopped as
        // well.
        if (!Commands().SyncStop(*w)) m_error = 7;
        // The records the logger made up to the stop are still in it: they go into the file first.
        w->TakeRecordsAtStop();
        if (m_view) m_view->SetTabRecordingState(member, 0);
        // The other members return to free run at once. In a stop by signal the slot itself may
        // keep its mode until the loop is over.
        if (member != slot) {
            w->SetSlaveRunMode(kRunFreeRun);
        } else if (!signal || w->m_remoteStartPosted == 1) {
            w->SetSlaveRunMode(kRunFreeRun);
            w->m_remoteStartPosted = 0;
            w->m_remoteStartDirection = 0;
        }
        // The counterpart of the pause: a count of 2 drops to 1 without a restart, and only the
        // last one restarts free running and sets the count to 0.
        if (other) {
            if (s_pauseCount.load() > 1)
                --s_pauseCount;
            else if (w->FunctionCall(kCmdExFreerunRestart, nullptr, nullptr, 1))
                s_pauseCount = 0;
        }
    }
    // Done for every kind of stop, and also if the loop ended before it reached this slot.
    if (CSlaveTable* w = m_table->GetSlaveTable(slot)) w->SetSlaveRunMode(kRunFreeRun);
    return 1;
}

// Stops each member directly with MEAS_STOP, without a question, a pause of free running or a
// fetch of the last records. The result is false if the head cannot be used or a member is not
// confirmed as stopped; the remaining members are still handled.
bool CRecording::RecordingStopEmergency(int slot) {
    if (m_view) m_view->SetRunningStopMark(1);
    Log(FormatW(L"** CRecording::RecordingStop Emagency(Slave=%d)", slot));
    const int head = slot >= 0 ? m_table->FindChainHead(slot) : -1;
    CSlaveTable* headWindow = head >= 0 ? m_table->GetSlaveTable(head) : nullptr;
    bool result = true;
    if (!headWindow || !headWindow->GetSlaveCommand()) {
        m_error = 7;
        ShowRecordingError(m_table->GetDataHub(), m_table->GetSlaveTable(slot));
        result = false;
    } else {
        for (int member : Members(head)) {
            CSlaveTable* w = m_table->GetSlaveTable(member);
            if (!w || !w->GetSlaveCommand()) break;
            w->m_stopMark = 1;
            if (m_view) m_view->SetTabRecordingState(member, 0);
            if (m_view) m_view->ShowWaitMessage();
            // A command that fails only sets the code. The result depends on IsRecordingStop,
            // which asks whether the recording has really ended.
            if (!m_table->ExecSupportedCommand(member, kCmdMeasStop)) m_error = 7;
            Commands().UpdateRecordingTimes(*w);
            if (!Commands().IsRecordingStop(*w, 0)) {
                m_error = 7;
                result = false;
            }
            w->SetSlaveRunMode(kRunFreeRun);
            if (m_view) m_view->CloseWaitMessage();
        }
    }
    if (m_view) m_view->SetRunningStopMark(0);
    return result;
}

// Applies to groups of two or more; a single logger is left as it is.
void CRecording::ApplyDataPathAfterRecording(int slot) {
    const int head = m_table->FindChainHead(slot);
    const std::vector<int> members = Members(head);
    if (members.size() < 2) return;
    for (int member : members) {
        stDeviceSetting* r = RecordOf(m_table->GetSlaveTable(member));
        // Only members with captureDrive 7, dataFormat 1 and a waiting dataText are changed. The
        // text becomes the data path and is then emptied, so a second call finds nothing to do.
        if (!r || r->captureDrive != 7 || r->dataFormat != 1 || r->dataText.empty()) continue;
        r->dataPath = r->dataText;
        r->dataText.clear();
        r->captureMode = 3;
    }
}
