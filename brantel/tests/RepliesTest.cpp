// Reply values, command lines and the text tables of the interface-settings dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "brantel/BrantelReplies.h"
#include "brantel/BrantelTexts.h"
#include "brantel/FormatPoll.h"

using namespace kx;

// Only the first blank splits, so the quoted name keeps its inner blank. A reply ending in that
// blank has a value, an empty one, which is not the same as having none: there the result is false
// and the caller's text stays.
TEST(BrantelReplies, ValueIsTheTextAfterTheFirstBlank) {
    struct Case {
        const wchar_t* reply;
        bool has;
        const wchar_t* value;
    } cases[] = {
        {L":IF:PORT 8023", true, L"8023"},
        {L":IF:NAME \"A B\"", true, L"\"A B\""},
        {L":IF:PORT ", true, L""},
        {L"8023", false, L"kept"},
        {L"", false, L"kept"},
    };
    for (const Case& c : cases) {
        std::wstring value = L"kept";
        EXPECT_EQ(ReplyValue(c.reply, value), c.has) << c.reply;
        EXPECT_EQ(value, c.value) << c.reply;
    }
}

TEST(BrantelReplies, AddressValues) {
    struct Case {
        const wchar_t* value;
        bool ok;
        IPv4Bytes bytes;
    } cases[] = {
        {L"192,168,0,10", true, {192, 168, 0, 10}},
        {L"0,0,0,0", true, {0, 0, 0, 0}},
        {L"255, 255,255 ,0", true, {255, 255, 255, 0}},
        {L"300,168,0,10", false, {}},  // would have become 44
        {L"192,168,0", false, {}},
        {L"192,168,0,10,1", false, {}},
        {L"192,168,,10", false, {}},
        {L"-1,168,0,10", false, {}},
        {L"192.168.0.10", false, {}},
        {L"", false, {}},
    };
    for (const Case& c : cases) {
        // The nines are a marker: a refused text must leave all four bytes as they were, even when
        // its first numbers were good, as in "192,168,0".
        IPv4Bytes bytes{9, 9, 9, 9};
        EXPECT_EQ(ParseAddressValue(c.value, bytes), c.ok) << c.value;
        const IPv4Bytes expected = c.ok ? c.bytes : IPv4Bytes{9, 9, 9, 9};
        EXPECT_EQ(bytes, expected) << c.value;
    }
}

// These readers share one rule: text that is not exactly what the logger sends is refused, with
// false or -1, instead of being matched loosely.
TEST(BrantelReplies, SmallReaders) {
    std::wstring model = L"kept";
    EXPECT_TRUE(IdnModel(L"*IDN VELTRANO,Kelmar,1234,1.71", model));
    EXPECT_EQ(model, L"Kelmar");
    model = L"kept";
    // The model is the second field, but it counts only when another comma follows it, so a reply
    // cut off after the name is refused.
    EXPECT_FALSE(IdnModel(L"*IDN VELTRANO,Kelmar", model));
    EXPECT_EQ(model, L"kept");

    const std::vector<std::wstring> keepAlive = {L"Off", L"10s", L"30s", L"1m", L"10m", L"30m", L"1h"};
    EXPECT_EQ(KeepAliveIndex(keepAlive, L"OFF"), 0);
    // The list holds the items as displayed and the value comes in capitals, so "10M" has to find
    // "10m" at index 4.
    EXPECT_EQ(KeepAliveIndex(keepAlive, L"10M"), 4);
    EXPECT_EQ(KeepAliveIndex(keepAlive, L"1H"), 6);
    EXPECT_EQ(KeepAliveIndex(keepAlive, L"10m"), -1);  // the logger answers in capitals
    EXPECT_EQ(KeepAliveIndex(keepAlive, L"2H"), -1);

    EXPECT_EQ(DriveIndexOfValue(L"MEM"), 0);
    EXPECT_EQ(DriveIndexOfValue(L"SD"), 1);
    EXPECT_EQ(DriveIndexOfValue(L"SSD"), 2);
    EXPECT_EQ(DriveIndexOfValue(L"sd"), -1);

    EXPECT_EQ(UsbIdIndexOfValue(L"3", 10), 3);
    // The second argument is a count, not the highest ID: with 10, the valid IDs are 0 to 9.
    EXPECT_EQ(UsbIdIndexOfValue(L"10", 10), -1);
    EXPECT_EQ(UsbIdIndexOfValue(L"x", 10), -1);

    EXPECT_TRUE(DhcpValueIsOn(L"ON"));
    EXPECT_FALSE(DhcpValueIsOn(L"OFF"));

    long status = 0;
    // 2048 is 0x800, the status that the poll test at the end of this file treats as still busy.
    EXPECT_TRUE(ParseStatusWord(L"2048", status));
    EXPECT_EQ(status & kStatusFormatting, kStatusFormatting);
    EXPECT_FALSE(ParseStatusWord(L"", status));
    EXPECT_FALSE(ParseStatusWord(L"busy", status));

    // The quotes and a backslash on either side are ignored, but the name must match whole, so
    // "SD1" is not "SD".
    EXPECT_TRUE(CdValueNamesDrive(L"\"\\SD\"", L"SD"));
    EXPECT_TRUE(CdValueNamesDrive(L"\"SD\\\"", L"SD"));
    EXPECT_FALSE(CdValueNamesDrive(L"\"\\SD1\"", L"SD"));
    EXPECT_FALSE(CdValueNamesDrive(L"\"\\MEM\"", L"SD"));
}

TEST(BrantelReplies, CommandLines) {
    EXPECT_EQ(UsbIdCommand(7), L":IF:ID 7");
    EXPECT_EQ(UsbDriveCommand(L"SSD"), L":IF:USBDRIVE SSD");
    EXPECT_EQ(CdQuery(L"SD"), L":FILE:CD \"\\SD\";CD?");
    EXPECT_EQ(FormatCommand(L"MEM"), L":FILE:FORM \"MEM\"");
}

// Compares the complete list because order matters: the DHCP choice comes first, the addresses
// follow in array order as IP, subnet mask, gateway and DNS, and "*SAV" is last so that it saves
// everything before it.
TEST(BrantelReplies, LanSetCommands) {
    LanSettings lan;
    lan.addresses[0] = {192, 168, 1, 20};
    lan.addresses[1] = {255, 255, 255, 0};
    lan.addresses[2] = {192, 168, 1, 1};
    lan.addresses[3] = {8, 8, 4, 4};
    lan.port = L"8023";
    lan.name = L"Bench 2";
    lan.keepAlive = L"10m";
    std::vector<std::wstring> commands;
    ASSERT_TRUE(BuildLanCommands(lan, commands));
    EXPECT_EQ(commands,
              (std::vector<std::wstring>{L":IF:DHCP OFF",
                                         L":IF:IP 192,168,1,20",
                                         L":IF:SUBN 255,255,255,0",
                                         L":IF:GATEW 192,168,1,1",
                                         L":IF:DNS 8,8,4,4",
                                         L":IF:PORT 8023",
                                         L":IF:NAME \"Bench 2\"",
                                         L":IF:KEEPA 10m",
                                         L"*SAV"}));

    // DHCP on: no addresses; no keep-alive item selected: no keep-alive command.
    lan.dhcpOn = true;
    // The same command list is passed again without being cleared, so the exact comparison below
    // also shows that old commands are replaced and not added to.
    lan.keepAlive.clear();
    lan.filled[2] = false;  // a blank field does not matter while DHCP assigns the address
    ASSERT_TRUE(BuildLanCommands(lan, commands));
    EXPECT_EQ(
        commands,
        (std::vector<std::wstring>{L":IF:DHCP ON", L":IF:PORT 8023", L":IF:NAME \"Bench 2\"", L"*SAV"}));
}

TEST(BrantelReplies, LanSetRefusesWhatWouldNotSayWhatWasTyped) {
    struct Case {
        const char* what;
        void (*change)(LanSettings&);
    } cases[] = {
        {"blank address field", [](LanSettings& l) { l.filled[1] = false; }},
        {"empty port", [](LanSettings& l) { l.port.clear(); }},
        {"port 0", [](LanSettings& l) { l.port = L"0"; }},
        {"port 65536", [](LanSettings& l) { l.port = L"65536"; }},
        {"port with a command", [](LanSettings& l) { l.port = L"8023;*RST"; }},
        {"name ending the quotes", [](LanSettings& l) { l.name = L"a\";:FILE:FORM \"SD"; }},
        {"name with a line break", [](LanSettings& l) { l.name = L"a\r\n*RST"; }},
    };
    // Each case starts from settings that are otherwise acceptable and changes one thing, so a
    // refusal can only come from that change.
    for (const Case& c : cases) {
        LanSettings lan;
        lan.port = L"8023";
        lan.name = L"ok";
        c.change(lan);
        // The stale entry shows that a refusal empties the list, so a caller holding it has
        // nothing left over to send.
        std::vector<std::wstring> commands{L"stale"};
        EXPECT_FALSE(BuildLanCommands(lan, commands)) << c.what;
        EXPECT_TRUE(commands.empty()) << c.what;
    }
}

TEST(BrantelReplies, SaveOnlyAfterEverySettingWent) {
    const std::vector<std::wstring> commands = {L":IF:DHCP ON", L":IF:PORT 8023", L":IF:NAME \"x\"", L"*SAV"};
    // The index names the command that fails; the extra last round, where it equals the size, is
    // the one in which none fails. With 1, the DHCP and port commands are sent, the port fails,
    // and two were sent in all.
    for (std::size_t failing = 0; failing <= commands.size(); ++failing) {
        std::vector<std::wstring> sent;
        const bool ok = SendInOrder(commands, [&](const std::wstring& command) {
            sent.push_back(command);
            return sent.size() != failing + 1;
        });
        EXPECT_EQ(ok, failing == commands.size());
        // Nothing after a failed command, so "*SAV" never follows a failure.
        EXPECT_EQ(sent.size(), failing < commands.size() ? failing + 1 : commands.size());
        // Leaves out the round where "*SAV" itself fails and the one where nothing does, since it
        // is rightly sent in both.
        if (failing < commands.size() - 1) {
            EXPECT_EQ(std::count(sent.begin(), sent.end(), L"*SAV"), 0);
        }
    }
}

TEST(BrantelTexts, TablesAndMessageRows) {
    // Every id once per table; messages are the rows the relabelling skips.
    for (const RelabelRow* table : {kMainRelabelTable, kUpdateRelabelTable}) {
        std::set<int> ids;
        for (std::size_t i = 0; i < RelabelRowCount(table); ++i) {
            // insert() reports false in second for an id already in the set, which is how a
            // duplicate row shows up.
            EXPECT_TRUE(ids.insert(table[i].id).second) << table[i].id;
            EXPECT_GT(table[i].english, 0);
            EXPECT_GT(table[i].japanese, 0);
        }
    }
    int mainControls = 0;
    for (std::size_t i = 0; i < RelabelRowCount(kMainRelabelTable); ++i)
        if (!IsMainMessageId(kMainRelabelTable[i].id)) ++mainControls;
    // An exact count, as is the 10 below: adding or removing a control row in a table means
    // changing the number here too.
    EXPECT_EQ(mainControls, 28);
    int updateControls = 0;
    for (std::size_t i = 0; i < RelabelRowCount(kUpdateRelabelTable); ++i)
        if (!IsUpdateMessageId(kUpdateRelabelTable[i].id)) ++updateControls;
    EXPECT_EQ(updateControls, 10);
    EXPECT_EQ(RelabelRowCount(kMemoryNameTable), 3u);

    EXPECT_EQ(RelabelString(kMainRelabelTable, kMsgConnectionFailed, kBrantelEnglish), 1158);
    EXPECT_EQ(RelabelString(kMainRelabelTable, kMsgConnectionFailed, kBrantelJapanese), 1157);
    EXPECT_EQ(RelabelString(kUpdateRelabelTable, kUpdRecordSending, kBrantelJapanese), 1254);
    // An id that is not in the table gives 0. The checks above require every string id in these
    // two tables to be greater than 0, so 0 cannot be a real entry.
    EXPECT_EQ(RelabelString(kUpdateRelabelTable, 4242, kBrantelEnglish), 0);
}

// The clock is simulated and moves only in the wait hook, so the ten-second case takes no real
// time. With a wait of 500 and a bound of 10000, the polls fall at 0, 500 and so on up to 10000,
// which makes 21. In the busy case 0x800, 0x801 and 0x8FF share the bit 0x800, while 0x001 lacks
// it and completes despite its other bit.
TEST(BrantelFormatPoll, EndsOnClearBitNoValueBoundOrStop) {
    struct Case {
        const char* what;
        std::vector<long> statuses;  // -1: a reply without a value
        bool stopAtSecondWait;
        FormatPollResult result;
        int polls;
    } cases[] = {
        {"clear at once", {0}, false, FormatPollResult::Complete, 1},
        {"busy three times", {0x800, 0x801, 0x8FF, 0x001}, false, FormatPollResult::Complete, 4},
        {"no value", {0x800, -1}, false, FormatPollResult::NoValue, 2},
        {"never clears", std::vector<long>(1000, 0x800), false, FormatPollResult::TimedOut, 21},
        {"stopped", std::vector<long>(1000, 0x800), true, FormatPollResult::Stopped, 2},
    };
    for (const Case& c : cases) {
        int64_t clock = 0;
        int polls = 0;
        int waits = 0;
        FormatPollHooks hooks;
        hooks.query = [&](long& status) {
            // Counts the poll and picks its status in one step. The lists of 1000 are far longer
            // than the 21 polls expected, so the index stays inside them.
            const long next = c.statuses[static_cast<std::size_t>(polls++)];
            if (next < 0) return false;
            status = next;
            return true;
        };
        hooks.wait = [&](int ms) {
            clock += ms;
            // False from the wait hook means stop. Waits are counted only in the stopping case,
            // where the second wait comes after the second poll, hence its expected 2 polls.
            return !(c.stopAtSecondWait && ++waits == 2);
        };
        hooks.now = [&] { return clock; };
        EXPECT_EQ(PollFormatStatus(hooks, FormatPollTiming{500, 10000}), c.result) << c.what;
        EXPECT_EQ(polls, c.polls) << c.what;
    }
}
