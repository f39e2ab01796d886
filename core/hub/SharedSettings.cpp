// The settings record between the UI thread and the workers: copies for readers that must never
// wait, whole snapshots of the saved entries for the master table's worker, and its write-back.
#include "core/hub/DataEx.h"

namespace {

kx::stWorkerSettings WorkerSettingsOf(const AppSettingsRecord& r) {
    kx::stWorkerSettings s;
    s.DebugMode = r.DebugMode;
    s.DebugLogOn = r.DebugLogOn;
    s.WirelessMode = r.WirelessMode;
    s.CsvDelimiter = r.CsvDelimiter;
    s.DecimalMark = r.DecimalMark;
    s.CheckSum = r.CheckSum;
    s.DebugParam = r.DebugParam;
    s.CameraFunc = r.CameraFunc;
    s.CameraPosition = r.CameraPosition;
    s.CameraSize = r.CameraSize;
    return s;
}

// What connecting, restoring and a connection's first read take of an entry; the heavy and secret
// parts stay behind.
stDeviceEntry LinkFieldsOf(const stDeviceEntry& e) {
    stDeviceEntry c;
    c.KeyCode = e.KeyCode;
    c.Text2 = e.Text2;
    c.IconX = e.IconX;
    c.IconY = e.IconY;
    c.IF = e.IF;
    c.Int1 = e.Int1;
    c.ST = e.ST;
    c.UsbId = e.UsbId;
    c.IpAddr = e.IpAddr;
    c.PortNo = e.PortNo;
    c.DomainName = e.DomainName;
    c.ComPortNo = e.ComPortNo;
    c.Serial = e.Serial;
    c.ReviewFile = e.ReviewFile;
    c.MultiWindow = e.MultiWindow;
    c.Slave = e.Slave;
    c.ReplayText = e.ReplayText;
    c.RestoreMark = e.RestoreMark;
    c.ParentKey = e.ParentKey;
    c.HostName = e.HostName;
    c.Key = e.Key;
    c.DCF = e.DCF;
    c.TailInts = e.TailInts;
    // How its recordings are saved on the PC: the first read gives them back to the logger's settings.
    // Its recording switch stays behind: the entry's copy is not what the logger had.
    c.PCCaptEnable = e.PCCaptEnable;
    c.PCTransAfterRec = e.PCTransAfterRec;
    c.FileFormat = e.FileFormat;
    c.NameType = e.NameType;
    c.FilePath = e.FilePath;
    c.Excel = e.Excel;
    return c;
}

}  // namespace

void CDataEx::RefreshWorkerSettings() const {
    if (!m_pIniFile) return;
    kx::stWorkerSettings fresh = WorkerSettingsOf(*m_pIniFile);
    std::lock_guard hold(m_workerCopyLock);
    m_workerCopy = std::move(fresh);
}

kx::stWorkerSettings CDataEx::GetWorkerSettings() const {
    bool heldHere = false;
    if (m_settingsLock.TryLockRead(heldHere)) {
        // The copy others fall back on is refreshed by every writer's release, not here.
        kx::stWorkerSettings fresh = m_pIniFile ? WorkerSettingsOf(*m_pIniFile) : kx::stWorkerSettings{};
        m_settingsLock.UnlockRead();
        return fresh;
    }
    // The writer's own thread sees its changes; the copy others fall back on stays the released state.
    if (heldHere && m_pIniFile) return WorkerSettingsOf(*m_pIniFile);
    std::lock_guard hold(m_workerCopyLock);
    return m_workerCopy;
}

std::vector<kx::stSavedEntryCopy> CDataEx::SnapshotDeviceEntries() const {
    std::vector<kx::stSavedEntryCopy> entries;
    const kx::SettingsReadScope hold(m_settingsLock);
    if (!m_pIniFile) return entries;
    for (int i = 0; i < kx::kDeviceEntryCount; ++i) {
        const stDeviceEntry& e = m_pIniFile->Device[static_cast<std::size_t>(i)];
        if (!e.KeyCode.empty()) entries.push_back({i, LinkFieldsOf(e)});
    }
    return entries;
}

bool CDataEx::UpdateDeviceEntryLink(int index, const std::wstring& keyCode, std::optional<int32_t> slave,
                                    std::optional<int32_t> state) {
    if (keyCode.empty()) return false;
    const kx::SettingsWriteScope hold(m_settingsLock);
    if (!m_pIniFile) return false;
    auto& d = m_pIniFile->Device;
    if (index < 0 || index >= kx::kDeviceEntryCount ||
        d[static_cast<std::size_t>(index)].KeyCode != keyCode) {
        stDeviceEntry named;
        named.KeyCode = keyCode;
        index = FindDeviceEntryByName(named);
        if (index < 0) return false;
    }
    stDeviceEntry& e = d[static_cast<std::size_t>(index)];
    if (slave) e.Slave = *slave;
    if (state) e.ST = *state;
    return true;
}

bool CDataEx::GetDeviceExcel(int key, stExcelSetting& excel) {
    const stDeviceEntry* entry = GetDeviceEntry(key);
    if (entry == nullptr) return false;
    std::lock_guard hold(m_tabEntryLock);
    excel = entry->Excel;
    return true;
}

void CDataEx::AddRecentFile(const std::wstring& path) {
    const kx::SettingsWriteScope hold(m_settingsLock);
    if (m_pIniFile) m_pIniFile->RecentFiles.Add(path);
}
