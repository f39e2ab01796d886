#pragma once
// The Windows side of the view's file commands: the shell's file dialogs and folder windows, the
// archiver, and the data-file dialogs' windows (conversion, CSV output settings, the logger drive
// browser). The view's file commands (FileCommands.h) reach them only here; the program installs
// its Win32 form (app/win/ProgramFileWindows.h) before its view exists.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datafiles/convert/ConvertJobs.h"

struct AppSettingsRecord;
class CSlaveCommand;

namespace kx {

class IFileMenuFastTransfer;

// What the conversion dialog starts with.
struct ConvertDialogRequest {
    int32_t mode = 3;     // 1 the unit's files, 3 batch to CSV, 4 combine, 5 composite, 6 device memory
    std::wstring folder;  // the target folder shown first
    int32_t sourceSamplingIndex = 0;  // the sampling index the Shrink choices start from (0 none)
    std::vector<std::wstring> files;  // listed at the start (mode 1)
    // Mode 1 for a unit: its jobs (its file on the PC or in its logger's memory), the target's
    // file name, and the cursors' records for the Area choice BETWEEN.
    std::vector<stConvertUnit> units;
    std::wstring targetName;
    int64_t cursorA = -1, cursorB = -1;
    bool autoMode = false;
    // Asked (UI thread) while a unit's job waits: 0 still waiting, 1 ready (unit filled), -1 failed.
    std::function<int(int row, stConvertUnit& unit)> pollUnit;
    // The opener's no-hand-over option: a finished conversion is not offered to the view.
    bool noHandOver = false;
    // The view's side (UI thread): the results (job -1) or the files to show together (job 0), the
    // tabs it can still open, whether a file is shown in a tab.
    std::function<void(const std::vector<std::wstring>& files, int job)> handOver;
    std::function<int()> freeTabPlaces;
    std::function<bool(const std::wstring& path)> isFileShown;
};

class IFileWindows {
public:
    virtual ~IFileWindows() = default;
    // The open dialog; filter in the "Name|*.ext|" form. False when cancelled.
    virtual bool BrowseOpen(std::wstring& path, const std::wstring& filter) = 0;
    virtual bool BrowseOpenMany(std::vector<std::wstring>& paths, const std::wstring& filter) = 0;
    // The save dialog with the proposed name in path and the overwrite prompt; false when cancelled.
    virtual bool BrowseSave(std::wstring& path, const std::wstring& extension,
                            const std::wstring& filter) = 0;
    virtual bool BrowseFolder(std::wstring& folder) = 0;
    // The folder in the shell's file browser (verb "open", shown normally).
    virtual bool ShowFolder(const std::wstring& folder) = 0;
    // The folder the system's file dialog shows first (empty when it has none).
    virtual std::wstring LastUsedFolder() = 0;
    // The archiver's command line (Part of the workspace); true on success.
    virtual bool RunArchiver(const std::wstring& command) = 0;
    // Adds the condition files of settingsFolder to folder\name.extension (ZIP, stored).
    virtual bool AddToArchive(const std::wstring& settingsFolder, const std::wstring& folder,
                              const std::wstring& name, const std::wstring& extension) = 0;
    // The conversion dialog, modal; its result (IDOK 1, IDCANCEL 2, -1 not shown).
    virtual int RunConvertDialog(const ConvertDialogRequest& request) = 0;
    // The CSV output settings page, modal; its changes take effect at each click.
    virtual int RunCsvConfigDialog(AppSettingsRecord* record) = 0;
    // The logger drive browser on the unit's command layer: variant 1 save, 2 load, 3 data file
    // load (the logger's recorded files), 4 a TEDS file saved (its typed name given ".CSV"), 5 a
    // TEDS file loaded. On OK (1) result holds the chosen logger path.
    // fast: the unit's high-speed transfer (none: the browser copies through the command layer).
    virtual int RunFileMenuDialog(CSlaveCommand* unit, int variant, std::wstring& result,
                                  IFileMenuFastTransfer* fast) = 0;
    // The save form for a recording destination: a folder only (folderOnly 1) or a folder and a
    // file name of the file kind (1 QZV, 2 CSV).
    virtual int RunFileMenuSaveDialog(CSlaveCommand* unit, int folderOnly, int fileKind,
                                      std::wstring& result) {
        (void)folderOnly;
        (void)fileKind;
        return RunFileMenuDialog(unit, 1, result, nullptr);
    }
    // The small window with a text (no bar, no cancel) shown while a long command runs, over the
    // view; hidden again with false.
    virtual void ShowProgress(bool shown, const std::wstring& text) {
        (void)shown;
        (void)text;
    }
};

// The installed windows; with none installed a file command stops the program. Set answers the
// windows it replaced.
IFileWindows* SetFileWindows(IFileWindows* windows);
IFileWindows& GetFileWindows();

}  // namespace kx
