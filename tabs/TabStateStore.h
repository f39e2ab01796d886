// What the user arranged in the tabs, through the settings files: each logger tab's view state (wave
// kind, cursors, bands, switches, list filters, time divisions) goes into its device entry and the
// logger's condition file; group tabs become group files naming their channels by logger identity.
// A later start reads them back and re-creates the same tabs. The header writers reach the tabs
// through kx::CTabHeaderEnvironment. User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "core/hub/AppSettings.h"
#include "fileheader/HeaderEnvironment.h"
#include "fileheader/SettingsFiles.h"

class CDataEx;
class CMasterTable;
class CSettingParam;
class CTabDeviceManager;
class CTabEx;
class CTabWindowCtrlEx;

namespace kx {

// The list-filter names of the condition files ("RESET" 1, "CHON" 2, "CHOFF" 3, "CHALARM" 4).
const wchar_t* ListFilterName(int filter);
int ListFilterOfName(const std::wstring& name);

// A tab's view state into an entry's view record, and back into a tab (the kind-specific channel
// defaults of the saved settings first, when given). 0 when the saved settings do not fit the
// tab's logger (channel counts differ): nothing is applied.
void CaptureTabView(CTabEx& tab, stEntryView& view);
int RestoreTabView(CTabEx& tab, const stEntryView& view, const CSettingParam* saved);

// A group tab as the settings file writes it.
GroupTabState CaptureGroupTab(CTabEx& tab, int window, int tabIndex, CMasterTable& table);

// A logger's calculated channels as its saved entry and condition file keep them: the enabled ones.
void StoreEnabledCalcChannels(const CSettingParam& live, stDeviceEntry& entry);

// Every logger tab's state into its device entry of the tab manager (made when missing), and the
// manager's entries into the hub's settings record. Returns the number of entries stored.
int StoreTabState(CDataEx& hub, CTabDeviceManager& manager, CTabWindowCtrlEx& windows, CMasterTable& table);

// The tabs of a loaded settings record: a tab per logger entry whose logger is connected (found by
// its identity), then the group tabs of the group entries. Returns the number of tabs made.
int RestoreTabState(const AppSettingsRecord& record, CTabDeviceManager& manager, CTabWindowCtrlEx& windows,
                    CMasterTable& table);

// What the header writers ask of the tabs and the table of loggers.
class CTabHeaderEnvironment : public IFileHeaderEnvironment {
public:
    CTabHeaderEnvironment(CTabWindowCtrlEx* windows, CMasterTable* table)
        : m_windows(windows), m_table(table) {}
    bool HasMainView() override { return m_windows != nullptr; }
    bool FindTabOfSlot(int slot, stHeaderTab& tab) override;
    CSettingParam* GetSlotSettings(int slot) override;
    bool HasConnection(int slot) override;
    bool GetDualSampling(int slot, stDualSamplingState& state, int& partnerSlot) override;
    void WriteLog(int slot, bool hasSettings, const std::wstring& line) override;
    bool HasMasterTable() override { return m_table != nullptr; }
    int FindSlotByIdentity(const std::wstring& identity) override;
    int GetParentSlot(int slot) override;
    void GetGroupTabs(std::vector<GroupTabState>& tabs) override;
    // The log lines written (the view's log takes them in the program).
    const std::vector<std::wstring>& Lines() const { return m_lines; }

private:
    CTabWindowCtrlEx* m_windows;
    CMasterTable* m_table;
    std::vector<std::wstring> m_lines;
};

}  // namespace kx
