// Typed keys in the running view: the key-input line takes them, the shortcut file's keys run the
// view's operations, and the remote lockout of the selected logger swallows them until it ends.
// Also what reaches the view as posted requests and timers: the tab bar's close button, the re-read
// after a page, the X-Y cursor information's countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/view/AgingScript.h"
#include "app/view/SystemMessages.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewListParts.h"
#include "app/view/ViewPaneFit.h"
#include "app/view/ports/ViewPorts.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "commands/SlaveCommand.h"
#include "core/records/FunctionParam.h"
#include "core/values/Value.h"
#include "menus/ControlPanel.h"
#include "platform/AppMessages.h"
#include "tabs/TabParts.h"
#include "tabs/TabWindowEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"
#include "waveform/ScaleEx.h"
#include "waveform/XYWaveDrawEx2.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/fft/FftCursorEx.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kVkF12 = 123;
constexpr uint32_t kVkReturn = 13;
constexpr uint32_t kVkBack = 8;
constexpr uint32_t kVkEscape = 27;
constexpr uintptr_t kMkLButton = 0x0001;

using Rig = LiveLoggerRig<3>;

intptr_t PointParam(int x, int y) {
    return static_cast<intptr_t>((static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFF));
}

// The middle of a span end's input box on the screen: where the strip's surface is copied to.
kx::PointI SpanEndOnScreen(CTessaviewView& view, int line) {
    CWindowEx* frame = view.GetWindowRecord(0)->panes[kPaneSlotYt];
    const CTextExItem* item = view.Drawers().Scale().GetLabelSet(0)->GetLine(line);
    const kx::PointI at = frame->GetScreenPos();
    const kx::PointI origin = frame->GetClientOrigin();
    return {at.x + origin.x + item->x + item->offsetX + item->boxWidth / 2,
            at.y + origin.y - frame->GetScrollOffset().y + item->y + item->offsetY + item->boxHeight / 2};
}

void Click(Rig& r, kx::PointI p) {
    r.rig.Dispatch(sys::kWmMouseMove, 0, PointParam(p.x, p.y));
    r.rig.Pump();  // the hover names the window under the pointer
    r.rig.Dispatch(sys::kWmLButtonDown, kMkLButton, PointParam(p.x, p.y));
    r.rig.Dispatch(sys::kWmLButtonUp, 0, PointParam(p.x, p.y));
}

void TypeKeys(Rig& r, const std::vector<uint32_t>& keys) {
    for (uint32_t key : keys) {
        r.rig.Dispatch(sys::kWmKeyDown, key, 0);
        r.rig.Dispatch(sys::kWmKeyUp, key, 0);
    }
}

TEST(ViewKeys, AClickOnASpanEndTakesTypedDigitsAndReturnSendsTheSpanToTheLogger) {
    Rig r;
    ASSERT_TRUE(r.Connect());
    r.Frame(20);
    CTessaviewView& view = r.rig.View();
    CTextEx* labels = view.Drawers().Scale().GetLabelSet(0);
    ASSERT_NE(labels, nullptr);
    CTabChannel* channel = r.tab->GetChannel(r.tab->GetCurrentChannel());
    ASSERT_NE(channel, nullptr);
    CSettingParam* settings = view.GetSettingParamOfSlot(Rig::kSlot);
    ASSERT_NE(settings, nullptr);
    int32_t expected = 0;
    std::wstring typed = L"+25";
    ASSERT_EQ(stValue(settings).TextToRaw(channel->channelNumber, typed, expected, 0), 1);
    ASSERT_NE(channel->GetValueA(), expected);
    const std::wstring shown = labels->GetLine(1)->text;
    ASSERT_FALSE(shown.empty());

    // A click beside the box starts nothing.
    const kx::PointI box = SpanEndOnScreen(view, 1);
    Click(r, {box.x, box.y - 40});
    EXPECT_EQ(labels->GetActiveInputLine(), -1);
    // A click on the upper end: the view's key input goes to that line.
    Click(r, box);
    ASSERT_EQ(labels->GetActiveInputLine(), 1);
    EXPECT_EQ(view.KeyInputText(), labels);
    EXPECT_EQ(view.KeyInputLine(), 1);
    // Escape gives the shown value back and ends the input.
    TypeKeys(r, {kVkBack, '7'});
    EXPECT_NE(labels->GetLine(1)->text, shown);
    TypeKeys(r, {kVkEscape});
    EXPECT_EQ(labels->GetLine(1)->text, shown);
    EXPECT_EQ(view.KeyInputText(), nullptr);

    // Typed anew: the frames drawn meanwhile keep the typed text.
    Click(r, SpanEndOnScreen(view, 1));
    ASSERT_EQ(labels->GetActiveInputLine(), 1);
    TypeKeys(r, std::vector<uint32_t>(shown.size(), kVkBack));
    TypeKeys(r, {'2', '5'});
    r.Frame(2);
    EXPECT_EQ(labels->GetLine(1)->text, L"+25");
    r.logger->Script().ClearReceived();
    TypeKeys(r, {kVkReturn});
    EXPECT_EQ(view.KeyInputText(), nullptr);
    EXPECT_EQ(labels->GetActiveInputLine(), -1);
    EXPECT_EQ(channel->GetValueA(), expected);
    const std::vector<std::string> received = r.logger->Script().Received();
    const std::string span = ":SPAN:CH" + std::to_string(channel->channelNumber + 1);
    EXPECT_TRUE(std::any_of(received.begin(), received.end(), [&](const std::string& line) {
        return line.rfind(span, 0) == 0 && line.find('?') == std::string::npos;
    })) << received.size();
}

// Rows of the shipped shortcut file on a live Y-T tab: each key's effect on the view.
TEST(ViewKeys, ShortcutRowsRunTheirOperationsOnTheActiveWindow) {
    Rig r;
    ASSERT_TRUE(r.Connect());
    r.Frame(20);
    ASSERT_TRUE(r.WaitRecordsShown(10));
    CTessaviewView& view = r.rig.View();
    view.Hub()->GetIniFile()->DebugMode = 1;
    CTabEx& tab = *r.tab;
    ASSERT_GE(tab.GetChannelCount(), 3);
    WindowRecord& record = *view.GetWindowRecord(0);
    ASSERT_NE(record.cursors, nullptr);
    auto current = [&] { return static_cast<int64_t>(tab.GetCurrentChannel()); };
    auto spanWidth = [&] {
        const CTabChannel* c = tab.GetChannel(-1);
        return static_cast<int64_t>(c->GetValueA()) - c->GetValueB();
    };
    auto upper = [&] { return static_cast<int64_t>(tab.GetChannel(-1)->GetValueA()); };
    auto cursorA = [&] { return view.GetCursorPosition(record.cursorSlots[0], 0); };
    auto cursorB = [&] { return view.GetCursorPosition(record.cursorSlots[1], 0); };
    struct Row {
        const char* what;
        bool ctrl, shift;
        uint32_t key;
        std::function<int64_t()> probe;
    };
    const Row rows[] = {
        {"Ctrl+1 toggles stored value 0", true, false, '1', [&] { return int64_t{tab.GetStoredValue(0)}; }},
        {"Ctrl+7 toggles stored value 6", true, false, '7', [&] { return int64_t{tab.GetStoredValue(6)}; }},
        {"Shift+Down selects the next channel", false, true, 40, current},
        {"Shift+Up selects the previous channel", false, true, 38, current},
        {"Shift+PageDown narrows the span", false, true, 34, spanWidth},
        {"Shift+PageUp widens the span", false, true, 33, spanWidth},
        {"Shift+End moves the span down", false, true, 35, upper},
        {"Shift+Home moves the span up", false, true, 36, upper},
        {"Full stop moves cursor A on", false, false, 190, cursorA},
        {"C makes B the active cursor",
         false,
         false,
         'C',
         [&] { return int64_t{record.cursors->GetActiveCursor() == L"B"}; }},
        {"Full stop now moves cursor B", false, false, 190, cursorB},
        {"Ctrl+L switches the list's first switch",
         true,
         false,
         'L',
         [&] { return int64_t{record.chListButtons->GetButtonEnable(0)}; }},
        {"Ctrl+Shift+D shows the panel's debug page",
         true,
         true,
         'D',
         [&] { return int64_t{CControlPanelNew::Instance().CurrentPageId()}; }},
        {"Ctrl+Shift+F11 starts the scripted timer",
         true,
         true,
         122,
         [&] { return int64_t{view.Aging().IsRunning()}; }},
        {"Ctrl+Shift+F11 stops it again", true, true, 122, [&] { return int64_t{view.Aging().IsRunning()}; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const int64_t before = row.probe();
        r.rig.platform->ctrlDown = row.ctrl;
        r.rig.platform->shiftDown = row.shift;
        TypeKeys(r, {row.key});
        r.rig.platform->ctrlDown = r.rig.platform->shiftDown = false;
        r.Frame(0);
        EXPECT_NE(row.probe(), before);
    }
    EXPECT_EQ(CControlPanelNew::Instance().CurrentPageId(), 2);
}

// The arrow keys follow the tab's wave type: X-Y stretch lines, then the FFT cursor.
TEST(ViewKeys, ArrowShortcutsMoveTheXyStretchLinesAndTheFftCursor) {
    Rig r;
    ASSERT_TRUE(r.Connect());
    r.Frame(20);
    CTessaviewView& view = r.rig.View();
    CTabEx& tab = *r.tab;
    for (int i = 0; i < tab.GetChannelCount(); ++i) tab.GetChannel(i)->secondSwitch = 1;
    view.Ports().MenuHost().ChangeWaveType(kWaveXy, 1, 0, -1);
    r.Frame(2);
    ASSERT_EQ(view.GetTabWaveKind(0, -1), kWaveXy);
    const int verticalLine = tab.stretchLines[1][1];
    const int horizontalLine = tab.stretchLines[0][1];
    TypeKeys(r, {39});  // right: the vertical lines one grid step on
    EXPECT_NE(tab.stretchLines[1][1], verticalLine);
    TypeKeys(r, {40});  // down: the horizontal lines
    EXPECT_NE(tab.stretchLines[0][1], horizontalLine);

    view.Ports().MenuHost().ChangeWaveType(kWaveFft, 1, 0, -1);
    r.Frame(2);
    ASSERT_EQ(view.GetTabWaveKind(0, -1), kWaveFft);
    auto* parts = dynamic_cast<CTabParts*>(tab.GetParts());
    ASSERT_NE(parts, nullptr);
    CFftCursorExCtrl* cursors = parts->GetFftCursors();
    ASSERT_NE(cursors, nullptr);
    const int pointA = cursors->GetCursor(11)->GetRequestedPoint();
    TypeKeys(r, {39});  // right: cursor "a" one line on
    EXPECT_NE(cursors->GetCursor(11)->GetRequestedPoint(), pointA);
    TypeKeys(r, {'C'});  // "b" takes the keys
    EXPECT_EQ(cursors->GetHotSlot(), 10);
    const int pointB = cursors->GetPoint(10);
    r.rig.platform->ctrlDown = true;
    TypeKeys(r, {39});  // ten lines on
    r.rig.platform->ctrlDown = false;
    EXPECT_NE(cursors->GetCursor(10)->GetRequestedPoint(), pointB);
}

// The channel information pane shows the cursor texts, the alarm pane the channels in alarm.
TEST(ViewKeys, TheInformationAndAlarmPanesShowTheCursorsAndTheChannelsInAlarm) {
    Rig r;
    ASSERT_TRUE(r.Connect());
    r.Frame(20);
    ASSERT_TRUE(r.WaitRecordsShown(10));
    CTessaviewView& view = r.rig.View();
    WindowRecord& record = *view.GetWindowRecord(0);
    // Room for both panes beside the area in the rig's frame: the channel list and the camera go.
    r.tab->paneState[kPaneKindChList] = 0;
    r.tab->paneState[kPaneKindCamera] = 0;
    view.SetDisplayMode(3, 1);
    r.Frame(1);
    CWindowEx* chInfo = record.panes[kPaneSlotChInfo];
    CWindowEx* alarm = record.panes[kPaneSlotAlarm];
    ASSERT_NE(chInfo, nullptr);
    ASSERT_NE(alarm, nullptr);
    ASSERT_EQ(chInfo->GetShowState(), 1);
    ASSERT_EQ(alarm->GetShowState(), 1);
    CTextEx* info = chInfo->GetTextSet(0);
    ASSERT_NE(info, nullptr);
    CTextEx* cursorTexts = view.ListParts().GetChannelInfoTexts(0);
    ASSERT_NE(cursorTexts, nullptr);
    // A's time, B's time and their span, as the cursor texts build them; the area's margin gives
    // them up to the pane.
    EXPECT_EQ(info->GetLine(0)->text.rfind(L"A ", 0), 0u) << info->GetLine(0)->text;
    EXPECT_EQ(info->GetLine(2)->text.rfind(L"B ", 0), 0u);
    EXPECT_NE(info->GetLine(0)->text.find(cursorTexts->GetLine(0)->text.substr(4)), std::wstring::npos);
    EXPECT_EQ(info->GetLine(4)->text.rfind(L"B-A ", 0), 0u);
    EXPECT_NE(info->GetLine(5)->text.find(L"Hz"), std::wstring::npos);
    EXPECT_EQ(cursorTexts->GetLine(0)->state, 3);
    // The cursor moves: the pane follows.
    const std::wstring before = info->GetLine(4)->text;
    view.SetCursorPosition(view.GetCursorPosition(record.cursorSlots[1], 0) + 7, record.cursorSlots[1], 0, 1);
    r.Frame(1);
    EXPECT_NE(info->GetLine(4)->text, before);

    CTextEx* alarms = alarm->GetTextSet(0);
    ASSERT_NE(alarms, nullptr);
    EXPECT_EQ(alarms->GetLine(0)->text, view.Hub()->GetText(171));
    EXPECT_EQ(alarms->GetLine(1)->text, view.Hub()->GetText(360));
    // Two channels in alarm in the newest record.
    r.tab->GetChannel(0)->info.shownAlarm = 1;
    r.tab->GetChannel(2)->info.shownAlarm = 1;
    view.DrawInfoPanes(0);
    EXPECT_EQ(alarms->GetLine(1)->text, r.tab->GetChannel(0)->name + L" " + r.tab->GetChannel(2)->name);
    EXPECT_EQ(alarms->GetLine(2)->text, L"2 CH");
    // Every line lies between the frame's bar and its lower strip (16 pixels each), where it shows.
    const int fontHeight = view.Hub()->GetIniFile()->SecondFont.Size(1);
    for (const auto& [pane, texts] : {std::pair{chInfo, info}, std::pair{alarm, alarms}}) {
        for (int line = 0; line < texts->GetLineCount(); ++line) {
            const CTextExItem* item = texts->GetLine(line);
            EXPECT_GE(item->y, 16) << line;
            EXPECT_LE(item->y + fontHeight, pane->GetHeight() - 16) << line;
        }
    }
    // The pane goes: the area's margin shows the cursor texts again.
    r.tab->paneState[3] = 0;
    view.SetDisplayMode(3, 1);
    r.Frame(1);
    EXPECT_NE(chInfo->GetShowState(), 1);
    EXPECT_EQ(cursorTexts->GetLine(0)->state, 1);
}

TEST(ViewKeys, TheShortcutFileAndTheFramesAcceleratorsRunTheViewsOperations) {
    Rig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    ASSERT_EQ(view.DisplayMode(), 3);
    // F12 switches between the measurement screen and the connection screen (both tables).
    r.rig.Dispatch(sys::kWmKeyDown, kVkF12, 0);
    EXPECT_EQ(view.DisplayMode(), 2);
    r.rig.Dispatch(sys::kWmKeyDown, kVkF12, 0);
    EXPECT_EQ(view.DisplayMode(), 3);
    // Ctrl+P comes as the print command: the print dialog opens.
    r.rig.trace.Clear();
    r.rig.Dispatch(sys::kWmCommand, sys::kIdFilePrint, 0);
    EXPECT_TRUE(r.rig.trace.Has("RunNamedDialog Print 0"));
}

TEST(ViewKeys, TheLockoutsEndIsAnsweredSoKeysAndCommandsAreAcceptedAgain) {
    Rig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    CSlaveTable* table = view.GetSlaveTable(Rig::kSlot);
    ASSERT_NE(table, nullptr);
    CSlaveCommand* command = view.GetSlaveCommandOfSlot(Rig::kSlot);
    ASSERT_NE(command, nullptr);
    table->SetRemoteLockout(1);
    // Locked: the key only leaves its log line, the logger refuses commands.
    r.rig.Dispatch(sys::kWmKeyDown, kVkF12, 0);
    EXPECT_EQ(view.DisplayMode(), 3);
    stFunctionParam out;
    EXPECT_EQ(command->FunctionCall(91, nullptr, &out, 0), 0);
    // The logger's lockout ends: the view answers the end on the logger's window.
    table->StopRemoteLock();
    EXPECT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            return table->GetRemoteLockout() == 0;
        },
        30s));
    EXPECT_EQ(command->FunctionCall(91, nullptr, &out, 0), 1);
    r.rig.Dispatch(sys::kWmKeyDown, kVkF12, 0);
    EXPECT_EQ(view.DisplayMode(), 2);
}

TEST(ViewKeys, APagesChangeIsFollowedByTheLoggersReReadAndTheTabsRebuild) {
    Rig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    ASSERT_NE(r.tab->GetChannel(0), nullptr);
    const int32_t before = r.tab->GetChannel(0)->GetValueA();
    // The logger's span of channel 1 changed (a page, or the logger's own keys); the page asks for
    // the re-read.
    r.logger->Logger()->SetValue(":SPAN:CH1:VAL", "-2,2");
    r.logger->Logger()->SetValue(":SPAN:CH1:SET", "-2,2");
    r.logger->Script().ClearReceived();
    EXPECT_EQ(r.rig.Dispatch(WM_APP_REREAD_SETTINGS, 1, 0), 1);
    // The amplifier settings are asked for again, the tab's channels built from the answers.
    const std::vector<std::string> received = r.logger->Script().Received();
    EXPECT_TRUE(std::any_of(received.begin(), received.end(), [](const std::string& line) {
        return line.rfind(":AMP:CH1?", 0) == 0 && line.find("CH4?") != std::string::npos;
    })) << received.size();
    CTabEx* tab = r.tab;
    EXPECT_EQ(view.CountOpenTabs(), 1);
    ASSERT_GT(tab->GetChannelCount(), 0);
    EXPECT_NE(tab->GetChannel(0)->GetValueA(), before) << before;
    EXPECT_EQ(view.FindTabOfSlot(Rig::kSlot), tab);
    EXPECT_EQ(tab->GetCurrentChannel(), 0);
}

TEST(ViewKeys, TheXyCursorInformationsTimerCountsDownAndIsKilled) {
    Rig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    ASSERT_EQ(view.Ports().MenuHost().ChangeWaveType(kWaveXy, 1, 0, -1), 1);
    ASSERT_EQ(view.GetTabWaveKind(0, -1), kWaveXy);
    r.rig.trace.Clear();
    view.Drawers().Xy().StartCursorInfoTimer(0);
    ASSERT_TRUE(r.rig.trace.Has("SetTimer 200 100"));
    ASSERT_EQ(view.Drawers().Xy().GetCursorInfoCountdown(0), kCursorInfoTicks);
    for (int tick = 0; tick < kCursorInfoTicks; ++tick) r.rig.Dispatch(sys::kWmTimer, 200, 0);
    EXPECT_EQ(view.Drawers().Xy().GetCursorInfoCountdown(0), 0);
    EXPECT_TRUE(r.rig.trace.Has("KillTimer 200"));
}

TEST(ViewKeys, PagesAskedForByMessageOpenAndTheControlPanelShowsItsButtonsAgain) {
    Rig r;
    ASSERT_TRUE(r.Connect());
    // The module list's "open settings page": the page of that number runs (the module list here).
    r.rig.trace.Clear();
    EXPECT_EQ(r.rig.Dispatch(WM_APP_OPEN_MAIN_MENU_PAGE, 13, 0), 1);
    EXPECT_TRUE(r.rig.trace.Has("RunNamedDialog Module list 0"));
    // A button of the panel's current page whose record lost its state gets it back.
    CPageBase& page = CControlPanelNew::Instance().CurrentPage();
    ASSERT_NE(page.GetButtonSet(), nullptr);
    int id = 0;
    while (id < page.GetButtonSet()->GetCount() && page.FindButton(id).GetId() != id) ++id;
    CButtonExItem* record = page.GetButtonSet()->GetRecord(id);
    ASSERT_NE(record, nullptr);
    const int32_t shown = record->state;
    record->state = shown == 3 ? 1 : 3;
    EXPECT_EQ(r.rig.Dispatch(WM_APP_RUN_MODE_SET, 0, 0), 1);
    EXPECT_EQ(record->state, shown);
}

TEST(ViewKeys, ATabBarsCloseButtonClosesTheTabAndItsLoggersConnection) {
    Rig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    const int window = view.GetTabWindows()->FindWindowOfDevice(Rig::kSlot);
    const int tab = view.GetTabWindows()->FindTabOfDevice(Rig::kSlot, 0);
    ASSERT_GE(window, 0);
    ASSERT_GE(tab, 0);
    EXPECT_EQ(r.rig.Dispatch(WM_APP_DELETE_TAB, static_cast<uintptr_t>(window), tab), 1);
    ASSERT_TRUE(WaitFor(
        [&] {
            r.rig.Pump();
            return view.GetMasterTable()->GetSlotStatus(Rig::kSlot) == kStFree;
        },
        60s));
    EXPECT_EQ(view.FindTabOfSlot(Rig::kSlot), nullptr);
    // A window out of range asks for nothing.
    EXPECT_EQ(r.rig.Dispatch(WM_APP_DELETE_TAB, 7, 0), 0);
}

}  // namespace
}  // namespace kx::test
