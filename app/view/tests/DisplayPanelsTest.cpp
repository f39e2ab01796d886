// The display windows' panels in the running view, natively against a simulated logger: the channel
// list of a connected logger drawn in its window with the channels' names and live values, the tab's
// status text, and the Y-T cursors dragged by the pointer with their information texts following.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/startup/tests/RecordingRig.h"
#include "app/view/SystemMessages.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewPaneFit.h"
#include "app/view/ViewTimers.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TimeBase.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "core/hub/DataEx.h"
#include "core/values/Value.h"
#include "menus/ControlPanel.h"
#include "platform/AppMessages.h"
#include "platform/Text.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/chlist/ChListEx.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "uikit/tests/MemoryGraphics.h"
#include "vocabulary/Codes.h"
#include "waveform/WaveView.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr uintptr_t kPanelButtonDown = 0x0001;

// A connected LAN logger in a slot, streaming from memory, its tab in window 0 of the multi-window
// screen.
struct PanelRig : LiveLoggerRig<4> {
    PanelRig() : LiveLoggerRig(0x0A000050) {}
    CMemorySurface* ListSurface() {
        CWindowEx* list = rig.View().Record(0).panes[kPaneSlotChList];
        return list ? dynamic_cast<CMemorySurface*>(list->GetContentSurface()) : nullptr;
    }
    bool ListShows(const std::wstring& text) {
        CMemorySurface* s = ListSurface();
        if (s == nullptr) return false;
        return std::any_of(s->m_textCalls.begin(), s->m_textCalls.end(), [&](const TextCall& call) {
            return call.text.find(text) != std::wstring::npos;
        });
    }
    // Waits until the list shows the current channel, then makes a second window under the first
    // with an empty group tab (the first keeps the width its list needs: a narrow window shows its
    // main pane only) and lays the multi-window screen out with the drawing thread paused; the
    // group tab, or none.
    CTabEx* ListedWithAGroupTabBelow(int& other) {
        CTessaviewView& view = rig.View();
        const bool listed = WaitFor(
            [&] {
                Frame(50);
                const CTabChannel* c = tab->GetChannel(tab->GetCurrentChannel());
                return c != nullptr && !c->info.title.empty() && ListShows(c->info.title);
            },
            60s);
        other = listed ? view.AddWindow(4) : -1;
        if (other < 0) return nullptr;
        CTabWindowEx* bar = view.GetTabWindows()->GetWindow(other);
        CTabEx* group = bar->GetTab(bar->AddTab(7));
        if (group == nullptr) return nullptr;
        view.GetTabWindows()->SetActiveWindow(0);
        view.SetDisplayMode(3, 1);
        view.PauseWaveDrawThread();
        Frame(0);
        return group;
    }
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
    EXPECT_FALSE(view.StatusTexts()->GetText(0).empty());
    const CWindowEx* panel = view.Record(0).panes[kPaneSlotRecInfo];
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetShowState(), 1);
    EXPECT_GT(panel->GetHeight(), 0);
    EXPECT_EQ(view.RecordInfo()->Refresh(0), 1);
    // Once the records sent have arrived, a frame without news draws no entry again.
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return view.ChannelList()->GetDrawnEntries(0) == 0;
        },
        30s));
    // The display window and its shown panes end above the control panel's strip along the view's
    // bottom, and no two panes overlap.
    const WindowRecord& record = view.Record(0);
    const CWindowEx* strip = CControlPanelNew::Instance().GetWindow();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->GetShowState(), 1);
    const int stripTop = strip->GetLocate().y;
    EXPECT_LE(record.mainWindow->GetLocate().y + record.mainWindow->GetHeight(), stripTop);
    std::vector<const CWindowEx*> shown;
    for (const CWindowEx* pane : record.panes)
        if (pane != nullptr && pane->GetShowState() == 1) shown.push_back(pane);
    ASSERT_GE(shown.size(), 3u);
    for (size_t i = 0; i < shown.size(); ++i) {
        const PointI a = shown[i]->GetLocate();
        EXPECT_LE(a.y + shown[i]->GetHeight(), stripTop) << shown[i]->GetWindowId();
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const PointI b = shown[j]->GetLocate();
            const bool apart = a.x + shown[i]->GetWidth() <= b.x || b.x + shown[j]->GetWidth() <= a.x ||
                               a.y + shown[i]->GetHeight() <= b.y || b.y + shown[j]->GetHeight() <= a.y;
            EXPECT_TRUE(apart) << shown[i]->GetWindowId() << " over " << shown[j]->GetWindowId();
        }
    }
    // The tab's pane states switch the list off and on; a zoomed area is shown alone.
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
    CCursorDrawExCtrl* cursors = view.Record(0).cursors;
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
    const CWindowEx* area = view.Record(0).panes[kPaneSlotYt];
    const int x = a->GetHead()[3].x;
    const int y = area->GetLocate().y + area->GetHeight() / 2;
    ASSERT_GT(x, area->GetLocate().x);
    ASSERT_LT(x, area->GetLocate().x + area->GetWidth());
    r.rig.Dispatch(sys::kWmLButtonDown, kPanelButtonDown, PointerAt(x, y));
    r.Frame(0);
    EXPECT_EQ(cursors->GetHotKind(), kCursorWaveA);
    r.rig.Dispatch(sys::kWmMouseMove, kPanelButtonDown, PointerAt(x + 120, y));
    r.Frame(0);
    r.rig.Dispatch(sys::kWmLButtonUp, 0, PointerAt(x + 120, y));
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
    const CWindowEx* list = view.Record(0).panes[kPaneSlotChList];
    const int listX = list->GetLocate().x + 10;
    r.rig.Dispatch(sys::kWmLButtonDown, kPanelButtonDown, PointerAt(listX, y));
    r.Frame(0);
    r.rig.Dispatch(sys::kWmMouseMove, kPanelButtonDown, PointerAt(x, y));
    r.Frame(0);
    r.rig.Dispatch(sys::kWmLButtonUp, 0, PointerAt(x, y));
    r.Frame(0);
    EXPECT_EQ(r.tab->GetCursorA(), after);
    r.rig.Destroy();
}

// Where the list's line of a channel lies (the list's own walk: the current entry is two lines).
int ListLineY(CTessaviewView& view, const CTabEx& tab, int channel) {
    const RectI area = view.ListParts().GetListArea(0);
    const int pitch = view.ChannelList()->GetPitch();
    int position = area.top;
    for (int i = 0; i < tab.GetChannelCount(); ++i) {
        const CTabChannel* c = tab.GetChannel(i);
        if (!c->filterVisible || !c->displayOn) continue;
        if (i == channel) return position + pitch / 2;
        position += (i == tab.GetCurrentChannel() ? 2 : 1) * (pitch + 2);
    }
    return -1;
}

TEST(DisplayPanels, AClickOnAChannelLineSelectsItAndTheListsSwitchTurnsItOffAndOn) {
    PanelRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    view.PauseWaveDrawThread();
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(50);
            const CTabChannel* c = r.tab->GetChannel(r.tab->GetCurrentChannel());
            return c != nullptr && !c->info.title.empty() && r.ListShows(c->info.title);
        },
        60s));
    // The second listed channel's line, under the pointer: the list's pointer kind.
    const int first = r.tab->GetCurrentChannel();
    int target = -1;
    for (int i = first + 1; i < r.tab->GetChannelCount() && target < 0; ++i)
        if (r.tab->GetChannel(i)->filterVisible && r.tab->GetChannel(i)->displayOn) target = i;
    ASSERT_GE(target, 0);
    const int x = view.ListParts().GetListArea(0).left + 10;
    const int y = ListLineY(view, *r.tab, target);
    r.rig.Dispatch(sys::kWmMouseMove, 0, PointerAt(x, y));
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return view.Hub()->m_nCursorMode == 7;
        },
        10s));
    // A click there: the channel is current and the only marked one.
    r.rig.Dispatch(sys::kWmLButtonDown, kPanelButtonDown, PointerAt(x, y));
    r.Frame(0);
    r.rig.Dispatch(sys::kWmLButtonUp, 0, PointerAt(x, y));
    r.Frame(0);
    r.Frame(0);
    EXPECT_EQ(r.tab->GetCurrentChannel(), target);
    EXPECT_EQ(r.tab->GetChannel(target)->marked, 1);
    EXPECT_EQ(r.tab->GetChannel(first)->marked, 0);
    EXPECT_EQ(view.ChannelList()->GetDragging(), 0);  // the press on the line dragged nothing away
    // The list's first switch (a toggle button of "Button_ChList") turns the marked channel off and
    // on again; the second switch sets its second switch word.
    CButtonEx* buttons = view.Record(0).chListButtons;
    ASSERT_NE(buttons, nullptr);
    ASSERT_GE(buttons->GetCount(), 3);
    EXPECT_EQ(buttons->GetButtonEnable(0), 1);  // the current channel is effective
    const auto click = [&](int button) {
        buttons->ToggleButton(button);
        r.rig.Dispatch(WM_APP_COMMAND_DISPATCH, reinterpret_cast<uintptr_t>(buttons), button);
        r.Frame(0);
    };
    click(0);
    EXPECT_EQ(r.tab->GetChannel(target)->effective, 0);
    EXPECT_EQ(r.tab->GetChannel(first)->effective, 1);
    click(0);
    EXPECT_EQ(r.tab->GetChannel(target)->effective, 1);
    EXPECT_EQ(r.tab->GetChannel(target)->secondSwitch, 0);
    click(1);
    EXPECT_EQ(r.tab->GetChannel(target)->secondSwitch, 1);
    // The list enlarged and restored leaves its second switch's look alone (it is no zoom button),
    // also once a hover took the switch's help text; the area's zoom button takes its look.
    const auto label = [](CButtonEx* set, int index) {
        const CTextEx* t = set->GetButtonTextObject(index);
        return t ? t->GetText(0, 0) : std::wstring();
    };
    CButtonExItem* second = buttons->GetRecord(1);
    second->helpTextId = 1318;
    const int width = second->width, height = second->height;
    const std::wstring text = label(buttons, 1);
    CWindowEx* list = view.Record(0).panes[kPaneSlotChList];
    view.TogglePane(0, list, kPaneKindChList);
    view.RefreshWidePane(0);
    view.RestorePane(0, nullptr);
    EXPECT_EQ(second->width, width);
    EXPECT_EQ(second->height, height);
    EXPECT_EQ(label(buttons, 1), text);
    CWindowEx* area = view.Record(0).panes[kPaneSlotYt];
    CButtonEx* areaSet = area->GetButtonSet(0);
    ASSERT_NE(areaSet, nullptr);
    ASSERT_GT(areaSet->GetCount(), 1);
    areaSet->GetRecord(1)->helpTextId = 1318;
    view.TogglePane(0, area, kPaneKindArea);
    const int enlarged = areaSet->GetRecord(1)->width;
    view.RestorePane(0, nullptr);
    EXPECT_NE(areaSet->GetRecord(1)->width, enlarged);
    r.rig.Destroy();
}

TEST(DisplayPanels, ASpanChangedInOneTabReachesTheSameChannelInEveryTabAndTheTableListPairsNothing) {
    PanelRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    CTabWindowEx* bar = view.GetTabWindows()->GetWindow(0);
    const int second = bar->AddTab(r.tab->GetTabType());
    ASSERT_GE(second, 0);
    CTabEx* other = bar->GetTab(second);
    ASSERT_NE(other, nullptr);
    other->RebuildChannels(PanelRig::kSlot, 1);
    ASSERT_GT(other->GetChannelCount(), 0);
    CTabChannel& mine = *r.tab->GetChannel(0);
    // Half the range's span, so that it has room to move within the range.
    mine.SetValueA(mine.GetValueA() / 2);
    mine.SetValueB(mine.GetValueB() / 2);
    const int32_t a = mine.GetValueA(), b = mine.GetValueB();
    ASSERT_EQ(r.tab->ShiftChannelSpan(0, 10), 1);
    EXPECT_NE(mine.GetValueA(), a);
    EXPECT_EQ(other->GetChannel(0)->GetValueA(), mine.GetValueA());
    EXPECT_EQ(other->GetChannel(0)->GetValueB(), mine.GetValueB());
    (void)b;
    // A value typed into the upper label of the active window's scale strip is the current
    // channel's upper span end; a text that is no value is refused and changes nothing.
    view.GetTabWindows()->GetWindow(0)->SelectTab(0);
    r.Frame(0);
    CTextEx* labels = view.Drawers().Scale().GetLabelSet(0);
    ASSERT_NE(labels, nullptr);
    CTabChannel& current = *r.tab->GetChannel(-1);
    std::wstring typed = L"2.5";
    int32_t expected = 0;
    ASSERT_EQ(stValue(view.GetSettingParamOfSlot(PanelRig::kSlot))
                  .TextToRaw(current.channelNumber, typed, expected, 0),
              1);
    labels->SetText(1, L"2.5");
    EXPECT_EQ(r.rig.Dispatch(WM_APP_INPUT_VALUE, reinterpret_cast<uintptr_t>(labels), 1), 0);
    EXPECT_EQ(current.GetValueA(), expected);
    labels->SetText(99, L"volts");
    const int32_t lower = current.GetValueB();
    EXPECT_EQ(r.rig.Dispatch(WM_APP_INPUT_VALUE, reinterpret_cast<uintptr_t>(labels), 99), -1);
    EXPECT_EQ(current.GetValueB(), lower);
    // The span timer with "AutoPulseCountSpanFlag" on asks the Y-T drawer for the pulse ranges
    // only; the spans of every channel follow the span-adjust command alone.
    view.Hub()->GetIniFile()->AutoPulseCountSpanFlag = 1;
    IWaveView& wave = view.Ports().WaveView();
    wave.TakeSpanAdjustRequest();
    view.OnTimer(view::kSpanTimer);
    EXPECT_TRUE(wave.TakePulseRangeRequest());
    EXPECT_FALSE(wave.TakeSpanAdjustRequest());
    // The table kind of a list ignores the X-Y pairing: an odd channel may be current there.
    ITabHost& host = view.Ports().TabHost();
    CTabEx* shown = view.GetTab(0, -1);
    ASSERT_NE(shown, nullptr);
    const int32_t state = shown->tabState;
    shown->tabState = 2;
    EXPECT_TRUE(host.AllowsOddXySelection(0));
    shown->tabState = state;
    EXPECT_FALSE(host.AllowsOddXySelection(0));
    r.rig.Destroy();
}

// The logger's span of a channel (here its +-10 V) is what the channel's scale strip reads at its
// ends and where its trace stands: a steady 5 V three quarters up its band.
TEST(DisplayPanels, AChannelsScaleStripEndsAndTraceStandWhereTheLoggersSpanPutsThem) {
    PanelRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    CTabChannel& c = *r.tab->GetChannel(-1);
    stValue value(view.GetSettingParamOfSlot(PanelRig::kSlot));
    int32_t fiveVolts = 0;
    std::wstring five = L"5";
    ASSERT_EQ(value.TextToRaw(c.channelNumber, five, fiveVolts, 0), 1);
    constexpr int kBottom = 200;
    constexpr uint32_t kColour = 0x12C456;
    c.displayOn = 1;
    c.stretchTop = 0;
    c.stretchBottom = kBottom;
    c.SetPens(1, kColour);
    const auto steady = [&](const stDataColumn&, int64_t) { return fiveVolts; };
    CTextEx* labels = view.Drawers().Scale().GetLabelSet(0);
    ASSERT_NE(labels, nullptr);
    ISurface* surface = view.Record(0).panes[kPaneSlotYt]->GetContentSurface();
    ASSERT_NE(surface, nullptr);
    ASSERT_GT(surface->GetHeight(), kBottom);
    // The rows of the trace's columns.
    std::vector<int> rows;
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(50, steady);
            rows.clear();
            for (int x = 0; x < surface->GetWidth(); ++x)
                for (int y = 0; y <= kBottom; ++y)
                    if (static_cast<uint32_t>(surface->GetPixel(x, y)) == kColour) {
                        rows.push_back(y);
                        break;
                    }
            return rows.size() >= 20;
        },
        60s))
        << rows.size();
    const int expected = kBottom / 4;
    const auto off =
        std::count_if(rows.begin(), rows.end(), [&](int y) { return std::abs(y - expected) > 1; });
    EXPECT_EQ(off, 0) << "of " << rows.size() << " columns; the first at row " << rows.front();
    const auto volts = [&](int line) {
        return std::wcstod(labels->GetSegmentText(line, 0).c_str(), nullptr);
    };
    EXPECT_NEAR(volts(1), 10.0, 1e-9) << WideToUtf8(labels->GetSegmentText(1, 0));
    EXPECT_NEAR(volts(99), -10.0, 1e-9) << WideToUtf8(labels->GetSegmentText(99, 0));
    r.rig.Destroy();
}

// A connected logger's tab arranges its shown channels in one band over the Y-T area as the
// measurement screen shows it: a band on the 40-pixel grid that takes most of the visible height,
// the same for every channel; a new height arranges them again.
TEST(DisplayPanels, ALiveTabsChannelsShareOneBandOverTheAreasVisibleHeight) {
    PanelRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    CWindowEx* area = view.Record(0).panes[kPaneSlotYt];
    ASSERT_NE(area, nullptr);
    const auto bands = [&] {
        std::string text;
        for (int i = 0; i < r.tab->GetChannelCount(); ++i) {
            const CTabChannel* c = r.tab->GetChannel(i);
            if (c->displayOn)
                text += " " + std::to_string(c->stretchTop) + ".." + std::to_string(c->stretchBottom);
        }
        return text;
    };
    const auto oneBandOver = [&](int height) {
        for (int i = 0; i < r.tab->GetChannelCount(); ++i) {
            const CTabChannel* c = r.tab->GetChannel(i);
            if (!c->displayOn) continue;
            if (c->stretchTop != 40 || c->stretchBottom < height - 80 || c->stretchBottom > height)
                return false;
        }
        return true;
    };
    r.Frame();
    int height = area->GetClientSize().cy;
    ASSERT_GT(height, 200);
    EXPECT_TRUE(oneBandOver(height)) << "an area of " << height << " rows; bands" << bands();
    // The screen laid out at another size.
    r.rig.system.clientRect = {0, 0, 1200, 1000};
    view.RebuildScreen(0, 1200, 1000, -1);
    r.Frame();
    const int higher = area->GetClientSize().cy;
    ASSERT_GT(higher, height + 80);
    EXPECT_TRUE(oneBandOver(higher)) << "an area of " << higher << " rows; bands" << bands();
    r.rig.Destroy();
}

TEST(DisplayPanels, AYtWindowsTimeAxisLabelsFollowItsLiveData) {
    PanelRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    view.PauseWaveDrawThread();
    CTextEx* texts = view.ListParts().GetChannelInfoTexts(0);
    ASSERT_NE(texts, nullptr);
    ASSERT_GE(texts->GetLineCount(), kWaveTextLines);
    // The shown labels of a row: line, text and place.
    struct Shown {
        int line;
        std::wstring text;
        int x, y, width;
    };
    auto row = [&](int first) {
        std::vector<Shown> shown;
        for (int k = 0; k < kTimeAxisLabels; ++k)
            if (const std::wstring t = texts->GetText(first + k, 0); !t.empty())
                shown.push_back({first + k,
                                 t,
                                 texts->GetLine(first + k)->x,
                                 texts->GetLine(first + k)->y,
                                 texts->GetTextExtentOf(first + k, 0).cx});
        return shown;
    };
    // The labels' first row holds clock times (hh:mm:ss) once the window draws data.
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(50);
            const std::vector<Shown> a = row(kTimeAxisFirstLine);
            return a.size() >= 2 && std::all_of(a.begin(), a.end(), [](const Shown& s) {
                       return std::count(s.text.begin(), s.text.end(), L':') == 2;
                   });
        },
        60s));
    const CWindowEx* area = view.Record(0).panes[kPaneSlotYt];
    const std::vector<Shown> a = row(kTimeAxisFirstLine), b = row(kTimeAxisRowBLine);
    ASSERT_EQ(a.size(), b.size());
    // Label k stands centred on its slot, 160 points from the next: the labels keep the grid's
    // divisions (four of 40 points) however narrow the font's blanks are, and none runs past the
    // area's right edge.
    const int originX = area->GetClientOrigin().x;
    for (size_t k = 0; k + 1 < a.size(); ++k) {
        EXPECT_NEAR((a[k + 1].x + a[k + 1].width / 2) - (a[k].x + a[k].width / 2), 160, 1) << k;
        EXPECT_NEAR(b[k].x + b[k].width / 2, a[k].x + a[k].width / 2, 1) << k;
    }
    EXPECT_LE(a.back().x + a.back().width, originX + area->GetClientSize().cx);
    // Each label names its own time: at this time division the second row's texts change from
    // label to label.
    for (size_t k = 0; k + 1 < b.size(); ++k) EXPECT_NE(b[k].text, b[k + 1].text) << k;
    // They stand in the Y-T area's bottom margin, under the traces, both rows above the scroll bar
    // of the margin's last 15 points, and move with the painted data.
    const int rowA = a.front().y, rowB = b.front().y;
    EXPECT_GE(rowA, area->GetHeight() - kYtBottomMargin);
    EXPECT_EQ(rowB, rowA + 13);
    EXPECT_LE(rowB + 13, area->GetHeight() - 15) << "the second row lies under the scroll bar";
    // (A frame that paints a whole number of label spacings moves the labels by as many labels:
    // their texts change where their places do not.)
    const int x = a.front().x;
    const std::wstring first = a.front().text + b.front().text;
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame(50);
            const std::vector<Shown> na = row(kTimeAxisFirstLine), nb = row(kTimeAxisRowBLine);
            return !na.empty() && !nb.empty() &&
                   (na.front().x != x || na.front().text + nb.front().text != first);
        },
        60s));
    r.rig.Destroy();
}

TEST(DisplayPanels, ChannelsDraggedFromTheListIntoAnotherWindowsGroupTabAreCopiedThere) {
    PanelRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    int other = -1;
    CTabEx* group = r.ListedWithAGroupTabBelow(other);
    ASSERT_NE(group, nullptr);
    const CWindowEx* target = view.Record(other).panes[kPaneSlotYt];
    ASSERT_NE(target, nullptr);
    ASSERT_EQ(view.Record(0).panes[kPaneSlotChList]->GetShowState(), 1);
    // Press on the current channel's line (the list's pointer kind), drag into the other window's
    // area: a drop is possible there (13); let go: the marked channel is copied into the group tab.
    const int channel = r.tab->GetCurrentChannel();
    const int x = view.ListParts().GetListArea(0).left + 10;
    const int y = ListLineY(view, *r.tab, channel);
    r.rig.Dispatch(sys::kWmMouseMove, 0, PointerAt(x, y));
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return view.Hub()->m_nCursorMode == 7;
        },
        10s));
    r.rig.Dispatch(sys::kWmLButtonDown, kPanelButtonDown, PointerAt(x, y));
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return view.ChannelList()->GetDragging() == 1;
        },
        10s));
    const int tx = target->GetLocate().x + target->GetWidth() / 2;
    const int ty = target->GetLocate().y + target->GetHeight() / 2;
    r.rig.Dispatch(sys::kWmMouseMove, kPanelButtonDown, PointerAt(tx, ty));
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return view.Hub()->m_nCursorMode == 13;
        },
        10s))
        << view.Hub()->m_nCursorMode;
    r.rig.Dispatch(sys::kWmLButtonUp, 0, PointerAt(tx, ty));
    r.Frame(0);
    EXPECT_EQ(view.ChannelList()->GetDragging(), 0);
    ASSERT_GE(group->GetChannelCount(), 1);
    EXPECT_EQ(group->GetChannel(0)->deviceSlot, PanelRig::kSlot);
    EXPECT_EQ(group->GetChannel(0)->channelNumber, r.tab->GetChannel(channel)->channelNumber);
    EXPECT_EQ(group->GetTabType(), 8);  // a group of live channels now
    r.rig.Destroy();
}

// The list clears its surface with the list pane's own back colour.
TEST(DisplayPanels, TheChannelListClearsToItsPanesBackColour) {
    PanelRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    view.PauseWaveDrawThread();
    r.Frame(0);
    CWindowEx* list = view.Record(0).panes[kPaneSlotChList];
    CMemorySurface* surface = r.ListSurface();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(surface, nullptr);
    ASSERT_GT(surface->GetWidth(), 0);
    constexpr uint32_t kBack = 0x203040;
    list->SetBackColour(kBack);
    view.ChannelList()->DrawBackground(0);
    EXPECT_EQ(surface->GetPixel(surface->GetWidth() - 1, surface->GetHeight() - 1), kBack);
    r.rig.Destroy();
}

// The Y-T area grown over a time line its tab no longer shows: the scale strips grow with it.
TEST(DisplayPanels, TheScaleStripsFollowTheYtAreaWhenItsTimeLineIsHidden) {
    PanelRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    view.PauseWaveDrawThread();
    r.Frame(0);
    const CWindowEx* yt = view.Record(0).panes[kPaneSlotYt];
    ASSERT_NE(yt, nullptr);
    ASSERT_EQ(view.Record(0).panes[kPaneSlotTimeLine]->GetShowState(), 1);
    const int before = yt->GetClientSize().cy;
    r.tab->paneState[kPaneKindTimeLine] = 0;
    view.WindowAutoOnOffSwitch(0);
    view.LayoutWindow(0, 0);
    ASSERT_GT(yt->GetClientSize().cy, before);
    const ISurface* strip = view.Drawers().Scale().GetSurface(0, 0);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->GetHeight(), yt->GetClientSize().cy);
    r.rig.Destroy();
}

// A point where the button's own hit test finds the hub's pointer, a few pixels inside it; {-1, -1}
// none.
PointI PointOverButton(CTessaviewView& view, CButtonEx& set, int button) {
    CDataEx& hub = *view.Hub();
    const auto kept = hub.m_ptMouse;
    const CWindowEx* w = set.GetWindow();
    const PointI at = w ? w->GetScreenPos() : PointI{};
    PointI found{-1, -1};
    const auto over = [&](int x, int y) {
        hub.m_ptMouse = {x, y};
        return set.IsMouseOver(button) == 1;
    };
    for (int y = at.y; w && found.x < 0 && y < at.y + w->GetHeight(); ++y)
        for (int x = at.x; found.x < 0 && x < at.x + w->GetWidth(); ++x)
            if (over(x, y) && over(x + 3, y + 3)) found = {x + 3, y + 3};
    hub.m_ptMouse = kept;
    return found;
}

// Channels dragged from the list and let go over the drop-target selector shown at the pointer (its
// copy button: a new group tab of them in the window; its trash: they leave that tab) or over a tab
// of another window's tab bar (they go into that tab).
TEST(DisplayPanels, ChannelsDroppedOnTheSelectorsButtonsOrOnATabAreCopiedOrThrownAway) {
    PanelRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    int other = -1;
    CTabEx* group = r.ListedWithAGroupTabBelow(other);
    ASSERT_NE(group, nullptr);
    CTabWindowEx* otherBar = view.GetTabWindows()->GetWindow(other);
    const auto paneStates = [&] {
        std::vector<int> states;
        for (const CWindowEx* pane : view.Record(0).panes) states.push_back(pane ? pane->GetShowState() : 0);
        return states;
    };
    const std::vector<int> panesBefore = paneStates();
    CTabWindowEx* bar = view.GetTabWindows()->GetWindow(0);
    CWindowEx* navi = ViewTestAccess::WindowNavi(view);
    ASSERT_NE(navi, nullptr);
    // The current channel of window 0's shown tab pressed and dragged: the selector shows at the
    // pointer; the drag goes on to where `to` says and is let go there.
    const auto dragTo = [&](const std::function<PointI()>& to, int feedback) {
        CTabEx* tab = view.GetTab(0, -1);
        const int x = view.ListParts().GetListArea(0).left + 10;
        const int y = ListLineY(view, *tab, tab->GetCurrentChannel());
        r.rig.Dispatch(sys::kWmMouseMove, 0, PointerAt(x, y));
        EXPECT_TRUE(WaitFor(
            [&] {
                r.Frame(0);
                return view.Hub()->m_nCursorMode == 7;
            },
            10s));
        r.rig.Dispatch(sys::kWmLButtonDown, kPanelButtonDown, PointerAt(x, y));
        EXPECT_TRUE(WaitFor(
            [&] {
                r.Frame(0);
                return view.ChannelList()->GetDragging() == 1;
            },
            10s));
        EXPECT_EQ(navi->GetShowState(), 1);
        const PointI p = to();
        EXPECT_GE(p.x, 0);
        r.rig.Dispatch(sys::kWmMouseMove, kPanelButtonDown, PointerAt(p.x, p.y));
        EXPECT_TRUE(WaitFor(
            [&] {
                r.Frame(0);
                return view.Hub()->m_nCursorMode == feedback;
            },
            10s))
            << view.Hub()->m_nCursorMode;
        r.rig.Dispatch(sys::kWmLButtonUp, 0, PointerAt(p.x, p.y));
        r.Frame(0);
        r.Frame(0);
        EXPECT_EQ(view.ChannelList()->GetDragging(), 0);
        EXPECT_EQ(navi->GetShowState(), 2);  // gone with the drop
    };
    const auto selector = [&](int button) {
        return [&view, navi, button] { return PointOverButton(view, *navi->GetButtonSet(0), button); };
    };
    const int channel = r.tab->GetCurrentChannel();
    const int number = r.tab->GetChannel(channel)->channelNumber;
    // The copy button (4): a new group tab of the channel in window 0, shown there.
    const int tabs = bar->GetTabCount();
    dragTo(selector(4), 13);
    ASSERT_EQ(bar->GetTabCount(), tabs + 1);
    CTabEx* copy = view.GetTab(0, -1);
    ASSERT_NE(copy, r.tab);
    ASSERT_EQ(copy->GetChannelCount(), 1);
    EXPECT_EQ(copy->GetChannel(0)->channelNumber, number);
    EXPECT_TRUE(IsGroupTabType(copy->GetTabType()));
    // Each tab shows its own panes: a click on the logger's tab button, then on the copy's.
    const std::vector<int> copyPanes = paneStates();
    EXPECT_NE(copyPanes, panesBefore);
    for (const int tabButton : {0, 1}) {
        view.OnInfoPaneButton(0, view.Record(0).tabButtons, tabButton);
        r.Frame(0);
        EXPECT_EQ(paneStates(), tabButton == 0 ? panesBefore : copyPanes) << "tab " << tabButton;
    }
    ASSERT_EQ(view.GetTab(0, -1), copy);
    // Dragged from there onto another window's group tab on its tab bar: the channel goes in there.
    const int groupIndex = otherBar->GetTabCount() - 1;
    dragTo([&] { return PointOverButton(view, *view.Record(other).tabButtons, groupIndex); }, 13);
    ASSERT_EQ(group->GetChannelCount(), 1);
    EXPECT_EQ(group->GetChannel(0)->channelNumber, number);
    // The trash button (5): the group tab's channel leaves it, and the tab left empty goes.
    view.GetTabWindows()->SetActiveWindow(0);
    r.Frame(0);
    dragTo(selector(5), 14);
    EXPECT_EQ(bar->GetTabCount(), tabs);
    EXPECT_EQ(view.GetTab(0, -1), r.tab);
    // The logger's tab with its own panes again.
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return paneStates() == panesBefore;
        },
        10s));
    EXPECT_EQ(r.tab->GetChannelCount() > channel ? r.tab->GetChannel(channel)->channelNumber : -1, number);
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
