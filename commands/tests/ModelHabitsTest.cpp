// The habits the Hovra line shares with the Arvex and the Cimra: the same lines on the wire from
// each family, against the simulated logger; and the Istel's min/max and burnout reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "commands/tests/CommandRig.h"
#include "tests/loggersim/LoggerScript.h"
#include "vocabulary/Codes.h"

using namespace kx::test;

namespace {

const std::vector<UnitLayout> kUnits = {{2}, {2}, {4, 2}, {4, 3}};

struct FamilyRig : CommandRig {
    explicit FamilyRig(int model, std::vector<UnitLayout> units = kUnits)
        : CommandRig(model == kx::kModelCimra ? SimModel::Cimra : SimModel::Kelmar, model,
                     model == kx::kModelCimra ? 110 : 171, std::move(units)) {
        Record().trigRepeat = 2;
    }
    int readyFailed = 0;
};

// The Cimra forms are not slots of the base: each family's own.
int Wait(FamilyRig& rig, int a, int context, int c) {
    if (auto* hovra = dynamic_cast<CSlaveCommandHovra*>(rig.command.get()))
        return hovra->PutMeasWait(a, context, c);
    if (auto* cimra = dynamic_cast<CSlaveCommandCimra*>(rig.command.get()))
        return cimra->PutMeasWait(a, context, c);
    ADD_FAILURE() << "no measurement wait";
    return -1;
}

int Ready(FamilyRig& rig, int a, int b) {
    if (auto* hovra = dynamic_cast<CSlaveCommandHovra*>(rig.command.get()))
        return hovra->SyncReady(rig.readyFailed, a, b);
    if (auto* cimra = dynamic_cast<CSlaveCommandCimra*>(rig.command.get()))
        return cimra->SyncReady(rig.readyFailed, a, b);
    ADD_FAILURE() << "no ready step";
    return -1;
}

struct HabitCase {
    const char* name;
    std::function<int(CSlaveCommand&, FamilyRig&)> run;
    std::vector<std::string> lines;  // what the logger receives, in order
    int result;
};

void ExpectSameOnEveryModel(const std::vector<HabitCase>& cases, const std::vector<int>& models) {
    for (const HabitCase& c : cases) {
        for (int model : models) {
            FamilyRig rig(model);
            rig.ClearSent();
            EXPECT_EQ(c.run(*rig.command, rig), c.result) << c.name << " on model " << model;
            EXPECT_EQ(rig.Sent(), c.lines) << c.name << " on model " << model;
        }
    }
}

}  // namespace

TEST(ModelHabits, HovraSendsTheArvexFormsLineForLine) {
    const std::vector<HabitCase> cases = {
        {"span read",
         [](CSlaveCommand& c, FamilyRig&) {
             kx::LimitPair pair;
             return c.GetSpan(0, pair, 1);
         },
         {":SPAN:CH1:SET?"},
         1},
        {"span put as texts",
         [](CSlaveCommand& c, FamilyRig&) { return c.PutSpanValue(0, L"1.5", L"-2.5"); },
         {":SPAN:CH1:SET -2.5,1.5", ":SPAN:CH1:SET?"},
         1},
        {"span put the logger refuses",
         [](CSlaveCommand& c, FamilyRig& rig) {
             rig.table.unsupported.push_back(56);
             return c.PutSpanValue(0, L"1.5", L"-2.5");
         },
         {},
         0},
        {"span put on a channel that does not exist",
         [](CSlaveCommand& c, FamilyRig&) { return c.PutSpanValue(1201, L"1", L"0"); },
         {},
         0},
        {"logic/pulse mode read",
         [](CSlaveCommand& c, FamilyRig&) {
             int mode = 0;
             return c.GetLogicPulseFunction(2, mode, 1);
         },
         {":LOGIPUL:FUNC?"},
         1},
        {"logic/pulse mode put",
         [](CSlaveCommand& c, FamilyRig&) { return c.PutLogicPulseFunction(3, 3); },
         {":LOGIPUL:FUNC PUL", ":LOGIPUL:FUNC?"},
         1},
        {"pulse scaling function alone",
         [](CSlaveCommand& c, FamilyRig&) { return c.PutPulseScalingFunction(0, 2); },
         {":PUL:CH1:SCAL:FUNC ON"},
         1},
        {"pulse scaling function out of range",
         [](CSlaveCommand& c, FamilyRig&) { return c.PutPulseScalingFunction(0, 3); },
         {},
         0},
        {"pulse scaling",
         [](CSlaveCommand& c, FamilyRig&) {
             stScaleSpan record;
             record.inputHigh = 10;
             record.scaleHigh = 250;
             record.unitText = L"rpm";
             return c.PutPulseScaling(0, record);
         },
         {":PUL:CH1:SCAL:SET 10,250,\"rpm\"", ":PUL:CH1:SCAL:SET?"},
         1},
        {"recording switch",
         [](CSlaveCommand& c, FamilyRig&) { return c.PutDataRec(2); },
         {":DATA:REC ON"},
         1},
        {"alarm combination",
         [](CSlaveCommand& c, FamilyRig&) {
             int rule = 0;
             return c.GetAlarmCombination(rule, 1);
         },
         {":ALARM:COMB?"},
         1},
        {"no ring/relay",
         [](CSlaveCommand& c, FamilyRig&) {
             int mode = 0, count = 0;
             return c.GetRingRelay(mode, count, 1);
         },
         {},
         0},
        {"no remote lockout",
         [](CSlaveCommand& c, FamilyRig&) {
             return c.ExecRemoteLockoutStart(0) + c.ExecRemoteStartStop(0) + c.GetRemoteLockoutState(0) +
                    c.GetRemoteStartState(0) + c.GetStatusConditionValue(0);
         },
         {},
         4},
    };
    ExpectSameOnEveryModel(cases, {kx::kModelArvex, kx::kModelHovra});
}

TEST(ModelHabits, IstelPutsTheSpanAndStartsAGroupAsTheArvex) {
    const std::vector<HabitCase> cases = {
        {"span put as texts",
         [](CSlaveCommand& c, FamilyRig&) { return c.PutSpanValue(0, L"1.5", L"-2.5"); },
         {":SPAN:CH1:SET -2.5,1.5", ":SPAN:CH1:SET?"},
         1},
    };
    ExpectSameOnEveryModel(cases, {kx::kModelArvex, kx::kModelIstel});

    // A group start: the armed wait of the model, the armed run mode, then the falling edge without a
    // condition read of its own.
    for (int model : {kx::kModelArvex, kx::kModelIstel}) {
        FamilyRig waited(model);
        waited.Logger().Answer(":MEAS:START");
        waited.ClearSent();
        waited.command->WaitMeasurementArmed();
        std::vector<std::string> expected = waited.Sent();
        expected.insert(expected.end(), {":STAT:FILT0 FALL", ":STAT:EESE 65535"});

        FamilyRig rig(model);
        rig.Logger().Answer(":MEAS:START");
        rig.ClearSent();
        std::vector<int> modes;
        rig.command->SetRunModeSink([&](int m) { modes.push_back(m); });
        int failed = 0;
        EXPECT_EQ(rig.command->SyncStart(failed), 1) << model;
        EXPECT_EQ(rig.Sent(), expected) << model;
        EXPECT_EQ(modes, std::vector<int>{3}) << model;
    }
}

TEST(ModelHabits, TemperaturePairOfASpanByFamily) {
    struct Case {
        int model;
        int32_t input;
        bool tempPair;
    };
    const Case cases[] = {
        {kx::kModelArvex, kx::kInpTemp, true},
        {kx::kModelArvex, kx::kInpATemp, true},
        {kx::kModelHovra, kx::kInpDew, true},
        {kx::kModelHovra, kx::kInpATemp, false},
        {kx::kModelIstel, kx::kInpATemp, true},
        {kx::kModelHovra, 1, false},
    };
    for (const Case& c : cases) {
        FamilyRig rig(c.model);
        rig.Settings().SetInputType(0, c.input);
        rig.Settings().SetSpan(0, 111, 222);
        rig.Settings().SetTempSpan(0, 333, 444);
        ASSERT_EQ(rig.command->PutSpanValue(0, L"5", L"-5"), 1) << c.model << " " << c.input;
        // The pair the put stored is the pair the get answers.
        const kx::LimitPair stored = c.tempPair ? rig.Settings().GetTempSpan(0) : rig.Settings().GetSpan(0);
        const kx::LimitPair untouched =
            c.tempPair ? rig.Settings().GetSpan(0) : rig.Settings().GetTempSpan(0);
        EXPECT_NE(stored, (c.tempPair ? kx::LimitPair{333, 444} : kx::LimitPair{111, 222})) << c.model;
        EXPECT_EQ(untouched, (c.tempPair ? kx::LimitPair{111, 222} : kx::LimitPair{333, 444})) << c.model;
        kx::LimitPair answered;
        ASSERT_EQ(rig.command->GetSpan(0, answered, 0), 1);
        EXPECT_EQ(answered, stored) << c.model << " " << c.input;
    }
}

TEST(ModelHabits, HovraSendsTheCimraWaitAndReadyLineForLine) {
    const std::vector<HabitCase> cases = {
        {"wait cleared",
         [](CSlaveCommand&, FamilyRig& rig) { return Wait(rig, 1, 0, 0); },
         {":MEAS:WAIT:CLR"},
         1},
        {"wait set with repeat",
         [](CSlaveCommand&, FamilyRig& rig) { return Wait(rig, 0, 0, 0); },
         {":MEAS:WAIT:SET ON"},
         1},
        {"wait set, c 1",
         [](CSlaveCommand&, FamilyRig& rig) { return Wait(rig, 1, 0, 1); },
         {":MEAS:WAIT:SET ON"},
         1},
        {"wait set without repeat",
         [](CSlaveCommand&, FamilyRig& rig) {
             rig.Record().trigRepeat = 1;
             return Wait(rig, 0, 0, 0);
         },
         {":MEAS:WAIT:SET OFF"},
         1},
        {"ready",
         [](CSlaveCommand&, FamilyRig& rig) { return Ready(rig, 0, 0); },
         {":STAT:FILT0 RISE",
          ":STAT:EESE 65535",
          ":MEAS:OUTP:CLR?",
          ":MEAS:WAIT:SET ON",
          ":MEAS:START",
          ":IF:ID?"},
         1},
        {"ready clearing the wait",
         [](CSlaveCommand&, FamilyRig& rig) { return Ready(rig, 1, 0); },
         {":STAT:FILT0 RISE",
          ":STAT:EESE 65535",
          ":MEAS:OUTP:CLR?",
          ":MEAS:WAIT:CLR",
          ":MEAS:START",
          ":IF:ID?"},
         1},
        {"ready whose start is refused",
         [](CSlaveCommand&, FamilyRig& rig) {
             rig.table.unsupported.push_back(165);
             return Ready(rig, 0, 0) + 10 * rig.readyFailed;
         },
         {":STAT:FILT0 RISE", ":STAT:EESE 65535", ":MEAS:OUTP:CLR?", ":MEAS:WAIT:SET ON"},
         10},
        {"ready without status events",
         [](CSlaveCommand&, FamilyRig& rig) {
             rig.table.unsupported.push_back(294);
             return Ready(rig, 0, 0) + 10 * rig.readyFailed;
         },
         {},
         10},
    };
    ExpectSameOnEveryModel(cases, {kx::kModelHovra, kx::kModelCimra, kx::kModelIstel});
}

TEST(ModelHabits, TrigRepeatTestOfAStopThroughItsSlot) {
    struct Case {
        int repeat;
        int context;
        int remoteDirection;
        int expected;  // of the Hovra line and the Cimra; the base answers 1 whatever
    };
    const Case cases[] = {
        {2, 1, 0, 1},
        {2, 0, 0, 0},
        {1, 1, 0, 0},
        {2, 1, 1, 0},
        {2, 2, 2, 1},
    };
    for (int model : {kx::kModelHovra, kx::kModelIstel, kx::kModelCimra, kx::kModelKelmar}) {
        for (const Case& c : cases) {
            FamilyRig rig(model);
            rig.Record().trigRepeat = c.repeat;
            rig.table.remoteStartDirection = c.remoteDirection;
            CSlaveCommand& command = *rig.command;
            const int expected = model == kx::kModelKelmar ? 1 : c.expected;
            EXPECT_EQ(command.IsTrigRepeatOn(c.context), expected)
                << model << ": " << c.repeat << " " << c.context << " " << c.remoteDirection;
            EXPECT_TRUE(rig.Sent().empty());
        }
    }
    // Under dual sampling the dual-sampling copy of the repeat decides.
    FamilyRig rig(kx::kModelHovra);
    rig.Record().dualSampling = 2;
    rig.Record().dualTrigRepeat = 1;
    EXPECT_EQ(rig.command->IsTrigRepeatOn(1), 0);
}

TEST(IstelMinMax, SettingReadIntoTheSettings) {
    struct Case {
        const char* reply;  // nullptr: refused; "": silent
        int result;
        int64_t cached;
    };
    const Case cases[] = {
        {"1000", 1, 1000},
        {"-1", 1, -1},
        {"5000000000", 1, 5000000000},
        {nullptr, 0, 77},
        {"", 0, 77},
    };
    for (const Case& c : cases) {
        FamilyRig rig(kx::kModelIstel);
        rig.Record().minMaxInterval = 77;
        if (!c.reply) {
            rig.table.unsupported.push_back(206);
        } else if (*c.reply == '\0') {
            rig.Script().Set(":MEAS:OUTP:MINMAX:SET?", Rule("", 0, true));
        } else {
            rig.Logger().SetValue(":MEAS:OUTP:MINMAX:SET", c.reply);
        }
        int64_t out = 0;
        EXPECT_EQ(rig.command->GetMinMaxOutput(out, 1), c.result) << (c.reply ? c.reply : "refused");
        EXPECT_EQ(rig.Record().minMaxInterval, c.cached) << (c.reply ? c.reply : "refused");
        if (c.result == 1) {
            EXPECT_EQ(out, c.cached);
        }
    }
    FamilyRig rig(kx::kModelIstel);
    rig.Logger().SetValue(":MEAS:OUTP:MINMAX:SET", "250");
    EXPECT_EQ(rig.command->RefreshMinMaxOutput(), 1);
    int64_t out = 0;
    rig.ClearSent();
    EXPECT_EQ(rig.command->GetMinMaxOutput(out, 0), 1);
    EXPECT_EQ(out, 250);
    EXPECT_TRUE(rig.Sent().empty());
}

TEST(IstelMinMax, AppliedOnlyInMinMaxModeAndARefusalIsAFailure) {
    struct Case {
        int32_t external;
        int32_t sampling;
        int32_t dual;
        int32_t dualIndex;
        int32_t capture;
        int applyResult;
        int result;
        int applies;
    };
    const Case cases[] = {
        {1, 5, 1, 0, 2, 1, 1, 1},   // min/max mode: the window applies the interval
        {1, 11, 1, 0, 2, 0, 0, 1},  // ... and the logger refused it
        {2, 5, 1, 0, 2, 0, 1, 0},   // external sampling: nothing to apply
        {1, 12, 1, 0, 2, 0, 1, 0},  // not faster than "1MS"
        {1, 5, 1, 0, 3, 0, 1, 0},   // capture to a drive
        {1, 20, 2, 5, 2, 1, 1, 1},  // the dual-sampling index is the effective one
    };
    for (const Case& c : cases) {
        FamilyRig rig(kx::kModelIstel);
        stDeviceSetting& r = rig.Record();
        r.externalSampling = c.external;
        r.samplingIndex = c.sampling;
        r.dualSampling = c.dual;
        r.dualSamplingIndex = c.dualIndex;
        r.captureMode = c.capture;
        rig.table.applyResult = c.applyResult;
        EXPECT_EQ(rig.command->PutMinMaxOutput(0), c.result) << c.sampling << " " << c.capture;
        EXPECT_EQ(rig.table.applies, c.applies) << c.sampling << " " << c.capture;
    }
    // The Hovra has no min/max output.
    FamilyRig hovra(kx::kModelHovra);
    hovra.Record().captureMode = 2;
    hovra.Record().samplingIndex = 5;
    EXPECT_EQ(hovra.command->PutMinMaxOutput(0), 1);
    EXPECT_EQ(hovra.table.applies, 0);
}

TEST(IstelBurnout, AllChannelsAsTheLoggersNumber) {
    struct Case {
        const char* reply;  // nullptr: refused; "": silent
        int result;
        int out;
    };
    const Case cases[] = {{"12", 1, 12}, {"0", 1, 0}, {nullptr, 0, 0}, {"", 0, 0}};
    for (const Case& c : cases) {
        FamilyRig rig(kx::kModelIstel);
        if (!c.reply) {
            rig.table.unsupported.push_back(288);
        } else if (*c.reply == '\0') {
            rig.Script().Set(":OPT:BURN?", Rule("", 0, true));
        } else {
            rig.Script().SetReply(":OPT:BURN?", std::string(":OPT:BURN ") + c.reply);
        }
        const int before = rig.Record().burnout;
        int out = -7;
        EXPECT_EQ(rig.command->GetBurnoutAll(out), c.result) << (c.reply ? c.reply : "refused");
        EXPECT_EQ(out, c.out) << (c.reply ? c.reply : "refused");
        EXPECT_EQ(rig.Record().burnout, before);  // nothing cached
    }
}

// Pulse indexes stop at 32 in the logic/pulse pass of a bulk read; logic indexes go on. The Hovra
// line places 16 pulse channels, so there the colour reads, which ask by index, show the cut.
TEST(ModelHabits, PulseReadsOfABulkReadStopAtIndex32) {
    const std::vector<UnitLayout> units = {{2}, {4, 2}, {4, 2}, {4, 2}, {4, 3}, {4, 3}, {4, 3}};
    struct Case {
        int model;
        const char* loggerMode;  // the one logic/pulse mode of the Hovra line; per unit otherwise
        std::vector<std::string> present;
        std::vector<std::string> absent;  // prefixes
    };
    const Case cases[] = {
        {kx::kModelKelmar,
         nullptr,
         {":ALARM:PUL32:SET?",
          ":TRIG:COND1:PUL32:SET?",
          ":FORM:PUL32:COL?",
          ":ALARM:LOGI33:SET?",
          ":ALARM:LOGI40:SET?",
          ":TRIG:COND0:LOGI40:SET?",
          ":FORM:LOGI40:COL?"},
         {":ALARM:PUL33", ":ALARM:PUL40", ":TRIG:COND0:PUL33", ":FORM:PUL33", ":ALARM:LOGI41"}},
        {kx::kModelHovra,
         "PUL",
         {":ALARM:PUL16:SET?", ":FORM:PUL32:COL?", ":FORM:LOGI40:COL?"},
         {":FORM:PUL33", ":FORM:PUL40", ":FORM:LOGI41"}},
        {kx::kModelIstel,
         "PUL",
         {":ALARM:PUL16:SET?", ":FORM:PUL32:COL?", ":FORM:LOGI40:COL?"},
         {":FORM:PUL33", ":FORM:PUL40", ":FORM:LOGI41"}},
    };
    for (const Case& c : cases) {
        FamilyRig rig(c.model, units);
        rig.Logger().SetValue(":INFO:LOGI", "40");
        rig.Logger().SetValue(":INFO:PUL", "40");
        if (c.loggerMode) {
            rig.Logger().SetValue(":LOGIPUL:FUNC", c.loggerMode);
        } else {
            const char* const headers[] = {":LOGIPUL:AMP2:FUNC",
                                           ":LOGIPUL:AMP3:FUNC",
                                           ":LOGIPUL:AMP4:FUNC",
                                           ":LOGIPUL:AMP5:FUNC",
                                           ":LOGIPUL:AMP6:FUNC",
                                           ":LOGIPUL:AMP7:FUNC"};
            for (int i = 0; i < 6; ++i) rig.Logger().SetValue(headers[i], i < 3 ? "LOGI" : "PUL");
        }
        rig.command->GetAllSettings(nullptr, 0);
        const auto sent = rig.Sent();
        for (const std::string& line : c.present)
            EXPECT_EQ(CountPrefix(sent, line), 1) << c.model << " " << line;
        for (const std::string& prefix : c.absent)
            EXPECT_EQ(CountPrefix(sent, prefix), 0) << c.model << " " << prefix;
    }
}

// The bulk read has the window apply the min/max interval when the logger it read is in min/max mode.
TEST(IstelMinMax, BulkReadAppliesTheIntervalInMinMaxMode) {
    for (const auto& [sampling, applies] : {std::pair{"100US", 1}, std::pair{"1MS", 0}}) {
        FamilyRig rig(kx::kModelIstel);
        rig.Record().captureMode = 2;
        rig.Logger().SetValue(":DATA:CAPT", "MEM");
        rig.Logger().SetValue(":DATA:SAMP", sampling);
        rig.command->GetAllSettings(nullptr, 0);
        EXPECT_EQ(rig.table.applies, applies) << sampling;
        EXPECT_EQ(CountPrefix(rig.Sent(), ":LOGIPUL:FUNC?"), 1) << "one logic/pulse mode for the logger";
        EXPECT_EQ(CountPrefix(rig.Sent(), ":LOGIPUL:AMP"), 0);
    }
}
