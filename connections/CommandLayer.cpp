#include "connections/CommandLayer.h"

#include <algorithm>

#include "commands/SlaveCommand.h"
#include "connections/SlaveTable.h"
#include "core/records/FunctionParam.h"
#include "settings/SettingParam.h"

namespace kx {

CCommandLayer::CCommandLayer(CSlaveTable& window, std::unique_ptr<CSlaveCommand> command)
    : m_window(window), m_command(std::move(command)) {
    // The run modes the command operations set (armed at a synchronised start, the timer wait) are
    // the window's.
    if (m_command) m_command->SetRunModeSink([&window](int mode) { window.SetSlaveRunMode(mode); });
}

CCommandLayer::~CCommandLayer() = default;

bool CCommandLayer::StartFirstRead() {
    CSettingParam* settings = m_window.GetSettingParam();
    if (!settings) return false;
    settings->BuildDataOrder(nullptr);
    return true;
}

bool CCommandLayer::IsWorkerRunning() const {
    return m_command->fileWorker.IsRunning() && m_command->fileWorkerBusy.load() != 0;
}

void CCommandLayer::StopFileWorker() {
    m_command->StopFileWorker();
}

int CCommandLayer::GetAllSettings(int a, int) {
    return m_command->GetAllSettings(nullptr, a);
}

int CCommandLayer::ReadMainVersion() {
    CSettingParam* settings = m_window.GetSettingParam();
    if (!settings || !settings->GetRecord()) return 0;
    stFunctionParam out;
    // The window's gate: the free run is paused around the query when it runs.
    if (!m_command->FunctionCall(kCmdInfoVerMain, nullptr, &out, 0)) return 0;
    std::wstring text = out.str1;
    text.erase(std::remove(text.begin(), text.end(), L'"'), text.end());
    settings->GetRecord()->versionMain = text;
    return 1;
}

uint32_t CCommandLayer::TickCounter() const {
    return static_cast<uint32_t>(m_command->TickCount());
}

int CCommandLayer::ReadConditionStatus() {
    if (!m_window.IsCommandSupported(kCmdStatCond)) return 0;
    int value = 0;
    m_command->GetStatusCondition(value, 1);
    return value;
}

int CCommandLayer::GetDualsAutoCopy(int& value) {
    return m_command->GetDualSamplingAutoSave(value, 1);
}

int CCommandLayer::PutDualsAutoCopy(int value) {
    return m_command->PutDualSamplingAutoSave(value);
}

SlaveCommandFactory MakeSlaveCommandFactory() {
    return [](int model, int version, int slot, CSlaveTable& window) -> std::unique_ptr<ISlaveCommandLayer> {
        std::unique_ptr<CSlaveCommand> command(CreateSlaveCommand(model, version, slot, &window));
        if (!command) return nullptr;
        return std::make_unique<CCommandLayer>(window, std::move(command));
    };
}

int CCommandLayer::StopMeasurement(int waitMs) {
    return m_command->StopMeasurement(waitMs);
}

int CCommandLayer::isRecordingStop(int threadFlag) {
    return m_command->isRecordingStop(threadFlag);
}

int CCommandLayer::InitStatusEvents() {
    return m_command->InitStatusEvents();
}

int CCommandLayer::RecordingStartCheck(int which) {
    switch (which) {
        case 0:
            return m_command->WarnRingRelay();
        case 1:
            return m_command->CheckTriggerSettings();
        case 2:
            return m_command->CheckCaptureSpace();
        case 3:
            return m_command->PrepareRecordingFile();
        default:
            return -1;
    }
}

int CCommandLayer::GetSyncMaster(int& value) {
    return m_command->GetSyncMaster(value, 0, 0);
}

int CCommandLayer::SyncReady(int& failed, int dual) {
    return m_command->SyncReady(failed, dual);
}

int CCommandLayer::SyncStart(int& failed) {
    return m_command->SyncStart(failed);
}

int CCommandLayer::SyncStop(int repeatCheck, int context, int force) {
    return m_command->SyncStop(repeatCheck, context, force);
}

int CCommandLayer::ConfirmRecordingStop(int context) {
    return m_command->isRecordingStop(context);
}

int CCommandLayer::GetMemoryNext(int& number) {
    return m_command->GetMemoryNext(number, 1);
}

int CCommandLayer::UpdateRecordingTimes() {
    return m_command->UpdateRecordingTimes(1);
}

int CCommandLayer::OpenTransfer(const std::wstring& path, int& handle, int flag) {
    return m_command->OpenTransfer(path, handle, flag);
}

int CCommandLayer::ReadTransferHeader(int handle, int& size, int flag) {
    return m_command->ReadTransferHeader(handle, size, flag);
}

int CCommandLayer::ReadTransferDataBlock(int size, uint8_t* buffer, int flag) {
    return m_command->ReadTransferDataBlock(size, buffer, flag);
}

int CCommandLayer::ReadTransferData(int handle, int64_t first, int& count, int recordSize, uint8_t* buffer,
                                    int flag) {
    return m_command->ReadTransferData(handle, first, count, recordSize, buffer, flag);
}

int CCommandLayer::PauseFreeRun() {
    return m_command->PauseFreeRun();
}

int CCommandLayer::RestartFreeRun() {
    return m_command->RestartFreeRun();
}

int CCommandLayer::RunCommand(int id, stFunctionParam* in, stFunctionParam* out) {
    return m_command->FunctionCall(id, in, out, 1);
}

int CCommandLayer::GetSaveFolder(std::wstring& folder) {
    return m_command->GetSaveFolder(folder);
}

int CCommandLayer::GetDualsCapture(std::wstring& path, int read) {
    return m_command->GetDualSamplingCapture(path, read);
}

int CCommandLayer::GetDualsStatus(stDualsStatusReply& status, int threadFlag) {
    return m_command->GetDualSamplingStatus(status, threadFlag);
}

}  // namespace kx
