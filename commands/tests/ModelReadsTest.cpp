// The model forms of the bulk read and write against the simulated logger answering as that model.
#include <gtest/gtest.h>

#include <algorithm>

#include "commands/tests/CommandRig.h"
#include "tests/loggersim/LoggerScript.h"

using namespace kx::test;

namespace {

int Count(const std::vector<std::string>& sent, const std::string& line) {
    return static_cast<int>(std::count(sent.begin(), sent.end(), line));
}

int IndexOf(const std::vector<std::string>& sent, const std::string& prefix) {
    for (size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].compare(0, prefix.size(), prefix) == 0) return static_cast<int>(i);
    }
    return -1;
}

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
