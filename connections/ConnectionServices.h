// What the table of connected loggers and its connection windows need of their surroundings: the
// windows themselves (a Win32 hidden window in the program, a direct stand-in in portable tests), the
// main view and tab bar, the command layer, the temporary-file controllers and the link objects. The
// program installs the real ones; tests use their own. Data files and their headers are read
// directly (`fileheader/`, `datafiles/` lie below).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands/SlaveServices.h"
#include "connections/ConnectionTypes.h"
#include "devicelink/DevIo.h"

class CSlaveTable;
class CDataEx;
class CSettingParam;
struct stDeviceInfo;
struct stFunctionParam;
struct stDualsStatusReply;

namespace kx {

class IFastTransDialog;

// Where a logger's tab is and what kind it is.
struct LoggerTabPlace {
    int type = 1;
    int displayWindow = -1;
    int tab = -1;
};

// Anything that takes window messages (a window of ours, the main view).
class IMessagePort {
public:
    virtual ~IMessagePort() = default;
    virtual bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    virtual intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
    // A send that gives up after timeoutMs; false when it failed or timed out.
    virtual bool SendTimeout(uint32_t message, uintptr_t wParam, intptr_t lParam, int timeoutMs,
                             intptr_t& answer) {
        (void)timeoutMs;
        answer = Send(message, wParam, lParam);
        return true;
    }
};

// The message map of one of our windows.
class IMessageTarget {
public:
    virtual ~IMessageTarget() = default;
    // handled false leaves the message to the default procedure.
    virtual intptr_t OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, bool& handled) = 0;
};

// A window of ours seen from portable code.
class IWindowPort : public IMessagePort {
public:
    // Creates the window as a hidden child (WS_CHILD, 0, 0, 100, 100) of parent, or of the owner's
    // window when parent is null; WM_CREATE has reached the target when this returns. False when the
    // creation failed.
    virtual bool Create(const std::wstring& name, IWindowPort* parent, int childId) = 0;
    // Destroys the window; WM_DESTROY reaches the target first.
    virtual void Destroy() = 0;
    virtual bool HasHandle() const = 0;
    virtual void* Handle() const = 0;
};

class IWindowPortFactory {
public:
    virtual ~IWindowPortFactory() = default;
    // parentHint: the window the new one will be a child of (the owner for the master table).
    virtual std::unique_ptr<IWindowPort> MakePort(IMessageTarget& target, IMessagePort* parentHint) = 0;
    // A pause of the windows' own thread that still answers what other threads send to its windows
    // (a worker waiting for the UI thread must not wait for the pause to end).
    virtual void WaitPause(int ms);
};

// The main view and its tab bar, as far as the connection code calls them directly.
class IConnectionView {
public:
    virtual ~IConnectionView() = default;
    // Connect-button state (1, 4 and 13 are read here) and the view's copy of "AutoConnectFlag".
    virtual int GetConnectButtonState() const = 0;
    virtual void SetConnectButtonState(int state) = 0;
    virtual int GetAutoConnectCopy() const = 0;
    // True once the view's own start has settled both (its automatic connection started or not):
    // the master table's worker reads them for its start-up only then.
    virtual bool IsConnectStartSettled() const { return true; }
    // A line for the view's debug-log window (any thread; dropped when it has none).
    virtual void AddDebugLog(const std::wstring& text) = 0;
    // A line for the view's connection log (a pending message 9 becomes 1660); called from a
    // first-read thread: the view carries it to its own thread.
    virtual void AppendConnectLog(const std::wstring& label) = 0;
    virtual void CloseStaleSlots() = 0;
    virtual void DeleteErrorIcons() = 0;
    // The connection sequence of the view runs or has started.
    virtual bool IsConnectionSequenceActive() const = 0;
    virtual void ClearConnectionState() = 0;
    // Tabs: limit (34, 4 fewer unless a recorded file is being opened).
    virtual int GetTabLimit() const = 0;
    // Recording groups: first active slot whose link names the slot; -1 none.
    virtual int FindLinkedSlot(int slot) const = 0;
    // The tab manager's file-key parser: the file path held in a key text.
    virtual std::wstring ParseFileKey(const std::wstring& key) const = 0;
    // Clears the flag of the owner's button of a slot (a restored entry answered).
    virtual void ClearSlotButtonFlag(int slot) = 0;
    // Replaces the tab manager's entry of that index by an empty one.
    virtual void ClearTabEntry(int index) = 0;
    // The tab window control: slot of the selected member of the active window's selected tab; -1.
    virtual int GetSelectedSlot() const = 0;
    // Debug-log window of a link (null: none).
    virtual std::unique_ptr<ILinkDebugLog> CreateLinkDebugLog(int slot) = 0;
    // ---- what the recording phases, remote control and group units ask of the view
    virtual bool IsConversionDialogOpen() const = 0;
    // A settings page is open for this slot with its amplifier viewer shown.
    virtual bool IsAmpViewerShownFor(int slot) const = 0;
    // The pop-up command menu is open (its member: GetSelectedSlot).
    virtual bool IsCommandMenuOpen() const = 0;
    virtual void RedrawAllWindows() = 0;
    // The logger's tab: its window's wave order again and a redraw.
    virtual void RefreshSlotTab(int slot) = 0;
    // Tabs the tab manager counts for a slot.
    virtual int CountTabsOfSlot(int slot) const = 0;
    virtual void DeleteTabOfSlot(int slot) = 0;
    // The RAM-save event stack (pairs of slots, last in first out); false when empty.
    virtual void PushRamSaveEvent(int value) = 0;
    virtual bool PopRamSaveEvent(int& value) = 0;
    // The member id a tab record keeps (-1 until given); null when the tab does not exist.
    virtual int* TabMemberId(int displayWindow, int tab) = 0;
    // ---- the high-speed transfer (UI thread)
    // The tab that shows the logger: its type, display window and index; false when it has none.
    virtual bool FindLoggerTab(int slot, LoggerTabPlace& place) const = 0;
    // The transfer animation: a width x height picture of the view's picture strip at (x, y), magenta
    // transparent, centred in display window `displayWindow` (-1: the active one).
    virtual void DrawStripPicture(int displayWindow, int x, int y, int width, int height) = 0;
};

// The command layer of one logger (CSlaveCommand) as the connection window and the table use it.
class ISlaveCommandLayer {
public:
    virtual ~ISlaveCommandLayer() = default;
    // Starts the first read of all settings (or the write-back after "/restart") on its own thread.
    virtual bool StartFirstRead() = 0;
    // The first read or a logger-file worker still runs.
    virtual bool IsWorkerRunning() const = 0;
    virtual void StopFileWorker() = 0;
    // Reads all settings (WM_APP+0x22).
    virtual int GetAllSettings(int a, int b) = 0;
    // Reads the main version into the settings.
    virtual int ReadMainVersion() = 0;
    // Advanced every 200 ms by the layer's tick.
    virtual uint32_t TickCounter() const = 0;
    // The condition status (":STAT:COND?"): 0 for models without it, -1 when the query failed.
    virtual int ReadConditionStatus() = 0;
    // Result of a queued DATA_SAMP (id 91).
    virtual void OnSamplingResult(const stFunctionParam& out) { (void)out; }
    // The dual-sampling auto-copy setting (1 ON, 2 OFF, 3 SAVE); 0 when it failed.
    virtual int GetDualsAutoCopy(int& value) {
        (void)value;
        return 0;
    }
    virtual int PutDualsAutoCopy(int value) {
        (void)value;
        return 0;
    }
    // Stops a running measurement and waits up to waitMs for it to end.
    virtual int StopMeasurement(int waitMs) {
        (void)waitMs;
        return 0;
    }
    // 1 once the logger's recording has stopped (its own bounded waits; 0: not confirmed).
    virtual int isRecordingStop(int threadFlag) {
        (void)threadFlag;
        return 1;
    }
    // Sets the logger's status filter and event mask again.
    virtual int InitStatusEvents() { return 0; }

    // ---- the model's forms of the recording start and stop; -1: the layer has none of its own,
    // the recording's base form applies
    // The pre-check (0) and the first, second and third start check (1 to 3): 1 passes.
    virtual int RecordingStartCheck(int which) {
        (void)which;
        return -1;
    }
    // SYNC_MAS: 1 with the master word in value, 0 when the query failed.
    virtual int GetSyncMaster(int& value) {
        (void)value;
        return -1;
    }
    // 1 once the logger is ready (armed) for the synchronised start.
    virtual int SyncReady(int& failed, int dual) {
        (void)failed;
        (void)dual;
        return -1;
    }
    virtual int SyncStart(int& failed) {
        (void)failed;
        return -1;
    }
    virtual int SyncStop(int repeatCheck, int context, int force) {
        (void)repeatCheck;
        (void)context;
        (void)force;
        return -1;
    }
    // 1 once the program's recording stop is confirmed by the logger.
    virtual int ConfirmRecordingStop(int context) {
        (void)context;
        return -1;
    }
    // The next memory number (DATA_MEM_NEXT) read from the logger: 1 read, 0 failed.
    virtual int GetMemoryNext(int& number) {
        (void)number;
        return -1;
    }
    // Refreshes the recording times from the logger (the JSON models).
    virtual int UpdateRecordingTimes() { return 0; }

    // ---- recorded files on the logger (TRANS): 1 on success, 0 on failure
    virtual int OpenTransfer(const std::wstring& path, int& handle, int flag) {
        (void)path;
        (void)flag;
        handle = -1;
        return 0;
    }
    virtual int ReadTransferHeader(int handle, int& size, int flag) {
        (void)handle;
        (void)flag;
        size = 0;
        return 0;
    }
    virtual int ReadTransferDataBlock(int size, uint8_t* buffer, int flag) {
        (void)size;
        (void)buffer;
        (void)flag;
        return 0;
    }
    // count in: records wanted; out: records read.
    virtual int ReadTransferData(int handle, int64_t first, int& count, int recordSize, uint8_t* buffer,
                                 int flag) {
        (void)handle;
        (void)first;
        (void)recordSize;
        (void)buffer;
        (void)flag;
        count = 0;
        return 0;
    }
    // The nesting pause of the free-run reads (one counter for the program).
    virtual int PauseFreeRun() { return 0; }
    virtual int RestartFreeRun() { return 0; }
    // A command through the layer's gate.
    virtual int RunCommand(int id, stFunctionParam* in, stFunctionParam* out) {
        (void)id;
        (void)in;
        (void)out;
        return 0;
    }

    // ---- dual sampling after a recording: 1 on success, 0 on failure
    // The PC save folder of the logger's settings.
    virtual int GetSaveFolder(std::wstring& folder) {
        folder.clear();
        return 0;
    }
    // The block list's path on the logger (read: ask the logger, else the cached text).
    virtual int GetDualsCapture(std::wstring& path, int read) {
        (void)read;
        path.clear();
        return 0;
    }
    // The seven fields of the dual-sampling status (threadFlag 1: from the free-run thread).
    virtual int GetDualsStatus(stDualsStatusReply& status, int threadFlag) {
        (void)status;
        (void)threadFlag;
        return 0;
    }
};

// Makes the command layer of a window (model, main version, slot, window).
using SlaveCommandFactory =
    std::function<std::unique_ptr<ISlaveCommandLayer>(int model, int version, int slot, CSlaveTable& window)>;

// One temporary-file controller (CTmpFileCtrlEx) as the free-run data path uses it.
// The command layer sees the same controller through its own interface (time base, display files,
// record decimation, the writer's stop).
class ITmpFileCtrl : public ITmpFileController {
public:
    ~ITmpFileCtrl() override = default;
    // Appends count records of recordBytes each; completion runs when the controller takes the
    // trigger time. The records are copied before this returns. Answer 0 refuses.
    virtual int AppendRecords(int count, const uint8_t* data, int recordBytes,
                              const std::function<void()>& completion) = 0;
    // Appends count empty records (records the logger reported lost); count is at least 1.
    virtual int AppendDummyRecords(int count) = 0;
    // The controller's file is writing a recording's data file.
    virtual bool IsWritingDataFile() const { return false; }

    // ---- recording phases: the controller's temporary file and the trigger in its data
    virtual bool HasTmpFile() const { return false; }
    // 1 while the data carry the trigger flag.
    virtual int TriggerFlag() const { return 0; }
    virtual void MarkArmed() {}
    // Takes the trigger time (100-ns units, local time) into the recording levels.
    virtual void SetTriggerTime(int64_t time) { (void)time; }

    // ---- lifecycle (the window makes, binds, flushes and closes its controllers)
    // The first file set is the recording chain (level 0 writes the data file), the second the
    // display chain (level 0 holds what the view draws).
    // Starts the writer for the settings (makes the first file set); false for null settings.
    virtual bool StartWriter(CSettingParam* settings) {
        (void)settings;
        return false;
    }
    // Binds to the settings with a time/div index (0 keeps the stored one) and keeps the caller's
    // value (makes the second file set); false for null settings.
    bool Setup(CSettingParam* settings, int displayIndex, int callerValue) override {
        (void)settings;
        (void)displayIndex;
        (void)callerValue;
        return false;
    }
    // Recomputes the display time base (0 keeps the sampling index); false without display files.
    bool UpdateTimeBase(int samplingIndex) override {
        (void)samplingIndex;
        return false;
    }
    // Restarts reading display file 0 or 1 (read position and counts); false when it is missing.
    bool ResetTmpFile(int which) override {
        (void)which;
        return false;
    }
    // Records per display point of the chosen display level.
    int64_t RecordDecimation() const override { return 1; }
    virtual bool HasFiles() const { return false; }
    virtual bool HasSecondSet() const { return false; }
    virtual int Flush() { return 1; }
    virtual void Close() {}
    // The first file's no-move flag and the move of its split files to their final names.
    virtual int GetNoMoveFlag() const { return 1; }
    virtual int MoveSplitFiles() { return 0; }
    // Opens a data file for reading or playing into the first set.
    virtual int OpenDataFile(const std::wstring& path, int flag) {
        (void)path;
        (void)flag;
        return 0;
    }
    virtual void StopReader() {}
    // Takes up the compressed split files of its data file (dual-sampling start).
    virtual void OpenCompressedFiles() {}
    // Marks the first file of the first set and every file chained behind it.
    virtual void SetChainAbortFlag() {}

    // ---- playing and group members
    // Plays the record at the position: 1 when played, 0 without files.
    virtual int ReplayBlock(int64_t position) {
        (void)position;
        return 0;
    }
    // The record the first file of the second set wrote last; false when it holds none.
    virtual bool LastWrittenRecord(std::vector<uint8_t>& record) const {
        (void)record;
        return false;
    }
    // A group member's controller reads the window's controller's temporary file (null: detached).
    virtual void AttachSource(ITmpFileCtrl* source) { (void)source; }
    // Converts records of the window into the member's record form, adds them to the member's
    // calculation and appends them to its second set.
    virtual int AppendMemberRecords(int count, const uint8_t* data, int recordBytes, bool withUnitList) {
        (void)count;
        (void)data;
        (void)recordBytes;
        (void)withUnitList;
        return 0;
    }
    // Takes a record in the form LastWrittenRecord gives (a played file's record) into the member's
    // calculation, its first set while that records, and its second set.
    virtual int AppendReplayRecord(const std::vector<uint8_t>& record) {
        return AppendRecords(1, record.data(), static_cast<int>(record.size()), {});
    }
    // Reads count records at the position (negative: exactly -count); 0 when it fails.
    virtual int FindRecord(int64_t position, int count) {
        (void)position;
        (void)count;
        return 0;
    }

    // ---- records read from a logger file
    // Empties the second file set (read position and contents).
    virtual void ResetSecondSet() {}
    // Decodes one record of the settings' form into channel values; the answer is the first byte
    // after the record, null when it could not be decoded.
    virtual const uint8_t* DecodeRecord(const uint8_t* block, std::vector<int32_t>& values) {
        (void)block;
        values.clear();
        return nullptr;
    }
    // Appends count records to the second file set.
    virtual int AppendSecondSet(int count, const uint8_t* data, int recordBytes) {
        (void)count;
        (void)data;
        (void)recordBytes;
        return 0;
    }
    // The channel list's calculation: false when the controller has none.
    virtual bool ResetCalculation() { return false; }
    // The records of the first minimum and maximum of a data column in that calculation since its
    // reset: false when the controller has none or the column no value yet.
    virtual bool CalculationExtremes(int column, int64_t& minimum, int64_t& maximum) const {
        (void)column;
        (void)minimum;
        (void)maximum;
        return false;
    }
    // false: the sample was refused.
    virtual bool AddSample(const std::vector<int32_t>& values, int64_t position) {
        (void)values;
        (void)position;
        return false;
    }

    // Ends the controller's recording and moves its split files to their final names (the end of a
    // slot's recording through the gateway); false when it could not.
    virtual bool EndRecordingAndRename() { return false; }
};

// The CRC check's progress window (dialog 313) and its result box. The check runs on a free-run
// thread: the program's implementation carries every call over to the UI thread.
class ICrcCheckView {
public:
    virtual ~ICrcCheckView() = default;
    // Disables the main view's window and shows the progress window with its title.
    virtual void BeginProgress(const std::wstring& title) = 0;
    virtual void SetProgress(int range, int position) = 0;
    // The progress window's cancel word.
    virtual bool IsCancelled() const = 0;
    // Enables the main view's window again and hides the progress window.
    virtual void EndProgress() = 0;
    // A message box with an OK button.
    virtual void ShowResult(const std::wstring& text) = 0;
};

// Makes the temporary-file controllers (CTmpFileCtrlEx) of the windows; bound to the data hub.
using TmpFileCtrlFactory = std::function<std::unique_ptr<ITmpFileCtrl>(CDataEx* hub)>;

// The link objects of the slots (real transports in the program, simulated ones in tests).
class ILinkFactory {
public:
    virtual ~ILinkFactory() = default;
    // kind 0 TCP, 1 USB, 2 COM port, 3 UDP; wireless: the wireless-LAN class.
    virtual std::unique_ptr<CDevIoEx> MakeLink(int kind, ILinkOwner* owner, int slot, bool wireless);
    // The cloud link; null when the MQTT component cannot be used.
    virtual std::unique_ptr<CDevIoEx> MakeMqttLink(ILinkOwner* owner, int slot);
};

// The process-wide services of the connection code (set once at start-up).
struct ConnectionEnvironment {
    SlaveCommandFactory commandFactory;  // empty: the built-in basic layer
    // The file exists (data-file and demonstration restores).
    std::function<bool(const std::wstring& path)> fileExists;
    // The program was started with "/restart".
    bool restartFlag = false;
    // CreateTmpFileCtrls: empty leaves the windows without controllers.
    TmpFileCtrlFactory createTmpFileCtrl;
    // The CRC check's progress window and result boxes; null: the check shows no progress.
    ICrcCheckView* crcCheckView = nullptr;
    // Makes the progress dialog of a high-speed transfer (hidden, owned by ownerWindow); empty: none,
    // and the transfer then queues nothing.
    std::function<std::unique_ptr<IFastTransDialog>(void* ownerWindow,
                                                    std::function<std::wstring(int)> texts)>
        makeFastTransDialog;
};
void SetConnectionEnvironment(ConnectionEnvironment environment);
const ConnectionEnvironment& GetConnectionEnvironment();

// The default link factory (plain CDevIoEx objects of the link library).
ILinkFactory& DefaultLinkFactory();

}  // namespace kx
