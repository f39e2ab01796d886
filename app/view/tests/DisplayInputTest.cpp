// The display windows' input through the view's entry points, natively: a click on a tab bar's
// maximise button through the skinned-button protocol, the wheel over a live Y-T area zooming its
// time division through the logger's command thread, the wheel in a recorded window's scroll-bar
// band moving its knob and its screen, the frame maximised onto its monitor's work area and given
// its rectangle back, and a dragged tab's drop-target selector and targets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/view/SystemMessages.h"
#include "app/view/ViewGeometry.h"
#include "app/view/ViewListParts.h"
#include "app/view/ports/ViewPorts.h"
#include "app/view/tests/DisplayRigs.h"
#include "app/view/tests/ViewTestAccess.h"
#include "core/hub/DataEx.h"
#include "platform/AppMessages.h"
#include "tabs/TabWindowEx.h"
#include "uikit/UiView.h"
#include "uikit/WindowExCtrl.h"

namespace kx::test {
namespace {

constexpr uintptr_t kLeftButton = 0x0001;

uintptr_t Wheel(int delta) {
    return static_cast<uintptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(delta)))
                                  << 16);
}

// A second window beside window 0 showing the same logger's channels in a tab of its own.
int AddSecondWindow(CTessaviewView& view, int slot) {
    const int window = view.AddWindow(2);
    if (window < 0) return -1;
    const int index = view.AddTab(window, 1, 1);
    if (index < 0) return -1;
    view.GetTab(window, index)->RebuildChannels(slot, 1);
    view.SetDisplayMode(0, 1);
    return window;
}

TEST(DisplayInput, ATabBarsMaximiseButtonMaximisesItsWindowAndAgainShowsEveryWindow) {
    LiveRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    ASSERT_GE(AddSecondWindow(view, LiveRig::kSlot), 0);
    view.GetTabWindows()->SetActiveWindow(0);
    r.Frame(20);
    ASSERT_EQ(view.GetWindowLayoutKind(), 2);
    CButtonEx* bar = view.Record(0).tabButtons;
    ASSERT_NE(bar, nullptr);
    int x = 0, y = 0;
    ASSERT_TRUE(FindButtonPoint(*view.Hub(), *bar, 38, x, y));
    // The move makes the bar's window the hover window; the press and the release the command.
    auto click = [&] {
        r.Pointer(sys::kWmMouseMove, 0, x, y);
        r.Pointer(sys::kWmLButtonDown, kLeftButton, x, y);
        r.Pointer(sys::kWmLButtonUp, 0, x, y);
        r.Frame(0);
    };
    click();
    EXPECT_EQ(view.GetTabWindows()->GetMaximizedWindow(), 0);
    EXPECT_EQ(view.GetWindowLayoutKind(), 1);
    EXPECT_EQ(view.GetWindowPlacement(1), 0);
    EXPECT_EQ(view.Record(1).mainWindow->GetShowState(), 2);
    // Maximised, the frame fills the area; the same button shows every window again.
    ASSERT_TRUE(FindButtonPoint(*view.Hub(), *bar, 38, x, y));
    click();
    EXPECT_LT(view.GetTabWindows()->GetMaximizedWindow(), 0);
    EXPECT_EQ(view.GetWindowLayoutKind(), 2);
    EXPECT_EQ(view.Record(1).mainWindow->GetShowState(), 1);
    // A release over a button while a tab is taken for dragging (kind 15) is no command.
    view.Hub()->m_nCursorMode = 15;
    EXPECT_EQ(view.OnDisplayButtonCommand(bar, 38), 0);
    EXPECT_LT(view.GetTabWindows()->GetMaximizedWindow(), 0);
    view.Hub()->m_nCursorMode = 1;
    r.rig.Destroy();
}

TEST(DisplayInput, TheWheelOverALiveYtAreaZoomsItsTimeDivisionThroughTheLogger) {
    LiveRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    r.Frame(50);
    ASSERT_EQ(view.ApplyTimeDivToTmpFiles(0, 0, 20, 0, -1, -1), 1);
    const CWindowEx* area = view.Record(0).panes[kPaneSlotYt];
    ASSERT_NE(area, nullptr);
    const int x = area->GetLocate().x + area->GetWidth() / 2;
    const int y = area->GetLocate().y + area->GetHeight() / 2;
    r.Pointer(sys::kWmMouseMove, 0, x, y);
    // The frames give the pointer over the area its kind (with the plain kind the wheel selects
    // channels).
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return view.Hub()->m_nCursorMode == 8;
        },
        10s));
    // Forward: one row toward shorter divisions (a larger row), asked of the logger and applied when
    // it comes back.
    r.rig.Dispatch(sys::kWmMouseWheel, Wheel(120), 0);
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return r.tab->screen0TimeDiv == 21;
        },
        30s));
    r.rig.Dispatch(sys::kWmMouseWheel, Wheel(-120), 0);
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return r.tab->screen0TimeDiv == 20;
        },
        30s));
    // Outside the active window the wheel does nothing.
    r.Pointer(sys::kWmMouseMove, 0, 2, 2);
    r.rig.Dispatch(sys::kWmMouseWheel, Wheel(120), 0);
    for (int i = 0; i < 5; ++i) r.Frame(0);
    EXPECT_EQ(r.tab->screen0TimeDiv, 20);
    r.rig.Destroy();
}

TEST(DisplayInput, TheWheelInARecordedWindowsScrollBarBandMovesItsKnobElsewhereItsChannel) {
    ScreenRig r(1);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    view.ApplyTimeDivToTmpFiles(r.window, 0, 16, 0, -1, -1);
    ASSERT_EQ(view.ShowFromSample(0, 2000, r.window, -1, 1), 1);
    ASSERT_TRUE(r.ReadEnds());
    CWindowEx* area = view.Record(r.window).panes[kPaneSlotYt];
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->IsBarXShown());
    CButtonEx* bar = area->GetSystemButtons();
    ASSERT_NE(bar, nullptr);
    // In the band along the bottom edge: the horizontal knob steps back by 4 and the screen follows.
    const double knob = bar->GetScrollKnobPos(9);
    const int64_t start = r.tab->GetScreenPosition(0);
    const int x = area->GetLocate().x + area->GetWidth() / 2;
    const int yBand = area->GetLocate().y + area->GetHeight() - 4;
    view.Hub()->m_ptMouse = {x, yBand};
    view.Hub()->m_nCursorMode = 1;
    r.rig.Dispatch(sys::kWmMouseWheel, Wheel(120), 0);
    // (The knob's step of 4 lands on a place of a whole sample: at most one sample's width more.)
    const int64_t spacing = view.SampleIndexToTime(0, start + 1, r.window, -1, -1) -
                            view.SampleIndexToTime(0, start, r.window, -1, -1);
    EXPECT_LT(bar->GetScrollKnobPos(9), knob);
    EXPECT_LE(knob - bar->GetScrollKnobPos(9), 4.0 + static_cast<double>(std::max<int64_t>(spacing, 2)));
    EXPECT_NE(r.tab->GetScreenPosition(0), start);
    // Away from the bands: forward selects the previous channel, backward the next.
    view.Hub()->m_ptMouse = {x, area->GetLocate().y + area->GetHeight() / 2};
    const int current = r.tab->GetCurrentChannel();
    r.rig.Dispatch(sys::kWmMouseWheel, Wheel(-120), 0);
    r.Frames(1);
    EXPECT_EQ(r.tab->GetCurrentChannel(), current + 1);
    r.rig.Dispatch(sys::kWmMouseWheel, Wheel(120), 0);
    r.Frames(1);
    EXPECT_EQ(r.tab->GetCurrentChannel(), current);
    r.Finish();
}

// The toolkit's questions to the view: a free-scrolling bar's click moves a recorded screen by the
// pointer's distance (not while the screen is held), the key-input line named at its start is the
// current one until its end, and the print-colours flag is the printing flag.
TEST(DisplayInput, TheToolkitsScrollKeyInputAndPrintingQuestionsAreAnsweredByTheView) {
    ScreenRig r(1);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    view.ApplyTimeDivToTmpFiles(r.window, 0, 16, 0, -1, -1);
    ASSERT_EQ(view.ShowFromSample(0, 2000, r.window, -1, 1), 1);
    ASSERT_TRUE(r.ReadEnds());
    IUiView& ui = view.Ports().UiView();
    const int64_t start = r.tab->GetScreenPosition(0);
    view.SetScreenHold(1);
    ui.ScrollByWheel(0, 400.0);
    EXPECT_EQ(r.tab->GetScreenPosition(0), start);
    view.SetScreenHold(0);
    ui.ScrollByWheel(0, 400.0);
    EXPECT_GT(r.tab->GetScreenPosition(0), start);
    const int64_t moved = r.tab->GetScreenPosition(0);
    ui.ScrollByWheel(0, -1.0e30);  // far before the start: the first sample
    EXPECT_LT(r.tab->GetScreenPosition(0), moved);
    EXPECT_GE(r.tab->GetScreenPosition(0), 0);
    ui.ScrollByWheel(0, std::nan(""));
    ui.ScrollByWheel(5, 400.0);
    // Key input: the set and line named by WM_APP+0x28, none after its end (0, -1).
    CTextEx* texts = view.ListParts().GetChannelInfoTexts(r.window);
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(ui.GetCurrentInputSet(), nullptr);
    EXPECT_EQ(ui.GetCurrentInputLine(), -1);
    r.rig.Dispatch(WM_APP_INPUT_START, reinterpret_cast<uintptr_t>(texts), 3);
    EXPECT_EQ(ui.GetCurrentInputSet(), texts);
    EXPECT_EQ(ui.GetCurrentInputLine(), 3);
    r.rig.Dispatch(WM_APP_INPUT_START, 0, -1);
    EXPECT_EQ(ui.GetCurrentInputSet(), nullptr);
    EXPECT_EQ(ui.GetCurrentInputLine(), -1);
    // Printing: only while the screen is drawn in print colours.
    EXPECT_FALSE(ui.IsPrinting());
    view.SetPrintColours(1, 0, -1, -1);
    EXPECT_TRUE(ui.IsPrinting());
    view.SetPrintColours(0, 0, -1, -1);
    EXPECT_FALSE(ui.IsPrinting());
    r.Finish();
}

// A grip drag ends however its release is lost, and a later press never sizes the frame.
TEST(DisplayInput, AGripDragEndsWhenItsReleaseWentElsewhere) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    view.Hub()->GetIniFile()->MaxSizeFlag = 0;
    const int w = ViewTestAccess::WindowBase(view)->GetWidth();
    const int h = ViewTestAccess::WindowBase(view)->GetHeight();
    const auto at = [](int x, int y) { return static_cast<intptr_t>((y & 0xFFFF) << 16 | (x & 0xFFFF)); };
    const auto press = [&](int x, int y) { view.OnLButtonDown(kx::sys::kWmLButtonDown, 1, at(x, y)); };
    const auto move = [&](uintptr_t keys, int x, int y) {
        view.OnMouseMove(kx::sys::kWmMouseMove, keys, at(x, y));
    };
    struct Case {
        const char* name;
        bool heldAtPress;   // false: the press is taken after the release was queued elsewhere
        int end;            // 0 a move without the button, 1 the capture taken away, 2 none
        int right, bottom;  // the frame's corner the drag leaves
    };
    const Case cases[] = {
        {"release taken before the press", false, 2, 810 + 80, 620 + 50},
        {"a move without the button", true, 0, 810 + 30, 620 + 20},
        {"the capture taken away", true, 1, 810 + 30, 620 + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rig.system.movedTo = {};
        rig.system.buttonHeld = c.heldAtPress;
        rig.system.pointer = {w - 4 + 80, h - 4 + 50};
        press(w - 4, h - 4);
        if (c.heldAtPress) {
            move(1, w - 4 + 30, h - 4 + 20);
            if (c.end == 0) move(0, w + 200, h + 200);
            if (c.end == 1) view.OnCaptureChanged(kx::sys::kWmCaptureChanged, 0, 0);
        }
        EXPECT_EQ(rig.system.movedTo.right, c.right);
        EXPECT_EQ(rig.system.movedTo.bottom, c.bottom);
        // The next press is away from the grip: its moves may move the frame, never size it.
        rig.system.movedTo = {10, 20, 810, 620};
        rig.system.buttonHeld = true;
        const int off = CTessaviewView::kFrameGripSize + 4;
        press(w - off, h - off);
        move(1, w - off + 20, h - off + 20);
        EXPECT_EQ(rig.system.movedTo.right - rig.system.movedTo.left, 800);
        EXPECT_EQ(rig.system.movedTo.bottom - rig.system.movedTo.top, 600);
        view.OnLButtonUp(kx::sys::kWmLButtonUp, 0, at(w - off + 20, h - off + 20));
    }
}

TEST(DisplayInput, TheFrameIsMaximisedOntoItsWorkAreaAndGetsItsRectangleBack) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    ASSERT_NE(ViewTestAccess::LogoButtons(view), nullptr);
    ASSERT_GE(ViewTestAccess::LogoButtons(view)->GetCount(), 6);
    rig.system.workArea = {0, 0, 1600, 900};
    // The program starts maximised; here it starts at the system frame's own size.
    view.Hub()->GetIniFile()->MaxSizeFlag = 0;
    // The size grip: the pointer is the view's for the drag (the frame grows past the pointer's
    // window), the frame takes the pointer's offsets from the press.
    const int w = ViewTestAccess::WindowBase(view)->GetWidth();
    const int h = ViewTestAccess::WindowBase(view)->GetHeight();
    ASSERT_EQ(view.DragResizeFrame(0, {w - 4, h - 4}), 1);
    EXPECT_TRUE(rig.trace.Has("CapturePointer"));
    EXPECT_EQ(view.DragResizeFrame(2, {w + 36, h + 16}), 1);
    EXPECT_EQ(rig.system.movedTo.right, 810 + 40);
    EXPECT_EQ(rig.system.movedTo.bottom, 620 + 20);
    view.DragResizeFrame(1, {});
    EXPECT_TRUE(rig.trace.Has("ReleasePointer"));
    view.OnSystemButton(ViewTestAccess::LogoButtons(view), 2);
    EXPECT_EQ(view.Hub()->GetIniFile()->MaxSizeFlag, 1);
    EXPECT_EQ(rig.system.movedTo.right, 1600);
    EXPECT_EQ(rig.system.movedTo.bottom, 900);
    EXPECT_EQ(ViewTestAccess::LogoButtons(view)->GetButtonState(5), 3);
    // Maximised, the frame is neither moved nor sized by the pointer.
    EXPECT_EQ(view.DragMoveFrame(0, {300, 10}), 0);
    EXPECT_EQ(view.DragResizeFrame(0, {1015, 795}), 0);
    view.OnSystemButton(ViewTestAccess::LogoButtons(view), 2);
    EXPECT_EQ(view.Hub()->GetIniFile()->MaxSizeFlag, 0);
    const RectI expected{10, 20, 810, 620};  // what the system's frame reported before
    EXPECT_EQ(rig.system.movedTo.left, expected.left);
    EXPECT_EQ(rig.system.movedTo.top, expected.top);
    EXPECT_EQ(rig.system.movedTo.right, expected.right);
    EXPECT_EQ(rig.system.movedTo.bottom, expected.bottom);
    EXPECT_EQ(ViewTestAccess::LogoButtons(view)->GetButtonState(5), 1);
    // Minimise and the maker's page through the system.
    view.OnSystemButton(ViewTestAccess::LogoButtons(view), 1);
    view.OnSystemButton(ViewTestAccess::LogoButtons(view), 0);
    EXPECT_TRUE(rig.trace.Has("MinimiseMainWindow"));
    EXPECT_GE(rig.trace.Find("OpenAddress https://www.kx-loggers.example/en/"), 0);
    // Exit asks first; a Cancel leaves everything as it was.
    rig.platform->answers = {2};
    view.OnSystemButton(ViewTestAccess::LogoButtons(view), 3);
    EXPECT_FALSE(rig.trace.Has("CloseMainWindow"));
    rig.platform->answers = {1};
    view.OnSystemButton(ViewTestAccess::LogoButtons(view), 3);
    EXPECT_TRUE(rig.trace.Has("CloseMainWindow"));
    rig.Destroy();
}

TEST(DisplayInput, ADraggedTabShowsItsSelectorAndFindsItsDropTargets) {
    ScreenRig r(0);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    // A second window with its own tab of the recording.
    const int other = AddSecondWindow(view, r.slot);
    ASSERT_GE(other, 0);
    view.GetTabWindows()->SetActiveWindow(r.window);
    r.Frames(2);
    ASSERT_NE(ViewTestAccess::WindowNavi(view), nullptr);
    // The drag starts: the selector shows at the pointer, kept inside the base window.
    view.Hub()->m_ptMouse = {3, 300};
    r.rig.Dispatch(WM_APP_TAB_MOVE, 0, 0);
    EXPECT_EQ(ViewTestAccess::TabDragging(view), 1);
    EXPECT_EQ(ViewTestAccess::WindowNavi(view)->GetShowState(), 1);
    EXPECT_GE(ViewTestAccess::WindowNavi(view)->GetLocate().x, 0);
    EXPECT_EQ(ViewTestAccess::WindowNavi(view)->GetLocate().y, 300);
    // Over the other window's frame (away from the selector) the target is that window.
    const CWindowEx* frame = view.Record(other).mainWindow;
    view.Hub()->m_ptMouse = {frame->GetLocate().x + frame->GetWidth() / 2,
                             frame->GetLocate().y + frame->GetHeight() / 2};
    EXPECT_EQ(view.GetTabDropTarget(), other + 5);
    int code = other + 5;
    EXPECT_EQ(TabDropKind(code, false, false), 17);
    // The release ends the drag and hides the selector.
    r.rig.Dispatch(sys::kWmLButtonUp, 0, PointerAt(view.Hub()->m_ptMouse.x, view.Hub()->m_ptMouse.y));
    EXPECT_EQ(ViewTestAccess::TabDragging(view), 0);
    EXPECT_EQ(ViewTestAccess::WindowNavi(view)->GetShowState(), 2);
    r.Finish();
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

TEST(DisplayInput, TheWindowsSurfacesAreClearedToTheirOwnColourInsideTheGridPen) {
    ScreenRig r(0);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    ASSERT_TRUE(r.ReadEnds());
    view.ClearWindowSurfaces();
    CWindowEx* area = view.Record(r.window).panes[kPaneSlotYt];
    ASSERT_NE(area, nullptr);
    ISurface* s = area->GetContentSurface();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->HasBitmap());
    EXPECT_EQ(s->GetPixel(0, 0), static_cast<int64_t>(ViewTestAccess::GridColour(view)));
    EXPECT_EQ(s->GetPixel(s->GetWidth() - 1, s->GetHeight() / 2),
              static_cast<int64_t>(ViewTestAccess::GridColour(view)));
    EXPECT_EQ(s->GetPixel(s->GetWidth() / 2, s->GetHeight() / 2),
              static_cast<int64_t>(s->GetBackgroundColour()));
    r.Finish();
}

}  // namespace
}  // namespace kx::test
