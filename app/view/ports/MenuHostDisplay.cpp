// The menus' operations on the display windows: the window set, the run mode of a window's tab,
// holds, the X-Y pen and drawing, the FFT restart and zoom, a window drawn at once.
#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "app/view/ports/MenuHostPort.h"
#include "core/records/DeviceSetting.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "waveform/XYWaveDrawEx2.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/fft/FftEx.h"
#include "waveform/fft/FftWaveDrawEx.h"

namespace kx {

namespace {

// A column of a window's Y-T area (axis 0) or time line (axis 1), in points from its left edge, as
// the sample shown there (the cursors' own mapping: live screens end at the newest record); -1 when
// the window's logger has no time base.
int64_t SampleAtColumn(CTessaviewView& view, int window, int axis, int64_t column) {
    if (!view.HasListParts()) return -1;
    ICursorHost& cursors = view.ListParts();
    int64_t sample = -1;
    const int64_t start = cursors.GetScreenStartAxis(window, axis);
    return cursors.AxisToSample(window, axis, start + column, sample) ? sample : -1;
}

// The width of a window's Y-T area or time line in points.
int AxisWidth(CTessaviewView& view, int window, int axis) {
    const WindowRecord& record = view.Record(window);
    const CWindowEx* pane = record.panes[axis == 1 ? kPaneSlotTimeLine : kPaneSlotYt];
    return pane ? std::max(pane->GetClientSize().cx, 0) : 0;
}

// The display of a window starts half its width before the sample (never before the data).
int CentreOn(CTessaviewView& view, int window, int64_t sample) {
    if (sample < 0) return 0;
    const int64_t from = SampleAtColumn(view, window, 0, 0);
    const int64_t middle = SampleAtColumn(view, window, 0, AxisWidth(view, window, 0) / 2);
    const int64_t half = from >= 0 && middle >= from ? middle - from : 0;
    return view.ShowFromSample(0, sample > half ? sample - half : 0, window, -1, 1);
}

}  // namespace

void CMenuHostPort::SetDrawStopAll(int stop) {
    m_view.SetDrawStopAll(stop);
}

int CMenuHostPort::ChangeWaveType(int kind, int rebuild, int window, int tab) {
    // The tab's run mode and the areas of its window; a tab that shows the kind already stays.
    (void)rebuild;
    if (window == -1) window = m_view.GetActiveWindowIndex();
    CTabEx* shown = m_view.GetTab(window, tab);
    if (shown == nullptr || kind < kWaveYt || kind > kWaveFft) return 0;
    if (shown->GetWaveKind() == kind) {
        m_view.RequestWindowRedraw(1, window);
        return 1;
    }
    shown->SetWaveKind(kind);
    m_view.UpdateFftSettings(window, -1);  // the windows' buttons, trace kinds, X-Y ranges
    // The areas of the new run mode start clean.
    if (m_view.HasDrawers() && kind == kWaveXy && m_view.XyDrawer()) {
        m_view.XyDrawer()->Init(window);
        m_view.BindStretchLines(window);
    }
    if (m_view.HasDrawers() && kind == kWaveFft && m_view.FftDrawer()) m_view.FftDrawer()->Init(window);
    m_view.SetDisplayMode(0, 1);
    return 1;
}

int CMenuHostPort::ToggleChildWindowWave(int window, int kind) {
    // One pane switch of the window's selected tab (waveform, time line, list, channel and
    // recording information, alarm, camera); the window's panes follow at the next layout.
    if (window == -1) window = m_view.GetActiveWindowIndex();
    CTabEx* tab = m_view.GetTab(window, -1);
    if (tab == nullptr || kind < 0 || kind >= static_cast<int>(tab->paneState.size())) return 0;
    int32_t& state = tab->paneState[static_cast<size_t>(kind)];
    state = state == 1 ? 0 : 1;
    m_view.SetDisplayMode(0, 1);
    m_view.RequestWindowRedraw(1, window);
    return 1;
}

int CMenuHostPort::AddWindow(int flag) {
    return m_view.AddWindow(flag);
}

void CMenuHostPort::LeaveControlPanelMode() {
    // From the connection screen back to the display windows.
    if (m_view.DisplayMode() == 2) m_view.ToggleControlPanel();
}

int CMenuHostPort::ClearXyDrawing(int window) {
    if (m_view.XyDrawer() == nullptr) return 0;
    m_view.XyDrawer()->ClearPenScreen(window, 1);
    m_view.RequestWindowRedraw(1, window);
    return 1;
}

int CMenuHostPort::SetTimeDivAll(int area, int64_t first, int64_t last, int window) {
    return m_view.SetTimeDivAll(area, first, last, window);
}

int CMenuHostPort::SetYtHold(int window, int hold) {
    CTabEx* tab = m_view.GetTab(window, -1);
    if (tab == nullptr) return 0;
    tab->hold = hold != 0 ? 1 : 0;
    m_view.RequestWindowRedraw(1, window);
    return 1;
}

int CMenuHostPort::SetFftHoldWord(int window, int word) {
    // The whole word: its bit 0 is the menu's, the others belong to other parts of the program.
    CTabEx* tab = m_view.GetTab(window, -1);
    if (tab == nullptr) return 0;
    tab->hold = word;
    m_view.RequestWindowRedraw(1, window);
    return 1;
}

int CMenuHostPort::SetPenDown(int down) {
    CSettingParam* settings = m_view.GetSettingParamOfSlot(m_view.GetSelectedLoggerSlot());
    if (settings == nullptr || settings->GetRecord() == nullptr) return 0;
    settings->GetRecord()->xyPenDown = down != 0 ? 1 : 0;
    return 1;
}

int CMenuHostPort::RestartFftAnalysis() {
    CTabEx* tab = m_view.GetTab(-1, -1);
    auto* parts = tab ? dynamic_cast<CTabParts*>(tab->GetParts()) : nullptr;
    CFftEx* engine = parts ? parts->GetFftEngine() : nullptr;
    if (engine == nullptr) return 0;
    engine->ResetAveraging();
    m_view.RequestWindowRedraw(1, -1);
    return 1;
}

int CMenuHostPort::SetZoomBetweenCursors(int window, int on) {
    if (m_view.FftDrawer() == nullptr) return 0;
    const int result = m_view.FftDrawer()->ZoomBetweenCursors(window, on);
    m_view.RequestWindowRedraw(1, window);
    return result;
}

int CMenuHostPort::DrawWindow(int window) {
    if (window == -1) window = m_view.GetActiveWindowIndex();
    return m_view.DrawWindow(window, 0, 0);
}

// ---- the FFT pop-up menu's peak-filter pad
int CMenuHostPort::ShowPeakFilter(int x, int y, int show) {
    if (!m_view.WindowTable()) return 0;
    CFftPeakFilter* pad = m_view.Drawers().MakePeakFilter();
    if (pad == nullptr) return 0;
    CWindowEx* window = pad->GetWindow();
    if (show == 1) {
        window->SetLocate(x, y);
        pad->SyncValues(1);
        window->SetShowState(1);
    } else {
        window->SetShowState(2);
    }
    window->RaiseRedraw();
    m_view.RequestWindowRedraw(1, -1);
    return 1;
}

// ---- the waveform display commands (the view's, ViewWaveCommands.cpp)
int CMenuHostPort::SetWaveSort(int type, int window, int tab) {
    const int result = m_view.SetWaveSort(type, window, tab);
    m_view.RequestWindowRedraw(1, -1);
    return result;
}
int CMenuHostPort::SetTimeAxisMode(int mode, int window, int tab) {
    return m_view.SetTimeAxisMode(mode, window, tab);
}
int CMenuHostPort::JumpToEvent(int next) {
    return m_view.JumpToEvent(next);
}
int CMenuHostPort::MoveToMaxMin(int max) {
    return m_view.MoveToMaxMin(max);
}
int CMenuHostPort::SetTabCursorLink(int slot, int mode) {
    return m_view.SetTabCursorLink(slot, mode);
}
int CMenuHostPort::SetChannelDisplay(int window, int type) {
    return m_view.SetChannelDisplay(window, type);
}

// ---- the cursor and move entries: the display moved to a place of the data or to a cursor, and a
// cursor called into the screen (a quarter and three quarters of its width)
int CMenuHostPort::MoveToPosition(int where) {
    const int window = m_view.GetActiveWindowIndex();
    if (m_view.GetTab(window, -1) == nullptr || where < 0 || where > 2) return 0;
    const int64_t last = m_view.GetLastDataPosition(window, -1, -1);
    if (last < 0) return 0;
    return CentreOn(m_view, window, where == 0 ? 0 : where == 1 ? last / 2 : last);
}

int CMenuHostPort::MoveCursorA(int window) {
    if (window == -1) window = m_view.GetActiveWindowIndex();
    const CTabEx* tab = m_view.GetTab(window, -1);
    return tab ? CentreOn(m_view, window, tab->GetCursorA()) : 0;
}

int CMenuHostPort::MoveCursorB(int window) {
    if (window == -1) window = m_view.GetActiveWindowIndex();
    const CTabEx* tab = m_view.GetTab(window, -1);
    return tab ? CentreOn(m_view, window, tab->GetCursorB()) : 0;
}

int CMenuHostPort::CallCursor(int cursor, int axis) {
    const int window = m_view.GetActiveWindowIndex();
    CTabEx* tab = m_view.GetTab(window, -1);
    CCursorDrawExCtrl* cursors = tab ? m_view.Record(window).cursors : nullptr;
    if (cursors == nullptr || (axis != 0 && axis != 1)) return 0;
    const int kind =
        axis == 0 ? (cursor == 1 ? kCursorWaveA : kCursorWaveB) : (cursor == 1 ? kCursorLineA : kCursorLineB);
    CCursorDrawEx* called = cursors->FindCursorByKind(kind);
    if (called == nullptr) return 0;
    const int width = AxisWidth(m_view, window, axis);
    int64_t at = SampleAtColumn(m_view, window, axis, cursor == 1 ? width / 4 : 3 * (width / 4));
    if (at < 0) return 0;
    // Never past the current channel's last sample (when its count is known).
    const int current = tab->GetCurrentChannel();
    const int64_t count =
        current >= 0 && current < kTabChannels ? tab->dataCount[static_cast<size_t>(current)] : 0;
    if (count > 0 && at > count - 1) at = count - 1;
    called->MoveToPosition(at < 0 ? 0 : at, 1);
    m_view.RequestWindowRedraw(1, window);
    return 1;
}

}  // namespace kx
