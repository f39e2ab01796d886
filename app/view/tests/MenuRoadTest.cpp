// The pop-up menus' road through the running view, natively against a simulated logger in memory:
// a right click opens the root of the area under the pointer, the time-division steppers of a live
// Y-T window step the division through the logger's command queue and stop at the table's ends,
// the child-window entries switch panes, the tab menu copies tabs, the channel list's entries gather
// marked channels in group tabs, the connection screen's entry
// connects a logger, and the comment entry's mark page marks the recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/startup/tests/RecordingRig.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewMenus.h"
#include "app/view/ViewPaneFit.h"
#include "app/view/tests/DisplayRigs.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "menus/AbsContext.h"
#include "menus/ContextController.h"
#include "menus/PopupMenu.h"
#include "pages/MarkPage.h"
#include "pages/PageBase.h"
#include "pages/PageHost.h"
#include "platform/DialogControls.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// A connected LAN logger streaming from memory, its live tab in window 0 of the measurement screen.
struct MenuRoadRig : LiveLoggerRig<5> {
    MenuRoadRig() : LiveLoggerRig(0x0A000060, {"1", "2"}, true) {}
    // Connected, then one frame.
    bool Connect() {
        if (!LiveLoggerRig::Connect()) return false;
        Frame();
        return true;
    }
    // A point of a pane of window 0 (its area in view points): halfway down, x 32nds across (the
    // control panel, 720 points wide, lies over the left part of the lowest panes).
    std::pair<int, int> MiddleOf(int pane, int across = 16) {
        const CWindowEx* area = rig.View().Record(0).panes[static_cast<size_t>(pane)];
        if (area == nullptr) return {-1, -1};
        return {area->GetLocate().x + area->GetWidth() * across / 32,
                area->GetLocate().y + area->GetHeight() / 2};
    }
    // A right click at a view point; the class of the menu it opened ("" none).
    std::string RightClickAt(std::pair<int, int> at) {
        rig.Dispatch(sys::kWmRButtonDown, 0, PointerAt(at.first, at.second));
        rig.Dispatch(sys::kWmRButtonUp, 0, PointerAt(at.first, at.second));
        const AbsContext* root = rig.View().Menus().Run() ? rig.View().Menus().Run()->Root() : nullptr;
        return root ? root->ClassName() : "";
    }
    void CloseMenu() {
        if (rig.View().Menus().Run()) rig.View().Menus().Run()->Close();
    }
    // The entry of the open menu's root of that class, chosen as a click on its row does.
    bool Choose(const std::string& name) {
        const AbsContext* root = rig.View().Menus().Run() ? rig.View().Menus().Run()->Root() : nullptr;
        if (root == nullptr) return false;
        for (const auto& child : root->Children())
            if (name == child->ClassName()) {
                rig.View().OpenPopupMenu(child->GetId(), 0);
                return true;
            }
        return false;
    }
    // The entry at the end of a path of the open menu, each container opened on the way as a click
    // on its row does.
    bool ChoosePath(std::initializer_list<const char*> path) {
        const AbsContext* at = rig.View().Menus().Run() ? rig.View().Menus().Run()->Root() : nullptr;
        for (const char* name : path) {
            if (at == nullptr) return false;
            const AbsContext* next = nullptr;
            for (const auto& child : at->Children())
                if (std::string(name) == child->ClassName()) next = child.get();
            if (next == nullptr) return false;
            rig.View().OpenPopupMenu(next->GetId(), 0);
            at = next;
        }
        return true;
    }
    CTmpFileCtrlEx* Display() {
        return dynamic_cast<CTmpFileCtrlEx*>(rig.View().GetSlaveTable(kSlot)->GetTmpFileCtrl(0));
    }
    int LoggerRow() { return rig.View().GetSlaveTable(kSlot)->GetSettingParam()->GetRecord()->timeDivA; }
};

// Pages over memory controls of their templates; a scripted action per template after the
// page's initialisation.
class CMenuRoadPageRunner : public IPageRunner {
public:
    int RunModal(CDlgCommonMenu& page) override {
        CMemoryDialogControls controls;
        if (page.Template()) AddTemplateControls(controls, *page.Template());
        controls.AddControl(0, ControlKind::Static);
        page.SetControls(&controls);
        if (page.OnInitDialog() && action) action(page, controls);
        if (page.EndResult() == 0) page.OnOK();
        page.OnDestroy();
        page.SetControls(nullptr);
        ++runs;
        return page.EndResult();
    }
    void CreateChild(CDlgCommonMenu&, CDlgCommonMenu&) override {}
    void DestroyChild(CDlgCommonMenu&) override {}
    std::function<void(CDlgCommonMenu&, CMemoryDialogControls&)> action;
    int runs = 0;
};

TEST(MenuRoad, ARightClickOpensTheRootOfTheAreaUnderThePointer) {
    MenuRoadRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    struct Case {
        int pane;
        int across;  // 32nds of the pane's width
        int waveKind;
        const char* root;  // "" no menu
    };
    const Case cases[] = {
        {kPaneSlotYt, 16, kWaveYt, "CCWaveRButtonClick_YT_Fr_Rec"},
        {kPaneSlotChList, 16, kWaveYt, "CMonitorCHlist_Fr_Play_Ng"},
        {kPaneSlotTimeLine, 31, kWaveYt, "CTimeLine_Fr_Rec"},
        {kPaneSlotFft, 16, kWaveFft, "CCWaveRButtonClick_FFT_Fr_Rec"},
        {kPaneSlotXy, 16, kWaveXy, ""},  // the X-Y area has no right-click menu
    };
    for (const Case& c : cases) {
        ASSERT_EQ(view.Ports().MenuHost().ChangeWaveType(c.waveKind, 1, 0, -1), 1);
        r.Frame();
        EXPECT_EQ(r.RightClickAt(r.MiddleOf(c.pane, c.across)), c.root) << "pane " << c.pane;
        // A second right click closes what the first opened.
        if (*c.root != '\0') {
            EXPECT_EQ(r.RightClickAt(r.MiddleOf(c.pane, c.across)), "");
        }
        r.CloseMenu();
    }
    r.rig.Destroy();
}

// The windows' menu buttons as the user clicks them: the tab bar's child-window and tab buttons,
// each pane's own menu button (waveform, cursor, list, status and alarm menus) open the roots the
// layout's window ids and items give them.
TEST(MenuRoad, EveryWindowsMenuButtonOpensItsRoot) {
    MenuRoadRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    IMenuHost& host = view.Ports().MenuHost();
    WindowRecord& record = view.Record(0);
    constexpr int kFrame = -1;  // the frame's tab bar, else a pane slot's own buttons
    struct Case {
        int pane;
        int button;
        int waveKind;
        int childKind;     // a child window the case shows first (-1 none)
        const char* root;  // the class the click opens
    };
    const Case cases[] = {
        {kFrame, 36, kWaveYt, -1, "CChildWindow"},
        {kFrame, 37, kWaveYt, -1, "CControlPanelTab_YT_Fr_Ng"},
        {kPaneSlotYt, 18, kWaveYt, -1, "CCWaveformControl_YT_Fr_Ng"},
        {kPaneSlotChList, 23, kWaveYt, 2, "CMonitor_YT_Fr_Ng"},
        {kPaneSlotChList, 10, kWaveYt, 2, "CMonitorBiglistUnique2"},
        {kPaneSlotRecInfo, 25, kWaveYt, 4, "CStatusYT_XY"},
        {kPaneSlotAlarm, 12, kWaveYt, 5, "CAlarmUnique"},
        {kPaneSlotXy, 18, kWaveXy, -1, "CCWaveformControl_XY_Fr_Ng"},
        {kPaneSlotFft, 18, kWaveFft, -1, "CCWaveformControl_FFT_Fr_Ng"},
        {kPaneSlotFft, 20, kWaveFft, -1, "CWaveCursor_FFT_Fr_Ng"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(host.ChangeWaveType(c.waveKind, 1, 0, -1), 1);
        // The rig's 800 x 600 view has room for the alarm pane only without the channel information.
        if (c.pane == kPaneSlotAlarm) {
            r.tab->paneState[kPaneKindChInfo] = 0;
            view.WindowAutoOnOffSwitch(0);
            view.LayoutWindow(0, 0);
        }
        if (c.childKind >= 0 && host.GetMenuFacts().childShown[c.childKind] == 0) {
            ASSERT_EQ(host.ToggleChildWindowWave(0, c.childKind), 1);
        }
        r.Frame();
        CWindowEx* pane = c.pane == kFrame ? nullptr : record.panes[static_cast<size_t>(c.pane)];
        CButtonEx* set = c.pane == kFrame ? record.tabButtons : pane ? pane->GetSystemButtons() : nullptr;
        ASSERT_NE(set, nullptr) << c.root;
        ASSERT_TRUE(pane == nullptr || pane->GetShowState() == 1) << c.root;
        int x = 0, y = 0;
        ASSERT_TRUE(FindButtonPoint(*view.Hub(), *set, c.button, x, y)) << c.root;
        r.rig.Dispatch(sys::kWmMouseMove, 0, PointerAt(x, y));
        r.rig.Dispatch(sys::kWmLButtonDown, 1, PointerAt(x, y));
        r.rig.Dispatch(sys::kWmLButtonUp, 0, PointerAt(x, y));
        r.rig.Pump();
        r.Frame();
        const AbsContext* root = view.Menus().Run() ? view.Menus().Run()->Root() : nullptr;
        EXPECT_EQ(root ? root->ClassName() : "", std::string(c.root));
        EXPECT_TRUE(root == nullptr || !root->Children().empty()) << c.root;
        r.CloseMenu();
    }
    // The tab bar's button under the pointer is the one the tab's own menu is chosen by.
    ASSERT_EQ(host.ChangeWaveType(kWaveYt, 1, 0, -1), 1);
    r.Frame();
    int x = 0, y = 0;
    ASSERT_TRUE(FindButtonPoint(*view.Hub(), *record.tabButtons, 37, x, y));
    r.rig.Dispatch(sys::kWmMouseMove, 0, PointerAt(x, y));
    EXPECT_EQ(host.GetMenuFacts().focusedButton, 37);
    r.rig.Destroy();
}

// The pages' selector lists the Setting menu of the view's present mode: the module list of the
// Kelmar logger, the X-Y or FFT page by the tab's wave, the trigger entry's dual-sampling label.
TEST(MenuRoad, ThePageSelectorListsTheSettingMenuOfThePresentMode) {
    MenuRoadRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    IMenuHost& host = view.Ports().MenuHost();
    const auto codes = [&] {
        std::vector<IPageHost::SettingMenuEntry> entries;
        std::vector<int> list;
        if (view.Ports().PageHost().GetSettingMenuEntries(entries))
            for (const auto& e : entries) list.push_back(e.code);
        return list;
    };
    struct Case {
        int waveKind;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {kWaveYt, {0, 1, 2, 3, 5, 10, 6, 7, 11, 12, 13}},
        {kWaveXy, {0, 1, 2, 3, 5, 10, 6, 7, 8, 11, 12, 13}},
        {kWaveFft, {0, 1, 2, 3, 5, 6, 7, 9, 11, 12, 13}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(host.ChangeWaveType(c.waveKind, 1, 0, -1), 1);
        EXPECT_EQ(codes(), c.codes) << "wave " << c.waveKind;
    }
    // A replay of the logger's data: no option, spreadsheet, mark, mail or interface page; the
    // X-Y or FFT page still by the wave.
    CSlaveTable& unit = *view.GetSlaveTable(MenuRoadRig::kSlot);
    const int live = unit.GetSlaveRunMode();
    const Case replays[] = {
        {kWaveYt, {0, 1, 2, 3, 5, 13}},
        {kWaveXy, {0, 1, 2, 3, 5, 8, 13}},
        {kWaveFft, {0, 1, 2, 3, 5, 9, 13}},
    };
    for (int mode : {7, 8})
        for (const Case& c : replays) {
            ASSERT_EQ(host.ChangeWaveType(c.waveKind, 1, 0, -1), 1);
            unit.SetSlaveRunMode(mode);
            EXPECT_EQ(codes(), c.codes) << "replay mode " << mode << ", wave " << c.waveKind;
            unit.SetSlaveRunMode(live);
        }
    // A recording in progress has no Setting menu: the selector stays empty.
    unit.SetSlaveRunMode(4);
    EXPECT_TRUE(codes().empty());
    unit.SetSlaveRunMode(live);
    ASSERT_EQ(host.ChangeWaveType(kWaveYt, 1, 0, -1), 1);
    stDeviceSetting& record = *view.GetSlaveTable(MenuRoadRig::kSlot)->GetSettingParam()->GetRecord();
    const int dual = record.dualSampling;
    record.dualSampling = 2;
    std::vector<IPageHost::SettingMenuEntry> entries;
    ASSERT_TRUE(view.Ports().PageHost().GetSettingMenuEntries(entries));
    const auto trigger =
        std::find_if(entries.begin(), entries.end(), [](const auto& e) { return e.code == 3; });
    ASSERT_NE(trigger, entries.end());
    EXPECT_EQ(trigger->textId, 1900);
    record.dualSampling = dual;
    r.rig.Destroy();
}

// The right-click menu of a live Y-T window: each click of "time/div down" asks one row through the
// logger's command queue, the view applies it to the tab, the logger's word and the controller, and
// the steps stop at the table's ends while the menu stays open.
TEST(MenuRoad, TheTimeDivisionSteppersOfALiveYtWindowStepThroughTheTableAndStopAtItsEnds) {
    MenuRoadRig r;
    ASSERT_TRUE(r.Connect());
    ASSERT_EQ(r.RightClickAt(r.MiddleOf(kPaneSlotYt)), "CCWaveRButtonClick_YT_Fr_Rec");
    const int start = r.LoggerRow();
    ASSERT_GT(start, 1);
    ASSERT_LT(start, 36);
    const stTimeBase before = r.Display()->GetDisplayTimeBase();
    // One click: one row toward shorter divisions (a larger row), the menu still open.
    ASSERT_TRUE(r.Choose("CTimeDivDown"));
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame();
            return r.tab->screen0TimeDiv == start + 1;
        },
        60s))
        << "row " << r.tab->screen0TimeDiv;
    EXPECT_EQ(r.LoggerRow(), start + 1);
    const stTimeBase after = r.Display()->GetDisplayTimeBase();
    EXPECT_TRUE(after.step != before.step || after.period != before.period)
        << "the controller kept its time base";
    EXPECT_NE(r.rig.View().Menus().Run()->Root(), nullptr);
    // More clicks than the table has rows end at its last row, and one more changes nothing.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(r.Choose("CTimeDivDown"));
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame();
            return r.tab->screen0TimeDiv == 36 && r.LoggerRow() == 36;
        },
        60s))
        << "row " << r.tab->screen0TimeDiv;
    // "time/div up" back to the first row.
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(r.Choose("CTimeDivUp"));
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame();
            return r.tab->screen0TimeDiv == 1 && r.LoggerRow() == 1;
        },
        60s))
        << "row " << r.tab->screen0TimeDiv;
    // A request out of the table, or for a window without a tab, changes nothing.
    EXPECT_EQ(r.rig.View().ApplyTimeDivToTmpFiles(0, 0, 38, 1, -1, -1), 0);
    EXPECT_EQ(r.rig.View().ApplyTimeDivToTmpFiles(2, 0, 5, 1, -1, -1), 0);
    EXPECT_EQ(r.tab->screen0TimeDiv, 1);
    r.CloseMenu();
    r.rig.Destroy();
}

// The right-click menu's start/stop entry holds the live display, and opened again releases it (its
// label follows the tab's hold flag); the whole-data member is the tab's current channel.
TEST(MenuRoad, TheStartStopEntryOfALiveYtWindowHoldsAndReleasesIt) {
    MenuRoadRig r;
    ASSERT_TRUE(r.Connect());
    IMenuHost& host = r.rig.View().Ports().MenuHost();
    EXPECT_EQ(host.GetWaveFacts(0).selectedMember, r.tab->GetCurrentChannel());
    for (int hold : {1, 0, 1}) {
        ASSERT_EQ(r.RightClickAt(r.MiddleOf(kPaneSlotYt)), "CCWaveRButtonClick_YT_Fr_Rec");
        ASSERT_TRUE(r.Choose("CYTWaveStartStop"));
        EXPECT_EQ(r.tab->hold, hold);
        EXPECT_EQ(host.GetWaveFacts(0).ytHold, hold);
        EXPECT_EQ(r.rig.View().Menus().Run()->Root(), nullptr);  // the entry closes the menu
    }
    r.rig.Destroy();
}

// The cursor entries' calls: cursor A to a quarter of the screen, B to three quarters, both inside
// the records; the move entries leave a live display where the records put it.
TEST(MenuRoad, TheCallEntriesPutCursorsAAndBIntoTheScreen) {
    MenuRoadRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    IMenuHost& host = view.Ports().MenuHost();
    view.PauseWaveDrawThread();
    int64_t sent = 0;
    const auto count = [&] { return r.tab->dataCount[static_cast<size_t>(r.tab->GetCurrentChannel())]; };
    ASSERT_TRUE(WaitFor(
        [&] {
            const CSettingParam& live = *view.GetSlaveTable(MenuRoadRig::kSlot)->GetSettingParam();
            r.logger->Logger()->QueueRecords(StreamRecords(live, sent, 200), 200);
            sent += 200;
            r.Frame();
            return count() > 2000;
        },
        60s));
    int64_t last = -1;
    ASSERT_TRUE(WaitFor(
        [&] {
            const int64_t before = count();
            r.Frame();
            const bool still = count() == before && before == last;
            last = before;
            return still;
        },
        30s));
    // A division at which a screen holds a few hundred records.
    int row = 1;
    for (; row <= 36; ++row) {
        ASSERT_EQ(view.ApplyTimeDivToTmpFiles(0, 0, row, 0, -1, -1), 1);
        const stTimeBase& tb = r.Display()->GetDisplayTimeBase();
        if (tb.mode == 1 && tb.samplesPerDivision >= 10) break;
    }
    ASSERT_LE(row, 36);
    r.Frame();
    ASSERT_EQ(host.CallCursor(1, 0), 1);
    ASSERT_EQ(host.CallCursor(0, 0), 1);
    const int64_t a = r.tab->GetCursorA();
    const int64_t b = r.tab->GetCursorB();
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_LE(b, count());
    EXPECT_EQ(host.CallCursor(1, 2), 0);  // no such axis
    EXPECT_EQ(host.MoveToPosition(3), 0);
    r.rig.Destroy();
}

// The child-window entries switch the tab's panes (not its run mode), and the menus' facts show the
// switches, the stop-drawing word and the module list of the Kelmar logger.
TEST(MenuRoad, TheChildWindowEntriesSwitchPanesAndTheFactsFollowTheView) {
    MenuRoadRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    IMenuHost& host = view.Ports().MenuHost();
    const int kind = r.tab->GetWaveKind();
    const int shown = r.tab->paneState[2];
    EXPECT_EQ(host.GetMenuFacts().childShown[2], shown == 1 ? 1 : 0);
    EXPECT_EQ(host.ToggleChildWindowWave(0, 2), 1);
    EXPECT_EQ(r.tab->paneState[2], shown == 1 ? 0 : 1);
    EXPECT_EQ(r.tab->GetWaveKind(), kind);
    EXPECT_EQ(host.GetMenuFacts().childShown[2], shown == 1 ? 0 : 1);
    EXPECT_EQ(host.ToggleChildWindowWave(0, 7), 0);
    EXPECT_EQ(host.ToggleChildWindowWave(0, 2), 1);
    EXPECT_EQ(r.tab->paneState[2], shown);

    MenuFacts f = host.GetMenuFacts();
    EXPECT_EQ(f.moduleList, 1);
    EXPECT_EQ(f.drawStopped, 0);
    EXPECT_EQ(f.windowMaximised, 0);
    EXPECT_EQ(f.dualSamplingActive, 0);
    host.SetDrawStopAll(1);
    EXPECT_EQ(host.GetMenuFacts().drawStopped, 1);
    host.SetDrawStopAll(0);
    // The logger's caption names its address.
    const SlotFacts slot = host.GetSlotFacts(MenuRoadRig::kSlot);
    EXPECT_EQ(slot.ipAddress, 0x0A000060u);
    EXPECT_EQ(slot.childSlot, MenuRoadRig::kSlot);
    EXPECT_EQ(slot.tabType, r.tab->GetTabType());
    r.rig.Destroy();
}

// The tab menu's entries act on the view's tabs: a copy in the same window and a copy into a new
// window on the right (the view's total tab count follows).
TEST(MenuRoad, TheTabMenuCopiesTabsThroughTheView) {
    MenuRoadRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    const auto run = [](const char* root, const char* entry) {
        std::unique_ptr<AbsContext> menu = CreateContextMenuRoot(2, 37);
        if (menu == nullptr || std::string(menu->ClassName()) != root) return false;
        menu->BuildChildren();
        for (const auto& child : menu->Children())
            if (std::string(child->ClassName()) == entry) {
                child->Reset();
                child->Execute();
                return true;
            }
        return false;
    };
    const int before = view.GetTabCount(0);
    EXPECT_EQ(r.rig.Dispatch(WM_APP_TAB_COUNT), before);  // the four windows' tabs together
    ASSERT_TRUE(run("CControlPanelTab_YT_Fr_Ng", "CMainCopy"));
    EXPECT_EQ(view.GetTabCount(0), before + 1);
    EXPECT_EQ(r.rig.Dispatch(WM_APP_TAB_COUNT), before + 1);
    // The copy is a group tab of the logger's channels, selected in window 0.
    CTabEx* copy = view.GetTab(0, -1);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(IsGroupTabType(copy->GetTabType()));
    // Back on the logger's own tab: a copy to the right makes the right window.
    view.GetTabWindows()->GetWindow(0)->SelectTab(
        view.GetTabWindows()->FindTabOfDevice(MenuRoadRig::kSlot, 0));
    ASSERT_TRUE(run("CControlPanelTab_YT_Fr_Ng", "CRLCopy"));
    int right = -1;
    for (int w = 1; w < 4; ++w)
        if (view.GetTabCount(w) > 0) right = w;
    ASSERT_GE(right, 1);
    EXPECT_EQ(view.GetWindowPlacement(0), 2);
    EXPECT_EQ(view.GetWindowPlacement(right), 3);
    EXPECT_EQ(r.rig.Dispatch(WM_APP_TAB_COUNT), before + 2);
    r.rig.Destroy();
}

// The channel list's "new tab" entries: the marked channels of the logger's tab gather in a new
// group tab of the same window, or of the right or lower neighbour window, which is made for it; at
// the tab limit nothing is made, and no window is split off for nothing. The entries act on the
// display window that owns the layout window the menu opened over.
TEST(MenuRoad, TheChannelListsNewTabEntriesGatherTheMarkedChannelsInAGroupTab) {
    MenuRoadRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    ASSERT_GE(r.tab->GetChannelCount(), 3);
    const auto mark = [&](std::initializer_list<int> channels) {
        r.tab->MarkAllChannels(0);
        for (int c : channels) r.tab->GetChannel(c)->marked = 1;
    };
    const auto select = [&] {
        view.GetTabWindows()->SetActiveWindow(0);
        view.GetTabWindows()->GetWindow(0)->SelectTab(
            view.GetTabWindows()->FindTabOfDevice(MenuRoadRig::kSlot, 0));
        r.Frame();
    };
    const auto choose = [&](const char* entry) {
        select();
        const std::string root = r.RightClickAt(r.MiddleOf(kPaneSlotChList));
        if (root != "CMonitorCHlist_Fr_Play_Ng") {
            ADD_FAILURE() << "the right click opened " << root;
            return false;
        }
        const bool chosen = r.ChoosePath({"CCreateTabR", entry});
        r.CloseMenu();
        r.Frame();
        return chosen;
    };
    const int before = view.GetTabCount(0);
    mark({0, 2});
    ASSERT_TRUE(choose("CChMainCopy"));
    ASSERT_EQ(view.GetTabCount(0), before + 1);
    CTabEx* group = view.GetTab(0, -1);
    ASSERT_NE(group, nullptr);
    ASSERT_NE(group, r.tab);
    EXPECT_EQ(group->GetTabType(), kTabTypeLiveGroup);
    ASSERT_EQ(group->GetChannelCount(), 2);
    EXPECT_EQ(group->GetChannel(0)->channelNumber, r.tab->GetChannel(0)->channelNumber);
    EXPECT_EQ(group->GetChannel(1)->channelNumber, r.tab->GetChannel(2)->channelNumber);
    EXPECT_EQ(group->GetChannel(0)->deviceSlot, MenuRoadRig::kSlot);
    EXPECT_EQ(group->GetWaveKind(), r.tab->GetWaveKind());
    // At the tab limit the entry makes nothing (text 1145), and splits no window off.
    const int total = r.rig.Dispatch(WM_APP_TAB_COUNT);
    const int maxTab = view.MaxTab();
    ViewTestAccess::MaxTab(view) = total + 4;  // four places kept for moves: none left
    int shown = 0;
    for (int w = 0; w < 4; ++w) shown += view.GetTabWindows()->GetWindow(w)->IsShown() != 0 ? 1 : 0;
    ASSERT_TRUE(choose("CChMainCopy"));
    EXPECT_EQ(r.rig.Dispatch(WM_APP_TAB_COUNT), total);
    EXPECT_EQ(view.ChRLCopy(0), -1);
    int after = 0;
    for (int w = 0; w < 4; ++w) after += view.GetTabWindows()->GetWindow(w)->IsShown() != 0 ? 1 : 0;
    EXPECT_EQ(after, shown);
    ViewTestAccess::MaxTab(view) = maxTab;
    // Below window 0: window 0 becomes the upper half, the new window the lower one with the group.
    const auto windowsWithTabs = [&] {
        std::vector<int> windows;
        for (int w = 1; w < 4; ++w)
            if (view.GetTabCount(w) > 0) windows.push_back(w);
        return windows;
    };
    mark({1});
    ASSERT_TRUE(choose("CChULCopy"));
    ASSERT_EQ(windowsWithTabs().size(), 1u);
    const int lower = windowsWithTabs()[0];
    EXPECT_EQ(view.GetWindowPlacement(0), 4);
    EXPECT_EQ(view.GetWindowPlacement(lower), 5);
    ASSERT_NE(view.GetTab(lower, -1), nullptr);
    ASSERT_EQ(view.GetTab(lower, -1)->GetChannelCount(), 1);
    EXPECT_EQ(view.GetTab(lower, -1)->GetChannel(0)->channelNumber, r.tab->GetChannel(1)->channelNumber);
    // To the right of window 0: a third window with its own group.
    mark({0, 1});
    ASSERT_TRUE(choose("CChRLCopy"));
    ASSERT_EQ(windowsWithTabs().size(), 2u);
    const int right = windowsWithTabs()[0] == lower ? windowsWithTabs()[1] : windowsWithTabs()[0];
    ASSERT_NE(view.GetTab(right, -1), nullptr);
    EXPECT_EQ(view.GetTab(right, -1)->GetChannelCount(), 2);
    // Marked channels dropped on the view's copy button 4 (drop code 9): a group tab of them in the
    // active window, as the entry makes.
    select();
    mark({2});
    const int tabs = view.GetTabCount(0);
    view.ListParts().CopyByButton(9, 0, view.GetSelectedTabIndex(0));
    ASSERT_EQ(view.GetTabCount(0), tabs + 1);
    EXPECT_EQ(view.GetTab(0, -1)->GetChannelCount(), 1);
    // The window a menu acts on is the display window that owns the layout window it opened over.
    IMenuHost& host = view.Ports().MenuHost();
    int checked = 0;
    for (int slot = 0; slot < kWindowTableSlots; ++slot) {
        const CWindowEx* over = view.WindowTable()->GetWindow(slot);
        if (over == nullptr) continue;
        int owner = -1;
        for (int w : {0, lower, right}) {
            const WindowRecord& record = view.Record(w);
            if (record.mainWindow == over || record.panes[kPaneSlotYt] == over ||
                record.panes[kPaneSlotChList] == over)
                owner = w;
        }
        if (owner < 0) continue;
        EXPECT_EQ(host.PrepareTargetWindow(slot, 2), owner) << "slot " << slot;
        ++checked;
    }
    EXPECT_GE(checked, 9);
    EXPECT_EQ(host.PrepareTargetWindow(-1, 2), -1);
    EXPECT_EQ(host.PrepareTargetWindow(kWindowTableSlots, 2), -1);
    EXPECT_EQ(host.PrepareTargetWindow(0, 3), -1);
    r.rig.Destroy();
}

// Channel drops as the aging script asks for them (a drag released on a target): the marked
// channels of the logger's tab become a group tab on copy button 4 (9) or in the right neighbour
// (11), join the current tab of the display window dropped on (window + 5), and the trash (10)
// takes the marked channels out of their tab.
TEST(MenuRoad, ChannelDropsByTargetCopyJoinAndDeleteTheMarkedChannels) {
    MenuRoadRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    ASSERT_GE(r.tab->GetChannelCount(), 3);
    const int logger = view.GetTabWindows()->FindTabOfDevice(MenuRoadRig::kSlot, 0);
    ASSERT_GE(logger, 0);
    const auto mark = [&](CTabEx* tab, std::initializer_list<int> channels) {
        tab->MarkAllChannels(0);
        for (int c : channels) tab->GetChannel(c)->marked = 1;
    };
    const auto select = [&] {
        view.GetTabWindows()->SetActiveWindow(0);
        view.GetTabWindows()->GetWindow(0)->SelectTab(logger);
        r.Frame();
    };
    const auto number = [](CTabEx* tab, int i) { return tab->GetChannel(i)->channelNumber; };

    select();
    const int before = view.GetTabCount(0);
    mark(r.tab, {0, 2});
    EXPECT_EQ(view.DropMarkedChannels(kDropCopyMain, 0, logger), 1);
    ASSERT_EQ(view.GetTabCount(0), before + 1);
    CTabEx* group = view.GetTab(0, -1);
    ASSERT_NE(group, r.tab);
    ASSERT_EQ(group->GetChannelCount(), 2);
    EXPECT_EQ(number(group, 1), number(r.tab, 2));

    select();
    mark(r.tab, {1});
    EXPECT_EQ(view.DropMarkedChannels(kDropCopyRl, 0, logger), 1);
    int right = -1;
    for (int w = 1; w < 4; ++w)
        if (view.GetTabCount(w) > 0) right = w;
    ASSERT_GT(right, 0);
    CTabEx* neighbour = view.GetTab(right, -1);
    ASSERT_NE(neighbour, nullptr);
    ASSERT_EQ(neighbour->GetChannelCount(), 1);

    // Dropped on the right window: its current tab takes the marked channel after its own.
    select();
    mark(r.tab, {0});
    EXPECT_EQ(view.DropMarkedChannels(right + 5, 0, logger), 1);
    ASSERT_EQ(view.GetTab(right, -1), neighbour);
    ASSERT_EQ(neighbour->GetChannelCount(), 2);
    EXPECT_EQ(number(neighbour, 0), number(r.tab, 1));
    EXPECT_EQ(number(neighbour, 1), number(r.tab, 0));
    EXPECT_EQ(r.tab->GetChannelCount(), view.GetTab(0, logger)->GetChannelCount());

    // The trash: the group's marked channel leaves it.
    const int groupIndex = view.GetTabCount(0) - 1;
    ASSERT_EQ(view.GetTab(0, groupIndex), group);
    mark(group, {0});
    const int kept = number(group, 1);
    EXPECT_EQ(view.DropMarkedChannels(kDropTrash, 0, groupIndex), 1);
    ASSERT_EQ(group->GetChannelCount(), 1);
    EXPECT_EQ(number(group, 0), kept);
    // No such tab: nothing.
    EXPECT_EQ(view.DropMarkedChannels(kDropCopyMain, 0, 40), 0);
    r.rig.Destroy();
}

// The connection screen's logger entry "connect" connects a found logger as a click on its button
// does; "cut" needs the button's child set (slots outside the table reach nothing).
TEST(MenuRoad, TheConnectionScreensConnectEntryConnectsAFoundLogger) {
    MenuRoadRig r;
    CTessaviewView& view = r.rig.View();
    IMenuHost& host = view.Ports().MenuHost();
    ASSERT_NE(r.rig.Dispatch(WM_APP_REGISTER_SLOT, MenuRoadRig::kSlot, 0), -1);
    host.ClickLoggerIcon(MenuRoadRig::kSlot);
    ASSERT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            return view.GetMasterTable()->GetSlotStatus(MenuRoadRig::kSlot) == kStReady;
        },
        60s));
    EXPECT_NE(view.FindTabOfSlot(MenuRoadRig::kSlot), nullptr);
    EXPECT_EQ(host.CutLogger(-1), 0);
    EXPECT_EQ(host.CutLogger(99), 0);
    r.rig.Destroy();
}

// The comment entry's mark page of the selected logger: its Set button puts the text into the
// running recording (the logger gets the text and the mark).
TEST(MenuRoad, TheCommentEntrysMarkPageMarksTheSelectedLogger) {
    MenuRoadRig r;
    ASSERT_TRUE(r.Connect());
    CMenuRoadPageRunner runner;
    IPageRunner* previous = GetPageRunner();
    SetPageRunner(&runner);
    runner.action = [](CDlgCommonMenu& page, CMemoryDialogControls& controls) {
        auto& mark = dynamic_cast<CDlgMarkMenu&>(page);
        EXPECT_EQ(mark.m_nMode, 0);
        mark.OnSetMark(0);
        (void)controls;
    };
    const size_t from = r.logger->Script().Received().size();
    EXPECT_EQ(r.rig.View().Ports().MenuHost().OpenMarkPage(), kPageIdOk);
    EXPECT_EQ(runner.runs, 1);
    EXPECT_TRUE(WaitFor(
        [&] {
            const std::vector<std::string> lines = r.logger->Script().Received();
            for (size_t i = from; i < lines.size(); ++i)
                if (lines[i].rfind(":MARK", 0) == 0) return true;
            return false;
        },
        30s));
    SetPageRunner(previous);
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
