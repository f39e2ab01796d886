// The Cimra and Fenzu command layers against the simulated logger: the bulk read from connect to
// "ready" through the command object, and their own memory-root, recording-time, trigger-source,
// ring/relay, file-name, memory-loop, alarm-recording, wait and bulk-write operations.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/json/JsonSettingsReader.h"
#include "commands/tests/CommandRig.h"
#include "commands/tests/NullSlaveView.h"
#include "core/records/RecordAccess.h"
#include "core/util/tests/TempFiles.h"
#include "core/values/TimeText.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyRow.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;
using namespace kx::test;

namespace {

// Keeps each position it is given, so that a test can check afterwards that progress does not step
// back and where it ends. SetRange is ignored, so the positions are compared directly with 100.
class CBar : public IProgressBar {
public:
    std::vector<int> positions;
    void SetRange(int, int) override {}
    void SetPos(int pos) override { positions.push_back(pos); }
};

// Acts as the view and as its progress receiver in one object: ProgressReceiver() hands back the
// object itself, so progress posted by a command layer ends up in posts. The other overrides do
// nothing or report nothing found, so a test needs no window, tab or slot.
class CView : public CNullSlaveView, public IProgressReceiver {
public:
    // One entry per PostProgress call, as (wParam, lParam). The tests read lParam as the percent:
    // (3, 100) ends a good read, and a negative second value ends a failed one.
    std::vector<std::pair<intptr_t, intptr_t>> posts;
    // Holds the identifier of the latest post only, since each post overwrites it.
    uint32_t message = 0;
    int pumps = 0;
    void PauseWaveDrawThread() override {}
    void ResumeWaveDrawThread() override {}
    void AddDebugLog(const std::wstring&) override {}
    std::unique_ptr<IProgressWindow> ShowProgressBar(const std::wstring&) override { return nullptr; }
    bool GetTabWords(int, int, uintptr_t&, uintptr_t&) override { return false; }
    bool SlotConnectionKind(int, int&) override { return false; }
    void PumpPendingMessages() override { ++pumps; }
    IProgressReceiver* ProgressReceiver() override { return this; }
    void PostProgress(uint32_t id, intptr_t wParam, intptr_t lParam) override {
        message = id;
        posts.emplace_back(wParam, lParam);
    }
};

// The view is taken when a command layer is made.
struct HostView {
    CView view;
    // Registers the view as the host, so a test has to declare its HostView before its rig; a rig
    // made earlier would not see this view.
    HostView() { SetSlaveCommandHost({&view, nullptr}); }
    // Takes the view out of the host again, so that no pointer to it stays registered for the next
    // test. Locals are destroyed in reverse order, so a rig declared after the HostView is gone by
    // then.
    ~HostView() { SetSlaveCommandHost({}); }
};

// Builds a rig with the unit layout of one of the two models. The logic/pulse unit is the last
// one, the second for Cimra and the third for Fenzu, which is why the tests expect
// ":LOGIPUL:AMP2?" from one and ":LOGIPUL:AMP3?" from the other. It starts at kLpOff, so a kind
// found there after a read came from the logger.
struct JsonCommandRig : CommandRig {
    explicit JsonCommandRig(bool cimra)
        : CommandRig(cimra ? SimModel::Cimra : SimModel::Fenzu, cimra ? kModelCimra : kModelFenzu, 110,
                     cimra ? std::vector<UnitLayout>{{kUnitM}, {kUnitLp, kLpOff}}
                           : std::vector<UnitLayout>{{kUnitM}, {kUnitM}, {kUnitLp, kLpOff}}) {}
};

// Returns the lines that do not begin with the prefix, in their old order, so that the remaining
// sequence can still be compared line by line.
std::vector<std::string> Without(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        // With position 0, rfind can match only at the very start, which makes this a "starts
        // with" test; a line with the prefix further in is kept.
        if (line.rfind(prefix, 0) != 0) out.push_back(line);
    }
    return out;
}

// Builds numbered queries counting from 1, as the logger counts its channels:
// Numbered(":JSON:AMP:CH", 2) gives ":JSON:AMP:CH1?" and ":JSON:AMP:CH2?". A count of 0 gives an
// empty list.
std::vector<std::string> Numbered(const std::string& prefix, int count) {
    std::vector<std::string> out;
    for (int n = 1; n <= count; ++n) out.push_back(prefix + std::to_string(n) + "?");
    return out;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace

TEST(JsonCommand, FactoryGivesTheJsonReadToCimraAndFenzu) {
    for (const bool cimra : {true, false}) {
        JsonCommandRig rig(cimra);
        // The two casts give unrelated pointer types, so both go through void* to let the
        // conditional have one type. A failed dynamic_cast stays null on the way, and that is what
        // the assertion looks for.
        auto* json = cimra ? static_cast<void*>(dynamic_cast<CSlaveCommandCimra*>(rig.command.get()))
                           : static_cast<void*>(dynamic_cast<CSlaveCommandFenzu*>(rig.command.get()));
        ASSERT_NE(json, nullptr);
    }
}

// Runs one whole bulk read and then checks it from four sides: the lines sent, the pausing of the
// free run, the progress shown, and the values that reached the cached record and the logger.
TEST(JsonCommand, CimraBulkReadFromConnectToReadyWithABar) {
    HostView host;
    JsonCommandRig rig(true);
    rig.Logger().SetValue(":AMP:CH2:INP", "TEMP");
    rig.Logger().SetValue(":IF:NAME", "\"Line 3\"");
    // A cast to a reference throws std::bad_cast if the rig made another command class, so the
    // test ends here rather than going on with a wrong object.
    auto& cimra = dynamic_cast<CSlaveCommandCimra&>(*rig.command);
    std::vector<int> runModes;
    rig.command->SetRunModeSink([&runModes](int mode) { runModes.push_back(mode); });
    CBar bar;
    EXPECT_EQ(cimra.GetAllSettings(&bar, 0), 1);
    EXPECT_EQ(runModes, std::vector<int>{2});  // ready: not recording

    // The order of the reads: start of the indication, lockout check, channels, logic/pulse unit, logic,
    // pulse, calculation, data, trigger, alarm (and its recording read), option, interface, wireless,
    // information, clock, backup interval, "*SAV", end of the indication.
    const std::vector<std::string> expected = Joined({{":STAT:RGET:START", ":STAT:COND?"},
                                                      Numbered(":JSON:AMP:CH", 10),
                                                      {":LOGIPUL:AMP2?"},
                                                      Numbered(":JSON:LOGI:CH", 4),
                                                      Numbered(":JSON:PUL:CH", 4),
                                                      Numbered(":JSON:CALC:CALC", 10),
                                                      {":JSON:DATA?",
                                                       ":JSON:TRIG?",
                                                       ":JSON:ALARM?",
                                                       ":DATA:ALARMR?",
                                                       ":JSON:OPTION?",
                                                       ":JSON:IF?",
                                                       ":JSON:WLAN?",
                                                       ":JSON:INFO?"}});
    // Percent lines are sent in between the reads, and their number depends on the progress steps.
    // They are taken out first, so that the order of the reads can be compared exactly.
    std::vector<std::string> sent = Without(rig.Sent(), ":STAT:RGET:PER ");
    // Guards the iterator arithmetic below. The expected list has 2 + 10 + 1 + 4 + 4 + 10 + 8 = 39
    // lines, so sent[39] is the clock line and the closing lines start at index 40.
    ASSERT_GE(sent.size(), expected.size() + 4);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<long>(expected.size())),
              expected);
    // Only the start of the clock line is compared, because the date text after the quote is not a
    // fixed value.
    EXPECT_EQ(sent[expected.size()].rfind(":OPT:DATE \"", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<long>(expected.size()) + 1, sent.end()),
              // The run mode comes from the condition after the read.
              (std::vector<std::string>{":BACK:INTERV OFF", "*SAV", ":STAT:COND?", ":STAT:RGET:STOP"}));

    // The free run was paused and restarted once, through the connection window.
    EXPECT_EQ(rig.table.pauses, 1);
    EXPECT_EQ(rig.table.resumes, 1);
    // Equal counts alone would not show a pause still held inside the command object; a depth of 0
    // shows that none is left open.
    EXPECT_EQ(rig.command->PauseDepth(), 0);
    // Progress never above 100, ends at 100; the logger is told the same; the view pumps between steps.
    ASSERT_FALSE(bar.positions.empty());
    // is_sorted accepts equal neighbours, so a step too small to move the percent may repeat a
    // position, but a step backwards fails.
    EXPECT_TRUE(std::is_sorted(bar.positions.begin(), bar.positions.end()));
    EXPECT_EQ(bar.positions.back(), 100);
    // With a bar passed in, the progress goes to the bar alone and the view gets no posts. The
    // Fenzu test below passes no bar and finds the posts here instead.
    EXPECT_TRUE(host.view.posts.empty());
    EXPECT_GT(host.view.pumps, 30);
    const std::vector<std::string> all = rig.Sent();
    // Searches from the back, since the last percent reported to the logger is the one that must
    // be 100.
    const auto lastPercent = std::find_if(all.rbegin(), all.rend(), [](const std::string& line) {
        return line.rfind(":STAT:RGET:PER ", 0) == 0;
    });
    ASSERT_NE(lastPercent, all.rend());
    EXPECT_EQ(*lastPercent, ":STAT:RGET:PER 100");

    const stDeviceSetting& d = rig.Record();
    // Logger channel 2 is index 1 in the record. Its input type was changed on the simulated
    // logger before the read, so the value must have come through the JSON reply.
    EXPECT_EQ(GetChannelSetting(d, 0, 1).inputType, kInpTemp);
    EXPECT_EQ(d.units[1].lpKind, kLpLogic);
    EXPECT_EQ(d.connection.domainName, L"Line 3");
    EXPECT_EQ(rig.Logger().Value(":BACK:INTERV"), "OFF");
    EXPECT_TRUE(rig.Logger().Errors().empty());
}

// Both halves share one host but use a rig of their own, each in its own block, so the first
// command layer is gone before the second is made.
TEST(JsonCommand, FenzuBulkReadWithoutBarReportsToTheViewAndFailsOnADeadLink) {
    HostView host;
    {
        JsonCommandRig rig(false);
        EXPECT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
        const std::vector<std::string> sent = rig.Sent();
        EXPECT_EQ(sent.front(), ":STAT:COND?");
        EXPECT_EQ(std::count(sent.begin(), sent.end(), ":JSON:CALC:CALC20?"), 1);
        // The logic/pulse unit is asked under its place in the layout, the third for Fenzu. The
        // calculation query above likewise reaches entry 20, beyond the ten that Cimra asks.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), ":LOGIPUL:AMP3?"), 1);
        EXPECT_EQ(std::count_if(sent.begin(),
                                sent.end(),
                                [](const std::string& line) { return line.rfind(":STAT:RGET:PER", 0) == 0; }),
                  0);
        ASSERT_FALSE(host.view.posts.empty());
        EXPECT_EQ(host.view.message, 0x8020u);
        EXPECT_EQ(host.view.posts.back(), (std::pair<intptr_t, intptr_t>{3, 100}));
        for (const auto& post : host.view.posts) EXPECT_LE(post.second, 100);
    }
    // The host outlives the first rig, so its posts are cleared; otherwise the closing (3, 100)
    // could be mistaken for a post of the failing read.
    host.view.posts.clear();
    {
        // A logger that stops answering: no "*SAV", the cache keeps its values, the view gets the
        // negative percent and the read reports failure.
        JsonCommandRig rig(false);
        // A value placed in the cache by hand. The data group that would replace it gets no
        // answer, so finding 5 again shows that nothing was written over it.
        rig.Record().samplingIndex = 5;
        rig.Script().Set(":JSON:DATA?", Rule::Silence());
        EXPECT_EQ(rig.command->GetAllSettings(nullptr, 0), 0);
        const std::vector<std::string> sent = rig.Sent();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "*SAV"), 0);
        EXPECT_EQ(rig.Record().samplingIndex, 5);
        ASSERT_FALSE(host.view.posts.empty());
        EXPECT_LT(host.view.posts.back().second, 0);
        // The free run must be resumed after a failed read too, or the connection would stay
        // paused.
        EXPECT_EQ(rig.table.resumes, 1);
    }
}

// The logger's span on the 10 V range (its commands carry the lower value first) lands the same
// through the JSON bulk read and through the span command's value texts: (upper, lower) in the
// range's digits, full scale 20000 digits, so +/-10 V is +/-20000 and -2.5 V is -5000.
TEST(JsonCommand, TenVoltSpanReadsTheSameThroughJsonAndTheSpanCommand) {
    HostView host;
    JsonCommandRig rig(true);
    const std::vector<std::pair<const char*, LimitPair>> spans = {{"-10.000,10.000", {20000, -20000}},
                                                                  {"-2.500,10.000", {20000, -5000}}};
    for (size_t ch = 0; ch < spans.size(); ++ch) {
        const std::string key = ":AMP:CH" + std::to_string(ch + 1);
        // The logger is prepared before the read: array index 0 becomes channel 1, and each
        // channel gets the 10 V range and its own span. The second span is lopsided, so mixing up
        // the upper and lower value shows in its numbers.
        rig.Logger().SetValue(key + ":INP", "DC");
        rig.Logger().SetValue(key + ":RANG", "10V");
        rig.Logger().SetValue(":SPAN:CH" + std::to_string(ch + 1) + ":SET", spans[ch].first);
    }
    ASSERT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
    for (size_t ch = 0; ch < spans.size(); ++ch) {
        const int flat = static_cast<int>(ch);
        SCOPED_TRACE(spans[ch].first);
        // The range is checked first because the span is counted in the range's digits: here one
        // digit is 0.5 mV, so -2.5 V gives -5000. With another range the same volts would give
        // other numbers.
        ASSERT_EQ(rig.Settings().GetRange(flat),
                  FindTableRowByToken(std::string_view("10V"), RangeTable).code);
        EXPECT_EQ(rig.Settings().GetSpan(flat), spans[ch].second) << "JSON";
        // Wipes the span that the JSON read stored, so that the second comparison can succeed only
        // with what the span command fetches.
        rig.Settings().SetSpan(flat, 0, 0);
        LimitPair pair;
        ASSERT_EQ(rig.command->GetSpan(flat, pair, 1), 1);
        EXPECT_EQ(pair, spans[ch].second) << "span command";
    }
}

TEST(JsonCommand, BulkReadWithoutSettingsSendsNothing) {
    JsonCommandRig rig(true);
    // Takes the settings away from the connection window's table. The read then has no place to
    // store anything and must return 0 before it sends a single line.
    rig.table.settings.reset();
    EXPECT_EQ(rig.command->GetAllSettings(nullptr, 0), 0);
    EXPECT_TRUE(rig.Sent().empty());
}

TEST(JsonCommand, MemoryRootFallsBackToTheSdCard) {
    JsonCommandRig rig(true);
    EXPECT_EQ(rig.command->GetMemoryRoot(), 1);
    // The change of folder is followed by a query, because the answer tells whether the logger
    // really moved there.
    EXPECT_EQ(rig.Sent(), (std::vector<std::string>{":FILE:CD \"\\MEM\\\"", ":FILE:CD?"}));
    // A logger without its internal memory folder stays at its root: the SD card is taken.
    rig.ClearSent();
    // Only the first folder query gets the root as its answer. The second, after the change to the
    // SD card, is answered by the simulator itself, so the fallback succeeds.
    rig.Script().Set(":FILE:CD?", Rule::Nth(1, Rule::Garbage(":FILE:CD \"\\\"\r\n")));
    EXPECT_EQ(rig.command->GetMemoryRoot(), 1);
    EXPECT_EQ(
        rig.Sent(),
        (std::vector<std::string>{":FILE:CD \"\\MEM\\\"", ":FILE:CD?", ":FILE:CD \"\\SD\\\"", ":FILE:CD?"}));
    // Neither: 0.
    rig.Script().Set(":FILE:CD?", Rule::Garbage(":FILE:CD \"\\\"\r\n"));
    // Now every folder query answers with the root, so neither folder counts as reached and the
    // result is 0.
    EXPECT_EQ(rig.command->GetMemoryRoot(), 0);
}

TEST(JsonCommand, TrigSourceCombinationAlsoRefreshesTheRepeat) {
    // Index 0 is a valid trigger source and index 2 is not. The second call returns 0 and sets the
    // combination from -1 to 0, yet it still ends with the repeat query and updates the cached
    // repeat.
    for (const int index : {0, 2}) {
        JsonCommandRig rig(false);
        rig.Logger().SetValue(":TRIG:REP", "ON");
        stTrigSource record;
        int combination = -1;
        const int result = rig.command->ReadTrigSourceAndCombination(index, record, combination);
        EXPECT_EQ(result, index == 0 ? 1 : 0);
        if (index == 2) {
            EXPECT_EQ(combination, 0);
        }
        EXPECT_EQ(rig.Sent().back(), ":TRIG:REP?");
        EXPECT_EQ(rig.Record().trigRepeat, 2);
    }
}

TEST(JsonCommand, RecordingTimesCimraStampsTheStartOnlyWhileRecording) {
    for (const bool cimra : {true, false}) {
        JsonCommandRig rig(cimra);
        rig.Script().SetReply(
            ":MEAS:TIME?",
            ":MEAS:TIME \"2024/05/17 08:00:00\",\"2024/05/17 09:00:00\",\"2024/05/17 08:30:00\"");
        rig.Record().dataRec = 1;  // not recording
        // A marker value: if it is still there after the call, the start time was not written.
        rig.Record().startTime = 77;
        EXPECT_EQ(rig.command->GetMeasurementTime(), 1);
        // One comparison covers both models: Cimra must keep the 77, since the record says it is
        // not recording, while Fenzu must replace it.
        EXPECT_EQ(rig.Record().startTime == 77, cimra);
        EXPECT_NE(rig.Record().stopTime, 0);
        EXPECT_GT(rig.Record().stopTime, rig.Record().timeValue);
    }
}

TEST(JsonCommand, RingRelayInTwoCommands) {
    JsonCommandRig rig(true);
    auto& c = dynamic_cast<CSlaveCommandCimra&>(*rig.command);
    struct Case {
        int mode, value;
        std::vector<std::string> sent;
        int ringRelayMode, ringMode, ringCount, relayTime, relayCapacity;
    };
    const Case cases[] = {
        {4, 600, {":DATA:RINGRELAY RELAY", ":DATA:RINGRELAY:RELAYM RELAYT,600s"}, 4, 1, 0, 600, 0},
        {5, 64, {":DATA:RINGRELAY RELAY", ":DATA:RINGRELAY:RELAYM RELAYC,64MB"}, 5, 1, 0, 0, 64},
        {2, 500, {":DATA:RINGRELAY RING,500"}, 2, 2, 500, 0, 0},
        {2, -1, {":DATA:RINGRELAY RING"}, 2, 7, 0, 0, 0},
        {1, 9, {":DATA:RINGRELAY OFF"}, 1, 1, 0, 0, 0},
    };
    for (const Case& k : cases) {
        // Packs mode and value into one number for the failure message: mode 4 with 600 shows as
        // 4600, and mode 2 with -1 as 1999.
        SCOPED_TRACE(k.mode * 1000 + k.value);
        rig.ClearSent();
        stDeviceSetting& r = rig.Record();
        // The 7 marks a ring mode that was not written. It survives only in the case of RING with
        // value -1, where no count is sent; the other cases set 1 or 2.
        r.ringMode = 7;
        r.ringCount = r.relayTime = r.relayCapacity = 0;
        EXPECT_EQ(c.PutRingRelay(k.mode, k.value, -1), 1);
        EXPECT_EQ(rig.Sent(), k.sent);
        EXPECT_EQ(r.ringRelayMode, k.ringRelayMode);
        EXPECT_EQ(r.ringMode, k.ringMode);
        EXPECT_EQ(r.ringCount, k.ringCount);
        EXPECT_EQ(r.relayTime, k.relayTime);
        EXPECT_EQ(r.relayCapacity, k.relayCapacity);
    }

    // The read: RELAY asks the relay kind; a kind other than RELAYT or RELAYC answers mode 3.
    rig.Script().SetReply(":DATA:RINGRELAY?", ":DATA:RINGRELAY RELAY");
    rig.Script().SetReply(":DATA:RINGRELAY:RELAYM?", ":DATA:RINGRELAY:RELAYM RELAY");
    int mode = -1, value = -1;
    EXPECT_EQ(c.GetRingRelay(mode, value, 1), 1);
    // The relay kind has no time or capacity here, so the mode stays the general 3 and the value
    // is 0. With "RELAYT,120s" below, the mode becomes 4 and the value is the number without its
    // unit.
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(value, 0);
    rig.Script().SetReply(":DATA:RINGRELAY:RELAYM?", ":DATA:RINGRELAY:RELAYM RELAYT,120s");
    EXPECT_EQ(c.GetRingRelayTwoStep(mode, value, 1), 1);
    EXPECT_EQ(mode, 4);
    EXPECT_EQ(value, 120);
    EXPECT_EQ(rig.Record().ringMode, 1);
    // A failed read changes nothing.
    rig.Script().Set(":DATA:RINGRELAY:RELAYM?", Rule::Silence());
    EXPECT_EQ(c.GetRingRelayTwoStep(mode, value, 1), 0);
    // On failure the caller's mode is set to 0, while the cached relay time keeps the 120 of the
    // last good read.
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(rig.Record().relayTime, 120);
}

TEST(JsonCommand, FileNameMemoryLoopAndAlarmRecordingGoToTheLogger) {
    JsonCommandRig rig(false);
    auto& c = dynamic_cast<CSlaveCommandFenzu&>(*rig.command);
    // This call returns 0 and sends nothing, so a file name type has to be written with
    // PutFileNameType, as the next step does.
    EXPECT_EQ(c.PutDataName(5), 0);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_EQ(c.PutFileNameType(3), 1);
    // The cached value is cleared after the write, so the 3 read back must have come from the
    // logger. The memory loop and the alarm recording are checked in the same way.
    rig.Record().fileNameType = 0;
    int out = 0;
    EXPECT_EQ(c.GetDataName(out, 1), 1);
    EXPECT_EQ(out, 3);
    EXPECT_EQ(c.PutRelayMemoryLoop(2), 1);
    rig.Record().relayMemoryLoop = 0;
    EXPECT_EQ(c.GetRelayMemoryLoop(out, 1), 1);
    EXPECT_EQ(out, 2);
    EXPECT_EQ(c.PutDataAlarmRecord(1), 1);
    EXPECT_EQ(rig.Logger().Value(":DATA:ALARMR"), "OFF");
    rig.Record().alarmRecord = 0;
    EXPECT_EQ(c.RefreshAlarmRecording(), 1);
    EXPECT_EQ(rig.Record().alarmRecord, 1);
    // A failed query leaves the cache.
    rig.Script().Set(":DATA:ALARMR?", Rule::Silence());
    EXPECT_EQ(c.GetAlarmRecording(out, 1), 0);
    EXPECT_EQ(rig.Record().alarmRecord, 1);

    // The capture path: settings only, the file-name mode left as it is.
    rig.ClearSent();
    rig.Record().fileNameType = 4;
    EXPECT_EQ(c.SetCapturePath(3, L"\\SD\\DATA"), 1);
    EXPECT_EQ(rig.Record().captureMode, 3);
    EXPECT_EQ(rig.Record().fileNameType, 4);
    EXPECT_EQ(rig.Record().dataPath, L"\\SD\\DATA");
    EXPECT_TRUE(rig.Sent().empty());
}

TEST(JsonCommand, MeasurementWaitAndBulkWriteGroups) {
    JsonCommandRig rig(true);
    auto& c = dynamic_cast<CSlaveCommandCimra&>(*rig.command);
    // The repeat setting in the cache takes part in choosing the wait command, so it is changed
    // between the calls. The whole list is compared afterwards, which also shows that no other
    // line was sent.
    rig.Record().trigRepeat = 1;
    EXPECT_EQ(c.PutMeasWait(1, 0, 0), 1);
    EXPECT_EQ(c.PutMeasWait(1, 0, 1), 1);
    rig.Record().trigRepeat = 2;
    EXPECT_EQ(c.PutMeasWait(0, 0, 0), 1);
    EXPECT_EQ(rig.Sent(),
              (std::vector<std::string>{":MEAS:WAIT:CLR", ":MEAS:WAIT:SET OFF", ":MEAS:WAIT:SET ON"}));

    // The data-and-memory group writes the saved record's values and counts its failures.
    std::unique_ptr<CSettingParam> saved(MakeSettings(kModelCimra, {{kUnitM}, {kUnitLp, kLpOff}}));
    stDeviceSetting& s = *saved->GetRecord();
    s.samplingIndex = 20;
    s.externalSampling = 1;
    s.dataAcc = 1;
    s.dataFormat = 2;
    s.ringRelayMode = 4;
    s.relayTime = 300;
    s.relayMemoryLoop = 2;
    s.dataRec = 2;
    rig.ClearSent();
    stCommandProgress progress;
    progress.step = 10.0;
    EXPECT_EQ(c.PutDataMemoryGroup(*saved, &progress), 0);
    // The whole group counts as one progress step, however many commands it sends.
    EXPECT_EQ(progress.stepCount, 1);
    const std::vector<std::string> sent = rig.Sent();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), ":DATA:RINGRELAY:RELAYM RELAYT,300s"), 1);
    EXPECT_EQ(rig.Record().relayTime, 300);
    EXPECT_EQ(rig.Record().relayMemoryLoop, 2);
    rig.ClearSent();
    EXPECT_EQ(c.PutSamplingGroup(*saved, nullptr), 0);
    ASSERT_FALSE(rig.Sent().empty());
    EXPECT_EQ(rig.Sent().front().rfind(":DATA:SAMP ", 0), 0u);
    // Every write that fails is counted; the group goes on to its end.
    rig.table.settings.reset();
    // Without settings behind the connection each write fails, and the result is the number of
    // failures: 7 for the data-and-memory group and 1 for the sampling group.
    EXPECT_EQ(c.PutDataMemoryGroup(*saved, nullptr), 7);
    EXPECT_EQ(c.PutSamplingGroup(*saved, nullptr), 1);
}

TEST(JsonCommand, SynchronisedStartSetsTheEventsAndTheWaitThenStarts) {
    JsonCommandRig rig(true);
    auto& c = dynamic_cast<CSlaveCommandCimra&>(*rig.command);
    rig.Record().trigRepeat = 2;
    int failed = 0;
    EXPECT_EQ(c.SyncReady(failed, 0, 0), 1);
    EXPECT_EQ(failed, 0);
    const std::vector<std::string> sent = rig.Sent();
    // Ensures that there are two lines to compare below. The wait and the start are then searched
    // for rather than indexed, as other lines may stand between them.
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 2),
              (std::vector<std::string>{":STAT:FILT0 RISE", ":STAT:EESE 65535"}));
    EXPECT_NE(std::find(sent.begin(), sent.end(), ":MEAS:WAIT:SET ON"), sent.end());
    EXPECT_NE(std::find(sent.begin(), sent.end(), ":MEAS:START"), sent.end());
    // The start goes through the connection window's thread-safe gate.
    EXPECT_NE(std::find(rig.table.calls.begin(), rig.table.calls.end(), std::pair<int, int>{165, 1}),
              rig.table.calls.end());

    // Trigger repeat keeps the logger recording after a stop only with a context and no remote stop.
    EXPECT_EQ(c.IsTrigRepeatActive(1), 1);
    EXPECT_EQ(c.IsTrigRepeatActive(0), 0);
    rig.Record().trigRepeat = 1;
    EXPECT_EQ(c.IsTrigRepeatActive(1), 0);

    // With this call no longer supported by the connection window, the start cannot go through:
    // the result is 0 and failed becomes 1.
    rig.table.unsupported = {165};
    EXPECT_EQ(c.SyncReady(failed, 1, 0), 0);
    EXPECT_EQ(failed, 1);
}

TEST(JsonCommand, BulkReadHandsTheRecordingStateToTheConnectionWindow) {
    struct Case {
        long condition;
        int runMode;
    };
    // Each case pairs a condition word with the mode the sink must receive: 13 = 8 + 4 + 1 gives
    // 4, 5 = 4 + 1 gives 3, 17 = 16 + 1 gives 5, and 1 alone gives 2.
    for (const Case& k : {Case{13, 4}, Case{5, 3}, Case{17, 5}, Case{1, 2}}) {
        SCOPED_TRACE(k.condition);
        JsonCommandRig rig(false);
        std::vector<int> runModes;
        rig.command->SetRunModeSink([&runModes](int mode) { runModes.push_back(mode); });
        rig.Logger().SetConditionBits(k.condition);
        EXPECT_EQ(rig.command->GetAllSettings(nullptr, 0), 1);
        // Comparing with a list of one also shows that the mode is handed over once per read.
        EXPECT_EQ(runModes, std::vector<int>{k.runMode});
    }
}

// The link's time-outs at each pause of the command layer, beside the pause itself.
struct TimeoutsAtPauses {
    std::vector<std::pair<int, int>> pairs;
    explicit TimeoutsAtPauses(CommandRig& rig) {
        // The two values differ from each other and from the 10000 used while busy, so a swapped
        // or unrestored time-out can be told apart.
        rig.link.Timeouts().SendTimeout = 2500;
        rig.link.Timeouts().ReceiveTimeout = 3500;
        // The function replaces the real pause and returns at once, so hundreds of one-second
        // waits cost no time. It holds references to this object and to the rig, so both must live
        // until the command's last pause.
        rig.command->SetPauseFunction([this, &rig](int ms) {
            rig.commandPauses.push_back(ms);
            if (ms == 1000)
                pairs.emplace_back(rig.link.Timeouts().SendTimeout, rig.link.Timeouts().ReceiveTimeout);
        });
    }
};

TEST(JsonCommand, FenzuSynchronisedStopWaitsOutTheBusyBitThenCopiesTheRecording) {
    JsonCommandRig rig(false);
    auto& c = dynamic_cast<CSlaveCommandFenzu&>(*rig.command);
    TimeoutsAtPauses seen(rig);
    TempFolder folder;
    rig.Logger().AddFile("\\SD\\RUN8.QZV", "recorded bytes");
    rig.Script().SetReply(":MEAS:RECFILE?", ":MEAS:RECFILE DISK,\"\\SD\\RUN8.QZV\"");
    rig.Record().dataRec = 2;
    rig.Record().trigRepeat = 1;
    // The save path gives the folder; the copy itself is stored under the logger's own file name,
    // RUN8.QZV.
    rig.Record().pcSaveFolder = folder.File(L"run.qzv");
    // Busy twice after the stop, then done; the first stop check still sees the recording bit and the
    // event register has no edge, the next condition read shows the stop.
    rig.Logger().QueueConditions({33, 33, 1, 1});
    EXPECT_EQ(c.SyncStop(1, 0, 0), 1);
    const std::vector<std::string> sent = rig.Sent();
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 5),
              (std::vector<std::string>{
                  ":MEAS:STOPNW", ":STAT:COND?", ":STAT:COND?", ":STAT:COND?", ":MEAS:TIME?"}));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), ":STAT:EESR?"), 5);
    EXPECT_EQ(ReadBytes(folder.File(L"RUN8.QZV")), "recorded bytes");
    // Two busy polls at the long time-outs, one stop check at the link's own again.
    EXPECT_EQ(seen.pairs, (std::vector<std::pair<int, int>>{{10000, 10000}, {10000, 10000}, {2500, 3500}}));
    EXPECT_EQ(rig.link.Timeouts().SendTimeout, 2500);
    EXPECT_EQ(rig.link.Timeouts().ReceiveTimeout, 3500);
}

TEST(JsonCommand, FenzuSynchronisedStopGivesUpOnALoggerThatStaysBusy) {
    JsonCommandRig rig(false);
    auto& c = dynamic_cast<CSlaveCommandFenzu&>(*rig.command);
    TimeoutsAtPauses seen(rig);
    rig.Record().dataRec = 2;
    rig.Record().trigRepeat = 1;
    rig.Logger().SetConditionBits(0x21);  // busy and recording for good
    EXPECT_EQ(c.SyncStop(1, 0, 0), 0);
    const std::vector<std::string> sent = rig.Sent();
    ASSERT_GE(sent.size(), 302u);
    EXPECT_EQ(sent[0], ":MEAS:STOPNW");
    // The first 301 lines are the stop command and the polls, so a count of 300 leaves no room for
    // any other line among them. The time query follows at index 301.
    EXPECT_EQ(std::count(sent.begin(), sent.begin() + 301, ":STAT:COND?"), 300);
    EXPECT_EQ(sent[301], ":MEAS:TIME?");
    // 300 busy polls, then thirty stop checks a second apart at the restored time-outs; no file copied.
    ASSERT_EQ(seen.pairs.size(), 300u + 30u);
    EXPECT_EQ(std::count(seen.pairs.begin(), seen.pairs.end(), std::pair<int, int>{10000, 10000}), 300);
    EXPECT_EQ(std::count(seen.pairs.begin() + 300, seen.pairs.end(), std::pair<int, int>{2500, 3500}), 30);
    EXPECT_EQ(rig.link.Timeouts().SendTimeout, 2500);
    EXPECT_EQ(rig.link.Timeouts().ReceiveTimeout, 3500);
    // As the stop was not confirmed, the name of the recorded file is not even asked.
    EXPECT_EQ(std::find(sent.begin(), sent.end(), ":MEAS:RECFILE?"), sent.end());
}

TEST(JsonCommand, CimraSynchronisedStopConfirmsTheStopWithoutABusyWait) {
    JsonCommandRig rig(true);
    auto& c = dynamic_cast<CSlaveCommandCimra&>(*rig.command);
    TimeoutsAtPauses seen(rig);
    rig.Record().dataRec = 1;  // nothing recorded to copy
    rig.Record().trigRepeat = 1;
    // One queued value makes the first check fail, which gives the single pause expected below.
    // The next check sees the simulator's own condition.
    rig.Logger().QueueConditions({1});  // the first stop check still sees the recording bit
    EXPECT_EQ(c.SyncStop(1, 0, 0), 1);
    const std::vector<std::string> sent = rig.Sent();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 3),
              (std::vector<std::string>{":MEAS:STOP", ":MEAS:TIME?", ":STAT:COND?"}));
    EXPECT_EQ(seen.pairs, (std::vector<std::pair<int, int>>{{2500, 3500}}));
}

TEST(JsonCommand, RecordedFileIsCopiedOncePerSaveFolder) {
    JsonCommandRig rig(true);
    auto& c = dynamic_cast<CSlaveCommandCimra&>(*rig.command);
    TempFolder folder;
    rig.Logger().AddFile("\\SD\\RUN7.QZV", "recorded bytes");
    rig.Script().SetReply(":MEAS:RECFILE?", ":MEAS:RECFILE DISK,\"\\SD\\RUN7.QZV\"");
    rig.Record().dataRec = 2;
    rig.Record().pcSaveFolder = folder.File(L"run.qzv");
    EXPECT_EQ(c.TransferRecordedFile(1, 0), 1);
    EXPECT_EQ(ReadBytes(folder.File(L"RUN7.QZV")), "recorded bytes");
    rig.ClearSent();
    EXPECT_EQ(c.TransferRecordedFile(1, 0), 1);
    const std::vector<std::string> again = rig.Sent();
    // The second call may still ask for the file name, but it must not transfer the file again,
    // and it reports success all the same.
    EXPECT_EQ(std::count_if(again.begin(),
                            again.end(),
                            [](const std::string& line) { return line.rfind(":FILE:TRANS", 0) == 0; }),
              0);
    // Not recording: nothing asked.
    rig.ClearSent();
    rig.Record().dataRec = 1;
    EXPECT_EQ(c.TransferRecordedFile(1, 0), 1);
    EXPECT_TRUE(rig.Sent().empty());
}

TEST(JsonCommand, DateTriggerUnderRepeatSendsTheBareTimeOfDay) {
    JsonCommandRig rig(true);
    rig.Record().trigRepeat = 2;
    stTrigSource record;
    record.source = 3;
    // The parse result is asserted so that a wrong text in the test cannot pass as an empty time
    // of day.
    ASSERT_NE(ParseTimeText(L"08:30:00", record.timeOfDay), 0);
    rig.command->PutTrigSource(0, record);
    ASSERT_FALSE(rig.Sent().empty());
    // The command table words a repeated date trigger as LDATE.
    EXPECT_EQ(rig.Sent().front(), ":TRIG:COND0:SOUR LDATE,\"08:30:00\"");
}

TEST(JsonCommand, RecordTimeTexts) {
    JsonCommandRig rig(true);
    std::wstring text;
    // Without ring recording a given count reads as none.
    rig.Record().ringMode = 1;
    // Both calls are given a count of 100, once without ring recording and once with a cached ring
    // count of 0. They must give the same text, and neither may ask the logger.
    EXPECT_EQ(rig.command->GetRecordTimeText(100, text), 1);
    std::wstring none;
    rig.Record().ringMode = 2;
    rig.Record().ringCount = 0;
    rig.Record().captureDrive = 3;
    EXPECT_EQ(rig.command->GetRecordTimeText(100, none), 1);
    EXPECT_EQ(text, none);
    EXPECT_TRUE(rig.Sent().empty());
    // -1 asks the logger for its recordable time; the relay time likewise.
    rig.Record().ringMode = 1;
    EXPECT_EQ(rig.command->GetRecordTimeText(-1, text), 1);
    EXPECT_EQ(rig.Sent().back(), ":DATA:RECORDABLET?");
    EXPECT_EQ(rig.command->GetRelayTimeText(text), 1);
    EXPECT_EQ(rig.Sent().back(), ":DATA:RELAYT?");
    EXPECT_FALSE(text.empty());
}
