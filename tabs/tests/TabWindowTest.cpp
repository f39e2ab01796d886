// The tab bars of the four display windows: the tab limit and its message, removal and selection
// fallbacks, layout positions when windows split and close, the maximised window, indexes out of
// range, spans spread over tabs, and the release of a combined tab's member slots.
#include <gtest/gtest.h>

#include "tabs/tests/TabRig.h"

namespace kx::test {
namespace {

TEST(TabWindows, TheTabLimitRefusesWithItsMessageAndNeverPassesThirtyFourPerWindow) {
    TabWindowsRig r;
    r.control.SplitWindow(1, 0);
    r.control.SplitWindow(2, 0);
    // "MaxTab" 34 less the four places of a move: 30 tabs over all windows.
    for (int i = 0; i < 30; ++i) ASSERT_GE(r.control.AddTabChecked(i % 2, 7, 0), 0) << i;
    EXPECT_EQ(r.control.GetTabCount(-1), 30);
    EXPECT_EQ(r.control.GetWindow(0)->AddTab(7), -1);  // silently
    EXPECT_TRUE(r.view.boxes.empty());
    EXPECT_EQ(r.control.AddTabChecked(1, 7, 0), -1);
    EXPECT_EQ(r.view.boxes, std::vector<int>{kTabLimitTextId});
    // A move may use the last four places; the 35th is refused.
    r.view.moveFlag = true;
    for (int i = 0; i < 4; ++i) EXPECT_GE(r.control.AddTabChecked(0, 7, 0), 0);
    EXPECT_EQ(r.control.AddTabChecked(0, 7, 1), -1);
    EXPECT_EQ(r.control.GetTabCount(-1), 34);

    // A "MaxTab" above 34 never lets a window hold more than its 34 slots.
    TabWindowsRig wide;
    wide.view.maxTab = 60;
    wide.control.SetCapacity(60);
    wide.view.moveFlag = true;
    for (int i = 0; i < 34; ++i) ASSERT_GE(wide.control.GetWindow(0)->AddTab(7), 0);
    EXPECT_EQ(wide.control.GetWindow(0)->AddTab(7), -1);
    EXPECT_GE(wide.control.GetWindow(1)->AddTab(7), 0);
}

TEST(TabWindows, RemovingTabsFallsBackAsTheCurrentIndexAllows) {
    struct Case {
        int current, removed;
        int currentAfter;     // the current index right after the removal
        int currentTabAfter;  // original number of the tab now current (-1 none)
    };
    // Tabs T0, T1, T2.
    const Case cases[] = {
        {2, 2, 1, 1},   // the current last tab: the one before it
        {0, 0, 0, 1},   // the current first tab: T2 first, then out of range, so the first (T1)
        {2, 0, 2, -1},  // another tab: the index stays and names no tab until ensured
    };
    for (const Case& c : cases) {
        TabWindowsRig r;
        CTabWindowEx* w = r.control.GetWindow(0);
        std::vector<CTabEx*> tabs;
        for (int i = 0; i < 3; ++i) tabs.push_back(r.control.GetTab(0, w->AddTab(7)));
        ASSERT_EQ(w->SelectTab(c.current), 1);
        ASSERT_EQ(w->RemoveTab(c.removed), 1);
        SCOPED_TRACE(c.removed);
        EXPECT_EQ(w->GetTabCount(), 2);
        EXPECT_EQ(w->GetCurrentTab(), c.currentAfter);
        EXPECT_EQ(w->GetTab(-1),
                  c.currentTabAfter < 0 ? nullptr : tabs[static_cast<size_t>(c.currentTabAfter)]);
        for (int i = 0; i < w->GetTabCount(); ++i) EXPECT_EQ(w->GetTab(i)->tabIndex, i);
    }
    TabWindowsRig r;
    CTabWindowEx* w = r.control.GetWindow(0);
    for (int i = 0; i < 3; ++i) w->AddTab(7);
    w->SelectTab(2);
    w->RemoveTab(0);
    EXPECT_EQ(w->EnsureCurrentTab(), 0);
    EXPECT_EQ(w->RemoveTab(-1), 0);
    EXPECT_EQ(w->RemoveTab(5), 0);
    EXPECT_EQ(w->SelectTab(40), 0);  // a fallback, not an index past the slots
    EXPECT_EQ(w->GetCurrentTab(), 0);
}

TEST(TabWindows, IndexesOutsideTheirArraysGiveNothing) {
    TabWindowsRig r;
    r.control.GetWindow(0)->AddTab(7);
    EXPECT_EQ(r.control.GetWindow(4), nullptr);
    EXPECT_EQ(r.control.GetWindow(-2), nullptr);
    EXPECT_EQ(r.control.GetTab(0, 34), nullptr);
    EXPECT_EQ(r.control.GetTab(0, -7), nullptr);
    EXPECT_EQ(r.control.GetTab(9, 0), nullptr);
    EXPECT_EQ(r.control.GetTabCount(7), 0);
    EXPECT_EQ(r.control.FindTabOfDevice(0, 5), -1);
    EXPECT_EQ(r.control.ReleaseWindowPosition(6), 0);
    EXPECT_EQ(r.control.GetWindowArea(3), (RectI{-1, -1, -1, -1}));
    EXPECT_EQ(r.control.GetWindowArea(0), (RectI{10, 20, 410, 320}));
    r.control.RemoveTab(12, 0);  // nothing
    EXPECT_EQ(r.control.PropagateChannelSpan(0, 0, 2000), 0);
}

TEST(TabWindows, SplittingAndReleasingFollowTheLayoutTables) {
    struct Split {
        std::vector<int> positions;  // windows 0.. before, active window 0
        int direction;
        int query;   // the new window's position, or -1
        int result;  // new window index, or -1
        std::vector<int> after;
    };
    const Split cases[] = {
        {{1}, 1, 2, 1, {3, 2}},  // whole, new window left: it takes 2, the active one 3
        {{1}, 4, 5, 1, {4, 5}},
        {{2, 3}, 2, 9, 2, {2, 7, 9}},             // left half, to the right: the right half shrinks
        {{2}, 2, -1, -1, {2}},                    // ... but there is no right half
        {{1, 2, 3, 4}, 1, -1, -1, {1, 2, 3, 4}},  // all four shown
    };
    for (size_t n = 0; n < std::size(cases); ++n) {
        const Split& c = cases[n];
        TabWindowsRig r;
        for (size_t w = 0; w < c.positions.size(); ++w)
            r.control.GetWindow(static_cast<int>(w))->SetLayoutPosition(c.positions[w]);
        r.control.SetActiveWindow(0);
        SCOPED_TRACE(n);
        EXPECT_EQ(r.control.SplitWindow(c.direction, 1), c.query);
        EXPECT_EQ(r.control.SplitWindow(c.direction, 0), c.result);
        for (size_t w = 0; w < c.after.size(); ++w)
            EXPECT_EQ(r.control.GetWindow(static_cast<int>(w))->GetLayoutPosition(), c.after[w]) << w;
    }
    // A quarter below: the top-left quarter splits its column, the bottom half becomes a quarter.
    {
        TabWindowsRig r;
        r.control.GetWindow(0)->SetLayoutPosition(6);
        r.control.GetWindow(1)->SetLayoutPosition(7);
        r.control.GetWindow(2)->SetLayoutPosition(5);
        r.control.SetActiveWindow(0);
        EXPECT_EQ(r.control.SplitWindow(4, 1), 8);
        EXPECT_EQ(r.control.SplitWindow(4, 0), 3);
        EXPECT_EQ(r.control.GetWindow(2)->GetLayoutPosition(), 9);
        EXPECT_EQ(r.control.GetWindow(3)->GetLayoutPosition(), 8);
    }
    // No active window: the new window takes the whole area and becomes active.
    {
        TabWindowsRig r;
        EXPECT_EQ(r.control.SplitWindow(3, 1), 1);
        EXPECT_EQ(r.control.SplitWindow(3, 0), 0);
        EXPECT_EQ(r.control.GetActiveWindow(), 0);
    }
    // Releasing: the neighbours grow; a quarter's first neighbour, else its second.
    struct Release {
        std::vector<int> positions;
        int window;
        std::vector<int> after;
    };
    const Release releases[] = {
        {{2, 7, 9}, 0, {0, 4, 5}},
        {{4, 8, 9}, 0, {0, 2, 3}},
        {{6, 7, 8}, 0, {0, 7, 2}},
        {{6, 7, 5}, 0, {0, 4, 5}},
        {{1}, 0, {0}},
    };
    for (const Release& c : releases) {
        TabWindowsRig r;
        for (size_t w = 0; w < c.positions.size(); ++w)
            r.control.GetWindow(static_cast<int>(w))->SetLayoutPosition(c.positions[w]);
        EXPECT_EQ(r.control.ReleaseWindowPosition(c.window), 1);
        for (size_t w = 0; w < c.after.size(); ++w)
            EXPECT_EQ(r.control.GetWindow(static_cast<int>(w))->GetLayoutPosition(), c.after[w]) << w;
    }
}

TEST(TabWindows, TheMaximisedWindowIsTheOneShownAndNoShownWindowMeansNoActiveOne) {
    TabWindowsRig r;
    r.control.GetWindow(0)->SetLayoutPosition(2);
    r.control.GetWindow(1)->SetLayoutPosition(3);
    r.control.SetActiveWindow(1);
    EXPECT_EQ(r.control.CountVisibleWindows(), 2);
    r.control.MaximizeWindow(1);
    EXPECT_EQ(r.control.CountVisibleWindows(), 1);
    EXPECT_EQ(r.control.FindWindowByVisibility(1), 1);
    EXPECT_EQ(r.control.GetWindow(0)->IsShown(), 0);
    EXPECT_EQ(r.view.layouts, 1);
    r.control.RestoreWindows();
    EXPECT_EQ(r.control.FindWindowByVisibility(3), 1);
    r.control.GetWindow(0)->SetLayoutPosition(0);
    r.control.GetWindow(1)->SetLayoutPosition(0);
    EXPECT_EQ(r.control.GetActiveWindow(), -1);
    EXPECT_EQ(r.control.GetActiveWindow(), -1);

    // Windows without a current tab close; the survivor's status follows.
    TabWindowsRig e;
    e.control.GetWindow(0)->SetLayoutPosition(2);
    e.control.GetWindow(1)->SetLayoutPosition(3);
    e.control.GetWindow(1)->AddTab(7);
    e.view.setUp[2] = e.view.setUp[3] = false;
    e.control.SetActiveWindow(0);
    e.control.CloseEmptyWindows();
    EXPECT_EQ(e.view.closedDrawers, std::vector<int>{0});
    EXPECT_EQ(e.control.GetWindow(1)->GetLayoutPosition(), 1);
    EXPECT_EQ(e.view.statusWindows.back(), 1);
}

TEST(TabWindows, ASpanSpreadsToTheSameChannelInEveryTabAndMembersAreReleasedOnce) {
    TabWindowsRig r;
    ASSERT_NE(r.OpenLogger(0), nullptr);
    CTabEx* unit = r.AddUnitTab(0, 0);
    const int other = r.control.GetWindow(1)->AddTab(7);
    CTabEx* group = r.control.GetTab(1, other);
    ASSERT_NE(unit, nullptr);
    ASSERT_GT(unit->GetChannelCount(), 2);
    group->CopyChannelsFrom(*unit);
    group->SetTabType(kTabTypeFileGroup);
    unit->GetChannel(1)->SetValueA(777);
    unit->GetChannel(1)->SetValueB(-777);
    r.control.PropagateChannelSpan(0, 0, 1);
    const int copy =
        group->FindChannelByKind(unit->GetChannel(1)->dataOrderKind, unit->GetChannel(1)->channelNumber);
    ASSERT_GE(copy, 0);
    EXPECT_EQ(group->GetChannel(copy)->GetValueA(), 777);
    EXPECT_EQ(group->GetChannel(copy)->GetValueB(), -777);
    EXPECT_EQ(group->GetScreenRedraw(0), 1);  // the current file group of its window redraws

    // The member slots of a combined tab are announced and closed once with the tab.
    ASSERT_NE(r.OpenLogger(3), nullptr);
    CTabEx* combined = r.control.GetTab(1, r.control.GetWindow(1)->AddTab(kTabTypeCombined));
    combined->memberList = 5;
    r.view.memberBlocks[5] = {3, 60};  // 60 is no slot
    EXPECT_EQ(r.control.GetWindow(1)->RemoveTab(combined->tabIndex), 1);
    EXPECT_EQ(r.view.freedBlocks, std::vector<int>{5});
    EXPECT_EQ(r.rig.table.GetSlotStatus(3), 0);
    r.rig.Pump();
}

}  // namespace
}  // namespace kx::test
