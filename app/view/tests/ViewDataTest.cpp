// The view's data: its data blocks, its accessors without tabs, its log windows and the request ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewDataBlocks.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewRequestThread.h"
#include "app/view/ports/FileWindows.h"
#include "app/view/tests/NullFileWindows.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "platform/Text.h"

namespace kx::test {
namespace {

std::atomic<int> g_ownedDeleted{0};
struct CountedObject : IDataRecordObject {
    ~CountedObject() override { ++g_ownedDeleted; }
};

TEST(ViewData, DataBlocksAreTakenCyclicallyAndFreeTheirRecordsObjects) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    for (int i = 0; i < kDataBlockCount; ++i) ASSERT_EQ(view.DataBlocks().Alloc(), i);
    EXPECT_EQ(view.DataBlocks().Alloc(), -1);  // the 101st without a release
    EXPECT_EQ(view.DataBlocks().Count(), 100);
    // Records before the end marker own their objects; a fresh block holds no garbage pointers.
    DataRecord* block = view.DataBlocks().Get(7);
    EXPECT_EQ(block[0].endMarker, -1);
    EXPECT_EQ(block[5].owned, nullptr);
    block[0].endMarker = 0;
    block[0].owned = new CountedObject;
    block[1].owned = new CountedObject;
    block[2].endMarker = -1;
    g_ownedDeleted = 0;
    EXPECT_EQ(view.DataBlocks().Free(7), 1);
    EXPECT_EQ(g_ownedDeleted, 2);
    EXPECT_EQ(view.DataBlocks().Free(7), 0);
    EXPECT_EQ(view.DataBlocks().Free(100), 0);
    EXPECT_EQ(view.DataBlocks().Free(-1), 0);
    // The search goes on from where it stopped: slot 7 comes round again.
    EXPECT_EQ(view.DataBlocks().Alloc(), 7);
}

TEST(ViewData, AccessorsAnswerNoneWithoutTabsOrForSlotsOutsideTheTable) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    EXPECT_EQ(view.GetSlaveTable(-1), nullptr);
    EXPECT_EQ(view.GetSlaveTable(50), nullptr);
    EXPECT_EQ(view.GetSlaveTable(0), nullptr);  // an empty slot
    EXPECT_EQ(view.GetSettingParamOfSlot(-1), nullptr);
    EXPECT_EQ(view.GetSlaveCommandOfSlot(-1), nullptr);
    EXPECT_EQ(view.GetTab(2, -1), nullptr);
    EXPECT_EQ(view.GetSelectedTabIndex(-1), -1);
    EXPECT_EQ(view.GetActiveWindowIndex(), 0);
    EXPECT_EQ(view.GetWindowRecord(-1), &view.Record(0));
    EXPECT_EQ(view.GetWindowRecord(3), &view.Record(3));
    EXPECT_EQ(view.GetWindowRecord(4), nullptr);
    // Outside debug mode there is no debug window: a line goes nowhere.
    view.AddDebugLog(L"nowhere");
    EXPECT_TRUE(rig.dialogs.debugLines.empty());
}

TEST(ViewData, ADebugWindowTakesLinesFromAnyThread) {
    IniSettings ini;
    ini.debugMode = 1;
    CViewRig rig(ini);
    rig.Start();
    std::thread worker([&] { rig.View().AddDebugLog(L"from a worker"); });
    worker.join();
    rig.View().AddDebugLog(L"from the UI thread");
    rig.Destroy();  // the view's threads end: the lines stay still for the look below
    // Those threads may log in between under debug mode: look for the two lines, in order.
    const auto& lines = rig.dialogs.debugLines;
    const auto first = std::find(lines.begin(), lines.end(), std::wstring(L"from a worker"));
    ASSERT_NE(first, lines.end());
    EXPECT_NE(std::find(first, lines.end(), std::wstring(L"from the UI thread")), lines.end());
    EXPECT_TRUE(rig.trace.Has("FlushLog CTessaviewView"));
}

// The first reads append their unit lines from their own threads: whole lines in the report, and
// the pass's message becomes "a restore failed" unless another was set first.
TEST(ViewData, TheConnectionReportTakesWholeLinesFromFirstReadThreads) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    IConnectionView& port = view.Ports().ConnectionView();
    std::thread a([&] { port.AppendConnectLog(L"No.1: Kelmar(LAN)"); });
    std::thread b([&] { port.AppendConnectLog(L"No.2: Kelmar(USB 3)"); });
    a.join();
    b.join();
    EXPECT_EQ(view.Connection().ResultTextId(), 1660);
    const std::wstring report = view.Connection().Report();
    EXPECT_TRUE(report == L"No.1: Kelmar(LAN)\nNo.2: Kelmar(USB 3)" ||
                report == L"No.2: Kelmar(USB 3)\nNo.1: Kelmar(LAN)")
        << WideToUtf8(report);
    view.Connection().ResetResult();
    view.Connection().NoteResult(1666);
    port.AppendConnectLog(L"No.3");
    EXPECT_EQ(view.Connection().ResultTextId(), 1666);
}

// What the drawers and tabs reach of the view today: the span request once, the view's timers, the
// current-channel message and redraws; the rest answers none until the tabs and layout exist.
TEST(ViewData, TheDrawersAndTabsPortsServeWhatTheViewHolds) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    IWaveView& wave = view.Ports().WaveView();
    ITabHost& tabs = view.Ports().TabHost();
    EXPECT_EQ(wave.GetMasterTable(), view.GetMasterTable());
    EXPECT_FALSE(wave.TakeSpanAdjustRequest());
    view.Redraws().AskSpanAdjust();
    EXPECT_TRUE(wave.TakeSpanAdjustRequest());
    EXPECT_FALSE(wave.TakeSpanAdjustRequest());
    // The pulse-range request is a request of its own; a scale strip's span adjust is the view's.
    EXPECT_FALSE(wave.TakePulseRangeRequest());
    view.Redraws().AskPulseRange();
    EXPECT_TRUE(wave.TakePulseRangeRequest());
    EXPECT_FALSE(wave.TakePulseRangeRequest());
    EXPECT_FALSE(wave.TakeSpanAdjustRequest());
    wave.SpanAdjust(0);
    EXPECT_TRUE(wave.TakeSpanAdjustRequest());
    EXPECT_FALSE(wave.IsPrintingWhite());
    ViewTestAccess::PrintColours(view) = 1;
    EXPECT_TRUE(wave.IsPrintingWhite());
    ViewTestAccess::PrintColours(view) = 0;
    EXPECT_EQ(wave.GetSelectedTab(0), nullptr);
    wave.SetViewTimer(201, 50);
    wave.SetViewTimer(201, 0);
    const int set = rig.trace.Find("SetTimer 201 50");
    EXPECT_GE(set, 0);
    EXPECT_GT(rig.trace.Find("KillTimer 201", set), set);
    EXPECT_EQ(wave.GetViewText(241), view.Hub()->GetText(241));

    ASSERT_EQ(view.PauseWaveDrawThread(), 0);
    rig.system.Pump();
    view.OnDraw();
    tabs.PostCurrentChannel(2, 5);
    const std::vector<uint32_t> posted = rig.system.PostedMessages();
    EXPECT_EQ(posted.back(), WM_APP_WINDOW_REFRESH);
    tabs.RaiseViewRedraw();
    EXPECT_NE(view.Redraws().Bits(), 0);
    EXPECT_EQ(tabs.GetActiveWindowIndex(), 0);
}

// A conversion dialog that runs the test's steps while it is open.
class CHeldConvertDialog : public CNullFileWindows {
public:
    std::function<void()> whileOpen;
    int RunConvertDialog(const ConvertDialogRequest&) override {
        if (whileOpen) whileOpen();
        return 2;
    }
};

TEST(ViewRequestThread, HandsQueuedRequestsToTheViewOneAtATimeAndDropsTheOldestOfAFullRing) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    CHeldConvertDialog dialog;
    IFileWindows* previous = SetFileWindows(&dialog);
    // While the conversion dialog is open the thread holds its request.
    dialog.whileOpen = [&] {
        EXPECT_TRUE(view.FileCommands().IsConvertDialogOpen());
        for (int i = 0; i < 52; ++i) rig.Dispatch(0x8000 + 0x4D, static_cast<uintptr_t>(i), i);
        // The thread took one and waits; 52 sent, 50 fit: the oldest waiting one went.
        EXPECT_LE(view.Requests().PendingCount(), 50);
        EXPECT_GE(view.Requests().PendingCount(), 49);
    };
    view.FileCommands().RunConvertDialog(3);
    SetFileWindows(previous);
    // Released, the thread hands them on (every 500 ms); the shutdown ends it.
    EXPECT_FALSE(view.FileCommands().IsConvertDialogOpen());
    ASSERT_TRUE(WaitFor([&] {
        size_t opened = 0;
        for (uint32_t m : rig.system.PostedMessages()) opened += m == 0x8000 + 0x30;
        return opened >= 2;
    }));
}

}  // namespace
}  // namespace kx::test
