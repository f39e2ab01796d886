#pragma once
// Seams answering "none", for tests that watch only part of a seam: they derive and override what
// they watch. Never linked into a program.
#include "commands/SlaveServices.h"

// Answers "none" to every call.
class CNullSlaveView : public ISlaveView {
public:
    void PauseWaveDrawThread() override {}
    void ResumeWaveDrawThread() override {}
    void AddDebugLog(const std::wstring&) override {}
    std::unique_ptr<IProgressWindow> ShowProgressBar(const std::wstring&) override { return nullptr; }
    std::unique_ptr<IProgressWindow> ShowWaitMessage(int) override { return nullptr; }
    bool GetTabWords(int, int, uintptr_t&, uintptr_t&) override { return false; }
    bool SlotConnectionKind(int, int&) override { return false; }
    void PumpPendingMessages() override {}
    IProgressReceiver* ProgressReceiver() override { return nullptr; }
    int FindLinkedSlot(int) override { return -1; }
};
