// The connection window of one logger: its link, cached settings, command layer and dispatcher,
// the command queue, the free-run thread with its control record, and the state words the view and
// the recording read. The class is portable; its window (a hidden child of the master table in the
// program) is an IWindowPort whose messages come back through OnWindowMessage. Per-model behaviour
// comes from the subclasses in SlaveTableModels.h, which only override virtual operations.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "commands/SlaveServices.h"
#include "connections/CommandQueue.h"
#include "connections/ConnectionRules.h"
#include "connections/ConnectionServices.h"
#include "connections/ConnectionTypes.h"
#include "core/hub/AppSettings.h"
#include "core/records/DeviceSetting.h"
#include "devicelink/dispatch/DispatchServices.h"
#include "platform/AppMessages.h"

class CMasterTable;
class CSettingParam;
struct stDualOffsets;
struct stDualSamplingState;
class CFastTrans;
namespace kx {
struct FastTransParts;
struct FastTransPartsDeleter {
    void operator()(FastTransParts* parts) const;
};
}  // namespace kx
class CDeviceCommand;
class CDualSampling;
class IProgressBar;

namespace kx {
// Window messages of the system the portable code names (fixed Win32 numbers).
constexpr uint32_t kWmCreate = 0x0001;
constexpr uint32_t kWmDestroy = 0x0002;
}  // namespace kx

// The camera snapshot list of a window (made on first use, deleted with the window).
struct stSnapshotList {
    int32_t zero = 0;
    kx::IMessagePort* view = nullptr;
    int32_t slot = -1;
    int32_t two = 2;
    int32_t patternKind = 4;  // 0 when the application's camera pattern setting is 1
    kx::stNameLayout position;
    kx::stNameLayout size;
    std::vector<std::wstring> snapshots;
};

// A run of records of a logger file into a controller's second file set.
struct stLoggerFileRequest {
    int64_t first = 0;
    int count = 0;       // negative: exactly that many in one piece when below 10000
    int append = 0;      // 0 empties the target first
    int targetKind = 0;  // 1 the time-line controller, otherwise the main one
    int key = -1;        // -1 the window's own controller, else the group entries
    int noPause = 0;
};

// The column kind that ends a data order (and an output channel list).
constexpr int32_t kOutputListEnd = 20;

// One link-event ring entry.
struct stLinkEvent {
    int32_t event = 0;  // 1 connect, 2 retry, 3 reconnect, 4 for the view
    int32_t word1 = 0;
    int32_t word2 = 0;
};

// The result block of a recording request to the view (WM_APP+0x24).
struct stRecordingRequest {
    int32_t answer = 1;
    int32_t status = 0;
};

// Posted to the view when a remote lockout ends (WM_APP+0x48); the view frees it.
struct stRemoteLockEnd {
    int32_t one = 1;
    int32_t slot = -1;
    CSlaveTable* window = nullptr;
    int32_t message = static_cast<int32_t>(kx::WM_APP_RUN_MODE);
    int32_t word1 = 1;
    int32_t word2 = 0;
    std::wstring text;
};

// Posted to the view for a remote start or stop from the logger's keys (WM_APP+0x49); the view
// frees it.
struct stRemoteStartRecord {
    int32_t recording = 0;
    int32_t slot = -1;
    CSlaveTable* window = nullptr;
    int32_t message = static_cast<int32_t>(kx::WM_APP_REMOTE_START);
};

class CSlaveTable : public kx::IMessageTarget,
                    public IDispatchConnection,
                    public kx::ILinkConnection,
                    public ISlaveConnection {
public:
    CSlaveTable(CMasterTable* master, kx::IMessagePort* ownerView, int slot, int modelId, CDevIoEx* link,
                const std::wstring& text, int linkKind);
    ~CSlaveTable() override;
    CSlaveTable(const CSlaveTable&) = delete;
    CSlaveTable& operator=(const CSlaveTable&) = delete;

    // ---- the window
    void AttachPort(std::unique_ptr<kx::IWindowPort> port) { m_port = std::move(port); }
    kx::IWindowPort* Port() const { return m_port.get(); }
    intptr_t OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) override;
    // WM_CREATE and WM_DESTROY.
    int OnCreate();
    void OnDestroy();
    // Connecting found another model while the window was being created: the master table closes
    // the slot once the creation has finished (never from inside it).
    bool IsClosePending() const { return m_closeAfterCreate; }

    // ---- virtual operations in slot order
    virtual const std::vector<int>& GetSupportedCommandIds(int model);
    virtual void SetTriggerRepeatForRecording(int flag);
    virtual int ReadUnitStructure(stDeviceInfo& info);
    virtual int GetLanType();
    virtual void UpdateWirelessStatus();
    virtual void UpdateSubUnits();
    virtual void BuildSubUnitEntries();
    virtual std::wstring GetStatusText();
    virtual std::wstring ReadPowerStatus();
    virtual bool IsKelmarPlus();
    // The header text into the window's file buffer; null on failure.
    virtual const std::string* ReadLoggerFileHeader(int handle, int flag);
    // 1 when the file holds records.
    virtual int ParseLoggerFileSettings(const std::string& header, CSettingParam* settings);
    int ApplyLoggerFileOptions(CSettingParam* settings) override;
    virtual bool IsRemoteLockPending();
    virtual bool IsRemoteLockRequest(int status);
    virtual bool IsRemoteLockReleased(int status);
    virtual bool IsRemoteStartRequest(int status);
    virtual int LocalPassStep();
    virtual int DevicePassStep(int& sleepMs, int& result);
    virtual int GetClearCommandId();
    virtual int ClearStream(int& sleepMs, int& result);
    virtual int GetStatCommandId();
    virtual int StartStream(int& sleepMs, int& result);
    virtual int NextPollInterval(int interval, int records);
    virtual int NextPollIntervalFast(int interval, int records);
    virtual int FreerunThreadDevicePhase2();
    virtual int FreerunThreadDevicePhase2Armed();
    virtual void SetTriggerTimeNow();
    virtual int FreerunThreadDevicePhase2Recording();
    virtual int CancelRemoteLockRequest();
    virtual int StartRemoteLock();
    virtual int WaitRemoteLockRelease();
    virtual int StopRemoteLock();
    virtual int HandleRemoteStart();
    virtual int FinishRemoteStart();
    virtual void EnterRepeat();
    virtual int FreerunThreadDevicePhase2RamSave();
    virtual int FreerunThreadDevicePhase2Repeat();
    virtual int GetAckCommandId();
    virtual int GetAckDataCommandId();
    virtual int GetDataCommandId();
    virtual int GetDataNCommandId();
    virtual int GetDataReadCommandId();
    virtual int GetDataAckCommandId();
    virtual int GetRetryCommandId();
    virtual bool HasDataSequence();
    virtual uint8_t* GetFreerunData(int& records, int& dummies);
    // One read of the logger's records into the controllers (gap fillers first); the records read,
    // -1 when none came.
    int FetchAndStoreRecords();
    virtual int StoreFreerunRecords(int count, const uint8_t* data, const std::function<void()>& completion);
    virtual int LocalStep(int& sleepMs, int& result);
    virtual int LocalStepStart(int& sleepMs);
    virtual int LocalStepQueue(int& sleepMs, int& result);
    virtual int ReplayStep();
    virtual bool IsStopFlagSeen();
    virtual bool IsTriggerRepeatOn();
    virtual bool IsGroupStopMarked();
    virtual bool IsGroupRepeatOn();
    virtual uint8_t* GetFreerunDataSequence(int& records, int& dummies);
    virtual bool MainVersionContains(const std::wstring& text);
    virtual bool IsStreamChecked();
    virtual bool HasWirelessOption();
    virtual int StatusKindFromFlags(int flags);
    virtual const std::vector<int>& GetModelCommandIds();
    virtual uint8_t* GetFreerunDataMinMax(int& records);
    virtual int StoreMinMaxRecords(int count, const uint8_t* data);

    // ---- connecting
    int Connect(int rebuild);
    bool IsCommandSupported(int id) const override;

    // ---- state, status and messages
    void SetSlaveRunMode(int mode);
    int GetSlaveRunMode() const { return m_runMode.load(); }
    bool IsRecordingMode() const;
    void SetSlaveRamSaveMode(int mode);
    int GetSlaveRamSaveMode() const { return m_ramSaveMode.load(); }
    // False when the status lock could not be had (the text stays as it was).
    bool SetDeviceStatus(const std::wstring& text);
    std::wstring GetDeviceStatus() const;
    std::wstring CopyStatusText() const;
    // ---- recording phases, RAM save and group queries
    static constexpr int kRecordingRequestMs = 60000;
    static constexpr int kLongRecordingRequestMs = 600000;
    bool ReadStatusFlags(int& flags);
    // Asks the view to start (1) or stop (0) the recording; true when it answered in time.
    bool RequestRecordingChange(int start);
    void RequestRamSave(int slot);
    void UpdateRamSaveState();
    // The run modes noted when the last RAM transfer began (slot -> run mode).
    static std::map<int, int> GetRamSaveRunModes();
    intptr_t OnUserRamSaveComprete(intptr_t wParam, intptr_t lParam);
    intptr_t OnRemoteLockEnd(uintptr_t wParam);
    // The recording group in chain order (the window alone when it is in none).
    std::vector<CSlaveTable*> GroupMembers();
    int GetGroupState();
    int GetGroupRepeat();
    bool GroupCapturesToRam(int flag);
    // The synchronisation word (":SYNC:MAS?") and the long-start word of the data page.
    void SetSyncWord(int value) { m_syncWord = value; }
    int GetSyncWord() const { return m_syncWord.load(); }
    void SetLongStartWord(int value) { m_longStartWord = value; }
    // How long the remote-control steps wait for a status bit to clear (30 s).
    void SetStatusWaitLimit(int ms) { m_statusWaitLimitMs = ms; }

    // ---- temporary-file controllers, played files and group units
    int CreateTmpFileCtrls();
    int DeleteTmpFileCtrls();
    int StartTmpFileWriters();
    int ApplyExcelSetting();
    int OpenCompressedFiles();
    int FlushTmpFileCtrls();
    // Null: the main controller.
    int MoveTempSplitFiles(kx::ITmpFileCtrl* controller);
    // The main controller when it has its first (second) file set; null otherwise.
    kx::ITmpFileCtrl* GetTmpFile() const;
    kx::ITmpFileCtrl* GetTmpFileInfo() const;
    int GetFileConnectionResult() const { return m_fileConnectionResult; }
    int64_t GetReplayPosition() const { return m_replayPosition; }
    void SetReplayPosition(int64_t position) { m_replayPosition = position; }
    // A member of this group unit (the master table adds them); false when the key is taken or the
    // table is full.
    bool AddGroupMember(int key, std::unique_ptr<kx::ITmpFileCtrl> main,
                        std::unique_ptr<kx::ITmpFileCtrl> timeLine);
    int RemoveGroupMember(int key);
    int AttachGroupMemberSources(int key);
    int SetupGroupMember(int key, int mainIndex, int secondIndex, int flag);
    void FeedGroupMembers(int count, const uint8_t* data, int flag);
    kx::ITmpFileCtrl* GetTmpFileCtrlExGroup(int key);
    kx::ITmpFileCtrl* GetTmpFileCtrlExGroupTimeLine(int key);
    kx::ITmpFileCtrl* GetTmpFileInfoGroup(int key);
    // ---- logger files read through another window's link
    bool ParseLoggerFileInfo(const std::string& header, stDeviceInfo& info);
    // Closes the logger file (-1: the open one) on the logger; 1 on success.
    int CloseReview(int handle);
    bool ReadLoggerFileRecords(const stLoggerFileRequest& request);
    int ReadLoggerFileValues(int64_t first, std::vector<int32_t>& values, int& count);
    int ComputeRangeStatistics(int64_t first, int64_t last, IProgressBar* bar);
    int ReadMonitorValues(int64_t position, std::vector<int32_t>& values, int noPause);
    int32_t ReadChannelValueAt(int64_t position, int channel);
    int GetOpenLoggerFile() const { return m_openLoggerFile; }
    // Exchanges of record pieces so far (each at most 10000 records).
    int GetLoggerFileReads() const { return m_loggerFileReads; }
    // ---- convert/read loop, output source, CRC check, snapshots
    kx::ITmpFileCtrl* CreateConvertLoopItem(const std::wstring& path, CSettingParam* settings);
    void EndConvertLoopItem(intptr_t key);
    kx::ITmpFileCtrl* ExecuteCreateConvertReadLoop(intptr_t key, const std::wstring& path,
                                                   CSettingParam* settings);
    void ExecuteDeleteConvertReadLoop(intptr_t key);
    size_t ConvertLoopSize() const;
    bool ApplyOutputFileSettings(const CSettingParam& source);
    CSettingParam* ReadOutputSourceSettings(const std::wstring& path, int& handle);
    void CheckCrc();
    stSnapshotList* GetSnapshotList();

    // ---- link-status record (wireless and sub-units)
    void SetSubUnitLevel(int value, int index);
    void SetSubUnitKind(int value, int index);
    void SetSubUnitNumber(int value, int index);
    // {cell, image row} of the view's indicator for entry index (0 the logger); {-1, -1} none.
    std::pair<int, int> GetIndicatorImage(int index) const;
    stLinkStatus GetLinkStatus() const;
    void SetStatusText(const std::wstring& text);
    void ReadRecordingState();
    bool SetReconnectState(int state);
    int SetOnceFlag() override;
    int NextEventIndex() override;
    const stLinkEvent* GetEventRecord(int index) const;
    void SetCursorLinkMode(int mode);
    int GetCursorLinkMode() const { return m_cursorLinkMode; }
    int GetCursorPosition(int which) const { return which == 0 ? m_cursorA : m_cursorB; }
    void SetCursorPositions(int a, int b) {
        m_cursorA = a;
        m_cursorB = b;
    }
    int GetListOwnerSlot() const;
    std::wstring GetDisplayName() const;
    std::wstring GetDisplayNameEx() const;
    int GetReconnectCount() const { return m_reconnectCount; }
    int GetRetryCount() const { return m_retryCount; }
    void ClearReconnectCount() { m_reconnectCount = 0; }
    void ClearRetryCount() { m_retryCount = 0; }
    // Gaps the free run filled in (breaks) and gaps it could not fill (buffer breaks); the recording
    // information panel shows and clears them.
    int GetBreakCount() const { return m_breakCount.load(); }
    int GetBufferBreakCount() const { return m_bufferBreakCount.load(); }
    void ClearBreakCounts() {
        m_breakCount = 0;
        m_bufferBreakCount = 0;
    }
    int GetLinkState() const { return m_linkState.load(); }
    // High-speed transfer and dual sampling.
    // The transfer object, made on first use; null when it cannot be made.
    CFastTrans* GetFastTrans();
    // The logger copies its files at high speed (a KelmarPlus from main version 1.70 on).
    bool IsFastTransSupported() { return IsKelmarPlus(); }
    int GetFastTransState() const { return m_fastTransState.load(); }
    void SetFastTransState(int state) { m_fastTransState = state; }
    int DeleteFastTrans();
    // The transfer's dialog shown or hidden in turn (the recording control while it runs).
    void ToggleFastTransDialog();
    // The transfer's end (or a file's failure): its outcome on the view's help line; the transfer
    // goes unless its dialog is shown (keep 1).
    void OnFastTransEvent(int result, int keep);
    // The transfer's tab looked up again and its status refreshed (WM_APP+0x54, UI thread).
    void OnFastTransTab();
    // The transfer object when one exists (never makes one).
    CFastTrans* FindFastTrans() const;
    // The status code the dual-sampling object reports for the tab status (0 without an object;
    // never makes one), read under the object's lock.
    int GetDualSamplingStatusCode();
    // The dual-sampling status strip of a display window drawn from the object's status, under its
    // lock; the status code (0 without an object; never makes one).
    int UpdateDualSamplingStrip(int window);
    // Made on first use; a connected logger's auto-copy setting is saved and set ON meanwhile.
    CDualSampling* GetDualSampling();
    void DeleteDualSampling();
    // What the times of this window's file take from dual sampling (SlaveTableDualSampling.cpp; never
    // makes the object). The state: its loaded list's flag, the current file's stop and trigger
    // milliseconds, the selected block and every block's two. The offsets: the current file's start
    // and stop milliseconds while its own list is loaded, else those of the selected block of the
    // list its file was opened from; false when none apply.
    void GetDualSamplingState(stDualSamplingState& state) const;
    bool GetDualOffsets(stDualOffsets& offsets) const;
    void SetListOwnerSlot(int slot) { m_listOwnerSlot = slot; }
    // The block list of a dual-sampling recording, fetched through the high-speed transfer
    // (SlaveTableDualSampling.cpp). FetchDualSamplingBlockList: 0 when it could not start.
    int FetchDualSamplingBlockList();
    // After a recording stop: fetches the list when this window's object is active and the
    // settings ask the PC to copy ("PcAutoCopy" 2); false when nothing was started.
    bool FetchBlockListAfterRecording();
    // The transfer worker's fetched list replaces the object's list (no object: nothing).
    void ReadFetchedBlockList(const std::wstring& path);
    // End of a list download (UI thread): the list path to the recent files, the free run unlocked.
    void EndBlockListDownload();
    // The free-run thread's status read, at most once per wall-clock second.
    void DualSamplingStatusPass();
    // The wall clock in seconds that the status pass goes by (tests give their own).
    void SetStatusClock(std::function<int64_t()> clock);
    // Status reads the free-run thread has made (for the status strip's tests and the log).
    int GetDualsStatusReads() const { return m_dualsStatusReads.load(); }

    // ---- command execution, queue and device-I/O log
    // Every call through the window's entry of the command gate (kx::CommandGate::AtWindow).
    int FunctionCall(int id, stFunctionParam* in, stFunctionParam* out, int flag) override;
    // The error report of a failed synchronous call (":STAT:ERR?", the event log, "*CLS").
    void ReportCommandError(int id, stFunctionParam* in, stFunctionParam* out) override;
    // The free-run pause the gate uses.
    bool FreeRunNeedsPause() const override;
    bool PauseFreeRunThread() override;
    bool RestartFreeRunThread() override;
    void ReportPauseRefused(int id) override;
    int ExecDirect(int id, stFunctionParam* in, stFunctionParam* out);
    // Takes both records; false when the queue is full (the records are freed).
    bool QueueCommand(int id, kx::IMessagePort* notify, std::unique_ptr<stFunctionParam> in,
                      std::unique_ptr<stFunctionParam> out, int unused, int mode, uintptr_t owner1 = 0,
                      uintptr_t owner2 = 0);
    bool QueueJob(std::function<void()> job);
    void ClearCommandQueue(int index, bool keep);
    int RunQueuedCommands(int count);
    bool PutDevIoLog(const std::wstring& text, int flag) override;
    kx::CCommandQueue& Queue() { return m_queue; }
    void SetDrainAll() { m_queue.SetDrainAll(true); }

    // ---- the free-run thread
    bool StartFreerunThread();
    bool FreerunThreadPause();
    bool FreerunThreadStart();
    void FreerunThreadLock();
    void FreerunThreadUnLock();
    bool FreerunClearBuffer();
    // At a recording's stop, with the thread standing still: takes the records the logger still
    // holds into the controllers before their files close. The records taken (0 when the thread
    // runs or the window writes no recording).
    int TakeRecordsAtStop();
    // Asks the thread to leave and waits for it, at most polls x 10 ms; false when it did not answer
    // (it is joined when the window goes).
    bool StopFreerunThread(int polls = 1000);
    // Waits for a thread that did not answer its stop in time (its window must outlive it).
    void JoinLeftoverThread();
    int FreeRunPass();
    void FreeRunThreadProc();
    bool HasFreerunThread() const;
    // The free-run thread of the system (for its CPU time); meaningful only while it runs.
    std::thread::native_handle_type FreerunNativeHandle() { return m_thread.native_handle(); }
    stFreerunControl* GetFreerunControl() const { return m_control.get(); }
    int GetFreerunLock() const { return m_freerunLock.load(); }
    int GetRunningRecordCounter() const { return m_runningRecordCounter.load(); }
    // A kind-6 window runs on the source window's thread and control record.
    void ShareFreerunOf(CSlaveTable& source);

    // ---- accessors
    int GetSlot() const { return m_slot; }
    int GetModelId() const { return m_modelId; }
    const std::wstring& GetModelName() const { return m_modelName; }
    int GetLinkKind() const { return m_linkKind; }
    CDevIoEx* GetLink() const { return m_link; }
    CSettingParam* GetSettingParam() const { return m_settings; }
    void SetSettingParam(CSettingParam* settings, bool borrowed);
    kx::ISlaveCommandLayer* GetSlaveCommand() const { return m_command.get(); }
    void SetSlaveCommand(std::unique_ptr<kx::ISlaveCommandLayer> command);
    CDeviceCommand* GetDeviceCommand() const { return m_dispatcher.get(); }
    void SetDeviceCommand(std::unique_ptr<CDeviceCommand> dispatcher);
    const std::wstring& GetNameText() const { return m_nameText; }
    CMasterTable* GetMasterTable() const { return m_master; }
    kx::IMessagePort* GetOwnerView() const { return m_ownerView; }
    int GetRemoteLockout() const { return m_remoteLockout.load(); }
    void SetRemoteLockout(int value) { m_remoteLockout = value; }
    // Temporary-file controllers (main, time line, third).
    void SetTmpFileCtrl(int which, std::unique_ptr<kx::ITmpFileCtrl> controller);
    kx::ITmpFileCtrl* GetTmpFileCtrl(int which) const;
    // Recording words (the recording start and stop write them).
    int m_runModeHold = 0;
    int m_stopMark = 0;
    int m_startCount = 0;
    int m_remoteStartPosted = 0;
    int m_remoteStartDirection = 0;
    std::atomic<int> m_freerunRequested{0};
    int m_recordCountLimit = -1;
    int64_t m_cursorLinkTime = -1;  // the time the linked loggers' cursors follow (100-ns units)

    // ---- ISlaveConnection (the command layer's view of this window)
    CDeviceCommand* Dispatcher() override { return m_dispatcher.get(); }
    CSettingParam* SettingParam() override { return m_settings; }
    bool IsHighSpeedTransferRunning() const override { return m_fastTransState.load() == 2; }
    bool IsRemoteLockout() const override { return m_remoteLockout.load() != 0; }
    void SetRemoteLockoutFlag(int value) override { m_remoteLockout = value; }
    int ConnectionKind() const override { return m_linkKind; }
    int RunMode() const override { return m_runMode.load(); }
    int LastCondition() const override { return m_lastCondition.load(); }
    void SetLastCondition(int value) override { m_lastCondition = value; }
    // Results come back to this window (WM_APP+0x33); false when the queue is full.
    bool QueueCommand(int id, int callerValue, std::unique_ptr<stFunctionParam> in,
                      std::unique_ptr<stFunctionParam> out, uintptr_t owner1, uintptr_t owner2,
                      int mode) override;
    // The command layer's view of the window's and the group members' controllers.
    ITmpFileController* TmpFileController(bool timeLine) override { return GetTmpFileCtrl(timeLine ? 1 : 0); }
    int GroupMemberKey(int index) const override;
    ITmpFileController* GroupController(int key, bool timeLine) override {
        return timeLine ? GetTmpFileCtrlExGroupTimeLine(key) : GetTmpFileCtrlExGroup(key);
    }
    int FindTmpFileRecord(int64_t position, int count, int timeLine, int key) override;
    int FreerunThreadStop() override;
    bool LoadOutputFileSettings() override;

    // ---- IDispatchConnection
    const ISettingParam* SettingParam() const override;
    int UnitNumber() const override { return m_slot; }
    int32_t LastHandle() const override { return m_previousStreamCounter.load(); }
    // A plain store (release): the status check sets it after every block.
    void SetLastHandle(int32_t handle) override {
        m_previousStreamCounter.store(handle, std::memory_order_release);
    }
    bool SupportsStreamRetry() override { return IsStreamChecked(); }
    bool IsFreeRunLogStopped() const override { return false; }
    int ReadSettingFile(const std::wstring& path, int& channel, int slot) override;
    int ReadDeviceFileBlock(int64_t start, int step, int count, int timeLine, int groupKey,
                            int flag) override;
    void SetEventCode(int index, int code) override;
    int SeekRecordedBlock(int count, int step, int64_t first, int timeLine, int groupKey,
                          int64_t limit) override;
    int CommandUnitNumber() const override { return m_slot; }
    bool SetupTmpFileController(bool timeLine) override;
    bool StatisticsExtreme(int memberKey, int entry, int which, int32_t& low, int32_t& high) override;

    // ---- kx::ILinkConnection
    int EventIndex() const override { return m_eventIndex.load(); }
    void SetEventIndex(int index) override;
    int LinkState() const override { return m_linkState.load(); }
    bool IsFreeRunHeld() const override;

protected:
    // Results of queued commands handed back to this window (WM_APP+0x33).
    void OnQueuedResult(int id, stFunctionParam* out);
    // A command of the exchange: false when a transfer runs, there is no dispatcher, the id is not
    // supported or the command fails.
    bool ExchangeCommand(int id, stFunctionParam* in, stFunctionParam* out);
    // The counted data sequence of the Cimra and Fenzu windows.
    uint8_t* GetFreerunDataCounted(int& records, int& dummies);
    // The records go on to the members of a group unit.
    virtual void FeedGroupMembers(int count, const uint8_t* data);
    void PostLinkEvent(int event);
    const std::string* ReadHeaderBytes(int handle, int flag, int extra);
    kx::ISlaveCommandLayer* TransferLayer() const;
    int CheckLoggerFileRecords(CSettingParam* settings);
    std::vector<kx::ITmpFileCtrl*> LoggerFileTargets(int targetKind, int key);
    void SetFileHeader(std::string text) { m_fileHeader = std::move(text); }
    const std::string& FileHeader() const { return m_fileHeader; }
    int SecondSamplingIndex() const;
    // The file connection of a played file (kinds 4 and 5).
    virtual bool OpenFileConnection();
    bool IsDebugOn() const;
    bool RunRemoteCommand(int id);
    int RemoteLockMask();
    int RemoteStartMask();
    // Polls the status word every 100 ms until the bits are clear, at most the wait limit.
    bool WaitStatusBitsClear(int mask);
    bool HasRepeatTime() const;
    // The repeat step of the base and Istel: waitBits are the bits that mean "not yet".
    int RepeatStep(int waitBits);
    // A query straight on the link (not queued); empty when it failed.
    std::wstring QueryLink(const std::string& command);
    std::wstring DebugParamText() const;
    void StoreOptionKind(int kind);
    void StoreWirelessMode(int mode);
    // The radio models' refresh (ermakForm: the Ermak and Lumsar rules, else Cimra and Fenzu).
    void UpdateRadioStatus(bool ermakForm);
    void UpdateRadioSubUnits();
    void LogViewDebug(const std::wstring& text);
    int RecordBytes() const;
    int MainVersionNumberOfSettings() const;
    std::wstring MainVersionText() const;
    int FirmwareGeneration() const;
    int SettingsCapture() const;
    int EffectiveSamplingIndex() const;
    bool IsOnFreerunThread() const;
    void SleepMs(int ms) const;
    kx::IMessagePort* OwnerView() const { return m_ownerView; }
    std::timed_mutex& DeviceStatusLock() { return m_statusMutex; }
    kx::IConnectionView* View() const;
    CDataEx* DataHub() const;

    CMasterTable* m_master;
    kx::IMessagePort* m_ownerView;
    int m_slot;
    int m_modelId;
    std::wstring m_modelName;
    CDevIoEx* m_link;  // owned by the master-table slot
    std::wstring m_nameText;
    int m_linkKind;
    // The model's supported ids as a set (index: id), asked for on every exchange.
    std::vector<bool> m_supported;
    int m_streamCheckCache = -1;

private:
    class CFreerunHold;
    struct stGroupEntry {
        int key = -1;
        std::unique_ptr<kx::ITmpFileCtrl> main;
        std::unique_ptr<kx::ITmpFileCtrl> timeLine;
    };
    stGroupEntry* FindGroupEntry(int key);
    kx::ITmpFileCtrl* MakeLoopController(intptr_t& key, CSettingParam* settings);
    int DevicePhaseStep(int& sleepMs, int& result);
    void StatusTick(int& result, bool& leave);
    bool LeaveRequested() const;

    std::unique_ptr<kx::IWindowPort> m_port;
    std::atomic<int> m_queryFlag{1};
    std::atomic<int32_t> m_previousStreamCounter{0};
    int64_t m_replayPosition = 0;
    int m_fileConnectionResult = 0;
    int m_settingsFromFile = 0;  // 1 a PC data file, 2 a logger file
    std::string m_fileHeader;
    std::vector<uint8_t> m_fileBuffer;
    int m_loggerFileReads = 0;
    mutable std::mutex m_groupMutex;  // the group tables (the free run feeds, the UI thread removes)
    std::array<stGroupEntry, 50> m_group;
    // Entries with a key, changed under m_groupMutex: the free run passes the walk by when none.
    std::atomic<int> m_groupCount{0};
    // Takes the loop's controller out under the lock; null when the key has none.
    std::unique_ptr<kx::ITmpFileCtrl> TakeConvertLoopItem(intptr_t key);
    mutable std::mutex m_convertMutex;  // the convert/read loop and the snapshot list
    std::map<intptr_t, std::unique_ptr<kx::ITmpFileCtrl>> m_convertLoop;
    std::unique_ptr<stSnapshotList> m_snapshots;
    stLinkEvent m_eventRing[10];
    std::atomic<int> m_eventIndex{0};
    std::atomic<int> m_loggingOff{1};
    std::atomic<int> m_runMode{kx::kRunFreeRun};
    int m_lastRunMode = 0;
    std::unique_ptr<kx::ITmpFileCtrl> m_tmpFile[3];
    std::atomic<int> m_linkState{0};
    mutable std::timed_mutex m_statusMutex;  // the device status text
    std::wstring m_deviceStatus;
    int m_reconnectCount = 0;
    int m_retryCount = 0;
    std::atomic<int> m_breakCount{0};
    std::atomic<int> m_bufferBreakCount{0};
    std::atomic<int> m_ramSaveMode{0};
    std::atomic<int> m_fastTransState{0};
    mutable std::mutex m_listMutex;  // link-status record and status text
    stLinkStatus m_linkStatus;
    std::wstring m_statusText;
    std::shared_ptr<stFreerunControl> m_control;
    CSlaveTable* m_threadOwner = this;  // the window whose thread runs this window's free run
    std::thread m_thread;
    std::vector<std::thread> m_leftover;  // threads that did not answer a stop in time
    std::atomic<bool> m_threadRunning{false};
    std::atomic<std::thread::id> m_threadId{};
    int m_openLoggerFile = -1;
    bool m_settingsBorrowed = false;
    CSettingParam* m_settings = nullptr;
    std::unique_ptr<kx::ISlaveCommandLayer> m_command;
    std::unique_ptr<CDeviceCommand> m_dispatcher;
    std::atomic<int> m_freerunLock{0};
    CBufferEx<uint8_t> m_recordBuffer;
    kx::CCommandQueue m_queue;
    std::atomic<int> m_remoteLockout{0};
    std::atomic<int> m_syncWord{0};
    std::atomic<int> m_longStartWord{0};
    std::atomic<int> m_statusFlags{-1};
    int m_statusWaitLimitMs = 30000;
    std::atomic<int> m_lastCondition{0};
    int m_listOwnerSlot = -1;
    std::unique_ptr<CDualSampling> m_dualSampling;
    // Guards m_dualSampling against the free-run thread's status pass, and the status clock.
    mutable std::mutex m_dualSamplingLock;
    std::function<int64_t()> m_statusClock;
    std::atomic<int> m_dualsStatusReads{0};
    int m_cursorLinkMode = 0;
    int m_cursorA = 0;
    int m_cursorB = 0;
    std::atomic<int> m_runningRecordCounter{0};
    uint32_t m_lastTick = 0;
    int m_lastRecords = 0;
    bool m_creating = false;
    bool m_closeAfterCreate = false;
    // Last, so it goes first: its threads and host use the members above.
    std::unique_ptr<kx::FastTransParts, kx::FastTransPartsDeleter> m_fastTrans;  // SlaveTableFastTrans.cpp
};

// The window of a model's class (not yet created as a window).
CSlaveTable* CreateSlaveTable(CMasterTable* master, kx::IMessagePort* ownerView, int slot, int modelId,
                              CDevIoEx* link, const std::wstring& text, int linkKind, int version);
// The member key of a tab of a display window (the same key for the same tab every time); -1 when
// either is -1 or the tab does not exist.
int MakeGroupMemberKey(kx::IConnectionView* view, int displayWindow, int tab);
