// The aging script: its 71 steps as the table gives them, what each step asks of the parts object
// (one step every third tick), the next cycle, and the restart of a RebootFlag run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/view/tests/ViewRig.h"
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
    const auto& script = CTessaviewView::AgingScript();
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

// The parts object's calls in the trace (a master-table worker may refresh the connect buttons).
std::vector<std::string> Calls(const CViewRig& rig) {
    std::vector<std::string> calls;
    for (const std::string& line : rig.trace.Lines())
        if (line.rfind("RefreshConnectButtons", 0) != 0) calls.push_back(line);
    return calls;
}

// Runs whole steps: three ticks each.
void RunSteps(CViewRig& rig, int steps) {
    for (int i = 0; i < 3 * steps; ++i) rig.Dispatch(0x8000 + 0x47);
}

TEST(AgingScript, EachStepAsksTheLaterPartsAndTheLastStartsTheNextCycle) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    view.StartAgingTimer();
    EXPECT_TRUE(rig.trace.Has("SetTimer 0 100"));
    rig.trace.Clear();
    // Without tabs, a tab of -1 is the last of none: -1.
    struct Expect {
        int step;
        std::string call;
    };
    const Expect expected[] = {
        {1, "CopyTab 0 -1 2"},
        {2, "CopyTab 1 -1 4"},
        {3, "RefreshInfoDisplay 0 0 0"},
        {5, "MoveTab 3 0 0 0"},
        {8, "DeleteTabEntry 0 -1"},
        {11, "DropChannels 9 0 0 0 -1"},
        {12, "DropChannels 5 0 -1 0 -1"},
        {29, "DropChannels 10 0 -1 0 -1"},
        {39, "ZoomTimeIn 0 0"},
        {47, "ZoomTimeOut 0 0"},
        {55, "ZoomTimeIn 1 0"},
        {63, "ZoomTimeOut 1 0"},
    };
    int done = 0;
    for (const Expect& e : expected) {
        RunSteps(rig, e.step - done);
        done = e.step;
        const std::vector<std::string> lines = Calls(rig);
        ASSERT_FALSE(lines.empty()) << e.step;
        // The step's call is the last call of the parts object so far.
        EXPECT_EQ(lines.back(), e.call) << "step " << e.step;
    }
    EXPECT_EQ(view.m_nAgingCycle, 1);
    RunSteps(rig, 71 - done);  // the 71st step
    EXPECT_EQ(view.m_nAgingCycle, 2);
    EXPECT_EQ(view.m_nAgingPosition, 0);
    rig.trace.Clear();
    RunSteps(rig, 1);
    ASSERT_FALSE(Calls(rig).empty());
    EXPECT_EQ(Calls(rig).back(), "CopyTab 0 -1 2");  // cycle 2 starts at step 1
    // Two ticks run nothing; the third runs the step.
    rig.trace.Clear();
    rig.Dispatch(0x8000 + 0x47);
    rig.Dispatch(0x8000 + 0x47);
    EXPECT_TRUE(Calls(rig).empty());
    rig.Dispatch(0x8000 + 0x47);
    EXPECT_FALSE(Calls(rig).empty());
    view.StopAgingTimer();
    rig.trace.Clear();
    RunSteps(rig, 1);
    EXPECT_TRUE(Calls(rig).empty());
}

TEST(AgingScript, WithRebootFlagTheLastStepRestartsTheProgramWithReaging) {
    IniSettings ini;
    ini.rebootFlag = 1;
    CViewRig rig(ini);
    rig.Start();
    CTessaviewView& view = rig.View();
    view.StartAgingTimer();
    RunSteps(rig, 71);
    EXPECT_TRUE(rig.trace.Has("CloseMainWindow"));
    EXPECT_EQ(view.m_strRestartArgs, L"/reaging");
    EXPECT_EQ(view.m_agingSteps[70].command, 18);  // the step itself changed for the rest of the run
    rig.Destroy();
    EXPECT_TRUE(rig.trace.Has("StartProgram /reaging"));
    EXPECT_FALSE(rig.trace.Has("WriteAppSettings"));
}

}  // namespace
}  // namespace kx::test
