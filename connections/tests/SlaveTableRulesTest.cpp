// The pure rules of the connection window's recording groups, played files, logger-file reads,
// output source and CRC progress, and of the radio link and sub-unit answers and their images.
#include <gtest/gtest.h>

#include "connections/LinkStatusRules.h"
#include "connections/SlaveTableRules.h"

using namespace kx;

namespace {

// The winning word decides wherever it stands in the chain: {2, 0, 1} with winner 1 gives 1
// although 2 comes first. When it is absent, {0, 3, 2} gives 3, the first word that is not zero,
// and an empty or all-zero list gives 0.
TEST(GroupRules, StateAndRepeatCombineInChainOrder) {
    struct Case {
        std::vector<int> words;
        int winner;
        int expected;
    };
    for (const Case& c : {Case{{2, 0, 1}, 1, 1},
                          Case{{0, 3, 2}, 1, 3},
                          Case{{0, 0, 0}, 1, 0},
                          Case{{}, 1, 0},
                          Case{{1, 2}, 2, 2},
                          Case{{1, 1}, 2, 1}})
        EXPECT_EQ(CombineGroupWords(c.words, c.winner), c.expected);
}

TEST(PlayRules, ReplayWrapsAndLinkEvents) {
    // Positions run from 0 to count - 1, so 999 of 1000 is followed by 0.
    EXPECT_EQ(NextReplayPosition(999, 1000), 0);
    EXPECT_EQ(NextReplayPosition(5, 1000), 6);
    EXPECT_EQ(NextReplayPosition(5, 0), 6);  // no count: no wrap
    struct Case {
        bool played;
        int state;
        int event;
        int stateAfter;
    };
    // ReplayLinkEvent takes the state by reference and may change it: state 0 becomes 1, the other
    // states listed stay. A failure gives event 3 from state 0 or 1 but nothing from state 3, so
    // it is not announced twice.
    for (const Case& c : {Case{true, 0, 0, 1},
                          Case{true, 1, 0, 1},
                          Case{true, 2, 1, 2},
                          Case{true, 4, 1, 4},
                          Case{false, 0, 3, 1},
                          Case{false, 1, 3, 1},
                          Case{false, 3, 0, 3}}) {
        int state = c.state;
        EXPECT_EQ(ReplayLinkEvent(c.played, state), c.event) << c.played << c.state;
        EXPECT_EQ(state, c.stateAfter);
    }
}

TEST(OutputRules, SamplingAndPointClamps) {
    // With 1, 1 and 12 in front, a last argument of 9 comes back unchanged but 2 comes back as 4,
    // so a small index is raised and not passed through.
    EXPECT_EQ(OutputSamplingIndexOf(1, 1, 12, 2), 4);
    EXPECT_EQ(OutputSamplingIndexOf(2, 1, 12, 9), 36);
    EXPECT_EQ(OutputSamplingIndexOf(1, 2, 12, 9), 12);
    EXPECT_EQ(OutputSamplingIndexOf(1, 1, 12, 9), 9);
    EXPECT_EQ(OutputPointCountOf(200000000), 128000000);
    EXPECT_EQ(OutputPointCountOf(5000), 5000);
}

TEST(LoggerFileRules, ChunksAndRuns) {
    // The sign of a count is dropped and its size capped at 10000, so -500 gives 500 and -20000
    // gives 10000.
    EXPECT_EQ(LoggerFileChunkOf(25000), 10000);
    EXPECT_EQ(LoggerFileChunkOf(-500), 500);
    EXPECT_EQ(LoggerFileChunkOf(-20000), 10000);
    // The arguments are start, wanted count and total. The smaller of the unsigned count and the
    // rest wins: from 19990 only 20000 - 19990 = 10 remain, and at 20000 nothing does.
    EXPECT_EQ(LoggerFileRunOf(0, 25000, 20000), 20000);
    EXPECT_EQ(LoggerFileRunOf(0, -500, 20000), 500);
    EXPECT_EQ(LoggerFileRunOf(19990, 100, 20000), 10);
    EXPECT_EQ(LoggerFileRunOf(20000, 100, 20000), 0);
}

TEST(CrcRules, ProgressRangeAndPosition) {
    // A total of zero or less leaves a range of 100, and the position then wraps within it: 250 %
    // 100 = 50.
    EXPECT_EQ(CrcProgressOf(250, 0).range, 100);
    EXPECT_EQ(CrcProgressOf(250, 0).position, 50);
    EXPECT_EQ(CrcProgressOf(30, 200).range, 200);
    EXPECT_EQ(CrcProgressOf(30, 200).position, 30);
    EXPECT_EQ(CrcProgressOf(30, -4).range, 100);
}

TEST(LinkStatusRules, AnswersOfTheLogger) {
    EXPECT_EQ(WirelessModeOfAnswer(L":WLAN:WLAN OFF"), 1);
    EXPECT_EQ(WirelessModeOfAnswer(L":WLAN:WLAN AP"), 2);
    EXPECT_EQ(WirelessModeOfAnswer(L":WLAN:WLAN STATION"), 3);
    EXPECT_EQ(WirelessModeOfAnswer(L""), 0);
    EXPECT_EQ(OptionKindOfAnswer(L":INFO:OPT WLAN", true), 2);
    EXPECT_EQ(OptionKindOfAnswer(L":INFO:OPT WLAN,BLE", true), 3);
    // The flag decides whether BLE counts: the same answer gives 3 with it and 2 without.
    EXPECT_EQ(OptionKindOfAnswer(L":INFO:OPT WLAN,BLE", false), 2);
    EXPECT_EQ(OptionKindOfAnswer(L":INFO:OPT NONE", true), 1);
    struct Antenna {
        const wchar_t* answer;
        int level;
    };
    // The sign is dropped, so -3 gives level 3. NONE, text, an empty answer or a number out of
    // range such as 7 gives -1, which keeps them apart from the valid level 0.
    for (const Antenna& a : {Antenna{L":WLAN:ANTENNA NONE", -1},
                             Antenna{L":WLAN:ANTENNA -3", 3},
                             Antenna{L":WLAN:ANTENNA 7", -1},
                             Antenna{L"2", 2},
                             Antenna{L"", -1},
                             Antenna{L":WLAN:ANTENNA x", -1},
                             Antenna{L":BT:ANTENNA 0", 0}})
        EXPECT_EQ(AntennaLevelOfAnswer(a.answer), a.level) << a.answer;
    EXPECT_EQ(PowerStatusOfAnswer(L":STAT:POW AC,FULL"), L"FULL");
    EXPECT_EQ(PowerStatusOfAnswer(L":STAT:POW BATT"), L"BATT");
    EXPECT_EQ(PowerStatusOfAnswer(L":STAT:POW"), L"");
    EXPECT_EQ(UnitFamilyQuery("RT", "STAT"),
              ":SENS:RT1:STAT?;:SENS:RT2:STAT?;:SENS:RT3:STAT?;:SENS:RT4:STAT?;:SENS:RT5:STAT?");
    // Here 6 means no usable level: unit 1 answers NONE, unit 5 is out of range with 9 and unit 2
    // does not occur in the text. AntennaLevelOfAnswer returns -1 in such cases, so the two
    // results are not interchangeable.
    const std::wstring antenna = L":SENS:RT1:ANTENNA NONE;:SENS:RT3:ANTENNA -2;:SENS:RT5:ANTENNA 9";
    EXPECT_EQ(RemoteAntennaLevel(antenna, 3), 2);
    EXPECT_EQ(RemoteAntennaLevel(antenna, 1), 6);
    EXPECT_EQ(RemoteAntennaLevel(antenna, 5), 6);
    EXPECT_EQ(RemoteAntennaLevel(antenna, 2), 6);
    EXPECT_TRUE(HasUnitKey(L":SENS:WL2:CONNECT ON", L"WL", 2, L"CONNECT ON"));
    EXPECT_FALSE(HasUnitKey(L":SENS:WL2:CONNECT OFF", L"WL", 2, L"CONNECT ON"));
}

TEST(LinkStatusRules, IndicatorImages) {
    struct Case {
        int index;
        stSubUnitEntry entry;
        int iconKind, mode, option;
        int cell, row;
    };
    // For units 1 and 2 the cell is the entry's first number less one: {4, 1, 5} gives cell 3.
    // Index 0 takes its cell from the level instead, in row 0. A cell and row of -1 mean that
    // nothing is drawn: {4, 1, 5} has an image with mode 3 and option 2, but none once the mode is
    // 1 or the option is 1.
    for (const Case& c : {
             Case{0, {-1, 3, 3}, 2, 3, 2, 3, 0},
             Case{0, {-1, 3, 5}, 1, 3, 2, -1, -1},
             Case{0, {-1, 3, 2}, 3, 0, 1, 2, 0},
             Case{1, {2, 1, 3}, 0, 0, 1, 1, 9},
             Case{1, {4, 1, 5}, 0, 3, 2, 3, 2},
             Case{1, {4, 1, 5}, 0, 1, 2, -1, -1},
             Case{1, {4, 1, 5}, 0, 3, 1, -1, -1},
             Case{2, {3, 2, 5}, 0, 0, 1, 2, 4},
             Case{1, {2, 1, 6}, 0, 0, 1, 1, 1},
             Case{2, {5, 2, 6}, 0, 0, 1, 4, 5},
             Case{3, {-1, 0, -1}, 0, 0, 1, -1, -1},
         }) {
        stIndicatorInput input;
        input.entry = c.entry;
        input.iconKind = c.iconKind;
        input.wirelessMode = c.mode;
        input.optionKind = c.option;
        const stIndicatorImage image = IndicatorImageOf(c.index, input);
        EXPECT_EQ(image.cell, c.cell) << c.index << " " << c.entry.level;
        EXPECT_EQ(image.row, c.row) << c.index << " " << c.entry.level;
    }
    // The debug setting draws a wireless unit 1 at level 5 and a remote unit 2 at level 3.
    const std::wstring debug = L"Indicator 1WL-2R3";
    stIndicatorInput first;
    ApplyIndicatorDebug(debug, 1, first);
    EXPECT_EQ(IndicatorImageOf(1, first).cell, 0);
    EXPECT_EQ(IndicatorImageOf(1, first).row, 2);
    stIndicatorInput second;
    ApplyIndicatorDebug(debug, 2, second);
    EXPECT_EQ(IndicatorImageOf(2, second).cell, 1);
    EXPECT_EQ(IndicatorImageOf(2, second).row, 9);
    stIndicatorInput third;
    ApplyIndicatorDebug(debug, 3, third);
    // Unit 3 does not occur in the debug text, so its level is -1 after the call.
    EXPECT_EQ(third.entry.level, -1);
    EXPECT_EQ(third.iconKind, 2);
}

}  // namespace
