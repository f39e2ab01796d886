// What the layers below ask of the view through its real ports: the connection screen's places the
// settings keep (the PC and trash icons and each logger's button, a start's centred default), what
// a saved entry takes from its connected logger, the tabs of a slot, the active tab as the help
// texts read it, and the pop-up menu and settings page state the connection windows' workers ask for.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "app/view/ViewLoggerRules.h"
#include "app/view/ViewMenus.h"
#include "app/view/ports/ViewPorts.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "menus/AbsContext.h"
#include "menus/ContextController.h"
#include "menus/PopupMenu.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

PointI Place(CTessaviewView& view, int button) {
    return view.ConnectButtons()->GetButtonXY(button);
}

TEST(ViewStatePorts, TheIconsStartCentredAndTheirMovedPlacesAndALoggersAreSavedAndPutBack) {
    IniSettings first;
    first.write = false;
    CViewRig rig(first);
    rig.Start();
    CTessaviewView& view = rig.View();
    CDataEx& hub = *view.Hub();
    rig.bus.AddTcp(0x0A000131);
    PlaceSearchFound(*view.GetMasterTable(), 3, 0x0A000131);
    ASSERT_NE(rig.Dispatch(WM_APP_REGISTER_SLOT, 3, 0), -1);
    rig.Pump();
    // A first start: the PC icon in the middle of the connection window, the trash at its bottom right.
    const CWindowEx& window = *ViewTestAccess::WindowConnect(view);
    const SizeI pc = view.ConnectButtons()->GetButtonExtent(view::kHubButton);
    const SizeI trash = view.ConnectButtons()->GetButtonExtent(view::kTrashButton);
    const int w = window.GetWidth(), h = window.GetHeight();
    const int l = window.GetLeftMargin(), t = window.GetTopMargin();
    const int rm = window.GetRightMargin(), bm = window.GetBottomMargin();
    ASSERT_GT(w, 0);
    EXPECT_EQ(Place(view, view::kHubButton), (PointI{(w - pc.cx - l - rm) / 2, (h - pc.cy - t - bm) / 2}));
    EXPECT_EQ(Place(view, view::kTrashButton), (PointI{w - rm - l - trash.cx, h - bm - t - trash.cy - 16}));

    // The user moved both icons and the logger's button: a save keeps the three places.
    view.ConnectButtons()->SetButtonXY(view::kHubButton, 120, 90);
    view.ConnectButtons()->SetButtonXY(view::kTrashButton, 200, 150);
    view.ConnectButtons()->SetButtonXY(3, 60, 70);
    ASSERT_EQ(hub.SaveSettingsFiles(L"", -1), 1);
    const AppSettingsRecord& saved = *hub.GetIniFile();
    EXPECT_EQ(saved.PCIcon, (stIntPoint{120, 90}));
    EXPECT_EQ(saved.TrashIcon, (stIntPoint{200, 150}));
    EXPECT_EQ(saved.Device[0].KeyCode, view.GetTabDeviceManager()->GetDeviceEntry(0).KeyCode);
    EXPECT_EQ(std::make_pair(saved.Device[0].IconX, saved.Device[0].IconY), std::make_pair(60, 70));

    // A later start's load puts the icons where the settings say (kept inside the window).
    hub.GetIniFile()->PCIcon = {40, 30};
    hub.GetIniFile()->TrashIcon = {5000, 5000};
    hub.RestoreViewLayout();
    EXPECT_EQ(Place(view, view::kHubButton), (PointI{40, 30}));
    EXPECT_EQ(Place(view, view::kTrashButton), (PointI{w - trash.cx - l - rm, h - trash.cy - t - bm}));
}

TEST(ViewStatePorts, ASavedEntryTakesItsConnectedLoggersPcRecordingAndTimeSettings) {
    LiveLoggerRig<4> r(0x0A000132, {"1"}, false);
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    stDeviceSetting& live = *view.GetSlaveTable(4)->GetSettingParam()->GetRecord();
    live.pcAutoRecord = 1;
    live.pcAutoCopy = 2;
    live.pcAutoWord = 3;
    live.pcAutoName = 2;
    live.pcSaveFolder = L"D:\\Kept";
    live.excel.Sampling = 12;
    live.timeDivA = 14;
    live.timeDivB = 17;
    r.tab->SetStoredValue(2, 0);
    ASSERT_EQ(view.Hub()->SaveSettingsFiles(L"", -1), 1);
    const stDeviceEntry& e = view.Hub()->GetIniFile()->Device[0];
    ASSERT_EQ(e.Slave, 4);
    EXPECT_EQ(e.PCCaptEnable, 1);
    EXPECT_EQ(e.PCTransAfterRec, 2);
    EXPECT_EQ(e.FileFormat, 3);
    EXPECT_EQ(e.NameType, 2);
    EXPECT_EQ(e.FilePath, L"D:\\Kept");
    EXPECT_EQ(e.Excel.Sampling, 12);
    EXPECT_EQ(e.TimeDiv, 14);
    EXPECT_EQ(e.TimeDivLine, 17);
    EXPECT_EQ(e.IF, kIfLanSearch);
    EXPECT_EQ(e.MultiWindow, view.GetTabWindows()->LocateDevice(4).first + 1);
    EXPECT_EQ(e.DisplayInts[2], 0);
    // The tab manager's copy follows (the next connection reads it).
    EXPECT_EQ(view.GetTabDeviceManager()->GetDeviceEntry(0).FilePath, L"D:\\Kept");
    view.GetSlaveTable(4)->StopFreerunThread();
    r.rig.Destroy();
}

TEST(ViewStatePorts, TheTabsOfASlotAreCountedAndDeletedWithTheLoggerLeftConnected) {
    LiveLoggerRig<5> r(0x0A000133, {"1"}, false);
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    IConnectionView& port = view.Ports().ConnectionView();
    EXPECT_EQ(port.CountTabsOfSlot(5), 1);
    EXPECT_EQ(port.CountTabsOfSlot(6), 0);
    const kx::TabPlace place = view.GetTabWindows()->LocateDevice(5);
    ASSERT_EQ(view.CopyTab(place.first, place.second, 1, -1, 1), 1);
    EXPECT_EQ(port.CountTabsOfSlot(5), 2);
    // After a RAM save's conversion the logger's tabs go; the logger stays.
    port.DeleteTabOfSlot(5);
    r.rig.Pump();
    EXPECT_EQ(port.CountTabsOfSlot(5), 0);
    EXPECT_EQ(view.FindTabOfSlot(5), nullptr);
    EXPECT_NE(view.GetSlaveTable(5), nullptr);
    EXPECT_EQ(view.GetMasterTable()->GetSlotStatus(5), kStReady);
    view.GetSlaveTable(5)->StopFreerunThread();
    r.rig.Destroy();
}

TEST(ViewStatePorts, ALoggersThreadCountsItsTabsOnlyBetweenTheBarsChanges) {
    LiveLoggerRig<5> r(0x0A000133, {"1"}, false);
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    IConnectionView& port = view.Ports().ConnectionView();
    // Another walk holds the bar of the logger's tab: the count waits for it.
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        view.GetTabWindows()->CountTabsWhere([&](const CTabEx&) {
            held = true;
            while (!release) std::this_thread::sleep_for(1ms);
            return false;
        });
    });
    ASSERT_TRUE(WaitFor([&] { return held.load(); }, 10s));
    // The dispatcher's look-ups of the tab on the logger's command thread wait too.
    IDispatchHost* dispatch = GetDispatchHost();
    ASSERT_NE(dispatch, nullptr);
    const int window = view.GetTabWindows()->LocateDevice(5).first;
    std::atomic<int> counted{-1};
    std::atomic<int> found{-1};
    std::atomic<int> entries{-1};
    std::thread counter([&] { counted = port.CountTabsOfSlot(5); });
    std::thread finder([&] {
        int slot = -1;
        found = dispatch->FindTab(window, -1, slot) ? slot : -2;
    });
    std::thread entry([&] {
        int column = -1;
        entries = dispatch->TabChannelEntry(window, 0, column) ? column : -2;
    });
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(counted.load(), -1);
    EXPECT_EQ(found.load(), -1);
    EXPECT_EQ(entries.load(), -1);
    release = true;
    holder.join();
    counter.join();
    finder.join();
    entry.join();
    EXPECT_EQ(counted.load(), 1);
    EXPECT_EQ(found.load(), 5);
    EXPECT_GE(entries.load(), 0);
    view.GetSlaveTable(5)->StopFreerunThread();
    r.rig.Destroy();
}

TEST(ViewStatePorts, TheTabsPanesAreSavedWithItsEntryAndComeBackWhenItIsRestored) {
    LiveLoggerRig<5> r(0x0A000133, {"1"}, false);
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    CTabEx* tab = view.FindTabOfSlot(5);
    ASSERT_NE(tab, nullptr);
    // The channel list and the alarm pane switched off, the camera on.
    tab->paneState = {1, 1, 0, 1, 1, 0, 1};
    ASSERT_GE(view.StoreTabStates(), 1);
    CTabDeviceManager& manager = *view.GetTabDeviceManager();
    const int index = manager.FindDevice(5);
    ASSERT_GE(index, 0);
    const stDeviceEntry saved = manager.GetDeviceEntry(index);
    EXPECT_EQ(saved.View.ChildWindowView, (std::array<int32_t, 7>{1, 1, 0, 1, 1, 0, 1}));
    tab->paneState = {1, 1, 1, 1, 1, 1, 0};
    EXPECT_EQ(view.RestoreViewCondition(tab, saved), 1);
    EXPECT_EQ(tab->paneState, (std::array<int32_t, 7>{1, 1, 0, 1, 1, 0, 1}));
    view.GetSlaveTable(5)->StopFreerunThread();
    r.rig.Destroy();
}

TEST(ViewStatePorts, TheActiveTabAnswersTheHelpTextsAndItsScreensAreAskedForAgain) {
    LiveLoggerRig<6> r(0x0A000134, {"1"}, false);
    IUiView& ui = r.rig.View().Ports().UiView();
    ASSERT_TRUE(r.Connect());
    r.Frame();
    CTabEx& tab = *r.rig.View().GetTab(-1, -1);
    ASSERT_EQ(&tab, r.tab);
    EXPECT_EQ(ui.GetActiveTabType(), tab.GetTabType());
    EXPECT_NE(ui.GetActiveTabType(), -1);
    EXPECT_EQ(ui.GetActiveTabFastTransState(), 0);
    EXPECT_GE(ui.GetActiveTabDisplayValue(), 1);
    // The current channel's information, and the line under the pointer's.
    const std::wstring current = ui.FormatActiveTabChannelInfo(false);
    EXPECT_EQ(current.rfind(L"Index:   ", 0), 0u) << current;
    tab.pointedChannel = 1;
    EXPECT_EQ(ui.FormatActiveTabChannelInfo(true).rfind(L"Index:   2 / ", 0), 0u)
        << ui.FormatActiveTabChannelInfo(true);
    for (int s = 0; s < 4; ++s) tab.SetScreenRedraw(0, s);
    ui.RequestCurrentTabScreensRedraw();
    for (int s = 0; s < 4; ++s) EXPECT_EQ(tab.GetScreenRedraw(s), 1) << s;
    ui.SetTabKnobMoved();
    EXPECT_EQ(tab.knobMoved, 1);
    r.rig.View().GetSlaveTable(6)->StopFreerunThread();
    r.rig.Destroy();
}

TEST(ViewStatePorts, AnOpenPopupMenuHoldsTheRadioButtonsAndIsSeenByTheLoggersWorkers) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    IUiView& ui = view.Ports().UiView();
    IConnectionView& port = view.Ports().ConnectionView();
    EXPECT_EQ(ui.GetMenuFlag(), 0);
    EXPECT_FALSE(port.IsCommandMenuOpen());
    // The connection screen's PC icon opens its menu under the pointer.
    CWindowEx& window = *ViewTestAccess::WindowConnect(view);
    const PointI at = Place(view, view::kHubButton);
    const PointI screen = window.GetScreenPos();
    const PointI client = window.GetClientOrigin();
    view.Hub()->m_ptMouse = {screen.x + client.x + at.x + 4, screen.y + client.y + at.y + 4};
    view.ConnectButtons()->SetFocusButton(view::kHubButton);
    ASSERT_EQ(view.TogglePopupMenu(-1), 1);
    ASSERT_TRUE(view.Menus().IsOpen());
    EXPECT_EQ(ui.GetMenuFlag(), 1);
    EXPECT_TRUE(port.IsCommandMenuOpen());
    // A button of that index in another window is no entry of the menu.
    const AbsContext& root = *view.Menus().Run()->Root();
    ASSERT_FALSE(root.Children().empty());
    const int entry = root.Children().back()->GetId();
    ui.OpenPopupMenu(entry, 0);
    EXPECT_TRUE(view.Menus().IsOpen());
    // Over the pop-up window the click runs the entry (the connection log), which closes the menu.
    CWindowExCtrl& table = *view.WindowTable();
    int popup = -1;
    for (int slot = 0; slot < kWindowTableSlots && popup < 0; ++slot)
        if (view.Menus().Controller()->IsPopupWindow(table.GetWindow(slot))) popup = slot;
    ASSERT_GE(popup, 0);
    table.SetHoverWindow(popup);
    ui.OpenPopupMenu(entry, 0);
    rig.Pump();
    EXPECT_FALSE(view.Menus().IsOpen());
    EXPECT_EQ(ui.GetMenuFlag(), 0);
    EXPECT_FALSE(port.IsCommandMenuOpen());
    // The module list page up for a logger: its connection window's worker sees it.
    view.Menus().SetPageOpen(true, 13, 7);
    EXPECT_TRUE(port.IsAmpViewerShownFor(7));
    EXPECT_FALSE(port.IsAmpViewerShownFor(8));
    view.Menus().SetPageOpen(false);
    EXPECT_FALSE(port.IsAmpViewerShownFor(7));
}

TEST(ViewStatePorts, AFileKeyGivesItsPathAndTheRestorePassesAnswersReachTheTabManager) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    IConnectionView& port = view.Ports().ConnectionView();
    EXPECT_EQ(port.ParseFileKey(CTabDeviceManager::MakeFileKey(L"D:\\Data\\a.qzv")), L"D:\\Data\\a.qzv");
    EXPECT_EQ(port.ParseFileKey(L"D:\\Data\\b.qzv"), L"D:\\Data\\b.qzv");
    stDeviceEntry entry;
    entry.KeyCode = CTabDeviceManager::MakeFileKey(L"D:\\Data\\gone.qzv");
    entry.IF = kIfFile;
    const int index = view.GetTabDeviceManager()->AddDevice(entry);
    ASSERT_GE(index, 0);
    port.ClearTabEntry(index);
    rig.Pump();
    EXPECT_TRUE(view.GetTabDeviceManager()->GetDeviceEntry(index).KeyCode.empty());
}

}  // namespace
}  // namespace kx::test
