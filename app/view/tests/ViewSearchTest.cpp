// The data search from the view (the search dialog's context of a replayed tab, the search from the
// active cursor both ways, the cursor's move and scroll to the find) and the link logs asked for on
// a worker, whose windows the view's thread makes, shows and ends.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/demo/DemoRecording.h"
#include "app/view/ViewDataSearch.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewLinkLogs.h"
#include "app/view/ports/FileCommands.h"
#include "app/view/tests/ViewRig.h"
#include "auxdialogs/SearchDialogForm.h"
#include "connections/MasterTable.h"
#include "devicelink/DevIo.h"
#include "menus/MenuHost.h"
#include "platform/AppMessages.h"
#include "tabs/TabParts.h"
#include "tabs/model/TabEx.h"
#include "waveform/SearchEx.h"

namespace kx::test {
namespace {

class CProgressSeen : public ISearchProgress {
public:
    void SetRange(int, int) override {}
    void SetPos(int position) override { last = position; }
    int last = -1;
};

struct SearchRig {
    SearchRig() {
        path = rig.folder.File("Run 1.QZV").wstring();
        EXPECT_EQ(demo::MakeDemoRecording(path, 3000), L"");
        rig.Start();
        EXPECT_EQ(rig.View().FileCommands().ReviewDataFile(path, 1, 1), 1);
        tab = rig.View().FindTabOfSlot(rig.View().GetMasterTable()->FindFileSlot(path));
    }
    // Condition 0 of the tab: a data point number (Next 0, Prev 1).
    void PointCondition(const std::wstring& number, int detector) {
        stSearchCondition& c = tab->search.conditions[0];
        c.mode = CDlgSearchMenu::Point;
        c.channel = -1;
        c.text = number;
        c.detector = detector;
    }
    int64_t Search(int direction, int cursor, const std::atomic<int>& cancel) {
        return rig.View().SearchTabData(tab, cancel, direction, cursor, &progress);
    }
    CViewRig rig;
    std::wstring path;
    CTabEx* tab = nullptr;
    CProgressSeen progress;
};

TEST(ViewSearch, TheContextShowsTheTabsChannelsAndEditsItsSearchSettingsInPlace) {
    SearchRig r;
    ASSERT_NE(r.tab, nullptr);
    const SearchContext context = r.rig.View().MakeSearchContext(*r.tab);
    EXPECT_EQ(context.block, &r.tab->search);
    ASSERT_EQ(static_cast<int>(context.channels.size()), r.tab->GetChannelCount());
    for (size_t i = 0; i < context.channels.size(); ++i) {
        EXPECT_FALSE(context.channels[i].name.empty()) << i;
        EXPECT_EQ(context.channels[i].slot, r.tab->GetChannelDevice(static_cast<int>(i))) << i;
    }
    // The Date default is the unit's recording start, with milliseconds and microseconds.
    ASSERT_TRUE(context.dateText);
    const std::wstring date = context.dateText(0);
    EXPECT_GT(date.size(), 8u);
    EXPECT_EQ(date[date.size() - 4], L' ');
    // It searches from and moves the active cursor of the active window: B once B is active.
    EXPECT_FALSE(context.cursorB);
    WindowRecord* record = r.rig.View().GetWindowRecord(r.rig.View().GetActiveWindowIndex());
    ASSERT_TRUE(record != nullptr && record->cursors != nullptr);
    record->cursors->SetActiveCursor(L"B", 1);
    EXPECT_TRUE(r.rig.View().MakeSearchContext(*r.tab).cursorB);
    record->cursors->SetActiveCursor(L"A", 1);
    EXPECT_FALSE(r.rig.View().MakeSearchContext(*r.tab).cursorB);
    // The menu's entry binds the selected tab (the dialog itself is the program's).
    EXPECT_EQ(r.rig.View().Ports().MenuHost().OpenDataSearch(), 1);
    EXPECT_EQ(r.rig.View().DataSearch().Tab(), r.tab);
    r.rig.View().CloseDataSearch();
    EXPECT_EQ(r.rig.View().DataSearch().Tab(), nullptr);
    r.rig.Destroy();
}

TEST(ViewSearch, NextAndPreviousStartBesideTheCursorAndMoveItToTheFind) {
    SearchRig r;
    ASSERT_NE(r.tab, nullptr);
    const std::atomic<int> running{0};
    CTessaviewView& view = r.rig.View();

    // Next from cursor A at 100: the first point at or after 2500, far outside the shown range.
    r.PointCondition(L"2500", 0);
    r.tab->SetCursorA(100, 0);
    r.tab->SetScreenPosition(0, 0);
    const int64_t found = r.Search(1, 0, running);
    EXPECT_EQ(found, 2500);
    EXPECT_EQ(r.progress.last >= 0 && r.progress.last <= 100, true);
    ASSERT_EQ(view.MoveCursorToFind(r.tab, found, 0), 1);
    EXPECT_EQ(r.tab->GetCursorA(), 2500);
    EXPECT_LE(r.tab->GetScreenPosition(0), 2500);
    EXPECT_GT(r.tab->GetScreenPosition(0), 100);

    // The cursor itself is never found again: next starts one after it.
    r.PointCondition(L"0", 0);
    EXPECT_EQ(r.Search(1, 0, running), 2501);
    // Previous from cursor B: the first point at or below 1000 going back from B - 1.
    r.PointCondition(L"1000", 1);
    r.tab->SetCursorB(1000, 0);
    EXPECT_EQ(r.Search(0, 1, running), 999);
    r.tab->SetCursorB(1500, 0);
    EXPECT_EQ(r.Search(0, 1, running), 1000);
    ASSERT_EQ(view.MoveCursorToFind(r.tab, 1000, 1), 1);
    EXPECT_EQ(r.tab->GetCursorB(), 1000);
    EXPECT_EQ(r.tab->GetCursorA(), 2500);  // the other cursor stays
    r.rig.Destroy();
}

TEST(ViewSearch, NothingFoundOutsideTheDataOrCancelledLeavesTheCursorsAlone) {
    SearchRig r;
    ASSERT_NE(r.tab, nullptr);
    const std::atomic<int> running{0};
    const std::atomic<int> cancelled{1};
    const int64_t last = 2999;  // the recording's last record
    struct Case {
        const char* what;
        int64_t cursor;
        int direction;
        const std::atomic<int>* cancel;
    };
    r.PointCondition(L"0", 0);
    const Case cases[] = {
        {"next from the last record", last, 1, &running},
        {"previous from the first record", 0, 0, &running},
        {"a cancelled search", 10, 1, &cancelled},
    };
    for (const Case& c : cases) {
        r.tab->SetCursorA(c.cursor, 0);
        EXPECT_EQ(r.Search(c.direction, 0, *c.cancel), -1) << c.what;
        EXPECT_EQ(r.tab->GetCursorA(), c.cursor) << c.what;
    }
    // A point never reached.
    r.PointCondition(L"99999", 0);
    r.tab->SetCursorA(10, 0);
    EXPECT_EQ(r.Search(1, 0, running), -1);
    // A find for a tab that has gone moves nothing.
    CTabEx gone;
    EXPECT_EQ(r.rig.View().MoveCursorToFind(&gone, 5, 0), 0);
    r.rig.Destroy();
}

// The link's debug log is asked for on the master table's worker: the window comes on the view's
// thread with the lines logged meanwhile; the menu's "Link log" shows it; a closed link ends it there.
TEST(ViewLinkLog, ALinkLogFromAWorkerGetsItsWindowOnTheViewsThread) {
    CViewRig rig;
    rig.Start();
    CMasterTable* table = rig.View().GetMasterTable();
    ASSERT_NE(table, nullptr);
    std::unique_ptr<ILinkDebugLog> log;
    std::thread worker([&] {
        log = table->CreateDebugLog(nullptr, 0, 3);
        if (log) log->Add(L"Open(dName=10.0.0.16, Port=8023) ret=0");
    });
    worker.join();
    ASSERT_NE(log, nullptr);
    EXPECT_FALSE(rig.trace.Has("CreateDebugWindow CDevIoEx SlaveHandle=3"));
    rig.system.Pump();
    EXPECT_TRUE(rig.trace.Has("CreateDebugWindow CDevIoEx SlaveHandle=3"));
    ASSERT_FALSE(rig.dialogs.debugLines.empty());
    EXPECT_EQ(rig.dialogs.debugLines.back(), L"Open(dName=10.0.0.16, Port=8023) ret=0");
    // Later lines go straight to the window.
    log->Add(L"SendCommand(Cmd=:STAT?) ret=0");
    EXPECT_EQ(rig.dialogs.debugLines.back(), L"SendCommand(Cmd=:STAT?) ret=0");

    // The menu's entry shows the slot's window; another slot has none.
    rig.View().Ports().MenuHost().ShowLinkLog(3);
    auto* tabLog = dynamic_cast<ITabLinkLog*>(log.get());
    ASSERT_NE(tabLog, nullptr);
    EXPECT_TRUE(tabLog->IsShown());
    EXPECT_EQ(rig.View().Ports().MenuHost().ShowLinkLog(4), 1);

    // The link closes on its worker: the window ends on the view's thread.
    std::thread closer([&] { log.reset(); });
    closer.join();
    EXPECT_FALSE(rig.trace.Has("FlushLog CDevIoEx SlaveHandle=3"));
    rig.system.Pump();
    EXPECT_TRUE(rig.trace.Has("FlushLog CDevIoEx SlaveHandle=3"));
    rig.Destroy();
}

// A tab's reconnect and retry logs take the same road; at shutdown the windows end and a log asked
// for afterwards gets none.
TEST(ViewLinkLog, TabLogsEndWithTheViewAndNoneIsMadeAfterIt) {
    CViewRig rig;
    rig.Start();
    CTessaviewView& view = rig.View();
    std::unique_ptr<ITabLinkLog> retry = view.LinkLogs().MakeTabLinkLog(L"ReTry WindowHandle=0, TabHandle=0");
    ASSERT_NE(retry, nullptr);
    retry->AddLine(L"line before the window");
    retry->Show(true);
    EXPECT_TRUE(retry->IsShown());
    EXPECT_EQ(rig.Dispatch(WM_APP_LINK_LOGS), 1);
    EXPECT_TRUE(rig.trace.Has("CreateDebugWindow ReTry WindowHandle=0, TabHandle=0"));
    EXPECT_TRUE(retry->IsShown());
    EXPECT_EQ(rig.dialogs.debugLines.back(), L"line before the window");
    rig.Destroy();
    EXPECT_TRUE(rig.trace.Has("FlushLog ReTry WindowHandle=0, TabHandle=0"));
    retry->AddLine(L"after the end");  // nowhere, and nothing posted
    EXPECT_EQ(rig.dialogs.debugLines.back(), L"line before the window");
    EXPECT_EQ(view.LinkLogs().MakeLinkDebugLog(2), nullptr);
    retry.reset();
}

}  // namespace
}  // namespace kx::test
