// The channel list's object, its per-window state, the list kinds, and the values at the cursors
// that reach the list through the observer table.
#include "tabs/chlist/ChListEx.h"

#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "core/hub/DataEx.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "uikit/TextEx.h"

using namespace kx;

namespace {

constexpr wchar_t kOwnerName[] = L"CChListEx";
constexpr int kTextLines = 30;

CTmpFileCtrlEx* ControllerOf(CSlaveTable& unit, int member) {
    ITmpFileCtrl* c = member == -1 ? unit.GetTmpFileCtrl(0) : unit.GetTmpFileCtrlExGroup(member);
    return dynamic_cast<CTmpFileCtrlEx*>(c);
}

}  // namespace

CChListEx::CChListEx(IChListHost* host) : m_host(host) {
    m_observers.Rebuild();
    CDataEx* hub = m_host ? m_host->GetDataHub() : nullptr;
    if (hub) m_font = hub->GetIniFile()->SecondFont;
    m_pitch = m_font.Size(5) + 2;
    m_pointerState = 1;
    m_dragging = 0;
    m_lastListState = 0;
    for (int w = 0; w < kDisplayWindows; ++w) {
        SetWindowListValue(0, w, 0);
        for (int k = 0; k < 2; ++k)
            m_regionHandles[static_cast<size_t>(w)][static_cast<size_t>(k)] =
                hub ? hub->AllocHitRegion(kOwnerName) : -1;
    }
    m_unitButtonWords.fill(0);
    m_selectionState.fill(0);
    m_observers.Rebuild();
}

CChListEx::~CChListEx() {
    CDataEx* hub = m_host ? m_host->GetDataHub() : nullptr;
    for (auto& handles : m_regionHandles)
        for (int32_t h : handles)
            if (hub && h >= 0) hub->FreeHitRegion(h, kOwnerName);
}

int CChListEx::Resolve(int window) const {
    if (window != -1) return window >= 0 && window < kDisplayWindows ? window : -1;
    CTabWindowCtrlEx* control = m_host ? m_host->GetTabWindows() : nullptr;
    return control ? control->GetActiveWindow() : -1;
}

CTabEx* CChListEx::TabOf(int window, int tab) {
    window = Resolve(window);
    CTabWindowCtrlEx* control = m_host ? m_host->GetTabWindows() : nullptr;
    return control && window >= 0 ? control->GetTab(window, tab) : nullptr;
}

CSlaveTable* CChListEx::UnitOf(int slot) {
    CMasterTable* table = m_host ? m_host->GetMasterTable() : nullptr;
    if (!table || slot < 0 || slot >= 50) return nullptr;
    if (!m_frame) return table->GetSlaveTable(slot);
    const size_t at = static_cast<size_t>(slot);
    if (!m_frame->unitKnown[at]) {
        m_frame->units[at] = table->GetSlaveTable(slot);
        m_frame->settings[at] = m_frame->units[at] ? m_frame->units[at]->GetSettingParam() : nullptr;
        m_frame->unitKnown[at] = true;
    }
    return m_frame->units[at];
}

CChListEx::FrameScope::FrameScope(CChListEx& list) : m_list(list), m_own(!list.m_frame) {
    if (m_own) list.m_frame = std::make_unique<Frame>(list.m_observers);
}

CChListEx::FrameScope::~FrameScope() {
    if (m_own) m_list.m_frame.reset();
}

CSettingParam* CChListEx::SettingsOf(int slot) {
    const CSlaveTable* unit = UnitOf(slot);
    if (unit && m_frame) return m_frame->settings[static_cast<size_t>(slot)];
    return unit ? unit->GetSettingParam() : nullptr;
}

// ---------------------------------------------------------------- per-window state

void CChListEx::SetWindowListValue(int value, int window, int force) {
    window = Resolve(window);
    if (window < 0) return;
    if (CTabEx* tab = TabOf(window)) {
        if (IsRequestTabType(tab->GetTabType()) && force != 1) return;
    }
    m_listRequest[static_cast<size_t>(window)] = value;
    if (m_host && m_host->GetListSurface(window)) m_host->RaiseViewRedraw();
}

int CChListEx::GetWindowListValue(int window) const {
    window = Resolve(window);
    return window < 0 ? 0 : m_listRequest[static_cast<size_t>(window)];
}

void CChListEx::ClearSelectionState(int window) {
    if (window == -1) {
        m_selectionState.fill(0);
        return;
    }
    if (window >= 0 && window < kDisplayWindows) m_selectionState[static_cast<size_t>(window)] = 0;
}

int CChListEx::GetSelectionState(int window) const {
    return window >= 0 && window < kDisplayWindows ? m_selectionState[static_cast<size_t>(window)] : 0;
}

int CChListEx::IsTableList(int window) {
    CTabEx* tab = TabOf(window);
    if (!tab) return 0;
    int result;
    if (tab->tabState == 2)
        result = 1;
    else if (tab->GetStoredValue(0) != 0 || tab->GetStoredValue(6) != 0)
        result = 0;
    else
        result = tab->GetStoredValue(2) == 1 ? 1 : 0;
    m_lastListState = result;
    return result;
}

int CChListEx::GetCurrentTabType(int window) {
    CTabEx* tab = TabOf(window);
    if (!tab) return kListNone;
    const int table = IsTableList(window);
    if (table != 1 && (tab->GetStoredValue(0) != 0 || tab->GetStoredValue(6) != 0)) return kListCompact;
    return tab->windowContentMode == 1 ? kListGrid : kListTable;
}

int CChListEx::CreateTextSets(int window) {
    CDataEx* hub = m_host ? m_host->GetDataHub() : nullptr;
    for (int w = 0; w < kDisplayWindows; ++w) {
        if (window != -1 && w != window) continue;
        ISurface* surface = m_host ? m_host->GetListSurface(w) : nullptr;
        if (!surface) continue;
        std::unique_ptr<CTextEx>& set = m_textSets[static_cast<size_t>(w)];
        if (set) {
            if (set->GetSurface() != surface) set->SetSurface(surface);
            continue;
        }
        set =
            CTextEx::CTextExOnSurface(surface, hub, nullptr, kTextLines, m_font.Size(5), m_font.FaceName, 0);
        if (!set) return 0;
        for (int line = 0; line < kTextLines; ++line) {
            if (set->PutText(line, L"", 0, 0, 0, 0, 1) == 0) return 0;
            set->SetBackColor(line, static_cast<int32_t>(Rgb(32, 32, 32)));
            set->SetShadowColor(line, static_cast<int32_t>(Rgb(16, 16, 16)));
            set->SetMoldColor(line, 1);
        }
    }
    return 1;
}

// ---------------------------------------------------------------- observers and cursor values

void CChListEx::ResetObservers(int row) {
    m_observers.ResetRow(row);
}

int CChListEx::ReadCursorValues(int slot, int member, int64_t posA, int64_t posB) {
    CMasterTable* table = m_host ? m_host->GetMasterTable() : nullptr;
    if (!table || slot < 0 || slot >= 50) return 0;
    CSlaveTable* unit = table->GetSlaveTable(slot);
    if (!unit) return 0;
    const int source = table->GetSlot(slot).IF;
    if (source == kTabTypeFile) {
        CTmpFileCtrlEx* controller = ControllerOf(*unit, member);
        CTmpFileEx* file = controller ? controller->GetFileInfo(0) : nullptr;
        if (file) {
            const int64_t positions[2] = {posA, posB};
            for (int k = 0; k < 2; ++k) {
                std::vector<int32_t> values(static_cast<size_t>(std::max(file->GetColumns(), 1)));
                if (file->ReadValuesInto(positions[k], values) == -1) continue;
                m_observers.SetData(
                    slot, k, std::make_shared<const std::vector<int32_t>>(std::move(values)), 0);
                m_observers.AttachObserver(slot, this);
            }
        }
        if (member == -1 && controller) controller->ResetCalculation();
        return 1;
    }
    if (source == kTabTypeMemory) {
        CTmpFileCtrlEx* controller = ControllerOf(*unit, -1);
        if (!controller) return 1;
        const int64_t positions[2] = {posA, posB};
        for (int k = 0; k < 2; ++k) {
            std::vector<int32_t> values;
            if (unit->ReadMonitorValues(positions[k], values, 1) != 1) continue;
            m_observers.SetData(slot, k, std::make_shared<const std::vector<int32_t>>(std::move(values)), 0);
            m_observers.AttachObserver(slot, this);
        }
        controller->ResetCalculation();
        return 1;
    }
    CTmpFileCtrlEx* controller = ControllerOf(*unit, member);
    if (!controller) return 0;
    auto hold = controller->LockDisplay();
    const CTmpFileEx* level0 = controller->GetDisplayLevel(0);
    if (!level0 || level0->GetStoredCount() <= 0) return 0;
    const int size = level0->GetBlockSize();
    const int columns = level0->GetColumns();
    if (size <= 0 || columns <= 0) return 0;
    int index = level0->GetWriteIndex() - 1;
    if (index < 0) index += size;
    const std::vector<int32_t>& buffer = level0->BufferA();
    const size_t at = static_cast<size_t>(index) * static_cast<size_t>(columns);
    if (buffer.size() < at + static_cast<size_t>(columns)) return 0;
    auto record = std::make_shared<const std::vector<int32_t>>(
        buffer.begin() + static_cast<ptrdiff_t>(at), buffer.begin() + static_cast<ptrdiff_t>(at) + columns);
    m_observers.SetData(slot, 0, record, 0);
    m_observers.SetData(slot, 2, record, 0);
    m_observers.AttachObserver(slot, this);
    return 1;
}

void CChListEx::RefreshLiveValues(int slot, int member) {
    ReadCursorValues(slot, member, -1, -1);
}

int CChListEx::ReadStatisticsBetweenCursors(int slot, int member, int64_t posA, int64_t posB, int progress) {
    (void)progress;  // the progress dialog is the view's
    CMasterTable* table = m_host ? m_host->GetMasterTable() : nullptr;
    if (!table || slot < 0 || slot >= 50) return 0;
    CSlaveTable* unit = table->GetSlaveTable(slot);
    if (!unit) return 0;
    CTmpFileCtrlEx* controller = ControllerOf(*unit, member);
    const int source = table->GetSlot(slot).IF;
    if (source == kTabTypeFile && controller)
        controller->ReadRange(std::min(posA, posB), std::max(posA, posB));
    else if (source == kTabTypeMemory)
        unit->ComputeRangeStatistics(std::min(posA, posB), std::max(posA, posB), nullptr);
    return 1;
}

int CChListEx::RewindGroupReadPositions(int window, int tabIndex) {
    CTabEx* tab = TabOf(window, tabIndex);
    if (!tab || tab->GetTabType() != kTabTypeLiveGroup) return 0;
    bool several = false;
    for (int i = 1; i < tab->GetChannelCount(); ++i)
        if (tab->GetChannelDevice(i) != tab->GetChannelDevice(0)) several = true;
    if (!several) return 0;
    CMasterTable* table = m_host ? m_host->GetMasterTable() : nullptr;
    for (int i = 0; i < tab->GetChannelCount(); ++i) {
        const int slot = tab->GetChannelDevice(i);
        CSlaveTable* unit = table && slot >= 0 ? table->GetSlaveTable(slot) : nullptr;
        auto* member = unit ? dynamic_cast<CTmpFileCtrlEx*>(
                                  unit->GetTmpFileCtrlExGroupTimeLine(tab->GetChannelGroupKey(i)))
                            : nullptr;
        if (!member) continue;
        for (CTmpFileEx* file = member->GetFileInfo(0); file; file = file->GetNext()) {
            file->ClearReadBuffers();
            file->ResetReadPosition();
        }
    }
    return 1;
}
