// The aging script: its 71 steps as the table gives them, what the steps do to the view's tabs
// (one step every third tick), the next cycle, and the restart of a RebootFlag run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/view/AgingScript.h"
#include "app/view/tests/DisplayRigs.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "core/hub/DataEx.h"

namespace kx::test {
namespace {

// The script's table: steps first..last with one command and its arguments.
struct Range {
    int first, last;
    AgingScriptStep step;
};
const Range kRanges[] = {
    {1, 1, {7, 0, 0, 0, 0}},
    {2, 2, {8, 1, 0, 0, 0}},
    {3, 3, {11, 0, 0, 0, 0}},
    {4, 4, {8, 0, 0, 0, 0}},
    {5, 5, {9, 3, 0, 0, 0}},
    {6, 6, {9, 2, 0, 0, 0}},
    {7, 7, {9, 1, 0, 0, 0}},
    {8, 10, {10, 0, -1, 0, 0}},
    {11, 11, {2, 0, 0, 0, -1}},
    {12, 20, {3, 0, -1, 0, -1}},
    {29, 38, {6, 0, -1, 0, -1}},
    {39, 46, {13, 0, 0, 0, 0}},
    {47, 54, {14, 0, 0, 0, 0}},
    {55, 62, {15, 0, 0, 0, 0}},
    {63, 70, {16, 0, 0, 0, 0}},
    {71, 71, {12, 0, 0, 0, 0}},
};

TEST(AgingScript, HasTheSeventyOneStepsOfTheTable) {
    const auto& script = CViewAgingScript::Script();
    ASSERT_EQ(script.size(), 71u);
    auto same = [](const AgingScriptStep& a, const AgingScriptStep& b) {
        return a.command == b.command && a.fromWindow == b.fromWindow && a.fromTab == b.fromTab &&
               a.toWindow == b.toWindow && a.toTab == b.toTab;
    };
    for (const Range& r : kRanges)
        for (int n = r.first; n <= r.last; ++n)
            EXPECT_TRUE(same(script[static_cast<size_t>(n - 1)], r.step)) << n;
    // Steps 21 to 28 refresh window 0 with tab 0 and -1 in turn.
    for (int n = 21; n <= 28; ++n) {
        const AgingScriptStep& s = script[static_cast<size_t>(n - 1)];
        EXPECT_EQ(s.command, 11) << n;
        EXPECT_EQ(s.fromTab, n % 2 == 1 ? 0 : -1) << n;
    }
}

// Runs whole steps: three ticks each.
void RunSteps(CViewRig& rig, int steps) {
    for (int i = 0; i < 3 * steps; ++i) rig.Dispatch(0x8000 + 0x47);
}

int TabsOf(CTessaviewView& view, int window) {
    return std::max(view.GetTabCount(window), 0);
}

// The steps work on the view's own tabs: copies to the right and below, moves back into window 0,
// deletes of its last tab; the 71st step starts the next cycle at step 1.
TEST(AgingScript, EachStepWorksOnTheViewsTabsAndTheLastStartsTheNextCycle) {
    ScreenRig r(0);
    CTessaviewView& view = r.View();
    ASSERT_NE(r.tab, nullptr);
    ASSERT_EQ(r.window, 0);
    const auto total = [&] { return static_cast<int>(r.rig.Dispatch(0x8000 + 0x31)); };
    ASSERT_EQ(total(), 1);
    view.Aging().Start();
    EXPECT_TRUE(r.rig.trace.Has("SetTimer 0 100"));
    // Two ticks run nothing; the third runs step 1, the copy of window 0's tab to the right.
    r.rig.Dispatch(0x8000 + 0x47);
    r.rig.Dispatch(0x8000 + 0x47);
    EXPECT_EQ(total(), 1);
    r.rig.Dispatch(0x8000 + 0x47);
    EXPECT_EQ(total(), 2);
    EXPECT_EQ(view.Aging().Position(), 1);
    EXPECT_EQ(TabsOf(view, 1), 1);  // the right window
    // 2: window 1's tab below; 3: a refresh; 4: window 0's tab below.
    RunSteps(r.rig, 3);
    const int copies = total();
    EXPECT_GE(copies, 3);
    // 5 to 7: the tabs of windows 3, 2 and 1 move into window 0: as many tabs, more of them there.
    RunSteps(r.rig, 3);
    EXPECT_EQ(total(), copies);
    const int inFirst = TabsOf(view, 0);
    EXPECT_GE(inFirst, 3);
    // 8 to 10: window 0's last tab is deleted, three times.
    RunSteps(r.rig, 3);
    EXPECT_EQ(TabsOf(view, 0), std::max(inFirst - 3, 0));
    EXPECT_EQ(total(), copies - (inFirst - TabsOf(view, 0)));
    r.tab = view.FindTabOfSlot(r.slot);  // the replay's own tab may have gone with them
    RunSteps(r.rig, 71 - 10);            // to the 71st step
    EXPECT_EQ(view.Aging().Cycle(), 2);
    EXPECT_EQ(view.Aging().Position(), 0);
    r.tab = view.FindTabOfSlot(r.slot);
    // Cycle 2 starts at step 1 (a copy of window 0's tab, when it has one).
    RunSteps(r.rig, 1);
    EXPECT_EQ(view.Aging().Position(), 1);
    view.Aging().Stop();
    const int stopped = total();
    RunSteps(r.rig, 1);
    EXPECT_EQ(total(), stopped);
    EXPECT_EQ(view.Aging().Position(), -1);
    r.tab = view.FindTabOfSlot(r.slot);
    r.Finish();
}

TEST(AgingScript, WithRebootFlagTheLastStepRestartsTheProgramWithReaging) {
    IniSettings ini;
    ini.rebootFlag = 1;
    CViewRig rig(ini);
    rig.Start();
    CTessaviewView& view = rig.View();
    view.Aging().Start();
    RunSteps(rig, 71);
    EXPECT_TRUE(rig.trace.Has("CloseMainWindow"));
    EXPECT_EQ(ViewTestAccess::RestartArgs(view), L"/reaging");
    EXPECT_EQ(view.Aging().StepAt(70).command, 18);  // the step itself changed for the rest of the run
    rig.Destroy();
    EXPECT_TRUE(rig.trace.Has("StartProgram /reaging"));
    EXPECT_FALSE(rig.trace.Has("WriteAppSettings"));
}

}  // namespace
}  // namespace kx::test
