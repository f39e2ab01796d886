// The registry of what a tab can show: up to 100 device entries (saved loggers and opened files),
// each identified by a text key built from the unit's connection data or a file path, the 64-bit
// tab ids, and the look-ups of tabs by id, key and logger slot over the four display windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/hub/AppSettings.h"

class CTabEx;

namespace kx {

inline constexpr int kTabDeviceEntries = 100;
inline constexpr int kDisplayWindows = 4;

// The tab bars of the four display windows as the registry looks them up (the tab window control).
class ITabWindows {
public:
    virtual ~ITabWindows() = default;
    virtual int GetActiveWindow() const = 0;
    virtual int GetTabCount(int window) const = 0;
    virtual int GetCurrentTab(int window) const = 0;
    virtual CTabEx* GetTab(int window, int tab) const = 0;
    virtual void RemoveTab(int window, int tab) = 0;
};

// A (window, tab) pair; (-1, -1) when none.
using TabPlace = std::pair<int, int>;

}  // namespace kx

class CTabDeviceManager {
public:
    explicit CTabDeviceManager(kx::ITabWindows* windows = nullptr);
    CTabDeviceManager(const CTabDeviceManager&) = delete;
    CTabDeviceManager& operator=(const CTabDeviceManager&) = delete;

    void SetTabWindows(kx::ITabWindows* windows) { m_windows = windows; }

    // ---- identity keys ----
    static std::wstring MakeUsbLanKey(const std::wstring& text, int maxChannels, int usbNumber,
                                      uint32_t address, int port);
    static std::wstring MakeDomainKey(const std::wstring& text, int maxChannels, const std::wstring& host,
                                      int port);
    static std::wstring MakeBtComKey(int comNumber, const std::wstring& text);
    static std::wstring MakeFileKey(const std::wstring& path);
    static std::wstring ParseFileKey(const std::wstring& key);

    // ---- entries ----
    int FindDeviceByKey(const std::wstring& key) const;
    int FindDeviceByName(const std::wstring& name) const;
    int FindDevice(int deviceId) const;
    int AddDevice(stDeviceEntry entry);
    int ClearDevices();
    int ClearDevice(int index);
    void CopyDeviceEntry(stDeviceEntry& out, int index) const;
    const stDeviceEntry& GetDeviceEntry(int index) const;
    // The writable entry of an index in use; null otherwise.
    stDeviceEntry* GetDeviceEntryPtr(int index);
    int SetDeviceId(int index, int32_t id);
    int32_t GetDeviceId(int index) const;
    std::pair<int32_t, int32_t> GetDeviceParam(int index) const;
    int SetDeviceState(int index, int32_t value);
    int GetNextFree() const { return m_nextFree; }

    // ---- tabs ----
    uint64_t NextTabId() { return ++m_tabIdCounter; }
    uint64_t GetTabId(int window, int tab) const;
    kx::TabPlace FindTabById(uint64_t id) const;
    kx::TabPlace FindTabByKey(const std::wstring& key) const;
    kx::TabPlace LocateDeviceTab(int slot, int anyType) const;
    // Removes the tabs a view data block lists ((window, tab) records; -1: active window or current
    // tab), up to the first record whose window is -2.
    void RemoveTabsOfBlock(const std::vector<kx::TabPlace>& records);

private:
    CTabEx* TabAt(int window, int tab) const;

    kx::ITabWindows* m_windows = nullptr;
    uint64_t m_tabIdCounter = 0;
    std::array<stDeviceEntry, kx::kTabDeviceEntries> m_entries;
    int32_t m_nextFree = 0;
    int32_t m_spare = 0;
};
