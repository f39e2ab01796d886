// The module list dialog's window (template 191): the report list of the rows CDlgAmpViewer fills,
// sorted by a column click, the colour column painted in the channel's colour, the CSV export and
// module buttons, and the page selector. Everything it shows and does comes from CDlgAmpViewer;
// this class only moves it in and out of the controls. User-interface thread only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/win/Dialog.h"
#include "tabs/statuspanels/AmpViewer.h"

class CDataEx;

namespace kx {

class CDlgAmpViewerWindow : public CDialogObject, public IAmpViewerWindow {
public:
    // owner: the main view's window (the module page request goes there).
    CDlgAmpViewerWindow(HWND owner, CDataEx* hub);

    // IAmpViewerWindow
    int RunModal(CDlgAmpViewer& dialog) override;
    bool AskSavePath(const std::wstring& proposed, std::wstring& path) override;
    void ShowMessageBox(const std::wstring& text, const std::wstring& caption) override;
    void OpenModulePage(int unit) override;
    bool GetOpenSettingsPage(int& pageCode) override;
    void OpenSettingMenu(int command) override;
    int GetCsvSeparator() const override;

    // The page the view shows in its settings-page window (-1 none) and the menu it opens.
    void SetOpenSettingsPage(int pageCode) { m_openPage = pageCode; }
    std::vector<int> TakeOpenedMenus() { return std::move(m_menus); }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int notifyCode) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

private:
    void FillListControl();
    std::wstring Text(int id) const;

    HWND m_owner;
    CDataEx* m_hub;
    CDlgAmpViewer* m_dialog = nullptr;
    int m_openPage = -1;
    std::vector<int> m_menus;
    SIZE m_minimum{0, 0};
};

}  // namespace kx
