/*
 * Drives CDualSampling and its free helper functions against in-memory fakes of the view and of
 * the fetch host. The helpers turn status fields into a code, a word and a strip, and block times
 * into spans and cursor positions; the class adds the selected block, the list path and the poll
 * thread. Calls that reach the view leave their traces in FakeDualView's log, posts, tabs and
 * owners, which the tests then compare. The order in the log matters: pause must come before
 * resume, and lock before unlock. Only the posts are guarded by a mutex, since the poll thread
 * writes them too.
 */
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "connections/DualSampling.h"
#include "core/values/IntervalMath.h"
#include "platform/AppMessages.h"
#include "tests/common/WaitFor.h"

namespace kx::test {
namespace {

// Fills the fields from index 0 and marks the status valid; fields not given keep their default.
// Nothing checks the index, so pass no more texts than the field array holds. As the tests use
// them, 0 is the state of the current recording, 2 its label, 3 its percentage, 4 the event state,
// 5 its percentage and 6 the event number.
stDualSamplingStatus Status(std::initializer_list<const wchar_t*> fields) {
    stDualSamplingStatus s;
    int i = 0;
    for (const wchar_t* f : fields) s.field[i++] = f;
    s.valid = 1;
    return s;
}

// A running list transfer gives 15 ahead of every state, even when the status is not valid.
// Otherwise an invalid status gives 0 and reports no current recording. The code depends on both
// states: REC with FUL is 12, but TWT with REC is 11, because the waiting current recording
// decides. The word comes from the event field alone, ignores validity, and passes an unknown
// state such as XYZ through unchanged.
TEST(DualSamplingStatus, CodeAndEventWord) {
    struct Case {
        const wchar_t* current;
        const wchar_t* event;
        int valid;
        int listTransfer;
        int code;
        int currentRecording;
        const wchar_t* word;
    };
    const Case cases[] = {
        {L"ARM", L"ARM", 1, 0, 11, 0, L"Armed"},
        {L"REC", L"REC", 1, 0, 13, 1, L"Recording"},
        {L"REC", L"FUL", 1, 0, 12, 1, L"Full"},
        {L"TWT", L"REC", 1, 0, 11, 0, L"Waiting"},
        {L"END", L"CPY", 1, 0, 14, 0, L"Copying"},
        {L"END", L"RWT", 1, 0, 0, 0, L"Waiting"},
        {L"END", L"XYZ", 1, 0, 0, 0, L"XYZ"},
        {L"REC", L"REC", 1, 1, 15, 1, L"Recording"},
        {L"REC", L"REC", 0, 0, 0, 0, L"Recording"},
        {L"", L"", 0, 1, 15, 0, L""},
    };
    for (const Case& c : cases) {
        stDualSamplingStatus s = Status({c.current, L"x", L"CUR", L"10", c.event, L"20", L"3"});
        s.valid = c.valid;
        int currentRecording = 0;
        EXPECT_EQ(DualSamplingStatusCode(s, c.listTransfer, currentRecording), c.code)
            << c.current << c.event;
        EXPECT_EQ(currentRecording, c.currentRecording) << c.current << c.event;
        EXPECT_EQ(DualSamplingEventWord(s), c.word) << c.current << c.event;
    }
}

// Percentages lose their fraction, so 45.7 draws as 45. The event number is padded to three
// digits, 7 becoming 007. A full event draws its bar at 100 whatever its percentage field says,
// here 3.
TEST(DualSamplingStatus, StripBarsAndLabels) {
    DualSamplingStrip strip =
        MakeDualSamplingStrip(Status({L"REC", L"", L"Current", L"45.7", L"REC", L"12", L"7"}), L"Recording");
    EXPECT_EQ(strip.currentBar, 45);
    EXPECT_EQ(strip.currentLabel, L"     Current");
    EXPECT_EQ(strip.eventBar, 12);
    EXPECT_EQ(strip.eventLabel, L"     No.007  :  Recording");
    strip = MakeDualSamplingStrip(Status({L"REC", L"", L"", L"0", L"FUL", L"3", L"12"}), L"Full");
    EXPECT_EQ(strip.eventBar, 100);
    EXPECT_EQ(strip.eventLabel, L"     No.012  :  Full");
}

// A point before the first block picks none (-1), while one beyond the last block keeps the last.
// In the gap from 40 to 50 the midpoint is 45, and again the later block wins only from 0.4 past
// it: 45.3 gives block 1, 45.4 gives block 2.
TEST(DualSamplingBlocks, PickingAroundGaps) {
    const std::vector<BlockSpan> spans = {{10, 20}, {30, 40}, {50, 52}};
    struct Case {
        double point;
        int block;
    };
    // Between 20 and 30 the midpoint is 25: the later block from 25.4 on.
    const Case cases[] = {{5, -1},
                          {10, 0},
                          {15, 0},
                          {20, 0},
                          {25.39, 0},
                          {25.4, 1},
                          {29.99, 1},
                          {40, 1},
                          {45.3, 1},
                          {45.4, 2},
                          {51, 2},
                          {1000, 2}};
    for (const Case& c : cases) EXPECT_EQ(PickDualSamplingBlock(spans, c.point), c.block) << c.point;
    EXPECT_EQ(PickDualSamplingBlock({}, 3), -1);
}

// The trigger of the current file, 12:00:00, is the zero point of the axis. Block a lies 10 s
// after it with no length, and block b runs from 30 s to 40.5 s. Block b starts as a copy of a, so
// it shares the dates and only its own times and name are set.
stDualSamplingInfo TwoBlockList() {
    stDualSamplingInfo info;
    info.loaded = 1;
    info.current.trigDate = L"2024/05/01";
    info.current.trigTime = L"12:00:00";
    stDualSamplingBlock a;
    a.fileName = L"EV001.QZV";
    a.trigDate = a.stopDate = L"2024/05/01";
    a.trigTime = L"12:00:10";
    a.stopTime = L"12:00:10";  // zero wide: drawn 2 wide
    a.preTrig = 0;
    stDualSamplingBlock b = a;
    b.fileName = L"RAM";
    b.trigTime = L"12:00:30";
    b.stopTime = L"12:00:40";
    b.stopMs = 500;
    b.preTrig = 100;
    info.blocks = {a, b};
    return info;
}

// The conversion returns seconds unchanged, so the expected spans can be read as seconds after the
// current trigger. The 100 pre-trigger records at 10,000 microseconds make 1 s, which moves the
// start of block b from 30 to 29.
TEST(DualSamplingBlocks, SpansAndPositions) {
    const stDualSamplingInfo info = TwoBlockList();
    // 1 record per second on the view's axis; the unit samples every 10 ms.
    const std::vector<BlockSpan> spans = DualSamplingBlockSpans(info, 10000, [](double s) { return s; });
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_DOUBLE_EQ(spans[0].start, 10);
    EXPECT_DOUBLE_EQ(spans[0].end, 12);
    EXPECT_DOUBLE_EQ(spans[1].start, 29);  // 100 pre-trigger records of 10 ms
    EXPECT_DOUBLE_EQ(spans[1].end, 40.5);
    // Unit not open: no pre-trigger time.
    EXPECT_DOUBLE_EQ(DualSamplingBlockSpans(info, 0, [](double s) { return s; })[1].start, 30);

    // The third argument chooses the edge: 1 is the trigger and 3 the stop. At 1000 microseconds
    // per record, 30 s is 30,000 records, and the block's preTrig of 100 is added. Another edge
    // value, or a block index outside the list, gives -1.
    EXPECT_DOUBLE_EQ(DualSamplingBlockPosition(info, 1, 1, 1000), 30000.0 + 100);
    EXPECT_DOUBLE_EQ(DualSamplingBlockPosition(info, 1, 3, 1000), 40500.0 + 100);
    EXPECT_DOUBLE_EQ(DualSamplingBlockPosition(info, 1, 2, 1000), -1.0);
    EXPECT_DOUBLE_EQ(DualSamplingBlockPosition(info, 2, 1, 1000), -1.0);
    EXPECT_DOUBLE_EQ(DualSamplingBlockPosition(info, -1, 1, 1000), -1.0);
}

TEST(DualSamplingBlocks, LinkedCursorPositions) {
    // The functions take the row of an interval table, not the interval itself, so the row for
    // 1000 microseconds is searched. The loop relies on the table having such a row.
    int32_t row = 0;
    while (IntervalTime(row) != 1000) ++row;  // 1 ms
    const int64_t start = 1'000'000'000;
    struct Case {
        int64_t offsetTicks;
        int64_t first;
        int64_t position;
    };
    // At 1 ms per record, 10,000 ticks of 100 ns make one record. 10,999 ticks are 1.0999 records,
    // cut to 1.0 and so 1; 11,000 are 1.1, which counts up to 2. A time before the start gives 0
    // even if the first record is 5. Otherwise the first record is added before the limit applies:
    // 2000 + 100 is held at 1000.
    const Case cases[] = {
        {0, 0, 0},
        {10000, 0, 1},
        {10999, 0, 1},
        {11000, 0, 2},  // counted up to whole records from the next tenth on
        {-1, 5, 0},
        {-50000, 0, 0},  // before the start
        {5'000'000'000, 0, 1000},
        {10000, 100, 101},
        {20'000'000, 100, 1000},  // limited to the record count
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkedCursorPosition(start + c.offsetTicks, start, row, c.first, 1000), c.position)
            << c.offsetTicks;
}

// The view, its four windows and their tabs, in memory.
struct FakeDualView : IDualSamplingView {
    // The cursors start at -1, so a test can tell a tab that was never moved from one moved to
    // position 0.
    struct Tab {
        int kind = 0;
        int unit = -1;
        bool selected = false;
        ReviewTabFile file;
        int64_t timeA = 0;
        int64_t timeB = 0;
        int64_t cursorA = -1;
        int64_t cursorB = -1;
        int scrolled = 0;
        std::wstring reviewed;
    };
    // Indexed by window, then by tab. The accessors below do no range check, so a test must add a
    // tab before code asks for it.
    std::vector<Tab> tabs[4];
    std::map<int, int> owners;  // slot -> list-owner word
    BlockWindow shown;
    bool hasShown = true;
    int runMode = 4;
    bool dualOn = true;
    // Guards posts, which the poll thread appends to while the test thread may be counting them.
    std::mutex mutex;
    std::vector<std::pair<unsigned, uintptr_t>> posts;
    std::vector<std::wstring> log;
    DualSamplingStrip strip;
    bool stripShown = false;
    std::vector<std::pair<int, int>> drawn;  // strip, selected

    void PostToView(unsigned message, uintptr_t wParam, intptr_t lParam) override {
        EXPECT_EQ(lParam, 0);
        std::lock_guard<std::mutex> lock(mutex);
        posts.emplace_back(message, wParam);
    }
    // Counts under the lock because a poll thread may still run. Reading an entry of posts
    // directly needs that thread to have ended first.
    size_t PostCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return posts.size();
    }
    bool IsDualSamplingOn(int) override { return dualOn; }
    int GetRunMode(int) override { return runMode; }
    void ShowStatusStrip(int, const DualSamplingStrip& s) override {
        strip = s;
        stripShown = true;
    }
    void HideStatusStrip(int) override { stripShown = false; }
    // Hands out the same shown state for whichever window is asked, so a test sets up one picture
    // for all of them.
    bool GetBlockWindow(int, BlockWindow& w) override {
        w = shown;
        return hasShown;
    }
    // Seconds and sample positions are the same number here, which keeps the block spans of the
    // fixture at 10 to 12 and 29 to 40.5.
    double SecondsToSampleIndex(int, double seconds) override { return seconds; }
    void DrawBlockMarkers(int, int s, const std::vector<BlockSpan>&, int selected) override {
        drawn.emplace_back(s, selected);
    }
    void MarkForRedraw(int window) override { log.push_back(L"redraw " + std::to_wstring(window)); }
    int GetTabCount(int window) override { return static_cast<int>(tabs[window].size()); }
    int GetTabKind(int window, int tab) override { return tabs[window][tab].kind; }
    int GetTabUnit(int window, int tab) override { return tabs[window][tab].unit; }
    // A missing entry returns false and plays a unit without a connection window. That differs
    // from an entry holding 0, which the logger's own slot has in the fixture.
    bool GetListOwner(int slot, int& owner) override {
        auto it = owners.find(slot);
        if (it == owners.end()) return false;
        owner = it->second;
        return true;
    }
    bool IsSelectedTab(int window, int tab) override { return tabs[window][tab].selected; }
    void ChangeFileReview(int window, int tab, const std::wstring& path, bool) override {
        tabs[window][tab].reviewed = path;
        log.push_back(L"review " + path);
    }
    bool GetCursorTime(int window, int tab, bool a, int64_t& time) override {
        time = a ? tabs[window][tab].timeA : tabs[window][tab].timeB;
        return true;
    }
    bool GetTabFile(int window, int tab, ReviewTabFile& file) override {
        file = tabs[window][tab].file;
        return true;
    }
    void SetCursor(int window, int tab, bool a, int64_t position) override {
        (a ? tabs[window][tab].cursorA : tabs[window][tab].cursorB) = position;
    }
    void ScrollToCursor(int window, int tab, bool) override { ++tabs[window][tab].scrolled; }
    void RefreshInfoTexts(int) override {}
    void MoveCursor(int window, bool a) override {
        log.push_back(L"move " + std::to_wstring(window) + (a ? L"A" : L"B"));
    }
    void PauseWaveDraw() override { log.push_back(L"pause"); }
    void ResumeWaveDraw() override { log.push_back(L"resume"); }
    // Slot 21 is also the unit of the second review tab in the fixture, so an owner set for the
    // opened file lands on a slot that has a tab.
    int ReviewFile(const std::wstring& path) override {
        log.push_back(L"reviewfile " + path);
        return 21;
    }
    bool openSucceeds = true;
    // The slot is set even when opening fails, so that a test can see the caller close slot 22
    // afterwards.
    bool OpenReviewFile(const std::wstring& path, int& slot) override {
        log.push_back(L"open " + path);
        slot = 22;
        return openSucceeds;
    }
    void CloseSlot(int slot) override { log.push_back(L"close " + std::to_wstring(slot)); }
    void SetListOwner(int slot, int owner) override { owners[slot] = owner; }
    void SelectUnitTab(int window, int slot) override {
        log.push_back(L"select " + std::to_wstring(window) + L" " + std::to_wstring(slot));
    }
    // Maps a slot to its flag and path. The tests use flag 1 for an entry that names a list, and 0
    // for one that does not.
    std::map<int, std::pair<int, std::wstring>> saved;
    void SetSavedEntry(int slot, int flag, const std::wstring& path) override { saved[slot] = {flag, path}; }
    bool GetSavedEntry(int slot, int& flag, std::wstring& path) override {
        auto it = saved.find(slot);
        if (it == saved.end()) return false;
        flag = it->second.first;
        path = it->second.second;
        return true;
    }
    // Not owned: a test points it at a local object and must not use the view's answer after that
    // object is gone.
    CDualSampling* other = nullptr;
    CDualSampling* GetDualSamplingOf(int) override { return other; }
    void ClearStripImages(int window) override { log.push_back(L"clear " + std::to_wstring(window)); }
    void ResetStripButtons(int window) override { log.push_back(L"reset " + std::to_wstring(window)); }
    void HideEventButton(int window) override { log.push_back(L"hide29 " + std::to_wstring(window)); }
};

// The order of the members matters. They are destroyed from last to first, so duals ends, along
// with a poll thread it may still run, while the view it points to exists. It is held by pointer
// so that a test can destroy it early.
struct DualSamplingTest : ::testing::Test {
    FakeDualView view;
    std::unique_ptr<CDualSampling> duals = std::make_unique<CDualSampling>(7, &view);
    int32_t msRow = 0;

    // Two intervals are in play: the view shows 1 ms per record, while pre-trigger records count
    // 10 ms each. Block positions use the first and span starts the second.
    void SetUp() override {
        while (IntervalTime(msRow) != 1000) ++msRow;
        duals->Info() = TwoBlockList();
        view.shown.window = 0;
        view.shown.loggerTabSelected = true;
        view.shown.intervalMicros = 1000;
        view.shown.preTrigIntervalMicros = 10000;
        // Window 0: the logger's tab; window 1: the review tab of the current file (unit 20) and
        // that of an event file (unit 21); window 2: a review tab of another list (unit 30).
        view.tabs[0].push_back({});
        view.tabs[0][0].unit = 7;
        FakeDualView::Tab review;
        review.kind = 5;
        review.unit = 20;
        review.selected = true;
        // Start time 0, the 1 ms row, first record 0 and 100,000 records: a cursor time of 10,000
        // ticks therefore falls on record 1.
        review.file = {0, msRow, 0, 100000};
        view.tabs[1].push_back(review);
        review.unit = 21;
        review.selected = false;
        view.tabs[1].push_back(review);
        review.unit = 30;
        view.tabs[2].push_back(review);
        // Maps each slot to the unit whose list it belongs to. Slots 20 and 21 belong to logger 7
        // and slot 30 to unit 9, so a linked action of logger 7 must leave slot 30 alone.
        view.owners = {{7, 0}, {20, 7}, {21, 7}, {30, 9}};
    }
};

// The returned code and the strip are separate results. With run mode 1 the strip is hidden but
// the code is still 12; only run mode -1 makes the code 0 as well.
TEST_F(DualSamplingTest, StatusStripFollowsRunModeAndValidity) {
    duals->Status() = Status({L"REC", L"", L"Cur", L"50", L"FUL", L"1", L"2"});
    EXPECT_EQ(duals->UpdateStatusStrip(-1), 12);
    EXPECT_TRUE(view.stripShown);
    EXPECT_EQ(view.strip.eventBar, 100);
    EXPECT_EQ(duals->GetEventWord(), L"Full");
    EXPECT_EQ(duals->GetCurrentRecording(), 1);
    view.runMode = 1;  // not recording
    EXPECT_EQ(duals->UpdateStatusStrip(0), 12);
    EXPECT_FALSE(view.stripShown);
    view.runMode = -1;  // no connection window
    EXPECT_EQ(duals->UpdateStatusStrip(0), 0);
    EXPECT_FALSE(view.stripShown);
    // A hidden strip does not end the dual sampling: IsActive still holds after the code has gone
    // to 0.
    EXPECT_TRUE(duals->IsActive());
}

// UpdateBlockView has two uses, set by its second argument: 1 picks the block at the active cursor
// and returns 1 only if the selection changed, 0 draws the markers. Attach selects a block
// directly and has the markers drawn again.
TEST_F(DualSamplingTest, PickDrawAndAttach) {
    view.shown.cursorA = true;
    view.shown.startPoint = 21;  // gap 12..29: midpoint 20.5, later block from 20.9 on
    EXPECT_EQ(duals->UpdateBlockView(0, 1), 1);
    EXPECT_EQ(duals->GetSelectedBlock(), 1);
    EXPECT_EQ(duals->GetRequestedBlock(), 1);
    EXPECT_EQ(duals->UpdateBlockView(0, 1), 0);  // unchanged
    // With cursor A off, the end point is used instead of the start point. 20.8 is just short of
    // 20.9, so the earlier block is picked.
    view.shown.cursorA = false;
    view.shown.endPoint = 20.8;
    EXPECT_EQ(duals->UpdateBlockView(0, 1), 1);
    EXPECT_EQ(duals->GetSelectedBlock(), 0);

    // Drawing puts the markers on two strips and returns 0, as it changes no selection. The second
    // entry is strip 1 with block 0 selected.
    EXPECT_EQ(duals->UpdateBlockView(-1, 0), 0);
    ASSERT_EQ(view.drawn.size(), 2u);
    EXPECT_EQ(view.drawn[1], std::make_pair(1, 0));
    duals->Attach(1);
    EXPECT_EQ(view.drawn.back(), std::make_pair(1, 1));
    EXPECT_EQ(view.log.back(), L"redraw 0");
    // An index outside the list is ignored and the earlier selection stays.
    duals->Attach(5);  // no such block
    EXPECT_EQ(duals->GetSelectedBlock(), 1);
    EXPECT_DOUBLE_EQ(duals->GetBlockPosition(-1, 1), 30000.0 + 100);

    // Blocks are picked only while the logger's own tab is selected in the window.
    view.shown.loggerTabSelected = false;
    EXPECT_EQ(duals->UpdateBlockView(0, 1), 0);
    // Without a loaded list there is no position, even though the blocks are still in the info.
    duals->Info().loaded = 0;
    EXPECT_DOUBLE_EQ(duals->GetBlockPosition(0, 1), -1.0);

    // One block: always that one.
    duals->Info() = TwoBlockList();
    duals->Info().blocks.resize(1);
    view.shown.loggerTabSelected = true;
    // Far before the block, where a list of two would pick none. The result is 1 because the
    // selection moves from block 1 to block 0.
    view.shown.endPoint = -100;
    EXPECT_EQ(duals->UpdateBlockView(0, 1), 1);
    EXPECT_EQ(duals->GetSelectedBlock(), 0);
}

// GetWindowOfUnit returns the first review tab whose slot belongs to the given unit's list. The
// tab need not be selected: slot 30 is found for unit 9 although its tab is not.
TEST_F(DualSamplingTest, ReviewTabsOfAListAndLinkedCursors) {
    ReviewTabRef ref = duals->GetWindowOfUnit(7);
    EXPECT_EQ(ref.window, 1);
    EXPECT_EQ(ref.tab, 0);
    EXPECT_EQ(ref.slot, 20);
    EXPECT_EQ(duals->GetWindowOfUnit(9).slot, 30);
    EXPECT_EQ(duals->GetWindowOfUnit(3).window, -1);

    // Time 250,000 is 25 ms and the event file starts at 100,000, or 10 ms, so the cursor lies 15
    // ms into it. That is 15 records at 1 ms, plus the file's first record 3.
    view.tabs[1][0].timeA = 250'000;  // 25 ms into the current file
    view.tabs[1][1].file.startTime = 100'000;
    view.tabs[1][1].file.firstRecord = 3;
    duals->MoveLinkedCursor(1, 1, 0);
    EXPECT_EQ(view.tabs[1][1].cursorA, 15 + 3);
    EXPECT_EQ(view.tabs[1][1].scrolled, 0);  // not the selected tab
    EXPECT_EQ(view.tabs[1][0].cursorA, -1);  // the source stays
    EXPECT_EQ(view.tabs[2][0].cursorA, -1);  // another list's tab stays

    // A review tab whose unit has no connection window ends the search.
    view.owners.erase(20);
    // Slot 21 still belongs to logger 7, but its tab comes after the one whose owner is unknown,
    // so it is not reached.
    EXPECT_EQ(duals->GetWindowOfUnit(7).window, -1);
}

TEST_F(DualSamplingTest, OpeningTheRequestedBlockOnceAndTheRamName) {
    // The list's folder is needed before a block can be opened, because block names are joined to
    // it. The path is taken over even though no list could be read.
    duals->ParseDualSamplingList(L"C:\\lists\\missing.DSA", 0);  // keeps the list, sets the path
    duals->Info() = TwoBlockList();
    EXPECT_EQ(duals->GetFileName(), L"C:\\lists\\missing.DSA");
    duals->Attach(1);
    // 200,000 ticks are 20 ms. Opening the block also moves the linked cursor of the other tab,
    // whose file starts at 0, to record 20.
    view.tabs[1][0].timeA = 200'000;
    EXPECT_EQ(duals->OpenSelectedBlock(0), 1);
    EXPECT_EQ(view.tabs[1][0].reviewed, L"C:\\lists\\RAM.QZV");
    EXPECT_EQ(view.tabs[1][1].cursorA, 20);  // linked from the review tab
    // The repeated call also returns 1, so only an unchanged log shows that the file was not
    // opened again.
    const size_t actions = view.log.size();
    EXPECT_EQ(duals->OpenSelectedBlock(0), 1);  // the same block again: nothing
    EXPECT_EQ(view.log.size(), actions);
    EXPECT_EQ(duals->GetLastOpenedBlock(), 1);

    // A name that is no plain file name is not opened outside the list's folder.
    duals->Info().blocks[0].fileName = L"..\\..\\secret.QZV";
    duals->Attach(0);
    EXPECT_EQ(duals->OpenSelectedBlock(0), 0);
    // The rejected name leaves the tab on the file it already showed.
    EXPECT_EQ(view.tabs[1][0].reviewed, L"C:\\lists\\RAM.QZV");

    // With no blocks, both ways of opening return 0: at once with argument 0, and through the poll
    // thread with argument 1.
    duals->Info().blocks.clear();
    EXPECT_EQ(duals->OpenSelectedBlock(0), 0);
    EXPECT_EQ(duals->OpenSelectedBlock(1), 0);
}

// OpenFromReview opens a block's file with wave drawing paused around it, while HandleButton
// reopens the list saved for another unit. Both take the folder from the list's path and put the
// file name behind it.
TEST_F(DualSamplingTest, OpeningAListFromReviewAndAUnitButton) {
    duals->ParseDualSamplingList(L"C:\\lists\\missing.DSA", 0);
    duals->Info() = TwoBlockList();
    // Beyond both blocks, so the pick made during the opening ends at the last block although the
    // file opened is that of the first.
    view.shown.endPoint = 100;
    view.shown.cursorA = false;
    duals->OpenFromReview(0, 2);
    EXPECT_EQ(view.log.front(), L"pause");
    EXPECT_EQ(view.log[1], L"reviewfile C:\\lists\\EV001.QZV");
    EXPECT_EQ(view.log.back(), L"resume");
    // The opened file's slot is tied to logger 7, which lets later searches find its tab as part
    // of this list. The logger's entry gets flag 1 with the list path, the file's own entry flag
    // 0.
    EXPECT_EQ(view.owners[21], 7);
    EXPECT_EQ(view.saved[7], std::make_pair(1, std::wstring(L"C:\\lists\\missing.DSA")));
    EXPECT_EQ(view.saved[21].first, 0);
    EXPECT_EQ(duals->GetSelectedBlock(), 1);  // picked at the window's end
    // The message is posted before OpenFromReview returns, so no waiting is needed here.
    ASSERT_EQ(view.PostCount(), 1u);

    // Without blocks only the logger's entry changes.
    duals->Info().blocks.clear();
    view.saved.clear();
    duals->OpenFromReview(0, 2);
    // The one entry is the logger's own. No file is opened and no second message is posted.
    EXPECT_EQ(view.saved.size(), 1u);
    EXPECT_EQ(view.PostCount(), 1u);

    // A unit button of a list owner: the list is read again and its current file opened.
    CDualSampling other(9, &view);
    // HandleButton reaches the list of unit 9 through this pointer, so it works on that object's
    // info and path, not on those of duals.
    view.other = &other;
    EXPECT_EQ(duals->HandleButton(9), 0);  // no saved entry
    view.saved[9] = {1, L"C:\\lists\\none.DSA"};
    other.Info() = TwoBlockList();
    other.Info().current.fileName = L"CUR.QZV";
    EXPECT_EQ(duals->HandleButton(9), 1);  // the list file is gone: the list it held stays
    EXPECT_EQ(view.log[view.log.size() - 2], L"open C:\\lists\\CUR.QZV");
    EXPECT_EQ(view.log.back(), L"select -1 22");
    // A unit that holds a list is entered as its own owner.
    EXPECT_EQ(view.owners[9], 9);
    EXPECT_EQ(other.GetFileName(), L"C:\\lists\\none.DSA");
    // The failed opening still has slot 22, which must be closed again, and the result turns to 0.
    view.openSucceeds = false;
    EXPECT_EQ(duals->HandleButton(9), 0);
    EXPECT_EQ(view.log.back(), L"close 22");
    // Flag 0 marks an entry that is no list, so the button does nothing with it even though the
    // path is set.
    view.saved[9] = {0, L"C:\\lists\\none.DSA"};
    EXPECT_EQ(duals->HandleButton(9), 0);
}

// The tab's kind decides what is cleared: kind 8 in window 0 has its buttons reset, while the
// review tab in window 1 only has its event button hidden. The images are cleared for window 0
// alone. TakeStatusSecond accepts a second once and refuses it until the number changes.
TEST_F(DualSamplingTest, StripClearingAndTheStatusSecond) {
    view.tabs[0][0].kind = 8;
    duals->ClearStripButtons(0, 0);
    duals->ClearStripButtons(1, 0);
    duals->ClearStripImages();
    EXPECT_EQ(view.log, (std::vector<std::wstring>{L"reset 0", L"hide29 1", L"clear 0"}));
    EXPECT_TRUE(duals->TakeStatusSecond(100));
    EXPECT_FALSE(duals->TakeStatusSecond(100));
    EXPECT_TRUE(duals->TakeStatusSecond(101));
}

// Records the calls in order and can fail at two points: pathRead fails the reading of the list's
// path on the logger, and started fails the start of the transfer. The save folder is given out in
// either case.
struct FakeFetchHost : IBlockListFetchHost {
    std::vector<std::wstring> log;
    bool pathRead = true;
    bool started = true;
    void FreerunThreadLock() override { log.push_back(L"lock"); }
    void FreerunThreadUnlock() override { log.push_back(L"unlock"); }
    void ResetTransferCounters() override { log.push_back(L"reset"); }
    bool GetSaveFolder(std::wstring& folder) override {
        folder = L"C:\\save\\";
        return true;
    }
    bool GetListPathOnLogger(std::wstring& path) override {
        path = L"\\MEM\\DUAL\\LIST.DSA";
        return pathRead;
    }
    bool StartListTransfer(const std::wstring& path, const std::wstring& folder) override {
        log.push_back(L"start " + path + L" " + folder);
        return started;
    }
    void RecordListPath(const std::wstring& path) override { log.push_back(L"record " + path); }
};

// A successful FetchBlockList returns with the free run still locked, and EndBlockListFetch
// releases it, so each started fetch needs its end call. In between the status code is 15 instead
// of 13.
TEST_F(DualSamplingTest, FetchingTheBlockListLocksTheFreeRunUntilItsEnd) {
    FakeFetchHost host;
    duals->Status() = Status({L"REC", L"", L"", L"", L"REC", L"", L""});
    EXPECT_EQ(duals->UpdateStatusStrip(0), 13);
    EXPECT_EQ(duals->FetchBlockList(host), 1);
    // The lock must come first, so that the counters are reset and the transfer started while the
    // free run is held.
    EXPECT_EQ(host.log,
              (std::vector<std::wstring>{L"lock", L"reset", L"start \\MEM\\DUAL\\LIST.DSA C:\\save\\"}));
    EXPECT_EQ(duals->UpdateStatusStrip(0), 15);
    duals->EndBlockListFetch(host, L"C:\\save\\LIST.DSA");
    EXPECT_EQ(host.log.back(), L"unlock");
    // The path of the fetched list is recorded before the lock is released.
    EXPECT_EQ(host.log[host.log.size() - 2], L"record C:\\save\\LIST.DSA");
    EXPECT_EQ(duals->GetListTransfer(), 0);
    EXPECT_EQ(duals->GetCurrentRecording(), 0);

    // A fetch that cannot start leaves nothing locked.
    for (int failure = 0; failure < 2; ++failure) {
        // The first pass fails at the path, the second at the start of the transfer. Each time
        // FetchBlockList has to unlock by itself, since no end call follows a result of 0.
        FakeFetchHost failing;
        (failure == 0 ? failing.pathRead : failing.started) = false;
        EXPECT_EQ(duals->FetchBlockList(failing), 0);
        EXPECT_EQ(failing.log.back(), L"unlock");
        EXPECT_EQ(duals->GetListTransfer(), 0);
    }
}

// OpenSelectedBlock with argument 1 does not open the block itself. It starts a thread that waits
// ten ticks and then posts one message, on which the view can act.
TEST_F(DualSamplingTest, PollThreadPostsOnceAfterTenTicks) {
    // Ten ticks of 100 ms: the second open lands while the first thread still runs, even under load.
    duals->SetPollTick(100);
    EXPECT_EQ(duals->OpenSelectedBlock(1), 1);
    EXPECT_EQ(duals->OpenSelectedBlock(1), 1);  // one runs: no second
    // Once the thread has ended, posts can be read below without the lock.
    ASSERT_TRUE(WaitFor([&] { return !duals->IsPollThreadRunning(); }));
    ASSERT_EQ(view.PostCount(), 1u);
    EXPECT_EQ(view.posts[0].first, WM_APP_DUALS_OPEN_BLOCK);
    // The message carries the logger's unit, 7, as its wParam.
    EXPECT_EQ(view.posts[0].second, 7u);

    // A stop request ends it without a post; the object can go at once.
    duals->SetPollTick(50);
    EXPECT_EQ(duals->OpenSelectedBlock(1), 1);
    EXPECT_TRUE(duals->IsPollThreadRunning());
    duals->StopPollThread();
    EXPECT_FALSE(duals->IsPollThreadRunning());
    EXPECT_EQ(view.PostCount(), 1u);
    EXPECT_EQ(duals->OpenSelectedBlock(1), 1);
    // Destroys the object while its thread is still waiting. The destructor must end the thread
    // without a post, so the count stays at the one from the first run.
    duals.reset();
    EXPECT_EQ(view.PostCount(), 1u);
}

}  // namespace
}  // namespace kx::test
