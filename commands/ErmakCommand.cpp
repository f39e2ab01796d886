// Ermak (and Lumsar below it): the Bortz read with the amplifier units read in blocks first and the file
// name after the data format; RT units of 20 channels, the file-name mode as a logger setting from
// firmware generation 3 on, the recordable time worked out on the PC, ring/relay in two commands and
// logic/pulse counts by unit family.
#include <algorithm>

#include "commands/SlaveCommandModels.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "core/values/NumberText.h"
#include "core/values/Numeric.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/FirmwareGeneration.h"
#include "vocabulary/VocabularyReaders.h"

namespace {

constexpr int kAmpBlock = 10;
constexpr int kFirstRtFamily = 7;
constexpr int kLastRtFamily = 11;
constexpr int kLastLogicPulseFamily = 6;  // KX, PZ, WL1..WL5

bool IsRtFamily(int family) {
    return family >= kFirstRtFamily && family <= kLastRtFamily;
}

}  // namespace

int CSlaveCommandErmak::GetAllSettings(IProgressBar* bar, int paused) {
    return ReadAllBortzLine(bar, paused, kx::BortzReadForm{true, true, true, false});
}

int CSlaveCommandErmak::FirmwareGeneration() const {
    const stDeviceSetting* r = Record();
    if (!r) return 1;
    const CSettingParam* s = Settings();
    // The A02 mark comes with the main version text the logger reports ("1.70A02").
    return kx::FirmwareGeneration(r->modelId, r->versionMain, s ? s->GetMainVersionNumber() : 0);
}

// ---- amplifier units

int CSlaveCommandErmak::ReadAmpUnitInTens(int unit, int first, int end) {
    const CSettingParam* s = Settings();
    const stUnitSetting* u = UnitOf(unit);
    if (!s || !u) return 0;
    for (int block = first; block < end; block += kAmpBlock) {
        const int blockEnd = std::min(block + kAmpBlock, end);
        Inp = stFunctionParam();
        Out = stFunctionParam();
        Inp.form = 3;
        Inp.channel = block + (blockEnd << 16);
        if (IsRtFamily(u->family)) {
            Inp.pos = stChannelPos{unit, block, u->family};
        } else {
            Inp.pos = s->ToUnitChannel(block);
        }
        if (FunctionCall(kx::kCmdAmpUnit, &Inp, &Out, 0) == 0) return 0;
        // Each block's reply is used up before the next query.
        ConsumeUnitReply(Out.str2, L":AMP:", &CSlaveCommand::ParseAmpChannelReply);
    }
    return 1;
}

int CSlaveCommandErmak::GetAmpUnit(int unit) {
    const stUnitSetting* u = UnitOf(unit);
    if (!Settings() || !u) return 0;
    if (IsRtFamily(u->family)) {
        // RT channels are numbered within their relay group.
        const int first = std::max(u->relayChannelBase, 0);
        return ReadAmpUnitInTens(unit, first, first + 2 * kAmpBlock);
    }
    return ReadAmpUnitInTens(unit, u->firstChannel, u->firstChannel + kAmpBlock);
}

int CSlaveCommandErmak::GetAmpUnitBlocks() {
    const stDeviceSetting* r = Record();
    if (!r) return 0;
    int result = 1;
    for (int u = 0; u < r->unitCount; ++u) {
        const stUnitSetting* unit = UnitOf(u);
        if (!unit || unit->family != 0 || unit->type == kx::kUnitNc || unit->type == kx::kUnitLp) continue;
        // The block that reaches the unit's channel count is the last.
        if (ReadAmpUnitInTens(u, unit->firstChannel, unit->firstChannel + unit->channelCount) == 0)
            result = 0;
    }
    return result;
}

// ---- capture and file-name mode

int CSlaveCommandErmak::SetCapturePath(int mode, const std::wstring& path) {
    return SetDataCaptureLocal(mode, path);
}

int CSlaveCommandErmak::SetDataCaptureLocal(int destination, const std::wstring& path) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    stDeviceSetting* r = s->GetRecord();
    s->SetDataPath(path);
    r->captureDrive = FindDrivePathCode(std::wstring_view(path));
    int mode = 0;
    GetDataName(mode, 1);
    r->captureMode = destination;
    return 1;
}

int CSlaveCommandErmak::GetDataName(int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (FirmwareGeneration() == 3) {
        if (read == 1) {
            stFunctionParam o;
            if (QueryNoChannel(kx::kCmdDataName, o) == 0) return 0;
            r->fileNameType = o.code;
        }
    } else {
        const std::wstring& path = r->dataPath;
        r->fileNameType = path.empty() ? 0 : (FindDataExtension(path) >= 0 ? 2 : 1);
    }
    out = r->fileNameType;
    return 1;
}

int CSlaveCommandErmak::PutDataName(int mode) {
    stDeviceSetting* r = Record();
    if (!r || mode < 1 || mode > 4) return 0;
    if (FirmwareGeneration() == 3) {
        stFunctionParam inp;
        inp.code = mode;
        if (SetNoChannel(kx::kCmdDataName, inp) == 0) return 0;
    }
    r->fileNameType = mode;
    return 1;
}

int CSlaveCommandErmak::GetFileNameType(int& out) {
    return GetDataName(out, 0);
}

int CSlaveCommandErmak::PutFileNameType(int value) {
    return PutDataName(value);
}

// ---- ring/relay, recordable time

int CSlaveCommandErmak::GetRingRelay(int& mode, int& count, int read) {
    return GetRingRelayTwoStep(mode, count, read);
}

int CSlaveCommandErmak::PutRingRelay(int mode, int count, int) {
    return PutRingRelayTwoStep(mode, count);
}

int CSlaveCommandErmak::GetRecordableTimeText(std::wstring& out) {
    out.clear();
    CSettingParam* s = Settings();
    if (!s || FirmwareGeneration() != 3) return 0;
    const stDeviceSetting* r = s->GetRecord();
    int64_t bytes = int64_t{r->relayCapacity} * 1048576;
    if (bytes > 8192) bytes -= 8192;
    int64_t recordBytes = r->dataFormat == 1 ? s->GetMemoryRecordBytes() : s->GetDataOrderRecordByteCsv();
    if (recordBytes <= 0) recordBytes = 1;
    out = FormatTimeByInterval(std::max<int64_t>(bytes, 0) / recordBytes,
                               GetText(431),
                               GetText(430),
                               GetText(429),
                               GetText(428),
                               EffectiveSamplingIndex());
    return 1;
}

int CSlaveCommandErmak::GetRelayTimeText(std::wstring& out) {
    return GetRecordableTimeText(out);
}

// ---- logic and pulse counts by unit family

int CSlaveCommandErmak::GetInfoLogicPulse(int& logic, int& pulse, int read) {
    stDeviceSetting* r = Record();
    logic = pulse = 0;
    if (!r) return 0;
    if (read == 1) {
        int logicCount = 0, pulseCount = 0;
        for (int family = 0; family <= kLastLogicPulseFamily; ++family) {
            for (int u = 0; u < r->unitCount; ++u) {
                const stUnitSetting* unit = UnitOf(u);
                if (!unit || unit->family != family) continue;
                int mode = 0;
                if (GetLogicPulseFunction(u, mode, 1) != 0) {
                    // A later family overwrites an earlier one.
                    if (mode == kx::kLpLogic) logicCount = 4 * (family + 1);
                    if (mode == kx::kLpPulse) pulseCount = 4 * (family + 1);
                }
                break;  // the first unit of the family only
            }
        }
        r->logicChannelCount = logicCount;
        r->pulseChannelCount = pulseCount;
    }
    logic = r->logicChannelCount;
    pulse = r->pulseChannelCount;
    return 1;
}
