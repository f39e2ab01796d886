// The unit command layer (CSlaveCommand) of a connection window, behind the window's view of it.
#pragma once

#include <memory>

#include "connections/ConnectionServices.h"

class CSlaveCommand;
class IFirstReadHost;

namespace kx {

class CCommandLayer : public ISlaveCommandLayer {
public:
    CCommandLayer(CSlaveTable& window, std::unique_ptr<CSlaveCommand> command);
    ~CCommandLayer() override;
    // Builds the data order from the unit structure the window read and starts the first read of
    // the logger's settings on the layer's worker thread (lowest priority). Its end tells the
    // master table (status 4, WM_APP+0x0A) and the view (WM_APP+0x20).
    bool StartFirstRead() override;
    bool IsWorkerRunning() const override;
    void StopFileWorker() override;
    int GetAllSettings(int a, int b) override;
    int ReadMainVersion() override;
    uint32_t TickCounter() const override;
    // The free-run thread asks: straight to the dispatcher, never through the window's pause.
    int ReadConditionStatus() override;
    int GetDualsAutoCopy(int& value) override;
    int PutDualsAutoCopy(int value) override;
    int StopMeasurement(int waitMs) override;
    int isRecordingStop(int threadFlag) override;
    int InitStatusEvents() override;
    int RecordingStartCheck(int which) override;
    int GetSyncMaster(int& value) override;
    int SyncReady(int& failed, int dual) override;
    int SyncStart(int& failed) override;
    int SyncStop(int repeatCheck, int context, int force) override;
    int ConfirmRecordingStop(int context) override;
    int GetMemoryNext(int& number) override;
    int UpdateRecordingTimes() override;
    int OpenTransfer(const std::wstring& path, int& handle, int flag) override;
    int ReadTransferHeader(int handle, int& size, int flag) override;
    int ReadTransferDataBlock(int size, uint8_t* buffer, int flag) override;
    int ReadTransferData(int handle, int64_t first, int& count, int recordSize, uint8_t* buffer,
                         int flag) override;
    int PauseFreeRun() override;
    int RestartFreeRun() override;
    int RunCommand(int id, stFunctionParam* in, stFunctionParam* out) override;
    int GetSaveFolder(std::wstring& folder) override;
    int GetDualsCapture(std::wstring& path, int read) override;
    int GetDualsStatus(stDualsStatusReply& status, int threadFlag) override;
    CSlaveCommand* Command() const { return m_command.get(); }

private:
    class CProgressPort;
    CSlaveTable& m_window;
    // Before the command: the command's end joins the first-read thread, which uses both.
    std::unique_ptr<IFirstReadHost> m_host;
    std::unique_ptr<CProgressPort> m_progress;
    std::unique_ptr<CSlaveCommand> m_command;
};

// The factory the program installs: the model's CSlaveCommand class (CreateSlaveCommand).
SlaveCommandFactory MakeSlaveCommandFactory();

}  // namespace kx
