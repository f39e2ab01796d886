// The command layer object: factory, the guarded gate, per-logger pause nesting, the tick thread's
// lifetime, remote lockout and remote start, the progress record.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <typeinfo>

#include "commands/tests/CommandRig.h"
#include "tests/common/WaitFor.h"
#include "vocabulary/CommandIds.h"

using namespace kx::test;

TEST(CommandObject, FactoryPicksTheClassOfTheModel) {
    CFakeSlaveTable table;
    struct Case {
        int model;
        int version;
        const std::type_info& type;
    };
    const Case cases[] = {
        {0, 100, typeid(CSlaveCommand)},
        {1, 100, typeid(CSlaveCommandArvex)},
        {2, 100, typeid(CSlaveCommandArvex)},
        {3, 100, typeid(CSlaveCommandHovra)},
        {4, 169, typeid(CSlaveCommand)},
        {4, 170, typeid(CSlaveCommandKelmarPlus)},
        {5, 100, typeid(CSlaveCommandBortz)},
        {6, 100, typeid(CSlaveCommandErmak)},
        {7, 100, typeid(CSlaveCommandIstel)},
        {8, 100, typeid(CSlaveCommandIstel)},
        {9, 100, typeid(CSlaveCommandLumsar)},
        {10, 100, typeid(CSlaveCommandCimra)},
        {11, 100, typeid(CSlaveCommandFenzu)},
        {12, 100, typeid(CSlaveCommand)},
        {99, 100, typeid(CSlaveCommand)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CSlaveCommand> command(CreateSlaveCommand(c.model, c.version, 1, &table));
        ASSERT_TRUE(command);
        const CSlaveCommand& object = *command;
        EXPECT_EQ(typeid(object), c.type) << "model " << c.model << " version " << c.version;
    }
}

TEST(CommandObject, TheGateRefusesDuringATransferAndUnderLockout) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    stFunctionParam out;
    ASSERT_EQ(cmd.FunctionCall(91, nullptr, &out, 0), 1);
    ASSERT_EQ(cmd.FunctionCall(91, nullptr, &out, 1), 1);
    // User-interface calls go through the window with the free-run flag; worker calls do not.
    EXPECT_EQ(rig.table.calls.size(), 1u);

    rig.table.transferRunning = true;
    rig.ClearSent();
    EXPECT_EQ(cmd.FunctionCall(91, nullptr, &out, 0), 0);
    EXPECT_EQ(cmd.FunctionCall(91, nullptr, &out, 1), 0);
    EXPECT_TRUE(rig.Sent().empty());
    const auto log = rig.table.Log();
    EXPECT_EQ(std::count(log.begin(),
                         log.end(),
                         L"Function Call is prohibited because high-speed file transfer is in progress"),
              1);  // only the user-interface path says why
    // A transfer is the first reason: a worker is refused quietly even under lockout.
    rig.table.remoteLockout = true;
    EXPECT_EQ(cmd.FunctionCall(91, nullptr, &out, 1), 0);
    EXPECT_EQ(rig.table.Log().size(), log.size());
    rig.table.remoteLockout = false;
    rig.table.transferRunning = false;

    rig.table.remoteLockout = true;
    for (int flag : {0, 1}) {
        EXPECT_EQ(cmd.FunctionCall(91, nullptr, &out, flag), 0);
        EXPECT_EQ(cmd.FunctionCall(297, nullptr, &out, flag), 1);
        EXPECT_EQ(cmd.FunctionCall(304, nullptr, nullptr, flag), 1);
    }
    EXPECT_EQ(rig.Sent(),
              (std::vector<std::string>{":STAT:COND?", ":STAT:RLOCK:CAN", ":STAT:COND?", ":STAT:RLOCK:CAN"}));
    const auto lockLog = rig.table.Log();
    EXPECT_EQ(
        std::count(
            lockLog.begin(), lockLog.end(), L"Operation is prohibited because RemoteLockout is in progress"),
        2);

    // Worker calls still ask the window whether the model knows the command.
    rig.table.remoteLockout = false;
    rig.table.unsupported = {91};
    EXPECT_EQ(cmd.FunctionCall(91, nullptr, &out, 1), 0);
}

TEST(CommandObject, TheWindowsEntryPausesARunningFreeRunAroundACommand) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    rig.table.freeRunRunning = true;
    stFunctionParam out;
    ASSERT_EQ(cmd.FunctionCall(kx::kCmdDataSamp, nullptr, &out, 0), 1);
    EXPECT_EQ(rig.table.pauses, 1);
    EXPECT_EQ(rig.table.resumes, 1);
    // A worker's call and a call under remote lockout leave the free run running.
    ASSERT_EQ(cmd.FunctionCall(kx::kCmdDataSamp, nullptr, &out, 1), 1);
    rig.table.remoteLockout = true;
    ASSERT_EQ(cmd.FunctionCall(kx::kCmdStatCond, nullptr, &out, 0), 1);
    rig.table.remoteLockout = false;
    EXPECT_EQ(rig.table.pauses, 1);

    // A free run that does not pause refuses the command: its replies would mix with the exchange.
    rig.table.pauseFails = true;
    rig.ClearSent();
    EXPECT_EQ(cmd.FunctionCall(kx::kCmdDataSamp, nullptr, &out, 0), 0);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(rig.table.refused, std::vector<int>{kx::kCmdDataSamp});
    EXPECT_TRUE(rig.table.errors.empty());
    rig.table.pauseFails = false;

    // A failed command is reported, and the free run restarted all the same.
    rig.Script().Set(":DATA:SAMP?", Rule::Silence());
    EXPECT_EQ(cmd.FunctionCall(kx::kCmdDataSamp, nullptr, &out, 0), 0);
    EXPECT_EQ(rig.table.errors, std::vector<int>{kx::kCmdDataSamp});
    EXPECT_EQ(rig.table.pauses, 2);
    EXPECT_EQ(rig.table.resumes, 2);

    // A page's pause scope: one pause request through the gate, the restart at its end.
    rig.table.freeRunRunning = false;
    {
        kx::FreeRunPauseScope scope(rig.command.get());
        EXPECT_EQ(rig.command->PauseDepth(), 1);
        EXPECT_EQ(rig.table.pauses, 3);
    }
    EXPECT_EQ(rig.command->PauseDepth(), 0);
    EXPECT_EQ(rig.table.resumes, 3);
    kx::FreeRunPauseScope none(nullptr);
}

TEST(CommandObject, PauseNestingIsPerLogger) {
    CommandRig a;
    CommandRig b;
    ASSERT_EQ(a.command->PauseFreeRun(), 1);
    EXPECT_EQ(a.command->FreeRunControl(), 0);
    // Another logger's pause really pauses that logger.
    ASSERT_EQ(b.command->PauseFreeRun(), 1);
    EXPECT_EQ(b.table.pauses, 1);
    // A second pause of the same logger only counts; the first restart only counts down.
    EXPECT_EQ(a.command->PauseFreeRun(), 0);
    EXPECT_EQ(a.command->PauseDepth(), 2);
    EXPECT_EQ(a.table.pauses, 1);
    EXPECT_EQ(a.command->RestartFreeRun(), 0);
    EXPECT_EQ(a.table.resumes, 0);
    EXPECT_EQ(a.command->RestartFreeRun(), 1);
    EXPECT_EQ(a.table.resumes, 1);
    EXPECT_EQ(a.command->PauseDepth(), 0);
    EXPECT_EQ(a.command->FreeRunControl(), 1);
    // A refused pause keeps the depth and leaves the flag set for the next try.
    a.table.pauseFails = true;
    EXPECT_EQ(a.command->PauseFreeRun(), 0);
    EXPECT_EQ(a.command->PauseDepth(), 0);
    EXPECT_EQ(a.command->FreeRunControl(), 1);
    // A refused restart ends the pause all the same: the next pause and restart are sent, so the
    // logger's free run is not left paused for good.
    a.table.pauseFails = false;
    ASSERT_EQ(a.command->PauseFreeRun(), 1);
    a.table.pauseFails = true;
    EXPECT_EQ(a.command->RestartFreeRun(), 0);
    EXPECT_EQ(a.command->PauseDepth(), 0);
    a.table.pauseFails = false;
    EXPECT_EQ(a.command->PauseFreeRun(), 1);
    EXPECT_EQ(a.command->RestartFreeRun(), 1);
    EXPECT_EQ(a.table.pauses, 3);
    EXPECT_EQ(a.table.resumes, 2);
}

TEST(CommandObject, TickThreadCountsAndEndsWithTheObject) {
    CFakeSlaveTable table;
    for (int i = 0; i < 50; ++i) {
        // Destroyed at once, before its tick thread may even have started: nothing may outlive it.
        std::unique_ptr<CSlaveCommand> command(CreateSlaveCommand(4, 100, 1, &table));
    }
    std::unique_ptr<CSlaveCommand> command(CreateSlaveCommand(4, 100, 1, &table));
    command->SetTickIntervalMs(1);
    EXPECT_TRUE(WaitFor([&] { return command->TickCount() >= 5; })) << command->TickCount();
    EXPECT_EQ(command->TickState(), 0);
}

TEST(CommandObject, LockoutStopWaitsForTheLoggerAndGivesUp) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    // Bit 0x2000 (initialising) for ever: 180 polls of one second, then one more second, no stop sent.
    rig.Script().SetReply(":STAT:COND?", ":STAT:COND 8192");
    EXPECT_EQ(cmd.ExecRemoteLockoutStop(0), 0);
    EXPECT_EQ(Count(rig.Sent(), ":STAT:COND?"), 180);
    EXPECT_EQ(Count(rig.Sent(), ":STAT:RLOCK:STOP"), 0);
    EXPECT_EQ(rig.commandPauses.size(), 181u);
    // Every status read failing counts as the bit set.
    rig.ClearSent();
    rig.commandPauses.clear();
    rig.Script().Set(":STAT:COND?", Rule::Silence());
    EXPECT_EQ(cmd.ExecRemoteLockoutStop(0), 0);
    EXPECT_EQ(Count(rig.Sent(), ":STAT:RLOCK:STOP"), 0);
    EXPECT_EQ(rig.commandPauses.size(), 181u);
    // Once the logger is ready the stop goes out after one more second.
    rig.ClearSent();
    rig.commandPauses.clear();
    rig.Script().SetReply(":STAT:COND?", ":STAT:COND 128");
    EXPECT_EQ(cmd.ExecRemoteLockoutStop(0), 1);
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{":STAT:COND?", ":STAT:RLOCK:STOP"}));
    EXPECT_EQ(rig.commandPauses, std::vector<int>{1000});
}

TEST(CommandObject, RemoteStatesAndWaits) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    rig.Script().SetReply(":STAT:COND?", ":STAT:COND 384");
    EXPECT_EQ(cmd.GetRemoteLockoutState(0), 1);
    EXPECT_EQ(cmd.GetRemoteStartState(0), 1);
    EXPECT_EQ(rig.table.lastCondition, 384);
    EXPECT_EQ(cmd.WaitRemoteLockoutState(1, 0), 1);
    EXPECT_TRUE(rig.commandPauses.empty());
    // Replaying a file: no remote control, 0 and never -1.
    rig.table.runMode = 8;
    EXPECT_EQ(cmd.GetRemoteLockoutState(0), 0);
    EXPECT_EQ(cmd.GetStatusConditionValue(0), 0);
    rig.table.runMode = 0;
    // Failed reads are tests that did not match: 300 sleeps of 100 ms, then 0.
    rig.Script().Set(":STAT:COND?", Rule::Silence());
    EXPECT_EQ(cmd.GetRemoteLockoutState(0), -1);
    rig.commandPauses.clear();
    rig.ClearSent();
    EXPECT_EQ(cmd.WaitRemoteStartState(0, 0), 0);
    EXPECT_EQ(rig.commandPauses.size(), 300u);
    EXPECT_EQ(Count(rig.Sent(), ":STAT:COND?"), 300);
    EXPECT_TRUE(
        std::all_of(rig.commandPauses.begin(), rig.commandPauses.end(), [](int ms) { return ms == 100; }));
    // The lockout start sets the window's flag.
    rig.Script().Clear(":STAT:COND?");
    EXPECT_EQ(cmd.ExecRemoteLockoutStart(0), 1);
    EXPECT_EQ(rig.table.remoteLockoutFlag, 1);
}

TEST(CommandObject, ModelsWithoutRemoteControlAnswerWithoutSending) {
    CommandRig rig(SimModel::Arvex, kx::kModelArvex, 120, {{2}, {4, 1}});
    CSlaveCommand& cmd = *rig.command;
    rig.ClearSent();
    EXPECT_EQ(cmd.ExecRemoteLockoutStart(0), 1);
    EXPECT_EQ(cmd.ExecRemoteLockoutStop(0), 1);
    EXPECT_EQ(cmd.GetStatusConditionValue(0), 0);
    EXPECT_EQ(cmd.WaitRemoteStartState(1, 0), 1);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(rig.table.remoteLockoutFlag, 0);
}

TEST(CommandObject, RemoteGroupByModelFamily) {
    struct Case {
        int model;
        int version;
        bool sends;       // the remote group sends its commands (else it answers without sending)
        bool resends;     // a lockout start sends an active trigger repeat again
        int driveOffset;  // ToDriveNumber takes this off the drive code
    };
    const Case cases[] = {
        {0, 120, true, false, 0},
        {1, 120, false, false, 0},
        {2, 120, false, false, 0},
        {3, 120, false, false, 0},
        {4, 160, true, false, 0},
        {4, 170, true, false, 0},
        {5, 120, false, false, 4},
        {6, 120, true, true, 4},
        {7, 120, true, false, 4},
        {8, 120, true, false, 4},
        {9, 120, true, true, 4},
        {10, 120, true, false, 4},
        {11, 120, true, false, 4},
        {12, 120, true, false, 0},  // no model: the base layer's row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("model " + std::to_string(c.model) + " version " + std::to_string(c.version));
        CommandRig rig(SimModel::Kelmar, c.model, c.version);
        CSlaveCommand& cmd = *rig.command;
        rig.Record().trigRepeat = 2;
        rig.Record().dualSampling = 1;
        rig.ClearSent();
        EXPECT_EQ(cmd.ExecRemoteStartCancel(0), 1);
        EXPECT_EQ(Count(rig.Sent(), ":STAT:RSTART:CAN"), c.sends ? 1 : 0);
        rig.ClearSent();
        EXPECT_EQ(cmd.ExecRemoteLockoutStart(0), 1);
        EXPECT_EQ(Count(rig.Sent(), ":STAT:RLOCK:START"), c.sends ? 1 : 0);
        EXPECT_EQ(Count(rig.Sent(), ":TRIG:REP ON"), c.resends ? 1 : 0);
        EXPECT_EQ(rig.table.remoteLockoutFlag, c.sends ? 1 : 0);
        EXPECT_EQ(cmd.ToDriveNumber(7), 7 - c.driveOffset);
    }
}

TEST(CommandObject, ArvexResendsAnActiveTriggerRepeatWhenItGoes) {
    CommandRig rig(SimModel::Arvex, kx::kModelArvex, 120, {{2}, {4, 1}});
    rig.Record().trigRepeat = 2;
    rig.command.reset();
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{":TRIG:REP ON"});
}

TEST(CommandObject, ProgressAdvances) {
    struct Bar : IProgressBar {
        std::vector<int> positions;
        void SetRange(int, int) override {}
        void SetPos(int pos) override { positions.push_back(pos); }
    } bar;
    struct Notify : IProgressReceiver {
        std::vector<std::tuple<uint32_t, intptr_t, intptr_t>> posted;
        void PostProgress(uint32_t m, intptr_t w, intptr_t l) override { posted.emplace_back(m, w, l); }
    } notify;
    stCommandProgress progress{&bar, &notify, 0, 0, 12.5, 0.0, 3, 0x8020};
    for (int i = 0; i < 3; ++i) progress.Advance();
    EXPECT_EQ(bar.positions, (std::vector<int>{0, 12, 25}));
    ASSERT_EQ(notify.posted.size(), 3u);
    EXPECT_EQ(notify.posted[2], std::make_tuple(0x8020u, intptr_t{3}, intptr_t{25}));
    EXPECT_EQ(progress.stepCount, 3);
    EXPECT_DOUBLE_EQ(progress.position, 37.5);
}

TEST(CommandObject, CountsComeFromTheSettings) {
    CommandRig rig;
    int n = -1;
    EXPECT_EQ(rig.command->GetChannelCount(n), 1);
    EXPECT_EQ(n, 20);
    EXPECT_EQ(rig.command->GetPulseChannelCount(n), 1);
    EXPECT_EQ(n, 16);
    rig.table.settings.reset();
    EXPECT_EQ(rig.command->GetUnitCount(n), 0);
    EXPECT_EQ(n, 0);
}
