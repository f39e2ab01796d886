// Pointer and key input of the view: the press, move and release that start drags after 100 ms,
// the divider drags of the multi-window screen, the window under the pointer, and the remote
// lockout of the selected logger that swallows keys. What the drawn objects do with the pointer
// they read from the data hub's pointer state once a frame.
#include <chrono>
#include <cstdlib>

#include "app/view/SystemMessages.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFrameDrag.h"
#include "app/view/ViewInputRules.h"
#include "app/view/ViewListParts.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace {

constexpr uintptr_t kMkLButton = 0x0001;
constexpr uintptr_t kMkShift = 0x0004;
constexpr uintptr_t kMkControl = 0x0008;
constexpr int kDragDelayMs = 100;
constexpr int kDraggableFlag = 0x10;  // a button that drags (a tab, a scroll knob)

uint32_t SteadyTickMs() {
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

uint32_t CTessaviewView::InputTick() const {
    return m_inputTick ? m_inputTick() : SteadyTickMs();
}

int CTessaviewView::FindWindowAtPoint() const {
    if (!m_pDataEx) return -1;
    const auto& p = m_pDataEx->m_ptMouse;
    for (int i = 0; i < 4; ++i) {
        const CWindowEx* frame = m_WindowRecord[i].mainWindow;
        if (frame == nullptr || GetWindowPlacement(i) == 0 || frame->GetShowState() != 1) continue;
        const kx::PointI at = frame->GetLocate();
        if (p.x >= at.x && p.x < at.x + frame->GetWidth() && p.y >= at.y && p.y < at.y + frame->GetHeight())
            return i;
    }
    return -1;
}

int CTessaviewView::ActivateWindowUnderPointer() {
    const int window = FindWindowAtPoint();
    if (window < 0) return -1;
    if (m_pDataEx) m_pDataEx->m_nActiveWindow = window;
    // The window under the pointer becomes the active one with its shown tab.
    if (ActivateWindow(window) == 1) {
        RefreshInfoDisplay(-1, window, 0);
        UpdateTabStatus(window);
        FollowFftPage(window);
    }
    return window;
}

int CTessaviewView::GetSelectedLoggerSlot() const {
    const CTabEx* tab = GetTab(-1, -1);
    if (tab == nullptr) return -1;
    const CTabChannel* channel = tab->GetChannel(tab->GetCurrentChannel());
    return channel ? channel->deviceSlot : -1;
}

bool CTessaviewView::IsRemoteLockoutOn() const {
    const int slot = GetSelectedLoggerSlot();
    const CSlaveTable* table = slot >= 0 ? GetSlaveTable(slot) : nullptr;
    return table != nullptr && table->GetRemoteLockout() != 0;
}

void CTessaviewView::SetPressState(uintptr_t flags) {
    if ((flags & kMkLButton) != 0) {
        m_pDataEx->m_bLButtonDown = 1;
        m_pDataEx->m_dwDownTick = InputTick();
        if (m_pDataEx->m_bDragging != 1) m_system.PostToView(kx::WM_APP_POINTER_EVENT, 1, 1);
    } else {
        const bool dragging = m_pDataEx->m_bDragging == 1;  // the reset below ends the drag
        m_pDataEx->m_bLButtonDown = 0;
        m_pDataEx->m_dwDownTick = 0;
        m_pDataEx->ResetPendingAction();
        m_pDataEx->m_ptDragOrigin = {};
        if (!dragging) m_system.PostToView(kx::WM_APP_POINTER_EVENT, 1, 0);
    }
}

intptr_t CTessaviewView::OnLButtonDown(uint32_t, uintptr_t wParam, intptr_t lParam) {
    if (!m_pDataEx) return 0;
    m_pDataEx->m_bShiftKey = (wParam & kMkShift) != 0 ? 1 : 0;
    m_pDataEx->m_bControlKey = (wParam & kMkControl) != 0 ? 1 : 0;
    const kx::PointI at{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
    m_pDataEx->m_ptMouse = {at.x, at.y};
    SetPressState(wParam);
    // A press anywhere ends typing into a key-input line; the line takes what was typed.
    if (m_pKeyInputText != nullptr && m_nKeyInputLine >= 0) m_pKeyInputText->NotifyInputDone(m_nKeyInputLine);
    // A press on a divider starts its drag: the divider is the interaction under way.
    if (m_nDisplayMode.load() == 3) {
        if (m_dividers.hit != 0)
            m_pDataEx->m_nCursorMode = m_dividers.hit;
        else
            ActivateWindowUnderPointer();
    }
    // A press on a span end of the active window's scale starts typing into it.
    if (m_nDisplayMode.load() == 3 && (wParam & kMkLButton) != 0 && HasDrawers()) {
        const int window = GetActiveWindowIndex();
        if (Drawers().Scale().HitTestInput(window) >= 0) RequestWindowRedraw(1, window);
    }
    if ((wParam & kMkLButton) != 0) {
        // A frame drag whose release went to another window ends here, not with this press's moves.
        EndFrameDrags();
        DragMoveFrame(0, at);
        DragResizeFrame(0, at);
        // A press on a draggable button holds it.
        if (m_pDataEx->m_nCursorMode == 4) m_pDataEx->SetPointerMode(5);
    }
    if (m_bNaviShown != 0) {
        m_bNaviShown = 0;
        ShowNaviWindow(0);
    }
    return 0;
}

intptr_t CTessaviewView::OnLButtonUp(uint32_t, uintptr_t wParam, intptr_t lParam) {
    if (!m_pDataEx) return 0;
    m_pDataEx->m_bShiftKey = (wParam & kMkShift) != 0 ? 1 : 0;
    m_pDataEx->m_bControlKey = (wParam & kMkControl) != 0 ? 1 : 0;
    const bool dividerDrag = m_pDataEx->m_bDragging != 0 &&
                             m_pDataEx->m_nCursorMode >= kx::kHitVerticalDivider &&
                             m_pDataEx->m_nCursorMode <= kx::kHitDividerCross;
    SetPressState(wParam);
    // Channels dragged out of a channel list are dropped where the pointer was let go.
    if (m_listParts) m_listParts->DropDraggedChannels();
    m_pDataEx->m_bDragging = 0;
    m_pDataEx->m_nDragWindowId = -1;
    // A tab drag ends with its drop target (the tab bar carries the drop out through WM_APP+0x1F).
    if (m_bTabDragging != 0) {
        ShowNaviWindow(0);
        m_bTabDragging = 0;
    }
    m_PendingClickTarget = {-1, -1, -1};
    // The windows take the split the drag left: one full layout of all four.
    if (dividerDrag) RequestWindowRedraw(1, -1);
    m_pDataEx->m_nCursorMode = 1;
    m_pDataEx->m_nActiveWindowId = -1;
    // The frame ends where the pointer was let go: the last move may come only with the release.
    const kx::PointI released{static_cast<int16_t>(lParam & 0xFFFF),
                              static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
    DragMoveFrame(2, released);
    DragResizeFrame(2, released);
    EndFrameDrags();
    return 0;
}

intptr_t CTessaviewView::OnMouseMove(uint32_t, uintptr_t wParam, intptr_t lParam) {
    if (!m_pDataEx) return 0;
    const int x = static_cast<int16_t>(lParam & 0xFFFF);
    const int y = static_cast<int16_t>((lParam >> 16) & 0xFFFF);
    m_pDataEx->m_ptMouse = {x, y};
    if (m_pDataEx->m_dwDownTick == 0) {
        m_pDataEx->ResetPendingAction();
    } else if (m_pDataEx->m_bDragging == 0 && InputTick() - m_pDataEx->m_dwDownTick > kDragDelayMs) {
        m_pDataEx->m_ptDragOrigin = {x, y};
        m_pDataEx->m_ptDragAnchor = {x, y};
        m_pDataEx->m_bDragging = 1;
    }
    m_system.PostToView(kx::WM_APP_POINTER_EVENT, 0, 0);
    // A divider drag moves the split at once; the windows follow when the pointer rests.
    if (m_pDataEx->m_bDragging != 0) ResizeViewSplit(0);
    TrackPointerKind();
    // A move without the button held: its release was lost, the frame stays where it is.
    if ((wParam & kMkLButton) == 0) EndFrameDrags();
    DragMoveFrame(2, {x, y});
    DragResizeFrame(2, {x, y});
    return 0;
}

intptr_t CTessaviewView::OnKeyDown(uint32_t, uintptr_t wParam, intptr_t) {
    // A key closes an open pop-up menu first, as a click elsewhere does.
    CloseOpenPopupMenu();
    if (IsRemoteLockoutOn()) {
        AddDebugLog(L"[REMOTE_LOCKOUT_STATUS_ON] OnKeyDown() KeyPassThrouge Cancel !!");
        return 0;
    }
    const int key = static_cast<int>(wParam);
    // The key-input line takes the key, then the hub's log keys and the shortcut table.
    if (m_pKeyInputText != nullptr && m_nKeyInputLine >= 0 &&
        m_pKeyInputText->OnKey(m_nKeyInputLine, key) != 0)
        RequestWindowRedraw(1, GetActiveWindowIndex());
    if (m_pDataEx) m_pDataEx->OnLogHotKey(key);
    return 0;
}

intptr_t CTessaviewView::OnKeyUp(uint32_t, uintptr_t, intptr_t) {
    if (IsRemoteLockoutOn()) {
        AddDebugLog(L"[REMOTE_LOCKOUT_STATUS_ON] OnKeyUp() KeyPassThrouge Cancel !!");
        return 0;
    }
    if (m_pKeyInputText != nullptr && m_nKeyInputLine >= 0) m_pKeyInputText->OnKey(m_nKeyInputLine, -1);
    return 0;
}

intptr_t CTessaviewView::OnFileKeyCommand(uint32_t, uintptr_t wParam, intptr_t) {
    if (IsRemoteLockoutOn()) {
        AddDebugLog(L"[REMOTE_LOCKOUT_STATUS_ON] OnKeyDown() KeyPassThrouge Cancel !!");
        return 0;
    }
    // The frame's accelerators turn Ctrl+O and Ctrl+P into commands: Ctrl+O runs the shortcut of
    // the key "O", Ctrl+P the print dialog.
    constexpr int kKeyO = 79;
    if ((wParam & 0xFFFF) == kx::sys::kIdFilePrint) {
        OpenPrintDialog(0);
    } else if (m_pDataEx) {
        m_pDataEx->OnLogHotKey(kKeyO);
    }
    return 0;
}

bool CTessaviewView::IsOverLayoutWindow(kx::PointI p) const {
    for (int slot = 0; slot < kx::kWindowTableSlots; ++slot) {
        const CWindowEx* w = m_pWindowExCtrl ? m_pWindowExCtrl->GetWindow(slot) : nullptr;
        if (w == nullptr || w == m_pWindowBase || w->GetShowState() != 1) continue;
        const kx::PointI at = w->GetLocate();
        if (p.x >= at.x && p.x < at.x + w->GetWidth() && p.y >= at.y && p.y < at.y + w->GetHeight())
            return true;
    }
    return false;
}

bool CTessaviewView::IsOnFrameGrip(kx::PointI p) const {
    if (m_pWindowBase == nullptr) return false;
    return p.x >= m_pWindowBase->GetWidth() - kFrameGripSize && p.x < m_pWindowBase->GetWidth() &&
           p.y >= m_pWindowBase->GetHeight() - kFrameGripSize && p.y < m_pWindowBase->GetHeight();
}

bool CTessaviewView::IsFrameZoomed() const {
    return m_pDataEx && m_pDataEx->GetIniFile() && m_pDataEx->GetIniFile()->MaxSizeFlag != 0;
}

int CTessaviewView::DragMoveFrame(int phase, kx::PointI p) {
    if (IsFrameZoomed()) return 0;
    if (phase == 0) {
        // Only a press on the bare base window (the title strip and the margins) moves the frame.
        if (!m_pDataEx || m_pDataEx->m_nCursorMode != 1 || m_pWindowBase == nullptr || IsOnFrameGrip(p))
            return 0;
        if (p.x < 0 || p.y < 0 || p.x >= m_pWindowBase->GetWidth() || p.y >= m_pWindowBase->GetHeight())
            return 0;
        if (IsOverLayoutWindow(p)) return 0;
        m_frameDrag->BeginMove(p);
        return 1;
    }
    if (phase == 1) {
        m_frameDrag->EndMove();
        return 1;
    }
    return m_frameDrag->Move(p);
}

int CTessaviewView::DragResizeFrame(int phase, kx::PointI p) {
    if (phase == 0) {
        if (IsFrameZoomed() || !IsOnFrameGrip(p) || !m_frameDrag->BeginResize(p)) return 0;
        // A slow press may be taken after the moves and the release were queued for the windows
        // then under the pointer: the frame takes the place where the button was let go.
        kx::PointI now;
        if (!m_system.IsPrimaryButtonHeld() && m_system.GetPointerInView(now)) {
            DragResizeFrame(2, now);
            DragResizeFrame(1, {});
        }
        return 1;
    }
    if (phase == 1) {
        m_frameDrag->EndResize();
        return 1;
    }
    return m_frameDrag->Resize(p);
}

void CTessaviewView::EndFrameDrags() {
    DragMoveFrame(1, {});
    DragResizeFrame(1, {});
}

intptr_t CTessaviewView::OnCaptureChanged(uint32_t, uintptr_t, intptr_t) {
    m_frameDrag->PointerLost();
    return 0;
}

void CTessaviewView::TrackPointerKind() {
    if (!m_pDataEx) return;
    ClassifyFftPointer();
    const int kind = m_pDataEx->m_nCursorMode;
    // Only the plain and the button kinds are the view's here: the drawn objects own the others.
    if (kind != 1 && kind != 4 && kind != 5 && kind != 7 && !(kind >= 17 && kind <= 22)) return;
    CWindowEx* under = LayoutWindowUnderPointer();
    CButtonEx* set = under ? under->GetButtonSet(-1) : nullptr;
    const int button = set ? set->FindButtonUnderMouse() : -1;
    const bool down = m_pDataEx->m_bLButtonDown != 0;
    int next = kind;
    if (button >= 0 && (set->GetRecord(button)->flags & kDraggableFlag) != 0) {
        bool tabBar = false;
        for (const WindowRecord& r : m_WindowRecord)
            tabBar = tabBar || (r.tabButtons != nullptr && r.tabButtons == set);
        if (down && m_bTabDragging != 0 && tabBar) {
            int code = GetTabDropTarget();
            const int active = GetActiveWindowIndex();
            const bool canAdd =
                code >= 1 && code <= 4 && GetTabWindows() && GetTabWindows()->SplitWindow(code, 1) >= 0;
            next = kx::TabDropKind(code, canAdd, code - 5 == active);
            m_nTabDropTarget = code;
        } else {
            next = down ? 5 : 4;
        }
    } else if (!down && (kind == 4 || kind == 7)) {
        next = 1;
    }
    if (next != kind) {
        m_pDataEx->SetPointerMode(next);
        m_system.PostToView(kx::sys::kWmSetCursor, 0, 0);
    }
}
