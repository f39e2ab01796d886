// What the settings model asks of later parts of the program: the connection
// windows of other loggers (their settings, COM port, firmware text, dual
// sampling offsets and temporary-file columns), the application's settings
// and the debug-log window. The program installs one implementation; tests
// use fakes. Without one every look-up answers "none".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/DataColumn.h"

class CSettingParam;

// Start and stop offsets of a connection window's dual-sampling state or its
// current block, in milliseconds.
struct stDualOffsets {
    int64_t startMs = 0;
    int64_t stopMs = 0;
};

class ISettingsEnvironment {
public:
    virtual ~ISettingsEnvironment() = default;
    // The settings object of the logger in a slot (0..49); nullptr when none.
    virtual CSettingParam* GetSlotSettings(int slot) = 0;
    // COM port number of the logger's connection window; false when no window.
    virtual bool GetComPort(int slot, int& port) = 0;
    // Main firmware text as the connection window knows it; false when none.
    virtual bool GetMainVersionText(int slot, std::wstring& text) = 0;
    // Dual-sampling offsets that apply to the logger's start and stop times;
    // false when none apply.
    virtual bool GetDualOffsets(int slot, stDualOffsets& out) = 0;
    // Column list of the logger's main temporary recording file; false when
    // there is none.
    virtual bool GetTempFileColumns(int slot, std::vector<stDataColumn>& out) = 0;
    // Application settings copied into new records.
    virtual int GetCsvSeparator() = 0;
    virtual std::wstring GetDataFolder() = 0;
    virtual std::wstring GetRootFolder() = 0;
    // A line for the debug-log window, when one is open.
    virtual void AddDebugLog(const std::wstring& line) = 0;
    // First value of the calculated channel shown in the active tab window;
    // 0 when there is none.
    virtual int32_t GetActiveCalcChannelValue() = 0;
};

// Installs the program's implementation (nullptr removes it).
namespace kx {
void SetSettingsEnvironment(ISettingsEnvironment* env);
ISettingsEnvironment* GetSettingsEnvironment();
}  // namespace kx

// The value of the active tab window's calculated channel (0 without one).
int32_t GetActiveCalcChannelValue();
