// The connection sequence natively against simulated loggers in memory: a program started with
// automatic connection reconnects the loggers of its last run, with their group chain and their
// tabs' state, and reports the pass once; a saved state that does not fit its logger is reported
// and changes nothing; the small messages of the connection machinery.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewLoggerRules.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "app/view/tests/ViewRig.h"
#include "app/view/tests/ViewTestAccess.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/util/FileIo.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

constexpr uint32_t kBase = 0x0A000040;

CMemoryLogger& AddSeqLogger(CViewRig& rig, uint32_t address) {
    CMemoryLogger& logger = rig.bus.AddTcp(address);
    logger.Logger()->SetArmOnReady(true);
    logger.Logger()->SetValue(":SYNC:MAS", "YES");
    return logger;
}

// A LAN logger left in the slot as the search finds it, registered and connected by a click.
bool FindAndConnect(CViewRig& rig, int slot, uint32_t address) {
    AddSeqLogger(rig, address);
    PlaceSearchFound(*rig.View().GetMasterTable(), slot, address);
    return RegisterAndConnect(rig, slot);
}

void CopyFolderTree(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& item : std::filesystem::recursive_directory_iterator(from)) {
        const std::filesystem::path target = to / std::filesystem::relative(item.path(), from);
        if (item.is_directory())
            std::filesystem::create_directories(target);
        else
            std::filesystem::copy_file(
                item.path(), target, std::filesystem::copy_options::overwrite_existing);
    }
}

bool HasSeqBox(CViewRig& rig, const std::wstring& text) {
    for (const std::wstring& box : rig.platform->Boxes())
        if (box.find(text) != std::wstring::npos) return true;
    return false;
}

// Off until the master table restores the saved loggers: the restore flag it reads (Int1) is never
// set from the settings file (the entry line's restore mark is), and with the mark taken the LAN
// restore leaves the slot "not answering" (10) against these loggers.
TEST(ConnectionSequence, AStartWithAutomaticConnectionReconnectsTheLastRunsLoggersChainAndTabs) {
    UniqueTempFolder kept("kx-view-seq");
    std::vector<std::wstring> identities;
    {
        CViewRig rig;
        rig.Start();
        CTessaviewView& view = rig.View();
        for (int slot : {3, 7, 12})
            ASSERT_TRUE(FindAndConnect(rig, slot, kBase + static_cast<uint32_t>(slot))) << slot;
        ASSERT_EQ(view.SetSlotLink(7, 3), 1);
        ASSERT_EQ(view.SetSlotLink(12, 7), 1);
        for (int slot : {3, 7, 12}) identities.push_back(view.GetMasterTable()->GetSlot(slot).identity);
        // The middle logger's tab shows X-Y with its cursor moved: the next start shows it so.
        CTabEx* tab = view.FindTabOfSlot(7);
        ASSERT_NE(tab, nullptr);
        tab->SetWaveKind(kWaveXy);
        tab->SetCursorA(123, 1);
        rig.Destroy();
        CopyFolderTree(rig.folder.Path(), kept.Path());
    }
    // The settings of the last run, with automatic connection switched on.
    IniSettings none;
    none.write = false;
    CViewRig rig(none);
    CopyFolderTree(kept.Path(), rig.folder.Path());
    const std::filesystem::path ini = rig.folder.Path() / "Veltrano" / "Tessaview" / "Ini" / "IniFile.cnd";
    std::string text;
    ASSERT_TRUE(ReadWholeFile(ini.wstring(), text));
    const std::string off = "AutoConnectFlag = Off";
    ASSERT_NE(text.find(off), std::string::npos);
    text.replace(text.find(off), off.size(), "AutoConnectFlag = On");
    std::ofstream(ini, std::ios::binary | std::ios::trunc) << text;
    for (int slot : {3, 7, 12}) AddSeqLogger(rig, kBase + static_cast<uint32_t>(slot));

    rig.Start();
    CTessaviewView& view = rig.View();
    CMasterTable& table = *view.GetMasterTable();
    // The pass ends on its own: every logger ready in a tab of its own, the report shown once.
    ASSERT_TRUE(WaitFor(
        [&] {
            rig.Pump();
            return !view.Connection().IsThreadActive() && view.Connection().State() == 1;
        },
        120s))
        << "connect state " << view.Connection().State();
    rig.Pump();
    std::vector<int> slots;
    for (const std::wstring& identity : identities) {
        const int slot = table.FindSlotByIdentity(identity);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(table.GetSlotStatus(slot), kStReady);
        EXPECT_NE(view.FindTabOfSlot(slot), nullptr);
        slots.push_back(slot);
    }
    EXPECT_EQ(view.CountOpenTabs(), 3);
    // The chain is whole again, in its order.
    EXPECT_EQ(view.FindChainHeadSlot(slots[2]), slots[0]);
    EXPECT_EQ(view.GetParentSlot(slots[2]), slots[1]);
    EXPECT_EQ(view.GetParentSlot(slots[1]), slots[0]);
    CTabEx* tab = view.FindTabOfSlot(slots[1]);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->GetWaveKind(), kWaveXy);
    EXPECT_EQ(tab->GetCursorA(), 123);
    const std::wstring report = view.Hub()->GetText(1663);
    int shown = 0;
    for (const std::wstring& box : rig.platform->Boxes()) shown += box.find(report) != std::wstring::npos;
    EXPECT_EQ(shown, 1);
}

TEST(ConnectionSequence, SavedSettingsThatDoNotFitTheLoggerAreReportedOnceAndLeaveTheTab) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    ASSERT_TRUE(FindAndConnect(rig, 5, kBase + 5));
    CTabEx* tab = view.FindTabOfSlot(5);
    ASSERT_NE(tab, nullptr);
    const int kindBefore = tab->GetWaveKind();
    // The saved entry of the logger carries settings of another layout (fewer channels).
    CSettingParam* live = view.GetSettingParamOfSlot(5);
    ASSERT_NE(live, nullptr);
    std::shared_ptr<CSettingParam> other(CSettingParam::FactoryCopy(live),
                                         [](CSettingParam* s) { CSettingParam::DeleteFactory(s); });
    other->GetRecord()->channelCount = live->GetRecord()->channelCount - 10;
    {
        AppSettingsRecord& record = *view.Hub()->GetIniFile();
        stDeviceEntry& e = record.Device[0];
        stDeviceEntry::Reset(e);
        e.KeyCode = view.GetMasterTable()->GetSlot(5).identity;
        e.IF = kIfLanSearch;
        e.IpAddr = kBase + 5;
        e.Setting = other;
        e.View.WaveType = kWaveFft;
    }
    view.Connection().ResetResult();
    EXPECT_EQ(rig.Dispatch(WM_APP_CONNECT_PHASE_FIRST, 2, 0), 1);
    EXPECT_EQ(view.Connection().ResultTextId(), 1664);
    EXPECT_EQ(view.Connection().State(), 7);
    EXPECT_EQ(tab->GetWaveKind(), kindBefore);  // nothing applied
    // A later step that succeeds does not clear the first result.
    EXPECT_EQ(rig.Dispatch(WM_APP_CONNECT_PHASE_FIRST, 5, 0), 1);
    EXPECT_EQ(view.Connection().ResultTextId(), 1664);
    EXPECT_EQ(view.Connection().State(), 12);
    view.Connection().Finish(0);
    rig.Pump();
    EXPECT_TRUE(HasSeqBox(rig, view.Hub()->GetText(1664)));
    EXPECT_TRUE(HasSeqBox(rig, L"No.6: "));
    EXPECT_TRUE(HasSeqBox(rig, L"LAN IP:10.0.0.69 Port:8023"));
    // Without the saved settings the state fits and is applied.
    view.Hub()->GetIniFile()->Device[0].Setting.reset();
    EXPECT_EQ(rig.Dispatch(WM_APP_CONNECT_PHASE_FIRST, 10, 0), 1);
    EXPECT_EQ(tab->GetWaveKind(), kWaveFft);
    view.GetSlaveTable(5)->StopFreerunThread();
}

TEST(ConnectionSequence, StepsWithoutSavedEntriesOnlyMoveTheStateAndSmallMessagesAreChecked) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    struct Case {
        int step;
        int state;  // after the step
    };
    for (const Case& c : {Case{1, 10}, Case{2, 7}, Case{3, 9}, Case{4, 11}, Case{5, 12}, Case{0, 3}}) {
        EXPECT_EQ(rig.Dispatch(WM_APP_CONNECT_PHASE_FIRST, static_cast<uintptr_t>(c.step), 0), 1);
        EXPECT_EQ(view.Connection().State(), c.state) << "step " << c.step;
        EXPECT_FALSE(view.Connection().IsChecking());
    }
    // Steps the sequence does not know, and entry indexes outside the table, change nothing.
    for (const intptr_t index : {intptr_t{-1}, intptr_t{100}, intptr_t{0x7FFFFFFF}})
        EXPECT_EQ(rig.Dispatch(WM_APP_CONNECT_PHASE_FIRST, 10, index), 1);
    EXPECT_EQ(rig.Dispatch(WM_APP_CONNECT_PHASE_FIRST, 7, 0), 1);
    EXPECT_EQ(view.Connection().State(), 3);
    // The interruption leaves the idle state.
    EXPECT_EQ(rig.Dispatch(WM_APP_CONNECT_PHASE_FIRST, static_cast<uintptr_t>(-1), 0), 1);
    EXPECT_EQ(view.Connection().State(), 1);

    // 0x41 shows the text of its id in a box.
    rig.Dispatch(WM_APP_SHOW_TEXT_MESSAGE, 1128, 0);
    EXPECT_TRUE(HasSeqBox(rig, view.Hub()->GetText(1128)));
    // 0x42..0x45 name a slot and an event: outside the tables, or for a slot without a connection
    // window, they answer 1 and touch nothing.
    for (const uintptr_t slot : {uintptr_t{0}, uintptr_t{49}, uintptr_t{50}, static_cast<uintptr_t>(-1)})
        for (const intptr_t index : {intptr_t{0}, intptr_t{9}, intptr_t{10}, intptr_t{-1}})
            for (uint32_t message : {WM_APP_LINK_ERROR,
                                     WM_APP_FREE_RUN_CONTROL,
                                     WM_APP_RETRY_LOG_CLOSED,
                                     WM_APP_RECONNECT_LOG_CLOSED})
                EXPECT_EQ(rig.Dispatch(message, slot, index), 1);
}

TEST(ConnectionSequence, AReconnectionIsCountedAndALogWindowClosedClearsItsCounter) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    // A logger that records nothing to its own drive: recording switch and capture both off.
    CMemoryLogger& logger = AddSeqLogger(rig, kBase + 2);
    logger.Logger()->SetValue(":DATA:REC", "OFF");
    logger.Logger()->SetValue(":DATA:CAPT", "OFF");
    PlaceSearchFound(*view.GetMasterTable(), 2, kBase + 2);
    ASSERT_TRUE(RegisterAndConnect(rig, 2));
    CSlaveTable& window = *view.GetSlaveTable(2);
    // The link reports reconnections and retries as event records of the connection window (written
    // here as the link writes them); the view counts them.
    const auto report = [&](int event) {
        const int index = window.NextEventIndex();
        const_cast<stLinkEvent*>(window.GetEventRecord(index))->event = event;
        return rig.Dispatch(WM_APP_LINK_ERROR, 2, index);
    };
    EXPECT_EQ(report(3), 1);
    EXPECT_EQ(report(2), 1);
    EXPECT_EQ(report(3), 1);
    EXPECT_EQ(window.GetReconnectCount(), 2);
    EXPECT_EQ(window.GetRetryCount(), 1);
    // Connected again: the recording switch the logger had goes back to it, and no other setting.
    const size_t before = logger.Script().Received().size();
    EXPECT_EQ(report(1), 1);
    std::vector<std::string> sent = logger.Script().Received();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_NE(std::find(sent.begin(), sent.end(), ":DATA:REC OFF"), sent.end());
    for (const std::string& line : sent)
        EXPECT_TRUE(line.rfind(":DATA:", 0) != 0 || line == ":DATA:REC OFF" || line.back() == '?') << line;
    EXPECT_EQ(logger.Logger()->Value(":DATA:CAPT"), "OFF");
    rig.Dispatch(WM_APP_RECONNECT_LOG_CLOSED, 2, 0);  // not a close: nothing
    EXPECT_EQ(window.GetReconnectCount(), 2);
    rig.Dispatch(WM_APP_RECONNECT_LOG_CLOSED, 2, 1);
    rig.Dispatch(WM_APP_RETRY_LOG_CLOSED, 2, 1);
    EXPECT_EQ(window.GetReconnectCount(), 0);
    EXPECT_EQ(window.GetRetryCount(), 0);
    window.StopFreerunThread();
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

TEST(LoggerTabs, ACopyGathersTheChannelsAMoveKeepsTheTabAndTheLimitRefusesACopy) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    ASSERT_TRUE(FindAndConnect(rig, 6, kBase + 6));
    CTabWindowCtrlEx& windows = *view.GetTabWindows();
    const int window = windows.FindWindowOfDevice(6);
    const int tab = windows.FindTabOfDevice(6, window);
    CTabEx* source = view.GetTab(window, tab);
    ASSERT_NE(source, nullptr);
    const int target = (window + 1) % 4;
    ASSERT_EQ(view.CopyTab(window, tab, target, -1, 0), 1);
    ASSERT_EQ(view.GetTabCount(target), 1);
    CTabEx* copy = view.GetTab(target, 0);
    EXPECT_EQ(copy->GetTabType(), kTabTypeLiveGroup);
    EXPECT_EQ(copy->GetChannelCount(), source->GetChannelCount());
    EXPECT_EQ(copy->GetChannelDevice(0), 6);
    EXPECT_EQ(view.CountOpenTabs(), 2);
    // The move takes the group tab to another window whole.
    const int third = (window + 2) % 4;
    ASSERT_EQ(view.MoveTab(target, 0, third, -1), 1);
    EXPECT_EQ(view.GetTabCount(target), 0);
    ASSERT_EQ(view.GetTabCount(third), 1);
    EXPECT_EQ(view.GetTab(third, 0)->GetTabType(), kTabTypeLiveGroup);
    EXPECT_EQ(view.CountOpenTabs(), 2);
    // At the tab limit a copy is refused with its message; the logger's own tab is untouched.
    ViewTestAccess::MaxTab(view) = 6;  // the limit: 6 less the 4 places kept for moves
    const size_t boxes = rig.platform->Boxes().size();
    EXPECT_EQ(view.CopyTab(window, tab, target, -1, 0), 0);
    EXPECT_EQ(rig.platform->Boxes().size(), boxes + 1);
    EXPECT_EQ(view.CountOpenTabs(), 2);
    EXPECT_NE(view.FindTabOfSlot(6), nullptr);
    view.GetSlaveTable(6)->StopFreerunThread();
}

TEST(LoggerTabs, TheDeleteAsksOnlyWhileTheTabsLoggerRecords) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    ASSERT_TRUE(FindAndConnect(rig, 1, kBase + 1));
    CTabWindowCtrlEx& windows = *view.GetTabWindows();
    const int window = windows.FindWindowOfDevice(1);
    windows.SetActiveWindow(window);
    windows.GetWindow(window)->SelectTab(windows.FindTabOfDevice(1, window));
    const size_t boxes = rig.platform->Boxes().size();
    EXPECT_EQ(view.ConfirmTabDelete(), 1);  // not recording: no question
    EXPECT_EQ(rig.platform->Boxes().size(), boxes);
    CSlaveTable& unit = *view.GetSlaveTable(1);
    const int mode = unit.GetSlaveRunMode();
    unit.SetSlaveRunMode(3);
    rig.platform->answers = {2, 1};  // Cancel, then OK
    EXPECT_EQ(view.ConfirmTabDelete(), 0);
    EXPECT_EQ(view.ConfirmTabDelete(), 1);
    EXPECT_EQ(rig.platform->Boxes().size(), boxes + 2);
    EXPECT_TRUE(HasSeqBox(rig, view.Hub()->GetText(1625)));
    unit.SetSlaveRunMode(mode);
    unit.StopFreerunThread();
}

TEST(LoggerTabs, AClickOnALoggersButtonLabelOrIconConnectsItAndForeignSetsAreNotFollowed) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    AddSeqLogger(rig, kBase + 8);
    PlaceSearchFound(*view.GetMasterTable(), 8, kBase + 8);
    ASSERT_NE(rig.Dispatch(WM_APP_REGISTER_SLOT, 8, 0), -1);
    // A button set the view does not own goes on to the other sets' handling, unread.
    int foreign = 0;
    EXPECT_EQ(rig.Dispatch(
                  WM_APP_COMMAND_DISPATCH, reinterpret_cast<uintptr_t>(&foreign), view::kLabelButtonBase + 8),
              0);
    EXPECT_EQ(view.GetMasterTable()->GetSlotStatus(8), kStRegistered);
    // The label of the logger (over its button) stands for the button.
    rig.Dispatch(WM_APP_COMMAND_DISPATCH,
                 reinterpret_cast<uintptr_t>(view.ConnectButtons()),
                 view::kLabelButtonBase + 8);
    EXPECT_TRUE(WaitFor(
        [&] {
            rig.Pump();
            return view.GetMasterTable()->GetSlotStatus(8) == kStReady;
        },
        60s));
    EXPECT_NE(view.FindTabOfSlot(8), nullptr);
    view.GetSlaveTable(8)->StopFreerunThread();
}

TEST(LoggerTabs, CopiesAndMovesGoToTheNeighbourWindowOrANewOneAndADroppedTabFollowsItsTarget) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    ASSERT_TRUE(FindAndConnect(rig, 6, kBase + 6));
    CTabWindowCtrlEx& windows = *view.GetTabWindows();
    const int left = windows.FindWindowOfDevice(6);
    const int tab = windows.FindTabOfDevice(6, left);
    windows.SetActiveWindow(left);
    ASSERT_EQ(view.GetWindowPlacement(left), kPositionWhole);
    // One whole window with one tab: nothing to move to.
    EXPECT_EQ(view.CanMoveTabRight(), 0);
    EXPECT_EQ(view.CanMoveTabLower(), 0);
    // No right neighbour: the copy makes one, and the two windows sit side by side.
    ASSERT_EQ(view.CopyTabToRight(left, tab), 1);
    int right = -1;
    for (int w = 0; w < 4; ++w)
        if (w != left && view.GetTabCount(w) == 1) right = w;
    ASSERT_GE(right, 0);
    EXPECT_EQ(view.GetWindowPlacement(left), kPositionLeft);
    EXPECT_EQ(view.GetWindowPlacement(right), kPositionRight);
    EXPECT_EQ(view.GetTab(right, 0)->GetTabType(), kTabTypeLiveGroup);
    EXPECT_EQ(view.CanMoveTabRight(), 1);
    // From the right-hand window the right neighbour is the left one (codes 2 or 6).
    ASSERT_EQ(view.CopyTabToRight(right, 0), 1);
    EXPECT_EQ(view.GetTabCount(left), 2);
    EXPECT_EQ(view.CountOpenTabs(), 3);
    // A move below the right-hand window: no lower neighbour, a new window under it takes the tab.
    windows.SetActiveWindow(right);
    ASSERT_EQ(view.MoveTabToLower(right, 0), 1);
    int lower = -1;
    for (int w = 0; w < 4; ++w)
        if (w != left && w != right && view.GetTabCount(w) == 1) lower = w;
    ASSERT_GE(lower, 0);
    EXPECT_EQ(view.CountOpenTabs(), 3);
    // At the tab limit a neighbour copy is refused first; a move still goes.
    ViewTestAccess::MaxTab(view) = 7;  // 3 open: the limit of 7 less 4 is reached
    const size_t boxes = rig.platform->Boxes().size();
    EXPECT_EQ(view.CopyTabToRight(left, 1), 0);
    EXPECT_EQ(rig.platform->Boxes().size(), boxes + 1);
    EXPECT_EQ(view.CountOpenTabs(), 3);
    ViewTestAccess::MaxTab(view) = 34;

    // A dragged tab released on a drop target: its own window's target copies the tab, another
    // window's moves it; a set the view does not own drops nothing.
    windows.SetActiveWindow(left);
    windows.GetWindow(left)->SelectTab(1);
    CButtonEx* bar = view.Record(left).tabButtons;
    ASSERT_NE(bar, nullptr);
    int foreign = 0;
    ViewTestAccess::TabDropTarget(view) = 5 + left;
    rig.Dispatch(WM_APP_TAB_RELEASE, reinterpret_cast<uintptr_t>(&foreign), 1);
    EXPECT_EQ(view.CountOpenTabs(), 3);
    EXPECT_EQ(ViewTestAccess::TabDropTarget(view), 0);
    ViewTestAccess::TabDropTarget(view) = 5 + left;
    rig.Dispatch(WM_APP_TAB_RELEASE, reinterpret_cast<uintptr_t>(bar), 1);
    EXPECT_EQ(view.GetTabCount(left), 3);
    ViewTestAccess::TabDropTarget(view) = 5 + lower;
    rig.Dispatch(WM_APP_TAB_RELEASE, reinterpret_cast<uintptr_t>(bar), 2);
    EXPECT_EQ(view.GetTabCount(left), 2);
    EXPECT_EQ(view.GetTabCount(lower), 2);
    EXPECT_EQ(view.CountOpenTabs(), 4);
    view.GetSlaveTable(6)->StopFreerunThread();
}

}  // namespace
}  // namespace kx::test
