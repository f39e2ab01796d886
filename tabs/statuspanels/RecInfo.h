// The recording information panel of each display window: which of its three sets is current by
// the unit's run mode, the value lines (start, trigger and stop times, data count or elapsed time,
// break counters, the logger's clock), the memory-block strip, and the link, sub-unit and power
// indicators. It owns nothing; the panel window (a skinned window of the view) keeps what it is
// given. User-interface thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/records/TimeRecords.h"

class CMasterTable;
class CSlaveTable;
class CSettingParam;
class CTabWindowCtrlEx;
class CTextEx;
class CWindowEx;

namespace kx {

// Panel set by run mode 0..9.
inline constexpr std::array<int32_t, 10> RecInfoSetTable = {0, 0, 0, 1, 1, 1, 1, 2, 2, 0};
// Value item 0..7 shown (1) per run mode 0..9.
// clang-format off
inline constexpr int32_t RecInfoItemTable[8][10] = {
    {0, 0, 0, 1, 1, 1, 1, 1, 1, 0},  // start time
    {0, 0, 0, 1, 1, 1, 1, 1, 1, 0},  // trigger time
    {0, 0, 0, 0, 0, 0, 0, 1, 1, 0},  // stop time (replay)
    {0, 0, 0, 1, 1, 1, 1, 0, 0, 0},  // data count or elapsed time
    {0, 0, 1, 1, 1, 1, 1, 0, 0, 0},  // break counters (and memory blocks)
    {0, 0, 1, 0, 0, 0, 0, 0, 0, 0},  // retry and reconnect counters, then the logger's clock
    {0, 0, 1, 0, 0, 0, 0, 0, 0, 0},  // time since the logger's clock (and memory blocks)
    {0, 0, 1, 1, 1, 1, 1, 0, 0, 0},  // power
};
// Indicator buttons by panel set (sets 0 and 1): link frame, sub-unit frame, link icon,
// sub-unit icons 1..5, power icon.
inline constexpr int32_t RecInfoButtonTable[2][9] = {
    {5, 6, 7, 8, 9, 10, 11, 12, 13},
    {30, 31, 32, 33, 34, 35, 36, 37, 38},
};
// clang-format on

inline constexpr wchar_t kNoTimeText[] = L"****-**-** **:**:**";
inline constexpr wchar_t kBlankValueLine[] = L"                   ";  // 19 blanks

// Link indicator, sub-unit indicators, power state available.
struct stRecInfoFlags {
    int32_t link = 0;
    int32_t subUnits = 0;
    int32_t power = 0;
};

// What the panel needs of the view.
class IRecInfoHost {
public:
    virtual ~IRecInfoHost() = default;
    virtual CTabWindowCtrlEx* GetTabWindows() = 0;
    virtual CMasterTable* GetMasterTable() = 0;
    // The panel window of a display window; null when it has none.
    virtual CWindowEx* GetPanelWindow(int window) = 0;
    virtual bool IsPanelShown(int window) const = 0;
    // The day word of elapsed times (the view's status line text).
    virtual std::wstring GetDayWord() const = 0;
    // The PC's local time.
    virtual stFileTime GetLocalTime() const = 0;
};

// The power level of a power text: 0 "AC", else 1..4 by its leading integer.
int PowerLevelOf(const std::wstring& power);
// The power text as the panel shows it: "AC" texts as they are, others "%d%%" of the leading integer.
std::wstring PowerTextOf(const std::wstring& power);

}  // namespace kx

class CRecInfo {
public:
    explicit CRecInfo(kx::IRecInfoHost* host) : m_host(host) {}
    virtual ~CRecInfo() = default;

    int Refresh(int window);
    void UpdatePanel(int window);
    std::wstring GetPanelText(int window);
    void ClearBreakCount(int window);
    kx::stRecInfoFlags& GetDeviceFlags(kx::stRecInfoFlags& flags, CSlaveTable& unit);
    int DrawMemoryBlocks(CWindowEx& panel, CTextEx& texts, const CSettingParam& settings, int window,
                         int& line, int kind);
    void ClearBlockArea(CWindowEx& panel, CTextEx& texts, int line);

private:
    CSlaveTable* LocateUnit(int window, CWindowEx*& panel);
    void SetButton(CWindowEx& panel, int button, int state);

    kx::IRecInfoHost* m_host;
};
