/*
 * Holds the tab bars of the display windows and works out where each window lies on the view.
 * CTabWindowCtrlEx owns one CTabWindowEx per window, binds it to the shared logger table, device
 * manager and host, and passes requests down to it. A bar owns its tabs in an array without gaps,
 * plus a current index, and asks the control back for the limit over all windows. Splitting and
 * releasing windows follow two tables of position numbers. The bar's lock covers changes to the
 * array and the callbacks of CountTabsWhere and VisitTab; a pointer from GetTab takes no lock and
 * lasts only until RemoveTab.
 */
#include "tabs/TabWindowEx.h"

#include <algorithm>

#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "platform/AppMessages.h"

using namespace kx;

namespace {

// One row of the split table: active position and direction -> new window's position, the active
// window's new position, and the partner that changes (position -> new position; 0 none).
struct stSplitRow {
    // Position numbers as both tables use them: 1 the whole area, 2 left half, 3 right half, 4
    // upper half, 5 lower half, 6 upper left, 7 upper right, 8 lower left and 9 lower right
    // quarter. 0 means the window has no place.
    int position;
    int direction;
    int newPosition;
    int activeBecomes;
    int partnerAt;
    int partnerBecomes;
};

// Directions: 1 left, 2 right, 3 above, 4 below the active window.
// clang-format off
constexpr stSplitRow kSplitTable[] = {
    {1, 1, 2, 3, 0, 0}, {1, 2, 3, 2, 0, 0}, {1, 3, 4, 5, 0, 0}, {1, 4, 5, 4, 0, 0},
    {2, 2, 9, 2, 3, 7}, {2, 3, 6, 8, 0, 0}, {2, 4, 8, 6, 0, 0},
    {3, 1, 8, 3, 2, 6}, {3, 3, 7, 9, 0, 0}, {3, 4, 9, 7, 0, 0},
    {4, 1, 6, 7, 0, 0}, {4, 2, 7, 6, 0, 0}, {4, 4, 9, 4, 5, 8},
    {5, 1, 8, 9, 0, 0}, {5, 2, 9, 8, 0, 0}, {5, 3, 7, 5, 4, 6},
    {6, 2, 7, 6, 3, 9}, {6, 4, 8, 6, 5, 9},
    {7, 1, 6, 7, 2, 8}, {7, 4, 9, 7, 5, 8},
    {8, 2, 9, 8, 3, 7}, {8, 3, 6, 8, 4, 7},
    {9, 1, 8, 9, 2, 6}, {9, 3, 7, 9, 4, 6},
};

// A released position: the neighbours that grow (position -> new position). For the quarters the
// second pair applies only when the first neighbour does not exist.
struct stReleaseRow {
    int position;
    // Pairs of neighbour position and the position it grows to; a pair of zeros is unused.
    int grow[3][2];
    bool alternative;  // grow[1] only when grow[0]'s window is missing
};

// Releasing 2 (left half) lets 3 grow to 1, or, when the right side was split, 7 to 4 and 9 to 5.
// Releasing quarter 6 lets 8 grow to 2; only without a window at 8 does 7 grow to 4. Position 1
// has no neighbours, so nothing grows.
constexpr stReleaseRow kReleaseTable[] = {
    {1, {{0, 0}, {0, 0}, {0, 0}}, false},
    {2, {{3, 1}, {7, 4}, {9, 5}}, false},
    {3, {{2, 1}, {6, 4}, {8, 5}}, false},
    {4, {{5, 1}, {8, 2}, {9, 3}}, false},
    {5, {{4, 1}, {6, 2}, {7, 3}}, false},
    {6, {{8, 2}, {7, 4}, {0, 0}}, true},
    {7, {{9, 3}, {6, 4}, {0, 0}}, true},
    {8, {{6, 2}, {9, 5}, {0, 0}}, true},
    {9, {{7, 3}, {8, 5}, {0, 0}}, true},
};
// clang-format on

}  // namespace

// ================================================================ CTabWindowEx

CTabWindowEx::~CTabWindowEx() {
    // RemoveTab shifts the remaining tabs down, so index 0 is the next one each time, until the
    // bar is empty and it returns 0. The logger table is still used here to close owned slots, so
    // it must outlive the bar.
    while (RemoveTab(0) != 0) {}
    m_current = -1;
    m_count = 0;
}

// Keeps plain pointers and owns none of them. AddTab refuses to work without a control, so binding
// comes before the first tab.
void CTabWindowEx::Bind(CTabWindowCtrlEx* control, int window, CTabDeviceManager* manager,
                        CMasterTable* masterTable, ITabWindowHost* host) {
    m_control = control;
    m_window = window;
    m_manager = manager;
    m_masterTable = masterTable;
    m_host = host;
}

// The clamp keeps every index AddTab can hand out inside the tab array. Lowering the capacity
// removes no existing tab; it only stops new ones.
void CTabWindowEx::SetCapacity(int capacity) {
    m_capacity = std::clamp(capacity, 0, kTabSlots);
}

// Appends a tab and returns its index, or -1 when no control is bound, a limit is reached or the
// tab cannot be created.
int CTabWindowEx::AddTab(int type) {
    if (!m_control) return -1;
    const int limit = m_control->GetTabLimit();
    // Two checks: this bar against the smaller of limit and capacity, and the sum over all windows
    // against the limit. With limit 16 and capacity 10, a bar stops at 10, or earlier once all
    // bars together hold 16.
    if (m_count >= std::min(limit, m_capacity) || m_control->GetTabCount(-1) >= limit) return -1;
    const int index = m_count;
    auto tab = std::make_unique<CTabEx>(m_masterTable, m_host ? m_host->GetTabHost() : nullptr, m_manager);
    // Creation runs before the lock is taken and before the count changes, so a failure leaves the
    // bar as it was.
    if (tab->Create(index, m_window, m_masterTable, m_manager, 0) != 1) return -1;
    {
        const std::lock_guard hold(m_tabsLock);
        m_tabs[static_cast<size_t>(index)] = std::move(tab);
        ++m_count;
    }
    CTabEx& added = *m_tabs[static_cast<size_t>(index)];
    added.SetTabType(type);
    // No slot of its own yet; RemoveTab closes a slot only when this is 0 or more.
    added.ownedSlot = -1;
    for (int i = 0; i < kTabStoredValues; ++i)
        added.SetStoredValue(i, StoredValueDefaults(type)[static_cast<size_t>(i)]);
    // While a settings page is open the current tab stays as it is, and the new one is added
    // without being selected.
    if (!m_host || !m_host->HasOpenSettingsPage()) SelectTab(index);
    return index;
}

// Closes the logger slots that belong to the tab's member list. Without a host the list is only
// forgotten, since the host is what hands out the slots.
void CTabWindowEx::ReleaseMembers(CTabEx& tab) {
    const int block = tab.memberList;
    if (block < 0) return;
    // Cleared before the slots are closed, so a second call for the same tab finds nothing to
    // release.
    tab.memberList = -1;
    if (!m_host) return;
    for (int slot : m_host->TakeMemberSlots(block)) {
        if (slot < 0 || slot >= 50 || !m_masterTable) continue;
        // The close message goes out before the status is set to 0.
        if (IWindowPort* port = m_masterTable->Port())
            port->Send(WM_APP_CLOSE_SLOT, static_cast<uintptr_t>(slot), 0);
        m_masterTable->SetSlotStatus(slot, 0);
    }
}

// Takes a tab out and ends it; returns 1 when one was removed, 0 for -1 or an index outside the
// bar. The order matters: select another tab, release what the tab uses, take it out under the
// lock, destroy it, then select again.
int CTabWindowEx::RemoveTab(int index) {
    if (index == -1) return 0;
    int reselect = -1;
    if (index == m_current) {
        // The left neighbour takes over, or the last tab when the first one goes. Selecting it now
        // moves the host off this tab before its channels and slot are released; a sole tab can
        // only reselect itself here.
        reselect = index == 0 ? m_count - 1 : index - 1;
        SelectTab(reselect);
    }
    int result = 0;
    if (index >= 0 && index < m_count) {
        if (CTabEx* tab = m_tabs[static_cast<size_t>(index)].get()) {
            ReleaseMembers(*tab);
            // The loggers' group members this tab read through stop being fed with it.
            for (int slot = 0; slot < 50 && tab->memberId >= 0 && m_masterTable; ++slot)
                if (CSlaveTable* unit = m_masterTable->GetSlaveTable(slot);
                    unit && unit->GetTmpFileCtrlExGroup(tab->memberId))
                    unit->RemoveGroupMember(tab->memberId);
            // Only a slot the tab owns is closed; a tab that merely shows a logger leaves its slot
            // open.
            if (tab->ownedSlot >= 0 && m_masterTable) m_masterTable->CloseSlot(tab->ownedSlot);
            tab->DeleteChannel(-1);
        }
        // Out of the bar under its lock; ended after it (a tab's end waits for its threads).
        std::unique_ptr<CTabEx> gone;
        {
            const std::lock_guard hold(m_tabsLock);
            gone = std::move(m_tabs[static_cast<size_t>(index)]);
            // Closes the gap and keeps each tab's own index equal to its place: with tabs 0, 1, 2
            // and index 1 removed, the old 2 moves to 1 and is told so. The last place ends up
            // empty.
            for (int k = index; k < kTabSlots - 1; ++k) {
                m_tabs[static_cast<size_t>(k)] = std::move(m_tabs[static_cast<size_t>(k + 1)]);
                if (m_tabs[static_cast<size_t>(k)]) m_tabs[static_cast<size_t>(k)]->tabIndex = k;
            }
            --m_count;
        }
        // Waiting for the tab's threads with the lock held would also block every caller of
        // CountTabsWhere and VisitTab on this bar.
        gone.reset();
        result = 1;
    }
    // Needed again because indexes have shifted. Removing tab 0 of three asks for 2, but only 0
    // and 1 are left, so SelectTab falls back through EnsureCurrentTab to 0. After the sole tab it
    // ends at -1.
    if (reselect >= 0) SelectTab(reselect);
    return result;
}

// The predicate runs with the lock held, and RemoveTab takes tabs out under the same lock, so the
// tab stays alive for the call. Keep the predicate short.
int CTabWindowEx::CountTabsWhere(const std::function<bool(const CTabEx&)>& which) const {
    const std::lock_guard hold(m_tabsLock);
    int count = 0;
    for (int t = 0; t < m_count; ++t)
        if (const CTabEx* tab = m_tabs[static_cast<size_t>(t)].get(); tab && which(*tab)) ++count;
    return count;
}

// Like CountTabsWhere, keeps the tab in the bar for the length of the callback; the reference must
// not be kept afterwards. -1 means the current tab, and false means there was none to visit.
bool CTabWindowEx::VisitTab(int index, const std::function<void(const CTabEx&)>& visit) const {
    const std::lock_guard hold(m_tabsLock);
    if (index == -1) index = m_current;
    if (index < 0 || index >= m_count || !m_tabs[static_cast<size_t>(index)]) return false;
    visit(*m_tabs[static_cast<size_t>(index)]);
    return true;
}

// Returns 1 when the index was valid. Otherwise the current tab is kept if it still exists, or the
// first existing one is taken, and the result is 0. The host is told in either case as long as
// some tab is current.
int CTabWindowEx::SelectTab(int index) {
    const int old = m_current;
    int result = 0;
    if (index >= 0 && index < m_count) {
        m_current = index;
        result = 1;
    } else {
        m_current = EnsureCurrentTab();
    }
    if (m_host) m_host->RaiseTabBarRedraw(m_window);
    CTabEx* tab = GetTab(m_current);
    const bool changed = m_current != old;
    // Channels are invalidated only on a real change of tab, so reselecting the current one does
    // not throw its state away.
    if (changed && tab) {
        tab->InvalidateChannel(-1);
        tab->channelListState = 0;
    }
    if (tab && m_host) m_host->OnTabSelected(m_window, *tab, index != old);
    return result;
}

// Makes the current index point at an existing tab: a valid one stays and has its status updated,
// otherwise the first occupied place is taken, and an empty bar gives -1.
int CTabWindowEx::EnsureCurrentTab() {
    if (m_current >= 0 && m_current < m_count && m_tabs[static_cast<size_t>(m_current)]) {
        if (m_host) m_host->UpdateTabStatus(m_window);
        return m_current;
    }
    for (int i = 0; i < kTabSlots; ++i) {
        if (m_tabs[static_cast<size_t>(i)]) {
            m_current = i;
            return i;
        }
    }
    m_current = -1;
    return -1;
}

CTabEx* CTabWindowEx::GetTab(int index) const {
    if (index == -1) index = m_current;
    // Checked against the array size rather than the tab count; places past the count are empty
    // and give a null pointer as well.
    if (index < 0 || index >= kTabSlots) return nullptr;
    return m_tabs[static_cast<size_t>(index)].get();
}

// Non-zero means visible, but the value differs by mode. With a maximized window it is 1 for that
// window and 0 for the others; otherwise it is the layout position, for example 3 for the right
// half.
int CTabWindowEx::IsShown() const {
    const int maximized = m_control ? m_control->GetMaximizedWindow() : -1;
    if (maximized >= 0) return maximized == m_window ? 1 : 0;
    return m_position;
}

// Looks through every channel, so a group tab that contains the logger is found too. With liveOnly
// 1 only tabs of types 0 to 3 are considered.
int CTabWindowEx::FindTabOfDevice(int slot, int liveOnly) const {
    for (int t = 0; t < m_count; ++t) {
        const CTabEx* tab = m_tabs[static_cast<size_t>(t)].get();
        if (!tab) continue;
        if (liveOnly == 1 && (tab->GetTabType() < 0 || tab->GetTabType() > 3)) continue;
        for (int i = 0; i < tab->GetChannelCount(); ++i)
            if (tab->GetChannelDevice(i) == slot) return t;
    }
    return -1;
}

// ================================================================ CTabWindowCtrlEx

CTabWindowCtrlEx::CTabWindowCtrlEx(CMasterTable* masterTable, CTabDeviceManager* manager,
                                   ITabWindowHost* host)
    : m_masterTable(masterTable), m_manager(manager), m_host(host) {
    for (int w = 0; w < kDisplayWindows; ++w)
        m_windows[static_cast<size_t>(w)].Bind(this, w, manager, masterTable, host);
    if (m_manager) m_manager->SetTabWindows(this);
}

CTabWindowCtrlEx::~CTabWindowCtrlEx() {
    // Unregisters only if the manager still points here, so that a control registered later keeps
    // its place.
    if (m_manager && m_manager->GetTabWindows() == this) m_manager->SetTabWindows(nullptr);
    // The bars remove their tabs as they go; the view may be half gone by then.
    for (CTabWindowEx& w : m_windows) {
        // The bars are destroyed after this body and call RemoveTab for each tab; with both
        // pointers cleared they no longer reach the host or this control. Their logger table
        // pointer stays, so owned slots are still closed.
        w.m_host = nullptr;
        w.m_control = nullptr;
    }
}

CTabWindowEx* CTabWindowCtrlEx::GetWindow(int window) {
    window = ResolveWindow(window);
    if (window < 0 || window >= kDisplayWindows) return nullptr;
    return &m_windows[static_cast<size_t>(window)];
}

const CTabWindowEx* CTabWindowCtrlEx::GetWindow(int window) const {
    return const_cast<CTabWindowCtrlEx*>(this)->GetWindow(window);
}

void CTabWindowCtrlEx::RedrawScales() {
    if (m_host)
        for (int w = 0; w < kDisplayWindows; ++w) m_host->RequestScaleRedraw(w);
}

// Not a pure getter: once no window is visible, it drops the stored active window to -1 and asks
// for the scales to be redrawn.
int CTabWindowCtrlEx::GetActiveWindow() const {
    if (CountVisibleWindows() == 0 && m_active != -1) {
        m_active = -1;
        const_cast<CTabWindowCtrlEx*>(this)->RedrawScales();
    }
    return m_active;
}

int CTabWindowCtrlEx::SetActiveWindow(int window) {
    m_active = window >= -1 && window < kDisplayWindows ? window : -1;
    RedrawScales();
    return 1;
}

// Layout positions are left untouched, so RestoreWindows brings back the former arrangement just
// by clearing the maximized index. An index out of range also restores.
int CTabWindowCtrlEx::MaximizeWindow(int window) {
    m_maximized = window >= 0 && window < kDisplayWindows ? window : -1;
    if (m_host) {
        m_host->SetDisplayMode();
        for (int w = 0; w < kDisplayWindows; ++w) {
            m_host->RequestScaleRedraw(w);
            m_host->RequestWindowRedraw(w);
        }
    }
    return 1;
}

int CTabWindowCtrlEx::RestoreWindows() {
    return MaximizeWindow(-1);
}

int CTabWindowCtrlEx::CountVisibleWindows() const {
    int n = 0;
    for (const CTabWindowEx& w : m_windows)
        if (w.IsShown() != 0) ++n;
    return n;
}

// Compares with the exact value of IsShown: 0 finds a hidden window, while another value is a
// layout position unless a window is maximized. The lowest window index wins.
int CTabWindowCtrlEx::FindWindowByVisibility(int value) const {
    for (int w = 0; w < kDisplayWindows; ++w)
        if (m_windows[static_cast<size_t>(w)].IsShown() == value) return w;
    return -1;
}

int CTabWindowCtrlEx::GetTabCount(int window) const {
    if (window == -1) {
        int n = 0;
        for (const CTabWindowEx& w : m_windows) n += w.GetTabCount();
        return n;
    }
    if (window < 0 || window >= kDisplayWindows) return 0;
    return m_windows[static_cast<size_t>(window)].GetTabCount();
}

// Each bar is locked in turn, not all at once, so tabs added or removed meanwhile can make the
// total a mix of moments.
int CTabWindowCtrlEx::CountTabsWhere(const std::function<bool(const CTabEx&)>& which) const {
    int n = 0;
    for (const CTabWindowEx& w : m_windows) n += w.CountTabsWhere(which);
    return n;
}

bool CTabWindowCtrlEx::VisitTab(int window, int tab, const std::function<void(const CTabEx&)>& visit) const {
    const CTabWindowEx* bar = GetWindow(ResolveWindow(window));
    return bar != nullptr && bar->VisitTab(tab, visit);
}

RectI CTabWindowCtrlEx::GetWindowArea(int window) const {
    RectI area{-1, -1, -1, -1};
    window = ResolveWindow(window);
    // A fresh rectangle of -1 is returned on failure, whatever the host may have left in the first
    // one.
    if (!m_host || window < 0 || window >= kDisplayWindows || !m_host->GetWindowArea(window, area))
        return RectI{-1, -1, -1, -1};
    return area;
}

int CTabWindowCtrlEx::FindWindowOfDevice(int slot) const {
    for (int w = 0; w < kDisplayWindows; ++w)
        if (FindTabOfDevice(slot, w) >= 0) return w;
    return -1;
}

// Skips group tabs and asks each other tab for its device once, unlike the bar's own
// FindTabOfDevice, which compares every channel. FindWindowOfDevice and LocateDevice build on this
// one, so they do not report group tabs either.
int CTabWindowCtrlEx::FindTabOfDevice(int slot, int window) const {
    if (window < 0 || window >= kDisplayWindows) return -1;
    const CTabWindowEx& bar = m_windows[static_cast<size_t>(window)];
    for (int t = 0; t < bar.GetTabCount(); ++t) {
        const CTabEx* tab = bar.GetTab(t);
        if (!tab || IsGroupTabType(tab->GetTabType())) continue;
        if (tab->GetChannelDevice(-1) == slot) return t;
    }
    return -1;
}

TabPlace CTabWindowCtrlEx::LocateDevice(int slot) const {
    const int window = FindWindowOfDevice(slot);
    return {window, window >= 0 ? FindTabOfDevice(slot, window) : -1};
}

int CTabWindowCtrlEx::FindTabInWindow(int slot, int window, int liveOnly) const {
    const CTabWindowEx* bar = GetWindow(window);
    return bar ? bar->FindTabOfDevice(slot, liveOnly) : -1;
}

// A window of -1 means the current tab of every window; empty bars are passed over.
void CTabWindowCtrlEx::RequestRedrawCurrentTab(int window) {
    for (int w = 0; w < kDisplayWindows; ++w) {
        if (window != -1 && w != window) continue;
        if (CTabEx* tab = m_windows[static_cast<size_t>(w)].GetTab(-1)) tab->SetScreenRedraw(1, -1);
    }
}

void CTabWindowCtrlEx::RequestRescaleCurrentTab(int window) {
    for (int w = 0; w < kDisplayWindows; ++w) {
        if (window != -1 && w != window) continue;
        if (CTabEx* tab = m_windows[static_cast<size_t>(w)].GetTab(-1)) tab->SetScreenRequest(0);
    }
}

// Copies the two values of one channel to every channel in all windows that shows the same logger
// channel, so the views agree. Channels with an active calculation neither give nor receive
// values. The result is 0 on every path.
int CTabWindowCtrlEx::PropagateChannelSpan(int window, int tabIndex, int channel) {
    CTabWindowEx* bar = GetWindow(window);
    CTabEx* tab = bar ? bar->GetTab(tabIndex) : nullptr;
    const CTabChannel* source = tab ? tab->GetChannel(channel) : nullptr;
    if (!source || !tab->IsInRange(channel == -1 ? tab->GetCurrentChannel() : channel)) return 0;
    CSettingParam* unit = m_masterTable ? m_masterTable->GetSettingParam(source->deviceSlot) : nullptr;
    if (source->IsCalcActive(unit)) return 0;
    const int32_t a = source->GetValueA(), b = source->GetValueB();
    const int slot = source->deviceSlot, kind = source->dataOrderKind, number = source->channelNumber;
    for (int w = 0; w < kDisplayWindows; ++w) {
        CTabWindowEx& other = m_windows[static_cast<size_t>(w)];
        for (int t = 0; t < other.GetTabCount(); ++t) {
            CTabEx* target = other.GetTab(t);
            if (!target) continue;
            bool touched = false;
            for (int i = 0; i < target->GetChannelCount(); ++i) {
                CTabChannel* c = target->GetChannel(i);
                // Slot, order kind and number must all match: the same number on another logger or
                // of another kind is a different channel.
                if (c->deviceSlot != slot || c->dataOrderKind != kind || c->channelNumber != number) continue;
                CSettingParam* s = m_masterTable ? m_masterTable->GetSettingParam(c->deviceSlot) : nullptr;
                if (c->IsCalcActive(s)) continue;
                c->SetValueA(a);
                c->SetValueB(b);
                touched = true;
            }
            const int type = target->GetTabType();
            // Only tabs that are current in their bar and of these types are redrawn at once.
            // Other tabs just take the values; SelectTab invalidates a tab's channels when it
            // becomes current.
            if (touched && t == other.GetCurrentTab() &&
                (type == 5 || type == 6 || type == 9 || type == 10)) {
                target->InvalidateChannel(-1);
                target->SetScreenRedraw(1, -1);
                if (m_host) {
                    m_host->RaiseViewRedraw();
                    m_host->RequestScaleRedraw(w);
                }
            }
        }
    }
    return 0;
}

int CTabWindowCtrlEx::WindowAtPosition(int position) const {
    for (int w = 0; w < kDisplayWindows; ++w)
        if (m_windows[static_cast<size_t>(w)].GetLayoutPosition() == position) return w;
    return -1;
}

// Gives a hidden window a place beside the active one. With query set nothing moves and the result
// is the position the new window would get; otherwise it is the index of the new window. -1 means
// no hidden window is left or the table has no fitting row.
int CTabWindowCtrlEx::SplitWindow(int direction, int query) {
    const int fresh = FindWindowByVisibility(0);
    if (fresh < 0) return -1;
    const int active = m_active >= 0 && m_active < kDisplayWindows &&
                               m_windows[static_cast<size_t>(m_active)].GetLayoutPosition() != 0
                           ? m_active
                           : -1;
    // With no active window that has a place, the direction does not matter: the new window takes
    // the whole area and becomes active. In the table case below the active window stays the same.
    if (active < 0) {
        if (query) return kPositionWhole;
        m_windows[static_cast<size_t>(fresh)].SetLayoutPosition(kPositionWhole);
        m_active = fresh;
        RedrawScales();
        return fresh;
    }
    const int p = m_windows[static_cast<size_t>(active)].GetLayoutPosition();
    for (const stSplitRow& row : kSplitTable) {
        if (row.position != p || row.direction != direction) continue;
        // Active at 2 and direction 2 gives the row {2, 2, 9, 2, 3, 7}: the right half at 3
        // shrinks to 7, the new window takes 9 and the active one stays at 2. If no window is at 3
        // the split is refused. Both checks come before the first move, so a refusal or a query
        // changes nothing.
        const int partner = row.partnerAt != 0 ? WindowAtPosition(row.partnerAt) : -1;
        if (row.partnerAt != 0 && partner < 0) return -1;
        if (query) return row.newPosition;
        m_windows[static_cast<size_t>(fresh)].SetLayoutPosition(row.newPosition);
        m_windows[static_cast<size_t>(active)].SetLayoutPosition(row.activeBecomes);
        if (partner >= 0) m_windows[static_cast<size_t>(partner)].SetLayoutPosition(row.partnerBecomes);
        return fresh;
    }
    return -1;
}

// Hides a window and lets its neighbours fill the space. A window that is already hidden matches
// no row, so nothing grows.
int CTabWindowCtrlEx::ReleaseWindowPosition(int window) {
    window = ResolveWindow(window);
    if (window < 0 || window >= kDisplayWindows) return 0;
    CTabWindowEx& bar = m_windows[static_cast<size_t>(window)];
    const int p = bar.GetLayoutPosition();
    for (const stReleaseRow& row : kReleaseTable) {
        if (row.position != p) continue;
        if (row.alternative) {
            // With all four quarters in use, releasing 6 finds 8 and grows it to 2, leaving 7 and
            // 9 alone. Growing 7 as well would make 2 and 4 overlap in the upper left.
            const int first = WindowAtPosition(row.grow[0][0]);
            if (first >= 0) {
                m_windows[static_cast<size_t>(first)].SetLayoutPosition(row.grow[0][1]);
            } else {
                const int second = WindowAtPosition(row.grow[1][0]);
                if (second >= 0) m_windows[static_cast<size_t>(second)].SetLayoutPosition(row.grow[1][1]);
            }
        } else {
            // Look every neighbour up before moving any, so that one move does not hide another.
            int found[3];
            for (int k = 0; k < 3; ++k)
                found[k] = row.grow[k][0] != 0 ? WindowAtPosition(row.grow[k][0]) : -1;
            for (int k = 0; k < 3; ++k)
                if (found[k] >= 0) m_windows[static_cast<size_t>(found[k])].SetLayoutPosition(row.grow[k][1]);
        }
    }
    bar.SetLayoutPosition(kPositionHidden);
    return 1;
}

// Hides each set-up window that has no current tab. Its drawers are closed before its position is
// given away, and all windows are redrawn because the neighbours may have grown.
void CTabWindowCtrlEx::CloseEmptyWindows() {
    for (int w = 0; w < kDisplayWindows; ++w) {
        CTabWindowEx& bar = m_windows[static_cast<size_t>(w)];
        if (!m_host || !m_host->IsWindowSetUp(w)) continue;
        if (bar.GetTab(-1) != nullptr) continue;
        m_host->CloseWindowDrawers(w);
        ReleaseWindowPosition(w);
        for (int r = 0; r < kDisplayWindows; ++r) m_host->RequestWindowRedraw(r);
    }
    if (CountVisibleWindows() == 0) {
        m_active = -1;
        // The negative test comes first, since -1 must not be used as an index. The first shown
        // window then has its tab status updated.
        RedrawScales();
    } else if (m_active < 0 || m_windows[static_cast<size_t>(m_active)].IsShown() == 0) {
        for (int w = 0; w < kDisplayWindows; ++w)
            if (m_windows[static_cast<size_t>(w)].IsShown() != 0) {
                if (m_host) m_host->UpdateTabStatus(w);
                break;
            }
    }
}

int CTabWindowCtrlEx::RemoveAllTabs() {
    for (int w = 0; w < kDisplayWindows; ++w) {
        // The count is read once up front because each removal lowers it; index 0 is removed every
        // time, as the rest move down.
        const int count = m_windows[static_cast<size_t>(w)].GetTabCount();
        for (int i = 0; i < count; ++i) {
            if (m_host)
                m_host->DeleteTabEntry(w, 0);
            else
                m_windows[static_cast<size_t>(w)].RemoveTab(0);
        }
    }
    return 1;
}

// Four tabs below the maximum unless the move flag is set: a maximum of 20 gives 16 normally and
// 20 with the flag. Without a host the array size is the maximum.
int CTabWindowCtrlEx::GetTabLimit() const {
    const int maxTab = m_host ? m_host->GetMaxTab() : kTabSlots;
    return (m_host && m_host->IsTabMoveFlagSet()) ? maxTab : maxTab - 4;
}

int CTabWindowCtrlEx::AddTabChecked(int window, int type, int force) {
    CTabWindowEx* bar = GetWindow(window);
    if (!bar) return -1;
    // Force 1 skips only this check and its message; AddTab tests the limit again and then returns
    // -1 without a message.
    if (force != 1 && GetTabCount(-1) >= GetTabLimit()) {
        if (m_host) m_host->ShowMessageBox(kTabLimitTextId);
        return -1;
    }
    return bar->AddTab(type);
}

void CTabWindowCtrlEx::SetCapacity(int capacity) {
    for (CTabWindowEx& w : m_windows) w.SetCapacity(capacity);
}

int CTabWindowCtrlEx::GetCurrentTab(int window) const {
    const CTabWindowEx* bar = GetWindow(window);
    return bar ? bar->GetCurrentTab() : -1;
}

CTabEx* CTabWindowCtrlEx::GetTab(int window, int tab) const {
    const CTabWindowEx* bar = GetWindow(window);
    return bar ? bar->GetTab(tab) : nullptr;
}

// A tab of -1 means the current one; on an empty bar that is -1 again and nothing is removed.
void CTabWindowCtrlEx::RemoveTab(int window, int tab) {
    if (CTabWindowEx* bar = GetWindow(window)) {
        bar->RemoveTab(tab == -1 ? bar->GetCurrentTab() : tab);
        // Removing a tab that is not current skips reselection, yet can leave the index too high:
        // with 2 current of three tabs, removing 0 leaves only 0 and 1, and this call then picks
        // 0.
        bar->EnsureCurrentTab();
    }
}
