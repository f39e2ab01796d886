// The data-file dialogs as the program runs them: the conversion dialog (CDlgConvert, its jobs
// reporting from their workers through posted messages), the CSV output settings page
// (CDlgCsvConfig) and the logger drive browser (CDlgFileMenu and its variants), each over its
// template of DataFileDialogs.rc. Modal, on the user-interface thread.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "datafiles/convert/ConvertJobs.h"

struct AppSettingsRecord;
class CSlaveCommand;

namespace kx {

class IFileMenuFastTransfer;

// Mode 1 opened for a unit: its jobs, the target's file name, the cursors' records (Area
// BETWEEN), the automatic mode, and what is asked (timer) while a unit's job waits: 0 still
// waiting, 1 ready (unit filled), -1 failed.
struct ConvertDialogUnits {
    std::vector<stConvertUnit> units;
    std::wstring targetName;
    int64_t cursorA = -1, cursorB = -1;
    bool autoMode = false;
    std::function<int(int row, stConvertUnit& unit)> poll;
};

// What every conversion dialog starts with beyond its mode: the opener's no-hand-over option.
struct ConvertDialogOptions {
    bool noHandOver = false;
};

// What the dialogs ask of the program: texts, boxes, the shell's file dialogs, the recent files.
struct DataFileDialogServices {
    std::function<std::wstring(int textId)> text;
    // An OK box (or OK/Cancel when question is set); true for OK.
    std::function<bool(const std::wstring& text, bool question)> message;
    std::function<bool(std::vector<std::wstring>& paths)> browseFiles;
    std::function<bool(std::wstring& folder)> browseFolder;
    // The save dialog (proposed path in path, default extension, "Name|*.ext|" filter).
    std::function<bool(std::wstring& path, const std::wstring& extension, const std::wstring& filter)>
        browseSave;
    // The conversion's results (job -1) or the files to show together (job 0) to the main view.
    std::function<void(const std::vector<std::wstring>& files, int job)> handOver;
    // Tabs the main view can still open; whether a file is shown as a file unit in a tab.
    std::function<int()> freeTabPlaces;
    std::function<bool(const std::wstring& path)> isFileShown;
    std::function<void(const std::wstring& path)> addRecentFile;
    // The one-line entry of a name (caption text); false when cancelled.
    std::function<bool(const std::wstring& caption, std::wstring& name)> promptName;
};

// mode 1, 3, 4, 5 (CDlgConvert); files listed at the start. IDCANCEL when closed, -1 when the
// window could not be made. A running job is cancelled and waited for when the dialog closes.
INT_PTR RunConvertDialog(HWND owner, const DataFileDialogServices& services, int mode,
                         const std::wstring& folder, int sourceSamplingIndex,
                         const std::vector<std::wstring>& files, const ConvertDialogUnits* units = nullptr,
                         const ConvertDialogOptions& options = {});
INT_PTR RunCsvConfigDialog(HWND owner, const DataFileDialogServices& services, AppSettingsRecord* record);
// variant 1 save, 2 load, 3 data-file load, 4 TEDS file save (".CSV"), 5 TEDS file load; IDOK with
// the chosen logger path in result. The save form takes a folder only (folderOnly 1) or a folder
// and a file name of the file kind (1 QZV, 2 CSV); -1 keeps the browser's own. fast: the unit's
// high-speed transfer (none: copies through the command layer).
INT_PTR RunFileMenuDialog(HWND owner, const DataFileDialogServices& services, CSlaveCommand* unit,
                          int variant, std::wstring& result, int folderOnly = -1, int fileKind = -1,
                          IFileMenuFastTransfer* fast = nullptr);

}  // namespace kx
