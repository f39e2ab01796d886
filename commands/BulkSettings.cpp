// The bulk read of all settings into the cache and the bulk write of a saved condition, in the base
// form (Kelmar); the model classes replace the read and some write groups.
#include <algorithm>
#include <cstdio>

#include "commands/BulkSteps.h"
#include "commands/ReadProgress.h"
#include "commands/SlaveCommand.h"
#include "core/records/TimeRecords.h"
#include "devicelink/dispatch/ReplyText.h"
#include "platform/AppMessages.h"
#include "vocabulary/CommandIds.h"

namespace {

constexpr uint32_t kProgressMessage = kx::WM_APP_READ_PERCENT;

}  // namespace

stSystemTime CSlaveCommand::LocalTime() const {
    if (m_localTime) return m_localTime();
    stSystemTime st;
    FileTimeToSystemTimeKx(LocalFileTimeNow(), st);
    return st;
}

int CSlaveCommand::ReportReadProgress(IProgressBar* bar, int percent) {
    if (!bar) return 0;
    bar->SetPos(percent);
    if (IsRemoteReadSupported() == 1) {
        stFunctionParam inp;
        inp.form = 2;
        inp.str1 = kx::DecimalText(percent);
        inp.str2 = inp.str1;
        FunctionCall(kx::kCmdStatRgetPer, &inp, nullptr, 0);
    }
    return 1;
}

bool CSlaveCommand::ReadStopped() const {
    return m_stopRequest.load() == 1 || fileWorkerCancel.load() == 1;
}

void CSlaveCommand::BeginRead(ReadProgress& p) {
    if (p.bar) {
        p.bar->SetRange(0, 100);
        if (IsRemoteReadSupported() == 1) FunctionCall(kx::kCmdStatRgetStart, nullptr, nullptr, 0);
        ReportReadProgress(p.bar, 0);
    }
}

int CSlaveCommand::EndRead(ReadProgress& p, int paused, bool failed) {
    if (paused == 0) RestartFreeRun();
    const bool remote = IsRemoteReadSupported() == 1;
    if (failed) {
        if (p.notify) p.notify->PostProgress(kProgressMessage, unitNo, -p.Percent());
        if (p.bar) ReportReadProgress(p.bar, 0);
    } else {
        if (p.notify) p.notify->PostProgress(kProgressMessage, unitNo, 100);
        if (p.bar) ReportReadProgress(p.bar, 100);
    }
    // The remote-read indication ends with or without a bar (a read with none still began it).
    if (remote) FunctionCall(kx::kCmdStatRgetStop, nullptr, nullptr, 0);
    return failed ? 0 : 1;
}

int CSlaveCommand::SendClockNow() {
    const stSystemTime t = LocalTime();
    wchar_t text[40];
    std::swprintf(
        text, 40, L"%4d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return PutOptDate(text);
}

void CSlaveCommand::ReadChannelGroup(int ch, bool colour) {
    int v = 0;
    kx::LimitPair span;
    std::wstring text;
    ReadAmpAutoZeroPoint(ch);
    GetScalingFunction(ch, v, 1);
    RefreshScaling(ch);
    ReadScalingInteg(ch);
    GetSpan(ch, span, 1);
    GetAnnotation(ch, text, 1);
    for (int index = 0; index < 2; ++index) {
        stTrigCondition trig;
        GetTrigChannelCondition(index, ch, trig, 1);
    }
    RefreshAlarmChannelCondition(ch);
    GetAlarmChannelOutput(ch);
    if (colour) {
        stRgb rgb;
        GetChannelColor(ch, rgb, 1);
    }
}

void CSlaveCommand::ReadLogicPulseIndex(int j, bool colour) {
    int v = 0;
    stRgb rgb;
    for (int index = 0; index < 2; ++index) GetTrigLogicCondition(index, j, v, 1);
    RefreshAlarmLogicCondition(j);
    GetAlarmLogicOutput(j);
    if (colour) GetLogicPulseColor(j, rgb, 1, 1);
    if (j >= 32) return;  // the pulse commands stop at 32
    for (int index = 0; index < 2; ++index) {
        stTrigCondition trig;
        GetTrigPulseCondition(index, j, trig, 1);
    }
    RefreshAlarmPulseCondition(j);
    GetAlarmPulseOutput(j);
    if (colour) GetLogicPulseColor(j, rgb, 0, 1);
}

void CSlaveCommand::ReadXyGraphs(bool trace) {
    stDeviceSetting* r = Record();
    for (int k = 0; k < 4 && r; ++k) {
        GetXyAxis(0, k);
        GetXyAxis(1, k);
        if (trace) {
            stFunctionParam inp, o;
            inp.form = 3;
            inp.channel = k;
            if (FunctionCall(kx::kCmdFormXyxTrace, &inp, &o, 0) != 0)
                r->xyPair[k].trace =
                    o.code != 0 ? o.code : static_cast<int32_t>(kx::ParseLeadingInteger(o.str1));
        }
        stRgb rgb;
        GetXyColor(k, rgb, 1);
    }
}

void CSlaveCommand::ReadMarkGroup() {
    int v = 0;
    GetMarkSwitch(160, v);
    GetMarkSwitch(161, v);
    GetMarkSwitch(162, v);
    std::wstring text;
    for (int k = 0; k < 8; ++k) GetMarkMessage(k, text);
}

void CSlaveCommand::ReadOptionFallback(bool strainUnit) {
    if (ReadOptionGroup() == 0) {
        int v = 0;
        GetTempUnit(v, 1);
        ReadOptTemp();
        ReadOptPower();
        ReadBurnout();
        GetAlarmHold(v, 1);
        GetAlarmBurnout(v, 1);
        ReadOptAcc();
    }
    if (strainUnit) ReadStrainUnit();
}

int CSlaveCommand::GetAllSettings(IProgressBar* bar, int paused) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    ReadProgress p{*this, bar, bar ? nullptr : m_progressReceiver};
    if (paused == 0) PauseFreeRun();
    const int c = r->channelCount;
    int logic = 0, pulse = 0;
    GetInfoLogicPulse(logic, pulse, 1);
    const int lp = std::max(logic, pulse);
    p.total = (c * 2 + lp) * 5;
    BeginRead(p);

    if (ReadMainVersion() == 0) return EndRead(p, paused, false);
    PutInterfaceKind();
    PutDisplayModeYt();
    const int units = r->unitCount;
    for (int u = 0; u < units; ++u) {
        int v = 0;
        GetLogicPulseFunction(u, v, 1);
    }
    p.total += units * 10 + 3;
    if (ReadStopped()) return EndRead(p, paused, false);
    int v = 0;
    GetSyncMaster(v, 0, 0);
    GetSyncSlave(v, 0, 0);

    bool outputUnit = false;
    for (int u = 0; u < units; ++u) {
        const stUnitSetting* unit = UnitOf(u);
        const int type = unit ? unit->type : 0;
        if (type == kx::kUnitLp) {
            if (unit->lpKind == kx::kLpPulse)
                GetPulseUnit(u);
            else
                GetLogicUnit(u);
        } else if (type == kx::kUnitDco) {
            ReadOutputUnitChannels(u);
            outputUnit = true;
        } else {
            if (type == kx::kUnitDcb) r->bridgeUnit = 1;
            ReadAmpUnit(u);
        }
        ReportReadProgress(bar, std::min(p.Percent(), 100));
        if (p.notify) p.notify->PostProgress(kProgressMessage, unitNo, std::min(p.Percent(), 100));
        p.position += 10;
        if (ReadStopped()) return EndRead(p, paused, false);
        Pause(1);
    }
    if (!ReadChannelPass(p, true)) return EndRead(p, paused, false);
    GetInfoLogicPulse(logic, pulse, 1);
    if (!ReadLogicPulsePass(p, lp, false)) return EndRead(p, paused, false);
    ReadXyGraphs(true);

    // Data group; a logger with dual sampling says first whether it is on (a hook elsewhere).
    RefreshDualSamplingFunction();
    GetDataRec(v, 1);
    GetDataCapture(v, 1);
    GetExternalSampling(v);
    GetDataAcc(v);
    if (r->dualSampling == 2) {
        ReadDualSamplingGroup();
    } else {
        GetSampling(v, 1);
        PutSampling(v);
        GetSampling(v, 1);
    }
    GetDataPoint(v, 1);
    int mode = 0, count = 0;
    GetRingRelay(mode, count, 1);
    RefreshMemoryList();
    GetRingRelay(mode, count, 0);
    if (mode != 3) GetDataRing(mode, count, 1);
    GetDataFormat(v, 1);
    GetPreTrigger(v, 1);
    if (r->dualSampling == 2) {
        ReadDualTriggerGroup();
    } else {
        GetTrigRepeat(v, 1);
        int repeat = 0;
        int64_t time = 0;
        GetTrigRepeatTime(repeat, time, 1);
    }
    if (outputUnit) GetOutputSettings();
    const kx::CommandModelRow& row = SettingsModelRow();
    if (row.repeatOffAfterRead) PutTrigRepeat(1);
    if (row.resetsLongRepeatTime && r->trigRepeatTime >= kx::kLongRepeatTime)
        PutTrigRepeatTime(r->trigRepeat, 0);
    p.Report();
    p.position += 1;
    if (ReadStopped()) return EndRead(p, paused, false);

    // Trigger group.
    for (int index = 0; index < 2; ++index) {
        GetTrigCombination(index, v);
        GetTrigSource(index, r->trigSource[index], 1);
    }
    if (ReadStopped()) return EndRead(p, paused, false);
    p.Report();
    p.position += 1;

    ReadMarkGroup();
    GetAlarmCombination(v, 1);
    ReadOptionFallback(true);
    ReadSystemVersion();
    ReadRevisionVersion();
    ReadPatchVersion();
    ReadOsVersion();
    GetInterfaceSettings();
    return FinishRead(p, paused, true);
}

int CSlaveCommand::BeginRecordRead(ReadProgress& p, int paused) {
    const stDeviceSetting* r = Record();
    if (paused == 0) PauseFreeRun();
    const int lp = std::max(r->logicChannelCount, r->pulseChannelCount);
    p.total = (r->channelCount * 2 + lp) * 5 + r->unitCount * 10 + 3;
    BeginRead(p);
    return lp;
}

bool CSlaveCommand::ReadUnitPass(ReadProgress& p) {
    stDeviceSetting* r = Record();
    for (int u = 0; u < r->unitCount; ++u) {
        const stUnitSetting* unit = UnitOf(u);
        if (unit && unit->type == kx::kUnitLp) {
            if (unit->lpKind == kx::kLpPulse)
                GetPulseUnit(u);
            else
                GetLogicUnit(u);
        } else {
            if (unit && unit->type == kx::kUnitDcb) r->bridgeUnit = 1;
            ReadAmpUnit(u);
        }
        p.Report();
        p.position += 10;
        if (ReadStopped()) return false;
    }
    return true;
}

bool CSlaveCommand::ReadChannelPass(ReadProgress& p, bool colour) {
    const int c = Record()->channelCount;
    for (int ch = 0; ch < c; ++ch) {
        ReadChannelGroup(ch, colour);
        p.Report();
        p.position += 10;
        if (ReadStopped()) return false;
        Pause(1);
    }
    return true;
}

bool CSlaveCommand::ReadLogicPulsePass(ReadProgress& p, int lp, bool annotations) {
    for (int j = 0; j < lp; ++j) {
        ReadLogicPulseIndex(j, true);
        if (annotations) {
            RefreshLogicAnnotation(j);
            RefreshPulseAnnotation(j);
        }
        p.Report();
        p.position += 5;
        if (ReadStopped()) return false;
    }
    return true;
}

int CSlaveCommand::FinishRead(ReadProgress& p, int paused, bool autoSaveOff) {
    SendClockNow();
    if (ReadMainVersion() == 0) return EndRead(p, paused, true);
    if (autoSaveOff) PutAutoSaveOff();
    p.Report();
    const int state = GetRecordingState();
    SetRunMode(state);
    return EndRead(p, paused, false);
}

void CSlaveCommand::ReadDualSamplingGroup() {}
void CSlaveCommand::ReadDualTriggerGroup() {}

// ---- the bulk write

bool CSlaveCommand::SameLayoutForWrite(const stDeviceSetting* saved, const stDeviceSetting* current) {
    if (!saved || !current) return false;
    if (saved->modelId != current->modelId || saved->unitCount != current->unitCount ||
        saved->channelCount != current->channelCount)
        return false;
    for (int ch = 0; ch < current->channelCount; ++ch) {
        int type = 0;
        GetAmpType(ch, type, 1);
    }
    return true;
}

int CSlaveCommand::CanWriteAllSettings(const CSettingParam& saved, const CSettingParam& current) {
    const stDeviceSetting* a = saved.GetRecord();
    const stDeviceSetting* b = current.GetRecord();
    if (!SameLayoutForWrite(a, b)) return 0;
    if (a->units.size() != b->units.size()) return 0;
    for (size_t u = 0; u < a->units.size(); ++u) {
        if (a->units[u].type != b->units[u].type) return 0;
    }
    int value = 0;
    // A logger that does not answer is not known to be idle: nothing is written to it.
    if (GetStatusCondition(value, 0) == 0 || value < 0 || (value & 1) != 0) return 0;
    return 1;
}

int CSlaveCommand::PutAllSettings(IProgressBar* bar) {
    CSettingParam* current = Settings();
    if (!current) return 0;
    PauseFreeRun();
    int result = 1;
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> saved(
        m_savedSettings ? m_savedSettings(unitNo) : nullptr, &CSettingParam::DeleteFactory);
    if (saved && saved->GetRecord()) {
        if (CanWriteAllSettings(*saved, *current) == 0) {
            result = 0;
        } else {
            const stDeviceSetting& s = *saved->GetRecord();
            stCommandProgress progress;
            progress.progressBar = bar;
            progress.notifyWindow = m_progressReceiver;
            progress.message = kProgressMessage;
            progress.wParam = unitNo;
            const int total = (s.logicChannelCount + s.pulseChannelCount) * 3 + s.channelCount * 4 + 12;
            progress.step = 100.0 / total;
            if (bar) bar->SetRange(0, 100);
            stCommandProgress* pr = &progress;
            int failures = 0;
            failures += PutAllModes(*saved, pr);
            failures += PutAllAmpChannels(*saved, pr);
            failures += PutAllModuleSettings(*saved, pr);
            failures += PutAllLogicPulse(*saved, pr);
            failures += PutAllRevolutionCounts(*saved, pr);
            failures += PutAllModelExtras(*saved, pr);
            failures += PutAllCapture(*saved, pr);
            failures += PutAllDataSettings(*saved, pr);
            failures += PutAllColors(*saved, pr);
            failures += PutAllTrigConditions(*saved, pr);
            failures += PutAllTrigTiming(*saved, pr);
            failures += PutAllAlarmConditions(*saved, pr);
            failures += PutAllAlarmCombination(*saved, pr);
            failures += PutAllMarkMessages(*saved, pr);
            failures += PutAllTimer(*saved, pr);
            failures += PutAllOptions(*saved, pr);
            failures += PutAllBurnout(*saved, pr);
            if (ExecSaveSettings() == 0) ++failures;
            result = failures < 1 ? 1 : 0;
        }
    }
    saved.reset();
    GetAllSettings(bar, 0);
    RestartFreeRun();
    return result;
}

int CSlaveCommand::PutAllModes(const CSettingParam&, stCommandProgress* progress) {
    int failures = 0;
    if (PutInterfaceKind() == 0) ++failures;
    if (PutDisplayModeYt() == 0) ++failures;
    kx::Step(progress);
    return failures;
}

int CSlaveCommand::PutAllAmpChannels(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    if (s.tempUnit == 1 || s.tempUnit == 2) failures += PutTempUnit(s.tempUnit) == 0;
    for (int ch = 0; ch < s.channelCount; ++ch) {
        kx::Step(progress);
        const stChannelSetting* c = kx::SavedChannel(s, saved.ToUnitChannel(ch));
        if (!c) {
            PutAmpInput(ch, 0);
            continue;
        }
        PutAmpInput(ch, c->inputType);
        const int input = c->inputType;
        if (input == 0 || input == 1 || (input >= 18 && input <= 21)) continue;
        const bool temp = input == 9 || input == 27 || input == 28;
        failures += PutAmpRange(ch, temp ? c->tempRange : c->range) == 0;
        failures += PutAmpFilter(ch, c->filter) == 0;
        failures += PutScalingFunction(ch, c->scalingFunction) == 0;
        failures += PutScaling(ch, c->scaling) == 0;
        const int32_t* span = temp ? c->tempSpan : c->span;
        failures += PutSpan(ch, span[0], span[1], 0) == 0;
        failures += PutAnnotation(ch, saved.GetAnnotation(ch)) == 0;
    }
    return failures;
}

int CSlaveCommand::PutAllModuleSettings(const CSettingParam& saved, stCommandProgress* progress) {
    int failures = PutAllOutputUnits(saved, progress);
    failures += PutAllBridgeSettings(saved, progress);
    failures += PutAllChargeSettings(saved, progress);
    failures += PutAllOutputChannels(saved, progress);
    return failures;
}

int CSlaveCommand::PutAllOutputUnits(const CSettingParam& saved, stCommandProgress*) {
    const stDeviceSetting& s = *saved.GetRecord();
    bool output = false;
    for (const stUnitSetting& u : s.units) output = output || u.type == kx::kUnitDco;
    if (!output) return 0;
    int failures = 0;
    failures += PutOutputSync(s.output.synchronize) == 0;
    failures += PutOutputRepeat(s.output.repeat) == 0;
    failures += PutOutputStopAction(s.output.stopAlarmChannel) == 0;
    failures += PutOutputSampling(s.output.samplingIndex) == 0;
    failures += PutOutputPoints(s.output.dataPoints) == 0;
    failures += PutOutputSource(s.output.fileSource, s.output.firstPath) == 0;
    failures += PutOutputStopLevel(s.output.stopLevel) == 0;
    return failures;
}

// Strain-bridge channels; one progress step per channel for this group and the extra amplifier one.
int CSlaveCommand::PutAllBridgeSettings(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (int ch = 0; ch < s.channelCount; ++ch) {
        kx::Step(progress);
        const stChannelPos pos = saved.ToUnitChannel(ch);
        const stChannelSetting* c = kx::SavedChannel(s, pos);
        if (!c || saved.UnitAt(pos.unit).type != kx::kUnitDcb) continue;
        const stSensorSetting& b = c->sensor;
        failures += PutBridgeExcitation(ch, b);
        failures += PutAmpCal(ch, b.calcInput) == 0;
        failures += PutAmpRange(ch, c->range) == 0;
        failures += PutAmpPolarity(ch, b.polarity) == 0;
        failures += PutStrainUnit(s.strainUnit) == 0;
    }
    return failures;
}

// Bridge type, wiring, power, voltage and gage resistance of a strain-bridge channel; the power goes
// again last because the logger may change it with the voltage or the resistance. Answers the
// number of failed puts.
int CSlaveCommand::PutBridgeExcitation(int ch, const stSensorSetting& b) {
    int failures = 0;
    failures += PutAmpBridgeType(ch, b.bridgeType) == 0;
    failures += PutAmpWire(ch, b.wireCount) == 0;
    failures += PutAmpBridgePower(ch, b.bridgePower) == 0;
    failures += PutAmpBridgeVoltage(ch, b.bridgeVoltage) == 0;
    failures += PutAmpGageResistance(b.gageResistance, ch) == 0;
    failures += PutAmpBridgePower(ch, b.bridgePower) == 0;
    return failures;
}

// The extra amplifier settings of the charge units.
int CSlaveCommand::PutAllChargeSettings(const CSettingParam& saved, stCommandProgress*) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (int ch = 0; ch < s.channelCount; ++ch) {
        const stChannelPos pos = saved.ToUnitChannel(ch);
        const stChannelSetting* c = kx::SavedChannel(s, pos);
        if (!c || saved.UnitAt(pos.unit).type != kx::kUnitCha) continue;
        failures += PutAmpHpf(ch, c->hpf) == 0;
        failures += PutAmpSensitivity(ch, c->sensitivity) == 0;
        failures += PutAmpAppliedCurrent(ch, c->appliedCurrent) == 0;
        failures += PutAmpRange(ch, c->range) == 0;
        failures += PutScalingInteg(ch, c->scaling.flag) == 0;
        failures += PutScalingFunction(ch, c->scalingFunction) == 0;
        failures += PutScaling(ch, c->scaling) == 0;
        failures += PutAmpFilter(ch, c->filter) == 0;
        failures += PutAnnotation(ch, saved.GetAnnotation(ch)) == 0;
    }
    return failures;
}

int CSlaveCommand::PutAllOutputChannels(const CSettingParam& saved, stCommandProgress*) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    int n = 0;
    for (size_t u = 0; u < s.units.size() && u < 10; ++u) {
        if (s.units[u].type != kx::kUnitDco) continue;
        for (int k = 0; k < 10; ++k) {
            stOutputCh record;
            const int ch = 10 * n + k;
            if (GetOutputChannel(ch, record) != 0) failures += PutOutputChannel(ch, record) == 0;
        }
        ++n;
    }
    return failures;
}

int CSlaveCommand::PutAllLogicPulse(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (size_t u = 0; u < s.units.size(); ++u) {
        if (s.units[u].type == kx::kUnitLp)
            failures += PutLogicPulseFunction(static_cast<int>(u), s.units[u].lpKind) == 0;
    }
    for (int j = 0; j < s.logicChannelCount; ++j) {
        kx::Step(progress);
        const stChannelSetting* c = kx::SavedChannel(s, saved.ToLogicUnitChannel(j));
        if (c) failures += PutLogicPulseFilter(j, c->logicFilter, 1) == 0;
    }
    for (int j = 0; j < s.pulseChannelCount; ++j) {
        kx::Step(progress);
        const stChannelSetting* c = kx::SavedChannel(s, saved.ToPulseUnitChannel(j));
        if (!c) continue;
        failures += PutPulseFunction(j, c->pulseFunction) == 0;
        failures += PutPulseSlope(j, c->pulseSlope) == 0;
        failures += PutPulseSpan(j, c->pulseSpan[0], c->pulseSpan[1]) == 0;
        failures += PutLogicPulseFilter(j, c->pulseFilter, 0) == 0;
        failures += PutPulseScalingFunction(j, c->pulseScalingFunction) == 0;
        failures += PutPulseScaling(j, c->pulseScaling) == 0;
    }
    return failures;
}

int CSlaveCommand::PutAllRevolutionCounts(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (int j = 0; j < s.pulseChannelCount; ++j) {
        const stChannelSetting* c = kx::SavedChannel(s, saved.ToPulseUnitChannel(j));
        if (c) failures += PutPulseRpmc(j, c->pulseFunction == 24 ? c->revolutionCount : -1) == 0;
    }
    kx::Step(progress);
    return failures;
}

int CSlaveCommand::PutAllModelExtras(const CSettingParam&, stCommandProgress* progress) {
    kx::Step(progress);
    return 0;
}

int CSlaveCommand::PutAllCapture(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    if (CSettingParam* live = Settings()) live->SetDataPath(s.dataPath);
    failures += PutDataCapture(s.captureMode) == 0;
    const int sampling =
        s.externalSampling == 2 ? 36 : (s.dualSampling == 2 ? s.dualSamplingIndex : s.samplingIndex);
    failures += PutSampling(sampling) == 0;
    kx::Step(progress);
    return failures;
}

int CSlaveCommand::PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    failures += PutDataAcc(s.dataAcc) == 0;
    failures += PutDataPoint(s.dataPoints) == 0;
    failures += PutDataFormat(s.dataFormat) == 0;
    failures += PutDataRing(s.ringMode, s.ringCount) == 0;
    failures += PutRingRelayMode(s.ringRelayMode, s.relayCapacity) == 0;
    failures += PutDataRec(s.dataRec) == 0;
    kx::Step(progress);
    return failures;
}

int CSlaveCommand::PutAllColors(const CSettingParam& saved, stCommandProgress*) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (int ch = 0; ch < s.channelCount; ++ch) {
        const stChannelSetting* c = kx::SavedChannel(s, saved.ToUnitChannel(ch));
        if (c) failures += PutChannelColor(ch, kx::ColourWord(c->color)) == 0;
    }
    for (int j = 0; j < s.logicChannelCount; ++j) {
        const stChannelSetting* c = kx::SavedChannel(s, saved.ToLogicUnitChannel(j));
        if (c) failures += PutLogicPulseColor(j, kx::ColourWord(c->logicColor), 1) == 0;
    }
    for (int j = 0; j < s.pulseChannelCount; ++j) {
        const stChannelSetting* c = kx::SavedChannel(s, saved.ToPulseUnitChannel(j));
        if (c) failures += PutLogicPulseColor(j, kx::ColourWord(c->pulseColor), 0) == 0;
    }
    for (int k = 0; k < 4; ++k) {
        failures += PutXyAxis(0, k, s.xyPair[k].xChannel) == 0;
        failures += PutXyAxis(1, k, s.xyPair[k].yChannel) == 0;
        failures += PutXyTrace(k, s.xyPair[k].trace) == 0;
        failures += PutXyColor(k, s.xyPair[k].color) == 0;
    }
    return failures;
}

int CSlaveCommand::PutAllTrigConditions(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    if (s.dualSampling != 2) failures += PutTrigRepeatTime(s.trigRepeat, s.trigRepeatTime) == 0;
    return failures + PutTrigConditionsOnly(saved, progress);
}

int CSlaveCommand::PutTrigConditionsOnly(const CSettingParam& saved, stCommandProgress*) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (int index = 0; index < 2; ++index) {
        stTrigSource source = s.trigSource[index];
        failures += PutTrigSource(index, source) == 0;
    }
    for (int index = 0; index < 2; ++index)
        failures += PutTrigCombination(index, s.trigCombination[index]) == 0;
    for (int index = 0; index < 2; ++index) {
        for (int ch = 0; ch < s.channelCount; ++ch) {
            const stChannelSetting* c = kx::SavedChannel(s, saved.ToUnitChannel(ch));
            if (!c) continue;
            stTrigCondition t = c->trig[index];
            failures += PutTrigChannelCondition(index, ch, t) == 0;
        }
        for (int j = 0; j < s.pulseChannelCount; ++j) {
            const stChannelSetting* c = kx::SavedChannel(s, saved.ToPulseUnitChannel(j));
            if (!c) continue;
            stTrigCondition t = c->pulseTrig[index];
            failures += PutTrigPulseCondition(index, j, t) == 0;
        }
        for (int j = 0; j < s.logicChannelCount; ++j) {
            const stChannelSetting* c = kx::SavedChannel(s, saved.ToLogicUnitChannel(j));
            if (!c) continue;
            stTrigCondition t;
            t.mode = c->logicTrig[index];
            failures += PutTrigLogicCondition(index, j, t) == 0;
        }
    }
    return failures;
}

int CSlaveCommand::PutAllTrigTiming(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    if (s.dualSampling != 2) failures += PutTrigRepeatTime(s.trigRepeat, s.trigRepeatTime) == 0;
    failures += PutPreTrigger(s.preTrigger) == 0;
    kx::Step(progress);
    return failures;
}

int CSlaveCommand::PutAllAlarmConditions(const CSettingParam& saved, stCommandProgress*) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (int ch = 0; ch < s.channelCount; ++ch) {
        const stChannelSetting* c = kx::SavedChannel(s, saved.ToUnitChannel(ch));
        if (!c) continue;
        stAlarmCondition a = c->alarm;
        failures += PutAlarmChannelCondition(ch, a) == 0;
        failures += PutAlarmChannelOutput(ch, c->alarm.output) == 0;
    }
    for (int j = 0; j < s.pulseChannelCount; ++j) {
        const stChannelSetting* c = kx::SavedChannel(s, saved.ToPulseUnitChannel(j));
        if (!c) continue;
        stAlarmCondition a = c->pulseAlarm;
        failures += PutAlarmPulseCondition(j, a) == 0;
        failures += PutAlarmPulseOutput(j, c->pulseAlarm.output) == 0;
    }
    for (int j = 0; j < s.logicChannelCount; ++j) {
        const stChannelSetting* c = kx::SavedChannel(s, saved.ToLogicUnitChannel(j));
        if (!c) continue;
        stAlarmCondition a = c->logicAlarm;
        failures += PutAlarmLogicCondition(j, a) == 0;
        failures += PutAlarmLogicOutput(j, c->logicAlarm.output) == 0;
    }
    return failures;
}

int CSlaveCommand::PutAllAlarmCombination(const CSettingParam& saved, stCommandProgress* progress) {
    const int failures = PutAlarmCombination(saved.GetRecord()->alarmCombination) == 0;
    kx::Step(progress);
    return failures;
}

int CSlaveCommand::PutAllMarkMessages(const CSettingParam& saved, stCommandProgress*) {
    int failures = 0;
    const stMarkSetting& marks = saved.GetRecord()->markSetting;
    for (int k = 0; k < 8; ++k) failures += PutMarkMessage(k, marks.messages[k]) == 0;
    return failures;
}

int CSlaveCommand::PutAllTimer(const CSettingParam&, stCommandProgress* progress) {
    kx::Step(progress);
    return 0;
}

int CSlaveCommand::PutAllOptions(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    failures += PutTempUnit(s.tempUnit) == 0;
    failures += PutOptTemp(s.optTemp) == 0;
    failures += PutOptPower(s.optPower) == 0;
    failures += PutAlarmHold(s.alarmHold) == 0;
    kx::Step(progress);
    return failures;
}

int CSlaveCommand::PutAllBurnout(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    failures += PutBurnout(s.burnout) == 0;
    failures += PutAlarmBurnout(s.alarmBurnout) == 0;
    failures += PutOptAcc(s.optAcc) == 0;
    kx::Step(progress);
    return failures;
}
