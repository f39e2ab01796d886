/*
 * Keeps a fixed array of device entries, builds and reads the text keys that identify them, and
 * finds tabs through the window interface. An entry counts while its InUse is 1, and its array
 * index is the handle that AddDevice returns and the other entry calls take. Failed look-ups give
 * -1, null, zeros or an empty entry, depending on the return type. The tab look-ups keep no list
 * of their own but ask the interface each time, and without an interface they find nothing.
 */
#include "tabs/model/DeviceManager.h"

#include <cstdio>

#include "tabs/model/TabEx.h"

namespace {

constexpr const wchar_t* kProduct = L"Tessaview";
constexpr const wchar_t* kFileMark = L"-FileName-";

bool IsIndex(int index) {
    return index >= 0 && index < kx::kTabDeviceEntries;
}

// Slave -1 means no device id, and InUse 0 makes the place free for AddDevice.
stDeviceEntry FreshEntry() {
    stDeviceEntry e;
    e.Slave = -1;
    e.InUse = 0;
    return e;
}

}  // namespace

CTabDeviceManager::CTabDeviceManager(kx::ITabWindows* windows) : m_windows(windows) {
    for (stDeviceEntry& e : m_entries) e = FreshEntry();
}

// ---------------------------------------------------------------- keys

std::wstring CTabDeviceManager::MakeUsbLanKey(const std::wstring& text, int maxChannels, int usbNumber,
                                              uint32_t address, int port) {
    wchar_t buffer[160];
    // The address is written from its highest byte down, so 0x01020304 gives 1, 2, 3 and 4. The
    // caller's text is joined on afterwards, so its length is not bound by the buffer.
    std::swprintf(buffer,
                  160,
                  L"UsbNo%d-IPAdd(%d.%d.%d.%d)-Port%d-MaxCh%d-",
                  usbNumber,
                  static_cast<int>((address >> 24) & 0xFF),
                  static_cast<int>((address >> 16) & 0xFF),
                  static_cast<int>((address >> 8) & 0xFF),
                  static_cast<int>(address & 0xFF),
                  port,
                  maxChannels);
    return std::wstring(kProduct) + L"-" + buffer + text;
}

std::wstring CTabDeviceManager::MakeDomainKey(const std::wstring& text, int maxChannels,
                                              const std::wstring& host, int port) {
    wchar_t buffer[64];
    // Only the numbers go through the fixed buffer. The host, which may be long, is joined as a
    // string, and the buffer begins with the bracket that closes it.
    std::swprintf(buffer, 64, L")-Port%d-MaxCh%d-", port, maxChannels);
    return std::wstring(kProduct) + L"-DomainName(" + host + buffer + text;
}

std::wstring CTabDeviceManager::MakeBtComKey(int comNumber, const std::wstring& text) {
    return std::wstring(kProduct) + L"-BtComNo" + std::to_wstring(comNumber) + L"-" + text;
}

// "\" becomes "@@" and ":" "@;" as the saved keys have it; an "@" of the path itself becomes "@!", so
// that every key reads back to its own path.
std::wstring CTabDeviceManager::MakeFileKey(const std::wstring& path) {
    // For example, C:\a@b is stored after the mark as C@;@@a@!b.
    std::wstring key = std::wstring(kProduct) + kFileMark;
    for (wchar_t ch : path) {
        switch (ch) {
            case L'\\':
                key += L"@@";
                break;
            case L':':
                key += L"@;";
                break;
            case L'@':
                key += L"@!";
                break;
            default:
                key += ch;
                break;
        }
    }
    return key;
}

std::wstring CTabDeviceManager::ParseFileKey(const std::wstring& key) {
    // Whatever stands before the first mark is ignored, and a key without the mark gives an empty
    // path. A path that contains the mark itself still reads back whole, as the search stops at
    // the first one.
    const size_t at = key.find(kFileMark);
    if (at == std::wstring::npos) return {};
    const std::wstring text = key.substr(at + std::wcslen(kFileMark));
    std::wstring path;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'@' && i + 1 < text.size()) {
            const wchar_t next = text[i + 1];
            // Pairs are read from left to right and both characters are used up, so @@@; becomes a
            // backslash and a colon. An @ that starts none of the three pairs is kept as it is.
            if (next == L'@' || next == L';' || next == L'!') {
                path += next == L'@' ? L'\\' : next == L';' ? L':' : L'@';
                ++i;
                continue;
            }
        }
        path += text[i];
    }
    return path;
}

// ---------------------------------------------------------------- entries

int CTabDeviceManager::FindDeviceByKey(const std::wstring& key) const {
    for (int i = 0; i < kx::kTabDeviceEntries; ++i)
        if (m_entries[static_cast<size_t>(i)].InUse == 1 && m_entries[static_cast<size_t>(i)].KeyCode == key)
            return i;
    return -1;
}

// Names are not checked for duplicates when entries are added, so the lowest index wins.
int CTabDeviceManager::FindDeviceByName(const std::wstring& name) const {
    for (int i = 0; i < kx::kTabDeviceEntries; ++i)
        if (m_entries[static_cast<size_t>(i)].InUse == 1 && m_entries[static_cast<size_t>(i)].Text2 == name)
            return i;
    return -1;
}

int CTabDeviceManager::FindDevice(int deviceId) const {
    // Entries without a device hold -1 in Slave, so a search for -1 would otherwise return the
    // first of those.
    if (deviceId == -1) return -1;
    for (int i = 0; i < kx::kTabDeviceEntries; ++i)
        if (m_entries[static_cast<size_t>(i)].InUse == 1 &&
            m_entries[static_cast<size_t>(i)].Slave == deviceId)
            return i;
    return -1;
}

int CTabDeviceManager::AddDevice(stDeviceEntry entry) {
    // The key must be unique among the entries in use; a second entry with the same key is refused
    // with -1.
    if (FindDeviceByKey(entry.KeyCode) != -1) return -1;
    // The search starts where the last one ended and wraps round. With m_nextFree at 98, places 98
    // and 99 taken and 0 free, it returns 0 and leaves m_nextFree at 1. If all are taken, a full
    // round brings m_nextFree back to where it began and the result is -1.
    for (int probe = 0; probe < kx::kTabDeviceEntries; ++probe) {
        stDeviceEntry& place = m_entries[static_cast<size_t>(m_nextFree)];
        if (place.InUse == 1) {
            m_nextFree = (m_nextFree + 1) % kx::kTabDeviceEntries;
            continue;
        }
        const int index = m_nextFree;
        place = std::move(entry);
        // These fields start from fixed values whatever the caller's entry held.
        place.TailInts.fill(0);
        place.Int2 = 0;
        place.InUse = 1;
        m_nextFree = (m_nextFree + 1) % kx::kTabDeviceEntries;
        return index;
    }
    return -1;
}

int CTabDeviceManager::ClearDevices() {
    for (stDeviceEntry& e : m_entries) e = FreshEntry();
    // The tab id counter is left alone, so ids handed out later do not repeat earlier ones.
    m_nextFree = 0;
    m_spare = 0;
    return 1;
}

int CTabDeviceManager::ClearDevice(int index) {
    if (!IsIndex(index)) return 0;
    // m_nextFree does not move back, so the place is used again when the search comes round to it.
    m_entries[static_cast<size_t>(index)] = FreshEntry();
    return 1;
}

void CTabDeviceManager::CopyDeviceEntry(stDeviceEntry& out, int index) const {
    // Resetting first means the caller's old contents do not survive a failed look-up.
    out = FreshEntry();
    if (IsIndex(index) && m_entries[static_cast<size_t>(index)].InUse == 1)
        out = m_entries[static_cast<size_t>(index)];
}

const stDeviceEntry& CTabDeviceManager::GetDeviceEntry(int index) const {
    // One shared empty entry serves every miss, so the reference is valid for any index; InUse 0
    // tells a miss from a real entry. A hit refers to the live entry and changes with it.
    static const stDeviceEntry kEmpty = FreshEntry();
    if (IsIndex(index) && m_entries[static_cast<size_t>(index)].InUse == 1)
        return m_entries[static_cast<size_t>(index)];
    return kEmpty;
}

stDeviceEntry* CTabDeviceManager::GetDeviceEntryPtr(int index) {
    if (IsIndex(index) && m_entries[static_cast<size_t>(index)].InUse == 1)
        return &m_entries[static_cast<size_t>(index)];
    return nullptr;
}

int CTabDeviceManager::SetDeviceId(int index, int32_t id) {
    if (!IsIndex(index)) return 0;
    // Only the index is checked here, while GetDeviceId also wants the entry in use and gives -1
    // until it is.
    m_entries[static_cast<size_t>(index)].Slave = id;
    return 1;
}

int32_t CTabDeviceManager::GetDeviceId(int index) const {
    return IsIndex(index) && m_entries[static_cast<size_t>(index)].InUse == 1
               ? m_entries[static_cast<size_t>(index)].Slave
               : -1;
}

std::pair<int32_t, int32_t> CTabDeviceManager::GetDeviceParam(int index) const {
    if (!IsIndex(index) || m_entries[static_cast<size_t>(index)].InUse != 1) return {0, 0};
    return {m_entries[static_cast<size_t>(index)].IconX, m_entries[static_cast<size_t>(index)].IconY};
}

int CTabDeviceManager::SetDeviceState(int index, int32_t value) {
    if (!IsIndex(index)) return 0;
    if (m_entries[static_cast<size_t>(index)].ST != value) m_entries[static_cast<size_t>(index)].ST = value;
    return 1;
}

// ---------------------------------------------------------------- tabs

CTabEx* CTabDeviceManager::TabAt(int window, int tab) const {
    if (!m_windows) return nullptr;
    // The window is settled before the tab, because the current tab depends on it. If the
    // interface itself answers -1 for either, the range checks turn that into null.
    if (window == -1) window = m_windows->GetActiveWindow();
    if (window < 0 || window >= kx::kDisplayWindows) return nullptr;
    if (tab == -1) tab = m_windows->GetCurrentTab(window);
    if (tab < 0 || tab >= m_windows->GetTabCount(window)) return nullptr;
    return m_windows->GetTab(window, tab);
}

uint64_t CTabDeviceManager::GetTabId(int window, int tab) const {
    const CTabEx* t = TabAt(window, tab);
    // 0 can stand for no tab because NextTabId counts up before it returns, so its first id is 1.
    return t && t->GetTabType() != -1 ? t->tabId : 0;
}

kx::TabPlace CTabDeviceManager::FindTabById(uint64_t id) const {
    kx::TabPlace found{-1, -1};
    if (!m_windows) return found;
    for (int w = 0; w < kx::kDisplayWindows; ++w)
        for (int t = 0; t < m_windows->GetTabCount(w); ++t) {
            const CTabEx* tab = m_windows->GetTab(w, t);
            // The loop runs on after a match, so the last one counts: an id at (0, 2) and (1, 0)
            // gives (1, 0). FindTabByKey returns the first match instead.
            if (tab && tab->tabId == id) found = {w, t};
        }
    return found;
}

kx::TabPlace CTabDeviceManager::FindTabByKey(const std::wstring& key) const {
    if (!m_windows) return {-1, -1};
    for (int w = 0; w < kx::kDisplayWindows; ++w)
        for (int t = 0; t < m_windows->GetTabCount(w); ++t) {
            const CTabEx* tab = m_windows->GetTab(w, t);
            if (tab && tab->identityKey == key) return {w, t};
        }
    return {-1, -1};
}

kx::TabPlace CTabDeviceManager::LocateDeviceTab(int slot, int anyType) const {
    if (slot == -1 || !m_windows) return {-1, -1};
    for (int w = 0; w < kx::kDisplayWindows; ++w)
        for (int t = 0; t < m_windows->GetTabCount(w); ++t) {
            const CTabEx* tab = m_windows->GetTab(w, t);
            if (!tab) continue;
            const int type = tab->GetTabType();
            // With anyType set, every type but 7 to 10 counts; without it, just 0 to 5. Type 6 is
            // therefore found only with anyType, and type 8 in neither case.
            const bool counts = anyType ? !(type >= 7 && type <= 10) : (type >= 0 && type <= 5);
            if (counts && tab->GetChannelDevice(-1) == slot) return {w, t};
        }
    return {-1, -1};
}

void CTabDeviceManager::RemoveTabsOfBlock(const std::vector<kx::TabPlace>& records) {
    if (!m_windows) return;
    for (const kx::TabPlace& record : records) {
        if (record.first == -2) break;
        // Each -1 is looked up when its record is reached, so it means the active window or
        // current tab after the earlier removals. Plain tab numbers are likewise taken against the
        // bars as they stand by then.
        const int window = record.first == -1 ? m_windows->GetActiveWindow() : record.first;
        if (window < 0 || window >= kx::kDisplayWindows) continue;
        const int tab = record.second == -1 ? m_windows->GetCurrentTab(window) : record.second;
        if (TabAt(window, tab)) m_windows->RemoveTab(window, tab);
    }
}
