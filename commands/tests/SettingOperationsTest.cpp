// Logic, pulse and sampling; data, capture and memory; trigger, timer, alarm and mark operations against
// the simulated logger through the real dispatcher.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/tests/CommandRig.h"
#include "commands/tests/NullSlaveView.h"
#include "core/values/TimeText.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx::test;

namespace {

bool SentLine(const std::vector<std::string>& sent, const std::string& line) {
    return std::find(sent.begin(), sent.end(), line) != sent.end();
}

class CFakeView : public CNullSlaveView {
public:
    std::vector<std::string> calls;
    void PauseWaveDrawThread() override { calls.push_back("pause"); }
    void ResumeWaveDrawThread() override { calls.push_back("resume"); }
    void AddDebugLog(const std::wstring&) override {}
    std::unique_ptr<IProgressWindow> ShowProgressBar(const std::wstring&) override { return nullptr; }
    bool GetTabWords(int, int, uintptr_t&, uintptr_t&) override { return false; }
    bool SlotConnectionKind(int, int&) override { return false; }
};

// The view is taken from the program when the command layer is made.
struct ViewInstalled {
    explicit ViewInstalled(ISlaveView* view) { kx::SetSlaveCommandHost({view, nullptr}); }
    ~ViewInstalled() { kx::SetSlaveCommandHost({}); }
};

// A model class whose dual sampling is on (the per-model classes bring the real one).
class CDualSamplingCommand : public CSlaveCommand {
public:
    using CSlaveCommand::CSlaveCommand;
    int GetDualSamplingFunction(int& out, int) override {
        out = 2;
        return 1;
    }
};

}  // namespace

// ---- logic, pulse, sampling

TEST(LogicPulseOperations, PulseUnitReadStoresEveryChannel) {
    CommandRig rig;
    rig.Logger().SetValue(":PUL:CH2:SLOP", "FALL");
    rig.Logger().SetValue(":PUL:CH2:SCAL:FUNC", "ON");
    rig.Logger().SetValue(":PUL:CH2:SCAL:SET", "100,50,\"RPM\"");
    rig.Logger().SetValue(":PUL:CH2:SPAN", "10,2000");
    rig.Logger().SetValue(":PUL:CH2:RPMC", "60");
    ASSERT_EQ(rig.command->GetPulseUnit(3), 1);
    const stChannelSetting& c = rig.Record().units[3].channels[1];
    EXPECT_EQ(c.pulseFunction, Code("REVO", InputTypeTable));
    EXPECT_EQ(c.pulseSlope, Code("FALL", HiLoEdgeTable));
    EXPECT_EQ(c.pulseScalingFunction, 2);
    EXPECT_EQ(c.pulseScaling.inputHigh, 100);
    EXPECT_EQ(c.pulseScaling.unitText, L"RPM");
    EXPECT_EQ(c.revolutionCount, 60);
    EXPECT_EQ(rig.Settings().GetPulseSpan(1), (kx::LimitPair{2000, 10}));
    // The logic unit reads its filters.
    rig.Logger().SetValue(":LOGI:CH3:FILT", "ON");
    ASSERT_EQ(rig.command->GetLogicUnit(2), 1);
    EXPECT_EQ(rig.Record().units[2].channels[2].logicFilter, Code("ON", FilterTable));
}

TEST(LogicPulseOperations, PulseReplyPartsByKeyword) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    const stChannelSetting& c = rig.Record().units[3].channels[0];
    const int function = c.pulseFunction;
    ASSERT_EQ(cmd.ParsePulseChannelReply(L"PUL:CH1:SCAL:FUNC ON;"), 1);
    EXPECT_EQ(c.pulseScalingFunction, 2);
    EXPECT_EQ(c.pulseFunction, function);  // never the pulse function
    ASSERT_EQ(cmd.ParsePulseChannelReply(L"PUL:CH1:SLOP rise;FILT ON;"), 1);
    EXPECT_EQ(c.pulseSlope, 0);  // compared case-sensitively
    EXPECT_EQ(c.pulseFilter, Code("ON", FilterTable));
    ASSERT_EQ(cmd.ParsePulseChannelReply(L"PUL:CH1:SET 10,0,20,0,0,\"ABCDEFGHIJK\""), 1);
    EXPECT_EQ(c.pulseScaling.scaleHigh, 20);
    EXPECT_EQ(c.pulseScaling.unitText, L"ABCDEFGH");
    EXPECT_EQ(cmd.ParsePulseChannelReply(L"PUL:XY:FUNC REVO"), 0);
}

TEST(LogicPulseOperations, PulsePutsStoreOnlyWhatTheLoggerTook) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    ASSERT_EQ(cmd.PutPulseSpan(0, 3000, 5), 1);
    EXPECT_EQ(rig.Logger().Value(":PUL:CH1:SPAN"), "5,3000");
    EXPECT_EQ(rig.Settings().GetPulseSpan(0), (kx::LimitPair{3000, 5}));
    // A worker's refresh goes straight to the dispatcher, past the window.
    rig.Logger().SetValue(":PUL:CH1:SPAN", "6,4000");
    const size_t windowCalls = rig.table.calls.size();
    ASSERT_EQ(cmd.RefreshPulseSpan(0, 1), 1);
    EXPECT_EQ(rig.table.calls.size(), windowCalls);
    EXPECT_EQ(rig.Settings().GetPulseSpan(0), (kx::LimitPair{4000, 6}));
    ASSERT_EQ(cmd.PutPulseSpan(0, 3000, 5), 1);
    rig.Script().Set(":PUL:CH1:SPAN?", Rule::Silence());
    EXPECT_EQ(cmd.PutPulseSpan(0, 10, 1), 0);
    EXPECT_EQ(rig.Settings().GetPulseSpan(0), (kx::LimitPair{3000, 5}));
    // A number that names no pulse channel: refused, nothing sent.
    rig.ClearSent();
    EXPECT_EQ(cmd.PutPulseSlope(99, 2), 0);
    EXPECT_TRUE(rig.Sent().empty());
    ASSERT_EQ(cmd.PutPulseSlope(1, Code("FALL", HiLoEdgeTable)), 1);
    EXPECT_EQ(rig.Logger().Value(":PUL:CH2:SLOP"), "FALL");
    // Revolution count only for a revolution channel.
    int rpmc = 0;
    rig.Logger().SetValue(":PUL:CH3:FUNC", "COUNT");
    int function = 0;
    ASSERT_EQ(cmd.GetPulseFunction(2, function, 1), 1);
    ASSERT_EQ(cmd.GetPulseRpmc(2, rpmc, 1), 1);
    EXPECT_EQ(rpmc, function == 24 ? 1 : -1);
    ASSERT_EQ(cmd.GetPulseFunction(0, function, 1), 1);
    EXPECT_EQ(function, 24);
    ASSERT_EQ(cmd.PutPulseRpmc(0, 30), 1);
    EXPECT_EQ(rig.Logger().Value(":PUL:CH1:RPMC"), "30");
    ASSERT_EQ(cmd.GetPulseRpmc(0, rpmc, 0), 1);
    EXPECT_EQ(rpmc, 30);
}

TEST(LogicPulseOperations, PulseScalingChangeLimitsSpanAndLevels) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    ASSERT_EQ(cmd.PutPulseSpan(0, 600000, 10), 1);
    stTrigCondition t;
    t.mode = 4;
    t.level2 = 700000;
    t.level3 = 600000;
    ASSERT_EQ(cmd.PutTrigPulseCondition(0, 0, t), 1);
    stAlarmCondition a;
    a.mode = 2;
    a.level1 = 900000;
    ASSERT_EQ(cmd.PutAlarmPulseCondition(0, a), 1);
    // 1000 per count while scaling is off: nothing re-expressed.
    ASSERT_EQ(cmd.PutPulseScaling(0, stScaleSpan{1, 0, 1000, 0, 4, L"L", 0}), 1);
    EXPECT_EQ(rig.Settings().GetPulseSpan(0), (kx::LimitPair{600000, 10}));
    // Scaling on: the span is scaled and held to 500,000,000; levels beyond it come down to what fits.
    ASSERT_EQ(cmd.PutPulseScalingFunction(0, 2), 1);
    EXPECT_EQ(rig.Settings().GetPulseSpan(0), (kx::LimitPair{500000000, 10000}));
    const stTrigCondition trig = rig.Settings().GetPulseTrigCondition(0, 0);
    EXPECT_EQ(trig.level2, 500000);
    EXPECT_EQ(trig.level3, 499999);
    stAlarmCondition alarm;
    ASSERT_EQ(cmd.GetAlarmPulseCondition(0, alarm, 0), 1);
    EXPECT_EQ(alarm.level1, 500000);
    EXPECT_EQ(cmd.PauseDepth(), 0);
    // Scaling off: the span is divided back.
    ASSERT_EQ(cmd.PutPulseScalingFunction(0, 1), 1);
    EXPECT_EQ(rig.Settings().GetPulseSpan(0), (kx::LimitPair{500000, 10}));
    // A logger that answers a scaling without an input point: no division by zero, the span stays.
    rig.Logger().SetValue(":PUL:CH1:SCAL:SET", "0,1000,\"L\"");
    stScaleSpan zero;
    ASSERT_EQ(cmd.GetPulseScaling(0, zero, 1), 1);
    EXPECT_EQ(zero.inputHigh, 0);
    ASSERT_EQ(cmd.PutPulseScalingFunction(0, 2), 1);
    EXPECT_EQ(rig.Settings().GetPulseSpan(0), (kx::LimitPair{500000, 10}));
    ASSERT_EQ(cmd.PutPulseScalingFunction(0, 1), 1);
    EXPECT_EQ(rig.Settings().GetPulseSpan(0), (kx::LimitPair{500000, 10}));
}

TEST(LogicPulseOperations, LogicAndPulseColoursHaveNoWhiteRule) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    ASSERT_EQ(cmd.PutLogicPulseColor(0, 255 + 1 * 256 + 255 * 65536, 1), 1);
    EXPECT_EQ(rig.Logger().Value(":FORM:LOGI1:COL"), "31,0,31");
    EXPECT_EQ(rig.Record().units[2].channels[0].logicColor, (stRgb{255, 1, 255}));
    rig.Logger().SetValue(":FORM:PUL2:COL", "2,4,6");
    stRgb rgb;
    ASSERT_EQ(cmd.GetLogicPulseColor(1, rgb, 0, 1), 1);
    EXPECT_EQ(rgb, (stRgb{16, 32, 48}));
    rig.table.unsupported = {129};
    EXPECT_EQ(cmd.PutLogicPulseColor(0, 0, 1), 0);
    EXPECT_EQ(rig.Record().units[2].channels[0].logicColor, (stRgb{255, 1, 255}));
}

TEST(LogicPulseOperations, PulseClearOfEveryChannel) {
    CommandRig none(SimModel::Kelmar, kx::kModelKelmar, 160, {{2}, {2}});
    none.ClearSent();
    EXPECT_EQ(none.command->ExecPulseClear(-1), 1);
    EXPECT_TRUE(none.Sent().empty());
    CommandRig rig;
    rig.ClearSent();
    EXPECT_EQ(rig.command->ExecPulseClear(-1), 1);
    EXPECT_EQ(rig.Sent().size(), 16u);
    EXPECT_EQ(rig.Sent()[0], ":PUL:CH1:CLR");
}

TEST(LogicPulseOperations, SamplingIndexesByModel) {
    CommandRig kelmar;
    CommandRig hovra(SimModel::Kelmar, kx::kModelHovra, 120, {{2}, {4, 1}});
    CommandRig fenzu(SimModel::Kelmar, kx::kModelFenzu, 120, {{2}});
    for (CommandRig* rig : {&kelmar, &hovra, &fenzu}) {
        rig->ClearSent();
        EXPECT_EQ(rig->command->PutSampling(0), 0);
        EXPECT_EQ(rig->command->PutSampling(37), 0);
        EXPECT_EQ(rig->command->PutSampling(10), 0);
        EXPECT_TRUE(rig->Sent().empty());
    }
    EXPECT_EQ(hovra.command->PutSampling(3), 0);
    EXPECT_EQ(fenzu.command->PutSampling(13), 0);
    EXPECT_EQ(kelmar.command->IsSamplingIndexAllowed(3), 1);
}

TEST(LogicPulseOperations, PutSamplingTakesTheLoggersIndexAndRebuildsTheTimeBases) {
    CFakeView view;
    ViewInstalled installed(&view);
    CommandRig rig;
    rig.table.memberKeys[4] = 7;
    rig.Record().samplingIndex = 20;
    const int32_t divA = rig.Record().timeDivA;
    // Answered with 13: 13 is what counts.
    rig.Script().SetReply(":DATA:SAMP?",
                          ":DATA:SAMP " + std::string(FindTableRowById(13, SamplingIntervalTable).Token()));
    ASSERT_EQ(rig.command->PutSampling(12), 1);
    EXPECT_EQ(rig.Record().samplingIndex, 13);
    EXPECT_EQ(rig.Record().timeDivA, divA);  // neither index is 36
    EXPECT_EQ(view.calls, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(rig.table.mainController.setups.size(), 1u);
    EXPECT_EQ(rig.table.timeLineController.setups.size(), 1u);
    EXPECT_EQ(rig.table.memberController.timeBaseUpdates, 1);
    EXPECT_EQ(rig.table.memberTimeLine.timeBaseUpdates, 1);
    EXPECT_EQ(rig.table.pauses, 1);
    EXPECT_EQ(rig.table.resumes, 1);
    EXPECT_EQ(rig.command->PauseDepth(), 0);
    // Under external sampling the index is 36 and the time/div indexes follow it.
    rig.Script().Clear(":DATA:SAMP?");
    rig.Record().externalSampling = 2;
    ASSERT_EQ(rig.command->PutSampling(20), 1);
    EXPECT_EQ(rig.Record().samplingIndex, 36);
    // Off-line: only the settings change.
    rig.Record().externalSampling = 1;
    rig.table.connectionKind = 5;
    rig.ClearSent();
    ASSERT_EQ(rig.command->PutSampling(21), 1);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(rig.Record().samplingIndex, 21);
}

TEST(LogicPulseOperations, SamplingReplyMovesTheTimeBasesWithoutPausing) {
    CFakeView view;
    ViewInstalled installed(&view);
    CommandRig rig;
    rig.table.memberKeys[0] = 3;
    rig.Record().samplingIndex = 20;
    stFunctionParam reply;
    reply.code = 10;  // no model has it
    EXPECT_EQ(rig.command->ApplySamplingReply(0, reply), 0);
    EXPECT_EQ(rig.Record().samplingIndex, 20);
    reply.code = 36;
    ASSERT_EQ(rig.command->ApplySamplingReply(0, reply), 1);
    EXPECT_EQ(rig.Record().samplingIndex, 36);
    EXPECT_EQ(rig.table.mainController.timeBaseUpdates, 1);
    EXPECT_EQ(rig.table.timeLineController.timeBaseUpdates, 1);
    EXPECT_EQ(rig.table.memberController.timeBaseUpdates, 1);
    EXPECT_TRUE(rig.table.mainController.setups.empty());
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(rig.table.pauses, 0);
    // The answer is the effective index: external sampling reads 36 whatever the logger keeps.
    int index = 0;
    rig.Record().externalSampling = 2;
    rig.Logger().SetValue(":DATA:SAMP", std::string(FindTableRowById(21, SamplingIntervalTable).Token()));
    ASSERT_EQ(rig.command->GetSampling(index, 1), 1);
    EXPECT_EQ(rig.Record().samplingIndex, 21);
    EXPECT_EQ(index, 36);
}

TEST(LogicPulseOperations, DataRecUnderDualSamplingAnswersTheSecondSend) {
    CommandRig rig;
    auto dual = std::make_unique<CDualSamplingCommand>(3, &rig.table);
    dual->SetPauseFunction([](int) {});
    rig.ClearSent();
    ASSERT_EQ(dual->PutDataRec(1), 1);
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{":DATA:REC OFF", ":DATA:REC ON"}));
    EXPECT_EQ(rig.Record().dataRec, 2);
    // The second send fails: so does the put.
    rig.Record().dataRec = 0;
    rig.Script().Set(":DATA:REC OFF", Rule::HangUp());
    EXPECT_EQ(dual->PutDataRec(1), 0);
    EXPECT_EQ(rig.Record().dataRec, 0);
}

// ---- data, capture, memory

TEST(DataOperations, DataPointsWithinTheModelsBounds) {
    CommandRig rig;
    int points = 0;
    rig.Logger().SetValue(":DATA:POINT", "5");
    ASSERT_EQ(rig.command->GetDataPoint(points, 1), 1);
    EXPECT_EQ(points, 10);
    rig.Logger().SetValue(":DATA:POINT", "2500000");
    ASSERT_EQ(rig.command->GetDataPoint(points, 1), 1);
    EXPECT_EQ(points, 2000000);
    CommandRig arvex(SimModel::Arvex, kx::kModelArvex, 120, {{2}, {4, 1}});
    arvex.Logger().SetValue(":DATA:POINT", "5");
    ASSERT_EQ(arvex.command->GetDataPoint(points, 1), 1);
    EXPECT_EQ(points, 5);
    ASSERT_EQ(rig.command->PutDataPoint(5000), 1);
    EXPECT_EQ(rig.Logger().Value(":DATA:POINT"), "5000");
}

TEST(DataOperations, RingAndRelayByVersion) {
    CommandRig rig;
    rig.ClearSent();
    ASSERT_EQ(rig.command->PutRingRelay(3, 100, 144), 1);
    EXPECT_EQ(rig.Sent(), std::vector<std::string>{":DATA:RING OFF"});
    ASSERT_EQ(rig.command->PutRingRelay(2, 100, 145), 1);
    EXPECT_EQ(rig.Sent().back(), ":DATA:RINGRELAY RING,100");
    EXPECT_EQ(rig.Record().ringMode, 2);
    EXPECT_EQ(rig.Record().ringCount, 100);
    rig.ClearSent();
    rig.Record().relayKind = 0;
    ASSERT_EQ(rig.command->PutRingRelayMode(3, 60), 1);
    EXPECT_EQ(rig.Sent().back(), ":DATA:RINGRELAY RELAYT,60s");
    EXPECT_EQ(rig.Record().ringMode, 1);
    ASSERT_EQ(rig.command->PutRingRelayMode(5, 10), 1);
    EXPECT_EQ(rig.Sent().back(), ":DATA:RINGRELAY RELAYC,10MB");
    EXPECT_EQ(rig.Record().relayCapacity, 10);
    // Kelmar before 1.45 has no ring/relay command.
    CommandRig old(SimModel::Kelmar, kx::kModelKelmar, 144);
    int mode = -1, count = -1;
    EXPECT_EQ(old.command->GetRingRelay(mode, count, 0), 0);
    EXPECT_EQ(mode, 0);
}

TEST(DataOperations, RecordableCountTimeAndRingCheck) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    rig.Record().dataFormat = 1;
    rig.Record().captureDrive = 4;
    const int64_t bytes = std::max<int64_t>(rig.Settings().GetMemoryRecordBytes(), 1);
    // 4096 bytes or less stay whole; above, 4096 are kept back; above 2 GiB it counts as 2 GiB.
    rig.Logger().SetValue(":FILE:SPACE", "4096");
    EXPECT_EQ(cmd.GetRecordCapacity(), 4096 / bytes);
    rig.Logger().SetValue(":FILE:SPACE", "4097");
    EXPECT_EQ(cmd.GetRecordCapacity(), 1 / bytes);
    rig.Logger().SetValue(":FILE:SPACE", "10000000000");
    EXPECT_EQ(cmd.GetRecordCapacity(), (0x7FFFFFFF - 4096) / bytes);
    EXPECT_EQ(cmd.HasCaptureFreeSpace(), 1);
    rig.Logger().SetValue(":FILE:SPACE", "8191");
    EXPECT_EQ(cmd.HasCaptureFreeSpace(), 0);
    // With ring recording the time is that of the ring's count (except on RAM).
    std::wstring ring;
    std::wstring plain;
    rig.Record().ringMode = 2;
    rig.Record().ringCount = 1000;
    ASSERT_EQ(cmd.GetRecordTimeText(5, ring), 1);
    rig.Record().ringMode = 1;
    ASSERT_EQ(cmd.GetRecordTimeText(1000, plain), 1);
    EXPECT_FALSE(ring.empty());
    EXPECT_EQ(ring, plain);

    // The ring check answers the count only when the logger changed it.
    rig.Record().ringRelayMode = 2;
    rig.Record().ringMode = 2;
    rig.Record().ringCount = 1000;
    EXPECT_EQ(cmd.CheckRingCount(), 0);
    EXPECT_EQ(rig.Logger().Value(":DATA:RINGRELAY"), "RING,1000");
    rig.Script().SetReply(":DATA:RINGRELAY?", ":DATA:RINGRELAY RING,500");
    EXPECT_EQ(cmd.CheckRingCount(), 500);
    EXPECT_EQ(rig.Record().ringCount, 500);
    rig.Script().SetReply(":DATA:RINGRELAY?", ":DATA:RINGRELAY OFF");
    EXPECT_EQ(cmd.CheckRingCount(), 0);
}

TEST(LogicPulseOperations, DataPulsesOnlyWhereTheModelHasThem) {
    CommandRig istel(SimModel::Kelmar, kx::kModelIstel, 120, {{2}, {4, 1}});
    istel.ClearSent();
    EXPECT_EQ(istel.command->PutDataPulses(8), 0);
    EXPECT_EQ(istel.command->PutDataPulses(36), 0);
    EXPECT_TRUE(istel.Sent().empty());
    EXPECT_EQ(istel.command->PutDataPulses(9), 1);
    EXPECT_EQ(istel.Sent().size(), 2u);  // the set and its read-back
    // Off-line: nothing to send, and that is fine.
    istel.table.connectionKind = 6;
    istel.ClearSent();
    EXPECT_EQ(istel.command->PutDataPulses(9), 1);
    EXPECT_TRUE(istel.Sent().empty());
    CommandRig kelmar;
    kelmar.ClearSent();
    EXPECT_EQ(kelmar.command->PutDataPulses(9), 0);
    EXPECT_TRUE(kelmar.Sent().empty());
}

TEST(DataOperations, CapturePathAndDestination) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    ASSERT_EQ(cmd.SetCapturePath(3, L"\\SD1\\folder\\"), 1);
    EXPECT_EQ(rig.Record().captureDrive, 4);
    EXPECT_EQ(rig.Record().fileNameType, 1);
    ASSERT_EQ(cmd.SetCapturePath(1, L""), 1);
    EXPECT_EQ(rig.Record().captureDrive, 0);
    EXPECT_EQ(rig.Record().fileNameType, 0);
    ASSERT_EQ(cmd.PutCaptureDestination(4, 1), 1);
    EXPECT_EQ(rig.Logger().Value(":DATA:CAPT").rfind("DISK,\"\\SD1\\", 0), 0u);
    int mode = 0;
    ASSERT_EQ(cmd.GetDataCapture(mode, 1), 1);
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(rig.Record().captureDrive, 4);
    // A refused capture: not success, the cached path as it was.
    const std::wstring path = rig.Record().dataPath;
    rig.table.unsupported = {94};
    EXPECT_EQ(cmd.PutCaptureDestination(5, 1), 0);
    EXPECT_EQ(rig.Record().dataPath, path);
    EXPECT_EQ(cmd.PutCaptureDestination(9, 1), 0);
}

TEST(DataOperations, XyPairsStoreOnlyWhatTheLoggerTook) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    ASSERT_EQ(cmd.PutXyColor(1, stRgb{255, 1, 255}), 1);
    EXPECT_EQ(rig.Logger().Value(":FORM:XY2:COL"), "31,31,31");
    EXPECT_EQ(rig.Record().xyPair[1].color, (stRgb{255, 255, 255}));
    ASSERT_EQ(cmd.PutXyAxis(0, 0, 4), 1);
    EXPECT_EQ(rig.Logger().Value(":FORM:XY1:XAXIS"), "5");
    EXPECT_EQ(rig.Record().xyPair[0].xChannel, 4);
    ASSERT_EQ(cmd.PutXyTrace(0, 2), 1);
    EXPECT_EQ(rig.Record().xyPair[0].trace, 2);
    rig.table.unsupported = {131, 133};
    EXPECT_EQ(cmd.PutXyAxis(0, 0, 7), 0);
    EXPECT_EQ(rig.Record().xyPair[0].xChannel, 4);
    EXPECT_EQ(cmd.PutXyTrace(0, 1), 0);
    EXPECT_EQ(rig.Record().xyPair[0].trace, 2);
    EXPECT_EQ(cmd.PutXyAxis(0, 4, 1), 0);
    // A colour that cannot be read takes the pair's default.
    rig.table.unsupported = {134};
    stRgb colour;
    EXPECT_EQ(cmd.GetXyColor(2, colour, 1), 0);
    EXPECT_EQ(colour, (stRgb{72, 182, 68}));
}

TEST(DataOperations, FormatAndExternalSampling) {
    CommandRig rig;
    ASSERT_EQ(rig.command->PutDataFormat(2), 1);
    EXPECT_EQ(rig.Logger().Value(":DATA:FORM"), "CSV");
    EXPECT_EQ(rig.Record().dataFormat, 2);
    EXPECT_EQ(rig.command->PutDataFormat(9), 0);
    ASSERT_EQ(rig.command->PutExternalSampling(2), 1);
    int ext = 0;
    ASSERT_EQ(rig.command->GetExternalSampling(ext), 1);
    EXPECT_EQ(ext, 2);
    std::wstring prefix;
    ASSERT_EQ(rig.command->GetDataPrefix(prefix), 1);
    EXPECT_EQ(prefix, L"KX");
}

// ---- trigger, timer

TEST(TriggerOperations, TemperatureLevelsAreTenths) {
    CommandRig rig;
    rig.Settings().SetInputType(0, kx::kInpTemp);
    stTrigCondition t;
    t.mode = 2;
    t.level4 = 255;
    ASSERT_EQ(rig.command->PutTrigChannelCondition(0, 0, t), 1);
    EXPECT_TRUE(SentLine(rig.Sent(), ":TRIG:COND0:CH1:VAL HI,25"));
    EXPECT_EQ(t.level4, 250);
    EXPECT_EQ(rig.Settings().GetTrigCondition(0, 0).level4, 250);
    rig.Logger().SetValue(":TRIG:COND1:CH1:VAL", "WIND,IN,-3,7");
    stTrigCondition read;
    ASSERT_EQ(rig.command->GetTrigChannelCondition(1, 0, read, 1), 1);
    EXPECT_EQ(read.mode, 4);
    EXPECT_EQ(read.level5, -30);
    EXPECT_EQ(read.level6, 70);
    EXPECT_EQ(rig.command->GetTrigChannelCondition(2, 0, read, 1), 0);
    EXPECT_EQ(read, stTrigCondition{});
}

TEST(TriggerOperations, OverRangeLevelIsRefusedNotSentAsZero) {
    CommandRig rig;
    rig.table.unsupported = {145};  // only the text form
    stTrigCondition t;
    t.mode = 2;
    t.level1 = 0x7FFFFFFC;
    rig.ClearSent();
    EXPECT_EQ(rig.command->PutTrigChannelCondition(0, 0, t), 0);
    const auto sent = rig.Sent();
    EXPECT_FALSE(std::any_of(sent.begin(), sent.end(), [](const std::string& s) {
        return s.rfind(":TRIG:COND0:CH1:SET", 0) == 0;
    }));
    const auto log = rig.table.Log();
    EXPECT_NE(
        std::find(
            log.begin(), log.end(), L"Level condition refused: the level is outside the channel's range"),
        log.end());
    stAlarmCondition a;
    a.mode = 3;
    a.level1 = static_cast<int32_t>(0x80000001);
    rig.table.unsupported = {150};
    EXPECT_EQ(rig.command->PutAlarmChannelCondition(0, a), 0);
}

TEST(TriggerOperations, RepeatTimeSourceAndCombination) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    int repeat = 0;
    int64_t time = -1;
    rig.Logger().SetValue(":TRIG:REP", "OFF,600");
    ASSERT_EQ(cmd.GetTrigRepeatTime(repeat, time, 1), 1);
    EXPECT_EQ(time, 0);
    // Kelmar: a repeat time of ten hours or more is cleared.
    rig.Record().trigRepeatTime = 35999999;
    rig.ClearSent();
    EXPECT_EQ(cmd.ResetLongTrigRepeatTime(), 1);
    EXPECT_TRUE(rig.Sent().empty());
    rig.Record().trigRepeatTime = 36000000;
    EXPECT_EQ(cmd.ResetLongTrigRepeatTime(), 1);
    EXPECT_EQ(rig.Record().trigRepeatTime, 0);
    // Other models keep a long repeat time.
    CommandRig arvex(SimModel::Arvex, kx::kModelArvex, 120, {{2}, {4, 1}});
    arvex.Record().trigRepeatTime = 36000000;
    arvex.ClearSent();
    EXPECT_EQ(arvex.command->ResetLongTrigRepeatTime(), 1);
    EXPECT_TRUE(arvex.Sent().empty());
    EXPECT_EQ(arvex.Record().trigRepeatTime, 36000000);
    stTrigSource source;
    source.source = 0;
    EXPECT_EQ(cmd.PutTrigSource(0, source), 0);
    source.source = 8;
    EXPECT_EQ(cmd.PutTrigSource(0, source), 0);
    source.source = 7;
    source.timeValue = 90;
    ASSERT_EQ(cmd.PutTrigSource(1, source), 1);
    EXPECT_EQ(rig.Logger().Value(":TRIG:COND1:SOUR"), "TIME,90");
    EXPECT_EQ(rig.Settings().GetTrigSource(1).timeValue, 90);
    int rule = -1;
    EXPECT_EQ(cmd.GetTrigCombination(2, rule), 0);
    EXPECT_EQ(rule, 0);
    ASSERT_EQ(cmd.PutTrigCombination(0, 2), 1);
    ASSERT_EQ(cmd.GetTrigCombination(0, rule), 1);
    EXPECT_EQ(rule, 2);
}

TEST(TriggerOperations, TimerConditionsReadBackWhatWasSet) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    stTimerCondition parts;
    ASSERT_EQ(TimerPartFromText(3, L"08:30:15", parts), 1);
    ASSERT_EQ(cmd.PutTimerCondition(1, 3, parts), 1);
    EXPECT_EQ(rig.Logger().Value(":TIMER:COND1:MODE"), "TIME,\"08:30:15\"");
    EXPECT_EQ(rig.Record().timerMode, 3);
    EXPECT_EQ(rig.Record().timer[1].time.GetValue(), parts.time.GetValue());
    // A reading whose time does not parse stores nothing and is no success.
    rig.Script().SetReply(":TIMER:COND1:MODE?", ":TIMER:COND1:MODE TIME,\"25:99\"");
    stTimerCondition read;
    int mode = 0;
    EXPECT_EQ(cmd.GetTimerCondition(1, mode, read), 0);
    EXPECT_EQ(rig.Record().timer[1].time.GetValue(), parts.time.GetValue());
    // The put needs its read-back: the settings keep what they had.
    stTimerCondition other;
    ASSERT_EQ(TimerPartFromText(3, L"09:00:00", other), 1);
    EXPECT_EQ(cmd.PutTimerCondition(1, 3, other), 0);
    EXPECT_EQ(rig.Record().timer[1].time.GetValue(), parts.time.GetValue());
    rig.Script().Clear(":TIMER:COND1:MODE?");
    EXPECT_EQ(cmd.PutTimerCondition(2, 3, other), 0);
    // Off carries no part.
    ASSERT_EQ(cmd.PutTimerCondition(0, 1, other), 1);
    ASSERT_EQ(cmd.GetTimerCondition(0, mode, read), 1);
    EXPECT_EQ(mode, 1);
}

TEST(TriggerOperations, PulseAndLogicConditions) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    stTrigCondition t;
    t.mode = 4;
    t.level2 = 1500;
    t.level3 = 20;
    t.level4 = 77;  // not a pulse word: kept
    ASSERT_EQ(cmd.PutTrigPulseCondition(1, 2, t), 1);
    EXPECT_EQ(rig.Logger().Value(":TRIG:COND1:PUL3:SET"), "WIND,IN,1500,20");
    EXPECT_EQ(rig.Settings().GetPulseTrigCondition(2, 1).level2, 1500);
    EXPECT_EQ(rig.Settings().GetPulseTrigCondition(2, 1).level4, 77);
    rig.Logger().SetValue(":TRIG:COND0:PUL3:SET", "HI,42");
    stTrigCondition read;
    ASSERT_EQ(cmd.GetTrigPulseCondition(0, 2, read, 1), 1);
    EXPECT_EQ(read.mode, 2);
    EXPECT_EQ(read.level1, 42);
    // A channel that is no pulse channel, a bad index or mode: refused before anything is sent.
    rig.ClearSent();
    EXPECT_EQ(cmd.PutTrigPulseCondition(0, 99, t), 0);
    EXPECT_EQ(cmd.PutTrigPulseCondition(2, 2, t), 0);
    t.mode = 7;
    EXPECT_EQ(cmd.PutTrigPulseCondition(0, 2, t), 0);
    EXPECT_EQ(cmd.GetTrigPulseCondition(0, 99, read, 1), 0);
    EXPECT_EQ(read, stTrigCondition{});
    EXPECT_TRUE(rig.Sent().empty());
    // Logic channels: the mode read back is what counts.
    stTrigCondition logic;
    logic.mode = 2;
    ASSERT_EQ(cmd.PutTrigLogicCondition(0, 3, logic), 1);
    int code = 0;
    ASSERT_EQ(cmd.GetTrigLogicCondition(0, 3, code, 0), 1);
    EXPECT_EQ(code, 2);
    rig.Logger().SetValue(":TRIG:COND0:LOGI4:SET", "LO");
    ASSERT_EQ(cmd.RefreshTrigLogicCondition(0, 3), 1);
    ASSERT_EQ(cmd.GetTrigLogicCondition(0, 3, code, 0), 1);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(cmd.PutTrigLogicCondition(0, 99, logic), 0);
}

TEST(TriggerOperations, SourcesByKindFollowTheRepeatSwitch) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    // Repeat off: a date source carries the whole date and time.
    rig.Record().trigRepeat = 1;
    stTrigSource date;
    date.source = 3;
    ASSERT_EQ(ParseDateTimeText(L"2026/12/17 10:20:30", date.dateTime), 1);
    const stFileTime when = date.dateTime;
    ASSERT_EQ(cmd.PutTrigSource(0, date), 1);
    EXPECT_EQ(rig.Settings().GetTrigSource(0).dateTime, when);
    EXPECT_EQ(rig.Settings().GetTrigSource(0).timeOfDay, stFileTime{});
    // Repeat on: the same source is a time of day.
    rig.Record().trigRepeat = 2;
    stTrigSource daily;
    daily.source = 3;
    ASSERT_EQ(ParseTimeText(L"06:45:00", daily.timeOfDay), 1);
    const stFileTime at = daily.timeOfDay;
    ASSERT_EQ(cmd.PutTrigSource(1, daily), 1);
    EXPECT_EQ(daily.timeOfDay, at);
    EXPECT_EQ(daily.dateTime, stFileTime{});
    // A weekday with its time, an alarm target.
    stTrigSource week;
    week.source = 6;
    week.weekday = 3;
    ASSERT_EQ(ParseTimeText(L"12:00:00", week.weekTime), 1);
    ASSERT_EQ(cmd.PutTrigSource(0, week), 1);
    EXPECT_EQ(rig.Settings().GetTrigSource(0).weekday, 3);
    EXPECT_EQ(rig.Settings().GetTrigSource(0).weekTime, week.weekTime);
    stTrigSource alarm;
    alarm.source = 4;
    alarm.alarmTarget = AlarmTargetTable[2].code;
    ASSERT_EQ(cmd.PutTrigSource(1, alarm), 1);
    EXPECT_EQ(rig.Settings().GetTrigSource(1).alarmTarget, alarm.alarmTarget);
    // A date that does not parse is no reading.
    rig.Script().SetReply(":TRIG:COND0:SOUR?", ":TRIG:COND0:SOUR DATE,\"noon\"");
    stTrigSource read;
    EXPECT_EQ(cmd.GetTrigSource(0, read, 1), 0);
    EXPECT_EQ(rig.Settings().GetTrigSource(0).source, 6);
    // A set whose read-back fails is no success; the settings keep the source they had.
    rig.Script().Set(":TRIG:COND1:SOUR?", Rule::Silence());
    stTrigSource off;
    off.source = 1;
    EXPECT_EQ(cmd.PutTrigSource(1, off), 0);
    EXPECT_EQ(rig.Settings().GetTrigSource(1).source, 4);
}

// ---- alarm, marks

TEST(AlarmOperations, CombinationReadBackAndPut) {
    CommandRig rig;
    int rule = 0;
    rig.Logger().SetValue(":ALARM:COMB", std::string(FindTableRowById(1, AlarmCombinationTable).Token()));
    ASSERT_EQ(rig.command->GetAlarmCombination(rule, 1), 1);
    EXPECT_EQ(rig.Record().alarmMode, 2);
    EXPECT_EQ(rig.Record().alarmCombination, 1);
    // The put stores the rule in both words ({4, 4}); a read gives the mode word its own form.
    ASSERT_EQ(rig.command->PutAlarmCombination(4), 1);
    EXPECT_EQ(rig.Record().alarmMode, 4);
    EXPECT_EQ(rig.Record().alarmCombination, 4);
    rig.Record().alarmMode = 0;
    ASSERT_EQ(rig.command->GetAlarmCombination(rule, 1), 1);
    EXPECT_EQ(rig.Record().alarmMode, 1);
    EXPECT_EQ(rule, 4);
}

TEST(AlarmOperations, DewLevelsDivideTowardZero) {
    CommandRig rig;
    rig.Settings().SetInputType(0, kx::kInpDew);
    stAlarmCondition a;
    a.mode = 4;
    a.level5 = 205;
    a.level6 = -15;
    ASSERT_EQ(rig.command->PutAlarmChannelCondition(0, a), 1);
    EXPECT_TRUE(SentLine(rig.Sent(), ":ALARM:CH1:VAL WIND,IN,20,-1"));
    EXPECT_EQ(rig.Settings().GetAlarm(0).level5, 200);
    ASSERT_EQ(rig.command->PutAlarmChannelOutput(0, 3), 1);
    EXPECT_EQ(rig.Settings().GetAlarm(0).output, 3);
    EXPECT_EQ(rig.Settings().GetAlarm(0).level5, 200);
}

TEST(AlarmOperations, MarkMessagesWithinTheirArray) {
    CommandRig rig;
    CSlaveCommand& cmd = *rig.command;
    const std::wstring forty(40, L'x');
    ASSERT_EQ(cmd.PutMarkMessage(7, forty), 1);
    EXPECT_EQ(rig.Logger().Value(":MARK:SET8:MESS"), "\"" + std::string(30, 'x') + "\"");
    EXPECT_EQ(rig.Settings().GetMarkSetting().messages[7], std::wstring(30, L'x'));
    rig.ClearSent();
    EXPECT_EQ(cmd.PutMarkMessage(8, L"a"), 0);
    EXPECT_EQ(cmd.PutMarkMessage(-1, L"a"), 0);
    std::wstring text;
    EXPECT_EQ(cmd.GetMarkMessage(8, text), 0);
    EXPECT_TRUE(rig.Sent().empty());
    int mark = 0;
    ASSERT_EQ(cmd.GetMarkSwitch(161, mark), 1);
    EXPECT_EQ(mark, 1);
    rig.table.settings.reset();
    EXPECT_EQ(cmd.GetMarkSwitch(160, mark), 0);
    EXPECT_EQ(mark, 3);
}

TEST(AlarmOperations, PulseAndLogicChannelsMustExist) {
    CommandRig rig;
    stAlarmCondition a;
    a.mode = 2;
    a.level1 = 100;
    ASSERT_EQ(rig.command->PutAlarmPulseCondition(0, a), 1);
    EXPECT_EQ(rig.Logger().Value(":ALARM:PUL1:SET"), "HI,100");
    rig.ClearSent();
    EXPECT_EQ(rig.command->PutAlarmPulseCondition(40, a), 0);
    EXPECT_EQ(rig.command->PutAlarmLogicOutput(40, 1), 0);
    EXPECT_TRUE(rig.Sent().empty());
    ASSERT_EQ(rig.command->PutAlarmLogicCondition(0, a), 1);
    EXPECT_EQ(rig.Record().units[2].channels[0].logicAlarm.mode, 2);
}
