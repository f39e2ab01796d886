// The view's side of the settings load and save: the loaded record applied to the layout and the
// main window, the live state folded into the record before a save, moved icons written into
// condition files, and slots that show one saved logger twice. All of it reaches the view through
// the installed IViewStateHost; without one only the record's own checks run.
#include "core/hub/DataEx.h"
#include "core/hub/LanguageEx.h"
#include "core/hub/SettingsFileFormat.h"
#include "core/hub/ViewStateHost.h"
#include "core/util/FileIo.h"
#include "core/util/ProgramFolders.h"

namespace {

constexpr wchar_t kInternalRamPath[] = L"\\RAM\\InternalRAM";

bool IsSlot(int slot) {
    return slot >= 0 && slot < kx::kMasterSlotCount;
}

}  // namespace

void CDataEx::RestoreViewLayout() {
    const kx::SettingsWriteScope guard(m_settingsLock);
    ValidateAppSettings();
    if (kx::IViewStateHost* host = m_pViewState) {
        AppSettingsRecord& r = *m_pIniFile;
        kx::stIntPoint ignored;
        if (host->GetLayoutButtonPos(kx::kPcIconButton, ignored))
            host->SetLayoutButtonPos(kx::kPcIconButton, r.PCIcon);
        if (host->GetLayoutButtonPos(kx::kTrashIconButton, ignored)) {
            host->ResetTrashButton();
            host->SetLayoutButtonPos(kx::kTrashIconButton, r.TrashIcon);
        }
        if (r.MaxSizeFlag == 1)
            host->SaveWindowRect();
        else
            host->RestoreWindowRect(r.WindowRect);
    }
    ValidateDeviceEntries();
}

void CDataEx::CollectViewState() {
    const kx::SettingsWriteScope guard(m_settingsLock);
    AppSettingsRecord& r = *m_pIniFile;
    r.Language = m_pLanguage ? m_pLanguage->GetLanguage() : 2;
    kx::IViewStateHost* host = m_pViewState;
    if (host == nullptr) return;

    if (!host->GetLayoutButtonPos(kx::kPcIconButton, r.PCIcon)) r.PCIcon = {0, 0};
    if (!host->GetLayoutButtonPos(kx::kTrashIconButton, r.TrashIcon)) r.TrashIcon = {0, 0};
    r.AutoConnectFlag = host->GetAutoConnectFlag();
    r.MultiWindow.fill(0);
    r.MultiWindowSet = 0;
    kx::stIntRect rect;
    if (host->GetMainWindowRect(rect)) r.WindowRect = rect;

    if (m_pView == nullptr || !m_pView->HasTabManager()) return;
    // The saved entries become the tab manager's loggers, in its order.
    for (stDeviceEntry& e : r.Device) e.KeyCode.clear();
    std::size_t m = 0;
    for (int k = 0; k < kx::kDeviceEntryCount && m < r.Device.size(); ++k) {
        const stDeviceEntry* tab = m_pView->GetTabDeviceEntry(k);
        if (tab == nullptr || !tab->InUse || tab->KeyCode.empty() || tab->ST == 0) continue;
        stDeviceEntry& e = r.Device[m];
        e = *tab;
        const int slot = tab->Slave;
        if (IsSlot(slot)) {
            kx::stSlotEntryState state;
            if (host->GetSlotEntryState(slot, state)) {
                e.MailEnable = state.mailEnable;
                e.TimeDiv = state.timeDiv;
                e.TimeDivLine = state.timeDivLine;
                e.UsbId = state.usbId;
                e.IF = state.interfaceKind;
            }
            kx::stIntPoint icon;
            if (!host->GetDeviceButtonPos(slot, icon)) icon = {0, 0};
            e.IconX = icon.x;
            e.IconY = icon.y;
            if (!host->IsDeviceShownInTab(slot)) {
                if (e.ST == 7) e.ST = 6;
                if (e.ST == 4) e.ST = 1;
            }
        }
        ApplyDeviceEntry(static_cast<int>(m));
        ++m;
    }
}

void CDataEx::ApplyDeviceEntry(int i) {
    const kx::SettingsWriteScope guard(m_settingsLock);
    if (i < 0 || i >= kx::kDeviceEntryCount || m_pViewState == nullptr) return;
    stDeviceEntry& e = m_pIniFile->Device[static_cast<std::size_t>(i)];
    kx::stSlotRecordingState state;
    if (!IsSlot(e.Slave) || !m_pViewState->GetSlotRecordingState(e.Slave, state)) return;
    e.MultiWindow = state.multiWindow;
    e.PCCaptEnable = state.pcCaptEnable;
    e.PCTransAfterRec = state.pcTransAfterRec;
    e.DeviceCaptEnable = state.deviceCaptEnable;
    e.FileFormat = state.fileFormat;
    e.NameType = state.nameType;
    e.FilePath = state.filePath;
    e.MailEnable = state.mailEnable;
    e.Excel = state.excel;
    if (state.hasTab) e.DisplayInts = state.displayInts;
    // The tab manager's own copy follows; a free tab entry has none to change (the program's
    // shared default entry is never written).
    stDeviceEntry* tab = m_pView ? m_pView->GetTabDeviceEntry(i) : nullptr;
    if (tab == nullptr) return;
    const std::lock_guard tabHold(m_tabEntryLock);
    tab->MultiWindow = e.MultiWindow;
    tab->PCCaptEnable = e.PCCaptEnable;
    tab->PCTransAfterRec = e.PCTransAfterRec;
    tab->DeviceCaptEnable = e.DeviceCaptEnable;
    tab->MailEnable = e.MailEnable;
    tab->FileFormat = e.FileFormat;
    tab->NameType = e.NameType;
    tab->FilePath = e.FilePath;
    tab->Excel = e.Excel;
    if (state.hasTab) tab->DisplayInts = e.DisplayInts;
}

int CDataEx::SaveDeviceConditionIfChanged(int i) {
    const kx::SettingsWriteScope guard(m_settingsLock);
    if (i < 0 || i >= kx::kDeviceEntryCount) return 0;
    stDeviceEntry& e = m_pIniFile->Device[static_cast<std::size_t>(i)];
    // The logger's button: by the slot of the tab manager's entry i (a free one has none).
    const stDeviceEntry* tab = m_pView ? m_pView->GetTabDeviceEntry(i) : nullptr;
    const int slot = tab != nullptr && tab->InUse ? tab->Slave : GetDefaultDeviceEntry().Slave;
    kx::stIntPoint pos;
    const bool hasPos =
        m_pViewState != nullptr && IsSlot(slot) && m_pViewState->GetDeviceButtonPos(slot, pos);
    if (e.KeyCode.empty() || e.ST == 0) return 0;
    if (e.ReviewFile == kInternalRamPath) return 0;
    if (!hasPos) return 1;
    if (pos.x == e.IconX && pos.y == e.IconY) return 1;
    e.IconX = pos.x;
    e.IconY = pos.y;
    const std::wstring path = MakeConditionFilePath(GetIniFolder(), i);
    if (path.empty()) return 0;
    // A file that cannot be patched (none yet, a line too wide) is written whole.
    kx::ISettingsFileFormat* format = kx::GetSettingsFileFormat();
    if (format != nullptr && kx::Exists(path) && format->PatchConditionIcon(path, pos.x, pos.y)) return 1;
    return SaveDeviceEntry(i, i, GetIniFolder());
}

void CDataEx::CloseDuplicateSlots() {
    if (m_pViewState == nullptr || m_pView == nullptr || !m_pView->HasTabManager()) return;
    // The tab manager's entry of each slot.
    std::array<const stDeviceEntry*, kx::kMasterSlotCount> bySlot{};
    for (int k = 0; k < kx::kDeviceEntryCount; ++k) {
        const stDeviceEntry* tab = m_pView->GetTabDeviceEntry(k);
        if (tab != nullptr && tab->InUse && IsSlot(tab->Slave) &&
            bySlot[static_cast<std::size_t>(tab->Slave)] == nullptr)
            bySlot[static_cast<std::size_t>(tab->Slave)] = tab;
    }
    std::array<bool, kx::kMasterSlotCount> closed{};
    // First the slots whose entry is not in state 7, then those in state 7: the first survives.
    for (int pass = 0; pass < 2; ++pass) {
        for (int s = 0; s < kx::kMasterSlotCount; ++s) {
            const stDeviceEntry* a = bySlot[static_cast<std::size_t>(s)];
            if (a == nullptr || closed[static_cast<std::size_t>(s)] || a->KeyCode.empty() ||
                (a->ST == 7) != (pass == 1))
                continue;
            for (int t = 0; t < kx::kMasterSlotCount; ++t) {
                const stDeviceEntry* b = bySlot[static_cast<std::size_t>(t)];
                if (t == s || b == nullptr || closed[static_cast<std::size_t>(t)] || b->KeyCode != a->KeyCode)
                    continue;
                closed[static_cast<std::size_t>(t)] = true;
                m_pViewState->CloseDuplicateSlot(t);
            }
        }
    }
}
