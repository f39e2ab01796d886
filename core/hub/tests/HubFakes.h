#pragma once
// Fakes of the hub's neighbours: the main view, the debug monitor and the platform services.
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
        m_messages.push_back({msg, w, l, false});
        return 0;
    }
    bool PostViewMessage(uint32_t msg, uintptr_t w, intptr_t l) override {
        m_messages.push_back({msg, w, l, true});
        return true;
    }
    void RequestWindowRedraw(int kind, int window) override { m_redraws.push_back(kind * 10 + window); }
    void SetRedrawFlag() override { m_redrawFlag = true; }
    int GetPrintColorFlag() const override { return m_printColor; }
    int GetDisplayMode() const override { return m_displayMode; }
    bool HasTabManager() const override { return m_hasTabs; }
    int GetActiveTabWindow() const override { return m_activeWindow; }
    int FindTabDevice(int key) const override {
        for (std::size_t i = 0; i < m_keys.size(); ++i) {
            if (m_keys[i] == key) return static_cast<int>(i);
        }
        return -1;
    }
    stDeviceEntry* GetTabDeviceEntry(int index) override {
        if (index < 0 || index >= static_cast<int>(m_entries.size()) ||
            !m_entries[static_cast<std::size_t>(index)].InUse)
            return nullptr;
        return &m_entries[static_cast<std::size_t>(index)];
    }
    void RememberCurrentLayoutWindow() override { ++m_remembered; }
    void ShowBalloonHelp(int kind, int x, int y) override { m_balloons.push_back({kind, x, y}); }
    bool GetLayoutMetrics(stLayoutMetrics& m) const override {
        m = m_metrics;
        return m_hasLayout;
    }
    bool GetButtonExtent(int, int& w, int& h) const override {
        w = m_buttonW;
        h = m_buttonH;
        return m_hasLayout;
    }
    void RunDebugCommandDialog() override { ++m_debugDialogs; }
    void* GetWindowHandle() const override { return nullptr; }

    std::vector<SentMessage> m_messages;
    std::vector<int> m_redraws;
    bool m_redrawFlag = false;
    int m_printColor = 0;
    int m_displayMode = 0;
    bool m_hasTabs = false;
    int m_activeWindow = 0;
    std::vector<int> m_keys;
    std::vector<stDeviceEntry> m_entries;
    int m_remembered = 0;
    std::vector<std::vector<int>> m_balloons;
    bool m_hasLayout = false;
    stLayoutMetrics m_metrics;
    int m_buttonW = 0, m_buttonH = 0;
    int m_debugDialogs = 0;
};

// Debug monitor that keeps every row it is given.
class FakeMonitor : public IDebugMonitor {
public:
    explicit FakeMonitor(std::vector<std::wstring>& rows) : m_rows(rows) {}
    int SetRowValue(int, const std::wstring& text) override {
        m_rows.push_back(text);
        return 1;
    }
    int GetLevel() const override { return 0; }

private:
    std::vector<std::wstring>& m_rows;
};

class FakePlatform : public IHubPlatform {
public:
    uint32_t GetTickCount() override { return m_ticks; }
    stSystemTime GetLocalTime() override { return m_now; }
    bool IsKeyDown(int vk) override { return (vk == kVkShift && m_shift) || (vk == kVkControl && m_ctrl); }
    int ShowMessage(void*, const std::wstring& text, uint32_t) override {
        m_shown.push_back(text);
        return 1;
    }
    void* LoadCursorHandle(int kind, int id) override {
        return reinterpret_cast<void*>(static_cast<uintptr_t>(kind * 1000 + id + 1));
    }

    uint32_t m_ticks = 0;
    stSystemTime m_now{2024, 3, 0, 4, 5, 6, 7, 8};
    bool m_shift = false, m_ctrl = false;
    std::vector<std::wstring> m_shown;
};

}  // namespace kx::test
