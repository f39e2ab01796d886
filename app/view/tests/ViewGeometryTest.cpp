// The multi-window screen's geometry as tables: frames by placement code at the smallest and the
// largest frame, the inner windows of a frame, layout kinds, dividers and their hit test, and the
// split shares a divider drag may store.
#include <gtest/gtest.h>

#include "app/view/ViewGeometry.h"

namespace kx::test {
namespace {

TEST(ViewGeometry, FramesByPlacementCode) {
    struct Case {
        int baseW, baseH, panel, code;
        double sh, sw;
        PaneRect expected;
    };
    const Case cases[] = {
        // 1016 x 800 without a control panel: two halves side by side, 8 pixels apart.
        {1016, 800, 0, 2, 0.5, 0.5, {8, 48, 496, 744}},
        {1016, 800, 0, 3, 0.5, 0.5, {512, 48, 496, 744}},
        {1016, 800, 0, 1, 0.5, 0.5, {8, 48, 1000, 744}},
        {1016, 800, 0, 0, 0.5, 0.5, {8, 48, 1000, 744}},  // another window maximised: whole area
        {1016, 800, 0, 4, 0.5, 0.5, {8, 48, 1000, 368}},
        {1016, 800, 0, 5, 0.5, 0.5, {8, 424, 1000, 368}},
        // W 1000, H 700 (base 1016 x 756): the bottom-right quarter with s_h 0.25.
        {1016, 756, 0, 9, 0.25, 0.5, {262, 402, 746, 346}},
        {1016, 756, 0, 6, 0.25, 0.5, {8, 48, 246, 346}},
        {1016, 756, 0, 7, 0.25, 0.5, {262, 48, 746, 346}},
        {1016, 756, 0, 8, 0.25, 0.5, {8, 402, 246, 346}},
        // The smallest frame (800 x 568) with a 200-pixel control panel: W 583, H 512.
        {800, 568, 200, 9, 0.5, 0.5, {304, 308, 287, 252}},
        {800, 568, 200, 6, 0.5, 0.5, {8, 48, 287, 252}},
        // A 7680 x 4320 screen.
        {7680, 4320, 0, 7, 0.5, 0.5, {3844, 48, 3828, 2128}},
        // A base smaller than its margins: nothing negative.
        {10, 20, 0, 9, 0.5, 0.5, {8, 48, 0, 0}},
        {10, 20, 0, 1, 0.5, 0.5, {8, 48, 0, 0}},
    };
    for (const Case& c : cases) {
        const ViewArea area = ComputeUsableArea(c.baseW, c.baseH, c.panel);
        EXPECT_EQ(ComputeFrameRect(c.code, area, c.sh, c.sw), c.expected)
            << c.baseW << "x" << c.baseH << " panel " << c.panel << " code " << c.code;
    }
}

TEST(ViewGeometry, NeighbouringQuartersTileTheAreaWithEightPixelGaps) {
    for (const ViewArea area : {ComputeUsableArea(800, 568, 0), ComputeUsableArea(3840, 2160, 300)}) {
        for (double share : {0.3375, 0.5, 0.7}) {
            const PaneRect a = ComputeFrameRect(6, area, share, share);
            const PaneRect b = ComputeFrameRect(7, area, share, share);
            const PaneRect c = ComputeFrameRect(8, area, share, share);
            EXPECT_GE(b.x - (a.x + a.width), 8);
            EXPECT_LE(b.x - (a.x + a.width), 9);  // the truncations may leave one pixel
            EXPECT_EQ(b.x + b.width, area.width + 8);
            EXPECT_GE(c.y - (a.y + a.height), 8);
            EXPECT_EQ(c.y + c.height, area.height + 48);
        }
    }
}

TEST(ViewGeometry, InnerWindowsOfAFrame) {
    const PaneRect content = ComputeContentRect({8, 48, 1000, 744}, 2, 4, 2, 4);
    EXPECT_EQ(content, (PaneRect{18, 88, 980, 692}));
    InnerLayoutInput in;
    in.content = content;
    in.sideWidth = SidePanelWidth(4, 4, 9);  // 4 + 4 + 24 + 18 x 4
    ASSERT_EQ(in.sideWidth, 104);
    in.recInfoHeight = RecInfoPanelHeight(true, true, true);
    ASSERT_EQ(in.recInfoHeight, 134);
    in.shown = {true, true, true, true, true, true, true};
    const InnerLayout all = ComputeInnerLayout(in);
    const int ww = 980 - 104 - 8;
    EXPECT_EQ(all.panes[kPaneWave], (PaneRect{18, 88, ww, 692 - 88}));
    EXPECT_EQ(all.panes[kPaneTimeLine], (PaneRect{18, 88 + 692 - 80, 980, 80}));
    // From the bottom of the side column up: channel information, recording information, alarm.
    const int bottom = 88 + 692 - 88;
    EXPECT_EQ(all.panes[kPaneChInfo], (PaneRect{18 + 980 - 104, bottom - 108, 104, 108}));
    EXPECT_EQ(all.panes[kPaneRecInfo], (PaneRect{18 + 980 - 104, bottom - 116 - 134, 104, 134}));
    EXPECT_EQ(all.panes[kPaneAlarm], (PaneRect{18 + 980 - 104, bottom - 116 - 142 - 58, 104, 58}));
    const int listHeight = 692 - 88 - 136 - 116 - 142 - 66;
    EXPECT_EQ(all.panes[kPaneChList], (PaneRect{18 + ww + 8, 88, 104, listHeight}));
    EXPECT_EQ(all.panes[kPaneCamera], (PaneRect{18 + ww + 8, 88 + listHeight + 8, 104, 128}));
    // The column does not overlap: list, camera, alarm, recording information, channel information.
    EXPECT_LE(all.panes[kPaneCamera].y + 128 + 8, all.panes[kPaneAlarm].y);

    // Without a waveform area the camera takes the left part and the list the right column.
    in.shown = {false, false, true, true, false, false, false};
    const InnerLayout camera = ComputeInnerLayout(in);
    EXPECT_EQ(camera.panes[kPaneCamera], (PaneRect{18, 88, 980 - 104 - 8, 692}));
    EXPECT_EQ(camera.panes[kPaneChList], (PaneRect{18 + 980 - 104, 88, 104, 692}));

    // A growing recording-information panel moves the alarm panel up by as much.
    in.shown = {true, false, false, false, false, true, true};
    in.recInfoHeight = RecInfoPanelHeight(true, false, false);
    const int alarmLow = ComputeInnerLayout(in).panes[kPaneAlarm].y;
    in.recInfoHeight = RecInfoPanelHeight(true, true, false);
    EXPECT_EQ(ComputeInnerLayout(in).panes[kPaneAlarm].y, alarmLow - 32);
    EXPECT_EQ(RecInfoPanelHeight(false, true, true), 80);

    // A content rectangle smaller than the panels: nothing negative.
    in.content = ComputeContentRect({8, 48, 20, 30}, 2, 4, 2, 4);
    in.shown = {true, true, true, true, true, true, true};
    for (const PaneRect& r : ComputeInnerLayout(in).panes) {
        EXPECT_GE(r.width, 0);
        EXPECT_GE(r.height, 0);
    }
}

TEST(ViewGeometry, LayoutKinds) {
    struct Case {
        std::array<int, 4> codes;
        int maximised;
        int kind;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, -1, 0},
        {{1, 0, 0, 0}, -1, 1},
        {{2, 3, 0, 0}, -1, 2},
        {{0, 5, 0, 4}, -1, 3},
        {{2, 7, 9, 0}, -1, 4},
        {{6, 3, 8, 0}, -1, 5},
        {{8, 9, 4, 0}, -1, 6},
        {{6, 7, 5, 0}, -1, 7},
        {{6, 7, 8, 9}, -1, 8},
        {{6, 7, 8, 9}, 2, 1},   // a maximised window counts alone
        {{6, 9, 0, 0}, -1, 0},  // two quarters: no kind of its own
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeWindowLayoutKind(c.codes, c.maximised), c.kind)
            << c.codes[0] << c.codes[1] << c.codes[2] << c.codes[3];
}

struct Screen {
    std::array<RectI, 4> areas{};
    std::array<bool, 4> has{};
    std::array<int, 4> codes{};
};
Screen MakeScreen(const std::array<int, 4>& codes) {
    Screen s;
    s.codes = codes;
    const ViewArea area{1000, 744};
    for (int i = 0; i < 4; ++i) {
        if (codes[i] == 0) continue;
        const PaneRect r = ComputeFrameRect(codes[i], area, 0.5, 0.5);
        s.areas[i] = {r.x, r.y, r.x + r.width, r.y + r.height};
        s.has[i] = true;
    }
    return s;
}

TEST(ViewGeometry, DividersAndTheirHitTest) {
    // Left half and two right quarters: the vertical divider along the half in the gap 504..512,
    // the horizontal one between the quarters, and the box where they meet.
    const Screen s = MakeScreen({2, 7, 9, 0});
    const int kind = ComputeWindowLayoutKind(s.codes, -1);
    auto at = [&](int x, int y, int focused = 0) {
        return ComputeDividers(s.areas, s.has, s.codes, kind, {x, y}, focused);
    };
    const DividerRecord far = at(100, 100);
    ASSERT_TRUE(far.hasVertical && far.hasHorizontal && far.hasCross);
    EXPECT_EQ(far.vertical, (RectI{504, 48, 504, 792}));
    EXPECT_EQ(far.horizontal, (RectI{504, 416, 1008, 416}));
    EXPECT_EQ(far.area, (RectI{8, 48, 1008, 792}));
    EXPECT_EQ(far.hit, 0);
    const int crossX = 508;
    const int crossY = 420;
    struct Probe {
        int x, y, hit;
    };
    const Probe probes[] = {
        {504 + 6 + 3, 150, kHitVerticalDivider},     // 3 pixels beside the bar, far from the box
        {504 + 6 + 5, 150, 0},                       // beyond the reach
        {800, 416 + 3 - 4, kHitHorizontalDivider},   // 4 pixels above the bar
        {300, crossY, 0},                            // left of the horizontal divider's start
        {crossX + 6, crossY + 6, kHitDividerCross},  // 6 pixels from the crossing
        {crossX + 8, crossY - 8, kHitDividerCross},  // its reach
        {crossX + 9, crossY + 40, 0},                // outside every reach
    };
    for (const Probe& p : probes) EXPECT_EQ(at(p.x, p.y).hit, p.hit) << p.x << "," << p.y;
    // A focused window suspends the hit test; -1 does not.
    EXPECT_EQ(at(crossX, crossY, 2).hit, 0);
    EXPECT_EQ(at(crossX, crossY, -1).hit, kHitDividerCross);

    // The other arrangements.
    const DividerRecord whole = ComputeDividers(
        MakeScreen({1, 0, 0, 0}).areas, MakeScreen({1, 0, 0, 0}).has, {1, 0, 0, 0}, 1, {504, 400}, 0);
    EXPECT_FALSE(whole.hasVertical || whole.hasHorizontal || whole.hasCross);
    const Screen rows = MakeScreen({4, 5, 0, 0});
    const DividerRecord r = ComputeDividers(rows.areas, rows.has, rows.codes, 3, {500, 420}, 0);
    EXPECT_TRUE(r.hasHorizontal && !r.hasVertical && !r.hasCross);
    EXPECT_EQ(r.hit, kHitHorizontalDivider);
    const Screen quarters = MakeScreen({6, 7, 8, 9});
    const DividerRecord q = ComputeDividers(quarters.areas, quarters.has, quarters.codes, 8, {0, 0}, 0);
    EXPECT_EQ(q.vertical, (RectI{504, 48, 504, 792}));
    EXPECT_EQ(q.horizontal, (RectI{8, 416, 1008, 416}));
    EXPECT_TRUE(q.hasCross);
    const Screen none = MakeScreen({0, 0, 0, 0});
    EXPECT_FALSE(ComputeDividers(none.areas, none.has, none.codes, 0, {0, 0}, 0).hasArea);
}

TEST(ViewGeometry, SplitSharesKeepEachWindowReadable) {
    struct Case {
        double h, w;
        int width, height;
        double eh, ew;
        bool clamped;
    };
    const Case cases[] = {
        {0.1, 0.5, 800, 600, 270.0 / 800, 0.5, true},  // 0.3375
        {0.9, 0.95, 800, 600, 1 - 270.0 / 800, 1 - 210.0 / 600, true},
        {0.4, 0.6, 800, 600, 0.4, 0.6, false},
        {0.3, 0.3, 500, 400, 0.5, 0.5, true},  // too small for two windows
        {0.5, 0.5, 0, 0, 0.5, 0.5, false},     // no area: no division by zero
    };
    for (const Case& c : cases) {
        const SplitShares s = ClampSplitShares(c.h, c.w, c.width, c.height);
        EXPECT_DOUBLE_EQ(s.h, c.eh);
        EXPECT_DOUBLE_EQ(s.w, c.ew);
        EXPECT_EQ(s.clamped, c.clamped);
    }
}

}  // namespace
}  // namespace kx::test
