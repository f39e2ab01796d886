// Hovra (and the Istel line below it): their form of the bulk read, and the pause before the armed
// wait polls the event register.
#include <algorithm>

#include "commands/BulkSteps.h"
#include "commands/ModelHabits.h"
#include "commands/ReadProgress.h"
#include "commands/SlaveCommandModels.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

namespace {

// Gives the Hovra loggers their own bulk read, recording state, capture and start/stop behaviour
// on top of CSlaveCommand. ReadAllHovraLine runs the read as a chain of passes that share one
// ReadProgress and fill the settings record, with a flag for the Istel differences. Many single
// settings are passed on to kx::ModelHabits, which holds the shared behaviour. Start, stop and
// state queries rest on the bits of the condition and event registers. The bulk write methods send
// a few groups, and for the groups left out they just advance the progress.
constexpr int kCondRecording = 0x1;
constexpr int kCondTimerWait = 0x10;
constexpr int kEventRecordingEnd = 0x1;
// Free space the logger keeps for itself on the capture medium, and what a recording needs beyond it.
constexpr int64_t kCaptureReserve = 71680;
constexpr int64_t kMinCaptureSpace = 73727;
constexpr int64_t kMaxPulseSpan = 16777216;

// clang-format off
constexpr kx::RecordingStateRow kHovraStates[] = {
    {0x8, 4},   // recording after the trigger
    {0x4, 3},   // armed
    {0x10, 6},  // waiting for the timer
};
// clang-format on
constexpr kx::RecordingStateTable kHovraStateTable{kHovraStates, 3, 5};

}  // namespace

// The recording bit 0x1 comes first: without it, or with a negative (unread) condition, the state
// is 2. Then the first matching row wins, so row order is priority. With the Hovra table 0x11
// gives 6, 0x15 gives 3 because armed stands before the timer, 0x10 alone gives 2, and 0x1 alone
// gives the fallback 5.
int kx::RecordingStateByTable(int condition, const RecordingStateTable& table) {
    if (condition < 0 || (condition & kCondRecording) == 0) return 2;
    for (int i = 0; i < table.count; ++i) {
        if ((condition & table.rows[i].bit) != 0) return table.rows[i].state;
    }
    return table.otherwise;
}

void CSlaveCommandHovra::ArmedWaitPause() {
    Pause(200);
}

int CSlaveCommandHovra::GetAllSettings(IProgressBar* bar, int paused) {
    return ReadAllHovraLine(bar, paused, false);
}

int CSlaveCommandHovra::ReadAllHovraLine(IProgressBar* bar, int paused, bool istel) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    // Progress goes to the caller's bar if there is one, otherwise to the progress receiver, not
    // to both.
    ReadProgress p{*this, bar, bar ? nullptr : ProgressReceiver()};
    if (paused == 0) PauseFreeRun();
    if (istel) {
        FunctionCall(kx::kCmdDispRepl, nullptr, nullptr, 0);  // the logger's own replay stops first
    } else {
        CDeviceCommand* dispatcher = Dispatcher();
        if (CDevIoEx* link = dispatcher ? dispatcher->Link() : nullptr)
            link->SendCommandRecover(L":OPT:ALMOUT OFF", 1);
    }
    int logic = 0, pulse = 0;
    // The logic and pulse counts must be known before the total is set. For 20 channels, 4 logic,
    // 4 pulse and 1 unit the total is (40 + 4) * 5 + 10 + 3 = 233. A pass that gains or loses
    // steps needs this formula changed with it.
    GetInfoLogicPulse(logic, pulse, 1);
    const int c = r->channelCount;
    const int lp = std::max(logic, pulse);
    p.total = (c * 2 + lp) * 5 + r->unitCount * 10 + 3;
    BeginRead(p);
    // From BeginRead on, every way out goes through EndRead or FinishRead with the paused
    // argument. A plain return added here would skip that ending.
    if (ReadMainVersion() == 0) return EndRead(p, paused, false);
    int v = 0;
    // One logic/pulse mode for the whole logger, as the Arvex reads it.
    GetLogicPulseFunction(0, v, 1);
    for (int u = 1; u < r->unitCount; ++u) {
        // Just unit 0 is asked for its mode; the other units get a copy, so the record agrees for
        // all units.
        if (stUnitSetting* unit = UnitOf(u)) unit->lpKind = UnitOf(0)->lpKind;
    }
    if (!ReadUnitPass(p)) return EndRead(p, paused, false);
    if (!ReadChannelPass(p, true)) return EndRead(p, paused, false);
    if (!ReadLogicPulsePass(p, lp, istel)) return EndRead(p, paused, false);
    ReadXyGraphs(false);

    GetDataRec(v, 1);
    GetDataCapture(v, 1);
    GetSampling(v, 1);
    // A sampling index below 1 is raised to 1 and written to the logger, then read back so that
    // the record holds what the logger accepted. An index of 0 is therefore sent as 1, and an
    // index of 5 is sent again unchanged.
    PutSampling(std::max(r->samplingIndex, 1));
    GetSampling(v, 1);
    RefreshMemoryList();
    GetDataPoint(v, 1);
    GetDataFormat(v, 1);
    if (istel) {
        std::wstring text;
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataName, o) != 0) r->recordFileName = o.str1;
        GetDataPulses(v);
        PutMinMaxOutput(0);  // the interval the sampling calls for, in min/max mode
        int mode = 0, count = 0;
        // The base class is named on purpose: the Hovra override of GetRingRelay returns 0 without
        // asking the logger, so a plain call could read nothing.
        CSlaveCommand::GetRingRelay(mode, count, 1);
        GetPreTriggerMode(v, 1);
        GetRepeatMode(v, 1);
        GetMemoryPartition(v, 1);
        GetMemoryOverwrite(v, 1);
        GetDataPrefix(text);
        RefreshMemoryNext();
    }
    GetPreTrigger(v, 1);
    GetTrigRepeat(v, 1);
    int repeat = 0;
    int64_t time = 0;
    GetTrigRepeatTime(repeat, time, 1);
    p.Report();
    p.position += 1;
    // Last check for a stop request before the trigger, alarm and option groups. A stop here ends
    // the read as not completed.
    if (ReadStopped()) return EndRead(p, paused, false);
    for (int index = 0; index < 2; ++index) {
        GetTrigCombination(index, v);
        GetTrigSource(index, r->trigSource[index], 1);
        RefreshTimerCondition(index);
        if (istel) GetTrigDateRepeat(index, v, 1);
    }
    GetAlarmCombination(v, 1);
    ReadMarkGroup();
    // The option settings are read only if the option group answers. Burnout and acceleration are
    // left out for the Istel line.
    if (ReadOptionGroup() == 0) {
        GetTempUnit(v, 1);
        ReadOptTemp();
        ReadOptPower();
        GetAlarmHold(v, 1);
        if (!istel) {
            ReadBurnout();
            GetAlarmBurnout(v, 1);
            ReadOptAcc();
        }
    }
    ReadSystemVersion();
    ReadRevisionVersion();
    ReadPatchVersion();
    ReadOsVersion();
    GetInterfaceSettings();
    ReadMacAddress();
    const int result = FinishRead(p, paused, true);
    if (istel) {
        int condition = 0;
        GetStatusCondition(condition, 0);
    }
    return result;
}

// ---- span and pulse span

int CSlaveCommandHovra::GetSpan(int ch, kx::LimitPair& pair, int read) {
    // Reading, writing and writing from text must all use the same span rule, TempDew. With
    // different rules, a span that is read and sent back by ResendSpan could change.
    return kx::ModelHabits::GetSpan(*this, ch, pair, read, kx::TempSpanRule::TempDew);
}

int CSlaveCommandHovra::PutSpan(int ch, int32_t upper, int32_t lower, int queued) {
    return kx::ModelHabits::PutSpan(*this, ch, upper, lower, queued, kx::TempSpanRule::TempDew);
}

int CSlaveCommandHovra::PutSpanValue(int ch, const std::wstring& upper, const std::wstring& lower) {
    return kx::ModelHabits::PutSpanValue(*this, ch, upper, lower, kx::TempSpanRule::TempDew);
}

int CSlaveCommandHovra::ResendSpan(int ch) {
    // The pair comes from the held record (read is 0) and goes to the logger unqueued. The return
    // value is 1 whatever the write gave, so it says nothing about success.
    kx::LimitPair pair{0, 0};
    GetSpan(ch, pair, 0);
    PutSpan(ch, pair.first, pair.second, 0);
    return 1;
}

int32_t CSlaveCommandHovra::ClampPulseCount(int64_t value) {
    // Clamping in 64 bits before the cast keeps large counts from wrapping: 20000000 becomes
    // 16777216, -5 becomes 0.
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kMaxPulseSpan));
}

int CSlaveCommandHovra::ResendPulseSpan(int ch) {
    kx::LimitPair pair{0, 0};
    if (!IsBadChannel(ch) && Settings()) GetPulseSpan(ch, pair, 0, 0);
    PutPulseSpan(ch, pair.first, pair.second);
    return 1;
}

// ---- one logic/pulse mode, pulse scaling, recording switch and alarm combination as the Arvex

int CSlaveCommandHovra::GetLogicPulseFunction(int unit, int& out, int read) {
    return kx::ModelHabits::GetLogicPulseFunction(*this, unit, out, read);
}

int CSlaveCommandHovra::PutLogicPulseFunction(int unit, int value) {
    return kx::ModelHabits::PutLogicPulseFunction(*this, unit, value);
}

int CSlaveCommandHovra::PutPulseScalingFunction(int ch, int value) {
    return kx::ModelHabits::PutPulseScalingFunction(*this, ch, value);
}

int CSlaveCommandHovra::PutPulseScaling(int ch, const stScaleSpan& record) {
    return kx::ModelHabits::PutPulseScaling(*this, ch, record);
}

int CSlaveCommandHovra::PutDataRec(int value) {
    return kx::ModelHabits::PutDataRec(*this, value);
}

int CSlaveCommandHovra::GetAlarmCombination(int& out, int read) {
    return kx::ModelHabits::GetAlarmCombination(*this, out, read);
}

// ---- capture: recording follows the capture destination

int CSlaveCommandHovra::GetDataCapture(int& mode, int read) {
    stDeviceSetting* r = Record();
    // The output is cleared first, so a missing record or a failed query returns 0 with mode 0. A
    // failed query leaves the record as it was.
    mode = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataCapt, o) == 0) return 0;
        r->captureMode = o.code;
        // The recording flag follows the answer: code 1 sets dataRec 1, codes 2 and 3 set 2. The
        // path that comes with code 3 is stripped of its quotes before it is stored. Any other
        // code is kept as captureMode, while drive and recording flag stay unchanged.
        if (o.code == 3) {
            std::wstring path = o.str2;
            path.erase(std::remove(path.begin(), path.end(), L'"'), path.end());
            CSlaveCommand::SetCapturePath(3, path);
            r->dataRec = 2;
        } else if (o.code == 2) {
            r->captureDrive = 2;
            r->dataRec = 2;
        } else if (o.code == 1) {
            r->captureDrive = 1;
            r->dataRec = 1;
        }
    }
    mode = r->captureMode;
    return 1;
}

int CSlaveCommandHovra::PutCaptureDestination(int drive, int rebuild) {
    stDeviceSetting* r = Record();
    if (!r || drive < 1 || drive > 8) return 0;
    // A capture the logger refused leaves the recording flag as it was.
    if (CSlaveCommand::PutCaptureDestination(drive, rebuild) == 0) return 0;
    // Same rule as in GetDataCapture: drive 1 gives dataRec 1, drives 2 to 8 give 2. The two must
    // stay in step, or a read after a write would change the flag.
    r->dataRec = drive == 1 ? 1 : 2;
    return 1;
}

int CSlaveCommandHovra::RefreshRingRelay() {
    return 0;
}

// The ring relay calls are switched off here. The two outputs are not written, so a caller must
// set them beforehand.
int CSlaveCommandHovra::GetRingRelay(int&, int&, int) {
    return 0;
}

int CSlaveCommandHovra::PutRingRelay(int, int, int) {
    return 0;
}

// Finds the path token of the current capture drive and asks the logger for the free space there.
// A failure returns 0, which the two callers below treat as a full medium.
int64_t CSlaveCommandHovra::CaptureMediumFreeSpace() {
    const stDeviceSetting* r = Record();
    if (!r) return 0;
    const std::string_view token = FindTableRowById(r->captureDrive, DrivePathTable).Token();
    int64_t space = 0;
    if (GetFreeSpace(space, std::wstring(token.begin(), token.end())) == 0) return 0;
    return space;
}

int64_t CSlaveCommandHovra::GetCaptureFreeSpaceValue() {
    // 100000 free leaves 28320 to use; 70000 would give -1680 and is reported as 0.
    return std::max<int64_t>(CaptureMediumFreeSpace() - kCaptureReserve, 0);
}

int CSlaveCommandHovra::HasCaptureFreeSpace() {
    // The comparison is strict: 73728, which is the reserve plus 2048, is the smallest free space
    // that passes.
    return CaptureMediumFreeSpace() > kMinCaptureSpace ? 1 : 0;
}

// ---- trigger repeat, timer wait, synchronised stop

void CSlaveCommandHovra::ResetRepeatTime() {
    // Trigger repeat armed with time 0.
    PutTrigRepeatTime(2, 0);
}

int CSlaveCommandHovra::IsTrigRepeatOn(int context) {
    return kx::ModelHabits::IsTrigRepeatActive(*this, context);
}

int CSlaveCommandHovra::CheckTriggerWait() {
    int value = -1;
    // An unreadable condition is no timer wait.
    if (GetStatusCondition(value, 0) == 0 || value < 0) return 0;
    if ((value & kCondTimerWait) == 0) return 0;
    // This query has a side effect: finding the timer bit also switches the run mode to 6.
    // SyncStart depends on it and then does not set mode 3.
    SetRunMode(6);
    return 1;
}

int CSlaveCommandHovra::PutMeasWait(int a, int context, int c) {
    return kx::ModelHabits::PutMeasWait(*this, a, context, c);
}

int CSlaveCommandHovra::SetMeasWait(int code, int context) {
    return kx::ModelHabits::SetMeasWait(*this, code, context);
}

int CSlaveCommandHovra::ClearMeasWait(int context) {
    return kx::ModelHabits::ClearMeasWait(*this, context);
}

int CSlaveCommandHovra::ExecMeasurementWait(int set) {
    // The argument is reversed on the way down: a nonzero set calls PutMeasWait with 0, and
    // clearing calls it with 1.
    return set != 0 ? PutMeasurementWait() : ExecMeasurementWaitClear();
}

int CSlaveCommandHovra::PutMeasurementWait() {
    return PutMeasWait(0, 0, 0);
}

int CSlaveCommandHovra::ExecMeasurementWaitClear() {
    return PutMeasWait(1, 0, 0);
}

int CSlaveCommandHovra::SyncReady(int& failed, int a, int b) {
    return kx::ModelHabits::SyncReady(*this, failed, a, b);
}

int CSlaveCommandHovra::SyncReady(int& failed, int) {
    // The shorter form ignores its second argument and passes 0 for both values of the full form.
    return SyncReady(failed, 0, 0);
}

int CSlaveCommandHovra::SyncStart(int& failed) {
    // The logger must be armed before its timer state is checked and the status events are set up.
    // On an error failed becomes 1; success does not reset it, so the caller has to start with 0.
    if (WaitMeasurementArmed() == 0) {
        failed = 1;
        return 0;
    }
    // A logger waiting for its timer says so itself (CheckTriggerWait sets the timer run mode).
    if (CheckTriggerWait() == 0) SetRunMode(3);
    if (InitStatusEventsFall() == 0) {
        failed = 1;
        return 0;
    }
    return 1;
}

int CSlaveCommandHovra::SyncStop(int context, int timeFlag, int) {
    if (IsTrigRepeatActive(context) == 1) {
        // The logger runs on into its next repeat: only the stop time is stamped.
        UpdateRecordingTimes(timeFlag);
        return 1;
    }
    // The wait message is owned by this local and stays up until the function returns, through the
    // stop command and its confirmation.
    std::unique_ptr<IProgressWindow> wait = View() ? View()->ShowWaitMessage(kx::kTextLoggerWait) : nullptr;
    const int stopSent = owner->FunctionCall(kx::kCmdMeasStop, nullptr, nullptr, 1) != 0 ? 1 : 0;
    // The stop time is stamped and the logger asked for its state even if the stop command failed.
    // The result is 1 only when the command went through and the stop is confirmed.
    UpdateRecordingTimes(timeFlag);
    const int stopped = isRecordingStop(0);
    return stopSent != 0 && stopped != 0 ? 1 : 0;
}

int CSlaveCommandHovra::isRecordingStop(int threadFlag) {
    if (!owner) {
        WriteLinkLog(L"!!!! CSlaveCommand::isRecordingStop() m_pSlaveTable is NULL!!");
        return 0;
    }
    int value = -1;
    // A readable condition without the recording bit is proof enough. If it cannot be read or
    // still shows recording, the event register decides: a condition of 0x1 with an event value of
    // 0x1 counts as stopped.
    if (GetStatusCondition(value, threadFlag) != 0 && value >= 0 && (value & kCondRecording) == 0) {
        WriteLinkLog(L"CSlaveCommand::isRecordingStop() Confirmed that recording has already stopped");
        return 1;
    }
    int events = 0;
    if (isStatusEESR(events, threadFlag) == 0) {
        WriteLinkLog(L"!!!! CSlaveCommand::isRecordingStop() isStatusEESR () returned Error");
        return 0;
    }
    // One read, no polling: only the register's recording-end bit confirms the stop.
    if ((events & kEventRecordingEnd) != 0) return 1;
    WriteLinkLog(L"!!!! CSlaveCommand::isRecordingStop() the logger has not reported the end of recording");
    return 0;
}

int CSlaveCommandHovra::GetRecordingState() {
    int value = -1;
    // An unreadable condition is forced to -1, which the table lookup turns into state 2.
    if (GetStatusCondition(value, 0) == 0) value = -1;
    return kx::RecordingStateByTable(value, kHovraStateTable);
}

// ---- the bulk write leaves out most groups

int CSlaveCommandHovra::PutAllModuleSettings(const CSettingParam& saved, stCommandProgress* progress) {
    // Nothing is sent, but the progress still moves one step per channel. These methods return a
    // count of failures, so 0 means nothing failed.
    for (int ch = 0; ch < saved.GetRecord()->channelCount; ++ch) kx::Step(progress);
    return 0;
}

int CSlaveCommandHovra::PutAllRevolutionCounts(const CSettingParam&, stCommandProgress* progress) {
    // This group is not written, yet its step is reported so that the progress does not fall
    // behind. The alarm combination, mark messages and burnout below do the same.
    kx::Step(progress);
    return 0;
}

int CSlaveCommandHovra::PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress) {
    // The comparison turns a result of 0 from the logger call into one failure, anything else into
    // none.
    const int failures = PutDataPoint(saved.GetRecord()->dataPoints) == 0;
    kx::Step(progress);
    return failures;
}

int CSlaveCommandHovra::PutAllColors(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (int ch = 0; ch < s.channelCount; ++ch) {
        // The saved record is looked up by unit channel, while the logger is addressed with the
        // running number ch. A channel with no saved counterpart is skipped and not counted as a
        // failure.
        const stChannelSetting* c = kx::SavedChannel(s, saved.ToUnitChannel(ch));
        if (c) failures += PutChannelColor(ch, kx::ColourWord(c->color)) == 0;
    }
    for (int k = 0; k < 4; ++k) {
        // Each of the four X-Y pairs sends its X axis, Y axis and trace and counts them
        // separately, so this loop can add up to 12 failures. The progress moves one step for the
        // whole group.
        failures += PutXyAxis(0, k, s.xyPair[k].xChannel) == 0;
        failures += PutXyAxis(1, k, s.xyPair[k].yChannel) == 0;
        failures += PutXyTrace(k, s.xyPair[k].trace) == 0;
    }
    kx::Step(progress);
    return failures;
}

int CSlaveCommandHovra::PutAllAlarmCombination(const CSettingParam&, stCommandProgress* progress) {
    kx::Step(progress);
    return 0;
}

int CSlaveCommandHovra::PutAllMarkMessages(const CSettingParam&, stCommandProgress* progress) {
    kx::Step(progress);
    return 0;
}

int CSlaveCommandHovra::PutAllTimer(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (int index = 0; index < 2; ++index) {
        // A working copy goes to the call, so the saved record stays as it is. Both timer
        // conditions are sent with the one shared timerMode.
        stTimerCondition parts = s.timer[index];
        failures += PutTimerCondition(index, s.timerMode, parts) == 0;
    }
    kx::Step(progress);
    return failures;
}

int CSlaveCommandHovra::PutAllBurnout(const CSettingParam&, stCommandProgress* progress) {
    kx::Step(progress);
    return 0;
}
