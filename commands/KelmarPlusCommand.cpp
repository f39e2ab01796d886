// KelmarPlus (Kelmar from main version 1.70): dual sampling, the microphone and strain-bridge extras,
// ring/relay amounts, capacities beyond 2 GiB, trigger sources as a time of day under trigger repeat,
// and its steps of the bulk read and write.
#include <algorithm>
#include <iterator>

#include "commands/BulkSteps.h"
#include "commands/SlaveCommandModels.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "core/values/NumberText.h"
#include "core/values/TimeText.h"
#include "core/values/Value.h"
#include "devicelink/dispatch/ReplyText.h"
#include "settings/ValueTexts.h"
#include "vocabulary/CommandIds.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/VocabularyTables.h"

namespace {

// Command ids of this logger's operations.

constexpr int64_t kFourGiB = int64_t{1} << 32;
constexpr int64_t kCapacityLimit = 0xFBFFFFFF;
constexpr int64_t kMinCaptureSpace = 8191;

// clang-format off
// Capture destination by drive type: \OFF none, \RAM the internal RAM, \SSD the SSD, others a file.
constexpr int32_t DriveTypeDestinationMap[] = {0, 0, 1, 2, 2, 2, 2, 3, 2};
// clang-format on

std::wstring DriveToken(int driveType) {
    const std::string_view token = FindTableRowById(driveType, DrivePathTable).Token();
    return std::wstring(token.begin(), token.end());
}

std::wstring WithDecimalPoint(std::wstring text) {
    std::replace(text.begin(), text.end(), L',', L'.');
    return text;
}

std::wstring Unquote(std::wstring text) {
    StripQuotes(text);
    return text;
}

int FileNameModeOf(const std::wstring& path) {
    if (path.empty()) return 0;
    return FindDataExtension(path) >= 0 ? 2 : 1;
}

std::wstring TimeTextOf(int64_t count, int index) {
    return FormatTimeByInterval(count, GetText(431), GetText(430), GetText(429), GetText(428), index);
}

int32_t SavedUnitType(const stDeviceSetting& r, const stChannelPos& pos) {
    if (pos.unit < 0 || static_cast<size_t>(pos.unit) >= r.units.size()) return 0;
    return r.units[static_cast<size_t>(pos.unit)].type;
}

// The settings keep a dual-sampling timer as its switch (1 off, 2 on) and its time of day.
stTrigSource DualTimerRecordOf(const stDeviceSetting& r, int index) {
    stTrigSource record;
    record.source = r.dualTimerSwitch[index] == 2 ? 3 : 1;
    record.timeOfDay.value = static_cast<uint64_t>(r.dualTimer[index].time);
    return record;
}

}  // namespace

int32_t kx::DriveTypeDestination(int driveType) {
    if (driveType < 0 || driveType >= static_cast<int>(std::size(DriveTypeDestinationMap))) return 0;
    return DriveTypeDestinationMap[driveType];
}

// ---- microphone and strain-bridge extras

stChannelSetting* CSlaveCommandKelmarPlus::ChannelOfUnitType(int ch, int32_t unitType) const {
    if (IsBadChannel(ch) || UnitTypeOf(ch) != unitType) return nullptr;
    return AnalogChannel(ch);
}

int CSlaveCommandKelmarPlus::GetAmpMicSensitivity(int ch, int& out, int read) {
    out = 0;
    stChannelSetting* c = ChannelOfUnitType(ch, kx::kUnitCha);
    if (!c) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PrepareChannel(inp, 3, ch);
        if (FunctionCall(kx::kCmdAmpChxSens, &inp, &o, 0) == 0) return 0;
        if (o.str1.find(L"DB") != std::wstring::npos) {
            c->mic.micUnit = 1;
        } else if (o.str1.find(L"MV") != std::wstring::npos) {
            c->mic.micUnit = 2;
        }
        ParseScaledFixedText(o.str1, c->mic);
    }
    out = c->mic.micSensitivity;
    return 1;
}

int CSlaveCommandKelmarPlus::PutAmpMicSensitivity(int ch, const std::wstring& value, int unitCode) {
    stChannelSetting* c = ChannelOfUnitType(ch, kx::kUnitCha);
    if (!c || (unitCode != 1 && unitCode != 2)) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 4, ch);
    inp.str2 = WithDecimalPoint(value) + (unitCode == 1 ? L"DB" : L"MV");
    if (FunctionCall(kx::kCmdAmpChxSens, &inp, &o, 0) == 0) return 0;
    c->mic.micUnit = unitCode;
    ParseScaledFixedText(o.str1, c->mic);
    return 1;
}

int CSlaveCommandKelmarPlus::GetAmpMicLoss(int ch, int& out, int read) {
    out = 0;
    stChannelSetting* c = ChannelOfUnitType(ch, kx::kUnitCha);
    if (!c) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PrepareChannel(inp, 3, ch);
        if (FunctionCall(kx::kCmdAmpChxLoss, &inp, &o, 0) == 0) return 0;
        ParseMicLossText(o.str1, c->mic);
    }
    out = c->mic.micLoss;
    return 1;
}

int CSlaveCommandKelmarPlus::PutAmpMicLoss(int ch, const std::wstring& value) {
    stChannelSetting* c = ChannelOfUnitType(ch, kx::kUnitCha);
    if (!c) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    PrepareChannel(inp, 4, ch);
    inp.str2 = WithDecimalPoint(value) + L"DB";
    if (FunctionCall(kx::kCmdAmpChxLoss, &inp, &o, 0) == 0) return 0;
    ParseMicLossText(o.str1, c->mic);
    return 1;
}

// One rated exchange of a DCB channel: read 1 asks the logger and stores the answer into the channel's
// rated record, otherwise the record given is sent and stored once the logger took it.
int CSlaveCommandKelmarPlus::ExchangeRated(int id, int ch, stSensorRated& record, int read) {
    stChannelSetting* c = ChannelOfUnitType(ch, kx::kUnitDcb);
    if (!c) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    if (read >= 0) {
        if (read == 1) {
            PrepareChannel(inp, 3, ch);
            if (FunctionCall(id, &inp, &o, 0) == 0) return 0;
            stSensorRated& rated = c->sensor.rated;
            const std::wstring second = Unquote(o.str2);
            if (id == kx::kCmdAmpChxRatedcapa) {
                ParseRatedCapacityText(o.str1, rated);
                ParseRatedCapacityUnitText(second, rated);
            } else if (id == kx::kCmdAmpChxRatedout) {
                ParseRatedOutputText(o.str1, rated);
                ParseRatedOutputUnitText(second, rated);
            } else {
                ParseFixed4Text(o.str1, rated);
                rated.unitText = UnitTextToAscii(second);
                if (stScaleSpan* scaling = Settings()->GetScalingBlock(ch))
                    scaling->unitText = rated.unitText;
            }
        }
        record = c->sensor.rated;
        return 1;
    }
    PrepareChannel(inp, 2, ch);
    if (id == kx::kCmdAmpChxRatedcapa) {
        inp.str1 = FormatRatedCapacityText(record);
        inp.str2 = FormatRatedCapacityUnitText(record);
    } else if (id == kx::kCmdAmpChxRatedout) {
        inp.str1 = FormatRatedOutputText(record);
        inp.str2 = FormatRatedOutputUnitText(record);
    } else {
        inp.str1 = WithDecimalPoint(FormatFixed4Member(record));
        inp.str2 = record.unitText;
    }
    if (FunctionCall(id, &inp, nullptr, 0) == 0) return 0;
    c->sensor.rated = record;
    if (id == kx::kCmdAmpChxCfac) {
        if (stScaleSpan* scaling = Settings()->GetScalingBlock(ch)) scaling->unitText = record.unitText;
    }
    return 1;
}

int CSlaveCommandKelmarPlus::GetAmpRatedCapacity(int ch, stSensorRated& out, int read) {
    return ExchangeRated(kx::kCmdAmpChxRatedcapa, ch, out, read == 1 ? 1 : 0);
}

int CSlaveCommandKelmarPlus::PutAmpRatedCapacity(int ch, const stSensorRated& value) {
    stSensorRated record = value;
    return ExchangeRated(kx::kCmdAmpChxRatedcapa, ch, record, -1);
}

int CSlaveCommandKelmarPlus::GetAmpCalFactor(int ch, stSensorRated& out, int read) {
    return ExchangeRated(kx::kCmdAmpChxCfac, ch, out, read == 1 ? 1 : 0);
}

int CSlaveCommandKelmarPlus::PutAmpCalFactor(int ch, const stSensorRated& value) {
    stSensorRated record = value;
    return ExchangeRated(kx::kCmdAmpChxCfac, ch, record, -1);
}

int CSlaveCommandKelmarPlus::GetAmpRatedOutput(int ch, stSensorRated& out, int read) {
    return ExchangeRated(kx::kCmdAmpChxRatedout, ch, out, read == 1 ? 1 : 0);
}

int CSlaveCommandKelmarPlus::PutAmpRatedOutput(int ch, const stSensorRated& value) {
    stSensorRated record = value;
    return ExchangeRated(kx::kCmdAmpChxRatedout, ch, record, -1);
}

int CSlaveCommandKelmarPlus::GetAmpRatedUnit(int ch, int& out, int read) {
    out = 0;
    stChannelSetting* c = ChannelOfUnitType(ch, kx::kUnitDcb);
    if (!c) return 0;
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        PrepareChannel(inp, 3, ch);
        if (FunctionCall(kx::kCmdAmpChxRatedunit, &inp, &o, 0) == 0) return 0;
        c->sensor.rated.ratedWord = o.code;
    }
    out = c->sensor.rated.ratedWord;
    return 1;
}

int CSlaveCommandKelmarPlus::PutAmpRatedUnit(int ch, int value) {
    stChannelSetting* c = ChannelOfUnitType(ch, kx::kUnitDcb);
    if (!c || value < 1 || value > 3) return 0;
    stFunctionParam inp;
    PrepareChannel(inp, 2, ch);
    inp.code = value;
    if (FunctionCall(kx::kCmdAmpChxRatedunit, &inp, nullptr, 0) == 0) return 0;
    c->sensor.rated.ratedWord = value;
    return 1;
}

// ---- dual sampling: settings without a channel

int CSlaveCommandKelmarPlus::GetSwitchCode(int id, int32_t stDeviceSettingBody::*field, int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(id, o) == 0) return 0;
        r->*field = o.code;
    }
    out = r->*field;
    return 1;
}

int CSlaveCommandKelmarPlus::PutSwitchCode(int id, int32_t stDeviceSettingBody::*field, int value, int low,
                                           int high) {
    stDeviceSetting* r = Record();
    if (!r || value < low || value > high) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (SetNoChannel(id, inp) == 0) return 0;
    r->*field = value;
    return 1;
}

int CSlaveCommandKelmarPlus::RefreshDualSamplingFunction() {
    int v = 0;
    return GetDualSamplingFunction(v, 1);
}

int CSlaveCommandKelmarPlus::GetDualSamplingFunction(int& out, int read) {
    return GetSwitchCode(kx::kCmdDualsFunc, &stDeviceSettingBody::dualSampling, out, read);
}

// A synchronised start under dual sampling waits for the logger to set up its event recording.
int CSlaveCommandKelmarPlus::GetDualSamplingStateForSync(int& state) {
    int function = 1;
    state = GetDualSamplingFunction(function, 1) != 0 ? function : 1;
    return 1;
}

int CSlaveCommandKelmarPlus::PutDualSamplingFunction(int value) {
    return PutSwitchCode(kx::kCmdDualsFunc, &stDeviceSettingBody::dualSampling, value, 1, 2);
}

int CSlaveCommandKelmarPlus::RefreshDualSamplingWait() {
    int v = 0;
    return GetDualSamplingWait(v, 1);
}

int CSlaveCommandKelmarPlus::GetDualSamplingWait(int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDualsWaitSet, o) == 0) return 0;
        r->dualWaitSet[0] = o.code;
    }
    out = r->dualWaitSet[0];
    return 1;
}

int CSlaveCommandKelmarPlus::PutDualSamplingWait(int value) {
    stDeviceSetting* r = Record();
    if (!r || (value != 1 && value != 2)) return 0;
    stFunctionParam inp;
    inp.code = value;
    if (SetNoChannel(kx::kCmdDualsWaitSet, inp) == 0) return 0;
    r->dualWaitSet[0] = value;
    return 1;
}

int CSlaveCommandKelmarPlus::ExecDualSamplingWaitClear() {
    if (!Record()) return 0;
    return FunctionCall(kx::kCmdDualsWaitClr, nullptr, nullptr, 0) != 0 ? 1 : 0;
}

int CSlaveCommandKelmarPlus::RefreshDualSamplingAutoSave() {
    int v = 0;
    return GetDualSamplingAutoSave(v, 1);
}

int CSlaveCommandKelmarPlus::GetDualSamplingAutoSave(int& out, int read) {
    return GetSwitchCode(kx::kCmdDualsAsav, &stDeviceSettingBody::dualAutoSave, out, read);
}

int CSlaveCommandKelmarPlus::PutDualSamplingAutoSave(int value) {
    return PutSwitchCode(kx::kCmdDualsAsav, &stDeviceSettingBody::dualAutoSave, value, 1, 3);
}

int CSlaveCommandKelmarPlus::GetDualSamplingCapture(std::wstring& out, int read) {
    stDeviceSetting* r = Record();
    out.clear();
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdDualsCapt, o) == 0) return 0;
        r->dualCaptureText = o.str1;
    }
    out = r->dualCaptureText;
    return 1;
}

int CSlaveCommandKelmarPlus::RefreshDualCurrentSampling() {
    int v = 0;
    return GetDualCurrentSampling(v, 1);
}

int CSlaveCommandKelmarPlus::GetDualCurrentSampling(int& out, int read) {
    return GetSwitchCode(kx::kCmdDualsCurrSamp, &stDeviceSettingBody::dualSamplingIndex, out, read);
}

int CSlaveCommandKelmarPlus::PutDualCurrentSampling(int value) {
    return PutSwitchCode(kx::kCmdDualsCurrSamp, &stDeviceSettingBody::dualSamplingIndex, value, 1, 36);
}

int CSlaveCommandKelmarPlus::RefreshDualEventSampling() {
    int v = 0;
    return GetDualEventSampling(v, 1);
}

int CSlaveCommandKelmarPlus::GetDualEventSampling(int& out, int read) {
    return GetSwitchCode(kx::kCmdDualsEventSamp, &stDeviceSettingBody::eventSamplingIndex, out, read);
}

int CSlaveCommandKelmarPlus::PutDualEventSampling(int value) {
    return PutSwitchCode(kx::kCmdDualsEventSamp, &stDeviceSettingBody::eventSamplingIndex, value, 1, 36);
}

// ---- dual sampling: capture of the current and the event recording

int CSlaveCommandKelmarPlus::RefreshDualCurrentCapture() {
    int v = 0;
    return GetDualCurrentCapture(v, 1);
}

// The current and the event recording keep their capture in their own fields.
struct CSlaveCommandKelmarPlus::DualCapture {
    int command;
    int32_t stDeviceSettingBody::*destination;
    int32_t stDeviceSettingBody::*driveType;
    std::wstring stDeviceSettingBody::*path;
    bool setsNameMode;  // the current recording's path also decides the file-name mode
};

const CSlaveCommandKelmarPlus::DualCapture CSlaveCommandKelmarPlus::kCurrentCapture{
    kx::kCmdDualsCurrCapt,
    &stDeviceSettingBody::currentCaptDest,
    &stDeviceSettingBody::currentDriveType,
    &stDeviceSettingBody::currentPath,
    true};
const CSlaveCommandKelmarPlus::DualCapture CSlaveCommandKelmarPlus::kEventCapture{
    kx::kCmdDualsEventCapt,
    &stDeviceSettingBody::eventCaptDest,
    &stDeviceSettingBody::eventDriveType,
    &stDeviceSettingBody::eventPath,
    false};

int CSlaveCommandKelmarPlus::GetDualCapture(const DualCapture& f, int& out, int read) {
    stDeviceSetting* r = Record();
    out = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(f.command, o) == 0) return 0;
        // The RAM destination carries no path: the drive is the RAM and the path stays.
        if (o.code == 1) {
            r->*f.destination = 1;
            r->*f.driveType = 2;
        } else {
            SetDualCapturePath(f, o.code, Unquote(o.str2));
        }
    }
    out = r->*f.destination;
    return 1;
}

int CSlaveCommandKelmarPlus::PutDualCapture(const DualCapture& f, int value) {
    stDeviceSetting* r = Record();
    if (!r || value < 1 || value > 3) return 0;
    stFunctionParam inp;
    inp.code = value;
    inp.str2 = r->*f.path;
    if (SetNoChannel(f.command, inp) == 0) return 0;
    r->*f.destination = value;
    return 1;
}

int CSlaveCommandKelmarPlus::SetDualCapturePath(const DualCapture& f, int destination,
                                                const std::wstring& path) {
    stDeviceSetting* r = Record();
    if (!r) return 0;
    r->*f.path = path;
    r->*f.driveType = FindDrivePathCode(std::wstring_view(path));
    if (f.setsNameMode) r->fileNameType = FileNameModeOf(path);
    r->*f.destination = destination;
    return 1;
}

int CSlaveCommandKelmarPlus::GetDualCurrentCapture(int& out, int read) {
    return GetDualCapture(kCurrentCapture, out, read);
}

int CSlaveCommandKelmarPlus::PutDualCurrentCapture(int value) {
    return PutDualCapture(kCurrentCapture, value);
}

int CSlaveCommandKelmarPlus::SetDualCurrentCapturePath(int destination, const std::wstring& path) {
    return SetDualCapturePath(kCurrentCapture, destination, path);
}

int CSlaveCommandKelmarPlus::GetDualCurrentCaptureDrive(int& out, int read) {
    const int result = GetDualCurrentCapture(out, read);
    const stDeviceSetting* r = Record();
    out = r ? r->currentDriveType : 0;
    return result;
}

int CSlaveCommandKelmarPlus::GetDualCurrentCapturePath(std::wstring& out) {
    return GetDualCurrentPath(out);
}

int CSlaveCommandKelmarPlus::RefreshDualEventCapture() {
    int v = 0;
    return GetDualEventCapture(v, 1);
}

int CSlaveCommandKelmarPlus::GetDualEventCapture(int& out, int read) {
    return GetDualCapture(kEventCapture, out, read);
}

int CSlaveCommandKelmarPlus::PutDualEventCapture(int value) {
    return PutDualCapture(kEventCapture, value);
}

int CSlaveCommandKelmarPlus::SetDualEventCapturePath(int destination, const std::wstring& path) {
    return SetDualCapturePath(kEventCapture, destination, path);
}

int CSlaveCommandKelmarPlus::GetDualEventCaptureDrive(int& out, int read) {
    const int result = GetDualEventCapture(out, read);
    const stDeviceSetting* r = Record();
    out = r ? r->eventDriveType : 0;
    return result;
}

int CSlaveCommandKelmarPlus::GetDualEventCapturePath(std::wstring& out) {
    return GetDualEventPath(out);
}

int CSlaveCommandKelmarPlus::PutDualCurrentDriveType(int driveType, int rebuild) {
    stDeviceSetting* r = Record();
    if (!r || driveType < 1 || driveType > 8) return 0;
    const int destination = kx::DriveTypeDestination(driveType);
    if (rebuild == 1 && destination == 2) {
        std::wstring path = DriveToken(driveType) + L"\\";
        std::wstring name;
        SplitDataFilePath(path, name, r->fileNameType, r->dataFormat);
        r->currentPath = path;
    }
    r->currentDriveType = driveType;
    PutDualCurrentCapture(destination);
    return 1;
}

int CSlaveCommandKelmarPlus::PutDualEventDriveType(int driveType, int rebuild) {
    stDeviceSetting* r = Record();
    if (!r || driveType < 1 || driveType > 8) return 0;
    const int destination = kx::DriveTypeDestination(driveType);
    if (rebuild == 1 && destination != 1) {
        std::wstring path = DriveToken(driveType) + L"\\";
        std::wstring name;
        SplitDataFilePath(path, name, 1, r->dataFormat);
        r->eventPath = path;
    }
    r->eventDriveType = driveType;
    PutDualEventCapture(destination);
    return 1;
}

int CSlaveCommandKelmarPlus::GetDualCurrentPath(std::wstring& out) {
    const stDeviceSetting* r = Record();
    out = r ? r->currentPath : std::wstring();
    return r ? 1 : 0;
}

int CSlaveCommandKelmarPlus::PutDualCurrentPath(const std::wstring& path) {
    stDeviceSetting* r = Record();
    if (!r || path.empty()) return 0;
    r->currentPath = path;
    return 1;
}

int CSlaveCommandKelmarPlus::GetDualEventPath(std::wstring& out) {
    const stDeviceSetting* r = Record();
    out = r ? r->eventPath : std::wstring();
    return r ? 1 : 0;
}

int CSlaveCommandKelmarPlus::PutDualEventPath(const std::wstring& path) {
    stDeviceSetting* r = Record();
    if (!r || path.empty()) return 0;
    r->eventPath = path;
    return 1;
}

int CSlaveCommandKelmarPlus::GetDualSamplingStatus(stDualsStatusReply& status, int threadFlag) {
    if (!Record()) {
        status.flag = 0;
        return 0;
    }
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 3;
    inp.channel = -1;
    o.ext1.Borrow(&status);
    const int result = FunctionCall(kx::kCmdDualsStat, &inp, &o, threadFlag) != 0 ? 1 : 0;
    if (result == 0) status.flag = 0;
    return result;
}

// ---- free space of the two recordings

int64_t CSlaveCommandKelmarPlus::DriveFreeSpace(int driveType) {
    if (!Record()) return 0;
    int64_t space = 0;
    if (GetFreeSpace(space, DriveToken(driveType)) == 0) return 0;
    return space;
}

int64_t CSlaveCommandKelmarPlus::GetDualCurrentFreeSpace() {
    const stDeviceSetting* r = Record();
    return r ? DriveFreeSpace(r->currentDriveType) : 0;
}

int CSlaveCommandKelmarPlus::GetDualCurrentFreeText(std::wstring& out) {
    out.clear();
    if (!Record()) return 0;
    out = FormatUnitSize(static_cast<uint64_t>(std::max<int64_t>(GetDualCurrentFreeSpace(), 0)));
    return 1;
}

int64_t CSlaveCommandKelmarPlus::GetDualEventFreeSpace() {
    const stDeviceSetting* r = Record();
    return r ? DriveFreeSpace(r->eventDriveType) : 0;
}

int CSlaveCommandKelmarPlus::GetDualEventFreeText(std::wstring& out) {
    out.clear();
    if (!Record()) return 0;
    out = FormatUnitSize(static_cast<uint64_t>(std::max<int64_t>(GetDualEventFreeSpace(), 0)));
    return 1;
}

int CSlaveCommandKelmarPlus::HasCaptureFreeSpace() {
    const stDeviceSetting* r = Record();
    if (!r) return 0;
    if (r->dualSampling != 2) return CSlaveCommand::HasCaptureFreeSpace();
    for (const int driveType : {r->currentDriveType, r->eventDriveType}) {
        if (driveType != 2 && DriveFreeSpace(driveType) <= kMinCaptureSpace) return 0;
    }
    return 1;
}

// ---- dual-sampling timer of the current recording

int CSlaveCommandKelmarPlus::RefreshDualTimerSource(int index) {
    stTrigSource record;
    return GetDualTimerSource(index, record, 1);
}

int CSlaveCommandKelmarPlus::GetDualTimerSource(int index, stTrigSource& out, int read) {
    CSettingParam* s = Settings();
    out = stTrigSource{};
    if (!s || index < 0 || index > 1) return 0;
    stDeviceSetting* r = s->GetRecord();
    if (read == 1) {
        stFunctionParam inp;
        stFunctionParam o;
        inp.form = 3;
        inp.channel = -1;
        inp.index2 = index;
        inp.str3 = r->dualTimerSwitch[index] == 1 ? L"OFF" : L"ON";
        if (FunctionCall(kx::kCmdDualsCurrTimerSsSour, &inp, &o, 0) == 0) return 0;
        stDualTimer timer = s->GetTimerCondition(index);
        if (o.code == 3) {
            // The logger gives hours and minutes.
            std::wstring text = o.str1;
            if (std::count(text.begin(), text.end(), L':') == 1) text += L":00";
            stFileTime time;
            if (ParseTimeText(text, time) == 0) return 0;
            timer.time = static_cast<int64_t>(time.value);
        }
        s->SetDualTimerCondition(index, timer);
        r->dualTimerSwitch[index] = o.code == 3 ? 2 : 1;
    }
    out = DualTimerRecordOf(*r, index);
    return 1;
}

int CSlaveCommandKelmarPlus::PutDualTimerSource(int index, const stTrigSource& value) {
    CSettingParam* s = Settings();
    if (!s || index < 0 || index > 1 || (value.source != 1 && value.source != 3)) return 0;
    std::wstring hms;
    FormatFileTimeHms(value.timeOfDay, hms);
    if (hms.size() >= 3) hms.resize(hms.size() - 3);  // the logger takes hours and minutes
    stFunctionParam inp;
    inp.form = 2;
    inp.channel = -1;
    inp.index2 = index;
    inp.code = value.source;
    inp.str3 = value.source == 1 ? L"OFF" : L"ON";
    inp.str2 = L",\"" + hms + L"\"";
    if (FunctionCall(kx::kCmdDualsCurrTimerSsSour, &inp, nullptr, 0) == 0) return 0;
    stDualTimer timer = s->GetTimerCondition(index);
    timer.time = static_cast<int64_t>(value.timeOfDay.value);
    s->SetDualTimerCondition(index, timer);
    s->GetRecord()->dualTimerSwitch[index] = value.source == 3 ? 2 : 1;
    return 1;
}

int CSlaveCommandKelmarPlus::RefreshDualTimerRepeat() {
    int v = 0;
    return GetDualTimerRepeat(v, 1);
}

int CSlaveCommandKelmarPlus::GetDualTimerRepeat(int& out, int read) {
    return GetSwitchCode(kx::kCmdDualsCurrTimerRep, &stDeviceSettingBody::dualTrigRepeat, out, read);
}

int CSlaveCommandKelmarPlus::PutDualTimerRepeat(int value) {
    return PutSwitchCode(kx::kCmdDualsCurrTimerRep, &stDeviceSettingBody::dualTrigRepeat, value, 1, 2);
}

int CSlaveCommandKelmarPlus::GetPcAutoCopy(int& out) {
    const stDeviceSetting* r = Record();
    out = r ? r->pcAutoCopy : 0;
    return r ? 1 : 0;
}

int CSlaveCommandKelmarPlus::PutPcAutoCopy(int value) {
    stDeviceSetting* r = Record();
    if (!r || (value != 1 && value != 2)) return 0;
    r->pcAutoCopy = value;
    return 1;
}

// ---- ring/relay, capacities, times

int CSlaveCommandKelmarPlus::GetRingRelay(int& mode, int& count, int read) {
    return GetRingRelayMode(mode, count, read);
}

int CSlaveCommandKelmarPlus::PutRingRelay(int mode, int count, int) {
    return PutRingRelayMode(mode, count);
}

int64_t CSlaveCommandKelmarPlus::GetRecordCapacity() {
    CSettingParam* s = Settings();
    if (!s) return 0;
    const stDeviceSetting* r = s->GetRecord();
    int64_t space = GetCaptureFreeSpaceValue();
    if (r->ringRelayMode < 3 && space >= kFourGiB) space = kCapacityLimit;
    if (space > 4096) space -= 4096;
    int64_t bytes = r->dataFormat == 1 ? s->GetMemoryRecordBytes() : s->GetDataOrderRecordByteCsv();
    if (bytes <= 0) bytes = 1;
    return std::max<int64_t>(space, 0) / bytes;
}

int CSlaveCommandKelmarPlus::GetRecordTimeText(int64_t count, std::wstring& out) {
    const stDeviceSetting* r = Record();
    out.clear();
    if (!r) return 0;
    if (count != -1 || r->ringMode == 2) return CSlaveCommand::GetRecordTimeText(count, out);
    out = TimeTextOf(GetRecordCapacity(), EffectiveSamplingIndex());
    if (r->ringRelayMode > 2) out = GetText(1973) + out;
    return 1;
}

int CSlaveCommandKelmarPlus::GetRelayTimeText(std::wstring& out) {
    out.clear();
    if (!Record()) return 0;
    stFunctionParam inp;
    stFunctionParam o;
    inp.form = 3;
    inp.channel = -1;
    if (FunctionCall(kx::kCmdDataRingrelayt, &inp, &o, 0) == 0) return 0;
    // The command table sends nothing for this id: no reply text is no time.
    if (o.str1.empty()) return 1;
    out = FormatElapsedByUnit(o.str1, GetText(431), GetText(430), GetText(429), GetText(428));
    return 1;
}

// ---- trigger repeat and sources

int CSlaveCommandKelmarPlus::GetDualTrigRepeat(int& out, int read) {
    return GetSwitchCode(kx::kCmdTrigRep, &stDeviceSettingBody::trigRepeat, out, read);
}

int CSlaveCommandKelmarPlus::GetDualTrigRepeatTime(int& repeat, int64_t& time, int read) {
    stDeviceSetting* r = Record();
    repeat = 0;
    time = 0;
    if (!r) return 0;
    if (read == 1) {
        stFunctionParam o;
        if (QueryNoChannel(kx::kCmdTrigRepTime, o) == 0) return 0;
        r->trigRepeat = o.code;
        r->trigRepeatTime = o.code == 2 ? std::max<int64_t>(kx::ReadInt64(o.str1), 0) : 0;
    }
    repeat = r->trigRepeat;
    time = r->trigRepeatTime;
    return 1;
}

int CSlaveCommandKelmarPlus::GetTrigSource(int index, stTrigSource& record, int read) {
    const stDeviceSetting* r = Record();
    return ReadTrigSource(index, record, read, r ? r->trigRepeat : 1);
}

int CSlaveCommandKelmarPlus::PutTrigSource(int index, stTrigSource& record) {
    const stDeviceSetting* r = Record();
    return WriteTrigSource(index, record, r ? r->trigRepeat : 1);
}

int CSlaveCommandKelmarPlus::GetRepeatMode(int& out, int read) {
    return GetTrigRepeatMode(out, read);
}

int CSlaveCommandKelmarPlus::PutRepeatMode(int value) {
    return PutTrigRepeatMode(value);
}

// ---- the dual-sampling reads of the bulk read

void CSlaveCommandKelmarPlus::ReadDualSamplingGroup() {
    int v = 0;
    std::wstring text;
    GetDualSamplingWait(v, 1);
    GetDualSamplingAutoSave(v, 1);
    GetDualSamplingCapture(text, 1);
    GetDualCurrentSampling(v, 1);
    GetDualCurrentCapture(v, 1);
    GetDualEventSampling(v, 1);
    GetDualEventCapture(v, 1);
}

void CSlaveCommandKelmarPlus::ReadDualTriggerGroup() {
    int v = 0;
    int64_t time = 0;
    GetDualTrigRepeat(v, 1);
    GetDualTrigRepeatTime(v, time, 1);
    GetRepeatMode(v, 1);
    stTrigSource record;
    for (int index = 0; index < 2; ++index) GetDualTimerSource(index, record, 1);
    GetDualTimerRepeat(v, 1);
}

// ---- its steps of the bulk write

int CSlaveCommandKelmarPlus::PutAllBridgeSettings(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (int ch = 0; ch < s.channelCount; ++ch) {
        kx::Step(progress);
        const stChannelPos pos = saved.ToUnitChannel(ch);
        const stChannelSetting* c = kx::SavedChannel(s, pos);
        if (!c || SavedUnitType(s, pos) != kx::kUnitDcb) continue;
        const stSensorSetting& b = c->sensor;
        failures += PutBridgeExcitation(ch, b);
        // The rated record takes the place of the calibration on this logger.
        failures += PutAmpRatedCapacity(ch, b.rated) == 0;
        failures += PutAmpRatedOutput(ch, b.rated) == 0;
        failures += PutAmpRatedUnit(ch, b.rated.ratedWord) == 0;
        failures += PutAmpCalFactor(ch, b.rated) == 0;
        failures += PutAmpRange(ch, c->range) == 0;
        failures += PutAmpPolarity(ch, b.polarity) == 0;
        failures += PutStrainUnit(s.strainUnit) == 0;
    }
    return failures;
}

int CSlaveCommandKelmarPlus::PutAllChargeSettings(const CSettingParam& saved, stCommandProgress*) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = 0;
    for (int ch = 0; ch < s.channelCount; ++ch) {
        const stChannelPos pos = saved.ToUnitChannel(ch);
        const stChannelSetting* c = kx::SavedChannel(s, pos);
        if (!c || SavedUnitType(s, pos) != kx::kUnitCha) continue;
        const int input = c->inputType;
        if (input == 0 || input == 1) continue;
        failures += PutAmpHpf(ch, c->hpf) == 0;
        if (input >= 18 && input <= 22) {
            failures += PutAmpSensitivity(ch, c->sensitivity) == 0;
            if (input == 22) {
                failures += PutAmpMicSensitivity(ch, FormatScaledFixedText(c->mic), c->mic.micUnit) == 0;
                failures += PutAmpMicLoss(ch, FormatFixed2(c->mic.micLoss)) == 0;
            }
            failures += PutAmpAppliedCurrent(ch, c->appliedCurrent) == 0;
        }
        failures += PutAmpRange(ch, c->range) == 0;
        failures += PutScalingInteg(ch, c->scaling.flag) == 0;
        failures += PutScalingFunction(ch, c->scalingFunction) == 0;
        failures += PutScaling(ch, c->scaling) == 0;
        failures += PutAmpFilter(ch, c->filter) == 0;
        failures += PutAnnotation(ch, saved.GetAnnotation(ch)) == 0;
    }
    return failures;
}

int CSlaveCommandKelmarPlus::PutAllModelExtras(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    kx::Step(progress);
    int failures = 0;
    failures += PutDualSamplingFunction(s.dualSampling) == 0;
    failures += PutDualCurrentSampling(s.dualSamplingIndex) == 0;
    failures += PutDualCurrentPath(s.currentPath) == 0;
    failures += PutDualCurrentCapture(s.currentCaptDest) == 0;
    for (int index = 0; index < 2; ++index)
        failures += PutDualTimerSource(index, DualTimerRecordOf(s, index)) == 0;
    failures += PutDualTimerRepeat(s.dualTrigRepeat) == 0;
    if (s.dualSampling == 1) return failures;
    failures += PutDualEventSampling(s.eventSamplingIndex) == 0;
    failures += PutDualEventPath(s.eventPath) == 0;
    failures += PutDualEventCapture(s.eventCaptDest) == 0;
    return failures;
}

int CSlaveCommandKelmarPlus::PutAllCapture(const CSettingParam& saved, stCommandProgress* progress) {
    // Under dual sampling the dual-sampling group writes the capture and the sampling.
    if (saved.GetRecord()->dualSampling == 2) return 0;
    return CSlaveCommand::PutAllCapture(saved, progress);
}

int CSlaveCommandKelmarPlus::PutAllDataSettings(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    const int mode = s.ringRelayMode;
    const int amount = mode == 4 ? s.relayTime : (mode == 5 ? s.relayCapacity : s.ringCount);
    int failures = 0;
    failures += PutDataAcc(s.dataAcc) == 0;
    failures += PutDataPoint(s.dataPoints) == 0;
    failures += PutDataFormat(s.dataFormat) == 0;
    failures += PutDataRing(s.ringMode, s.ringCount) == 0;
    failures += PutRingRelay(mode, amount, -1) == 0;
    failures += PutDataRec(s.dataRec) == 0;
    kx::Step(progress);
    return failures;
}

int CSlaveCommandKelmarPlus::PutAllTrigConditions(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = PutTrigRepeatTime(s.trigRepeat, s.trigRepeatTime) == 0;
    return failures + PutTrigConditionsOnly(saved, progress);
}

int CSlaveCommandKelmarPlus::PutAllTrigTiming(const CSettingParam& saved, stCommandProgress* progress) {
    const stDeviceSetting& s = *saved.GetRecord();
    int failures = PutTrigRepeatTime(s.trigRepeat, s.trigRepeatTime) == 0;
    if (s.trigRepeat == 2) failures += PutRepeatMode(s.repeatMode) == 0;
    failures += PutPreTrigger(s.preTrigger) == 0;
    kx::Step(progress);
    return failures;
}
