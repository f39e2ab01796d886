// The control panel: display states by situation, clicks, the busy flag and the pages.
#include <gtest/gtest.h>

#include "menus/ControlPanel.h"
#include "menus/tests/MenuRig.h"

namespace kx::test {
namespace {

// Each test starts with freshly created pages and page 1 selected. The panel is a singleton that
// outlives the test, so a test sets the situation in host.facts, then queries a button or clicks
// it, and reads what reached the host from host.calls.
class ControlPanel : public ::testing::Test {
protected:
    void SetUp() override {
        CControlPanelNew::Instance().CreatePages(nullptr);
        CControlPanelNew::Instance().SelectPage(CControlPanelNew::Instance().FindPage(1));
    }
    // Runs before the fixture's members are destroyed, so the host still exists while the pages
    // go.
    void TearDown() override { CControlPanelNew::Instance().Destroy(); }
    // Looks the page up by id instead of using the current one, so a test can read page 0 while
    // page 1 is selected.
    int StateOf(int page, int button) {
        return CControlPanelNew::Instance().FindPage(page).FindButton(button).GetDisplayState();
    }
    CRecordingMenuHost host;
    // Declared after host because it takes a reference to it; members are destroyed in reverse, so
    // the scope ends first.
    CMenuScope scope{host};
};

// One situation and the display states expected in it: wave to transfer go into the facts, start
// to file are compared with buttons of page 1.
struct PanelCase {
    const char* what;
    int wave;
    int runMode;
    int tabType;
    int transfer;
    int start;    // main page: start button (7)
    int setting;  // Setting (2)
    int action;   // Action (5)
    int file;     // Data (3)
};

TEST_F(ControlPanel, DisplayStatesFollowTheTables) {
    // clang-format off
    const PanelCase cases[] = {
        {"no tab, no logger",     0, -1, -1, 0, 3, 3, 3, 1},
        {"run mode 0: hidden",    1,  0,  0, 0, 2, 2, 2, 2},
        {"Y-T free run",          1,  2,  0, 0, 1, 1, 1, 1},
        {"Y-T group type 9",      1,  2,  9, 0, 1, 1, 3, 1},
        {"Y-T group type 8",      1,  2,  8, 0, 3, 3, 3, 1},
        {"FFT free run",          3,  2,  0, 0, 1, 1, 3, 1},
        {"file transfer",         1,  2,  0, 1, 1, 3, 3, 1},
    };
    // clang-format on
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from default facts so that no value set for one row reaches the next.
        host.facts = MenuFacts{};
        host.facts.waveType = c.wave;
        host.facts.runMode = c.runMode;
        // A negative run mode stands for no logger and gives slot -1; run mode 0 still has slot 0.
        host.facts.slot = c.runMode >= 0 ? 0 : -1;
        host.facts.tabType = c.tabType;
        host.facts.fastTransfer = c.transfer;
        EXPECT_EQ(StateOf(1, 7), c.start);
        EXPECT_EQ(StateOf(1, 2), c.setting);
        EXPECT_EQ(StateOf(1, 5), c.action);
        EXPECT_EQ(StateOf(1, 3), c.file);
        EXPECT_EQ(StateOf(0, 1), c.runMode == 0 ? 2 : 1);  // screen change of the connection page
    }
    // The start button is inert on the remote page.
    host.facts.waveType = 1;
    // The last row's other facts still hold, fastTransfer 1 included. Under them the main page's
    // start button gave 1, so the 3 expected below comes from the page.
    host.facts.runMode = 2;
    CControlPanelNew::Instance().SelectPage(CControlPanelNew::Instance().FindPage(3));
    EXPECT_EQ(StateOf(3, 3), 3);
}

TEST_F(ControlPanel, ClicksRunTheButtonsActions) {
    const std::pair<int, const char*> mainPage[] = {{1, "ToggleControlPanel()"},
                                                    {2, "TogglePopupMenu(2)"},
                                                    {3, "TogglePopupMenu(3)"},
                                                    {4, "TogglePopupMenu(4)"},
                                                    {5, "TogglePopupMenu(5)"},
                                                    {6, "TogglePopupMenu(6)"}};
    for (auto [button, call] : mainPage) {
        CControlPanelNew::Instance().CurrentPage().ClickButton(button);
        EXPECT_EQ(host.calls.back(), call);
    }
    // Without this, front() below would still return the loop's first call, ToggleControlPanel().
    host.calls.clear();
    CControlPanelNew::Instance().CurrentPage().ClickButton(7);
    EXPECT_EQ(host.calls.front(), "StartStopRecording()");
    host.calls.clear();
    CControlPanelNew::Instance().CurrentPage().ClickButton(99);  // no such button
    EXPECT_TRUE(host.calls.empty());

    // Clicked without being selected; page 1 stays current.
    CPageBase& connect = CControlPanelNew::Instance().FindPage(0);
    connect.ClickButton(2);
    EXPECT_EQ(host.calls.back(), "ResetConnectWait()");
    connect.ClickButton(3);
    EXPECT_EQ(host.calls.back(), "OpenLanConnectDialog()");
}

TEST_F(ControlPanel, BusyPanelDropsClicks) {
    CControlPanelNew::Instance().m_bBusy = 1;
    CControlPanelNew::Instance().CurrentPage().ClickButton(7);
    CControlPanelNew::Instance().CurrentPage().ClickButton(2);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(ControlPanel, DebugPageBackReturnsToTheLastPage) {
    CControlPanelNew& panel = CControlPanelNew::Instance();
    panel.SelectPage(panel.FindPage(3));
    panel.SelectPage(panel.FindPage(2));
    EXPECT_EQ(panel.CurrentPageId(), 2);
    // Page 3 was selected before page 2, so button 0 leads back to 3.
    panel.CurrentPage().ClickButton(0);
    EXPECT_EQ(panel.CurrentPageId(), 3);
    panel.SelectPage(panel.FindPage(0));
    panel.ReturnToLastPage();  // never from the connection page
    EXPECT_EQ(panel.CurrentPageId(), 0);
    // The debug page opens no menus.
    host.facts.displayMode = 3;
    host.facts.waveType = 1;
    host.facts.runMode = 2;
    panel.SelectPage(panel.FindPage(2));
    EXPECT_EQ(CreateContextMenuRoot(1, 2), nullptr);
}

TEST_F(ControlPanel, RemoteLockoutSwitchesThePage) {
    CControlPanelNew& panel = CControlPanelNew::Instance();
    host.facts.slot = 0;
    host.facts.remoteLocked = 1;
    // The argument is the page asked for: 1 becomes 3 while locked and stays 1 once unlocked.
    EXPECT_EQ(panel.SwitchRemotePage(1), 3);
    EXPECT_EQ(panel.LastPageId(), 3);
    host.facts.remoteLocked = 0;
    EXPECT_EQ(panel.SwitchRemotePage(1), 1);
    host.facts.displayMode = 3;
    host.facts.remoteLocked = 1;
    // While locked, menu 2 is refused but menu 1 can still be created.
    EXPECT_EQ(CreateContextMenuRoot(1, 2), nullptr);
    ASSERT_NE(CreateContextMenuRoot(1, 1), nullptr);
    host.facts.remoteLockState = 11;
    panel.FindPage(3).ClickButton(2);
    EXPECT_EQ(host.calls.back(), "CancelRemoteLockout(0)");
}

}  // namespace
}  // namespace kx::test
