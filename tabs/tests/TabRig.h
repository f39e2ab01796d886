// The view as the tab bars, the tabs and the channel list see it, answering from fields a test sets
// and recording what it is asked; and a table of loggers with simulated loggers in memory.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "connections/tests/ConnectionRig.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"

namespace kx::test {

class CTabViewRecord : public ITabWindowHost, public ITabHost {
public:
    // ITabWindowHost
    ITabHost* GetTabHost() override { return this; }
    int GetMaxTab() const override { return maxTab; }
    bool IsTabMoveFlagSet() const override { return moveFlag; }
    bool HasOpenSettingsPage() const override { return openPage; }
    void ShowMessageBox(int textId) override { boxes.push_back(textId); }
    void RequestScaleRedraw(int) override { ++scaleRedraws; }
    void RequestWindowRedraw(int) override { ++windowRedraws; }
    void SetDisplayMode() override { ++layouts; }
    void RaiseTabBarRedraw(int) override { ++tabBarRedraws; }
    void OnTabSelected(int window, CTabEx& tab, bool) override {
        selected.emplace_back(window, tab.tabIndex);
    }
    bool GetWindowArea(int window, RectI& area) const override {
        if (window != 0) return false;
        area = {10, 20, 410, 320};
        return true;
    }
    bool IsWindowSetUp(int window) const override { return window >= 0 && window < 4 && setUp[window]; }
    void CloseWindowDrawers(int window) override { closedDrawers.push_back(window); }
    void UpdateTabStatus(int window) override { statusWindows.push_back(window); }
    void DeleteTabEntry(int window, int tab) override {
        deleted.emplace_back(window, tab);
        if (control) control->RemoveTab(window, tab);
    }
    std::vector<int> TakeMemberSlots(int block) override {
        freedBlocks.push_back(block);
        auto found = memberBlocks.find(block);
        return found == memberBlocks.end() ? std::vector<int>{} : found->second;
    }
    void RaiseViewRedraw() override { ++viewRedraws; }

    // ITabHost
    int GetActiveWindowIndex() const override { return control ? control->GetActiveWindow() : active; }
    int GetWindowRunMode(int window) const override {
        return window >= 0 && window < 4 ? runMode[window] : kWaveYt;
    }
    int GetDrawingHeight(int) const override { return 1000; }
    bool AllowsOddXySelection(int) const override { return oddXy; }
    void PostCurrentChannel(int window, int channel) override { currentPosts.emplace_back(window, channel); }
    void OnCurrentChannelChanged(int, CTabEx&, int) override {}
    void RefreshChannelList(int window) override { listRefreshes.push_back(window); }
    void PropagateChannelSpan(CTabEx& tab, int channel) override {
        if (control) control->PropagateChannelSpan(tab.windowIndex, tab.tabIndex, channel);
    }
    void UpdateTabStatus() override { ++activeStatus; }
    int GetDrawingWidth(int) const override { return 400; }
    int64_t PixelsToSamples(int, int64_t pixels) const override { return pixels; }
    void ScrollWindowTo(int window, int64_t start) override { scrolls.emplace_back(window, start); }

    CTabWindowCtrlEx* control = nullptr;
    int maxTab = 34;
    bool moveFlag = false;
    bool openPage = false;
    int active = 0;
    int runMode[4] = {kWaveYt, kWaveYt, kWaveYt, kWaveYt};
    bool oddXy = false;
    bool setUp[4] = {true, true, true, true};
    std::map<int, std::vector<int>> memberBlocks;
    std::vector<int> boxes, closedDrawers, statusWindows, freedBlocks, listRefreshes;
    std::vector<std::pair<int, int>> selected, deleted, currentPosts;
    std::vector<std::pair<int, int64_t>> scrolls;
    int scaleRedraws = 0, windowRedraws = 0, layouts = 0, tabBarRedraws = 0, viewRedraws = 0,
        activeStatus = 0;
};

// Simulated loggers in slots of a table, the tab manager and the tab bars over a recording view.
struct TabWindowsRig {
    TabWindowsRig() : control(&rig.table, &manager, &view) { view.control = &control; }
    // A LAN logger of the model in the slot (address 127.0.0.<65 + slot>); its window or null.
    CSlaveTable* OpenLogger(int slot, int model = kModelKelmar) {
        const uint32_t address = 0x7F000041u + static_cast<uint32_t>(slot);
        rig.bus.AddTcp(address);
        return OpenLanSlot(rig, slot, address, model);
    }
    // A tab of the type in the window with the channels of the slot's unit; null when refused.
    CTabEx* AddUnitTab(int window, int slot, int type = 0) {
        const int index = control.GetWindow(window)->AddTab(type);
        CTabEx* tab = control.GetTab(window, index);
        if (tab && slot >= 0) tab->RebuildChannels(slot, 1);
        return tab;
    }

    TableRig rig;
    CTabViewRecord view;
    CTabDeviceManager manager;
    CTabWindowCtrlEx control;
};

}  // namespace kx::test
