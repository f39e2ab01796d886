// The rest of the view's pointer input: the wheel by the window under the pointer and the
// interaction kind, the double click on the channel list, the pointer shape, the hit tests the drawn
// objects use, the tab drag with its drop-target selector, and the FFT area's pointer zones.
#include <algorithm>
#include <cstdlib>

#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewInputRules.h"
#include "app/view/ViewListParts.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "waveform/ScaleEx.h"
#include "waveform/XYWaveDrawEx2.h"
#include "waveform/fft/FftWaveDrawEx.h"

namespace {

// These two are the MK_SHIFT and MK_CONTROL bits that Windows puts in wParam of its mouse
// messages.
constexpr uintptr_t kMkShiftKey = 0x0004;
constexpr uintptr_t kMkControlKey = 0x0008;
// Knob indices in a window's system button set; the scroll methods ignore a set too short to
// contain them.
constexpr int kVerticalKnob = 6;
constexpr int kHorizontalKnob = 9;
// Knob travel per wheel message, whatever the size of the delta: 120 and 360 both move it by 4.
constexpr int kWheelKnobStep = 4;
constexpr int kXyRangeStep = 50;

// The right and bottom edges are exclusive: a window at x 100 with width 50 covers 100 to 149. A
// null or hidden window contains no point.
bool Inside(const CWindowEx* w, kx::PointI p) {
    if (w == nullptr || w->GetShowState() != 1) return false;
    const kx::PointI at = w->GetLocate();
    return p.x >= at.x && p.x < at.x + w->GetWidth() && p.y >= at.y && p.y < at.y + w->GetHeight();
}

}  // namespace

// Works from the pointer position stored in m_pDataEx, not from a message's own coordinates, so
// that position must be current. The base window is skipped; over nothing else the result is null.
CWindowEx* CTessaviewView::LayoutWindowUnderPointer() const {
    if (!m_pWindowExCtrl || !m_pDataEx) return nullptr;
    const kx::PointI p{m_pDataEx->m_ptMouse.x, m_pDataEx->m_ptMouse.y};
    // The topmost shown window: layer 1 before layer 0, the later slots drawn over the earlier.
    for (int layer : {1, 0})
        for (int slot = kx::kWindowTableSlots - 1; slot >= 0; --slot) {
            CWindowEx* w = m_pWindowExCtrl->GetWindow(slot);
            if (w != nullptr && w != m_pWindowBase && w->GetLayerLevel() == layer && Inside(w, p)) return w;
        }
    return nullptr;
}

// ---------------------------------------------------------------- the wheel

intptr_t CTessaviewView::OnMouseWheel(uint32_t, uintptr_t wParam, intptr_t) {
    // The wheel acts on the active window only. The method gathers what lies under the pointer,
    // lets ChooseWheelAction pick an action from it, and the switch carries that out. Each path
    // returns 0.
    if (!m_pDataEx || !GetTabWindows()) return 0;
    const int window = GetTabWindows()->GetActiveWindow();
    if (window < 0 || window > 3) return 0;
    // The high word is signed, so the cast to 16 bits is needed: 0xFF88 becomes -120, a backward
    // turn, instead of 65416.
    const auto delta = static_cast<int16_t>((wParam >> 16) & 0xFFFF);
    const bool forward = delta > 0;
    // The shift flag is set and also cleared here, so a stale value from an earlier message does
    // not reach ChooseWheelAction.
    m_pDataEx->m_bShiftKey = (wParam & kMkShiftKey) != 0 ? 1 : 0;
    // An open input line is notified before the pointer is tested, so this happens even when the
    // wheel then does nothing.
    if (m_pKeyInputText != nullptr && m_nKeyInputLine >= 0) m_pKeyInputText->NotifyInputDone(m_nKeyInputLine);
    const kx::PointI p{m_pDataEx->m_ptMouse.x, m_pDataEx->m_ptMouse.y};
    const WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
    CWindowEx* under = LayoutWindowUnderPointer();
    // The pointer must be over the active window's frame; turning the wheel over another display
    // window does not scroll that one.
    if (!Inside(record.mainWindow, p) || under == nullptr) return 0;
    kx::WheelInput in;
    in.windowId = under->GetWindowId();
    in.kind = m_pDataEx->m_nCursorMode;
    in.shift = m_pDataEx->m_bShiftKey != 0;
    const kx::PointI at = under->GetLocate();
    // Only the inner edge of each bar strip is tested, since LayoutWindowUnderPointer already
    // found the pointer inside this window. A bar that is not shown has no strip.
    in.inVerticalBar = under->IsBarYShown() && p.x >= at.x + under->GetWidth() - kx::kScrollBarZone;
    in.inHorizontalBar = under->IsBarXShown() && p.y >= at.y + under->GetHeight() - kx::kScrollBarZone;
    const int direction = forward ? 1 : 0;
    CChListEx* list = m_listParts ? &m_listParts->List() : nullptr;
    // A forward turn goes to the previous channel, a backward turn to the next one.
    auto selectChannel = [&] {
        if (list == nullptr) return;
        list->SetWindowListValue(1, window, 0);
        if (forward)
            list->SelectPrevChannel(window);
        else
            list->SelectNextChannel(window);
    };
    // Channel -1 addresses the X axis and kXyChannelOfY the Y axis. The new range is requested
    // relative to the current one: from 200, forward asks for 250 and backward for 150.
    auto xyRange = [&](int channel) {
        if (XyDrawer() == nullptr) return;
        const int range = XyDrawer()->GetAxisRange(window, -1, channel);
        XyDrawer()->SetAxisRange(range + (forward ? kXyRangeStep : -kXyRangeStep), window, channel);
    };
    switch (kx::ChooseWheelAction(in)) {
        case kx::WheelAction::FftWheel:
            if (FftDrawer()) FftDrawer()->OnWheel(direction, window);
            break;
        case kx::WheelAction::FftSpanStep:
            if (FftDrawer()) FftDrawer()->StepSpan(direction, 0, window, in.kind == 46 ? 1 : 0, 0, 0);
            break;
        case kx::WheelAction::FftSpanBand:
            if (FftDrawer()) FftDrawer()->StepSpan(direction, 1, window, 0, 0, 0);
            break;
        case kx::WheelAction::SelectChannel:
            selectChannel();
            break;
        case kx::WheelAction::ScaleStep3:
            WheelStepScale(3, delta);
            break;
        case kx::WheelAction::ScaleStep0:
            WheelStepScale(0, delta);
            break;
        case kx::WheelAction::ScaleStep1:
            WheelStepScale(1, delta);
            break;
        case kx::WheelAction::XyRangeY:
            xyRange(kx::kXyChannelOfY);
            break;
        case kx::WheelAction::XyRangeX:
            xyRange(-1);
            break;
        case kx::WheelAction::XyRangeBoth:
            // Each axis starts from its own current range, so the two are stepped separately and
            // not set to one common value.
            xyRange(-1);
            xyRange(kx::kXyChannelOfY);
            break;
        case kx::WheelAction::XySpanY:
            if (XyDrawer()) XyDrawer()->StepRangeSpan(1, direction, window);
            break;
        case kx::WheelAction::XySpanBoth:
            if (XyDrawer()) {
                XyDrawer()->StepRangeSpan(0, direction, window);
                XyDrawer()->StepRangeSpan(1, direction, window);
            }
            break;
        case kx::WheelAction::KeyArrow:
            // The wheel stands in for the arrow keys: 0x26 is VK_UP and 0x28 is VK_DOWN.
            if (m_pKeyInputText != nullptr && m_nKeyInputLine >= 0)
                m_pKeyInputText->OnKey(m_nKeyInputLine, forward ? 0x26 : 0x28);
            break;
        case kx::WheelAction::KnobVertical:
            WheelScrollVertical(under->GetSystemButtons(), delta, 0);
            break;
        case kx::WheelAction::KnobHorizontal:
            WheelScrollHorizontal(under->GetSystemButtons(), delta, 0);
            break;
        case kx::WheelAction::ZoomTime:
            if (forward)
                ZoomTimeIn(0, window);
            else
                ZoomTimeOut(0, window);
            break;
        // The same knob movement as KnobHorizontal, but the final 1 marks the time line, which
        // selects another redraw value and another target in ApplyScrollKnob.
        case kx::WheelAction::TimeLineKnob:
            WheelScrollHorizontal(under->GetSystemButtons(), delta, 1);
            break;
        case kx::WheelAction::TimeLineZoom:
            ChangeTimeDiv(1, 0, direction, window, -1);
            break;
        case kx::WheelAction::ListKnob:
            WheelScrollVertical(under->GetSystemButtons(), delta, 1);
            break;
        case kx::WheelAction::None:
            break;
    }
    return 0;
}

// Forward moves the knob towards smaller positions, from 20 to 16 for instance. The knob is placed
// before LayoutButton runs on it, then the current tab is marked for redraw; list 1 passes 2 as
// the second redraw value, otherwise 0.
void CTessaviewView::WheelScrollVertical(CButtonEx* set, int delta, int list) {
    if (set == nullptr || set->GetCount() <= kVerticalKnob) return;
    const double at = set->GetScrollKnobPos(kVerticalKnob);
    set->PlaceScrollKnob(kVerticalKnob, at + (delta > 0 ? -kWheelKnobStep : kWheelKnobStep), 1);
    set->LayoutButton(kVerticalKnob);
    if (CTabEx* tab = GetTab(-1, -1)) tab->SetScreenRedraw(1, list == 1 ? 2 : 0);
}

// Differs from the vertical case in its last step: the position is also handed to ApplyScrollKnob.
// That value is the requested one, not read back from the set after placing.
void CTessaviewView::WheelScrollHorizontal(CButtonEx* set, int delta, int list) {
    if (set == nullptr || set->GetCount() <= kHorizontalKnob) return;
    const double at = set->GetScrollKnobPos(kHorizontalKnob);
    const double knob = at + (delta > 0 ? -kWheelKnobStep : kWheelKnobStep);
    set->PlaceScrollKnob(kHorizontalKnob, knob, 1);
    set->LayoutButton(kHorizontalKnob);
    if (CTabEx* tab = GetTab(-1, -1)) tab->SetScreenRedraw(1, list == 1 ? 1 : 0);
    ApplyScrollKnob(list == 1 ? 1 : 0, knob);
}

// The direction code is the reverse of the one in OnMouseWheel: forward is 0 here and 1 there. Do
// not pass one for the other. HasDrawers must be checked before Drawers() is used.
void CTessaviewView::WheelStepScale(int axis, int delta) {
    if (!HasDrawers()) return;
    Drawers().Scale().StepSpan(GetActiveWindowIndex(), axis, delta > 0 ? 0 : 1);
    RequestWindowRedraw(0, GetActiveWindowIndex());
}

// ---------------------------------------------------------------- double click, pointer shape, menu

intptr_t CTessaviewView::OnLButtonDblClk(uint32_t, uintptr_t wParam, intptr_t) {
    if (!m_pDataEx) return 0;
    // Unlike the wheel handler, these lines only set the modifier flags; a key that is not held
    // leaves its flag unchanged.
    if ((wParam & kMkShiftKey) != 0) m_pDataEx->m_bShiftKey = 1;
    if ((wParam & kMkControlKey) != 0) m_pDataEx->m_bControlKey = 1;
    SetPressState(wParam);
    const int window = GetTabWindows() ? GetTabWindows()->GetActiveWindow() : -1;
    if (window >= 0 && window <= 3 && m_listParts) {
        WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
        // Only the horizontal extent is compared in the condition below; the vertical position is
        // decided by IsOnCurrentChannelRow.
        const CWindowEx* list = record.panes[kx::kPaneSlotChList];
        const kx::PointI p{m_pDataEx->m_ptMouse.x, m_pDataEx->m_ptMouse.y};
        // Inside the list, not on its scroll bar, on the current channel's row.
        if (list != nullptr && list->GetShowState() == 1 && p.x >= list->GetLocate().x &&
            p.x < list->GetLocate().x + list->GetWidth() - kx::kScrollBarZone && IsOnCurrentChannelRow() &&
            record.chListButtons != nullptr && record.chListButtons->GetCount() > 0) {
            // Toggles the enable value of button 0: 0 becomes 1, any other value becomes 0. The
            // count check above guarantees that the button exists.
            const int enabled = record.chListButtons->GetButtonEnable(0);
            record.chListButtons->SetButtonEnable(0, enabled == 0 ? 1 : 0);
            m_listParts->List().SetWindowListValue(1, window, 1);
        }
    }
    return 0;
}

// Tests the vertical position only, and always for the active window; the caller checks the
// horizontal range. Tabs of type 3 and run mode 0 have no row to hit.
bool CTessaviewView::IsOnCurrentChannelRow() const {
    const int window = GetActiveWindowIndex();
    const CTabEx* tab = GetTab(window, -1);
    const int runMode = GetWindowRunMode(window);
    if (tab == nullptr || !m_listParts || tab->GetTabType() == 3 || runMode == 0 || !m_pDataEx) return false;
    const kx::PointI p{m_pDataEx->m_ptMouse.x, m_pDataEx->m_ptMouse.y};
    // The channel list itself finds the line in Y-T mode; position is only an output the call
    // needs and is not read.
    if (runMode == kx::kWaveYt) {
        int position = 0;
        return m_listParts->List().HitChannelLine(tab->GetCurrentChannel(), position, window) != 0;
    }
    // X-Y and FFT list rows of channel pairs: three text lines each.
    const CWindowEx* list = m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotChList];
    if (list == nullptr) return false;
    // Two channels share a row, so channels 4 and 5 are both row 2. With the row height of 42, a
    // list at y 100 and a scroll of 10, top is 100 + 84 - 10 + 16 = 190. Both bounds are
    // exclusive, so y 191 to 247 hits.
    const int text = 12;
    const int rowHeight = (text + 2) * 3;
    const int row = tab->GetCurrentChannel() / 2;
    const int scroll = list->GetScrollOffset().y;
    const int top = list->GetLocate().y + row * rowHeight - scroll + 16;
    return p.y > top && p.y < top + 3 * text + 22;
}

// The cursor mode wins if it is 1 to 62, then the hover cursor if it is 0 to 62, then kind 0. With
// mode 0 and hover 70 the result is kind 0. Without a shape for the kind the pointer stays as it
// was; the return of 1 tells Windows that the message is handled.
intptr_t CTessaviewView::OnSetCursor(uint32_t, uintptr_t, intptr_t) {
    if (!m_pDataEx) return 1;
    int kind = m_pDataEx->m_nCursorMode;
    if (kind < 1 || kind > 62) kind = m_pDataEx->m_nHoverCursor;
    if (kind < 0 || kind > 62) kind = 0;
    if (void* shape = m_pDataEx->GetCursor(kind)) m_system.SetPointerShape(shape);
    return 1;
}

// Both halves of lParam are signed, since screen coordinates are negative left of or above the
// primary monitor: 0xFFF6 is -10.
intptr_t CTessaviewView::OnContextMenu(uint32_t, uintptr_t, intptr_t lParam) {
    // The edit menu (cut, copy, paste) at the pointer.
    m_system.ShowEditMenu(
        {static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)});
    return 0;
}

// ---------------------------------------------------------------- hit tests

kx::TabHit CTessaviewView::HitTestWindow() {
    // This default is returned when no tab button is under the pointer. The search stops at the
    // first window with a match.
    kx::TabHit hit;
    for (int w = 0; w < 4; ++w) {
        CButtonEx* set = m_WindowRecord[static_cast<size_t>(w)].tabButtons;
        if (set == nullptr) continue;
        const int button = set->FindButtonUnderMouse();
        // The test for a negative index must come first, because the other two use the index to
        // look up the button.
        if (button < 0 || set->GetButtonState(button) != 1 || set->GetRecord(button)->kind != 4) continue;
        const CTabEx* tab = GetTab(w, button);
        hit = {w, button, button, tab ? tab->GetTabType() : -1, set};
        // The hit test has a side effect: it sets the cursor mode to 15, unless the tab's
        // listSuppress is 1. A button without a tab also sets it and reports type -1.
        if ((tab == nullptr || tab->listSuppress != 1) && m_pDataEx) m_pDataEx->m_nCursorMode = 15;
        return hit;
    }
    return hit;
}

// The second argument is true when a window with another id lies on top at the stored pointer
// position, so p should be that same position. No window under the pointer does not count as
// covered.
bool CTessaviewView::IsPointInItem(kx::PointI p, int windowId, int margin, int x, int y, int dx, int dy,
                                   int w, int h) const {
    const CWindowEx* under = LayoutWindowUnderPointer();
    return kx::IsPointInItem(
        p, under != nullptr && under->GetWindowId() != windowId, margin, x, y, dx, dy, w, h);
}

// The corners may come in any order: (30, 50) and (10, 20) give the origin (10, 20) with width 20
// and height 30.
bool CTessaviewView::IsPointInSpan(kx::PointI p, int x1, int y1, int x2, int y2) const {
    return IsPointInItem(p,
                         kx::kIdWaveArea,
                         0,
                         std::min(x1, x2),
                         std::min(y1, y2),
                         0,
                         0,
                         std::abs(x2 - x1),
                         std::abs(y2 - y1));
}

// The same test in the wave area, with a margin of 8.
bool CTessaviewView::IsPointNearItem(kx::PointI p, int x, int y, int w, int h) const {
    return IsPointInItem(p, kx::kIdWaveArea, 8, x, y, 0, 0, w, h);
}

// x and y are in the list's scrolled content. The offsets bring them to the pointer's coordinates:
// with the list at y 100 and a scroll of 40, dy is 100 - 40 + 16 = 76. A window outside 0 to 3 or
// without a list gives false.
bool CTessaviewView::IsPointInListItem(int window, kx::PointI p, int x, int y, int w, int h) const {
    const CWindowEx* list = window >= 0 && window < 4
                                ? m_WindowRecord[static_cast<size_t>(window)].panes[kx::kPaneSlotChList]
                                : nullptr;
    if (list == nullptr) return false;
    const int dx = list->GetLocate().x - list->GetScrollOffset().x;
    const int dy = list->GetLocate().y - list->GetScrollOffset().y + 16;
    return IsPointInItem(p, kx::kIdChannelList, 0, x, y, dx, dy, w, h);
}

// The first caller wins: once the third value is not -1, later calls are ignored until it is reset
// to -1 elsewhere.
void CTessaviewView::SetPendingClickTarget(int a, int b, int c) {
    if (m_PendingClickTarget[2] == -1) m_PendingClickTarget = {a, b, c};
}

// ---------------------------------------------------------------- the tab drag

void CTessaviewView::ShowNaviWindow(int show) {
    if (m_pWindowNavi == nullptr) return;
    if (show == 0) {
        m_pWindowNavi->SetShowState(2);
        m_bNaviShown = 0;
    } else if (m_pDataEx && m_pWindowBase) {
        const kx::PointI p{m_pDataEx->m_ptMouse.x, m_pDataEx->m_ptMouse.y};
        const kx::PointI base = m_pWindowBase->GetLocate();
        // The selector is centred on the pointer horizontally, with its top edge at the pointer.
        int x = p.x - m_pWindowNavi->GetWidth() / 2;
        int y = p.y;
        // Keeps the selector inside the base window: for a base at 0 with width 1000 and a
        // selector of width 200, a pointer at 950 gives 850, limited to 800. The max is applied
        // last, so a selector wider than the base aligns with its left edge.
        x = std::max(base.x, std::min(x, base.x + m_pWindowBase->GetWidth() - m_pWindowNavi->GetWidth()));
        y = std::max(base.y, std::min(y, base.y + m_pWindowBase->GetHeight() - m_pWindowNavi->GetHeight()));
        m_pWindowNavi->SetLocate(x, y);
        m_pWindowNavi->SetShowState(1);
    }
    m_pWindowNavi->RaiseRedraw();
}

// Returns a target code for the tab being dragged, 0 for no drop: w + 5 is window w, so 5 to 8, 10
// comes from selector button 5, and 11 to 14 come from buttons 0 to 3. The source is the active
// window's current tab.
int CTessaviewView::GetTabDropTarget() {
    if (!m_pDataEx || !GetTabWindows()) return 0;
    const kx::PointI p{m_pDataEx->m_ptMouse.x, m_pDataEx->m_ptMouse.y};
    const int active = GetTabWindows()->GetActiveWindow();
    const CTabEx* source = GetTab(active, -1);
    if (source == nullptr) return 0;
    const bool maximised = GetTabWindows()->GetMaximizedWindow() >= 0;
    auto isLive = [](const CTabEx* t) { return t != nullptr && t->IsCurrentDeviceActive() != 0; };
    for (int w = 0; w < 4; ++w) {
        const WindowRecord& r = m_WindowRecord[static_cast<size_t>(w)];
        const CTabEx* target = GetTab(w, -1);
        if (r.mainWindow == nullptr || GetWindowPlacement(w) == 0 || target == nullptr) continue;
        // Another window counts only where the selector does not cover it, so the selector's
        // buttons take precedence over the window beneath.
        if (w != active) {
            if (!Inside(m_pWindowNavi, p) && Inside(r.mainWindow, p))
                return isLive(source) || source->groupFlag != 0 || maximised ? 0 : w + 5;
            continue;
        }
        // Reached for the active window only. With the selector hidden the button is -1, which
        // falls to default, and the loop goes on to the remaining windows.
        CButtonEx* navi =
            m_pWindowNavi && m_pWindowNavi->GetShowState() == 1 ? m_pWindowNavi->GetButtonSet(0) : nullptr;
        const int button = navi ? navi->FindButtonUnderMouse() : -1;
        const int kind = target->GetTabType();
        switch (button) {
            case 0:
            case 1:
                return maximised || kind == 6 || kind == 10 ? 0 : 11 + button;
            case 2:
            case 3: {
                // Sides 2 and 4 are the codes CanMoveTab passes on to SplitWindow. Button 2 thus
                // yields 13 and button 3 yields 14, if that side can be split.
                const bool can = button == 2 ? CanMoveTab(w, 2) : CanMoveTab(w, 4);
                return maximised || isLive(target) || source->groupFlag != 0 || !can || kind == 10
                           ? 0
                           : 11 + button;
            }
            case 4:
                return maximised || kind == 6 || kind == 10 ? 0 : w + 5;
            case 5:
                if (maximised) return GetTabCount(w) < 2 || isLive(target) || source->groupFlag != 0 ? 0 : 0;
                return 10;
            default:
                break;
        }
    }
    return 0;
}

// window is only checked for its range and is not passed on to SplitWindow. GetTabDropTarget calls
// this for the active window only.
bool CTessaviewView::CanMoveTab(int window, int side) const {
    // A neighbour can be split off the window on that side (the tab bar decides).
    return GetTabWindows() != nullptr && window >= 0 && window <= 3 &&
           GetTabWindows()->SplitWindow(side, 1) >= 0;
}

// ---------------------------------------------------------------- the FFT area's pointer zones

void CTessaviewView::ClassifyFftPointer() {
    // Sorts the pointer into zones of the FFT area: 9 in the client area, 10 in the band above it,
    // 11 to its left, 1 elsewhere. Over any other window the pointer mode is left unchanged.
    if (!m_pDataEx) return;
    CWindowEx* under = LayoutWindowUnderPointer();
    if (under == nullptr || under->GetWindowId() != kx::kIdFftArea) return;
    const CTabEx* tab = GetTab(-1, -1);
    if (tab == nullptr) return;
    const kx::PointI p{m_pDataEx->m_ptMouse.x, m_pDataEx->m_ptMouse.y};
    const kx::PointI at = under->GetLocate();
    const kx::PointI origin = under->GetClientOrigin();
    const kx::SizeI size = under->GetClientSize();
    const int left = at.x + origin.x;
    const int top = at.y + origin.y;
    const bool cursorOption = tab->useCursorRange != 0;
    int kind = 1;
    // The band runs from 32 below the window's top to 8 above the client area. With the window at
    // y 100 and a client origin of 60, top is 160 and the band covers y 132 to 151. It counts as
    // 10 only if the tab uses the cursor range.
    if (p.x >= left && p.x < left + size.cx && p.y >= at.y + 32 && p.y < top - 8)
        kind = cursorOption ? 10 : 1;
    else if (p.x >= left && p.x < left + size.cx && p.y >= top && p.y < top + size.cy)
        kind = 9;
    else if (p.x >= at.x && p.x < left - 8 && p.y >= top && p.y < top + size.cy)
        kind = 11;
    // Mode 10 is sticky: crossing the gap of 8 between band and client area keeps it, and only
    // zones 9 and 11 end it here.
    if (m_pDataEx->m_nCursorMode == 10 && cursorOption && kind != 9 && kind != 11) kind = 10;
    // While the left button is down the mode stays frozen, so a drag keeps the kind it began with
    // even when it leaves its zone.
    if (m_pDataEx->m_bLButtonDown == 0) m_pDataEx->SetPointerMode(kind);
}
