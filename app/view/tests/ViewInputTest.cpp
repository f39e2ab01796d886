// Pointer input through the view's message entries with synthetic events and an injected tick: a
// drag starts only after 100 ms, the press and release reach the toolkit as pointer events, and a
// divider drag moves the split of the display windows within its limits and lays them out again.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/view/ViewFrameDrag.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "uikit/WindowEx.h"
#include "uikit/WindowExCtrl.h"

namespace kx::test {
namespace {

constexpr uintptr_t kMkLButton = 0x0001;

intptr_t PointerAt(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

int CountPointerEvents(const CRecordingSystem& system, size_t from) {
    const auto posted = system.PostedMessages();
    return static_cast<int>(
        std::count(posted.begin() + static_cast<std::ptrdiff_t>(from), posted.end(), WM_APP_POINTER_EVENT));
}

struct InputRig {
    InputRig() {
        rig.Start();
        rig.View().PauseWaveDrawThread();
        rig.system.Pump();
        rig.View().SetInputTickSource([this] { return tick; });
        rig.View().RebuildScreen(0, -1, -1, -1);  // the rig's 800 x 600 client
    }
    ~InputRig() {
        for (int w = 0; w < 4; ++w) rig.View().Record(w).mainWindow = nullptr;
    }
    // Left half and two right quarters on the rig's 800 x 600 client.
    void ThreeWindows() {
        CTessaviewView& view = rig.View();
        view.RebuildScreen(0, -1, -1, -1);
        const std::array<int, 3> codes{2, 7, 9};
        for (int i = 0; i < 3; ++i) {
            CWindowEx* frame = view.WindowTable()->CreateWindowEx(L"Window_Bench");
            frame->SetShowState(1);
            view.Record(i).mainWindow = frame;
            view.SetWindowPlacement(i, codes[i]);
        }
        view.Hub()->GetIniFile()->WindowSeparator_H = 0.5;
        view.Hub()->GetIniFile()->WindowSeparator_W = 0.5;
        view.LayoutWindow(0, -1);
        ViewTestAccess::DisplayMode(view) = 3;
    }
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
        return rig.Dispatch(message, wParam, lParam);
    }
    CViewRig rig;
    uint32_t tick = 1000;
};

TEST(ViewInput, ADragStartsOnlyAfterOneHundredMilliseconds) {
    InputRig in;
    CDataEx& hub = *in.rig.View().Hub();
    const size_t before = in.rig.system.PostedMessages().size();
    in.Send(sys::kWmLButtonDown, kMkLButton, PointerAt(100, 100));
    EXPECT_EQ(hub.m_bLButtonDown, 1);
    in.tick += 60;
    in.Send(sys::kWmMouseMove, kMkLButton, PointerAt(120, 100));
    EXPECT_EQ(hub.m_bDragging, 0);
    EXPECT_EQ(hub.m_ptMouse, (stIntPoint{120, 100}));
    in.tick += 90;  // 150 ms after the press
    in.Send(sys::kWmMouseMove, kMkLButton, PointerAt(130, 104));
    EXPECT_EQ(hub.m_bDragging, 1);
    EXPECT_EQ(hub.m_ptDragOrigin, (stIntPoint{130, 104}));
    in.Send(sys::kWmLButtonUp, 0, PointerAt(130, 104));
    EXPECT_EQ(hub.m_bDragging, 0);
    EXPECT_EQ(hub.m_bLButtonDown, 0);
    // Press, two hovers and the release (a release during a drag posts none).
    EXPECT_EQ(CountPointerEvents(in.rig.system, before), 3);
}

TEST(ViewInput, ADividerDragMovesTheSplitWithinItsLimits) {
    InputRig in;
    in.ThreeWindows();
    CTessaviewView& view = in.rig.View();
    CDataEx& hub = *view.Hub();
    // The vertical divider lies in the gap right of the left half.
    const CWindowEx* left = view.Record(0).mainWindow;
    const int gapX = left->GetLocate().x + left->GetWidth();
    in.Send(sys::kWmMouseMove, 0, PointerAt(gapX + 4, 200));
    view.RequestWindowRedraw(0, -1);
    view.OnDraw();
    ASSERT_EQ(ViewTestAccess::Dividers(view).hit, kHitVerticalDivider);
    const RectI area = ViewTestAccess::Dividers(view).area;
    const double width = area.right - area.left;

    in.Send(sys::kWmLButtonDown, kMkLButton, PointerAt(gapX + 4, 200));
    EXPECT_EQ(hub.m_nCursorMode, kHitVerticalDivider);
    in.tick += 150;
    in.Send(sys::kWmMouseMove, kMkLButton, PointerAt(area.left + 330, 250));
    EXPECT_DOUBLE_EQ(hub.GetIniFile()->WindowSeparator_H, 330 / width);
    EXPECT_DOUBLE_EQ(hub.GetIniFile()->WindowSeparator_W, 0.5);  // a vertical divider keeps the rows
    in.Send(sys::kWmMouseMove, kMkLButton, PointerAt(area.left + 20, 250));
    EXPECT_DOUBLE_EQ(hub.GetIniFile()->WindowSeparator_H, 270 / width);  // each window keeps 270 px
    in.Send(sys::kWmLButtonUp, 0, PointerAt(area.left + 20, 250));
    EXPECT_EQ(hub.m_nCursorMode, 1);

    // The next frames lay the windows out with the new split.
    for (int i = 0; i < 3; ++i) view.OnDraw();
    const PaneRect expected =
        ComputeFrameRect(2, ComputeUsableArea(800, 600, 0), hub.GetIniFile()->WindowSeparator_H, 0.5);
    EXPECT_EQ(left->GetWidth(), expected.width);
    EXPECT_GE(left->GetWidth(), 260);
    const PaneRect right =
        ComputeFrameRect(7, ComputeUsableArea(800, 600, 0), hub.GetIniFile()->WindowSeparator_H, 0.5);
    EXPECT_EQ(view.Record(1).mainWindow->GetLocate().x, right.x);
    EXPECT_EQ(view.Record(1).mainWindow->GetWidth(), right.width);
}

TEST(ViewInput, ThePressActivatesTheWindowUnderThePointer) {
    InputRig in;
    in.ThreeWindows();
    CTessaviewView& view = in.rig.View();
    const CWindowEx* lowerRight = view.Record(2).mainWindow;
    const PointI at = lowerRight->GetLocate();
    in.Send(sys::kWmMouseMove, 0, PointerAt(at.x + 20, at.y + 20));
    EXPECT_EQ(view.FindWindowAtPoint(), 2);
    in.Send(sys::kWmLButtonDown, kMkLButton, PointerAt(at.x + 20, at.y + 20));
    EXPECT_EQ(view.Hub()->m_nActiveWindow, 2);
    in.Send(sys::kWmLButtonUp, 0, PointerAt(at.x + 20, at.y + 20));
    in.Send(sys::kWmMouseMove, 0, PointerAt(2, 2));  // the frame's margin: no window
    EXPECT_EQ(view.FindWindowAtPoint(), -1);
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The borderless frame follows a drag on the bare base window and grows by its grip; a press on a
// layout window or with another interaction under way moves nothing.
TEST(ViewInput, TheFrameMovesAndResizesByDrags) {
    InputRig in;
    CTessaviewView& view = in.rig.View();
    view.Hub()->GetIniFile()->MaxSizeFlag = 0;
    ASSERT_EQ(view.Hub()->m_nCursorMode, 1);
    in.Send(sys::kWmLButtonDown, kMkLButton, PointerAt(300, 20));
    EXPECT_TRUE(view.FrameDrag().IsMoving());
    in.Send(sys::kWmMouseMove, kMkLButton, PointerAt(340, 30));
    EXPECT_EQ(in.rig.system.movedTo, (RectI{50, 30, 850, 630}));  // {10, 20, 810, 620} moved by (40, 10)
    in.Send(sys::kWmLButtonUp, 0, PointerAt(340, 30));
    EXPECT_FALSE(view.FrameDrag().IsMoving());

    const int w = ViewTestAccess::WindowBase(view)->GetWidth();
    const int h = ViewTestAccess::WindowBase(view)->GetHeight();
    in.rig.system.movedTo = {};
    in.Send(sys::kWmLButtonDown, kMkLButton, PointerAt(w - 4, h - 4));
    EXPECT_FALSE(view.FrameDrag().IsMoving());
    EXPECT_TRUE(view.FrameDrag().IsResizing());
    in.Send(sys::kWmMouseMove, kMkLButton, PointerAt(w + 4, h - 4));  // 8 pixels: not yet
    EXPECT_EQ(in.rig.system.movedTo, RectI{});
    in.Send(sys::kWmMouseMove, kMkLButton, PointerAt(w + 96, h + 46));
    EXPECT_EQ(in.rig.system.movedTo, (RectI{10, 20, 910, 670}));
    in.Send(sys::kWmLButtonUp, 0, PointerAt(w + 96, h + 46));
    EXPECT_FALSE(view.FrameDrag().IsResizing());

    // A maximised frame stays put.
    view.Hub()->GetIniFile()->MaxSizeFlag = 1;
    in.Send(sys::kWmLButtonDown, kMkLButton, PointerAt(300, 20));
    EXPECT_FALSE(view.FrameDrag().IsMoving());
    in.Send(sys::kWmLButtonUp, 0, PointerAt(300, 20));
}

}  // namespace
}  // namespace kx::test
