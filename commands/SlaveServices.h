// What the command layer needs of later subsystems: the logger's connection window, the main view,
// progress bars, temporary-file controllers, the analog-output module window and data files. The
// later subsystems implement these; tests use fakes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "commands/ProgressBar.h"

class CDeviceCommand;
class CDevIoEx;
class CSettingParam;
class ISignalGenerator;
class stOutputCh;
struct stFunctionParam;

// A text label beside a progress bar (the copy rate).
class IRateLabel {
public:
    virtual ~IRateLabel() = default;
    virtual void SetText(const std::wstring& text) = 0;
};

// The window that receives the progress message of a bulk read or write.
class IProgressReceiver {
public:
    virtual ~IProgressReceiver() = default;
    virtual void PostProgress(uint32_t message, intptr_t wParam, intptr_t lParam) = 0;
};

// A modeless progress window with its bar; closed and destroyed when the object goes.
class IProgressWindow {
public:
    virtual ~IProgressWindow() = default;
    virtual IProgressBar* Bar() = 0;
};

// One temporary-file controller of a connection window (CTmpFileCtrlEx).
class ITmpFileController {
public:
    virtual ~ITmpFileController() = default;
    // Rebinds the controller to the settings with a time/div index.
    virtual bool Setup(CSettingParam* settings, int timeDiv, int flag) = 0;
    // Recomputes the time base (0: keep the current sampling index).
    virtual bool UpdateTimeBase(int samplingIndex) = 0;
    // Resets the read position and clears the counts of temporary file 0 or 1; false when missing.
    virtual bool ResetTmpFile(int which) = 0;
    virtual int64_t RecordDecimation() const = 0;
    // The writer of the controller's temporary file: whether it still writes, and its stop request.
    virtual bool IsWriting() const { return false; }
    virtual void RequestWriterStop() {}
};

// The connection window's free-run thread, which exchanges measured data over the link a command
// wants: the command gate (CommandGate.h) pauses it around a command from any other thread.
class IFreeRunPause {
public:
    // The free-run thread is exchanging data and the caller is another thread.
    virtual bool FreeRunNeedsPause() const = 0;
    // Pauses it; false when it still uses the link.
    virtual bool PauseFreeRunThread() = 0;
    // Resumes it; false when it did not start again.
    virtual bool RestartFreeRunThread() = 0;
    // Says that command `id` was refused because the free run did not pause.
    virtual void ReportPauseRefused(int id) = 0;

protected:
    ~IFreeRunPause() = default;
};

// The connection window of one logger (CSlaveTable), as far as the command layer uses it.
class ISlaveConnection : public IFreeRunPause {
public:
    virtual ~ISlaveConnection() = default;

    // The window's entry of the command gate (kx::CommandGate::AtWindow in the window).
    virtual int FunctionCall(int id, stFunctionParam* inp, stFunctionParam* out, int freeRunFlag) = 0;
    // After a failed command: the logger's error read into the log, then a clear.
    virtual void ReportCommandError(int id, stFunctionParam* inp, stFunctionParam* out) = 0;
    virtual bool IsCommandSupported(int id) const = 0;
    virtual CDeviceCommand* Dispatcher() = 0;
    virtual CSettingParam* SettingParam() = 0;
    // The device-I/O log of the window's link; answers whether it wrote.
    virtual bool PutDevIoLog(const std::wstring& text, int flag) = 0;

    // State 2 of the high-speed transfer object: a high-speed file transfer runs.
    virtual bool IsHighSpeedTransferRunning() const = 0;
    // The window's remote-lockout query, and the flag ExecRemoteLockoutStart sets.
    virtual bool IsRemoteLockout() const = 0;
    virtual void SetRemoteLockoutFlag(int value) = 0;
    // 0..3 live links, 4 and above file or off-line connections.
    virtual int ConnectionKind() const = 0;
    // 7, 8 and 9: PC-file replay, logger-file replay, demonstration.
    virtual int RunMode() const = 0;
    // The window's last condition value and the status text it shows for a new one.
    virtual int LastCondition() const = 0;
    virtual void SetLastCondition(int value) = 0;

    // Command queue of the window's command thread; takes both records. Mode 1 first drops queued
    // requests with the same id and owner values. False (records freed) when the queue is full.
    virtual bool QueueCommand(int id, int callerValue, std::unique_ptr<stFunctionParam> inp,
                              std::unique_ptr<stFunctionParam> out, uintptr_t owner1, uintptr_t owner2,
                              int mode) = 0;

    // Temporary-file controllers: the main or time-line one, and those of group members (key -1 none).
    virtual ITmpFileController* TmpFileController(bool timeLine) = 0;
    virtual int GroupMemberKey(int index) const = 0;  // index 0..49; -1 none
    virtual ITmpFileController* GroupController(int key, bool timeLine) = 0;
    virtual int FindTmpFileRecord(int64_t position, int step, int timeLine, int key) = 0;

    // The window's repeat counter (recordings of a repeating trigger so far) and the size of the
    // logger's recording group (1 without a group).
    virtual int RepeatCounter() const { return 0; }
    virtual int RecordingGroupSize() const { return 1; }
    // Asks the free-run thread to stop; 1 when acknowledged or when there is none.
    virtual int FreerunThreadStop() = 0;
    // Loads the settings of the unit's output source file into the settings.
    virtual bool LoadOutputFileSettings() = 0;
    // The direction of a remote start or stop the logger asked for (1 stop); 0 when none.
    virtual int RemoteStartDirection() const { return 0; }
    // The options of a logger file that its model keeps on the logger (the Istel min/max interval)
    // applied and cached in the settings; 0 when there was nothing to apply or the logger refused.
    virtual int ApplyLoggerFileOptions(CSettingParam*) { return 0; }
};

// The main view of the program (CTessaviewView), as far as the command layer uses it.
class ISlaveView {
public:
    virtual ~ISlaveView() = default;
    virtual void PauseWaveDrawThread() = 0;
    virtual void ResumeWaveDrawThread() = 0;
    // A line for the view's debug-log window (dropped when it has none).
    virtual void AddDebugLog(const std::wstring& text) = 0;
    // A modeless progress window with a message; none when it cannot be shown.
    virtual std::unique_ptr<IProgressWindow> ShowProgressBar(const std::wstring& message) = 0;
    // The modeless wait window with a UI text while a logger is stopped; none when it cannot be shown.
    virtual std::unique_ptr<IProgressWindow> ShowWaitMessage(int textId) = 0;
    // The two window pointers of a view tab (window, tab); false when there is none.
    virtual bool GetTabWords(int window, int tab, uintptr_t& word1, uintptr_t& word2) = 0;
    // The connection kind of a master-table slot; false for an empty slot or one outside 0..49.
    virtual bool SlotConnectionKind(int slot, int& kind) = 0;
    // Dispatches the window messages pending for the calling thread (between the steps of long reads).
    virtual void PumpPendingMessages() = 0;
    // The window that takes the progress of a bulk read without a bar; none when there is none.
    virtual IProgressReceiver* ProgressReceiver() = 0;
    // The first active slot whose link names the given slot; -1 when none.
    virtual int FindLinkedSlot(int) = 0;
};

// The progress context of the analog-output module window (CTabAmp) that started an output load.
class IOutputLoadContext {
public:
    virtual ~IOutputLoadContext() = default;
    // 1 asks the load to stop (written by the window).
    virtual bool IsCancelled() const = 0;
    // Kind 1: range and start flag; kind 2: position.
    virtual void UpdateLoadProgress(int kind, int value, int flag) = 0;
    virtual void FinishProgress(int pos) = 0;  // sets, redraws and hides the bar, frees its buffer
    virtual void ShowLoadProgress(int result) = 0;
    virtual void UpdateLoadButtonText() = 0;
    virtual void EnableModuleControls(int enable) = 0;
    virtual void UpdateOutputButton() = 0;
    virtual void ClearLoadingFlag() = 0;
    // The page's unit settings object (CDlgCommonMenu::GetUnitSettings); may be none.
    virtual CSettingParam* UnitSettings() = 0;
};

// A PC data file that feeds output waveforms (CDataFileEx with its settings from the header).
class IOutputDataFile {
public:
    virtual ~IOutputDataFile() = default;
    // The file's settings object: its data order gives the column kinds, numbers and widths.
    virtual const CSettingParam* Settings() const = 0;
    virtual int RecordSize() const = 0;
    virtual int64_t RecordCount() const = 0;
    // count records from first into buffer (count x RecordSize bytes); false on a read error.
    virtual bool Read(int64_t first, int64_t count, uint8_t* buffer) = 0;
};

// Signal generators of the settings pages (CDcWaveEx ... CPulseWaveEx) and data files.
class IOutputSources {
public:
    virtual ~IOutputSources() = default;
    // Opens a data file for reading with its header's settings; none on failure.
    virtual std::unique_ptr<IOutputDataFile> OpenDataFile(const std::wstring& path) = 0;
    // A signal generator for an output channel's waveform (3 DC .. 7 pulse) at the output sampling
    // index; none for other waveforms.
    virtual std::unique_ptr<ISignalGenerator> MakeGenerator(const stOutputCh& channel, int samplingIndex) = 0;
};

namespace kx {

// The UI text of the wait window while a logger starts or stops (ISlaveView::ShowWaitMessage):
// "Please wait..." (205 is the wireless logger's name on the connect button).
inline constexpr int kTextLoggerWait = 2080;

// The process-wide program around the command layers (set once at start-up; none in tests unless set).
struct SlaveCommandHost {
    ISlaveView* view = nullptr;
    IOutputSources* outputSources = nullptr;
};
void SetSlaveCommandHost(const SlaveCommandHost& host);
SlaveCommandHost GetSlaveCommandHost();

}  // namespace kx
