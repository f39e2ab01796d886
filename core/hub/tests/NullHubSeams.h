#pragma once
// Seams answering "none", for tests that watch only part of a seam: they derive and override what
// they watch. Never linked into a program.
#include "core/hub/HubInterfaces.h"
#include "core/hub/ViewStateHost.h"

namespace kx {

// Answers "none" to every call.
class CNullViewStateHost : public IViewStateHost {
public:
    bool GetLayoutButtonPos(int, stIntPoint&) const override { return false; }
    void SetLayoutButtonPos(int, const stIntPoint&) override {}
    void ResetTrashButton() override {}
    bool GetDeviceButtonPos(int, stIntPoint&) const override { return false; }
    void SaveWindowRect() override {}
    void RestoreWindowRect(const stIntRect&) override {}
    bool GetMainWindowRect(stIntRect&) const override { return false; }
    int GetAutoConnectFlag() const override { return 0; }
    int GetWindowLayoutKind() const override { return 0; }
    bool IsReviewFileChanging() const override { return false; }
    bool HasWindowOrTab(int) const override { return false; }
    bool IsDeviceShownInTab(int) const override { return false; }
    bool GetSlotEntryState(int, stSlotEntryState&) const override { return false; }
    bool GetSlotRecordingState(int, stSlotRecordingState&) const override { return false; }
    void CloseDuplicateSlot(int) override {}
};

// Answers "none" to every call.
class CNullHubView : public IHubView {
public:
    intptr_t SendViewMessage(uint32_t, uintptr_t, intptr_t) override { return 0; }
    bool PostViewMessage(uint32_t, uintptr_t, intptr_t) override { return false; }
    void RequestWindowRedraw(int, int) override {}
    void SetRedrawFlag() override {}
    int GetPrintColorFlag() const override { return 0; }
    int GetDisplayMode() const override { return 0; }
    bool HasTabManager() const override { return false; }
    int GetActiveTabWindow() const override { return 0; }
    int FindTabDevice(int) const override { return -1; }
    stDeviceEntry* GetTabDeviceEntry(int) override { return nullptr; }
    void RememberCurrentLayoutWindow() override {}
    void ShowBalloonHelp(int, int, int) override {}
    bool GetLayoutMetrics(stLayoutMetrics&) const override { return false; }
    bool GetButtonExtent(int, int& width, int& height) const override {
        width = height = 0;
        return false;
    }
    void RunDebugCommandDialog() override {}
    void* GetWindowHandle() const override { return nullptr; }
};

}  // namespace kx
