// The window set's looks: the borderless frame maximised onto its monitor's work area and put back,
// one display window maximised (the others hidden) and restored, a window's layout windows brought
// in front of another's, the stretch lines of the X-Y windows, the wallpaper chooser, a free place
// for a new logger button on the connection screen, and the windows' surfaces cleared.
#include <algorithm>
#include <cstdlib>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ports/ViewPorts.h"
#include "core/hub/DataEx.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "waveform/StretchLineEx.h"

namespace {

constexpr int kMaximiseButton = 2;
constexpr int kExitButton = 3;
constexpr int kGripButton = 5;
// Text numbers for the maximise button's caption, looked up through the hub's GetText.
constexpr int kNormalName = 45;
constexpr int kMaximisedName = 47;
// Fills the channel list and camera panes when no grid colour is set.
constexpr uint32_t kAreaBack = 0x3E240D;

}  // namespace

// ---------------------------------------------------------------- the frame maximised

void CTessaviewView::ToggleMaximize() {
    if (!m_pDataEx || !m_pDataEx->GetIniFile()) return;
    // The stored flag decides the direction: 1 means the frame is maximised now. Both branches
    // write the flag back, so the next call goes the other way.
    if (m_pDataEx->GetIniFile()->MaxSizeFlag == 1)
        RestoreWindowRect();
    else
        SaveWindowRect();
}

namespace {

// Button 2 of the system set takes the width of button 3 less `less` pixels and its name.
void SetMaximiseLook(CButtonEx* set, CDataEx& hub, int less, int nameId) {
    // Records 2 and 3 are both read below, so the set must hold at least four buttons.
    if (set == nullptr || set->GetCount() <= kExitButton) return;
    CButtonExItem* maximise = set->GetRecord(kMaximiseButton);
    const CButtonExItem* exit = set->GetRecord(kExitButton);
    // With an exit button 40 wide, the maximised look (less 4) gives 36 and the normal look (less
    // 8) gives 32. The floor of 1 keeps a very narrow exit button from producing a zero or
    // negative width.
    const int width = std::max(exit->width - less, 1);
    if (maximise->width != width) {
        maximise->width = width;
        set->Invalidate(kMaximiseButton);
        if (CWindowEx* w = set->GetWindow()) w->RaiseRedraw();
    }
    set->SetButtonName(kMaximiseButton, hub.GetText(nameId));
}

}  // namespace

void CTessaviewView::SaveWindowRect() {
    if (!m_pDataEx || !m_pDataEx->GetIniFile()) return;
    kx::RectI rect;
    if (!m_system.GetMainWindowRect(rect)) return;
    // Kept before the frame is moved, because RestoreWindowRect goes back to exactly this
    // rectangle. A call while already maximised would store the maximised place instead, which is
    // why ToggleMaximize looks at the flag first.
    m_rcSavedWindow = rect;
    kx::RectI area;
    if (m_system.GetWorkAreaAt({rect.left, rect.top}, area)) m_system.SetMainWindowRect(area);
    SetMaximiseLook(m_pLogoButtons, *m_pDataEx, 4, kMaximisedName);
    m_pDataEx->GetIniFile()->MaxSizeFlag = 1;
    // The grip button stays in state 3 while the frame is maximised; RestoreWindowRect puts it
    // back to 1.
    if (m_pLogoButtons && m_pLogoButtons->GetCount() > kGripButton)
        m_pLogoButtons->SetButtonState(kGripButton, 3);
}

void CTessaviewView::RestoreWindowRect() {
    if (!m_pDataEx || !m_pDataEx->GetIniFile()) return;
    // A saved rectangle without width is not applied: the frame stays where it is, while the
    // button's look and the flag still go back to normal.
    if (m_rcSavedWindow.right > m_rcSavedWindow.left) m_system.SetMainWindowRect(m_rcSavedWindow);
    SetMaximiseLook(m_pLogoButtons, *m_pDataEx, 8, kNormalName);
    m_pDataEx->GetIniFile()->MaxSizeFlag = 0;
    if (m_pLogoButtons && m_pLogoButtons->GetCount() > kGripButton)
        m_pLogoButtons->SetButtonState(kGripButton, 1);
}

// ---------------------------------------------------------------- one display window maximised

int CTessaviewView::MaximiseWindow(int window) {
    if (!GetTabWindows() || window < 0 || window > 3) return 0;
    // A refusal by the tab windows leaves m_nMaximisedWindow and the layout untouched.
    if (GetTabWindows()->MaximizeWindow(window) == 0) return 0;
    m_nMaximisedWindow = window;
    UpdateWindowButtons(-1);
    SetDisplayMode(0, 0);
    // The control panel is placed first, since the width it returns is an input of the window
    // layout. The full redraw comes last, once the new layout stands.
    LayoutWindow(PlaceControlPanel().cx, -1);
    RequestWindowRedraw(1, -1);
    return 1;
}

int CTessaviewView::RestoreWindows() {
    if (!GetTabWindows()) return 0;
    // Read before the reset below, which would wipe the answer. Either record of a maximised
    // window counts, the view's own or that of the tab windows; when neither names one, the
    // function returns 0 without a new layout.
    const bool was = m_nMaximisedWindow >= 0 || GetTabWindows()->GetMaximizedWindow() >= 0;
    GetTabWindows()->RestoreWindows();
    m_nMaximisedWindow = -1;
    if (!was) return 0;
    UpdateWindowButtons(-1);
    SetDisplayMode(0, 0);
    LayoutWindow(PlaceControlPanel().cx, -1);
    RequestWindowRedraw(1, -1);
    return 1;
}

// ---------------------------------------------------------------- drawing order

bool CTessaviewView::BringWindowToFront(int window, int other) {
    if (!m_pWindowExCtrl || window < 0 || window > 3) return false;
    // -1 stands for the active window. If that turns out to be this same window, no panes are
    // reordered, but the frames' active state is still set below.
    if (other == -1) other = GetActiveWindowIndex();
    WindowRecord& front = m_WindowRecord[static_cast<size_t>(window)];
    if (front.mainWindow == nullptr) return false;
    if (other >= 0 && other <= 3 && other != window) {
        WindowRecord& behind = m_WindowRecord[static_cast<size_t>(other)];
        // A window's wave drawer takes the place of its Y-T pane when there is one, so the window
        // that really shows the waves is the one moved.
        auto area = [&](WindowRecord& r, int w) {
            return GetWaveDrawer(w) ? GetWaveDrawer(w) : r.panes[kx::kPaneSlotYt];
        };
        const std::array<std::pair<CWindowEx*, CWindowEx*>, 8> pairs = {{
            {front.mainWindow, behind.mainWindow},
            {area(front, window), area(behind, other)},
            {front.panes[kx::kPaneSlotTimeLine], behind.panes[kx::kPaneSlotTimeLine]},
            {front.panes[kx::kPaneSlotRecInfo], behind.panes[kx::kPaneSlotRecInfo]},
            {front.panes[kx::kPaneSlotChList], behind.panes[kx::kPaneSlotChList]},
            {front.panes[kx::kPaneSlotCamera], behind.panes[kx::kPaneSlotCamera]},
            {front.panes[kx::kPaneSlotChInfo], behind.panes[kx::kPaneSlotChInfo]},
            {front.panes[kx::kPaneSlotAlarm], behind.panes[kx::kPaneSlotAlarm]},
        }};
        // Each pane is raised only above its counterpart in the other window; a pane that either
        // window lacks is skipped.
        for (const auto& [a, b] : pairs)
            if (a != nullptr && b != nullptr) m_pWindowExCtrl->BringToFront(a, b);
    }
    // The frame of this window is the active one, every other frame not.
    for (int w = 0; w < 4; ++w) {
        CWindowEx* frame = m_WindowRecord[static_cast<size_t>(w)].mainWindow;
        if (frame != nullptr && w != window) m_pWindowExCtrl->SetActiveWindow(nullptr, frame);
    }
    // Done after the loop has deactivated the other frames, so this one ends as the active frame.
    m_pWindowExCtrl->SetActiveWindow(front.mainWindow, nullptr);
    return true;
}

// ---------------------------------------------------------------- stretch lines

void CTessaviewView::BindStretchLines(int window) {
    if (window < 0 || window > 3 || !HasDrawers()) return;
    WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    // Only a window with an X-Y pane gets stretch lines. Lines already bound are kept, so repeated
    // calls do not make a second set.
    if (record.panes[kx::kPaneSlotXy] == nullptr) return;
    if (record.stretchLines == nullptr) record.stretchLines = Drawers().MakeStretchLines(window);
}

void CTessaviewView::DropStretchLines(int window) {
    if (window < 0 || window > 3) return;
    // The record lets go of its pointer before the drawers drop the lines, so it is not left
    // pointing at something already dropped.
    m_WindowRecord[static_cast<size_t>(window)].stretchLines = nullptr;
    if (m_drawers) m_drawers->DropStretchLines(window);
}

void CTessaviewView::RefreshStretchLines(int all) {
    if (all != 0) {
        for (int w = 0; w < 4; ++w) {
            CStretchLineExCtrl* lines = m_WindowRecord[static_cast<size_t>(w)].stretchLines;
            // Windows without a frame or without stretch lines have nothing to refresh; for the
            // others each tab is refreshed by its index.
            if (m_WindowRecord[static_cast<size_t>(w)].mainWindow == nullptr || lines == nullptr) continue;
            for (int t = 0; t < GetTabCount(w); ++t) lines->RefreshAll(t);
        }
        return;
    }
    // Without tab windows the first display window is taken.
    const int window = GetTabWindows() ? GetTabWindows()->GetActiveWindow() : 0;
    if (window < 0 || window > 3) return;
    if (CStretchLineExCtrl* lines = m_WindowRecord[static_cast<size_t>(window)].stretchLines)
        lines->RefreshAll(-1);
}

// ---------------------------------------------------------------- connection screen and surfaces

std::wstring CTessaviewView::ChooseWallBitmap() {
    return m_system.ChooseBitmapFile();
}

kx::PointI CTessaviewView::FindFreeButtonPlace() {
    if (m_pConnectButtons == nullptr || m_pWindowConnect == nullptr || m_pConnectButtons->GetCount() < 50)
        return {0, 0};
    const kx::SizeI size = m_pConnectButtons->GetButtonExtent(0);
    const int w = std::max(size.cx, 1);
    const int h = std::max(size.cy, 1);
    // A reference to the member, so the search goes on where the last call stopped. For a 100 by
    // 80 button in a window 400 high, starting at (10, 50), the places tried are y 50 and 180; at
    // 310 the sum 310 + 80 + 40 exceeds 400, so the next column starts at (130, 50).
    kx::PointI& next = m_ptNextButtonPlace;
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (next.y + h + 40 > m_pWindowConnect->GetHeight()) {
            next.y = 50;
            next.x += w + 20;
            // Past the right edge the search wraps to the first column, where buttons may have
            // been removed since.
            if (next.x + w > m_pWindowConnect->GetWidth()) next.x = 10;
        }
        const kx::PointI candidate = next;
        // Moved on before the check, so neither the next attempt nor the next call begins with
        // this same place.
        next.y = candidate.y + h + 50;
        bool taken = false;
        for (int b = 0; b < 50 && !taken; ++b) {
            // Only a button in state 1 with a tab device behind it occupies its place.
            if (m_pConnectButtons->GetButtonState(b) != 1 || FindTabDevice(b) < 0) continue;
            const kx::PointI at = m_pConnectButtons->GetButtonXY(b);
            // Taken means closer than half a button in both directions. For a 100 by 80 button,
            // one 49 across and 39 down blocks the place, while one 50 across does not.
            taken = std::abs(at.x - candidate.x) < w / 2 && std::abs(at.y - candidate.y) < h / 2;
        }
        if (!taken) return candidate;
    }
    // After 100 places without success the answer is the same (0, 0) as for a missing button set,
    // so a caller cannot tell the two apart.
    return {0, 0};
}

void CTessaviewView::FillSurfaceFrame(kx::ISurface* surface) {
    if (surface == nullptr || !surface->HasBitmap()) return;
    // The surface's own colour inside, the grid pen (black, the default pen, without one) around.
    const int64_t pen = m_colourGrid == 0xFFFFFFFFu ? 0 : static_cast<int64_t>(m_colourGrid);
    // (The far edges lie outside a rectangle: the whole surface is 0, 0 to width, height.)
    surface->DrawRect(
        0, 0, surface->GetWidth(), surface->GetHeight(), 1, surface->GetBackgroundColour(), pen);
}

void CTessaviewView::ClearWindowSurfaces() {
    for (int w = 0; w < 4; ++w) {
        WindowRecord& r = m_WindowRecord[static_cast<size_t>(w)];
        // The fill below wipes the camera pane, so the tab is told to draw its picture again.
        if (CTabEx* tab = r.panes[kx::kPaneSlotCamera] ? GetTab(w, -1) : nullptr) tab->cameraRedraw = 1;
        for (int slot : {kx::kPaneSlotYt, kx::kPaneSlotXy, kx::kPaneSlotTimeLine})
            if (CWindowEx* pane = r.panes[static_cast<size_t>(slot)])
                FillSurfaceFrame(pane->GetContentSurface());
        // These two panes get a plain fill without the frame line, in the grid colour when one is
        // set (0xFFFFFFFF means none).
        for (int slot : {kx::kPaneSlotChList, kx::kPaneSlotCamera})
            if (CWindowEx* pane = r.panes[static_cast<size_t>(slot)])
                if (kx::ISurface* s = pane->GetContentSurface(); s && s->HasBitmap())
                    s->FillRect(m_colourGrid == 0xFFFFFFFFu ? kAreaBack : m_colourGrid, 0, 0, 0, 0);
    }
}
