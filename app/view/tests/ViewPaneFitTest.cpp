// Which panes fit a display window: the requested states against the frame's size, the panes a tab
// or logger kind has not, the narrow window's main pane and the order the panes are dropped in.
#include <gtest/gtest.h>

#include "app/view/ViewPaneFit.h"

namespace kx::test {
namespace {

using States = std::array<int32_t, kPaneKindCount>;

TEST(ViewPaneFit, PanesAreDroppedByKindNarrownessAndHeightInTheirOrder) {
    struct Case {
        const char* what;
        States states;
        int runMode, tabKind, unitKind, width, height;
        States fit;
    };
    // Time line 80, channel information 108, recording information 80, alarm 58 (each + 4 counted):
    // everything on needs 84 + 100 + 112 + 84 + 62 = 442 pixels below the frame's 48.
    const States all{1, 1, 1, 1, 1, 1, 0};
    // clang-format off
    const Case cases[] = {
        {"large",                 all, 1, 0, -1, 1016, 800,           {1, 1, 1, 1, 1, 1, 0}},
        {"FFT has no alarm",      all, 3, 0, -1, 1016, 800,           {1, 1, 1, 1, 1, 0, 0}},
        {"empty group",           all, 1, 7, -1, 1016, 800,           {1, 1, 1, 0, 0, 0, 0}},
        {"group of loggers",      all, 1, 8, -1, 1016, 800,           {1, 1, 1, 1, 0, 0, 0}},
        {"unit kind 9",           all, 1, 0,  9, 1016, 800,           {1, 1, 1, 0, 0, 1, 0}},
        {"unit kind 7",           all, 1, 0,  7, 1016, 800,           {1, 1, 1, 1, 1, 1, 0}},
        {"narrow: area alone",    all, 1, 0, -1, 439, 800,            {1, 1, 0, 0, 0, 0, 0}},
        {"narrow: list main",     {0, 1, 1, 1, 1, 1, 1}, 1, 0, -1, 300, 800, {0, 1, 0, 0, 0, 0, 1}},
        {"narrow: list alone",    {0, 1, 1, 1, 1, 1, 0}, 1, 0, -1, 300, 800, {0, 1, 1, 0, 0, 0, 0}},
        {"exactly enough",        all, 1, 0, -1, 1016, 48 + 442,      {1, 1, 1, 1, 1, 1, 0}},
        {"alarm first",           all, 1, 0, -1, 1016, 48 + 441,      {1, 1, 1, 1, 1, 0, 0}},
        {"then information",      all, 1, 0, -1, 1016, 48 + 379,      {1, 1, 1, 0, 1, 0, 0}},
        {"camera before list",    {1, 1, 1, 0, 1, 0, 1}, 1, 0, -1, 1016, 48 + 300, {1, 1, 1, 0, 0, 0, 0}},
        {"time line too low",     all, 1, 0, -1, 1016, 48 + 283,      {1, 0, 1, 0, 1, 0, 0}},
        {"list main, low",        {0, 1, 1, 0, 0, 0, 0}, 1, 0, -1, 1016, 48 + 183, {0, 0, 1, 0, 0, 0, 0}},
        {"area state kept",       {2, 1, 1, 1, 1, 1, 0}, 1, 0, -1, 1016, 800, {2, 1, 1, 1, 1, 1, 0}},
        {"no height at all",      all, 1, 0, -1, 1016, 0,             {1, 0, 0, 0, 0, 0, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        PaneFitInput in;
        in.states = c.states;
        in.runMode = c.runMode;
        in.tabKind = c.tabKind;
        in.unitKind = c.unitKind;
        in.frameWidth = c.width;
        in.frameHeight = c.height;
        in.timeLineHeight = 80;
        in.chInfoHeight = 108;
        in.recInfoHeight = 80;
        in.alarmHeight = 58;
        EXPECT_EQ(FitWindowPaneStates(in), c.fit) << c.what;
    }
}

}  // namespace
}  // namespace kx::test
