// What the header writers ask of later parts of the program: the main view
// and the tab that shows a logger, the connection windows (settings and dual
// sampling state), and the logs. The program installs one implementation;
// without one, every look-up answers "none" and log lines are dropped.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CSettingParam;

namespace kx {
struct GroupTabState;
}  // namespace kx

// One channel record of a tab, as the calculated-channel writer reads it.
struct stHeaderTabChannel {
    int32_t calcIndex = -1;  // index into the logger's calculated-channel list, -1 none
    int32_t slot = -1;       // device slot of the channel's logger
};

// What the header writers read of a tab record.
struct stHeaderTab {
    int32_t kind = 0;             // 7 to 10: tabs of file entries
    int32_t currentChannel = -1;  // index into channels
    std::vector<stHeaderTabChannel> channels;
};

// Snapshot of a connection window's dual-sampling state.
struct stDualSamplingState {
    int32_t active = 0;  // 1 active
    int64_t stopOffsetMs = 0;
    int64_t triggerOffsetMs = 0;
    int32_t unitNumber = -1;
    // Per unit number: stop and trigger offsets in milliseconds.
    std::vector<std::pair<int64_t, int64_t>> unitOffsets;
};

namespace kx {
constexpr int32_t kDualSamplingMaster = 2147483647;
}  // namespace kx

class IFileHeaderEnvironment {
public:
    virtual ~IFileHeaderEnvironment() = default;
    virtual bool HasMainView() = 0;
    // The tab that shows the logger of a slot; false when none does.
    virtual bool FindTabOfSlot(int slot, stHeaderTab& tab) = 0;
    // Settings object of the connection window of a slot; nullptr when none.
    virtual CSettingParam* GetSlotSettings(int slot) = 0;
    // Whether the master table holds a connection object for the slot.
    virtual bool HasConnection(int slot) = 0;
    // Dual-sampling state of the slot's connection window and the window's
    // partner slot (-1 none, kx::kDualSamplingMaster when it is the master);
    // false when the slot has no connection window.
    virtual bool GetDualSampling(int slot, stDualSamplingState& state, int& partnerSlot) = 0;
    // A log line of a header operation: to the link log of the slot's logger,
    // else the view's debug log (settings given), else the debug window.
    virtual void WriteLog(int slot, bool hasSettings, const std::wstring& line) = 0;

    // ---- what the settings file's saved-logger list and group files need
    // Whether a master table answers FindSlotByIdentity; without one every saved logger is listed.
    virtual bool HasMasterTable() = 0;
    // The master-table slot whose logger has this identity text; -1 none.
    virtual int FindSlotByIdentity(const std::wstring& identity) = 0;
    // The chain-head slot of a slot's logger; -1 none.
    virtual int GetParentSlot(int slot) = 0;
    // The group tabs of the display windows in use (window 0..3, tab order).
    virtual void GetGroupTabs(std::vector<kx::GroupTabState>& tabs) = 0;
};

namespace kx {

void SetFileHeaderEnvironment(IFileHeaderEnvironment* environment);
IFileHeaderEnvironment* GetFileHeaderEnvironment();

}  // namespace kx
