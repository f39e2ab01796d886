#pragma once
// The main view as the keyboard shortcuts see it (kx::IShortcutHost): every action of the shortcut
// file runs the view's own operation, the same one its menu entry or button runs.
#include <cstdint>
#include <string>

#include "uikit/ShortcutKeyTable.h"

class CTessaviewView;

namespace kx {

class IMenuHost;

class CShortcutHostPort : public IShortcutHost {
public:
    CShortcutHostPort(CTessaviewView& view, IMenuHost& menus) : m_view(view), m_menus(menus) {}

    int ToggleControlPanel() override;
    int ResetConnectWait() override;
    int OpenLanConnectDialog() override;
    int ShowInformation() override;
    int ReviewFile(const std::wstring& path, int option, int flag) override;

    int GetActiveWindow() const override;
    bool HasSelectedTab(int window) const override;
    int GetTabRunMode(int window) const override;
    int GetTabKind(int window) const override;
    int GetMemberRunMode(int window) const override;
    void RequestWindowRedraw(int value, int window) override;
    int SetChannelDisplay(int window, int kind) override;

    int ZoomTimeOut(int area, int window) override;
    int ZoomTimeIn(int area, int window) override;
    int StepStretch(int window, int mode, int step) override;

    int OpenSettingMenu(int page) override;
    int OpenDeviceData(int flags, int slot) override;
    int OpenPrintDialog(int mode) override;
    int OpenDataSearch() override;

    int CallCursor(int cursor, int area) override;
    bool IsTextInputActive() const override;
    int SyncCursors(int flag) override;

    int JumpToEvent(int direction) override;
    int GetTabCount(int window) const override;
    int GetSelectedTabIndex(int window) const override;

private:
    CTessaviewView& m_view;
    IMenuHost& m_menus;
};

}  // namespace kx
