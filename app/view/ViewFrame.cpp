// The view's frames: one back buffer composed from the layout windows' layers, the display
// windows' dividers and the overlays, copied to the window once by the view's window; the rebuild of
// the surfaces after a size change; redraw requests from any thread (flags and a post).
#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewListParts.h"
#include "core/hub/DataEx.h"
#include "menus/ControlPanel.h"
#include "platform/AppMessages.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/HelpEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace {

// A button of the control panel's debug page in state 1 (the overlay 10, the frame-rate line 12).
bool DebugButtonOn(int button) {
    CButtonEx* set = CControlPanelNew::Instance().FindPage(2).GetButtonSet();
    return set != nullptr && set->GetCount() > button && set->GetButtonState(button) == 1;
}

}  // namespace

bool CTessaviewView::OnDraw() {
    // The frame-rate line: the redraw period the wave-draw thread runs at.
    if (m_pHelp && DebugButtonOn(12))
        m_pHelp->SetHelpText(kx::FrameRateBarText(m_waveDraw->RedrawPeriod()), -1);
    m_redraws.CountFrame();
    const bool drawn = ComposeFrame(-1, -1);
    if (DebugButtonOn(10)) {
        DrawDebugTables();
        return true;
    }
    return drawn;
}

bool CTessaviewView::ComposeFrame(int width, int height) {
    if (!m_pViewSurface || !m_pWindowExCtrl || m_bDrawLock != 0 || m_bInitialUpdateDone == 0 || !m_pDataEx)
        return false;
    ResizeViewSplit(1);
    // While the button is held the rebuild waits for the pointer to rest three frames.
    const bool mayRebuild =
        m_mouseStill.Step(m_pDataEx->m_bLButtonDown != 0, {m_pDataEx->m_ptMouse.x, m_pDataEx->m_ptMouse.y});
    bool rebuilt = false;
    bool wholeScreen = false;
    if (mayRebuild && m_redraws.IsRebuildAsked()) {
        const int window = m_redraws.TakeRebuildWindow();
        // A request that names no window (the initial update's) redraws the whole screen.
        wholeScreen = window == kx::kNoPendingWindow;
        if (window != kx::kNoPendingWindow) rebuilt = RebuildScreen(0, width, height, window) != 0;
    }
    const int bits = m_redraws.TakeBits();
    const bool full = wholeScreen || rebuilt || (bits & 2) != 0;
    // Only the menus changed: the windows' kept images are copied again under the menus' layers,
    // which are drawn again; the display windows draw only what is due anyway (live waves).
    const bool menus = !full && (bits & 8) != 0;
    if (m_pHelp) m_pHelp->Animate();
    if (StepConnectPulse() && m_pWindowConnect) m_pWindowConnect->RaiseRedraw();
    // The connection screen's lines and labels, when anything asked for a frame (ViewConnectScreen.cpp).
    if (m_nDisplayMode.load() == 2) DrawConnectionScreen(full || (bits & 4) != 0 ? 1 : 0);
    const bool multiWindow = m_nDisplayMode.load() == 3 && GetWindowLayoutKind() > 1;
    bool liveWindow = false;
    for (int w = 0; w < 4 && m_nDisplayMode.load() == 3; ++w) liveWindow = liveWindow || IsWindowLive(w) != 0;
    if (!full && !menus && !multiWindow && !liveWindow && !AnyWindowToRedraw())
        return false;  // nothing new: no copy at all
    // The ground again where a closed menu lay.
    if (full || menus) m_pViewSurface->FillRect(m_colourPanel, 0, 0, 0, 0);
    // The display windows' drawers paint their areas before the layers are composed.
    if (m_nDisplayMode.load() == 3) DrawMultiWindowScreen(rebuilt ? 2 : full ? 1 : 0);
    int drawn = m_pWindowExCtrl->DrawWindowsOfLayer(full ? 1 : 0, 0);
    if (m_nDisplayMode.load() == 3) {
        // The scales and cursors belong to the display windows: the control panel and the menus
        // of the higher layers stay in front of them.
        DrawWindowScales();
        m_dividers = ComputeWindowDividers();
        drawn |= m_dividers.hasVertical || m_dividers.hasHorizontal ? 1 : 0;
    }
    for (int layer = 1; layer < 3; ++layer)
        drawn |= m_pWindowExCtrl->DrawWindowsOfLayer(full || menus ? 1 : 0, layer);
    return full || menus || drawn != 0;
}

bool CTessaviewView::AnyWindowToRedraw() const {
    for (int slot = 0; slot < kx::kWindowTableSlots; ++slot) {
        const CWindowEx* w = m_pWindowExCtrl->GetWindow(slot);
        if (w != nullptr && w->GetShowState() == 1 && w->GetRedraw() == 1) return true;
    }
    return false;
}

void CTessaviewView::RequestWindowRedraw(int full, int window) {
    if (window < -1 || window > 3) return;
    const int first = window == -1 ? 0 : window;
    const int last = window == -1 ? 3 : window;
    for (int i = first; i <= last; ++i) m_redraws.MarkWindow(i, full);
    // A whole redraw draws every layout window; otherwise only what is dirty, so the many small
    // requests of an idle screen cost no frame.
    if (full == 1) {
        m_redraws.AskRebuild();
        m_redraws.Raise(2);
    } else {
        m_redraws.RaiseIfIdle(1);
    }
    // Another thread never paints: it leaves the flags and asks the UI thread for a frame.
    if (std::this_thread::get_id() != m_uiThread) PostRedraw();
}

void CTessaviewView::PostRedraw() {
    if (m_redraws.ClaimPost() && !m_system.PostToView(kx::WM_APP_REDRAW, 0, 0)) m_redraws.PostDone();
}

void CTessaviewView::RequestMenuRedraw() {
    m_redraws.Raise(8);
    if (std::this_thread::get_id() != m_uiThread) PostRedraw();
}

void CTessaviewView::SetScreenHold(int hold) {
    if (m_bScreenHold.exchange(hold) == hold) return;
    RequestWindowRedraw(1, -1);
}

void CTessaviewView::ClearPanelSurface() {
    if (m_pViewExSurface) m_pViewExSurface->FillRect(m_colourPanel, 0, 0, 0, 0);
}

int CTessaviewView::RebuildScreen(int force, int width, int height, int window) {
    if (!m_pViewSurface) return 0;
    if (width == -1) {
        const kx::RectI client = m_system.ViewClientRect();
        width = client.right - client.left;
        height = client.bottom - client.top;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    const bool resize =
        force == 1 || m_pViewSurface->GetWidth() != width || m_pViewSurface->GetHeight() != height;
    bool anyWindow = false;
    for (const WindowRecord& r : m_WindowRecord) anyWindow |= r.mainWindow != nullptr;
    // Nothing is drawn from a half-built screen: the wave-draw thread waits while surfaces change.
    // A thread its owner paused already stays paused: only the pause taken here is undone.
    const bool pause =
        (resize || anyWindow) && m_waveDraw->HasThread() && m_waveDraw->State() == kWaveDrawRunning;
    if (pause) PauseWaveDrawThread();
    int result = 0;
    if (resize) {
        m_pViewSurface->SetClipRect(nullptr);
        m_pViewSurface->CreateBitmap(width, height, 1);
        if (m_pViewExSurface) m_pViewExSurface->CreateBitmap(width, height, 1);
        ClearPanelSurface();
        result = 1;
    }
    if (m_pWindowBase && (m_pWindowBase->GetWidth() != width || m_pWindowBase->GetHeight() != height))
        m_pWindowBase->SetSize(width, height);
    result |= LayoutWindow(0, window);
    // The connection screen's share of the rebuild: its window and buttons follow the new size, and
    // the help strip stays along the bottom.
    if (resize) {
        LayoutConnectScreen();
        PlaceHelpStrip(width, height);
    }
    for (int slot = 0; slot < kx::kWindowTableSlots; ++slot) {
        if (CWindowEx* w = m_pWindowExCtrl->GetWindow(slot)) w->RaiseRedraw();
    }
    if (pause) ResumeWaveDrawThread();
    m_redraws.RaiseIfIdle(1);
    m_redraws.Raise(4);
    return result;
}

intptr_t CTessaviewView::OnWindowPosChanged(uint32_t, uintptr_t, intptr_t) {
    if (m_bInitialUpdateDone == 0 || m_bDestroying != 0) return 0;
    RebuildScreen(0, -1, -1, -1);
    m_system.InvalidateView();
    return 0;
}

void CTessaviewView::RequestPenMarkRedraw(int window) {
    if (window < 0 || window > 3 || !m_listParts) return;
    if (m_pDataEx && m_pDataEx->m_bDragging != 0) return;
    m_listParts->Pen().RequestFollow(window);
}

void CTessaviewView::PlaceHelpStrip(int width, int height) {
    CWindowEx* strip = m_pHelp ? m_pHelp->GetWindow() : nullptr;
    if (strip == nullptr) return;
    strip->SetLocate(0, height - strip->GetHeight());
    strip->SetSize(width, strip->GetHeight());
    m_pHelp->SetPosition(width - 8, height - strip->GetHeight());
    strip->RaiseRedraw();
}

void CTessaviewView::LayoutConnectScreen() {
    if (m_pWindowConnect == nullptr || m_pWindowBase == nullptr) return;
    // The area under the title bar, beside the control panel's column and above its strip.
    constexpr int kLeft = 8, kTop = 48, kRightMargin = 17, kBottomMargin = 56;
    // A minimised or not yet shown view keeps the screen as it is: buttons squeezed into nothing
    // would lose their places.
    constexpr int kSmallestWidth = 200, kSmallestHeight = 100;
    const kx::SizeI column = PlaceControlPanel();
    const int width = m_pWindowBase->GetWidth() - column.cx - kRightMargin;
    const int height = m_pWindowBase->GetHeight() - kBottomMargin - ControlStripHeight();
    if (width < kSmallestWidth || height < kSmallestHeight) return;
    if (width == m_pWindowConnect->GetWidth() && height == m_pWindowConnect->GetHeight()) {
        m_pWindowConnect->SetLocate(kLeft, kTop);
        return;
    }
    RescaleConnectButtons(width, height);
    m_pWindowConnect->SetSize(width, height);
    m_pWindowConnect->SetLocate(kLeft, kTop);
}

int CTessaviewView::ControlStripHeight() const {
    const CWindowEx* panel = CControlPanelNew::Instance().GetWindow();
    return panel != nullptr && panel->GetShowState() == 1 ? panel->GetHeight() + 24 : 0;
}

kx::SizeI CTessaviewView::PlaceControlPanel() {
    CWindowEx* panel = CControlPanelNew::Instance().GetWindow();
    if (panel == nullptr || panel->GetShowState() != 1) return {0, 0};
    // The panel is a strip along the view's bottom (where the menus put it), under no window's
    // column: the windows keep the whole width.
    const kx::RectI client = m_system.ViewClientRect();
    panel->SetLocate(0, (client.bottom - client.top) - panel->GetHeight() - 24);
    panel->RaiseRedraw();
    return {0, panel->GetHeight()};
}
