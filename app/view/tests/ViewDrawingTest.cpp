// The view's frames over an idle screen: the first frame is whole, and then nothing asks for
// another until something changes; the wave-draw thread posts no frame an idle screen does not need.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "uikit/HelpEx.h"
#include "uikit/WindowEx.h"

namespace kx::test {
namespace {

int CountRedrawPosts(const CRecordingSystem& system) {
    int n = 0;
    for (uint32_t m : system.PostedMessages()) n += m == WM_APP_REDRAW ? 1 : 0;
    return n;
}

TEST(ViewDrawing, AnIdleScreenDrawsOnceAndAsksForNoFurtherFrame) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    ASSERT_EQ(view.PauseWaveDrawThread(), 0);
    rig.system.Pump();
    // The help bar slides its texts in and out on its own clock (every few seconds): a frame a
    // slide is its own, so the bar goes before the idle screen is measured.
    ViewTestAccess::Help(view).reset();
    EXPECT_TRUE(view.OnDraw());  // the first frame, whole
    EXPECT_EQ(view.Redraws().Bits(), 0);
    EXPECT_FALSE(view.OnDraw());  // nothing new
    EXPECT_EQ(view.Redraws().Bits(), 0);
    // A request draws again, once.
    view.RequestWindowRedraw(1, -1);
    EXPECT_TRUE(view.OnDraw());
    EXPECT_FALSE(view.OnDraw());

    // The running thread over the idle screen: every post is delivered and drawn as the view's
    // window does; within 700 ms no more than its once-a-second heartbeat arrives (25 a second
    // would be the frame period's pace).
    const int before = CountRedrawPosts(rig.system);
    ASSERT_EQ(view.ResumeWaveDrawThread(), 0);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
    while (std::chrono::steady_clock::now() < end) {
        if (rig.system.Pump() > 0) view.OnDraw();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LE(CountRedrawPosts(rig.system) - before, 1);
}

// The connection screen's pulse circle: without its layer it never starts (nothing would end it);
// with one it grows on each frame and ends once it leaves the window, so a connection stop that
// waits for it goes on.
TEST(ViewDrawing, ThePulseCircleStartsOnlyWithItsLayerAndEndsWhenItLeavesTheWindow) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    ASSERT_EQ(view.PauseWaveDrawThread(), 0);
    rig.system.Pump();
    ASSERT_NE(ViewTestAccess::WindowConnect(view), nullptr);
    ASSERT_EQ(ViewTestAccess::PulseLayer(view), -1);  // the shipped layout has no "ConnectScreen" layer
    view.ResetConnectWait();
    EXPECT_EQ(ViewTestAccess::PulseRadius(view), -1);
    EXPECT_FALSE(view.StepConnectPulse());

    CWindowEx& connect = *ViewTestAccess::WindowConnect(view);
    const int slot = connect.AddLayer(L"ConnectScreen", 1, 1, -1, connect.GetWidth(), connect.GetHeight());
    ASSERT_GE(slot, 0);
    ViewTestAccess::PulseLayer(view) = slot;
    view.ResetConnectWait();
    ASSERT_EQ(ViewTestAccess::PulseRadius(view), 0);
    const int steps = std::max(connect.GetWidth(), connect.GetHeight()) / 100 + 2;
    for (int i = 0; i < steps && ViewTestAccess::PulseRadius(view) != -1; ++i) EXPECT_TRUE(view.OnDraw());
    EXPECT_EQ(ViewTestAccess::PulseRadius(view), -1);
    EXPECT_FALSE(view.StepConnectPulse());
    connect.DeleteLayer(slot);
}

}  // namespace
}  // namespace kx::test
