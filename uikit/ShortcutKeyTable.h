#pragma once
// Keyboard shortcuts: the shortcut file binds key combinations to numbered actions, one table for
// the connection window and one for the multi-window display. The data hub looks each key press up
// (IShortcutKeyTable) and runs every action bound to it here. The actions are operations of the main
// view, the channel list, the scales, the control panel and the tabs, reached through IShortcutHost.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/hub/HubInterfaces.h"

class CButtonEx;
class CDataEx;
class CTextReader;

struct ShortcutKeyEntry {
    int32_t ctrl = 0;
    int32_t shift = 0;
    int32_t keyCode = -1;  // -1: not defined by the file, matches no key
};

namespace kx {

// What the shortcut actions call. Window arguments are display windows 0..3.
class IShortcutHost {
public:
    virtual ~IShortcutHost() = default;

    // Main view, both displays.
    virtual int ToggleControlPanel() { return 0; }
    virtual int ResetConnectWait() { return 0; }
    virtual int OpenLanConnectDialog() { return 0; }
    virtual int ShowInformation() { return 0; }
    virtual int ReviewFile(const std::wstring& /*path*/, int /*a*/, int /*b*/) { return 0; }

    // Control panel.
    virtual int GetPanelPageId() const { return -1; }
    virtual bool IsDebugPageEnabled() const { return false; }
    virtual bool SelectPanelPage(int /*pageId*/) { return false; }  // false when the panel has no such page
    virtual bool IsPanelBusy() const { return false; }
    virtual int ClickPanelButton(int /*button*/) { return 0; }

    // The active display window and its selected tab.
    virtual int GetActiveWindow() const { return -1; }
    virtual bool HasSelectedTab(int /*window*/) const { return false; }
    virtual int GetTabRunMode(int /*window*/) const { return 0; }  // wave type: 1 Y-T, 2 X-Y, 3 FFT
    virtual int GetTabKind(int /*window*/) const { return 0; }
    virtual int GetMemberRunMode(int /*window*/) const {
        return -1;
    }  // run mode of the selected member's logger
    virtual int GetStoredValue(int /*window*/, int /*k*/) const { return 0; }
    virtual void SetStoredValue(int /*window*/, int /*k*/, int /*value*/) {}
    virtual void RequestWindowRedraw(int /*value*/, int /*window*/) {}
    virtual void RequestTabScreensRedraw(int /*window*/) {}
    virtual int SetChannelDisplay(int /*window*/, int /*kind*/) { return 0; }

    // Time axis.
    virtual double PositionToTime(int /*window*/) const { return 0; }
    virtual double SampleIndexToTime(int /*window*/, int /*samples*/) const { return 0; }
    virtual double GetScrollPosition(int /*window*/) const { return 0; }
    virtual int SetScrollPosition(int /*area*/, double /*time*/, int /*a*/, int /*b*/, int /*flag*/) {
        return 0;
    }
    virtual int SetTimeDivAll(int /*mode*/, int /*window*/) { return 0; }  // over the member's stored range
    virtual int ZoomTimeOut(int /*area*/, int /*window*/) { return 0; }
    virtual int ZoomTimeIn(int /*area*/, int /*window*/) { return 0; }

    // Spans, stretch lines, scroll knobs.
    virtual int StepSpanZoom(int /*flag*/) { return 0; }
    virtual int StepSpanMove(int /*flag*/) { return 0; }
    virtual int StepStretch(int /*window*/, int /*mode*/, int /*step*/) { return 0; }
    virtual int StepLinesX(int /*flag*/) { return 0; }
    virtual int StepLinesY(int /*flag*/) { return 0; }
    virtual CButtonEx* GetWindowButtonSet(int /*window*/) const {
        return nullptr;
    }  // holds the vertical knob (6)
    virtual CButtonEx* GetViewRecordButtonSet(int /*window*/) const { return nullptr; }

    // FFT.
    virtual int GetFftDisplayMode(int /*window*/) const { return 0; }
    virtual int MoveFftCursorPoint(int /*window*/, int /*delta*/) { return 0; }
    virtual int ToggleFftCursorKind(int /*window*/) { return 0; }

    // Channel list.
    virtual int SelectPrevChannel(int /*window*/) { return 0; }
    virtual int SelectNextChannel(int /*window*/) { return 0; }
    virtual int UpdateWindowList(int /*window*/) { return 0; }

    // Pages and dialogs.
    virtual int OpenSettingMenu(int /*page*/) { return 0; }
    virtual int OpenDeviceData(int /*a*/, int /*slot*/) { return 0; }
    virtual int OpenPrintDialog(int /*mode*/) { return 0; }
    virtual int OpenDataSearch() { return 0; }
    virtual int ChMainCopy(int /*window*/, int /*tab*/, int /*target*/, int /*a*/, int /*b*/) { return 0; }

    // Cursors.
    virtual int CallCursor(int /*cursor*/, int /*area*/) { return 0; }
    virtual std::wstring GetActiveCursor(int /*window*/) const { return L"A"; }
    virtual void SetActiveCursor(int /*window*/, const std::wstring& /*name*/) {}
    virtual int GetCursorIndex(int /*flag*/, int /*window*/) { return 0; }
    virtual int SyncScreenToCursor(int /*window*/) { return 0; }
    virtual bool IsTextInputActive() const { return false; }
    virtual int64_t GetCursorPosition(int /*cursor*/, int /*window*/) const { return 0; }
    virtual int SetCursorPosition(int64_t /*position*/, int /*cursor*/, int /*window*/, int /*flag*/) {
        return 0;
    }
    virtual int SyncCursors(int /*flag*/) { return 0; }

    // Events, tabs, debug timer.
    virtual int JumpToEvent(int /*direction*/) { return 0; }
    virtual int GetTabCount(int /*window*/) const { return 0; }
    virtual int GetSelectedTabIndex(int /*window*/) const { return -1; }
    virtual int SelectTabMember(int /*window*/, int /*index*/) { return 0; }
    virtual bool IsDebugSettingOn() const { return false; }
    virtual bool IsKeyTimerRunning() const { return false; }
    virtual int StartKeyTimer() { return 0; }
    virtual int StopKeyTimer() { return 0; }
};

}  // namespace kx

class ShortcutKeyTable : public kx::IShortcutKeyTable {
public:
    static constexpr int kTables = 2;

    // Reads both sections of the shortcut file.
    explicit ShortcutKeyTable(CDataEx* hub, kx::IShortcutHost* host = nullptr, bool load = true);
    ~ShortcutKeyTable() override;

    void Parse(const std::wstring& path, const std::wstring& section);
    // The same over an open section (tests and fuzz targets).
    void ParseFrom(CTextReader& reader, const std::wstring& section);
    // Runs one action; the value of the operation it ran (no caller uses it).
    int ExecuteAction(int table, int action);

    // The hub's look-up.
    int GetCount(int table) const override;
    bool GetEntry(int table, int index, int& ctrl, int& shift, int& key) const override;
    void Execute(int table, int index) override { ExecuteAction(table, index); }

    void SetHost(kx::IShortcutHost* host) { m_pHost = host; }
    const std::vector<ShortcutKeyEntry>& GetEntries(int table) const;

private:
    int ExecuteMulti(int action);
    int SelectDebugPage();

    CDataEx* m_pData;
    kx::IShortcutHost* m_pHost;
    std::array<std::vector<ShortcutKeyEntry>, kTables> m_entries;
};
