// Istel and Jorvan: the Hovra read with the replay stopped first and the memory, pre-trigger and
// annotation settings of these loggers; their own memories, capacity reserves, recording states and
// the synchronised stop that waits, boundedly, for the temporary-file writer.
#include <algorithm>
#include <cwchar>

#include "commands/BulkSteps.h"
#include "commands/ModelHabits.h"
#include "commands/SlaveCommandModels.h"
#include "core/hub/DataEx.h"
#include "core/records/TimeRecords.h"
#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "core/values/NumberText.h"
#include "core/values/Numeric.h"
#include "core/values/TimeText.h"
#include "devicelink/dispatch/ReplyText.h"
#include "settings/SettingParamModels.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

namespace {

constexpr int kMemCapture = 2;              // capture destination MEM
constexpr int kFastestDataClearIndex = 12;  // from "1MS" on the data stream is cleared
constexpr int64_t kCaptureReserve = 73728;
constexpr int64_t kMaxPulseSpan = 20000000;
constexpr int64_t kCapacityLimit = 4227858431;
constexpr int64_t kFileReserve = 451400;

// clang-format off
constexpr kx::RecordingStateRow kIstelStates[] = {
    {0x8, 4},  // recording after the trigger
    {0x4, 3},  // armed
};
// clang-format on
constexpr kx::RecordingStateTable kIstelStateTable{kIstelStates, 2, 5};

}  // namespace

int CSlaveCommandIstel::GetAllSettings(IProgressBar* bar, int paused) {
    return ReadAllHovraLine(bar, paused, true);
}

// ---- what the Istel keeps as the base has it

int CSlaveCommandIstel::ResendSpan(int) {
    return 1;
}

int CSlaveCommandIstel::ResendPulseSpan(int) {
    return 1;
}

int32_t CSlaveCommandIstel::ClampPulseCount(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, 0, kMaxPulseSpan));
}

int CSlaveCommandIstel::HasCaptureFreeSpace() {
    // The base threshold on the space the logger reports, before its reserve.
    return CaptureMediumFreeSpace() > 8191 ? 1 : 0;
}

int CSlaveCommandIstel::RefreshRingRelay() {
    return CSlaveCommand::RefreshRingRelay();
}

int CSlaveCommandIstel::GetRingRelay(int& mode, int& count, int read) {
    return GetRingRelayMode(mode, count, read);
}

int CSlaveCommandIstel::PutRingRelay(int mode, int count, int) {
    return PutRingRelayMode(mode, count);
}

int CSlaveCommandIstel::PutAllTimer(const CSettingParam& saved, stCommandProgress* progress) {
    return CSlaveCommand::PutAllTimer(saved, progress);
}

// ---- annotations of logic and pulse channels

int CSlaveCommandIstel::ExchangeLpAnnotation(int id, bool pulse, int ch, const std::wstring* put,
                                             std::wstring* get) {
    CSettingParam* s = Settings();
    stChannelSetting* c = pulse ? PulseChannel(ch) : LogicChannel(ch);
    if (!s || !c || IsBadChannel(ch)) return 0;
    std::wstring& cached = pulse ? c->pulseAnnotation : c->logicAnnotation;
    stFunctionParam inp;
    inp.channel = ch;
    inp.pos = pulse ? s->ToPulseUnitChannel(ch) : s->ToLogicUnitChannel(ch);
    if (put) {
        inp.form = 2;
        inp.str1 = *put;
        // A text the logger refused is not cached, so the cache keeps what the logger has.
        if (FunctionCall(id, &inp, nullptr, 0) == 0) return 0;
        cached = *put;
        return 1;
    }
    if (get && get == &cached) return 1;
    stFunctionParam o;
    inp.form = 3;
    if (FunctionCall(id, &inp, &o, 0) == 0) return 0;
    cached = o.str1;
    if (get) *get = cached;
    return 1;
}

int CSlaveCommandIstel::RefreshLogicAnnotation(int ch) {
    std::wstring text;
    return GetLogicAnnotation(ch, text, 1);
}

int CSlaveCommandIstel::GetLogicAnnotation(int ch, std::wstring& text, int read) {
    text.clear();
    if (read == 1 && ExchangeLpAnnotation(kx::kCmdAnnLogixStr, false, ch, nullptr, nullptr) == 0) return 0;
    const stChannelSetting* c = LogicChannel(ch);
    if (!c || IsBadChannel(ch)) return 0;
    text = c->logicAnnotation;
    return 1;
}

int CSlaveCommandIstel::PutLogicAnnotation(int ch, const std::wstring& text) {
    return ExchangeLpAnnotation(kx::kCmdAnnLogixStr, false, ch, &text, nullptr);
}

int CSlaveCommandIstel::RefreshPulseAnnotation(int ch) {
    std::wstring text;
    return GetPulseAnnotation(ch, text, 1);
}

int CSlaveCommandIstel::GetPulseAnnotation(int ch, std::wstring& text, int read) {
    text.clear();
    if (read == 1 && ExchangeLpAnnotation(kx::kCmdAnnPulxStr, true, ch, nullptr, nullptr) == 0) return 0;
    const stChannelSetting* c = PulseChannel(ch);
    if (!c || IsBadChannel(ch)) return 0;
    text = c->pulseAnnotation;
    return 1;
}

int CSlaveCommandIstel::PutPulseAnnotation(int ch, const std::wstring& text) {
    return ExchangeLpAnnotation(kx::kCmdAnnPulxStr, true, ch, &text, nullptr);
}

int CSlaveCommandIstel::GetAmpBurnout(int ch, int& out, int) {
    out = 0;
    if (IsBadChannel(ch) || !Settings()) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 3, ch);
    if (FunctionCall(kx::kCmdAmpChxBurn, &inp, &o, 0) == 0) return 0;
    out = o.code;
    return 1;
}

// ---- sampling, memories

int CSlaveCommandIstel::PutSampling(int index) {
    const int result = CSlaveCommand::PutSampling(index);
    const stDeviceSetting* r = Record();
    if (!r) return result;
    // The logger's record stream starts again in the form the new interval uses.
    const bool minMax = index < kFastestDataClearIndex && r->captureMode == kMemCapture;
    FunctionCall(minMax ? kx::kCmdMeasOutpMinmaxClr : kx::kCmdMeasOutpDataClr, nullptr, nullptr, 0);
    return result;
}

int CSlaveCommandIstel::GetMemoryList(std::vector<int32_t>& out, int read) {
    stDeviceSetting* r = Record();
    out.clear();
    if (!r) return 0;
    if (read == 1) {
        std::vector<int32_t> kinds;
        for (int number = 1; number <= SettingsModelRow().memories; ++number) {
            stFunctionParam inp;
            stFunctionParam o;
            inp.form = 3;
            inp.channel = number;
            if (FunctionCall(kx::kCmdDataMemKind, &inp, &o, 0) == 0) return 0;
            kinds.push_back(o.code);
        }
        r->memoryPartitionList = kinds;
    }
    out = r->memoryPartitionList;
    return 1;
}

int CSlaveCommandIstel::RefreshMemoryNext() {
    int v = 0;
    return GetMemoryNext(v, 1);
}

int CSlaveCommandIstel::GetMemoryNext(int& out, int read) {
    stDeviceSetting* r = Record();
    out = -1;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDataMemNext, o) == 0) return 0;
        r->memoryNext = o.code;
    }
    out = r->memoryNext;
    return 1;
}

// ---- capacity with the logger's reserves

int64_t CSlaveCommandIstel::GetCaptureFreeSpaceValue() {
    return std::max<int64_t>(CaptureMediumFreeSpace() - kCaptureReserve, 0);
}

int64_t CSlaveCommandIstel::GetRecordCapacity() {
    CSettingParam* s = Settings();
    if (!s) return 0;
    const stDeviceSetting* r = s->GetRecord();
    int64_t space = GetCaptureFreeSpaceValue();
    if (r->ringRelayMode < 3 && space >= (int64_t{1} << 32)) space = kCapacityLimit;
    if (space > 4096) space -= 4096;
    if (space > kFileReserve) space -= kFileReserve;
    int64_t bytes = r->dataFormat == 1 ? s->GetMemoryRecordBytes() : s->GetDataOrderRecordByteCsv();
    if (bytes <= 0) bytes = 1;
    return space / bytes;
}

int CSlaveCommandIstel::GetRecordTimeText(int64_t count, std::wstring& out) {
    const stDeviceSetting* r = Record();
    out.clear();
    if (!r) return 0;
    std::wstring prefix;
    if (r->ringMode == 2) {
        if (r->captureDrive != 2) count = r->ringCount;
    } else if (count == -1) {
        count = GetRecordCapacity();
        if (r->ringRelayMode > 2) prefix = GetText(1973) + L" ";
    }
    out =
        prefix + FormatTimeByInterval(
                     count, GetText(431), GetText(430), GetText(429), GetText(428), EffectiveSamplingIndex());
    return 1;
}

int CSlaveCommandIstel::GetRelayTimeText(std::wstring& out) {
    CSettingParam* s = Settings();
    out.clear();
    if (!s) return 0;
    const stDeviceSetting* r = s->GetRecord();
    int64_t bytes = int64_t{r->relayCapacity} * 1048576;
    bytes = bytes > 8192 ? bytes - 8192 : 0;
    if (bytes > kFileReserve) bytes -= kFileReserve;
    int64_t recordBytes = r->dataFormat == 1 ? s->GetMemoryRecordBytes() : s->GetDataOrderRecordByteCsv();
    if (recordBytes <= 0) recordBytes = 1;
    out = FormatTimeByInterval(bytes / recordBytes,
                               GetText(431),
                               GetText(430),
                               GetText(429),
                               GetText(428),
                               EffectiveSamplingIndex());
    return 1;
}

int CSlaveCommandIstel::ExecReplayStop() {
    return FunctionCall(kx::kCmdDispRepl, nullptr, nullptr, 0) != 0 ? 1 : 0;
}

// ---- pre-trigger

int CSlaveCommandIstel::GetPreTrigger(int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdTrigPretSet, o) == 0) return 0;
        r->preTrigger = kx::ReadInt(o.str1);
    }
    out = r->preTrigger;
    return 1;
}

int CSlaveCommandIstel::PutPreTrigger(int value) {
    stDeviceSetting* r = Record();
    if (!r || value < 0) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = -1;
    inp.str1 = kx::DecimalText(value);
    if (FunctionCall(kx::kCmdTrigPretSet, &inp, &o, 0) == 0) return 0;
    r->preTrigger = kx::ReadInt(o.str1);
    return 1;
}

// ---- span as the Arvex, with ATEMP in the temperature pair again

int CSlaveCommandIstel::GetSpan(int ch, kx::LimitPair& pair, int read) {
    return kx::ModelHabits::GetSpan(*this, ch, pair, read, kx::TempSpanRule::TempDewAtemp);
}

int CSlaveCommandIstel::PutSpan(int ch, int32_t upper, int32_t lower, int queued) {
    return kx::ModelHabits::PutSpan(*this, ch, upper, lower, queued, kx::TempSpanRule::TempDewAtemp);
}

int CSlaveCommandIstel::PutSpanValue(int ch, const std::wstring& upper, const std::wstring& lower) {
    return kx::ModelHabits::PutSpanValue(*this, ch, upper, lower, kx::TempSpanRule::TempDewAtemp);
}

// ---- burnout of all channels, min/max output

int CSlaveCommandIstel::GetBurnoutAll(int& out) {
    out = 0;
    if (!Settings()) return 0;
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdOptBurnAll, o) == 0) return 0;
    out = static_cast<int>(kx::ParseLeadingInteger(o.str1));
    return 1;
}

int CSlaveCommandIstel::RefreshMinMaxOutput() {
    int64_t value = 0;
    return GetMinMaxOutput(value, 1);
}

int CSlaveCommandIstel::GetMinMaxOutput(int64_t& out, int read) {
    stDeviceSetting* r = Record();
    out = -1;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdMeasOutpMinmaxSet, o) == 0) return 0;
        r->minMaxInterval = kx::ParseLeadingInteger(o.str1);
    }
    out = r->minMaxInterval;
    return 1;
}

// Outside the min/max mode there is nothing to apply; inside it, a refused interval is a failure.
int CSlaveCommandIstel::PutMinMaxOutput(int) {
    CSettingParam* s = Settings();
    if (!s || !s->GetRecord()) return 0;
    const auto* istel = dynamic_cast<const CSettingParamIstel*>(s);
    if (!istel || !istel->IsMinMaxMode()) return 1;
    return owner->ApplyLoggerFileOptions(s) != 0 ? 1 : 0;
}

// ---- synchronised stop

int CSlaveCommandIstel::SyncStart(int& failed) {
    return kx::ModelHabits::SyncStartPlain(*this, failed);
}

int CSlaveCommandIstel::SyncStop(int context, int timeFlag, int) {
    stDeviceSetting* r = Record();
    if (!r || !owner) return 0;
    const int capture = r->captureMode;
    int next = 0;
    if (IsTrigRepeatActive(context) == 1) {
        if (capture == kMemCapture) {
            RefreshMemoryKinds();
            GetMemoryNext(next, 1);
        }
        UpdateRecordingTimes(timeFlag);
        return 1;
    }
    std::unique_ptr<IProgressWindow> wait = View() ? View()->ShowWaitMessage(kx::kTextLoggerWait) : nullptr;
    const int stopSent = owner->FunctionCall(kx::kCmdMeasStop, nullptr, nullptr, 1) != 0 ? 1 : 0;
    bool writerStopped = true;
    if (context != 1 && capture == 3 && RepeatSwitch() != 2) {
        if (context == 0) RestartFreeRun();
        if (ITmpFileController* file = owner->TmpFileController(false)) {
            // The writer gets its stop request on every pass; a writer that never stops ends the wait.
            int polls = 0;
            for (; file->IsWriting() && polls < kWriterStopPolls; ++polls) {
                file->RequestWriterStop();
                Pause(10);
            }
            if (file->IsWriting()) {
                writerStopped = false;
                WriteLinkLog(L"!!!! CSlaveCommandIstel::SyncStop() the temporary-file writer did not stop");
            }
        }
        if (context == 0) PauseFreeRun();
    }
    UpdateRecordingTimes(timeFlag);
    const int stopped = isRecordingStop(timeFlag);
    RefreshMemoryKinds();
    if (capture == kMemCapture) GetMemoryNext(next, 1);
    RefreshRingRelay();
    return stopSent != 0 && stopped != 0 && writerStopped ? 1 : 0;
}

int CSlaveCommandIstel::GetRecordingState() {
    int value = -1;
    if (GetStatusCondition(value, 0) == 0) value = -1;
    return kx::RecordingStateByTable(value, kIstelStateTable);
}

// ---- capture: the recording flag and the destination go together

void CSlaveCommandIstel::ClearRecordStream(int mode) {
    const bool minMax = EffectiveSamplingIndex() < kFastestDataClearIndex && mode == kMemCapture;
    FunctionCall(minMax ? kx::kCmdMeasOutpMinmaxClr : kx::kCmdMeasOutpDataClr, nullptr, nullptr, 0);
}

int CSlaveCommandIstel::SetCapturePath(int mode, const std::wstring& path) {
    CSettingParam* s = Settings();
    if (!s) return 0;
    stDeviceSetting* r = s->GetRecord();
    s->SetDataPath(path);
    r->captureDrive = FindDrivePathCode(std::wstring_view(path));
    stFunctionParam o;
    if (QueryNoChannel(kx::kCmdDataName, o) != 0) r->fileNameType = o.code;
    r->captureMode = mode;
    return 1;
}

int CSlaveCommandIstel::GetFileNameType(int& out) {
    const stDeviceSetting* r = Record();
    out = r ? r->fileNameType : 0;
    return r ? 1 : 0;
}

int CSlaveCommandIstel::PutFileNameType(int value) {
    stDeviceSetting* r = Record();
    if (!r || value < 1 || value > 4) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (SetNoChannel(kx::kCmdDataName, inp) == 0) return 0;
    r->fileNameType = value;
    return 1;
}

int CSlaveCommandIstel::GetDataCapture(int& mode, int read) {
    stDeviceSetting* r = Record();
    mode = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        // With the capture off the logger is asked whether it records (ON makes the destination MEM).
        const bool recordingOnly = r->captureMode == 1;
        if (QueryNoChannel(recordingOnly ? kx::kCmdDataRec : kx::kCmdDataCapt, o) == 0) return 0;
        r->captureMode = o.code;
        std::wstring path = o.str2;
        StripQuotes(path);
        if (!recordingOnly && o.code != 1) Settings()->SetDataPath(path);
        if (o.code == 3) {
            SetCapturePath(3, path);
        } else if (o.code == 2) {
            r->captureDrive = 2;
        } else if (o.code == 1) {
            r->captureDrive = 1;
            r->dataRec = 1;
        }
    }
    mode = r->captureMode;
    return 1;
}

int CSlaveCommandIstel::PutDataCapture(int mode) {
    stDeviceSetting* r = Record();
    if (!r || mode < 1 || mode > 3) return 0;
    if (r->dataRec == 2) {
        if (mode == 1) {
            PutDataRec(1);
        } else {
            stFunctionParam inp;
            inp.code = mode;
            inp.str2 = r->dataPath;
            if (SetNoChannel(kx::kCmdDataCapt, inp) == 0) return 0;
            PutDataRec(2);
        }
        r->captureMode = mode;
    } else {
        r->captureMode = 1;
        r->captureDrive = 1;
    }
    ClearRecordStream(mode);
    return 1;
}

int CSlaveCommandIstel::PutCaptureDestination(int drive, int rebuild) {
    stDeviceSetting* r = Record();
    if (!r || drive < 1 || drive > 8) return 0;
    const int mode = drive == 1 ? 1 : (drive == 2 ? 2 : 3);
    if (rebuild == 1 && mode != 1) {
        const std::string_view token = FindTableRowById(drive, DrivePathTable).Token();
        std::wstring path = std::wstring(token.begin(), token.end()) + L"\\";
        std::wstring name;
        SplitDataFilePath(path, name, r->fileNameType, r->dataFormat);
        Settings()->SetDataPath(path);
        r->dataRec = 2;
    }
    // A capture the logger refused is no success; the drive stays as it was then.
    if (PutDataCapture(mode) == 0) return 0;
    r->captureDrive = drive;
    return 1;
}

// ---- RAM blocks read as captured data

int CSlaveCommandIstel::OpenRamTransfer(const std::wstring& path, int& number, int& flag, int threadFlag) {
    flag = 1;
    const size_t mark = path.find(L'_');
    if (mark == std::wstring::npos) return 0;
    flag = 2;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 4;
    inp.channel = -1;
    inp.code = 2;
    inp.str1 = path.substr(mark + 1);
    if (FunctionCall(kx::kCmdCaptRam, &inp, &o, threadFlag) == 0) return -1;
    number = kRamTransferNumber;
    return 1;
}

// ---- DATE trigger sources by their date-repeat kind

std::wstring CSlaveCommandIstel::FormatDateSource(int index, const stTrigSource& record, int) {
    const stDeviceSetting* r = Record();
    stSystemTime t;
    FileTimeToSystemTimeKx(record.dateTime, t);
    const int kind = r && index >= 0 && index <= 1 ? r->trigDateRepeat[index] : 1;
    wchar_t text[40] = {};
    switch (kind) {
        case 2:  // YEAR
            swprintf(text, 40, L"%02d-%02d %02d:%02d:%02d", t.month, t.day, t.hour, t.minute, t.second);
            break;
        case 3:  // MON
            swprintf(text, 40, L"%02d %02d:%02d:%02d", t.day, t.hour, t.minute, t.second);
            break;
        case 4:  // DAY
            swprintf(text, 40, L"%02d:%02d:%02d", t.hour, t.minute, t.second);
            break;
        case 5:  // HOUR
            swprintf(text, 40, L"%02d:%02d", t.minute, t.second);
            break;
        case 6:  // MIN
            swprintf(text, 40, L"%02d", t.second);
            break;
        default:  // ABS
            swprintf(text,
                     40,
                     L"%4d-%02d-%02d %02d:%02d:%02d",
                     t.year,
                     t.month,
                     t.day,
                     t.hour,
                     t.minute,
                     t.second);
            break;
    }
    return text;
}

bool CSlaveCommandIstel::ParseDateSource(int index, const std::wstring& text, int, stTrigSource& record) {
    stSystemTime parts;
    if (ParseDateTimeParts(text, parts) == 0) return false;
    SystemTimeToFileTimeKx(parts, record.dateTime);
    // The parts of the last date read are kept per trigger.
    SetTrigDateTime(index, parts);
    return true;
}

// ---- its groups of the bulk write

int CSlaveCommandIstel::PutAllRevolutionCounts(const CSettingParam& saved, stCommandProgress* progress) {
    return CSlaveCommand::PutAllRevolutionCounts(saved, progress);
}

int CSlaveCommandIstel::PutAllCapture(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    failures += PutDataRec(s.dataRec) == 0;
    failures += PutFileNameType(s.fileNameType) == 0;
    CSettingParam* live = Settings();
    if (!live || s.dataPath.empty()) {
        ++failures;
    } else {
        live->SetDataPath(s.dataPath);
    }
    failures += PutDataCapture(s.captureMode) == 0;
    const int sampling =
        s.externalSampling == 2 ? 36 : (s.dualSampling == 2 ? s.dualSamplingIndex : s.samplingIndex);
    failures += PutSampling(sampling) == 0;
    failures += PutDataPulses(s.dataPulses) == 0;
    kx::Step(progress);
    return failures;
}

int CSlaveCommandIstel::PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    failures += PutDataPoint(s.dataPoints) == 0;
    failures += PutMemoryPartition(s.memoryPartition) == 0;
    failures += PutMemoryOverwrite(s.memoryOverwrite) == 0;
    failures += PutDataFormat(s.dataFormat) == 0;
    const int mode = s.ringRelayMode;
    const int version = kx::TruncToInt32(kx::ReadReal(s.versionMain) * 100.0 + 0.5);
    if (mode < 3) {
        failures += PutRingRelay(mode, s.ringCount, version) == 0;
    } else {
        const int relay = s.relayKind == 0 ? mode : s.relayKind;
        failures += PutRingRelay(relay, relay == 4 ? s.relayTime : s.relayCapacity, version) == 0;
    }
    kx::Step(progress);
    return failures;
}

int CSlaveCommandIstel::PutAllTrigConditions(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (int index = 0; index < 2; ++index)
        failures += PutTrigDateRepeat(index, s.trigDateRepeat[index]) == 0;
    return failures + PutTrigConditionsOnly(saved, progress);
}

int CSlaveCommandIstel::PutAllTrigTiming(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    failures += PutTrigRepeatTime(s.trigRepeat, s.trigRepeatTime) == 0;
    failures += PutTrigRepeatMode(s.repeatMode) == 0;
    failures += PutPreTrigger(s.preTrigger) == 0;
    failures += PutPreTriggerMode(s.preTriggerMode) == 0;
    kx::Step(progress);
    return failures;
}
