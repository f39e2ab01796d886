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
    int SelectTabMember(int window, int index) override;

    // The control panel's pages and buttons.
    int GetPanelPageId() const override;
    bool IsDebugPageEnabled() const override;
    bool SelectPanelPage(int pageId) override;
    bool IsPanelBusy() const override;
    int ClickPanelButton(int button) override;

    // The tab's stored values and screens.
    int GetStoredValue(int window, int k) const override;
    void SetStoredValue(int window, int k, int value) override;
    void RequestTabScreensRedraw(int window) override;

    // The time axis of the wave window (axis 0).
    double PositionToTime(int window) const override;
    double SampleIndexToTime(int window, int samples) const override;
    double GetScrollPosition(int window) const override;
    int SetScrollPosition(int area, double time, int window, int tab, int follow) override;
    int SetTimeDivAll(int mode, int window) override;

    // Spans, the window's scroll knob, the X-Y stretch lines, the FFT cursors.
    int StepSpanZoom(int flag) override;
    int StepSpanMove(int flag) override;
    int StepLinesX(int flag) override;
    int StepLinesY(int flag) override;
    CButtonEx* GetWindowButtonSet(int window) const override;
    CButtonEx* GetViewRecordButtonSet(int window) const override;
    int GetFftDisplayMode(int window) const override;
    int MoveFftCursorPoint(int window, int delta) override;
    int ToggleFftCursorKind(int window) override;

    // The channel list.
    int SelectPrevChannel(int window) override;
    int SelectNextChannel(int window) override;
    int UpdateWindowList(int window) override;
    int ChMainCopy(int window, int tab, int target, int channelFlag, int force) override;

    // The window's cursors ("A" is cursor 1, "B" cursor 0).
    std::wstring GetActiveCursor(int window) const override;
    void SetActiveCursor(int window, const std::wstring& name) override;
    int GetCursorIndex(int flag, int window) override;
    int SyncScreenToCursor(int window) override;
    int64_t GetCursorPosition(int cursor, int window) const override;
    int SetCursorPosition(int64_t position, int cursor, int window, int follow) override;

    // The scripted operation timer of the debug settings.
    bool IsDebugSettingOn() const override;
    bool IsKeyTimerRunning() const override;
    int StartKeyTimer() override;
    int StopKeyTimer() override;

private:
    CTessaviewView& m_view;
    IMenuHost& m_menus;
};

}  // namespace kx
