// The shortcut actions over the view: each runs what the menu entry or button of the same name runs.
#include "app/view/ports/ShortcutHostPort.h"

#include "app/view/TessaviewView.h"
#include "connections/SlaveTable.h"
#include "menus/MenuHost.h"
#include "tabs/model/TabEx.h"

namespace kx {

int CShortcutHostPort::ToggleControlPanel() {
    return m_view.ToggleControlPanel();
}
int CShortcutHostPort::ResetConnectWait() {
    m_menus.ResetConnectWait();
    return 1;
}
int CShortcutHostPort::OpenLanConnectDialog() {
    return m_view.OpenLanConnectDialog();
}
int CShortcutHostPort::ShowInformation() {
    return m_view.ShowInformation();
}
int CShortcutHostPort::ReviewFile(const std::wstring& path, int option, int flag) {
    return m_view.ReviewFile(path, option, flag);
}

int CShortcutHostPort::GetActiveWindow() const {
    return m_view.GetActiveWindowIndex();
}
bool CShortcutHostPort::HasSelectedTab(int window) const {
    return m_view.GetTab(window, -1) != nullptr;
}
int CShortcutHostPort::GetTabRunMode(int window) const {
    return m_view.GetTabWaveKind(window, -1);
}
int CShortcutHostPort::GetTabKind(int window) const {
    const CTabEx* tab = m_view.GetTab(window, -1);
    return tab ? tab->GetTabType() : 0;
}
int CShortcutHostPort::GetMemberRunMode(int) const {
    const CSlaveTable* table = m_view.GetSlaveTable(-1);
    return table ? table->GetSlaveRunMode() : -1;
}
void CShortcutHostPort::RequestWindowRedraw(int value, int window) {
    m_view.RequestWindowRedraw(value, window);
}
int CShortcutHostPort::SetChannelDisplay(int window, int kind) {
    return m_view.SetChannelDisplay(window, kind);
}

int CShortcutHostPort::ZoomTimeOut(int area, int window) {
    return m_view.ZoomTimeOut(area, window);
}
int CShortcutHostPort::ZoomTimeIn(int area, int window) {
    return m_view.ZoomTimeIn(area, window);
}
int CShortcutHostPort::StepStretch(int window, int mode, int step) {
    return m_menus.StepStretch(window, mode, step);
}

int CShortcutHostPort::OpenSettingMenu(int page) {
    return m_view.OpenSettingMenu(page);
}
int CShortcutHostPort::OpenDeviceData(int flags, int slot) {
    return m_view.OpenDeviceData(flags, slot);
}
int CShortcutHostPort::OpenPrintDialog(int mode) {
    return m_view.OpenPrintDialog(mode);
}
int CShortcutHostPort::OpenDataSearch() {
    return m_view.OpenDataSearch();
}

int CShortcutHostPort::CallCursor(int cursor, int area) {
    return m_view.CallCursor(cursor, area);
}
bool CShortcutHostPort::IsTextInputActive() const {
    return m_view.m_pKeyInputText != nullptr;
}
int CShortcutHostPort::SyncCursors(int flag) {
    return m_menus.SyncCursors(flag);
}

int CShortcutHostPort::JumpToEvent(int direction) {
    return m_view.JumpToEvent(direction);
}
int CShortcutHostPort::GetTabCount(int window) const {
    return m_view.GetTabCount(window);
}
int CShortcutHostPort::GetSelectedTabIndex(int window) const {
    return m_view.GetSelectedTabIndex(window);
}

}  // namespace kx
