// Button sets: states and values, hit test and focus, toggles and radio groups, dragging, scroll and
// percent bars, labels.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/hub/DataEx.h"
#include "core/hub/LanguageEx.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "uikit/BalloonHelp.h"
#include "uikit/ButtonEx.h"
#include "uikit/HelpEx.h"
#include "uikit/TextEx.h"
#include "uikit/UiView.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace {

// A missing hub counts as not held, so hit tests and focus changes still run without one.
bool IsHeld(const CDataEx* hub) {
    return hub && hub->m_bDragging != 0;
}

kx::PointI Mouse(const CDataEx* hub) {
    return hub ? kx::PointI{hub->m_ptMouse.x, hub->m_ptMouse.y} : kx::PointI{};
}

}  // namespace

void CButtonEx::RaiseRedraw() {
    if (m_pWindow) m_pWindow->RaiseRedraw();
}

// The set travels as a raw pointer, so it has to outlive the handling of the message.
void CButtonEx::PostToView(uint32_t message, intptr_t lParam) {
    kx::GetUiView().PostViewMessage(message, reinterpret_cast<uintptr_t>(this), lParam);
}

// ------------------------------------------------------------------ states and values

int CButtonEx::SetButtonState(int index, int state) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return 0;
    // Only a real change marks the record and asks for a redraw, but the result is 1 for any
    // existing button; 0 means that there is no such record.
    if (b->state != state) {
        b->state = state;
        b->dirty = 1;
        RaiseRedraw();
    }
    return 1;
}

int CButtonEx::SetAllButtonState(int state) {
    if (m_count == 0) return 0;
    for (int i = 0; i < m_count; ++i) SetButtonState(i, state);
    return 1;
}

// Index -1 means the whole set. Neither the dirty mark nor the window's redraw is raised, so the
// new state shows only once something else repaints the button.
void CButtonEx::SetButtonStateQuiet(int index, int state) {
    if (index == -1) {
        for (auto& b : m_buttons) b.state = state;
    } else if (CButtonExItem* b = GetRecord(index)) {
        b->state = state;
    }
}

int CButtonEx::GetButtonState(int index) const {
    const CButtonExItem* b = GetRecord(index);
    return b ? b->state : 0;
}

int CButtonEx::SetButtonEnable(int index, int value) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return 0;
    // ClearGroup also sets this button to 0 when it is in a group and not hidden, and the
    // comparison below sees that result. Setting such a button from 1 to 1 therefore returns 1,
    // and from 1 to 0 returns 0.
    if ((b->flags & 3) != kFlagLatch) ClearGroup(index);
    int changed = 0;
    if (b->enable != value) {
        b->enable = value;
        b->dirty = 1;
        changed = 1;
    }
    // A tab's label is white at value 1 and grey otherwise, the same grey that ClearGroup gives
    // the radio buttons it switches off.
    if ((b->kind == kStretchTabH || b->kind == kStretchTabW) && (b->flags & 3) == kFlagRadio)
        SetButtonTextColor(index, value == 1 ? 0xFFFFFF : 0xA0A0A0);
    return changed;
}

int CButtonEx::GetButtonEnable(int index) const {
    const CButtonExItem* b = GetRecord(index);
    return b ? b->enable : 0;
}

void CButtonEx::Invalidate(int index) {
    if (index == -1) {
        for (auto& b : m_buttons) b.dirty = 1;
    } else if (CButtonExItem* b = GetRecord(index)) {
        b->dirty = 1;
    }
}

void CButtonEx::SetButtonBlink(int index, int value) {
    auto apply = [value](CButtonExItem& b) {
        if (b.blink != value) {
            b.blink = value;
            b.dirty = 1;
        }
    };
    if (index == -1) {
        for (auto& b : m_buttons) apply(b);
    } else if (CButtonExItem* b = GetRecord(index)) {
        apply(*b);
    }
}

// Marks buttons that IsMouseOver still accepts while the hub's input lock is on. This method only
// sets the mark; it has no value to take it back.
void CButtonEx::SetLockExempt(int index) {
    if (index == -1) {
        for (auto& b : m_buttons) b.lockExempt = 1;
    } else if (CButtonExItem* b = GetRecord(index)) {
        b->lockExempt = 1;
    }
}

int CButtonEx::GetRepeatCount(int index) const {
    const CButtonExItem* b = GetRecord(index);
    return b ? b->repeatCount : 0;
}

// At most one button of the set is pressed after this call. An invalid index returns before the
// loop, so earlier presses stay.
void CButtonEx::PressButton(int index) {
    if (!IsValid(index)) return;
    for (auto& b : m_buttons) b.pressed = 0;
    m_buttons[static_cast<std::size_t>(index)].pressed = 1;
    m_buttons[static_cast<std::size_t>(index)].dirty = 1;
}

void CButtonEx::ReleaseAllPressed() {
    for (auto& b : m_buttons) b.pressed = 0;
}

void CButtonEx::SetHover(int index, int value) {
    if (!IsValid(index)) return;
    // Hover is exclusive within the set. As it has just been cleared everywhere, the test below
    // passes for every nonzero value, while a call with 0 marks nothing dirty.
    for (auto& b : m_buttons) b.hover = 0;
    CButtonExItem& b = m_buttons[static_cast<std::size_t>(index)];
    if (b.hover != value) {
        b.hover = value;
        b.dirty = 1;
    }
}

void CButtonEx::ClearHover() {
    for (auto& b : m_buttons) b.hover = 0;
}

int CButtonEx::SelectButton(int index) {
    // Index -1 selects the focused button. If there is no focus either, the index stays -1 and the
    // loop takes the mark from every button.
    if (index == -1) index = m_focus;
    m_selected = index;
    for (int i = 0; i < m_count; ++i) {
        CButtonExItem& b = m_buttons[static_cast<std::size_t>(i)];
        b.selectedMark = i == index ? 1 : 0;
        b.dirty = 1;
    }
    return 1;
}

// ------------------------------------------------------------------ geometry and images

void CButtonEx::SetButtonXY(int index, int x, int y) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return;
    // A negative coordinate counts from the window's right or bottom edge and is resolved once,
    // against the present size: x -20 in a window 300 wide is stored as 280 and does not follow a
    // later resize.
    if (x < 0 && m_pWindow) x += m_pWindow->GetWidth();
    if (y < 0 && m_pWindow) y += m_pWindow->GetHeight();
    b->x = x;
    b->y = y;
    b->dirty = 1;
}

kx::PointI CButtonEx::GetButtonXY(int index) const {
    const CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return {};
    int x = b->x;
    int y = b->y;
    // A coordinate still negative in the record is resolved against the size at the time of the
    // call and is not written back.
    if (x < 0 && m_pWindow) x += m_pWindow->GetWidth();
    if (y < 0 && m_pWindow) y += m_pWindow->GetHeight();
    return {x, y};
}

int CButtonEx::SetButtonOffsetXY(int index, int x, int y) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr || (b->offsetX == x && b->offsetY == y)) return 0;
    b->offsetX = x;
    b->offsetY = y;
    b->dirty = 1;
    // For a bar the raw offset serves as the value until UpdateScrollValue replaces it. When the
    // knob fills the track that method returns early, and the raw offset stays.
    if (b->kind == kStretchBarW) b->value = x;
    if (b->kind == kStretchBarH) b->value = y;
    UpdateScrollValue(index);
    kx::GetUiView().PostViewMessage(kx::WM_APP_REDRAW, 0, 0);
    return 1;
}

int CButtonEx::SetButtonOffsetXYChecked(int index, int x, int y) {
    return IsValid(index) ? SetButtonOffsetXY(index, x, y) : 0;
}

kx::PointI CButtonEx::GetButtonOffsetXY(int index) const {
    const CButtonExItem* b = GetRecord(index);
    return b ? kx::PointI{b->offsetX, b->offsetY} : kx::PointI{};
}

void CButtonEx::SetFirstButtonOffsetY(int y) {
    if (m_count > 0) SetButtonOffsetXY(0, m_buttons[0].offsetX, y);
}

// The point is given in cells of 16 pixels: x 3 becomes srcX 48. SetButtonImagePoint1 takes pixels
// instead and leaves the redraw to its caller.
void CButtonEx::SetButtonImagePoint(int index, int x, int y) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr || (b->srcX == x * 16 && b->srcY == y * 16)) return;
    b->srcX = x * 16;
    b->srcY = y * 16;
    b->dirty = 1;
    RaiseRedraw();
}

void CButtonEx::SetButtonImagePointChecked(int index, int x, int y) {
    if (IsValid(index)) SetButtonImagePoint(index, x, y);
}

void CButtonEx::SetButtonImagePoint1(int index, int x, int y) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr || (b->srcX == x && b->srcY == y)) return;
    b->srcX = x;
    b->srcY = y;
    b->dirty = 1;
}

kx::PointI CButtonEx::GetButtonImagePoint(int index) const {
    const CButtonExItem* b = GetRecord(index);
    // The division drops a rest left by SetButtonImagePoint1: srcX 50 reads back as cell 3.
    return b ? kx::PointI{b->srcX / 16, b->srcY / 16} : kx::PointI{};
}

void CButtonEx::SetButtonBase(int index, int x, int y) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr || (b->baseX == x * 16 && b->baseY == y * 16)) return;
    b->baseX = x * 16;
    b->baseY = y * 16;
    b->dirty = 1;
}

// The size goes along with the source position, so the target's hit area changes with its picture.
void CButtonEx::CopyButtonImage(int from, int to) {
    const CButtonExItem* a = GetRecord(from);
    CButtonExItem* b = GetRecord(to);
    if (a == nullptr || b == nullptr) return;
    b->srcX = a->srcX;
    b->srcY = a->srcY;
    b->width = a->width;
    b->height = a->height;
    b->dirty = 1;
}

void CButtonEx::SetButtonIconPoint(int index, int x, int y) {
    if (CButtonExItem* b = GetRecord(index)) {
        b->iconSrcX = x;
        b->iconSrcY = y;
        b->dirty = 1;
    }
}

void CButtonEx::SetButtonIconMode(int index, int mode) {
    if (CButtonExItem* b = GetRecord(index)) {
        b->iconMode = mode;
        b->dirty = 1;
    }
}

// The size now shown: for the stretched kinds one side comes from the knob or the current length
// instead of the record. RefreshButtonText centres labels in it and PlaceScrollKnob limits
// positions by it. Free or invalid buttons have size 0.
kx::SizeI CButtonEx::GetButtonExtent(int index) const {
    const CButtonExItem* b = GetRecord(index);
    if (b == nullptr || b->state == kButtonFree) return {};
    kx::SizeI e{b->width, b->height};
    switch (b->kind) {
        case kStretchBarH:
        case kStretchTabH:
            e.cy = b->knob;
            break;
        case kStretchBarW:
        case kStretchTabW:
            e.cx = b->knob;
            break;
        case kStretchProH:
            e.cy = static_cast<int32_t>(b->lengthH);
            break;
        case kStretchProW:
        case kStretchStbW:
            e.cx = static_cast<int32_t>(b->lengthW);
            break;
        default:
            break;
    }
    return e;
}

CButtonExItem CButtonEx::GetButton(int index) const {
    CButtonExItem copy;
    if (const CButtonExItem* b = GetRecord(index)) copy.Assign(*b);
    return copy;
}

std::wstring CButtonEx::GetButtonName(int index) const {
    const CButtonExItem* b = GetRecord(index);
    return b ? b->name : std::wstring();
}

void CButtonEx::SetButtonName(int index, const std::wstring& name) {
    CButtonExItem* b = GetRecord(index);
    if (b && b->name != name) b->name = name;
}

CButtonEx* CButtonEx::GetChildSet(int index) const {
    const CButtonExItem* b = GetRecord(index);
    return b ? b->childSet : nullptr;
}

CTextEx* CButtonEx::GetButtonTextObject(int index) const {
    const CButtonExItem* b = GetRecord(index);
    return b ? b->label : nullptr;
}

// ------------------------------------------------------------------ pointer

kx::PointI CButtonEx::HitOrigin(const CButtonExItem& b) const {
    // The result is relative to the window; IsMouseOver subtracts the window's screen position
    // from the pointer to match it. Drag offsets are not included and are applied there.
    if (m_pWindow == nullptr) return {b.x, b.y};
    const CWindowEx& w = *m_pWindow;
    int64_t x = b.x;
    int64_t y = b.y;
    const int64_t width = w.GetWidth();
    const int64_t height = w.GetHeight();
    // On layer 0 the button moves with the content origin and keeps inside the margins.
    if (m_layer == 0) {
        x -= w.GetContentOrigin().x;
        y -= w.GetContentOrigin().y;
        if (b.centerDrawW == 1)
            x += width / 2 - b.width / 2;
        else
            x += x < 0 ? width - b.width - w.GetRightMargin() : w.GetLeftMargin();
        y += y < 0 ? height - b.height - w.GetBottomMargin() : w.GetTopMargin();
    } else {
        // With centerDrawW the stored x is a shift from the middle: x 0 and a button 16 wide in a
        // window of 200 give 92. Otherwise a negative x counts from the right edge: -10 gives 200
        // - 16 - 10 = 174.
        if (b.centerDrawW == 1)
            x += width / 2 - b.width / 2;
        else if (x < 0)
            x += width - b.width;
        if (y < 0) y += height - b.height;
    }
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

// Returns 1 on a hit and 0 on a miss, but -1 when a button of the child set is hit, so callers
// must compare with 1. The call has side effects: it updates hover, dirty marks and, for tabs, the
// offset across the tab row.
int CButtonEx::IsMouseOver(int index) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return 0;
    if (m_pData && m_pData->m_bInputLocked != 0 && b->lockExempt == 0) return 0;
    if (b->state != kButtonNormal && b->state != kButtonHighlighted) return 0;
    const kx::PointI screen = m_pWindow ? m_pWindow->GetScreenPos() : kx::PointI{};
    const kx::PointI mouse = Mouse(m_pData);
    const int64_t px = static_cast<int64_t>(mouse.x) - screen.x;
    const int64_t py = static_cast<int64_t>(mouse.y) - screen.y;
    const kx::PointI origin = HitOrigin(*b);
    // The hit area is the part drawn for the kind, so a bar answers only on its knob and not along
    // its whole track. A button of kind kStretchProW takes no hits.
    int64_t width = b->kind == kStretchNormal && b->faceWidth > 0 ? b->faceWidth : b->width;
    int64_t height = b->height;
    switch (b->kind) {
        case kStretchProW:
            return 0;
        case kStretchStbW:
            width = b->lengthW;
            break;
        case kStretchBarW:
        case kStretchTabW:
            width = b->knob;
            break;
        case kStretchProH:
            height = b->lengthH;
            break;
        case kStretchBarH:
        case kStretchTabH:
            height = b->knob;
            break;
        default:
            break;
    }
    // A tab may stray up to 5 pixels across its row while held. Beyond that tabMoved is set, which
    // makes DragButton stop moving it; on release the stray offset returns to 0.
    const bool held = IsHeld(m_pData);
    if (b->kind == kStretchTabW) {
        if (!held)
            b->offsetY = 0;
        else if (std::abs(b->offsetY) > 5)
            b->tabMoved = 1;
    }
    if (b->kind == kStretchTabH) {
        if (!held)
            b->offsetX = 0;
        else if (std::abs(b->offsetX) > 5)
            b->tabMoved = 1;
    }
    // focusArea widens the hit area on all sides, and both bounds are exclusive: with focusArea 2
    // and width 16, dx from -1 to 17 hits.
    const int64_t a = b->focusArea;
    const int64_t dx = px - origin.x - b->offsetX;
    const int64_t dy = py - origin.y - b->offsetY;
    const int over = (-a < dx && dx < width + a && -a < dy && dy < height + a) ? 1 : 0;
    SetHover(index, over);
    const int r = over ? index : -1;
    // On a miss r is -1, so if some button has the focus, Invalidate marks the whole set dirty.
    if (m_focus != r && !held) Invalidate(r);
    // The child set has precedence over its parent button. The search also moves the child set's
    // own focus.
    if (b->childSet && b->childSet->FindButtonUnderMouse() != -1) return -1;
    return over;
}

// The lowest index wins where buttons overlap. The loop must stop at the hit, because IsMouseOver
// on a later button would clear the hover that was just set.
int CButtonEx::FindButtonUnderMouse() {
    int found = -1;
    for (int i = 0; i < m_count; ++i) {
        if (IsMouseOver(i) == 1) {
            found = i;
            break;
        }
    }
    if (found == -1 && IsValid(m_focus)) m_buttons[static_cast<std::size_t>(m_focus)].hover = 0;
    const bool held = IsHeld(m_pData);
    // The focus follows the pointer only while nothing is held. During a drag the pointer may
    // leave the button, so a focused button with kFlagDrag is still reported and keeps receiving
    // the drag.
    if (!held) SetFocusButton(found);
    if (held && found == -1 && IsValid(m_focus) &&
        (m_buttons[static_cast<std::size_t>(m_focus)].flags & kFlagDrag))
        return m_focus;
    return found;
}

// Moves the focus and brings balloon labels, popup menu and help page in line with it. A button
// without kFlagFocus leaves m_focus at -1, so the body runs again on each call while the pointer
// rests on it, which lets hoverCount rise and its label follow the pointer.
void CButtonEx::SetFocusButton(int index) {
    if (IsHeld(m_pData) || index == m_focus) return;
    kx::IUiView& view = kx::GetUiView();
    const int previous = m_focus;
    if (index == -1) {
        if (BalloonHelpCtl* balloon = view.GetBalloonHelpCtl()) {
            balloon->m_nGroup = -1;
            balloon->Redraw();
        }
        if (view.IsHelpScreenShown()) {
            if (CHelpEx* help = view.GetHelpScreen()) help->Reset();
        }
        // Losing the focus also drops presses and hover counts, and the whole set is marked for
        // repainting.
        for (auto& b : m_buttons) {
            b.pressed = b.hover = b.hoverCount = 0;
            b.dirty = 1;
        }
        m_focus = -1;
    } else if (IsValid(index)) {
        CButtonExItem& b = m_buttons[static_cast<std::size_t>(index)];
        b.dirty = 1;
        if (b.state == kButtonNormal) {
            b.hoverCount = std::min(b.hoverCount + 1, 1000);
            // Id 9 means that no text has been found yet. The name is looked up once and the id
            // kept; after a failed lookup it stays 9 and the next visit tries again.
            if (b.helpTextId == 9 && m_pData) {
                const int id = m_pData->GetTextId(b.name);
                b.helpTextId = id == -1 ? 9 : id;
            }
        }
        const int windowId = m_pWindow ? m_pWindow->GetWindowId() : 0;
        if (BalloonHelpCtl* balloon = view.GetBalloonHelpCtl()) {
            // This button labels every shown button of the hovered window instead of itself. Old
            // labels go first so that those of another window do not remain. Without a window
            // table the button's own window is used.
            if (b.name.find(L"BUTTON_BAR_HELP") != std::wstring::npos) {
                balloon->ClearLabels();
                CWindowExCtrl* table = view.GetWindowTable();
                CWindowEx* hover = table ? table->GetHoverWindow() : m_pWindow;
                if (table) table->SetLastHoverWindow(hover);
                balloon->AddButtonLabels(hover);
                balloon->m_nGroup = 1;
                balloon->Redraw();
            } else if (b.flags != 0 && b.helpTextId != 9 && m_pData) {
                // A button whose name is no language text has no label to show.
                const kx::PointI mouse = Mouse(m_pData);
                balloon->AddLabel(this, m_pData->GetText(b.helpTextId, 1), windowId, -1, mouse.x, mouse.y);
                balloon->m_nGroup = 0;
                balloon->Redraw();
            }
        }
        if (index >= 50) view.OpenPopupMenu(index, 1);
        if (view.IsHelpScreenShown()) {
            if (CHelpEx* help = view.GetHelpScreen()) {
                const int slot = m_pWindow ? m_pWindow->GetCurrentSetSlot() : 0;
                help->ShowPage(help->GetButtonHelpText(windowId, this, slot, index), -1);
            }
        }
        m_focus = (b.flags & kFlagFocus) ? index : -1;
    } else {
        return;
    }
    // The comparison uses the stored focus and not the index passed in, so moving between buttons
    // without kFlagFocus raises no redraw bit.
    if (m_focus != previous && view.IsConnectionWindowMode()) view.RaiseRedrawBit(4);
}

// Applies a click according to the low two flag bits. A radio button, or one in the default case,
// that is already on stays on.
void CButtonEx::ToggleButton(int index) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return;
    switch (b->flags & 3) {
        case kFlagPlain:
            SetButtonEnable(index, 0);
            break;
        case kFlagToggle:
            // SetButtonEnable may run ClearGroup, which zeroes pressed in the whole set, so
            // pressed has to be assigned after the call.
            if (b->enable) {
                SetButtonEnable(index, 0);
                b->pressed = 1;
            } else {
                SetButtonEnable(index, 1);
                b->pressed = 0;
            }
            break;
        case kFlagRadio:
            if (b->enable) break;
            ClearGroup(index);
            SetButtonEnable(index, 1);
            b->pressed = 0;
            break;
        default:
            if (b->enable) break;
            SetButtonEnable(index, 1);
            b->pressed = 1;
            break;
    }
}

void CButtonEx::ClearGroup(int index) {
    // Presses and hover are dropped for the entire set, even when the index is invalid or the
    // button has no group.
    for (auto& b : m_buttons) b.pressed = b.hover = 0;
    const CButtonExItem* button = GetRecord(index);
    if (button == nullptr || button->state == kButtonFree || button->group == -1) return;
    const int group = button->group;
    for (int i = 0; i < m_count; ++i) {
        CButtonExItem& b = m_buttons[static_cast<std::size_t>(i)];
        // The button itself is a member and is switched off too, so callers set its new value
        // afterwards. Hidden members keep their value. Group -1 stands for no group and has
        // already returned above.
        if (b.group != group || b.state == kButtonHidden) continue;
        if (b.enable != 0) {
            b.enable = 0;
            b.dirty = 1;
        }
        if ((b.flags & 3) == kFlagRadio && b.label) b.label->SetAllTextColor(0xA0A0A0);
    }
}

kx::PointI CButtonEx::DragButton(int index) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return {};
    // The result is the offset asked for; LayoutButton may later limit the stored one to the
    // track.
    kx::PointI offset{b->offsetX, b->offsetY};
    if (index != m_focus || !(b->flags & kFlagDrag) || m_pData == nullptr) return offset;
    const kx::PointI mouse = Mouse(m_pData);
    const int dx = mouse.x - m_pData->m_ptDragOrigin.x;
    const int dy = mouse.y - m_pData->m_ptDragOrigin.y;
    // The origin moves to the pointer on each call, so dx and dy are steps since the last call:
    // origin 100 and pointer 104 give 4 once, then 0. This happens before the held test, so
    // movement made before the press does not count as dragging.
    m_pData->m_ptDragOrigin = m_pData->m_ptMouse;
    if (!IsHeld(m_pData) || (dx == 0 && dy == 0) || b->tabMoved != 0) return offset;
    offset.y += dy;
    if (b->kind != kStretchTabW) offset.x += dx;
    // Puts the button's middle under the pointer instead of adding the step. Pointer 150, width
    // 20, screen position 100, margin 10 and button x 5 give 150 - 10 - 100 - 10 - 5 = 25.
    if (b->centerDrag == 1 && m_pWindow) {
        const kx::PointI xy = GetButtonXY(index);
        const kx::PointI screen = m_pWindow->GetScreenPos();
        offset.x = mouse.x - b->width / 2 - screen.x - m_pWindow->GetLeftMargin() - xy.x;
        offset.y = mouse.y - b->height / 2 - screen.y - m_pWindow->GetTopMargin() - xy.y;
    }
    SetButtonOffsetXY(index, offset.x, offset.y);
    if (b->kind == kStretchBarH && m_pWindow && m_pWindow->GetWindowId() == 3)
        kx::GetUiView().SetTabKnobMoved();
    return offset;
}

// ------------------------------------------------------------------ scroll and percent bars

int CButtonEx::LayoutButton(int index) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return 0;
    // Only the two scroll bar kinds need a layout. For them this method recomputes track and knob
    // from the window and the content length, limits the offset and passes it to the window.
    if (b->kind != kStretchBarH && b->kind != kStretchBarW) return 1;
    if (m_pWindow == nullptr) return 0;
    CWindowEx& w = *m_pWindow;
    // With no range set, the window's content size is taken.
    if (b->lengthW == 0 && b->lengthH == 0) {
        SetScrollRange(index, w.GetContentSize().cx);
        SetScrollRangeH(index, w.GetContentSize().cy);
    }
    const bool vertical = b->kind == kStretchBarH;
    int64_t knob = 0;
    int64_t track = 0;
    if (vertical) {
        // The track is 16 pixels shorter when the other bar is shown too.
        track = static_cast<int64_t>(w.GetHeight()) - (w.IsBarXShown() ? 45 : 29) - w.GetTopMargin() -
                w.GetBottomMargin();
        if (w.GetHeight() != 0) {
            // p is the content length in percent of the window height. Height 200, content 400, no
            // margins and no second bar give track 171, p 200 and knob 85. Content below one
            // percent gives p 0, which would divide by zero, so the knob fills the track.
            const int64_t p = b->lengthH * 100 / w.GetHeight();
            if (p != 0) {
                knob = track * 100 / p;
            } else {
                knob = track;
                b->offsetY = 0;
            }
        }
    } else {
        track = static_cast<int64_t>(w.GetWidth()) - (w.IsBarYShown() ? 45 : 29) - w.GetLeftMargin();
        if (w.GetWidth() != 0) {
            const int64_t p = b->lengthW * 100 / w.GetWidth();
            if (p != 0) {
                // The horizontal knob uses the width left after margins and the vertical bar. With
                // 200 visible, content 800 and track 171 it is 42. A nonzero p also ensures that
                // lengthW is not 0 here.
                const int64_t visible = static_cast<int64_t>(w.GetWidth()) - w.GetExtraMargins()[0] -
                                        w.GetExtraMargins()[2] - w.GetRightMargin() - w.GetLeftMargin() -
                                        (w.IsBarYShown() ? 16 : 0);
                knob = track * visible / b->lengthW;
            } else {
                knob = track;
                b->offsetX = 0;
            }
        }
    }
    const int64_t a = b->slices[0];
    const int64_t middle = b->slices[2];
    const int64_t d = b->slices[4];
    // The knob needs room for its end slices, and one longer than these but shorter than all three
    // parts grows to take the middle slice. The track caps the result below.
    if (knob < a + d)
        knob = a + d;
    else if (knob < a + middle + d)
        knob = a + middle + d;
    // A knob longer than the track leaves nothing to scroll, so offset and value go back to the
    // start.
    if (!vertical && track < knob) {
        b->offsetX = 0;
        b->value = 0;
        const int id = w.GetWindowId();
        if (id == 7 || id == 3) kx::GetUiView().ResetLimitedScreenPosition(id == 7 ? 1 : 0);
        knob = track;
    }
    knob = std::min(knob, track);
    // The knob was capped at the track, so room is not negative and the offset ends up between 0
    // and room. With track 171 and knob 85 the largest offset is 86.
    const int64_t room = track - knob;
    const int64_t offset = std::max<int64_t>(0, std::min<int64_t>(vertical ? b->offsetY : b->offsetX, room));
    b->track = static_cast<int32_t>(track);
    b->knob = static_cast<int32_t>(knob);
    if (vertical) {
        b->offsetY = static_cast<int32_t>(offset);
        b->offsetX = 0;
    } else {
        b->offsetX = static_cast<int32_t>(offset);
        b->offsetY = 0;
    }
    b->knobPos = static_cast<double>(offset);
    kx::IUiView& view = kx::GetUiView();
    // The window receives the knob's offset along the track; the position within the content is in
    // value. Comparing first means that a layout which changes nothing asks for no redraw.
    if (vertical && offset != w.GetScrollOffset().y) {
        w.SetScrollOffsetY(static_cast<int>(offset));
        w.RaiseRedraw();
    } else if (!vertical && offset != w.GetScrollOffset().x) {
        w.SetScrollOffsetX(static_cast<int>(offset));
        w.RaiseRedraw();
        view.RequestCurrentTabScreensRedraw();
        view.SetRedrawFlag();
    }
    return std::min<int64_t>(vertical ? b->offsetY : b->offsetX, room) >= 0 ? 1 : 0;
}

void CButtonEx::UpdateScrollValue(int index) {
    CButtonExItem* b = GetRecord(index);
    // Equal track and knob would make the divisor below 0, so the value is left as it was.
    if (b == nullptr || b->track == b->knob) return;
    if (b->track == 0) {
        b->value = 0;
        return;
    }
    const double client = m_pWindow ? m_pWindow->GetClientSize().cx : 0;
    // Maps the knob's share of its free track to the scrollable content. With lengthW 1000, client
    // width 240, track 171, knob 71 and knobPos 50 the value is 800 * 50 / 100 = 400. A result
    // outside the 64-bit range becomes 0, because converting it would be undefined.
    const double v = (static_cast<double>(b->lengthW) - (client - 40)) * b->knobPos / (b->track - b->knob);
    b->value = std::isfinite(v) && std::fabs(v) < 9.2e18 ? static_cast<int64_t>(v) : 0;
}

int CButtonEx::SetScrollValue(int index, int64_t value) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr || value == -1) return 0;
    b->value = value;
    // The layout runs first so that track and knob match the current window. The position is then
    // the inverse of UpdateScrollValue: 100 * 400 / 800 = 50.
    LayoutButton(index);
    const double client = m_pWindow ? m_pWindow->GetClientSize().cx : 0;
    const double length = static_cast<double>(b->kind == kStretchBarH ? b->lengthH : b->lengthW);
    const double span = length - (client - 40);
    // Content no longer than the view: the knob stays at the start.
    const double position = span != 0 ? (b->track - b->knob) * static_cast<double>(value) / span : 0.0;
    // Passing 0 keeps the exact value given; recomputing could replace it with one derived from
    // the knob.
    PlaceScrollKnob(index, position, 0);
    b->dirty = 1;
    return 1;
}

int CButtonEx::PlaceScrollKnob(int index, double position, int recompute) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return 0;
    if (!std::isfinite(position)) position = 0;
    const kx::SizeI extent = GetButtonExtent(index);
    switch (b->kind) {
        case kStretchBarH:
        case kStretchTabH:
            // The limit is the length less the shown extent, and 0 when the content is shorter.
            // For a bar, LayoutButton later narrows this to the track.
            position = std::max(0.0, std::min(position, static_cast<double>(b->lengthH - extent.cy)));
            break;
        case kStretchBarW:
        case kStretchTabW:
            position = std::max(0.0, std::min(position, static_cast<double>(b->lengthW - extent.cx)));
            break;
        default:
            break;
    }
    // Keeps the cast to 32 bits in range even for a very long content or a kind without limits
    // above. knobPos keeps the fraction that the integer offset loses.
    position = std::clamp(position, -2.0e9, 2.0e9);
    b->knobPos = position;
    const int32_t p = static_cast<int32_t>(position);
    switch (b->kind) {
        case kStretchBarH:
            b->offsetY = p;
            break;
        case kStretchTabH:
            b->offsetY = p;
            b->offsetX = 0;
            break;
        case kStretchBarW:
            b->offsetX = p;
            break;
        case kStretchTabW: {
            const CButtonExItem* focused = GetRecord(m_focus);
            // While the focused tab is marked as moved off its row, the horizontal offset is left
            // alone.
            if (!(focused && focused->tabMoved)) b->offsetX = p;
            b->offsetY = 0;
            break;
        }
        default:
            break;
    }
    if (recompute == 1) UpdateScrollValue(index);
    b->dirty = 1;
    return 1;
}

void CButtonEx::SetScrollRange(int index, int64_t length) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return;
    // A horizontal bar takes a negative length as 0. The value depends on lengthW, so it is
    // recomputed here, whereas SetScrollRangeH has no such step.
    b->lengthW = (b->kind == kStretchBarW && length < 0) ? 0 : length;
    UpdateScrollValue(index);
}

void CButtonEx::SetScrollRangeH(int index, int64_t length) {
    if (CButtonExItem* b = GetRecord(index)) b->lengthH = length;
}

int64_t CButtonEx::GetScrollRange(int index) const {
    const CButtonExItem* b = GetRecord(index);
    return b ? b->lengthW : 0;
}

int64_t CButtonEx::GetScrollValue(int index) const {
    const CButtonExItem* b = GetRecord(index);
    return b ? b->value : 0;
}

// Returns the whole-pixel offset of a bar, not the fractional knobPos; other kinds give 0.
double CButtonEx::GetScrollKnobPos(int index) const {
    const CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return 0;
    if (b->kind == kStretchBarH) return b->offsetY;
    if (b->kind == kStretchBarW) return b->offsetX;
    return 0;
}

void CButtonEx::SetButtonPercent(int index, int percent) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return;
    // The 64-bit copy lets the smallest int be negated without overflow.
    int64_t p = percent;
    b->negative = p < 0 ? 1 : 0;
    if (p < 0) p = -p;
    // The sign and the full amount are stored, while the bar's length stops at 100 percent: -150
    // with lengthW 80 gives negative 1, percent 150 and knob 80; 25 gives knob 20.
    b->percent = static_cast<int32_t>(std::min<int64_t>(p, INT32_MAX));
    const int64_t c = std::min<int64_t>(p, 100);
    if (b->kind != kStretchNormal) {
        b->knob = static_cast<int32_t>(static_cast<int64_t>(static_cast<int32_t>(b->lengthW)) * c / 100);
        b->dirty = 1;
    }
    b->fillShiftX = 0;
    b->fillShiftY = c == 100 ? b->height : 0;
}

// ------------------------------------------------------------------ labels

bool CButtonEx::SetButtonLabel(int index, const std::wstring& text, uint32_t textColor, int fontHeight,
                               int64_t backColor, int flag, const std::wstring& faceName) {
    if (!IsValid(index)) return false;
    const auto i = static_cast<std::size_t>(index);
    CButtonExItem& b = m_buttons[i];
    // An empty face name or a height of 0 falls back to the set's label font.
    const std::wstring face = faceName.empty() ? m_labelFont.FaceName : faceName;
    const int height = fontHeight != 0 ? fontHeight : m_labelFont.Size(5);
    // m_labels runs parallel to m_buttons and owns the labels; the record's label is a plain
    // pointer into it. A label of another height is destroyed and made anew below, which also
    // replaces that pointer.
    if (m_labels[i] && m_labels[i]->GetCurrentFont().height != height) m_labels[i].reset();
    if (!m_labels[i]) {
        m_labels[i] = std::make_unique<CTextEx>(m_pWindow, 1, height, face, 0);
        b.label = m_labels[i].get();
    }
    CTextEx& label = *m_labels[i];
    const CTextExItem* line = label.GetLine(0);
    if (line == nullptr) return false;
    // Unchanged text on a line already in use is not put again, so repeated calls with the same
    // label cause no redraw here.
    if (line->state == 0 || line->text != text) {
        label.PutText(0, text, 0, 0, line->offsetX, line->offsetY, 1);
        RaiseRedraw();
    }
    label.SetTextColor(0, static_cast<int32_t>(textColor));
    label.SetLineState(0, 1);
    label.SetBackColor(0, kx::GetUiView().GetPlainDrawMode() == 1 ? -1 : static_cast<int32_t>(backColor));
    // The flag gives the label an opaque background in its background colour.
    if (flag == 1 && line->bkMode != kx::kBkOpaque) {
        label.GetLine(0)->bkMode = kx::kBkOpaque;
        RaiseRedraw();
    }
    if (flag != 1) label.SetTransparent(0);
    // Comes last because centring depends on the extent of the new text.
    RefreshButtonText(index);
    return true;
}

bool CButtonEx::SetButtonLabelEx(int index, const std::wstring& text, int textId, uint32_t textColor,
                                 int fontHeight, int64_t backColor, int flag, const std::wstring& faceName) {
    const CButtonExItem* b = GetRecord(index);
    if (b == nullptr || b->state == kButtonFree) return false;
    if (!SetButtonLabel(index, text, textColor, fontHeight, backColor, flag, faceName)) return false;
    if (CTextExItem* line = b->label ? b->label->GetLine(0) : nullptr) {
        // Text id 9 is stored as -1 on the line.
        const int32_t id = textId == 9 ? -1 : textId;
        if (line->textId != id) {
            line->textId = id;
            RaiseRedraw();
        }
    }
    return true;
}

bool CButtonEx::SetButtonTextById(int index, int textId, int fontHeight) {
    std::wstring text;
    // Ids count from 1 while the table counts from 0, so id 10 reads entry 9. An id outside 9 to
    // 2066, or a missing hub or language, shows the number in an error text instead of failing.
    if (textId < 9 || textId > 2066 || m_pData == nullptr || m_pData->GetLanguage() == nullptr)
        text = kx::FormatW(L"Error Code=%d", textId);
    else
        text = m_pData->GetLanguage()->GetTextAt(textId - 1);
    return SetButtonLabelEx(index, text, textId, 0xFFFFFF, fontHeight, 0, 0, std::wstring());
}

void CButtonEx::SetButtonTextColor(int index, uint32_t colour) {
    const CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return;
    if (b->label) b->label->SetTextColor(0, static_cast<int32_t>(colour));
    Invalidate(-1);
}

void CButtonEx::SetButtonMoldColor(int index, int32_t colour) {
    const CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return;
    if (kx::GetUiView().GetPlainDrawMode() == 1) colour = -1;
    if (b->label) b->label->SetMoldColor(0, colour);
    Invalidate(-1);
}

void CButtonEx::SetButtonTextX(int index, int x) {
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return;
    // An x of -1 switches to horizontal centring; any other value selects mode 0, in which
    // RefreshButtonText keeps the label's own offset.
    if (x == -1) {
        b->textPosX = 1;
    } else {
        b->textPosX = 0;
        if (b->label) b->label->SetOffsetX(0, x);
    }
    RefreshButtonText(index);
}

// The value comes before the index here, unlike in the other setters. Index -1 applies it to each
// button in turn.
void CButtonEx::SetButtonTextPosY(int value, int index) {
    if (index == -1) {
        for (int i = 0; i < m_count; ++i) SetButtonTextPosY(value, i);
        return;
    }
    CButtonExItem* b = GetRecord(index);
    if (b == nullptr) return;
    b->textPosY = value;
    RefreshButtonText(index);
}

void CButtonEx::SetButtonTextPos(int index, int x, int y) {
    const CButtonExItem* b = GetRecord(index);
    if (b && b->label) b->label->SetAnchor(x, y);
}

// Recomputes the label's anchor from the button's current extent and the text size, so it has to
// run after either changes. A mode without a case keeps the line's offset on that axis.
void CButtonEx::RefreshButtonText(int index) {
    if (index == -1) {
        for (int i = 0; i < m_count; ++i) RefreshButtonText(i);
        return;
    }
    const CButtonExItem* b = GetRecord(index);
    if (b == nullptr || b->label == nullptr) return;
    const CTextExItem* line = b->label->GetLine(0);
    if (line == nullptr) return;
    const kx::SizeI extent = GetButtonExtent(index);
    // The widest segment decides the width, and its height stands for every line. A line without
    // segments counts as one.
    const int widest = b->label->GetWidestSegment(0);
    const int tw = b->label->GetTextExtentOf(0, widest).cx;
    const int th = b->label->GetTextExtentOf(0, widest).cy;
    const int n = std::max<int32_t>(line->segmentCount, 1);
    int x = line->offsetX;
    int y = line->offsetY;
    switch (b->textPosX) {
        case 1:
            x = (extent.cx - tw) / 2;
            break;
        case 2:
            x = extent.cx - tw;
            break;
        case 3:
            x = 0;
            break;
        default:
            break;
    }
    // With extent 30 and two segments of height 10, mode 1 gives 6, mode 2 gives 7 and mode 3
    // gives 3. Mode 4 reckons with a single line and gives 17.
    switch (b->textPosY) {
        case 1:
            y = (extent.cy - n * th) / 2 + 1;
            break;
        case 2:
            y = extent.cy - n * th - 3;
            break;
        case 3:
            y = 3;
            break;
        case 4:
            y = extent.cy - th - 3;
            break;
        default:
            break;
    }
    b->label->SetAnchor(x, y);
}
