/*
 * Builds the column list of a logger's data record for several models and checks column kinds,
 * widths, positions, record sizes and alarm lookups. A test makes a parameter object from a small
 * unit layout, changes inputs or record fields, calls BuildDataOrder, and reads the result from
 * the record or through the finders. Where a change affects the layout, the list is built again
 * before its columns are read. The calculated-object tests also bind columns to a source logger
 * that is reached through the fake environment.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

using namespace kx;
using namespace kx::test;

namespace {

using K = std::vector<int32_t>;

// Stops at dataOrderEnd, so the end entry and the unused rest of the array stay out of the
// comparison.
std::vector<int32_t> Widths(const CSettingParam& p) {
    std::vector<int32_t> w;
    const stDeviceSetting& r = *p.GetRecord();
    for (int i = 0; i < r.dataOrderEnd; ++i) w.push_back(r.dataOrder[static_cast<size_t>(i)].width);
    return w;
}

TEST(DataOrderBase, PlaceholderLogger) {
    ParamPtr p = Make(MakeInfo(4, {}, 0));
    p->BuildDataOrder(nullptr);
    EXPECT_EQ(Kinds(*p), (K{kDataAlarmOut, kDataMark, kDataStatus}));
    // Without units or channels three columns of 2 bytes remain: 3 * 2 = 6.
    EXPECT_EQ(p->GetRecord()->recordBytes, 6);
    EXPECT_EQ(p->GetRecord()->dataOrder[3].kind, kDataEnd);
    EXPECT_EQ(p->GetDataOrderRecordByteQzvDetail(), 3);
    EXPECT_EQ(p->GetMemoryRecordBytes(), 6);
    EXPECT_EQ(p->GetDataOrderRecordByteQzvSsd(), 8);
    // These two fields feed the memory size directly: the list is not built again, yet the size
    // goes from 6 to 16.
    p->GetRecord()->captureDrive = 7;
    p->GetRecord()->samplingIndex = 5;
    EXPECT_EQ(p->GetMemoryRecordBytes(), 16);
}

TEST(DataOrderBase, OneActiveChannel) {
    ParamPtr p = Make(MakeInfo(4, {{2}}, 10));
    p->SetInputType(0, 3);
    p->BuildDataOrder(nullptr);
    // This layout keeps a column for each of the ten channels although only channel 0 is given an
    // input type: 10 + 4 = 14 columns of 2 bytes make 28.
    K expect(10, kDataAnalog);
    expect.insert(expect.end(), {kDataAlarmCh, kDataAlarmOut, kDataMark, kDataStatus});
    EXPECT_EQ(Kinds(*p), expect);
    EXPECT_EQ(p->GetRecord()->recordBytes, 28);
    EXPECT_EQ(p->GetRecord()->dataOrderCount, 14);
    EXPECT_EQ(p->GetDataOrderRecordByteQzvSsd(), 16);
    EXPECT_EQ(p->GetDataOrderRecordByteQzvDetail(), 4);
    // CSV: 38 + 11 + 8 + 24
    EXPECT_EQ(p->GetDataOrderRecordByteCsv(), 81);
}

TEST(DataOrderBase, MixedUnitsNumbersAndLookups) {
    // M, LP logic, LP pulse, M
    ParamPtr p = Make(MakeInfo(4, {{2}, {4, 2}, {4, 3}, {2}}, 20, 16, 16));
    p->BuildDataOrder(nullptr);
    const stDeviceSetting& r = *p->GetRecord();
    // Positions that the lookups below rest on: analog 0-19, logic 20, pulse 21-36, ALARMCH 37-38,
    // ALARML 39, ALARMP 40, ALARMOUT 41, MARK 42, STATUS 43.
    K expect(20, kDataAnalog);
    expect.push_back(kDataLogic);
    expect.insert(expect.end(), 16, kDataPulse);
    expect.insert(
        expect.end(),
        {kDataAlarmCh, kDataAlarmCh, kDataAlarmL, kDataAlarmP, kDataAlarmOut, kDataMark, kDataStatus});
    EXPECT_EQ(Kinds(*p), expect);
    // Analog numbering passes over the LP units 1 and 2, so number 10 is the first channel of unit
    // 3.
    EXPECT_EQ(r.dataOrder[10].unit, 3);
    EXPECT_EQ(r.dataOrder[10].channel, 0);
    EXPECT_EQ(r.dataOrder[10].number, 10);
    EXPECT_EQ(r.dataOrder[21].width, 4);
    EXPECT_EQ(r.dataOrder[21].unit, 2);
    EXPECT_EQ(r.dataOrder[39].unit, 1);  // ALARML: unit of logic 0
    EXPECT_EQ(r.dataOrder[40].unit, 2);  // ALARMP: unit of pulse 0
    // Pulse columns take 4 bytes and the others 2: 40 + 2 + 64 + 14 = 120.
    EXPECT_EQ(r.recordBytes, 20 * 2 + 2 + 16 * 4 + 7 * 2);
    for (int i = 0; i < r.dataOrderEnd; ++i) EXPECT_EQ(r.dataOrder[static_cast<size_t>(i)].column, i);
    EXPECT_EQ(p->FindDataOrderKind(kDataLogic), 20);
    EXPECT_EQ(p->FindDataOrderItem(kDataAlarmCh, 1), 38);
    EXPECT_EQ(p->FindAlarmChannelColumn(3, 4, 0), 38);  // flat 14 / 10 = 1
    // The bit is the remainder of the division that chose the column: 14 % 10 = 4.
    EXPECT_EQ(p->GetAlarmChannelBit(3, 4, 0), 4);
    EXPECT_EQ(p->FindAlarmPulseColumn(2, 3, 0), 40);
    // Index 500 lies past the 44 columns and reads as an end entry.
    EXPECT_EQ(p->GetDataOrderEntry(500).kind, kDataEnd);
    EXPECT_EQ(p->GetDataOrderEntry(20).kind, kDataLogic);
}

TEST(DataOrderBase, ListIsCutAt1199Columns) {
    // 1200 analog channels on two-unit loggers: the list keeps 1199 columns.
    ParamPtr p = Make(MakeInfo(1, {{2}, {4}}, 1200, 0, 0));
    p->BuildDataOrder(nullptr);
    const stDeviceSetting& r = *p->GetRecord();
    // The end entry needs index 1199 for itself. The last analog channel and the alarm and status
    // columns after it therefore drop out, and the record size counts only what was kept: 2398
    // bytes.
    EXPECT_EQ(r.dataOrderEnd, 1199);
    EXPECT_EQ(r.dataOrder[1199].kind, kDataEnd);
    EXPECT_EQ(r.recordBytes, 1199 * 2);
}

TEST(DataOrderBookkeeping, EmptyListAndClear) {
    ParamPtr p = Make(MakeInfo(4, {{2}}, 10));
    // A lookup before the first build finds nothing and returns -1.
    EXPECT_EQ(p->FindDataOrderKind(kDataAnalog), -1);
    p->BuildDataOrder(nullptr);
    const stDataColumn before = p->GetRecord()->dataOrder[0];
    // 1200 is one past the last index, 1199, so the call must leave the list alone.
    p->ClearDataOrderEntry(1200);
    EXPECT_EQ(p->GetRecord()->dataOrder[0], before);
    p->ClearDataOrderEntry(0);
    EXPECT_EQ(p->GetRecord()->dataOrder[0].kind, 0);
    // Lookups add up stored item counts instead of scanning, so the counts must be refreshed after
    // an entry is cleared. ALARMCH still sits at index 10, but nine counted analog columns give 9.
    p->CountDataOrderItems();
    EXPECT_EQ(p->FindDataOrderKind(kDataAlarmCh), 9);  // the cleared entry is not counted
}

TEST(DataOrderArvex, TwoUnitLayoutAndSizes) {
    ParamPtr p = Make(MakeInfo(1, {{2}, {4}}, 10, 4, 4));
    p->BuildDataOrder(nullptr);
    K expect(10, kDataAnalog);
    expect.insert(expect.end(), 4, kDataPulse);
    expect.insert(expect.end(), {kDataLogic, kDataAlarmCh, kDataAlarmLp, kDataAlarmOut, kDataStatus});
    EXPECT_EQ(Kinds(*p), expect);
    EXPECT_EQ(p->GetRecord()->recordBytes, 10 * 2 + 4 * 4 + 5 * 2);
    auto* a = dynamic_cast<CSettingParamArvex*>(p.get());
    // Ends the test if the factory built another class, before a is dereferenced.
    ASSERT_NE(a, nullptr);
    // Logic and pulse alarms share the one ALARMLP column, so both lookups end at 10 analog + 4
    // pulse + 1 logic + 1 ALARMCH = 16.
    EXPECT_EQ(a->FindAlarmLpColumn(0, 1, 0, 0), 16);
    EXPECT_EQ(a->FindAlarmPulseColumn(1, 0, 0), 16);
    // Three active channels, LP unit in pulse mode with two active inputs.
    p->SetInputType(0, 3);
    p->SetInputType(1, 3);
    p->SetInputType(2, 9);
    p->GetRecord()->units[1].lpKind = 3;
    p->GetRecord()->units[1].channels[0].pulseFunction = 2;
    p->GetRecord()->units[1].channels[1].pulseFunction = 3;
    // words: 3 + 2*2 + 1 alarm + 1 = 9 -> 20 bytes
    EXPECT_EQ(p->GetMemoryRecordBytes(), 20);
    // CSV: 31 + 21 + 16 + 11 + 5 + 7
    EXPECT_EQ(p->GetDataOrderRecordByteCsv(), 91);
}

TEST(DataOrderHovra, FixedRecordSize) {
    ParamPtr p = Make(MakeInfo(3, {{2}, {4}}, 8, 4, 4));
    p->BuildDataOrder(nullptr);
    K expect(8, kDataAnalog);
    expect.insert(expect.end(), 4, kDataPulse);
    expect.insert(expect.end(), {kDataLogic, kDataAlarmCh, kDataAlarmOut, kDataStatus});
    EXPECT_EQ(Kinds(*p), expect);
    // 8 * 2 + 4 * 4 + 4 * 2 = 40. The memory size is larger than this sum, at 64.
    EXPECT_EQ(p->GetRecord()->recordBytes, 40);
    EXPECT_EQ(p->GetMemoryRecordBytes(), 64);
    EXPECT_EQ(p->GetDataOrderRecordByteCsv(), 31 + 64 + 26);
    // The alarm bits are consistent with one shared word: eight channels, then pulses from bit 8
    // (8 + 2 = 10), then logic from bit 12.
    EXPECT_EQ(p->GetAlarmLogicBit(1, 0, 0), 12);
    EXPECT_EQ(p->GetAlarmPulseBit(1, 2, 0), 10);
}

TEST(DataOrderIstel, FillerColumnsAndPairedLayout) {
    ParamPtr p = Make(MakeInfo(7, {{2}, {4}}, 5, 4, 4));
    p->BuildDataOrder(nullptr);
    const stDeviceSetting& r = *p->GetRecord();
    // Five channels are padded to eight analog columns. The fillers, 5 to 7, take space in the
    // record but carry -1 instead of a channel: 8 * 2 + 4 * 4 + 5 * 2 = 42.
    K expect(8, kDataAnalog);
    expect.insert(expect.end(), 4, kDataPulse);
    expect.insert(expect.end(), {kDataLogic, kDataAlarmCh, kDataAlarmLp, kDataAlarmOut, kDataStatus});
    EXPECT_EQ(Kinds(*p), expect);
    EXPECT_EQ(r.dataOrder[4].number, 4);
    EXPECT_EQ(r.dataOrder[5].number, -1);
    EXPECT_EQ(r.dataOrder[7].channel, -1);
    EXPECT_EQ(r.recordBytes, 42);
    // The end entry is filled in as well: width 0 adds nothing to a sum of widths, and its column
    // is its own index, 17.
    EXPECT_EQ(r.dataOrder[r.dataOrderEnd].width, 0);
    EXPECT_EQ(r.dataOrder[r.dataOrderEnd].column, r.dataOrderEnd);
    // This combination stores the measured columns as pairs, while the alarm and status columns
    // stay single: (16 + 16 + 2) * 2 + 4 * 2 = 76. The new layout appears only after another
    // build.
    p->GetRecord()->samplingIndex = 8;
    p->GetRecord()->captureMode = 2;
    p->BuildDataOrder(nullptr);
    EXPECT_EQ(p->GetRecord()->recordBytes, 76);
    EXPECT_EQ(p->GetRecord()->dataOrder[0].pairFlag, 1);
    EXPECT_EQ(p->GetRecord()->dataOrder[13].pairFlag, 0);  // ALARMCH
}

TEST(DataOrderModular, WideColumnsAndPackedLogic) {
    // KX analog unit, WL3 logic unit (family 4), KX pulse unit.
    stDeviceInfo info = MakeInfo(5, {{2, 1, 0}, {4, 2, 4}, {4, 3, 0}}, 10, 4, 4);
    ParamPtr b = Make(info);
    b->SetInputType(0, 3);
    b->SetInputType(4, 28);  // ATEMP: a 32-bit value
    b->GetRecord()->units[2].channels[1].pulseFunction = 2;
    b->BuildDataOrder(nullptr);
    // Unlike the generic layout, inactive inputs get no column here. Analog channels 0 and 4 and
    // pulse input 1 were switched on above, so number 4 follows directly at index 1.
    EXPECT_EQ(Kinds(*b),
              (K{kDataAnalog,
                 kDataAnalog,
                 kDataPulse,
                 kDataLogic,
                 kDataAlarmCh,
                 kDataAlarmLp,
                 kDataAlarmOut,
                 kDataStatus}));
    // The widths add up to the record size: 2 + 4 + 4 + 4 + 2 + 4 + 2 + 2 = 24.
    EXPECT_EQ(Widths(*b), (K{2, 4, 4, 4, 2, 4, 2, 2}));
    const stDeviceSetting& r = *b->GetRecord();
    EXPECT_EQ(r.dataOrder[1].number, 4);
    EXPECT_EQ(r.dataOrder[2].number, 1);
    ASSERT_EQ(r.dataOrder[3].subColumns.items.size(), 1u);
    EXPECT_EQ(r.dataOrder[3].subColumns.items[0].startBit, 4);
    EXPECT_EQ(r.dataOrder[3].unit, 1);
    EXPECT_EQ(r.dataOrder[5].width, 4);  // an LP unit of WL3 or later
    EXPECT_EQ(r.recordBytes, 24);
    EXPECT_EQ(b->GetMemoryRecordBytes(), 22);  // STATUS is left out
    ParamPtr e = Make(MakeInfo(6, {{2, 1, 0}, {4, 2, 4}}, 10, 4, 0));
    e->GetRecord()->versionMain = L"1.50";
    e->BuildDataOrder(nullptr);
    // No analog input is active, so the logic column comes first, at index 0. The same unit family
    // starts at bit 16 in this model, against bit 4 in model 5 above.
    EXPECT_EQ(e->GetRecord()->dataOrder[0].subColumns.items.at(0).startBit, 16);
}

TEST(DataOrderModular, CalcAlarmColumns) {
    ParamPtr c = Make(MakeInfo(10, {{2}, {4, 2}}, 10, 4, 0));
    ASSERT_EQ(c->GetRecord()->calcList.size(), 10u);
    c->BuildDataOrder(nullptr);
    EXPECT_EQ(c->FindDataOrderKind(kDataAlarmCalc), -1);
    // An ALARMCALC column exists only once a calculated entry is switched on, and the list has to
    // be built again to show it.
    c->SetCalcEntryState(3, 2);
    c->BuildDataOrder(nullptr);
    EXPECT_NE(c->FindDataOrderKind(kDataAlarmCalc), -1);
    ParamPtr f = Make(MakeInfo(11, {{2}}, 10, 0, 0));
    ASSERT_EQ(f->GetRecord()->calcList.size(), 20u);
    f->SetCalcEntryState(2, 2);
    f->SetCalcEntryState(15, 2);
    // The list has 20 entries, so 20 is one past the end: the setter returns 0 and the column
    // count below stays at two.
    EXPECT_EQ(f->SetCalcEntryState(20, 2), 0);
    f->BuildDataOrder(nullptr);
    const K kinds = Kinds(*f);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kDataAlarmCalc), 2);
}

TEST(DataOrderModular, ErmakVariantThreeSkipsDummyAlarms) {
    ParamPtr e = Make(MakeInfo(6, {{2}, {26}, {2}}, 30, 0, 0));
    // Version 1.60 selects hardware variant 3. Set it before the build, because the variant is
    // kept once it has been determined.
    e->GetRecord()->versionMain = L"1.60";
    e->BuildDataOrder(nullptr);
    const K kinds = Kinds(*e);
    // Thirty channels in three units would need three ALARMCH columns, but the dummy unit of type
    // 26 gets none.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), kDataAlarmCh), 2);
    // Unit 2 is the second non-dummy unit.
    e->GetRecord()->fastDisplay = 1;
    EXPECT_EQ(e->FindAlarmChannelColumn(2, 0, 0), e->FindDataOrderItem(kDataAlarmCh, 1));
}

TEST(CalcObject, BindColumnsToSourceLoggers) {
    FakeEnvironment env;
    ParamPtr src = Make(MakeInfo(4, {{2}}, 10));
    src->BuildDataOrder(nullptr);
    // The map keeps a plain pointer, so src has to stay alive for as long as slot 3 can be looked
    // up.
    env.slots[3] = src.get();
    // The temporary file has its own column order: analog channel 4 sits at index 2, while the
    // source's built list has it at index 4. This lets the checks tell which of the two an index
    // came from.
    std::vector<stDataColumn> tempCols(3);
    tempCols[2].kind = kDataAnalog;
    tempCols[2].unit = 0;
    tempCols[2].channel = 4;
    tempCols[1].kind = kDataAlarmOut;
    env.columns[3] = tempCols;

    stCalcDeviceInfo calc;
    stCalcEntry e;
    e.sourceSlot = 3;
    e.sourcePos[0] = 0;
    e.sourcePos[1] = 4;
    e.unitType = 2;
    e.lpKind = 1;
    std::vector<stCalcEntry> list{e};
    // Besides filling calc, this writes the assigned unit and channel back into the list. The
    // entries are therefore copied into calc only afterwards.
    ASSERT_EQ(calc.BuildFromCalcEntries(list), 1);
    EXPECT_EQ(calc.unitCount, 1);
    EXPECT_EQ(calc.channelCount, 10);
    EXPECT_EQ(list[0].unit, 0);
    EXPECT_EQ(list[0].channel, 4);
    calc.entries = list;
    ParamPtr obj = Make(calc);
    // Make builds the object from the device layout, and this second step binds its columns. It
    // needs the filled entries and the source in slot 3.
    ASSERT_EQ(obj->BuildFromCalcSources(calc), 1);
    const stDeviceSetting& r = *obj->GetRecord();
    EXPECT_EQ(r.units[0].channels[4].calcSourcePos[1], 4);
    EXPECT_EQ(r.units[0].channels[4].calcSourceSlot, 3);
    EXPECT_EQ(r.dataOrder[4].column, 2);    // found in the source's temporary file
    EXPECT_EQ(r.dataOrder[5].column, -1);   // channel 5 has no source
    EXPECT_EQ(r.dataOrder[10].column, 10);  // the source's ALARMCH column
    // The first map gives the place of ALARMOUT in slot 3's temporary file, index 1. A column the
    // file lacks is recorded as -1.
    EXPECT_EQ(r.sourceMaps[0].at(3), 1);
    EXPECT_EQ(r.sourceMaps[1].at(3), -1);
}

TEST(CalcObject, TooManyUnitsFail) {
    std::vector<stCalcEntry> list;
    for (int i = 0; i < 101; ++i) {
        stCalcEntry e;
        // Slots repeat after 50 entries, but the source unit i differs each time, so the 101
        // entries name 101 distinct units and none can be merged.
        e.sourceSlot = i % 50;
        e.sourcePos[0] = i;
        e.sourcePos[1] = 0;
        e.unitType = 2;
        e.lpKind = 1;
        list.push_back(e);
    }
    stCalcDeviceInfo calc;
    EXPECT_EQ(calc.BuildFromCalcEntries(list), 0);
}

}  // namespace

namespace {

TEST(DataOrderPerModel, ColumnCountsAndRecordSizes) {
    struct Case {
        int32_t model;
        std::vector<UnitSpec> units;
        int32_t channels, logic, pulse;
        int columns;
        int32_t bytes;
    };
    // Worked sums, first row: 10 analog + 16 pulse + 5 others = 31 columns and 20 + 64 + 10 = 94
    // bytes. Fourth row: no input is active, so two ALARMCH, ALARMOUT and STATUS remain, 8 bytes.
    // In the last row 16 logic channels still share a single word.
    const Case cases[] = {
        {4, {{2}, {4, 3}}, 10, 0, 16, 31, 94},  // Kelmar: generic layout
        {2, {{2}, {4}}, 20, 4, 4, 30, 68},      // Dulvo: the Arvex layout
        {8, {{2}, {4}}, 4, 4, 4, 17, 42},       // Jorvan: the Istel layout
        {9, {{2}, {26}, {2}}, 30, 0, 0, 4, 8},  // Lumsar: no dummy alarm column
        {3, {{2}, {4}}, 8, 16, 4, 16, 40},      // Hovra: fixed size
    };
    for (const Case& c : cases) {
        ParamPtr p = Make(MakeInfo(c.model, c.units, c.channels, c.logic, c.pulse));
        EXPECT_EQ(p->BuildDataOrder(nullptr), 1);
        EXPECT_EQ(p->GetRecord()->dataOrderEnd, c.columns) << "model " << c.model;
        EXPECT_EQ(p->GetRecord()->recordBytes, c.bytes) << "model " << c.model;
        EXPECT_EQ(p->GetRecord()->dataOrderCount, c.columns) << "model " << c.model;
    }
}

}  // namespace
