// The environments and ports the view installs, on the program's own ports: a connected logger's
// firmware text and the column list of its main temporary file come from its connection window; the
// command layer's reads name their tab and report their progress to the view; a status change the
// temporary files see draws the active tab's list again; the recording front frees a tab's block.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "app/view/ViewDataBlocks.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "commands/SlaveServices.h"
#include "connections/Recording.h"
#include "connections/tmpfiles/TmpFileServices.h"
#include "settings/SettingsEnvironment.h"
#include "tabs/TabWindowEx.h"
#include "tabs/model/TabChannel.h"
#include "uikit/Graphics.h"
#include "uikit/WindowEx.h"

namespace kx::test {
namespace {

TEST(EnvironmentPorts, AConnectedLoggersFirmwareTextAndTemporaryFileColumnsComeFromItsWindow) {
    LiveLoggerRig<6> r(0x0A000074, {"1"}, false);
    ASSERT_TRUE(r.Connect());
    ISettingsEnvironment* env = GetSettingsEnvironment();
    ASSERT_NE(env, nullptr);
    CSlaveTable* window = r.rig.View().GetSlaveTable(6);
    ASSERT_NE(window, nullptr);
    const stDeviceSetting& record = *window->GetSettingParam()->GetRecord();

    std::wstring version;
    ASSERT_TRUE(env->GetMainVersionText(6, version));
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(version, record.versionMain);

    std::vector<stDataColumn> columns;
    ASSERT_TRUE(env->GetTempFileColumns(6, columns));
    ASSERT_GT(record.dataOrderEnd, 0);
    ASSERT_EQ(columns.size(), static_cast<size_t>(record.dataOrderEnd));
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].kind, record.dataOrder[i].kind);
        EXPECT_EQ(columns[i].channel, record.dataOrder[i].channel);
    }

    // A slot without a window has neither.
    EXPECT_FALSE(env->GetMainVersionText(7, version));
    EXPECT_FALSE(env->GetTempFileColumns(7, columns));
    r.rig.Destroy();
}

// The words of a queued read are the asking tab's, so that a new read of one tab drops only that
// tab's reads; a read without a bar posts its percent to the view (which shows it on the logger's button).
TEST(EnvironmentPorts, ALoggersReadsNameTheirTabAndPostTheirProgressToTheView) {
    LiveLoggerRig<6> r(0x0A000075, {"1"}, false);
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    ISlaveView& slaveView = view.Ports().SlaveView();
    const TabPlace place = view.GetTabWindows()->LocateDevice(6);
    uintptr_t word1 = 0, word2 = 0;
    ASSERT_TRUE(slaveView.GetTabWords(place.first, place.second, word1, word2));
    EXPECT_EQ(word1, reinterpret_cast<uintptr_t>(r.tab));
    EXPECT_EQ(word2, word1);
    // A window without tabs names none.
    const int empty = place.first == 3 ? 2 : 3;
    EXPECT_FALSE(slaveView.GetTabWords(empty, -1, word1, word2));

    IProgressReceiver* receiver = slaveView.ProgressReceiver();
    ASSERT_NE(receiver, nullptr);
    const auto percents = [&] {
        const std::vector<uint32_t> posted = r.rig.system.PostedMessages();
        return std::count(posted.begin(), posted.end(), WM_APP_READ_PERCENT);
    };
    const auto before = percents();
    std::thread reader([receiver] { receiver->PostProgress(WM_APP_READ_PERCENT, 6, 40); });
    reader.join();
    EXPECT_EQ(percents(), before + 1);
    r.rig.Pump();
    r.rig.Destroy();
}

// A temporary file's status change (on the writer's thread) asks a frame that draws the active
// tab's channel list, and so its alarm pane, again.
TEST(EnvironmentPorts, AStatusChangeSeenByATemporaryFileDrawsTheActiveTabsListAgain) {
    LiveLoggerRig<6> r(0x0A000076, {"1"}, false);
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    r.Frame();
    view.Redraws().TakeBits();
    std::thread writer([&view] { view.Ports().TmpFileHost().MarkAlarmRefresh(); });
    writer.join();
    EXPECT_TRUE(view.Redraws().IsAlarmRefreshAsked());
    EXPECT_NE(view.Redraws().Bits(), 0);
    view.GetTabWindows()->SetActiveWindow(r.tab->windowIndex);
    r.Frame();
    EXPECT_FALSE(view.Redraws().IsAlarmRefreshAsked());
    r.rig.Destroy();
}

// The recording front frees the data block of a tab it hands to the view (the tab as it named it).
TEST(EnvironmentPorts, TheRecordingFrontFreesTheDataBlockOfATab) {
    LiveLoggerRig<6> r(0x0A000077, {"1"}, false);
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    int tab = 0, state = 0, dataBlock = 0;
    ASSERT_TRUE(view.Ports().RecordingView().FindRecordingTab(6, false, tab, state, dataBlock));
    const int block = view.DataBlocks().Alloc();
    ASSERT_GE(block, 0);
    r.tab->memberList = block;
    view.Ports().RecordingView().FreeTabDataBlock(tab);
    EXPECT_EQ(view.DataBlocks().Get(block), nullptr);
    EXPECT_EQ(r.tab->memberList, -1);
    // A tab without one: nothing else is freed.
    const int other = view.DataBlocks().Alloc();
    view.Ports().RecordingView().FreeTabDataBlock(tab);
    EXPECT_NE(view.DataBlocks().Get(other), nullptr);
    view.DataBlocks().Free(other);
    r.rig.Destroy();
}

// A mark the logger records draws its icon from the view's icon image at the top of the Y-T
// window, where the mark's point lies.
TEST(EnvironmentPorts, AMarkInTheLoggersRecordsDrawsItsIconAtTheTopOfTheWaveform) {
    LiveLoggerRig<6> r(0x0A000078, {"1"}, false);
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    ISurface* icons = view.Ports().WaveView().GetIconImage();
    ASSERT_NE(icons, nullptr);
    // The face of user mark 1's flag (mark bit 3), beside its number.
    constexpr int kBit = 3;
    const int64_t face = icons->GetPixel(224 + 3, 224 + 16 * kBit + 8);
    ASSERT_NE(face, icons->GetPixel(0, 0));  // not the sheet's transparent colour
    const CSettingParam& live = *view.GetSlaveTable(6)->GetSettingParam();
    const stDeviceSetting& record = *live.GetRecord();
    int offset = 0, mark = -1, width = 0;
    for (int c = 0; c < record.dataOrderEnd; ++c) {
        const stDataColumn& column = record.dataOrder[static_cast<size_t>(c)];
        if (column.kind == kDataMark && mark < 0) {
            mark = offset;
            width = column.width;
        }
        offset += column.width;
    }
    ASSERT_GE(mark, 0);
    ASSERT_GT(width, 0);
    CWindowEx* yt = view.Record(r.tab->windowIndex).panes[kPaneSlotYt];
    ASSERT_NE(yt, nullptr);
    // One channel drawn over the window's height (the marks come with the first one painted).
    ASSERT_GT(r.tab->GetChannelCount(), 0);
    CTabChannel& drawn = *r.tab->GetChannel(0);
    drawn.displayOn = 1;
    drawn.stretchTop = 0;
    drawn.stretchBottom = 200;
    drawn.SetValueA(30000);
    drawn.SetValueB(-30000);
    for (int i = 0; i < 20; ++i) r.Frame(10);
    // While the window draws, the logger's records carry the mark (a burst would be painted only
    // by its last points).
    const auto markedFrame = [&] {
        constexpr int kRecords = 10;
        std::string records = StreamRecords(live, r.sent, kRecords);
        for (int k = 0; k < kRecords; ++k) {
            const size_t low = static_cast<size_t>(k * record.recordBytes + mark + width - 1);
            if (low < records.size()) records[low] = static_cast<char>(records[low] | (1 << kBit));
        }
        r.logger->Logger()->QueueRecords(records, kRecords);
        r.sent += kRecords;
        r.rig.Pump();
        view.OnDraw();
    };
    const auto iconShown = [&] {
        ISurface* surface = yt->GetContentSurface();
        for (int y = 0; surface && y < 16 && y < surface->GetHeight(); ++y)
            for (int x = 0; x < surface->GetWidth(); ++x)
                if (surface->GetPixel(x, y) == face) return true;
        return false;
    };
    EXPECT_TRUE(WaitFor(
        [&] {
            markedFrame();
            return iconShown();
        },
        std::chrono::seconds(60)));
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
