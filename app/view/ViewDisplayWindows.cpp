// The display windows of the multi-window screen: their layout from the placement codes and the
// split shares, the layout kind, the dividers between them and the progress the help bar shows.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewTimeBaseRules.h"
#include "connections/DualSampling.h"
#include "connections/FastTrans.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/HelpEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "waveform/cursors/CursorDrawEx.h"

namespace {

// Columns of the channel list beside a waveform area (the side column's width factor): a line's
// name and its value with unit ("+10.000 V") side by side in the list's font.
constexpr int kChannelListColumns = 16;
constexpr uint32_t kWaveBackColour = 0x3E240D;
constexpr uint32_t kDividerColour = 0x828282;
constexpr uint32_t kDividerHotColour = 0xF55A00;
constexpr uint32_t kDividerDragColour = 0xFF961E;
// Index in WindowRecord::panes of each inner pane of the geometry (the wave pane: the Y-T window).
constexpr int kPaneSlot[kx::kInnerPaneCount] = {2, 3, 4, 5, 6, 7, 8};
constexpr int kEveryTab = 2147483647;  // SetWaveSort's tab for every tab of the window

}  // namespace

int CTessaviewView::GetWindowPlacement(int window) const {
    if (window < 0 || window > 3) return 0;
    if (m_nMaximisedWindow >= 0 && m_nMaximisedWindow < 4) return window == m_nMaximisedWindow ? 1 : 0;
    // The tab bars keep where each window sits (and which one is maximised).
    if (GetTabWindows()) return GetTabWindows()->GetWindow(window)->IsShown();
    return m_nWindowPlacement[window];
}

void CTessaviewView::SetWindowPlacement(int window, int code) {
    if (window < 0 || window > 3 || code < 0 || code > 9) return;
    m_nWindowPlacement[window] = code;
    if (GetTabWindows()) GetTabWindows()->GetWindow(window)->SetLayoutPosition(code);
}

int CTessaviewView::GetWindowLayoutKind() {
    std::array<int, 4> codes{};
    for (int i = 0; i < 4; ++i) codes[i] = m_WindowRecord[i].mainWindow ? GetWindowPlacement(i) : 0;
    const int kind = kx::ComputeWindowLayoutKind(codes, m_nMaximisedWindow);
    if (m_pDataEx && m_pDataEx->GetIniFile()) m_pDataEx->GetIniFile()->MultiWindowSet = kind;
    return kind;
}

int CTessaviewView::LayoutWindow(int panelWidth, int window) {
    if (window == -1) {
        int result = 0;
        for (int i = 0; i < 4; ++i) {
            if (m_WindowRecord[static_cast<size_t>(i)].mainWindow == nullptr ||
                LayoutWindow(panelWidth, i) == 0)
                continue;
            result = 1;
        }
        return result;
    }
    if (window < 0 || window > 3 || !m_pWindowBase || !m_pDataEx || !m_pDataEx->GetIniFile()) return 0;
    WindowRecord& record = m_WindowRecord[window];
    CWindowEx* frame = record.mainWindow;
    if (frame == nullptr) return 0;
    const AppSettingsRecord& settings = *m_pDataEx->GetIniFile();
    const kx::ViewArea area = kx::ComputeUsableArea(
        m_pWindowBase->GetWidth(), m_pWindowBase->GetHeight() - ControlStripHeight(), panelWidth);
    const kx::PaneRect rect = kx::ComputeFrameRect(
        GetWindowPlacement(window), area, settings.WindowSeparator_H, settings.WindowSeparator_W);
    int result = frame->SetSize(rect.width, rect.height) != 0 ? 1 : 0;
    frame->SetLocate(rect.x, rect.y);
    // The panes that fit follow the frame's new size before they are placed in it.
    if (result == 1) WindowAutoOnOffSwitch(window);
    const auto& m = frame->GetMargins();
    kx::InnerLayoutInput in;
    in.content = kx::ComputeContentRect(rect, m[0], m[1], m[2], m[3]);
    const CWindowEx* list = record.panes[kPaneSlot[kx::kPaneChList]];
    in.sideWidth = kx::SidePanelWidth(
        list ? list->GetMargins()[0] : 0, list ? list->GetMargins()[2] : 0, kChannelListColumns);
    {
        // The recording information grows with a dual-sampling logger.
        const CTabEx* tab = GetTab(window, -1);
        CSlaveTable* unit = tab ? GetSlaveTable(tab->GetChannelDevice(-1)) : nullptr;
        CDualSampling* dual = unit ? unit->GetDualSampling() : nullptr;
        in.recInfoHeight =
            kx::RecInfoPanelHeight(unit != nullptr, dual != nullptr && dual->IsActive(), false);
    }
    auto shown = [&](int slot) {
        return record.panes[slot] != nullptr && record.panes[slot]->GetShowState() == 1;
    };
    in.shown[kx::kPaneWave] = shown(0) || shown(1) || shown(2);
    for (int p = kx::kPaneTimeLine; p < kx::kInnerPaneCount; ++p) in.shown[p] = shown(kPaneSlot[p]);
    if (frame->GetShowState() == 1) {
        const CWindowEx* yt = record.panes[kx::kPaneSlotYt];
        const int ytHeight = yt ? yt->GetClientSize().cy : 0;
        const kx::InnerLayout inner = kx::ComputeInnerLayout(in);
        auto place = [&](CWindowEx* pane, const kx::PaneRect& r, bool wave) {
            if (pane == nullptr || pane->GetShowState() != 1) return;
            result |= pane->SetSize(r.width, r.height) != 0 ? 1 : 0;
            pane->SetLocate(r.x, r.y);
            if (wave) pane->SetBackColour(kWaveBackColour);
            pane->RaiseRedraw();
        };
        for (int slot = 0; slot < 3; ++slot) place(record.panes[slot], inner.panes[kx::kPaneWave], true);
        for (int p = kx::kPaneTimeLine; p < kx::kInnerPaneCount; ++p)
            place(record.panes[kPaneSlot[p]], inner.panes[p], false);
        // The zoom buttons of the Y-T area fit only from 110 pixels on.
        if (CButtonEx* wave = record.waveButtons; wave && wave->GetCount() > 22) {
            const int state = wave->GetButtonOffsetXY(22).x < 110 ? 2 : 1;
            wave->SetButtonState(21, state);
            wave->SetButtonState(22, state);
        }
        // The channels' bands are arranged over the visible height: a new height arranges them
        // again, each tab in its own mode (a tab made while the screen was not shown had none).
        if (yt && yt->GetShowState() == 1 && yt->GetClientSize().cy != ytHeight) {
            SetWaveSort(1, window, kEveryTab);
            // The scale strips are as high as the area (a taller one drew them cut off).
            if (HasDrawers()) Drawers().Scale().Init(window);
        }
        // The time labels stand in the area's bottom margin: placed again at the new size (a
        // replayed file's stood where the old size put them, out of sight).
        if (yt && yt->GetShowState() == 1) DrawTimeAxis(window, int64_t{0});
        if (record.panes[kPaneSlot[kx::kPaneChList]] != nullptr && m_listParts)
            m_listParts->List().SetWindowListValue(1, window, 0);
        if (CTabEx* tab = GetTab(window, -1)) {
            if (GetWindowRunMode(window) == kx::kWaveXy) tab->SetScreenRequest(-1);
            for (int screen = 0; screen < 4; ++screen) tab->SetScreenRedraw(1, screen);
            // The camera pane sized anew draws its picture again.
            if (shown(kx::kPaneSlotCamera)) tab->cameraRedraw = 1;
        }
    }
    // What hangs on the size: the cursors' columns, the view marker, the scale strip, the FFT position.
    if (CCursorDrawExCtrl* cursors = record.cursors) {
        cursors->ResetPositions();
        PlaceViewMarker(window);
        for (int slot = 0; slot < kx::kCursorSlots; ++slot) cursors->SetCursorX(slot, -1, 1);
    }
    RequestScaleRebuild(window);
    if (HasDrawers()) {
        Drawers().Fft().StepPosition(0, window, 0, 0);
    }
    // New layers at a new size: both screens are shown again from where they stood, read for the
    // size (a display-mode change lays a window out alone: a wider area needs the records past the
    // old end).
    if (result == 1) {
        const int tab = GetSelectedTabIndex(window);
        for (int screen : {0, 1}) {
            const int64_t start = GetScreenStart(screen, window, tab);
            if (start >= 0) ShowFromSample(screen, start, window, tab, 1);
        }
    }
    frame->RaiseRedraw();
    m_redraws.RaiseIfIdle(1);
    return result;
}

kx::DividerRecord CTessaviewView::ComputeWindowDividers() {
    std::array<kx::RectI, 4> areas{};
    std::array<bool, 4> has{};
    std::array<int, 4> codes{};
    for (int i = 0; i < 4; ++i) {
        const CWindowEx* frame = m_WindowRecord[i].mainWindow;
        codes[i] = frame ? GetWindowPlacement(i) : 0;
        if (frame == nullptr || codes[i] == 0) continue;
        const kx::PointI at = frame->GetLocate();
        areas[i] = {at.x, at.y, at.x + frame->GetWidth(), at.y + frame->GetHeight()};
        has[i] = true;
    }
    kx::PointI pointer{};
    int focused = 0;
    bool dragging = false;
    int kind = 0;
    if (m_pDataEx) {
        pointer = {m_pDataEx->m_ptMouse.x, m_pDataEx->m_ptMouse.y};
        focused = m_pDataEx->m_nActiveWindowId;
        dragging = m_pDataEx->m_bDragging != 0;
        kind = m_pDataEx->m_nCursorMode;
    }
    const kx::DividerRecord r = kx::ComputeDividers(
        areas, has, codes, kx::ComputeWindowLayoutKind(codes, m_nMaximisedWindow), pointer, focused);
    if (!m_pViewSurface) return r;
    auto colour = [&](int element) {
        if (dragging && (kind == element || kind == kx::kHitDividerCross)) return kDividerDragColour;
        if (r.hit == element || r.hit == kx::kHitDividerCross) return kDividerHotColour;
        return kDividerColour;
    };
    if (r.hasHorizontal) {
        const kx::RectI& h = r.horizontal;
        m_pViewSurface->DrawRect(
            h.left, h.top + 3, h.right, h.top + 6, 1, colour(kx::kHitHorizontalDivider), -1);
    }
    if (r.hasVertical) {
        const kx::RectI& v = r.vertical;
        m_pViewSurface->DrawRect(
            v.left + 3, v.top, v.left + 6, v.bottom, 1, colour(kx::kHitVerticalDivider), -1);
    }
    if (r.hasCross) {
        constexpr int kPoints = 12;
        std::array<kx::PointI, kPoints> circle{};
        for (int i = 0; i < kPoints; ++i) {
            const double a = 2.0 * std::numbers::pi * i / kPoints;
            circle[i] = {r.cross.left + 4 + static_cast<int32_t>(std::lround(5 * std::cos(a))),
                         r.cross.top + 4 + static_cast<int32_t>(std::lround(5 * std::sin(a)))};
        }
        m_pViewSurface->DrawPolygon(circle.data(), kPoints, colour(kx::kHitDividerCross), -1);
    }
    return r;
}

int CTessaviewView::ResizeViewSplit(int force) {
    if (!m_pDataEx || !m_pDataEx->GetIniFile()) return 0;
    AppSettingsRecord& settings = *m_pDataEx->GetIniFile();
    int kind = kx::kHitDividerCross;
    if (force != 1) {
        kind = m_pDataEx->m_nCursorMode;
        if (m_pDataEx->m_bDragging == 0 || !m_dividers.hasArea) return 0;
        if (kind < kx::kHitVerticalDivider || kind > kx::kHitDividerCross) return 0;
    }
    int width = 0;
    int height = 0;
    double shareH = settings.WindowSeparator_H;
    double shareW = settings.WindowSeparator_W;
    if (m_dividers.hasArea) {
        width = m_dividers.area.right - m_dividers.area.left;
        height = m_dividers.area.bottom - m_dividers.area.top;
    } else if (m_pWindowBase) {
        const kx::ViewArea area = kx::ComputeUsableArea(
            m_pWindowBase->GetWidth(), m_pWindowBase->GetHeight() - ControlStripHeight(), 0);
        width = area.width;
        height = area.height;
    }
    if (force != 1) {
        if (width <= 0 || height <= 0) return 0;
        shareH = static_cast<double>(m_pDataEx->m_ptMouse.x - m_dividers.area.left) / width;
        shareW = static_cast<double>(m_pDataEx->m_ptMouse.y - m_dividers.area.top) / height;
    }
    const kx::SplitShares s = kx::ClampSplitShares(shareH, shareW, width, height);
    int result = s.clamped ? 1 : 0;
    if (kind != kx::kHitHorizontalDivider && settings.WindowSeparator_H != s.h) {
        m_pDataEx->SetViewDoubleA(s.h);
        result = 1;
    }
    if (kind != kx::kHitVerticalDivider && settings.WindowSeparator_W != s.w) {
        m_pDataEx->SetViewDoubleB(s.w);
        result = 1;
    }
    if (result == 1 && force != 1) RequestWindowRedraw(1, -1);
    return result;
}

void CTessaviewView::ShowProgressRecord(const stProgressMessage& r, bool end) {
    if (!m_pHelp) return;
    // A held help bar shows only plain texts (kind 3).
    if (!m_pHelp->IsLocked() || r.kind == 3) {
        const int64_t colour = r.textColor;
        if (!r.text.empty()) {
            if (r.kind == 0) m_pHelp->SetHelpText(r.text, colour);
            if (r.kind == 2) m_pHelp->ShowPage(r.text, colour);
            if (r.kind == 3) m_pHelp->ShowText(r.text, colour);
        }
    }
    if (r.percent != -1.0) {
        if (r.percent == kx::kProgressFinished)
            m_pHelp->SetProgress(CHelpEx::kNoProgress);
        else
            m_pHelp->SetProgress(kx::ProgressPercent(r.percent));
    }
    if (end) m_pHelp->SetMode(5);
}

intptr_t CTessaviewView::OnUserHelpProgress(uint32_t, uintptr_t wParam, intptr_t) {
    if (!m_pHelp) return 0;
    const auto value = static_cast<uint32_t>(wParam);
    if (value == 2147483647u)
        m_pHelp->SetProgress(CHelpEx::kNoProgress);
    else
        m_pHelp->SetProgress(kx::ProgressPercent(static_cast<double>(value)));
    return 0;
}
