// Bortz and the loggers of its line (Ermak, Lumsar): the remote-lockout check before a bulk read,
// their forms of the read, ring/relay recording, the memory root on the SD cards and the
// compatibility check of a bulk write.
#include <algorithm>

#include "commands/ReadProgress.h"
#include "commands/SlaveCommandModels.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"

namespace {

// Unreadable remote-lockout status: tries before the check gives up (100 ms apart).
constexpr int kLockoutStatusTries = 30;

}  // namespace

int CSlaveCommandBortz::CheckRemoteLockoutRequest(int noCancel, int threadFlag) {
    int state = GetRemoteLockoutState(threadFlag);
    for (int tries = 1; state == -1; ++tries) {
        // A logger that never answers is not waited on for ever.
        if (tries >= kLockoutStatusTries) {
            WriteLinkLog(L"CheckRemoteLockoutRequest: the remote-lockout status cannot be read");
            return 0;
        }
        Pause(100);
        state = GetRemoteLockoutState(threadFlag);
    }
    if (state == 1 && noCancel == 0) ExecRemoteLockoutCancel(threadFlag);
    return 1;
}

int CSlaveCommandBortz::GetMemoryRoot() {
    if (ChangeDirectory(L"\\SD1\\") == 1) return 1;
    return ChangeDirectory(L"\\SD2\\");
}

int CSlaveCommandBortz::CanWriteAllSettings(const CSettingParam& saved, const CSettingParam& current) {
    const stDeviceSetting* a = saved.GetRecord();
    const stDeviceSetting* b = current.GetRecord();
    if (!SameLayoutForWrite(a, b)) return 0;
    for (size_t u = 0; u < a->units.size(); ++u) {
        if (a->units[u].type == kx::kUnitLp) ReadLogicPulseUnit(static_cast<int>(u));
        if (a->units[u].type == kx::kUnitDummyLpAmp) RefreshModuleLogicPulse(static_cast<int>(u));
    }
    if (a->units.size() != b->units.size()) return 0;
    for (size_t u = 0; u < a->units.size(); ++u) {
        const int ta = a->units[u].type, tb = b->units[u].type;
        // A logic/pulse unit may be reported as its module form and the other way round.
        const bool lpA = ta == kx::kUnitLp || ta == 27, lpB = tb == kx::kUnitLp || tb == 27;
        if (lpA || lpB) continue;
        if (ta != tb) return 0;
    }
    int value = 0;
    if (GetStatusCondition(value, 0) == 0) return 1;
    return (value & 1) != 0 ? 0 : 1;
}

int CSlaveCommandBortz::PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    failures += PutExternalSampling(s.externalSampling) == 0;
    failures += PutDataAcc(s.dataAcc) == 0;
    failures += PutDataFormat(s.dataFormat) == 0;
    failures += PutRingRelay(s.ringRelayMode, s.ringCount, -1) == 0;
    failures += PutDataRec(s.dataRec) == 0;
    if (progress) progress->Advance();
    return failures;
}

int CSlaveCommandBortz::PutAllRevolutionCounts(const CSettingParam& saved, stCommandProgress* progress) {
    return CSlaveCommand::PutAllRevolutionCounts(saved, progress);
}

int CSlaveCommandBortz::RefreshRingRelay() {
    return CSlaveCommand::RefreshRingRelay();
}
int CSlaveCommandBortz::GetRingRelay(int& mode, int& count, int read) {
    return CSlaveCommand::GetRingRelay(mode, count, read);
}

// The logger has the ring/relay command whatever its firmware version.
int CSlaveCommandBortz::PutRingRelay(int mode, int count, int) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam inp;
    inp.code = mode;
    inp.str2 = std::to_wstring(count);
    if (SetNoChannel(kx::kCmdDataRingrelay, inp) == 0) return 0;
    r->ringRelayMode = mode;
    r->ringCount = count;
    if (mode == 1 || mode == 2 || mode == 3) r->ringMode = mode == 2 ? 2 : 1;
    return 1;
}

int CSlaveCommandBortz::CheckRingCount() {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    const int sentMode = r->ringRelayMode;
    const int sentCount = r->ringCount;
    PutRingRelay(sentMode, sentCount, -1);
    int mode = 0, count = 0;
    if (GetRingRelay(mode, count, 1) == 0) return 0;
    return sentMode == 2 && count != sentCount ? count : 0;
}

int CSlaveCommandBortz::AdjustTransferBlockLength(int length) {
    return length >= 4 ? length - 4 : 0;
}

// ---- amplifier group of the bulk write

int CSlaveCommandBortz::PutChannelInput(const stChannelSetting& c, int ch) {
    PutAmpInput(ch, c.inputType);
    return 0;
}

int CSlaveCommandBortz::PutChannelTempInput(const stChannelSetting& c, int ch) {
    if (!kx::IsTemperatureInput(c.inputType)) return 0;
    return PutAmpTempInput(ch, c.tempInput) == 0;
}

int CSlaveCommandBortz::PutChannelRange(const stChannelSetting& c, int ch) {
    return PutAmpRange(ch, kx::IsTemperatureInput(c.inputType) ? c.tempInput : c.range) == 0;
}

int CSlaveCommandBortz::PutChannelTempRange(const stChannelSetting& c, int ch) {
    if (!kx::IsTemperatureInput(c.inputType)) return 0;
    int32_t code = c.tempRange;
    const CSettingParam* s = Settings();
    const int second = s ? s->GetSecondVersionNumber() : 0;
    // Old firmware knows the 500 range under the code of the next.
    if (code == 146 && second != 0 && second < 230) code = 148;
    return PutAmpTempRange(ch, code) == 0;
}

int CSlaveCommandBortz::PutChannelFilter(const stChannelSetting& c, int ch) {
    return PutAmpFilter(ch, c.filter) == 0;
}

int CSlaveCommandBortz::PutChannelScaling(const stChannelSetting& c, int ch) {
    int failures = PutScalingFunction(ch, c.scalingFunction) == 0;
    failures += PutScaling(ch, c.scaling) == 0;
    return failures;
}

int CSlaveCommandBortz::PutChannelSpan(const stChannelSetting& c, int ch) {
    const int32_t* span = kx::IsTemperatureInput(c.inputType) ? c.tempSpan : c.span;
    return PutSpan(ch, span[0], span[1], 0) == 0;
}

int CSlaveCommandBortz::PutChannelAnnotation(const CSettingParam& saved, int ch) {
    return PutAnnotation(ch, saved.GetAnnotation(ch)) == 0;
}

int CSlaveCommandBortz::PutAllAmpChannels(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = PutTempUnit(s.tempUnit) == 0;
    for (int ch = 0; ch < s.channelCount; ++ch) {
        if (progress) progress->Advance();
        const stChannelSetting* c = SavedChannelAt(saved, saved.ToUnitChannel(ch));
        if (!c) continue;
        PutChannelInput(*c, ch);
        if (c->inputType == 0 || c->inputType == 1) continue;
        failures += PutChannelTempInput(*c, ch);
        failures += PutChannelRange(*c, ch);
        failures += PutChannelTempRange(*c, ch);
        failures += PutChannelFilter(*c, ch);
        failures += PutChannelScaling(*c, ch);
        failures += PutChannelSpan(*c, ch);
        failures += PutChannelAnnotation(saved, ch);
    }
    return failures;
}

// ---- logic and pulse group

int CSlaveCommandBortz::PutLogicChannels(const CSettingParam& saved, int unit, stCommandProgress* progress) {
    const stUnitSetting* u = SavedUnit(saved, unit);
    if (!u) return 0;
    int failures = 0;
    for (int k = 0; k < u->channelCount && static_cast<size_t>(k) < u->channels.size(); ++k) {
        if (progress) progress->Advance();
        failures +=
            PutLogicPulseFilter(u->firstLogic + k, u->channels[static_cast<size_t>(k)].logicFilter, 1) == 0;
    }
    return failures;
}

int CSlaveCommandBortz::PutPulseChannels(const CSettingParam& saved, int unit, stCommandProgress* progress) {
    const stUnitSetting* u = SavedUnit(saved, unit);
    if (!u) return 0;
    int failures = 0;
    for (int k = 0; k < u->channelCount && static_cast<size_t>(k) < u->channels.size(); ++k) {
        if (progress) progress->Advance();
        const stChannelSetting& c = u->channels[static_cast<size_t>(k)];
        const int j = u->firstLogic + k;
        failures += PutPulseFunction(j, c.pulseFunction) == 0;
        failures += PutPulseSlope(j, c.pulseSlope) == 0;
        failures += PutPulseSpan(j, c.pulseSpan[0], c.pulseSpan[1]) == 0;
        failures += PutLogicPulseFilter(j, c.pulseFilter, 0) == 0;
        failures += PutPulseScalingFunction(j, c.pulseScalingFunction) == 0;
        failures += PutPulseScaling(j, c.pulseScaling) == 0;
    }
    return failures;
}

int CSlaveCommandBortz::PutAllLogicPulse(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (size_t n = 0; n < s.units.size(); ++n) {
        const stUnitSetting& u = s.units[n];
        if (u.type != kx::kUnitLp) continue;
        const int unit = static_cast<int>(n);
        if (PutLogicPulseFunction(unit, u.lpKind) == 0) {
            ++failures;
            continue;
        }
        if (u.lpKind == kx::kLpLogic) failures += PutLogicChannels(saved, unit, progress);
        if (u.lpKind == kx::kLpPulse) failures += PutPulseChannels(saved, unit, progress);
    }
    return failures;
}

const stChannelSetting* CSlaveCommandBortz::SavedChannelAt(const CSettingParam& saved,
                                                           const stChannelPos& pos) {
    const stUnitSetting* u = SavedUnit(saved, pos.unit);
    if (!u || pos.channel < 0 || static_cast<size_t>(pos.channel) >= u->channels.size()) return nullptr;
    return &u->channels[static_cast<size_t>(pos.channel)];
}

// The read of the whole line; the line's members differ in a few steps.
int CSlaveCommandBortz::ReadAllBortzLine(IProgressBar* bar, int paused, const kx::BortzReadForm& form) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    ReadProgress p{*this, bar, bar ? nullptr : ProgressReceiver()};
    int lp = BeginRecordRead(p, paused);
    const int c = r->channelCount;
    CheckRemoteLockoutRequest(0, 0);
    if (ReadMainVersion() == 0) return EndRead(p, paused, false);
    if (form.unitBlocks) GetAmpUnitBlocks();
    int lpAnswered = 0;
    for (int u = 0; u < r->unitCount; ++u) {
        const stUnitSetting* unit = UnitOf(u);
        if (!unit) continue;
        if (unit->type == kx::kUnitLp) {
            lpAnswered = std::max(lpAnswered, ReadLogicPulseUnit(u));
        } else if (unit->type == kx::kUnitDummyLpAmp) {
            lpAnswered = std::max(lpAnswered, RefreshModuleLogicPulse(u));
        } else if (IsUnitRead(*unit)) {
            ReadAmpUnitSettings(u);  // the slot: Ermak reads its units in its own way
        }
        p.Report();
        p.position += 10;
        if (ReadStopped()) return EndRead(p, paused, false);
    }
    // The logic/pulse counts the units answered size the rest of the read.
    if (lpAnswered > lp) {
        p.total += (lpAnswered - lp) * 5;
        lp = lpAnswered;
    }
    for (int ch = 0; ch < c; ++ch) {
        if (UnitTypeOf(ch) != kx::kUnitNc) {
            ReadChannelGroup(ch, false);
            if (form.clampMeter) RefreshAmpClampMeter(ch);
        }
        p.Report();
        p.position += 10;
        if (ReadStopped()) return EndRead(p, paused, false);
        Pause(1);
    }
    for (int j = 0; j < lp; ++j) {
        ReadLogicPulseConditions(j);
        p.Report();
        p.position += 5;
        if (ReadStopped()) return EndRead(p, paused, false);
    }
    ReadDataGroupArvex(true);
    int v = 0;
    if (form.fileName) {
        std::wstring name;
        GetDataFileName(name);
    }
    GetTrigRepeat(v, 1);
    GetTrigCombination(0, v);
    GetTrigCombination(1, v);
    GetTrigSource(0, r->trigSource[0], 1);
    GetTrigSource(1, r->trigSource[1], 1);
    if (form.keepRepeat) {
        CDeviceCommand* dispatcher = Dispatcher();
        if (CDevIoEx* link = dispatcher ? dispatcher->Link() : nullptr)
            link->WriteLog(
                L"\x25a0\x25a0\x25a0\x25a0 Do not forcibly turn off trigger repeat when connecting "
                L"Lumsar \x25a0\x25a0\x25a0\x25a0\r\n");
        GetTrigRepeat(v, 1);
    } else {
        GetTrigRepeat(v, 1);
        ForceRepeatOffKeepingCache();
    }
    p.Report();
    p.position += 1;
    if (ReadStopped()) return EndRead(p, paused, false);
    ReadOptionsAndVersionsArvex();
    GetInterfaceSettings();
    GetConnectionInterface();
    return FinishRead(p, paused, false);
}

// Modules of the sensor and wireless families are read only when the logger reports channels of them.
bool CSlaveCommandBortz::IsUnitRead(const stUnitSetting& unit) const {
    const stDeviceSetting* r = Record();
    if (!r || unit.type == kx::kUnitNc) return false;
    if (unit.family == kx::kFamilyKx) return true;
    if (unit.family == kx::kFamilyPz) return r->pzChannelCount > 0;
    if (kx::IsWirelessFamily(unit.family)) return r->wlChannelCount > 0;
    return false;
}

int CSlaveCommandBortz::GetAllSettings(IProgressBar* bar, int paused) {
    return ReadAllBortzLine(bar, paused, kx::BortzReadForm{false, true, false, false});
}

int CSlaveCommandBortz::GetAmpUnitBlocks() {
    return 1;
}

int CSlaveCommandBortz::GetDataFileName(std::wstring& out) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdDataName, o) == 0) return 0;
    std::wstring text = o.str1;
    text.erase(std::remove(text.begin(), text.end(), L'"'), text.end());
    r->recordFileName = text;
    out = text;
    return 1;
}
