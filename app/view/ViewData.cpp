// The view's shared members: accessors to a logger's connection window, settings and command layer,
// the display windows' records and tabs and the log windows.
#include <mutex>

#include "app/view/TessaviewView.h"
#include "app/view/ViewLogWindows.h"
#include "connections/AppGateway.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"

CAppGateway* CTessaviewView::GetGateway() const {
    return m_pGateway.get();
}

CMasterTable* CTessaviewView::GetMasterTable() const {
    return m_pDocument ? m_pDocument->m_pMasterTable : nullptr;
}

// ---------------------------------------------------------------- loggers of the slots

CSlaveTable* CTessaviewView::GetSlaveTable(int slot) const {
    if (slot == -1) {
        // The slot of the selected channel record of the selected tab of the active window: the tab
        // manager answers it once it is built; without one there is no selected logger.
        const CTabEx* tab = GetTab(-1, -1);
        slot = tab ? tab->GetChannelDevice(-1) : -1;
        if (slot < 0) return nullptr;
    }
    CMasterTable* table = GetMasterTable();
    if (slot < 0 || slot >= kx::kSlotCount || table == nullptr) return nullptr;
    return table->GetSlot(slot).window;
}

CSettingParam* CTessaviewView::GetSettingParamOfSlot(int slot) const {
    CSlaveTable* window = GetSlaveTable(slot);
    return window ? window->GetSettingParam() : nullptr;
}

CSlaveCommand* CTessaviewView::GetSlaveCommandOfSlot(int slot) const {
    CSlaveTable* window = GetSlaveTable(slot);
    if (window == nullptr || m_pGateway == nullptr) return nullptr;
    return m_pGateway->GetSlaveCommand(window->GetSlot());
}

// ---------------------------------------------------------------- display windows and tabs

WindowRecord* CTessaviewView::GetWindowRecord(int window) {
    if (window == -1) window = GetActiveWindowIndex();
    if (window < 0 || window > 3) return nullptr;
    return &m_WindowRecord[static_cast<size_t>(window)];
}

int CTessaviewView::GetActiveWindowIndex() const {
    // The tab-window control's active window; 0 without tab manager or without a shown window.
    const int window = GetTabWindows() ? GetTabWindows()->GetActiveWindow() : 0;
    return window < 0 || window > 3 ? 0 : window;
}

CTabEx* CTessaviewView::GetTab(int window, int tab) const {
    if (GetTabWindows() == nullptr || window < -1 || window > 3) return nullptr;
    if (window == -1) window = GetTabWindows()->GetActiveWindow();
    if (tab == -1) tab = GetTabWindows()->GetCurrentTab(window);
    return window < 0 || tab < 0 ? nullptr : GetTabWindows()->GetTab(window, tab);
}

int CTessaviewView::GetSelectedTabIndex(int window) const {
    if (GetTabWindows() == nullptr || window < -1 || window > 3) return -1;
    if (window == -1) window = GetTabWindows()->GetActiveWindow();
    return window < 0 ? -1 : GetTabWindows()->GetCurrentTab(window);
}

int CTessaviewView::GetTabCount(int window) const {
    if (GetTabWindows() == nullptr || window < -1 || window > 3) return 0;
    if (window == -1) window = GetTabWindows()->GetActiveWindow();
    return window < 0 ? 0 : GetTabWindows()->GetTabCount(window);
}

int CTessaviewView::GetTabWaveKind(int window, int tab) const {
    // 1 Y-T, 2 X-Y, 3 FFT; 0 without a tab.
    const CTabEx* t = GetTab(window, tab);
    return t == nullptr ? 0 : t->GetWaveKind();
}

// ---------------------------------------------------------------- log windows

void CTessaviewView::AddDebugLog(const std::wstring& text) {
    if (m_logWindows) m_logWindows->AddDebugLine(text);
}

void CTessaviewView::LogConnectEvent(int slot, int eventIndex) {
    CSlaveTable* window = GetSlaveTable(slot);
    if (window == nullptr || eventIndex < 0 || eventIndex > 9) return;
    const stLinkEvent* record = window->GetEventRecord(eventIndex);
    if (record == nullptr || m_pDataEx == nullptr) return;
    std::wstring line;
    switch (record->event) {
        case 1:
            line = m_pDataEx->GetText(1730);
            break;
        case 3:
            line = m_pDataEx->GetText(1729);
            break;
        case 4:
            line = m_pDataEx->GetText(1731) + L" " + std::to_wstring(record->word1 + record->word2);
            break;
        default:
            return;
    }
    m_logWindows->AddConnectInfoLine(window->GetDisplayName() + L" " + line);
}
