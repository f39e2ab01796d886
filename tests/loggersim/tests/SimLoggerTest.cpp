#include <gtest/gtest.h>

#include "tests/loggersim/LoggerScript.h"
#include "tests/loggersim/SimFirmwareUpdate.h"
#include "tests/loggersim/SimLogger.h"

using namespace kx::test;

namespace {

// Every reply of the script to one line, joined.
std::string Ask(CLoggerScript& script, const std::string& line) {
    const std::string bytes = line + "\r\n";
    std::string reply;
    for (const Action& a : script.Feed(bytes.data(), bytes.size())) reply += a.reply;
    return reply;
}

class SimLoggerTest : public ::testing::Test {
protected:
    SimLoggerTest() { script.SetLogger(&logger); }
    CSimLogger logger{SimModel::Kelmar};
    CLoggerScript script;
};

TEST_F(SimLoggerTest, AnswersFromItsSettingsInTheLoggersShapes) {
    EXPECT_EQ(Ask(script, "*IDN?"), "*IDN KX,Kelmar,K0005678,1.71\r\n");
    EXPECT_EQ(Ask(script, ":DATA:SAMP?"), ":DATA:SAMP 1US\r\n");
    EXPECT_EQ(Ask(script, ":DATA:SAMP 10ms"), "");  // a set says nothing
    EXPECT_EQ(Ask(script, ":DATA:SAMP?"), ":DATA:SAMP 10MS\r\n");
    EXPECT_EQ(Ask(script, ":DATA:SAMP BOGUS"), "");  // refused: unchanged, one error queued
    EXPECT_EQ(logger.Value(":DATA:SAMP"), "10MS");
    EXPECT_EQ(Ask(script, ":STAT:ERR?").rfind(":STAT:ERR -224,", 0), 0u);
    EXPECT_EQ(Ask(script, ":STAT:ERR?"), ":STAT:ERR 0,\"No error\"\r\n");
    // Compound queries: one line, the first answer with the path, the others relative.
    EXPECT_EQ(Ask(script, ":IF:ID?;IP?;PORT?"), ":IF:ID 1;IP 192,168,0,10;PORT 8023\r\n");
    // Unit queries: every setting of each channel, the first with its full header, the rest relative.
    const std::string unit = Ask(script, ":AMP:CH1?;CH2?;");
    EXPECT_EQ(unit.rfind(":AMP:CH1:ABAL OFF;", 0), 0u);
    EXPECT_NE(unit.find(";INP "), std::string::npos);
    EXPECT_NE(unit.find(";:AMP:CH2:ABAL OFF;"), std::string::npos);
    EXPECT_NE(unit.find(";TYP V"), std::string::npos);
    // The scaling set is answered with one field more than it sends.
    Ask(script, ":SCAL:CH3:SET 1,2,3,4,\"mV\"");
    EXPECT_EQ(Ask(script, ":SCAL:CH3:SET?"), ":SCAL:CH3:SET 1,2,0,3,4,\"mV\"\r\n");
    EXPECT_EQ(Ask(script, ":NO:SUCH?"), ":NO:SUCH ERR\r\n");
    Ask(script, ":MEAS:START");
    EXPECT_EQ(Ask(script, ":STAT:COND?"), ":STAT:COND 1\r\n");
}

TEST_F(SimLoggerTest, StreamsTransfersAndOutputData) {
    logger.QueueRecords("ABCD", 2);
    EXPECT_EQ(Ask(script, ":MEAS:OUTP:ACK?"), "#6000004ABCD");
    EXPECT_EQ(Ask(script, ":MEAS:OUTP:STAT?"), ":MEAS:OUTP:STAT 0,2,0\r\n");
    logger.QueueRecords("XY", 1);
    // The word is the record counter after the block: 2 records before, 1 now.
    EXPECT_EQ(Ask(script, ":MEAS:OUTP:DATAN?"), std::string("#6000006\0\0\0\3XY", 14));
    EXPECT_EQ(Ask(script, ":MEAS:OUTP:CLR?"), "#6000000");
    EXPECT_EQ(logger.StreamHandle(), 0);

    logger.AddFile("\\SD1\\A.QZV", "0123456789");
    Ask(script, ":FILE:TRANS:SOUR \"\\SD1\\A.QZV\"");
    EXPECT_EQ(Ask(script, ":FILE:TRANS:OPEN?"), std::string("\2\0\0", 3));
    EXPECT_EQ(Ask(script, ":FILE:TRANS:SIZE?"), ":FILE:TRANS:SIZE 10\r\n");
    Ask(script, ":FILE:TRANS:OUTP 3,5");
    EXPECT_EQ(Ask(script, ":FILE:TRANS:OUTP?"),
              std::string("#6000003\0\1"
                          "234",
                          13));

    logger.SetTransferData("aabbcc", 2);
    Ask(script, ":TRANS:OUTP:DATA 2,3");
    EXPECT_EQ(Ask(script, ":TRANS:OUTP:DATA?"), std::string("#6000004\0\2bbcc\1\x8a", 16));  // trailer: sum

    // Announced output data: the raw bytes, then a 2-byte check.
    const std::string bytes = ":OUTP:TRANS:INP 3?\r\nabc:STAT:REC?\r\n";
    std::string reply;
    for (const Action& a : script.Feed(bytes.data(), bytes.size())) reply += a.reply;
    EXPECT_EQ(reply, std::string("\x01\x26", 2) + ":STAT:REC 0\r\n");
    EXPECT_EQ(logger.OutputData(), "abc");
}

TEST_F(SimLoggerTest, RulesOverrideTheLoggerForFaults) {
    logger.QueueRecords("ABCDEFGH", 2);
    // A block cut short, once; then the logger answers again.
    script.Set(":MEAS:OUTP:ACK?",
               Rule::Edit([](const std::string& block) { return block.substr(0, 10); }, 1));
    EXPECT_EQ(Ask(script, ":MEAS:OUTP:ACK?"), "#6000008AB");
    EXPECT_EQ(Ask(script, ":MEAS:OUTP:ACK?"), "#6000000");
    script.Set("*IDN?", Rule::Garbage("garbage\r\n"));
    EXPECT_EQ(Ask(script, "*IDN?"), "garbage\r\n");
    script.Clear("*IDN?");
    EXPECT_EQ(Ask(script, "*IDN?").rfind("*IDN ", 0), 0u);
}

TEST(SimLogger, TwoUnitModel) {
    CSimLogger arvex(SimModel::Arvex);
    EXPECT_EQ(arvex.ModelId(), 1);
    EXPECT_TRUE(arvex.Has(":AMP:CH10:INP"));
    EXPECT_FALSE(arvex.Has(":AMP:CH11:INP"));
    EXPECT_TRUE(arvex.Has(":PUL:CH4:FUNC"));
    EXPECT_EQ(arvex.Answer(":INFO:CH?"), ":INFO:CH 10\r\n");
}

TEST(SimLogger, JsonGroupsOfCimraAndFenzuFromTheSettings) {
    CSimLogger cimra(SimModel::Cimra);
    EXPECT_EQ(cimra.ModelId(), 10);
    EXPECT_EQ(
        cimra.Answer(":JSON:INFO?"),
        R"({"info_setting":{"ch":"10","calc":"10","opt":"0","usb":"1","ver":{"sys":"1.10","main":"1.10",)"
        R"("revi":"A","pat":"0","os":"3.1"}}})"
        "\r\n");
    // Display texts where the group carries them, tokens where it does; one setting behind every leaf.
    cimra.Answer(":AMP:CH2:INP TEMP");
    cimra.Answer(":TRIG:COND0:CH2:SET WIND,IN,5,1");
    const std::string amp = cimra.Answer(":JSON:AMP:CH2?");
    EXPECT_NE(amp.find(R"("inp":"TEMP")"), std::string::npos);
    EXPECT_NE(amp.find(R"("tempi":"TC_K")"), std::string::npos);
    EXPECT_NE(amp.find(R"("start":{"set":"WIND,IN","value":"","wind":{"upper":"5","lower":"1"}})"),
              std::string::npos);
    EXPECT_EQ(cimra.Answer(":JSON:AMP:CH11?"), ":JSON:AMP:CH11 ERR\r\n");  // no such channel
    cimra.Answer(":TRIG:COND1:SOUR WEEK,62,\"07:45:00\"");
    cimra.Answer(":DATA:RINGRELAY RING,250");
    EXPECT_NE(cimra.Answer(":JSON:TRIG?")
                  .find(R"("stop":{"source":"WEEK","alarm":"","date":"","ldate":"",)"
                        R"("week":{"flg":"62","time":"07:45:00"})"),
              std::string::npos);
    EXPECT_NE(cimra.Answer(":JSON:DATA?").find(R"("ringrelay":{"mode":"RING","ring":{"point":"250")"),
              std::string::npos);
    EXPECT_EQ(cimra.Answer(":LOGIPUL:AMP2?"), ":LOGIPUL:AMP2 LOGI\r\n");

    CSimLogger fenzu(SimModel::Fenzu);
    EXPECT_TRUE(fenzu.Has(":AMP:CH20:INP"));
    EXPECT_TRUE(fenzu.Has(":CALC:CALC20:FUNC"));
    const std::string wlan = fenzu.Answer(":JSON:WLAN?");
    EXPECT_NE(wlan.find(R"("ssid":"Plant Floor 3")"), std::string::npos);
    EXPECT_NE(wlan.find(R"("tcp":{"ip":"192.168.1.20")"), std::string::npos);
    EXPECT_EQ(fenzu.Answer(":LOGIPUL:AMP3?"), ":LOGIPUL:AMP3 PUL\r\n");
    // The other models answer no JSON.
    EXPECT_EQ(CSimLogger(SimModel::Kelmar).Answer(":JSON:INFO?"), ":JSON:INFO ERR\r\n");
}

}  // namespace

TEST_F(SimLoggerTest, InterfaceSettingsFormatAndFirmwareUpdate) {
    // A setting and a query of its path in one line: the drive's root, then the current folder.
    EXPECT_EQ(Ask(script, ":FILE:CD \"\\SD\";CD?"), ":FILE:CD \"\\SD\"\r\n");
    // A format answers "formatting" (0x800) to the set number of status polls.
    logger.SetFormatPolls(2);
    Ask(script, ":FILE:FORM \"SD\"");
    EXPECT_EQ(Ask(script, ":STAT:COND?"), ":STAT:COND 2048\r\n");
    EXPECT_EQ(Ask(script, ":STAT:COND?"), ":STAT:COND 2048\r\n");
    EXPECT_EQ(Ask(script, ":STAT:COND?"), ":STAT:COND 0\r\n");
    EXPECT_EQ(logger.FormattedDrives(), std::vector<std::string>{"SD"});

    Ask(script, ":IF:USBDRIVE ssd");
    EXPECT_EQ(Ask(script, ":IF:USBDRIVE?"), ":IF:USBDRIVE SSD\r\n");
    Ask(script, ":IF:USBDRIVE FLOPPY");
    EXPECT_EQ(logger.Value(":IF:USBDRIVE"), "SSD");
    EXPECT_EQ(Ask(script, ":INFO:VER:REVISION?"), ":INFO:VER:REVISION \"A\"\r\n");
    Ask(script, ":IF:IP 10,1,2,3");
    EXPECT_EQ(Ask(script, ":IF:RESET?"), ":IF:RESET OK\r\n");
    EXPECT_EQ(logger.Value(":IF:IP"), "192,168,0,10");

    // ":UP:EXEC" hands the bytes after it to the update side: SYN is answered ACK, the word echoed.
    CSimFirmwareUpdate update;
    script.SetFirmwareUpdate(&update);
    std::string reply;
    const std::string bytes = std::string(":UP:EXEC\r\n\x16", 11) + "KXUPDATE\r\n";
    for (const Action& a : script.Feed(bytes.data(), bytes.size())) reply += a.reply;
    EXPECT_EQ(reply, "\x06KXUPDATE\r\n");
    EXPECT_TRUE(update.IsActive());
    EXPECT_EQ(update.Sessions(), 1);
}

// The KelmarPlus model takes the dual-sampling and ring/relay sets in the logger's forms only, and
// answers the free space of the drive it is in.
TEST(SimKelmarPlus, ChecksItsSetsAndAnswersPerDrive) {
    CSimLogger logger{SimModel::KelmarPlus};
    CLoggerScript script;
    script.SetLogger(&logger);
    EXPECT_EQ(Ask(script, ":AMP:CH1:TYP?"), ":AMP:CH1:TYP DCB\r\n");
    EXPECT_EQ(Ask(script, ":AMP:CH11:TYP?"), ":AMP:CH11:TYP CHA\r\n");
    struct Case {
        const char* line;
        bool taken;
    };
    const Case cases[] = {
        {":DUALS:CURR:CAPT DISK,\"\\SD2\\A\\\"", true},
        {":DUALS:EVENT:CAPT MEM", true},
        {":DUALS:CURR:CAPT DISK", false},                   // no path
        {":DUALS:EVENT:CAPT DISK,\"\\RAM\\\"", false},      // not a drive for files
        {":DUALS:EVENT:CAPT DISK,\"\\USB1\\A\\\"", false},  // no stick
        {":DUALS:CURR:TIMER:COND0:SOUR LDATE,\"12:34\"", true},
        {":DUALS:CURR:TIMER:COND1:SOUR LDATE,\"12:34:56\"", false},
        {":DATA:RINGRELAY RELAYT,60s", true},
        {":DATA:RINGRELAY RELAYT,60", false},
        {":DATA:RINGRELAY RELAYC,64MB", true},
        {":DATA:RINGRELAY RELAYC,64", false},
        {":DATA:RINGRELAY RING,100", true},
        {":AMP:CH11:MICSENS -40.5DB", true},
        {":AMP:CH11:MICSENS 45.5000MV", true},
        {":AMP:CH11:MICSENS 12,5MV", false},  // a decimal comma
        {":AMP:CH11:MICSENS 12.5", false},    // no unit
        {":AMP:CH11:MICLOSS 3.25DB", true},
        {":AMP:CH11:MICLOSS 3.25", false},
        {":AMP:CH1:RATEDCAPA 500,3", true},
        {":AMP:CH1:RATEDCAPA 500,5", false},  // decimal index 0 to 4
        {":AMP:CH1:RATEDOUT 1.5,2", false},   // the mantissa is a whole number
        {":AMP:CH1:CFAC 2.5000,\"N\"", true},
        {":AMP:CH1:CFAC 2,5000,\"N\"", false},
        {":AMP:CH1:CFAC 2.5000,N", false},  // the unit is quoted
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Ask(script, c.line), "");
        EXPECT_EQ(logger.Errors().empty(), c.taken) << c.line;
        Ask(script, "*CLS");
    }
    EXPECT_EQ(logger.Value(":DUALS:CURR:CAPT"), "DISK,\"\\SD2\\A\\\"");
    Ask(script, ":FILE:CD \"\\SD2\"");
    EXPECT_EQ(Ask(script, ":FILE:SPACE?"), ":FILE:SPACE " + std::to_string(4LL << 30) + "\r\n");
    Ask(script, ":FILE:CD \"\\USB1\"");  // refused: still on \SD2
    EXPECT_EQ(Ask(script, ":FILE:CD?"), ":FILE:CD \"\\SD2\"\r\n");
}
