// Typed keys in the running view: the key-input line takes them, the shortcut file's keys run the
// view's operations, and the remote lockout of the selected logger swallows them until it ends.
// Also what reaches the view as posted requests and timers: the tab bar's close button, the re-read
// after a page, the X-Y cursor information's countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/view/SystemMessages.h"
#include "app/view/TessaviewView.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ports/ViewPorts.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "commands/SlaveCommand.h"
#include "core/records/FunctionParam.h"
#include "core/values/Value.h"
#include "menus/ControlPanel.h"
#include "platform/AppMessages.h"
#include "tabs/TabWindowEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "waveform/ScaleEx.h"
#include "waveform/XYWaveDrawEx2.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kVkF12 = 123;
constexpr uint32_t kVkReturn = 13;

using Rig = LiveLoggerRig<3>;

TEST(ViewKeys, DigitsTypedIntoAScaleLabelSetTheChannelsSpanEnd) {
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
    // The upper label's input has started (the toolkit names the line): its text is typed anew.
    CTextExItem* upper = labels->GetLine(1);
    ASSERT_NE(upper, nullptr);
    upper->text.clear();
    upper->caret = 0;
    r.rig.Dispatch(WM_APP_INPUT_START, reinterpret_cast<uintptr_t>(labels), 1);
    for (uint32_t key : {uint32_t{'2'}, uint32_t{'5'}}) {
        r.rig.Dispatch(sys::kWmKeyDown, key, 0);
        r.rig.Dispatch(sys::kWmKeyUp, key, 0);
    }
    EXPECT_EQ(upper->text, L"+25");
    r.rig.Dispatch(sys::kWmKeyDown, kVkReturn, 0);
    EXPECT_EQ(channel->GetValueA(), expected);
}

TEST(ViewKeys, TheShortcutFileAndTheFramesAcceleratorsRunTheViewsOperations) {
    Rig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    ASSERT_EQ(view.m_nDisplayMode.load(), 3);
    // F12 switches between the measurement screen and the connection screen (both tables).
    r.rig.Dispatch(sys::kWmKeyDown, kVkF12, 0);
    EXPECT_EQ(view.m_nDisplayMode.load(), 2);
    r.rig.Dispatch(sys::kWmKeyDown, kVkF12, 0);
    EXPECT_EQ(view.m_nDisplayMode.load(), 3);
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
    EXPECT_EQ(view.m_nDisplayMode.load(), 3);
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
    EXPECT_EQ(view.m_nDisplayMode.load(), 2);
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
