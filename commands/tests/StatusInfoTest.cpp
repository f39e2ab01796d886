// Status, recording stop, busy and lockout waits, options, information and versions against the
// simulated logger. The waits count their pauses instead of sleeping.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/tests/CommandRig.h"
#include "tests/loggersim/LoggerScript.h"

using namespace kx::test;

TEST(RecordingState, ConditionValuesGiveTheirRunModes) {
    struct Case {
        int condition;
        int state;
    };
    const Case cases[] = {{13, 4}, {5, 3}, {17, 5}, {1, 2}, {12, 2}, {0, 2}, {-1, 2}, {9, 4}};
    for (const Case& c : cases) EXPECT_EQ(kx::RecordingStateOf(c.condition), c.state) << c.condition;

    CommandRig rig;
    // One reading decides: bits of different moments are never mixed.
    rig.Logger().QueueConditions({5, 13});
    EXPECT_EQ(rig.command->GetRecordingState(), 3);
    EXPECT_EQ(rig.command->GetRecordingState(), 4);
    rig.Logger().QueueConditions({17});
    EXPECT_EQ(rig.command->GetRecordingState(), 5);
}

TEST(RecordingState, ALoggerThatDoesNotAnswerIsNeitherRecordingNorBusy) {
    CommandRig rig;
    rig.Script().Set(":STAT:COND?", Rule::Silence());
    EXPECT_EQ(rig.command->GetRecordingState(), 2);
    EXPECT_EQ(rig.command->IsRecording(0), 0);
    EXPECT_EQ(rig.command->IsRepeatWaiting(), 0);
    rig.commandPauses.clear();
    EXPECT_EQ(rig.command->WaitWhileBusy(0), 0);  // a failure, not 300 s of waiting
    EXPECT_TRUE(rig.commandPauses.empty());
}

TEST(StopMeasurement, StopsARecordingLoggerAndSendsNothingToAnIdleOne) {
    CommandRig rig;
    EXPECT_EQ(rig.command->StopMeasurement(3000), 1);
    EXPECT_EQ(Count(rig.Sent(), ":MEAS:STOP"), 0);

    rig.Logger().Answer(":MEAS:START");
    EXPECT_EQ(rig.command->StopMeasurement(3000), 1);
    EXPECT_EQ(Count(rig.Sent(), ":MEAS:STOP"), 1);
    EXPECT_FALSE(rig.Logger().IsMeasuring());
}

TEST(StopMeasurement, GivesUpAfterElevenPollsThatStillRecord) {
    CommandRig rig;
    rig.Logger().SetConditionBits(1);
    EXPECT_EQ(rig.command->StopMeasurement(3000), 0);
    EXPECT_EQ(CountPauses(rig.commandPauses, 301), 10);
    EXPECT_EQ(Count(rig.Sent(), ":STAT:COND?"), 12);
}

TEST(RecordingStop, ConfirmedOnlyByTheBitsThatSaySo) {
    {
        CommandRig rig;  // condition 0: stopped at once
        EXPECT_EQ(rig.command->isRecordingStop(0), 1);
        EXPECT_EQ(Count(rig.Sent(), ":STAT:EESR?"), 0);
    }
    {
        CommandRig rig;  // the falling edge latched in the event register
        rig.Logger().SetConditionBits(1);
        rig.Logger().SetValue(":STAT:EESR", "1");
        EXPECT_EQ(rig.command->isRecordingStop(0), 1);
    }
    {
        // An unreadable condition confirms nothing: the wait runs to its bound and forces a stop.
        CommandRig rig;
        rig.Script().Set(":STAT:COND?", Rule::Silence());
        EXPECT_EQ(rig.command->isRecordingStop(0), 0);
        EXPECT_EQ(CountPauses(rig.commandPauses, 100), 605);
        EXPECT_EQ(Count(rig.Sent(), ":MEAS:STOP"), 1);
    }
    {
        // An event register that cannot be read ends the wait with a failure.
        CommandRig rig;
        rig.Logger().SetConditionBits(1);
        rig.Script().Set(":STAT:EESR?", Rule::Silence());
        EXPECT_EQ(rig.command->isRecordingStop(0), 0);
        EXPECT_EQ(Count(rig.Sent(), ":MEAS:STOP"), 0);
    }
}

TEST(RemoteLockout, StopWaitsForTheInitialisationAndIsBounded) {
    {
        CommandRig rig;
        rig.Logger().QueueConditions({0x2000, 0x2000, 0});
        EXPECT_EQ(rig.command->ExecRemoteLockoutStop(0), 1);
        EXPECT_EQ(Count(rig.Sent(), ":STAT:RLOCK:STOP"), 1);
        EXPECT_EQ(CountPauses(rig.commandPauses, 1000), 3);
    }
    {
        CommandRig rig;
        rig.Script().Set(":STAT:COND?", Rule::Silence());
        EXPECT_EQ(rig.command->ExecRemoteLockoutStop(0), 0);
        EXPECT_EQ(Count(rig.Sent(), ":STAT:RLOCK:STOP"), 0);
        EXPECT_EQ(CountPauses(rig.commandPauses, 1000), 181);
    }
}

TEST(WaitWhileBusy, WaitsOutTheBusyBitAndPutsTheTimeoutsBack) {
    CommandRig rig;
    CTimeoutInterface& t = rig.link.Timeouts();
    const int send = t.SendTimeout, receive = t.ReceiveTimeout;
    rig.Logger().QueueConditions({0x20, 0x20});
    EXPECT_EQ(rig.command->WaitWhileBusy(0), 1);
    EXPECT_EQ(CountPauses(rig.commandPauses, 1000), 2);
    EXPECT_EQ(t.SendTimeout, send);
    EXPECT_EQ(t.ReceiveTimeout, receive);

    rig.Logger().SetConditionBits(0x20);
    rig.commandPauses.clear();
    EXPECT_EQ(rig.command->WaitWhileBusy(0), 0);
    EXPECT_EQ(CountPauses(rig.commandPauses, 1000), 300);
}

TEST(WaitMeasurementArmed, ArmedByTheConditionOrTheEventRegisterWithinItsBound) {
    {
        CommandRig rig;
        rig.Logger().QueueConditions({0, 0, 0, 1});
        EXPECT_EQ(rig.command->WaitMeasurementArmed(), 1);
    }
    {
        CommandRig rig;
        EXPECT_EQ(rig.command->WaitMeasurementArmed(), 0);
        EXPECT_EQ(CountPauses(rig.commandPauses, 200), 499);
    }
}

TEST(StatusEvents, FiltersAndMasks) {
    CommandRig rig;
    EXPECT_EQ(rig.command->InitStatusEvents(), 1);
    EXPECT_EQ(rig.Logger().Value(":STAT:FILT0"), "RISE");
    EXPECT_EQ(rig.command->InitStatusEventsFall(), 1);
    EXPECT_EQ(rig.Logger().Value(":STAT:FILT0"), "FALL");
    EXPECT_EQ(rig.Logger().Value(":STAT:EESE"), "65535");
}

// ---- options, information, versions

TEST(Options, GroupFieldsAreTakenByTheirWordsInAnyOrder) {
    CommandRig rig;
    rig.Script().SetReply(":OPT:POW?;TUNIT?;ALMHLD?;ALMBO?;BURN?;ACC?;TEMP?",
                          ":OPT:TEMP ON;ACC 60;XYZ 7;BURN ON;TUNIT FAHR;ALMBO ON;POW ON;ALMHLD OFF");
    ASSERT_EQ(rig.command->ReadOptionGroup(), 1);
    const stDeviceSetting& r = rig.Record();
    EXPECT_EQ(r.optTemp, 2);
    EXPECT_EQ(r.optAcc, 2);
    EXPECT_EQ(r.burnout, 2);
    EXPECT_EQ(r.tempUnit, 2);
    EXPECT_EQ(r.alarmBurnout, 2);
    EXPECT_EQ(r.optPower, 2);
    EXPECT_EQ(r.alarmHold, 1);
}

TEST(Options, PutsSendOnlyTheirTwoValues) {
    CommandRig rig;
    EXPECT_EQ(rig.command->PutTempUnit(2), 1);
    EXPECT_EQ(rig.Logger().Value(":OPT:TUNIT"), "FAHR");
    EXPECT_EQ(rig.Record().tempUnit, 2);
    rig.ClearSent();
    EXPECT_EQ(rig.command->PutOptAcc(3), 0);
    EXPECT_EQ(rig.command->PutStrainUnit(0), 0);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(rig.command->PutTimeDiv(37), 0);
    EXPECT_EQ(rig.command->PutTimeDiv(5), 1);
    EXPECT_EQ(rig.Record().timeDivA, 5);
}

TEST(Information, ErrorQueueVersionsAndCounts) {
    CommandRig rig;
    int code = 7;
    rig.Script().SetReply(":STAT:ERR?", ":STAT:ERR -100,\"Command error\"");
    EXPECT_EQ(rig.command->GetErrorCode(code), 1);
    EXPECT_EQ(code, -100);
    rig.Script().SetReply(":STAT:ERR?", ":STAT:ERR NONE");
    EXPECT_EQ(rig.command->GetErrorCode(code), 1);
    EXPECT_EQ(code, 0);
    rig.Script().SetReply(":STAT:ERR?", ":STAT:ERR 0");
    EXPECT_EQ(rig.command->GetErrorCode(code), 0);

    rig.Logger().SetValue(":INFO:VER:SYS", "\"12345678901234567890\"");
    std::wstring text;
    ASSERT_EQ(rig.command->GetSystemVersion(text, 1), 1);
    EXPECT_EQ(text, L"123456789012345");

    rig.Logger().SetValue(":INFO:LOGI", "16");
    rig.Logger().SetValue(":INFO:PUL", "8");
    int logic = 0, pulse = 0;
    ASSERT_EQ(rig.command->GetInfoLogicPulse(logic, pulse, 1), 1);
    EXPECT_EQ(logic, 16);
    EXPECT_EQ(pulse, 8);
    rig.Script().Set(":INFO:PUL?", Rule::Silence());
    EXPECT_EQ(rig.command->GetInfoLogicPulse(logic, pulse, 1), 0);

    EXPECT_EQ(rig.command->ExecSaveSettings(), 1);
    EXPECT_EQ(Count(rig.Sent(), "*SAV"), 1);
}
