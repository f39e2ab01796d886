/*
 * Checks how flat channel numbers reach the units of a settings object, and what the accessors,
 * scaling and counts do with them. Each test builds its object with Make and MakeInfo from a model
 * id, a list of units and the channel counts, then calls the object and often reads the record
 * behind it as well. Reading the record matters because some getters translate what is stored.
 * Numbers that name no channel recur throughout: reads must give defaults and writes must change
 * nothing. The tests share no object, but the default channel setting is common to the whole
 * program, so several checks make sure that no write has landed in it.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "core/values/NumberFormat.h"
#include "core/values/Value.h"

using namespace kx;
using namespace kx::test;

namespace {

TEST(Mapping, AnalogNumbersAndUnmappedNumbersRefused) {
    ParamPtr p = Make(MakeInfo(4, {{2}, {2}}, 20));
    // Two units share the 20 channels, ten each, so 12 is channel 2 of unit 1.
    EXPECT_EQ(p->ToUnitChannel(12), (stChannelPos{1, 2, 0}));
    EXPECT_EQ(p->ToUnitChannel(0), (stChannelPos{0, 0, 0}));
    // Beyond both units: no channel, so no setter may land on (1, 0).
    EXPECT_EQ(p->ToUnitChannel(25), (stChannelPos{-1, -1, 0}));
    // A plain division would turn -3 into unit 0, so negative numbers need their own refusal.
    EXPECT_EQ(p->ToUnitChannel(-3), (stChannelPos{-1, -1, 0}));
    p->SetAnnotation(25, L"X");
    p->SetRange(25, 8);
    p->SetAlarm(25, stAlarmCondition{3, 1, 2, 3, 4, 5, 6, 7});
    // Number 10 is the first channel of unit 1, where a refused write would most likely land. It
    // must still hold the name, range and alarm mode it was built with.
    EXPECT_EQ(p->GetAnnotation(10), L"CH1");
    EXPECT_EQ(p->GetRecord()->units[1].channels[0].range, 11);
    EXPECT_EQ(p->GetRecord()->units[1].channels[0].alarm.mode, 1);
    // Reads of unmapped numbers fall back on this shared setting, so a write reaching it would
    // show up on every such read.
    EXPECT_EQ(DefaultChannelSetting().annotation, L"");
    EXPECT_EQ(p->GetInputType(25), 0);
    // The strain flag of an unmapped number is not the shared default's.
    int32_t& flag = p->ChannelFlagRef(25);
    // The caller gets a reference it may write to, so an unmapped number needs a target apart from
    // both the record and the shared default.
    flag = 7;
    EXPECT_EQ(DefaultChannelSetting().tedsFlag, 0);
    p->ChannelFlagRef(3) = 1;
    EXPECT_EQ(p->GetRecord()->units[0].channels[3].tedsFlag, 1);
}

TEST(Mapping, RelayGroupsNumberTenToAUnit) {
    ParamPtr p = Make(MakeInfo(5, {{2, 1, 7}, {2, 1, 7}, {2, 1, 7}, {2, 1, 7}}, 40));
    // The tens give the unit and the ones the channel; 47 lies past the 40 channels.
    EXPECT_EQ(p->ToUnitChannel(37), (stChannelPos{3, 7, 7}));
    EXPECT_EQ(p->ToUnitChannel(47).unit, -1);
}

// A caller holding the position reads the range its number reads: the strain-unit form of a DCB unit,
// the default's code for a number no unit holds, for every number of both kinds of model.
TEST(Mapping, RangeOfAKnownPositionIsTheRangeOfItsNumber) {
    for (int32_t model : {4, static_cast<int32_t>(kModelBortz)})
        for (int32_t strainUnit : {0, 1}) {
            ParamPtr p = Make(MakeInfo(model, {{2}, {kx::kUnitDcb}}, 20));
            stDeviceSetting& r = *p->GetRecord();
            r.strainUnit = strainUnit;
            r.units[0].channels[1].range = 7;
            // 45 and 55 are the two codes for one range. The strain unit decides which is read,
            // whichever is stored: setting 1 turns 55 into 45, setting 0 turns 45 into 55. The 12
            // below has no partner and is read as stored.
            r.units[1].channels[0].range = 45;
            r.units[1].channels[1].range = 55;
            r.units[1].channels[2].range = 12;
            // Taken from the record, not written as 10, because the numbering may depend on the
            // model.
            const int dcb = r.units[1].firstChannel;
            EXPECT_EQ(p->GetRange(dcb), strainUnit == 1 ? 45 : 55) << model;
            EXPECT_EQ(p->GetRange(dcb + 1), strainUnit == 1 ? 45 : 55) << model;
            EXPECT_EQ(p->GetRange(dcb + 2), 12) << model;
            EXPECT_EQ(p->GetRange(1), 7) << model;
            // Runs from below zero to past the 20 channels, so the refused positions are compared
            // too.
            for (int n = -2; n < 26; ++n)
                EXPECT_EQ(p->GetRangeOfPos(n, p->ToUnitChannel(n)), p->GetRange(n)) << model << " " << n;
            EXPECT_EQ(p->GetRange(99), DefaultChannelSetting().range);
        }
}

TEST(Mapping, LogicAndPulseNumbersWithoutFallback) {
    // Pulse unit first, then a logic unit.
    ParamPtr p = Make(MakeInfo(4, {{4, 3}, {4, 2}}, 0, 16, 16));
    // Logic numbers skip the pulse unit in front, so logic 3 is on unit 1 although unit 0 also has
    // a channel 3.
    EXPECT_EQ(p->ToLogicUnitChannel(3), (stChannelPos{1, 3, 0}));
    EXPECT_EQ(p->ToPulseUnitChannel(5), (stChannelPos{0, 5, 0}));
    // No pulse unit holds 20: it must not fall back onto the logic unit.
    EXPECT_EQ(p->ToPulseUnitChannel(20), (stChannelPos{-1, -1, 0}));
    p->SetPulseFunction(20, 24);
    p->SetPulseAnnotation(20, L"X");
    // Channel 4 is where 20 would land if both units were counted together, 20 - 16 = 4, so this
    // is the channel a fallback would have changed.
    EXPECT_EQ(p->GetRecord()->units[1].channels[4].pulseFunction, 1);
    EXPECT_EQ(p->GetRecord()->units[1].channels[4].pulseAnnotation, L"");
    // This look-up does count across both units, and so 20 reaches channel 4 of the logic unit.
    EXPECT_EQ(p->ToOtherLpUnitChannel(20, 3), (stChannelPos{1, 4, 0}));
    EXPECT_EQ(p->ToUnitChannelByKind(4, 1), (stChannelPos{-1, -1, 0}));
    EXPECT_EQ(p->ToFlatPulseNumber(0, 5), 5);
    EXPECT_EQ(p->ToFlatLogicNumber(1, 3), 3);
    // The kind comes from the unit: 2 for pulse, 3 for logic, 0 for a position without a unit.
    EXPECT_EQ(p->GetChannelKindOfPos({0, 0, 0}), 2);
    EXPECT_EQ(p->GetChannelKindOfPos({1, 0, 0}), 3);
    EXPECT_EQ(p->GetChannelKindOfPos({-1, 0, 0}), 0);
}

TEST(Accessors, PulseFunctionOnPlainLpUnitStoresOne) {
    ParamPtr p = Make(MakeInfo(4, {{4, 3}}, 0, 0, 16));
    p->SetPulseFunction(2, 24);
    EXPECT_EQ(p->GetPulseFunction(2), 24);
    // An LP unit of sub-kind 1 is reached by the other-unit rule and keeps 1.
    p->GetRecord()->units[0].lpKind = 1;
    p->SetPulseFunction(2, 5);
    // The channel held 24 until now, so reading 1 shows that the setter wrote and did not just
    // refuse the 5.
    EXPECT_EQ(p->GetRecord()->units[0].channels[2].pulseFunction, 1);
}

TEST(Accessors, SettersByUnitAndChannelMatchTheFlatOnes) {
    ParamPtr p = Make(MakeInfo(4, {{2}, {4, 3}}, 10, 0, 16));
    p->SetInputTypeAt(0, 3, 9);
    EXPECT_EQ(p->GetInputTypeAt(0, 3), 9);
    EXPECT_EQ(p->GetInputTypeAt(0, 3), p->GetRecord()->units[0].channels[3].inputType);
    p->SetInputTypeAt(0, 99, 9);  // no such channel: nothing changes
    p->SetInputTypeAt(7, 0, 9);
    // The only pulse unit is unit 1, so its channel 4 is also flat pulse number 4, read back on
    // the next line.
    p->SetPulseFunctionAt(1, 4, 24);
    EXPECT_EQ(p->GetPulseFunction(4), 24);
    p->GetRecord()->units[1].lpKind = 1;
    p->SetPulseFunctionAt(1, 4, 5);
    EXPECT_EQ(p->GetRecord()->units[1].channels[4].pulseFunction, 1);
    // The unit has 16 channels. Nothing is asserted here; the call only has to return without
    // touching memory past them.
    p->SetPulseFunctionAt(1, 99, 5);
}

// Unit 1 of the two-unit models carries the logic and the pulse inputs
// (sub-kind 1): flat logic and pulse numbers reach its channels.
TEST(Mapping, TwoUnitModelsReachLogicAndPulseChannels) {
    // What differs between the models. The other expectations in the loop hold for all five.
    struct Model {
        int32_t id;
        int32_t countLimit;
        // The text is stored on the channel in every model, but where this is false the getter
        // still returns an empty one.
        bool perChannelAnnotations;
        // Result for a count of 5 under pulse function 24: unchanged, or 5 * 60 = 300 on model 3.
        int32_t revolutionOf5;
    };
    const Model models[] = {
        {1, 500000000, false, 5},
        {2, 500000000, false, 5},
        {3, 500000000, false, 300},
        {7, 20000000, true, 5},
        {8, 20000000, true, 5},
    };
    // Unit 1 has four inputs, so 0 to 3 map straight to its channels. 4 is the first number past
    // the end, and 16 and 19 must not wrap round onto channels 0 and 3.
    struct Number {
        int flat;
        stChannelPos pos;
    };
    const Number numbers[] = {
        {0, {1, 0, 0}},
        {3, {1, 3, 0}},
        {4, {-1, -1, 0}},
        {16, {-1, -1, 0}},
        {19, {-1, -1, 0}},
        {-1, {-1, -1, 0}},
    };
    for (const Model& m : models) {
        SCOPED_TRACE(m.id);
        ParamPtr p = Make(MakeInfo(m.id, {{2}, {4}}, 8, 4, 4));
        std::vector<stChannelSetting>& lp = p->GetRecord()->units[1].channels;
        // Stops the test here if the size is wrong, since the lines below index lp up to 3.
        ASSERT_EQ(lp.size(), 4u);
        for (const Number& n : numbers) {
            EXPECT_EQ(p->ToPulseUnitChannel(n.flat), n.pos) << n.flat;
            EXPECT_EQ(p->ToLogicUnitChannel(n.flat), n.pos) << n.flat;
            // Kind first, then number. Kind 2 must agree with the two direct look-ups.
            EXPECT_EQ(p->ToUnitChannelByKind(2, n.flat), n.pos) << n.flat;
        }
        p->SetPulseFunction(2, 24);
        // The setter turns 24 into 1 on these units, so the revolution check below has to put 24
        // into the record itself.
        EXPECT_EQ(lp[2].pulseFunction, 1);
        p->SetPulseColor(1, stRgb{1, 2, 3});
        EXPECT_EQ(lp[1].pulseColor, (stRgb{1, 2, 3}));
        EXPECT_EQ(p->GetPulseColor(1), (stRgb{1, 2, 3}));
        p->SetLogicColor(3, stRgb{4, 5, 6});
        EXPECT_EQ(lp[3].logicColor, (stRgb{4, 5, 6}));
        p->SetPulseAnnotation(0, L"P1");
        p->SetLogicAnnotation(1, L"L2");
        EXPECT_EQ(lp[0].pulseAnnotation, L"P1");
        EXPECT_EQ(lp[1].logicAnnotation, L"L2");
        EXPECT_EQ(p->GetPulseAnnotation(0), m.perChannelAnnotations ? L"P1" : L"");
        EXPECT_EQ(p->GetLogicAnnotation(1), m.perChannelAnnotations ? L"L2" : L"");
        p->SetPulseRpmc(3, 120);
        p->SetLogicAlarm(2, stAlarmCondition{2, 1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(lp[3].revolutionCount, 120);
        EXPECT_EQ(lp[2].logicAlarm.mode, 2);
        EXPECT_EQ(p->GetValueLimit(p->ToPulseUnitChannel(0), 1), m.countLimit);
        // Revolution scaling of a count reads the channel's pulse function.
        lp[0].pulseFunction = 24;
        stValue v(p.get());
        EXPECT_EQ(v.RevolutionScale(0, 5), m.revolutionOf5);
        // A number that names no channel changes none.
        p->SetPulseAnnotation(4, L"X");
        p->SetLogicColor(16, stRgb{9, 9, 9});
        // All four channels are searched, because a wrong mapping could have put the text or
        // colour on any of them.
        for (const stChannelSetting& c : lp) {
            EXPECT_NE(c.pulseAnnotation, L"X");
            EXPECT_NE(c.logicColor, (stRgb{9, 9, 9}));
        }
    }
}

TEST(Accessors, TemperatureRangeFollowsSecondVersion) {
    ParamPtr p = Make(MakeInfo(4, {{2}}, 10));
    p->GetRecord()->units[0].channels[0].tempRange = 146;
    p->GetRecord()->versionSub = L"2.20";
    // With this version the code is translated both ways: a stored 146 reads as 148, and setting
    // 148 stores 146. Under 0.00 and 2.30 the stored code is read as it is.
    EXPECT_EQ(p->GetTempRange(0), 148);
    p->SetTempRange(1, 148);
    EXPECT_EQ(p->GetRecord()->units[0].channels[1].tempRange, 146);
    p->GetRecord()->versionSub = L"0.00";
    EXPECT_EQ(p->GetTempRange(0), 146);
    p->GetRecord()->versionSub = L"2.30";
    EXPECT_EQ(p->GetTempRange(0), 146);
}

TEST(Versions, DecimalPointRemovedAndCommaSetting) {
    ParamPtr p = Make(MakeInfo(4, {{2}}, 10));
    p->GetRecord()->versionMain = L"1.71";
    EXPECT_EQ(p->GetMainVersionNumber(), 171);
    kx::ThreadDecimalMark comma(kx::kDecimalMarkComma);
    // The mark is now the comma, so it is the comma that has to vanish before the digits are read:
    // 1,23 gives 123.
    p->GetRecord()->versionMain = L"1,23";
    EXPECT_EQ(p->GetMainVersionNumber(), 123);
}

TEST(Ranges, StepWithinListsOnly) {
    ParamPtr p = Make(MakeInfo(4, {{2}, {7}, {8}}, 30));
    stChannelSetting& m = p->GetRecord()->units[0].channels[0];
    m.inputType = 3;
    int32_t code = 16;
    // The step moves along the list of codes valid for the channel, not along the numbers, so the
    // code after 16 is 22. The result is 1 when the code was changed and 0 when it was left alone.
    EXPECT_EQ(p->StepRange(0, 0, 1, code), 1);
    EXPECT_EQ(code, 22);
    EXPECT_EQ(p->StepRange(0, 0, 1, code), 0);  // last member
    EXPECT_EQ(code, 22);
    code = 6;
    EXPECT_EQ(p->StepRange(0, 0, -1, code), 0);  // first member
    code = 99;
    EXPECT_EQ(p->StepRange(0, 0, 1, code), 0);  // not a member
    // CHA: list by sensitivity; DCB: list by bridge kind and strain unit.
    stChannelSetting& cha = p->GetRecord()->units[1].channels[0];
    cha.inputType = 18;
    // Fixed point with four decimals. The sensitivity selects the list, so it must be set before
    // the step.
    cha.sensitivity = 10000;  // 1.0
    code = 83;
    // A step may pass over members: two places on from 83 is 85.
    EXPECT_EQ(p->StepRange(1, 0, 2, code), 1);
    EXPECT_EQ(code, 85);
    stChannelSetting& dcb = p->GetRecord()->units[2].channels[0];
    dcb.inputType = 16;
    dcb.sensor.bridgeVoltage = 1;
    code = 43;
    EXPECT_EQ(p->StepRange(2, 0, 1, code), 1);
    EXPECT_EQ(code, 44);
    // A model without rows.
    ParamPtr none = Make(MakeInfo(12, {{2}}, 10));
    none->GetRecord()->units[0].channels[0].inputType = 3;
    code = 8;
    EXPECT_EQ(none->StepRange(0, 0, 1, code), 0);
    // Asking for form 1 turns 55 into 45 and form 2 turns it back; a code outside the pairs, such
    // as 11, is returned as it came.
    EXPECT_EQ(ConvertDcbRangeCode(55, 1), 45);
    EXPECT_EQ(ConvertDcbRangeCode(45, 2), 55);
    EXPECT_EQ(ConvertDcbRangeCode(11, 2), 11);
    EXPECT_EQ(GetRangeLabelByValue(600, 19).front(), 78);
}

TEST(Sampling, EffectiveIndexAndTimeDivision) {
    ParamPtr p = Make(MakeInfo(4, {{2}}, 10));
    stDeviceSetting& r = *p->GetRecord();
    EXPECT_EQ(p->GetSamplingIndex(), 23);
    // With dual sampling at 2 the second index replaces the main one, so the effective index drops
    // from 23 to 5.
    r.dualSampling = 2;
    r.dualSamplingIndex = 5;
    EXPECT_EQ(p->GetSamplingIndex(), 5);
    EXPECT_EQ(p->GetFastSamplingIndex(), 12);
    // The effective 5 lies below the fast index 12 and is raised to it. With fast display on, the
    // 5 comes through.
    EXPECT_EQ(p->GetClampedSamplingIndex(), 12);
    r.fastDisplay = 1;
    EXPECT_EQ(p->GetClampedSamplingIndex(), 5);
    r.externalSampling = 2;
    p->UpdateTimeDivBFromSampling(0);
    EXPECT_EQ(r.timeDivB, 13);
    // Index 40 gives the same A division as index 23 below, while B still follows its index: 0
    // gives 13 and 24 gives 26.
    p->UpdateTimeDivAFromSampling(40);
    EXPECT_EQ(r.timeDivA, 22);
    p->UpdateTimeDivAFromSampling(23);
    EXPECT_EQ(r.timeDivA, 22);
    p->UpdateTimeDivBFromSampling(24);
    EXPECT_EQ(r.timeDivB, 26);
}

TEST(Sampling, MinimumRecordIndexWithLogicUnit) {
    ParamPtr p = Make(MakeInfo(4, {{2}, {4, 2}}, 10, 16));
    stDeviceSetting& r = *p->GetRecord();
    r.pcAutoRecord = 2;
    r.dataFormat = 1;
    r.ringMode = 2;
    EXPECT_EQ(p->GetMinRecordSamplingIndex(), 18);
    // Only the drive changes between the two checks, and that alone lowers the smallest index from
    // 18 to 1.
    r.captureDrive = 2;
    EXPECT_EQ(p->GetMinRecordSamplingIndex(), 1);
}

TEST(Scaling, RevolutionArithmetic) {
    // Results are cut to 500000000. The next value is larger still but comes back whole, so it is
    // let through before the cut.
    EXPECT_EQ(CSettingParam::ScaleByRevolution(600000000, -1, -1), 500000000);
    EXPECT_EQ(CSettingParam::ScaleByRevolution(2147483646, 0, 0), 2147483646);
    EXPECT_EQ(CSettingParam::ScaleByRevolution(-5, 3, 2), -3);
    // The largest 64-bit input must also end at the limit, so the arithmetic may not wrap round on
    // the way.
    EXPECT_EQ(CSettingParam::ScaleByRevolution(INT64_MAX, 1, 3), 500000000);
}

TEST(Scaling, AnalogLineForwardAndBack) {
    ParamPtr p = Make(MakeInfo(4, {{2}}, 10));
    stScaleSpan s;
    s.inputHigh = 10000;
    s.inputLow = -10000;
    s.scaleHigh = 20000;
    s.scaleLow = -20000;
    p->SetScaling(0, s);
    p->SetScalingFunctionFlat(0, 2);
    // The line doubles: 3000 * 20000 / 10000 = 6000.
    EXPECT_EQ(p->ApplyScaling(1, 0, 3000), 6000);
    // 60000 is outside the input span and gives a reserved value here, while ApplyScalingByKind
    // below follows the line on to 120000.
    EXPECT_EQ(p->ApplyScaling(1, 0, 60000), 2147483644);
    EXPECT_EQ(p->ApplyScaling(1, 0, 32766), 32766);  // invalid mark passes
    EXPECT_EQ(p->ApplyScalingByKind(1, 0, 60000), 120000);
    EXPECT_EQ(p->ToScaleValue(1, 0, 0, 6001), 3001);  // 3000.5 rounds away from zero
    EXPECT_EQ(p->ToScaleValue(1, 0, 0, 7), 3);        // below 10: truncated
    // Channel 1 never had its scaling function set to 2, so its value is returned unscaled.
    EXPECT_EQ(p->ApplyScaling(1, 1, 3000), 3000);     // scaling off
}

// Undoing a strain sensor's scaling leaves every reserved raw form as it is.
TEST(Scaling, StrainSensorInverseKeepsReservedValues) {
    ParamPtr p = Make(MakeInfo(4, {{kx::kUnitDcb}}, 10));
    stChannelSetting& c = p->GetRecord()->units[0].channels[0];
    c.inputType = kx::kInpStrainS;
    c.tedsFlag = 0;
    c.sensor.rated.value = 1000;
    c.sensor.rated.coefficient = 40000;                             // sensor gain 2
    // Guards the loop below: on a channel without scaling every value would come back unchanged
    // and the loop would prove nothing.
    EXPECT_EQ(p->ToScaleValue(kx::kKindAnalog, 0, 0, 5000), 2500);  // the sensor path is taken
    // Both the wide and the 16-bit forms are listed. Dividing one by the gain of 2 would turn a
    // mark into an ordinary reading.
    for (int32_t v : {kx::kRawOver,
                      kx::kRawBurnout,
                      kx::kRawNoValue,
                      kx::kRawOver2,
                      kx::kRawUnder,
                      kx::kRawOver16,
                      kx::kRawBurnout16,
                      kx::kRawNoValue16,
                      kx::kRawOver2_16,
                      kx::kRawUnder16})
        EXPECT_EQ(p->ToScaleValue(kx::kKindAnalog, 0, 0, v), v) << v;
}

TEST(Scaling, ZeroPulseRatioFromLoggerIsHarmless) {
    ParamPtr p = Make(MakeInfo(4, {{4, 3}}, 0, 0, 16));
    stScaleSpan s;
    // The pulse ratio is scaleHigh / inputHigh, so scaling divides by this zero. Values and span
    // must then pass unchanged.
    s.inputHigh = 0;  // a reply of zero
    s.scaleHigh = 5000;
    p->SetPulseScaling(0, s);
    p->SetPulseScalingFunction(0, 2);
    p->SetPulseSpan(0, 4000, 100);
    EXPECT_EQ(p->GetPulseSpanAt(0, 0), (LimitPair{4000, 100}));
    EXPECT_EQ(p->ApplyScaling(2, 0, 1234), 1234);
    EXPECT_EQ(p->ToScaleValue(2, 0, 0, 1234), 1234);
    s.inputHigh = 5000;
    // Now the inverse would divide by zero, and again the value must pass.
    s.scaleHigh = 0;
    p->SetPulseScaling(0, s);
    EXPECT_EQ(p->ToScaleValue(2, 0, 0, 1234), 1234);
    s.inputHigh = 1000;
    s.scaleHigh = 2000;
    p->SetPulseScaling(0, s);
    // The ratio is now 2, and the span set as 4000 and 100 reads as 2000 and 50, so it is
    // converted on reading with the current ratio.
    EXPECT_EQ(p->GetPulseSpanAt(0, 0), (LimitPair{2000, 50}));
    // Doubling gives 600000000, which is cut to the limit for counts.
    EXPECT_EQ(p->ApplyScaling(2, 0, 300000000), 500000000);
    // 617.5 is truncated, unlike the analog inverse above, which rounds 3000.5 up.
    EXPECT_EQ(p->ToScaleValue(2, 0, 0, 1235), 617);
}

TEST(Counts, UnitsChannelsAndActiveChannels) {
    ParamPtr p = Make(MakeInfo(4, {{2}, {4, 2}, {5}, {13}, {4, 3}}, 20, 16, 16));
    // Types 2 and 13 count as analog; the type 5 unit counts neither here nor among the logic and
    // pulse units.
    EXPECT_EQ(p->CountAnalogUnits(), 2);
    EXPECT_EQ(p->CountLogicPulseUnits(), 2);
    EXPECT_EQ(p->CountAnalogChannels(), 20);
    EXPECT_EQ(p->CountLogicChannels(5), 16);
    EXPECT_EQ(p->CountPulseChannels(4), 0);
    EXPECT_EQ(p->FindFirstNonOutputUnit(), 0);
    EXPECT_EQ(p->HasEnvironmentUnits(), 1);
    // Channels are built with input type 1, which does not count as active.
    EXPECT_EQ(p->CountActiveAnalogChannels(), 0);
    // Number 13 is on the type 13 unit, because analog numbers skip the units between. It is set
    // before number 2, so the first active channel below is found by number, not by order of
    // setting.
    p->SetInputType(13, 9);
    p->SetInputType(2, 3);
    EXPECT_EQ(p->CountActiveAnalogChannels(), 2);
    EXPECT_EQ(p->FindFirstActiveChannel(), 2);
    EXPECT_EQ(p->CountTempChannels(), 1);
    // On a logic unit all 16 channels count as active without any being set.
    EXPECT_EQ(p->CountActiveChannelsOfUnit(1), 16);
    EXPECT_EQ(p->GetFastestUnitSamplingIndex(), 1);
}

}  // namespace
