// Input-module operations against the simulated logger through the real dispatcher: gets read the
// logger into the cache, puts change the logger and the cache, failures change neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "commands/tests/CommandRig.h"
#include "core/values/NumberFormat.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx::test;

namespace {

// A fixed decimal mark for one test.
struct DecimalComma {
    DecimalComma() : saved(g_nDecimalMark.load()) { g_nDecimalMark = 2; }
    ~DecimalComma() { g_nDecimalMark = saved; }
    int saved;
};

}  // namespace

TEST(AmpOperations, GetReadsTheLoggerIntoTheCache) {
    CommandRig rig;
    rig.Logger().SetValue(":AMP:CH3:INP", "TEMP");
    int out = -1;
    ASSERT_EQ(rig.command->GetAmpInput(2, out, 1), 1);
    EXPECT_EQ(out, Code("TEMP", InputTypeTable));
    EXPECT_EQ(rig.Settings().GetInputType(2), out);
    // Without the read flag the answer comes from the cache alone.
    rig.ClearSent();
    rig.Logger().SetValue(":AMP:CH3:INP", "DC");
    ASSERT_EQ(rig.command->GetAmpInput(2, out, 0), 1);
    EXPECT_EQ(out, Code("TEMP", InputTypeTable));
    EXPECT_TRUE(rig.Sent().empty());
    for (int bad : {1201, -1}) {
        out = 5;
        EXPECT_EQ(rig.command->GetAmpInput(bad, out, 1), 0);
        EXPECT_EQ(out, 0);
    }
}

TEST(AmpOperations, ReadBackPutNeedsTheLoggerToAgree) {
    CommandRig rig;
    const int dc = Code("DC", InputTypeTable);
    ASSERT_EQ(rig.command->PutAmpInput(0, dc), 1);
    EXPECT_EQ(rig.Logger().Value(":AMP:CH1:INP"), "DC");
    EXPECT_EQ(rig.Settings().GetInputType(0), dc);
    // The logger keeps another value: not stored, not success.
    rig.Script().SetReply(":AMP:CH1:INP?", ":AMP:CH1:INP AC");
    EXPECT_EQ(rig.command->PutAmpInput(0, Code("RMS", InputTypeTable)), 0);
    EXPECT_EQ(rig.Settings().GetInputType(0), dc);
    // Bounds are checked before anything is sent.
    rig.ClearSent();
    EXPECT_EQ(rig.command->PutAmpRange(0, 155), 0);
    EXPECT_TRUE(rig.Sent().empty());
    rig.command->PutAmpRange(0, 154);
    EXPECT_EQ(rig.Sent().size(), 2u);  // the set and its read-back
}

TEST(AmpOperations, RangeFollowsTheInputType) {
    CommandRig rig;
    rig.Logger().SetValue(":AMP:CH1:INP", "DC");
    rig.Logger().SetValue(":AMP:CH1:RANG", "5V");
    int range = 0;
    ASSERT_EQ(rig.command->GetAmpRange(0, range, 0, 1), 1);
    EXPECT_EQ(range, Code("5V", RangeTable));
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{":AMP:CH1:INP?", ":AMP:CH1:RANG?"}));
    const int twoV = Code("2V", RangeTable);
    ASSERT_EQ(rig.command->PutAmpRange(0, twoV), 1);
    EXPECT_EQ(rig.Logger().Value(":AMP:CH1:RANG"), "2V");
    EXPECT_EQ(rig.Settings().GetRange(0), twoV);
}

TEST(AmpOperations, UnitReadInBlocksOfTwenty) {
    CommandRig rig(SimModel::Kelmar, kx::kModelKelmar, 160, {{2}, {2}, {4, 2}, {4, 3}});
    // One unit of 25 channels: two commands, 20 then 5.
    stUnitSetting& unit = rig.Record().units[0];
    unit.channelCount = 25;
    unit.channels.resize(25);
    rig.Logger().SetValue(":AMP:CH2:FILT", "ON");
    rig.ClearSent();
    ASSERT_EQ(rig.command->ReadAmpUnit(0), 1);
    const auto sent = rig.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].rfind(":AMP:CH1?;CH2?;", 0), 0u);
    EXPECT_NE(sent[0].find("CH20?;"), std::string::npos);
    EXPECT_EQ(sent[0].find("CH21?"), std::string::npos);
    EXPECT_EQ(sent[1], ":AMP:CH21?;CH22?;CH23?;CH24?;CH25?;");
    EXPECT_EQ(rig.Record().units[0].channels[1].filter, Code("ON", FilterTable));
}

TEST(AmpOperations, UnitReplyPartsStoreTheirFields) {
    CommandRig rig(SimModel::Kelmar, kx::kModelKelmar, 160, {{7}, {8}, {4, 2}, {4, 3}});
    CSlaveCommand& cmd = *rig.command;
    auto channel = [&](int ch) -> stChannelSetting& {
        const stChannelPos pos = rig.Settings().ToUnitChannel(ch);
        return rig.Record().units[pos.unit].channels[pos.channel];
    };
    struct Case {
        const wchar_t* part;
        int ch;
        std::function<bool(const stChannelSetting&)> check;
    };
    const Case cases[] = {
        {L"AMP:CH1:INP DC;",
         0,
         [](const stChannelSetting& c) { return c.inputType == Code("DC", InputTypeTable); }},
        {L"AMP:CH2:FILT ON;HPF ON;",
         1,
         [](const stChannelSetting& c) { return c.filter == Code("ON", FilterTable) && c.hpf == c.filter; }},
        // RANGEI and RANGI are range information, never the range.
        {L"AMP:CH3:RANG 5V;RANGI \"10V\";RANGEI 2V;",
         2,
         [](const stChannelSetting& c) { return c.range == Code("5V", RangeTable); }},
        // BTYPE sets the bridge type and never the unit type.
        {L"AMP:CH11:BTYPE  HALF ;",
         10,
         [](const stChannelSetting& c) { return c.sensor.bridgeType == Code("HALF", BridgeTypeTable); }},
        {L"AMP:CH11:ABAL ON;SHCAL ON;TEDS ON;",
         10,
         [](const stChannelSetting& c) {
             return c.sensor.autoBalance == 1 && c.sensor.shuntCal == 1 && c.tedsFlag == 1;
         }},
        {L"AMP:CH11:GAGER 350;",
         10,
         [](const stChannelSetting& c) { return c.sensor.gageResistance == 350.0; }},
        {L"AMP:CH11:BVOLT 2V;VOLT 230;",
         10,
         [](const stChannelSetting& c) {
             return c.sensor.bridgeVoltage == Code("2V", BridgeVoltageTable) && c.acVolt.GetValue() == 230;
         }},
        {L"AMP:CH1:APPCURR 4MA;",
         0,
         [](const stChannelSetting& c) { return c.appliedCurrent == Code("4MA", CurrentRangeTable); }},
        {L"AMP:CH11:APPCURR 4MA;",
         10,
         [](const stChannelSetting& c) { return c.sensor.sensorWord == Code("4MA", CurrentRangeTable); }},
        {L"AMP:CH1:SENSI 1.5;", 0, [](const stChannelSetting& c) { return c.sensitivity == 15000; }},
        {L"AMP:CH1:MICSENS 50.0 MV;MICLOSS 1.25;",
         0,
         [](const stChannelSetting& c) { return c.mic.micUnit == 2 && c.mic.micLoss == 125; }},
        {L"AMP:CH11:CAL 5,1.2500,\"kN\";",
         10,
         [](const stChannelSetting& c) {
             return c.sensor.calcInput.value == 5 && c.sensor.calcInput.coefficient == 12500 &&
                    c.sensor.calcInput.unitText == L"kN";
         }},
        {L"AMP:CH11:POLA REV;",
         10,
         [](const stChannelSetting& c) { return c.sensor.polarity == Code("REV", PolarityTable); }},
        // Unknown fields are passed over.
        {L"AMP:CH1:WHATEVER 1;FILT OFF;",
         0,
         [](const stChannelSetting& c) { return c.filter == Code("OFF", FilterTable); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cmd.ParseAmpChannelReply(c.part), 1) << std::string(c.part, c.part + wcslen(c.part));
        EXPECT_TRUE(c.check(channel(c.ch))) << std::string(c.part, c.part + wcslen(c.part));
    }
    // A part that names no channel ends the block.
    EXPECT_EQ(cmd.ParseAmpChannelReply(L"AMP:XY:INP DC"), 0);
    EXPECT_EQ(cmd.ParseAmpChannelReply(L""), 0);
    EXPECT_EQ(cmd.ParseAmpChannelReply(L"AMP:CH0:INP DC"), 0);
}

// The logger exchanges a span lower value first; the settings keep (upper, lower).
TEST(AmpOperations, SpanFallsBackToTheTextFormAndFailsWhenBothFail) {
    CommandRig rig;
    kx::LimitPair pair;
    rig.Logger().SetValue(":SPAN:CH1:VAL", "-500,700");
    ASSERT_EQ(rig.command->GetSpan(0, pair, 1), 1);
    EXPECT_EQ(pair, (kx::LimitPair{700, -500}));
    ASSERT_EQ(rig.command->PutSpan(0, 800, -200, 0), 1);
    EXPECT_EQ(rig.Logger().Value(":SPAN:CH1:VAL"), "-200,800");
    EXPECT_EQ(rig.Settings().GetSpan(0), (kx::LimitPair{800, -200}));
    // Neither command takes the span: not stored, not success.
    rig.Script().Set(":SPAN:CH1:VAL?", Rule::Silence());
    rig.Script().Set(":SPAN:CH1:SET?", Rule::Silence());
    EXPECT_EQ(rig.command->PutSpan(0, 10, -10, 0), 0);
    EXPECT_EQ(rig.Settings().GetSpan(0), (kx::LimitPair{800, -200}));
    EXPECT_EQ(rig.command->PutSpanValue(0, L"1", L"2"), 0);
    EXPECT_EQ(rig.Settings().GetSpan(0), (kx::LimitPair{800, -200}));
    EXPECT_EQ(rig.command->GetSpan(0, pair, 1), 0);
}

TEST(AmpOperations, QueuedSpanGoesToTheWindowsQueue) {
    CommandRig rig;
    ASSERT_EQ(rig.command->PutSpan(0, 100, -100, 1), 1);
    ASSERT_EQ(rig.table.queue.size(), 1u);
    EXPECT_EQ(rig.table.queue[0].id, 57);
    EXPECT_EQ(rig.table.queue[0].mode, 1);
    EXPECT_EQ(rig.table.queue[0].inp->str1, L"-100");
    EXPECT_EQ(rig.table.queue[0].out->str2, L"100");
    rig.table.unsupported = {57};
    ASSERT_EQ(rig.command->QueueSpan(0, 100, -100), 1);
    EXPECT_EQ(rig.table.queue[1].id, 56);
    rig.table.queueFull = true;
    EXPECT_EQ(rig.command->QueueSpan(0, 1, 2), 0);
}

TEST(AmpOperations, AnnotationAndColourAreCachedOnlyWhenSent) {
    CommandRig rig;
    ASSERT_EQ(rig.command->PutAnnotation(0, L"Pump inlet"), 1);
    EXPECT_EQ(rig.Logger().Value(":ANN:CH1"), "\"Pump inlet\"");
    EXPECT_EQ(rig.Settings().GetAnnotation(0), L"Pump inlet");
    // A text that cannot stand in a command line is refused and not cached.
    EXPECT_EQ(rig.command->PutAnnotation(0, L"a\";*RST"), 0);
    EXPECT_EQ(rig.Settings().GetAnnotation(0), L"Pump inlet");
    std::wstring text;
    rig.Logger().SetValue(":ANN:CH1", "\"Outlet\"");
    ASSERT_EQ(rig.command->GetAnnotation(0, text, 1), 1);
    EXPECT_EQ(text, L"Outlet");

    // Red 255, green 1, blue 255 is white.
    ASSERT_EQ(rig.command->PutChannelColor(0, 255 + 1 * 256 + 255 * 65536), 1);
    EXPECT_EQ(rig.Logger().Value(":FORM:CH1:COL"), "31,31,31");
    EXPECT_EQ(rig.Settings().GetChannelColor(0), (stRgb{255, 255, 255}));
    ASSERT_EQ(rig.command->PutChannelColor(0, 255 + 1 * 256), 1);
    EXPECT_EQ(rig.Logger().Value(":FORM:CH1:COL"), "31,0,0");
    EXPECT_EQ(rig.Settings().GetChannelColor(0), (stRgb{255, 1, 0}));
    rig.table.unsupported = {128};
    EXPECT_EQ(rig.command->PutChannelColor(0, 255 * 256), 0);
    EXPECT_EQ(rig.Settings().GetChannelColor(0), (stRgb{255, 1, 0}));
    rig.table.unsupported.clear();
    stRgb rgb;
    rig.Logger().SetValue(":FORM:CH2:COL", "1,2,3");
    ASSERT_EQ(rig.command->GetChannelColor(1, rgb, 1), 1);
    EXPECT_EQ(rgb, (stRgb{8, 16, 24}));
}

TEST(AmpOperations, UnitTypeGatesAndPointTexts) {
    DecimalComma comma;
    CommandRig rig(SimModel::Kelmar, kx::kModelKelmar, 160, {{7}, {8}, {4, 2}, {4, 3}});
    CSlaveCommand& cmd = *rig.command;
    // Charge channels only (unit 0), bridge channels only (unit 1); nothing sent for the others.
    rig.ClearSent();
    EXPECT_EQ(cmd.PutAmpBridgeType(0, 1), 0);
    EXPECT_EQ(cmd.PutAmpAppliedCurrent(10, 1), 0);
    EXPECT_TRUE(rig.Sent().empty());
    ASSERT_EQ(cmd.PutAmpSensitivity(0, 15000), 1);
    EXPECT_EQ(rig.Logger().Value(":AMP:CH1:SENSI"), "1.5000");
    stBridgeCalcInput calc;
    calc.value = 7;
    calc.coefficient = 12500;
    calc.unitText = L"kN";
    ASSERT_EQ(cmd.PutAmpCal(10, calc), 1);
    EXPECT_EQ(rig.Logger().Value(":AMP:CH11:CAL"), "7,1.2500,\"kN\"");
    ASSERT_EQ(cmd.PutSpan(10, 100, -100, 0), 1);
    EXPECT_EQ(rig.Logger().Value(":SPAN:CH11:VAL"), "-100,100");
    // The scaling's value form, read back as the logger keeps it.
    stScaleSpan scaling{1000, 0, 500, 0, 1, L"kPa", 1};
    ASSERT_EQ(cmd.PutScaling(0, scaling), 1);
    EXPECT_EQ(rig.Logger().Value(":SCAL:CH1:VAL"), "1000,0,500,0,1,\"kPa\"");
    EXPECT_EQ(rig.Settings().GetScaling(0).unitText, L"kPa");
    EXPECT_EQ(rig.Settings().GetScaling(0).scaleHigh, 500);
}

TEST(AmpOperations, ScalingChangeReexpressesSpanAndLevels) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    ASSERT_EQ(cmd.PutSpan(0, 800, -200, 0), 1);
    stTrigCondition t;
    t.mode = 2;
    t.level1 = 200;
    ASSERT_EQ(cmd.PutTrigChannelCondition(0, 0, t), 1);
    stAlarmCondition a;
    a.mode = 3;
    a.level1 = -400;
    ASSERT_EQ(cmd.PutAlarmChannelCondition(0, a), 1);
    // A new scaling while scaling is off re-expresses nothing.
    stScaleSpan half{1000, 0, 500, 0, 0, L"kPa", 0};
    ASSERT_EQ(cmd.PutScaling(0, half), 1);
    EXPECT_EQ(rig.Settings().GetSpan(0), (kx::LimitPair{800, -200}));
    // Scaling on: span, trigger and alarm levels go forward through the line (x 0.5).
    ASSERT_EQ(cmd.PutScalingFunction(0, 2), 1);
    EXPECT_EQ(rig.Settings().GetScalingFunction(0), 2);
    EXPECT_EQ(rig.Logger().Value(":SPAN:CH1:VAL"), "-100,400");
    EXPECT_EQ(rig.Settings().GetSpan(0), (kx::LimitPair{400, -100}));
    EXPECT_EQ(rig.Settings().GetTrigCondition(0, 0).level1, 100);
    EXPECT_EQ(rig.Settings().GetAlarm(0).level1, -200);
    EXPECT_EQ(cmd.PauseDepth(), 0);
    // A steeper line while on: the span goes back through the old line and forward through the new.
    stScaleSpan quarter{1000, 0, 250, 0, 0, L"kPa", 0};
    ASSERT_EQ(cmd.PutScaling(0, quarter), 1);
    EXPECT_EQ(rig.Settings().GetSpan(0), (kx::LimitPair{200, -50}));
    // Scaling off: the span goes back through the line.
    ASSERT_EQ(cmd.PutScalingFunction(0, 1), 1);
    EXPECT_EQ(rig.Settings().GetSpan(0), (kx::LimitPair{800, -200}));
    // A switch the logger refuses changes nothing.
    rig.table.unsupported = {58};
    EXPECT_EQ(cmd.PutScalingFunction(0, 2), 0);
    EXPECT_EQ(rig.Settings().GetScalingFunction(0), 1);
    EXPECT_EQ(rig.Settings().GetSpan(0), (kx::LimitPair{800, -200}));
    EXPECT_EQ(cmd.PutScalingFunction(0, 3), 0);
}

TEST(AmpOperations, BridgeSettingsAndZeroPoint) {
    CommandRig rig(SimModel::Kelmar, kx::kModelKelmar, 160, {{7}, {8}, {4, 2}, {4, 3}});
    CSlaveCommand& cmd = *rig.command;
    // Gauge or bridge resistance by the input type; bridge channels only.
    double ohms = -1;
    ASSERT_EQ(cmd.GetAmpGageResistance(10, ohms), 1);
    EXPECT_EQ(ohms, 120.0);
    rig.Settings().SetInputType(10, kx::kInpStrainS);
    ASSERT_EQ(cmd.GetAmpGageResistance(10, ohms), 1);
    EXPECT_EQ(ohms, 350.0);
    ASSERT_EQ(cmd.PutAmpGageResistance(1000.7, 10), 1);
    EXPECT_EQ(rig.Logger().Value(":AMP:CH11:BRIDGER"), "1000");
    EXPECT_EQ(rig.Record().units[1].channels[0].sensor.gageResistance, 1000.7);
    rig.ClearSent();
    EXPECT_EQ(cmd.GetAmpGageResistance(0, ohms), 0);
    EXPECT_EQ(ohms, 0.0);
    EXPECT_TRUE(rig.Sent().empty());
    // A bridge voltage put reads the range again before it stores.
    ASSERT_EQ(cmd.PutAmpBridgeVoltage(10, 2), 1);
    const auto sent = rig.Sent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), ":AMP:CH11:RANG?"), sent.end());
    EXPECT_EQ(rig.Record().units[1].channels[0].sensor.bridgeVoltage, 2);
    // Shunt calibration and the zero point as the logger reports them.
    rig.Logger().SetValue(":AMP:CH11:SHCAL", "ON");
    ASSERT_EQ(cmd.GetAmpShuntCal(10), 1);
    EXPECT_EQ(rig.Record().units[1].channels[0].sensor.shuntCal, 1);
    rig.Script().SetReply(":AMP:CH11:AZERO POINT?", ":AMP:CH11:AZERO POINT 12MV");
    std::wstring point;
    ASSERT_EQ(cmd.GetAmpAutoZeroPoint(10, point), 1);
    EXPECT_EQ(point, L"12mV");
}

// The span of a channel on the 10 V range, read as value texts: ±10.000 V is ±20000 raw (full scale
// is 20000 digits, 2000 per volt), as the JSON read of the Cimra logger stores it.
TEST(AmpOperations, TextSpanOnTheTenVoltRangeIsInTheRangesDigits) {
    CommandRig rig;
    rig.Logger().SetValue(":AMP:CH1:INP", "DC");
    rig.Logger().SetValue(":AMP:CH1:RANG", "10V");
    rig.Script().Set(":SPAN:CH1:VAL?", Rule::Silence());
    rig.Logger().SetValue(":SPAN:CH1:SET", "-10.000,10.000");
    int v = 0;
    ASSERT_EQ(rig.command->GetAmpInput(0, v, 1), 1);
    ASSERT_EQ(rig.command->GetAmpRange(0, v, v, 1), 1);
    kx::LimitPair pair;
    ASSERT_EQ(rig.command->GetSpan(0, pair, 1), 1);
    EXPECT_EQ(pair, (kx::LimitPair{20000, -20000}));
}
