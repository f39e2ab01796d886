// The free-run thread of a connection window: its control handshakes, the pass loop with the status
// tick and the phase machine, and the data exchange that moves the logger's records to the
// temporary-file controllers.
#include <algorithm>
#include <chrono>
#include <thread>

#include "commands/CommandGate.h"
#include "connections/ConnectionModels.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "platform/WorkerThread.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"

using namespace kx;

namespace {

// One deadline for the whole program: the wireless and recording-state refresh of the loggers of
// the newest firmware runs at most every 3 s, on whichever window's thread passes it first.
std::atomic<int64_t> g_refreshDeadlineMs{0};

// The steady clock does not follow changes of the system time, so a deadline cannot be passed
// early or pushed far away by a clock adjustment.
int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The thread answers a request only from the state it saw.
void Answer(stFreerunControl& control, int from, int to) {
    // If a stop arrives between reading and answering, the state is kFreerunLeave and no longer
    // equals from. The exchange then changes nothing and the stop is not overwritten.
    control.state.compare_exchange_strong(from, to);
}

}  // namespace

void CSlaveTable::SleepMs(int ms) const {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A window that shares another's thread asks the owner, because its own m_threadId is not set by
// that thread.
bool CSlaveTable::IsOnFreerunThread() const {
    const CSlaveTable* owner = m_threadOwner ? m_threadOwner : this;
    return owner->m_threadId.load() == std::this_thread::get_id();
}

bool CSlaveTable::HasFreerunThread() const {
    const CSlaveTable* owner = m_threadOwner ? m_threadOwner : this;
    return owner->m_threadRunning.load();
}

// The control block is shared by count, but the owner is only a pointer, so the source window has
// to outlive this one. From here on the thread questions of this window are answered by the
// source.
void CSlaveTable::ShareFreerunOf(CSlaveTable& source) {
    m_control = source.m_control;
    m_threadOwner = &source;
}

// ---------------------------------------------------------------- control

bool CSlaveTable::StartFreerunThread() {
    // A window of kind kIfDeviceFile works on its source's thread and gets none of its own.
    if (m_linkKind == kIfDeviceFile || !m_control) return false;
    if (m_threadRunning.load()) StopFreerunThread();
    // Waits for threads that missed an earlier stop, so two of them never serve one control block.
    JoinLeftoverThread();
    // Set only after the join: an old thread still on its way out would read running and carry on.
    // State and phase must also be in place before the new thread reads them.
    m_control->state = kFreerunRunning;
    m_control->SetPhase(0);
    m_threadRunning = true;
    m_thread = std::thread([this] { FreeRunThreadProc(); });
    return true;
}

// Asks the thread to stand still and waits for its answer. m_freerunLock is 0 when unlocked, 1
// when a lock was asked for and 2 when it is in force. With 2 the method returns at once, because
// the lock already took care of the pause.
bool CSlaveTable::FreerunThreadPause() {
    // The local copy keeps the control block alive during the wait, even if the window lets go of
    // its own.
    const std::shared_ptr<stFreerunControl> control = m_control;
    if (!control) return true;
    if (m_freerunLock.load() == 2) return true;
    PutDevIoLog(FormatW(L"+++++++++ >>>> FreerunThreadPause Lock=%d,Handle=%d", m_freerunLock.load(), m_slot),
                0);
    int requested = 1;
    // Turns a requested lock into one in force. From then on other calls to pause or start change
    // nothing until FreerunThreadUnLock.
    m_freerunLock.compare_exchange_strong(requested, 2);
    if (!HasFreerunThread()) return false;
    if (IsOnFreerunThread()) return true;  // the thread itself: it is between its own steps
    if (control->state.load() == kFreerunPaused) return true;
    control->state = kFreerunPauseRequest;
    // The model's own interval comes first, then the link's with at least 1 ms, and 5 ms if there
    // is neither. With 5 ms the 1000 polls below wait at least 5 s.
    int pollMs = 5;
    if (const int rowPoll = ConnectionModelRowOf(m_modelId).freeRunPausePollMs; rowPoll > 0)
        pollMs = rowPoll;
    else if (m_link)
        pollMs = std::max(1, m_link->Timeouts().PollInterval);
    for (int i = 0; i < 1000; ++i) {
        SleepMs(pollMs);
        const int state = control->state.load();
        if (state == kFreerunRunning || state == kFreerunEnded || state == kFreerunPaused) return true;
    }
    // The request is withdrawn after the time-out. Otherwise the thread could pause later, when
    // the caller has already given up and nobody resumes it.
    control->state = kFreerunRunning;
    return false;
}

bool CSlaveTable::FreerunThreadStart() {
    const std::shared_ptr<stFreerunControl> control = m_control;
    // While the lock is in force a start does nothing, so a CFreerunHold that ends inside a locked
    // section cannot wake the thread.
    if (!control || m_freerunLock.load() == 2) return true;
    PutDevIoLog(FormatW(L"<<<< +++++++++ FreerunThreadStart Lock=%d,Handle=%d", m_freerunLock.load(), m_slot),
                0);
    int requested = 1;
    m_freerunLock.compare_exchange_strong(requested, 2);
    if (!HasFreerunThread()) return false;
    if (control->state.load() == kFreerunRunning) return true;
    if (IsOnFreerunThread()) return true;
    control->state = kFreerunResumeRequest;
    // Waits at least 1 s for the answer. Unlike the pause, a resume request is left standing after
    // the time-out, and the thread can still answer it later.
    for (int i = 0; i < 100; ++i) {
        SleepMs(10);
        if (control->state.load() == kFreerunRunning) return true;
    }
    return false;
}

void CSlaveTable::FreerunThreadLock() {
    PutDevIoLog(L"######### >>>> FreerunThreadLock() Lock free run #########", 0);
    int unlocked = 0;
    // Only the change from 0 to 1 leads to a pause. Locks are not counted: a second call does
    // nothing, and a single unlock ends them all.
    if (m_freerunLock.compare_exchange_strong(unlocked, 1)) FreerunThreadPause();
}

void CSlaveTable::FreerunThreadUnLock() {
    PutDevIoLog(L"<<<< ######### FreerunThreadUnLock() Unlock free run #########", 0);
    const int lock = m_freerunLock.load();
    if (lock == 1 || lock == 2) {
        // Must be cleared before the start, since FreerunThreadStart returns at once while the
        // value is 2.
        m_freerunLock = 0;
        FreerunThreadStart();
    }
}

bool CSlaveTable::LeaveRequested() const {
    // A logger gone silent makes each retry a time-out: a stop asked for ends them.
    return m_control && m_control->state.load() == kFreerunLeave;
}

// Has the thread send the clear command, so that it does not fall between the thread's own
// exchanges. To be called from another thread, because it waits for the answer, at least 100 s
// before it gives up. Afterwards the thread is running, even if it was paused before.
bool CSlaveTable::FreerunClearBuffer() {
    const std::shared_ptr<stFreerunControl> control = m_control;
    if (!control) return true;
    if (!HasFreerunThread()) return false;
    control->state = kFreerunClearRequest;
    for (int i = 0; i < 10000; ++i) {
        SleepMs(10);
        if (control->state.load() == kFreerunRunning) return true;
    }
    return false;
}

bool CSlaveTable::StopFreerunThread(int polls) {
    // If this slot holds the recording ownership, the master is told first that it is given up.
    if (m_master && m_master->GetRecordingOwnerFlag() == 1 && m_master->GetRecordingOwnerSlot() == m_slot &&
        m_master->Port())
        m_master->Port()->Send(WM_APP_RECORDING_OWNER, static_cast<uintptr_t>(m_slot), 0);
    if (m_linkKind == kIfDeviceFile) return true;  // the thread belongs to the source window
    bool answered = true;
    if (m_threadRunning.load() && m_thread.joinable()) {
        // True stays the answer if there is no thread to stop. With one, it becomes true only
        // after the thread itself has written kFreerunEnded.
        answered = false;
        if (m_control) m_control->state = kFreerunLeave;
        // The polls' 10 ms each, as a deadline: a sleep of 10 ms lasts 15 to 30 under Wine on a
        // busy machine, and a counted wait of 100 polls held a closing window's thread 3.4 s.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(10LL * polls);
        for (;;) {
            if (m_control && m_control->state.load() == kFreerunEnded) {
                answered = true;
                break;
            }
            if (std::chrono::steady_clock::now() >= deadline) break;
            SleepMs(10);
        }
        // A thread that did not answer in time is still joined before this object goes.
        if (answered) {
            // The ended state is the last thing the thread writes, so this join has next to
            // nothing to wait for.
            m_thread.join();
        } else {
            // Moving the thread away frees m_thread for a later start. False tells the caller that
            // it may still be running, and JoinLeftoverThread collects it.
            m_leftover.push_back(std::move(m_thread));
        }
    }
    m_threadRunning = false;
    return answered;
}

// Waits without a limit. The first line covers a thread that is no longer marked as running but
// was not joined, the loop those that StopFreerunThread set aside.
void CSlaveTable::JoinLeftoverThread() {
    if (m_thread.joinable() && !m_threadRunning.load()) m_thread.join();
    for (std::thread& t : m_leftover)
        if (t.joinable()) t.join();
    m_leftover.clear();
}

// ---------------------------------------------------------------- the thread

void CSlaveTable::FreeRunThreadProc() {
    SetCurrentThreadName(FormatA("freerun-%02d", m_slot));
    // Stored before the first command, because IsOnFreerunThread compares with it and the commands
    // below may ask.
    m_threadId = std::this_thread::get_id();
    if (m_dispatcher && m_dispatcher->Link()) {
        CommandGate::Direct(*this, kCmdComCls, nullptr, nullptr);
        CommandGate::Direct(*this, GetClearCommandId(), nullptr, nullptr);
    }
    m_runningRecordCounter = 0;
    // Only -2, which comes from a DevicePassStep that answered 0, begins another pass. It starts
    // in phase -1 with result 2, so the first tick with a plain status takes StatusTick to phase 0
    // and the stream is set up again.
    while (FreeRunPass() == -2) {
        if (m_control) m_control->SetPhase(-1);
    }
    // StopFreerunThread waits for this value and then joins, so it has to stay the last step of
    // the thread.
    if (m_control) m_control->state = kFreerunEnded;
}

// Reads the logger's status once for each change of the tick counter and turns it, or the result
// of the last step, into the next phase. Leave is set only for the result -1.
void CSlaveTable::StatusTick(int& result, bool& leave) {
    leave = false;
    if (!m_command || !m_control) return;
    const uint32_t tick = m_command->TickCounter();
    if (tick == m_lastTick) return;
    // Noted before the read, so a failed read is not repeated until the next tick.
    m_lastTick = tick;
    const int status = m_command->ReadConditionStatus();
    if (status == -1) return;
    stFreerunControl& control = *m_control;
    const int phase = control.phase.load();
    // A request from the logger goes before the result of the last step, and a lock before a
    // start. Each opens its own group of phases.
    if (IsRemoteLockRequest(status)) {
        control.SetPhase(10);
        result = 0;
    } else if (IsRemoteStartRequest(status)) {
        // Phases 10 to 13 and 20 to 22 are these handshakes. They move on by themselves, and a
        // result left over from the stream must not disturb them.
        control.SetPhase(20);
    } else if (!(phase >= 10 && phase <= 13) && !(phase >= 20 && phase <= 22)) {
        if (result == -1) {
            leave = true;
        } else if (result == 1) {
            // StartStream leaves the result 1, so the next tick moves phase 1 to 2.
            // FreerunThreadDevicePhase2 then sets it back to 1. The result is cleared so that one
            // step is counted once.
            control.SetPhase(phase + 1);
            result = 0;
        } else if (result == 2) {
            control.SetPhase(0);
            result = 0;
        }
    }
}

// Runs until a stop is asked for. It answers 0 after a stop or without a control block, -1 to end
// the thread, and -2 to have FreeRunThreadProc begin again.
int CSlaveTable::FreeRunPass() {
    // With 2 the first tick leads to phase 0, unless the logger asks for a lock or a start.
    int result = 2;
    int sleepMs = 100;
    m_replayPosition = 0;
    SleepMs(100);
    const std::shared_ptr<stFreerunControl> control = m_control;
    if (!control) return 0;
    int state = control->state.load();
    while (state != kFreerunLeave) {
        bool step = false;
        // Pause and resume are answered here, between two steps, so a paused thread is never in
        // the middle of an exchange. These rounds skip the work and sleep 1 ms, which keeps the
        // answer to the waiting caller short.
        switch (state) {
            case kFreerunPauseRequest:
                Answer(*control, kFreerunPauseRequest, kFreerunPaused);
                sleepMs = 1;
                break;
            case kFreerunPaused:
                sleepMs = 1;
                break;
            case kFreerunResumeRequest:
                Answer(*control, kFreerunResumeRequest, kFreerunRunning);
                sleepMs = 1;
                break;
            case kFreerunRunAgain:
                Answer(*control, kFreerunRunAgain, kFreerunRunning);
                break;
            case kFreerunClearRequest:
                // The command runs before the answer, since FreerunClearBuffer takes the running
                // state as the sign that the buffer has been cleared.
                FunctionCall(GetClearCommandId(), nullptr, nullptr, 0);
                Answer(*control, kFreerunClearRequest, kFreerunRunning);
                step = true;
                break;
            default:
                step = true;
                break;
        }
        if (step) {
            bool leave = false;
            StatusTick(result, leave);
            if (leave) return -1;
            // The status read may have sat in a silent logger's time-outs while a stop came.
            if (control->state.load() == kFreerunLeave) break;
            if (IsPhysicalKind(m_linkKind)) DualSamplingStatusPass();
            // The two file kinds have their own step, loggers take the device step, and the
            // remaining kinds LocalStep. Only the device step can ask for a new pass.
            if (m_linkKind == kIfFile || m_linkKind == kIfDeviceFile) {
                LocalPassStep();
            } else if (IsPhysicalKind(m_linkKind)) {
                if (!DevicePassStep(sleepMs, result)) return -2;
            } else if (!LocalStep(sleepMs, result)) {
                return -1;
            }
        }
        SleepMs(sleepMs);
        if (!m_control) break;
        state = control->state.load();
    }
    return 0;
}

int CSlaveTable::DevicePassStep(int& sleepMs, int& result) {
    return DevicePhaseStep(sleepMs, result);
}

// Phase 0 sets up the stream, 1 and 2 read it, and 3 and 21 lead back to 1. Phases 10 to 13 belong
// to the remote lock and 20 to 22 to the remote start. The answer is 1 throughout, so this method
// does not ask for a new pass.
int CSlaveTable::DevicePhaseStep(int& sleepMs, int& result) {
    stFreerunControl& control = *m_control;
    switch (control.phase.load()) {
        case 0: {
            const int status = m_command ? m_command->ReadConditionStatus() : 0;
            // A lock already in place when the stream is set up goes straight to waiting for its
            // release, without the start in phase 10.
            if (status > 0 && IsRemoteLockRequest(status)) {
                control.SetPhase(11);
                return 1;
            }
            // If the clear fails, the phase stays 0 and the whole setup is tried again in the next
            // round.
            if (!ClearStream(sleepMs, result)) return 1;
            StartStream(sleepMs, result);
            FreerunThreadDevicePhase2();
            return 1;
        }
        case 1:
            StartStream(sleepMs, result);
            FreerunThreadDevicePhase2();
            return 1;
        case 2:
            FreerunThreadDevicePhase2();
            return 1;
        case 3:
        case 21:
            control.SetPhase(1);
            return 1;
        case 10:
            // Only one window can own the recording. If there is an owner, the request is
            // cancelled; otherwise the master hears of this slot, but only after the lock has
            // started.
            if (m_master && m_master->GetRecordingOwnerFlag() == 1) {
                CancelRemoteLockRequest();
            } else if (StartRemoteLock() && m_master && m_master->Port()) {
                m_master->Port()->Send(WM_APP_RECORDING_OWNER, static_cast<uintptr_t>(m_slot), 1);
            }
            return 1;
        case 11:
            // FreeRunPass sleeps this long after the step, so a pause or stop asked for in this
            // phase may wait about a second for its answer.
            sleepMs = 1000;
            WaitRemoteLockRelease();
            return 1;
        case 12:
            sleepMs = 100;
            StopRemoteLock();
            return 1;
        case 13:
        case -1:
            // This sleep comes on top of the sleepMs that FreeRunPass waits after each round.
            SleepMs(100);
            return 1;
        case 20:
            HandleRemoteStart();
            return 1;
        case 22:
            FinishRemoteStart();
            control.SetPhase(1);
            return 1;
        default:
            return 1;
    }
}

int CSlaveTable::ClearStream(int& sleepMs, int& result) {
    // While a data file is being written the clear command is left out, and the setup goes on as
    // if it had been sent.
    if (ITmpFileCtrl* main = GetTmpFileCtrl(0); main && main->IsWritingDataFile()) return 1;
    // 0 keeps DevicePhaseStep in phase 0, so the clear is tried again in a later round.
    if (GetFastTransState() == 2 || !m_dispatcher) return 0;
    if (!m_dispatcher->FunctionCall(GetClearCommandId(), nullptr, nullptr)) return 0;
    sleepMs = 1;
    result = 0;
    return 1;
}

int CSlaveTable::StartStream(int& sleepMs, int& result) {
    RunQueuedCommands(100);
    result = 1;
    // The wait follows the amount the last read brought (the logger fills its buffer meanwhile).
    sleepMs = NextPollInterval(sleepMs, m_lastRecords);
    return 1;
}

int CSlaveTable::NextPollInterval(int interval, int records) {
    const stDeviceSetting* r = m_settings ? m_settings->GetRecord() : nullptr;
    if (r && UsesFastPollRule(m_modelId, r->unitCount, r->captureMode))
        return NextPollIntervalFast(interval, records);
    // The kx:: is needed: without it the name means this method, which would call itself without
    // end.
    return kx::NextPollInterval(interval, records);
}

int CSlaveTable::NextPollIntervalFast(int interval, int records) {
    return kx::NextPollIntervalFast(interval, records);
}

// ---------------------------------------------------------------- command ids of the exchange

int CSlaveTable::GetClearCommandId() {
    // The exchange takes its command ids from these methods. GetFreerunDataSequence also uses the
    // data, acknowledge and status ids to mark where it stands, so these three must differ from
    // each other.
    return kCmdMeasOutpClr;
}
int CSlaveTable::GetStatCommandId() {
    return kCmdMeasOutpStat;
}
int CSlaveTable::GetAckCommandId() {
    return kCmdMeasOutpAck;
}
int CSlaveTable::GetAckDataCommandId() {
    return kCmdMeasOutpAckData;
}
int CSlaveTable::GetDataCommandId() {
    return kCmdMeasOutpData;
}
int CSlaveTable::GetDataNCommandId() {
    return kCmdMeasOutpDataN;
}
int CSlaveTable::GetDataReadCommandId() {
    return kCmdMeasOutpDataBody;
}
int CSlaveTable::GetDataAckCommandId() {
    return kCmdMeasOutpDataAck;
}
int CSlaveTable::GetRetryCommandId() {
    return kCmdMeasOutpRetr;
}

// ---------------------------------------------------------------- the exchange

int CSlaveTable::FreerunThreadDevicePhase2() {
    // Set before the exchange, so that phases 0 and 2 also continue with 1, while the handlers
    // below can still choose another phase.
    if (m_control) m_control->SetPhase(1);
    if (FirmwareGeneration() == 3) {
        const int64_t now = SteadyMs();
        int64_t deadline = g_refreshDeadlineMs.load();
        // The exchange lets one thread win. With a deadline of 9000 and a time of 10000 the winner
        // sets 13000, and another window that read 9000 fails and leaves the refresh out.
        if (now >= deadline && g_refreshDeadlineMs.compare_exchange_strong(deadline, now + 3000)) {
            if (ConnectionModelRowOf(m_modelId).refreshReadsRecordingState) ReadRecordingState();
            UpdateWirelessStatus();
            if (HasWirelessOption()) SetStatusText(GetStatusText());
        }
    }
    // Without a block the run mode is not handled in this round, so its steps run only after a
    // successful read.
    if (FetchAndStoreRecords() < 0) return 0;
    const int mode = m_runMode.load();
    m_lastRunMode = mode;
    switch (mode) {
        case kRunArmed:
        case kRunTimer:
            FreerunThreadDevicePhase2Armed();
            break;
        case kRunRecording:
            FreerunThreadDevicePhase2Recording();
            // The recording step can change the mode to repeat. It is read again so that the
            // repeat step follows in the same round.
            if (m_runMode.load() == kRunRepeat) FreerunThreadDevicePhase2Repeat();
            break;
        case kRunRepeat: {
            const int state = GetGroupState();
            if (state != 0 && state != 2)
                FreerunThreadDevicePhase2RamSave();
            else
                FreerunThreadDevicePhase2Repeat();
            break;
        }
        default:
            break;
    }
    return 1;
}

// Fetches one block and stores it, with dummy records before it for those that were lost. It
// answers the number of records, or -1 if there was no block, whether the logger had none or the
// exchange failed.
int CSlaveTable::FetchAndStoreRecords() {
    int records = 0;
    int dummies = 0;
    const uint8_t* data = GetFreerunData(records, dummies);
    // NextPollInterval works with this number in the next round. A failed or empty read counts as
    // 0.
    m_lastRecords = data ? records : 0;
    if (!data) return -1;
    if (dummies != 0) {
        m_breakCount.fetch_add(1);
        const int bytes = std::max(1, RecordBytes());
        // Two limits hold, a number of records and 256 MB of data. At 1000 bytes a record the
        // second allows 268435 records. The lower bound of 1 above prevents a division by zero.
        const int limit = std::min(kDummyRecordLimit, (256 << 20) / bytes);
        const int store = DummyRecordsToStore(dummies, limit);
        PutDevIoLog(
            FormatW(L"FreerunThreadDevicePhase2 !!!!!!!!!! Insert dummy record(%d) !!!!!!!!!!!", dummies), 0);
        if (store > 0) {
            if (IsStreamChecked()) m_runningRecordCounter += store;
            // The dummies go in before the block, because the gap lies before its first record.
            // They carry no completion, so only real records can set the trigger time.
            StoreFreerunRecords(store, nullptr, {});
        } else {
            // A counter that went back, or one no logger can have lost: nothing to fill in.
            m_bufferBreakCount.fetch_add(1);
            PutDevIoLog(FormatW(L"CSlaveTable(%d) dummy record count %d not inserted", m_slot, dummies), 0);
        }
    }
    StoreFreerunRecords(records, data, [this] { SetTriggerTimeNow(); });
    return records;
}

int CSlaveTable::TakeRecordsAtStop() {
    // Only while nothing else reads the stream: the thread paused by the stop, or waiting in its
    // own stop request (which marks it paused), or none at all.
    const std::shared_ptr<stFreerunControl> control = m_control;
    // With a thread present, the caller must be that thread or the state must be paused. Two
    // readers would take records from each other.
    if (HasFreerunThread() && !IsOnFreerunThread() && (!control || control->state.load() != kFreerunPaused))
        return 0;
    ITmpFileCtrl* main = GetTmpFileCtrl(0);
    if (!main || !main->IsWritingDataFile() || !IsPhysicalKind(m_linkKind) || !m_dispatcher) return 0;
    // The logger has stopped: what it holds was made up to the stop (records after it carry no
    // recording mark and stay out of the file). A logger that goes on streaming is read a few times.
    constexpr int kReads = 8;
    int taken = 0;
    for (int i = 0; i < kReads; ++i) {
        const int records = FetchAndStoreRecords();
        // Stops on an empty block as well as on -1. Blocks of 50 and 20 followed by nothing give
        // 70 after three reads.
        if (records <= 0) break;
        taken += records;
    }
    if (taken > 0) PutDevIoLog(FormatW(L"CSlaveTable(%d) took %d records at the stop", m_slot, taken), 0);
    return taken;
}

// Asks for the size of the waiting block, reads it and then checks the record counter for a gap.
// The pointer leads into m_recordBuffer, which the next fetch uses again, so the records have to
// be stored first. Null means that there is no data or that the exchange failed.
uint8_t* CSlaveTable::GetFreerunData(int& records, int& dummies) {
    records = 0;
    dummies = 0;
    const bool debug = IsDebugOn();
    int retry = 0;
    for (;;) {
        // The query, the body and the status check under one hold of the link's exchange.
        CDeviceCommand::ExchangeHold hold(m_dispatcher.get());
        bool toRetry = false;
        if (debug) PutDevIoLog(L"------------------ MEAS_OUTP_ACK sequence ---------------------", 0);
        stFunctionParam in;
        stFunctionParam out;
        const int ack = GetAckCommandId();
        if (!ExchangeCommand(ack, &in, &out)) {
            PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK? Error", m_slot), 0);
            // Other failures of the query end the fetch at once. Only reply code 2, or an
            // acknowledge id of 175, goes on to the retry below.
            if (out.code != 2 && ack != 175) return nullptr;
            toRetry = true;
        }
        uint8_t* buffer = nullptr;
        int bytes = 0;
        if (!toRetry) {
            bytes = out.binLength;
            const int size = RecordBytes();
            if (debug)
                PutDevIoLog(
                    FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK? RcvByte=%d (RecodeSize=%d,"
                            L"RecodeCount=%d)",
                            m_slot,
                            bytes,
                            size,
                            RecordsInBlock(bytes, size)),
                    0);
            // An empty logger is the normal case and no error, so there is no retry.
            if (bytes < 1) {
                if (debug) PutDevIoLog(L"RcvByte None", 0);
                return nullptr;
            }
            buffer = m_recordBuffer.GetBuffer(bytes);
            if (!buffer) toRetry = true;
        }
        if (!toRetry) {
            // The buffer must be attached before the second command, which places the block in it.
            out.SetBinBuffer(buffer, static_cast<uint32_t>(bytes));
            if (!ExchangeCommand(GetAckDataCommandId(), &in, &out)) {
                PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK_DATA? Error", m_slot),
                            0);
                toRetry = true;
            }
        }
        if (!toRetry) {
            records = RecordsInBlock(bytes, RecordBytes());
            // Answers how many records are missing before this block, or -1 if the status could
            // not be read. In that case the block is not used.
            dummies = m_dispatcher->Get_MEAS_OUTP_STAT_CheckSum(records);
            if (dummies == -1) {
                PutDevIoLog(
                    FormatW(L"CSlaveTable(%d)::Get_MEAS_OUTP_STAT_CheckSum() MEAS_OUTP_STAT? Error", m_slot),
                    0);
                toRetry = true;
            } else {
                if (dummies != 0)
                    PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData(record=%d, DammyInsert=%d)",
                                        m_slot,
                                        records,
                                        dummies),
                                0);
                return buffer;
            }
        }
        // Retry: only a logger that keeps its record counter can be asked again without losing track.
        hold.Release();
        records = 0;
        dummies = 0;
        if (!IsStreamChecked()) return nullptr;
        LogViewDebug(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_RTR? Retry=%d", m_slot, retry));
        ++retry;
        // Allows ten tries with nine reconnections between them; the tenth failure returns null. A
        // stop asked for ends the retries earlier.
        if (retry >= 10 || !m_link || LeaveRequested()) return nullptr;
        m_link->RecoveryConnect();
    }
}

// Does the same work in three steps, data, acknowledge and status, and remembers in retryPoint
// which one comes next. A retry repeats only the step that failed, so a block already read is not
// asked for again.
uint8_t* CSlaveTable::GetFreerunDataSequence(int& records, int& dummies) {
    records = 0;
    dummies = 0;
    const bool debug = IsDebugOn();
    const wchar_t* banner =
        L"------------------ MEAS_OUTP_DATA → MEAS_OUTP_DATAACK sequence ---------------------";
    int retry = 0;
    int retryPoint = GetDataCommandId();
    int bytes = 0;
    uint8_t* buffer = nullptr;
    for (;;) {
        bool failed = false;
        if (retryPoint == GetDataCommandId()) {
            stFunctionParam in;
            stFunctionParam out;
            if (!ExchangeCommand(GetDataCommandId(), &in, &out)) {
                if (debug) PutDevIoLog(banner, 0);
                PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_DATA? Error", m_slot), 0);
                failed = true;
            } else {
                bytes = out.binLength;
                if (bytes < 1) return nullptr;
                const int size = RecordBytes();
                if (debug) {
                    PutDevIoLog(banner, 0);
                    PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_DATA? RcvByte=%d "
                                        L"(RecodeSize=%d,RecodeCount=%d)",
                                        m_slot,
                                        bytes,
                                        size,
                                        RecordsInBlock(bytes, size)),
                                0);
                }
                buffer = m_recordBuffer.GetBuffer(bytes);
                if (!buffer) return nullptr;
                out.SetBinBuffer(buffer, static_cast<uint32_t>(bytes));
                if (!ExchangeCommand(GetDataReadCommandId(), &in, &out)) {
                    PutDevIoLog(
                        FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK_DATA_DATA? Error", m_slot),
                        0);
                    failed = true;
                } else {
                    if (debug)
                        PutDevIoLog(
                            FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK_DATA_DATA execution",
                                    m_slot),
                            0);
                    // Set only after the body has arrived. If the query or the body fails, the
                    // retry starts from the query; after this point buffer and bytes are kept for
                    // the later steps.
                    retryPoint = GetDataAckCommandId();
                }
            }
        }
        if (!failed && retryPoint == GetDataAckCommandId()) {
            stFunctionParam ackIn;
            stFunctionParam ackOut;
            if (!ExchangeCommand(GetDataAckCommandId(), &ackIn, &ackOut)) {
                PutDevIoLog(
                    FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK_DATAACK? Error", m_slot), 0);
                failed = true;
            } else {
                if (debug)
                    PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK_DATAACK? execution",
                                        m_slot),
                                0);
                retryPoint = GetStatCommandId();
            }
        }
        if (!failed && retryPoint == GetStatCommandId()) {
            records = RecordsInBlock(bytes, RecordBytes());
            dummies = m_dispatcher->Get_MEAS_OUTP_STAT_CheckSum(records);
            if (dummies == -1) {
                PutDevIoLog(
                    FormatW(L"CSlaveTable(%d)::Get_MEAS_OUTP_STAT_CheckSum() MEAS_OUTP_STAT? Error", m_slot),
                    0);
                failed = true;
            } else {
                if (dummies != 0)
                    PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData(record=%d, DammyInsert=%d)",
                                        m_slot,
                                        records,
                                        dummies),
                                0);
                if (retry > 0)
                    PutDevIoLog(
                        FormatW(
                            L"CSlaveTable(%d)::GetFreerunData() [Success] ResetRetryCounter=%d", m_slot, 0),
                        0);
                return buffer;
            }
        }
        records = 0;
        dummies = 0;
        PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData() Retry=%d", m_slot, retry), 0);
        // The counter is tested before it is raised, so ten retries follow the first try and the
        // eleventh failure returns null.
        if (retry >= 10 || LeaveRequested()) return nullptr;
        ++retry;
        PutDevIoLog(FormatW(L"CSlaveTable(%d)::RetryPoint = %d", m_slot, retryPoint), 0);
    }
}

// Here the record counter comes with the size reply, so no status command is needed. There is no
// retry: any failure returns null with both counts at 0.
uint8_t* CSlaveTable::GetFreerunDataCounted(int& records, int& dummies) {
    records = 0;
    dummies = 0;
    const bool debug = IsDebugOn();
    stFunctionParam in;
    stFunctionParam out;
    if (!ExchangeCommand(GetDataNCommandId(), &in, &out)) {
        PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_DATA? Error", m_slot), 0);
        return nullptr;
    }
    const int bytes = out.binLength;
    // Taken now, because the same out is used again for the body and may then hold something else.
    const int32_t counter = out.binWord;
    if (bytes < 1) return nullptr;
    const int size = RecordBytes();
    if (debug)
        PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_DATA? RcvByte=%d (RecodeSize=%d,"
                            L"RecodeCount=%d)",
                            m_slot,
                            bytes,
                            size,
                            RecordsInBlock(bytes, size)),
                    0);
    uint8_t* buffer = m_recordBuffer.GetBuffer(bytes);
    if (!buffer) return nullptr;
    out.SetBinBuffer(buffer, static_cast<uint32_t>(bytes));
    if (!ExchangeCommand(GetDataReadCommandId(), &in, &out)) {
        PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK_DATA_DATA? Error", m_slot), 0);
        return nullptr;
    }
    if (debug)
        PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK_DATA_DATA 実行", m_slot), 0);
    stFunctionParam ackIn;
    stFunctionParam ackOut;
    if (!ExchangeCommand(GetDataAckCommandId(), &ackIn, &ackOut)) {
        PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK_DATAACK? Error", m_slot), 0);
        return nullptr;
    }
    if (debug)
        PutDevIoLog(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK_DATAACK? 実行", m_slot), 0);
    // Set only after the acknowledge went through, so a caller never sees a count for a block that
    // was given up.
    records = RecordsInBlock(bytes, size);
    dummies = m_dispatcher->GetInternalCheckSum(records, counter);
    if (dummies != 0)
        PutDevIoLog(
            FormatW(L"CSlaveTable(%d)::GetFreerunData(record=%d, DammyInsert=%d)", m_slot, records, dummies),
            0);
    return buffer;
}

// Works with the same m_recordBuffer as the normal fetch, so its records must be stored before the
// next read. It checks no counter and therefore reports no missing records.
uint8_t* CSlaveTable::GetFreerunDataMinMax(int& records) {
    records = 0;
    stFunctionParam in;
    stFunctionParam out;
    if (!ExchangeCommand(kCmdMeasOutpMinmaxAck, &in, &out)) {
        LogViewDebug(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK? Error", m_slot));
        return nullptr;
    }
    const int bytes = out.binLength;
    if (bytes < 1) return nullptr;
    uint8_t* buffer = m_recordBuffer.GetBuffer(bytes);
    if (!buffer) return nullptr;
    out.SetBinBuffer(buffer, static_cast<uint32_t>(bytes));
    if (!ExchangeCommand(kCmdMeasOutpMinmaxAckData, &in, &out)) {
        LogViewDebug(FormatW(L"CSlaveTable(%d)::GetFreerunData() MEAS_OUTP_ACK_DATA? Error", m_slot));
        return nullptr;
    }
    records = RecordsInBlock(bytes, RecordBytes());
    return buffer;
}

int CSlaveTable::StoreMinMaxRecords(int count, const uint8_t* data) {
    return StoreFreerunRecords(count, data, {});
}

// Null data stores dummy records of the given count. A count of 0 or less is a success without any
// work. If both controllers exist, the answer is that of the time line.
int CSlaveTable::StoreFreerunRecords(int count, const uint8_t* data,
                                     const std::function<void()>& completion) {
    if (count <= 0) return 1;
    int answer = 1;
    ITmpFileCtrl* main = GetTmpFileCtrl(0);
    ITmpFileCtrl* timeLine = GetTmpFileCtrl(1);
    if (data) {
        const int bytes = RecordBytes();
        // Only the main controller gets the completion, so it is not handed over twice for the
        // same block.
        if (main) answer = main->AppendRecords(count, data, bytes, completion);
        if (timeLine) answer = timeLine->AppendRecords(count, data, bytes, {});
    } else {
        if (main) answer = main->AppendDummyRecords(count);
        if (timeLine) answer = timeLine->AppendDummyRecords(count);
    }
    // The group members follow the window's own controllers and get the same block or the same
    // number of dummies, which keeps their records in line with those of the window.
    FeedGroupMembers(count, data);
    return answer;
}
