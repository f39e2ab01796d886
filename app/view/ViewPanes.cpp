// The panes of the display windows switched on and off by what fits each window (the tab's
// requested pane states against the frame's size), and the window buttons of the tab bar.
#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewPaneFit.h"
#include "core/hub/DataEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"

namespace {

// The pane slot of each pane kind but the area (WindowRecord::panes).
constexpr int kKindSlots[kx::kPaneKindCount] = {-1,
                                                kx::kPaneSlotTimeLine,
                                                kx::kPaneSlotChList,
                                                kx::kPaneSlotChInfo,
                                                kx::kPaneSlotRecInfo,
                                                kx::kPaneSlotAlarm,
                                                kx::kPaneSlotCamera};
// Index into a tab bar's button set, so a set must hold at least 40 buttons before it is used.
constexpr int kCloseTabButton = 39;

// A pane missing from the layout counts as height 0, so the fit input can be filled without a null
// check for each pane.
int PaneHeight(const CWindowEx* pane) {
    return pane ? pane->GetHeight() : 0;
}

// Show state 1 is shown, 2 is hidden. A pane already in the wanted state returns before the
// redraw, so repeated switching does not repaint unchanged panes.
void ShowPane(CWindowEx* pane, bool shown) {
    if (pane == nullptr) return;
    const int state = shown ? 1 : 2;
    if (pane->GetShowState() == state) return;
    pane->SetShowState(state);
    pane->RaiseRedraw();
}

}  // namespace

// Stores the fit of one window, or of all four for -1, in the tab's paneFit. It shows or hides
// nothing itself; WindowAutoOnOffSwitch applies the result.
int CTessaviewView::FitWindowPanes(int window) {
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        const WindowRecord& record = m_WindowRecord[static_cast<size_t>(w)];
        CTabEx* tab = GetTab(w, -1);
        // A window skipped here keeps the paneFit of its last run.
        if (record.mainWindow == nullptr || GetWindowPlacement(w) == 0 || tab == nullptr) continue;
        kx::PaneFitInput in;
        // A copy: the zeroing below must not reach tab->paneState, which holds what was requested.
        // The loop starts at kind 1 because kind 0 has slot -1, which is no valid index.
        in.states = tab->paneState;
        // A pane the layout file does not have is never shown.
        for (int kind = 1; kind < kx::kPaneKindCount; ++kind)
            if (record.panes[static_cast<size_t>(kKindSlots[kind])] == nullptr)
                in.states[static_cast<size_t>(kind)] = 0;
        in.runMode = GetWindowRunMode(w);
        in.tabKind = tab->GetTabType();
        in.frameWidth = record.mainWindow->GetWidth();
        in.frameHeight = record.mainWindow->GetHeight();
        in.timeLineHeight = PaneHeight(record.panes[kx::kPaneSlotTimeLine]);
        in.chInfoHeight = PaneHeight(record.panes[kx::kPaneSlotChInfo]);
        in.recInfoHeight = PaneHeight(record.panes[kx::kPaneSlotRecInfo]);
        in.alarmHeight = PaneHeight(record.panes[kx::kPaneSlotAlarm]);
        tab->paneFit = kx::FitWindowPaneStates(in);
    }
    return 0;
}

// The fit is computed first because the loop below reads paneFit. It is refreshed in every display
// mode, but panes are switched only in mode 3.
int CTessaviewView::WindowAutoOnOffSwitch(int window) {
    if (m_pDataEx) m_pDataEx->DebugLogAt(L"WindowAutoOnOffSwitch", window);
    const int result = FitWindowPanes(window);
    if (m_nDisplayMode.load() != 3) return result;
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        WindowRecord& record = m_WindowRecord[static_cast<size_t>(w)];
        const CTabEx* tab = GetTab(w, -1);
        if (record.created != 1 || GetWindowPlacement(w) == 0 || tab == nullptr) continue;
        const int runMode = GetWindowRunMode(w);
        // Any run mode other than X-Y and FFT, 0 included, falls back to the Y-T area.
        const int areaSlot = runMode == kx::kWaveXy    ? kx::kPaneSlotXy
                             : runMode == kx::kWaveFft ? kx::kPaneSlotFft
                                                       : kx::kPaneSlotYt;
        // Kind 0 must take the area slot, as its table entry is -1. The result may be null, which
        // ShowPane ignores.
        auto paneOf = [&](int kind) {
            return record.panes[static_cast<size_t>(kind == kx::kPaneKindArea ? areaSlot : kKindSlots[kind])];
        };
        // A value outside 0 to 6 means no zoom. A zoomed pane is shown whatever its paneState and
        // paneFit say.
        if (tab->zoomedPane >= 0 && tab->zoomedPane < kx::kPaneKindCount) {
            // The zoomed pane alone fills the window.
            for (CWindowEx* pane : record.panes) ShowPane(pane, false);
            ShowPane(paneOf(tab->zoomedPane), true);
            continue;
        }
        for (int kind = 0; kind < kx::kPaneKindCount; ++kind) {
            const int state = tab->paneState[static_cast<size_t>(kind)];
            const int fit = tab->paneFit[static_cast<size_t>(kind)];
            // A nonzero state other than 1 leaves a fitting pane as it is: state 2 with fit 1
            // changes nothing, state 2 with fit 0 hides the pane.
            if (state == 0 || fit == 0)
                ShowPane(paneOf(kind), false);
            else if (state == 1)
                ShowPane(paneOf(kind), true);
        }
    }
    return result;
}

void CTessaviewView::UpdateWindowButtons(int window) {
    for (int w = 0; w < 4; ++w) {
        if (window != -1 && w != window) continue;
        CButtonEx* buttons = m_WindowRecord[static_cast<size_t>(w)].tabButtons;
        const CTabEx* tab = GetTab(w, -1);
        if (buttons == nullptr || tab == nullptr || buttons->GetCount() <= kCloseTabButton) continue;
        // A live logger's tab is not closed from its tab bar.
        buttons->SetButtonState(kCloseTabButton, tab->IsCurrentDeviceActive() ? 3 : 1);
    }
}
