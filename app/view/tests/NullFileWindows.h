#pragma once
// File windows for tests whose view never opens a dialog it is asked to watch: every dialog is
// cancelled and nothing is shown. Never linked into a program.
#include "app/view/ports/FileWindows.h"

namespace kx {

class CNullFileWindows : public IFileWindows {
public:
    bool BrowseOpen(std::wstring&, const std::wstring&) override { return false; }
    bool BrowseOpenMany(std::vector<std::wstring>&, const std::wstring&) override { return false; }
    bool BrowseSave(std::wstring&, const std::wstring&, const std::wstring&) override { return false; }
    bool BrowseFolder(std::wstring&) override { return false; }
    bool ShowFolder(const std::wstring&) override { return false; }
    std::wstring LastUsedFolder() override { return {}; }
    bool RunArchiver(const std::wstring&) override { return false; }
    bool AddToArchive(const std::wstring&, const std::wstring&, const std::wstring&,
                      const std::wstring&) override {
        return false;
    }
    int RunConvertDialog(const ConvertDialogRequest&) override { return -1; }
    int RunCsvConfigDialog(AppSettingsRecord*) override { return -1; }
    int RunFileMenuDialog(CSlaveCommand*, int, std::wstring&, IFileMenuFastTransfer*) override { return 2; }
};

// For the life of a test program: cancelled dialogs unless a test installs windows of its own.
class CNullFileWindowsScope {
public:
    CNullFileWindowsScope() : m_previous(SetFileWindows(&m_windows)) {
        if (m_previous) SetFileWindows(m_previous);
    }
    ~CNullFileWindowsScope() {
        IFileWindows* current = SetFileWindows(nullptr);
        if (current != &m_windows) SetFileWindows(current);
    }
    CNullFileWindowsScope(const CNullFileWindowsScope&) = delete;
    CNullFileWindowsScope& operator=(const CNullFileWindowsScope&) = delete;

private:
    CNullFileWindows m_windows;
    IFileWindows* m_previous;
};

}  // namespace kx
