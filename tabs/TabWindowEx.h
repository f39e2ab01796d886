// The tab bars of the four display windows: CTabWindowEx holds one window's tabs (at most 34, one of
// them current), CTabWindowCtrlEx the four bars, the active and the maximised window and the layout
// position of each window. Portable: the view is reached through kx::ITabWindowHost.
//
// Threads: the user-interface thread; the view pauses its drawing thread around changes. Other
// threads reach tabs only through CountTabsWhere and VisitTab.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "uikit/Graphics.h"

class CMasterTable;
class CTabWindowCtrlEx;

namespace kx {

inline constexpr int kTabSlots = 34;
// The message box of a refused tab (the tab limit).
inline constexpr int kTabLimitTextId = 1145;

// Layout positions of a display window.
inline constexpr int kPositionHidden = 0;
inline constexpr int kPositionWhole = 1;
inline constexpr int kPositionLeft = 2;
inline constexpr int kPositionRight = 3;
inline constexpr int kPositionTop = 4;
inline constexpr int kPositionBottom = 5;
inline constexpr int kPositionTopLeft = 6;
inline constexpr int kPositionTopRight = 7;
inline constexpr int kPositionBottomLeft = 8;
inline constexpr int kPositionBottomRight = 9;

// What the tab bars need of the main view. Pure: a forgotten override must not compile.
class ITabWindowHost {
public:
    virtual ~ITabWindowHost() = default;
    // What each new tab reaches the view through.
    virtual ITabHost* GetTabHost() = 0;
    // The hub's copy of the setting "MaxTab".
    virtual int GetMaxTab() const = 0;
    // The view moves a tab or restores the start-up workspace: the last four places are free.
    virtual bool IsTabMoveFlagSet() const = 0;
    // The view holds an open settings page (new tabs are then not selected).
    virtual bool HasOpenSettingsPage() const = 0;
    virtual void ShowMessageBox(int textId) = 0;
    // The scale strip of a window (-1: all four) draws again.
    virtual void RequestScaleRedraw(int window) = 0;
    virtual void RequestWindowRedraw(int window) = 0;
    // Re-lays out the view (SetDisplayMode (0, 1)).
    virtual void SetDisplayMode() = 0;
    // The tab bar of a window draws again.
    virtual void RaiseTabBarRedraw(int window) = 0;
    // A tab became current in a window: X-Y pair selectors, the control panel, the current cursor,
    // the tab-bar control (steps 3 to 6 of the selection).
    virtual void OnTabSelected(int window, CTabEx& tab, bool changed) = 0;
    // Screen rectangle of a window's drawing area; false without a window record.
    virtual bool GetWindowArea(int window, RectI& area) const = 0;
    // The view has set the window up (it has its drawers).
    virtual bool IsWindowSetUp(int window) const = 0;
    virtual void CloseWindowDrawers(int window) = 0;
    virtual void UpdateTabStatus(int window) = 0;
    // The view's delete of a tab (its confirmations, pauses and the tab's entry).
    virtual void DeleteTabEntry(int window, int tab) = 0;
    // The slots a view data block lists (the member list of a combined file tab); the block is freed.
    virtual std::vector<int> TakeMemberSlots(int block) = 0;
    virtual void RaiseViewRedraw() = 0;
};

}  // namespace kx

class CTabWindowEx {
public:
    CTabWindowEx() = default;
    virtual ~CTabWindowEx();
    CTabWindowEx(const CTabWindowEx&) = delete;
    CTabWindowEx& operator=(const CTabWindowEx&) = delete;

    void Bind(CTabWindowCtrlEx* control, int window, CTabDeviceManager* manager, CMasterTable* masterTable,
              kx::ITabWindowHost* host);
    // New tab of the type; its index or -1 (refused silently at the tab limit).
    int AddTab(int type);
    int RemoveTab(int index);
    int SelectTab(int index);
    int EnsureCurrentTab();
    CTabEx* GetTab(int index) const;
    int IsShown() const;
    int FindTabOfDevice(int slot, int liveOnly) const;
    // The tabs the test picks, under the bar's lock: a walk off the UI thread never meets a tab
    // being added or removed (the UI thread's own walks need none, it alone changes the bar).
    int CountTabsWhere(const std::function<bool(const CTabEx&)>& which) const;
    // The tab (index, -1 the current one) handed to the visitor under the bar's lock; false without it.
    bool VisitTab(int index, const std::function<void(const CTabEx&)>& visit) const;

    int GetTabCount() const { return m_count; }
    int GetCurrentTab() const { return m_current; }
    int GetCapacity() const { return m_capacity; }
    // "MaxTab" into the capacity; a bar never holds more than its 34 slots.
    void SetCapacity(int capacity);
    int GetLayoutPosition() const { return m_position; }
    void SetLayoutPosition(int position) { m_position = position; }
    int GetWindowIndex() const { return m_window; }

private:
    friend class CTabWindowCtrlEx;
    void ReleaseMembers(CTabEx& tab);

    CTabWindowCtrlEx* m_control = nullptr;
    int32_t m_capacity = kx::kTabSlots;
    int32_t m_window = -1;
    CTabDeviceManager* m_manager = nullptr;
    CMasterTable* m_masterTable = nullptr;
    kx::ITabWindowHost* m_host = nullptr;
    mutable std::mutex m_tabsLock;  // a leaf lock: held only while m_tabs and m_count change or are walked
    std::array<std::unique_ptr<CTabEx>, kx::kTabSlots> m_tabs;
    int32_t m_count = 0;
    int32_t m_current = -1;
    int32_t m_position = kx::kPositionHidden;
};

class CTabWindowCtrlEx : public kx::ITabWindows {
public:
    CTabWindowCtrlEx(CMasterTable* masterTable, CTabDeviceManager* manager, kx::ITabWindowHost* host);
    ~CTabWindowCtrlEx() override;
    CTabWindowCtrlEx(const CTabWindowCtrlEx&) = delete;
    CTabWindowCtrlEx& operator=(const CTabWindowCtrlEx&) = delete;

    CTabWindowEx* GetWindow(int window);
    const CTabWindowEx* GetWindow(int window) const;
    int GetActiveWindow() const override;
    int SetActiveWindow(int window);
    int GetMaximizedWindow() const { return m_maximized; }
    int MaximizeWindow(int window);
    int RestoreWindows();
    int CountVisibleWindows() const;
    int FindWindowByVisibility(int value) const;
    int GetTabCount(int window) const override;
    // CTabWindowEx::CountTabsWhere over the four windows.
    int CountTabsWhere(const std::function<bool(const CTabEx&)>& which) const;
    // CTabWindowEx::VisitTab of a window (-1 the active one).
    bool VisitTab(int window, int tab, const std::function<void(const CTabEx&)>& visit) const;
    kx::RectI GetWindowArea(int window) const;
    int FindWindowOfDevice(int slot) const;
    int FindTabOfDevice(int slot, int window) const;
    kx::TabPlace LocateDevice(int slot) const;
    int FindTabInWindow(int slot, int window, int liveOnly) const;
    void RequestRedrawCurrentTab(int window);
    void RequestRescaleCurrentTab(int window);
    int PropagateChannelSpan(int window, int tab, int channel);
    int SplitWindow(int direction, int query);
    int ReleaseWindowPosition(int window);
    void CloseEmptyWindows();
    int RemoveAllTabs();

    // The tab limit over all four windows: "MaxTab" less four unless a tab is being moved.
    int GetTabLimit() const;
    // AddTab of a window with the view's message: the limit refuses with the message box of text
    // 1145 unless force is 1; -1 when refused.
    int AddTabChecked(int window, int type, int force);
    // "MaxTab" into every bar (the view does it when it builds the windows).
    void SetCapacity(int capacity);

    // kx::ITabWindows (the tab device manager's look-ups)
    int GetCurrentTab(int window) const override;
    CTabEx* GetTab(int window, int tab) const override;
    void RemoveTab(int window, int tab) override;

    kx::ITabWindowHost* GetHost() const { return m_host; }
    CTabDeviceManager* GetManager() const { return m_manager; }
    CMasterTable* GetMasterTable() const { return m_masterTable; }

private:
    int ResolveWindow(int window) const { return window == -1 ? m_active : window; }
    int WindowAtPosition(int position) const;
    void RedrawScales();

    CMasterTable* m_masterTable;
    CTabDeviceManager* m_manager;
    kx::ITabWindowHost* m_host;
    mutable int32_t m_active = -1;
    int32_t m_maximized = -1;
    std::array<CTabWindowEx, kx::kDisplayWindows> m_windows;
};
