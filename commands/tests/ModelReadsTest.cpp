// The model forms of the bulk read and write against the simulated logger answering as that model.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/tests/CommandRig.h"
#include "core/values/TimeText.h"
#include "tests/loggersim/LoggerScript.h"

using namespace kx::test;

namespace {

struct ArvexRig : CommandRig {
    ArvexRig() : CommandRig(SimModel::Arvex, kx::kModelArvex, 120, {{2}, {4, 2}}) {}
};

}  // namespace

TEST(ArvexRead, ShorterReadWithOneLogicPulseModeAndTheRepeatKept) {
    ArvexRig rig;
    ASSERT_NE(dynamic_cast<CSlaveCommandArvex*>(rig.command.get()), nullptr);
    rig.Logger().SetValue(":TRIG:REP", "ON");
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    const auto sent = rig.Sent();
    EXPECT_EQ(sent.front(), ":INFO:VER:MAIN?");
    EXPECT_EQ(sent[1], ":LOGIPUL:FUNC?");
    for (const char* absent : {":INFO:LOGI?",
                               ":OPT:IFC",
                               ":DISP:MODE",
                               ":SYNC:MAS?",
                               ":FORM:CH1:COL?",
                               ":SPAN:CH1:VAL?",
                               ":FORM:XY1",
                               ":DATA:ASAV",
                               ":OPT:STRUNIT?",
                               ":INFO:VER:PAT?",
                               ":DATA:RINGRELAY?",
                               ":STAT:RGET"}) {
        EXPECT_EQ(IndexOf(sent, absent), -1) << absent;
    }
    for (const char* present : {":SPAN:CH1:SET?", ":PUL:CH1:RPMC?", ":DATA:RING?", ":IF:ID?", ":OPT:DATE"}) {
        EXPECT_GE(IndexOf(sent, present), 0) << present;
    }
    // The logger's repeat goes OFF; the cache keeps the ON it read, and it is sent again on lockout.
    EXPECT_EQ(Count(sent, ":TRIG:REP OFF"), 1);
    EXPECT_EQ(rig.Logger().Value(":TRIG:REP"), "OFF");
    EXPECT_EQ(rig.Record().trigRepeat, 2);
    rig.command.reset();
    EXPECT_EQ(rig.Logger().Value(":TRIG:REP"), "ON");
}

TEST(ArvexCommands, NoRingRelayNoAutoSaveAndAPlainStartForAGroup) {
    ArvexRig rig;
    int mode = 7, count = 9;
    EXPECT_EQ(rig.command->GetRingRelay(mode, count, 1), 0);
    EXPECT_EQ(mode, 7);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(rig.command->PutAutoSaveOff(), 1);
    EXPECT_EQ(rig.command->WaitMeasurementArmed(), 1);
    int failed = 0;
    ASSERT_EQ(rig.command->SyncReady(failed, 0), 1);
    EXPECT_TRUE(rig.Logger().IsMeasuring());
    EXPECT_NE(rig.Record().startTime, 0);
    std::vector<int> modes;
    rig.command->SetRunModeSink([&](int m) { modes.push_back(m); });
    EXPECT_EQ(rig.command->SyncStart(failed), 1);
    EXPECT_EQ(modes, std::vector<int>{3});
    EXPECT_EQ(rig.command->SyncStop(1, 0, 0), 1);
    EXPECT_FALSE(rig.Logger().IsMeasuring());
    const auto sent = rig.Sent();
    EXPECT_EQ(IndexOf(sent, ":SYNC:"), -1);
    EXPECT_EQ(IndexOf(sent, ":DATA:ASAV"), -1);
}

namespace {

struct LineRig : CommandRig {
    explicit LineRig(int model) : CommandRig(SimModel::Kelmar, model, 171, {{2}, {2}, {4, 2}}) {}
};

class CBar : public IProgressBar {
public:
    void SetRange(int, int) override {}
    void SetPos(int) override {}
};

}  // namespace

TEST(BortzLineRead, LockoutCheckFirstThenTheLinesForm) {
    {
        LineRig rig(kx::kModelErmak);
        ASSERT_NE(dynamic_cast<CSlaveCommandErmak*>(rig.command.get()), nullptr);
        rig.Logger().QueueConditions({0x80});  // the user asked for a lockout at the logger
        CBar bar;
        ASSERT_EQ(rig.command->GetAllSettings(&bar, 0), 1);
        const auto sent = rig.Sent();
        EXPECT_EQ(sent[0], ":STAT:RGET:START");
        EXPECT_EQ(sent[2], ":STAT:COND?");
        EXPECT_EQ(sent[3], ":STAT:RLOCK:CAN");
        EXPECT_GE(IndexOf(sent, ":DATA:NAME?"), 0);
        EXPECT_GE(IndexOf(sent, ":DATA:RINGRELAY?"), 0);
        EXPECT_GE(IndexOf(sent, ":IF:CONIF?"), 0);
        EXPECT_EQ(Count(sent, ":TRIG:REP OFF"), 1);
        EXPECT_EQ(IndexOf(sent, ":DATA:ASAV"), -1);
        EXPECT_EQ(sent.back(), ":STAT:RGET:STOP");
    }
    {
        LineRig rig(kx::kModelLumsar);
        ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
        const auto sent = rig.Sent();
        EXPECT_EQ(Count(sent, ":TRIG:REP OFF"), 0);
        EXPECT_EQ(IndexOf(sent, ":AMP:CH1:CLAMPM?"), -1);
        EXPECT_GE(IndexOf(sent, ":DATA:NAME?"), 0);
    }
    {
        // Bortz has no remote lockout: its status reads "requested" and the cancel sends nothing.
        LineRig rig(kx::kModelBortz);
        ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
        const auto sent = rig.Sent();
        EXPECT_EQ(IndexOf(sent, ":STAT:RLOCK"), -1);
        EXPECT_EQ(IndexOf(sent, ":DATA:NAME?"), -1);
        EXPECT_EQ(sent.front(), ":INFO:VER:MAIN?");
    }
}

TEST(BortzLineRead, AnUnreadableLockoutStatusIsNotWaitedOnForEver) {
    LineRig rig(kx::kModelErmak);
    rig.Script().Set(":STAT:COND?", Rule::Silence());
    auto* ermak = dynamic_cast<CSlaveCommandErmak*>(rig.command.get());
    ASSERT_NE(ermak, nullptr);
    EXPECT_EQ(ermak->CheckRemoteLockoutRequest(0, 0), 0);
    EXPECT_EQ(Count(rig.Sent(), ":STAT:COND?"), 30);
    EXPECT_EQ(IndexOf(rig.Sent(), ":STAT:RLOCK:CAN"), -1);
}

TEST(HovraLineRead, HovraAndIstelForms) {
    {
        LineRig rig(kx::kModelHovra);
        ASSERT_NE(dynamic_cast<CSlaveCommandHovra*>(rig.command.get()), nullptr);
        CBar bar;
        ASSERT_EQ(rig.command->GetAllSettings(&bar, 0), 1);
        const auto sent = rig.Sent();
        EXPECT_EQ(sent[0], ":OPT:ALMOUT OFF");
        EXPECT_EQ(sent[1], ":INFO:LOGI?");
        for (const char* present :
             {":IF:MAC?", ":DATA:ASAV OFF", ":INFO:VER:PAT?", ":TIMER:COND1:MODE?", ":FORM:XY1:COL?"}) {
            EXPECT_GE(IndexOf(sent, present), 0) << present;
        }
        for (const char* absent : {":STAT:RGET", ":TRIG:REP OFF", ":FORM:XY1:TRACE?", ":DATA:MEM:PART?"})
            EXPECT_EQ(IndexOf(sent, absent), -1) << absent;
    }
    {
        LineRig rig(kx::kModelIstel);
        ASSERT_NE(dynamic_cast<CSlaveCommandIstel*>(rig.command.get()), nullptr);
        CBar bar;
        ASSERT_EQ(rig.command->GetAllSettings(&bar, 0), 1);
        const auto sent = rig.Sent();
        EXPECT_EQ(sent[0], ":DISP:REPL:STOP");
        for (const char* present :
             {":DATA:MEM:PART?", ":DATA:MEM:OVERW?", ":DATA:NAME?", ":DATA:RINGRELAY?", ":STAT:RGET:START"}) {
            EXPECT_GE(IndexOf(sent, present), 0) << present;
        }
        EXPECT_EQ(IndexOf(sent, ":OPT:ALMOUT"), -1);
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[sent.size() - 2], ":STAT:RGET:STOP");
        EXPECT_EQ(sent.back(), ":STAT:COND?");
    }
}

TEST(HovraLineRead, ArmedWaitPausesBeforeTheEventRegister) {
    LineRig rig(kx::kModelHovra);
    rig.Logger().SetValue(":STAT:EESR", "1");
    EXPECT_EQ(rig.command->WaitMeasurementArmed(), 1);
    EXPECT_EQ(rig.commandPauses, std::vector<int>{200});
}

TEST(ArvexCommands, ASpanTheLoggerDidNotTakeIsNeitherCachedNorReportedAsSet) {
    ArvexRig rig;
    rig.Settings().SetSpan(0, 100, -100);
    rig.table.unsupported = {56};
    EXPECT_EQ(rig.command->PutSpan(0, 500, -500, 0), 0);
    EXPECT_EQ(rig.Settings().GetSpan(0), (kx::LimitPair{100, -100}));
    EXPECT_EQ(rig.command->PutSpanValue(0, L"1.0", L"-1.0"), 0);
    EXPECT_EQ(rig.Settings().GetSpan(0), (kx::LimitPair{100, -100}));
    rig.table.unsupported.clear();
    rig.ClearSent();
    EXPECT_EQ(rig.command->PutSpan(0, 500, -500, 0), 1);
    ASSERT_FALSE(rig.Sent().empty());
    EXPECT_EQ(rig.Sent()[0].rfind(":SPAN:CH1:SET ", 0), 0u);
}

namespace {

stSystemTime At(int hour, int minute, int second) {
    stSystemTime t;
    t.year = 2026;
    t.month = 3;
    t.day = 14;
    t.hour = static_cast<uint16_t>(hour);
    t.minute = static_cast<uint16_t>(minute);
    t.second = static_cast<uint16_t>(second);
    return t;
}

}  // namespace

TEST(ArvexTrigger, ADateUnderRepeatIsItsNextOccurrence) {
    struct Case {
        stSystemTime now;
        const char* sent;
    };
    for (const Case& c : {Case{At(9, 30, 0), ":TRIG:COND0:SOUR DATE,\"2026-03-15 08:00:00\""},
                          Case{At(7, 59, 59), ":TRIG:COND0:SOUR DATE,\"2026-03-14 08:00:00\""}}) {
        ArvexRig rig;
        rig.Record().trigRepeat = 2;
        rig.command->SetLocalTimeSource([&] { return c.now; });
        stTrigSource source;
        source.source = 3;
        ParseTimeText(L"08:00:00", source.timeOfDay);
        ASSERT_EQ(rig.command->PutTrigSource(0, source), 1);
        const auto sent = rig.Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent[0], c.sent);
        EXPECT_EQ(rig.Record().trigSource[0].source, 3);
        EXPECT_EQ(rig.Record().trigSource[0].timeOfDay, source.timeOfDay);
    }
}

TEST(ArvexTrigger, TheTimeOfADateAnsweredUnderRepeatIsKept) {
    ArvexRig rig;
    rig.Record().trigRepeat = 2;
    rig.Script().SetReply(":TRIG:COND1:SOUR?", ":TRIG:COND1:SOUR DATE,\"2026-01-02 08:00:00\"");
    stTrigSource source;
    ASSERT_EQ(rig.command->GetTrigSource(1, source, 1), 1);
    stFileTime eight;
    ParseTimeText(L"08:00:00", eight);
    EXPECT_EQ(source.source, 3);
    EXPECT_EQ(source.timeOfDay, eight);
    // A source the logger refuses is neither cached nor reported as set.
    rig.table.unsupported = {141};
    stTrigSource alarm;
    alarm.source = 4;
    EXPECT_EQ(rig.command->PutTrigSource(1, alarm), 0);
    EXPECT_EQ(rig.Record().trigSource[1].source, 3);
}

TEST(ArvexTrigger, SourceAndCombinationReadLeavesTheLoggersRepeatOff) {
    ArvexRig rig;
    rig.Logger().SetValue(":TRIG:REP", "ON");
    rig.Record().trigRepeat = 2;
    auto& arvex = dynamic_cast<CSlaveCommandArvex&>(*rig.command);
    stTrigSource source;
    int rule = 0;
    EXPECT_EQ(arvex.GetTrigSourceCombination(0, source, rule), 1);
    EXPECT_EQ(rig.Logger().Value(":TRIG:REP"), "OFF");
    EXPECT_EQ(rig.Record().trigRepeat, 2);
    rig.command.reset();
    EXPECT_EQ(rig.Logger().Value(":TRIG:REP"), "ON");
    // Lumsar leaves the logger's repeat as it is.
    LineRig lumsar(kx::kModelLumsar);
    lumsar.Logger().SetValue(":TRIG:REP", "ON");
    lumsar.Record().trigRepeat = 2;
    lumsar.ClearSent();
    ASSERT_EQ(lumsar.command->ReadTrigSourceAndCombination(0, source, rule), 1);
    EXPECT_EQ(IndexOf(lumsar.Sent(), ":TRIG:REP"), -1);
}

TEST(ArvexCommands, RecordingAndPulseScalingPutsWithoutFollowUps) {
    CommandRig rig(SimModel::Arvex, kx::kModelArvex, 120, {{2}, {kx::kUnitLp, kx::kLpPulse}});
    ASSERT_EQ(rig.command->PutDataRec(1), 1);
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{":DATA:REC OFF"});
    EXPECT_EQ(rig.Record().dataRec, 1);
    rig.table.unsupported = {93};
    EXPECT_EQ(rig.command->PutDataRec(2), 0);
    EXPECT_EQ(rig.Record().dataRec, 1);
    rig.table.unsupported.clear();

    rig.ClearSent();
    ASSERT_EQ(rig.command->PutPulseScalingFunction(0, 2), 1);
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{":PUL:CH1:SCAL:FUNC ON"});
    rig.ClearSent();
    rig.Script().SetReply(":PUL:CH1:SCAL:SET?", ":PUL:CH1:SCAL:SET 60,1,\"rev/minute\"");
    stScaleSpan record;
    record.inputHigh = 60;
    record.scaleHigh = 1;
    record.unitText = L"rpm";
    ASSERT_EQ(rig.command->PutPulseScaling(0, record), 1);
    const stScaleSpan kept = rig.Settings().GetPulseScaling(0);
    EXPECT_EQ(kept.inputHigh, 60);
    EXPECT_EQ(kept.scaleHigh, 1);
    EXPECT_EQ(kept.unitText, L"rev/minu");
}
