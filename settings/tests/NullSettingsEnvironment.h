#pragma once
// Seams answering "none", for tests that watch only part of a seam: they derive and override what
// they watch. Never linked into a program.
#include "settings/SettingsEnvironment.h"

// Answers "none" to every call.
class CNullSettingsEnvironment : public ISettingsEnvironment {
public:
    CSettingParam* GetSlotSettings(int) override { return nullptr; }
    bool GetComPort(int, int&) override { return false; }
    bool GetMainVersionText(int, std::wstring&) override { return false; }
    bool GetDualOffsets(int, stDualOffsets&) override { return false; }
    bool GetTempFileColumns(int, std::vector<stDataColumn>&) override { return false; }
    int GetCsvSeparator() override { return 2; }
    std::wstring GetDataFolder() override { return std::wstring(); }
    std::wstring GetRootFolder() override { return std::wstring(); }
    void AddDebugLog(const std::wstring&) override {}
    int32_t GetActiveCalcChannelValue() override { return 0; }
};
