// The Bortz line's own operations against the simulated logger: module settings, fixed ranges and
// temperature rules, scaling of old firmware, logic/pulse terminals and the write groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "commands/tests/CommandRig.h"
#include "core/hub/DataEx.h"
#include "core/hub/tests/HubFakes.h"
#include "platform/Text.h"
#include "tests/loggersim/LoggerScript.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx::test;

namespace {

// Unit 0 a thermo-hygro module, unit 1 an AC power module (flat channels 10-19), unit 2 logic/pulse.
struct BortzRig : CommandRig {
    explicit BortzRig(std::vector<UnitLayout> units = {{kx::kUnitTh}, {kx::kUnitAc}, {kx::kUnitLp, 2}})
        : CommandRig(SimModel::Kelmar, kx::kModelBortz, 171, std::move(units)) {}
    // The cast needs the rig's command to be a CSlaveCommandBortz; the first test below asserts
    // that before it calls this.
    CSlaveCommandBortz& Bortz() { return *dynamic_cast<CSlaveCommandBortz*>(command.get()); }
    int32_t Range(const char* token) {
        return FindTableRowByToken(std::wstring_view(kx::AsciiToWide(token)), RangeTable).code;
    }
};

// The sets among the lines sent (queries left out).
std::vector<std::string> Sets(const std::vector<std::string>& sent) {
    std::vector<std::string> out;
    for (const std::string& line : sent) {
        // A question mark anywhere marks a line as a query, so the texts that tests write and look
        // for here must not hold one.
        if (line.find('?') == std::string::npos) out.push_back(line);
    }
    return out;
}

}  // namespace

TEST(BortzModules, AmbientTemperatureTravelsInTenthsToChannelThreeOfItsModule) {
    BortzRig rig;
    ASSERT_NE(dynamic_cast<CSlaveCommandBortz*>(rig.command.get()), nullptr);
    CWlThTemp param;
    param.CopyValues(absParam(235, -200, 850));
    // Value 235 is in tenths and goes out as 23.5, and mode 2 goes out as LO. Channel index 3 of
    // unit 0 is CH4 on the wire, because the logger counts from one.
    ASSERT_EQ(rig.Bortz().PutAmbientTemp(0, 2, param), 1);
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{":AMP:CH4:ATEMP LO,23.5"});
    EXPECT_EQ(rig.Record().units[0].atemp, 2);
    EXPECT_EQ(rig.Record().units[0].atempParam.GetValue(), 235);

    rig.Logger().SetValue(":AMP:CH4:ATEMP", "HI,12.5");
    int mode = 0;
    CWlThTemp read;
    ASSERT_EQ(rig.Bortz().GetAmbientTemp(0, mode, read, 1), 1);
    EXPECT_EQ(mode, 1);
    EXPECT_EQ(read.GetValue(), 125);
    // The reply holds only a mode and a value, so the low limit of -200 cannot come from it and
    // has to survive the read.
    EXPECT_EQ(read.LowField(), -200);
    // The slot of the base answers the same value.
    int tenths = 0;
    EXPECT_EQ(rig.command->GetAmpAtemp(0, tenths, 0), 1);
    EXPECT_EQ(tenths, 125);
}

TEST(BortzModules, AValueTheSettingsCannotKeepIsReportedNotCachedSilently) {
    BortzRig rig;
    rig.Record().tempUnit = 2;  // Fahrenheit: -40 .. 1850 tenths
    CWlThTemp param;
    param.CopyValues(absParam(1500, -200, 850));
    // 1500 is above the 850 that the parameter brings and is still kept: the limits that count are
    // those of the temperature unit in the record.
    EXPECT_EQ(rig.Bortz().PutAmbientTemp(0, 1, param), 1);
    EXPECT_EQ(rig.Record().units[0].atempParam.GetValue(), 1500);
    param.CopyValues(absParam(-50, -200, 850));
    // -50 is within the parameter's own -200 but below the Fahrenheit limit of -40, so the result
    // is kPutNotCached and the cache stays at 1500.
    EXPECT_EQ(rig.Bortz().PutAmbientTemp(0, 1, param), kx::kPutNotCached);
    EXPECT_EQ(rig.Record().units[0].atempParam.GetValue(), 1500);

    // 300 V is outside what the AC channel keeps: the logger has it, the cache does not, and it says so.
    rig.ClearSent();
    EXPECT_EQ(rig.Bortz().PutAcVoltage(12, 300), kx::kPutNotCached);
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{":AMP:CH13:VOLT 300"});
    // The cache still holds the 100 from before the put, although the line with 300 went out.
    EXPECT_EQ(rig.Settings().GetAmpVolt(12), 100);
    const auto log = rig.table.Log();
    ASSERT_FALSE(log.empty());
    // The last log entry has to name the operation, so that a difference between logger and cache
    // can be traced to its put.
    EXPECT_NE(log.back().find(L"PutAcVoltage"), std::wstring::npos);
    EXPECT_EQ(rig.Bortz().PutAcVoltage(12, 200), 1);
    EXPECT_EQ(rig.Settings().GetAmpVolt(12), 200);
    EXPECT_EQ(rig.Bortz().PutPowerFactor(12, 95), 1);
    EXPECT_EQ(rig.Logger().Value(":AMP:CH13:POWF"), "95");
}

TEST(BortzModules, UnitWideSettingsAreAddressedToTheirModuleChannel) {
    BortzRig rig(std::vector<UnitLayout>{{kx::kUnitThCo2}, {kx::kUnitAc}, {kx::kUnitAt}});
    // The wiring lives in channel 0 of the AC module whatever channel is named.
    rig.Logger().SetValue(":AMP:CH11:CLAMPM", "AC3_3");
    int wiring = 0;
    // Flat channel 17 is channel 7 of unit 1, yet the query goes to CH11, which is flat channel 10
    // and so channel 0 of that unit.
    ASSERT_EQ(rig.Bortz().GetClampMeter(17, wiring, 1), 1);
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{":AMP:CH11:CLAMPM?"});
    EXPECT_EQ(wiring, FindTableRowByToken(std::wstring_view(L"AC3_3"), AcWiringTable).code);
    EXPECT_EQ(rig.Record().units[1].channels[0].outputValue, wiring);

    rig.ClearSent();
    EXPECT_EQ(rig.Bortz().PutCo2Calibration(0, 2), 1);  // the CO2 channel of a TH_CO2 module is 4
    // These two puts take a unit index, not a flat channel. With ten channels to a unit, unit 2
    // starts at flat channel 20, which is CH21.
    EXPECT_EQ(rig.Bortz().PutSubs(2, 2), 1);
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{":AMP:CH5:CO2CAL ON", ":AMP:CH21:SUBS AVE"}));
    EXPECT_EQ(rig.Record().units[0].co2Calibration, 2);
    EXPECT_EQ(rig.Record().units[2].detectionKind, 2);

    // A refused command changes nothing and answers the cached value.
    rig.table.unsupported = {47, 48};
    // Channel 15 belongs to the AC unit too, so a put that stored before sending would show in the
    // wiring kept at channel 0.
    EXPECT_EQ(rig.Bortz().PutClampMeter(15, 1), 0);
    EXPECT_EQ(rig.Record().units[1].channels[0].outputValue, wiring);
    // Starting from 0 shows that the 2 expected below was filled in from the cache although the
    // call itself returns 0.
    int code = 0;
    EXPECT_EQ(rig.Bortz().GetSubs(2, code, 1), 0);
    EXPECT_EQ(code, 2);
}

TEST(BortzModules, WirelessModulesAreAddressedByTheirPosition) {
    BortzRig rig;
    rig.Record().units[0].family = kx::kFamilyWl1 + 1;  // WL2
    // The family after kFamilyWl1 gives the prefix WL2, and the number behind the dash counts
    // within the module. The same channel of a unit without a wireless family would be addressed
    // as CH4.
    rig.Script().SetReply(":AMP:WL2-4:ATEMP?", ":AMP:WL2-4:ATEMP LO,-3.5");
    int mode = 0;
    CWlThTemp param;
    ASSERT_EQ(rig.Bortz().GetAmbientTemp(0, mode, param, 1), 1);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(param.GetValue(), -35);
}

TEST(BortzModules, TheJsonLoggersKeepTheEmptyOperations) {
    CommandRig rig(SimModel::Cimra, kx::kModelCimra, 100, {{kx::kUnitTh}, {kx::kUnitLp, 2}});
    rig.ClearSent();
    int out = 7;
    // On the Bortz line a voltage of 300 is sent and reported as not cached; here the call just
    // succeeds and no line goes out.
    EXPECT_EQ(rig.command->PutAmpVoltage(0, 300), 1);
    EXPECT_EQ(rig.command->GetAmpClampMeter(0, out, 1), 1);
    EXPECT_EQ(rig.command->RefreshAmpAtemp(0), 1);
    EXPECT_TRUE(rig.Sent().empty());
}

// ---- amplifier, ranges, scaling

TEST(BortzAmp, FixedRangesNeedNoCommandAndIlluminanceFollowsTheChannelTwoBefore) {
    BortzRig rig;
    struct Case {
        int32_t inputType;
        const char* range;
    };
    // For these input types the range follows from the type alone. It is still stored in the
    // settings, so later cached reads agree with what the call returned.
    for (const Case& c : {Case{10, "100%"}, Case{32, "30MW"}, Case{33, "30MW"}, Case{36, "5000PPM"}}) {
        rig.ClearSent();
        int out = 0;
        ASSERT_EQ(rig.command->GetAmpRange(1, out, c.inputType, 1), 1) << c.inputType;
        EXPECT_EQ(out, rig.Range(c.range)) << c.inputType;
        EXPECT_EQ(rig.Settings().GetRange(1), rig.Range(c.range));
        EXPECT_TRUE(rig.Sent().empty()) << c.inputType;
    }
    rig.Logger().SetValue(":AMP:CH4:RANG", "1V");
    rig.ClearSent();
    int out = 0;
    // Flat channel 5 takes its range from flat channel 3, which is CH4 on the wire, but the result
    // is stored under channel 5.
    ASSERT_EQ(rig.command->GetAmpRange(5, out, 35, 1), 1);
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{":AMP:CH4:RANG?"});
    EXPECT_EQ(rig.Settings().GetRange(5), rig.Range("1V"));
    // A power channel keeps its cached range when the logger does not answer.
    rig.Settings().SetRange(7, rig.Range("10V"));
    // One refusal has two outcomes: input type 38 falls back to the cached range and succeeds,
    // while input type 35 fails.
    rig.table.unsupported = {15};
    EXPECT_EQ(rig.command->GetAmpRange(7, out, 38, 1), 1);
    EXPECT_EQ(out, rig.Range("10V"));
    EXPECT_EQ(rig.command->GetAmpRange(5, out, 35, 1), 0);
}

TEST(BortzAmp, TemperatureRangeRulesOfTheModules) {
    BortzRig rig(std::vector<UnitLayout>{{kx::kUnitTh}, {kx::kUnitTsr}});
    rig.Settings().SetInputType(2, 27);  // DEW on the thermo-hygro module
    // The module's rule overrides the answer: the logger says 2000C and the range for DEW on this
    // module is still 100.
    rig.Logger().SetValue(":AMP:CH3:TEMPR", "2000C");
    int out = 0;
    ASSERT_EQ(rig.command->GetAmpTempRange(2, out, 1), 1);
    EXPECT_EQ(out, rig.Range("100"));
    // A TSR module answering HI keeps 200.
    rig.Settings().SetInputType(11, 9);
    // Flat channel 11 is channel 1 of the second unit, hence CH12.
    rig.Logger().SetValue(":AMP:CH12:TEMPR", "HI");
    ASSERT_EQ(rig.command->GetAmpTempRange(11, out, 1), 1);
    EXPECT_EQ(out, rig.Range("200"));
}

TEST(BortzAmp, RangeAndTemperatureInputPutsSucceedOnlyWithTheirReadBack) {
    BortzRig rig;
    rig.Settings().SetInputType(0, 9);
    const int32_t k = rig.Range("K");
    // With input type 9 a range put carries a temperature input instead: the line is TEMPI, and K
    // is stored as the temperature input.
    ASSERT_EQ(rig.command->PutAmpRange(0, k), 1);
    EXPECT_EQ(rig.Sent().front().rfind(":AMP:CH1:TEMPI ", 0), 0u);
    EXPECT_EQ(rig.Settings().GetTempInput(0), k);
    rig.Script().SetReply(":AMP:CH2:RANG?", ":AMP:CH2:RANG 1V");
    // Three different ranges tell the cases apart: 20V is asked for, 1V is read back and 10V is
    // cached. Only 10V remaining proves that neither the request nor the answer was stored.
    rig.Settings().SetRange(1, rig.Range("10V"));
    EXPECT_EQ(rig.command->PutAmpRange(1, rig.Range("20V")), 0);
    EXPECT_EQ(rig.Settings().GetRange(1), rig.Range("10V"));
}

TEST(BortzAmp, OldFirmwareCountsTheScalingOfA500RangeInThreeDecimals) {
    BortzRig rig;
    // The rule needs both the old version and the 500 range. The logger's 12.5 is then counted in
    // three decimals as 12500 and its -1.0 as -1000.
    rig.Record().versionSub = L"2.20";
    rig.Settings().SetInputType(0, 9);
    rig.Settings().SetTempRange(0, rig.Range("500"));
    rig.Logger().SetValue(":SCAL:CH1:SET", "1,0,12.5,-1.0,\"C\"");
    stScaleSpan record;
    ASSERT_EQ(rig.command->GetScaling(0, record, 1), 1);
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{":SCAL:CH1:SET?"});
    EXPECT_EQ(record.decimals, 3);
    EXPECT_EQ(record.scaleHigh, 12500);
    EXPECT_EQ(record.scaleLow, -1000);
    // Newer firmware keeps the logger's decimals.
    rig.Record().versionSub = L"2.30";
    ASSERT_EQ(rig.command->GetScaling(0, record, 1), 1);
    // With version 2.30 the one decimal in the logger's text decides, so the same 12.5 becomes
    // 125.
    EXPECT_EQ(record.decimals, 1);
    EXPECT_EQ(record.scaleHigh, 125);
}

TEST(BortzAmp, AScalingPutMovesTheLevelsAndIsNotCachedWhenRefused) {
    BortzRig rig;
    stScaleSpan record = rig.Settings().GetScaling(0);
    record.scaleHigh = 20;
    record.decimals = 0;
    // The blank is dropped on the way out: the line carries kg.
    record.unitText = L"k g";
    ASSERT_EQ(rig.command->PutScaling(0, record), 1);
    const auto sent = rig.Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].rfind(":SCAL:CH1:SET ", 0), 0u);
    EXPECT_NE(sent[0].find("\"kg\""), std::string::npos);
    // The scaling line has index 0, so an index of at least 1 means the levels are sent after the
    // scaling they are expressed in.
    EXPECT_GE(IndexOf(sent, ":TRIG:COND1:CH1"), 1);
    EXPECT_GE(IndexOf(sent, ":ALARM:CH1"), 1);
    EXPECT_EQ(rig.Settings().GetScaling(0).scaleHigh, 20);
    rig.table.unsupported = {59};
    // 40 differs from the cached 20, so a value stored in spite of the refusal would show.
    record.scaleHigh = 40;
    EXPECT_EQ(rig.command->PutScaling(0, record), 0);
    EXPECT_EQ(rig.Settings().GetScaling(0).scaleHigh, 20);
}

TEST(BortzLogicPulse, CountsByFamilyAndTheModesOfTheTerminals) {
    BortzRig rig(std::vector<UnitLayout>{{kx::kUnitV}, {kx::kUnitLp, 2}, {kx::kUnitLp, 3}});
    rig.Record().units[2].family = kx::kFamilyWl1;
    // Different modes keep the two counts apart: the logic unit without a wireless family gives 4
    // channels and the wireless pulse unit gives 8.
    rig.Logger().SetValue(":LOGIPUL:AMP1", "LOGI");
    rig.Logger().SetValue(":LOGIPUL:AMP2", "PUL");
    int logic = 0, pulse = 0;
    ASSERT_EQ(rig.command->GetInfoLogicPulse(logic, pulse, 1), 1);
    EXPECT_EQ(logic, 4);
    EXPECT_EQ(pulse, 8);
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{":LOGIPUL:AMP1?", ":LOGIPUL:AMP2?"}));
    // A module that answers a type with a logic/pulse terminal becomes a logic/pulse unit.
    BortzRig wl(std::vector<UnitLayout>{{kx::kUnitV}, {kx::kUnitDummyLpAmp, 3}});
    wl.Record().units[1].family = kx::kFamilyWl1;
    wl.Script().SetReply(":AMP:WL1-1:TYP?", ":AMP:WL1-1:TYP VT");
    wl.Logger().SetValue(":LOGIPUL:AMP2", "PUL");
    wl.ClearSent();
    EXPECT_GT(wl.Bortz().RefreshModuleLogicPulse(1), 0);
    // A module's terminals are its own channels.
    EXPECT_GE(IndexOf(wl.Sent(), ":PUL:WL1-1?;WL1-2?;WL1-3?;WL1-4?;"), 0);
    EXPECT_EQ(wl.Record().units[1].type, kx::kUnitLp);
    EXPECT_EQ(wl.Record().units[1].lpKind, kx::kLpPulse);
    // The first refresh turned the unit into kUnitLp, so the earlier type is put back. TH is not a
    // type with such a terminal, so this refresh returns 0 and leaves the type alone.
    wl.Record().units[1].type = kx::kUnitDummyLpAmp;
    wl.Script().SetReply(":AMP:WL1-1:TYP?", ":AMP:WL1-1:TYP TH");
    EXPECT_EQ(wl.Bortz().RefreshModuleLogicPulse(1), 0);
    EXPECT_EQ(wl.Record().units[1].type, kx::kUnitDummyLpAmp);
}

// ---- write groups, ring/relay, transfers

TEST(BortzWrite, AmplifierGroupInItsOrder) {
    BortzRig rig(std::vector<UnitLayout>{{kx::kUnitTh}});
    rig.Record().versionSub = L"2.20";
    // The values to write come from this separate settings object, while the old firmware version
    // is set in the rig's own record, which stands for the connected logger.
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> saved(
        MakeSettings(kx::kModelBortz, {{kx::kUnitTh}}, 171), &CSettingParam::DeleteFactory);
    auto& channels = saved->GetRecord()->units[0].channels;
    for (auto& c : channels) c.inputType = 1;  // OFF: only the input is written
    channels[0].inputType = 9;
    channels[0].tempInput = rig.Range("K");
    channels[0].tempRange = rig.Range("500");
    channels[0].filter = 1;
    channels[0].scalingFunction = 1;
    saved->GetRecord()->tempUnit = 1;
    stCommandProgress progress{nullptr, nullptr, 0, 0, 1.0, 0.0, 0, 0};
    rig.command->PutAllAmpChannels(*saved, &progress);
    // Read-back queries are filtered out here, so TEMPI standing twice in the expected order means
    // two sets, not a set and its check.
    const auto sets = Sets(rig.Sent());
    std::vector<std::string> heads;
    for (const std::string& line : sets) heads.push_back(line.substr(0, line.find(' ')));
    const std::vector<std::string> first = {":OPT:TUNIT",
                                            ":AMP:CH1:INP",
                                            ":AMP:CH1:TEMPI",
                                            ":AMP:CH1:TEMPI",
                                            ":AMP:CH1:TEMPR",
                                            ":AMP:CH1:FILT",
                                            ":SCAL:CH1:FUNC",
                                            ":SCAL:CH1:SET"};
    // This has to stop the test when too few lines were sent, because begin() + 8 below would run
    // past the end of a shorter list.
    ASSERT_GE(heads.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(heads.begin(), heads.begin() + 8), first);
    // Old firmware knows the 500 range as the next code.
    EXPECT_EQ(sets[4], ":AMP:CH1:TEMPR " + std::string(FindTableRowById(148, RangeTable).Token()));
    EXPECT_GE(IndexOf(sets, ":SPAN:CH1:SET"), 8);
    EXPECT_GE(IndexOf(sets, ":ANN:CH1"), 8);
    // Channels that are off get their input only.
    EXPECT_EQ(IndexOf(sets, ":AMP:CH2:RANG"), -1);
    EXPECT_GE(IndexOf(sets, ":AMP:CH2:INP"), 0);
    // The steps count all ten channels of the unit, including the nine that are off and get only
    // their input.
    EXPECT_EQ(progress.stepCount, 10);
}

TEST(BortzWrite, ModulesAndLogicPulseGroups) {
    BortzRig rig(std::vector<UnitLayout>{{kx::kUnitTh}, {kx::kUnitAc}, {kx::kUnitLp, 2}});
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> saved(
        MakeSettings(kx::kModelBortz, {{kx::kUnitTh}, {kx::kUnitAc}, {kx::kUnitLp, 2}}, 171),
        &CSettingParam::DeleteFactory);
    stDeviceSetting& s = *saved->GetRecord();
    s.units[0].atemp = 2;
    s.units[0].atempParam.CopyValues(absParam(235, -200, 850));
    // The wiring is placed in channel 0 of the AC unit, the place where the clamp meter read keeps
    // it.
    s.units[1].channels[0].outputValue = FindTableRowByToken(std::wstring_view(L"AC1_3"), AcWiringTable).code;
    rig.command->PutAllModuleSettings(*saved, nullptr);
    const auto sets = Sets(rig.Sent());
    // A unit-wide setting is written once per channel of its unit.
    EXPECT_EQ(std::count(sets.begin(), sets.end(), ":AMP:CH4:ATEMP LO,23.5"), 10);
    EXPECT_EQ(std::count(sets.begin(), sets.end(), ":AMP:CH11:CLAMPM AC1_3"), 10);
    // The saved settings were not given a voltage or power factor here, so 100 and 80 are what a
    // new object holds. Both lines must directly follow the first wiring line, voltage before
    // power factor.
    EXPECT_EQ(IndexOf(sets, ":AMP:CH11:VOLT 100"), IndexOf(sets, ":AMP:CH11:CLAMPM") + 1);
    EXPECT_EQ(IndexOf(sets, ":AMP:CH11:POWF 80"), IndexOf(sets, ":AMP:CH11:CLAMPM") + 2);

    rig.ClearSent();
    s.units[2].lpKind = kx::kLpLogic;
    // The result is 0 when the logger takes the lines and 1 in the refused case below, so here 0
    // means success, unlike in the single puts.
    EXPECT_EQ(rig.command->PutAllLogicPulse(*saved, nullptr), 0);
    const auto lp = Sets(rig.Sent());
    ASSERT_GE(lp.size(), 5u);
    EXPECT_EQ(lp[0], ":LOGIPUL:AMP1 LOGI");
    EXPECT_EQ(lp[1].rfind(":LOGI:CH1:FILT ", 0), 0u);
    EXPECT_EQ(lp[4].rfind(":LOGI:CH4:FILT ", 0), 0u);
    // A refused mode skips the unit's channels.
    rig.ClearSent();
    rig.table.unsupported = {76};
    EXPECT_EQ(rig.command->PutAllLogicPulse(*saved, nullptr), 1);
    // The colon after LOGI matters: it keeps the mode line, which starts with :LOGIPUL:, from
    // matching.
    EXPECT_EQ(IndexOf(rig.Sent(), ":LOGI:"), -1);
}

TEST(BortzWrite, CompatibilityIgnoresTheTwoFormsOfALogicPulseUnit) {
    BortzRig rig(std::vector<UnitLayout>{{kx::kUnitV}, {kx::kUnitLp, 2}});
    std::unique_ptr<CSettingParam, void (*)(CSettingParam*)> saved(
        MakeSettings(kx::kModelBortz, {{kx::kUnitV}, {kx::kUnitLp, 2}}, 171), &CSettingParam::DeleteFactory);
    // The saved unit now has the placeholder type while the rig's unit has kUnitLp; the check must
    // treat the two as the same module.
    saved->GetRecord()->units[1].type = kx::kUnitDummyLpAmp;
    rig.Logger().SetValue(":AMP:CH1:TYP", "V");
    EXPECT_EQ(rig.command->CanWriteAllSettings(*saved, rig.Settings()), 1);
    // A real difference still counts: the saved unit 0 is now TH where the logger has V, so the
    // settings cannot be written.
    saved->GetRecord()->units[0].type = kx::kUnitTh;
    EXPECT_EQ(rig.command->CanWriteAllSettings(*saved, rig.Settings()), 0);
}

TEST(BortzWrite, RingCountTheLoggerChangedIsReportedAndShown) {
    BortzRig rig;
    rig.Record().ringRelayMode = 2;
    rig.Record().ringCount = 1000;
    rig.Script().SetReply(":DATA:RINGRELAY?", ":DATA:RINGRELAY RING,1024");
    EXPECT_EQ(rig.command->CheckRingCount(), 1024);
    // The count is sent first and then read back; the 1024 in the answer replaces the 1000 in the
    // record.
    EXPECT_EQ(rig.Sent().front(), ":DATA:RINGRELAY RING,1000");
    EXPECT_EQ(rig.Record().ringCount, 1024);

    // An existing hub is deleted before the fake platform is set, so that the hub opened next
    // works with the fake.
    kx::DeleteDataEx();
    auto platform = std::make_shared<FakePlatform>();
    kx::SetDataExPlatform(platform);
    ASSERT_NE(kx::OpenDataEx(), nullptr);
    // The check above stored 1024, which would agree with the scripted answer, so the count is set
    // back to give the warning a difference to report.
    rig.Record().ringCount = 1000;
    EXPECT_EQ(rig.command->WarnRingRelay(), 1);
    ASSERT_EQ(platform->m_shown.size(), 1u);
    EXPECT_NE(platform->m_shown[0].find(L"1024"), std::wstring::npos);
    // A count the logger kept shows nothing.
    rig.Script().Clear(":DATA:RINGRELAY?");
    EXPECT_EQ(rig.command->WarnRingRelay(), 1);
    // The list of shown messages is not emptied in between, so a size still at 1 means that the
    // second call added none.
    EXPECT_EQ(platform->m_shown.size(), 1u);
    // Hub and platform are shared by the whole test program, so both are released here and later
    // tests do not meet this fake.
    kx::DeleteDataEx();
    kx::SetDataExPlatform(nullptr);
}

TEST(BortzWrite, CapturedDataLengthLeavesOutTheTrailingWord) {
    BortzRig rig;
    // The trailing word is four bytes long: 1028 - 4 = 1024.
    EXPECT_EQ(rig.command->AdjustTransferBlockLength(1028), 1024);
}

TEST(BulkWrite, EmptyMarkTextsAreWrittenAsEmptyTexts) {
    BortzRig rig;
    for (int k = 0; k < 8; ++k) EXPECT_EQ(rig.command->PutMarkMessage(k, L""), 1) << k;
    // An empty text still needs its pair of quotes to be a valid argument. Mark index 0 is SET1 on
    // the wire.
    EXPECT_EQ(rig.Sent().front(), ":MARK:SET1:MESS \"\"");
    EXPECT_EQ(rig.Logger().Errors().size(), 0u);
}

TEST(BortzRead, UnitsAreReadByTypeAndFamily) {
    BortzRig rig(std::vector<UnitLayout>{{kx::kUnitV}, {kx::kUnitLp, 2}, {kx::kUnitTh}});
    rig.Record().units[2].family = kx::kFamilyWl1;
    rig.Logger().SetValue(":LOGIPUL:AMP1", "LOGI");
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    auto sent = rig.Sent();
    const int mode = IndexOf(sent, ":LOGIPUL:AMP1?");
    ASSERT_GE(mode, 0);
    // The mode has to be known before the channels are asked, since it decides between :LOGI: and
    // :PUL: queries; the first channel query follows it directly.
    EXPECT_EQ(IndexOf(sent, ":LOGI:CH1?"), mode + 1);
    EXPECT_GE(IndexOf(sent, ":AMP:CH1?;"), 0);
    // No wireless channels reported: the wireless module is not asked.
    EXPECT_EQ(IndexOf(sent, ":AMP:WL1-1?"), -1);
    EXPECT_EQ(rig.Record().logicChannelCount, 4);

    rig.ClearSent();
    // With wireless channels reported, the same read also asks the wireless module, under its own
    // WL1 addresses.
    rig.Record().wlChannelCount = 10;
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    sent = rig.Sent();
    EXPECT_GE(IndexOf(sent, ":AMP:WL1-1?;WL1-2?;"), 0);
}

TEST(BortzAmp, AModuleAnswersItsUnitQueryAsOneBlock) {
    BortzRig rig(std::vector<UnitLayout>{{kx::kUnitV}, {kx::kUnitTh}});
    rig.Record().units[1].family = kx::kFamilyWl1;
    std::string query = ":AMP:";
    // The scripted reply belongs to this exact line, so all ten channels have to be joined in one
    // query: WL1-1?;WL1-2?; and so on up to WL1-10?;.
    for (int c = 1; c <= 10; ++c) query += "WL1-" + std::to_string(c) + "?;";
    rig.Script().SetReply(query,
                          ":AMP:WL1-1:INP TEMP;TEMPI TCR;TYP TH;TEMPR 2000C;"
                          ":AMP:WL1-2:INP RH;RANG 10V;TYP TH");
    // The reply covers only two of the ten channels asked for, and the read still succeeds.
    ASSERT_EQ(rig.Bortz().GetAmpUnit(1), 1);
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{query});
    EXPECT_EQ(rig.Record().units[1].type, kx::kUnitTh);
    const stChannelSetting& first = rig.Record().units[1].channels[0];
    EXPECT_EQ(first.inputType, 9);
    EXPECT_EQ(first.tempInput, 0);  // TCR is no input of a thermo-hygro module
    // The block reader applies the same module rule as the single read: 2000C is stored as 100.
    EXPECT_EQ(first.tempRange, rig.Range("100"));
    // RH on this module has the fixed range 100%, so the 10V in the reply is not stored.
    EXPECT_EQ(rig.Record().units[1].channels[1].range, rig.Range("100%"));
}

TEST(BortzWrite, AConditionReadFromTheLoggerIsWrittenBackWhole) {
    BortzRig rig(std::vector<UnitLayout>{{kx::kUnitV}, {kx::kUnitV}, {kx::kUnitLp, 2}});
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    // The source hands out a copy, so the saved values stay as they were read while the puts
    // update the rig's own settings.
    rig.command->SetSavedSettingsSource([&rig](int) { return CSettingParam::FactoryCopy(&rig.Settings()); });
    rig.ClearSent();
    EXPECT_EQ(rig.command->PutAllSettings(nullptr), 1);
    const auto sent = rig.Sent();
    EXPECT_GE(IndexOf(sent, "*SAV"), 0);
    EXPECT_EQ(IndexOf(Sets(sent), ":MARK:"), -1);  // the line writes no marks
    // The logger's error list is empty after the full read and the full write, so it accepted the
    // form of the lines it was sent.
    EXPECT_EQ(rig.Logger().Errors(), std::vector<std::string>{});
}
