// The connection screen natively against simulated loggers in memory, driven by the pointer as a
// user drives it: a label dragged onto a connected logger hangs its logger under it and connects
// it, a label on the hub makes a chain head, a logger thrown on the trash closes, a ready logger's
// label dropped on nothing disconnects it; refused drops (a logger not ready, the tab limit, the
// twenty group places) put the label back; the drawing puts the labels of ready loggers at their
// group's place and draws their lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/view/SystemMessages.h"
#include "app/view/ViewLoggerRules.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tests/common/WaitFor.h"
#include "uikit/ButtonEx.h"
#include "uikit/WindowEx.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kScreenAddress = 0x0A000100;
constexpr uintptr_t kHeld = 0x0001;  // MK_LBUTTON

// A LAN logger found by the search and registered, as the master table leaves it.
CMemoryLogger& RegisterFoundLogger(CViewRig& rig, int slot) {
    const uint32_t address = kScreenAddress + static_cast<uint32_t>(slot);
    CMemoryLogger& logger = rig.bus.AddTcp(address);
    logger.Logger()->SetArmOnReady(true);
    PlaceSearchFound(*rig.View().GetMasterTable(), slot, address);
    EXPECT_NE(rig.Dispatch(WM_APP_REGISTER_SLOT, static_cast<uintptr_t>(slot), 0), -1);
    rig.Pump();
    return logger;
}

// The pointer as the view's window hands it over; the time moves on only when the test says so.
struct Pointer {
    explicit Pointer(CViewRig& r) : rig(r) {
        rig.View().SetInputTickSource([this] { return tick; });
    }
    ~Pointer() { rig.View().SetInputTickSource(nullptr); }
    static intptr_t At(PointI p) { return static_cast<intptr_t>((p.y << 16) | (p.x & 0xFFFF)); }
    // The middle of a button of the connection screen in the view.
    PointI Of(int button) const {
        CTessaviewView& view = rig.View();
        const PointI window = ViewTestAccess::WindowConnect(view)->GetScreenPos();
        const PointI client = ViewTestAccess::WindowConnect(view)->GetClientOrigin();
        const PointI at = view.ConnectButtons()->GetButtonXY(button);
        const SizeI size = view.ConnectButtons()->GetButtonExtent(button);
        return {window.x + client.x + at.x + size.cx / 2, window.y + client.y + at.y + size.cy / 2};
    }
    void Click(int button) {
        const PointI p = Of(button);
        rig.Dispatch(sys::kWmMouseMove, 0, At(p));
        rig.Dispatch(sys::kWmLButtonDown, kHeld, At(p));
        rig.Dispatch(sys::kWmLButtonUp, 0, At(p));
        rig.Pump();
    }
    // Presses on the button, holds it past the drag's delay and moves it in steps to `to`.
    void Drag(int button, PointI to) {
        PointI p = Of(button);
        rig.Dispatch(sys::kWmMouseMove, 0, At(p));
        rig.Dispatch(sys::kWmLButtonDown, kHeld, At(p));
        tick += 150;
        for (int step = 1; step <= 4; ++step) {
            const PointI q{p.x + (to.x - p.x) * step / 4, p.y + (to.y - p.y) * step / 4};
            rig.Dispatch(sys::kWmMouseMove, kHeld, At(q));
            tick += 20;
        }
        rig.Pump();
    }
    // The press, its moves and the release taken together by a busy view: no time passes.
    void QuickDragAndDrop(int button, PointI to) {
        const PointI p = Of(button);
        rig.Dispatch(sys::kWmMouseMove, 0, At(p));
        rig.Dispatch(sys::kWmLButtonDown, kHeld, At(p));
        for (int step = 1; step <= 4; ++step)
            rig.Dispatch(
                sys::kWmMouseMove, kHeld, At({p.x + (to.x - p.x) * step / 4, p.y + (to.y - p.y) * step / 4}));
        Release(to);
    }
    void Release(PointI at) {
        rig.Dispatch(sys::kWmLButtonUp, 0, At(at));
        rig.Pump();
    }
    void DragAndDrop(int button, PointI to) {
        Drag(button, to);
        Release(to);
    }

    CViewRig& rig;
    uint32_t tick = 1000;
};

bool ReadyIn(CViewRig& rig, int slot) {
    return WaitFor(
        [&] {
            rig.Pump();
            return rig.View().GetMasterTable()->GetSlotStatus(slot) == kStReady;
        },
        60s);
}

bool ClosedIn(CViewRig& rig, int slot) {
    return WaitFor(
        [&] {
            rig.Pump();
            return rig.View().GetMasterTable()->GetSlotStatus(slot) == kStFree;
        },
        60s);
}

int LabelOf(int slot) {
    return view::kLabelButtonBase + slot;
}

PointI ButtonPlace(CTessaviewView& view, int button) {
    return view.ConnectButtons()->GetButtonXY(button);
}

TEST(ConnectScreen, ALabelDroppedOnAConnectedLoggerHangsItUnderItAndConnectsItLabelsShowTheChain) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    for (int slot : {0, 1, 2}) RegisterFoundLogger(rig, slot);
    Pointer pointer(rig);
    // A click on the logger button connects it: a chain head of its own.
    pointer.Click(0);
    ASSERT_TRUE(ReadyIn(rig, 0));
    EXPECT_EQ(view.GetMasterTable()->GetSlot(0).chainLink, view::kHubButton);
    // The label of 1 dragged onto logger 0: it widens while a drop would land, and the drop hangs
    // 1 under 0 and connects it.
    const SizeI standard = view.ConnectButtons()->GetButtonExtent(LabelOf(1));
    pointer.Drag(LabelOf(1), pointer.Of(view::kIconButtonBase + 0));
    EXPECT_EQ(view.ConnectButtons()->GetButtonExtent(LabelOf(1)).cx, standard.cx + 1);
    pointer.Release(pointer.Of(view::kIconButtonBase + 0));
    ASSERT_TRUE(ReadyIn(rig, 1));
    EXPECT_EQ(view.GetMasterTable()->GetSlot(1).chainLink, 0);
    EXPECT_EQ(view.FindChainHeadSlot(1), 0);
    EXPECT_EQ(view.ConnectButtons()->GetButtonExtent(LabelOf(1)).cx, standard.cx);
    // 2 onto 1, its press, moves and release all taken inside the drag's delay: still the drop,
    // not a click that connects 2 alone. The chain 0 <- 1 <- 2; two connected loggers, one head.
    pointer.QuickDragAndDrop(LabelOf(2), pointer.Of(view::kIconButtonBase + 1));
    ASSERT_TRUE(ReadyIn(rig, 2));
    EXPECT_EQ(view.GetMasterTable()->GetSlot(2).chainLink, 1);
    EXPECT_EQ(view.FindLastLinkedSlot(0), 2);
    EXPECT_EQ(view.CountOpenTabs(), 3);
    EXPECT_EQ(std::count(ViewTestAccess::ChainHeads(view).begin(), ViewTestAccess::ChainHeads(view).end(), 0),
              1);
    EXPECT_EQ(std::count(ViewTestAccess::ChainHeads(view).begin(), ViewTestAccess::ChainHeads(view).end(), 1),
              0);

    // The drawing: the head's label sits at its place along the hub's bottom edge, each member's
    // label under the logger it hangs under, and the lines lie on the line layer.
    view.DrawConnectionScreen(1);
    CButtonEx& set = *view.ConnectButtons();
    const int place = static_cast<int>(
        std::find(ViewTestAccess::ChainHeads(view).begin(), ViewTestAccess::ChainHeads(view).end(), 0) -
        ViewTestAccess::ChainHeads(view).begin());
    EXPECT_EQ(ButtonPlace(view, LabelOf(0)),
              view::HeadLabelPlace(ButtonPlace(view, view::kHubButton),
                                   set.GetButtonExtent(view::kHubButton),
                                   set.GetButtonExtent(LabelOf(0)),
                                   place));
    const PointI logger0 = ButtonPlace(view, 0);
    const SizeI size0 = set.GetButtonExtent(0);
    EXPECT_EQ(
        ButtonPlace(view, LabelOf(1)),
        (PointI{logger0.x + size0.cx / 2 - set.GetButtonExtent(LabelOf(1)).cx / 2, logger0.y + size0.cy}));
    ASSERT_NE(ViewTestAccess::ConnectLineSurface(view), nullptr);
    const PointI from{logger0.x + size0.cx / 2, logger0.y + size0.cy / 2};
    const PointI to{ButtonPlace(view, LabelOf(0)).x + 8, ButtonPlace(view, LabelOf(0)).y + 8};
    // Within a pixel of its middle (a line's pixels round to one side of a half-pixel middle).
    const PointI middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    int coloured = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            coloured += ViewTestAccess::ConnectLineSurface(view)->GetPixel(middle.x + dx, middle.y + dy) ==
                        static_cast<int64_t>(view::ConnectLineColour(kIfLanSearch));
    EXPECT_GT(coloured, 0) << "no line of its link's colour through " << middle.x << "," << middle.y;
    for (int slot : {0, 1, 2}) view.GetSlaveTable(slot)->StopFreerunThread();
}

TEST(ConnectScreen, TheTrashClosesALoggerAndAReadyLabelDroppedOnNothingDisconnectsIt) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    for (int slot : {4, 5}) RegisterFoundLogger(rig, slot);
    Pointer pointer(rig);
    pointer.Click(4);
    pointer.Click(5);
    ASSERT_TRUE(ReadyIn(rig, 4));
    ASSERT_TRUE(ReadyIn(rig, 5));
    // A logger over the trash widens it by three pixels; the drop closes the slot and gives the
    // trash its size back.
    const SizeI trash = view.ConnectButtons()->GetButtonExtent(view::kTrashButton);
    const PointI bin = pointer.Of(view::kTrashButton);
    pointer.Drag(4, bin);
    EXPECT_EQ(view.ConnectButtons()->GetButtonExtent(view::kTrashButton).cx, trash.cx + 3);
    pointer.Release(bin);
    ASSERT_TRUE(ClosedIn(rig, 4));
    EXPECT_EQ(view.ConnectButtons()->GetButtonExtent(view::kTrashButton), trash);
    EXPECT_EQ(view.FindTabOfSlot(4), nullptr);

    // The label of the ready logger 5 dropped where nothing is: it disconnects, and its saved
    // entry stays for the next start.
    const std::wstring key = view.GetMasterTable()->GetSlot(5).identity;
    view.DrawConnectionScreen(1);
    pointer.DragAndDrop(LabelOf(5), {700, 520});
    ASSERT_TRUE(ClosedIn(rig, 5));
    EXPECT_EQ(view.FindTabOfSlot(5), nullptr);
    EXPECT_GE(view.GetTabDeviceManager()->FindDeviceByKey(key), 0);
    EXPECT_EQ(view.FindChainHeadSlot(5), -1);
}

TEST(ConnectScreen, RefusedLabelDropsPutTheLabelBackOverItsLogger) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    for (int slot : {7, 8}) RegisterFoundLogger(rig, slot);
    Pointer pointer(rig);
    const PointI home8 = ButtonPlace(view, LabelOf(8));
    // Onto a logger that is not connected either: nothing is linked or opened, the label goes home.
    pointer.DragAndDrop(LabelOf(8), pointer.Of(view::kIconButtonBase + 7));
    EXPECT_EQ(ButtonPlace(view, LabelOf(8)), home8);
    EXPECT_EQ(view.GetMasterTable()->GetSlot(8).chainLink, -1);
    EXPECT_EQ(view.GetMasterTable()->GetSlotStatus(8), kStRegistered);
    // The twenty group places used: a logger not yet connected dropped on the hub is told so.
    std::array<int, view::kChainHeadPlaces> kept = ViewTestAccess::ChainHeads(view);
    for (int i = 0; i < view::kChainHeadPlaces; ++i)
        ViewTestAccess::ChainHeads(view)[static_cast<size_t>(i)] = 30 + i;
    pointer.DragAndDrop(LabelOf(8), pointer.Of(view::kHubButton));
    const std::vector<std::wstring> told = rig.platform->Boxes();
    EXPECT_EQ(std::count(told.begin(), told.end(), view.Hub()->GetText(1144)), 1);
    EXPECT_EQ(view.GetMasterTable()->GetSlotStatus(8), kStRegistered);
    EXPECT_EQ(ButtonPlace(view, LabelOf(8)), home8);
    ViewTestAccess::ChainHeads(view) = kept;
    // At the tab limit the hub drop is refused with its message and the logger is no head.
    ViewTestAccess::MaxTab(view) = 4;  // four places kept for moves: none left
    view.Hub()->m_nMaxTabs = 4;
    pointer.DragAndDrop(LabelOf(8), pointer.Of(view::kHubButton));
    const std::vector<std::wstring> boxes = rig.platform->Boxes();
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), view.Hub()->GetText(1145)), 1);
    EXPECT_EQ(view.FindChainHeadSlot(8), -1);
    EXPECT_EQ(view.GetMasterTable()->GetSlotStatus(8), kStRegistered);
    EXPECT_EQ(ButtonPlace(view, LabelOf(8)), home8);
}

TEST(ConnectScreen, AMovedLoggerButtonKeepsItsPlaceInItsSavedEntryAndItsLabelFollows) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    RegisterFoundLogger(rig, 3);
    Pointer pointer(rig);
    const PointI start = ButtonPlace(view, 3);
    const PointI to{pointer.Of(3).x + 40, pointer.Of(3).y + 30};
    pointer.DragAndDrop(3, to);
    const PointI moved = ButtonPlace(view, 3);
    EXPECT_EQ(moved, (PointI{start.x + 40, start.y + 30}));
    EXPECT_EQ(ButtonPlace(view, LabelOf(3)),
              view::LabelHomePlace(moved, view.ConnectButtons()->GetButtonExtent(3)));
    const int entry = view.GetTabDeviceManager()->FindDevice(3);
    ASSERT_GE(entry, 0);
    EXPECT_EQ(view.GetTabDeviceManager()->GetDeviceParam(entry), std::make_pair(moved.x, moved.y));
    // A drop above the window's title strip: the drawing puts the button back below it.
    pointer.DragAndDrop(3, {pointer.Of(3).x, ViewTestAccess::WindowConnect(view)->GetScreenPos().y + 2});
    view.DrawConnectionScreen(1);
    EXPECT_EQ(ButtonPlace(view, 3).y, 34);
    // A press and release without a move is the button's click: the logger connects.
    pointer.Click(3);
    EXPECT_TRUE(ReadyIn(rig, 3));
    view.GetSlaveTable(3)->StopFreerunThread();
}

}  // namespace
}  // namespace kx::test
