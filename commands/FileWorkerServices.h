// What the file workers of the logger-file browser need of the browser. The workers never touch a
// window themselves: the browser implements this (posting to its own window where it must).
#pragma once

#include <string>
#include <vector>

class IProgressBar;
class IRateLabel;
struct stFileListEntry;

class IFileBrowser {
public:
    virtual ~IFileBrowser() = default;
    // Start and end of a worker: controls disabled, bar at 0 and shown with the cancel button; and back.
    virtual void BeginWork() = 0;
    virtual void EndWork() = 0;
    virtual IProgressBar* ProgressBar() = 0;
    virtual IRateLabel* StatusText() = 0;
    // A message box with a UI text (and an extra line), OK only.
    virtual void ShowMessage(int textId, const std::wstring& extra) = 0;
    // The delete question (UI text 1191): true for OK.
    virtual bool ConfirmDelete() = 0;
    // Tree of the logger's drives.
    virtual void MarkNotExpanded(const stFileListEntry* node) = 0;
    virtual void SelectNextAndRefresh(const stFileListEntry* node) = 0;
    // The recent-file list of the application settings, and the owner view's settings reload.
    virtual void AddRecentFile(const std::wstring& path) = 0;
    virtual void NotifySettingsLoaded() = 0;
};

// The job a worker works on, set by the browser before it starts one.
struct stFileJob {
    std::vector<std::wstring> copyList;  // logger paths
    std::wstring pcTarget;               // a folder, or a file path with a data-file extension
    std::wstring loggerPath;             // the file to load
    const stFileListEntry* node = nullptr;
    IFileBrowser* browser = nullptr;
};
