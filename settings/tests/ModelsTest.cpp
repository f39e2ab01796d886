/*
 * Checks what differs between the logger models: sampling indexes, labels and captions, value
 * limits, channel numbering by unit family and the hardware variant. Tests build an object through
 * the factory, change settings step by step and query it after each step, so later checks depend
 * on the state left by earlier ones. Most calls go through the base class pointer, which exercises
 * the overrides of the model classes.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"

using namespace kx;
using namespace kx::test;

namespace {

TEST(TwoUnitModels, ArvexFastestIndexByActiveChannels) {
    ParamPtr p = Make(MakeInfo(2, {{2}, {4}}, 300, 4, 4));
    auto activate = [&](int n) {
        // Rewrites all 300 channels on each call, so going from 250 active inputs down to 3 leaves
        // none switched on.
        for (int f = 0; f < 300; ++f) p->SetInputType(f, f < n ? 3 : 1);
    };
    activate(11);
    EXPECT_EQ(p->GetFastestChannelSamplingIndex(), 20);
    activate(250);
    EXPECT_EQ(p->GetFastestChannelSamplingIndex(), 24);
    activate(3);
    // Channel 0 is already one of the three active inputs. Only its type changes, not the number
    // of active channels.
    p->SetInputType(0, 9);
    EXPECT_EQ(p->GetFastestChannelSamplingIndex(), 18);
    p->GetRecord()->dataFormat = 2;
    EXPECT_EQ(p->GetMinRecordSamplingIndex(), 18);
    EXPECT_EQ(p->GetPulseRateMode(), 1);
}

TEST(TwoUnitModels, LabelsAndRepeat) {
    ParamPtr a = Make(MakeInfo(1, {{2}, {4}}, 10, 4, 4));
    EXPECT_EQ(a->GetUnitChannelLabel(4), L"CH5");
    EXPECT_EQ(a->GetShortChannelLabel(4), L"5");
    EXPECT_EQ(a->GetPulseLabel(1), L"Pulse2");
    // Logic labels count within a word of 16 bits: 17 % 16 = 1, shown from one as Logic2.
    EXPECT_EQ(a->GetLogicLabel(17), L"Logic2");
    EXPECT_EQ(a->GetChannelCaption(4), L"CH5");  // the caption goes through the override
    // The model name is the fallback. Once a domain name is set, as for d below, that name is
    // returned instead.
    EXPECT_EQ(a->GetDeviceNameText(), L"Arvex");
    ParamPtr d = Make(MakeInfo(2, {{2}, {4}}, 10, 4, 4));
    d->GetRecord()->connection.domainName = L"Host";
    EXPECT_EQ(d->GetDeviceNameText(), L"Host");
    ParamPtr h = Make(MakeInfo(3, {{2}, {4}}, 8, 4, 4));
    EXPECT_EQ(h->HasLongRepeat(), 0);
    // Both fields are set before the repeat counts as long. ClearRepeatTime then takes the time
    // back to 0.
    h->GetRecord()->trigRepeat = 2;
    h->GetRecord()->trigRepeatTime = 30;
    EXPECT_EQ(h->HasLongRepeat(), 1);
    h->ClearRepeatTime();
    EXPECT_EQ(h->GetRecord()->trigRepeatTime, 0);
    EXPECT_EQ(h->FormatPrefixedChannelText(L"P", 1, 2, 1), L"P3");
    ParamPtr i = Make(MakeInfo(8, {{2}, {4}}, 4, 4, 4));
    EXPECT_EQ(i->GetLogicLabel(2), L"Logic3");
    i->GetRecord()->units[1].lpKind = 3;
    i->SetPulseAnnotation(1, L"Shaft");
    EXPECT_EQ(i->GetPulseAnnotation(1), L"Shaft");
    EXPECT_EQ(a->GetPulseAnnotation(1), L"");
    EXPECT_EQ(i->GetCountLimit({1, 0, 0}, 1), 20000000);
    i->SetInputType(0, 4);
    // The pair holds the upper limit first, then the lower one.
    EXPECT_EQ(i->GetRangeLimits({0, 0, 0}), (LimitPair{10000, -10000}));
}

TEST(ModularModels, FamilyNumbering) {
    // KX analog unit, WL1 LP unit, KX LP unit.
    ParamPtr b = Make(MakeInfo(5, {{2, 1, 0}, {4, 2, 2}, {4, 3, 0}}, 10, 4, 4));
    const stDeviceSetting& r = *b->GetRecord();
    // Numbers follow the family before the unit position: unit 2, of family 0, gets 0 to 3, and
    // unit 1, of family 2, gets 4 to 7. endChannel is one past the last number.
    EXPECT_EQ(r.units[2].firstLogicPulse, 0);
    EXPECT_EQ(r.units[2].endChannel, 4);
    EXPECT_EQ(r.units[1].firstLogicPulse, 4);
    EXPECT_EQ(r.units[1].endChannel, 8);
    EXPECT_EQ(r.units[1].channels.size(), 4u);
    // 5 - 4 = 1, so this is channel 1 of unit 1, and the third value is that unit's family.
    EXPECT_EQ(b->ToLogicUnitChannel(5), (stChannelPos{1, 1, 2}));
    EXPECT_EQ(b->ToPulseUnitChannel(2), (stChannelPos{2, 2, 0}));
    // Number 6 exists, but it belongs to the logic unit, so the pulse lookup reports no position.
    EXPECT_EQ(b->ToPulseUnitChannel(6), (stChannelPos{-1, -1, 0}));
    ParamPtr e = Make(MakeInfo(6, {{2, 1, 0}, {4, 2, 2}}, 10, 4, 0));
    // This model starts the family at 8 even though no other LP unit is present, so the start is a
    // fixed offset, not a running count.
    EXPECT_EQ(e->GetRecord()->units[1].firstLogicPulse, 8);
    EXPECT_EQ(e->GetRecord()->units[1].endChannel, 12);
}

// The order list adds each channel's token at the position the header's rows
// mapped: it must be the caption of the flat number, in every model and family.
TEST(OrderTokens, AtAKnownPositionAsTheCaption) {
    struct Case {
        const char* name;
        stDeviceInfo info;
        std::vector<int> sumInputs;
    };
    stDeviceInfo relay = MakeInfo(5, {{2, 1, 7}, {2, 1, 7}}, 20);
    relay.infoTable[0][1] = 10;
    const Case cases[] = {
        {"base", MakeInfo(4, {{2}, {2}, {4, 2}, {2}}, 30, 16, 0), {}},
        {"two-unit", MakeInfo(1, {{2}, {4}}, 16, 4, 4), {}},
        {"istel", MakeInfo(7, {{2}, {4, 3}}, 12, 0, 8), {}},
        {"modular families", MakeInfo(5, {{2, 1, 0}, {2, 1, 1}, {2, 1, 3}}, 30, 20, 0), {4, 12, 23}},
        {"relay", relay, {3}},
        {"cimra", MakeInfo(10, {{2, 1, 0}, {2, 1, 2}}, 20), {0, 15}},
        {"ermak", MakeInfo(6, {{2, 1, 1}, {2, 1, 0}}, 20), {1, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParamPtr p = Make(c.info);
        ASSERT_TRUE(p);
        // Type 28 gives a channel a two-part caption, so the comparison also covers tokens made of
        // two names.
        for (int flat : c.sumInputs) p->SetInputType(flat, 28);
        const int count = p->GetRecord()->channelCount;
        std::vector<stChannelPos> positions;
        // Maps three numbers past the last channel as well, so the fallback for unknown numbers is
        // compared too.
        p->MapFlatPositions(0, count + 3, positions);
        for (int flat = 0; flat < count + 3; ++flat) {
            std::wstring text = L"A, ";
            p->AppendChannelOrderTokenAt(text, flat, positions[static_cast<size_t>(flat)]);
            EXPECT_EQ(text, L"A, " + p->ChannelOrderToken(flat)) << flat;
        }
    }
}

TEST(ModularModels, UnitTypeCombination) {
    ParamPtr b = Make(MakeInfo(5, {{13}}, 10));
    // A second type is merged with the one already there: 13 and 17 become 20. Giving a part that
    // is already included, or 0, changes nothing.
    b->SetUnitTypeIfUnset(0, 17);
    EXPECT_EQ(b->GetRecord()->units[0].type, 20);
    b->SetUnitTypeIfUnset(0, 13);
    EXPECT_EQ(b->GetRecord()->units[0].type, 20);
    ParamPtr c = Make(MakeInfo(5, {{18}}, 10));
    c->SetUnitTypeIfUnset(0, 13);
    EXPECT_EQ(c->GetRecord()->units[0].type, 21);
    c->SetUnitTypeIfUnset(0, 0);
    EXPECT_EQ(c->GetRecord()->units[0].type, 21);
}

TEST(ModularModels, LabelsAndCaptions) {
    // KX, PZ, WL2 analog units and an RT1 unit.
    stDeviceInfo info = MakeInfo(5, {{2, 1, 0}, {2, 1, 1}, {2, 1, 3}}, 30, 20, 0);
    ParamPtr b = Make(info);
    // Each analog unit covers ten numbers: 23 is channel 3 of unit 2, and the label counts from
    // one within the unit.
    EXPECT_EQ(b->GetUnitChannelLabel(23), L"WL2-4");
    EXPECT_EQ(b->GetUnitChannelLabel(12), L"PZ3");
    EXPECT_EQ(b->GetUnitChannelLabel(2), L"CH3");
    b->SetInputType(4, 28);
    EXPECT_EQ(b->GetChannelCaption(4), L"CH5H, CH5L");
    b->SetInputType(23, 33);
    EXPECT_EQ(b->GetChannelCaption(23), L"WL2-4H, WL2-4L");
    // 99 is beyond the 30 channels, so the caption falls back to the plain number without a family
    // prefix.
    EXPECT_EQ(b->GetChannelCaption(99), L"CH100");
    EXPECT_EQ(b->GetLogicCaption(0), L"LogicH, LogicL");
    // The high part is listed only when there are more than 16 logic channels: 20 gave both, 16
    // leaves the low part, and 0 gives an empty caption.
    b->GetRecord()->logicChannelCount = 16;
    EXPECT_EQ(b->GetLogicCaption(0), L"LogicL");
    b->GetRecord()->logicChannelCount = 0;
    EXPECT_EQ(b->GetLogicCaption(0), L"");
    EXPECT_EQ(b->GetPulseCaption(1), L"Pulse2H, Pulse2L");
    // The family name replaces the prefix passed in. For family 0 that prefix is used as given.
    EXPECT_EQ(b->FormatPrefixedChannelText(L"CH", 1, 2, 0), L"PZ3");
    EXPECT_EQ(b->FormatPrefixedChannelText(L"CH", 2, 2, 0), L"WL2-3");
    EXPECT_EQ(b->FormatPrefixedChannelText(L"CH", 0, 2, 0), L"CH3");
    stDeviceInfo rt = MakeInfo(5, {{2, 1, 7}, {2, 1, 7}}, 20);
    rt.infoTable[0][1] = 10;  // the second relay unit starts at channel 10 of its group
    ParamPtr r = Make(rt);
    EXPECT_EQ(r->GetRecord()->units[1].relayChannelBase, 10);
    // The label adds the unit's base: flat 13 is channel 3 of unit 1, and 10 + 3 + 1 = 14.
    EXPECT_EQ(r->GetUnitChannelLabel(13), L"RT1-14");
    EXPECT_EQ(r->FormatPrefixedChannelText(L"CH", 1, 3, 0), L"RT1-14");
}

TEST(ModularModels, LimitsByInputAndRange) {
    ParamPtr b = Make(MakeInfo(5, {{2}, {4, 3}}, 10, 0, 4));
    const stChannelPos a{0, 0, 0};
    b->SetInputType(0, 9);
    b->SetTempRange(0, 144);
    EXPECT_EQ(b->GetValueLimit(a, 1), 20000);
    EXPECT_EQ(b->GetValueLimit(a, 0), -20000);
    b->GetRecord()->tempUnit = 2;
    EXPECT_EQ(b->GetValueLimit(a, 0), -29600);
    // The two queries differ here: GetValueLimit looks at the firmware version and returns 0,
    // while GetRangeLimits still gives a pair for the same range.
    b->SetTempRange(0, 146);
    b->GetRecord()->versionSub = L"2.00";
    EXPECT_EQ(b->GetValueLimit(a, 1), 0);  // old firmware: no limit for this range
    EXPECT_EQ(b->GetRangeLimits(a), (LimitPair{30000, -4540}));
    b->SetInputType(0, 39);
    b->SetRange(0, 139);
    EXPECT_EQ(b->GetValueLimit(a, 1), 40000000);
    b->SetInputType(0, 35);
    b->SetRange(0, 130);
    EXPECT_EQ(b->GetValueLimit(a, 1), 1000000);
    b->SetInputType(0, 10);
    b->SetScalingFunctionFlat(0, 2);
    EXPECT_EQ(b->GetValueLimit(a, 1), 1100);
    EXPECT_EQ(b->GetValueLimit({1, 0, 0}, 1), 500000000);
    // tempUnit is still 2 from the step above when this range is mapped.
    EXPECT_EQ(b->MapTempRangeForUnit(145), 150);
}

TEST(ModularModels, FenzuFastestIndexWithCalculations) {
    ParamPtr f = Make(MakeInfo(11, {{2}}, 10));
    for (int k = 0; k < 3; ++k) f->SetInputType(k, 3);
    // Calculated entries take part in the result along with the three inputs. Switching on one
    // more input, of type 9, then moves it from 16 to 18.
    for (int k = 0; k < 12; ++k) f->SetCalcEntryState(k, 2);
    EXPECT_EQ(f->GetFastestChannelSamplingIndex(), 16);
    f->SetInputType(5, 9);
    EXPECT_EQ(f->GetFastestChannelSamplingIndex(), 18);
}

TEST(ModularModels, ErmakHardwareVariant) {
    FakeEnvironment env;
    struct Case {
        int model;
        const wchar_t* version;
        int variant;
    };
    // The version text decides only for model 6: 1.50 gives 1 for it but 3 for model 9, and 0.50
    // gives 1 for models 5 and 11. A new object is made per case because the first answer is kept.
    for (const Case c : {Case{6, L"1.50", 1},
                         Case{6, L"0.99", 3},
                         Case{6, L"1.60", 3},
                         Case{6, L"A02 1.50", 2},
                         Case{9, L"1.50", 3},
                         Case{5, L"0.50", 1},
                         Case{11, L"0.50", 1}}) {
        ParamPtr e = Make(MakeInfo(c.model, {{2}}, 10));
        e->GetRecord()->versionMain = c.version;
        EXPECT_EQ(e->GetHardwareVariant(), c.variant) << c.model;
        e->GetRecord()->versionMain = L"A02";
        EXPECT_EQ(e->GetHardwareVariant(), c.variant);  // cached
    }
    ParamPtr w = Make(MakeInfo(6, {{2}}, 10));
    // With no version text in the record, the text comes from the environment by slot number.
    w->GetRecord()->slotNumber = 4;
    env.versions[4] = L"A02";
    EXPECT_EQ(w->GetHardwareVariant(), 2);
}

TEST(DeviceInfo, ResetGivesModelStructures) {
    stDeviceInfo info;
    // The arguments are the model, the CSV separator and the decimal mark. Unit and channel counts
    // follow from the model.
    info.Reset(8, 3, 2);
    EXPECT_EQ(info.channelCount, 4);
    EXPECT_EQ(info.unitCount, 2);
    EXPECT_EQ(info.csvSeparator, 3);
    EXPECT_EQ(info.decimalMark, 2);
    ParamPtr p = Make(info);
    EXPECT_NE(dynamic_cast<CSettingParamIstel*>(p.get()), nullptr);
    EXPECT_EQ(p->GetRecord()->units[0].channels.size(), 8u);  // the Istel classes widen 4 to 8
}

}  // namespace
