#pragma once
// The view's file commands as one object the view owns: replay of recorded files and of files in a
// logger's memory, the conversion and CSV dialogs, the analysis-result export, the folders and the
// workspace archive, with what they keep between messages (the export waiting for the FFT
// drawing's capture, the replayed units' camera pictures, whether the conversion dialog is open).
// The commands' bodies are in ports/FileCommands.cpp, the kept state in ViewFileCommands.cpp.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connections/ConnectionTypes.h"

class CCsvExportCtrl;
class CTessaviewView;

namespace kx {

class CCameraSnapshotList;
class CCsvExportHostPort;
struct FftPeakExportSnapshot;
struct stConvertUnit;
struct stFftCaptureBlock;

class CViewFileCommands {
public:
    explicit CViewFileCommands(CTessaviewView& view);
    ~CViewFileCommands();
    CViewFileCommands(const CViewFileCommands&) = delete;
    CViewFileCommands& operator=(const CViewFileCommands&) = delete;

    // ---- the commands (UI thread)
    // A data file for replay (empty path: the user picks it); 1 opened (or cancelled), -1 failed.
    int ReviewDataFile(const std::wstring& path, int option, int flag);
    // The replay tab of the active window shows another file of the same structure.
    int ChangeReviewFile(const std::wstring& path, int window, int tab, int noConfirm);
    // A logger's file opened into its own slot (its header in: run mode DEVICEREPLAY) shown in its
    // replay tab, the file's first records read through the logger's link into the unit's display.
    // 1 shown (or already), 0 not.
    int OpenLoggerFileTab(int slot);
    // The replay's change of a review slot's file (an empty path: the user picks it); its result.
    int ReplaceReviewFileOfSlot(const std::wstring& path, int slot);
    // The file the selected logger records into, opened for replay.
    int ReviewRecordingFile();
    // The demonstration with a file the user picks; false when cancelled or refused.
    bool ChooseDemoFile();
    // A file of the logger's drive (the drive browser on the logger of the slot, -1 the selected
    // one) opened for replay from the logger.
    int OpenLoggerDataFile(int flags, int slot);
    // The file at loggerPath on the drive of the connected logger of slot opened for replay in a
    // tab of its own (a unit of kind 6 through the logger's link); 1 when it opened.
    int ReplayLoggerFile(int slot, const std::wstring& loggerPath);
    // The conversion dialog (mode 1 the selected unit's file, 3 batch, 4 combine, 5 composite);
    // mode 1 with the opener's no-hand-over option (a finished conversion is not offered to the
    // view) and automatic mode (the conversion after a recording).
    int RunConvertDialog(int mode, bool noHandOver = false, bool autoMode = false);
    // Whether the conversion dialog is open (the view's request thread holds its requests
    // meanwhile; any thread).
    bool IsConvertDialogOpen() const { return m_convertDialogOpen.load(); }
    // The conversion dialog's files to the view in a data block of its own (WM_APP+0x3D): job -1
    // the results it offers to open, 0 files it shows together. False when no block is free.
    bool HandOverConvertedFiles(const std::vector<std::wstring>& files, int job);
    int RunCsvConfigDialog();
    // The analysis-result CSV export of the active window; 1 written (or pending), 0 not.
    int RunCsvOutput();
    // 0 the data folder, 1 the last used folder, 2 the folder of the selected logger's file.
    int OpenFolder(int which);
    int SaveWorkspace();
    int LoadWorkspace();

    // ---- the analysis export's FFT capture
    // The export asks the FFT drawing of the active window for a capture; it comes back as
    // WM_APP+0x32 (PostFftCapture, then FinishCsvExport).
    void RequestFftCapture();
    // The FFT drawing's capture as the export takes it, posted to the view with the export's end
    // message (the receiver frees it); nothing when no export asked for one.
    void PostFftCapture(const FftPeakExportSnapshot& snapshot);
    // The view's WM_APP+0x32: the waiting export writes its file with the capture, which is freed
    // (without a waiting export only freed).
    intptr_t FinishCsvExport(stFftCaptureBlock* block);
    // Whether an analysis export waits for the FFT drawing's capture.
    bool IsCsvExportPending() const { return m_pendingExport != nullptr; }
    // Whether the capture's end message is still awaited (the shutdown waits for it).
    bool IsFftCaptureAwaited() const { return m_captureEndMessage.load() != 0; }
    // No capture awaited any more (a new screen).
    void EndFftCapture() { m_captureEndMessage = 0; }

    // ---- the camera pictures
    // The camera pictures of the recording a unit replays (null: none looked for).
    const CCameraSnapshotList* GetCameraSnapshots(int slot) const;
    // The replay found the pictures of the slot's recording (its file's path).
    void KeepCameraSnapshots(int slot, const std::wstring& file, std::unique_ptr<CCameraSnapshotList> list);
    // The list object that draws a display window's camera pane (made on first use).
    CCameraSnapshotList& CameraPaneList(int window);

    // ---- the background worker's view of a replay (its thread)
    // The file the unit's main temporary-file controller plays.
    bool GetReplayedFile(int unit, std::wstring& path) const;
    // The unit takes up the compressed split files the worker finished for it (then the screens
    // are redrawn).
    void TakeUpCompressedFiles(int unit, const std::wstring& path);
    // The conversion job of a unit of connection kind 6: 1 ready (settings and records' source
    // filled), 0 its file's header still on the way, -1 not such a unit.
    int PollConvertUnit(int slot, stConvertUnit& unit) const;

private:
    CTessaviewView& m_view;
    std::atomic<bool> m_convertDialogOpen{false};
    // The FFT export between its command and the capture (the host lives as long as the export).
    std::unique_ptr<CCsvExportHostPort> m_exportHost;
    std::unique_ptr<CCsvExportCtrl> m_pendingExport;
    std::atomic<int> m_captureEndMessage{0};
    // The camera pictures of each replayed unit's recording, with the slot's file they belong to.
    struct Cameras {
        std::wstring file;
        std::unique_ptr<CCameraSnapshotList> list;
    };
    std::array<Cameras, kSlotCount> m_cameras;
    // What each display window's camera pane last drew (its picture surface, the no-picture mark).
    std::array<std::unique_ptr<CCameraSnapshotList>, 4> m_panes;
};

}  // namespace kx
