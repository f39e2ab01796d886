// Review, demonstration, conversion and FFT-settings commands of the main view. Replay, the
// conversion dialog and the logger's stored data run through the file commands (ports/
// FileCommands.h); the FFT settings window is opened by name through the page host.
#include "app/view/TessaviewView.h"
#include "app/view/ViewFftPage.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ports/ViewPorts.h"
#include "connections/MasterTable.h"
#include "core/hub/DataEx.h"
#include "tabs/TabWindowEx.h"

int CTessaviewView::ReviewFile(const std::wstring& path, int option, int flag) {
    return m_fileCommands->ReviewDataFile(path, option, flag);
}

bool CTessaviewView::StartDemo(const std::wstring& path) {
    if (path.empty()) return m_fileCommands->ChooseDemoFile();
    CMasterTable* table = GetMasterTable();
    // Open already: shown again (its tab, else its button on the connection screen), not refused.
    if (const int open = table ? table->FindFileSlot(path) : -1; open >= 0) {
        ShowTabOfSlot(open);
        return true;
    }
    if (table == nullptr || table->OpenDemoSlot(nullptr, path) == -1) {
        if (m_pDataEx) m_pDataEx->ShowMessage(m_pDataEx->GetText(1110), 0);
        return false;
    }
    return true;
}

void CTessaviewView::ShowTabOfSlot(int slot) {
    const kx::TabPlace place = GetTabWindows() ? GetTabWindows()->LocateDevice(slot) : kx::TabPlace{-1, -1};
    if (place.first < 0 || place.second < 0) return;
    if (m_nDisplayMode.load() != 3) ToggleControlPanel();
    GetTabWindows()->GetWindow(place.first)->SelectTab(place.second);
    ActivateWindow(place.first);
    RefreshInfoDisplay(place.second, place.first, 0);
    UpdateTabStatus(place.first);
    RequestWindowRedraw(1, place.first);
}

int CTessaviewView::DeleteFileIcons() {
    CMasterTable* table = GetMasterTable();
    if (table == nullptr) return 1;
    for (int slot = 0; slot < kx::kSlotCount; ++slot)
        if (table->GetSlotStatus(slot) == 6) table->SetSlotStatus(slot, 0);
    return 1;
}

int CTessaviewView::OpenDeviceData(int flags, int slot) {
    if (slot != -1 && (slot < 0 || slot >= kx::kSlotCount)) return 1;
    return m_fileCommands->OpenLoggerDataFile(flags, slot);
}

int CTessaviewView::OpenFileConvert(int slot, int a, int b, int c, int d) {
    // The selected unit's (slot, the close-when-ready and bind-naming options are the dialog's own).
    (void)slot;
    (void)a;
    (void)b;
    if (m_fileCommands->IsConvertDialogOpen()) {
        AddDebugLog(
            L"I received the next conversion request while using the conversion Dlg, so I will pass "
            L"it through!");
        return 1;
    }
    // c: the no-hand-over option; d: the auto code (1 the conversion after a recording).
    m_fileCommands->RunConvertDialog(1, c == 1, d == 1);
    return 1;
}

intptr_t CTessaviewView::OnUserCsvAnalysisDone(uint32_t, uintptr_t wParam, intptr_t) {
    return m_fileCommands->FinishCsvExport(reinterpret_cast<kx::stFftCaptureBlock*>(wParam));
}

intptr_t CTessaviewView::OnUserLoggerFileOpened(uint32_t, uintptr_t wParam, intptr_t) {
    if (wParam >= static_cast<uintptr_t>(kx::kSlotCount)) return 0;
    return m_fileCommands->OpenLoggerFileTab(static_cast<int>(wParam));
}

int CTessaviewView::OpenFftSetting() {
    if (m_bDestroying) return 0;
    m_ports->PageHost().RunPage(L"FFT settings", 0);
    return 1;
}

int CTessaviewView::CloseFftSetting() {
    if (m_bDestroying) return 0;
    m_fftPage->Close();
    return 1;
}
