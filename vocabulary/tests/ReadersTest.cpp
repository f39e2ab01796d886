// Readers of single tables: models, command ids, header keys, CSV keys, times, switches,
// drives, pages, camera prefixes and the numeric maps.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "vocabulary/VocabularyReaders.h"

using namespace kx;

namespace {

TEST(Models, FromTextAndHeaderValue) {
    // The model name is searched for inside the whole text, so the maker, serial number and
    // version around it do not matter. Text without a known name gives 0.
    EXPECT_EQ(ModelFromText(std::string_view("VELTRANO,Kelmar,1234,1.70")), 4);
    EXPECT_EQ(ModelFromText(std::string_view("VELTRANO,Unknown,1")), 0);
    EXPECT_EQ(ModelFromText(std::string_view("kelmar")), 0);  // case-sensitive
    EXPECT_EQ(ModelFromText(std::wstring_view(L"Tessaview-UsbNo1-Fenzu-")), 11);
    EXPECT_EQ(ModelFromText(std::string_view("MAX")), 0);
    // Header values may come with or without quotation marks. Here a miss is -1, unlike the 0 of
    // ModelFromText, because NOP is a valid header value and already takes 0.
    EXPECT_EQ(ModelFromHeaderValue(L"\"Arvex\""), 1);
    EXPECT_EQ(ModelFromHeaderValue(L"Cimra"), 10);
    EXPECT_EQ(ModelFromHeaderValue(L"\"arvex\""), -1);
    EXPECT_EQ(ModelFromHeaderValue(L"\"MAX\""), -1);
    EXPECT_EQ(ModelFromHeaderValue(L"\"NOP\""), 0);
    EXPECT_STREQ(ModelNameRow(6).name, "Ermak");
    // Indexes outside the models, on either side, end at the NOP row, so the name can be read
    // without a check.
    EXPECT_STREQ(ModelNameRow(13).name, "NOP");
    EXPECT_STREQ(ModelNameRow(-1).name, "NOP");
    EXPECT_TRUE(IsWirelessInterfaceValue("wlan"));
    EXPECT_FALSE(IsWirelessInterfaceValue("LAN"));
    EXPECT_STREQ(NameAt(RunModeNameTable, 7).name, "PCFILEREPLAY");
    // NameAt answers an index outside the table with an empty name, not a null one; EXPECT_STREQ
    // would tell the two apart.
    EXPECT_STREQ(NameAt(RunModeNameTable, 11).name, "");
    EXPECT_STREQ(NameAt(OnOffNameTable, -3).name, "");
}

TEST(CommandIds, Names) {
    // Gaps in the numbering (61, 200, 305, 355), ids past FUNC_MAX and negative ids all read
    // FUNC_NOP, the name of id 0. The comma at the end of name 210 belongs to the expected text.
    const std::map<int32_t, std::string> cases = {
        {0, "FUNC_NOP"},
        {1, "COM_ACK"},
        {60, "SCAL_CHX_VAL"},
        {61, "FUNC_NOP"},
        {62, "CALC_CHX_FUNC"},
        {91, "DATA_SAMP"},
        {94, "DATA_CAPT"},
        {95, "DATA_NAME"},
        {136, "REIG_REP_MODE"},
        {200, "FUNC_NOP"},
        {210, "MEAS_REC_NAME,"},
        {298, "STAT_ERR"},
        {305, "FUNC_NOP"},
        {346, "EX_PCFILEBINARY_READ_TIMELINE"},
        {355, "FUNC_NOP"},
        {356, "FUNC_MAX"},
        {357, "FUNC_NOP"},
        {-1, "FUNC_NOP"},
        {21, "AMP_CHX_AZERP_POINT"},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(CommandIdName(id), name) << id;
    // The id index gives what the walk from the first row gives, for every id.
    for (int32_t id = -5; id <= 700; ++id) {
        // Starting at row 0 makes it the result when no row carries the id, which is the fallback
        // the index has to reproduce.
        const VocabularyPair* walked = &CommandIdNameTable[0];
        for (const VocabularyPair& p : CommandIdNameTable) {
            if (p.code == id) {
                walked = &p;
                break;
            }
        }
        // Comparing addresses also catches an index that lands on another row with the same name.
        // The range runs past both ends of the ids, so the bounds are tested as well.
        EXPECT_EQ(&CommandIdNameRow(id), walked) << id;
    }
    // Id 346 stands at row 298 of the table (the 299th row).
    EXPECT_EQ(&CommandIdNameRow(346), &CommandIdNameTable[298]);
}

TEST(HeaderKeys, NumberedKeysReduceToTheirFamily) {
    // A key is reduced only if a known prefix is followed by digits right to its end: CH12 becomes
    // CHX, while CH has no digits and CH1a has a letter behind them, so both stay as they are. The
    // prefix is matched without regard to case and comes back in capitals, as ch3 shows. NOE12
    // must become NOEX and not be taken for a NO key.
    const std::map<std::wstring, std::wstring> cases = {
        {L"CH12", L"CHX"},
        {L"ch3", L"CHX"},
        {L"PULSE2", L"PULSEX"},
        {L"LOGIC15", L"LOGICX"},
        {L"XY8", L"XYX"},
        {L"NO1", L"NOX"},
        {L"NOE12", L"NOEX"},
        {L"USERMARK3", L"USERMARKX"},
        {L"STCH4", L"STCHX"},
        {L"STXY2", L"STXYX"},
        {L"ESCH10", L"ESCHX"},
        {L"ESXY1", L"ESXYX"},
        {L"CH", L"CH"},
        {L"GCH", L"GCH"},
        {L"CHX", L"CHX"},
        {L"MaxCH", L"MaxCH"},
        {L"CH1a", L"CH1a"},
        {L"Model", L"Model"},
    };
    // The keys are plain ASCII, so copying them character by character into a narrow string for
    // the message loses nothing.
    for (const auto& [key, family] : cases)
        EXPECT_EQ(HeaderKeyFamily(key), family) << std::string(key.begin(), key.end());
}

// The two results are independent: a row can match and still give id -1, when it belongs to
// another section than the current one.
struct HeaderLine {
    const wchar_t* key;
    bool matched;
    int32_t id;
};

void ReadHeader(const std::vector<HeaderLine>& lines) {
    // One reader serves all lines because it remembers its position and section between calls. The
    // lines therefore form a sequence; moving or removing one can change the ids expected after
    // it.
    HeaderKeyReader reader;
    for (const HeaderLine& l : lines) {
        const HeaderKeyMatch m = reader.Lookup(l.key);
        EXPECT_EQ(m.matched, l.matched) << std::wstring_view(l.key).size();
        // The loop variable refers to the vector's own element, so subtracting the start of the
        // data gives the line's index.
        EXPECT_EQ(m.id, l.id) << "key index " << (&l - lines.data());
    }
}

// The index finds, from every position, the row a plain walk of the table finds.
TEST(HeaderKeys, IndexFindsTheRowsOfAPlainWalk) {
    auto walk = [](std::wstring_view name, std::size_t from) {
        // The walk takes the first match at or after the start and gives -1 if there is none, also
        // when the start equals the table size.
        for (std::size_t i = from; i < HeaderKeyTable.size(); ++i)
            if (TextEqualsIgnoreCase(HeaderKeyTable[i].Name(), name)) return static_cast<int>(i);
        return -1;
    };
    std::vector<std::wstring> names;
    for (const HeaderKeyRow& r : HeaderKeyTable) {
        names.emplace_back(r.name);
        std::wstring lower(r.name);
        for (wchar_t& c : lower)
            if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        // Each name is tried as written and in lower case, because header keys are compared
        // without regard to case.
        names.push_back(lower);
    }
    // These probe misses: an empty key, an unknown key and an unknown section, a numbered key not
    // reduced to its family, and a known name with one letter too many.
    names.insert(names.end(), {L"", L"Nothing", L"$Nothing", L"CH1", L"Modelx"});
    for (const std::wstring& name : names)
        for (std::size_t from = 0; from <= HeaderKeyTable.size(); from += 7)
            EXPECT_EQ(FindHeaderKeyRow(name, from), walk(name, from))
                << std::string(name.begin(), name.end()) << " from " << from;
    const HeaderKeyRows trigger = FindHeaderKeyRows(L"TRIGGER");
    // The count is asserted first, since the next lines read three entries. The rows have to be in
    // ascending order so that the first one at or after a position is the nearest.
    ASSERT_EQ(trigger.count, 3u) << "$$Data, $$Time and $Mark";
    EXPECT_LT(trigger.rows[0], trigger.rows[1]);
    EXPECT_LT(trigger.rows[1], trigger.rows[2]);
}

TEST(HeaderKeys, OrderedLookupFollowsSections) {
    // The id depends on the lines before it. PULSE1 is 80 under $$Span and stays 80 after the
    // first $$$Pulse; once $$Scale has been read, the same $$$Pulse leads to 84. An unmatched
    // section line gives 0 and clears the section, so CH1 after $Unknown matches a row but gets
    // -1. An unmatched plain key gives -1, and neither kind stops $EndHeader from being found
    // later.
    ReadHeader({
        {L"$Common", true, 3},   {L"Model", true, 8},
        {L"", false, -1},        {L"$$Data", true, 31},
        {L"type", true, 33},     {L"RtMaxCh", true, 23},
        {L"$Strain", true, 56},  {L"CH1", true, 57},
        {L"ch2", true, 57},      {L"$Amp", true, 65},
        {L"Ch1", true, 66},      {L"$Common", false, 0},  // already passed: not found again, section reset
        {L"CH3", true, -1},                               // a row matches, but not of the current section
        {L"$Measure", true, 77}, {L"$$Span", true, 78},
        {L"PULSE1", true, 80},   {L"$$$Pulse", true, 83},
        {L"PULSE1", true, 80},   {L"$$Scale", true, 81},
        {L"$$$Pulse", true, 83}, {L"PULSE1", true, 84},
        {L"$Unknown", false, 0}, {L"CH1", true, -1},
        {L"Nothing", false, -1}, {L"$EndHeader", true, 428},
    });
}

TEST(HeaderKeys, SettingsFileSectionsInOrder) {
    // Password shows why the section counts: it is 252 under $Application and 295 under $$Mail.
    // The plain key with id 426 comes before $$Mail with id 286, so a high id must not push the
    // section search past later sections.
    ReadHeader({
        {L"$Application", true, 248},
        {L"Password", true, 252},
        {L"FastInformation", true, 426},
        {L"$$Mail", true, 286},
        {L"Password", true, 295},
        {L"$$FilePath", true, 306},
        {L"NO1", true, 307},
        {L"$$DeviceEx", true, 308},
        {L"NOE12", true, 309},
        {L"$$Image", true, 310},
        {L"Size", true, 316},
        {L"$EndHeader", true, 428},
    });
}

TEST(CsvInfoKeys, SearchFromThePreviousMatchAndWrapOnce) {
    // The reader keeps the row of its last match and searches on from there, so the order of these
    // calls matters. Vendor is found the second time only because the search wraps.
    CsvInfoKeyReader reader(false);
    EXPECT_EQ(reader.Lookup(L"vendor"), 1);
    EXPECT_EQ(reader.Lookup(L"Model"), 2);
    EXPECT_EQ(reader.Lookup(L"Sampling"), 19);  // alias row 50
    EXPECT_EQ(reader.Lookup(L"Vendor"), 1);     // after wrapping to row 1
    EXPECT_EQ(reader.Lookup(L"Data\rNumber"), -1);
    EXPECT_EQ(reader.Lookup(L"MAX"), -1);
    // The quotation marks around a key are removed before the comparison.
    EXPECT_EQ(reader.Lookup(L"\"NO.\""), 48);
    EXPECT_EQ(reader.Lookup(L"NOP"), -1);  // row 0 is only searched before the first match

    // Each reader has its own position and language. With Japanese chosen the English name Vendor
    // is a miss, while the Japanese keys lead to the same ids, 1 and 19.
    CsvInfoKeyReader japanese(true);
    EXPECT_EQ(japanese.Lookup(L"\u30D9\u30F3\u30C0"), 1);
    EXPECT_EQ(japanese.Lookup(L"Vendor"), -1);
    EXPECT_EQ(japanese.Lookup(L"\u6E2C\u5B9A\u9593\u9694"), 19);

    EXPECT_EQ(CsvInfoKeyText(1, false), L"Vendor");
    EXPECT_EQ(CsvInfoKeyText(2, true), L"\u30E2\u30C7\u30EB");
    EXPECT_EQ(CsvInfoKeyText(46, false), L"Date/Time");
    // Ids 0 and 47 have no text to show and give an empty string, so a caller can test for empty.
    EXPECT_TRUE(CsvInfoKeyText(47, false).empty());
    EXPECT_TRUE(CsvInfoKeyText(0, false).empty());
}

TEST(DualSamplingKeys, ExactComparison) {
    // Letter case counts here, unlike in the header and CSV keys. Position 0 means no match, also
    // for an empty key, and both character types use the same positions.
    EXPECT_EQ(DualSamplingKeyPosition(std::wstring_view(L"Triger")), 19);
    EXPECT_EQ(DualSamplingKeyPosition(std::wstring_view(L"triger")), 0);
    EXPECT_EQ(DualSamplingKeyPosition(std::string_view("PreTrig")), 24);
    EXPECT_EQ(DualSamplingKeyPosition(std::string_view("")), 0);
}

TEST(Magnitudes, ValueTimesPowerOfTen) {
    // Prefixes are resolved for volts, amperes and hertz: 1MV is 0.001 and 500KHZ is 500000. The
    // 200KLX row stays 200, so its magnitude is counted in the unit the row names.
    EXPECT_DOUBLE_EQ(RowMagnitude(FindTableRowByToken("1MV", RangeTable)), 0.001);
    EXPECT_DOUBLE_EQ(RowMagnitude(FindTableRowByToken("5V", RangeTable)), 5.0);
    EXPECT_DOUBLE_EQ(RowMagnitude(FindTableRowByToken("400UE", RangeTable)), 400.0);
    EXPECT_DOUBLE_EQ(RowMagnitude(FindTableRowByToken("0.2MVPV", RangeTable)), 0.2);
    EXPECT_DOUBLE_EQ(RowMagnitude(FindTableRowByToken("200KLX", RangeTable)), 200.0);
    // The two rows store 500 with different value and unit pairs, and the magnitude has to come
    // out the same for both.
    EXPECT_DOUBLE_EQ(RowMagnitude(FindTableRowById(146, RangeTable)),
                     RowMagnitude(FindTableRowById(148, RangeTable)));
    EXPECT_DOUBLE_EQ(RowMagnitude(FindTableRowByToken("0.15HZ", FilterTable)), 0.15);
    EXPECT_DOUBLE_EQ(RowMagnitude(FindTableRowByToken("500KHZ", FilterTable)), 500000.0);
    EXPECT_DOUBLE_EQ(RowMagnitude(FindTableRowByToken("2.5V", BridgeVoltageTable)), 2.5);
    EXPECT_DOUBLE_EQ(RowMagnitude(FindTableRowByToken("10V", BridgeVoltageTable)), 10.0);
    EXPECT_DOUBLE_EQ(RowMagnitude(FindTableRowByToken("0.1MAMPE", CurrentRangeTable)), 1e-4);
    EXPECT_DOUBLE_EQ(RowMagnitude(FindTableRowByToken("350", GaugeResistanceTable)), 350.0);
    // The polarity words of the device are shown as a switch: POSI reads Off and NEGA reads On.
    EXPECT_EQ(FindTableRowByToken("POSI", PolarityTable).Text(), L"Off");
    EXPECT_EQ(FindTableRowByToken("NEGA", PolarityTable).Text(), L"On");
}

TEST(UnitTexts, StrainAndTemperature) {
    EXPECT_EQ(StrainUnitName(1), L"uE");
    EXPECT_EQ(StrainUnitName(2), L"mV/V");
    // Codes without a unit give an empty name, below the valid range as well as above it.
    EXPECT_TRUE(StrainUnitName(4).empty());
    EXPECT_EQ(TempUnitName(1, true), L"degC");
    EXPECT_EQ(TempUnitName(2, false), L"degF");
    EXPECT_TRUE(TempUnitName(0, false).empty());
    EXPECT_TRUE(TempUnitName(4, false).empty());
    EXPECT_TRUE(TempUnitName(-1, true).empty());
}

TEST(Times, RowTimesAndKeepAlive) {
    EXPECT_EQ(RowTimeMicroseconds(SamplingIntervalTable[0]), 0);
    // Code 36 is the external clock in the interval table, yet its row carries 1000 microseconds.
    // In TimeDivTable the same code is a full day, 86400 seconds, so a code means nothing without
    // its table.
    EXPECT_EQ(RowTimeMicroseconds(FindTableRowById(36, SamplingIntervalTable)), 1000);
    EXPECT_EQ(RowTimeMicroseconds(FindTableRowById(29, SamplingIntervalTable)), 60000000);
    EXPECT_EQ(RowTimeMicroseconds(FindTableRowById(36, TimeDivTable)), 86400000000LL);
    // 125000 ns is 125 microseconds, or 8 kHz, whereas code 8 of the rate table is 3.2kHz. The two
    // tables do not run in parallel.
    EXPECT_EQ(RowTimeNanoseconds(FindTableRowById(8, SamplingIntervalTable)), 125000);
    EXPECT_EQ(FindTableRowById(35, SamplingIntervalTable).Text(), L"1h");
    EXPECT_EQ(FindTableRowById(35, SamplingIntervalTable).Token(), "3600S");
    EXPECT_EQ(FindTableRowById(28, SamplingRateTable).extra, 1);
    EXPECT_EQ(FindTableRowById(8, SamplingRateTable).Token(), "3.2kHz");

    // The start value -1 is no result expected below, so the first check proves that the parser
    // wrote the code.
    int32_t code = -1;
    EXPECT_TRUE(ParseKeepAliveReply("30s", code));
    EXPECT_EQ(code, 2);
    // Text behind the keyword is ignored, so a reply with extra words still counts.
    EXPECT_TRUE(ParseKeepAliveReply("1H extra", code));
    EXPECT_EQ(code, 6);
    EXPECT_TRUE(ParseKeepAliveReply("off", code));
    EXPECT_EQ(code, 0);
    // Only the return value reports the failure, because code 0 is also the answer for off.
    EXPECT_FALSE(ParseKeepAliveReply("5M", code));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(ParseKeepAliveReply("TERMINATOR", code));
    EXPECT_EQ(code, 0);
}

TEST(Times, CursorDifferenceText) {
    // The input is in nanoseconds and the unit grows with it: 500 gives 0.50us, 2500000 gives
    // 2.50ms and three thousand million gives 3.00S. Two decimals are kept with rounding, so
    // 12.345 becomes 12.35.
    EXPECT_EQ(FormatTimeDifference(0, false), L"0.00us");
    EXPECT_EQ(FormatTimeDifference(500, false), L"0.50us");
    EXPECT_EQ(FormatTimeDifference(12345, false), L"12.35us");
    EXPECT_EQ(FormatTimeDifference(2500000, false), L"2.50ms");
    EXPECT_EQ(FormatTimeDifference(2500000, true), L"2,50ms");
    EXPECT_EQ(FormatTimeDifference(3000000000LL, false), L"3.00S");
    // The unit follows the size without the sign; choosing it from the signed number would leave
    // negative differences in microseconds.
    EXPECT_EQ(FormatTimeDifference(-2500000, false), L"-2.50ms");
}

TEST(Fft, WalksPointsAndDecimation) {
    // In the axis table code 5 has four rows in front of it, so code and position differ there; in
    // the other two tables they agree for the codes tested.
    EXPECT_EQ(CountRowsBeforeCode(FftAxisTable, 5), 4u);
    EXPECT_EQ(CountRowsBeforeCode(FftScaleTable, 3), 3u);
    EXPECT_EQ(CountRowsBeforeCode(FftModeTable, 8), 8u);
    EXPECT_EQ(FftPointsSampleCount(0), 500);
    EXPECT_EQ(FftPointsSampleCount(4), 10000);
    // Codes outside the table, above or below, fall back to 1000 points.
    EXPECT_EQ(FftPointsSampleCount(5), 1000);
    EXPECT_EQ(FftPointsSampleCount(-1), 1000);
    // The two blanks at the end are part of the expected text.
    EXPECT_EQ(DecimationText(7, 2), L"(1/100)  ");
    EXPECT_TRUE(DecimationText(7, 4).empty());
    EXPECT_TRUE(DecimationText(2, 0).empty());
    EXPECT_EQ(FindTableRowById(1, FftModeTable).value, 1);
    EXPECT_EQ(FindTableRowById(0, FftModeTable).value, 2);
}

TEST(Trigger, SourceTableChoiceAndAlarmOutputs) {
    // The tables differ in the token of code 3, DATE against LDATE, so a wrong choice would
    // misread a reply. The word decides for some first arguments but not for all: 11 gets the
    // second table even with an empty word, and 7 keeps the first one even with ON.
    EXPECT_EQ(&TriggerSourceTableForCommand(3, "ON"), &TriggerSourceTable2);
    EXPECT_EQ(&TriggerSourceTableForCommand(4, "OFF"), &TriggerSourceTable);
    EXPECT_EQ(&TriggerSourceTableForCommand(11, ""), &TriggerSourceTable2);
    EXPECT_EQ(&TriggerSourceTableForCommand(7, "ON"), &TriggerSourceTable);
    EXPECT_EQ(&TriggerSourceTableForDualsTimer("ON"), &TriggerSourceTable2);
    EXPECT_EQ(&TriggerSourceTableForDualsTimer("OFF"), &TriggerSourceTable);
    // The number is read differently by the two functions: 0 selects the second table for a header
    // but the first one for a confirmation, so their arguments cannot be exchanged.
    EXPECT_EQ(&TriggerSourceTableForHeader(1), &TriggerSourceTable);
    EXPECT_EQ(&TriggerSourceTableForHeader(0), &TriggerSourceTable2);
    EXPECT_EQ(&TriggerSourceTableForConfirmation(2), &TriggerSourceTable2);
    EXPECT_EQ(&TriggerSourceTableForConfirmation(0), &TriggerSourceTable);
    // Code 3 has the same text id in both tables, so the choice of table does not change this text
    // on screen.
    EXPECT_EQ(FindTableRowById(3, TriggerSourceTableForConfirmation(2)).textId, 917);
    EXPECT_EQ(FindTableRowById(3, TriggerSourceTableForConfirmation(1)).textId, 917);

    // Several targets share one output: 5, 11 and 16 all lead to 5. The MAX row gives 0, which is
    // a value, while a code without a row gives no value.
    EXPECT_EQ(AlarmTargetOutput(11), 5);
    EXPECT_EQ(AlarmTargetOutput(16), 5);
    EXPECT_EQ(AlarmTargetOutput(5), 5);
    EXPECT_EQ(AlarmTargetOutput(20), 9);
    EXPECT_EQ(AlarmTargetOutput(21), 0);  // the MAX row
    EXPECT_EQ(AlarmTargetOutput(22), std::nullopt);
    EXPECT_EQ(AlarmTargetOutput(-1), std::nullopt);
    for (int32_t c = 3; c <= 10; ++c) EXPECT_EQ(FindTableRowById(c, EventMarkKindTable).textId, 962);
}

TEST(Switches, OnOffAndYesNoReplies) {
    // Off is 1 and on is 2, so 0 is free to mean not recognised, which is also the answer for the
    // word MAX.
    EXPECT_EQ(OffOnCodeOfKeyword("on"), 2);
    EXPECT_EQ(OffOnCodeOfKeyword("Off"), 1);
    EXPECT_EQ(OffOnCodeOfKeyword("MAX"), 0);
    EXPECT_EQ(OffOnCodeOfKeyword("garbage"), 0);
    // Yes has the code 0 here, so a miss must be -1; with 0 an error or empty reply would count as
    // consent.
    EXPECT_EQ(YesNoCodeOfReply("YES"), 0);
    EXPECT_EQ(YesNoCodeOfReply("no"), 1);
    EXPECT_EQ(YesNoCodeOfReply("MAX"), -1);
    EXPECT_EQ(YesNoCodeOfReply("-113,\"Undefined header\""), -1);
    EXPECT_EQ(YesNoCodeOfReply(""), -1);
    EXPECT_EQ(FindTableRowById(1, ExternalInternalTable).Text(), L"Off");
    EXPECT_EQ(FindTableRowById(2, OffOnNopTable).textId, 947);
}

TEST(Drives, PathToDriveCode) {
    // SD1 and SD are different drives, 4 and 6, so the match must not stop at the shared letters.
    // A path that fits no drive gives 0.
    EXPECT_EQ(FindDrivePathCode(std::wstring_view(L"\\SD1\\DATA\\A.QZV")), 4);
    EXPECT_EQ(FindDrivePathCode(std::wstring_view(L"\\SD\\DATA")), 6);
    EXPECT_EQ(FindDrivePathCode(std::string_view("\\USB1\\X")), 8);
    EXPECT_EQ(FindDrivePathCode(std::string_view("MEM\\X")), 0);  // aliases take no part
    EXPECT_EQ(FindDrivePathCode(std::wstring_view(L"")), 0);
    // Kinds 4 to 6 share one UI text but keep their own tokens; "MAX" is a real statistic.
    for (int32_t c = 4; c <= 6; ++c) {
        EXPECT_EQ(FindTableRowById(c, FileFormatTable).textId, 908);
    }
    EXPECT_EQ(FindTableRowById(6, FileFormatTable).Token(), "ACND");
    EXPECT_EQ(FindTableRowByToken("MAX", StatisticKindTable).code, 1);
    EXPECT_EQ(FindTableRowById(1, StatisticKindTable).textId, 435);
    // The two maps agree for 7 but differ for 8, 3 against 2, so they cannot be merged. Keys
    // outside a map give 0.
    EXPECT_EQ(IntPairMapValue(IntPairMapA, 8), 3);
    EXPECT_EQ(IntPairMapValue(IntPairMapA2, 8), 2);
    EXPECT_EQ(IntPairMapValue(IntPairMapA, 7), 3);
    EXPECT_EQ(IntPairMapValue(IntPairMapA2, 7), 3);
    EXPECT_EQ(IntPairMapValue(IntPairMapB, 3), 3);
    EXPECT_EQ(IntPairMapValue(IntPairMapA, 10), 0);
    EXPECT_EQ(IntPairMapValue(IntPairMapA, -1), 0);
}

TEST(NumericMaps, Values) {
    // Find returns a null pointer for a key outside 0 to 9, so the pointer is asserted before it
    // is used.
    ASSERT_NE(IntTripleMap.Find(3), nullptr);
    EXPECT_EQ(IntTripleMap.Find(3)->first, 2);
    EXPECT_EQ(IntTripleMap.Find(3)->second, 3);
    EXPECT_EQ(IntTripleMap.Find(0)->first, 0);
    EXPECT_EQ(IntTripleMap.Find(9)->second, 0);
    EXPECT_EQ(IntTripleMap.Find(10), nullptr);
    // The keys run from 40 to 59, which makes the 20 entries checked below; 39 and 60 are the
    // nearest misses. The values are compared exactly, without a tolerance.
    EXPECT_EQ(SmallStepMap.Find(39), nullptr);
    EXPECT_EQ(*SmallStepMap.Find(40), 2e-7);
    EXPECT_EQ(*SmallStepMap.Find(50), 2e-7);
    EXPECT_EQ(*SmallStepMap.Find(42), 3e-8);
    EXPECT_EQ(*SmallStepMap.Find(59), 1e-6);
    EXPECT_EQ(SmallStepMap.Find(60), nullptr);
    EXPECT_EQ(SmallStepMap.size(), 20u);
    EXPECT_EQ(*SiFactorMap.Find(-1), 0.0);
    EXPECT_EQ(*SiFactorMap.Find(4), 1000000.0);
    // The size is asserted before entry 7 is read.
    ASSERT_EQ(DecimalPowerTable.size(), 11u);
    EXPECT_EQ(DecimalPowerTable[7], 1.0);
    // The exponents match table position exponent plus 3: -3 is entry 0, 4 is entry 7 and 7 is
    // entry 10, the last of eleven. That is why -4 and 8 have no value. The power falls as the
    // exponent rises, from 1e7 down to 0.001.
    EXPECT_EQ(DecimalPowerForExponent(4), 1.0);
    EXPECT_EQ(DecimalPowerForExponent(-3), 1e7);
    EXPECT_EQ(DecimalPowerForExponent(7), 0.001);
    EXPECT_EQ(DecimalPowerForExponent(-4), std::nullopt);
    EXPECT_EQ(DecimalPowerForExponent(8), std::nullopt);
}

TEST(Names, PagesCameraLevelsEvents) {
    const auto text = [](int32_t id) {
        // Each id gets a text of its own, so the page found shows which text id its row carries:
        // T1883 reaches page 1 through id 1883, and Data reaches page 2 through id 212.
        return id == 212 ? std::wstring(L"Data") : L"T" + std::to_wstring(id);
    };
    EXPECT_EQ(SettingsPageFromText(L"Data", text), 2);
    EXPECT_EQ(SettingsPageFromText(L"T1883", text), 1);
    EXPECT_EQ(SettingsPageFromText(L"T209", text), 13);
    EXPECT_EQ(SettingsPageFromText(L"T9", text), -1);  // the end row is no page
    EXPECT_EQ(SettingsPageFromText(L"Nothing", text), -1);

    // The Image folder must not decide; the file name after the last separator starts with photo_,
    // so the kind is 1. Forward slashes separate as well, and letter case counts, since P123 is
    // kind 3 but p123 is none.
    EXPECT_EQ(ImageFilePrefixKind(L"C:\\Data\\Image\\photo_20240101.jpg"), 1);
    EXPECT_EQ(ImageFilePrefixKind(L"Image_1.jpg"), 2);
    EXPECT_EQ(ImageFilePrefixKind(L"C:/x/P123.jpg"), 3);
    EXPECT_EQ(ImageFilePrefixKind(L"C:\\Photos\\p123.jpg"), 0);
    EXPECT_EQ(ImageFilePrefixKind(L"C:\\Photo_dir\\x.jpg"), 0);  // only the file-name part counts
    EXPECT_EQ(ImageFilePrefixKind(L""), 0);

    EXPECT_STREQ(LogLevelName(3), "WRNING");
    EXPECT_STREQ(LogLevelName(5), "RELEASE");
    // Levels outside the list, on either side, give a printable placeholder, so a log line can use
    // the name unchecked.
    EXPECT_STREQ(LogLevelName(7), "???");
    EXPECT_STREQ(LogLevelName(-1), "???");
    EXPECT_EQ(ChannelEventName(4), L"CHALARM");
    EXPECT_TRUE(ChannelEventName(5).empty());
    EXPECT_EQ(ChannelEventCodeOfWord(L"CHON"), 2);
    EXPECT_EQ(ChannelEventCodeOfWord(L"CHOFF"), 3);
    EXPECT_EQ(ChannelEventCodeOfWord(L"CHALARM"), 4);
    // RESET and NOP both give 1, so this code alone does not say which word was read.
    EXPECT_EQ(ChannelEventCodeOfWord(L"RESET"), 1);
    EXPECT_EQ(ChannelEventCodeOfWord(L"NOP"), 1);
    EXPECT_EQ(PulseKindName(2), L"PULSE");
    EXPECT_TRUE(PulseKindName(4).empty());
}

TEST(Names, SearchDialogLists) {
    // The second argument matters for kind 1, where 2, 3 and 4 lead to the fifth list, the sixth
    // list and none. A null result means there is no comparison list, so callers have to test for
    // it.
    EXPECT_EQ(SearchComparisonTable(0, 0), &TextListTable5);
    EXPECT_EQ(SearchComparisonTable(1, 2), &TextListTable5);
    EXPECT_EQ(SearchComparisonTable(1, 3), &TextListTable6);
    EXPECT_EQ(SearchComparisonTable(1, 4), nullptr);
    EXPECT_EQ(SearchComparisonTable(3, 0), &TextListTable6);
    EXPECT_EQ(SearchComparisonTable(6, 0), &TextListTable7);
    EXPECT_EQ(SearchComparisonTable(7, 0), &TextListTable8);
    EXPECT_EQ(SearchComparisonTable(8, 0), nullptr);
    std::vector<int32_t> offered;
    // With these settings kinds 4, 5 and 8 are left out. The offered kinds therefore have gaps,
    // and a position in the offered list is not the kind itself.
    for (int32_t k = 0; k <= 8; ++k) {
        if (SearchKindOffered(k, true, 4)) offered.push_back(k);
    }
    EXPECT_EQ(offered, (std::vector<int32_t>{0, 1, 2, 3, 6, 7}));
    // With the other settings the choice turns round: 7 disappears and 4 is offered.
    EXPECT_FALSE(SearchKindOffered(7, false, 1));
    EXPECT_TRUE(SearchKindOffered(4, false, 1));
    EXPECT_EQ(FindTableRowById(0, TextListTable7).textId, 421);
}

}  // namespace
