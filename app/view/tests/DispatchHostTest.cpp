// The view as the command dispatchers' host and the replay's host: what they answer comes from the
// view's own state (the settings' debug words, the window's cursors, the tab's channels, the
// drawing of a window's recorded screens, the connection sequence, the tab manager's entries).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The replay rig reads its recording through the header reader.
#include "fileheader/FileHeaderEx.h"

#include "app/demo/DemoRecording.h"
#include "app/view/ViewConnectionPass.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewRedraws.h"
#include "app/view/ports/FileCommands.h"
#include "app/view/tests/FileCommandsRig.h"
#include "app/view/tests/ViewRig.h"
#include "commands/SlaveCommand.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "core/hub/DataEx.h"
#include "core/hub/SettingsLock.h"
#include "core/records/FunctionParam.h"
#include "core/util/tests/TempFiles.h"
#include "devicelink/dispatch/DeviceCommand.h"
#include "devicelink/dispatch/DispatchServices.h"
#include "platform/AppMessages.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabChannel.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/CommandIds.h"
#include "waveform/cursors/CursorDrawEx.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

// A replayed recording in the active window.
struct ReplayedFile {
    ReplayedFile() {
        opened = r.View().FileCommands().ReviewDataFile(r.path, 1, 1) == 1;
        slot = r.Table().FindFileSlot(r.path);
        window = r.View().GetActiveWindowIndex();
        tab = r.View().GetSelectedTabIndex(window);
    }
    ReplayRig r;
    bool opened = false;
    int slot = -1;
    int window = -1;
    int tab = -1;
};

TEST(DispatchHost, ItsAnswersComeFromTheSettingsTheCursorsAndTheTabOfTheWindow) {
    ReplayedFile f;
    ASSERT_TRUE(f.opened);
    CTessaviewView& view = f.r.View();
    IDispatchHost* host = GetDispatchHost();
    ASSERT_NE(host, nullptr);
    // The settings' "DebugMode" words, as the link's threads read them.
    struct Words {
        int debug, logOn;
    };
    for (const Words& w : {Words{1, 0}, Words{1, 1}, Words{0, 0}}) {
        {
            const SettingsWriteScope write(view.Hub()->LockSettings());
            view.Hub()->GetIniFile()->DebugMode = w.debug;
            view.Hub()->GetIniFile()->DebugLogOn = w.logOn;
        }
        EXPECT_EQ(host->DebugMode(), w.debug) << w.debug << w.logOn;
        EXPECT_EQ(host->DebugLogOption(), w.logOn) << w.debug << w.logOn;
    }
    // The window's active cursor.
    CCursorDrawExCtrl* cursors = view.GetWindowRecord(f.window)->cursors;
    ASSERT_NE(cursors, nullptr);
    cursors->SetActiveCursor(L"B", 1);
    EXPECT_FALSE(host->IsActiveCursorA(f.window));
    cursors->SetActiveCursor(L"A", 1);
    EXPECT_TRUE(host->IsActiveCursorA(f.window));
    // A channel of the window's selected tab: its column in the unit's statistics.
    const CTabEx* tab = view.GetTab(f.window, -1);
    ASSERT_NE(tab, nullptr);
    ASSERT_GT(tab->GetChannelCount(), 1);
    for (int channel : {0, 1}) {
        int entry = -7;
        EXPECT_TRUE(host->TabChannelEntry(f.window, channel, entry)) << channel;
        EXPECT_EQ(entry, tab->GetChannel(channel)->tmpFileItem) << channel;
        EXPECT_GE(entry, 0) << channel;
    }
    int entry = -7;
    EXPECT_FALSE(host->TabChannelEntry(f.window, 5000, entry));
    EXPECT_FALSE(host->TabChannelEntry(3 - f.window, 0, entry));  // a window without a tab
    f.r.rig.Destroy();
}

TEST(DispatchHost, ASeekOfTheRecordingWaitsWhileItsWindowDrawsFromTheFiles) {
    ReplayedFile f;
    ASSERT_TRUE(f.opened);
    CTessaviewView& view = f.r.View();
    // The unit's answers come to the view through the table's window (the rig's pump).
    const auto answers = [&] {
        f.r.rig.Pump();
        const std::vector<uint32_t> posted = f.r.rig.system.PostedMessages();
        return std::count_if(posted.begin(), posted.end(), [](uint32_t m) {
            return m == WM_APP_FILE_READ_RESULT || m == WM_APP_FILE_READ_FAILED;
        });
    };
    // The tab's first reads are answered first.
    auto before = answers();
    for (int settled = 0; settled < 3; ++settled) {
        std::this_thread::sleep_for(200ms);
        const auto now = answers();
        if (now != before) settled = -1;
        before = now;
    }
    CSlaveCommand* command = view.GetReadCommandOfSlot(f.slot);
    ASSERT_NE(command, nullptr);
    view.Redraws().BeginWindowReading(f.window);
    ASSERT_EQ(command->QueueRecordedRead(f.window, f.tab, 0, 100, 0, 0, f.slot, -1, 0), 1);
    for (int i = 0; i < 10; ++i) {
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(answers(), before) << i;
    }
    view.Redraws().EndWindowReading(f.window);
    EXPECT_TRUE(WaitFor([&] { return answers() == before + 1; }, 10s));
    f.r.rig.Destroy();
}

// The first record from 0 to count - 1 where a demonstration channel has its maximum (or minimum).
int64_t FirstExtreme(int channel, int64_t count, bool maximum) {
    int64_t at = 0;
    for (int64_t n = 1; n < count; ++n) {
        const int32_t v = demo::DemoWave(channel, n);
        const int32_t best = demo::DemoWave(channel, at);
        if (maximum ? v > best : v < best) at = n;
    }
    return at;
}

TEST(DispatchHost, TheMaximumAndMinimumButtonsMoveTheActiveCursorToTheRecordOfTheCurrentChannel) {
    ReplayedFile f;
    ASSERT_TRUE(f.opened);
    CTessaviewView& view = f.r.View();
    CTabEx* tab = view.GetTab(f.window, -1);
    ASSERT_NE(tab, nullptr);
    ASSERT_GT(tab->GetChannelCount(), 1);
    CCursorDrawExCtrl* cursors = view.GetWindowRecord(f.window)->cursors;
    ASSERT_NE(cursors, nullptr);
    struct Case {
        int channel;
        int max;
        const wchar_t* cursor;
    };
    // The sine's crest and trough, the triangle's crest: none at record 0, where a search that
    // found nothing would put the cursor.
    for (const Case& c : {Case{0, 1, L"A"}, Case{0, 0, L"B"}, Case{1, 1, L"A"}}) {
        const bool a = std::wstring(c.cursor) == L"A";
        const int64_t expected = FirstExtreme(c.channel, 1200, c.max == 1);
        SCOPED_TRACE(std::to_string(c.channel) + (c.max == 1 ? " max " : " min ") + (a ? "A" : "B"));
        ASSERT_GT(expected, 0);
        tab->SetCurrentChannel(c.channel, 0);
        cursors->SetActiveCursor(c.cursor, 1);
        view.MoveWaveCursorA(1, f.window);
        view.MoveWaveCursorB(2, f.window);
        f.r.rig.Pump();
        EXPECT_EQ(view.MoveToMaxMin(c.max), 1);
        const auto at = [&] { return a ? view.GetWaveCursorA(f.window) : view.GetWaveCursorB(f.window); };
        EXPECT_TRUE(WaitFor(
            [&] {
                f.r.rig.Pump();
                return at() == expected;
            },
            20s))
            << at() << " for " << expected;
        // The other cursor stays.
        EXPECT_EQ(a ? view.GetWaveCursorB(f.window) : view.GetWaveCursorA(f.window), a ? 2 : 1);
    }
    // A search that finds nothing (no logger named) moves no cursor; a search after it still does.
    CSlaveTable* unit = view.GetSlaveTable(f.slot);
    ASSERT_NE(unit, nullptr);
    auto nowhere = std::make_unique<stFunctionParam>();
    nowhere->freeRun = -1;
    nowhere->int1 = f.window;
    ASSERT_TRUE(unit->QueueCommand(kCmdExCursorMoveMinmax,
                                   0,
                                   std::move(nowhere),
                                   std::make_unique<stFunctionParam>(),
                                   uintptr_t{0},
                                   uintptr_t{0},
                                   0));
    tab->SetCurrentChannel(0, 0);
    cursors->SetActiveCursor(L"B", 1);
    view.MoveWaveCursorA(1, f.window);
    f.r.rig.Pump();
    ASSERT_EQ(view.MoveToMaxMin(1), 1);
    EXPECT_TRUE(WaitFor(
        [&] {
            f.r.rig.Pump();
            return view.GetWaveCursorB(f.window) == FirstExtreme(0, 1200, true);
        },
        20s));
    EXPECT_EQ(view.GetWaveCursorA(f.window), 1);
    f.r.rig.Destroy();
}

TEST(ReviewHost, ThePairTextOfTheEntryAndTheRunningConnectionSequenceAnswer) {
    ReplayedFile f;
    ASSERT_TRUE(f.opened);
    CTessaviewView& view = f.r.View();
    CReviewHostPort host(view);
    const int index = view.GetTabDeviceManager()->FindDevice(f.slot);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(host.IsEntryTextEmpty(f.slot));
    view.GetTabDeviceManager()->GetDeviceEntryPtr(index)->Key = L"pair 1";
    EXPECT_FALSE(host.IsEntryTextEmpty(f.slot));
    EXPECT_TRUE(host.IsEntryTextEmpty(49));  // a slot without an entry
    EXPECT_FALSE(host.IsNotifySuppressed());
    view.Connection().SetChecking(true);
    EXPECT_TRUE(host.IsNotifySuppressed());
    view.Connection().SetChecking(false);
    f.r.rig.Destroy();
}

// A file opened by hand takes the view its saved entry kept from the last run (cursors, time
// division), whether the start-up gave the file its icon on the connection screen or not; a file
// without a saved entry keeps the replay's own view.
TEST(ReviewHost, AFileOpenedByHandTakesItsSavedEntrysViewAndANewOneKeepsItsOwn) {
    struct Case {
        bool saved;        // the last run left an entry of the file
        int firstEntries;  // other saved entries before it (the two tables' indexes differ)
        bool icon;         // the start-up registered the file's slot (its icon)
    };
    for (const Case c :
         {Case{true, 0, false}, Case{true, 2, false}, Case{true, 2, true}, Case{false, 1, false}}) {
        ReplayRig r;
        CTessaviewView& view = r.View();
        AppSettingsRecord& record = *view.Hub()->GetIniFile();
        CTabDeviceManager& manager = *view.GetTabDeviceManager();
        // The start-up copy of the saved entries (the view's tab set does it before the rig's).
        const auto save = [&](int at, const std::wstring& key) {
            stDeviceEntry& e = record.Device[static_cast<size_t>(at)];
            stDeviceEntry::Reset(e);
            e.KeyCode = key;
            e.IF = kIfFile;
            e.ReviewFile = r.path;
            e.TimeDiv = 7;
            e.View.WaveType = kWaveYt;
            e.View.YT_CursorA = 321;
            e.View.YT_CursorB = 654;
            stDeviceEntry copy = e;
            copy.Slave = -1;
            manager.AddDevice(std::move(copy));
        };
        for (int k = 0; k < c.firstEntries; ++k) save(k, L"other file " + std::to_wstring(k));
        // An entry the manager holds at another index than the settings' table.
        if (c.firstEntries > 0) manager.ClearDevice(0);
        if (c.saved) save(c.firstEntries, CTabDeviceManager::MakeFileKey(r.path));
        if (c.icon) {
            stDeviceEntry entry = record.Device[static_cast<size_t>(c.firstEntries)];
            r.Table().RestoreFileEntry(&entry, 0, 0);
            r.rig.Pump();
            ASSERT_GE(r.Table().FindFileSlot(r.path), 0);
        }
        ASSERT_EQ(view.FileCommands().ReviewDataFile(r.path, 1, 1), 1);
        const int window = view.GetActiveWindowIndex();
        CTabEx* tab = view.GetTab(window, view.GetSelectedTabIndex(window));
        ASSERT_NE(tab, nullptr);
        const int64_t cursorA = tab->GetCursorA(), cursorB = tab->GetCursorB();
        const int32_t timeDiv = tab->screen0TimeDiv;
        EXPECT_TRUE(WaitFor(
            [&] {
                r.rig.Pump();
                return !c.saved || tab->GetCursorA() == 321;
            },
            10s))
            << c.firstEntries << c.icon;
        r.rig.Pump();
        if (c.saved) {
            EXPECT_EQ(tab->GetCursorB(), 654) << c.firstEntries << c.icon;
            EXPECT_EQ(tab->screen0TimeDiv, 7) << c.firstEntries << c.icon;
        } else {
            EXPECT_EQ(tab->GetCursorA(), cursorA);
            EXPECT_EQ(tab->GetCursorB(), cursorB);
            EXPECT_EQ(tab->screen0TimeDiv, timeDiv);
        }
        r.rig.Destroy();
    }
}

}  // namespace
}  // namespace kx::test
