// Bortz and the loggers of its line (Ermak, Lumsar): the remote-lockout check before a bulk read,
// their forms of the read, ring/relay recording, the memory root on the SD cards and the
// compatibility check of a bulk write.
#include <algorithm>

#include "commands/ReadProgress.h"
#include "commands/SlaveCommandModels.h"
#include "devicelink/DevIo.h"
#include "devicelink/dispatch/DeviceCommand.h"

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
    failures += CSlaveCommand::PutRingRelay(s.ringRelayMode, s.ringCount, -1) == 0;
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
int CSlaveCommandBortz::PutRingRelay(int mode, int count, int version) {
    return CSlaveCommand::PutRingRelay(mode, count, version);
}

// The read of the whole line; the line's members differ in a few steps.
int CSlaveCommandBortz::ReadAllBortzLine(IProgressBar* bar, int paused, const kx::BortzReadForm& form) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    ReadProgress p{*this, bar, bar ? nullptr : ProgressReceiver()};
    const int lp = BeginRecordRead(p, paused);
    const int c = r->channelCount;
    CheckRemoteLockoutRequest(0, 0);
    if (ReadMainVersion() == 0) return EndRead(p, paused, false);
    if (form.unitBlocks) GetAmpUnitBlocks();
    for (int u = 0; u < r->unitCount; ++u) {
        const stUnitSetting* unit = UnitOf(u);
        if (!unit) continue;
        if (unit->type == kx::kUnitLp) {
            ReadLogicPulseUnit(u);
        } else if (unit->family == 0 && unit->type != kx::kUnitNc) {
            ReadAmpUnit(u);
        }
        p.Report();
        p.position += 10;
        if (ReadStopped()) return EndRead(p, paused, false);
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
    if (QueryNoChannel(95, o) == 0) return 0;
    std::wstring text = o.str1;
    text.erase(std::remove(text.begin(), text.end(), L'"'), text.end());
    r->recordFileName = text;
    out = text;
    return 1;
}
