#pragma once
// Fakes of the hub's neighbours: the main view and the platform services.
#include <cstdint>
#include <string>
#include <vector>

#include "core/hub/AppSettings.h"
#include "core/hub/HubInterfaces.h"
#include "core/util/tests/TempFiles.h"

namespace kx::test {

struct SentMessage {
    uint32_t msg;
    uintptr_t wParam;
    intptr_t lParam;
    bool posted;
};

class FakeView : public IHubView {
public:
    intptr_t SendViewMessage(uint32_t msg, uintptr_t w, intptr_t l) override {
        messages.push_back({msg, w, l, false});
        return 0;
    }
    void PostViewMessage(uint32_t msg, uintptr_t w, intptr_t l) override {
        messages.push_back({msg, w, l, true});
    }
    void RequestWindowRedraw(int kind, int window) override { redraws.push_back(kind * 10 + window); }
    void SetRedrawFlag() override { redrawFlag = true; }
    int GetPrintColorFlag() const override { return printColor; }
    int GetDisplayMode() const override { return displayMode; }
    bool HasTabManager() const override { return hasTabs; }
    int GetActiveTabWindow() const override { return activeWindow; }
    int FindTabDevice(int key) const override {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) return static_cast<int>(i);
        }
        return -1;
    }
    stDeviceEntry* GetTabDeviceEntry(int index) override {
        if (index < 0 || index >= static_cast<int>(entries.size()) ||
            !entries[static_cast<std::size_t>(index)].InUse)
            return nullptr;
        return &entries[static_cast<std::size_t>(index)];
    }
    void RememberCurrentLayoutWindow() override { ++remembered; }
    void ShowBalloonHelp(int kind, int x, int y) override { balloons.push_back({kind, x, y}); }
    bool GetLayoutMetrics(stLayoutMetrics& m) const override {
        m = metrics;
        return hasLayout;
    }
    bool GetButtonExtent(int, int& w, int& h) const override {
        w = buttonW;
        h = buttonH;
        return hasLayout;
    }
    void RunDebugCommandDialog() override { ++debugDialogs; }

    std::vector<SentMessage> messages;
    std::vector<int> redraws;
    bool redrawFlag = false;
    int printColor = 0;
    int displayMode = 0;
    bool hasTabs = false;
    int activeWindow = 0;
    std::vector<int> keys;
    std::vector<stDeviceEntry> entries;
    int remembered = 0;
    std::vector<std::vector<int>> balloons;
    bool hasLayout = false;
    stLayoutMetrics metrics;
    int buttonW = 0, buttonH = 0;
    int debugDialogs = 0;
};

class FakePlatform : public IHubPlatform {
public:
    uint32_t GetTickCount() override { return ticks; }
    stSystemTime GetLocalTime() override { return now; }
    bool IsKeyDown(int vk) override { return (vk == kVkShift && shift) || (vk == kVkControl && ctrl); }
    int ShowMessage(void*, const std::wstring& text, uint32_t) override {
        shown.push_back(text);
        return 1;
    }
    void* LoadCursorHandle(int kind, int id) override {
        return reinterpret_cast<void*>(static_cast<uintptr_t>(kind * 1000 + id + 1));
    }

    uint32_t ticks = 0;
    stSystemTime now{2024, 3, 0, 4, 5, 6, 7, 8};
    bool shift = false, ctrl = false;
    std::vector<std::wstring> shown;
};

}  // namespace kx::test
