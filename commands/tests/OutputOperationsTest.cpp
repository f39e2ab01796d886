// Analog-output units against the simulated logger: settings, the logger's own load with its polling,
// and output data from a data file and signal generators, block by block with the check answer.
#include <gtest/gtest.h>

#include "commands/tests/CommandRig.h"
#include "commands/tests/OutputFakes.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx::test;

TEST(OutputOperations, UnitSettingsReadAndSet) {
    OutputRig rig;
    CSlaveCommand& cmd = *rig.command;
    rig.Logger().SetValue(":OUTP:STOPA", "CH3");
    rig.Logger().SetValue(":OUTP:POINT", "200000000");
    ASSERT_EQ(cmd.GetOutputSettings(), 1);
    const stOutput& out = rig.Record().output;
    EXPECT_EQ(out.stopAlarmChannel, 2);
    EXPECT_EQ(out.dataPoints, 128000000);
    rig.Logger().SetValue(":OUTP:STOPA", "OFF");
    ASSERT_EQ(cmd.GetOutputSettings(), 1);
    EXPECT_EQ(out.stopAlarmChannel, -1);
    ASSERT_EQ(cmd.PutOutputStopAction(-1), 1);
    EXPECT_EQ(rig.Logger().Value(":OUTP:STOPA"), "Off");
    ASSERT_EQ(cmd.PutOutputStopAction(0), 1);
    EXPECT_EQ(rig.Logger().Value(":OUTP:STOPA"), "CH1");
    EXPECT_EQ(out.stopAlarmChannel, 0);
    // A channel's waveform and values.
    stOutputCh sine;
    sine.waveform = 4;
    sine.values[0] = 0.5;
    sine.values[1] = 2.0;
    ASSERT_EQ(cmd.PutOutputChannel(1, sine), 1);
    EXPECT_EQ(rig.Logger().Value(":OUTP:CH2:DATAT"), "SINW,0.500000,2.000000,1.000000,0.000000");
    stOutputCh read;
    ASSERT_EQ(cmd.GetOutputChannel(1, read), 1);
    EXPECT_EQ(read.waveform, 4);
    EXPECT_DOUBLE_EQ(read.values[1], 2.0);
    ASSERT_EQ(cmd.ReadOutputUnitChannels(1), 1);
    EXPECT_EQ(rig.Record().units[1].channels[1].output.waveform, 4);
}

TEST(OutputOperations, BlocksHoldWholePointsOfEveryActiveChannel) {
    OutputRig rig;
    rig.SetWaveforms({3, 4, 1, 5});  // three active channels
    rig.Record().output.dataPoints = 12000;
    ASSERT_EQ(rig.command->TransferOutputFile(&rig.context), 1);
    // 65,536 / 6 = 10,922 points: 65,532 bytes, then the remaining 1,078 points.
    std::vector<std::string> announced;
    for (const std::string& line : rig.Sent()) {
        if (line.rfind(":OUTP:TRANS:INP ", 0) == 0) announced.push_back(line);
    }
    EXPECT_EQ(announced, (std::vector<std::string>{":OUTP:TRANS:INP 65532?", ":OUTP:TRANS:INP 6468?"}));
    const std::string data = rig.Logger().OutputData();
    ASSERT_EQ(data.size(), 12000u * 6);
    // Point n of channel k: the fake generator's value, high byte first.
    auto word = [&](size_t point, size_t slot) {
        const size_t at = (point * 3 + slot) * 2;
        return static_cast<int16_t>((static_cast<uint8_t>(data[at]) << 8) |
                                    static_cast<uint8_t>(data[at + 1]));
    };
    EXPECT_EQ(word(0, 0), CFakeGenerator::At(0, 0));
    EXPECT_EQ(word(11000, 1), CFakeGenerator::At(11000, 1));
    EXPECT_EQ(word(11999, 2), CFakeGenerator::At(11999, 3));
    EXPECT_EQ(rig.sources.generatorsAlive, 0);  // freed after the transfer
    EXPECT_EQ(rig.table.pauses, 1);
    EXPECT_EQ(rig.table.resumes, 1);
}

TEST(OutputOperations, FileColumnsFollowTheirRealWidths) {
    OutputRig rig;
    // Columns: pulse (4 bytes), analog 0 (2 bytes), analog 3 (2 bytes): a record of 8 bytes.
    rig.sources.file.columns = {{kx::kDataPulse, 0, 4}, {kx::kDataAnalog, 0, 2}, {kx::kDataAnalog, 3, 2}};
    rig.sources.file.records = {{1, 2, 3, 4, 0x11, 0x12, 0x31, 0x32}, {5, 6, 7, 8, 0x21, 0x22, 0x41, 0x42}};
    rig.SetWaveforms({2, 2});
    rig.Record().units[1].channels[0].output.sourceChannel = 3;
    rig.Record().units[1].channels[1].output.sourceChannel = 9;  // not in the file
    rig.Record().output.secondPath = L"C:\\data\\source.qzv";
    rig.Record().output.dataPoints = 4;  // more points than the file has: its last record repeats
    ASSERT_EQ(rig.command->TransferOutputFile(&rig.context), 1);
    EXPECT_EQ(rig.Record().units[1].channels[0].output.fileColumn, 2);
    EXPECT_EQ(rig.Record().units[1].channels[1].output.fileColumn, -1);
    const std::string expected{0x31, 0x32, 0, 0, 0x41, 0x42, 0, 0, 0x41, 0x42, 0, 0, 0x41, 0x42, 0, 0};
    EXPECT_EQ(rig.Logger().OutputData(), expected);
}

TEST(OutputOperations, CheckAnswerIsCompared) {
    OutputRig rig;
    rig.SetWaveforms({3});
    rig.Record().output.dataPoints = 100;
    rig.Logger().CorruptOutputChecks(1);
    EXPECT_EQ(rig.command->TransferOutputFile(&rig.context), 0);
    EXPECT_EQ(rig.sources.generatorsAlive, 0);
    // Cancelled between blocks: the transfer is aborted and fails.
    rig.Record().output.dataPoints = 100000;
    rig.context.cancelAfterProgress = 1;
    rig.ClearSent();
    EXPECT_EQ(rig.command->TransferOutputFile(&rig.context), 0);
    EXPECT_EQ(rig.Sent().back(), ":OUTP:TRANS:ABORT");
}

TEST(OutputOperations, LoadPollingEndsOnFailureCancelAndBound) {
    OutputRig rig;
    CSlaveCommand& cmd = *rig.command;
    rig.Record().output.fileSource = 2;
    rig.Logger().SetValue(":OUTP:LOAD", "100");
    EXPECT_EQ(cmd.WaitOutputLoad(&rig.context), 1);
    EXPECT_EQ(rig.commandPauses, std::vector<int>{500});
    // A poll that fails is a failure, not 0 % for ever.
    rig.Script().Set(":OUTP:LOAD?", Rule::Silence());
    EXPECT_EQ(cmd.WaitOutputLoad(&rig.context), 0);
    // Cancelled by the window.
    rig.Script().Clear(":OUTP:LOAD?");
    rig.Logger().SetValue(":OUTP:LOAD", "40");
    rig.context.cancelAfterProgress = 3;
    EXPECT_EQ(cmd.WaitOutputLoad(&rig.context), 0);
    EXPECT_EQ(rig.Sent().back(), ":OUTP:LOAD ABORT");
    // A load that never finishes ends after its bound.
    rig.context.cancelAfterProgress = -1;
    rig.commandPauses.clear();
    EXPECT_EQ(cmd.WaitOutputLoad(nullptr), 0);
    EXPECT_EQ(rig.commandPauses.size(), 7200u);
}

TEST(OutputOperations, LoadWorkerReportsToTheModuleWindow) {
    OutputRig rig;
    rig.Record().output.fileSource = 2;
    auto request = std::make_unique<stOutputLoadRequest>();
    request->command = rig.command.get();
    request->context = &rig.context;
    EXPECT_EQ(CSlaveCommand::OutputLoadThreadProc(std::move(request)), 1);
    EXPECT_EQ(rig.context.settings->GetRecord()->output.loadResult, 1);
    EXPECT_EQ(rig.context.shownResult, 1);
    EXPECT_TRUE(rig.context.loadingCleared);
    EXPECT_EQ(rig.table.pauses, 1);
    EXPECT_EQ(rig.table.resumes, 1);
    EXPECT_EQ(rig.Sent().front(), ":OUTP:LOAD EXEC");
    // The program's own data: nothing active, nothing sent.
    rig.Record().output.fileSource = 1;
    rig.ClearSent();
    request = std::make_unique<stOutputLoadRequest>();
    request->command = rig.command.get();
    request->context = &rig.context;
    EXPECT_EQ(CSlaveCommand::OutputLoadThreadProc(std::move(request)), 0);
    EXPECT_EQ(rig.context.shownResult, 0);
    EXPECT_TRUE(rig.Sent().empty());
}

TEST(OutputOperations, FileWaveformNamesItsSourceChannel) {
    OutputRig rig;
    CSlaveCommand& cmd = *rig.command;
    stOutputCh filed;
    filed.waveform = 2;
    filed.sourceUnit = 0;
    filed.sourceIndex = 2;
    ASSERT_EQ(cmd.PutOutputChannel(0, filed), 1);
    EXPECT_EQ(rig.Logger().Value(":OUTP:CH1:DATAT"), "FILED,CH1-3");
    // Read back: the source name gives the flat channel and, without a list entry, its position.
    rig.Record().units[1].channels[0].output = stOutputCh{};
    stOutputCh read;
    ASSERT_EQ(cmd.GetOutputChannel(0, read), 1);
    EXPECT_EQ(read.waveform, 2);
    EXPECT_EQ(read.sourceChannel, 2);
    EXPECT_EQ(read.sourceUnit, 0);
    EXPECT_EQ(read.sourceIndex, 2);
    // The unit read gives the same.
    rig.Record().units[1].channels[0].output = stOutputCh{};
    ASSERT_EQ(cmd.ReadOutputUnitChannels(1), 1);
    const stOutputCh& unitRead = rig.Record().units[1].channels[0].output;
    EXPECT_EQ(unitRead.waveform, 2);
    EXPECT_EQ(unitRead.sourceChannel, 2);
    EXPECT_EQ(unitRead.sourceIndex, 2);
    // A number that names no output channel: refused before anything is sent.
    rig.ClearSent();
    EXPECT_EQ(cmd.PutOutputChannel(40, filed), 0);
    EXPECT_EQ(cmd.ReadOutputUnitChannels(0), 0);  // not an output unit
    EXPECT_TRUE(rig.Sent().empty());
}
