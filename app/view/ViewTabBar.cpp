// The tab bars' side of the loggers' tabs: the buttons of the four bars laid out, captioned and
// marked with their tabs' states, the user's
// delete asking first while the tab's logger records, the copy and move of a tab between windows
// (a copy of a logger's tab is a group tab of its channels; a move keeps the tab's kind), the copies
// and moves to a window's right or lower neighbour, the marked channels gathered into a new group
// tab (here, or in a neighbour window), a dragged tab's drop, the look-ups by name and
// the tabs of logger files that read through a recording logger's link.
#include <algorithm>

#include "app/view/TessaviewView.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewLoggerRules.h"
#include "app/view/ViewRecords.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "tabs/TabStateStore.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"

namespace {

// The tab buttons of "Button_Main" and their skin: the state image's column by the tab's read
// state (two columns each: normal and selected), its row by the window's focus.
constexpr int kTabCaptionFont = 9;
constexpr uint32_t kSelectedCaption = 0xFFFFFF;
constexpr uint32_t kOtherCaption = 0xA0A0A0;
constexpr int kTabImageIdle = 20;
constexpr int kTabImageReading = 22;
constexpr int kTabImageRead = 24;
constexpr int kTabImageRowFocus = 17;
constexpr int kTabImageRowOther = 19;

// A tab's caption: its logger's name and number, "(No.n)" for a group tab; none without a logger.
std::wstring TabCaption(const CTessaviewView& view, const CTabEx& tab) {
    const int slot = tab.GetChannelDevice(-1);
    if (!kx::view::IsLoggerSlot(slot)) return L"";
    if (kx::IsGroupTabType(tab.GetTabType())) return kx::FormatW(L"(No.%d)", slot + 1);
    const CSlaveTable* unit = view.GetSlaveTable(slot);
    return unit ? unit->GetDisplayName() : L"";
}

constexpr int kRecordingAskText = 1625;
constexpr uint32_t kBoxOkCancel = 1;  // MB_OKCANCEL
constexpr int kButtonOk = 1;          // IDOK

// The kind of the group tab a copy of a tab of this kind becomes.
int CopyKindOf(int kind) {
    if (kx::IsLiveTabType(kind)) return kx::kTabTypeLiveGroup;
    if (kind == kx::kTabTypeEmptyGroup) return kx::kTabTypeEmptyGroup;
    return kx::kTabTypeFileGroup;
}

}  // namespace

int CTessaviewView::UpdateTabButtons() {
    if (GetTabDeviceManager() == nullptr || !GetTabWindows()) return 0;
    const int maximised = GetTabWindows()->GetMaximizedWindow();
    const std::wstring face = m_pDataEx ? m_pDataEx->GetIniFile()->FirstFont.FaceName : L"";
    for (int window = 0; window < 4; ++window) {
        const CTabWindowEx* bar = GetTabWindows()->GetWindow(window);
        const WindowRecord& record = m_WindowRecord[static_cast<size_t>(window)];
        CButtonEx* buttons = record.tabButtons;
        // A hidden window (or frame: the connection screen), or one behind the maximised one, keeps
        // its buttons.
        if (bar == nullptr || buttons == nullptr || record.mainWindow == nullptr ||
            record.mainWindow->GetShowState() != 1 || bar->GetLayoutPosition() == kx::kPositionHidden ||
            (maximised >= 0 && maximised != window))
            continue;
        const int count = bar->GetTabCount();
        // The bar shares the frame's width with one tab's room to spare for the window's buttons.
        const int width = record.mainWindow->GetWidth() / (count + 1);
        const size_t limit = static_cast<size_t>(std::max(0, width * 2 / kTabCaptionFont - 5));
        int shown = 0;
        bool gone = false;
        for (int h = 0; h < std::min(kx::kTabSlots, buttons->GetCount()); ++h) {
            const CTabEx* tab = h < count ? bar->GetTab(h) : nullptr;
            CButtonExItem* button = buttons->GetRecord(h);
            if (button == nullptr || button->kind != kStretchTabW) continue;
            if (tab == nullptr) {
                gone = gone || buttons->GetButtonState(h) != kButtonHidden;
                buttons->SetButtonState(h, kButtonHidden);
                continue;
            }
            buttons->SetButtonState(h, kButtonNormal);
            // A pixel's gap on each side: the bar draws no tab from x 0.
            button->knob = std::max(width - 2, 1);
            button->offsetX = shown * width + 1;
            button->dirty = 1;
            ++shown;
            std::wstring caption = TabCaption(*this, *tab);
            if (caption.size() > limit) caption.resize(limit);
            const bool selected = h == bar->GetCurrentTab();
            buttons->SetButtonLabel(
                h, caption, selected ? kSelectedCaption : kOtherCaption, kTabCaptionFont, -1, 0, face);
            // The selected tab is drawn pressed.
            buttons->SetButtonEnable(h, selected ? 1 : 0);
        }
        // A tab that went leaves its button's picture on the bar: the frame is drawn from nothing.
        if (gone) {
            record.mainWindow->ClearBuffers();
            record.mainWindow->RaiseRedraw();
        }
        RequestWindowRedraw(0, window);
    }
    return 1;
}

void CTessaviewView::UpdateTabStatus(int window) {
    if (window < 0 || window > 3 || !GetTabWindows() || GetTabWindows()->GetActiveWindow() < 0) return;
    UpdateTabButtons();
    for (int w = 0; w < 4; ++w) {
        const CTabWindowEx* bar = GetTabWindows()->GetWindow(w);
        CButtonEx* buttons = m_WindowRecord[static_cast<size_t>(w)].tabButtons;
        if (bar == nullptr || buttons == nullptr) continue;
        const int row = w == window ? kTabImageRowFocus : kTabImageRowOther;
        for (int i = 0; i < std::min(bar->GetTabCount(), buttons->GetCount()); ++i) {
            const CTabEx* tab = bar->GetTab(i);
            if (tab == nullptr) continue;
            const int state = tab->IsCurrentDeviceActive();
            const int column = state == 1 ? kTabImageReading : state == 2 ? kTabImageRead : kTabImageIdle;
            buttons->SetButtonImagePoint(i, column, row);
        }
    }
}

int CTessaviewView::ConfirmTabDelete() {
    if (GetTabDeviceManager() == nullptr || !GetTabWindows()) return 1;
    const int window = GetTabWindows()->GetActiveWindow();
    const CTabEx* tab = GetTab(window, -1);
    if (tab == nullptr || tab->GetTabType() > 3 || tab->GetChannelCount() == 0) return 1;
    const CSlaveTable* unit = GetSlaveTable(tab->GetChannelDevice(-1));
    if (unit == nullptr) return 1;
    const int mode = unit->GetSlaveRunMode();
    if (mode < 3 || mode > 6 || m_pDataEx == nullptr) return 1;
    m_system.SendToView(kx::WM_APP_MODAL_STATE, 1, 0);
    const int answer = m_pDataEx->ShowMessage(m_pDataEx->GetText(kRecordingAskText), kBoxOkCancel);
    m_system.SendToView(kx::WM_APP_MODAL_STATE, 0, 0);
    return answer == kButtonOk ? 1 : 0;
}

int CTessaviewView::CopyTab(int fromWindow, int fromTab, int toWindow, int toTab, int force) {
    AddDebugLog(kx::FormatW(L"CopyTab(%d,%d,%d,%d)", fromWindow, fromTab, toWindow, toTab));
    if (!GetTabWindows()) return 0;
    const int active = GetTabWindows()->GetActiveWindow() < 0 ? 0 : GetTabWindows()->GetActiveWindow();
    if (fromWindow == -1) fromWindow = active;
    if (toWindow == -1) toWindow = active;
    CTabEx* source = GetTab(fromWindow, fromTab);
    if (source == nullptr || toWindow < 0 || toWindow > 3) return 0;
    if (force != 1 && CountOpenTabs() >= GetTabLimit()) {
        if (m_pDataEx && !m_bDestroying) m_pDataEx->ShowMessage(m_pDataEx->GetText(kx::kTabLimitTextId), 0);
        return 0;
    }
    PauseWaveDrawThread();
    const int kind = source->GetTabType();
    // A forced copy of a unit's tab keeps its kind (a move); any other copy gathers the channels
    // into a group tab.
    const int newKind = force == 1 && !kx::IsGroupTabType(kind) ? kind : CopyKindOf(kind);
    const int index = AddTab(toWindow, newKind, force);
    CTabEx* copy = GetTab(toWindow, index);
    if (copy != nullptr) {
        copy->CopyChannelsFrom(*source);
        copy->SetTabType(newKind);
        stEntryView view;
        kx::CaptureTabView(*source, view);
        kx::RestoreTabView(*copy, view, nullptr);
        copy->identityKey = kx::IsGroupTabType(newKind) ? std::wstring() : source->identityKey;
        GetTabWindows()->GetWindow(toWindow)->SelectTab(index);
        UpdateTabButtons();
        RefreshInfoDisplay(index, toWindow, 1);
    }
    ResumeWaveDrawThread();
    return copy != nullptr ? 1 : 0;
}

int CTessaviewView::ChMainCopy(int fromWindow, int fromTab, int toWindow, int channelFlag, int force) {
    AddDebugLog(kx::FormatW(L"ChMainCopy(%d,%d,%d,%d)", fromWindow, fromTab, toWindow, channelFlag));
    if (!GetTabWindows()) return -1;
    const auto refuse = [this] {
        if (m_pDataEx && !m_bDestroying) m_pDataEx->ShowMessage(m_pDataEx->GetText(kx::kTabLimitTextId), 0);
        return -1;
    };
    if (force != 1 && CountOpenTabs() >= GetTabLimit()) return refuse();
    // Without a source the tab is an empty group that takes only the active tab's look.
    const bool hasSource = fromWindow != -1 && fromTab != -1;
    CTabEx* source = hasSource ? GetTab(fromWindow, fromTab) : GetTab(GetActiveWindowIndex(), -1);
    if (hasSource && source == nullptr) return -1;
    const int kind = hasSource ? CopyKindOf(source->GetTabType()) : kx::kTabTypeEmptyGroup;
    if (toWindow == -1) toWindow = GetActiveWindowIndex();
    if (toWindow < 0 || toWindow > 3) toWindow = AddWindow(1);
    if (toWindow < 0) return -1;
    PauseWaveDrawThread();
    const int index = AddTab(toWindow, kind, force);
    CTabEx* copy = GetTab(toWindow, index);
    if (copy == nullptr) {
        ResumeWaveDrawThread();
        return refuse();
    }
    if (source != nullptr) copy->SetWaveKind(source->GetWaveKind());
    if (hasSource && ChannelList() != nullptr)
        ChannelList()->TransferChannels(fromWindow, fromTab, toWindow, index, channelFlag, force);
    if (source != nullptr) {
        // The source's wave kind, cursors, link mode, X-Y records and filters; the channels' own
        // stretches stay with the channels the transfer carried (their indices differ).
        stEntryView view;
        kx::CaptureTabView(*source, view);
        view.StretchChannels.clear();
        kx::RestoreTabView(*copy, view, nullptr);
    }
    GetTabWindows()->GetWindow(toWindow)->SelectTab(index);
    if (hasSource) RequestWindowRedraw(1, fromWindow);
    RequestWindowRedraw(1, toWindow);
    UpdateTabButtons();
    RefreshInfoDisplay(index, toWindow, 1);
    UpdateFftSettings(toWindow, index);
    UpdateTabStatus(toWindow);
    ResumeWaveDrawThread();
    return index;
}

int CTessaviewView::CopyChannelsToNeighbour(int window, bool right) {
    if (!GetTabWindows()) return -1;
    const int active = GetActiveWindowIndex();
    if (window == -1) window = active;
    const int tab = GetSelectedTabIndex(active);
    if (window < 0 || window > 3 || GetTab(active, tab) == nullptr) return -1;
    // The place is asked for before a window is split off for it.
    if (CountOpenTabs() >= GetTabLimit()) {
        if (m_pDataEx && !m_bDestroying) m_pDataEx->ShowMessage(m_pDataEx->GetText(kx::kTabLimitTextId), 0);
        return -1;
    }
    int target = FindNeighbourWindow(window, right);
    if (target < 0) target = AddWindow(right ? 2 : 4);
    if (target < 0 || target == window) return -1;
    return ChMainCopy(active, tab, target, 0, 0);
}

int CTessaviewView::DropMarkedChannels(int target, int fromWindow, int fromTab) {
    if (ChannelList() == nullptr || GetTabWindows() == nullptr || m_bDestroying) return 0;
    if (fromWindow == -1) fromWindow = GetActiveWindowIndex();
    if (fromTab == -1) fromTab = GetSelectedTabIndex(fromWindow);
    if (GetTab(fromWindow, fromTab) == nullptr) return 0;
    kx::stDropRecord drop;
    drop.target = target;
    drop.sourceWindow = fromWindow;
    drop.sourceTab = fromTab;
    ChannelList()->SetDropSource(fromWindow, fromTab);
    PauseWaveDrawThread();
    const int done = ChannelList()->OnDropChannels(&drop);
    ResumeWaveDrawThread();
    if (done != 0) RequestWindowRedraw(1, -1);
    UpdateTabButtons();
    return done;
}

int CTessaviewView::ChRLCopy(int window) {
    return CopyChannelsToNeighbour(window, true);
}

int CTessaviewView::ChULCopy(int window) {
    return CopyChannelsToNeighbour(window, false);
}

int CTessaviewView::MoveTab(int fromWindow, int fromTab, int toWindow, int toTab) {
    AddDebugLog(kx::FormatW(L"MoveTab(%d,%d,%d,%d)", fromWindow, fromTab, toWindow, toTab));
    if (!GetTabWindows()) return 0;
    if (fromWindow == -1) fromWindow = GetTabWindows()->GetActiveWindow();
    if (fromTab == -1) fromTab = GetSelectedTabIndex(fromWindow);
    CTabEx* source = GetTab(fromWindow, fromTab);
    // A tab whose convert/read loop runs stays where it is.
    if (source == nullptr || source->IsCurrentDeviceActive() == 1) return 0;
    if (fromWindow == toWindow) return 0;
    m_connection->SetRequested(true);
    const int copied = CopyTab(fromWindow, fromTab, toWindow, toTab, 1);
    m_connection->SetRequested(false);
    if (copied == 1) {
        DelTab(fromWindow, fromTab, 1);
        const int last = GetTabCount(toWindow) - 1;
        if (last >= 0) GetTabWindows()->GetWindow(toWindow)->SelectTab(last);
    } else if (m_pDataEx && !m_bDestroying) {
        m_pDataEx->ShowMessage(m_pDataEx->GetText(kx::kTabLimitTextId), 0);
    }
    UpdateTabStatus(fromWindow);
    UpdateTabStatus(toWindow);
    return copied;
}

// ---------------------------------------------------------------- neighbours

int CTessaviewView::FindNeighbourWindow(int window, bool right) const {
    const int code = GetWindowPlacement(window);
    for (int other = 0; other < 4; ++other)
        if (other != window && kx::view::IsNeighbourCode(code, GetWindowPlacement(other), right))
            return other;
    return -1;
}

int CTessaviewView::CopyOrMoveToNeighbour(int window, int tab, bool right, bool move) {
    if (!GetTabWindows()) return 0;
    if (window == -1) window = GetTabWindows()->GetActiveWindow();
    if (window < 0 || window > 3 || GetTab(window, tab) == nullptr) return 0;
    // Only a copy needs a free place: a move gives its source's place back.
    if (!move && CountOpenTabs() >= GetTabLimit()) {
        if (m_pDataEx && !m_bDestroying) m_pDataEx->ShowMessage(m_pDataEx->GetText(kx::kTabLimitTextId), 0);
        return 0;
    }
    int target = FindNeighbourWindow(window, right);
    if (target < 0) target = AddWindow(right ? 2 : 4);
    if (target < 0 || target == window) return 0;
    return move ? MoveTab(window, tab, target, -1) : CopyTab(window, tab, target, -1, 0);
}

int CTessaviewView::CopyTabToRight(int window, int tab) {
    return CopyOrMoveToNeighbour(window, tab, true, false);
}

int CTessaviewView::CopyTabToLower(int window, int tab) {
    return CopyOrMoveToNeighbour(window, tab, false, false);
}

int CTessaviewView::MoveTabToRight(int window, int tab) {
    return CopyOrMoveToNeighbour(window, tab, true, true);
}

int CTessaviewView::MoveTabToLower(int window, int tab) {
    return CopyOrMoveToNeighbour(window, tab, false, true);
}

int CTessaviewView::CanMoveTab(bool right) const {
    int window = FindWindowAtPoint();
    if (window < 0) window = GetActiveWindowIndex();
    if (window < 0 || window > 3) return 0;
    return kx::view::CanMoveTowards(GetWindowPlacement(window), right, GetTabCount(window)) ? 1 : 0;
}

int CTessaviewView::CanMoveTabRight() const {
    return CanMoveTab(true);
}

int CTessaviewView::CanMoveTabLower() const {
    return CanMoveTab(false);
}

// ---------------------------------------------------------------- the tab drop

intptr_t CTessaviewView::OnUserTabDrop(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const int code = m_nTabDropTarget;
    int window = -1;
    // The window whose tab buttons the tab was dragged from (the set is only compared).
    for (int w = 0; w < 4 && wParam != 0; ++w)
        if (reinterpret_cast<uintptr_t>(m_WindowRecord[static_cast<size_t>(w)].tabButtons) == wParam)
            window = w;
    if (m_pDataEx)
        m_pDataEx->DebugLogAt(
            kx::FormatW(L"TabDrop Win=%d,Tab=%d,Drop=%d\n", window, static_cast<int>(lParam), code), 0);
    if (window >= 0 && GetTabWindows()) {
        const int active = GetTabWindows()->GetActiveWindow();
        if (code >= 1 && code <= 4) {
            const int created = AddWindow(code);
            if (created >= 0 && created != window) MoveTab(window, -1, created, -1);
        } else if (code >= 5 && code <= 8) {
            const int target = code - 5;
            if (target == active)
                CopyTab(active, -1, target, -1, 0);
            else
                MoveTab(active, -1, target, -1);
        } else if (code == 10) {
            if (ConfirmTabDelete() == 1) {
                const int tab = GetSelectedTabIndex(window);
                if (CTabEx* current = GetTab(window, tab)) {
                    if (current->IsCurrentDeviceActive() == 1) current->StopConvertReadLoop();
                    DeleteTabEntry(window, tab);
                }
            }
        } else if (code == 11) {
            CopyTabToRight(window, -1);
        } else if (code == 12) {
            CopyTabToLower(window, -1);
        } else if (code == 13) {
            MoveTabToRight(window, -1);
        } else if (code == 14) {
            MoveTabToLower(window, -1);
        }
    }
    m_nTabDropTarget = 0;
    if (m_pDataEx) m_pDataEx->m_bDragging = 0;
    return 0;
}

// ---------------------------------------------------------------- look-ups and clean-ups

CTabEx* CTessaviewView::FindTabByName(const std::wstring& name) const {
    if (name.empty()) return nullptr;
    for (int w = 0; w < 4; ++w)
        for (int t = 0; t < GetTabCount(w); ++t)
            if (CTabEx* tab = GetTab(w, t); tab && tab->identityKey == name) return tab;
    return nullptr;
}

int CTessaviewView::CloseDriveReplayTabs(int slot) {
    CMasterTable* table = GetMasterTable();
    if (table == nullptr || !GetTabWindows()) return 1;
    if (slot == -1) slot = GetSelectedLoggerSlot();
    if (!kx::view::IsLoggerSlot(slot)) return 1;
    // The logger files read through this logger's link, found first: each deletion changes the tabs.
    const std::wstring identity = table->GetSlot(slot).identity;
    std::vector<int> files;
    for (int other = 0; other < kx::view::kLoggerSlots; ++other) {
        const stLoggerDevice& unit = table->GetSlot(other);
        if (other == slot || unit.IF != kx::kIfDeviceFile) continue;
        if ((unit.link != nullptr && unit.link == table->GetSlot(slot).link) ||
            (!identity.empty() && unit.sourceIdentity == identity))
            files.push_back(other);
    }
    for (int file : files) {
        const int window = GetTabWindows()->FindWindowOfDevice(file);
        const int tab = window >= 0 ? GetTabWindows()->FindTabOfDevice(file, window) : -1;
        if (window < 0 || tab < 0) continue;
        if (DelTab(window, tab, 0) != 1) return 0;
    }
    return 1;
}

intptr_t CTessaviewView::OnUserTabCleanup(uint32_t, uintptr_t wParam, intptr_t) {
    if (wParam >= static_cast<uintptr_t>(kx::view::kLoggerSlots)) return 1;
    CloseDriveReplayTabs(static_cast<int>(wParam));
    return 1;
}

// ---------------------------------------------------------------- start-up windows, FFT peak export

int CTessaviewView::BuildInitialWindows(int kind) {
    if (kind == 0 || !GetTabWindows()) return 0;
    // One placeholder group tab, taking the active tab's look, that the copies below spread.
    ChMainCopy(-1, -1, -1, 1, 0);
    const int a = GetActiveWindowIndex();
    if (a < 0) return 0;
    const auto right = [this] { return ChRLCopy(GetActiveWindowIndex()); };
    const auto below = [this] { return ChULCopy(GetActiveWindowIndex()); };
    switch (kind) {
        case 2:
            right();
            break;
        case 3:
            below();
            break;
        case 4:
            right();
            below();
            break;
        case 5:
            right();
            ActivateWindow(a);
            below();
            break;
        case 6:
            below();
            right();
            break;
        case 7:
            below();
            ActivateWindow(a);
            right();
            break;
        case 8: {
            right();
            const int b = GetActiveWindowIndex();
            ActivateWindow(a);
            below();
            ActivateWindow(b);
            below();
            break;
        }
        default:
            break;
    }
    return 1;
}

void CTessaviewView::ApplyMultiWindowSet() {
    if (m_pDataEx == nullptr) return;
    const int kind = m_pDataEx->GetIniFile()->MultiWindowSet;
    if (kind >= 2 && kind <= 8) BuildInitialWindows(kind);
}
