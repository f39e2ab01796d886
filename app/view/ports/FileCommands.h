#pragma once
// The view's file commands: replay of recorded files (CReview over the master table and the tab
// bars), the analysis-result CSV export (CCsvExportCtrl over the tabs and the temporary-file
// controllers), the data-file dialogs, the folders, the demonstration file and the workspace
// archive. Dialogs and the shell are reached through kx::IFileWindows (FileWindows.h).
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/convert/ConvertJobs.h"
#include "datafiles/export/AnalysisExport.h"
#include "datafiles/loggerfiles/FileMenu.h"
#include "datafiles/replay/Review.h"
#include "devicelink/dispatch/DispatchServices.h"

class CTessaviewView;
class CTabEx;
class CMasterTable;
class CSlaveTable;

namespace kx {

class ISlaveCommandLayer;
class CCameraSnapshotList;
struct FftPeakExportSnapshot;

// The unit table and the view as the replay sees them.
class CReviewHostPort : public IReviewHost {
public:
    explicit CReviewHostPort(CTessaviewView& view) : m_view(view) {}

    bool BrowseFile(std::wstring& path, int32_t flags) override;
    bool BrowseFiles(std::vector<std::wstring>& paths, int32_t flags) override;
    bool BrowseLoggerFile(int32_t unitSlot, std::wstring& loggerPath) override;
    // The logger drive browser in another form (IFileWindows::RunFileMenuDialog's variants).
    bool BrowseLoggerFileAs(int32_t unitSlot, int variant, std::wstring& loggerPath);
    void ShowMessage(int32_t textId, const std::wstring& extra) override;
    bool FileExists(const std::wstring& path) override;
    std::wstring ResolveDualSamplingList(const std::wstring& listPath) override;
    bool FindDeviceByName(const std::wstring& path, int32_t& kind, int32_t& key) override;
    int32_t FindFreeSlot() override;
    bool OpenFileSlot(int32_t slot, const std::wstring& path) override;
    bool OpenSlotTmpFile(int32_t slot, const std::wstring& path) override;
    bool HasUnitObject(int32_t slot) override;
    int64_t GetRecordLimit(int32_t slot) override;
    int32_t SetSlotStatus(int32_t slot, int32_t status) override;
    bool CloseSlotDataFile(int32_t slot) override;
    void ReleaseSlot(int32_t slot) override;
    bool OpenDualSamplingReview(int32_t slot, const std::wstring& listPath) override;
    // The background worker builds the compressed split files of a replayed file that has none.
    void QueueFileMove(int32_t slot, const std::wstring& path) override;
    int32_t OpenDeviceFileSlot(int32_t unitSlot, const std::wstring& loggerPath, int32_t mode,
                               int32_t option) override;
    int32_t BuildUnitButtons(int32_t slot) override;
    void RemoveDeviceEntry(int32_t slot) override;
    int32_t GetActiveWindow(bool add) override;
    int32_t AddTabReview(int32_t slot, int32_t window, int32_t displayKind) override;
    void AddRecentFile(const std::wstring& path) override;
    bool IsNotifySuppressed() override { return false; }
    void NotifyUnitOpened(int32_t buttonIndex) override;
    // The recording's camera pictures, kept for the unit (GetCameraSnapshots).
    bool LoadCameraImages(int32_t slot, const std::wstring& folder) override;
    void SaveSettingsFiles() override;
    CSettingParam* GetFileUnitSettings(int32_t slot) override;
    void StopUnitWork(int32_t slot) override;
    bool IsEntryTextEmpty(int32_t) override { return true; }
    void TakeOverSettings(int32_t slot, CSettingParam& settings) override;
    void RefreshAfterFileChange(int32_t slot) override;
    void RewriteIdentity(int32_t slot, const std::wstring& path) override;
    intptr_t NotifySlotStatus(int32_t slot) override;

private:
    CTessaviewView& m_view;
};

// The high-speed transfer of a unit's connection window, as the drive browser hands it files.
class CLoggerFastTransfer : public IFileMenuFastTransfer {
public:
    CLoggerFastTransfer(CTessaviewView& view, int slot);
    bool IsFastTransSupported() override;
    bool StartFastTransfer(const std::vector<stFastTransferFile>& files, const std::wstring& folder) override;

private:
    CTessaviewView& m_view;
    int m_slot;
};

// The active display window as the analysis export sees it.
class CCsvExportHostPort : public ICsvExportHost {
public:
    explicit CCsvExportHostPort(CTessaviewView& view) : m_view(view) {}

    bool AskSavePath(std::wstring& path) override;
    int32_t GetWaveKind() override;
    int32_t GetTabType() override;
    bool GetCursorTexts(stExportCursorTexts& texts) override;
    std::vector<stExportChannelRow> BuildChannelRows() override;
    // The selected FFT tab's engine settings and its cursors' frequencies, the unit's inputs.
    bool GetFftSettings(stExportFftSettings& settings, double& cursorA, double& cursorB) override;
    // The FFT drawing fills a capture of the active window's tab; its end comes as WM_APP+0x32.
    void RequestFftCapture() override;
    void AddRecentFile(const std::wstring& path) override;
    void ShowProgress(bool shown) override;
    void ShowMessage(int32_t textId) override;
    stSystemTime Now() override;

private:
    CTabEx* SelectedTab() const;
    CTessaviewView& m_view;
};

// What the view keeps for its file commands between messages: the analysis export that waits for
// the FFT drawing's capture, and the camera pictures that belong to each replayed unit.
class CFileCommandState;
void DeleteFileCommandState(CFileCommandState* state);
// The FFT drawing's capture as the export takes it, posted to the view with the export's end
// message (the receiver frees it).
void PostFftCapture(CTessaviewView& view, const FftPeakExportSnapshot& snapshot);
// The view's WM_APP+0x32: the waiting export writes its file with the capture, which is freed
// (without a waiting export only freed).
intptr_t FinishCsvExport(CTessaviewView& view, stFftCaptureBlock* block);
// Whether an analysis export waits for the FFT drawing's capture.
bool IsCsvExportPending(const CTessaviewView& view);
// The camera pictures of the recording a unit replays (null: none looked for).
const CCameraSnapshotList* GetCameraSnapshots(const CTessaviewView& view, int slot);
// The list object that draws a display window's camera pane (made on first use).
CCameraSnapshotList& CameraPaneList(CTessaviewView& view, int window);

// The records of a file in a logger's memory (a unit of connection kind 6) through the link of the
// logger that holds it; made on the UI thread, read on a conversion worker. A unit or logger
// closed meanwhile fails the read.
class CLoggerMemoryRecords : public IDeviceRecordSource {
public:
    CLoggerMemoryRecords(CMasterTable& table, int slot);
    bool ReadDeviceReview(int64_t first, int& count, std::vector<uint8_t>& bytes) override;
    void PauseFreerun() override;
    void ResumeFreerun() override;

private:
    ISlaveCommandLayer* Layer();
    CMasterTable& m_table;
    int m_slot;
    CSlaveTable* m_window = nullptr;
    CSlaveTable* m_source = nullptr;
    std::wstring m_sourceIdentity;
    int m_recordBytes = 0;
    int m_handle = -1;
    int m_paused = 0;
};

// The view as the dispatcher's host: a slot's connection window and the tabs, for the internal
// commands that open and read a file of a logger's memory into a unit of its own (347 to 349), the
// time divisions the queue hands back (338, 339), and the channel list's reads of the values at
// the cursors and of the statistics between them (350 to 353, on the logger's command thread; the
// list's windows are then asked to draw again).
class CDispatchHostPort : public IDispatchHost {
public:
    explicit CDispatchHostPort(CTessaviewView& view) : m_view(view) {}
    IDispatchConnection* ConnectionOfSlot(int slot) override;
    int DebugMode() const override { return 0; }
    int DebugLogOption() const override { return 0; }
    bool IsWindowReadBusy(int) const override { return false; }
    // A command thread hands a time division back: the view applies it on its own thread.
    void ApplySamplingToTmpFiles(int window, int axis, int step, int direction, int low, int high,
                                 int64_t column) override;
    bool FindTab(int window, int tab, int& selectedSlot) override;
    bool TabChannelEntry(int, int, int&) override { return false; }
    bool IsActiveCursorA(int) override { return true; }
    void PostLinkEvent(int slot, int index) override;
    int ReadCursorValues(int slot, int key, int aLow, int aHigh, int bLow, int bHigh) override;
    int ComputeCursorStatistics(int slot, int key, int aLow, int aHigh, int bLow, int bHigh,
                                int progress) override;

private:
    CTessaviewView& m_view;
};

// The background worker's view of a replay (called on its thread): the file the unit's main
// temporary-file controller plays, and the unit taking up the compressed split files the worker
// finished for it (then the screens are redrawn).
bool GetReplayedFileOf(CTessaviewView& view, int unit, std::wstring& path);
void TakeUpCompressedFilesOf(CTessaviewView& view, int unit, const std::wstring& path);
// Whether every compressed split file of a data file is there under its final name.
bool HasCompressedFiles(const std::wstring& path);

// The conversion job of a unit of connection kind 6: 1 ready (settings and records' source
// filled), 0 its file's header still on the way, -1 not such a unit.
int PollConvertUnit(CTessaviewView& view, int slot, stConvertUnit& unit);

// ---- the commands (UI thread); answers as the view's operations of the same names
// A data file for replay (empty path: the user picks it); 1 opened (or cancelled), -1 failed.
int ReviewDataFile(CTessaviewView& view, const std::wstring& path, int option, int flag);
// The replay tab of the active window shows another file of the same structure.
int ChangeReviewFile(CTessaviewView& view, const std::wstring& path, int window, int tab, int noConfirm);
// A logger's file opened into its own slot (its header in: run mode DEVICEREPLAY) shown in its
// replay tab, the file's first records read through the logger's link into the unit's display.
// 1 shown (or already), 0 not.
int OpenLoggerFileTab(CTessaviewView& view, int slot);
// The replay's change of a review slot's file (an empty path: the user picks it); its result.
int ReplaceReviewFileOfSlot(CTessaviewView& view, const std::wstring& path, int slot);
// The file the selected logger records into, opened for replay.
int ReviewRecordingFile(CTessaviewView& view);
// The demonstration with a file the user picks; false when cancelled or refused.
bool ChooseDemoFile(CTessaviewView& view);
// A file of the logger's drive (the drive browser on the logger of the slot, -1 the selected one)
// opened for replay from the logger.
int OpenLoggerDataFile(CTessaviewView& view, int flags, int slot);
// The file at loggerPath on the drive of the connected logger of slot opened for replay in a tab
// of its own (a unit of kind 6 through the logger's link); 1 when it opened.
int ReplayLoggerFile(CTessaviewView& view, int slot, const std::wstring& loggerPath);
// The conversion dialog (mode 1 the selected unit's file, 3 batch, 4 combine, 5 composite); mode 1
// with the opener's no-hand-over option (a finished conversion is not offered to the view) and
// automatic mode (the conversion after a recording).
int RunConvertDialogOf(CTessaviewView& view, int mode, bool noHandOver = false, bool autoMode = false);
// The conversion dialog's files to the view in a data block of its own (WM_APP+0x3D): job -1 the
// results it offers to open, 0 files it shows together. False when no block is free.
bool HandOverConvertedFiles(CTessaviewView& view, const std::vector<std::wstring>& files, int job);
int RunCsvConfigDialogOf(CTessaviewView& view);
// The analysis-result CSV export of the active window; 1 written (or pending), 0 not.
int RunCsvOutput(CTessaviewView& view);
// 0 the data folder, 1 the last used folder, 2 the folder of the selected logger's file.
int OpenFolderOf(CTessaviewView& view, int which);
int SaveWorkspace(CTessaviewView& view);
int LoadWorkspace(CTessaviewView& view);

// The archive path of a chosen workspace name: a final ".acnd" is cut off and put on again; the
// folder keeps its trailing backslash.
void SplitWorkspacePath(const std::wstring& chosen, std::wstring& folder, std::wstring& name);

}  // namespace kx
