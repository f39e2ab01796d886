// The channel list: its observer table under concurrent writers, the values at the cursors of live
// and file tabs (reserved raw values and over-range marks included), the entries it draws again only
// when they change, selection and its wrap, filters, switches, dragging and dropping between
// tabs, the trash, the removal of a unit from every tab, and the balloon texts.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "core/records/DataColumn.h"
#include "core/records/RecordAccess.h"
#include "core/values/NumberFormat.h"
#include "core/values/Numeric.h"
#include "core/values/RangeInfo.h"
#include "core/values/Value.h"
#include "settings/SettingParam.h"
#include "tabs/tests/ChListRig.h"
#include "tests/common/WaitFor.h"
#include "waveform/tests/WaveRig.h"

namespace kx::test {
namespace {

TEST(ChObserverTable, EmptyCellsGiveTheDefaultAndRowsOutsideChangeNothing) {
    ChObserverTable table;
    EXPECT_EQ(table.GetValue(0, 0, 3, kListNoValue), kListNoValue);
    EXPECT_EQ(table.GetData(49, 2), nullptr);
    auto record = std::make_shared<const std::vector<int32_t>>(std::vector<int32_t>{5, 6, 7});
    EXPECT_EQ(table.SetData(3, 1, record, 1), 1);
    EXPECT_EQ(table.GetValue(3, 1, 1, -9), 7);   // offset 1, element 1
    EXPECT_EQ(table.GetValue(3, 1, 2, -9), -9);  // past the record
    EXPECT_EQ(table.GetValue(3, 1, -1, -9), -9);
    EXPECT_EQ(table.SetData(50, 0, record, 0), 0);
    EXPECT_EQ(table.SetData(-1, 0, record, 0), 0);
    table.CopyCell(3, 1, 7);
    EXPECT_EQ(table.GetValue(7, 2, 0, -9), 6);
    table.CopyCell(60, 0, 7);  // an empty cell is copied
    EXPECT_EQ(table.GetData(7, 2), nullptr);
    table.ResetRow(60);
    EXPECT_EQ(table.GetValue(3, 1, 0, -9), 6);
    table.ResetRow(-1);
    EXPECT_EQ(table.GetData(3, 1), nullptr);

    // A unit's command context writes records while the drawing reads: a reader never sees half a
    // record (both words of a record are its number).
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (int32_t n = 0; !stop.load(); ++n)
            table.SetData(2, 0, std::make_shared<const std::vector<int32_t>>(std::vector<int32_t>{n, n}), 0);
    });
    int torn = 0;
    for (int i = 0; i < 20000; ++i) {
        const ChValues v = table.GetData(2, 0);
        if (v && (*v)[0] != (*v)[1]) ++torn;
        table.ResetRow(i % 100 == 0 ? 2 : 5);
    }
    stop = true;
    writer.join();
    EXPECT_EQ(torn, 0);
}

// A frame reads what the table held when it was taken, whatever is written meanwhile; its copies into
// a shown cell reach the table (again when the source column changes), and rows outside read empty.
TEST(ChObserverTable, AFrameKeepsWhatItTookAndItsCopiesReachTheTable) {
    ChObserverTable table;
    auto record = [](std::vector<int32_t> v) {
        return std::make_shared<const std::vector<int32_t>>(std::move(v));
    };
    table.SetData(4, 0, record({1, 2, 3}), 1);
    table.SetData(4, 1, record({7, 8}), 0);
    ChObserverTable::Frame frame(table);
    table.SetData(4, 0, record({9, 9, 9}), 0);
    table.ResetRow(4);
    EXPECT_EQ(frame.GetValue(4, 0, 0, -1), 2);  // offset 1
    EXPECT_EQ(frame.GetValue(4, 0, 2, -1), -1);
    EXPECT_TRUE(frame.HasData(4, 1));
    EXPECT_FALSE(frame.HasData(4, 2));
    EXPECT_FALSE(frame.HasData(50, 0));
    EXPECT_EQ(frame.GetValue(-1, 0, 0, -5), -5);
    table.SetData(4, 1, record({5, 6}), 0);
    frame.CopyCell(4, 1, 4);
    EXPECT_EQ(frame.GetValue(4, 2, 0, -1), 7);  // the frame's own cell
    EXPECT_EQ(table.GetValue(4, 2, 0, -1), 5);  // the table copies its current cell, as CopyCell does
    table.SetData(4, 0, record({4}), 0);
    frame.CopyCell(4, 0, 4);
    EXPECT_EQ(frame.GetValue(4, 2, 0, -1), 2);
    EXPECT_EQ(table.GetValue(4, 2, 0, -1), 4);
    frame.CopyCell(4, 1, 4);  // back to the other column
    EXPECT_EQ(table.GetValue(4, 2, 0, -1), 5);
}

// One read of a frame's cell gives what its value and presence reads give: filled, empty, an offset at
// and past the record's end, element -1 and past the end, rows and columns outside.
TEST(ChObserverTable, AFrameReadIsItsValueAndPresenceReads) {
    ChObserverTable table;
    auto record = [](std::vector<int32_t> v) {
        return std::make_shared<const std::vector<int32_t>>(std::move(v));
    };
    table.SetData(1, 0, record({1, 2, 3}), 0);
    table.SetData(2, 0, record({1, 2, 3}), 3);
    table.SetData(3, 0, record({1, 2, 3}), 4);
    table.SetData(4, 0, record({}), 0);
    const ChObserverTable::Frame frame(table);
    for (int row : {-1, 0, 1, 2, 3, 4, 50})
        for (int column : {-1, 0, 3})
            for (int n : {-1, 0, 2, 3}) {
                SCOPED_TRACE(testing::Message() << row << " " << column << " " << n);
                bool present = !frame.HasData(row, column);
                EXPECT_EQ(frame.Read(row, column, n, -7, present), frame.GetValue(row, column, n, -7));
                EXPECT_EQ(present, frame.HasData(row, column));
            }
}

// A file tab of a unit whose cells hold given records.
struct FileTabRig : ChListRig {
    FileTabRig() {
        windows.rig.bus.AddTcp(0x7F000045);
        unit = OpenLanSlot(windows.rig, 4, 0x7F000045, kModelKelmar);
        tab = AddTab(0, kTabTypeFile);
        if (tab) tab->RebuildChannels(4, 1);
        if (tab) tab->SetTabType(kTabTypeFile);
    }
    void SetCells(int32_t a, int32_t b) {
        const int columns = 64;
        std::vector<int32_t> ra(columns, a), rb(columns, b);
        list->Observers().SetData(4, 0, std::make_shared<const std::vector<int32_t>>(ra), 0);
        list->Observers().SetData(4, 1, std::make_shared<const std::vector<int32_t>>(rb), 0);
    }
    CSlaveTable* unit = nullptr;
    CTabEx* tab = nullptr;
};

TEST(ChListValues, CursorTextsOfAnAnalogChannelWithReservedValuesAndMarks) {
    FileTabRig r;
    ASSERT_NE(r.tab, nullptr);
    const int index = r.tab->FindChannelByKind(kDataAnalog, 0);
    ASSERT_GE(index, 0);
    CTabChannel& c = *r.tab->GetChannel(index);
    c.filterVisible = c.displayOn = 1;
    struct Case {
        int32_t a, b;
        const wchar_t* aText;
        const wchar_t* bText;
        bool difference;  // a number is shown for B - A
    };
    const Case cases[] = {
        {kRawNoValue, 100, L"*******", nullptr, false},
        {kRawBurnout, 100, L"BURNOUT", nullptr, false},
        {kRawOver, 100, L"+++++++", nullptr, false},
        {kRawUnder, 100, L"-------", nullptr, false},
        {100, 300, nullptr, nullptr, true},
    };
    std::wstring plainA;
    for (const Case& k : cases) {
        r.SetCells(k.a, k.b);
        ASSERT_EQ(r.list->FillChannelInfo(c, 0, 0, kListTable, 1), 1);
        SCOPED_TRACE(k.a);
        if (k.aText) {
            EXPECT_EQ(c.info.aText, k.aText);
        }
        if (k.difference) {
            EXPECT_NE(c.info.differenceText, kNoValueText);
            EXPECT_NE(c.info.aText, c.info.bText);
            plainA = c.info.aText;
        } else {
            EXPECT_EQ(c.info.differenceText, kNoValueText);
        }
    }
    // The shown value follows the active cursor without a new read.
    r.host.cursor = L"A";
    r.list->FillChannelInfo(c, 0, 0, kListTable, 1);
    const std::wstring atA = c.info.valueText;
    r.host.cursor = L"B";
    r.list->FillChannelInfo(c, 0, 0, kListTable, 1);
    EXPECT_NE(c.info.valueText, atA);
    EXPECT_EQ(c.info.valueText.substr(0, c.info.bText.size()), c.info.bText);

    // A live tab shows the newest value in A; B and B - A are not known there.
    r.tab->SetTabType(0);
    r.SetCells(100, 300);
    r.list->Observers().SetData(4, 2, r.list->Observers().GetData(4, 0), 0);
    r.list->FillChannelInfo(c, 0, 0, kListTable, 1);
    EXPECT_EQ(c.info.aText, plainA);
    EXPECT_EQ(c.info.bText, kNoValueText);
    EXPECT_EQ(c.info.differenceText, kNoValueText);

    // A unit without a window shows nothing; a channel index outside the tab neither.
    CTabChannel outside;
    EXPECT_EQ(r.list->FillChannelInfo(outside, 0, 0, kListTable, 1), 0);
}

// The texts an entry keeps between frames follow each input they are made from (the values at
// the cursors, the range, the scaling and its unit, the input type, the decimal mark): after
// every change they equal the texts of an entry filled afresh.
TEST(ChListValues, KeptTextsFollowEachInputTheyAreMadeFrom) {
    FileTabRig r;
    ASSERT_NE(r.tab, nullptr);
    const int index = r.tab->FindChannelByKind(kDataAnalog, 0);
    ASSERT_GE(index, 0);
    CTabChannel& c = *r.tab->GetChannel(index);
    c.filterVisible = c.displayOn = 1;
    CSettingParam* settings = r.unit->GetSettingParam();
    ASSERT_NE(settings, nullptr);
    const stChannelPos pos = settings->ToUnitChannel(c.channelNumber);
    ASSERT_GE(pos.unit, 0);
    // Fills the entry twice over its kept texts (the second fill finds every input unchanged), then
    // once from nothing; all three must agree, and (with a value at A) be the formatters' own texts
    // of that value: the shown value's and unit (FormatValue's way) and A's by factor.
    std::optional<int32_t> atA;
    auto setCells = [&](int32_t a, int32_t b) {
        r.SetCells(a, b);
        atA = a;
    };
    auto fill = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(r.list->FillChannelInfo(c, 0, 0, kListTable, 1), 1);
        EXPECT_EQ(r.list->FillChannelInfo(c, 0, 0, kListTable, 1), 1);
        const stChannelInfo kept = c.info;
        c.info = stChannelInfo{};
        EXPECT_EQ(r.list->FillChannelInfo(c, 0, 0, kListTable, 1), 1);
        if (atA && r.tab->IsFileTab()) {
            stValue converter(settings);
            const ChannelView view = converter.View(c.channelNumber);
            const int32_t raw = converter.AdjustStrainValue(1, c.channelNumber, view, *atA);
            std::wstring value, unit, byFactor;
            FormatChannelValueText(settings, c.channelNumber, view, raw, value);
            converter.GetInputUnitText(c.channelNumber, view, unit);
            settings->FormatValueWithOption(c.channelNumber, view, raw, byFactor, 0);
            EXPECT_EQ(kept.valueText, value);
            EXPECT_EQ(kept.unitText, unit);
            EXPECT_EQ(kept.aText, byFactor);
        }
        const std::wstring stChannelInfo::*texts[] = {&stChannelInfo::aText,
                                                      &stChannelInfo::bText,
                                                      &stChannelInfo::differenceText,
                                                      &stChannelInfo::valueText,
                                                      &stChannelInfo::unitText,
                                                      &stChannelInfo::maximumText,
                                                      &stChannelInfo::minimumText,
                                                      &stChannelInfo::averageText,
                                                      &stChannelInfo::peakToPeakText,
                                                      &stChannelInfo::rmsText};
        for (const auto text : texts) EXPECT_EQ(kept.*text, c.info.*text);
        c.info = kept;  // the memo goes on from the kept texts
        return kept;
    };
    setCells(100, 300);
    const stChannelInfo first = fill("first values");
    ASSERT_NE(first.aText, kNoValueText);
    ASSERT_NE(first.differenceText, kNoValueText);

    setCells(2500, 300);
    const stChannelInfo value = fill("value at A");
    EXPECT_NE(value.aText, first.aText);
    EXPECT_EQ(value.bText, first.bText);
    EXPECT_NE(value.differenceText, first.differenceText);

    // A text written otherwise meanwhile (no value at A; a live tab, which shows no B, B - A or RMS)
    // is made again when the same values come back.
    r.list->Observers().SetData(4, 0, nullptr, 0);
    atA.reset();
    const stChannelInfo none = fill("no value at A");
    EXPECT_EQ(none.aText, kNoValueText);
    EXPECT_EQ(none.valueText, kNoValueText);
    setCells(2500, 300);
    EXPECT_EQ(fill("value at A again").aText, value.aText);
    r.tab->SetTabType(0);
    r.list->Observers().SetData(4, 2, r.list->Observers().GetData(4, 0), 0);
    const stChannelInfo live = fill("live");
    EXPECT_EQ(live.differenceText, kNoValueText);
    r.tab->SetTabType(kTabTypeFile);
    setCells(2500, 300);
    const stChannelInfo again = fill("a file tab again");
    EXPECT_EQ(again.bText, value.bText);
    EXPECT_EQ(again.differenceText, value.differenceText);
    EXPECT_EQ(again.rmsText, value.rmsText);

    // A no-value text written over meanwhile (a logic word's difference) is written again.
    r.tab->SetTabType(0);
    atA.reset();
    fill("live, no difference");
    r.tab->SetTabType(kTabTypeFile);
    c.dataOrderKind = kDataLogic;
    EXPECT_EQ(fill("a logic word").differenceText, L"---- ---- ---- ----");
    c.dataOrderKind = kDataAnalog;
    r.tab->SetTabType(0);
    EXPECT_EQ(fill("live again").differenceText, kNoValueText);
    r.tab->SetTabType(kTabTypeFile);

    // Beyond the limits of the texts by factor and of the shown value: marks, then with the range
    // check off numbers, then marks again.
    setCells(23000, 300);
    const stChannelInfo checked = fill("range check on");
    EXPECT_EQ(checked.aText, L"+++++++");
    EXPECT_EQ(checked.valueText, L"+++++++");
    settings->SetRangeCheckOff(1);
    const stChannelInfo unchecked = fill("range check off");
    EXPECT_NE(unchecked.aText, checked.aText);
    EXPECT_NE(unchecked.valueText, checked.valueText);
    settings->SetRangeCheckOff(0);
    const stChannelInfo checkedAgain = fill("range check on again");
    EXPECT_EQ(checkedAgain.aText, checked.aText);
    EXPECT_EQ(checkedAgain.valueText, checked.valueText);
    setCells(2500, 300);
    EXPECT_EQ(fill("back within the limits").valueText, value.valueText);

    // Another range of another factor.
    stValue converter(settings);
    const ChannelView before = converter.View(c.channelNumber);
    const double factor = RangeFactor(before.unitType, before.inputType, before.range);
    for (int32_t code = 1; code < RangeCodeCount(); ++code) {
        settings->SetRangeAt(pos.unit, pos.channel, code);
        if (RangeFactor(before.unitType, before.inputType, converter.View(c.channelNumber).range) != factor)
            break;
    }
    const stChannelInfo range = fill("range");
    EXPECT_NE(range.aText, value.aText);
    EXPECT_NE(range.differenceText, value.differenceText);

    // Scaling on (of a DC input), then another unit of it.
    settings->SetInputTypeAt(pos.unit, pos.channel, kInpDc);
    fill("input type");
    stChannelSetting* ptr = GetChannelSettingPtr(*settings->GetRecord(), pos.unit, pos.channel);
    ASSERT_NE(ptr, nullptr);
    stChannelSetting& channel = *ptr;
    channel.scalingFunction = 2;
    channel.scaling.inputHigh = 10000;
    channel.scaling.inputLow = 0;
    channel.scaling.scaleHigh = 5000;
    channel.scaling.scaleLow = 0;
    channel.scaling.decimals = 1;
    channel.scaling.unitText = L"kg";
    const stChannelInfo scaled = fill("scaling");
    channel.scaling.unitText = L"N";
    const stChannelInfo unit = fill("unit");
    EXPECT_NE(unit.unitText, scaled.unitText);

    {
        ThreadDecimalMark comma(kDecimalMarkComma);
        const stChannelInfo marked = fill("decimal comma");
        EXPECT_NE(marked.aText, unit.aText);
        EXPECT_NE(marked.aText.find(L','), std::wstring::npos);
    }
    const stChannelInfo point = fill("decimal point again");
    EXPECT_EQ(point.aText, unit.aText);

    settings->SetInputTypeAt(pos.unit, pos.channel, kInpTemp);
    fill("temperature input");
}

TEST(ChListValues, LogicBitsReadLowestFirst) {
    FileTabRig r;
    ASSERT_NE(r.tab, nullptr);
    // A channel read as a logic word of four bits (the simulated logger streams no logic column).
    const int index = r.tab->FindChannelByKind(kDataAnalog, 3);
    ASSERT_GE(index, 0);
    r.tab->GetChannel(index)->dataOrderKind = kDataLogic;
    CTabChannel& c = *r.tab->GetChannel(index);
    c.filterVisible = c.displayOn = 1;
    c.logicBits = 4;
    c.itemPosition = 0;
    r.SetCells(5, 0);
    ASSERT_EQ(r.list->FillChannelInfo(c, 0, 0, kListTable, 1), 1);
    EXPECT_EQ(c.info.aText, L"HLHL");
    EXPECT_EQ(c.info.differenceText, L"---- ---- ---- ----");
}

// The live newest record through the display ring of a streaming logger.
TEST(ChListValues, ALiveUnitShowsItsNewestRecord) {
    LoggerRig logger;
    ASSERT_NE(logger.window, nullptr);
    ASSERT_TRUE(logger.SetupDisplay(SamplingRowOf(1000), TimeDivRowOf(100000)));
    CChListHostRecord host;
    CTabViewRecord view;
    CTabDeviceManager manager;
    CTabWindowCtrlEx control(&logger.rig.table, &manager, &view);
    view.control = &control;
    host.control = &control;
    host.table = &logger.rig.table;
    host.hub = &logger.rig.hub;
    control.GetWindow(0)->SetLayoutPosition(1);
    control.SetActiveWindow(0);
    CChListEx list(&host);
    EXPECT_EQ(list.ReadCursorValues(50, -1, 0, 0), 0);
    EXPECT_EQ(list.ReadCursorValues(-1, -1, 0, 0), 0);
    EXPECT_EQ(list.ReadCursorValues(0, -1, 0, 0), 0);  // nothing stored yet
    const std::string bytes = logger.Records(0, 25);
    logger.Display()->AppendRecords(
        25, reinterpret_cast<const uint8_t*>(bytes.data()), logger.recordBytes, {});
    ASSERT_EQ(list.ReadCursorValues(0, -1, 0, 0), 1);
    EXPECT_EQ(list.Observers().GetValue(0, 0, 0, -1), LoggerRig::AnalogValue(0, 24));
    EXPECT_EQ(list.Observers().GetValue(0, 2, 1, -1), LoggerRig::AnalogValue(1, 24));
    EXPECT_EQ(list.Observers().GetObserver(0, 0)->row, 0);
    // A closed unit's row empties with its observer's notification.
    CObserverChListEx observer = *list.Observers().GetObserver(0, 0);
    observer.Notify();
    EXPECT_EQ(list.Observers().GetData(0, 2), nullptr);
}

TEST(ChListDrawing, AnEntryIsDrawnAgainOnlyWhenWhatItShowsChanged) {
    FileTabRig r;
    ASSERT_NE(r.tab, nullptr);
    for (int i = 0; i < r.tab->GetChannelCount(); ++i) {
        r.tab->GetChannel(i)->filterVisible = 1;
        r.tab->GetChannel(i)->displayOn = 1;
    }
    r.tab->RequestRecount();
    r.SetCells(100, 200);
    const int listed = r.tab->CountActiveChannels();
    ASSERT_GT(listed, 3);
    for (int kind : {kListCompact, kListTable}) {
        SCOPED_TRACE(kind);
        r.tab->SetStoredValue(0, kind == kListCompact ? 1 : 0);
        r.tab->SetStoredValue(6, 0);
        r.tab->SetStoredValue(2, 0);
        r.list->DrawList(0, 1, 1);
        EXPECT_GE(r.list->GetDrawnEntries(0), listed);
        r.list->DrawList(0, 1, 0);
        EXPECT_EQ(r.list->GetDrawnEntries(0), 0);
        // One changed value redraws its own entry.
        const int index = r.tab->FindChannelByKind(kDataAnalog, 1);
        std::vector<int32_t> a(64, 100);
        a[static_cast<size_t>(r.tab->GetChannel(index)->tmpFileItem)] = 4321;
        r.list->Observers().SetData(4, 0, std::make_shared<const std::vector<int32_t>>(a), 0);
        r.list->DrawList(0, 1, 0);
        EXPECT_EQ(r.list->GetDrawnEntries(0), 1);
        // A pass without a request or a change draws nothing at all.
        r.list->DrawList(0, 0, 0);
        EXPECT_EQ(r.list->GetDrawnEntries(0), 1);  // unchanged since the last pass
        r.SetCells(100, 200);
    }
}

TEST(ChListSelection, NextAndPreviousWrapOnceAndXyStepsByPairs) {
    FileTabRig r;
    ASSERT_NE(r.tab, nullptr);
    const int n = r.tab->GetChannelCount();
    ASSERT_GT(n, 5);
    for (int i = 0; i < n; ++i) r.tab->GetChannel(i)->filterVisible = r.tab->GetChannel(i)->displayOn = 1;
    r.tab->SetCurrentChannel(n - 1, 0);
    EXPECT_EQ(r.list->SelectNextChannel(0), 1);
    EXPECT_EQ(r.tab->GetCurrentChannel(), 0);
    EXPECT_EQ(r.list->SelectPrevChannel(0), 1);
    EXPECT_EQ(r.tab->GetCurrentChannel(), n - 1);
    EXPECT_EQ(r.list->CountMarkedChannels(0, -1), 1);
    EXPECT_EQ(r.list->GetSelectionState(0), 1);
    // Only channels 2 and 4 listed: stepping skips the others.
    for (int i = 0; i < n; ++i) r.tab->GetChannel(i)->filterVisible = (i == 2 || i == 4);
    r.tab->SetCurrentChannel(2, 0);
    r.list->SelectNextChannel(0);
    EXPECT_EQ(r.tab->GetCurrentChannel(), 4);
    r.list->SelectNextChannel(0);
    EXPECT_EQ(r.tab->GetCurrentChannel(), 2);
    // None listed: either direction ends on channel 0.
    for (int i = 0; i < n; ++i) r.tab->GetChannel(i)->filterVisible = 0;
    r.list->SelectPrevChannel(0);
    EXPECT_EQ(r.tab->GetCurrentChannel(), 0);
    // X-Y: by pairs, never onto a Y channel.
    for (int i = 0; i < n; ++i) r.tab->GetChannel(i)->filterVisible = 1;
    r.tab->SetWaveKind(kWaveXy);
    r.tab->SetCurrentChannel(3, 0);
    r.list->SelectNextChannel(0);
    EXPECT_EQ(r.tab->GetCurrentChannel(), 4);
    r.host.locked = true;
    EXPECT_EQ(r.list->SelectNextChannel(0), -1);
}

TEST(ChListFilters, EffectiveInvalidAndAlarmFilters) {
    FileTabRig r;
    ASSERT_NE(r.tab, nullptr);
    const int n = r.tab->GetChannelCount();
    for (int i = 0; i < n; ++i) {
        CTabChannel* c = r.tab->GetChannel(i);
        c->displayOn = 1;
        c->effective = i % 3;  // 0, 1, 2: "invalid" shows everything that is not exactly 1
    }
    r.list->FilterEffectiveChannels();
    for (int i = 0; i < n; ++i) EXPECT_EQ(r.tab->GetChannel(i)->filterVisible, i % 3 != 0) << i;
    EXPECT_EQ(r.tab->listFilter[0], kFilterEffective);
    r.list->FilterInvalidChannels();
    for (int i = 0; i < n; ++i) EXPECT_EQ(r.tab->GetChannel(i)->filterVisible, i % 3 != 1) << i;
    // Alarm: the channel's alarm bit in the record at the active cursor.
    const int index = r.tab->FindChannelByKind(kDataAnalog, 0);
    CTabChannel& c = *r.tab->GetChannel(index);
    c.alarmItem = 9;
    c.alarmBit = 2;
    std::vector<int32_t> record(64, 0);
    record[9] = 1 << 2;
    r.list->Observers().SetData(4, 0, std::make_shared<const std::vector<int32_t>>(record), 0);
    r.list->FilterAlarmChannels();
    EXPECT_EQ(c.filterVisible, 1);
    EXPECT_EQ(r.tab->CountActiveChannels(), 1);
    r.list->ResetFilter();
    EXPECT_EQ(r.tab->CountActiveChannels(), n);
    // A tab that is not the active window's current one stores its filter only.
    CTabEx* other = r.AddTab(1, kTabTypeEmptyGroup);
    r.list->SetFilterAlarm(*other);
    EXPECT_EQ(other->listFilter[0], kFilterAlarm);
}

// Two tabs: a file unit tab in window 0 and a file group in window 1.
struct DragRig : FileTabRig {
    DragRig() {
        group = AddTab(1, kTabTypeEmptyGroup);
        for (int i = 0; tab && i < tab->GetChannelCount(); ++i)
            tab->GetChannel(i)->filterVisible = tab->GetChannel(i)->displayOn = 1;
    }
    void Pointer(int x, int y) {
        fx.Hub().m_ptMouse.x = x;
        fx.Hub().m_ptMouse.y = y;
    }
    CTabEx* group = nullptr;
};

TEST(ChListDragDrop, MarkedChannelsDropIntoAnotherWindowsGroupAndTheTrashDeletesFromGroupsOnly) {
    DragRig r;
    ASSERT_NE(r.tab, nullptr);
    r.tab->MarkAllChannels(0);
    for (int i : {1, 2, 3}) r.tab->GetChannel(i)->marked = 1;
    r.control.SetActiveWindow(0);
    r.list->SetDragging(1);
    // Over window 1's area (outside its tab bar and list): a drop there.
    r.Pointer(1500, 3000);
    EXPECT_EQ(r.list->GetDropTarget(), 6);
    EXPECT_EQ(r.list->GetDragFeedback(), kFeedbackDrop);
    EXPECT_EQ(r.list->OnDropChannels(nullptr), 1);
    ASSERT_EQ(r.group->GetChannelCount(), 3);
    EXPECT_EQ(r.group->GetTabType(), kTabTypeLiveGroup);  // the unit's slot is a live kind
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(r.group->GetChannel(k)->channelNumber, r.tab->GetChannel(k + 1)->channelNumber);
        EXPECT_EQ(r.group->GetChannel(k)->GetChannelColour(), r.tab->GetChannel(k + 1)->GetChannelColour());
    }
    EXPECT_EQ(r.list->CountMarkedChannels(1, -1), 1);  // the last one added
    EXPECT_EQ(r.tab->GetChannelCount() > 3, true);     // the source keeps its channels

    // Nowhere, and a maximised layout: nothing.
    r.list->SetDragging(0);
    r.list->SetDragging(1);
    r.Pointer(9000, 3000);
    EXPECT_EQ(r.list->GetDragFeedback(), kFeedbackRefused);
    EXPECT_EQ(r.list->OnDropChannels(nullptr), 0);
    r.control.MaximizeWindow(0);
    EXPECT_EQ(r.list->GetDropTarget(), kDropNowhere);
    r.control.RestoreWindows();

    // The trash (view button 5) deletes the group's marked channels; an emptied group goes.
    r.list->SetDragging(0);
    r.control.SetActiveWindow(1);
    r.group->MarkAllChannels(1);
    r.list->SetDragging(1);
    r.Pointer(550, 5000);
    EXPECT_EQ(r.list->GetDropTarget(), kDropTrash);
    EXPECT_EQ(r.list->GetDragFeedback(), kFeedbackTrash);
    EXPECT_EQ(r.list->OnDropChannels(nullptr), 1);
    EXPECT_EQ(r.control.GetTabCount(1), 0);
    // The trash never deletes from a unit's own tab.
    EXPECT_EQ(r.list->DeleteMarkedChannels(0, -1, 1, 0), 0);
    EXPECT_GT(r.tab->GetChannelCount(), 3);
}

TEST(ChListDragDrop, ASingleAnalogChannelOntoTheSameUnitsCurrentLineOffersACalculatedChannel) {
    DragRig r;
    ASSERT_NE(r.tab, nullptr);
    r.tab->SetTabType(0);  // a live unit's tab: its channels go into a live group
    r.tab->MarkAllChannels(0);
    r.tab->SetCurrentChannel(0, 0);
    r.tab->GetChannel(0)->marked = 1;
    r.tab->GetChannel(1)->marked = 0;
    r.control.SetActiveWindow(0);
    // A group of the same unit in window 1 (its channel 2 current).
    r.list->TransferChannels(0, 0, 1, r.control.GetCurrentTab(1), 1, 0);
    ASSERT_GT(r.group->GetChannelCount(), 2);
    r.group->SetCurrentChannel(0, 0);
    r.control.SetActiveWindow(0);
    r.list->SetDragging(1);
    r.Pointer(1010, 25);  // window 1's list, first line (its current channel)
    EXPECT_EQ(r.list->GetDropTarget(), 16);
    EXPECT_EQ(r.list->GetDragFeedback(), kFeedbackCalc);
    EXPECT_EQ(r.list->OnDropChannels(nullptr), 1);
    ASSERT_EQ(r.host.calcEdits.size(), 1u);
    EXPECT_EQ(r.host.calcEdits[0][0], 1);
    // A second marked channel makes it a plain copy.
    r.tab->GetChannel(1)->marked = 1;
    r.list->SetDragging(0);
    r.list->SetDragging(1);
    EXPECT_EQ(r.list->GetDragFeedback(), kFeedbackDrop);
}

TEST(ChListDragDrop, ACopyOntoAFullTabStopsWithItsMessage) {
    DragRig r;
    ASSERT_NE(r.tab, nullptr);
    const int64_t id = NextChannelAddId();
    while (r.group->AddUnitChannel(id, 4, kDataAnalog, 0, -1, -1, -1) >= 0) {}
    ASSERT_EQ(r.group->GetChannelCount(), kTabChannels);
    r.tab->MarkAllChannels(1);
    EXPECT_EQ(r.list->TransferChannels(0, 0, 1, 0, 0, 0), 1);
    EXPECT_EQ(r.host.boxes, std::vector<int>{kTabFullTextId});
    EXPECT_EQ(r.group->GetChannelCount(), kTabChannels);
}

TEST(ChListRemoval, AClosedUnitLeavesEveryTabAndEmptiedTabsGo) {
    DragRig r;
    ASSERT_NE(r.tab, nullptr);
    r.tab->MarkAllChannels(1);
    r.list->TransferChannels(0, 0, 1, 0, 1, 0);
    CTabEx* empty = r.AddTab(2, kTabTypeEmptyGroup);
    ASSERT_NE(empty, nullptr);
    r.list->Observers().SetData(
        4, 0, std::make_shared<const std::vector<int32_t>>(std::vector<int32_t>{1}), 0);
    EXPECT_EQ(r.list->RemoveDeviceTabs(-1, 0), 0);
    EXPECT_EQ(r.list->RemoveDeviceTabs(4, 1), 1);
    EXPECT_EQ(r.control.GetTabCount(0), 0);
    EXPECT_EQ(r.control.GetTabCount(1), 0);
    EXPECT_EQ(r.control.GetTabCount(2), 1);  // an empty group stays
    EXPECT_EQ(r.list->Observers().GetData(4, 0), nullptr);
    EXPECT_EQ(r.windows.rig.table.GetSlaveTable(4), nullptr);
    r.windows.rig.Pump();
}

TEST(ChListInfo, BalloonTextsOfAChannel) {
    FileTabRig r;
    ASSERT_NE(r.tab, nullptr);
    const int n = r.tab->GetChannelCount();
    for (int i = 0; i < n; ++i) r.tab->GetChannel(i)->filterVisible = r.tab->GetChannel(i)->displayOn = 1;
    const int index = r.tab->FindChannelByKind(kDataAnalog, 2);
    const std::wstring text = r.list->FormatBalloonInfo(*r.tab, index);
    const std::wstring head = L"Index:   " + std::to_wstring(r.tab->CountShownChannelsBefore(index) + 1) +
                              L" / " + std::to_wstring(r.tab->CountActiveChannels()) + L"\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // Every label takes nine characters before its value.
    EXPECT_NE(text.find(L"\nCH:      CH1-3\n"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\nAnnot:   \""), std::wstring::npos);
    for (const wchar_t* label :
         {L"\nAmp:     ", L"\nInput:   ", L"\nRange:   ", L"\nFilter:  ", L"\nScaling: "})
        EXPECT_NE(text.find(label), std::wstring::npos) << label;
    // X-Y: the pair's place and its two channels.
    r.tab->SetWaveKind(kWaveXy);
    const std::wstring xy = r.list->FormatBalloonInfo(*r.tab, 2);
    const std::wstring xyHead =
        L"XY Index:   2 / " + std::to_wstring(r.tab->CountActiveChannels() / 2) + L"\n";
    EXPECT_EQ(xy.substr(0, xyHead.size()), xyHead);
    // A closed unit.
    r.tab->GetChannel(0)->deviceSlot = 30;
    EXPECT_EQ(r.list->FormatBalloonInfo(*r.tab, 0), L"None");
}

}  // namespace
}  // namespace kx::test
