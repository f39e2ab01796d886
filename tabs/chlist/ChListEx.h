// The channel list of the main view: for each of the four display windows the channels of the
// window's current tab with their values at the cursors, statistics and alarm marks, in a compact,
// table or grid kind; selection, filters, the two switches, dragging channels to other tabs, the
// copy buttons and the trash; the balloon texts of a channel. Portable: drawing goes through the
// window's list surface, the view through kx::IChListHost.
//
// Threads: the user-interface thread, except ReadCursorValues and ReadStatisticsBetweenCursors,
// which a unit's command context runs; they meet the drawing only in the observer table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "connections/tmpfiles/CursorTexts.h"
#include "core/hub/AppSettings.h"
#include "core/hub/DataEx.h"
#include "tabs/chlist/ChObserverTable.h"
#include "uikit/Graphics.h"

class CButtonEx;
class CDataEx;
class CMasterTable;
class CSettingParam;
class CTabChannel;
class CTabEx;
class CSlaveTable;
class CTabWindowCtrlEx;
class CTextEx;

namespace kx {
struct ChannelView;
struct stFactorText;
struct stShownText;
struct stRangeForm;
class IChannelStatistics;

// List kinds.
inline constexpr int kListNone = 0;
inline constexpr int kListCompact = 1;
inline constexpr int kListTable = 2;
inline constexpr int kListGrid = 3;

// Filters of a tab (per wave kind).
inline constexpr int kFilterAll = 1;
inline constexpr int kFilterEffective = 2;
inline constexpr int kFilterInvalid = 3;
inline constexpr int kFilterAlarm = 4;

// Drop targets and drag feedback.
inline constexpr int kDropNowhere = -1;
inline constexpr int kDropCopyMain = 9;
inline constexpr int kDropTrash = 10;
inline constexpr int kDropCopyRl = 11;
inline constexpr int kDropCopyUl = 12;
inline constexpr int kFeedbackDrop = 13;
inline constexpr int kFeedbackTrash = 14;
inline constexpr int kFeedbackRefused = 15;
inline constexpr int kFeedbackCalc = 16;

// The message box of a full target tab.
inline constexpr int kTabFullTextId = 1129;
// The invalid-value code the drawing reads for an empty cell.
inline constexpr int32_t kListNoValue = 32766;

// What the channel list needs of the main view. Pure: a forgotten override must not compile.
class IChListHost {
public:
    virtual ~IChListHost() = default;
    virtual CTabWindowCtrlEx* GetTabWindows() = 0;
    virtual CMasterTable* GetMasterTable() = 0;
    virtual CDataEx* GetDataHub() = 0;

    // ---- a window's list
    // The list's drawing surface; null when the window has none.
    virtual ISurface* GetListSurface(int window) = 0;
    // The list flag of the window record (the list is part of the window's layout).
    virtual bool IsListShown(int window) const = 0;
    // The list's client area in pointer coordinates.
    virtual RectI GetListArea(int window) const = 0;
    // The window's own back colour; -1: the surface's.
    virtual int64_t GetWindowColour(int window) const = 0;
    // Buttons 0 (first switch), 1 (second switch) and 2 (calculated channel) of the window's list.
    virtual CButtonEx* GetListButtons(int window) = 0;
    // The ten unit buttons of the window.
    virtual CButtonEx* GetUnitButtons(int window) = 0;
    // The name of the window's active cursor ("A" or "B").
    virtual std::wstring GetActiveCursor(int window) const = 0;
    // The run mode of a window's tab (1 Y-T, 2 X-Y, 3 FFT; 0 none).
    virtual int GetTabRunMode(int window) const = 0;
    virtual bool IsViewLocked() const = 0;
    // Cells per row of the grid kind (a value of the current unit's connection).
    virtual int GetGridCellsPerRow(int window) const = 0;

    // ---- requests to the view
    virtual void RaiseViewRedraw() = 0;
    virtual void RaiseListDrawn() = 0;
    virtual void RefreshActiveChannelList() = 0;
    virtual void GetTabScrollState(int window) = 0;
    // The scale strips of a window (-1: all four) are built again; widen: a channel was switched on.
    virtual void RebuildScales(int window, bool widen) = 0;
    virtual void ResetXyLastPoints(int window) = 0;
    virtual void RefreshControlPanel(int dragging) = 0;
    // The tab status and information display of a window.
    virtual void RefreshTabStatus(int window) = 0;
    // The window shows the content of a run mode.
    virtual void ShowWindowContent(int window, int runMode) = 0;
    // A message box bracketed by the modal state.
    virtual void ShowMessageBox(int textId) = 0;

    // ---- what lies under the pointer
    virtual bool HitTab(PointI pointer, int& window, int& tab) const = 0;
    // An FFT channel of the window was switched on: the view restarts the window's analysis
    // (WM_APP+0x37 with wParam 1).
    virtual void OnFftChannelSwitchedOn(int window) = 0;
    // The view's channel buttons: 0, 1 and 4 copy, 5 trash; -1 none.
    virtual int HitViewButton(PointI pointer) const = 0;
    virtual bool IsInTabBar(int window, PointI pointer) const = 0;
    virtual bool IsInWindow(int window, PointI pointer) const = 0;

    // ---- the view's commands
    // The copy commands of the buttons (9 ChMainCopy, 11 ChRLCopy, 12 ChULCopy).
    virtual void CopyByButton(int code, int sourceWindow, int sourceTab) = 0;
    // The calculated-channel definition of a window's current channel from a source channel.
    virtual void EditCalcChannel(int window, int channel, int sourceSlot, int sourceChannel) = 0;
};

// A drop that names its target (-1: the pointer decides).
struct stDropRecord {
    int32_t target = -1;
    int32_t sourceWindow = -1;
    int32_t sourceTab = -1;
    int32_t spare = 0;
    int32_t item = 0;
};

}  // namespace kx

class CChListEx {
public:
    explicit CChListEx(kx::IChListHost* host);
    virtual ~CChListEx();
    CChListEx(const CChListEx&) = delete;
    CChListEx& operator=(const CChListEx&) = delete;

    // ---- structure, observers and cursor values
    void SetWindowListValue(int value, int window, int force);
    int GetWindowListValue(int window) const;
    void ClearSelectionState(int window);
    int GetSelectionState(int window) const;
    int GetCurrentTabType(int window);
    int IsTableList(int window);
    int CreateTextSets(int window);
    void ResetObservers(int row);
    int ReadCursorValues(int slot, int member, int64_t posA, int64_t posB);
    int ReadStatisticsBetweenCursors(int slot, int member, int64_t posA, int64_t posB, int progress);
    int RewindGroupReadPositions(int window, int tab);
    ChObserverTable& Observers() { return m_observers; }

    // ---- drawing
    // One frame of the list's entries (a drawing pass, or several): the observer cells and the units
    // are taken once for all entries filled while it lives, not once an entry. Frames do not nest.
    class FrameScope {
    public:
        explicit FrameScope(CChListEx& list);
        ~FrameScope();
        FrameScope(const FrameScope&) = delete;
        FrameScope& operator=(const FrameScope&) = delete;

    private:
        CChListEx& m_list;
        bool m_own;
    };
    void DrawList(int window, int force, int full);
    int FillChannelInfo(CTabChannel& channel, int entry, int window, int kind, int full);
    void FormatStatistic(CTabEx& tab, CTabChannel& channel);
    int FormatFftInfo(CTabChannel& channel, CTabEx& tab, int window);
    int UpdateUnitButtons(int window);
    void UpdateListExtent(int window);
    void DrawBackground(int window);
    void DrawCompactEntry(int window, CTabEx& tab, int index, int& y);
    void DrawTableRow(int window, CTabEx& tab, int index, int& y);
    void DrawGridCell(int window, CTabEx& tab, int index, int entry);
    void DrawXyEntry(int window, CTabEx& tab, int index, int& y);
    void DrawLogicBits(kx::ISurface& surface, const CTabChannel& channel, const std::wstring& bits,
                       int32_t alarms, int x, int y);
    // Entries drawn by the last pass of a window (those whose content or place changed).
    int GetDrawnEntries(int window) const;
    int GetPitch() const { return m_pitch; }

    // ---- information texts
    std::wstring FormatBalloonInfo(CTabEx& tab, int channel);
    std::wstring FormatKindInfo(const CSettingParam& settings, const CTabChannel& channel);
    std::wstring FormatAnalogInfo(const CSettingParam& settings, int flat);
    std::wstring FormatPulseInfo(const CSettingParam& settings, int flat);
    std::wstring FormatLogicInfo(const CSettingParam& settings, int flat);

    // ---- selection, filters, switches, drag and drop
    int ProcessListPointer(int window);
    int HitChannelLine(int channel, int& position, int window);
    int SelectNextChannel(int window);
    int SelectPrevChannel(int window);
    int RefreshAfterFileLoad(int window);
    void SetFilterAll(CTabEx& tab);
    void SetFilterEffective(CTabEx& tab);
    void SetFilterInvalid(CTabEx& tab);
    void SetFilterAlarm(CTabEx& tab);
    void ResetFilter();
    void FilterEffectiveChannels();
    void FilterInvalidChannels();
    void FilterAlarmChannels();
    void PaintListSurfaces();
    int CountMarkedChannels(int window, int tab);
    int IsChannelEffective(int window, int channel);
    void ApplyFirstSwitch(int window);
    void ApplySecondSwitch(int window);
    void UpdateEffectiveButton(int window);
    void UpdateSecondSwitchButton(int window);
    void SetDragging(int dragging);
    int GetDragging() const { return m_dragging; }
    int GetDragFeedback();
    int GetDropTarget();
    int IsPointerOnLine(int window, int channel);
    int OnDropChannels(const kx::stDropRecord* drop);
    // The pending drop source, as a drag from that tab leaves it (a drop with a record of its own).
    void SetDropSource(int window, int tab);
    int TransferChannels(int srcWindow, int srcTab, int dstWindow, int dstTab, int all, int renameMembers);
    int DeleteMarkedChannels(int window, int tab, int all, int keepCalc);
    int RemoveDeviceTabs(int slot, int closeSlot);
    int CompactTabs();
    int GetChannelLevel(int level, int window, int channel);
    int GetPointerState() const { return m_pointerState; }

private:
    CTabEx* TabOf(int window, int tab = -1);
    int Resolve(int window) const;
    CSettingParam* SettingsOf(int slot);
    // The unit of a slot; null when none (one look-up: each takes the master table's lock).
    CSlaveTable* UnitOf(int slot);
    // FormatStatistic with the channel's unit looked up and, when not null, the converter's view of
    // an analog channel taken by the caller on the unit's settings.
    void FormatStatistic(CTabEx& tab, CTabChannel& channel, CSlaveTable* unit, const kx::ChannelView* view);
    // What the texts of an entry are made with besides their values and channel: the decimal mark and
    // the range check of the channel's settings (read once an entry).
    struct TextContext {
        int32_t mark = 0;
        bool rangeCheckOff = false;
    };
    static TextContext ContextOf(const CSettingParam& settings);
    // An analog channel's text by its range factor (FormatValueWithOption of the view's text) through
    // the slot's memo: formatted again only when the raw value, the view's unit type, input type or
    // range, the option, the range check or the decimal mark differ from the memo's. Returns the
    // formatter's result.
    static int FactorText(const TextContext& context, const kx::ChannelView& view,
                          const kx::stRangeForm& form, int32_t raw, int option, kx::stFactorText& memo,
                          std::wstring& text);
    // The texts' by factor form of the view's unit type, input type and range, made again in form when
    // they differ from its own.
    static const kx::stRangeForm& FactorForm(const kx::ChannelView& view, kx::stRangeForm& form);
    // The shown value's text and unit text of an analog channel (FormatValue's, not by factor) through
    // its memo where they are a range number; false (memo cleared, texts untouched) where not.
    static bool ShownText(const CSettingParam& settings, const TextContext& context, int flat,
                          const kx::ChannelView& view, int32_t raw, kx::stShownText& memo,
                          std::wstring& value, std::wstring& unit);
    void ApplyFilter(int filter);
    int StepChannel(int window, int direction);
    int AlarmBit(CTabEx& tab, const CTabChannel& channel, int window);
    // The newest record of a live unit (or group member) into cells 0 and 2 of its row.
    void RefreshLiveValues(int slot, int member);
    // Formats a raw value of a channel: value and (unless unit is null) unit; false when it cannot be
    // shown. view: the converter's view of an analog channel when the caller has taken it.
    bool FormatValue(const CSettingParam& settings, const CTabChannel& channel, int32_t raw,
                     std::wstring& value, std::wstring* unit, bool byFactor,
                     const kx::ChannelView* view = nullptr);
    // The content key of an entry drawn at y (what decides whether it must be drawn again).
    std::wstring EntryKey(const CTabChannel& channel, int y, int lines, bool current) const;
    bool EntryChanged(int window, int entry, const std::wstring& key);
    void RefreshAfterSelection(CTabEx& tab, int window);

    kx::IChListHost* m_host;
    int32_t m_pointerState = 1;
    HitRegion m_regions[2];
    FontSetting m_font;
    int32_t m_dragging = 0;
    std::array<std::array<int32_t, 2>, 4> m_regionHandles{};
    std::array<int32_t, 4> m_listRequest{};
    ChObserverTable m_observers;
    // The frame being filled (FrameScope): its units, statistics objects and windows' states looked
    // up so far (none of them changes while the user-interface thread fills a frame).
    struct Frame {
        explicit Frame(ChObserverTable& table) : cells(table) {}
        ChObserverTable::Frame cells;
        std::array<CSlaveTable*, 50> units{};
        std::array<CSettingParam*, 50> settings{};  // the units' settings objects
        std::array<bool, 50> unitKnown{};
        struct Statistics {
            int slot = -1;  // -1: not looked up
            int member = -1;
            kx::IChannelStatistics* statistics = nullptr;
        };
        std::array<Statistics, 50> statistics{};  // by slot: the first member looked up
        std::vector<Statistics> moreStatistics;   // the further members of a slot
        struct Window {
            bool known = false;
            CTabEx* tab = nullptr;
            int32_t runMode = 0;
            bool atA = true;
            int64_t textColour = -1;  // the colour the window's text set was given, -1 none yet
        };
        std::array<Window, 4> windows;
    };
    // The statistics object of the records a channel reads (through the frame's when one is open).
    kx::IChannelStatistics* StatisticsOf(CTabEx& tab, const CTabChannel& channel, CSlaveTable* unit);
    std::unique_ptr<Frame> m_frame;
    // Per window and channel: where filling the entry read its channel's settings last time (taken
    // as numbers, never read through: only prefetched an entry ahead, as those rarely move).
    struct SettingLines {
        std::array<uintptr_t, 3> at{};
    };
    std::array<std::vector<SettingLines>, 4> m_settingLines;
    int32_t m_passCounter = 0;
    std::array<std::unique_ptr<CTextEx>, 4> m_textSets;
    std::array<int32_t, 4> m_selectionState{};
    int32_t m_entryCounter = 0;
    std::array<int32_t, 4> m_unitButtonWords{};
    int32_t m_gridColumns = 0;
    int32_t m_lastListState = 0;
    int32_t m_pitch = 16;
    std::unique_ptr<kx::IFontObject> m_fontObject;
    // What each window's entries showed when last drawn, by entry number.
    std::array<std::vector<std::wstring>, 4> m_drawnKeys;
    std::array<int32_t, 4> m_drawnEntries{};
    std::array<bool, 4> m_headerDrawn{};
    std::array<int32_t, 4> m_lastKind{};
    // The drag source (window, tab, channel) and the pending drop source (window, tab).
    int32_t m_dragWindow = -1, m_dragTab = -1, m_dragChannel = -1;
    int32_t m_dropWindow = -1, m_dropTab = -1, m_dropType = -1;
};
