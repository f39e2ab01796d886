#include "connections/SlaveTableModels.h"

#include <iterator>

#include "connections/MasterTable.h"
#include "core/hub/DataEx.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"
#include "vocabulary/CommandIds.h"

using namespace kx;

namespace {

constexpr int kInfoPz = 266;
constexpr int kInfoWl = 267;
constexpr int kInfoRt = 268;
constexpr int kMinMaxSet = 206;

// A request of the remote-control family left alone: the window goes on reading data.
int LeaveRequest(stFreerunControl* control) {
    if (control) control->SetPhase(1);
    return 1;
}

}  // namespace

// ---------------------------------------------------------------- Arvex, Dulvo

int CSlaveTableArvex::ReadUnitStructure(stDeviceInfo&) {
    return 0;  // the defaults of the logger information stand
}
const std::vector<int>& CSlaveTableArvex::GetModelCommandIds() {
    return SupportedCommandIds(kModelArvex);
}
int CSlaveTableArvex::CancelRemoteLockRequest() {
    return LeaveRequest(GetFreerunControl());
}
int CSlaveTableArvex::StartRemoteLock() {
    return LeaveRequest(GetFreerunControl());
}
int CSlaveTableArvex::WaitRemoteLockRelease() {
    return LeaveRequest(GetFreerunControl());
}
int CSlaveTableArvex::StopRemoteLock() {
    return LeaveRequest(GetFreerunControl());
}
int CSlaveTableArvex::HandleRemoteStart() {
    return LeaveRequest(GetFreerunControl());
}
int CSlaveTableArvex::FinishRemoteStart() {
    return 1;
}

const std::vector<int>& CSlaveTableDulvo::GetModelCommandIds() {
    return SupportedCommandIds(kModelDulvo);
}

// ---------------------------------------------------------------- Bortz

bool CSlaveTableBortz::ReadModularCounts(int& analog, int& sensor, int& wireless) {
    analog = sensor = wireless = 0;
    stFunctionParam out;
    if (!FunctionCall(kCmdInfoCh, nullptr, &out, 1)) return false;
    analog = ParseFirstValue(L"X " + out.str1);
    stFunctionParam pz;
    if (FunctionCall(kInfoPz, nullptr, &pz, 1)) sensor = ParseFirstValue(L"X " + pz.str1);
    stFunctionParam wl;
    if (FunctionCall(kInfoWl, nullptr, &wl, 1)) wireless = ParseFirstValue(L"X " + wl.str1);
    return true;
}

int CSlaveTableBortz::ReadUnitStructure(stDeviceInfo& info) {
    int analog = 0;
    int sensor = 0;
    int wireless = 0;
    if (!ReadModularCounts(analog, sensor, wireless)) analog = info.channelCount;
    BuildModularUnits(info, analog, sensor, wireless, nullptr);
    return 1;
}

const std::vector<int>& CSlaveTableBortz::GetModelCommandIds() {
    return SupportedCommandIds(kModelBortz);
}

bool CSlaveTableBortz::HasDataSequence() {
    return MainVersionContains(L"A03");
}

uint8_t* CSlaveTableBortz::GetFreerunData(int& records, int& dummies) {
    if (IsStreamChecked() && HasDataSequence()) return GetFreerunDataSequence(records, dummies);
    return CSlaveTable::GetFreerunData(records, dummies);
}

bool CSlaveTableBortz::IsStreamChecked() {
    if (m_streamCheckCache < 0)
        m_streamCheckCache =
            IsStreamCheckedFor(SlaveClass::Bortz, m_modelId, MainVersionNumberOfSettings(), MainVersionText())
                ? 1
                : 0;
    return m_streamCheckCache == 1;
}

// ---------------------------------------------------------------- Ermak, Lumsar, Fenzu

int CSlaveTableErmak::ReadUnitStructure(stDeviceInfo& info) {
    int analog = 0;
    int sensor = 0;
    int wireless = 0;
    if (!ReadModularCounts(analog, sensor, wireless)) analog = info.channelCount;
    int generation = 0;
    const std::wstring text = MainVersionText();
    if (text.find(L"A02") != std::wstring::npos) {
        generation = 2;
    } else {
        stFunctionParam version;
        if (FunctionCall(kCmdInfoVerMain, nullptr, &version, 1))
            generation = FirmwareGenerationOf(m_modelId, version.str1, true);
    }
    if (generation == 3) {
        int remote[5] = {};
        for (int i = 0; i < 5; ++i) {
            stFunctionParam out;
            out.freeRun = i + 1;
            if (FunctionCall(kInfoRt, nullptr, &out, 1)) remote[i] = ParseFirstValue(L"X " + out.str1);
        }
        BuildModularUnits(info, analog, sensor, wireless, remote);
    } else {
        BuildModularUnits(info, analog, sensor, wireless, nullptr);
    }
    return 1;
}

std::wstring CSlaveTableErmak::GetStatusText() {
    return ReadPowerStatus();
}

bool CSlaveTableErmak::HasWirelessOption() {
    return FirmwareGeneration() == 3;
}

uint8_t* CSlaveTableErmak::GetFreerunData(int& records, int& dummies) {
    if (IsStreamChecked() && FirmwareGeneration() != 1) return GetFreerunDataSequence(records, dummies);
    return CSlaveTable::GetFreerunData(records, dummies);
}

bool CSlaveTableErmak::IsStreamChecked() {
    if (m_streamCheckCache < 0)
        m_streamCheckCache =
            IsStreamCheckedFor(SlaveClass::Ermak, m_modelId, MainVersionNumberOfSettings(), MainVersionText())
                ? 1
                : 0;
    return m_streamCheckCache == 1;
}

int CSlaveTableLumsar::ReadUnitStructure(stDeviceInfo& info) {
    stFunctionParam out;
    const int analog =
        FunctionCall(kCmdInfoCh, nullptr, &out, 1) ? ParseFirstValue(L"X " + out.str1) : info.channelCount;
    const int sensor = info.pzChannelCount;
    const int wireless = info.wlChannelCount;
    BuildSimpleUnits(info, analog);
    info.pzChannelCount = sensor;
    info.wlChannelCount = wireless;
    info.channelCount = analog + sensor + wireless;
    return 1;
}

const std::vector<int>& CSlaveTableLumsar::GetModelCommandIds() {
    return SupportedCommandIds(kModelLumsar);
}

int CSlaveTableFenzu::ReadUnitStructure(stDeviceInfo& info) {
    stFunctionParam out;
    const int analog =
        FunctionCall(kCmdInfoCh, nullptr, &out, 1) ? ParseFirstValue(L"X " + out.str1) : info.channelCount;
    BuildSimpleUnits(info, analog);
    return 1;
}

uint8_t* CSlaveTableFenzu::GetFreerunData(int& records, int& dummies) {
    return GetFreerunDataCounted(records, dummies);
}

// ---------------------------------------------------------------- Cimra

std::wstring CSlaveTableCimra::GetStatusText() {
    return ReadPowerStatus();
}

uint8_t* CSlaveTableCimra::GetFreerunData(int& records, int& dummies) {
    return GetFreerunDataCounted(records, dummies);
}

// ---------------------------------------------------------------- Hovra, Istel

int CSlaveTableHovra::ReadUnitStructure(stDeviceInfo&) {
    return 0;
}
const std::vector<int>& CSlaveTableHovra::GetModelCommandIds() {
    return SupportedCommandIds(kModelHovra);
}
bool CSlaveTableHovra::IsTriggerRepeatOn() {
    if (CSlaveTable::IsTriggerRepeatOn()) return true;
    const CSettingParam* settings = GetSettingParam();
    if (!settings || !settings->GetRecord()) return false;
    const int mode = settings->GetRecord()->timerMode;
    return mode == 3 || mode == 4;
}
int CSlaveTableHovra::CancelRemoteLockRequest() {
    return LeaveRequest(GetFreerunControl());
}
int CSlaveTableHovra::StartRemoteLock() {
    return LeaveRequest(GetFreerunControl());
}
int CSlaveTableHovra::WaitRemoteLockRelease() {
    return LeaveRequest(GetFreerunControl());
}
int CSlaveTableHovra::StopRemoteLock() {
    return LeaveRequest(GetFreerunControl());
}
int CSlaveTableHovra::HandleRemoteStart() {
    return LeaveRequest(GetFreerunControl());
}
int CSlaveTableHovra::FinishRemoteStart() {
    return 1;
}

int CSlaveTableIstel::ReadUnitStructure(stDeviceInfo& info) {
    BuildIstelUnits(info);
    return 1;
}
const std::vector<int>& CSlaveTableIstel::GetModelCommandIds() {
    return SupportedCommandIds(kModelIstel);
}
bool CSlaveTableIstel::IsMinMaxMode() const {
    const CSettingParam* settings = GetSettingParam();
    if (!settings || !settings->GetRecord()) return false;
    return IsIstelMinMaxMode(
        settings->GetRecord()->externalSampling, EffectiveSamplingIndex(), SettingsCapture());
}
int CSlaveTableIstel::ApplyLoggerFileOptions(CSettingParam* settings) {
    if (!settings || !settings->GetRecord() || !IsMinMaxMode()) return 0;
    const int interval = MinMaxIntervalOfIndex(settings->GetSamplingIndex());
    stFunctionParam in;
    in.form = 2;
    in.str1 = FormatW(L"%d", interval);
    if (!FunctionCall(kMinMaxSet, &in, nullptr, 1)) return 0;
    settings->GetRecord()->minMaxInterval = interval;
    return 1;
}
int CSlaveTableIstel::GetClearCommandId() {
    return IsMinMaxMode() ? 201 : 187;
}
int CSlaveTableIstel::GetStatCommandId() {
    return IsMinMaxMode() ? 205 : 191;
}
int CSlaveTableIstel::GetAckCommandId() {
    return IsMinMaxMode() ? 202 : 188;
}
int CSlaveTableIstel::GetAckDataCommandId() {
    return IsMinMaxMode() ? 203 : 189;
}
int CSlaveTableIstel::GetRetryCommandId() {
    return IsMinMaxMode() ? 0 : 200;
}
uint8_t* CSlaveTableIstel::GetFreerunData(int& records, int& dummies) {
    records = dummies = 0;
    if (!GetSettingParam()) return nullptr;
    if (IsMinMaxMode()) return GetFreerunDataMinMax(records);
    return CSlaveTable::GetFreerunData(records, dummies);
}
uint8_t* CSlaveTableIstel::GetFreerunDataMinMax(int& records) {
    return CSlaveTable::GetFreerunDataMinMax(records);
}
int CSlaveTableIstel::StoreMinMaxRecords(int count, const uint8_t* data) {
    return CSlaveTable::StoreMinMaxRecords(count, data);
}

// ---------------------------------------------------------------- KelmarPlus

bool CSlaveTableKelmarPlus::IsRemoteLockRequest(int status) {
    return IsRemoteLockRequestBits(status, true) && GetRemoteLockout() == 0;
}
bool CSlaveTableKelmarPlus::IsRemoteLockReleased(int status) {
    return !IsRemoteLockRequestBits(status, true) && GetRemoteLockout() == 1;
}
bool CSlaveTableKelmarPlus::IsRemoteStartRequest(int status) {
    return IsRemoteStartBits(status, true);
}

// ---------------------------------------------------------------- factory

namespace {

template <class Window>
CSlaveTable* MakeWindow(CMasterTable* master, IMessagePort* ownerView, int slot, int modelId, CDevIoEx* link,
                        const std::wstring& text, int linkKind) {
    return new Window(master, ownerView, slot, modelId, link, text, linkKind);
}

using WindowMaker = CSlaveTable* (*)(CMasterTable*, IMessagePort*, int, int, CDevIoEx*, const std::wstring&,
                                     int);

// The window of each class, in the order of SlaveClass.
constexpr WindowMaker kWindowMakers[] = {
    &MakeWindow<CSlaveTable>,
    &MakeWindow<CSlaveTableArvex>,
    &MakeWindow<CSlaveTableDulvo>,
    &MakeWindow<CSlaveTableBortz>,
    &MakeWindow<CSlaveTableErmak>,
    &MakeWindow<CSlaveTableLumsar>,
    &MakeWindow<CSlaveTableFenzu>,
    &MakeWindow<CSlaveTableCimra>,
    &MakeWindow<CSlaveTableHovra>,
    &MakeWindow<CSlaveTableIstel>,
    &MakeWindow<CSlaveTableKelmarPlus>,
};
static_assert(std::size(kWindowMakers) == static_cast<size_t>(SlaveClass::KelmarPlus) + 1,
              "a window per class");

}  // namespace

CSlaveTable* CreateSlaveTable(CMasterTable* master, IMessagePort* ownerView, int slot, int modelId,
                              CDevIoEx* link, const std::wstring& text, int linkKind, int version) {
    const WindowMaker make = kWindowMakers[static_cast<size_t>(SlaveClassOf(modelId, version))];
    return make(master, ownerView, slot, modelId, link, text, linkKind);
}
