// The view's file windows in the program: the shell's file dialogs and folder windows, the
// archiver "7-zip32.dll", and the data-file dialogs over their templates, owned by the window that
// is active when a command runs (else the program's window); the file dialogs open centred on it.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>

#include "app/view/ports/FileWindows.h"

namespace kx {

class CDlgProgressBar;

class CProgramFileWindows : public IFileWindows {
public:
    bool BrowseOpen(std::wstring& path, const std::wstring& filter) override;
    bool BrowseOpenMany(std::vector<std::wstring>& paths, const std::wstring& filter) override;
    bool BrowseSave(std::wstring& path, const std::wstring& extension, const std::wstring& filter) override;
    bool BrowseFolder(std::wstring& folder) override;
    bool ShowFolder(const std::wstring& folder) override;
    std::wstring LastUsedFolder() override;
    bool RunArchiver(const std::wstring& command) override;
    bool AddToArchive(const std::wstring& settingsFolder, const std::wstring& folder,
                      const std::wstring& name, const std::wstring& extension) override;
    int RunConvertDialog(const ConvertDialogRequest& request) override;
    int RunCsvConfigDialog(AppSettingsRecord* record) override;
    int RunFileMenuDialog(CSlaveCommand* unit, int variant, std::wstring& result,
                          IFileMenuFastTransfer* fast) override;
    int RunFileMenuSaveDialog(CSlaveCommand* unit, int folderOnly, int fileKind,
                              std::wstring& result) override;
    void ShowProgress(bool shown, const std::wstring& text) override;

    // programWindow: the program's window (asked for at each dialog: it comes after these windows).
    explicit CProgramFileWindows(std::function<HWND()> programWindow = nullptr);
    ~CProgramFileWindows() override;
    CProgramFileWindows(const CProgramFileWindows&) = delete;
    CProgramFileWindows& operator=(const CProgramFileWindows&) = delete;

private:
    std::unique_ptr<CDlgProgressBar> m_progress;  // shown while a command runs
};

}  // namespace kx
