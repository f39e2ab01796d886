#pragma once
// The ports of the view's file commands (kx::CViewFileCommands, app/view/ViewFileCommands.h): the
// replay's host (CReview over the master table and the tab bars), the analysis-result CSV export's
// host (CCsvExportCtrl over the tabs and the temporary-file controllers), the dispatcher's host and
// the records of a file in a logger's memory. Dialogs and the shell are reached through
// kx::IFileWindows (FileWindows.h).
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
    // The connection sequence that runs restores what it opens itself.
    bool IsNotifySuppressed() override;
    void NotifyUnitOpened(int32_t buttonIndex, int32_t slot) override;
    // The recording's camera pictures, kept for the unit (GetCameraSnapshots).
    bool LoadCameraImages(int32_t slot, const std::wstring& folder) override;
    void SaveSettingsFiles() override;
    CSettingParam* GetFileUnitSettings(int32_t slot) override;
    void StopUnitWork(int32_t slot) override;
    // The pair text of the slot's tab-manager entry (a paired file's path is not a recent file).
    bool IsEntryTextEmpty(int32_t slot) override;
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
    // The settings' "DebugMode" words, through the copy the worker threads read.
    int DebugMode() const override;
    int DebugLogOption() const override;
    // The window draws its recorded screens from the temporary files (CViewRedraws).
    bool IsWindowReadBusy(int window) const override;
    // A command thread hands a time division back: the view applies it on its own thread.
    void ApplySamplingToTmpFiles(int window, int axis, int step, int direction, int low, int high,
                                 int64_t column) override;
    bool FindTab(int window, int tab, int& selectedSlot) override;
    // The column of the channel of the window's selected tab in the unit's statistics (-1 none).
    bool TabChannelEntry(int window, int channel, int& entry) override;
    bool IsActiveCursorA(int window) override;
    void PostLinkEvent(int slot, int index) override;
    int ReadCursorValues(int slot, int key, int aLow, int aHigh, int bLow, int bHigh) override;
    int ComputeCursorStatistics(int slot, int key, int aLow, int aHigh, int bLow, int bHigh,
                                int progress) override;

private:
    CTessaviewView& m_view;
};

// Whether every split file of a data file is there under its final name: beside it, or compressed
// into the Comp folder.
bool HasCompressedFiles(const std::wstring& path);

// The archive path of a chosen workspace name: a final ".acnd" is cut off and put on again; the
// folder keeps its trailing backslash.
void SplitWorkspacePath(const std::wstring& chosen, std::wstring& folder, std::wstring& name);

}  // namespace kx
