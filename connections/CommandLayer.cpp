/*
 * Joins a connection window to the CSlaveCommand of its unit: calls from the window are handed to
 * the command, and the command's first read reaches back through a host and a progress port
 * created here. StartFirstRead prepares the data order and then runs the read on the command's
 * fileWorker thread. From that thread, slot status and identity requests are sent to the master
 * table and wait for its answer, while progress is posted to the owner view. The window is held by
 * reference throughout, so it has to outlive the layer, whose destructor waits for the thread to
 * end.
 */
#include "connections/CommandLayer.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "commands/FirstReadServices.h"
#include "commands/SlaveCommand.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/ThreadPriority.h"
#include "core/hub/DataEx.h"
#include "core/records/FunctionParam.h"
#include "platform/AppMessages.h"
#include "settings/SettingParam.h"

namespace kx {

namespace {
// The connection window, its master table and the view as the first read and the re-read reach
// them. Runs on the first-read thread: the table and the view only through sent messages (or the
// view's calls that carry themselves to its thread).
class CWindowFirstReadHost : public IFirstReadHost {
public:
    explicit CWindowFirstReadHost(CSlaveTable& window) : m_window(window) {}

    int Slot() const override { return m_window.GetSlot(); }
    int LinkKind() const override { return m_window.GetLinkKind(); }
    // Returns the table's own answer to the message; 0 also stands for having no table to ask.
    int NotifyMasterTable(int slot, int status) override {
        IMessagePort* table = TablePort();
        return table ? static_cast<int>(table->Send(WM_APP_SLOT_STATUS, static_cast<uintptr_t>(slot), status))
                     : 0;
    }
    bool HasMasterTable() const override { return TablePort() != nullptr; }
    bool HasOwnerView() const override { return m_window.GetOwnerView() != nullptr; }
    bool IsRestart() const override { return GetConnectionEnvironment().restartFlag; }
    void AppendConnectLog(const std::wstring& label) override {
        CMasterTable* master = m_window.GetMasterTable();
        if (IConnectionView* view = master ? master->View() : nullptr) view->AppendConnectLog(label);
    }
    std::wstring ModelName() const override { return m_window.GetModelName(); }
    int UsbId() const override { return Entry().idNumber; }
    int ComPort() const override { return Entry().request.comNumber; }
    std::wstring HostName() const override { return Entry().request.hostName; }
    uint32_t IpAddress() const override { return static_cast<uint32_t>(Entry().request.address); }
    int Port() const override { return Entry().request.port; }
    // The table writes into the local string through the address in the message. This works only
    // because the message is sent: with a posted one the string would be gone before the table
    // handled it. Without a table the text stays empty.
    std::wstring IdentityText(int slot) override {
        std::wstring text;
        if (IMessagePort* table = TablePort())
            table->Send(
                WM_APP_SLOT_IDENTITY, static_cast<uintptr_t>(slot), reinterpret_cast<intptr_t>(&text));
        return text;
    }
    // The pointer leads into m_entries and is good only until the next refill, so a caller must
    // not keep it across a new request for index 0.
    const stDeviceEntry* SavedEntry(int index) override {
        // One copy of the saved entries for the whole pass, taken without holding the record.
        if (index == 0 || !m_entriesTaken) {
            // Indexes 0 to 99 all start out empty and only those found in the hub are filled. With
            // no master table or hub they stay empty, and the copy still counts as taken until
            // index 0 is asked for again.
            m_entries.assign(100, std::nullopt);
            CMasterTable* master = m_window.GetMasterTable();
            if (CDataEx* hub = master ? master->GetDataHub() : nullptr)
                for (kx::stSavedEntryCopy& copy : hub->SnapshotDeviceEntries())
                    if (copy.index >= 0 && copy.index < 100)
                        m_entries[static_cast<size_t>(copy.index)] = std::move(copy.entry);
            m_entriesTaken = true;
        }
        // The range is tested before the cast, since -1 as size_t would become a huge index. An
        // index without a saved entry, like 100 or -1, gives null.
        if (index < 0 || index >= 100 || !m_entries[static_cast<size_t>(index)]) return nullptr;
        return &*m_entries[static_cast<size_t>(index)];
    }
    // Without a settings object only the data order and the two time divisions are skipped; the
    // temporary-file controllers are still created.
    void PrepareTmpFiles() override {
        if (CSettingParam* settings = m_window.GetSettingParam()) {
            settings->BuildDataOrder(nullptr);
            settings->UpdateTimeDivAFromSampling(0);
            settings->UpdateTimeDivBFromSampling(0);
        }
        m_window.CreateTmpFileCtrls();
        m_window.ApplyExcelSetting();
    }
    // Flushing has to come first, as nothing is left to flush once the controllers are deleted.
    void DropTmpFiles() override {
        m_window.FlushTmpFileCtrls();
        m_window.DeleteTmpFileCtrls();
    }
    // Turns the result around: 0 from Connect becomes 1 for the first read, and any other value
    // becomes 0.
    int Reconnect() override { return m_window.Connect(0) == 0 ? 1 : 0; }
    void FreerunClearBuffer() override { m_window.FreerunClearBuffer(); }
    void ApplyExcelSetting() override { m_window.ApplyExcelSetting(); }

private:
    IMessagePort* TablePort() const {
        CMasterTable* master = m_window.GetMasterTable();
        return master ? master->Port() : nullptr;
    }
    // Returns the slot's record by value, so each getter above works on its own copy. Without a
    // master table the getters report the values of a default stLoggerDevice.
    stLoggerDevice Entry() const {
        CMasterTable* master = m_window.GetMasterTable();
        return master ? master->GetSlot(m_window.GetSlot()) : stLoggerDevice{};
    }

    CSlaveTable& m_window;
    // The optional tells an index with no saved entry from one whose entry merely holds default
    // values.
    std::vector<std::optional<stDeviceEntry>> m_entries;
    bool m_entriesTaken = false;
};

}  // namespace

// The read's progress (WM_APP+0x20) goes to the window's owner view.
class CCommandLayer::CProgressPort : public IProgressReceiver {
public:
    explicit CProgressPort(CSlaveTable& window) : m_window(window) {}
    // Posting lets the reading thread go on without waiting for the view. With no owner view the
    // progress is dropped.
    void PostProgress(uint32_t message, intptr_t wParam, intptr_t lParam) override {
        if (IMessagePort* view = m_window.GetOwnerView())
            view->Post(message, static_cast<uintptr_t>(wParam), lParam);
    }

private:
    CSlaveTable& m_window;
};

// Takes ownership of the command but gives it only raw pointers to the host and the progress port,
// which this object keeps alive. A null command is left without this wiring, and the destructor
// then has no thread to wait for.
CCommandLayer::CCommandLayer(CSlaveTable& window, std::unique_ptr<CSlaveCommand> command)
    : m_window(window),
      m_host(std::make_unique<CWindowFirstReadHost>(window)),
      m_progress(std::make_unique<CProgressPort>(window)),
      m_command(std::move(command)) {
    if (!m_command) return;
    // The run modes the command operations set (armed at a synchronised start, the timer wait) are
    // the window's.
    m_command->SetRunModeSink([&window](int mode) { window.SetSlaveRunMode(mode); });
    m_command->SetFirstReadHost(m_host.get());
    m_command->SetProgressReceiver(m_progress.get());
    // Waits of the layer on the windows' thread still answer what its threads send there (the first
    // read's status to the master table while the window waits for the read to stop).
    CMasterTable* master = window.GetMasterTable();
    // Only the factory pointer is captured, so the factory must stay alive as long as the command
    // may pause. Without a factory the command keeps the pause it already has.
    if (IWindowPortFactory* ports = master ? master->GetPortFactory() : nullptr)
        m_command->SetPauseFunction([ports](int ms) { ports->WaitPause(ms); });
}

CCommandLayer::~CCommandLayer() {
    // The first-read thread uses the host, the window and the model's layer: it ends before any of
    // them goes. The stop request stays raised; the wait answers what the thread sends meanwhile.
    if (!m_command) return;
    // Raised before the loop, or the wait would last until the read finished by itself.
    m_command->m_stopRequest.store(1);
    CMasterTable* master = m_window.GetMasterTable();
    IWindowPortFactory* ports = master ? master->GetPortFactory() : nullptr;
    // Polls in 10 ms steps instead of joining at once. If this thread also serves the master
    // table, a plain join would leave the reading thread stuck in a sent message that nobody
    // answers, and neither would go on.
    while (m_command->fileWorker.IsRunning()) {
        if (ports)
            ports->WaitPause(10);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_command->fileWorker.Join();
}

// False means that there are no settings or that the worker did not start; true says only that the
// read was started, not how it ended.
bool CCommandLayer::StartFirstRead() {
    CSettingParam* settings = m_window.GetSettingParam();
    if (!settings) return false;
    // Done on the caller's thread before the worker starts, so the read finds the order already
    // built.
    settings->BuildDataOrder(nullptr);
    CSlaveCommand* command = m_command.get();
    // The thread of an earlier read (a reconnect) has ended or is left to end on its own.
    command->fileWorker.Join();
    // The lambda captures the command, not the layer. The pointer stays valid because the
    // destructor waits for this thread before the command is destroyed.
    return command->fileWorker.Start(
        [command](CWorkerThread&) {
            // Called inside the thread because it changes the priority of whichever thread calls
            // it.
            SetCurrentThreadLowestPriority();
            CSlaveCommand::SlaveCommandFirstReadThreadProc(command);
        },
        "FirstRead");
}

bool CCommandLayer::IsWorkerRunning() const {
    // From the thread's start on: the busy flag is raised only once the read has begun.
    return m_command->fileWorker.IsRunning();
}

void CCommandLayer::StopFileWorker() {
    m_command->StopFileWorker();
}

// Only the first number reaches the command, as its second argument; the other is ignored.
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
    // remove moves the kept characters forward and erase cuts off the leftover tail, so both calls
    // are needed to shorten the text.
    text.erase(std::remove(text.begin(), text.end(), L'"'), text.end());
    settings->GetRecord()->versionMain = text;
    return 1;
}

// Only the low 32 bits are kept, so the count can wrap. Take intervals by unsigned subtraction:
// from 0xFFFFFFFE to 3 is 5 ticks.
uint32_t CCommandLayer::TickCounter() const {
    return static_cast<uint32_t>(m_command->TickCount());
}

// A unit without the condition command is not asked at all and reads as 0.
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

// The factory holds no state and can be called for any number of windows. The new command is owned
// at once, so it is freed if building the layer throws. When no command is created for the model,
// the caller gets null instead of a layer.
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

// Runs one check per call, chosen by number, and passes its result on unchanged; the caller
// decides the order and when to stop. A number outside 0 to 3, such as 4, gives -1 without
// touching the command.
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

// Ends in the same command call as isRecordingStop, with context taking the place of the thread
// flag.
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

// The first record number is 64-bit, so it can lie beyond the int range. count goes by reference,
// so read it again after the call instead of relying on the number asked for.
int CCommandLayer::ReadTransferData(int handle, int64_t first, int& count, int recordSize, uint8_t* buffer,
                                    int flag) {
    return m_command->ReadTransferData(handle, first, count, recordSize, buffer, flag);
}

// Nothing in this layer undoes the pause by itself: a caller that pauses has to reach
// RestartFreeRun on its error paths too.
int CCommandLayer::PauseFreeRun() {
    return m_command->PauseFreeRun();
}

int CCommandLayer::RestartFreeRun() {
    return m_command->RestartFreeRun();
}

// Passes 1 as the last argument, whereas ReadMainVersion passes 0 to have the free run paused
// around its query.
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
