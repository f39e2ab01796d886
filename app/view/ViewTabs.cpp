// The tabs of the loggers over the view's tab set (ViewTabSet.h): the tab limit, adding and deleting
// tabs, the recording front's tab of a slot, and the converted files a tab's convert/read loop or a
// page hands over.
#include <algorithm>
#include <mutex>
#include <vector>

#include "app/view/TessaviewView.h"
#include "app/view/ViewCamera.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewDataBlocks.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewLinkLogs.h"
#include "app/view/ViewLoggerRules.h"
#include "app/view/ViewTabSet.h"
#include "app/view/ports/ViewPorts.h"
#include "auxdialogs/CameraSnapshots.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/util/ProgramFolders.h"
#include "core/values/IntervalMath.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tabs/TabParts.h"
#include "tabs/TabStateStore.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "uikit/WindowEx.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/cursors/CursorInfo.h"

CTabDeviceManager* CTessaviewView::GetTabDeviceManager() const {
    return m_tabs->Manager();
}

CTabWindowCtrlEx* CTessaviewView::GetTabWindows() const {
    return m_tabs->Bars();
}

void CTessaviewView::BuildTabManager() {
    m_tabs->Build(GetMasterTable(), m_pDataEx);
}

int CTessaviewView::StoreTabStates() {
    CMasterTable* table = GetMasterTable();
    if (!GetTabWindows() || !GetTabDeviceManager() || !m_pDataEx || table == nullptr) return 0;
    return kx::StoreTabState(*m_pDataEx, *GetTabDeviceManager(), *GetTabWindows(), *table);
}

void CTessaviewView::DestroyTabWindows() {
    m_tabs->Destroy();
}

int CTessaviewView::GetTabLimit() const {
    return GetTabWindows() ? GetTabWindows()->GetTabLimit() : 0;
}

int CTessaviewView::CountOpenTabs() const {
    return GetTabWindows() ? GetTabWindows()->GetTabCount(-1) : 0;
}

int CTessaviewView::AddTab(int window, int kind, int force) {
    AddDebugLog(kx::FormatW(L"AddTab(%ld)", static_cast<long>(window)));
    if (!GetTabWindows()) return -1;
    if (window == -1) window = GetTabWindows()->GetActiveWindow();
    if (window < 0 || window > 3) window = 0;
    if (force != 1 && CountOpenTabs() >= GetTabLimit()) return -1;
    CTabWindowEx* bar = GetTabWindows()->GetWindow(window);
    const int index = bar ? bar->AddTab(kind) : -1;
    if (index >= 0) {
        if (GetTabWindows()->GetActiveWindow() == -1) GetTabWindows()->SetActiveWindow(window);
        RequestWindowRedraw(1, window);
        SplitDualSamplingChains();
    }
    return index;
}

int CTessaviewView::DelTab(int window, int tab, int keep) {
    AddDebugLog(kx::FormatW(L"DelTab(%ld,%ld)", static_cast<long>(window), static_cast<long>(tab)));
    CTabEx* target = GetTab(window, tab);
    if (target == nullptr || window < 0 || tab < 0) return 0;
    const int kind = target->GetTabType();
    const int slot = target->GetChannelDevice(-1);
    PauseWaveDrawThread();
    GetTabWindows()->GetWindow(window)->RemoveTab(tab);
    if (keep == 0 && kind >= 0 && kind <= 3 && kx::view::IsLoggerSlot(slot)) {
        // The tab is gone first: the slot's status 0 finds no tab to delete again.
        CloseSlot(slot, 0);
        ResetConnectWait();
        RemoveChainHead(slot);
    }
    CTabWindowEx* bar = GetTabWindows()->GetWindow(window);
    if (bar) bar->EnsureCurrentTab();
    // A window left without tabs shows none of the last one's traces, lists and texts: its panes
    // are made anew, empty, as a window shows before its first tab.
    if (bar && bar->GetTabCount() == 0 && m_WindowRecord[static_cast<size_t>(window)].created == 1) {
        CreateWindowLayout(window);
        SetDisplayMode(0, 1);
    }
    // The bar's buttons follow its tabs now: a window left without tabs selects none, so no
    // selection would hide the gone tab's button.
    UpdateTabButtons();
    RequestWindowRedraw(1, window);
    ResumeWaveDrawThread();
    return 1;
}

int CTessaviewView::DeleteTabEntry(int window, int tab) {
    CTabEx* target = GetTab(window, tab);
    if (target == nullptr) return 0;
    const int slot = target->GetChannelDevice(-1);
    if (target->GetTabType() > 5 || !kx::view::IsLoggerSlot(slot)) return DelTab(window, tab, 0);
    // A logger's tab: the disconnect click on its button (the slot's status 0 deletes the tab).
    CButtonEx* child = nullptr;
    if (m_pConnectButtons && kx::view::HasButton(m_pConnectButtons, slot))
        child = m_pConnectButtons->GetChildSet(slot);
    if (child != nullptr)
        HandleConnectButton(child, 1);
    else
        CloseSlot(slot, 0);
    return 1;
}

CTabEx* CTessaviewView::FindTabOfSlot(int slot) const {
    if (!GetTabWindows() || !kx::view::IsLoggerSlot(slot)) return nullptr;
    // A slot without a tab has none: -1, -1 would name the active window's current tab.
    const kx::TabPlace place = GetTabWindows()->LocateDevice(slot);
    if (place.first < 0 || place.second < 0) return nullptr;
    return GetTabWindows()->GetTab(place.first, place.second);
}

bool CTessaviewView::FindRecordingTab(int slot, int& tab, int& state, int& dataBlock) const {
    tab = state = dataBlock = 0;
    if (!GetTabWindows() || !kx::view::IsLoggerSlot(slot)) return false;
    const kx::TabPlace place = GetTabWindows()->LocateDevice(slot);
    const CTabEx* found =
        place.first >= 0 && place.second >= 0 ? GetTabWindows()->GetTab(place.first, place.second) : nullptr;
    if (found == nullptr) return false;
    // The tab's place, window in the high word: WM_APP+0x3F names the tab by it.
    tab = (place.first << 16) | place.second;
    state = found->GetTabType();
    dataBlock = 0;
    return true;
}

int CTessaviewView::FreeTabDataBlock(int window, int tab) {
    CTabEx* found = window >= 0 && window <= 3 ? GetTab(window, tab) : nullptr;
    if (found == nullptr || found->memberList < 0) return 0;
    const int block = found->memberList;
    found->memberList = -1;
    return DataBlocks().Free(block);
}

int CTessaviewView::FindTabDevice(int key) const {
    return GetTabDeviceManager() ? GetTabDeviceManager()->FindDevice(key) : -1;
}

stDeviceEntry* CTessaviewView::GetTabDeviceEntry(int index) {
    return GetTabDeviceManager() ? GetTabDeviceManager()->GetDeviceEntryPtr(index) : nullptr;
}

intptr_t CTessaviewView::OnTabCameraImage(uint32_t, uintptr_t wParam, intptr_t) {
    // A tab's loader has a new picture (or none): its window is drawn again.
    const int window = static_cast<int>(wParam);
    if (window >= 0 && window < 4 && !m_bDestroying) RequestWindowRedraw(1, window);
    return 0;
}

intptr_t CTessaviewView::OnConvertedFiles(uint32_t, uintptr_t wParam, intptr_t lParam) {
    const auto job = static_cast<intptr_t>(wParam);
    if (job == -1 && lParam == kx::kLoopResultsWaiting) {
        // Finished convert/read loops of the tabs: the tab forgets its loop, and a loop that ran to
        // its end offers its file for review.
        std::vector<std::unique_ptr<kx::stLoopFinished>> finished = m_tabs->TakeFinishedLoops();
        for (const auto& record : finished) {
            if (!record) continue;
            CTabEx* tab = GetTab(record->window, record->tab);
            if (auto* parts = tab ? dynamic_cast<CTabParts*>(tab->GetParts()) : nullptr)
                parts->OnLoopFinished(*record);
            if (record->stopped == 0 && !record->path.empty() && m_pDataEx && !m_bDestroying &&
                m_pDataEx->ShowMessage(m_pDataEx->GetText(1173), 0x1) == 1)
                ReviewFile(record->path, 1, 1);
        }
        return 0;
    }
    // A page's job: the files of a data block.
    if (lParam < 0 || lParam >= kDataBlockCount) return 0;
    DataRecord* records = m_dataBlocks->Get(static_cast<int>(lParam));
    if (records == nullptr || records[0].endMarker == -1) return 0;
    if (job == -1) {
        const bool open =
            m_pDataEx && !m_bDestroying && m_pDataEx->ShowMessage(m_pDataEx->GetText(1173), 0x1) == 1;
        for (int i = 0; i < kDataBlockRecords && records[i].endMarker != -1; ++i)
            if (open && !records[i].strPath.empty()) ReviewFile(records[i].strPath, 1, 1);
        m_dataBlocks->Free(static_cast<int>(lParam));
        return 0;
    }
    // Opening the job's files: each one for review (the replay makes its tab).
    records[0].field6 = -1;
    m_connection->SetRequested(true);
    for (int i = 0; i < kDataBlockRecords && records[i].endMarker != -1; ++i) {
        const int opened = ReviewFile(records[i].strPath, 1, 1);
        records[i].text12 = opened >= 0 ? L"Open" : L"Err";
    }
    m_connection->SetRequested(false);
    m_system.InvalidateView();
    return 0;
}
