// The tab model: device entries and identity keys, a tab's channels from a simulated logger's unit
// (columns, bands, colours, the 1000-channel limit), removal and the current channel, group types,
// span and band edits with their refusals, screens, cursors and stored values.
#include <gtest/gtest.h>

#include "connections/tests/ConnectionRig.h"
#include "connections/tmpfiles/TimeBase.h"
#include "core/records/DataColumn.h"
#include "core/records/FftSetting.h"
#include "settings/SettingParam.h"
#include "tabs/model/DeviceManager.h"
#include "tabs/model/TabColumns.h"
#include "tabs/model/TabEx.h"
#include "vocabulary/Codes.h"

namespace {

using namespace kx;
using namespace kx::test;

class CHostRecord : public ITabHost {
public:
    int GetActiveWindowIndex() const override { return active; }
    int GetWindowRunMode(int) const override { return runMode; }
    int GetDrawingHeight(int) const override { return height; }
    bool AllowsOddXySelection(int) const override { return oddXy; }
    void PostCurrentChannel(int, int channel) override { posted.push_back(channel); }
    void OnCurrentChannelChanged(int, CTabEx&, int channel) override { xy.push_back(channel); }
    void RaiseViewRedraw() override { ++redraws; }
    void RefreshChannelList(int) override { ++lists; }
    void PropagateChannelSpan(CTabEx&, int channel) override { spans.push_back(channel); }
    void UpdateTabStatus() override { ++statuses; }
    int GetDrawingWidth(int) const override { return width; }
    int64_t PixelsToSamples(int, int64_t pixels) const override { return pixels * samplesPerPixel; }
    void ScrollWindowTo(int, int64_t start) override { scrolledTo.push_back(start); }
    int width = 400;
    int64_t samplesPerPixel = 1;
    std::vector<int64_t> scrolledTo;
    int active = 0, runMode = kWaveYt, height = 1000;
    bool oddXy = false;
    int redraws = 0, lists = 0, statuses = 0;
    std::vector<int> posted, xy, spans;
};

TEST(DeviceEntries, KeysReadBackToTheirPaths) {
    EXPECT_EQ(CTabDeviceManager::MakeUsbLanKey(L"ID7", 40, 2, 0xC0A8000A, 8023),
              L"Tessaview-UsbNo2-IPAdd(192.168.0.10)-Port8023-MaxCh40-ID7");
    EXPECT_EQ(CTabDeviceManager::MakeDomainKey(L"ID7", 40, L"logger.local", 8023),
              L"Tessaview-DomainName(logger.local)-Port8023-MaxCh40-ID7");
    EXPECT_EQ(CTabDeviceManager::MakeBtComKey(5, L"ID7"), L"Tessaview-BtComNo5-ID7");
    EXPECT_EQ(CTabDeviceManager::MakeFileKey(L"D:\\Data\\a.qzv"), L"Tessaview-FileName-D@;@@Data@@a.qzv");
    for (const std::wstring path : {L"D:\\Data\\a.qzv", L"C:\\a@\\b.qzv", L"\\\\srv\\x@@y@;z\\f.QZV", L"@"})
        EXPECT_EQ(CTabDeviceManager::ParseFileKey(CTabDeviceManager::MakeFileKey(path)), path);
    EXPECT_EQ(CTabDeviceManager::ParseFileKey(L"Tessaview-BtComNo5-ID7"), L"");
}

TEST(DeviceEntries, AddFindClearAndAFullTable) {
    CTabDeviceManager m;
    stDeviceEntry e;
    e.KeyCode = L"k0";
    e.Text2 = L"Logger A";
    e.Slave = 3;
    EXPECT_EQ(m.AddDevice(e), 0);
    EXPECT_EQ(m.AddDevice(e), -1);  // the key is there already
    EXPECT_EQ(m.FindDeviceByKey(L"k0"), 0);
    EXPECT_EQ(m.FindDeviceByName(L"Logger A"), 0);
    EXPECT_EQ(m.FindDevice(3), 0);
    EXPECT_EQ(m.FindDevice(-1), -1);
    EXPECT_EQ(m.GetDeviceEntry(50).InUse, 0);  // the shared empty entry, never null
    for (int i = 1; i < kTabDeviceEntries; ++i) {
        e.KeyCode = L"k" + std::to_wstring(i);
        ASSERT_EQ(m.AddDevice(e), i);
    }
    const int next = m.GetNextFree();
    e.KeyCode = L"more";
    EXPECT_EQ(m.AddDevice(e), -1);
    EXPECT_EQ(m.GetNextFree(), next);
    EXPECT_EQ(m.ClearDevice(5), 1);
    EXPECT_EQ(m.ClearDevice(100), 0);
    EXPECT_EQ(m.AddDevice(e), 5);  // the search goes round to the free place
    EXPECT_EQ(m.SetDeviceState(5, 4), 1);
    EXPECT_EQ(m.GetDeviceEntry(5).ST, 4);
    EXPECT_EQ(m.GetDeviceParam(200), (std::pair<int32_t, int32_t>{0, 0}));
}

// A tab of a simulated Kelmar logger in slot 0.
struct TabRig {
    TabRig() {
        rig.bus.AddTcp(0x7F000041);
        window = OpenLanSlot(rig, 0, 0x7F000041, kModelKelmar);
    }
    TableRig rig;
    CSlaveTable* window = nullptr;
    CHostRecord host;
};

TEST(Tabs, AnEmptyTabAnswersWithNeutralValues) {
    CTabEx tab;
    EXPECT_EQ(tab.GetChannelCount(), 0);
    EXPECT_EQ(tab.GetChannelDevice(-1), -1);
    EXPECT_EQ(tab.GetChannelKind(-1), 1);
    EXPECT_EQ(tab.GetChannelNumber(-1), 0);
    EXPECT_EQ(tab.GetChannelGroupKey(-1), -1);
    EXPECT_NE(tab.GetChannel(-1), nullptr);  // the cleared record 0
    EXPECT_EQ(tab.GetChannel(-2), nullptr);
    EXPECT_EQ(tab.GetChannel(1000), nullptr);
    EXPECT_EQ(tab.GetStretchTop(-1), -1);
    EXPECT_EQ(tab.GetStoredValue(7), 0);  // the shared spare value
    EXPECT_EQ(tab.SetStoredValue(7, 9), 1);
    EXPECT_EQ(tab.GetStoredValue(7), 9);
    EXPECT_EQ(tab.GetStoredValue(3), 0);                                   // the defaults of a reset (type 4)
    EXPECT_EQ(tab.AddUnitChannel(1, -1, kDataAnalog, 0, -1, -1, -1), -1);  // no slot
    EXPECT_EQ(tab.DeleteChannel(0), 0);
}

TEST(Tabs, ChannelsOfAUnitFindTheirColumnsAndBands) {
    TabRig r;
    ASSERT_NE(r.window, nullptr);
    CSettingParam& live = *r.window->GetSettingParam();
    CTabEx tab(&r.rig.table, &r.host);
    ASSERT_GT(tab.RebuildChannels(0, 1), 0);
    EXPECT_EQ(tab.GetTabType(), r.rig.table.GetSlot(0).IF);
    for (int i = 0; i < tab.GetChannelCount(); ++i) {
        const CTabChannel* c = tab.GetChannel(i);
        ASSERT_GE(c->tmpFileItem, 0) << i;
        const stDataColumn& column = live.GetDataOrderEntry(c->tmpFileItem);
        EXPECT_EQ(column.kind, c->dataOrderKind) << i;
        if (c->dataOrderKind != kDataLogic) {
            EXPECT_EQ(column.number, c->channelNumber) << i;
        }
        EXPECT_EQ(c->deviceSlot, 0);
        EXPECT_EQ(c->unitColour, UnitPaletteColour(0));
        if (i > 0) {
            // Each band starts 4 pixels below the one before; a band reaching 1000 starts at 0.
            const CTabChannel* p = tab.GetChannel(i - 1);
            const int top = p->stretchBottom + 4 + 40 >= 1000 ? 0 : p->stretchBottom + 4;
            EXPECT_EQ(c->stretchTop, top) << i;
            EXPECT_EQ(c->stretchBottom, top + 40);
        }
    }
    EXPECT_EQ(tab.GetChannel(0)->marked, 1);
    // Logic channels: one per bit of their column.
    const int logic = tab.FindChannelByKind(kDataLogic, 1);
    if (logic >= 0) {
        EXPECT_EQ(tab.GetChannel(logic)->itemPosition, 1);
    }
    // At most 1000 channels.
    const int64_t id = NextChannelAddId();
    while (tab.GetChannelCount() < kTabChannels)
        ASSERT_GE(tab.AddUnitChannel(id, 0, kDataAnalog, 0, -1, -1, -1), 0);
    EXPECT_EQ(tab.AddUnitChannel(id, 0, kDataAnalog, 0, -1, -1, -1), -1);
    EXPECT_EQ(tab.GetChannelCount(), kTabChannels);
    EXPECT_EQ(tab.CountShownChannels(), 0);  // none displayed yet
}

TEST(Tabs, RemovingChannelsMovesTheCurrentOne) {
    TabRig r;
    ASSERT_NE(r.window, nullptr);
    CTabEx tab(&r.rig.table, &r.host);
    const int64_t id = NextChannelAddId();
    for (int n = 0; n < 4; ++n) ASSERT_EQ(tab.AddUnitChannel(id, 0, kDataAnalog, n, -1, -1, 7), n);
    EXPECT_EQ(tab.GetChannelGroupKey(2), 7);
    ASSERT_EQ(tab.SetCurrentChannel(2, 1), 1);
    EXPECT_EQ(r.host.posted, std::vector<int>{2});
    EXPECT_EQ(tab.DeleteChannel(0), 1);  // below the current one: the index follows its record
    EXPECT_EQ(tab.GetCurrentChannel(), 1);
    EXPECT_EQ(tab.GetChannelNumber(1), 2);
    EXPECT_EQ(tab.DeleteChannel(1), 1);  // the current one: the index names the next record
    EXPECT_EQ(tab.GetCurrentChannel(), 1);
    EXPECT_EQ(tab.GetChannelNumber(1), 3);
    EXPECT_EQ(tab.DeleteChannel(1), 1);  // the last one: past the end until fixed
    EXPECT_EQ(tab.GetCurrentChannel(), 1);
    tab.FixCurrentChannel();
    EXPECT_EQ(tab.GetCurrentChannel(), 0);
    EXPECT_GT(r.host.lists, 0);
    // An X-Y window that allows no odd selection takes the pair's X channel.
    for (int n = 1; n < 6; ++n) tab.AddUnitChannel(id, 0, kDataAnalog, n, -1, -1, -1);
    tab.SetWaveKind(kWaveXy);
    r.host.runMode = kWaveXy;
    ASSERT_EQ(tab.SetCurrentChannel(5, 0), 1);
    EXPECT_EQ(tab.GetCurrentChannel(), 4);
    EXPECT_EQ(r.host.xy.back(), 4);
    // Without an active window nothing moves.
    r.host.active = -1;
    EXPECT_EQ(tab.SetCurrentChannel(2, 0), 0);
    EXPECT_EQ(tab.GetCurrentChannel(), 4);
}

TEST(Tabs, DeletingEveryChannelEndsAsDeletingTheFirstUntilNoneIsLeft) {
    TabRig r;
    ASSERT_NE(r.window, nullptr);
    const int64_t id = NextChannelAddId();
    for (const int current : {0, 2, 4}) {  // 4: past the end once the last channel is deleted
        CTabEx all(&r.rig.table, &r.host);
        CTabEx each(&r.rig.table, &r.host);
        for (CTabEx* tab : {&all, &each}) {
            for (int n = 0; n < 5; ++n) ASSERT_EQ(tab->AddUnitChannel(id, 0, kDataAnalog, n, -1, -1, 7), n);
            ASSERT_EQ(tab->SetCurrentChannel(current, 1), 1);
            ASSERT_EQ(tab->DeleteChannel(4), 1);
            ASSERT_EQ(tab->GetCurrentChannel(), current);
        }
        int removed = 0;
        while (each.GetChannelCount() > 0) removed |= each.DeleteChannel(0);
        EXPECT_EQ(all.DeleteChannel(-1), removed);
        EXPECT_EQ(all.GetChannelCount(), 0);
        EXPECT_EQ(all.GetCurrentChannel(), each.GetCurrentChannel()) << current;
        EXPECT_EQ(all.DeleteChannel(-1), 0);
        // The slots are as new: a channel added again takes the first one, its group its own.
        ASSERT_EQ(all.AddUnitChannel(id, 0, kDataAnalog, 1, -1, -1, -1), 0);
        EXPECT_EQ(all.GetChannelNumber(0), 1);
        EXPECT_EQ(all.GetChannelGroupKey(0), -1);
    }
}

TEST(Tabs, GroupTypesFollowTheirFirstUnit) {
    TabRig r;
    ASSERT_NE(r.window, nullptr);
    CTabEx tab(&r.rig.table, &r.host);
    tab.SetTabType(kTabTypeEmptyGroup);
    ASSERT_EQ(tab.AddUnitChannel(NextChannelAddId(), 0, kDataAnalog, 0, -1, -1, -1), 0);
    EXPECT_EQ(tab.GetTabType(), kTabTypeLiveGroup);  // a LAN logger: a live group
}

TEST(Tabs, SpanAndBandEditsRefuseWhatTheyCannotDo) {
    TabRig r;
    ASSERT_NE(r.window, nullptr);
    r.host.height = 400;  // bands end at (400 - 80) / 40 x 40 = 320 at most
    CTabEx tab(&r.rig.table, &r.host);
    ASSERT_EQ(tab.AddUnitChannel(NextChannelAddId(), 0, kDataAnalog, 0, -1, -1, -1), 0);
    CTabChannel* c = tab.GetChannel(0);
    c->stretchTop = 0;
    c->stretchBottom = 80;
    c->SetValueA(-1000);
    c->SetValueB(1000);
    EXPECT_EQ(tab.SetStretchBottom(321, 0), 0);
    EXPECT_EQ(tab.SetStretchBottom(320, 0), 1);
    EXPECT_EQ(tab.SetStretchTop(-1, 0), 0);
    c->stretchBottom = 80;
    // Moving the top edge down 8 pixels keeps the trace: A moves by (B - A) x 8 / 80.
    EXPECT_EQ(tab.ZoomChannelSpan(0, 8, 1), 1);
    EXPECT_EQ(c->GetValueA(), -800);
    EXPECT_EQ(c->stretchTop, 8);
    EXPECT_EQ(r.host.spans, std::vector<int>{0});
    // Closer than the minimum span of 20 is refused and leaves everything.
    c->SetValueA(0);
    c->SetValueB(30);
    EXPECT_EQ(tab.ZoomChannelSpan(0, 40, 1), 0);
    EXPECT_EQ(c->GetValueA(), 0);
    EXPECT_EQ(c->stretchTop, 8);
    // A shift by pixels; a band of no height shifts nothing (no division by it).
    c->SetValueA(-1000);
    c->SetValueB(1000);
    c->stretchTop = 0;
    EXPECT_EQ(tab.ShiftChannelSpan(0, 4), 1);
    EXPECT_EQ(c->GetValueA(), -900);
    c->stretchBottom = c->stretchTop;
    EXPECT_EQ(tab.ShiftChannelSpan(0, 4), 0);
    EXPECT_EQ(c->GetValueA(), -900);
    // A zoom on it counts the band as one pixel high.
    EXPECT_EQ(tab.ZoomChannelSpan(0, 1, 0), 1);
    EXPECT_EQ(c->GetValueB(), 1100 + 2000);
}

TEST(Tabs, ScreensCursorsAndStoredValues) {
    CTabEx tab;
    tab.SetCursorA(-5, 0);
    EXPECT_EQ(tab.GetCursorA(), 0);
    tab.SetCursorA(120, 0);
    tab.SetCursorA(-1, 0);
    EXPECT_EQ(tab.GetCursorA(), 120);
    EXPECT_EQ(tab.Screen(3).cursorA, 120);
    EXPECT_EQ(tab.Screen(2).cursorA, 0);
    tab.SetScreenRequest(-1);
    EXPECT_EQ(tab.GetScreenRequest(0), 1);
    EXPECT_EQ(tab.GetScreenRequest(1), 1);
    EXPECT_EQ(tab.GetScreenRequest(2), 0);
    EXPECT_EQ(tab.GetScreenRequest(3), 1);
    tab.SetScreenRequest(2);
    tab.ClearScreenRequest(-1);
    EXPECT_EQ(tab.GetScreenRequest(-1), 0);
    tab.SetScreenPosition(-40, 1);
    EXPECT_EQ(tab.GetScreenPosition(1), 0);
    EXPECT_EQ(tab.GetScreenPosition(-1), -1);
    EXPECT_EQ(tab.AdvanceDrawState(), 3);
    EXPECT_EQ(StoredValueDefaults(kTabTypeFile), (std::array<int32_t, 7>{1, 1, 1, 1, 0, 1, 1}));
    EXPECT_EQ(StoredValueDefaults(9), (std::array<int32_t, 7>{1, 1, 1, 1, 0, 0, 1}));
    EXPECT_EQ(tab.SetXyPair(2, 0, 1), 0);
    EXPECT_EQ(tab.SetXyPair(1, 4, 5), 1);
    EXPECT_EQ(tab.GetXyPair(1), (std::pair<int, int>{4, 5}));
    // The grid content mode of the list: stored, the list's screen drawn again.
    CHostRecord host;
    CTabEx shown(nullptr, &host);
    shown.SetScreenRedraw(0, 2);
    shown.ClearWindowSurface(1);
    EXPECT_EQ(shown.windowContentMode, 1);
    EXPECT_EQ(shown.GetScreenRedraw(2), 1);
    EXPECT_EQ(host.lists, 1);
}

// Tab parts with an FFT engine whose traces name their inputs.
class CFftParts : public ITabParts {
public:
    void SetStreaming(int) override {}
    CSettingParam* StartConvertReadLoop(const std::wstring&) override { return nullptr; }
    int StopConvertReadLoop() override { return 0; }
    int GetConvertReadState() const override { return 0; }
    void StartImageThread() override {}
    const stFftSetting* GetFftSetting() override { return &setting; }
    stFftSetting setting;
};

TEST(Tabs, FftInputsOfAUnit) {
    TabRig r;
    ASSERT_NE(r.window, nullptr);
    CSettingParam& live = *r.window->GetSettingParam();
    const int firstNumber = live.GetDataOrderEntry(FirstColumnOfKind(live, kDataAnalog)).number;
    CTabEx tab(&r.rig.table, &r.host);
    // Without an engine: the default traces, all on the first analog channel, in their colours.
    ASSERT_EQ(tab.AddFftChannelsOfUnit(0, 1), 4);
    EXPECT_EQ(tab.GetWaveKind(), kWaveFft);
    const stFftSetting defaults;
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(tab.GetChannelNumber(k), firstNumber) << k;
        const stRgb& c = defaults.trace[k].color;
        EXPECT_EQ(tab.GetChannel(k)->channelColour, Rgb24(c.red, c.green, c.blue)) << k;
    }
    // A live unit reads at row 12 or slower.
    EXPECT_EQ(tab.fftSamplingRow, std::max(live.GetSamplingIndex(), 12));
    // Only into an empty tab.
    EXPECT_EQ(tab.AddFftChannelsOfUnit(0, 0), 0);
    EXPECT_EQ(tab.GetChannelCount(), 4);

    // Traces naming channels: a number the unit lacks (or -1) falls back to the first analog one.
    auto parts = std::make_unique<CFftParts>();
    const int32_t named[4] = {2, 1, 999, -1};
    for (int k = 0; k < 4; ++k) parts->setting.trace[k].ChannelA() = named[k];
    tab.parts = std::move(parts);
    ASSERT_EQ(tab.AddFftChannelsOfUnit(0, 1), 4);
    EXPECT_EQ(tab.GetChannelNumber(0), 2);
    EXPECT_EQ(tab.GetChannelNumber(1), 1);
    EXPECT_EQ(tab.GetChannelNumber(2), firstNumber);
    EXPECT_EQ(tab.GetChannelNumber(3), firstNumber);
    EXPECT_EQ(tab.AddFftChannelsOfUnit(7, 1), 0);  // no unit in the slot
}

TEST(Tabs, CursorScrollKeepsTwentyPixelsInside) {
    // Window of 400 pixels at 2 samples a pixel (800 samples), shown range starting at 1000.
    struct Case {
        bool cursorA;
        int64_t cursor;
        int64_t scrolledTo;  // -1: no scroll
    };
    const Case cases[] = {
        {true, 1000, -1},   // at the left edge: visible
        {false, 1800, -1},  // at the right edge: visible
        {true, 999, 959},   // just left: 20 pixels (40 samples) inside the left edge
        {false, 1801, 1041},
        {true, 10, 0},  // the range never starts before 0
    };
    for (const Case& c : cases) {
        CHostRecord host;
        host.samplesPerPixel = 2;
        CTabEx tab(nullptr, &host);
        tab.SetScreenPosition(1000, 0);
        if (c.cursorA)
            tab.SetCursorA(c.cursor, 0);
        else
            tab.SetCursorB(c.cursor, 0);
        EXPECT_EQ(tab.ScrollToCursor(c.cursorA ? 1 : 0), c.scrolledTo >= 0 ? 1 : 0) << c.cursor;
        if (c.scrolledTo >= 0) {
            ASSERT_EQ(host.scrolledTo.size(), 1u) << c.cursor;
            EXPECT_EQ(host.scrolledTo[0], c.scrolledTo) << c.cursor;
        } else {
            EXPECT_TRUE(host.scrolledTo.empty()) << c.cursor;
        }
    }
    CHostRecord none;
    none.active = -1;
    CTabEx orphan(nullptr, &none);
    orphan.SetCursorA(5000, 0);
    EXPECT_EQ(orphan.ScrollToCursor(1), 0);  // no window: nothing moves
}

TEST(Tabs, UnitQueriesOfTheShownChannels) {
    TabRig r;
    ASSERT_NE(r.window, nullptr);
    CSettingParam& live = *r.window->GetSettingParam();
    CTabEx tab(&r.rig.table, &r.host);
    EXPECT_EQ(tab.GetDeviceTime(), (std::pair<int64_t, int>{0, 0}));  // no current unit
    EXPECT_EQ(tab.HasNoSpecialUnits(), 1);
    ASSERT_GT(tab.RebuildChannels(0, 1), 0);

    // Longest data: highest position x the unit's interval, in samples of the asked row.
    const int row = live.GetSamplingIndex();
    EXPECT_EQ(tab.GetLongestDataLength(row), -1);  // nothing shown yet
    CTabChannel* c = tab.GetChannel(0);
    c->displayOn = 1;
    c->filterVisible = 1;
    c->highestPosition = 3000;
    EXPECT_EQ(tab.GetLongestDataLength(row), 3000);
    int slower = row + 1;
    while (SamplingIntervalMicros(slower) <= 0 ||
           SamplingIntervalMicros(slower) == SamplingIntervalMicros(row))
        ++slower;
    EXPECT_EQ(tab.GetLongestDataLength(slower),
              3000 * SamplingIntervalMicros(row) / SamplingIntervalMicros(slower));
    EXPECT_EQ(tab.GetLongestDataLength(0), -1);

    // Device time: a live unit counts on from its start; a file keeps its stored time.
    live.GetRecord()->startTime = 133'000'000'000'000'000;
    EXPECT_EQ(tab.GetDeviceTime(), (std::pair<int64_t, int>{133'000'000'000'000'000, 1}));
    const int32_t kind = r.rig.table.GetSlot(0).IF;
    r.rig.table.GetSlot(0).IF = kTabTypeFile;
    EXPECT_EQ(tab.GetDeviceTime(), (std::pair<int64_t, int>{133'000'000'000'000'000, 0}));
    r.rig.table.GetSlot(0).IF = kind;

    // A unit of an environment type makes the tab special.
    ASSERT_GT(live.UnitCount(), 0);
    live.GetRecord()->units[0].type = kUnitTh;
    EXPECT_EQ(tab.HasNoSpecialUnits(), live.HasEnvironmentUnits() ? 0 : 1);
    EXPECT_TRUE(live.HasEnvironmentUnits());
}

}  // namespace
