// Each JSON group against the simulated logger: what a reply puts into the cached settings, the
// groups' matching rules as tables of replies, and broken replies, which leave the cache as it was.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "commands/json/JsonReply.h"
#include "commands/json/tests/JsonRig.h"
#include "core/records/RecordAccess.h"
#include "core/values/NumberFormat.h"
#include "core/values/TimeText.h"
#include "platform/Text.h"
#include "vocabulary/Codes.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;
using namespace kx::test;

namespace {

// Gives a reference into the rig's record rather than a copy, so a reference kept by a test shows
// the values of later reads as well.
const stChannelSetting& Channel(JsonRig& rig, int unit, int channel) {
    return GetChannelSetting(rig.Record(), unit, channel);
}

// ---- every group: a good reply lands, broken replies leave the cache ----

struct GroupCase {
    // Shown by SCOPED_TRACE, so that a failure inside the shared loops names its group.
    const char* name;
    SimModel model;
    // The exact query text; the tests use it as the key under which they script a reply, so it has
    // to match what the read sends.
    std::string query;
    // Runs the group's read. It gives true when the reply was accepted and false when the cache
    // was left alone.
    std::function<bool(JsonSettingsReader&)> read;
    // The cached settings the group writes, as one text.
    std::function<std::wstring(JsonRig&)> probe;
    std::string wrongType;  // the group's reply with a member object of another JSON type
};

// Writes a scaling as one text: input upper and lower, output upper and lower, decimal index,
// unit, flag. For example, "1000,0,100,0,0,rpm,1" maps 1000 to 100 and 0 to 0 in rpm.
std::wstring Scale(const stScaleSpan& s) {
    return FormatW(L"%d,%d,%d,%d,%d,%ls,%d",
                   s.inputHigh,
                   s.inputLow,
                   s.scaleHigh,
                   s.scaleLow,
                   s.decimals,
                   s.unitText.c_str(),
                   s.flag);
}

// Writes a trigger condition as its mode and six levels. A "HI,300" trigger gives
// "2,300,0,0,0,0,0": mode 2 with the first level at 300.
std::wstring Trig(const stTrigCondition& t) {
    return FormatW(
        L"%d,%d,%d,%d,%d,%d,%d", t.mode, t.level1, t.level2, t.level3, t.level4, t.level5, t.level6);
}

// Writes an alarm as mode, three levels and output. "WIND,IN,400,100" on RT2 gives
// "4,0,400,100,17": the window limits use the second and third level and leave the first at 0.
std::wstring Alarm(const stAlarmCondition& a) {
    return FormatW(L"%d,%d,%d,%d,%d", a.mode, a.level1, a.level2, a.level3, a.output);
}

// The table that drives the tests covering all groups. A test notices a change only in fields that
// the probe prints, so a field newly written by a group's read belongs in that group's probe too.
// The model is chosen per group: the interface and wireless reads, for instance, store more for
// Fenzu than for Cimra.
std::vector<GroupCase> Groups() {
    return {
        {"amp",
         SimModel::Cimra,
         ":JSON:AMP:CH1?",
         [](JsonSettingsReader& r) { return r.ReadJsonAmpChannel(0); },
         [](JsonRig& rig) {
             // The unit type is printed along with the channel, because reading an amplifier
             // channel can set the type of its unit as well.
             const stChannelSetting& c = Channel(rig, 0, 0);
             return FormatW(L"%d,%d,%d,%d,%d,%d,%d,%ls|",
                            rig.Record().units[0].type,
                            c.inputType,
                            c.range,
                            c.filter,
                            c.tempRange,
                            c.tempInput,
                            c.autoZeroPoint,
                            c.annotation.c_str()) +
                    Scale(c.scaling) + L"|" + FormatW(L"%d,%d|", c.span[0], c.span[1]) + Trig(c.trig[0]) +
                    L"|" + Trig(c.trig[1]) + L"|" + Alarm(c.alarm);
         },
         R"({"amp_setting":{"amp":{"inp":"DC"},"trigger":{"start":"HI"}}})"},
        {"logic",
         SimModel::Cimra,
         ":JSON:LOGI:CH1?",
         [](JsonSettingsReader& r) { return r.ReadJsonLogicChannel(0); },
         [](JsonRig& rig) {
             // The logic/pulse unit of the Cimra layout is unit 1; the pulse group below runs on
             // Fenzu, where it is unit 2.
             const stChannelSetting& c = Channel(rig, 1, 0);
             return FormatW(L"%d,%d,%d|", c.logicFilter, c.logicTrig[0], c.logicTrig[1]) +
                    Alarm(c.logicAlarm);
         },
         R"({"logic_setting":{"logic":["Off"]}})"},
        {"pulse",
         SimModel::Fenzu,
         ":JSON:PUL:CH1?",
         [](JsonSettingsReader& r) { return r.ReadJsonPulseChannel(0); },
         [](JsonRig& rig) {
             const stChannelSetting& c = Channel(rig, 2, 0);
             return FormatW(L"%d,%d,%d,%d,%d,%d,%d|",
                            c.pulseFunction,
                            c.pulseSlope,
                            c.pulseFilter,
                            c.revolutionCount,
                            c.pulseSpan[0],
                            c.pulseSpan[1],
                            c.pulseScalingFunction) +
                    Scale(c.pulseScaling) + L"|" + Trig(c.pulseTrig[0]) + L"|" + Alarm(c.pulseAlarm);
         },
         R"({"pulse_setting":{"pulse":{},"alarm":{"wind":7}}})"},
        {"calc",
         SimModel::Cimra,
         ":JSON:CALC:CALC1?",
         [](JsonSettingsReader& r) { return r.ReadJsonCalcEntry(0); },
         [](JsonRig& rig) { return FormatW(L"%d", rig.Record().calcList.at(0).function); },
         R"({"calc_setting":"ON"})"},
        {"data",
         SimModel::Cimra,
         ":JSON:DATA?",
         [](JsonSettingsReader& r) { return r.ReadJsonData(); },
         [](JsonRig& rig) {
             const stDeviceSetting& d = rig.Record();
             return FormatW(L"%d,%d,%d,%d,%d,%d,%ls,%d,%d,%d,%d,%d,%d,%d,%d",
                            d.samplingIndex,
                            d.externalSampling,
                            d.dataAcc,
                            d.dataAccCode,
                            d.captureMode,
                            d.captureDrive,
                            d.dataPath.c_str(),
                            d.dataFormat,
                            d.fileNameType,
                            d.dataRec,
                            d.relayKind,
                            d.ringCount,
                            d.relayMemoryLoop,
                            d.relayTime,
                            d.relayCapacity);
         },
         R"({"data_setting":{"samp":{"acline":true}}})"},
        {"trigger",
         SimModel::Cimra,
         ":JSON:TRIG?",
         [](JsonSettingsReader& r) { return r.ReadJsonTrigger(); },
         [](JsonRig& rig) {
             const stDeviceSetting& d = rig.Record();
             std::wstring text =
                 FormatW(L"%d,%d,%d|", d.trigCombination[0], d.trigCombination[1], d.trigRepeat);
             // Prints every field of each trigger source, including those its kind does not use,
             // so a stray write into an unused field shows up as well.
             for (const stTrigSource& s : d.trigSource) {
                 text += FormatW(L"%d,%lld,%llu,%llu,%llu,%d,%d|",
                                 s.source,
                                 static_cast<long long>(s.timeValue),
                                 static_cast<unsigned long long>(s.dateTime.value),
                                 static_cast<unsigned long long>(s.timeOfDay.value),
                                 static_cast<unsigned long long>(s.weekTime.value),
                                 s.alarmTarget,
                                 s.weekday);
             }
             return text;
         },
         R"({"trigger_setting":{"start":{"source":"DATE","week":"MON"}}})"},
        {"alarm",
         SimModel::Cimra,
         ":JSON:ALARM?",
         [](JsonSettingsReader& r) { return r.ReadJsonAlarm(); },
         [](JsonRig& rig) {
             // The alarm recording is printed here although it comes from a separate query,
             // because the alarm read refreshes it too.
             const stDeviceSetting& d = rig.Record();
             return FormatW(L"%d,%d,%d,%d,%d",
                            d.alarmMode,
                            d.alarmCombination,
                            d.alarmHold,
                            d.alarmBurnout,
                            d.alarmRecord);
         },
         R"({"alarm_setting":[{"detect":"LEV"}]})"},
        {"option",
         SimModel::Cimra,
         ":JSON:OPTION?",
         [](JsonSettingsReader& r) { return r.ReadJsonOption(); },
         [](JsonRig& rig) {
             const stDeviceSetting& d = rig.Record();
             return FormatW(L"%d,%d,%d,%d,%d", d.optTemp, d.burnout, d.optPower, d.tempUnit, d.optAcc);
         },
         R"({"option_setting":12})"},
        {"interface",
         SimModel::Fenzu,
         ":JSON:IF?",
         [](JsonSettingsReader& r) { return r.ReadJsonInterface(); },
         [](JsonRig& rig) {
             // Takes in the connection fields as well as the interface kind, since one interface
             // reply can change them all.
             const stDeviceConnection& c = rig.Record().connection;
             return FormatW(L"%d,%u,%u,%d,%u,%u,%d,%d,%ls,%ls,%d",
                            c.usbId,
                            c.ipAddress,
                            c.subnetMask,
                            c.port,
                            c.gateway,
                            c.dns,
                            c.dhcp,
                            c.keepAlive,
                            c.domainName.c_str(),
                            c.macAddress.c_str(),
                            InterfaceKindOf(rig.Record()));
         },
         R"({"if_setting":{"usb":"1","tcp":"192.168.0.10"}})"},
        {"wireless",
         SimModel::Fenzu,
         ":JSON:WLAN?",
         [](JsonSettingsReader& r) { return r.ReadJsonWireless(); },
         [](JsonRig& rig) {
             const stWlanSetting& w = rig.Record().wlan;
             const stDeviceConnection& c = rig.Record().connection;
             // The wireless reply also carries an address block and a MAC address, which go into
             // the connection record and not into the wireless one, so both are printed.
             return w.extra + L"|" + w.ssid + L"|" + w.encryption + L"|" + w.wepKey + L"|" + w.passPhrase +
                    L"|" + w.channel + L"|" + w.stealth + L"|" + w.networkMode + L"|" + w.signalStrength +
                    L"|" + c.macAddress +
                    FormatW(
                        L"|%u,%u,%d,%u,%u,%d", c.ipAddress, c.subnetMask, c.port, c.gateway, c.dns, c.dhcp);
         },
         R"({"wlan_setting":{"ssid":"x","tcp":[]}})"},
        {"info",
         SimModel::Cimra,
         ":JSON:INFO?",
         [](JsonSettingsReader& r) { return r.ReadJsonInfo(); },
         [](JsonRig& rig) {
             const stDeviceSetting& d = rig.Record();
             return d.versionSys + L"|" + d.versionMain + L"|" + d.versionRevi + L"|" + d.versionPat + L"|" +
                    d.versionOs;
         },
         R"({"info_setting":{"ver":"1.10"}})"},
    };
}

// The logger's own answers differ from a fresh cache in every group.
void SetDistinctState(JsonRig& rig) {
    // Changes only the simulated logger. The cache stays fresh until a test runs a read, which is
    // what lets the tests see whether a read stored anything.
    CSimLogger& l = rig.Logger();
    const std::pair<const char*, const char*> values[] = {
        {":AMP:CH1:RANG", "5V"},
        {":AMP:CH1:FILT", "10HZ"},
        {":AMP:CH1:AZERO", "-12"},
        {":ANN:CH1", "\"Line 3\""},
        {":SCAL:CH1:FUNC", "ON"},
        {":SCAL:CH1:SET", "5,-5,12.5,-2.5,\"kPa\""},
        {":SPAN:CH1:SET", "-2.5,2.5"},
        {":TRIG:COND0:CH1:SET", "HI,1.5"},
        {":TRIG:COND1:CH1:SET", "WIND,OUT,2,-1"},
        {":ALARM:CH1:SET", "LO,-1"},
        {":ALARM:CH1:OUTP", "WL3"},
        {":LOGI:CH1:FILT", "ON"},
        {":TRIG:COND0:LOGI1:SET", "HI"},
        {":TRIG:COND1:LOGI1:SET", "LO"},
        {":ALARM:LOGI1:SET", "HI"},
        {":ALARM:LOGI1:OUTP", "4"},
        {":PUL:CH1:FUNC", "COUNT"},
        {":PUL:CH1:SLOP", "FALL"},
        {":PUL:CH1:FILT", "ON"},
        {":PUL:CH1:RPMC", "60"},
        {":PUL:CH1:SPAN", "10,5000"},
        {":PUL:CH1:SCAL:FUNC", "ON"},
        {":TRIG:COND0:PUL1:SET", "HI,300"},
        {":ALARM:PUL1:SET", "WIND,IN,400,100"},
        {":ALARM:PUL1:OUTP", "RT2"},
        {":CALC:CALC1:FUNC", "ON"},
        {":DATA:SAMP", "100MS"},
        {":DATA:EXT", "ON"},
        {":DATA:ACC", "ON,1S"},
        {":DATA:CAPT", "DISK"},
        {":DATA:MEDIA", "\\SD2"},
        {":DATA:PATH", "\"\\SD2\\Run 7\\\""},
        {":DATA:FORM", "CSV"},
        {":DATA:NAME", "SERI"},
        {":DATA:REC", "ON"},
        {":DATA:RINGRELAY", "RELAY"},
        {":DATA:RINGRELAY:RELAYM", "RELAYT,600S"},
        {":DATA:RELAY:TIME", "600"},
        {":DATA:RELAYMEML", "ON"},
        {":TRIG:COND0:SOUR", "DATE"},
        {":TRIG:COND0:DATE", "2024/03/04 05:06:07"},
        {":TRIG:COND0:COMB", "EDGE,AND"},
        {":TRIG:COND1:SOUR", "WEEK"},
        {":TRIG:COND1:WEEK:FLG", "300"},
        {":TRIG:COND1:WEEK:TIME", "08:30:00"},
        {":TRIG:REP", "ON"},
        {":ALARM:COMB", "EDGE,OR"},
        {":OPT:ALMHLD", "ON"},
        {":OPT:ALMBO", "ON"},
        {":DATA:ALARMR", "OFF"},
        {":OPT:TEMP", "ON"},
        {":OPT:BURN", "ON"},
        {":OPT:POW", "ON"},
        {":OPT:TUNIT", "FAHR"},
        {":OPT:ACC", "60"},
        {":IF:ID", "7"},
        {":IF:IP", "10,1,2,3"},
        {":IF:DHCP", "ON"},
        {":IF:KEEPA", "30s"},
        {":IF:NAME", "\"Line 3\""},
        {":IF:MAC", "\"aa-bb-cc-dd-ee-ff\""},
        {":IF:CONIF", "wlan"},
        {":INFO:VER:REVI", "\"B\""},
        {":INFO:VER:OS", "\"4.2.1\""},
    };
    // The values are set as the logger's own command texts, with its quotes and units, so each
    // read has to go through the full conversion.
    for (const auto& [key, value] : values) l.SetValue(key, value);
}

// For each group, takes a probe of a good read and then sends one bad reply after another. Every
// one must make the read fail and leave the probe text as it was; at the end a good reply must
// work again.
TEST(JsonGroups, GoodRepliesLandAndBrokenOnesLeaveTheCache) {
    // Replies that no group may accept. They cover texts that cannot be parsed, valid JSON that is
    // not an object, and objects in which the group is absent or null.
    const std::vector<std::pair<const char*, std::string>> broken = {
        {"empty text", ""},
        {"empty object", "{}"},
        {"without the group", R"({"other_setting":{"amp":{}}})"},
        {"group of null",
         R"({"amp_setting":null,"logic_setting":null,"pulse_setting":null,"calc_setting":null,)"
         R"("data_setting":null,"trigger_setting":null,"alarm_setting":null,)"
         R"("option_setting":null,"if_setting":null,"wlan_setting":null,"info_setting":null})"},
        {"array", "[1,2,3]"},
        {"number", "42"},
        {"string", "\"settings\""},
        {"boolean", "true"},
        {"null", "null"},
        {"not JSON", "amp_setting: {inp: DC}"},
        {"cut short", R"({"amp_setting":{"amp":{"inp":"DC")"},
    };
    for (const GroupCase& group : Groups()) {
        SCOPED_TRACE(group.name);
        JsonRig rig(group.model);
        SetDistinctState(rig);
        // The last unit is the logic/pulse unit in both layouts. Its channel kind is read first,
        // because the logic and pulse reads need a unit in which to place their channels.
        rig.reader.ReadLogicPulseUnit(rig.Record().unitCount - 1);
        const std::wstring fresh = group.probe(rig);
        ASSERT_TRUE(group.read(rig.reader));
        EXPECT_FALSE(rig.reader.HasFailed());
        const std::wstring read = group.probe(rig);
        // If the good read left the record as it was, the later checks for an unchanged cache
        // would prove nothing.
        EXPECT_NE(read, fresh);

        // Shared check for a failing read: it returns false, raises the reader's failed flag and
        // leaves the probed fields equal to those of the last good read.
        auto expectKept = [&](const std::string& what) {
            EXPECT_FALSE(group.read(rig.reader)) << what;
            EXPECT_TRUE(rig.reader.HasFailed()) << what;
            EXPECT_EQ(group.probe(rig), read) << what;
        };
        for (const auto& [what, reply] : broken) {
            rig.Reply(group.query, reply);
            expectKept(what);
        }
        // The group is present here, but one of its members has the wrong JSON type. The read must
        // notice this before it stores the members that are right, or the probe would differ.
        rig.Reply(group.query, group.wrongType);
        expectKept("member object of another type");
        rig.Script().Set(group.query, Rule::Silence());
        expectKept("no answer");
        rig.Script().Set(group.query, Rule::HangUp());
        expectKept("link dropped");
        // The link is back and the logger answers again.
        rig.Script().Clear(group.query);
        EXPECT_TRUE(group.read(rig.reader));
        EXPECT_EQ(group.probe(rig), read);
    }
}

namespace {

// The group member a query's reply holds.
std::string GroupMember(const std::string& query) {
    // Queries with a channel number are matched up to the colon before it, the single ones up to
    // their question mark.
    static const std::pair<const char*, const char*> kMembers[] = {
        {":JSON:AMP:", "amp_setting"},
        {":JSON:LOGI:", "logic_setting"},
        {":JSON:PUL:", "pulse_setting"},
        {":JSON:CALC:", "calc_setting"},
        {":JSON:DATA?", "data_setting"},
        {":JSON:TRIG?", "trigger_setting"},
        {":JSON:ALARM?", "alarm_setting"},
        {":JSON:OPTION?", "option_setting"},
        {":JSON:IF?", "if_setting"},
        {":JSON:WLAN?", "wlan_setting"},
        {":JSON:INFO?", "info_setting"},
    };
    for (const auto& [prefix, member] : kMembers) {
        if (query.rfind(prefix, 0) == 0) return member;
    }
    // An unknown query gives an empty name, so a new group has to be added to the table above as
    // well.
    return {};
}

// Every string leaf of a document turned into a number.
void LeavesToNumbers(nlohmann::json& node) {
    // Changes the document in place: {"amp":{"inp":"DC"}} becomes {"amp":{"inp":1}}. Objects and
    // arrays keep their shape, so only the type of the leaves is wrong afterwards; leaves that are
    // not strings stay as they are.
    if (node.is_string()) {
        node = 1;
        return;
    }
    if (node.is_object() || node.is_array()) {
        for (auto& child : node) LeavesToNumbers(child);
    }
}

}  // namespace

// Shows that a missing member and a member of the wrong leaf type end in the same state. This
// differs from a wrong object type, which makes the whole read fail.
TEST(JsonGroups, MissingMembersAndLeavesOfAnotherTypeTakeTheFallbacks) {
    for (const GroupCase& group : Groups()) {
        SCOPED_TRACE(group.name);
        JsonRig rig(group.model);
        SetDistinctState(rig);
        rig.reader.ReadLogicPulseUnit(rig.Record().unitCount - 1);
        std::wstring good;
        // Fetches the simulator's complete reply directly over the link, where 0 means success.
        // The reader is passed by, so the cache is not touched, and the reply serves as the
        // pattern for the version with numbers.
        ASSERT_EQ(rig.link.SendQuery(group.query, good, 0), 0);
        nlohmann::json typed = ParseJsonReply(good);
        ASSERT_TRUE(typed.is_object());
        LeavesToNumbers(typed);

        ASSERT_TRUE(group.read(rig.reader));
        const std::wstring read = group.probe(rig);
        // The group with no members at all: read, every setting at its fallback.
        rig.Reply(group.query, "{\"" + GroupMember(group.query) + "\":{}}");
        EXPECT_TRUE(group.read(rig.reader));
        EXPECT_FALSE(rig.reader.HasFailed());
        const std::wstring missing = group.probe(rig);
        // The fallbacks must differ from the values just read, which shows that absent members are
        // written and not skipped.
        EXPECT_NE(missing, read);
        // Every leaf a number instead of a string: the same as absent.
        rig.Script().Clear(group.query);
        // Fills the cache with good values once more. Without this step the comparison below would
        // hold even if the reply with numbers stored nothing, as the cache would still have the
        // fallbacks.
        ASSERT_TRUE(group.read(rig.reader));
        rig.Reply(group.query, typed.dump());
        EXPECT_TRUE(group.read(rig.reader));
        EXPECT_EQ(group.probe(rig), missing);
    }
}

TEST(JsonGroups, NothingIsSentOrStoredWithoutSettings) {
    JsonRig rig;
    // From here on the reader finds no settings. Its reads, apply steps and write steps must all
    // give up before they reach the link or the host, which the last two checks confirm.
    rig.haveSettings = false;
    const nlohmann::json empty = nlohmann::json::object();
    for (const GroupCase& group : Groups()) EXPECT_FALSE(group.read(rig.reader)) << group.name;
    EXPECT_FALSE(rig.reader.ApplyJsonAmpInput(0, empty));
    EXPECT_FALSE(rig.reader.ApplyJsonPulseScaling(0, empty));
    EXPECT_FALSE(rig.reader.ApplyJsonDataBackup(empty));
    EXPECT_FALSE(rig.reader.PutClockStep());
    EXPECT_FALSE(rig.reader.PutBackupIntervalOffStep());
    // This call returns a channel count and not a success flag, so 0 stands for "no channels"
    // here.
    EXPECT_EQ(rig.reader.ReadLogicPulseUnit(1), 0);
    EXPECT_EQ(rig.reader.GetAllSettings(nullptr, 0), 0);
    EXPECT_TRUE(rig.Sent().empty());
    EXPECT_TRUE(rig.hostSteps.empty());
}

// ---- amplifier channels ----

TEST(JsonAmp, ValuesOfTheLoggersChannel) {
    JsonRig rig;
    SetDistinctState(rig);
    rig.Logger().SetValue(":AMP:CH2:INP", "TEMP");
    rig.Logger().SetValue(":SPAN:CH2:SET", "-20,100");
    // Taken before the read, so that the last check can show the plain span of the TEMP channel
    // was left alone.
    const int32_t plainSpan = Channel(rig, 0, 1).span[0];
    ASSERT_TRUE(rig.reader.ReadJsonAmpChannel(0));
    ASSERT_TRUE(rig.reader.ReadJsonAmpChannel(1));
    const stChannelSetting& c = Channel(rig, 0, 0);
    EXPECT_EQ(rig.Record().units[0].type, kUnitM);
    EXPECT_EQ(c.inputType, kInpDc);
    EXPECT_EQ(c.range, 13);   // 5V
    EXPECT_EQ(c.filter, 11);  // 10Hz
    EXPECT_EQ(c.tempInput, 110);
    EXPECT_EQ(c.channelWord, 110);  // the temperature input of these models' channels
    EXPECT_EQ(c.tempRange, 147);
    EXPECT_EQ(c.autoZeroPoint, -12);
    EXPECT_EQ(c.annotation, L"Line 3");
    EXPECT_EQ(c.scalingFunction, kSwitchOn);
    // The upper output "12.5" has one digit after the mark, which gives index 4 - 1 = 3. Both
    // outputs are then stored without the mark, 12.5 as 125 and -2.5 as -25.
    EXPECT_EQ(c.scaling.decimals, 3);
    EXPECT_EQ(c.scaling.scaleHigh, 125);
    EXPECT_EQ(c.scaling.scaleLow, -25);
    EXPECT_EQ(c.scaling.unitText, L"kPa");
    EXPECT_EQ(c.trig[0].mode, 2);
    EXPECT_EQ(c.trig[1].mode, 5);
    EXPECT_EQ(c.alarm.mode, 3);
    EXPECT_EQ(c.alarm.output, 13);  // WL3
    EXPECT_GT(c.span[0], 0);
    // The span was -2.5 to 2.5, so the two ends must be exact opposites, with the upper one stored
    // first.
    EXPECT_EQ(c.span[1], -c.span[0]);
    // A TEMP channel's span goes to its temperature span, upper first.
    const stChannelSetting& t = Channel(rig, 0, 1);
    EXPECT_EQ(t.inputType, kInpTemp);
    EXPECT_GT(t.tempSpan[0], 0);
    EXPECT_LT(t.tempSpan[1], 0);
    EXPECT_EQ(t.span[0], plainSpan);
}

TEST(JsonAmp, MatchingRulesOfTheMembers) {
    // One reply per case, with three independent members in it, so each row tests an input type, a
    // trigger mode and an alarm output together.
    struct Case {
        const char* amp;      // members of "amp"
        const char* trigger;  // members of "trigger"/"start"
        const char* alarm;    // members of "alarm"
        int32_t input, mode, port;
    };
    // Triggers of amplifier channels are matched by token: "HI" gives 2, while the display text
    // "H" gives 0. The logic channels further down work the other way round. Case does not matter,
    // so "wind,out" gives 5, and a text that matches nothing gives 0.
    const Case cases[] = {
        // Input types by display text, exactly or ignoring case; a token that is no display text gives NC.
        {R"("inp":"STRAING")", R"("set":"HI")", R"("outpport":"wl3")", kInpStrainG, 2, 13},
        {R"("inp":"StrainG")", R"("set":"H")", R"("outpport":"WL3")", kInpStrainG, 0, 13},
        {R"("inp":"CHAR")", R"("set":"WIND,IN")", R"("outpport":"RT1")", kInpNc, 4, 16},
        {R"("inp":"dc")", R"("set":"wind,out")", R"("outpport":"x")", kInpDc, 5, 0},
        {R"("inp":3)", R"("set":2)", R"("outpport":null)", kInpNc, 0, 0},  // non-string leaves read as empty
    };
    for (const Case& c : cases) {
        // Each case gets a new rig, so no value of an earlier row can remain in the record.
        JsonRig rig;
        rig.Reply(":JSON:AMP:CH1?",
                  std::string(R"({"amp_setting":{"amp":{)") + c.amp + R"(},"trigger":{"start":{)" +
                      c.trigger + R"(}},"alarm":{)" + c.alarm + "}}}");
        ASSERT_TRUE(rig.reader.ReadJsonAmpChannel(0)) << c.amp;
        const stChannelSetting& ch = Channel(rig, 0, 0);
        EXPECT_EQ(ch.inputType, c.input) << c.amp;
        EXPECT_EQ(ch.trig[0].mode, c.mode) << c.trigger;
        EXPECT_EQ(ch.alarm.output, c.port) << c.alarm;
    }
}

TEST(JsonAmp, ScalingDecimalIndexFollowsTheUpperOutput) {
    struct Case {
        const char* upper;
        const char* lower;
        int32_t index, high, low;
    };
    // The digits after the mark in the upper output set the scale for both values. "1.5" has one,
    // so -2.5 becomes -25; "100" has none, so -2.5 is cut to -2; "0.001" has three, so 5 becomes
    // 5000. With index 0 the factor is 10000, which turns 2 into 20000 and 0.00001 into 0.
    const Case cases[] = {
        {"1.5", "-2.5", 3, 15, -25},
        {"100", "-2.5", 4, 100, -2},
        {"0.001", "5", 1, 1, 5000},
        {"0.00001", "2", 0, 0, 20000},  // more than four digits after the mark: index 0
        {"+1.25", "-0.5", 2, 125, -50},
        {"", "", 4, 0, 0},
    };
    for (const Case& c : cases) {
        JsonRig rig;
        rig.Reply(":JSON:AMP:CH1?",
                  std::string(R"({"amp_setting":{"scale":{"func":"On","set":{"out":{"upper":")") + c.upper +
                      R"(","lower":")" + c.lower + R"(","unit":"m/s"}}}}})");
        ASSERT_TRUE(rig.reader.ReadJsonAmpChannel(0));
        const stScaleSpan& s = Channel(rig, 0, 0).scaling;
        EXPECT_EQ(s.decimals, c.index) << c.upper;
        EXPECT_EQ(s.scaleHigh, c.high) << c.upper;
        EXPECT_EQ(s.scaleLow, c.low) << c.lower;
        EXPECT_EQ(s.flag, 1);
    }
    // The program's decimal comma is accepted in the output texts.
    ThreadDecimalMark comma(kDecimalMarkComma);
    JsonRig rig;
    rig.Reply(":JSON:AMP:CH1?",
              R"({"amp_setting":{"scale":{"set":{"out":{"upper":"1,5","lower":"-2,5"}}}}})");
    ASSERT_TRUE(rig.reader.ReadJsonAmpChannel(0));
    EXPECT_EQ(Channel(rig, 0, 0).scaling.scaleHigh, 15);
    EXPECT_EQ(Channel(rig, 0, 0).scaling.scaleLow, -25);
}

TEST(JsonAmp, AbsentMembersTakeTheirFallbacks) {
    JsonRig rig;
    SetDistinctState(rig);
    // Fills the channel with real values first, such as range 13 and filter 11. The zeros checked
    // below must therefore have been written by the second, sparse reply.
    ASSERT_TRUE(rig.reader.ReadJsonAmpChannel(0));
    rig.Reply(":JSON:AMP:CH1?", R"({"amp_setting":{"amp":{"inp":"DC"}}})");
    ASSERT_TRUE(rig.reader.ReadJsonAmpChannel(0));
    const stChannelSetting& c = Channel(rig, 0, 0);
    EXPECT_EQ(c.range, 0);
    EXPECT_EQ(c.filter, 0);
    EXPECT_EQ(c.autoZeroPoint, 0);
    EXPECT_EQ(c.annotation, L"");
    EXPECT_EQ(c.trig[0].mode, 0);
    EXPECT_EQ(c.alarm.output, 0);
    EXPECT_EQ(rig.Record().units[0].type, kUnitM);  // type 0 changes nothing
}

TEST(JsonAmp, ChannelThatCannotBePlacedChangesNothing) {
    JsonRig rig;
    SetDistinctState(rig);
    ASSERT_TRUE(rig.reader.ReadJsonAmpChannel(0));
    rig.Logger().SetValue(":ANN:CH99", "\"far\"");
    // Index 99 is asked as channel 100. The reply is a good one with values that would be easy to
    // find if they landed in the wrong place.
    rig.Reply(":JSON:AMP:CH100?", R"({"amp_setting":{"amp":{"inp":"TEMP","annot":"far","azeropoint":"5"}}})");
    // The read reports success, because the reply itself was in order; there is simply no channel
    // to put it in.
    EXPECT_TRUE(rig.reader.ReadJsonAmpChannel(99));
    EXPECT_EQ(Channel(rig, 0, 0).annotation, L"Line 3");
    // An impossible place gives the shared default channel, compared here by address. Every lookup
    // that fails gets this same object, so a write into it would spoil them all; the empty
    // annotation below shows that it was not written.
    EXPECT_EQ(&GetChannelSetting(rig.Record(), -1, -1), &DefaultChannelSetting());
    EXPECT_EQ(DefaultChannelSetting().annotation, L"");
}

// ---- logic, pulse and calculation ----

TEST(JsonLogicPulse, LogicAndPulseMatchDisplayTexts) {
    struct Case {
        const char* set;
        const char* slope;
        const char* rpm;
        int32_t mode, edge, count;
    };
    // The count takes the leading number of the text: "12abc" gives 12, a blank before "-7" is
    // skipped, an empty text gives 0, and a number too large for 32 bits stops at 2147483647.
    // Slope and level ignore case.
    const Case cases[] = {
        {"H", "Rise", "12abc", 2, 3, 12},
        {"h", "rise", " -7", 2, 3, -7},
        {"HI", "RISE", "", 0, 3, 0},  // "HI" is a token, not a display text
        {"WinOut", "Fall", "99999999999", 5, 4, 2147483647},
    };
    for (const Case& c : cases) {
        JsonRig logic(SimModel::Cimra);
        // Sets up the logic/pulse unit of the Cimra layout before the channel is read, as the
        // channel's values belong to that unit.
        logic.reader.ReadLogicPulseUnit(1);
        logic.Reply(":JSON:LOGI:CH2?",
                    std::string(R"({"logic_setting":{"trigger":{"start":{"set":")") + c.set +
                        R"("},"stop":{"set":"L"}},"alarm":{"set":")" + c.set + R"(","outpport":"wl2"}}})");
        ASSERT_TRUE(logic.reader.ReadJsonLogicChannel(1));
        const stChannelSetting& l = Channel(logic, 1, 1);
        EXPECT_EQ(l.logicTrig[0], c.mode) << c.set;
        EXPECT_EQ(l.logicTrig[1], 3);
        // The same text is used for the start trigger and the alarm, so both must arrive at the
        // same mode; the stop trigger has a fixed "L" and gives 3.
        EXPECT_EQ(l.logicAlarm.mode, c.mode);
        EXPECT_EQ(l.logicAlarm.output, 12);

        JsonRig pulse(SimModel::Fenzu);
        pulse.reader.ReadLogicPulseUnit(2);
        pulse.Reply(":JSON:PUL:CH1?",
                    std::string(R"({"pulse_setting":{"pulse":{"func":"REVO","slope":")") + c.slope +
                        R"(","rpmcount":")" + c.rpm + R"("},"trigger":{"start":{"set":")" + c.set +
                        R"("}}}})");
        ASSERT_TRUE(pulse.reader.ReadJsonPulseChannel(0));
        const stChannelSetting& p = Channel(pulse, 2, 0);
        // The function is matched by its token "REVO", although the trigger level in the same
        // reply goes by display text.
        EXPECT_EQ(p.pulseFunction, 24);
        EXPECT_EQ(p.pulseSlope, c.edge) << c.slope;
        EXPECT_EQ(p.revolutionCount, c.count) << c.rpm;
        EXPECT_EQ(p.pulseTrig[0].mode, c.mode);
    }
}

TEST(JsonLogicPulse, PulseValuesOfTheLogger) {
    JsonRig rig(SimModel::Fenzu);
    SetDistinctState(rig);
    // The return value is the number of channels found on the unit, and the record must be given
    // the same number.
    EXPECT_EQ(rig.reader.ReadLogicPulseUnit(2), 4);
    EXPECT_EQ(rig.Record().pulseChannelCount, 4);
    ASSERT_TRUE(rig.reader.ReadJsonPulseChannel(0));
    const stChannelSetting& p = Channel(rig, 2, 0);
    EXPECT_EQ(p.pulseFunction, 26);  // COUNT
    EXPECT_EQ(p.pulseSlope, 4);
    EXPECT_EQ(p.pulseFilter, kSwitchOn);
    EXPECT_EQ(p.revolutionCount, 60);
    // The logger holds the span as "10,5000", lower first; the record keeps the upper value first.
    EXPECT_EQ(p.pulseSpan[0], 5000);
    EXPECT_EQ(p.pulseSpan[1], 10);
    EXPECT_EQ(p.pulseScalingFunction, kSwitchOn);
    // Only the scaling's function was set by the test. The other numbers and the unit are the
    // simulator's own.
    EXPECT_EQ(Scale(p.pulseScaling), L"1000,0,100,0,0,rpm,1");
    EXPECT_EQ(Trig(p.pulseTrig[0]), L"2,300,0,0,0,0,0");
    EXPECT_EQ(Alarm(p.pulseAlarm), L"4,0,400,100,17");
}

TEST(JsonLogicPulse, CalculationStateByTokenAndOnlyWithinTheList) {
    JsonRig rig;
    const size_t entries = rig.Record().calcList.size();
    ASSERT_GT(entries, 0u);
    // The state is matched by token without regard to case, but the whole text must fit: "ON "
    // with a blank at its end gives 0, just like an empty text.
    const std::pair<const char*, int32_t> cases[] = {{"On", 2}, {"off", 1}, {"ON ", 0}, {"", 0}};
    for (const auto& [func, code] : cases) {
        rig.Reply(":JSON:CALC:CALC1?", std::string(R"({"calc_setting":{"func":")") + func + R"("}})");
        ASSERT_TRUE(rig.reader.ReadJsonCalcEntry(0));
        EXPECT_EQ(rig.Record().calcList[0].function, code) << func;
    }
    // A copy and not a reference, so that it keeps the old state for the comparison after the
    // read.
    const auto before = rig.Record().calcList;
    // Queries count from 1, so the number entries + 1 belongs to index entries, the first one past
    // the end. The read succeeds, but the list must neither change nor grow.
    const std::string beyond = ":JSON:CALC:CALC" + std::to_string(entries + 1) + "?";
    rig.Reply(beyond, R"({"calc_setting":{"func":"ON"}})");
    EXPECT_TRUE(rig.reader.ReadJsonCalcEntry(static_cast<int>(entries)));
    EXPECT_EQ(rig.Record().calcList, before);
}

// ---- data ----

TEST(JsonData, ValuesOfTheLogger) {
    JsonRig rig;
    SetDistinctState(rig);
    ASSERT_TRUE(rig.reader.ReadJsonData());
    const stDeviceSetting& d = rig.Record();
    // The expected code is looked up by its token, so this check follows the table if its rows
    // change.
    EXPECT_EQ(d.samplingIndex, FindTableRowByToken(std::string_view("100MS"), SamplingIntervalTable).code);
    EXPECT_EQ(d.externalSampling, kSwitchOn);
    EXPECT_EQ(d.dataAcc, kSwitchOn);
    EXPECT_EQ(d.dataAccCode, FindTableRowByToken(std::string_view("1S"), SamplingIntervalTable).code);
    EXPECT_EQ(d.captureMode, 3);
    EXPECT_EQ(d.captureDrive, 5);
    // The quotes around the path are gone, while the blank inside it and the closing backslash are
    // kept.
    EXPECT_EQ(d.dataPath, L"\\SD2\\Run 7\\");
    EXPECT_EQ(d.dataFormat, 2);
    EXPECT_EQ(d.fileNameType, 3);
    EXPECT_EQ(d.dataRec, kSwitchOn);
    EXPECT_EQ(d.relayKind, 4);  // RELAY with a relay object in RELAYT
    EXPECT_EQ(d.relayTime, 600);
    EXPECT_EQ(d.relayMemoryLoop, kSwitchOn);
}

TEST(JsonData, MatchingAndRingRelayRules) {
    struct Case {
        const char* data;
        std::function<void(const stDeviceSetting&)> check;
    };
    // Each reply names only a few members, and the check looks at what became of them. The relay
    // object counts only under mode RELAY: with RING the kind is 2 whatever the object says, and
    // RELAY with an empty object gives 0. The ring count must be a string, so the number 250 reads
    // as 0.
    const Case cases[] = {
        {R"({"samp":{"ext":"ON"}})", [](const stDeviceSetting& d) { EXPECT_EQ(d.externalSampling, 2); }},
        {R"({"samp":{"ext":"on"}})", [](const stDeviceSetting& d) { EXPECT_EQ(d.externalSampling, 2); }},
        {R"({"capt":{"media":"MEM"}})", [](const stDeviceSetting& d) { EXPECT_EQ(d.captureDrive, 3); }},
        {R"({"capt":{"media":"\\SD"}})", [](const stDeviceSetting& d) { EXPECT_EQ(d.captureDrive, 6); }},
        {R"({"ringrelay":{"mode":"RING","relay":{"mode":"RELAYT"}}})",
         [](const stDeviceSetting& d) { EXPECT_EQ(d.relayKind, 2); }},
        {R"({"ringrelay":{"mode":"RELAY","relay":{}}})",
         [](const stDeviceSetting& d) { EXPECT_EQ(d.relayKind, 0); }},
        {R"({"ringrelay":{"ring":{"point":"250"}}})",
         [](const stDeviceSetting& d) { EXPECT_EQ(d.ringCount, 250); }},
        {R"({"ringrelay":{"ring":{"point":250}}})",
         [](const stDeviceSetting& d) { EXPECT_EQ(d.ringCount, 0); }},
        {R"({"samp":{"samp":"1ms"}})",
         [](const stDeviceSetting& d) {
             EXPECT_EQ(d.samplingIndex, 12);
             EXPECT_EQ(d.dataAcc, 0);  // no "acline"
             EXPECT_EQ(d.dataAccCode, 0);
         }},
        {R"({"backup":"daily"})", [](const stDeviceSetting& d) { EXPECT_EQ(d.captureMode, 0); }},
    };
    for (const Case& c : cases) {
        JsonRig rig;
        SetDistinctState(rig);
        // A full read comes first, so a 0 found by a check, such as the one for the data
        // accumulation, is a fallback that replaced a real value.
        ASSERT_TRUE(rig.reader.ReadJsonData());
        rig.Reply(":JSON:DATA?", std::string(R"({"data_setting":)") + c.data + "}");
        ASSERT_TRUE(rig.reader.ReadJsonData()) << c.data;
        SCOPED_TRACE(c.data);
        c.check(rig.Record());
    }
}

// ---- trigger and alarm ----

TEST(JsonTrigger, SourcesCombinationsAndRepeat) {
    JsonRig rig;
    SetDistinctState(rig);
    ASSERT_TRUE(rig.reader.ReadJsonTrigger());
    const stDeviceSetting& d = rig.Record();
    EXPECT_EQ(d.trigSource[0].source, 3);
    stFileTime date;
    // The expected date goes through the program's own parser, so the test does not depend on how
    // a time is stored.
    ParseDateTimeText(L"2024/03/04 05:06:07", date);
    EXPECT_EQ(d.trigSource[0].dateTime, date);
    EXPECT_EQ(d.trigCombination[0], 4);  // EDGE,AND
    EXPECT_EQ(d.trigSource[1].source, 6);
    // 300 - 256 = 44: only the low eight bits of the weekday flags are kept.
    EXPECT_EQ(d.trigSource[1].weekday, 44);  // 300 cut to eight bits
    EXPECT_EQ(d.trigRepeat, kSwitchOn);

    // The cases share one rig and run in order, so each starts from what the one before it left.
    // That makes the last case meaningful: the weekday flags 127 set just before it must be back
    // at 0.
    const std::pair<const char*, std::function<void(const stDeviceSetting&)>> cases[] = {
        {R"("start":{"source":"LDATE"},"stop":{"source":"level"})",
         [](const stDeviceSetting& s) {
             EXPECT_EQ(s.trigSource[0].source, 3);
             EXPECT_EQ(s.trigSource[1].source, 2);
         }},
        {R"("start":{"detect":"EDGE"},"stop":{"detect":"lev","comb":"or"})",
         [](const stDeviceSetting& s) {
             // A detect kind without its combination matches no table entry and gives 0; both
             // parts together, in either case, give a code.
             EXPECT_EQ(s.trigCombination[0], 0);
             EXPECT_EQ(s.trigCombination[1], 1);
         }},
        {R"("start":{"week":{"flg":"127"}},"stop":{"source":"TIME","time":"-90"})",
         [](const stDeviceSetting& s) {
             EXPECT_EQ(s.trigSource[0].weekday, 127);
             EXPECT_EQ(s.trigSource[1].timeValue, -90);
         }},
        // Only a source: every other field of that record is cleared.
        {R"("start":{"source":"EXT"})",
         [](const stDeviceSetting& s) {
             EXPECT_EQ(s.trigSource[0].source, 5);
             EXPECT_EQ(s.trigSource[0].alarmTarget, 0);
             EXPECT_EQ(s.trigSource[0].weekday, 0);
             EXPECT_EQ(s.trigSource[0].timeValue, 0);
         }},
    };
    for (const auto& [members, check] : cases) {
        rig.Reply(":JSON:TRIG?", std::string(R"({"trigger_setting":{)") + members + "}}");
        ASSERT_TRUE(rig.reader.ReadJsonTrigger()) << members;
        SCOPED_TRACE(members);
        check(rig.Record());
    }
}

TEST(JsonTrigger, AlarmReadLeavesTheLoggersAlarmRecording) {
    JsonRig rig;
    SetDistinctState(rig);
    // The cache says on while the logger says OFF, so the test can see which side wins.
    rig.Record().alarmRecord = 2;
    ASSERT_TRUE(rig.reader.ReadJsonAlarm());
    const stDeviceSetting& d = rig.Record();
    EXPECT_EQ(d.alarmMode, 5);  // EDGE,OR
    // One detect text fills both fields, so they must agree.
    EXPECT_EQ(d.alarmCombination, 5);
    EXPECT_EQ(d.alarmHold, kSwitchOn);
    EXPECT_EQ(d.alarmBurnout, kSwitchOn);
    // The logger keeps OFF and the cache learns it; nothing was set.
    EXPECT_EQ(rig.Logger().Value(":DATA:ALARMR"), "OFF");
    EXPECT_EQ(d.alarmRecord, kSwitchOff);
    // The blank after the name marks the writing form of the command; the query has a question
    // mark there and is allowed.
    for (const std::string& line : rig.Sent()) EXPECT_NE(line.rfind(":DATA:ALARMR ", 0), 0u) << line;
    // A failed alarm-recording query keeps the cached value and the read still succeeds.
    rig.Script().Set(":DATA:ALARMR?", Rule::Silence());
    rig.Reply(":JSON:ALARM?", R"({"alarm_setting":{"detect":"LEV,OR"}})");
    ASSERT_TRUE(rig.reader.ReadJsonAlarm());
    EXPECT_EQ(d.alarmMode, 3);
    EXPECT_EQ(d.alarmRecord, kSwitchOff);
}

// ---- option, interface and wireless LAN ----

TEST(JsonInterface, OptionsByToken) {
    JsonRig rig;
    SetDistinctState(rig);
    ASSERT_TRUE(rig.reader.ReadJsonOption());
    const stDeviceSetting& d = rig.Record();
    // Each option was set on the logger to the choice with code 2, so a member that was not read
    // would not show the expected number.
    EXPECT_EQ(d.optTemp, 2);
    EXPECT_EQ(d.burnout, 2);
    EXPECT_EQ(d.optPower, 2);
    EXPECT_EQ(d.tempUnit, 2);
    EXPECT_EQ(d.optAcc, 2);
}

TEST(JsonInterface, CimraAndFenzuInterfaceReplies) {
    for (const SimModel model : {SimModel::Cimra, SimModel::Fenzu}) {
        const bool fenzu = model == SimModel::Fenzu;
        SCOPED_TRACE(fenzu ? "Fenzu" : "Cimra");
        JsonRig rig(model);
        SetDistinctState(rig);
        stDeviceConnection& c = rig.Record().connection;
        // Known values are put into the cache first. Cimra has to leave them, as it does not take
        // the address or the MAC from this reply, while Fenzu has to replace them.
        c.ipAddress = 0x0A000001;
        c.macAddress = L"OLD";
        ASSERT_TRUE(rig.reader.ReadJsonInterface());
        EXPECT_EQ(c.usbId, 7);
        EXPECT_EQ(c.keepAlive, 2);           // "30s" upper-cased
        EXPECT_EQ(c.domainName, L"Line 3");  // blanks and case kept
        // For Fenzu the four numbers of the address text fill the value from the highest byte
        // down.
        EXPECT_EQ(c.ipAddress, fenzu ? 0x0A010203u : 0x0A000001u);
        EXPECT_EQ(c.dhcp, fenzu ? 2 : 1);
        EXPECT_EQ(c.macAddress, fenzu ? L"AA-BB-CC-DD-EE-FF" : L"OLD");
        EXPECT_EQ(InterfaceKindOf(rig.Record()), fenzu ? 2 : 0);
    }
    // Fenzu: empty or unreadable members leave the cache; a name keeps its blanks, its quotes go.
    JsonRig rig(SimModel::Fenzu);
    stDeviceConnection& c = rig.Record().connection;
    c.ipAddress = 0x0A000001;
    c.port = 8023;
    c.macAddress = L"KEEP";
    InterfaceKindOf(rig.Record()) = 1;
    // Every member here is empty or cannot be read: the address has only three parts and the port
    // is no number. Only the name is usable, and it loses the quotes inside its text.
    rig.Reply(
        ":JSON:IF?",
        R"({"if_setting":{"name":"\"Line3\"","mac":"","conif":"","tcp":{"ip":"10.0.1","port":"x","dns":""}}})");
    ASSERT_TRUE(rig.reader.ReadJsonInterface());
    EXPECT_EQ(c.domainName, L"Line3");
    EXPECT_EQ(c.ipAddress, 0x0A000001u);
    EXPECT_EQ(c.port, 8023);
    EXPECT_EQ(c.macAddress, L"KEEP");
    EXPECT_EQ(InterfaceKindOf(rig.Record()), 1);
    rig.Reply(":JSON:IF?", R"({"if_setting":{"conif":"bluetooth"}})");
    ASSERT_TRUE(rig.reader.ReadJsonInterface());
    // A name that is not known sets the kind to 0, unlike the empty one above, which left the 1 in
    // place.
    EXPECT_EQ(InterfaceKindOf(rig.Record()), 0);
}

TEST(JsonInterface, WirelessTextsKeepBlanksAndCase) {
    JsonRig rig(SimModel::Fenzu);
    // Nothing was set on the logger for this test, so the values checked are the simulator's own
    // wireless settings.
    ASSERT_TRUE(rig.reader.ReadJsonWireless());
    const stWlanSetting& w = rig.Record().wlan;
    EXPECT_EQ(w.ssid, L"Plant Floor 3");
    EXPECT_EQ(w.passPhrase, L"Ke11y's pass phrase");
    EXPECT_EQ(w.encryption, L"WPA2");
    EXPECT_EQ(w.extra, L"ON");
    EXPECT_EQ(w.signalStrength, L"-48");
    const stDeviceConnection& c = rig.Record().connection;
    EXPECT_EQ(c.ipAddress, 0xC0A80114u);
    EXPECT_EQ(c.port, 8023);
    EXPECT_EQ(c.dhcp, 1);
    EXPECT_EQ(c.macAddress, L"00-11-22-33-44-66");

    // Missing addresses keep the cached ones (not 192.168.0.1, port 0); an empty "mac" clears it; the
    // Fenzu reader keeps a wireless text that is empty.
    rig.Reply(":JSON:WLAN?", R"({"wlan_setting":{"ssid":"","pass":"new one","tcp":{"ip":"1.2.3"}}})");
    ASSERT_TRUE(rig.reader.ReadJsonWireless());
    // An empty name does not replace the cached one, while the pass phrase in the same reply is
    // taken over; each text is decided by itself.
    EXPECT_EQ(w.ssid, L"Plant Floor 3");
    EXPECT_EQ(w.passPhrase, L"new one");
    EXPECT_EQ(c.ipAddress, 0xC0A80114u);
    EXPECT_EQ(c.port, 8023);
    EXPECT_EQ(c.dhcp, 1);
    EXPECT_EQ(c.macAddress, L"");

    // Cimra stores no wireless texts, only the MAC address and the addresses.
    JsonRig cimra(SimModel::Cimra);
    ASSERT_TRUE(cimra.reader.ReadJsonWireless());
    EXPECT_EQ(cimra.Record().wlan.ssid, L"");
    // The address arrives even though the network name stays empty, so for Cimra the wireless
    // reply is read and not ignored.
    EXPECT_EQ(cimra.Record().connection.ipAddress, 0xC0A80114u);
}

// ---- information ----

TEST(JsonInfo, VersionTextsAndTheirBound) {
    JsonRig rig;
    SetDistinctState(rig);
    ASSERT_TRUE(rig.reader.ReadJsonInfo());
    EXPECT_EQ(rig.Record().versionMain, L"1.10");
    EXPECT_EQ(rig.Record().versionRevi, L"B");
    EXPECT_EQ(rig.Record().versionOs, L"4.2.1");
    // The system version has 19 characters, of which the first 15 are kept. The text is cut and
    // not refused, and the main version in the same reply is stored as usual.
    rig.Reply(":JSON:INFO?", R"({"info_setting":{"ver":{"sys":"0123456789abcdefXYZ","main":"2.00"}}})");
    ASSERT_TRUE(rig.reader.ReadJsonInfo());
    EXPECT_EQ(rig.Record().versionSys, L"0123456789abcde");
    EXPECT_EQ(rig.Record().versionMain, L"2.00");
    EXPECT_EQ(rig.Record().versionOs, L"");  // absent: cleared
}

}  // namespace
