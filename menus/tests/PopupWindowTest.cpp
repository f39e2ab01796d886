// The menus in the shipped layout's windows: the control panel's pages and a pop-up list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "menus/ContextController.h"
#include "menus/ControlPanel.h"
#include "menus/PopupMenu.h"
#include "menus/tests/MenuRig.h"
#include "tests/common/SourceFolders.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/TextReader.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"
#include "uikit/tests/ToolkitFixture.h"

namespace kx::test {
namespace {

struct PopupWindows : ::testing::Test {
    ToolkitFixture fx;
    std::unique_ptr<CWindowExCtrl> table;
    CContextController controller;
    CRecordingMenuHost host;
    void SetUp() override {
        SetLayoutFilePathOverride(std::wstring(UikitResFolder()) + L"ResourceFile.txt");
        table = std::make_unique<CWindowExCtrl>(&fx.Hub());
        controller.Init(table.get());
    }
    void TearDown() override { CControlPanelNew::Instance().Destroy(); }
};

TEST_F(PopupWindows, ControlPanelPagesAreButtonSetsOfOneWindow) {
    CMenuScope scope(host, &controller);
    host.facts.waveType = 1;
    host.facts.runMode = 2;
    host.facts.slot = 0;
    CControlPanelNew& panel = CControlPanelNew::Instance();
    panel.CreatePages(table.get());
    ASSERT_NE(panel.GetWindow(), nullptr);
    EXPECT_EQ(panel.CurrentPageId(), 0);
    panel.SelectPage(panel.FindPage(1));
    EXPECT_EQ(panel.GetWindow()->GetCurrentSetSlot(), 1);
    CButtonEx* set = panel.CurrentPage().GetButtonSet();
    ASSERT_NE(set, nullptr);
    panel.CurrentPage().RefreshImages();
    EXPECT_EQ(set->GetButtonState(7), 1);  // start: shown in free run
    host.facts.runMode = 1;
    panel.CurrentPage().RefreshImages();
    EXPECT_EQ(set->GetButtonState(7), 3);  // no connection: inert
    EXPECT_EQ(set->GetButtonState(2), 3);
}

TEST_F(PopupWindows, AnOpenMenuListsItsEntriesAsButtons) {
    CMenuScope scope(host, &controller);
    host.facts.displayMode = 3;
    host.facts.waveType = 1;
    host.facts.runMode = 2;
    host.facts.slot = 0;
    CPopupMenuRun run;
    ASSERT_TRUE(run.Open(MakeRootByName("CControlPanelOption_Fr_Play"), 0, 6, 300, 200));
    CWindowEx* popup = run.Root()->GetPopupWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetShowState(), 1);
    EXPECT_EQ(popup->GetLocate().x, 300);
    CButtonEx* set = popup->GetButtonSet(popup->GetCurrentSetSlot());
    ASSERT_NE(set, nullptr);
    for (int id = 50; id < 56; ++id) EXPECT_EQ(set->GetButtonState(id), 1) << id;
    EXPECT_EQ(set->GetButtonState(56), 2);
    EXPECT_GT(popup->GetHeight(), 6 * 16);
    run.Choose(55, 0);  // the last entry: initialise settings; the menu closes
    EXPECT_EQ(host.calls.back(), "InitializeSettings()");
    EXPECT_NE(popup->GetShowState(), 1);
}

// A root opened at the control panel (the view's bottom) comes up whole: its last row on the view's
// edge, its left edge at the pointer.
TEST_F(PopupWindows, ARootOpenedNearTheViewsBottomIsMovedUpInsideIt) {
    CMenuScope scope(host, &controller);
    host.facts.displayMode = 3;
    host.facts.waveType = 1;
    host.facts.runMode = 2;
    host.facts.slot = 0;
    host.facts.viewWidth = 800;
    host.facts.viewHeight = 400;
    CPopupMenuRun run;
    ASSERT_TRUE(run.Open(MakeRootByName("CControlPanelOption_Fr_Play"), 0, 6, 300, 380));
    CWindowEx* popup = run.Root()->GetPopupWindow();
    ASSERT_NE(popup, nullptr);
    ASSERT_LT(popup->GetHeight(), 400);
    EXPECT_EQ(popup->GetLocate().y + popup->GetHeight(), 400);
    EXPECT_EQ(popup->GetLocate().x, 300);
    run.Close();
}

// The rows' texts of a shown pop-up window, top to bottom.
std::vector<std::wstring> ShownRows(CWindowEx* popup) {
    std::vector<std::wstring> rows;
    CButtonEx* set = popup ? popup->GetButtonSet(popup->GetCurrentSetSlot()) : nullptr;
    if (set == nullptr) return rows;
    for (int id = kFirstEntryId; id < set->GetCount(); ++id) {
        const CButtonExItem* b = set->GetRecord(id);
        if (set->GetButtonState(id) == 2 || b == nullptr || b->label == nullptr) continue;
        const CTextExItem* line = b->label->GetLine(0);
        rows.push_back(line ? line->text : std::wstring());
    }
    return rows;
}

// A host whose texts may be switched to another language between two opens.
class CSwitchedTextHost : public CRecordingMenuHost {
public:
    std::wstring GetText(int textId) override {
        const std::wstring text = CRecordingMenuHost::GetText(textId);
        return other ? L"~" + text : text;
    }
    bool other = false;
};

// The pop-up windows and their parsed layouts are kept between opens: a menu opened again reads no
// layout file and fills the same window; its rows are those of this open (recent files that came,
// texts of another language), rows of the last open not shown any more.
TEST_F(PopupWindows, AMenuOpenedAgainFillsItsKeptWindowWithTheEntriesOfThisOpen) {
    CSwitchedTextHost texts;
    CMenuScope scope(texts, &controller);
    texts.facts.displayMode = 3;
    texts.facts.waveType = 1;
    texts.facts.runMode = 2;
    texts.facts.slot = 0;
    texts.recentFiles = {L"C:\\Data\\A.QZV", L"C:\\Data\\B.QZV", L"C:\\Data\\C.QZV"};
    // The recent files' sub-menu of the file menu (its third entry).
    auto openHistory = [&](CPopupMenuRun& run) -> CWindowEx* {
        if (!run.Open(MakeRootByName("CControlPanelData_YT_Fr_Ng"), 0, 3, 100, 100)) return nullptr;
        for (const auto& child : run.Root()->Children())
            if (std::string(child->ClassName()) == "CFileHistory") {
                run.Choose(child->GetId(), 1);
                return child->GetPopupWindow();
            }
        return nullptr;
    };
    CPopupMenuRun run;
    CWindowEx* history = openHistory(run);
    ASSERT_NE(history, nullptr);
    CWindowEx* root = run.Root()->GetPopupWindow();
    ASSERT_NE(root, history);
    const std::vector<std::wstring> rootRows = ShownRows(root);
    ASSERT_FALSE(rootRows.empty());
    EXPECT_EQ(ShownRows(history), texts.recentFiles) << "first open";
    const int height = history->GetHeight();
    run.Close();
    EXPECT_NE(history->GetShowState(), 1);

    texts.recentFiles = {L"C:\\Data\\NEW.QZV"};
    texts.other = true;
    const long reads = LayoutFileReads();
    ASSERT_EQ(openHistory(run), history);
    EXPECT_EQ(run.Root()->GetPopupWindow(), root);
    EXPECT_EQ(LayoutFileReads(), reads) << "a layout file was read again";
    EXPECT_EQ(ShownRows(history), texts.recentFiles);
    EXPECT_LT(history->GetHeight(), height);
    const std::vector<std::wstring> switched = ShownRows(root);
    ASSERT_EQ(switched.size(), rootRows.size());
    for (size_t i = 0; i < switched.size(); ++i) {
        EXPECT_NE(switched[i], rootRows[i]) << i;
        EXPECT_NE(switched[i].find(L"~"), std::wstring::npos) << i;
    }
    run.Close();
}

TEST(PopupPlacement, APopupNearTheViewsEdgeIsMovedBackInside) {
    struct Case {
        int x, y, w, h, viewW, viewH, wantX, wantY;
    };
    for (const Case& c : {Case{10, 20, 100, 50, 500, 300, 10, 20},    // inside: unchanged
                          Case{10, 280, 100, 50, 500, 300, 10, 250},  // bottom edge inside
                          Case{450, 20, 100, 50, 500, 0, 400, 20},    // height not known
                          Case{10, 280, 100, 400, 500, 300, 10, 0}})  // taller than the view: top
    {
        int x = c.x, y = c.y;
        FitPopupIntoView(x, y, c.w, c.h, c.viewW, c.viewH);
        EXPECT_EQ(x, c.wantX);
        EXPECT_EQ(y, c.wantY);
    }
}

TEST_F(PopupWindows, StepperPanelsShowTheirArrowsAndStayOpen) {
    CMenuScope scope(host, &controller);
    host.facts.displayMode = 3;
    host.facts.waveType = 1;
    host.facts.runMode = 2;
    host.facts.slot = 0;
    host.facts.activeWindow = 0;
    host.facts.selectedTab = 0;
    host.wave = LiveWave();
    CPopupMenuRun run;
    ASSERT_TRUE(run.Open(MakeRootByName("CCWaveformControl_YT_Fr_Ng"), 0, 18, 300, 200));
    CWindowEx* list = run.Root()->GetPopupWindow();
    ASSERT_NE(list, nullptr);
    run.Choose(50, 0);  // time/div down: the list stays up
    EXPECT_EQ(host.calls.back(), "ChangeTimeDiv(0,0,1,0,-1)");
    EXPECT_EQ(list->GetShowState(), 1);
    AbsContext* span = run.Root()->GetChild(2);
    ASSERT_STREQ(span->ClassName(), "CSpanControl");
    run.Choose(span->GetId(), 1);
    CWindowEx* panel = span->GetPopupWindow();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetShowState(), 1);
    CButtonEx* set = panel->GetButtonSet(panel->GetCurrentSetSlot());
    ASSERT_NE(set, nullptr);
    for (int arrow : {70, 71, 74, 75}) EXPECT_EQ(set->GetButtonState(arrow), 1) << arrow;
    for (int cell : {76, 77}) EXPECT_EQ(set->GetButtonState(cell), 3) << cell;  // inert pictures
    for (int i = 0; i < 3; ++i) run.Choose(71, 0);
    EXPECT_EQ(host.calls.back(), "StepSpan(0,3,1)");
    EXPECT_EQ(panel->GetShowState(), 1);
    // The stretch panel replaces it: id 70 is the stretch arrow now.
    run.Choose(run.Root()->GetChild(3)->GetId(), 1);
    run.Choose(70, 0);
    EXPECT_EQ(host.calls.back(), "StepStretch(0,3,-40)");
    ASSERT_NE(run.Root(), nullptr);
}

TEST_F(PopupWindows, PeakFilterPadFollowsItsPanel) {
    CMenuScope scope(host, &controller);
    host.facts.displayMode = 3;
    host.facts.waveType = 3;
    host.facts.runMode = 2;
    host.facts.slot = 0;
    host.facts.activeWindow = 0;
    host.facts.selectedTab = 0;
    host.wave = LiveWave(3);
    CPopupMenuRun run;
    ASSERT_TRUE(run.Open(MakeRootByName("CCWaveformControl_FFT_Fr_Ng"), 0, 18, 300, 200));
    AbsContext* peak = run.Root()->GetChild(2);
    ASSERT_STREQ(peak->ClassName(), "CFFTPeakFiletr");
    run.Choose(peak->GetId(), 1);
    const kx::PointI at = peak->GetPopupWindow()->GetLocate();
    EXPECT_EQ(host.calls.back(),
              "ShowPeakFilter(" + std::to_string(at.x + 35) + "," + std::to_string(at.y + 35) + ",1)");
    run.Choose(run.Root()->GetChild(0)->GetId(), 1);  // another panel: the pad goes
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), "ShowPeakFilter(0,0,0)"), host.calls.end());
    run.Choose(peak->GetId(), 1);
    host.calls.clear();
    run.Close();  // the menu closes with the pad shown
    EXPECT_EQ(host.calls, std::vector<std::string>{"ShowPeakFilter(0,0,0)"});
}

}  // namespace
}  // namespace kx::test
