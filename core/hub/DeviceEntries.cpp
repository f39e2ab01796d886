// The 100 saved logger entries of the settings record and the shared default entry.
#include "core/hub/DataEx.h"
#include "core/hub/SettingLimits.h"
#include "core/util/ProgramFolders.h"

// Overwrites every field, including the name and the held objects, and returns the same entry.
// Both paths start at the data folder.
stDeviceEntry& stDeviceEntry::Reset(stDeviceEntry& entry, const std::wstring& dataFolder) {
    entry = stDeviceEntry{};
    entry.FilePath = dataFolder;
    entry.BackupPath = dataFolder;
    SetExcelTemplate(entry.Excel);
    return entry;
}

stDeviceEntry& stDeviceEntry::Reset(stDeviceEntry& entry) {
    return Reset(entry, GetDataFolder());
}

const stDeviceEntry& CDataEx::GetDefaultDeviceEntry() {
    // Built on the first call and never passed through Reset, so it has plain member defaults
    // without the data folder paths or the Excel template.
    static const stDeviceEntry entry;
    return entry;
}

// Unlike the loop in SetAppDefaults, this keeps four groups of values and sets its own time
// divisions.
void CDataEx::ResetDeviceEntries() {
    const kx::SettingsWriteScope guard(m_settingsLock);
    const std::wstring dataFolder = GetDataFolder();
    for (auto& e : m_pIniFile->Device) {
        // Kept across the clear: output source, the further and display ints.
        const int32_t dcoSource = e.DcoSource;
        // These have to be copies, not references, because Reset clears the entry before they are
        // written back.
        const std::wstring dcoFilePath = e.DcoFilePath;
        const auto moreInts = e.MoreInts;
        const auto displayInts = e.DisplayInts;
        stDeviceEntry::Reset(e, dataFolder);
        e.TimeDiv = 22;
        e.TimeDivLine = 25;
        e.DeviceCaptEnable = 0;
        e.DcoSource = dcoSource;
        e.DcoFilePath = dcoFilePath;
        e.MoreInts = moreInts;
        e.DisplayInts = displayInts;
    }
}

void CDataEx::ValidateDeviceEntries() {
    const kx::SettingsWriteScope guard(m_settingsLock);
    for (auto& e : m_pIniFile->Device) {
        // An empty KeyCode marks a free entry, whose values are left unchecked.
        if (e.KeyCode.empty()) continue;
        kx::LimitTo(e.UsbId, 0, 9, 0);
        kx::LimitTo(e.MultiWindow, 0, 9, 0);
        kx::LimitTo(e.TabSort, 4, 6, 4);
        kx::LimitTo(e.ST, 0, 9, 0);
        kx::LimitTo(e.IF, -1, 11, -1);
        // Here -1 is not a marker for a missing position as it is for the PC icon: it is clamped
        // to 0. Without a view only negative coordinates are corrected.
        const kx::stIntPoint icon = ClampIconPosition({e.IconX, e.IconY}, 0);
        e.IconX = icon.x;
        e.IconY = icon.y;
        kx::LimitTo(e.PCCaptEnable, 1, 2, 2);
        kx::LimitTo(e.PCTransAfterRec, 1, 2, 1);
        kx::LimitTo(e.DeviceCaptEnable, 1, 2, 2);
        kx::LimitTo(e.FileFormat, 1, 7, 1);
        kx::LimitTo(e.NameType, 1, 3, 1);
        if (e.BackUp < 0) e.BackUp = 0;
        kx::LimitTo(e.MailEnable, 0, 1, 0);
        kx::LimitTo(e.Excel.Enable, 1, 2, 1);
        kx::LimitTo(e.Excel.Sampling, 1, 36, 26);
        if (e.Excel.Row < 1) e.Excel.Row = 1;
        if (e.Excel.Col < 0) e.Excel.Col = 0;
        // Only negative limits are replaced: -1 becomes 65535, while 0 stays 0.
        if (e.Excel.Limit < 0) e.Excel.Limit = 65535;
    }
}

kx::stIntPoint CDataEx::DefaultPcIconPosition() const {
    kx::stLayoutMetrics m;
    int w = 0, h = 0;
    if (!m_pView || !m_pView->GetLayoutMetrics(m)) return {};
    m_pView->GetButtonExtent(179, w, h);
    // Half of the free space on each axis. With width 1000, margins of 10 on both sides and a
    // button 60 wide, x is (1000 - 60 - 20) / 2 = 460.
    return {(m.width - w - m.left - m.right) / 2, (m.height - h - m.top - m.bottom) / 2};
}

kx::stIntPoint CDataEx::DefaultTrashIconPosition() const {
    kx::stLayoutMetrics m;
    int w = 0, h = 0;
    if (!m_pView || !m_pView->GetLayoutMetrics(m)) return {};
    m_pView->GetButtonExtent(180, w, h);
    // The lower right corner, raised by 16. With height 700, top 50, bottom 20 and a button 64
    // high, y is 550, while ClampIconPosition would allow up to 566.
    return {m.width - m.right - m.left - w, m.height - m.bottom - m.top - h - 16};
}

kx::stIntPoint CDataEx::ClampIconPosition(kx::stIntPoint position, int buttonId) const {
    if (position.x < 0) position.x = 0;
    if (position.y < 0) position.y = 0;
    kx::stLayoutMetrics m;
    int w = 0, h = 0;
    if (!m_pView || !m_pView->GetLayoutMetrics(m)) return position;
    m_pView->GetButtonExtent(buttonId, w, h);
    // With width 1000, margins of 10 each and a button 60 wide the limit is 920, so x = 950 moves
    // to 920 and x = 300 stays.
    position.x = std::min(position.x, m.width - w - m.left - m.right);
    position.y = std::min(position.y, m.height - h - m.top - m.bottom);
    return position;
}

// Compares only KeyCode, exactly, and returns the first match. An argument with an empty KeyCode
// therefore finds the first free entry, and -1 means no match.
int CDataEx::FindDeviceEntryByName(const stDeviceEntry& entry) const {
    for (int i = 0; i < kx::kDeviceEntryCount; ++i) {
        if (m_pIniFile->Device[static_cast<std::size_t>(i)].KeyCode == entry.KeyCode) return i;
    }
    return -1;
}

const stDeviceEntry* CDataEx::GetDeviceEntry(int key) {
    if (!m_pView || !m_pView->HasTabManager()) return nullptr;
    const int index = m_pView->FindTabDevice(key);
    // Only -1 means that the key is unknown. Any other index outside the table, such as -2 or 100,
    // goes on to the shared default entry.
    if (index == -1) return nullptr;
    const stDeviceEntry* entry =
        index >= 0 && index < kx::kDeviceEntryCount ? m_pView->GetTabDeviceEntry(index) : nullptr;
    return entry ? entry : &GetDefaultDeviceEntry();
}

stDeviceEntry* CDataEx::GetDeviceEntryPtr(int key) {
    if (!m_pView || !m_pView->HasTabManager()) return nullptr;
    const int index = m_pView->FindTabDevice(key);
    // Every unusable index gives nullptr here, because a caller that writes must never receive the
    // entry shared by all.
    if (index < 0 || index >= kx::kDeviceEntryCount) return nullptr;
    return m_pView->GetTabDeviceEntry(index);
}

std::wstring CDataEx::GetRecentFile(int n) const {
    return m_pIniFile->RecentFiles.At(n);
}

std::wstring CDataEx::MakeConditionFilePath(const std::wstring& folder, int index) const {
    if (index < 0 || index >= kx::kDeviceEntryCount) return std::wstring();
    const std::wstring& name = m_pIniFile->Device[static_cast<std::size_t>(index)].KeyCode;
    // The entry name comes from files and loggers: it must stay a plain name in the folder.
    if (!kx::IsSafeFileName(name)) return std::wstring();
    // The parts are joined without a separator, so folder must end with one: "Ini\" and the name
    // LOG1 give "Ini\LOG1.cnd".
    return folder + name + L".cnd";
}

// Frees only what the entry holds in memory; its name, paths and options stay, so the saved logger
// remains in the record. Index -1 means all entries, and any other index out of range is ignored.
void CDataEx::ReleaseDeviceEntry(int index) {
    const kx::SettingsWriteScope guard(m_settingsLock);
    if (!m_pIniFile) return;
    if (index == -1) {
        // Each inner call takes the settings lock again on the same thread, so this relies on the
        // write scope being nestable.
        for (int i = 0; i < kx::kDeviceEntryCount; ++i) ReleaseDeviceEntry(i);
        return;
    }
    if (index < 0 || index >= kx::kDeviceEntryCount) return;
    stDeviceEntry& e = m_pIniFile->Device[static_cast<std::size_t>(index)];
    e.Buffer1.reset();
    e.Buffer2.reset();
    e.Display.reset();
    e.Setting.reset();
    e.CalcChannels.clear();
}
