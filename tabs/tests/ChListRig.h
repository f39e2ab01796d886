// The channel list's test set-up: the memory graphics with a list surface per window, the view as
// the list sees it (answers from fields, records requests), the tab bars over a table of loggers.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tabs/chlist/ChListEx.h"
#include "tabs/tests/TabRig.h"
#include "uikit/tests/ToolkitFixture.h"

namespace kx::test {

// Coordinates are synthetic: window w takes the columns 1000w to 1000w + 999, and rows tell the
// parts apart. Negative rows are tab buttons, 0 to 19 the tab bar, up to 4999 the window, and 5000
// onwards the view buttons. Tests pick pointer positions by these numbers, so changing one moves
// their drop targets.
class CChListHostRecord : public IChListHost {
public:
    CTabWindowCtrlEx* GetTabWindows() override { return control; }
    CMasterTable* GetMasterTable() override { return table; }
    CDataEx* GetDataHub() override { return hub; }
    ISurface* GetListSurface(int window) override {
        // Null also for a valid window whose surface has not been created yet.
        return window >= 0 && window < 4 ? surfaces[static_cast<size_t>(window)].get() : nullptr;
    }
    bool IsListShown(int window) const override { return window >= 0 && window < 4; }
    RectI GetListArea(int window) const override {
        // The list covers only the left 400 columns and the first 2000 rows, so a pointer at
        // (1500, 3000) is in window 1 but beside its list.
        return RectI{1000 * window, 0, 1000 * window + 400, 2000};
    }
    int64_t GetWindowColour(int) const override { return -1; }
    CButtonEx* GetListButtons(int) override { return nullptr; }
    CButtonEx* GetUnitButtons(int) override { return nullptr; }
    std::wstring GetActiveCursor(int) const override { return cursor; }
    int GetTabRunMode(int window) const override {
        // Tests choose the run mode through the tab's SetWaveKind; without a control or a tab it
        // is 0.
        CTabEx* tab = control ? control->GetTab(window, -1) : nullptr;
        return tab ? tab->GetWaveKind() : 0;
    }
    bool IsViewLocked() const override { return locked; }
    int GetGridCellsPerRow(int) const override { return 4; }
    void RaiseViewRedraw() override { ++viewRedraws; }
    void RaiseListDrawn() override { ++listsDrawn; }
    void RefreshActiveChannelList() override { ++activeListRefreshes; }
    void GetTabScrollState(int window) override { scrollStates.push_back(window); }
    void RebuildScales(int window, bool widen) override { scales.emplace_back(window, widen); }
    void ResetXyLastPoints(int window) override { xyResets.push_back(window); }
    void RefreshControlPanel(int dragging) override { panels.push_back(dragging); }
    void RefreshTabStatus(int window) override { tabStatus.push_back(window); }
    void ShowWindowContent(int window, int runMode) override { contents.emplace_back(window, runMode); }
    void ShowMessageBox(int textId) override { boxes.push_back(textId); }
    bool HitTab(PointI p, int& window, int& tab) const override {
        // The outputs stay untouched for such a point. Above the windows, (1250, -5) gives window
        // 1, tab 2.
        if (p.y >= 0) return false;  // tab buttons lie above the windows (negative rows)
        window = p.x / 1000;
        tab = (p.x % 1000) / 100;
        return window >= 0 && window < 4;
    }
    // Buttons are 100 columns wide: (550, 5000) is button 5, which the drop tests use as the
    // trash.
    int HitViewButton(PointI p) const override { return p.y >= 5000 ? (p.x / 100) : -1; }
    void OnFftChannelSwitchedOn(int window) override { fftSwitchedOn.push_back(window); }
    bool IsInTabBar(int window, PointI p) const override {
        // These rows satisfy IsInWindow as well, so a point in the tab bar answers true to both.
        return p.x >= 1000 * window && p.x < 1000 * window + 1000 && p.y < 20 && p.y >= 0;
    }
    bool IsInWindow(int window, PointI p) const override {
        return p.x >= 1000 * window && p.x < 1000 * window + 1000 && p.y >= 0 && p.y < 5000;
    }
    void CopyByButton(int code, int window, int tab) override { copies.push_back({code, window, tab}); }
    void EditCalcChannel(int window, int channel, int slot, int number) override {
        calcEdits.push_back({window, channel, slot, number});
    }

    // Borrowed pointers: whoever sets up the host fills them in and keeps their objects alive
    // while the list uses it.
    CTabWindowCtrlEx* control = nullptr;
    CMasterTable* table = nullptr;
    CDataEx* hub = nullptr;
    std::array<std::unique_ptr<ISurface>, 4> surfaces;
    std::wstring cursor = L"A";
    bool locked = false;
    // The host only adds to these counters and the vectors below, so they add up over a whole
    // test.
    int viewRedraws = 0, listsDrawn = 0, activeListRefreshes = 0;
    std::vector<int> scrollStates, xyResets, panels, tabStatus, boxes, fftSwitchedOn;
    std::vector<std::pair<int, bool>> scales;
    std::vector<std::pair<int, int>> contents;
    std::vector<std::array<int, 3>> copies;
    std::vector<std::array<int, 4>> calcEdits;
};

// Loggers in a table, four display windows with list surfaces of width x height, and the list.
struct ChListRig {
    explicit ChListRig(int width = 400, int height = 4000)
        : control(&windows.rig.table, &windows.manager, &windows.view) {
        // The view needs the control and the control takes the view's address, so this link is
        // closed only after both exist.
        windows.view.control = &control;
        host.control = &control;
        host.table = &windows.rig.table;
        host.hub = &fx.Hub();
        for (int w = 0; w < 4; ++w) {
            auto& s = host.surfaces[static_cast<size_t>(w)];
            s = fx.Graphics().CreateSurface();
            s->Create(32, &fx.Main(), width, height, L"list" + std::to_wstring(w), Rgb(0, 0, 0));
            control.GetWindow(w)->SetLayoutPosition(w + 6);
        }
        control.SetActiveWindow(0);
        // Built last, when the host's pointers and surfaces are in place.
        list = std::make_unique<CChListEx>(&host);
    }
    // A tab in the window of the types with the channels of the slot (type 7: an empty group).
    CTabEx* AddTab(int window, int type) {
        return control.GetTab(window, control.GetWindow(window)->AddTab(type));
    }

    // Declaration order matters from here on: members are destroyed in reverse, so the list goes
    // first, then the host with its surfaces, the control, the windows, and last the toolkit that
    // created the surfaces.
    ToolkitFixture fx;
    struct Windows {
        TableRig rig;
        CTabViewRecord view;
        CTabDeviceManager manager;
    } windows;
    CTabWindowCtrlEx control;
    CChListHostRecord host;
    std::unique_ptr<CChListEx> list;
};

}  // namespace kx::test
