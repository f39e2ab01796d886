#pragma once
// Seams answering "none", for tests that watch only part of a seam: they derive and override what
// they watch. Never linked into a program.
#include "pages/PageHost.h"

namespace kx {

// A host with no view: every answer is "none".
class CNullPageHost : public IPageHost {
public:
    CSlaveTable* GetSlaveTable(int) override { return nullptr; }
    CSettingParam* GetSettingParamOfSlot(int) override { return nullptr; }
    CSlaveCommand* GetSlaveCommandOfSlot(int) override { return nullptr; }
    int OpenSettingMenu(int) override { return 0; }
    int OpenMainMenuPage(int, int, int) override { return 0; }
    int RereadTabSettings(int, int) override { return 0; }
    int PauseWaveDrawThread() override { return 0; }
    int ResumeWaveDrawThread() override { return 0; }
    void RequestWindowRedraw(int, int) override {}
    void UpdateFftSettings(int, int) override {}
    void AddDebugLog(const std::wstring&) override {}
    bool ApplyLanguageAndRestart(int) override { return false; }
    void* GetWindowHandle() const override { return nullptr; }
    bool PostViewMessage(uint32_t, uintptr_t, intptr_t) override { return false; }
    intptr_t SendViewMessage(uint32_t, uintptr_t, intptr_t) override { return 0; }
    bool GetSettingMenuEntries(std::vector<SettingMenuEntry>&) override { return false; }
    int RunPage(const std::wstring&, int) override { return 0; }
};

}  // namespace kx
