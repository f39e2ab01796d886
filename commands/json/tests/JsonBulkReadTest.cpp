// The bulk read of a Cimra and a Fenzu logger from connect to "ready", against the simulated logger:
// the order of what the logger receives, the progress, and the ends of a read (stop, failure).
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/json/tests/JsonRig.h"
#include "core/records/RecordAccess.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;
using namespace kx::test;

namespace {

bool IsPercentLine(const std::string& line) {
    return line.rfind(":STAT:RGET:PER ", 0) == 0;
}

std::vector<std::string> WithoutPercents(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        if (!IsPercentLine(line)) out.push_back(line);
    }
    return out;
}

std::vector<int> Percents(const std::vector<std::string>& lines) {
    std::vector<int> out;
    for (const std::string& line : lines) {
        if (IsPercentLine(line)) out.push_back(std::stoi(line.substr(15)));
    }
    return out;
}

void Numbered(std::vector<std::string>& lines, const std::string& prefix, int count) {
    for (int n = 1; n <= count; ++n) lines.push_back(prefix + std::to_string(n) + "?");
}

// What a full read sends, in order, without the percent lines.
std::vector<std::string> FullRead(SimModel model, bool bar, bool wireless) {
    const bool cimra = model == SimModel::Cimra;
    std::vector<std::string> lines = {"*IDN?"};
    if (bar) lines.push_back(":STAT:RGET:START");
    lines.push_back(":STAT:COND?");
    Numbered(lines, ":JSON:AMP:CH", cimra ? 10 : 20);
    lines.push_back(cimra ? ":LOGIPUL:AMP2?" : ":LOGIPUL:AMP3?");
    Numbered(lines, ":JSON:LOGI:CH", 4);
    Numbered(lines, ":JSON:PUL:CH", 4);
    Numbered(lines, ":JSON:CALC:CALC", cimra ? 10 : 20);
    for (const char* line :
         {":JSON:DATA?", ":JSON:TRIG?", ":JSON:ALARM?", ":DATA:ALARMR?", ":JSON:OPTION?", ":JSON:IF?"}) {
        lines.push_back(line);
    }
    if (wireless) lines.push_back(":JSON:WLAN?");
    for (const char* line : {":JSON:INFO?",
                             ":OPT:DATE \"2024-05-17 08:30:15\"",
                             ":BACK:INTERV OFF",
                             "*SAV",
                             ":STAT:COND?",
                             ":STAT:RGET:STOP"}) {
        lines.push_back(line);
    }
    return lines;
}

void Connect(JsonRig& rig) {
    stFunctionParam identity;
    ASSERT_TRUE(rig.command.FunctionCall(7, nullptr, &identity));
    ASSERT_NE(identity.str1.find(rig.Logger().ModelId() == kModelCimra ? L"Cimra" : L"Fenzu"),
              std::wstring::npos);
}

TEST(JsonBulkRead, CimraFromConnectToReady) {
    JsonRig rig(SimModel::Cimra);
    rig.Logger().SetValue(":AMP:CH4:INP", "TEMP");
    rig.Logger().SetValue(":DATA:SAMP", "10MS");
    rig.Logger().SetValue(":IF:NAME", "\"Line 3\"");
    Connect(rig);
    CRecordingBar bar;
    EXPECT_EQ(rig.reader.GetAllSettings(&bar, 0), 1);

    EXPECT_EQ(WithoutPercents(rig.Sent()), FullRead(SimModel::Cimra, true, true));
    EXPECT_EQ(rig.hostSteps, (std::vector<std::string>{"pause", "lockout check", "run mode", "restart"}));
    EXPECT_EQ(rig.runMode, 0);  // ready: not recording
    // Progress: every step counted, never above 100, the logger told the same.
    EXPECT_EQ(rig.reader.ProgressSteps(), 10 + 29);
    EXPECT_EQ(bar.low, 0);
    EXPECT_EQ(bar.high, 100);
    EXPECT_TRUE(std::is_sorted(bar.positions.begin(), bar.positions.end()));
    EXPECT_LE(*std::max_element(bar.positions.begin(), bar.positions.end()), 100);
    EXPECT_EQ(bar.positions.back(), 100);
    const std::vector<int> told = Percents(rig.Sent());
    EXPECT_EQ(told.front(), 0);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    EXPECT_EQ(told.back(), 100);
    EXPECT_TRUE(rig.posted.empty());  // a read with a bar posts nothing to the owner view

    // The cache holds the logger's settings; the clock and backup interval are set as the read does.
    const stDeviceSetting& d = rig.Record();
    EXPECT_EQ(GetChannelSetting(d, 0, 3).inputType, kInpTemp);
    EXPECT_EQ(d.samplingIndex, FindTableRowByToken(std::string_view("10MS"), SamplingIntervalTable).code);
    EXPECT_EQ(d.units[1].lpKind, kLpLogic);
    EXPECT_EQ(d.logicChannelCount, 4);
    EXPECT_EQ(d.connection.domainName, L"Line 3");
    EXPECT_EQ(d.versionMain, L"1.10");
    EXPECT_EQ(d.alarmRecord, kSwitchOn);
    EXPECT_EQ(rig.Logger().Value(":BACK:INTERV"), "OFF");
    EXPECT_EQ(rig.Logger().Value(":OPT:DATE"), "\"2024-05-17 08:30:15\"");
    EXPECT_EQ(rig.Logger().Value(":DATA:ALARMR"), "ON");
    EXPECT_TRUE(rig.Logger().Errors().empty());
}

TEST(JsonBulkRead, FenzuWithoutBarAndTheWirelessQueryOnlyOnWirelessLan) {
    for (const bool wireless : {false, true}) {
        SCOPED_TRACE(wireless ? "wireless LAN" : "LAN");
        JsonRig rig(SimModel::Fenzu);
        if (wireless) rig.Logger().SetValue(":IF:CONIF", "WLAN");
        Connect(rig);
        EXPECT_EQ(rig.reader.GetAllSettings(nullptr, 0), 1);
        EXPECT_EQ(WithoutPercents(rig.Sent()), FullRead(SimModel::Fenzu, false, wireless));
        EXPECT_TRUE(Percents(rig.Sent()).empty());
        EXPECT_EQ(rig.reader.ProgressSteps(), 20 + 39 - (wireless ? 0 : 1));
        ASSERT_FALSE(rig.posted.empty());
        EXPECT_TRUE(std::is_sorted(rig.posted.begin(), rig.posted.end()));
        EXPECT_EQ(rig.posted.back(), 100);
        EXPECT_EQ(rig.Record().units[2].lpKind, kLpPulse);
        EXPECT_EQ(rig.Record().pulseChannelCount, 4);
        EXPECT_EQ(rig.Record().wlan.ssid, wireless ? L"Plant Floor 3" : L"");
    }
}

TEST(JsonBulkRead, FailedGroupEndsTheReadKeepsTheCacheAndReportsFailure) {
    struct Case {
        const char* name;
        const char* query;
        Rule rule;
    };
    const Case cases[] = {
        {"no answer", ":JSON:DATA?", Rule::Silence()},
        {"empty reply", ":JSON:DATA?", Rule("\r\n")},
        {"empty object", ":JSON:DATA?", Rule("{}\r\n")},
        {"another JSON value", ":JSON:DATA?", Rule("[\"data_setting\"]\r\n")},
        {"a topic of another type", ":JSON:DATA?", Rule("{\"data_setting\":{\"capt\":\"DISK\"}}\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JsonRig rig(SimModel::Cimra);
        rig.Record().trigRepeat = 7;  // a cached value of a later group
        rig.Record().samplingIndex = 5;
        rig.Script().Set(c.query, c.rule);
        CRecordingBar bar;
        EXPECT_EQ(rig.reader.GetAllSettings(&bar, 0), 0);
        const std::vector<std::string> sent = WithoutPercents(rig.Sent());
        // Nothing after the failed group but the end of the indication; no "*SAV".
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[sent.size() - 2], c.query);
        EXPECT_EQ(sent.back(), ":STAT:RGET:STOP");
        EXPECT_EQ(rig.Record().samplingIndex, 5);
        EXPECT_EQ(rig.Record().trigRepeat, 7);
        EXPECT_EQ(GetChannelSetting(rig.Record(), 0, 0).inputType, kInpDc);  // earlier groups were read
        EXPECT_EQ(rig.hostSteps.back(), "restart");
        EXPECT_EQ(bar.positions.back(), 0);
        EXPECT_EQ(Percents(rig.Sent()).back(), 0);
    }
    // Without a bar the owner view gets the negative percent.
    JsonRig rig(SimModel::Fenzu);
    rig.Script().Set(":JSON:CALC:CALC3?", Rule::Silence());
    EXPECT_EQ(rig.reader.GetAllSettings(nullptr, 0), 0);
    ASSERT_FALSE(rig.posted.empty());
    EXPECT_LT(rig.posted.back(), 0);
    EXPECT_EQ(WithoutPercents(rig.Sent()).back(), ":STAT:RGET:STOP");
}

TEST(JsonBulkRead, StopRequestEndsAfterTheChannelInProgress) {
    JsonRig rig(SimModel::Cimra);
    rig.stopAfterQueries = 3;
    CRecordingBar bar;
    EXPECT_EQ(rig.reader.GetAllSettings(&bar, 0), 1);
    const std::vector<std::string> sent = WithoutPercents(rig.Sent());
    EXPECT_EQ(sent,
              (std::vector<std::string>{":STAT:RGET:START",
                                        ":STAT:COND?",
                                        ":JSON:AMP:CH1?",
                                        ":JSON:AMP:CH2?",
                                        ":JSON:AMP:CH3?",
                                        ":STAT:RGET:STOP"}));
    EXPECT_EQ(rig.hostSteps, (std::vector<std::string>{"pause", "lockout check", "restart"}));
    EXPECT_EQ(bar.positions.back(), 100);
    EXPECT_EQ(Percents(rig.Sent()).back(), 100);

    // A stop during the logic channels skips the pulse channels too.
    JsonRig logic(SimModel::Cimra);
    logic.stopAfterQueries = 12;  // ten channels, two logic channels
    EXPECT_EQ(logic.reader.GetAllSettings(nullptr, 0), 1);
    const std::vector<std::string> logicSent = logic.Sent();
    EXPECT_EQ(std::count_if(logicSent.begin(),
                            logicSent.end(),
                            [](const std::string& l) { return l.rfind(":JSON:PUL:", 0) == 0; }),
              0);
}

TEST(JsonBulkRead, PausedFlagNoChannelsAndNoRemoteIndication) {
    JsonRig rig(SimModel::Cimra);
    rig.Record().channelCount = 0;
    rig.remoteRead = false;
    CRecordingBar bar;
    EXPECT_EQ(rig.reader.GetAllSettings(&bar, 1), 1);
    const std::vector<std::string> sent = rig.Sent();
    EXPECT_EQ(std::count_if(
                  sent.begin(), sent.end(), [](const std::string& l) { return l.find("AMP:CH") != l.npos; }),
              0);
    EXPECT_NE(std::find(sent.begin(), sent.end(), ":JSON:LOGI:CH1?"), sent.end());
    EXPECT_EQ(std::count_if(
                  sent.begin(), sent.end(), [](const std::string& l) { return l.find("RGET") != l.npos; }),
              0);
    EXPECT_EQ(rig.hostSteps, (std::vector<std::string>{"lockout check", "run mode"}));
    EXPECT_EQ(bar.positions.back(), 100);
}

TEST(JsonBulkRead, LockoutIsCancelledOnlyWithoutABar) {
    for (const bool withBar : {false, true}) {
        JsonRig rig(SimModel::Cimra);
        rig.Script().SetReply(":STAT:COND?", ":STAT:COND 128");
        CRecordingBar bar;
        rig.reader.GetAllSettings(withBar ? &bar : nullptr, 0);
        const std::vector<std::string> sent = rig.Sent();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), ":STAT:RLOCK:CAN"), withBar ? 0 : 1);
    }
}

}  // namespace
