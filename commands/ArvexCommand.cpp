// Arvex and Dulvo: the span only through its setting command, one logic/pulse mode for the whole
// logger, no ring/relay, no auto-save setting, plain measurement start and stop for a group, and a
// shorter bulk read and write.
#include <algorithm>

#include "commands/ModelHabits.h"
#include "commands/ReadProgress.h"
#include "commands/SlaveCommandModels.h"
#include "core/values/NumberFormat.h"
#include "core/values/NumberText.h"
#include "core/values/TimeText.h"
#include "core/values/Value.h"
#include "devicelink/dispatch/ReplyText.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyTables.h"

int CSlaveCommandArvex::GetSpan(int ch, kx::LimitPair& pair, int read) {
    return kx::ModelHabits::GetSpan(*this, ch, pair, read, kx::TempSpanRule::TempDewAtemp);
}

int CSlaveCommandArvex::PutSpan(int ch, int32_t upper, int32_t lower, int queued) {
    return kx::ModelHabits::PutSpan(*this, ch, upper, lower, queued, kx::TempSpanRule::TempDewAtemp);
}

int CSlaveCommandArvex::PutSpanValue(int ch, const std::wstring& upper, const std::wstring& lower) {
    return kx::ModelHabits::PutSpanValue(*this, ch, upper, lower, kx::TempSpanRule::TempDewAtemp);
}

int CSlaveCommandArvex::GetLogicPulseFunction(int unit, int& out, int read) {
    return kx::ModelHabits::GetLogicPulseFunction(*this, unit, out, read);
}

int CSlaveCommandArvex::PutLogicPulseFunction(int unit, int value) {
    return kx::ModelHabits::PutLogicPulseFunction(*this, unit, value);
}

int CSlaveCommandArvex::RefreshRingRelay() {
    return 0;
}
int CSlaveCommandArvex::GetRingRelay(int&, int&, int) {
    return 0;
}
int CSlaveCommandArvex::PutRingRelay(int, int, int) {
    return 0;
}

int CSlaveCommandArvex::GetAlarmCombination(int& out, int read) {
    return kx::ModelHabits::GetAlarmCombination(*this, out, read);
}

int CSlaveCommandArvex::PutAutoSaveOff() {
    WriteLinkLog(L"@@@@ PutAutoSaveOff(Dummy TRUE)");
    return 1;
}

int CSlaveCommandArvex::PutAutoSaveOn() {
    WriteLinkLog(L"@@@@ PutAutoSaveOn(Dummy TRUE)");
    return 1;
}

int CSlaveCommandArvex::WaitMeasurementArmed() {
    return 1;
}

int CSlaveCommandArvex::SyncReady(int& failed, int) {
    if (InitStatusEvents() == 0) {
        failed = 1;
        return 0;
    }
    stFunctionParam clr;
    owner->FunctionCall(kx::kCmdMeasOutpClr, nullptr, &clr, 1);
    int started = 0;
    {
        std::unique_ptr<IProgressWindow> wait = view ? view->ShowWaitMessage(kx::kTextLoggerWait) : nullptr;
        started = owner->FunctionCall(kx::kCmdMeasStart, nullptr, nullptr, 1);
    }
    if (started == 0) {
        failed = 1;
        return 0;
    }
    StampRecordStartTime();
    return 1;
}

int CSlaveCommandArvex::SyncStart(int& failed) {
    return kx::ModelHabits::SyncStartPlain(*this, failed);
}

int CSlaveCommandArvex::SyncStop(int, int threadFlag, int) {
    std::unique_ptr<IProgressWindow> wait = view ? view->ShowWaitMessage(kx::kTextLoggerWait) : nullptr;
    const int stopped = owner->FunctionCall(kx::kCmdMeasStop, nullptr, nullptr, 1);
    UpdateRecordingTimes(threadFlag);
    const int confirmed = isRecordingStop(threadFlag);
    return stopped != 0 && confirmed != 0 ? 1 : 0;
}

// ---- bulk read

void CSlaveCommandArvex::ReadPulseIndexArvex(int j) {
    int v = 0;
    GetPulseFunction(j, v, 1);
    GetPulseSlope(j, v, 1);
    GetLogicPulseFilter(j, v, 1, 1);
    GetLogicPulseFilter(j, v, 0, 1);
    GetPulseScalingFunction(j, v, 1);
    RefreshPulseScaling(j);
    RefreshPulseSpan(j, 0);
    GetPulseRpmc(j, v, 1);
}

void CSlaveCommandArvex::ReadLogicPulseConditions(int j) {
    int v = 0;
    for (int index = 0; index < 2; ++index) {
        stTrigCondition trig;
        GetTrigPulseCondition(index, j, trig, 1);
    }
    for (int index = 0; index < 2; ++index) GetTrigLogicCondition(index, j, v, 1);
    RefreshAlarmPulseCondition(j);
    GetAlarmPulseOutput(j);
    RefreshAlarmLogicCondition(j);
    GetAlarmLogicOutput(j);
}

// Trigger repeat OFF on the logger while the cache keeps what was read.
void CSlaveCommandArvex::ForceRepeatOffKeepingCache() {
    stDeviceSetting* r = Record();
    if (!r) return;
    const int kept = r->trigRepeat;
    PutTrigRepeat(1);
    r->trigRepeat = kept;
}

int CSlaveCommandArvex::GetAllSettings(IProgressBar* bar, int paused) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    ReadProgress p{*this, bar, bar ? nullptr : ProgressReceiver()};
    const int lp = BeginRecordRead(p, paused);
    if (ReadMainVersion() == 0) return EndRead(p, paused, false);
    int v = 0;
    GetLogicPulseFunction(0, v, 1);
    for (int u = 1; u < r->unitCount; ++u) {
        if (stUnitSetting* unit = UnitOf(u)) unit->lpKind = UnitOf(0)->lpKind;
    }
    if (!ReadUnitPass(p)) return EndRead(p, paused, false);
    if (!ReadChannelPass(p, false)) return EndRead(p, paused, false);
    for (int j = 0; j < lp; ++j) {
        ReadPulseIndexArvex(j);
        ReadLogicPulseConditions(j);
        p.Report();
        p.position += 5;
        if (ReadStopped()) return EndRead(p, paused, false);
    }
    ReadDataGroupArvex(false);
    p.Report();
    p.position += 1;
    if (ReadStopped()) return EndRead(p, paused, false);
    for (int index = 0; index < 2; ++index) {
        GetTrigCombination(index, v);
        GetTrigSource(index, r->trigSource[index], 1);
    }
    ReadOptionsAndVersionsArvex();
    if (SettingsModelRow().readsInterfaceGroup) {
        GetInterfaceSettings();
    } else {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdIfId, o) != 0)
            r->connection.usbId = static_cast<int32_t>(kx::ParseLeadingInteger(o.str1));
    }
    return FinishRead(p, paused, false);
}

void CSlaveCommandArvex::ReadDataGroupArvex(bool ringRelay) {
    stDeviceSetting* r = Record();
    int v = 0;
    GetDataRec(v, 1);
    GetDataCapture(v, 1);
    GetExternalSampling(v);
    GetDataAcc(v);
    GetSampling(v, 1);
    PutSampling(std::max(r->samplingIndex, 1));
    GetSampling(v, 1);
    if (ringRelay) {
        int mode = 0, count = 0;
        CSlaveCommand::GetRingRelay(mode, count, 1);
    } else {
        int mode = 0, count = 0;
        GetDataRing(mode, count, 1);
    }
    GetDataFormat(v, 1);
    if (!ringRelay) {
        GetTrigRepeat(v, 1);
        GetTrigRepeat(v, 1);
        ForceRepeatOffKeepingCache();
    }
}

void CSlaveCommandArvex::ReadOptionsAndVersionsArvex() {
    int v = 0;
    GetAlarmCombination(v, 1);
    ReadMarkGroup();
    ReadOptionFallback(false);
    ReadSystemVersion();
    ReadRevisionVersion();
    ReadOsVersion();
}

// ---- bulk write groups

int CSlaveCommandArvex::PutAllModuleSettings(const CSettingParam& saved, stCommandProgress* progress) {
    if (progress) {
        for (int ch = 0; ch < saved.GetRecord()->channelCount; ++ch) progress->Advance();
    }
    return 0;
}

int CSlaveCommandArvex::PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    failures += PutExternalSampling(s.externalSampling) == 0;
    failures += PutDataAcc(s.dataAcc) == 0;
    failures += PutDataFormat(s.dataFormat) == 0;
    failures += PutDataRing(s.ringMode, s.ringCount) == 0;
    failures += PutDataRec(s.dataRec) == 0;
    if (progress) progress->Advance();
    return failures;
}

int CSlaveCommandArvex::PutAllTrigConditions(const CSettingParam& saved, stCommandProgress* progress) {
    // The base group with the repeat written as a plain switch.
    const stDeviceSetting& s = *saved.GetRecord();
    const int failures = PutTrigRepeat(s.trigRepeat) == 0;
    return failures + PutTrigConditionsOnly(saved, progress);
}

static int StepOnly(stCommandProgress* progress) {
    if (progress) progress->Advance();
    return 0;
}

int CSlaveCommandArvex::PutAllRevolutionCounts(const CSettingParam&, stCommandProgress* progress) {
    return StepOnly(progress);
}
int CSlaveCommandArvex::PutAllColors(const CSettingParam&, stCommandProgress* progress) {
    return StepOnly(progress);
}
int CSlaveCommandArvex::PutAllTrigTiming(const CSettingParam&, stCommandProgress* progress) {
    return StepOnly(progress);
}
int CSlaveCommandArvex::PutAllMarkMessages(const CSettingParam&, stCommandProgress* progress) {
    return StepOnly(progress);
}

// ---- trigger source: a date under trigger repeat is its next occurrence

std::wstring CSlaveCommandArvex::FormatDateSource(int index, const stTrigSource& record, int repeat) {
    if (repeat == 1 || !SendsNextDateOccurrence())
        return CSlaveCommand::FormatDateSource(index, record, repeat);
    std::wstring timeOfDay, text;
    FormatFileTimeHms(record.timeOfDay, timeOfDay);
    if (NextTimeOfDayText(text, timeOfDay, kx::FileTimeOfFields(LocalTime())) == 0) return timeOfDay;
    return text;
}

// Under trigger repeat the logger answers a date and the time of day; the date is not kept.
bool CSlaveCommandArvex::ParseDateSource(int index, const std::wstring& text, int repeat,
                                         stTrigSource& record) {
    if (repeat == 1 || !SendsNextDateOccurrence())
        return CSlaveCommand::ParseDateSource(index, text, repeat, record);
    std::wstring time = text;
    const size_t blank = time.find(L' ');
    if (blank != std::wstring::npos) time.erase(0, blank + 1);
    return ParseTimeText(time, record.timeOfDay) != 0;
}

// The logger switches trigger repeat off while its source is read; the cache keeps what it was.
int CSlaveCommandArvex::ReadTrigSourceAndCombination(int index, stTrigSource& record, int& rule) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    const int kept = RepeatSwitch();
    GetTrigSource(index, record, 1);
    const int result = GetTrigCombination(index, rule);
    PutTrigRepeat(1);
    r->trigRepeat = kept;
    return result;
}

int CSlaveCommandArvex::GetTrigSourceCombination(int index, stTrigSource& record, int& rule) {
    return ReadTrigSourceAndCombination(index, record, rule);
}

// ---- pulse scaling apart from its function, and a bare recording switch

int CSlaveCommandArvex::PutPulseScalingFunction(int ch, int value) {
    return kx::ModelHabits::PutPulseScalingFunction(*this, ch, value);
}

int CSlaveCommandArvex::PutPulseScaling(int ch, const stScaleSpan& record) {
    return kx::ModelHabits::PutPulseScaling(*this, ch, record);
}

int CSlaveCommandArvex::PutDataRec(int value) {
    return kx::ModelHabits::PutDataRec(*this, value);
}
