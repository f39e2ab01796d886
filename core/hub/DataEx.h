#pragma once
// The one program-wide data object: settings record, UI texts, diagnostic log,
// pointer state and interactive regions of the main view. The members live in
// files by responsibility: DataEx.cpp (the object and its lifetime), HubTexts.cpp,
// HubLog.cpp, HubMessages.cpp, HubLook.cpp, CursorTable.cpp, AppSettingsDefaults.cpp,
// DeviceEntries.cpp and HitRegions.cpp.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/hub/AppSettings.h"
#include "core/hub/HubInterfaces.h"
#include "core/hub/SettingsLock.h"

class CLanguageEx;
class CLogEx;

// Program-wide copies kept in step with the settings record.
extern std::atomic<int> g_nLanguageType;
extern std::atomic<int> g_nCsvDelimiter;
extern std::atomic<int> g_nDecimalMark;

namespace kx {
class IViewStateHost;
constexpr int kHitRegionCount = 100;
constexpr int kCursorSlotCount = 63;
constexpr int kFirstTextId = 9;
constexpr int kLastTextId = 2108;  // the last id of Res/LanguageTexts.txt (Res/text_ids.py LAST_ID)
}  // namespace kx

namespace kx {
// The values of the settings record that threads other than the UI thread read.
struct stWorkerSettings {
    int32_t DebugMode = 0;
    int32_t DebugLogOn = 0;  // "DebugMode = LogOn": the link logs' routine lines too
    int32_t WirelessMode = 0;
    int32_t CsvDelimiter = 2;
    int32_t DecimalMark = 1;
    int32_t CheckSum = 1;
    std::wstring DebugParam;
    int32_t CameraFunc = 0;
    stNameLayout CameraPosition{10, 15, 0, 18, 21, 24, 0, 0};
    stNameLayout CameraSize{4, 2, 0, 2, 2, 2, 0, 9};
};

// A saved entry as the master table's worker walks it: its index in the record and a copy of the
// fields connecting, restoring and the first read use (its link and how its recordings are saved
// on the PC; no settings object, display, buffers, view state or passwords).
struct stSavedEntryCopy {
    int index = -1;
    stDeviceEntry entry;
};
}  // namespace kx

struct HitRegion {
    int32_t used = 0;
    int32_t lastX = 0, lastY = 0;
    int32_t downSeen = 0;  // in a handed-out copy: the click flag
    int32_t pressX = 0, pressY = 0;
    int32_t deltaX = 0, deltaY = 0;
    int32_t state = 0;  // 0 idle, 1 pressed, 2 clicked
};

class CDataEx {
public:
    // Built by GetDataEx; tests may build their own with a platform and folders of their choice.
    explicit CDataEx(std::shared_ptr<kx::IHubPlatform> platform = nullptr, std::wstring languageFile = L"");
    virtual ~CDataEx();
    CDataEx(const CDataEx&) = delete;
    CDataEx& operator=(const CDataEx&) = delete;

    // --- UI texts ---
    std::wstring GetText(int id, int expand = 0) const;
    int GetTextId(const std::wstring& text) const;
    CLanguageEx* GetLanguage() const { return m_pLanguage.get(); }
    // Loads another language in place (UI thread). Returns 1, 0 when the file could not be read.
    int LoadLanguage(int language);
    bool IsLanguageAvailable() const;  // false when the language file could not be read
    // English notice for the user when the language file is missing or unreadable; empty otherwise.
    std::wstring GetLanguageProblemText() const;

    // --- debug monitor ---
    int DebugLog(int level, const std::wstring& text);
    int DebugLogAt(const std::wstring& text, long long value);
    int DebugLogRect(const std::wstring& text, long long left, long long top, long long right,
                     long long bottom);
    void SetDebugMonitor(std::unique_ptr<kx::IDebugMonitor> monitor);
    kx::IDebugMonitor* GetDebugMonitor() const { return m_pDebugMonitor.get(); }
    void ShowDebugCommandDialog();

    // --- look and pointer ---
    uint32_t GetCodeColor(int32_t code) const;
    void InitCursors();
    void* GetCursor(int slot) const;
    void SetPointerMode(int mode);
    int SetViewDoubleA(double value);
    int SetViewDoubleB(double value);
    void SetNumberFormat(int code);
    bool MatchesFocusKey(int key) const;

    // --- settings record and saved entries ---
    // The record itself is the UI thread's: other threads read it through the copies below, and
    // whoever writes it holds LockSettings (the hub's own loads, saves and edits do).
    AppSettingsRecord* GetIniFile() { return m_pIniFile.get(); }
    const AppSettingsRecord* GetIniFile() const { return m_pIniFile.get(); }
    void SetAppDefaults();
    // Mail and print defaults (applied when the settings are loaded).
    void SetMailAndPrintDefaults();
    void ValidateAppSettings();
    void ResetDeviceEntries();
    void ValidateDeviceEntries();
    kx::stIntPoint DefaultPcIconPosition() const;
    kx::stIntPoint DefaultTrashIconPosition() const;
    kx::stIntPoint ClampIconPosition(kx::stIntPoint position, int buttonId) const;
    int FindDeviceEntryByName(const stDeviceEntry& entry) const;
    // The tab manager's entry of the logger with that key; the shared default entry
    // (read-only) when the entry is free or its index is out of range; nullptr when
    // there is no tab manager or the key is not in it.
    const stDeviceEntry* GetDeviceEntry(int key);
    // Writable form: nullptr wherever the read form gives the shared default entry.
    stDeviceEntry* GetDeviceEntryPtr(int key);
    std::wstring GetRecentFile(int n) const;
    // Path of an entry's condition file in folder; empty when the entry's name is not
    // usable as a file name (it must not leave the folder).
    std::wstring MakeConditionFilePath(const std::wstring& folder, int index) const;
    void ReleaseDeviceEntry(int index);
    // The program's static default entry, shared by every caller: read-only.
    static const stDeviceEntry& GetDefaultDeviceEntry();

    // --- the record between threads (SharedSettings.cpp; the lock's rules in SettingsLock.h) ---
    kx::SettingsLock& LockSettings() const { return m_settingsLock; }
    // Any thread, without waiting: the record's current values, or those a writer left when one
    // holds it now.
    kx::stWorkerSettings GetWorkerSettings() const;
    // Copies of the named saved entries, taken whole under the lock (waits for a writer).
    std::vector<kx::stSavedEntryCopy> SnapshotDeviceEntries() const;
    // A worker's write-back to the saved entry it copied: the slot and state that changed, into
    // the entry of that name (at index, else wherever a save moved it); false when it is gone.
    bool UpdateDeviceEntryLink(int index, const std::wstring& keyCode, std::optional<int32_t> slave,
                               std::optional<int32_t> state);
    // Any thread: the Excel settings of the tab manager's entry of the logger with that key (see
    // GetDeviceEntry); false when there is none. The hub writes those entries under the same lock.
    bool GetDeviceExcel(int key, stExcelSetting& excel);
    // Moves or inserts a path at the front of the recent files, as a writer of the record.
    void AddRecentFile(const std::wstring& path);

    // --- settings files ("IniFile.cnd", condition files) through the installed format ---
    // First read at start-up; 1 when the file was read.
    int LoadSettingsFile();
    // Defaults, then the settings file and every entry's condition file; 1 when read.
    int LoadAllSettings();
    bool LoadConditionFile(int i);
    // A new settings object from the condition file of the tab manager's entry of the logger
    // with that key, also kept by the record's entry of that index; nullptr when there is
    // none (the write-back of saved settings after a restart).
    std::shared_ptr<void> LoadDeviceSettings(int key);
    void RestoreViewLayout();
    // "IniFile.cnd" and entry index's condition file (-1: all) into folder (empty: the
    // Ini folder); 1 only when every file was written.
    int SaveSettingsFiles(const std::wstring& folder, int index);
    int SaveAppSettings(const std::wstring& folder);
    int SaveDeviceEntry(int i, int expectedIndex, const std::wstring& folder);
    bool ScanDeviceEntries();
    void CollectViewState();
    // Refreshes saved entry i from its connected logger.
    void ApplyDeviceEntry(int i);
    // Writes a moved icon of entry i into its condition file; 1 when nothing needed writing or
    // it was written, 0 otherwise.
    int SaveDeviceConditionIfChanged(int i);
    // The notice for the user about a damaged settings file, once; empty otherwise.
    std::wstring TakeSettingsProblemText();

    // --- interactive regions and pointer state (UI thread only) ---
    int AllocHitRegion(const wchar_t* name = nullptr);
    void FreeHitRegion(int index, const wchar_t* name = nullptr);
    void UpdateHitRegions();
    HitRegion GetHitRegion(int index);
    void ClearHitStates();
    void ResetPendingAction();
    int PollArmedFlag();
    int ConsumeArmedFlag();
    kx::stIntPoint TakeMouseDelta();

    // --- diagnostic log ---
    void LogEvent(uint32_t address, const std::wstring& function, const std::wstring& message, int level);
    void OnLogHotKey(int key);
    bool IsLogOn() const;
    // Folder of new log files; empty = the Ini folder.
    void SetLogFolder(const std::wstring& folder) { m_logFolder = folder; }

    // --- collaborators ---
    void SetView(kx::IHubView* view) { m_pView = view; }
    // The view's answers for the settings load and save (layout, window, tabs, slots).
    void SetViewStateHost(kx::IViewStateHost* host) { m_pViewState = host; }
    kx::IViewStateHost* GetViewStateHost() const { return m_pViewState; }
    kx::IHubView* GetView() const { return m_pView; }
    void SetShortcutKeyTable(std::unique_ptr<kx::IShortcutKeyTable> table) {
        m_pShortcutKeys = std::move(table);
    }
    kx::IHubPlatform* GetPlatform() const { return m_platform.get(); }
    // Modal message box bracketed by the modal-state message to the view.
    int ShowMessage(const std::wstring& text, uint32_t type = 0);

    // Members read and written directly by the view and controls.
    kx::stIntPoint m_ptMouse;
    int m_nDebugLevel = 1;
    int m_nCursorMode = 1;
    int m_nHoverCursor = 1;
    int m_nActiveWindow = -1;
    int m_bLButtonDown = 0;
    uint32_t m_dwDownTick = 0;
    kx::stIntPoint m_ptDragOrigin;
    kx::stIntPoint m_ptDragAnchor;
    kx::stIntPoint m_ptDeltaBase;
    int m_nDragWindowId = -1;
    int m_bDragging = 0;
    int m_nArmState = 0;
    int m_bShiftKey = 0;
    int m_bControlKey = 0;
    void* m_pSkinBitmap = nullptr;
    int m_bInputLocked = 0;
    int m_bIniFileLoaded = 0;
    int m_nMaxTabs = 34;
    int m_bConnectBusy = 0;
    int m_nFocusKey = -1;
    int m_nDropWindow = -1;
    int m_nDropTab = -1;
    int m_nDropTabKey = -1;
    int m_nPendingCode = 0;
    // Pointer and window state read by the skinned toolkit, written by the main view.
    int m_nButtonDownByte = 0;
    int m_bMouseTracking = 0;
    int m_nActiveWindowId = -1;  // skinned window id under input, -1 none
    int m_nDrawOption = 0;
    int m_bHoverLock = 0;

private:
    // Closes the slots that show a saved logger another slot shows already.
    void CloseDuplicateSlots();
    void UpdateCsvCopies();
    int ReadSettingsFile(const std::wstring& path);
    // Moves a damaged settings file aside and notes it; the new name, empty when not moved.
    std::wstring SetAsideDamagedFile(const std::wstring& path);
    void SetWindowSeparator(double& separator, double value);

    std::shared_ptr<kx::IHubPlatform> m_platform;
    std::unique_ptr<kx::IDebugMonitor> m_pDebugMonitor;
    std::array<void*, kx::kCursorSlotCount> m_hCursor{};
    kx::IHubView* m_pView = nullptr;
    kx::IViewStateHost* m_pViewState = nullptr;
    std::unique_ptr<CLanguageEx> m_pLanguage;
    std::unique_ptr<AppSettingsRecord> m_pIniFile;
    std::array<HitRegion, kx::kHitRegionCount> m_region{};
    mutable std::mutex m_logLock;  // guards m_pLog against switch-off while writing
    std::unique_ptr<CLogEx> m_pLog;
    int m_bLogOn = 0;
    std::wstring m_logFolder;
    // Shared: a key press keeps the table it runs alive while a shortcut's window is open.
    std::shared_ptr<kx::IShortcutKeyTable> m_pShortcutKeys;
    std::wstring m_settingsProblem;
    // The record between threads (SettingsLock.h); the copies of kx::stWorkerSettings and the
    // hub's writes into the tab manager's entries have leaf locks of their own.
    void RefreshWorkerSettings() const;
    mutable kx::SettingsLock m_settingsLock;
    mutable std::mutex m_workerCopyLock;
    mutable kx::stWorkerSettings m_workerCopy;
    mutable std::mutex m_tabEntryLock;
};

// The program-wide object, built on first use. After kx::DeleteDataEx (shutdown) it
// returns nullptr for good: the hub is never silently rebuilt.
CDataEx* GetDataEx();

// UI text by id through the program-wide object; safe after shutdown ("Error Code=%d").
std::wstring GetText(int id, int expand = 0);

namespace kx {

// Shutdown: deletes the program-wide object; later GetDataEx calls return nullptr.
void DeleteDataEx();
// The program-wide object when it exists, without building it (nullptr before first use
// and after shutdown).
CDataEx* PeekDataEx();

// Date-format code of the current UI language; 2 when there are no language texts.
int GetDateFormatCode();

// Installs the platform services used when GetDataEx builds the object (call before first use).
void SetDataExPlatform(std::shared_ptr<IHubPlatform> platform);
// Start-up: builds the program-wide object now, also after an earlier shutdown (the start-up
// object of the program and of tests that make and drop it). Returns the existing one when
// there is one.
CDataEx* OpenDataEx();
// The main view of the program-wide object; nullptr without hub or view.
IHubView* GetHubView();

// Portable platform services: steady millisecond ticks, the C library's local time,
// no keyboard and no message boxes (each box answers 1, OK).
std::shared_ptr<IHubPlatform> CreateDefaultHubPlatform();

}  // namespace kx
