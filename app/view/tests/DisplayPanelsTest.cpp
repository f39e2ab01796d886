// The display windows' panels in the running view, natively against a simulated logger: the channel
// list of a connected logger drawn in its window with the channels' names and live values, the tab's
// status text, and the Y-T cursors dragged by the pointer with their information texts following.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/startup/tests/RecordingRig.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewPaneFit.h"
#include "app/view/tests/ViewRig.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/hub/DataEx.h"
#include "settings/SettingParam.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/tests/MemoryGraphics.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr uintptr_t kPanelButtonDown = 0x0001;

intptr_t PanelPointer(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y) << 16) | static_cast<uint32_t>(x & 0xFFFF));
}

// A connected LAN logger in a slot, streaming from memory, its tab in window 0 of the multi-window
// screen.
struct PanelRig {
    PanelRig() {
        rig.Start();
        CTessaviewView& view = rig.View();
        view.RebuildScreen(0, 1016, 800, -1);
        logger = &rig.bus.AddTcp(0x0A000050);
        for (const char* channel : {"1", "2", "3"})
            logger->Logger()->SetValue(std::string(":AMP:CH") + channel + ":INP", "DC");
        stLoggerDevice& s = view.GetMasterTable()->GetSlot(kSlot);
        s.IF = kIfLanSearch;
        s.ST = kStAnsweredFirst;
        s.request.address = 0x0A000050;
        s.request.port = 8023;
        s.modelId = kModelKelmar;
        s.modelName = L"Kelmar";
        s.channelCount = 20;
    }
    bool Connect() {
        CTessaviewView& view = rig.View();
        if (rig.Dispatch(WM_APP_REGISTER_SLOT, kSlot, 0) == -1) return false;
        view.HandleConnectButton(nullptr, kSlot);
        if (!WaitFor(
                [&] {
                    rig.Pump();
                    return view.GetMasterTable()->GetSlotStatus(kSlot) == kStReady;
                },
                60s))
            return false;
        tab = view.FindTabOfSlot(kSlot);
        view.SetDisplayMode(3, 0);
        return tab != nullptr;
    }
    // One frame with records streamed before it.
    void Frame(int records) {
        if (records > 0) {
            const CSettingParam& live = *rig.View().GetSlaveTable(kSlot)->GetSettingParam();
            logger->Logger()->QueueRecords(StreamRecords(live, sent, records), records);
            sent += records;
        }
        rig.Pump();
        rig.View().OnDraw();
    }
    CMemorySurface* ListSurface() {
        CWindowEx* list = rig.View().m_WindowRecord[0].panes[kPaneSlotChList];
        return list ? dynamic_cast<CMemorySurface*>(list->GetContentSurface()) : nullptr;
    }
    bool ListShows(const std::wstring& text) {
        CMemorySurface* s = ListSurface();
        if (s == nullptr) return false;
        return std::any_of(s->m_textCalls.begin(), s->m_textCalls.end(), [&](const TextCall& call) {
            return call.text.find(text) != std::wstring::npos;
        });
    }

    static constexpr int kSlot = 4;
    CViewRig rig;
    CMemoryLogger* logger = nullptr;
    CTabEx* tab = nullptr;
    int64_t sent = 0;
};

TEST(DisplayPanels, AConnectedLoggersChannelListShowsItsChannelsAndLiveValues) {
    PanelRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    ASSERT_TRUE(view.HasListParts());
    ASSERT_NE(r.ListSurface(), nullptr);
    EXPECT_TRUE(view.Ports().TabHost().GetDrawingWidth(0) > 0);
    EXPECT_TRUE(view.Ports().TabHost().GetDrawingHeight(0) > 0);
    // The list draws the current channel's title and value once records arrive.
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(50);
            const CTabChannel* c = r.tab->GetChannel(r.tab->GetCurrentChannel());
            return c != nullptr && !c->info.title.empty() && r.ListShows(c->info.title) &&
                   std::any_of(c->info.valueText.begin(), c->info.valueText.end(), iswdigit);
        },
        60s));
    const CTabChannel& current = *r.tab->GetChannel(r.tab->GetCurrentChannel());
    EXPECT_TRUE(r.ListShows(current.info.valueText)) << current.info.valueText;
    // Every listed analog channel of the logger has its entry (titles of the other channels).
    int titled = 0;
    for (int i = 0; i < r.tab->GetChannelCount(); ++i)
        if (!r.tab->GetChannel(i)->info.title.empty() && r.ListShows(r.tab->GetChannel(i)->info.title))
            ++titled;
    EXPECT_GE(titled, 3);
    // The tab's status text is the free run's; the recording information panel is laid out below
    // the list and refreshed with the window.
    EXPECT_FALSE(view.m_pStatPrint->GetText(0).empty());
    const CWindowEx* panel = view.m_WindowRecord[0].panes[kPaneSlotRecInfo];
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetShowState(), 1);
    EXPECT_GT(panel->GetHeight(), 0);
    EXPECT_EQ(view.m_pRecInfo->Refresh(0), 1);
    // Once the records sent have arrived, a frame without news draws no entry again.
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return view.m_pChList->GetDrawnEntries(0) == 0;
        },
        30s));
    // The tab's pane states switch the list off and on; a zoomed area is shown alone.
    const WindowRecord& record = view.m_WindowRecord[0];
    EXPECT_EQ(record.panes[kPaneSlotChList]->GetShowState(), 1);
    r.tab->paneState[kPaneKindChList] = 0;
    view.SetDisplayMode(3, 1);
    EXPECT_EQ(record.panes[kPaneSlotChList]->GetShowState(), 2);
    EXPECT_EQ(record.panes[kPaneSlotTimeLine]->GetShowState(), 1);
    r.tab->paneState[kPaneKindChList] = 1;
    r.tab->zoomedPane = kPaneKindArea;
    view.SetDisplayMode(3, 1);
    EXPECT_EQ(record.panes[kPaneSlotChList]->GetShowState(), 2);
    EXPECT_EQ(record.panes[kPaneSlotTimeLine]->GetShowState(), 2);
    EXPECT_EQ(record.panes[kPaneSlotYt]->GetShowState(), 1);
    r.tab->zoomedPane = -1;
    view.SetDisplayMode(3, 1);
    EXPECT_EQ(record.panes[kPaneSlotChList]->GetShowState(), 1);
    r.rig.Destroy();
}

TEST(DisplayPanels, ACursorDraggedByThePointerMovesAndItsInformationTextFollows) {
    PanelRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    view.PauseWaveDrawThread();
    CCursorDrawExCtrl* cursors = view.m_WindowRecord[0].cursors;
    ASSERT_NE(cursors, nullptr);
    CTextEx* texts = view.ListParts().GetChannelInfoTexts(0);
    ASSERT_NE(texts, nullptr);
    // A time division of ten records (four pixels a record), so a screen holds a few hundred.
    auto* display = dynamic_cast<CTmpFileCtrlEx*>(view.GetSlaveTable(PanelRig::kSlot)->GetTmpFileCtrl(0));
    ASSERT_NE(display, nullptr);
    int row = 1;
    for (; row <= 36; ++row) {
        // The window's division, as the command thread hands it back (the tab keeps the row).
        ASSERT_EQ(view.ApplyTimeDivToTmpFiles(0, 0, row, 0, -1, -1), 1);
        const stTimeBase& tb = display->GetDisplayTimeBase();
        if (tb.mode == 1 && tb.samplesPerDivision >= 10) break;
    }
    ASSERT_LE(row, 36);
    // Records enough for a screen, then the stream stands still while the pointer works.
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(200);
            return r.tab->dataCount[static_cast<size_t>(r.tab->GetCurrentChannel())] > 2000;
        },
        60s));
    // The stream comes to rest (the screen's start follows the newest record).
    auto stored = [&] { return r.tab->dataCount[static_cast<size_t>(r.tab->GetCurrentChannel())]; };
    int64_t last = -1;
    ASSERT_TRUE(WaitFor(
        [&] {
            const int64_t before = stored();
            r.Frame(0);
            const bool still = stored() == before && before == last;
            last = before;
            return still;
        },
        30s));
    const int64_t count = stored();
    CCursorDrawEx* a = cursors->FindCursorByKind(kCursorWaveA);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->MoveToPosition(count - 300, 1), 1);
    r.Frame(0);
    const int64_t before = r.tab->GetCursorA();
    const std::wstring textBefore = texts->GetText(0, 0) + L"|" + texts->GetText(1, 0);
    EXPECT_FALSE(texts->GetText(0, 0).empty());
    EXPECT_EQ(texts->GetText(4, 0).empty(), false);  // the span A-B
    // The cursor's column on the screen: its head's tip, halfway down the Y-T area.
    const CWindowEx* area = view.m_WindowRecord[0].panes[kPaneSlotYt];
    const int x = a->GetHead()[3].x;
    const int y = area->GetLocate().y + area->GetHeight() / 2;
    ASSERT_GT(x, area->GetLocate().x);
    ASSERT_LT(x, area->GetLocate().x + area->GetWidth());
    r.rig.Dispatch(sys::kWmLButtonDown, kPanelButtonDown, PanelPointer(x, y));
    r.Frame(0);
    EXPECT_EQ(cursors->GetHotKind(), kCursorWaveA);
    r.rig.Dispatch(sys::kWmMouseMove, kPanelButtonDown, PanelPointer(x + 120, y));
    r.Frame(0);
    r.rig.Dispatch(sys::kWmLButtonUp, 0, PanelPointer(x + 120, y));
    r.Frame(0);
    EXPECT_EQ(cursors->GetHotKind(), 0);
    const int64_t after = r.tab->GetCursorA();
    EXPECT_GT(after, before);
    // The sample stays where it was dropped (its column follows the live screen).
    EXPECT_NE(texts->GetText(0, 0) + L"|" + texts->GetText(1, 0), textBefore);
    EXPECT_NE(texts->GetText(4, 0), L"");
    r.Frame(0);
    EXPECT_EQ(r.tab->GetCursorA(), after);
    // A press away from the cursors (on the channel list) drags none.
    const CWindowEx* list = view.m_WindowRecord[0].panes[kPaneSlotChList];
    const int listX = list->GetLocate().x + 10;
    r.rig.Dispatch(sys::kWmLButtonDown, kPanelButtonDown, PanelPointer(listX, y));
    r.Frame(0);
    r.rig.Dispatch(sys::kWmMouseMove, kPanelButtonDown, PanelPointer(x, y));
    r.Frame(0);
    r.rig.Dispatch(sys::kWmLButtonUp, 0, PanelPointer(x, y));
    r.Frame(0);
    EXPECT_EQ(r.tab->GetCursorA(), after);
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
