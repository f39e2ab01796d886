#pragma once
// Seams answering "none", for tests that watch only part of a seam: they derive and override what
// they watch. Never linked into a program.
#include "fileheader/HeaderEnvironment.h"

// Answers "none" to every call.
class CNullFileHeaderEnvironment : public IFileHeaderEnvironment {
public:
    bool HasMainView() override { return false; }
    bool FindTabOfSlot(int, stHeaderTab&) override { return false; }
    CSettingParam* GetSlotSettings(int) override { return nullptr; }
    bool HasConnection(int) override { return false; }
    bool GetDualSampling(int, stDualSamplingState&, int&) override { return false; }
    void WriteLog(int, bool, const std::wstring&) override {}
    bool HasMasterTable() override { return false; }
    int FindSlotByIdentity(const std::wstring& identity) override {
        (void)identity;
        return -1;
    }
    int GetParentSlot(int slot) override {
        (void)slot;
        return -1;
    }
    void GetGroupTabs(std::vector<kx::GroupTabState>& tabs) override { (void)tabs; }
};
