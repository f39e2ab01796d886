// The recorded screens of a display window in the running view, natively: a replayed recording's
// wave screen read from its unit's temporary files in blocks with the blocks' progress on the
// window's cursor control, a newer request that stops a long read after the block in flight, the
// time division the logger's command thread hands back applied with its anchor, and the inertial
// scrolling of a fling, a file in the simulated logger's memory read for its screen through the
// logger's link, and the demonstration's stream sweeping its Y-T window without piling up, with its
// pen marks on the frame and the time line's band over the newest data.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <thread>
#include <vector>

#include "app/demo/DemoRecording.h"
#include "app/view/ViewDrawers.h"
#include "app/view/ViewFileCommands.h"
#include "app/view/ViewPaneFit.h"
#include "app/view/ViewTimeBaseRules.h"
#include "app/view/ports/FileCommands.h"
#include "app/view/ports/FileWindows.h"
#include "app/view/tests/DisplayRigs.h"
#include "connections/MasterTable.h"
#include "connections/SlaveTable.h"
#include "connections/tmpfiles/TmpFileCtrlEx.h"
#include "connections/tmpfiles/TmpFileEx.h"
#include "core/hub/DataEx.h"
#include "core/util/tests/TempFiles.h"
#include "core/values/Value.h"
#include "datafiles/DataFileCtrlEx.h"
#include "datafiles/convert/ConvertEx.h"
#include "fileheader/FileHeaderEx.h"
#include "settings/SettingParam.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabEx.h"
#include "tests/common/WaitFor.h"
#include "uikit/WindowEx.h"
#include "waveform/XYWaveDrawEx2.h"
#include "waveform/cursors/CursorDrawEx.h"
#include "waveform/cursors/PenEx.h"

namespace kx::test {
namespace {

using namespace std::chrono_literals;

TEST(ScreenRequests, AReplayedRecordingsWaveScreenIsReadInBlocksWithProgress) {
    ScreenRig r(3);
    ASSERT_NE(r.tab, nullptr);
    ASSERT_TRUE(IsRequestTabType(r.tab->GetTabType()));
    CTessaviewView& view = r.View();
    // The widest division: the wave window's 700-odd points cover more records than one block.
    view.ApplyTimeDivToTmpFiles(r.window, 0, kTimeDivLastRow, 0, -1, -1);
    r.Settle();
    const int64_t need = view.GetWaveReadSize(r.window, -1, r.slot, -1);
    const int total = r.Cursors()->GetProgressTotal();
    ASSERT_GT(need, 0);
    const size_t before = r.Answers();
    ASSERT_EQ(view.ShowFromSample(0, 0, r.window, -1, 1), 1);
    ASSERT_TRUE(r.ReadEnds());
    // Every block asked and answered once, its progress shown on the window's cursor control.
    EXPECT_EQ(r.Cursors()->GetProgressTotal(), total);
    EXPECT_EQ(r.Cursors()->GetProgressDone(), total);
    EXPECT_EQ(r.Answers() - before, static_cast<size_t>(total));
    // The ring holds the screen's records from its start, as they were recorded.
    const int64_t held = r.RingRecords();
    EXPECT_GT(held, 0);
    const stDeviceSetting& record = *view.GetSlaveTable(r.slot)->GetSettingParam()->GetRecord();
    int analog = -1;
    for (int i = 0; i < record.dataOrderEnd && analog < 0; ++i)
        if (record.dataOrder[static_cast<size_t>(i)].kind == kDataAnalog) analog = i;
    ASSERT_GE(analog, 0);
    EXPECT_EQ(r.Main()->GetFileInfo(0)->ReadValueAt(0, analog), demo::DemoWave(0, 0));
    // The same position again reads nothing more; a new one reads again.
    const size_t settled = r.Answers();
    r.tab->SetScreenRequest(0);
    r.Frames(5);
    EXPECT_EQ(r.Answers(), settled);
    ASSERT_EQ(view.ShowFromSample(0, 1000, r.window, -1, 1), 1);
    ASSERT_TRUE(r.ReadEnds());
    EXPECT_GT(r.Answers(), settled);
    r.Finish();
}

// The demonstration file opened from the connection screen, playing as a logger's stream in the
// measurement screen's Y-T window.
class CDemoStreamRig {
public:
    CDemoStreamRig() {
        path = rig.folder.File("Demo.QZV").wstring();
        EXPECT_EQ(demo::MakeDemoRecording(path, demo::kDemoRecords), L"");
        rig.Start();
        CTessaviewView& view = rig.View();
        view.RebuildScreen(0, 1016, 800, -1);
        view.SetDisplayMode(2, 0);
        if (!view.StartDemo(path)) return;
        int slot = -1;
        if (!WaitFor(
                [&] {
                    Frame();
                    slot = view.GetMasterTable()->FindFileSlot(path);
                    return slot >= 0 && view.GetTabDeviceManager() &&
                           view.GetTabDeviceManager()->FindDevice(slot) >= 0;
                },
                30s))
            return;
        view.HandleConnectButton(view.ConnectButtons(), slot);
        if (!WaitFor(
                [&] {
                    Frame();
                    return (tab = view.FindTabOfSlot(slot)) != nullptr;
                },
                30s))
            return;
        view.SetDisplayMode(3, 0);
        window = view.GetActiveWindowIndex();
        if (window < 0) return;
        const auto& record = view.Record(window);
        wave = record.panes[kPaneSlotYt];
        line = record.panes[kPaneSlotTimeLine];
        cursors = record.cursors;
    }
    ~CDemoStreamRig() { rig.Destroy(); }
    CDemoStreamRig(const CDemoStreamRig&) = delete;
    CDemoStreamRig& operator=(const CDemoStreamRig&) = delete;

    bool Ready() const {
        return tab != nullptr && wave != nullptr && wave->GetContentSurface() != nullptr && line != nullptr &&
               cursors != nullptr;
    }
    void Frame() {
        rig.Pump();
        rig.View().OnDraw();
    }
    // Frames until the Y-T sweep has gone round `rounds` more times; each frame is handed to `seen`.
    bool Rounds(int rounds, const std::function<void()>& seen = {}) {
        int last = wave->m_ringWrite.x;
        return WaitFor(
            [&] {
                Frame();
                std::this_thread::sleep_for(2ms);
                if (seen) seen();
                const int now = wave->m_ringWrite.x;
                if (now < last) --rounds;
                last = now;
                return rounds <= 0;
            },
            120s);
    }
    // Pixels of the Y-T content that are not its back colour.
    int Traced() const {
        const ISurface* content = wave->GetContentSurface();
        int lit = 0;
        for (int y = 0; y < content->GetHeight(); ++y)
            for (int x = 0; x < content->GetWidth(); ++x)
                if (content->GetPixel(x, y) != 0x3E240D) ++lit;
        return lit;
    }

    CViewRig rig;
    std::wstring path;
    CTabEx* tab = nullptr;
    int window = -1;
    CWindowEx* wave = nullptr;
    CWindowEx* line = nullptr;
    CCursorDrawExCtrl* cursors = nullptr;
};

// The stream's Y-T window sweeps round its content, clearing the columns ahead of the trace; its
// earlier rounds never pile up (the pane has neither a wall nor a grid surface under its content).
TEST(ScreenRequests, TheDemonstrationsStreamSweepsWithoutPilingUpItsEarlierRounds) {
    CDemoStreamRig demo;
    ASSERT_TRUE(demo.Ready());
    ASSERT_TRUE(IsLiveTabType(demo.tab->GetTabType()));
    ASSERT_TRUE(demo.Rounds(2)) << "the sweep stands at " << demo.wave->m_ringWrite.x;
    const int first = demo.Traced();
    EXPECT_GT(first, 1000);
    ASSERT_TRUE(demo.Rounds(3)) << "the sweep stands at " << demo.wave->m_ringWrite.x;
    const int later = demo.Traced();
    // One round's traces, not four rounds' over each other.
    EXPECT_LT(later, first + first / 4) << "after two rounds " << first << ", three more " << later;
}

// Over the stream's rounds the ring content holds the traces alone: the channels' pen marks stand on
// the frame at the window's right edge (drawn into the ring they stood at a fixed column of its
// content, a spike across the traces). The time line's band of the shown range stays over the newest
// data, where the live Y-T window is (it marked the data's first records and went off the left).
// The demonstration asked for again while it plays (from the connection screen's menu): its tab
// is shown again on the measurement screen, with no box saying it could not be opened and no
// second slot.
TEST(ScreenRequests, TheDemonstrationOpenedAgainWhileItPlaysShowsItsTab) {
    CDemoStreamRig r;
    ASSERT_TRUE(r.Ready());
    CTessaviewView& view = r.rig.View();
    const int slot = view.GetMasterTable()->FindFileSlot(r.path);
    ASSERT_GE(slot, 0);
    view.SetDisplayMode(2, 0);
    r.Frame();
    const size_t boxes = r.rig.platform->Boxes().size();
    EXPECT_TRUE(view.StartDemo(r.path));
    r.Frame();
    EXPECT_EQ(r.rig.platform->Boxes().size(), boxes);
    EXPECT_EQ(view.DisplayMode(), 3);
    EXPECT_EQ(view.GetTab(-1, -1), r.tab);
    int slots = 0;
    for (int s = 0; s < kSlotCount; ++s) slots += view.GetMasterTable()->GetSlot(s).path == r.path ? 1 : 0;
    EXPECT_EQ(slots, 1);
}

TEST(ScreenRequests, TheDemonstrationsPenMarksStayOffItsRingAndTheTimeLinesBandOverTheNewestData) {
    CDemoStreamRig demo;
    ASSERT_TRUE(demo.Ready());
    CTessaviewView& view = demo.rig.View();
    const CCursorDrawEx* band = demo.cursors->FindCursorByKind(kCursorLineV);
    const CCursorDrawEx* newest = demo.cursors->FindCursorByKind(kCursorLineE);
    ASSERT_NE(band, nullptr);
    ASSERT_NE(newest, nullptr);
    int outside = 0;
    int whiteInRing = 0;
    ASSERT_TRUE(demo.Rounds(3, [&] {
        // The time line's newest data (the "E" cursor's column) inside the band, at its far edge once
        // the data is wider than the Y-T window.
        const int x = band->GetX(), far = x + static_cast<int>(band->GetBandWidth()), e = newest->GetX();
        if (e < x || e > far + 4) ++outside;
    }));
    EXPECT_EQ(outside, 0) << "the band stands at " << band->GetX() << ", " << band->GetBandWidth()
                          << " wide; the newest data at " << newest->GetX();
    // No pen tip (white-framed) in the ring; the current channel's tip on the frame, at the right edge.
    const ISurface* content = demo.wave->GetContentSurface();
    for (int y = 0; y < content->GetHeight(); ++y)
        for (int x = 0; x < content->GetWidth(); ++x)
            if (content->GetPixel(x, y) == 0xFFFFFF) ++whiteInRing;
    EXPECT_EQ(whiteInRing, 0);
    const std::vector<stPenMark>& marks = view.PenMarks()->GetMarks(demo.window);
    ASSERT_FALSE(marks.empty());
    const stPenMark& current = marks.back();
    const int clientRight =
        demo.wave->GetLocate().x + demo.wave->GetClientOrigin().x + demo.wave->GetClientSize().cx;
    EXPECT_EQ(current.column, clientRight);
    const ISurface* frame = view.GetViewSurface();
    int tipPixels = 0;
    for (int y = current.tip - 3; y <= current.tip + 3; ++y)
        for (int x = current.column; x <= current.column + 8; ++x)
            if (frame->GetPixel(x, y) == 0xFFFFFF) ++tipPixels;
    EXPECT_GT(tipPixels, 4) << "the tip at " << current.column << ", " << current.tip;
}

// The file windows answering the choice of a file on a logger's drive; nothing else is asked.
class CLoggerFileChoice : public IFileWindows {
public:
    explicit CLoggerFileChoice(std::wstring answer) : m_answer(std::move(answer)) {
        m_previousWindows = SetFileWindows(this);
    }
    ~CLoggerFileChoice() override { SetFileWindows(m_previousWindows); }
    CLoggerFileChoice(const CLoggerFileChoice&) = delete;
    CLoggerFileChoice& operator=(const CLoggerFileChoice&) = delete;
    IFileWindows* m_previousWindows = nullptr;
    bool BrowseOpen(std::wstring&, const std::wstring&) override { return false; }
    bool BrowseOpenMany(std::vector<std::wstring>&, const std::wstring&) override { return false; }
    bool BrowseSave(std::wstring&, const std::wstring&, const std::wstring&) override { return false; }
    bool BrowseFolder(std::wstring&) override { return false; }
    bool ShowFolder(const std::wstring&) override { return false; }
    std::wstring LastUsedFolder() override { return {}; }
    bool RunArchiver(const std::wstring&) override { return false; }
    bool AddToArchive(const std::wstring&, const std::wstring&, const std::wstring&,
                      const std::wstring&) override {
        return false;
    }
    int RunConvertDialog(const ConvertDialogRequest&) override { return 2; }
    int RunCsvConfigDialog(AppSettingsRecord*) override { return 2; }
    int RunFileMenuDialog(CSlaveCommand*, int, std::wstring& result, IFileMenuFastTransfer*) override {
        result = m_answer;
        return 1;
    }

private:
    std::wstring m_answer;
};

TEST(ScreenRequests, AFileInALoggersMemoryIsReadForItsScreenInBlocksThroughTheLink) {
    LiveRig r;
    // The logger holds a recording in its memory: header and records as the file has them.
    const std::wstring path = r.rig.folder.File("Memory.QZV").wstring();
    MakeLongRecording(path, r.rig.folder.File("Copy.QZV").wstring(), 3);
    const std::string file = ReadBytes(path);
    std::unique_ptr<CSettingParam, SettingsDeleter> recorded(CreateSettingParamFromFile(path, 0));
    ASSERT_TRUE(recorded);
    const size_t headerSize = static_cast<size_t>(recorded->GetRecord()->headerSize);
    const int recordBytes = recorded->GetRecord()->recordBytes;
    r.logger->Logger()->SetTransferHeader(file.substr(0, headerSize));
    r.logger->Logger()->SetTransferData(file.substr(headerSize), static_cast<uint32_t>(recordBytes));
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    CMasterTable& table = *view.GetMasterTable();
    // The file on the logger's drive opened for review: a unit of its own borrowing the link.
    CLoggerFileChoice choice(L"SD1\\RUN1.QZV");
    ASSERT_EQ(view.FileCommands().OpenLoggerDataFile(0, LiveRig::kSlot), 1);
    int unit = -1;
    CTabEx* tab = nullptr;
    // The unit has the file's settings and temporary files once the file's header is in.
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            for (int s = 0; s < 50 && unit < 0; ++s)
                if (table.GetSlot(s).IF == kIfDeviceFile) unit = s;
            CSlaveTable* w = unit >= 0 ? view.GetSlaveTable(unit) : nullptr;
            return w != nullptr && w->GetSlaveRunMode() == kRunDeviceReplay &&
                   w->GetTmpFileCtrl(0) != nullptr;
        },
        60s))
        << "unit " << unit << " run mode "
        << (unit >= 0 && view.GetSlaveTable(unit) ? view.GetSlaveTable(unit)->GetSlaveRunMode() : -1)
        << " files "
        << (unit >= 0 && view.GetSlaveTable(unit) && view.GetSlaveTable(unit)->GetTmpFileCtrl(0));
    // (The view does not yet make a tab for a unit of a logger's file when its header is in: the
    // shown tab takes the unit's channels and kind here.)
    tab = view.GetTab(-1, -1);
    ASSERT_NE(tab, nullptr);
    if (!IsRequestTabType(tab->GetTabType())) tab->RebuildChannels(unit, 1);
    ASSERT_EQ(tab->GetTabType(), kTabTypeMemory);
    CTabWindowCtrlEx& tabs = *view.GetTabWindows();
    const int window = tabs.FindWindowOfDevice(unit);
    ASSERT_GE(window, 0);
    tabs.SetActiveWindow(window);
    tabs.GetWindow(window)->SelectTab(tabs.FindTabOfDevice(unit, window));
    view.SetDisplayMode(3, 0);
    for (int i = 0; i < 3; ++i) r.Frame(0);
    view.ApplyTimeDivToTmpFiles(window, 0, kTimeDivLastRow, 0, -1, -1);
    CCursorDrawExCtrl* cursors = view.Record(window).cursors;
    ASSERT_NE(cursors, nullptr);
    const kx::ScreenRead& read = view.ScreenState(*tab).reads[0];
    ASSERT_EQ(view.ShowFromSample(0, 0, window, -1, 1), 1);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return !view.IsScreenReadActive(tab, 0);
        },
        120s))
        << "answered " << read.answered << " of " << read.blocks;
    const int blocks = cursors->GetProgressTotal();
    ASSERT_GE(blocks, 2) << "the screen needs several blocks";
    // Every block asked of the logger and answered, its progress on the window's cursor control.
    EXPECT_EQ(read.answered, blocks);
    EXPECT_EQ(cursors->GetProgressDone(), blocks);
    auto* main = dynamic_cast<CTmpFileCtrlEx*>(view.GetSlaveTable(unit)->GetTmpFileCtrl(0));
    ASSERT_NE(main, nullptr);
    EXPECT_GT(main->GetDisplayLevel(0)->GetStoredCount(), 0);
    std::cout << blocks << " blocks from the logger's memory in "
              << std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() << " s\n";
    // A newer request stops the read after the block in flight.
    ASSERT_EQ(view.ShowFromSample(0, 2000, window, -1, 1), 1);
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return read.answered >= 1 && read.inFlight == 1;
        },
        60s));
    const auto stopped = std::chrono::steady_clock::now();
    ASSERT_EQ(view.ShowFromSample(0, 100, window, -1, 1), 1);
    r.Frame(0);
    EXPECT_EQ(read.cancelled, 1);
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return read.cancelled == 0;
        },
        60s));
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, 30s);
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frame(0);
            return !view.IsScreenReadActive(tab, 0);
        },
        120s));
    EXPECT_EQ(tab->GetScreenPosition(0), 100);
    for (int i = 0; i < 3; ++i) r.Frame(0);
    r.rig.Destroy();
}

TEST(ScreenRequests, ANewerRequestStopsALongReadAfterTheBlockInFlight) {
    ScreenRig r(3);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    view.ApplyTimeDivToTmpFiles(r.window, 0, kTimeDivLastRow, 0, -1, -1);
    view.GetWaveReadSize(r.window, -1, r.slot, -1);
    const int blocks = r.Cursors()->GetProgressTotal();
    ASSERT_GE(blocks, 3) << "the screen needs several blocks";
    ASSERT_EQ(view.ShowFromSample(0, 0, r.window, -1, 1), 1);
    const kx::ScreenRead& read = view.ScreenState(*r.tab).reads[0];
    // The first block's answer is in: the read goes on with the next one.
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frames(1);
            return read.answered >= 1;
        },
        60s));
    ASSERT_EQ(read.inFlight, 1);
    // A newer request: the older read stops after the block in flight (the unit's reading of it is
    // asked to end at once), then the newer one runs whole.
    const auto stopped = std::chrono::steady_clock::now();
    ASSERT_EQ(view.ShowFromSample(0, 100, r.window, -1, 1), 1);
    r.Frames(1);
    ASSERT_EQ(read.cancelled, 1);
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frames(1);
            return read.cancelled == 0;
        },
        60s));
    const auto restarted = std::chrono::steady_clock::now();
    EXPECT_LT(restarted - stopped, 30s);
    EXPECT_EQ(read.stale, 1);
    ASSERT_TRUE(r.ReadEnds());
    EXPECT_EQ(read.answered, blocks);
    EXPECT_EQ(r.Cursors()->GetProgressDone(), blocks);
    EXPECT_EQ(r.tab->GetScreenPosition(0), 100);
    // The tab's end stops a read for good: no newer one follows.
    ASSERT_EQ(view.ShowFromSample(0, 500, r.window, -1, 1), 1);
    ASSERT_TRUE(WaitFor(
        [&] {
            r.Frames(1);
            return read.inFlight == 1;
        },
        30s));
    EXPECT_EQ(view.CancelScreenReads(r.tab), 1);
    ASSERT_TRUE(r.ReadEnds());
    EXPECT_EQ(read.restart, 0);
    EXPECT_LT(read.answered, blocks);
    r.Finish();
}

// A replayed tab's window maximised beside another: its wider area is read anew (the display-mode
// change laid the window out before the whole screen's layout, which then saw no size change and
// read nothing, so the screen ended where the narrow area had).
TEST(ScreenRequests, AWindowMaximisedBesideAnotherReadsItsWiderScreen) {
    ScreenRig r(2);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    ASSERT_GE(view.AddWindow(1), 0);
    r.Settle();
    const CWindowEx* area = view.Record(r.window).panes[kPaneSlotYt];
    ASSERT_NE(area, nullptr);
    const int narrow = area->GetClientSize().cx;
    const size_t answers = r.Answers();
    ASSERT_EQ(view.MaximiseWindow(r.window), 1);
    EXPECT_GT(area->GetClientSize().cx, narrow);
    r.Frames(2);
    EXPECT_TRUE(r.ReadEnds());
    EXPECT_GT(r.Answers(), answers);
    r.Finish();
}

TEST(ScreenRequests, AFlingScrollsOnWithAFallingSpeedAndStopsAtTheStart) {
    ScreenRig r(2);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    ASSERT_EQ(view.ShowFromSample(0, 5000, r.window, -1, 1), 1);
    ASSERT_TRUE(r.ReadEnds());
    // The speed falls by a tenth a frame, at least one point: 25, 23, 21, 19, 18 ... 1, then rest.
    std::vector<int> speeds;
    view.SetScrollSpeed(r.window, 0, 25);
    for (int i = 0; i < 40 && view.GetScrollSpeed(r.window, 0) != 0; ++i) {
        speeds.push_back(view.GetScrollSpeed(r.window, 0));
        view.ScrollInertiaStep(r.tab, 0, r.window);
    }
    const std::vector<int> expected = {25, 23, 21, 19, 18, 17, 16, 15, 14, 13, 12,
                                       11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1};
    EXPECT_EQ(speeds, expected);
    EXPECT_GT(r.tab->GetScreenPosition(0), 5000);
    // Backwards past the start: at 0 and at rest.
    view.SetScrollSpeed(r.window, 0, -2000000);
    view.ScrollInertiaStep(r.tab, 0, r.window);
    EXPECT_EQ(r.tab->GetScreenPosition(0), 0);
    EXPECT_EQ(view.GetScrollSpeed(r.window, 0), 0);
    r.Finish();
}

TEST(ScreenRequests, ATimeDivisionStepKeepsItsAnchorSampleInItsColumn) {
    ScreenRig r(2);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    // Divisions of a minute and more: a sample of the recording is less than a point wide.
    view.ApplyTimeDivToTmpFiles(r.window, 0, 25, 0, -1, -1);
    ASSERT_EQ(r.tab->screen0TimeDiv, 25);
    ASSERT_EQ(view.ShowFromSample(0, 4000, r.window, -1, 1), 1);
    // Row 25 to 26 around sample 6000 at column 300: afterwards 6000 is again 300 points in.
    view.ApplyTimeDivToTmpFiles(r.window, 0, 26, 0, 6000, 300);
    EXPECT_EQ(r.tab->screen0TimeDiv, 26);
    const int64_t start = r.tab->GetScreenPosition(0);

    const int64_t column = view.SampleIndexToTime(0, 6000, r.window, -1, -1) -
                           view.SampleIndexToTime(0, start, r.window, -1, -1);
    EXPECT_NEAR(static_cast<double>(column), 300.0, 2.0);
    // A step beyond either end of the table keeps the row; 37 applies the present row again and
    // never moves the display.
    view.ApplyTimeDivToTmpFiles(r.window, 0, kTimeDivFirstRow, 0, -1, -1);
    view.ApplyTimeDivToTmpFiles(r.window, 0, 0, 0, -1, -1);
    EXPECT_EQ(r.tab->screen0TimeDiv, kTimeDivFirstRow);
    view.ApplyTimeDivToTmpFiles(r.window, 0, kTimeDivLastRow, 0, -1, -1);
    view.ApplyTimeDivToTmpFiles(r.window, 0, 0, 1, -1, -1);
    EXPECT_EQ(r.tab->screen0TimeDiv, kTimeDivLastRow);
    const int64_t at = r.tab->GetScreenPosition(0);
    view.ApplyTimeDivToTmpFiles(r.window, 0, kTimeDivMaxCode, 1, 0, 0);
    EXPECT_EQ(r.tab->screen0TimeDiv, kTimeDivLastRow);
    EXPECT_EQ(r.tab->GetScreenPosition(0), at);
    // A step out of the table is refused.
    EXPECT_EQ(view.ApplyTimeDivToTmpFiles(r.window, 0, 38, 0, -1, -1), 0);
    // The zoom of the wheel goes through the logger's command thread and comes back to the view.
    view.ApplyTimeDivToTmpFiles(r.window, 0, 20, 0, -1, -1);
    const int row = r.tab->screen0TimeDiv;
    ASSERT_EQ(view.ZoomTimeIn(0, r.window), 1);
    EXPECT_TRUE(WaitFor(
        [&] {
            r.Frames(1);
            return r.tab->screen0TimeDiv == row + 1;  // toward shorter divisions
        },
        30s));
    r.Finish();
}

// The whole recording brought into the wave window at a division where it fills only the start of
// it: the window shows the new drawing alone, as a fresh draw of the same screen does (the old
// traces stayed where the new data do not reach).
TEST(ScreenRequests, AScreenThatNowEndsEarlierLeavesNoOldTracesBeyondItsData) {
    ScreenRig r(1);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    CWindowEx* wave = view.Record(r.window).panes[kPaneSlotYt];
    ASSERT_NE(wave, nullptr);
    ISurface* content = wave->GetContentSurface();
    ASSERT_NE(content, nullptr);
    constexpr uint32_t kGround = 0x3E240D;  // the area's ground as the surface holds it
    // The columns the window shows.
    const int width = wave->GetClientSize().cx, height = content->GetHeight();
    ASSERT_GT(width, 100);
    auto picture = [&] {
        std::vector<uint32_t> p(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                p[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
                    static_cast<uint32_t>(content->GetPixel(x, y));
        return p;
    };
    // Traced pixels of a picture's columns [from, to).
    auto traced = [&](const std::vector<uint32_t>& p, int from, int to) {
        int lit = 0;
        for (int y = 0; y < height; ++y)
            for (int x = from; x < to; ++x)
                if (p[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] !=
                    kGround)
                    ++lit;
        return lit;
    };
    // A short division: the records run past the window's right end.
    view.ApplyTimeDivToTmpFiles(r.window, 0, 12, 0, -1, -1);
    ASSERT_EQ(view.ShowFromSample(0, 0, r.window, -1, 1), 1);
    ASSERT_TRUE(r.ReadEnds());
    r.Settle();
    ASSERT_GT(traced(picture(), width * 3 / 4, width), 100) << "the screen does not reach the right quarter";
    // The whole data: the screen's records end in its first columns.
    view.ApplyTimeDivToTmpFiles(r.window, 0, kTimeDivLastRow, 0, -1, -1);
    ASSERT_EQ(view.ShowFromSample(0, 0, r.window, -1, 1), 1);
    ASSERT_TRUE(r.ReadEnds());
    r.Settle();
    const std::vector<uint32_t> shown = picture();
    // The same screen drawn on a clean area.
    content->FillRect(kGround, 0, 0, 0, 0);
    r.tab->SetScreenRedraw(1, 0);
    r.Frames(3);
    const std::vector<uint32_t> fresh = picture();
    EXPECT_GT(traced(fresh, 0, width / 4), 100) << "no trace at the window's start";
    EXPECT_EQ(traced(fresh, width / 2, width), 0);
    int differing = 0, firstColumn = width;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != fresh[i]) {
            ++differing;
            firstColumn = std::min(firstColumn, static_cast<int>(i % static_cast<size_t>(width)));
        }
    EXPECT_EQ(traced(shown, width / 2, width), 0);
    EXPECT_EQ(differing, 0) << "from column " << firstColumn << " of " << width;
    r.Finish();
}

// A replayed screen's ring that holds more records than its area shows (a read sized for a wider
// area or a longer division, before the layout or the file's own division arrived) still shows the
// screen's own records from its start, where its time axis, scroll bar and cursors put them, not
// the ring's newest ones.
TEST(ScreenRequests, AReplayedScreenIsDrawnFromItsStartWhenItsRingHoldsMoreThanTheAreaShows) {
    ScreenRig r(0);
    ASSERT_NE(r.tab, nullptr);
    CWindowEx* wave = r.View().Record(r.window).panes[kPaneSlotYt];
    ASSERT_NE(wave, nullptr);
    ISurface* content = wave->GetContentSurface();
    ASSERT_NE(content, nullptr);
    const int width = wave->GetClientSize().cx, height = content->GetHeight();
    ASSERT_GT(width, 100);
    auto picture = [&] {
        r.tab->SetScreenRedraw(1, 0);
        r.Frames(3);
        std::vector<uint32_t> p;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) p.push_back(static_cast<uint32_t>(content->GetPixel(x, y)));
        return p;
    };
    const std::vector<uint32_t> shown = picture();
    const int64_t held = r.RingRecords();
    ASSERT_GT(held, 0);
    // The records after the screen's end come in behind it.
    ASSERT_TRUE(r.Main()->FillDisplay(held, static_cast<int>(held)));
    ASSERT_EQ(r.RingRecords(), 2 * held);
    const std::vector<uint32_t> after = picture();
    int differing = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != after[i]) ++differing;
    EXPECT_EQ(differing, 0) << "the screen shows other records than its own";
    r.Finish();
}

// A replayed recording shown as X-Y after its whole data was brought in: the first pen (the tab's
// channel 1 against its channel 2, the pen the file's header turns on) shows its records on the
// composed area where the two channels' X-Y ranges put them (the layers above the trace were
// cleared to the area's ground and covered it).
TEST(ScreenRequests, AReplayedRecordingShownAsXyShowsItsPensTraceWhereTheRangesPutIt) {
    ScreenRig r(0);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    view.ApplyTimeDivToTmpFiles(r.window, 0, kTimeDivLastRow, 0, -1, -1);
    ASSERT_EQ(view.ShowFromSample(0, 0, r.window, -1, 1), 1);
    ASSERT_TRUE(r.ReadEnds());
    r.Settle();
    ASSERT_EQ(view.Ports().MenuHost().ChangeWaveType(kWaveXy, 1, r.window, -1), 1);
    CWindowEx* frame = view.Record(r.window).panes[kPaneSlotXy];
    ASSERT_NE(frame, nullptr);
    CSettingParam* settings = view.GetSettingParamOfSlot(r.slot);
    ASSERT_NE(settings, nullptr);
    const stXyPair& pen = settings->GetRecord()->xyPair[0];
    ASSERT_EQ(pen.trace, 2);
    ASSERT_EQ(settings->GetRecord()->xyOrigin, 1);  // centred
    const auto colour = static_cast<uint32_t>(Rgb(pen.color.red, pen.color.green, pen.color.blue));
    const CTabChannel* xc = r.tab->GetChannel(0);
    const CTabChannel* yc = r.tab->GetChannel(1);
    ASSERT_TRUE(xc != nullptr && yc != nullptr);
    // Where the pen puts record n: at vernier 1000 a 40-pixel division is one step of the range.
    CXYWaveDrawEx2& xy = view.Drawers().Xy();
    ASSERT_EQ(xy.GetAxisRange(r.window, -1, 0), 1000);
    ASSERT_EQ(xy.GetAxisPosition(r.window, -1, 0), 0);
    stXyMapping map;
    map.clientLeft = frame->GetClientOrigin().x;
    map.clientTop = frame->GetClientOrigin().y;
    map.width = frame->GetClientSize().cx;
    map.height = frame->GetClientSize().cy;
    const double sx = xy.GetAxisStep(r.window, 0), sy = xy.GetAxisStep(r.window, 1);
    map.xNegative = AxisExtentValue(map.width / 2, 1000, sx);
    map.xPositive = AxisExtentValue(map.width - map.width / 2, 1000, sx);
    map.yNegative = AxisExtentValue(map.height / 2, 1000, sy);
    map.yPositive = AxisExtentValue(map.height - map.height / 2, 1000, sy);
    stValue converter(settings);
    auto expected = [&](int64_t n) {
        double x = 0, y = 0;
        converter.ToEngineering(xc->channelNumber, demo::DemoWave(0, n), x, 1, 0);
        converter.ToEngineering(yc->channelNumber, demo::DemoWave(1, n), y, 1, 0);
        return MapXyPoint(map, x, y);
    };
    // The pen's colour within a pixel of a point of the composed area.
    auto near = [&](const ISurface& shown, PointI p) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (static_cast<uint32_t>(shown.GetPixel(p.x + dx, p.y + dy)) == colour) return true;
        return false;
    };
    // The first records whose points lie inside the plot (the range's steps leave the others out).
    std::vector<PointI> probes;
    for (int64_t n = 0; n < demo::kDemoRecords && probes.size() < 60; ++n) {
        const PointI p = expected(n);
        if (p.x > map.clientLeft + 2 && p.x < map.clientLeft + map.width - 2 && p.y > map.clientTop + 2 &&
            p.y < map.clientTop + map.height - 2)
            probes.push_back(p);
    }
    ASSERT_GE(probes.size(), 20u);
    int found = 0;
    const bool drawn = WaitFor(
        [&] {
            r.Frames(1);
            frame->Draw(0);
            const ISurface* shown = frame->GetBackBuffer();
            if (shown == nullptr) return false;
            found = 0;
            for (const PointI& p : probes) found += near(*shown, p) ? 1 : 0;
            return found == static_cast<int>(probes.size());
        },
        30s);
    EXPECT_TRUE(drawn) << found << " of " << probes.size() << " records shown where their values put them";
    r.Finish();
}

// The demonstration's four channels share one band: their pen marks' label boxes stand one below
// another, none over another (they all stood on the band's middle row), and a click on a box makes
// its channel current.
TEST(ScreenRequests, TheLabelBoxesOfChannelsSharingABandDoNotOverlap) {
    ScreenRig r(0);
    ASSERT_NE(r.tab, nullptr);
    CTessaviewView& view = r.View();
    r.Frames(3);
    const std::vector<stPenMark>& marks = view.PenMarks()->GetMarks(r.window);
    ASSERT_EQ(marks.size(), static_cast<size_t>(demo::kDemoChannels));
    for (size_t a = 0; a < marks.size(); ++a)
        for (size_t b = a + 1; b < marks.size(); ++b)
            EXPECT_GE(std::abs(marks[a].labelTop - marks[b].labelTop), kPenLabelHeight)
                << "channels " << marks[a].channel << " and " << marks[b].channel << " at "
                << marks[a].labelTop << " and " << marks[b].labelTop;
    r.Finish();
}

}  // namespace
}  // namespace kx::test
