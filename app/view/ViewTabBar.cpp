// The tab bars' side of the loggers' tabs: the buttons of the four bars drawn again, the user's
// delete asking first while the tab's logger records, and the copy and move of a tab between
// windows (a copy of a logger's tab is a group tab of its channels; a move keeps the tab's kind).
#include "app/view/TessaviewView.h"
#include "app/view/ViewLoggerRules.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "tabs/TabStateStore.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"

namespace {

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
    if (m_pTabDeviceManager == nullptr || !m_pTabWindows) return 0;
    for (int window = 0; window < 4; ++window)
        if (m_pTabWindows->GetWindow(window) && m_pTabWindows->GetWindow(window)->IsShown() != 0)
            RequestWindowRedraw(0, window);
    return 1;
}

int CTessaviewView::ConfirmTabDelete() {
    if (m_pTabDeviceManager == nullptr || !m_pTabWindows) return 1;
    const int window = m_pTabWindows->GetActiveWindow();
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
    if (!m_pTabWindows) return 0;
    const int active = m_pTabWindows->GetActiveWindow() < 0 ? 0 : m_pTabWindows->GetActiveWindow();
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
        m_pTabWindows->GetWindow(toWindow)->SelectTab(index);
        UpdateTabButtons();
        RefreshInfoDisplay(index, toWindow, 1);
    }
    ResumeWaveDrawThread();
    return copy != nullptr ? 1 : 0;
}

int CTessaviewView::MoveTab(int fromWindow, int fromTab, int toWindow, int toTab) {
    AddDebugLog(kx::FormatW(L"MoveTab(%d,%d,%d,%d)", fromWindow, fromTab, toWindow, toTab));
    if (!m_pTabWindows) return 0;
    if (fromWindow == -1) fromWindow = m_pTabWindows->GetActiveWindow();
    if (fromTab == -1) fromTab = GetSelectedTabIndex(fromWindow);
    CTabEx* source = GetTab(fromWindow, fromTab);
    // A tab whose convert/read loop runs stays where it is.
    if (source == nullptr || source->IsCurrentDeviceActive() == 1) return 0;
    if (fromWindow == toWindow) return 0;
    m_bAutoConnectRequested = 1;
    const int copied = CopyTab(fromWindow, fromTab, toWindow, toTab, 1);
    m_bAutoConnectRequested = 0;
    if (copied == 1) {
        DelTab(fromWindow, fromTab, 1);
        const int last = GetTabCount(toWindow) - 1;
        if (last >= 0) m_pTabWindows->GetWindow(toWindow)->SelectTab(last);
    } else if (m_pDataEx && !m_bDestroying) {
        m_pDataEx->ShowMessage(m_pDataEx->GetText(kx::kTabLimitTextId), 0);
    }
    m_parts.UpdateTabStatus(*this, fromWindow);
    m_parts.UpdateTabStatus(*this, toWindow);
    return copied;
}
