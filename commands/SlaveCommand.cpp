// The command layer object: its gate, tick thread, pause nesting, logs, remote lockout and the hooks the
// model classes override.
#include "commands/SlaveCommand.h"
#include "commands/CommandGate.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"

#include <chrono>
#include <thread>

#include "core/values/Numeric.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "devicelink/dispatch/ReplyText.h"

namespace kx {

namespace {
// Guards g_host, which is written and read as a whole, so a reader cannot see a half-replaced
// host.
std::mutex g_hostLock;
SlaveCommandHost g_host;
}  // namespace

void SetSlaveCommandHost(const SlaveCommandHost& host) {
    std::lock_guard<std::mutex> hold(g_hostLock);
    g_host = host;
}

// Returns a copy, so the caller needs no lock afterwards. The constructor below takes the view
// from it once; setting another host later does not reach command objects that already exist.
SlaveCommandHost GetSlaveCommandHost() {
    std::lock_guard<std::mutex> hold(g_hostLock);
    return g_host;
}

}  // namespace kx

// ---- construction and destruction

CSlaveCommand::CSlaveCommand(int unitNo, ISlaveConnection* owner)
    : unitNo(unitNo),
      owner(owner),
      view(kx::GetSlaveCommandHost().view),
      m_modelRow(&kx::CommandModelRowOf(kx::kModelNop)) {
    // Started in the body, when all members of this class are constructed, because the thread uses
    // the tick lock, the condition and the counters at once.
    tickThread.Start([this](kx::CWorkerThread&) { TickThreadProc(); }, "kx-command-tick");
}

CSlaveCommand::~CSlaveCommand() {
    // The tick thread ends before the object goes, whether or not it had started running yet.
    {
        // The flag is set under the lock the tick thread tests it with, so the wake-up cannot fall
        // between that test and the wait. It also holds when the thread starts late, as
        // TickThreadProc sets tickState back to 0 on entry.
        std::lock_guard<std::mutex> hold(m_tickLock);
        m_tickStop = true;
        if (tickState.load() == 0) tickState.store(1);
    }
    m_tickWake.notify_all();
    tickThread.Join();
    StopFileWorker();
    // A file worker that did not stop in time must not outlive its owner.
    fileWorker.Join();
}

// Counts ticks until told to stop. tickState is 0 while the loop runs, 1 when a stop is asked for
// and 2 once the loop has ended.
void CSlaveCommand::TickThreadProc() {
    tickState.store(0);
    int sleeps = 0;
    std::unique_lock<std::mutex> hold(m_tickLock);
    for (;;) {
        // The wait releases the lock, so the destructor can take it. The condition keeps a
        // spurious wake-up from counting as a sleep, and m_tickMs is read anew each round, so a
        // changed period applies from the next wait.
        m_tickWake.wait_for(hold, std::chrono::milliseconds(m_tickMs.load()), [this] { return m_tickStop; });
        if (m_tickStop || tickState.load() == 1) {
            tickState.store(2);
            return;
        }
        // Two sleeps make one tick: with m_tickMs at 50, tickCount grows about every 100 ms.
        if (++sleeps % 2 == 0) tickCount.fetch_add(1);
    }
}

// Passing an empty function brings back the real sleep in Pause.
void CSlaveCommand::SetPauseFunction(kx::PauseFunction pause) {
    m_pause = std::move(pause);
}

// The polling loops in this class wait through here, so an installed function replaces the real
// delay in all their timings.
void CSlaveCommand::Pause(int ms) const {
    if (m_pause) {
        m_pause(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

CSettingParam* CSlaveCommand::Settings() const {
    return owner ? owner->SettingParam() : nullptr;
}

// Null when the owner or its settings are missing. The methods that use the record test for this
// and mostly return 0.
stDeviceSetting* CSlaveCommand::Record() const {
    CSettingParam* s = Settings();
    return s ? s->GetRecord() : nullptr;
}

CDeviceCommand* CSlaveCommand::Dispatcher() const {
    return owner ? owner->Dispatcher() : nullptr;
}

// 0 stands for no settings, so remote support is then looked up for model id 0.
int CSlaveCommand::ModelId() const {
    const CSettingParam* s = Settings();
    return s ? s->GetModelId() : 0;
}

// ---- the gate

int CSlaveCommand::FunctionCall(int id, stFunctionParam* inp, stFunctionParam* out, int threadFlag) {
    // No owner gives the same 0 as a failed command. freeRunControl goes along with every call,
    // which is how the pause and restart below make themselves known to the gate.
    if (!owner) return 0;
    return kx::CommandGate::FromCommandLayer(*owner, id, inp, out, threadFlag, freeRunControl);
}

// A missing dispatcher or link only loses the line and returns 0; the callers here carry on
// regardless.
int CSlaveCommand::WriteLinkLog(const std::wstring& text) {
    CDeviceCommand* dispatcher = Dispatcher();
    CDevIoEx* link = dispatcher ? dispatcher->Link() : nullptr;
    if (!link) return 0;
    link->WriteLog(text);
    return 1;
}

// This and the three counts below come from the cached record without a command. A 0 in out can be
// a real count, so the return value tells whether there was a record.
int CSlaveCommand::GetUnitCount(int& out) {
    const stDeviceSetting* r = Record();
    out = r ? r->unitCount : 0;
    return r ? 1 : 0;
}

int CSlaveCommand::GetChannelCount(int& out) {
    const stDeviceSetting* r = Record();
    out = r ? r->channelCount : 0;
    return r ? 1 : 0;
}

int CSlaveCommand::GetPulseChannelCount(int& out) {
    const stDeviceSetting* r = Record();
    out = r ? r->pulseChannelCount : 0;
    return r ? 1 : 0;
}

int CSlaveCommand::GetLogicChannelCount(int& out) {
    const stDeviceSetting* r = Record();
    out = r ? r->logicChannelCount : 0;
    return r ? 1 : 0;
}

// ---- free-run pause nesting, one depth per logger

int CSlaveCommand::PauseFreeRun() {
    // Returns 1 only to the call that really paused the logger. A nested call returns 0, as a
    // failure does, so 0 does not mean that the free run is still going.
    std::lock_guard<std::mutex> hold(m_pauseLock);
    if (m_pauseDepth > 0) {
        ++m_pauseDepth;
        return 0;
    }
    // Must be set before the call, because FunctionCall hands the flag on to the gate.
    freeRunControl = 1;
    if (FunctionCall(kx::kCmdExFreerunPause, nullptr, nullptr, 0) == 0) return 0;
    // The depth is raised only after the command succeeded. A failed pause leaves it at 0, so the
    // next call sends the command again.
    m_pauseDepth = 1;
    freeRunControl = 0;
    return 1;
}

// Only the outermost restart sends the command: after three pauses, two calls count the depth down
// from 3 to 1 and the third one restarts. The lock is held during the command, so a pause on
// another thread waits until it is done.
int CSlaveCommand::RestartFreeRun() {
    std::lock_guard<std::mutex> hold(m_pauseLock);
    if (m_pauseDepth >= 2) {
        --m_pauseDepth;
        return 0;
    }
    freeRunControl = 1;
    // A failed restart still ends this pause: kept at 1, every later pause would only count and
    // the logger's free run would never be restarted again. The next pair sends both commands.
    const bool restarted = FunctionCall(kx::kCmdExFreerunRestart, nullptr, nullptr, 0) != 0;
    m_pauseDepth = 0;
    return restarted ? 1 : 0;
}

int CSlaveCommand::PauseDepth() const {
    std::lock_guard<std::mutex> hold(m_pauseLock);
    return m_pauseDepth;
}

// A failed query returns 1 with out at -1; only a missing owner returns 0. Callers therefore test
// the value too before reading its bits, as all of them are set in -1.
int CSlaveCommand::GetStatusCondition(int& out, int threadFlag) {
    if (!owner) return 0;
    stFunctionParam reply;
    if (FunctionCall(kx::kCmdStatCond, nullptr, &reply, threadFlag) == 0) {
        out = -1;
        return 1;
    }
    out = static_cast<int>(kx::ParseLeadingInteger(reply.str1));
    // The owner is told only about a change, so repeated polls with the same status do not set it
    // again.
    if (out != owner->LastCondition()) owner->SetLastCondition(out);
    return 1;
}

int CSlaveCommand::StopFileWorker() {
    // The stop request ends a file worker's loops and the first read's later steps alike.
    if (fileWorker.IsRunning() && fileWorkerBusy.load() != 0) {
        m_stopRequest.store(1);
        // Waits up to 100 times 100 ms, about 10 seconds. The request is then withdrawn even if
        // the worker is still busy, and the result is 1 either way, so the destructor joins the
        // worker afterwards.
        for (int i = 0; i < 100 && fileWorkerBusy.load() != 0; ++i) Pause(100);
        m_stopRequest.store(0);
    }
    return 1;
}

// ---- remote lockout and remote start

int CSlaveCommand::IsRemoteControlSupported() {
    if (owner) {
        // Run modes 7, 8 and 9 answer 0 without touching the cached value, so the model's own
        // answer counts again once such a mode is left.
        const int mode = owner->RunMode();
        if (mode == 7 || mode == 8 || mode == 9) return 0;
    }
    // The model the cached settings name, which a first read may have changed.
    if (remoteSupported == -1) remoteSupported = kx::CommandModelRowOf(ModelId()).remoteControl ? 1 : 0;
    // Looked up once and then kept: -1 marks a value not yet known, and a later change of model is
    // not seen while 0 or 1 is stored.
    return remoteSupported;
}

// Models without the remote group return 1 without sending anything, so callers need not tell
// models apart. The other remote commands below do the same.
int CSlaveCommand::ExecRemoteLockoutStart(int threadFlag) {
    if (!m_modelRow->remoteGroup) return 1;
    const int result = FunctionCall(kx::kCmdStatRlockStart, nullptr, nullptr, threadFlag);
    // Only a result of exactly 1 marks the lockout at the owner and sends the trigger repeat
    // again. The outcome of that second command does not change the result.
    if (result == 1) {
        owner->SetRemoteLockoutFlag(1);
        ResendTrigRepeat();
    }
    return result;
}

// Sends the stop only after status bit 0x2000 has cleared, and then a second later. It polls up to
// 180 times, a second apart, so it can block for three minutes or more before it gives up with 0
// and no command sent.
int CSlaveCommand::ExecRemoteLockoutStop(int threadFlag) {
    if (!m_modelRow->remoteGroup) return 1;
    for (int poll = 0; poll < 180; ++poll) {
        int value = 0;
        // This test fails only without an owner. After a failed query value is -1, which has bit
        // 0x2000 set, so it counts as not ready and is polled again.
        if (GetStatusCondition(value, 0) != 0) {
            if ((value & 0x2000) == 0) {
                WriteLinkLog(L"ExecRemoteLockoutStop Iniflag=FALSE");
                Pause(1000);
                return FunctionCall(kx::kCmdStatRlockStop, nullptr, nullptr, threadFlag);
            }
            WriteLinkLog(L"ExecRemoteLockoutStop Iniflag=TRUE Wait!!");
        }
        Pause(1000);
    }
    Pause(1000);
    return 0;
}

int CSlaveCommand::ExecRemoteLockoutCancel(int threadFlag) {
    if (!m_modelRow->remoteGroup) return 1;
    return FunctionCall(kx::kCmdStatRlockCan, nullptr, nullptr, threadFlag);
}

// Returns once the command is answered and sets no flag at the owner. WaitRemoteStartState is the
// way to see the state change.
int CSlaveCommand::ExecRemoteStartStart(int threadFlag) {
    if (!m_modelRow->remoteGroup) return 1;
    return FunctionCall(kx::kCmdStatRstartStart, nullptr, nullptr, threadFlag);
}

int CSlaveCommand::ExecRemoteStartStop(int threadFlag) {
    if (!m_modelRow->remoteGroup) return 1;
    return FunctionCall(kx::kCmdStatRstartStop, nullptr, nullptr, threadFlag);
}

int CSlaveCommand::ExecRemoteStartCancel(int threadFlag) {
    if (!m_modelRow->remoteGroup) return 1;
    return FunctionCall(kx::kCmdStatRstartCan, nullptr, nullptr, threadFlag);
}

// The status word for the two state readers below. 0 also means a model or run mode without remote
// control, and -1 a failed query, which must be sorted out before any bit is tested.
int CSlaveCommand::GetStatusConditionValue(int threadFlag) {
    if (!m_modelRow->remoteGroup) return 0;
    if (IsRemoteControlSupported() == 0) return 0;
    int value = -1;
    if (GetStatusCondition(value, threadFlag) == 0) return -1;
    return value;
}

// The lockout is bit 0x80: a status of 0x180 gives 1, 0x100 gives 0. The result is -1 when the
// status could not be read, and 1 for a model without the remote group.
int CSlaveCommand::GetRemoteLockoutState(int threadFlag) {
    if (!m_modelRow->remoteGroup) return 1;
    const int value = GetStatusConditionValue(threadFlag);
    if (value == -1) return -1;
    return (value & 0x80) != 0 ? 1 : 0;
}

// Reads bit 0x100 of the same status word, so one status value can show both this state and the
// lockout as on.
int CSlaveCommand::GetRemoteStartState(int threadFlag) {
    if (!m_modelRow->remoteGroup) return 1;
    if (IsRemoteControlSupported() == 0) return 0;
    const int value = GetStatusConditionValue(threadFlag);
    if (value == -1) return -1;
    return (value & 0x100) != 0 ? 1 : 0;
}

// The state to watch comes in as a member pointer, so lockout and remote start share one loop. A
// reader's -1 matches neither 0 nor 1 and is simply polled again. The sleeps add up to 30 seconds,
// and the queries take their time on top.
int CSlaveCommand::WaitState(int (CSlaveCommand::*read)(int), int expected, int threadFlag) {
    // A test at once and after each sleep but the last: the 300th sleep ends the wait.
    for (int sleeps = 0; sleeps < 300; ++sleeps) {
        if ((this->*read)(threadFlag) == expected) return 1;
        Pause(100);
    }
    return 0;
}

// The test for the remote group must come first: the state reader answers 1 for such models, so
// waiting for 0 would run through the full 30 seconds and fail.
int CSlaveCommand::WaitRemoteLockoutState(int expected, int threadFlag) {
    if (!m_modelRow->remoteGroup) return 1;
    return WaitState(&CSlaveCommand::GetRemoteLockoutState, expected, threadFlag);
}

int CSlaveCommand::WaitRemoteStartState(int expected, int threadFlag) {
    if (!m_modelRow->remoteGroup) return 1;
    return WaitState(&CSlaveCommand::GetRemoteStartState, expected, threadFlag);
}

// Sends only when the model's row asks for it and the repeat switch is 2. Returning 1 otherwise
// means there was nothing to do.
int CSlaveCommand::ResendTrigRepeat() {
    if (m_modelRow->resendsTrigRepeat && RepeatSwitch() == 2) return PutTrigRepeat(2);
    return 1;
}

// ---- hooks of the base: success (or the value in brackets) without a command

int CSlaveCommand::ReadAmpUnitSettings(int) {
    return 1;
}
int CSlaveCommand::ApplyAmpTempRangeReply(const std::wstring&, int) {
    return 1;
}
int CSlaveCommand::RefreshAmpTempInput(int) {
    return 1;
}
// Like most getters among these hooks, this returns 1 but leaves the output argument as it was, so
// a caller gives it a sensible value before the call.
int CSlaveCommand::GetAmpTempInput(int, int&, int) {
    return 1;
}
int CSlaveCommand::PutAmpTempInput(int, int) {
    return 1;
}
int CSlaveCommand::RefreshAmpTempRange(int) {
    return 1;
}
int CSlaveCommand::GetAmpTempRange(int, int&, int) {
    return 1;
}
int CSlaveCommand::PutAmpTempRange(int, int) {
    return 1;
}
int CSlaveCommand::GetAmpMicSensitivity(int, int&, int) {
    return 1;
}
int CSlaveCommand::PutAmpMicSensitivity(int, const std::wstring&, int) {
    return 1;
}
int CSlaveCommand::GetAmpMicLoss(int, int&, int) {
    return 1;
}
int CSlaveCommand::PutAmpMicLoss(int, const std::wstring&) {
    return 1;
}
int CSlaveCommand::GetAmpRatedCapacity(int, stSensorRated&, int) {
    return 1;
}
int CSlaveCommand::PutAmpRatedCapacity(int, const stSensorRated&) {
    return 1;
}
int CSlaveCommand::GetAmpCalFactor(int, stSensorRated&, int) {
    return 1;
}
int CSlaveCommand::PutAmpCalFactor(int, const stSensorRated&) {
    return 1;
}
int CSlaveCommand::GetAmpRatedOutput(int, stSensorRated&, int) {
    return 1;
}
int CSlaveCommand::PutAmpRatedOutput(int, const stSensorRated&) {
    return 1;
}
int CSlaveCommand::GetAmpRatedUnit(int, int&, int) {
    return 1;
}
int CSlaveCommand::PutAmpRatedUnit(int, int) {
    return 1;
}
int CSlaveCommand::ResendSpan(int) {
    return 1;
}
int CSlaveCommand::RefreshLogicAnnotation(int) {
    return 1;
}
int CSlaveCommand::GetLogicAnnotation(int, std::wstring&, int) {
    return 1;
}
int CSlaveCommand::PutLogicAnnotation(int, const std::wstring&) {
    return 1;
}
int CSlaveCommand::RefreshPulseAnnotation(int) {
    return 1;
}
int CSlaveCommand::GetPulseAnnotation(int, std::wstring&, int) {
    return 1;
}
int CSlaveCommand::PutPulseAnnotation(int, const std::wstring&) {
    return 1;
}
int CSlaveCommand::RefreshAmpAtemp(int) {
    return 1;
}
int CSlaveCommand::GetAmpAtemp(int, int&, int) {
    return 1;
}
int CSlaveCommand::PutAmpAtemp(int, int) {
    return 1;
}
int CSlaveCommand::RefreshAmpClampMeter(int) {
    return 1;
}
int CSlaveCommand::GetAmpClampMeter(int, int&, int) {
    return 1;
}
int CSlaveCommand::PutAmpClampMeter(int, int) {
    return 1;
}
int CSlaveCommand::RefreshAmpVoltage(int) {
    return 1;
}
int CSlaveCommand::GetAmpVoltage(int, int&, int) {
    return 1;
}
int CSlaveCommand::PutAmpVoltage(int, int) {
    return 1;
}
int CSlaveCommand::RefreshAmpPowerFactor(int) {
    return 1;
}
int CSlaveCommand::GetAmpPowerFactor(int, int&, int) {
    return 1;
}
int CSlaveCommand::PutAmpPowerFactor(int, int) {
    return 1;
}
int CSlaveCommand::RefreshAmpSubs(int) {
    return 1;
}
int CSlaveCommand::GetAmpSubs(int, int&, int) {
    return 1;
}
int CSlaveCommand::PutAmpSubs(int, int) {
    return 1;
}
int CSlaveCommand::RefreshAmpCo2Cal(int) {
    return 1;
}
int CSlaveCommand::GetAmpCo2Cal(int, int&, int) {
    return 1;
}
int CSlaveCommand::PutAmpCo2Cal(int, int) {
    return 1;
}
// Returns 0 unlike its neighbours, so a caller sees no success unless a model class overrides it.
int CSlaveCommand::ReadLogicPulseUnit(int) {
    return 0;
}
int CSlaveCommand::ResendPulseSpan(int) {
    return 1;
}
int CSlaveCommand::GetAmpBurnout(int, int&, int) {
    return 1;
}
int CSlaveCommand::GetBurnoutAll(int&) {
    return 1;
}
int CSlaveCommand::GetMinSamplingIndex() {
    return 1;
}
int CSlaveCommand::RefreshDualSamplingFunction() {
    return 1;
}
// This getter does fill its output, so the caller gets a definite "off" from models that do not
// override it.
int CSlaveCommand::GetDualSamplingFunction(int& out, int) {
    out = 1;  // off
    return 1;
}
// Sends nothing but keeps the value in the record, where SyncStop and CheckCaptureSpace read it.
// Without a record the value is dropped and the result is still 1.
int CSlaveCommand::PutDualSamplingFunction(int value) {
    stDeviceSetting* r = Record();
    if (r) r->dualSampling = value;
    return 1;
}
int CSlaveCommand::RefreshDualSamplingWait() {
    return 1;
}
int CSlaveCommand::GetDualSamplingWait(int&, int) {
    return 1;
}
int CSlaveCommand::PutDualSamplingWait(int) {
    return 1;
}
int CSlaveCommand::ExecDualSamplingWaitClear() {
    return 1;
}
int CSlaveCommand::RefreshDualSamplingAutoSave() {
    return 1;
}
int CSlaveCommand::GetDualSamplingAutoSave(int&, int) {
    return 1;
}
int CSlaveCommand::PutDualSamplingAutoSave(int) {
    return 1;
}
int CSlaveCommand::GetDualSamplingCapture(std::wstring&, int) {
    return 1;
}
int CSlaveCommand::RefreshDualCurrentSampling() {
    return 1;
}
int CSlaveCommand::GetDualCurrentSampling(int&, int) {
    return 1;
}
int CSlaveCommand::PutDualCurrentSampling(int) {
    return 1;
}
int CSlaveCommand::RefreshDualEventSampling() {
    return 1;
}
int CSlaveCommand::GetDualEventSampling(int&, int) {
    return 1;
}
int CSlaveCommand::PutDualEventSampling(int) {
    return 1;
}
int CSlaveCommand::RefreshDualCurrentCapture() {
    return 1;
}
int CSlaveCommand::GetDualCurrentCapture(int&, int) {
    return 1;
}
int CSlaveCommand::PutDualCurrentCapture(int) {
    return 1;
}
int CSlaveCommand::SetDualCurrentCapturePath(int, const std::wstring&) {
    return 1;
}
int CSlaveCommand::GetDualCurrentCaptureDrive(int&, int) {
    return 1;
}
int CSlaveCommand::GetDualCurrentCapturePath(std::wstring&) {
    return 1;
}
int CSlaveCommand::RefreshDualEventCapture() {
    return 1;
}
int CSlaveCommand::GetDualEventCapture(int&, int) {
    return 1;
}
int CSlaveCommand::PutDualEventCapture(int) {
    return 1;
}
int CSlaveCommand::GetDualEventCaptureDrive(int&, int) {
    return 1;
}
int CSlaveCommand::GetDualEventCapturePath(std::wstring&) {
    return 1;
}
int CSlaveCommand::PutDualCurrentDriveType(int, int) {
    return 1;
}
int CSlaveCommand::PutDualEventDriveType(int, int) {
    return 1;
}
// This and GetMemoryNext answer 0, so the base reports no success for the next memory, and
// GetMemoryNext leaves its output alone.
int CSlaveCommand::RefreshMemoryNext() {
    return 0;
}
int CSlaveCommand::GetMemoryNext(int&, int) {
    return 0;
}
int CSlaveCommand::GetDualCurrentPath(std::wstring&) {
    return 1;
}
int CSlaveCommand::PutDualCurrentPath(const std::wstring&) {
    return 1;
}
int CSlaveCommand::GetDualEventPath(std::wstring&) {
    return 1;
}
int CSlaveCommand::PutDualEventPath(const std::wstring&) {
    return 1;
}
int CSlaveCommand::RefreshDataAlarmRecord() {
    return 1;
}
int CSlaveCommand::GetDataAlarmRecord(int&, int) {
    return 1;
}
int CSlaveCommand::PutDataAlarmRecord(int) {
    return 1;
}
int CSlaveCommand::ExecReplayStop() {
    return 1;
}
int CSlaveCommand::IsTrigRepeatOn(int) {
    return 1;
}
void CSlaveCommand::ResetRepeatTime() {}
int CSlaveCommand::GetDualTrigRepeat(int&, int) {
    return 1;
}
int CSlaveCommand::GetDualTrigRepeatTime(int&, int64_t&, int) {
    return 1;
}
int CSlaveCommand::GetRepeatMode(int&, int) {
    return 1;
}
int CSlaveCommand::PutRepeatMode(int) {
    return 1;
}
int CSlaveCommand::RefreshDualTimerSource(int) {
    return 1;
}
int CSlaveCommand::GetDualTimerSource(int, stTrigSource&, int) {
    return 1;
}
int CSlaveCommand::PutDualTimerSource(int, const stTrigSource&) {
    return 1;
}
int CSlaveCommand::RefreshDualTimerRepeat() {
    return 1;
}
int CSlaveCommand::GetDualTimerRepeat(int&, int) {
    return 1;
}
int CSlaveCommand::PutDualTimerRepeat(int) {
    return 1;
}
int CSlaveCommand::RefreshMinMaxOutput() {
    return 1;
}
int CSlaveCommand::GetMinMaxOutput(int64_t&, int) {
    return 1;
}
int CSlaveCommand::PutMinMaxOutput(int) {
    return 1;
}
int CSlaveCommand::ExecMeasurementWait(int) {
    return 1;
}
int CSlaveCommand::PutMeasurementWait() {
    return 1;
}
int CSlaveCommand::ExecMeasurementWaitClear() {
    return 1;
}
int CSlaveCommand::CheckTriggerWait() {
    return 1;
}
int CSlaveCommand::TransferRecordedFiles() {
    return 1;
}
// Answers no by default, so a model class with a card has to override it.
int CSlaveCommand::HasSdCard() {
    return 0;
}
// Counts drives from the model's first code: with a first code of 3, code 5 becomes drive 2. A
// code below the first one gives a negative number, so callers pass codes of this model only.
int CSlaveCommand::ToDriveNumber(int code) {
    return code - m_modelRow->firstDriveCode;
}
int CSlaveCommand::GetPcAutoCopy(int&) {
    return 1;
}
int CSlaveCommand::PutPcAutoCopy(int) {
    return 1;
}
int CSlaveCommand::GetMeasurementTime() {
    return 1;
}

// ---- the progress record

void stCommandProgress::Advance() {
    // The position is reported before the step is added, so the first call shows the starting
    // point. Only the reported number is cut to an integer; position itself goes on unrounded, so
    // small steps do not lose their fractions.
    const int pos = kx::TruncToInt32(position);
    // The bar and the window are both optional and get the same number. With neither of them the
    // position and the step count still advance.
    if (progressBar) progressBar->SetPos(pos);
    if (notifyWindow) notifyWindow->PostProgress(message, wParam, pos);
    position += step;
    ++stepCount;
}
