// The view as a dual-sampling logger's block list reaches it, on the program's own port: the
// logger's setting, the window and tab that show it, the cursors set in its tab, the saved entry
// that keeps a list, and a block list's picking over the window's cursors.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/view/ViewDrawers.h"
#include "app/view/ports/DualSamplingPort.h"
#include "app/view/ports/ViewPorts.h"
#include "app/view/tests/LiveLoggerRig.h"
#include "connections/DualSampling.h"
#include "connections/tmpfiles/TimeBase.h"
#include "fileheader/HeaderEnvironment.h"
#include "settings/SettingsEnvironment.h"
#include "tabs/model/DeviceManager.h"
#include "tests/common/TempFolder.h"
#include "uikit/BlockStrip.h"
#include "uikit/ButtonEx.h"
#include "uikit/TextEx.h"
#include "uikit/WindowEx.h"

namespace kx::test {
namespace {

struct DualPortRig : LiveLoggerRig<4> {
    DualPortRig() : LiveLoggerRig(0x0A000070, {"1"}, false) {}
    IDualSamplingView& Port() { return rig.View().Ports().DualSamplingView(); }
    stDeviceSetting& Record() { return *rig.View().GetSlaveTable(kSlot)->GetSettingParam()->GetRecord(); }
};

TEST(DualSamplingPort, TheLoggersSettingWindowTabAndCursorsAreTheViewsOwn) {
    DualPortRig r;
    ASSERT_TRUE(r.Connect());
    r.Frame();
    IDualSamplingView& port = r.Port();
    // The setting: on only with dual sampling on, and only for a slot with a connection window.
    EXPECT_FALSE(port.IsDualSamplingOn(DualPortRig::kSlot));
    r.Record().dualSampling = kSwitchOn;
    EXPECT_TRUE(port.IsDualSamplingOn(DualPortRig::kSlot));
    EXPECT_FALSE(port.IsDualSamplingOn(DualPortRig::kSlot + 1));
    CDualSampling* dual = port.GetDualSamplingOf(DualPortRig::kSlot);
    ASSERT_NE(dual, nullptr);
    EXPECT_TRUE(dual->IsActive());

    // The logger's tab in window 0: its kind, unit and selection; no tab beyond it.
    const CTabEx* tab = r.rig.View().GetTab(0, 0);
    ASSERT_EQ(tab, r.tab);
    EXPECT_EQ(port.GetTabKind(0, 0), tab->GetTabType());
    EXPECT_EQ(port.GetTabUnit(0, 0), DualPortRig::kSlot);
    EXPECT_TRUE(port.IsSelectedTab(0, 0));
    EXPECT_EQ(port.GetTabKind(0, 7), -1);
    EXPECT_EQ(port.GetTabUnit(3, 0), -1);
    EXPECT_FALSE(port.IsSelectedTab(0, 7));

    // The window that shows the logger, its interval and the records of a span of seconds.
    BlockWindow shown;
    ASSERT_TRUE(port.GetBlockWindow(DualPortRig::kSlot, shown));
    EXPECT_EQ(shown.window, 0);
    EXPECT_TRUE(shown.loggerTabSelected);
    const int64_t micros = SamplingIntervalMicros(r.Record().dualSamplingIndex);
    ASSERT_GT(micros, 0);
    EXPECT_EQ(shown.intervalMicros, micros);
    EXPECT_DOUBLE_EQ(port.SecondsToSampleIndex(0, 2.0), 2e6 / static_cast<double>(micros));
    EXPECT_DOUBLE_EQ(port.SecondsToSampleIndex(0, -1.0), -1.0);
    EXPECT_FALSE(port.GetBlockWindow(DualPortRig::kSlot + 1, shown));

    // Cursors set in the tab by the list's link.
    port.SetCursor(0, 0, true, 12);
    port.SetCursor(0, 0, false, 30);
    EXPECT_EQ(r.tab->GetCursorA(), 12);
    EXPECT_EQ(r.tab->GetCursorB(), 30);
    // A cursor's point in time comes back to its record in the tab's file (the linked cursors'
    // rule), and a point before the file's start to its first record.
    ReviewTabFile file;
    ASSERT_TRUE(port.GetTabFile(0, 0, file));
    EXPECT_EQ(file.startTime, r.Record().startTime);
    EXPECT_EQ(file.intervalRow, r.Record().dualSamplingIndex);
    file.recordCount = 1000;
    for (const bool a : {true, false}) {
        int64_t time = 0;
        ASSERT_TRUE(port.GetCursorTime(0, 0, a, time));
        EXPECT_EQ(
            LinkedCursorPosition(time, file.startTime, file.intervalRow, file.firstRecord, file.recordCount),
            a ? 12 : 30);
    }
    EXPECT_EQ(LinkedCursorPosition(file.startTime - 1, file.startTime, file.intervalRow, 0, 1000), 0);
    EXPECT_FALSE(port.GetTabFile(0, 7, file));
    r.Record().dualSampling = 1;
    r.rig.Destroy();
}

// A unit's saved entry keeps its list (the flag and the path), as the next start reads it back.
TEST(DualSamplingPort, TheSavedEntryOfAUnitKeepsItsListFlagAndPath) {
    DualPortRig r;
    ASSERT_TRUE(r.Connect());
    IDualSamplingView& port = r.Port();
    port.SetSavedEntry(DualPortRig::kSlot, 1, L"C:\\Data\\Dual\\List.DSA");
    int flag = -1;
    std::wstring path;
    ASSERT_TRUE(port.GetSavedEntry(DualPortRig::kSlot, flag, path));
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(path, L"C:\\Data\\Dual\\List.DSA");
    CTabDeviceManager& manager = *r.rig.View().GetTabDeviceManager();
    const stDeviceEntry& entry = manager.GetDeviceEntry(manager.FindDevice(DualPortRig::kSlot));
    EXPECT_EQ(entry.DCF, 1);
    EXPECT_EQ(entry.Key, L"C:\\Data\\Dual\\List.DSA");
    EXPECT_FALSE(port.GetSavedEntry(DualPortRig::kSlot + 1, flag, path));
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// A block list as the logger writes it: the current file and two event blocks, each with the
// milliseconds of its start, stop and trigger.
constexpr char kBlockList[] =
    "$Common\r\nID=KX\r\n"
    "$Current\r\nPath=\\\\SD\r\nFile=CUR.QZV\r\nStart=2024/01/02,10:00:00\r\nStart_ms=250\r\n"
    "Stop=2024/01/02,10:05:00\r\nStop_ms=750\r\nTriger=2024/01/02,10:00:01\r\nTriger_ms=125\r\n"
    "$Event\r\nFileCount=2\r\n"
    "$Evt1\r\nFile=EV001.QZV\r\nStart=2024/01/02,10:01:00\r\nStart_ms=100\r\nStop=2024/01/02,10:01:10\r\n"
    "Stop_ms=400\r\nTriger=2024/01/02,10:01:01\r\nTriger_ms=300\r\n"
    "$Evt2\r\nFile=EV002.QZV\r\nStart=2024/01/02,10:02:00\r\nStart_ms=600\r\nStop=2024/01/02,10:02:10\r\n"
    "Stop_ms=900\r\nTriger=2024/01/02,10:02:01\r\nTriger_ms=700\r\n"
    "$DsaEnd\r\n";

// The times of a logger's file and of a block's file take the list's milliseconds, through the
// environments the program installs for the settings and the headers.
TEST(DualSamplingPort, ALoadedListGivesItsLoggerAndItsBlocksFilesTheirOffsets) {
    DualPortRig r;
    ASSERT_TRUE(r.Connect());
    constexpr int kBlockSlot = DualPortRig::kSlot + 1;
    r.rig.bus.AddTcp(0x0A000071);
    PlaceSearchFound(*r.rig.View().GetMasterTable(), kBlockSlot, 0x0A000071);
    ASSERT_TRUE(RegisterAndConnect(r.rig, kBlockSlot));
    ISettingsEnvironment* settings = GetSettingsEnvironment();
    IFileHeaderEnvironment* headers = GetFileHeaderEnvironment();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(headers, nullptr);
    CSlaveTable* logger = r.rig.View().GetSlaveTable(DualPortRig::kSlot);
    CSlaveTable* block = r.rig.View().GetSlaveTable(kBlockSlot);

    // Before a list: no offsets, the plain state; a slot without a window has none at all.
    stDualOffsets offsets;
    stDualSamplingState state;
    int partner = 0;
    EXPECT_FALSE(settings->GetDualOffsets(DualPortRig::kSlot, offsets));
    ASSERT_TRUE(headers->GetDualSampling(DualPortRig::kSlot, state, partner));
    EXPECT_EQ(state.active, 0);
    EXPECT_EQ(partner, -1);
    EXPECT_FALSE(headers->GetDualSampling(DualPortRig::kSlot + 2, state, partner));
    EXPECT_FALSE(settings->GetDualOffsets(DualPortRig::kSlot + 2, offsets));

    UniqueTempFolder folder("kx_dual_offsets");
    const std::filesystem::path list = folder.File("LIST.DSA");
    {
        std::ofstream out(list, std::ios::binary);
        out << kBlockList;
    }
    CDualSampling* dual = logger->GetDualSampling();
    ASSERT_NE(dual, nullptr);
    ASSERT_EQ(dual->ParseDualSamplingList(list.wstring(), 0), 1);

    // The list's logger: the current file's milliseconds, and it is the list's owner.
    ASSERT_TRUE(settings->GetDualOffsets(DualPortRig::kSlot, offsets));
    EXPECT_EQ(offsets.startMs, 250);
    EXPECT_EQ(offsets.stopMs, 750);
    const CSettingParam& own = *logger->GetSettingParam();
    EXPECT_EQ(own.GetStartTime(1), own.GetRecord()->startTime + 250 * 10000);
    EXPECT_EQ(own.GetStartTime(0), own.GetRecord()->startTime);
    ASSERT_TRUE(headers->GetDualSampling(DualPortRig::kSlot, state, partner));
    EXPECT_EQ(state.active, 1);
    EXPECT_EQ(state.stopOffsetMs, 750);
    EXPECT_EQ(state.triggerOffsetMs, 125);
    EXPECT_EQ(partner, kDualSamplingMaster);
    ASSERT_EQ(state.unitOffsets.size(), 2u);
    EXPECT_EQ(state.unitOffsets[1], (std::pair<int64_t, int64_t>{900, 700}));

    // A block's file opened from the list: none until the list selects a block, then that block's.
    block->SetListOwnerSlot(DualPortRig::kSlot);
    EXPECT_FALSE(settings->GetDualOffsets(kBlockSlot, offsets));
    dual->Attach(1);
    ASSERT_TRUE(settings->GetDualOffsets(kBlockSlot, offsets));
    EXPECT_EQ(offsets.startMs, 600);
    EXPECT_EQ(offsets.stopMs, 900);
    ASSERT_TRUE(headers->GetDualSampling(kBlockSlot, state, partner));
    EXPECT_EQ(state.active, 0);
    EXPECT_EQ(partner, DualPortRig::kSlot);
    ASSERT_TRUE(headers->GetDualSampling(partner, state, partner));
    EXPECT_EQ(state.unitNumber, 1);
    logger->DeleteDualSampling();
    EXPECT_FALSE(settings->GetDualOffsets(kBlockSlot, offsets));
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test

namespace kx::test {
namespace {

// The strip in the recording pane's lower rows: the two fill bars from the logger's status while it
// records, the event blocks of a loaded list over the file its tab shows otherwise, and those also
// along the foot of the channel list.
TEST(DualSamplingPort, TheRecordingPaneShowsTheFillBarsWhileRecordingAndTheBlocksOfAList) {
    DualPortRig r;
    ASSERT_TRUE(r.Connect());
    CTessaviewView& view = r.rig.View();
    CSlaveTable* logger = view.GetSlaveTable(DualPortRig::kSlot);
    r.Record().dualSampling = kSwitchOn;
    r.Record().triggerPosition = 0;
    CDualSampling* dual = logger->GetDualSampling();
    ASSERT_NE(dual, nullptr);
    view.RebuildScreen(0, 1016, 800, -1);
    r.Frame();
    CWindowEx* pane = view.Record(0).panes[kPaneSlotRecInfo];
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->GetShowState(), 1);
    EXPECT_EQ(pane->GetHeight(), 112);  // the dual-sampling height leaves the strip's rows
    CButtonEx* bars = pane->GetButtonSet(1);
    ASSERT_NE(bars, nullptr);

    // The free run reads the logger's status once per clock second: a clock that stands still ends
    // the reads once a later pass has seen it, so the status set below stays as it is.
    auto clockCalls = std::make_shared<std::atomic<int>>(0);  // the free run may outlive this frame
    logger->SetStatusClock([clockCalls] {
        ++*clockCalls;
        return int64_t{1};
    });
    ASSERT_TRUE(WaitFor([&] { return clockCalls->load() >= 2; }));

    // Recording, with the logger's status read: both bars with their fill and labels.
    stDualSamplingStatus& status = dual->Status();
    const wchar_t* fields[7] = {L"REC", L"", L"CUR 0001", L"45.7", L"FUL", L"12", L"3"};
    for (int i = 0; i < 7; ++i) status.field[i] = fields[i];
    status.valid = 1;
    logger->SetSlaveRunMode(4);
    r.Frame();
    EXPECT_EQ(bars->GetButtonState(28), 1);
    EXPECT_EQ(bars->GetButtonState(29), 1);
    EXPECT_EQ(bars->GetRecord(28)->percent, 45);
    EXPECT_EQ(bars->GetRecord(29)->percent, 100);  // a full event memory
    for (const auto& [button, label] :
         {std::pair{28, L"     CUR 0001"}, std::pair{29, L"     No.003  :  Full"}}) {
        const CTextEx* text = bars->GetButtonTextObject(button);
        ASSERT_TRUE(text != nullptr && text->GetLine(0) != nullptr) << button;
        EXPECT_EQ(text->GetLine(0)->text, label);
    }
    const SizeI client = pane->GetClientSize();
    EXPECT_EQ(bars->GetRecord(28)->lengthW, client.cx - 8);

    // No status (or no recording): the bars go.
    status.valid = 0;
    r.Frame();
    EXPECT_EQ(bars->GetButtonState(28), 2);
    EXPECT_EQ(bars->GetButtonState(29), 2);

    // A list of two blocks, 2 to 4 s and 6 to 8 s after the current file's trigger, over a tab of
    // 10 s of records: its markers at a fifth to two fifths and three to four fifths of the strip.
    logger->SetSlaveRunMode(2);
    UniqueTempFolder folder("kx_dual_strip");
    const std::filesystem::path list = folder.File("LIST.DSA");
    {
        std::ofstream out(list, std::ios::binary);
        out << "$Current\r\nFile=CUR.QZV\r\nTriger=2024/01/"
               "02,10:00:00\r\nTriger_ms=0\r\n$Event\r\nFileCount=2\r\n"
               "$Evt1\r\nFile=EV001.QZV\r\nTriger=2024/01/02,10:00:02\r\nStop=2024/01/02,10:00:04\r\n"
               "$Evt2\r\nFile=EV002.QZV\r\nTriger=2024/01/02,10:00:06\r\nStop=2024/01/"
               "02,10:00:08\r\n$DsaEnd\r\n";
    }
    ASSERT_EQ(dual->ParseDualSamplingList(list.wstring(), 0), 1);
    dual->Attach(1);
    const int64_t micros = SamplingIntervalMicros(r.Record().dualSamplingIndex);
    ASSERT_GT(micros, 0);
    const int current = r.tab->GetCurrentChannel();
    ASSERT_GE(current, 0);
    // (a live tab's count follows its stream at each frame: the pass the frame makes, run here)
    r.tab->dataCount[static_cast<size_t>(current)] = 10'000'000 / micros;
    // (the rig's list holds one channel's rows: as tall as a logger's list, it has a foot of its own)
    CWindowEx* chList = view.Record(0).panes[kPaneSlotChList];
    ASSERT_NE(chList, nullptr);
    chList->Resize(chList->GetWidth(), 300);
    view.Ports().RefreshDualSamplingStrip(0);
    const RectI where = CDualSamplingViewPort::StripRect(pane->GetHeight(), client.cx, client.cy);
    ASSERT_GT(where.right - where.left, 40);
    ISurface* strip = nullptr;
    for (int slot = 0; slot < kWindowLayerSlots && strip == nullptr; ++slot) {
        WindowLayer* layer = pane->GetLayerRecord(slot);
        if (layer && layer->surface && layer->shown == 1 && layer->x == where.left && layer->y == where.top)
            strip = layer->surface.get();
    }
    ASSERT_NE(strip, nullptr);
    const int w = strip->GetWidth();
    EXPECT_EQ(w, where.right - where.left);
    const int64_t background = kStripWaveBackground;
    EXPECT_EQ(strip->GetPixel(w / 10, 8), background);
    EXPECT_NE(strip->GetPixel(w * 3 / 10, 8), background);  // block 0
    EXPECT_EQ(strip->GetPixel(w / 2, 8), background);
    EXPECT_NE(strip->GetPixel(w * 7 / 10, 8), background);  // block 1, the selected one
    EXPECT_NE(strip->GetPixel(w * 3 / 10, 8), strip->GetPixel(w * 7 / 10, 8));
    EXPECT_EQ(strip->GetPixel(w * 9 / 10, 8), background);

    // The second strip along the foot of the channel list: the same markers, and between them the
    // list as it is (the strip's background is left out of the copy).
    const SizeI listClient = chList->GetClientSize();
    const RectI foot = CDualSamplingViewPort::ListStripRect(
        chList->GetHeight(), chList->GetClientOrigin().y, listClient.cx, listClient.cy);
    ASSERT_GT(foot.right - foot.left, 40) << listClient.cx << " x " << listClient.cy;
    WindowLayer* listStrip = nullptr;
    for (int slot = 0; slot < kWindowLayerSlots && listStrip == nullptr; ++slot) {
        WindowLayer* layer = chList->GetLayerRecord(slot);
        if (layer && layer->surface && layer->shown == 1 && layer->x == foot.left && layer->y == foot.top)
            listStrip = layer;
    }
    ASSERT_NE(listStrip, nullptr);
    EXPECT_EQ(listStrip->colour, static_cast<int64_t>(kStripListBackground));
    const int lw = listStrip->surface->GetWidth();
    EXPECT_EQ(lw, foot.right - foot.left);
    // The pane as drawn with and without the strip.
    const auto shownAt = [&](int x, bool withStrip) {
        listStrip->shown = withStrip ? 1 : 0;
        chList->Draw(0);
        const PointI origin = chList->GetClientOrigin();
        return chList->GetFrontBuffer()->GetPixel(origin.x + foot.left + x, origin.y + foot.top + 8);
    };
    for (const int x : {lw * 3 / 10, lw * 7 / 10}) EXPECT_NE(shownAt(x, true), shownAt(x, false)) << x;
    for (const int x : {lw / 10, lw / 2, lw * 9 / 10}) EXPECT_EQ(shownAt(x, true), shownAt(x, false)) << x;
    listStrip->shown = 1;

    // The list gone: no strip.
    logger->DeleteDualSampling();
    r.Frame();
    for (int slot = 0; slot < kWindowLayerSlots; ++slot) {
        WindowLayer* layer = pane->GetLayerRecord(slot);
        if (layer && layer->surface && layer->x == where.left && layer->y == where.top) {
            EXPECT_EQ(layer->shown, 0);
        }
    }
    EXPECT_EQ(listStrip->shown, 0);
    r.Record().dualSampling = 1;
    r.rig.Destroy();
}

}  // namespace
}  // namespace kx::test
