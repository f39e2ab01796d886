// Dragging the connection screen's buttons: a logger button moves (or goes to the trash, which
// closes its slot), a logger's label dropped on another logger hangs it under that logger's chain
// and one dropped on the hub makes it a chain head (both connect a logger not yet connected), a
// ready logger's label dropped on nothing disconnects it. The press, move and release of the pointer
// over the screen arm, move and drop the button; the drag (WM_APP+0x02) and the drop (WM_APP+0x03)
// come as posted messages, as the toolkit sends them for its own draggable buttons. A set named by a
// message is only compared with the view's own sets, never followed.
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "app/view/SystemMessages.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewLoggerRules.h"
#include "connections/DualSampling.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

using kx::view::HasButton;
using kx::view::IsLoggerSlot;
using kx::view::kHubButton;
using kx::view::kLabelButtonBase;

namespace {

constexpr int kDropTabLimitText = 1145;
constexpr int kXyWindowId = 11;
constexpr int kChannelListWindowId = 4;
constexpr int kDragDelayMs = 100;
constexpr int kDragSlop = 4;  // pixels a release may lie off its press and still be a click
constexpr uintptr_t kMkLButton = 0x0001;

bool IsLabelButton(int index) {
    return index >= kLabelButtonBase && index < kLabelButtonBase + kx::view::kLoggerSlots;
}

kx::PointI DraggedPlaceOf(const CButtonEx& set, int index) {
    const kx::PointI at = set.GetButtonXY(index);
    const kx::PointI offset = set.GetButtonOffsetXY(index);
    return {at.x + offset.x, at.y + offset.y};
}

// A button's drawn size changed (the trash and label widen while a drop would land).
void SetButtonSize(CButtonEx& set, int index, kx::SizeI size) {
    CButtonExItem* item = set.GetRecord(index);
    if (item == nullptr || (item->width == size.cx && item->height == size.cy)) return;
    item->width = size.cx;
    item->height = size.cy;
    set.Invalidate(index);
    if (CWindowEx* window = set.GetWindow()) window->RaiseRedraw();
}

}  // namespace

// ---------------------------------------------------------------- the pointer on the screen

bool CTessaviewView::PointerOnConnectScreen(uint32_t message, uintptr_t wParam, int x, int y) {
    if (m_pWindowConnect == nullptr || m_pConnectButtons == nullptr || m_pDataEx == nullptr) return false;
    if (message == kx::sys::kWmLButtonDown) {
        m_nConnectPress = -1;
        m_bConnectDragging = false;
        m_pDataEx->m_ptMouse = {x, y};
        if (m_pWindowConnect->GetShowState() != 1 || !m_pWindowConnect->IsMouseInside()) return false;
        const int button = m_pConnectButtons->FindButtonUnderMouse();
        if (button < 0) return false;
        // A logger button or label may be dragged: its click waits for the release.
        if (IsLoggerSlot(button) || IsLabelButton(button)) {
            m_nConnectPress = button;
            m_ptConnectPress = {x, y};
            m_dwConnectPressTick = InputTick();
            return true;
        }
        HandleConnectButton(m_pConnectButtons, button);
        return true;
    }
    if (m_nConnectPress < 0) return false;
    const int button = m_nConnectPress;
    if (message == kx::sys::kWmMouseMove) {
        m_pDataEx->m_ptMouse = {x, y};
        if ((wParam & kMkLButton) == 0) return false;
        if (!m_bConnectDragging) {
            if (x == m_ptConnectPress.x && y == m_ptConnectPress.y) return true;
            if (InputTick() - m_dwConnectPressTick <= static_cast<uint32_t>(kDragDelayMs)) return true;
            m_bConnectDragging = true;
        }
        FollowConnectPointer(button, x, y);
        return true;
    }
    if (message == kx::sys::kWmLButtonUp) {
        bool dragged = m_bConnectDragging;
        // A busy view may take the press, its moves and the release together, all inside the
        // drag's delay: a release away from the press is still the drop where it was let go.
        if (!dragged &&
            (std::abs(x - m_ptConnectPress.x) > kDragSlop || std::abs(y - m_ptConnectPress.y) > kDragSlop)) {
            FollowConnectPointer(button, x, y);
            dragged = true;
        }
        m_nConnectPress = -1;
        m_bConnectDragging = false;
        if (dragged) {
            m_system.PostToView(kx::WM_APP_BUTTON_CLICK,
                                reinterpret_cast<uintptr_t>(m_pConnectButtons),
                                static_cast<intptr_t>(button));
            return true;
        }
        // No drag: the click of the pressed button.
        HandleConnectButton(m_pConnectButtons, button);
        return true;
    }
    return false;
}

void CTessaviewView::FollowConnectPointer(int button, int x, int y) {
    // The button follows the pointer inside the window (a negative place would count from the
    // window's far edge).
    const kx::PointI at = m_pConnectButtons->GetButtonXY(button);
    const kx::SizeI size = m_pConnectButtons->GetButtonExtent(button);
    const kx::SizeI client = m_pWindowConnect->GetClientSize();
    const int nx = std::max(0, std::min(at.x + x - m_ptConnectPress.x, client.cx - size.cx));
    const int ny = std::max(0, std::min(at.y + y - m_ptConnectPress.y, client.cy - size.cy));
    m_pConnectButtons->SetButtonXY(button, nx, ny);
    m_ptConnectPress = {x, y};
    m_system.PostToView(kx::WM_APP_BUTTON_DRAG,
                        reinterpret_cast<uintptr_t>(m_pConnectButtons),
                        static_cast<intptr_t>(button));
}

// ---------------------------------------------------------------- labels

int CTessaviewView::HitTestLabelButton(int button) {
    if (m_pConnectButtons == nullptr || !IsLabelButton(button) || !HasButton(m_pConnectButtons, button))
        return -1;
    const CButtonEx& set = *m_pConnectButtons;
    const kx::PointI at = DraggedPlaceOf(set, button);
    const kx::SizeI size = set.GetButtonExtent(button);
    const bool hasHub = HasButton(&set, kHubButton);
    const kx::PointI hub = hasHub ? DraggedPlaceOf(set, kHubButton) : kx::PointI{};
    const kx::SizeI hubSize = hasHub ? set.GetButtonExtent(kHubButton) : kx::SizeI{};
    if (kx::view::InHubDropZone(at, size, hub, hubSize)) return kHubButton;
    const int own = button - kLabelButtonBase;
    for (int i = 0; i < kx::view::kLoggerSlots; ++i) {
        const int icon = kx::view::kIconButtonBase + i;
        if (i == own || !HasButton(&set, i) || set.GetButtonState(i) != kButtonNormal ||
            !HasButton(&set, icon))
            continue;
        if (kx::view::NearIconButton(at, DraggedPlaceOf(set, icon), set.GetButtonExtent(icon))) return i;
    }
    return -1;
}

void CTessaviewView::PlaceLabelButton(int slot) {
    CMasterTable* table = GetMasterTable();
    if (!IsLoggerSlot(slot) || table == nullptr || m_pConnectButtons == nullptr) return;
    const int label = kLabelButtonBase + slot;
    if (!HasButton(m_pConnectButtons, label)) return;
    const int status = table->GetSlotStatus(slot);
    if (status == kx::kStReady || status == kx::kStSharedLink) {
        // The drawing places the labels of ready loggers (at their group's place).
        DrawConnectionScreen(1);
        return;
    }
    // A logger not connected keeps its label over its button.
    const bool isButton = HasButton(m_pConnectButtons, slot);
    const kx::PointI at = isButton ? m_pConnectButtons->GetButtonXY(slot) : kx::PointI{};
    const kx::SizeI size = isButton ? m_pConnectButtons->GetButtonExtent(slot) : kx::SizeI{};
    const kx::PointI home = kx::view::LabelHomePlace(at, size);
    m_pConnectButtons->SetButtonOffsetXY(label, 0, 0);
    m_pConnectButtons->SetButtonXY(label, home.x, home.y);
}

// ---------------------------------------------------------------- the pair rule

int CTessaviewView::DisconnectPairPartner(int slot, int close) {
    if (!IsLoggerSlot(slot) || GetTabDeviceManager() == nullptr) return 0;
    const int entry = GetTabDeviceManager()->FindDevice(slot);
    if (entry < 0) return 0;
    const stDeviceEntry own = GetTabDeviceManager()->GetDeviceEntry(entry);
    if (own.IF != kx::kIfFile || own.Key.empty() || m_nPairBusy[static_cast<size_t>(slot)] != 0) return 0;
    int partner = FindEntryByKey(own.Key, 1, 1);
    if (partner == slot) partner = FindEntryByKey(own.Key, 0, 1);
    if (!IsLoggerSlot(partner) || partner == slot) return 0;
    // The marks keep the partner's own disconnect from coming back here.
    m_nPairBusy[static_cast<size_t>(slot)] = 1;
    m_nPairBusy[static_cast<size_t>(partner)] = 1;
    if (m_pConnectButtons && HasButton(m_pConnectButtons, partner))
        if (CButtonEx* child = m_pConnectButtons->GetChildSet(partner)) HandleConnectButton(child, 1);
    if (close == 1) {
        CloseSlot(partner, 0);
        CloseSlot(slot, 0);
    }
    m_nPairBusy[static_cast<size_t>(slot)] = 0;
    m_nPairBusy[static_cast<size_t>(partner)] = 0;
    return 1;
}

// ---------------------------------------------------------------- drag and drop

// The layout window whose current button set is the set (compared, never followed).
CWindowEx* CTessaviewView::FindWindowOfSet(const void* set) const {
    if (set == nullptr || !m_pWindowExCtrl) return nullptr;
    for (int slot = 0; slot < kx::kWindowTableSlots; ++slot) {
        CWindowEx* window = m_pWindowExCtrl->GetWindow(slot);
        if (window && window->GetButtonSet(window->GetCurrentSetSlot()) == set) return window;
    }
    return nullptr;
}

intptr_t CTessaviewView::OnUserButtonDrag(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const void* set = reinterpret_cast<const void*>(wParam);
    const int index = static_cast<int>(lParam);
    if (set != nullptr && set == m_pConnectButtons) {
        CButtonEx& buttons = *m_pConnectButtons;
        if (IsLoggerSlot(index) && HasButton(&buttons, index)) {
            // The trash widens while the logger lies over it.
            if (HasButton(&buttons, kx::view::kTrashButton)) {
                const bool over = kx::view::ButtonsOverlap(DraggedPlaceOf(buttons, index),
                                                           buttons.GetButtonExtent(index),
                                                           DraggedPlaceOf(buttons, kx::view::kTrashButton),
                                                           buttons.GetButtonExtent(kx::view::kTrashButton));
                SetButtonSize(buttons,
                              kx::view::kTrashButton,
                              over ? kx::SizeI{m_szStdTrash.cx + 3, m_szStdTrash.cy} : m_szStdTrash);
            }
            const int status = GetMasterTable() ? GetMasterTable()->GetSlotStatus(index) : 0;
            if (status != kx::kStReady && status != kx::kStSharedLink) PlaceLabelButton(index);
        } else if (IsLabelButton(index) && HasButton(&buttons, index)) {
            // The label widens while a drop would land.
            const kx::SizeI size = buttons.GetButtonExtent(index);
            const int width = HitTestLabelButton(index) != -1 ? m_szStdLabel.cx + 1 : m_szStdLabel.cx;
            SetButtonSize(buttons, index, {width, size.cy});
        }
        DrawConnectionScreen(1);
        m_system.InvalidateView();
        return 0;
    }
    CWindowEx* window = FindWindowOfSet(set);
    if (window != nullptr && window->GetWindowId() == kXyWindowId)
        RequestWindowRedraw(0, GetActiveWindowIndex());
    if (m_pWindowExCtrl) {
        CWindowEx* hover = m_pWindowExCtrl->GetHoverWindow();
        m_pWindowExCtrl->SetLastHoverWindow(hover);
        if (hover != nullptr && hover->GetWindowId() == kChannelListWindowId && ChannelList()) {
            const int active = GetActiveWindowIndex();
            if (active >= 0) ChannelList()->SetWindowListValue(1, active, 1);
            m_redraws.RaiseIfIdle(1);
        }
    }
    return 0;
}

intptr_t CTessaviewView::OnUserButtonDrop(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const void* set = reinterpret_cast<const void*>(wParam);
    const int index = static_cast<int>(lParam);
    if (set != nullptr && set == m_pConnectButtons) {
        DropConnectButton(index);
    } else if (CWindowEx* window = FindWindowOfSet(set); window && window->GetWindowId() == kXyWindowId) {
        // The X-Y area's pair buttons: where the button lies is the pair's new place.
        CButtonEx* buttons = window->GetButtonSet(window->GetCurrentSetSlot());
        CTabEx* tab = GetTab(-1, -1);
        if (buttons && tab && (index == 0 || index == 1) && HasButton(buttons, index)) {
            const kx::PointI at = buttons->GetButtonXY(index);
            tab->SetXyPair(index, at.x, at.y);
            RequestWindowRedraw(0, GetActiveWindowIndex());
        }
    }
    if (m_pDataEx) m_pDataEx->ResetPendingAction();
    m_redraws.Raise(4);
    m_system.InvalidateView();
    return 0;
}

void CTessaviewView::DropConnectButton(int index) {
    CMasterTable* table = GetMasterTable();
    if (table == nullptr || m_pConnectButtons == nullptr || !HasButton(m_pConnectButtons, index)) return;
    CButtonEx& buttons = *m_pConnectButtons;
    const auto entryOf = [&](int slot) {
        return GetTabDeviceManager() && IsLoggerSlot(slot) ? GetTabDeviceManager()->FindDevice(slot) : -1;
    };
    const auto savedOf = [&](int entry) {
        // A missing entry counts as state 0 and kind -1 (and names no slot).
        stDeviceEntry e;
        e.ST = 0;
        e.IF = -1;
        if (entry >= 0) e = GetTabDeviceManager()->GetDeviceEntry(entry);
        return e;
    };
    if (IsLoggerSlot(index)) {
        const int slot = index;
        const bool trash = HasButton(&buttons, kx::view::kTrashButton) &&
                           kx::view::ButtonsOverlap(DraggedPlaceOf(buttons, slot),
                                                    buttons.GetButtonExtent(slot),
                                                    DraggedPlaceOf(buttons, kx::view::kTrashButton),
                                                    buttons.GetButtonExtent(kx::view::kTrashButton));
        if (trash) {
            if (DisconnectPairPartner(slot, 1) == 0) CloseSlot(slot, 0);
            SetButtonSize(buttons, kx::view::kTrashButton, m_szStdTrash);
        } else if (savedOf(entryOf(slot)).ST == kx::kStRegistered) {
            UnlinkSlot(slot);
        }
        // The label follows a logger that is not ready; the entry keeps the button's place.
        if (table->GetSlotStatus(slot) != kx::kStReady) PlaceLabelButton(slot);
        const int entry = entryOf(slot);
        if (entry >= 0 && HasButton(&buttons, slot)) {
            const kx::PointI at = buttons.GetButtonXY(slot);
            if (stDeviceEntry* saved = GetTabDeviceManager()->GetDeviceEntryPtr(entry)) {
                saved->IconX = at.x;
                saved->IconY = at.y;
            }
            if (m_pDataEx) m_pDataEx->SaveDeviceConditionIfChanged(entry);
        }
        m_redraws.RaiseIfIdle(1);
        return;
    }
    if (!IsLabelButton(index)) return;
    const int slot = index - kLabelButtonBase;
    const int target = HitTestLabelButton(index);
    // The label's own logger goes back over its button (a posted drag of it).
    const auto regrip = [&] {
        m_system.PostToView(kx::WM_APP_BUTTON_DRAG,
                            reinterpret_cast<uintptr_t>(m_pConnectButtons),
                            static_cast<intptr_t>(slot));
    };
    const auto finish = [&] {
        PlaceLabelButton(slot);
        m_redraws.Raise(4);
        SetButtonSize(buttons, index, {m_szStdLabel.cx, buttons.GetButtonExtent(index).cy});
    };
    const int status = table->GetSlotStatus(slot);
    // a. Dropped on nothing: a ready logger is disconnected, keeping its saved entry.
    if (target == -1) {
        if (status == kx::kStReady) {
            const int entry = entryOf(slot);
            const std::optional<stDeviceEntry> copy =
                entry >= 0 ? std::optional<stDeviceEntry>(GetTabDeviceManager()->GetDeviceEntry(entry))
                           : std::nullopt;
            if (GetTabWindows()) {
                const kx::TabPlace place = GetTabWindows()->LocateDevice(slot);
                if (place.first >= 0 && place.second >= 0) DeleteTabEntry(place.first, place.second);
            }
            if (copy && !copy->KeyCode.empty() && GetTabDeviceManager()->FindDeviceByKey(copy->KeyCode) < 0)
                GetTabDeviceManager()->AddDevice(*copy);
            ResetConnectWait();
        } else {
            regrip();
        }
        finish();
        return;
    }
    // b. A recording on either side changes nothing.
    const CSlaveTable* own = GetSlaveTable(slot);
    const CSlaveTable* other = IsLoggerSlot(target) ? GetSlaveTable(target) : nullptr;
    if ((own && own->IsRecordingMode()) || (other && other->IsRecordingMode())) {
        finish();
        return;
    }
    // c. A logger that is not ready takes no member that is not ready either.
    const stDeviceEntry es = savedOf(entryOf(slot));
    const stDeviceEntry et = IsLoggerSlot(target) ? savedOf(entryOf(target)) : savedOf(-1);
    if (IsLoggerSlot(target) && et.ST != kx::kStReady) {
        if (es.ST != kx::kStReady) {
            UnlinkSlot(slot);
            regrip();
        }
        finish();
        return;
    }
    // d. Dual sampling keeps a logger at the head of its own chain.
    const auto dualSampling = [&](const stDeviceEntry& e) {
        CSlaveTable* window = IsLoggerSlot(e.Slave) ? GetSlaveTable(e.Slave) : nullptr;
        CDualSampling* dual = window ? window->GetDualSampling() : nullptr;
        return dual != nullptr && dual->IsActive();
    };
    const int link =
        target == kHubButton || dualSampling(es) || (IsLoggerSlot(target) && dualSampling(et)) ? -1 : target;
    const int linked = SetSlotLink(slot, link);
    // e. A demonstration joins no chain of others.
    if (es.IF == kx::kIfDemo || et.IF == kx::kIfDemo) {
        if (linked != 1) {
            finish();
            return;
        }
        if (link != -1) {
            if (es.ST == kx::kStRegistered) UnlinkSlot(slot);
            finish();
            return;
        }
    } else if (linked != 1) {
        finish();
        return;
    }
    // f. A logger not yet connected is opened now, below the tab limit.
    if (table->GetSlotStatus(slot) != kx::kStReady) {
        if (CountOpenTabs() < GetTabLimit()) {
            if (table->Port())
                table->Port()->Send(
                    kx::WM_APP_OPEN_SLOT, static_cast<uintptr_t>(slot), table->GetSlot(slot).modelId);
        } else {
            if (m_pDataEx && !m_bDestroying) {
                m_system.SendToView(kx::WM_APP_MODAL_STATE, 1, 0);
                m_pDataEx->ShowMessage(m_pDataEx->GetText(kDropTabLimitText), 0);
                m_system.SendToView(kx::WM_APP_MODAL_STATE, 0, 0);
            }
            UnlinkSlot(slot);
        }
    }
    finish();
}
