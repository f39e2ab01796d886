#pragma once
// The parts of the four display windows beside their drawers, as the running view holds them: the
// channel list, the status texts on the tab bar, the waveform cursors of each window with their
// information texts, and the channel pen marks. The bundle also answers their ports from the view
// (windows, tabs, time bases, the pointer). UI thread only.
#include <array>
#include <memory>
#include <string>

#include "tabs/chlist/ChListEx.h"
#include "tabs/statuspanels/RecInfo.h"
#include "tabs/statuspanels/StatPrint.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/cursors/CursorInfo.h"
#include "waveform/cursors/PenEx.h"

class CTessaviewView;
class CTextEx;
class CWindowEx;

namespace kx {

// Where the six cursor information lines sit in the Y-T area's top margin (x from the area's left).
inline constexpr std::array<int, 6> kCursorTextColumns = {20, 112, 176, 268, 332, 440};
// The same text set carries the time axis's two label rows in the bottom margin (ViewTimeAxis.cpp),
// a line a label: row A from kTimeAxisFirstLine, row B from kTimeAxisRowBLine.
inline constexpr int kTimeAxisFirstLine = 6;
inline constexpr int kTimeAxisLabels = 50;
inline constexpr int kTimeAxisRowBLine = kTimeAxisFirstLine + kTimeAxisLabels;
// The Y-T area's bottom margin: the time axis's two label rows of 13 points and the scroll bar.
inline constexpr int kYtBottomMargin = 43;
inline constexpr int kWaveTextLines = kTimeAxisFirstLine + 2 * kTimeAxisLabels;

class CViewListParts : public IChListHost,
                       public ICursorHost,
                       public ICursorInfoHost,
                       public IPenHost,
                       public IStatPrintHost,
                       public IRecInfoHost {
public:
    explicit CViewListParts(CTessaviewView& view);
    ~CViewListParts() override;
    CViewListParts(const CViewListParts&) = delete;
    CViewListParts& operator=(const CViewListParts&) = delete;

    CChListEx& List() { return *m_list; }
    CCursorInfo& CursorInfo() { return *m_cursorInfo; }
    CPenEx& Pen() { return *m_pen; }
    CStatPrint& Status() { return *m_status; }
    CRecInfo& RecInfo() { return *m_recInfo; }
    // The recording information panel's three sets (texts and buttons) on its window.
    static void SetUpRecInfoPanel(CWindowEx* panel);

    // The list's pointer step of the active window, once a frame: a click on a channel line makes
    // it current and marks it; over a line the pointer kind is the list's (7), so a press there
    // drags the marked channels; while they are dragged the kind is the drop feedback (13 to 16).
    void ListPointerStep(int window);
    // The button's release over a drop target ends a drag of channels: the drop, then no drag.
    bool DropDraggedChannels();
    // A click on a button of the window's list buttons (0 first switch, 1 second switch, 2 the
    // calculated channel of the current channel).
    bool ClickListButton(const CButtonEx* set, int button);

    // What a window's last read of the values at its cursors asked for (the tab and both cursors).
    struct CursorRead {
        const CTabEx* tab = nullptr;
        int64_t a = -1;
        int64_t b = -1;
    };
    CursorRead& LastCursorRead(int window) { return m_lastCursorRead[static_cast<size_t>(window & 3)]; }

    // A window's cursors on its Y-T area and time line, and the text set of its cursor texts.
    CCursorDrawExCtrl* MakeCursors(int window, CWindowEx* wave, CWindowEx* line);
    void DropCursors(int window);
    CCursorDrawExCtrl* Cursors(int window) const {
        return Valid(window) ? m_cursors[static_cast<size_t>(window)].get() : nullptr;
    }

    // ---- IChListHost
    CTabWindowCtrlEx* GetTabWindows() override;
    CMasterTable* GetMasterTable() override;
    CDataEx* GetDataHub() override;
    ISurface* GetListSurface(int window) override;
    bool IsListShown(int window) const override;
    RectI GetListArea(int window) const override;
    int64_t GetWindowColour(int window) const override;
    CButtonEx* GetListButtons(int window) override;
    CButtonEx* GetUnitButtons(int) override { return nullptr; }  // the layout has no unit buttons
    std::wstring GetActiveCursor(int window) const override;
    int GetTabRunMode(int window) const override;
    bool IsViewLocked() const override;
    int GetGridCellsPerRow(int) const override { return 4; }
    void RaiseViewRedraw() override;
    void RaiseListDrawn() override;
    void RefreshActiveChannelList() override;
    // The scroll modes of a window's areas follow its tab's class, set when the tab is shown: a tab
    // left without an active channel changes none, and the list keeps no answer.
    void GetTabScrollState(int) override {}
    void RebuildScales(int window, bool widen) override;
    void ResetXyLastPoints(int) override {}  // the X-Y drawer keeps its own
    void RefreshControlPanel(int dragging) override;
    void RefreshTabStatus(int window) override;
    void ShowWindowContent(int window, int runMode) override;
    void ShowMessageBox(int textId) override;
    // The tab button under the hub's pointer (the pointer passed is the hub's).
    bool HitTab(PointI pointer, int& window, int& tab) const override;
    // The selector's copy (0, 1, 4) or trash (5) button under the hub's pointer while it is shown.
    int HitViewButton(PointI pointer) const override;
    void OnFftChannelSwitchedOn(int window) override;
    bool IsInTabBar(int window, PointI pointer) const override;
    bool IsInWindow(int window, PointI pointer) const override;
    void CopyByButton(int code, int sourceWindow, int sourceTab) override;
    void EditCalcChannel(int window, int channel, int sourceSlot, int sourceChannel) override;

    // ---- ICursorHost (also ICursorInfoHost::GetTab)
    CTabEx* GetTab(int window, int tab) override;
    int GetActiveWindow() const override;
    bool SampleToAxis(int window, int screen, int64_t sample, int64_t& axis) override;
    bool AxisToSample(int window, int screen, int64_t axis, int64_t& sample) override;
    int64_t GetScreenStartAxis(int window, int screen) override;
    void SetScreenStartAxis(int window, int screen, int64_t axis) override;
    int GetPenMarkRow(int window) override;
    // The FFT settings of the window's tab (its engine's): averaging mode and analysis points.
    int GetFftAverageMode(int window) override;
    int GetFftPoints(int window) override;
    bool IsWhiteOutput() const override;
    void OnCursorColumnChanged(int window, int x) override;

    // ---- ICursorInfoHost
    CTextEx* GetChannelInfoTexts(int window) override;
    CSettingParam* GetSettings(int slot) override;
    // The tabs keep no time-axis mode of their own yet: the view's answer for none (2, shown as 3).
    int GetStoredTimeAxisMode(int, int) override { return 2; }
    int GetDecimalMark() const override;

    // ---- IPenHost
    CWindowEx* GetWaveWindow(int window) override;
    CTabEx* GetSelectedTab(int window) override { return GetTab(window, -1); }
    bool IsReviewDisplay(int window) override;
    int GetVerticalScroll(int window) override;
    bool HasVerticalScrollBar(int window) override;
    int GetViewButtonState() override;
    void GlideWaveKnob(int window, int amount) override;

    // ---- IStatPrintHost
    int64_t GetLocalSeconds() const override;
    bool AddDebugLog(const std::wstring& line) override;

    // ---- IRecInfoHost (also IChListHost::GetTabWindows, GetMasterTable)
    CWindowEx* GetPanelWindow(int window) override;
    bool IsPanelShown(int window) const override;
    std::wstring GetDayWord() const override;
    stFileTime GetLocalTime() const override;

private:
    static bool Valid(int window) { return window >= 0 && window < 4; }
    CWindowEx* Pane(int window, int slot) const;

    CTessaviewView& m_view;
    std::unique_ptr<CChListEx> m_list;
    std::unique_ptr<CCursorInfo> m_cursorInfo;
    std::unique_ptr<CPenEx> m_pen;
    std::unique_ptr<CStatPrint> m_status;
    std::unique_ptr<CRecInfo> m_recInfo;
    std::array<std::unique_ptr<CCursorDrawExCtrl>, 4> m_cursors;
    std::array<CTextEx*, 4> m_cursorTexts{};  // owned by the Y-T area
    std::array<CursorRead, 4> m_lastCursorRead{};
};

}  // namespace kx
