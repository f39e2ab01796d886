// The view's frames: which display window a pending full redraw handles, the frame-rate line, the
// still-mouse rule, redraw requests from other threads (a flag and a post, never a paint), the
// rebuild after a size change, the screen hold, and the multi-window screen's layout and dividers
// drawn on the back buffer, probed by pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace kx::test {
namespace {

TEST(ViewFrameRules, PendingWindowRedrawsOneWindowAFrame) {
    struct Case {
        std::array<int, 4> flags;
        std::vector<int> windows;  // handled frame by frame until the redraw-all flag clears
    };
    const Case cases[] = {
        {{0, 1, 0, 1}, {1, 3}},
        {{1, 1, 1, 1}, {-1}},  // all four together
        {{0, 0, 1, 0}, {2}},
        {{1, 1, 1, 0}, {0, 1, 2}},
        {{0, 0, 0, 0}, {kNoPendingWindow}},
    };
    for (const Case& c : cases) {
        std::array<int, 4> flags = c.flags;
        int all = 1;
        std::vector<int> seen;
        while (all == 1 && seen.size() < 8) seen.push_back(TakePendingWindowRedraw(flags, all));
        EXPECT_EQ(seen, c.windows);
        EXPECT_EQ(flags, (std::array<int, 4>{}));
    }
}

TEST(ViewFrameRules, FrameRateLineStillMouseAndProgressResets) {
    const std::wstring full = FrameRateBarText(200);
    EXPECT_EQ(full, L"FrameRate=" + std::wstring(32, L'\u25A0') + L" (200)\r\n");
    EXPECT_EQ(FrameRateBarText(20),
              L"FrameRate=" + std::wstring(3, L'\u25A0') + std::wstring(29, L'\u25A1') + L" (20)\r\n");
    EXPECT_EQ(FrameRateBarText(1000).substr(10, 32), std::wstring(32, L'\u25A0'));  // never more than 32

    CMouseStillRule still;
    EXPECT_TRUE(still.Step(false, {5, 5}));
    EXPECT_FALSE(still.Step(true, {5, 5}));  // a new position
    EXPECT_FALSE(still.Step(true, {5, 5}));
    EXPECT_FALSE(still.Step(true, {5, 5}));
    EXPECT_TRUE(still.Step(true, {5, 5}));  // rested three frames
    EXPECT_FALSE(still.Step(true, {6, 5}));

    EXPECT_EQ(RedrawProgressResets(0), (std::array<bool, 3>{false, false, true}));
    EXPECT_EQ(RedrawProgressResets(4), (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(RedrawProgressResets(6), (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(RedrawProgressResets(8), (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(RedrawProgressResets(10), (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(RedrawProgressResets(11), (std::array<bool, 3>{false, false, true}));
}

TEST(ViewFrameRules, DebugOverlayLinesAndIcons) {
    EXPECT_EQ(DebugEntryLine(3, 7, 2, 4, 1, L"C:\\Data\\KX\\unit-12.qzv"),
              L"No3, Slave7, IF2, ST=4, DCF1, Key=unit-12.qzv");
    EXPECT_EQ(DebugEntryLine(0, 0, -1, 0, 0, L"plain"), L"No0, Slave0, IF-1, ST=0, DCF0, Key=plain");
    EXPECT_EQ(DebugTabLine(1, 2, (int64_t{5} << 32) + 40, -1, 100, 200, 300),
              L"(W=1,T=2), WL=40, TL=-1, CA=100, CB=200, CV=300");
    EXPECT_EQ(DebugSlotIconCell(0), (PointI{240, 32}));
    EXPECT_EQ(DebugSlotIconCell(4), (PointI{224, 96}));
    EXPECT_EQ(DebugTabIconCell(13), (PointI{224, 128}));
    EXPECT_EQ(DebugTabIconCell(-1), (PointI{240, 32}));
}

TEST(ViewFrame, RedrawRequestsAreFlagsAndAPostFromOtherThreads) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    ASSERT_EQ(view.PauseWaveDrawThread(), 0);
    rig.system.Pump();
    view.RebuildScreen(0, -1, -1, -1);  // the client size the frames below keep
    view.OnDraw();
    view.OnDraw();

    // Window 4 is no window: nothing changes.
    view.RequestWindowRedraw(1, 4);
    EXPECT_EQ(view.Redraws().Bits() & 2, 0);
    EXPECT_FALSE(view.Redraws().IsRebuildAsked());
    for (int w = 0; w < 4; ++w) EXPECT_EQ(view.Redraws().WindowMark(w), 0);

    // From a worker: the flags and one post, no frame on that thread.
    const uint32_t frames = view.GetFrameCount();
    auto redraws = [&] {
        const auto posted = rig.system.PostedMessages();
        return std::count(posted.begin(), posted.end(), WM_APP_REDRAW);
    };
    const auto before = redraws();
    std::thread worker([&] { view.RequestWindowRedraw(1, 2); });
    worker.join();
    EXPECT_EQ(view.GetFrameCount(), frames);
    EXPECT_EQ(view.Redraws().WindowMark(2), 1);
    EXPECT_GE(redraws(), before + 1);  // other threads of the program may ask for frames too
    rig.system.Pump();                 // the UI thread's frame takes the window
    EXPECT_TRUE(view.OnDraw());
    EXPECT_EQ(view.Redraws().WindowMark(2), 0);
    EXPECT_FALSE(view.Redraws().IsRebuildAsked());

    // Windows 1 and 3: one a frame.
    view.RequestWindowRedraw(1, 1);
    view.RequestWindowRedraw(1, 3);
    EXPECT_TRUE(view.OnDraw());
    EXPECT_EQ(view.Redraws().WindowMark(1), 0);
    EXPECT_EQ(view.Redraws().WindowMark(3), 1);
    EXPECT_TRUE(view.Redraws().IsRebuildAsked());
    view.OnDraw();
    EXPECT_EQ(view.Redraws().WindowMark(3), 0);
    EXPECT_FALSE(view.Redraws().IsRebuildAsked());
}

// Requests faster than frames are drawn (a slow machine, fifty loggers' workers) queue one frame, not
// one each: a queue of frames kept the pointer's clicks from the view for minutes.
TEST(ViewFrame, RequestsWhileAFrameWaitsQueueOneFrame) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    ASSERT_EQ(view.PauseWaveDrawThread(), 0);
    rig.Pump();
    auto redraws = [&] {
        const auto posted = rig.system.PostedMessages();
        return std::count(posted.begin(), posted.end(), WM_APP_REDRAW);
    };
    for (int round = 0; round < 2; ++round) {
        const auto before = redraws();
        std::thread worker([&] {
            for (int i = 0; i < 50; ++i) {
                view.RequestWindowRedraw(i % 2, i % 4);
                view.RequestMenuRedraw();
            }
        });
        worker.join();
        EXPECT_EQ(redraws(), before + 1) << "round " << round;
        // The frame drawn, the next request queues a frame again.
        const int invalidations = rig.system.invalidations;
        rig.Pump();
        EXPECT_GT(rig.system.invalidations, invalidations);
    }
}

TEST(ViewFrame, RebuildOnlyOnASizeChangeAndTheScreenHold) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    ASSERT_EQ(view.PauseWaveDrawThread(), 0);
    view.RebuildScreen(0, -1, -1, -1);  // the client size
    EXPECT_EQ(view.RebuildScreen(0, -1, -1, -1), 0);
    EXPECT_EQ(view.RebuildScreen(0, 1024, 768, -1), 1);
    EXPECT_EQ(view.GetViewSurface()->GetWidth(), 1024);
    EXPECT_EQ(view.GetViewSurface()->GetHeight(), 768);
    EXPECT_EQ(view.RebuildScreen(0, 1024, 768, -1), 0);
    EXPECT_EQ(view.RebuildScreen(1, 1024, 768, -1), 1);  // forced
    EXPECT_EQ(view.RebuildScreen(0, 0, 0, -1), 1);       // a minimised client keeps a 1 x 1 buffer
    EXPECT_EQ(view.GetViewSurface()->GetWidth(), 1);

    // The hold asks for a full frame when it changes and only then.
    view.OnDraw();
    view.SetScreenHold(1);
    EXPECT_TRUE(view.IsScreenHeld());
    EXPECT_TRUE(view.Redraws().IsRebuildAsked());
    view.OnDraw();
    view.OnDraw();
    view.SetScreenHold(1);
    EXPECT_FALSE(view.Redraws().IsRebuildAsked());
    view.SetScreenHold(0);
    EXPECT_FALSE(view.IsScreenHeld());
}

TEST(ViewFrame, MultiWindowScreenLaysOutFramesAndDrawsItsDividers) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    ASSERT_EQ(view.PauseWaveDrawThread(), 0);
    ASSERT_EQ(view.RebuildScreen(0, 1016, 800, -1), 1);
    // Left half and two right quarters.
    const std::array<int, 3> codes{2, 7, 9};
    for (int i = 0; i < 3; ++i) {
        CWindowEx* frame = view.WindowTable()->CreateWindowEx(L"Window_Bench");
        ASSERT_NE(frame, nullptr);
        frame->SetShowState(1);
        view.Record(i).mainWindow = frame;
        view.SetWindowPlacement(i, codes[i]);
    }
    view.Hub()->GetIniFile()->WindowSeparator_H = 0.5;
    view.Hub()->GetIniFile()->WindowSeparator_W = 0.5;
    view.LayoutWindow(0, -1);
    EXPECT_EQ(view.GetWindowLayoutKind(), 4);
    EXPECT_EQ(view.Hub()->GetIniFile()->MultiWindowSet, 4);
    // The frames end above the control panel's strip along the view's bottom.
    const int strip = view.ControlStripHeight();
    const int quarter = (800 - 56 - strip) / 2 - 4;
    const CWindowEx* right = view.Record(1).mainWindow;
    EXPECT_EQ(right->GetLocate(), (PointI{512, 48}));
    EXPECT_EQ(right->GetWidth(), 496);
    EXPECT_EQ(right->GetHeight(), quarter);

    ViewTestAccess::DisplayMode(view) = 3;
    view.Hub()->m_ptMouse = {100, 100};
    view.Hub()->m_nActiveWindowId = -1;
    view.RequestWindowRedraw(0, -1);
    EXPECT_TRUE(view.OnDraw());
    const ISurface* back = view.GetViewSurface();
    EXPECT_EQ(back->GetPixel(508, 300), 0x828282);  // the vertical divider between the half and the quarters
    EXPECT_EQ(back->GetPixel(800, 48 + quarter + 4), 0x828282);  // the horizontal one between the quarters
    EXPECT_EQ(ViewTestAccess::Dividers(view).hit, 0);

    // The pointer on the crossing: all three parts take the hot colour.
    view.Hub()->m_ptMouse = {510, 48 + quarter + 2};
    view.RequestWindowRedraw(0, -1);
    view.OnDraw();
    EXPECT_EQ(ViewTestAccess::Dividers(view).hit, kHitDividerCross);
    EXPECT_EQ(back->GetPixel(508, 300), 0xF55A00);

    // Detach the frames before the rig shuts the view down (the window control owns them).
    for (int w = 0; w < 4; ++w) view.Record(w).mainWindow = nullptr;
}

}  // namespace
}  // namespace kx::test
