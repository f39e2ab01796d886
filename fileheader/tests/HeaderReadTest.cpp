// The reading frame: tokens, key look-up, the identification pass, tolerant
// and hostile header texts, the logger's header text and the key parsers'
// rules, as tables of lines.
#include <gtest/gtest.h>

#include "core/hub/AppSettings.h"
#include "core/values/TimeText.h"
#include "fileheader/tests/HeaderFixtures.h"
#include "settings/SettingParam.h"
#include "vocabulary/Codes.h"

namespace kx::test {
namespace {

// A header from lines joined by CR LF (or the given line end).
std::string Header(std::initializer_list<const char*> lines, const char* end = "\r\n") {
    // The last line gets its line end too, so a text built here closes "$EndHeader" with one. A
    // test that needs an unterminated last line writes its string out instead.
    std::string text;
    for (const char* l : lines) text += std::string(l) + end;
    return text;
}

// Each test turns a header text into a real file and runs a reader over it: Identify for the pass
// that fills stDeviceInfo, Read for the full read that builds a setting object. Both hand back the
// reader's reason text, so a test can check why a text was refused.
class ReadFixture : public ::testing::Test {
protected:
    std::wstring File(const std::string& text, const std::wstring& name = L"h.qzv") {
        // The counter goes before the name, giving "0h.qzv", "1h.qzv" and so on. A test may
        // therefore write many texts without overwriting an earlier one, and the extension stays
        // at the end of the name.
        const std::wstring path = m_temp.File(std::to_wstring(m_n++) + name);
        WriteBytes(path, text);
        return path;
    }
    // The identification pass over a header text.
    bool Identify(const std::string& text, stDeviceInfo& info, std::wstring* error = nullptr) {
        // No setting object is needed here, since the results of this pass go into the caller's
        // stDeviceInfo. That record is not cleared on the way in: a test that uses one record for
        // several calls relies on the pass to replace old values.
        CFileHeaderEx h(nullptr);
        h.SetOpenRetryDelay(0);
        const bool ok = h.ReadDeviceInfo(File(text), info);
        if (error) *error = h.GetReadError();
        return ok;
    }
    // Gives null when the text is refused. The reason is copied out whether or not the read
    // succeeds, so a failed ASSERT_TRUE can print it.
    ParamPtr Read(const std::string& text, std::wstring* error = nullptr) {
        std::wstring why;
        ParamPtr p(CreateSettingParamFromFile(File(text), 0, &why));
        if (error) *error = why;
        return p;
    }

    TempFolder m_temp;
    // gtest builds a new fixture for each test, so the numbering starts at 0 again together with a
    // new folder.
    int m_n = 0;
};

// ---- tokens ----

TEST(HeaderTokens, SplitLikeTheWritersJoin) {
    struct Case {
        const wchar_t* line;
        std::vector<std::wstring> tokens;  // the last one is reported as last
    };
    // The rows fix these rules: a designator such as "ch12" comes back as the first token in upper
    // case, while a plain key such as "Sample" is dropped with its "=". Commas and "=" inside
    // quotes do not split, and the quotes stay on the token. A closing comma adds no token, but an
    // empty line or an empty value still gives one empty token.
    const Case cases[] = {
        {L"a,b,", {L"a", L"b"}},
        {L"  Sample      = 1ms", {L"1ms"}},
        {L"  ch12        = DC , 1V ,  Off", {L"CH12", L"DC", L"1V", L"Off"}},
        {L"  CHU1-2      = \"a, b = c\", x", {L"CHU1-2", L"\"a, b = c\"", L"x"}},
        {L"  CH1 = \"Say \"\"hi\"\", ok\"", {L"CH1", L"\"Say \"\"hi\"\", ok\""}},
        {L"  Model = a, x = y, z", {L"a", L"y", L"z"}},
        {L"", {L""}},
        {L"  Logic       = ", {L""}},
    };
    for (const Case& c : cases) {
        CHeaderTokens t(c.line);
        // Last() speaks of the token just taken, so it is asked after Next(). For "a,b," it is
        // false after "a" and already true after "b", although a comma follows.
        for (size_t i = 0; i < c.tokens.size(); ++i) {
            EXPECT_EQ(std::wstring(t.Next()), c.tokens[i]) << Narrow(c.line) << " token " << i;
            EXPECT_EQ(t.Last(), i + 1 == c.tokens.size()) << Narrow(c.line) << " token " << i;
        }
        EXPECT_TRUE(t.Next().empty()) << "a token after the last is empty";
    }
    // SplitHeaderLine moves the view past the token it hands out, so the same variable goes into
    // both calls. Its result means "this was the last token": false for "x", true for "y".
    std::wstring_view line = L"x, y,";
    std::wstring token;
    EXPECT_FALSE(SplitHeaderLine(line, token));
    EXPECT_EQ(token, L"x");
    EXPECT_TRUE(SplitHeaderLine(line, token));
    EXPECT_EQ(token, L"y");
    // The tokens above keep their quotes and doubled quotes. This second step removes the outer
    // pair and turns each doubled quote into one.
    EXPECT_EQ(HeaderFreeText(L"\"Say \"\"hi\"\", ok\""), L"Say \"hi\", ok");
    EXPECT_EQ(HeaderFreeText(L"\"old \"style\" text\""), L"old \"style\" text")
        << "undoubled quotes read as before";
}

TEST(HeaderTokens, ATokenOverTheBoundIsReportedNotReplaced) {
    // One character over the bound, placed between two short tokens so that the test sees both the
    // refusal and what happens to the rest of the line.
    const std::wstring line = L"  CH1 = short, " + std::wstring(kMaxHeaderToken + 1, L'x') + L", tail";
    bool overflow = false;
    // The overflow is reported twice, through Overflow() and through the caller's flag. The
    // over-long token itself comes back empty rather than cut, so without one of the two reports
    // it would look like an empty value.
    CHeaderTokens t(line, L',', &overflow);
    EXPECT_EQ(t.Next(), L"CH1");
    EXPECT_EQ(t.Next(), L"short");
    EXPECT_TRUE(t.Next().empty());
    EXPECT_TRUE(t.Overflow());
    EXPECT_TRUE(overflow);
    // The tokenizer has stepped over the whole long token, so the next call goes on at the
    // following comma.
    EXPECT_EQ(t.Next(), L"tail");
}

TEST(HeaderTokens, DesignatorsAndNumbers) {
    // A trailing number, or a unit-channel pair, becomes "X", so that numbered keys can share one
    // table entry. CHU, PZ, WL and RT designators all fold into "CHX". A key without a number,
    // such as "PZ" or "PULSE", stays as it is, and so does "RTX1", where the letters RT are not
    // followed by a digit.
    const std::pair<const wchar_t*, const wchar_t*> generic[] = {
        {L"CH12", L"CHX"},        {L"CHU1-2", L"CHX"},    {L"PZ1", L"CHX"},
        {L"WL1-1", L"CHX"},       {L"RT2-3", L"CHX"},     {L"PULSEU2-3", L"PULSEX"},
        {L"PULSEUX", L"PULSEUX"}, {L"PULSE", L"PULSE"},   {L"NOE5", L"NOEX"},
        {L"NO5", L"NOX"},         {L"XY1", L"XYX"},       {L"USERMARK3", L"USERMARKX"},
        {L"STCH2", L"STCHX"},     {L"ESXY1", L"ESXYX"},   {L"CHUX", L"CHUX"},
        {L"MODEL", L"MODEL"},     {L"LOGIC7", L"LOGICX"}, {L"PZ", L"PZ"},
        {L"NOEX", L"NOEX"},       {L"RTX1", L"RTX1"},
    };
    for (const auto& [key, want] : generic)
        EXPECT_EQ(GenericHeaderKey(FindHeaderTag(key), key), want) << Narrow(key);
    // Leading blanks and a sign are accepted, and reading stops at the first character that is not
    // a digit. Text without digits gives 0. Values outside 32 bits stop at the nearest limit
    // instead of wrapping.
    EXPECT_EQ(HeaderInt(L"  -12abc"), -12);
    EXPECT_EQ(HeaderInt(L"99999999999"), 2147483647);
    EXPECT_EQ(HeaderInt(L"-99999999999"), -2147483647 - 1);
    EXPECT_EQ(HeaderInt(L"x"), 0);
    // Numbers in the header count from 1 and indexes from 0, so an index is one less than its
    // number. For the smallest integer that step would overflow, and the result stays at the
    // minimum.
    EXPECT_EQ(HeaderIndex(L"-2147483648"), -2147483647 - 1) << "no overflow below the minimum";
    int u = 0, c = 0;
    // Case is ignored, and both parts are turned to count from 0: unit 2, channel 1 becomes 1 and
    // 0. A key without the channel part is refused.
    EXPECT_TRUE(ParseUnitChannelKey(L"chu2-1", u, c));
    EXPECT_EQ(u, 1);
    EXPECT_EQ(c, 0);
    EXPECT_FALSE(ParseUnitChannelKey(L"CHU2", u, c));
    int n = 0;
    EXPECT_TRUE(ParseNoKeyIndex(L"no4", n));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(ParseCsvMarkNumber(L" UserMark9 ", n));
    EXPECT_EQ(n, 8);
    // Upper-case copies, short on the stack and long on the heap.
    EXPECT_EQ(CUpperText(L"chu1-2").View(), L"CHU1-2");
    // 100 characters are there to take the heap path; the short text before takes the stack path.
    const std::wstring longText(100, L'a');
    EXPECT_EQ(CUpperText(longText).View(), std::wstring(100, L'A'));
}

// ---- key look-up ----

TEST(HeaderKeys, SectionsInTableOrder) {
    // One reader serves the whole table because the look-up remembers the section it is in. The
    // rows depend on each other and must stay in this order.
    CFileHeaderEx h(nullptr);
    struct Line {
        const wchar_t* key;
        bool found;
        int32_t id;
    };
    // The same key gives a different id in each section: "Trigger" is 48 under "$$Data", 54 under
    // "$$Time" and 181 under "$Mark". Within a section the keys may come in any order, as 48
    // before 41 shows. Sections are found only forwards: the second "$Common" fails, and the
    // "Model" after it fails too. The next section that is known ends this state.
    const Line lines[] = {
        {L"$CheckSum", true, 1}, {L"CheckSum", true, 2},     {L"$Common", true, 3},
        {L"model", true, 8},     {L"$$Data", true, 31},      {L"Trigger", true, 48},
        {L"Sample", true, 41},   {L"$$Time", true, 51},      {L"Trigger", true, 54},
        {L"$Common", false, 0},  {L"Model", false, 0},       {L"$Amp", true, 65},
        {L"ch12", true, 66},     {L"CHU1-2", true, 66},      {L"$Mark", true, 178},
        {L"Trigger", true, 181}, {L"UserMark3", true, 179},  {L"$Nothing", false, 0},
        {L"Trigger", false, 0},  {L"$EndHeader", true, 428},
    };
    for (const Line& l : lines) {
        int32_t id = 0;
        EXPECT_EQ(h.LookupHeaderKey(l.key, id), l.found) << Narrow(l.key);
        // An id is compared only for a key that is found, so the 0 in the other rows says nothing
        // about what the look-up leaves there.
        if (l.found) {
            EXPECT_EQ(id, l.id) << Narrow(l.key);
        }
    }
}

TEST(HeaderKeys, ColumnTagTestsAndNormalisation) {
    struct Case {
        const wchar_t* key;
        bool (*test)(std::wstring&);
        bool passes;
        const wchar_t* normalised;
    };
    // A key that fails its test is still normalised. "NOE5" is refused by IsNoTag, because NOE and
    // NO are separate families, yet its normal form is "NOEX" in both rows. A key that already
    // ends in "X" has no number and does not pass.
    const Case cases[] = {
        {L" ch12 ", IsChannelTag, true, L"CHX"},
        {L"CHU1-2", IsChannelTag, true, L"CHX"},
        {L"CHUX", IsChannelTag, false, L"CHUX"},
        {L"wl2-5", IsChannelTag, true, L"CHX"},
        {L"RT2-15", IsChannelTag, true, L"CHX"},
        {L"PULSEU2-3", IsPulseTag, true, L"PULSEX"},
        {L"PULSEUX", IsPulseTag, false, L"PULSEUX"},
        {L"PULSE", IsPulseTag, false, L"PULSE"},
        {L"NOE5", IsNoeTag, true, L"NOEX"},
        {L"NOE5", IsNoTag, false, L"NOEX"},
        {L"No3", IsNoTag, true, L"NOX"},
        {L"XY1", IsXyTag, true, L"XYX"},
        {L"STCH4", IsStchTag, true, L"STCHX"},
        {L"STXY4", IsStxyTag, true, L"STXYX"},
        {L"ESCH4", IsEschTag, true, L"ESCHX"},
        {L"ESXY4", IsEsxyTag, true, L"ESXYX"},
        {L"logic2", IsLogicTag, true, L"LOGICX"},
        {L"UserMark3", IsUserMarkTag, true, L"USERMARKX"},
        {L"Sample", IsChannelTag, false, L"SAMPLE"},
    };
    for (const Case& c : cases) {
        // The tests take the key by reference and change it, so NormalizeColumnTag below gets its
        // own copy of the original text.
        std::wstring key = c.key;
        EXPECT_EQ(c.test(key), c.passes) << Narrow(c.key);
        std::wstring normalised = c.key;
        EXPECT_TRUE(NormalizeColumnTag(normalised));
        EXPECT_EQ(normalised, c.normalised) << Narrow(c.key);
    }
    std::wstring key = L"  ch3 ";
    IsNoTag(key);
    EXPECT_EQ(key, L"CH3") << "the key is trimmed and upper-cased whether or not it passes";
    int index = 0;
    // Only a plain CH designator has such a number, counted from 0. "CHU1-2" and "PZ1" pass as
    // channel tags above but are refused here.
    EXPECT_TRUE(GetChTagNumber(L"CH7", index));
    EXPECT_EQ(index, 6);
    EXPECT_FALSE(GetChTagNumber(L"CHU1-2", index));
    EXPECT_FALSE(GetChTagNumber(L"PZ1", index));
}

// ---- the identification pass ----

TEST_F(ReadFixture, IdentificationLinesFillTheRecord) {
    stDeviceInfo info;
    ASSERT_TRUE(
        Identify(Header({"$Common", "  Model = \"Ermak\"", "  Firmware = \"Ver1.70\"", "$EndHeader"}), info));
    EXPECT_EQ(info.modelId, 6);
    EXPECT_EQ(info.firmwareVersion, 170);
    std::wstring error;
    // Model names are compared with their case, so "ermak" is not "Ermak" and the pass fails with
    // a reason. Quotes are optional, as the next text shows with Quintar.
    EXPECT_FALSE(Identify(Header({"$Common", "  Model = \"ermak\"", "$EndHeader"}), info, &error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(Identify(Header({"$Common", "  Model = Quintar", "$EndHeader"}), info));
    EXPECT_EQ(info.modelId, 4);

    // UnitOrder fills unitType from left to right: M gives 2, LP gives 4, and V gives 1. UNIT_MAX
    // is skipped without moving on, so V lands in slot 2, while the unknown XYZ does take slot 3
    // and leaves 0 there.
    ASSERT_TRUE(Identify(Header({"$Common",
                                 "  Model = \"Kelmar\"",
                                 "  Unit = 4",
                                 "  UnitOrder = M,LP,UNIT_MAX,V,XYZ",
                                 "  UnitLP = Off,Logic,LOGIC,LOGI",
                                 "  CH = 16",
                                 "  Firmware = 1.05",
                                 "$EndHeader"}),
                         info));
    EXPECT_EQ(info.unitType[0], 2);
    EXPECT_EQ(info.unitType[1], 4);
    EXPECT_EQ(info.unitType[2], 1) << "UNIT_MAX takes no position";
    EXPECT_EQ(info.unitType[3], 0);
    // UnitLP is matched without regard to case but as a whole word: "Logic" and "LOGIC" both give
    // 2, and the shortened "LOGI" gives 0. Its first entry belongs to slot 0, so these checks
    // start at slot 1.
    EXPECT_EQ(info.lpKind[1], 2);
    EXPECT_EQ(info.lpKind[2], 2);
    EXPECT_EQ(info.lpKind[3], 0);
    EXPECT_EQ(info.channelCount, 0) << "no CH suffix: unchanged";
    EXPECT_EQ(info.firmwareVersion, 0) << "no Ver: 0";

    // Model 3 keeps a larger default; Arvex takes what the file says.
    ASSERT_TRUE(Identify(Header({"$Common", "  Model = \"Hovra\"", "  CH = 4CH", "$EndHeader"}), info));
    // "4CH" is below the default of 8 and does not lower it; "16CH" is above and replaces it.
    EXPECT_EQ(info.channelCount, 8);
    ASSERT_TRUE(Identify(Header({"$Common", "  Model = \"Hovra\"", "  CH = 16CH", "$EndHeader"}), info));
    EXPECT_EQ(info.channelCount, 16);

    // Wireless keys stand for 28 logic and pulse channels until a count follows.
    ASSERT_TRUE(Identify(Header({"$Common",
                                 "  Model = \"Ermak\"",
                                 "$$Data",
                                 "  WlStartCH = 10CH",
                                 "  WlUnit = ON,OFF,on",
                                 "  LogicCH = 3",
                                 "$EndHeader"}),
                         info));
    // The LogicCH line replaces the 28 by 3. No pulse count follows, so the pulse channels keep
    // the 28.
    EXPECT_EQ(info.logicChannelCount, 3);
    EXPECT_EQ(info.pulseChannelCount, 28);
    EXPECT_EQ(std::vector<int32_t>(info.wlUnitList, info.wlUnitList + 5),
              (std::vector<int32_t>{1, 0, 1, 0, 0}));

    // A "Unit" before "Model" is lost; a "$Common" after "$$Data" is not recognised.
    ASSERT_TRUE(Identify(Header({"$Common", "  Unit = 7", "  Model = \"Kelmar\"", "$EndHeader"}), info));
    EXPECT_EQ(info.unitCount, 0);
    ASSERT_TRUE(
        Identify(Header({"$$Data", "  MaxCH = 3", "$Common", "  Model = \"Bortz\"", "$EndHeader"}), info));
    // An earlier text in this test used the same record with a known model, so 0 also shows that
    // the old model id does not survive a new pass.
    EXPECT_EQ(info.modelId, 0);
}

TEST_F(ReadFixture, LogicPulseFunctionsOfTheModularModels) {
    stDeviceInfo info;
    ASSERT_TRUE(Identify(Header({"$Common",
                                 "  Model = \"Bortz\"",
                                 "  CH = 20CH",
                                 "$LogiPul",
                                 "  Function = Pulse,Logic",
                                 "$EndHeader"}),
                         info));
    // The text gives only a channel count and the functions, with no unit lines. The pass works
    // out the pulse and logic counts and the unit list from these.
    EXPECT_EQ(info.pulseChannelCount, 4);
    EXPECT_EQ(info.logicChannelCount, 8);
    // Completed: M, the wireless unit, then the logic/pulse units of the own and the wireless family.
    ASSERT_EQ(info.unitCount, 4);
    EXPECT_EQ(std::vector<int32_t>(info.unitType, info.unitType + 4), (std::vector<int32_t>{2, 26, 27, 27}));
    // 3 marks the pulse and 2 the logic kind, so the own unit carries the pulses and the wireless
    // one the logic, in the order of the Function line. In infoList below, the two wireless units
    // carry a 2 and the others 0.
    EXPECT_EQ(std::vector<int32_t>(info.lpKind, info.lpKind + 4), (std::vector<int32_t>{1, 1, 3, 2}));
    EXPECT_EQ(std::vector<int32_t>(info.infoList, info.infoList + 4), (std::vector<int32_t>{0, 2, 0, 2}));
    ASSERT_TRUE(Identify(Header({"$Common",
                                 "  Model = \"Lumsar\"",
                                 "  CH = 0CH",
                                 "$LogiPul",
                                 "  Function = Logic; Pulse",
                                 "$EndHeader"}),
                         info));
    // With a semicolon instead of a comma only the logic function counts: 4 logic channels and no
    // pulse channels.
    EXPECT_EQ(info.logicChannelCount, 4);
    EXPECT_EQ(info.pulseChannelCount, 0);
    EXPECT_EQ(info.unitCount, 1);
}

// ---- tolerant texts ----

TEST_F(ReadFixture, TolerantHeaderTexts) {
    // Known lines are mixed with a comment, a tab, odd letter case, an unknown key and an unknown
    // section. Each known line must still reach the record, and nothing may leak out of the
    // unknown section.
    const char* const kLines[] = {"$CheckSum",
                                  "  CheckSum  = 0000ABCD",
                                  "# a comment line",
                                  "$Common",
                                  "   Model       = \"Arvex\"",
                                  "  CH = 10CH",
                                  "\t  firmware = \"Ver1.10\"",
                                  "  NoSuchKey = 1",
                                  "$NoSuchSection",
                                  "  Sample = 1s",
                                  "$$Data",
                                  "  SAMPLE = 2ms",
                                  "  Type = BigEndian",
                                  "$$Time",
                                  "  Start = 2024/05/06 07:08:09",
                                  "$Amp",
                                  "  ch1 = M, DC, 1V, Off, TC_K, 3, 31, 0, 0, 1",
                                  "$Annotation",
                                  "  CH1 = \"Tank, left\"",
                                  "$EndHeader"};
    // The same lines run once with CR LF and once with LF alone; both must give the same record.
    for (const char* end : {"\r\n", "\n"}) {
        std::string text;
        for (const char* l : kLines) text += std::string(l) + end;
        std::wstring error;
        ParamPtr p = Read(text, &error);
        ASSERT_TRUE(p) << Narrow(error);
        const stDeviceSetting& rec = *p->GetRecord();
        // The check sum is read as hexadecimal digits.
        EXPECT_EQ(rec.checkSum, 0xABCD);
        EXPECT_EQ(rec.versionMain, L"1.10");
        EXPECT_EQ(rec.samplingIndex, 13) << "the Sample line of the unknown section is skipped";
        EXPECT_EQ(rec.byteOrder, 1);
        // The file writes the date with slashes and the expected value is parsed from dashes, so
        // both spellings must mean the same moment.
        stFileTime want;
        ParseDateTimeText(L"2024-05-06 07:08:09", want);
        EXPECT_EQ(rec.startTime, static_cast<int64_t>(want.value));
        EXPECT_EQ(p->ChannelAtFlat(0).inputType, kInpDc);
        EXPECT_EQ(p->ChannelAtFlat(0).annotation, L"Tank, left");
        // A colour component counts from 0 to 31 in the file and is stored times 8: 31 becomes
        // 248.
        EXPECT_EQ(p->ChannelAtFlat(0).color, (stRgb{248, 0, 0}));
    }
    // The end line is exact; a header without it is not read.
    std::wstring error;
    EXPECT_FALSE(Read(Header({"$Common", "  Model = \"Arvex\"", "$endheader"}), &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ReadFixture, LinesAcrossTheBlocksOfTheRead) {
    // Comment lines push the keys past the first blocks of 64 KiB; every
    // padding length puts a line end, or the CR and LF of one, on a block edge.
    for (size_t pad : {size_t{0}, size_t{1}, size_t{2}, size_t{37}}) {
        std::string text = "$Common\r\n  Model = \"Arvex\"\r\n  CH = 10CH\r\n";
        // The padding shifts all later lines by a few bytes. The filler lines are 1004 bytes long,
        // so their ends fall at different places relative to each block edge.
        text.append("#").append(pad, '-').append("\r\n");
        while (text.size() < (200u << 10)) text.append("# ").append(1000, 'c').append("\r\n");
        // At 200 KiB these keys lie in the fourth block of 64 KiB, while the model came from the
        // first. The end line has no line end here, and the file reader must accept that.
        text += "$$Data\r\n  Sample = 2ms\r\n$Annotation\r\n  CH1 = \"Tank\"\r\n$EndHeader";
        std::wstring error;
        ParamPtr p = Read(text, &error);
        ASSERT_TRUE(p) << Narrow(error);
        EXPECT_EQ(p->GetRecord()->samplingIndex, 13);
        EXPECT_EQ(p->ChannelAtFlat(0).annotation, L"Tank");
    }
}

// ---- hostile texts ----

TEST_F(ReadFixture, HeadersBeyondTheBoundsAreRefusedWithAReason) {
    // The reason is a part of the expected error text. Checking it makes sure that a text is
    // refused for the bound it breaks and not for something else.
    struct Case {
        std::string text;
        const char* reason;
    };
    // 101 entries, one more than the limit of 100 units.
    std::string units = "M";
    for (int i = 0; i < 100; ++i) units += ",M";
    // Each row breaks one bound. The channel row adds up to 1000 + 100 + 101 = 1201, one over the
    // 1200 of its reason, and the long key has 33 characters against 31. The c_str() pointers come
    // from temporaries that live until the table is built, and Header has copied them by then.
    const Case cases[] = {
        {Header({"$Common", "  Model = \"Kelmar\"", "  Unit = 101", "$EndHeader"}), "101 units"},
        {Header({"$Common", "  Model = \"Kelmar\"", "  Unit = -1", "$EndHeader"}), "-1 units"},
        {Header({"$Common", "  Model = \"Kelmar\"", ("  UnitOrder = " + units).c_str(), "$EndHeader"}),
         "UnitOrder"},
        {Header({"$Common",
                 "  Model = \"Kelmar\"",
                 "$$Data",
                 "  MaxCH = 1000",
                 "  LogicCH = 100",
                 "  PulseCH = 101",
                 "$EndHeader"}),
         "1200 in all"},
        {Header({"$Common",
                 "  Model = \"Ermak\"",
                 "  Firmware = \"Ver1.60\"",
                 "$$Data",
                 "  PzStartCH = 5000CH",
                 "$EndHeader"}),
         "100 units"},
        {Header({"$Common", "  Model = \"Arvex\"", "  ThisKeyIsLongerThanThirtyOneChars = 1", "$EndHeader"}),
         "longer than 31"},
        {Header({"$Common",
                 "  Model = \"Arvex\"",
                 "$Annotation",
                 ("  CH1 = " + std::string(2000, 'x')).c_str(),
                 "$EndHeader"}),
         "longer than 1024"},
    };
    for (const Case& c : cases) {
        std::wstring error;
        EXPECT_FALSE(Read(c.text, &error)) << c.reason;
        EXPECT_NE(Narrow(error).find(c.reason), std::string::npos) << Narrow(error);
    }
    // The limits themselves are accepted.
    std::string hundred = "V";
    // Together with the first "V" this makes exactly 100 units, and the counts below add up to
    // exactly 1200. An off-by-one in a bound would refuse this text.
    for (int i = 1; i < 100; ++i) hundred += ",V";
    std::wstring error;
    ParamPtr p = Read(Header({"$Common",
                              "  Model = \"Kelmar\"",
                              "  Unit = 100",
                              ("  UnitOrder = " + hundred).c_str(),
                              "$$Data",
                              "  MaxCH = 1000",
                              "  LogicCH = 100",
                              "  PulseCH = 100",
                              "$EndHeader"}),
                      &error);
    ASSERT_TRUE(p) << Narrow(error);
    EXPECT_EQ(p->UnitCount(), 100);
    // A line longer than a line can be is refused, not cut.
    const std::string huge =
        "$Common\r\n  Model = \"Arvex\"\r\n  Suffix = " + std::string(CHeaderFile::kMaxLine + 10, 'x') +
        "\r\n$EndHeader\r\n";
    EXPECT_FALSE(Read(huge, &error));
    EXPECT_NE(Narrow(error).find("line is longer"), std::string::npos) << Narrow(error);
}

TEST_F(ReadFixture, DesignatorsOutsideTheirArraysChangeNothing) {
    std::wstring error;
    // The designators miss on each side: CH11 is one past the ten channels, CH0 would give index
    // -1, CH-3 is negative, and the last is too large for 32 bits. Such lines are passed over and
    // the read as a whole still succeeds.
    ParamPtr p = Read(Header({"$Common",
                              "  Model = \"Arvex\"",
                              "  CH = 10CH",
                              "$Amp",
                              "  CH11 = M, DC, 1V",
                              "  CH0 = M, DC, 1V",
                              "  CH-3 = M, DC",
                              "  CH99999999999 = M, DC",
                              "$Pulse",
                              "  Pulse9 = REVO, L",
                              "$Alarm",
                              "  CH1 = H, 1, 2, 3, 4, 5, 6, 99999999999",
                              "$Waveform",
                              "$$XY",
                              "  CH5 = 1, 2, On, On",
                              "$$XYLine",
                              "  CH9 = 1, 2, 3",
                              "$EndHeader"}),
                      &error);
    ASSERT_TRUE(p) << Narrow(error);
    for (int n = 0; n < 10; ++n) EXPECT_EQ(p->ChannelAtFlat(n).inputType, kInpOff) << n;
    // CH1 of the alarm section is valid, so its line applies; only its last value is too large and
    // stops at the 32-bit maximum.
    EXPECT_EQ(p->ChannelAtFlat(0).alarm.output, 2147483647);
    // The same header without the doubtful lines supplies the expected pen pairs, so the test need
    // not know the defaults.
    ParamPtr plain = Read(Header({"$Common", "  Model = \"Arvex\"", "  CH = 10CH", "$EndHeader"}));
    ASSERT_TRUE(plain);
    for (int pen = 0; pen < 4; ++pen)
        EXPECT_EQ(p->GetRecord()->xyPair[pen], plain->GetRecord()->xyPair[pen]) << pen;
    // CHU9-1 names no unit, CHU2-99 no channel, and CHU1-1 an input unit. CHU2-1 is the one valid
    // line: its 2.5 proves that the section was read and not skipped as a whole.
    ParamPtr k = Read(Header({"$Common",
                              "  Model = \"Kelmar\"",
                              "  Unit = 2",
                              "  UnitOrder = V,DCO",
                              "$$Data",
                              "  MaxCH = 10",
                              "$Mark",
                              "  UserMark9 = \"x\"",
                              "  UserMark0 = \"y\"",
                              "$Dco",
                              "$$DcoForm",
                              "  CHU9-1 = DC, 1V, Off, 1.0V",
                              "  CHU2-99 = DC, 1V, Off, 1.0V",
                              "  CHU1-1 = DC, 1V, Off, 1.0V",
                              "  CHU2-1 = DC, 1V, Off, 2.5V",
                              "$EndHeader"}),
                      &error);
    ASSERT_TRUE(k) << Narrow(error);
    for (const std::wstring& m : k->GetMarkSetting().messages) EXPECT_TRUE(m.empty());
    EXPECT_EQ(k->ChannelAt(1, 0).output.values[0], 2.5) << "only the output unit's channel takes the line";
    EXPECT_EQ(k->ChannelAt(0, 0).output.values[0], 0.0);
}

// ---- the logger's header text ----

TEST_F(ReadFixture, HeaderTextOfALogger) {
    stDeviceInfo info = MakeInfo(1, {{2}, {4}}, 10, 4, 4);
    ParamPtr p = Make(info);
    CFileHeaderEx h(p.get());
    EXPECT_TRUE(h.ReadHeaderFromBuffer(
        "$Common\r\n  Model = \"Arvex\"\r\n$$Data\r\n  Sample = 5ms\r\n$EndHeader\r\n", p.get()));
    EXPECT_EQ(p->GetRecord()->samplingIndex, 14);
    EXPECT_FALSE(h.ReadHeaderFromBuffer("$Common\n$$Data\n  Sample = 1ms\n$EndHeader", p.get()))
        << "a last line without LF is never read";
    // A false result does not undo anything: the sampling index has moved from 14 (5ms) to 12
    // (1ms). A caller that gets false must not take the settings as unchanged.
    EXPECT_EQ(p->GetRecord()->samplingIndex, 12) << "the lines before it applied";
    EXPECT_FALSE(h.ReadHeaderFromBuffer(nullptr, p.get()));
    // ReadBufferLine hands out a line with its line end still on it and returns where the next one
    // starts. A rest without LF gives null and an empty line, which is why the unterminated
    // "$EndHeader" above is not seen.
    std::wstring line;
    EXPECT_EQ(ReadBufferLine("ab\r\ncd", line), std::string_view("ab\r\ncd").data() + 4);
    EXPECT_EQ(line, L"ab\r\n");
    EXPECT_EQ(ReadBufferLine("cd", line), nullptr);
    EXPECT_TRUE(line.empty());
}

// ---- condition files and the application file ----

TEST_F(ReadFixture, ConditionFilesStartAtCommon) {
    ParamPtr p = Make(MakeInfo(1, {{2}, {4}}, 10, 4, 4));
    const std::wstring path = File(
        Header({"$CheckSum", "  CheckSum = 00001234", "$Common", "$$Data", "  Sample = 1s", "$EndHeader"}),
        L"c.cnd");
    CFileHeaderEx h(p.get());
    // The entry is required; without it the read is refused before the same file is accepted
    // below.
    EXPECT_FALSE(h.ReadConditionFile(path, nullptr, p.get()));
    stDeviceEntry entry;
    ASSERT_TRUE(h.ReadConditionFile(path, &entry, p.get()));
    EXPECT_EQ(p->GetRecord()->checkSum, 0) << "\"$CheckSum\" lies before the start row";
    EXPECT_EQ(p->GetRecord()->samplingIndex, 23);
    EXPECT_EQ(h.GetEntryTarget(), nullptr) << "the target is held only while the file is read";
    AppSettingsRecord app;
    // The reader that has just read the condition file is used again for the application settings,
    // and the same file will do. A record to fill is required.
    EXPECT_TRUE(h.ReadAppSettings(path, &app));
    EXPECT_FALSE(h.ReadAppSettings(path, nullptr));
}

// ---- key parsers ----

class ParserFixture : public ::testing::Test {
protected:
    // Kelmar: DCB, CHA, M, LP pulse, LP logic (the base forms).
    ParserFixture()
        : m_base(Make(MakeInfo(4, {{8}, {7}, {2}, {4, 3}, {4, 2}}, 30, 16, 16))),
          m_bortz(Make(MakeInfo(5, {{2}, {4, 3}, {4, 2}}, 10, 4, 4))) {
        // Each reader is made for the model of its setting object and writes straight into it. The
        // tests pass single lines to the parsers and look at the object afterwards; no file is
        // involved.
        m_h.reset(CFileHeaderEx::CreateForModel(m_base.get()));
        m_b.reset(CFileHeaderEx::CreateForModel(m_bortz.get()));
    }
    stChannelSetting& Ch(CSettingParam& s, int unit, int channel) {
        return *GetChannelSettingPtr(*s.GetRecord(), unit, channel);
    }
    // Members are destroyed in reverse order, so the readers below go before the setting objects
    // they were made from. Keep the settings declared first.
    ParamPtr m_base, m_bortz;
    std::unique_ptr<CFileHeaderEx> m_h, m_b;
};

TEST_F(ParserFixture, PulseAndLogicLines) {
    // Designators count from 1 and ChannelAt from 0, so PulseU4-2 is unit 3, channel 1. In this
    // form the revolution count is the last value of the line.
    ASSERT_TRUE(m_h->ReadPulseLine(L"  PulseU4-2 = REVO, L, 10Hz, 31, 0, 16, 1, 60"));
    const stChannelSetting& p = m_base->ChannelAt(3, 1);
    EXPECT_EQ(p.pulseFunction, 24);
    EXPECT_EQ(p.pulseSlope, 2);
    EXPECT_EQ(p.pulseFilter, 11) << "the filter's own text, not only Off and On";
    EXPECT_EQ(p.pulseColor, (stRgb{248, 0, 128}));
    EXPECT_EQ(p.revolutionCount, 60);
    const stRgb before = m_base->ChannelAt(3, 2).pulseColor;
    // The slope letter is matched with its case: "L" gave 2 above, while "l" leaves 1.
    ASSERT_TRUE(m_h->ReadPulseLine(L"  PulseU4-3 = COUNT, l, Off, 1, 2"));
    EXPECT_EQ(m_base->ChannelAt(3, 2).pulseSlope, 1);
    EXPECT_EQ(m_base->ChannelAt(3, 2).pulseColor, before) << "no blue: no colour";
    EXPECT_FALSE(m_h->ReadPulseLine(L"  PulseU9-1 = REVO"));

    // An empty value stops the line and gives false, but the values before it have already been
    // stored.
    EXPECT_FALSE(m_h->ReadLogicFilters(L"  Filter = Off, , On"));
    EXPECT_EQ(m_base->ChannelAt(4, 0).logicFilter, 1);
    EXPECT_EQ(m_base->ChannelAt(4, 2).logicFilter, 1) << "unchanged after the empty value";
    EXPECT_TRUE(m_h->ReadLogicColours(L"  Format = 31, 0, 0,0, 31"));
    EXPECT_EQ(m_base->ChannelAt(4, 0).logicColor, (stRgb{248, 0, 0}));

    ASSERT_TRUE(m_b->ReadLogicLine(L"  Logic1 = 10Hz, 1, 2, 3"));
    EXPECT_EQ(m_bortz->ChannelAt(2, 0).logicFilter, 11);
    EXPECT_EQ(m_bortz->GetPulseColor(0), (stRgb{8, 16, 24})) << "shared with the pulse of the same number";
    // This model's line has the revolution count directly after the filter and before the colour,
    // unlike the PulseU form above. The two forms cannot be read by the same order of values.
    ASSERT_TRUE(m_b->ReadPulseLine(L"  Pulse2 = REVO, H, Off, 360, 31, 31, 31, 1"));
    EXPECT_EQ(m_bortz->ChannelAt(1, 1).revolutionCount, 360);
    EXPECT_EQ(m_bortz->ChannelAt(1, 1).pulseSlope, 1);
}

TEST_F(ParserFixture, AmpTailsReadWhatTheWritersPrint) {
    // IEPE, MIC and charge inputs of the CHA unit; TEDS follows its text.
    ASSERT_TRUE(m_h->ReadAmpChannel(L"  CHU2-1 = CHA, IEPE, 1V, Off, 3Hz, 4mA, 5000, On, 31, 16, 8, -1"));
    const stChannelSetting& iepe = m_base->ChannelAt(1, 0);
    EXPECT_EQ(iepe.appliedCurrent, 6);
    EXPECT_EQ(iepe.sensitivity, 5000);
    EXPECT_EQ(iepe.tedsFlag, 1);
    EXPECT_EQ(iepe.color, (stRgb{248, 128, 64}));
    EXPECT_EQ(iepe.colorFlag, 0xFF);
    // Same layout as IEPE, but the sensitivity goes into the microphone settings.
    ASSERT_TRUE(m_h->ReadAmpChannel(L"  CHU2-2 = CHA, MIC, 1V, Off, 3Hz, 4mA, 4321, Off, 1, 2, 3, 4"));
    EXPECT_EQ(m_base->ChannelAt(1, 1).mic.micSensitivity, 4321);
    EXPECT_EQ(m_base->ChannelAt(1, 1).tedsFlag, 0);
    // A charge input has neither current nor TEDS switch, so 777 follows the filter and the colour
    // starts right after it. Taking the IEPE layout here would shift each later value.
    ASSERT_TRUE(m_h->ReadAmpChannel(L"  CHU2-3 = CHA, CHARGE, 1V, Off, 3Hz, 777, 1, 2, 3, 4"));
    EXPECT_EQ(m_base->ChannelAt(1, 2).sensitivity, 777);
    EXPECT_EQ(m_base->ChannelAt(1, 2).color, (stRgb{8, 16, 24}));
    // A resistance input of a bridge unit: the applied current before the colour.
    ASSERT_TRUE(m_h->ReadAmpChannel(L"  CHU1-3 = DCB, Resistor, 5V, Line, 1mA, 31, 16, 2, 1"));
    EXPECT_EQ(m_base->ChannelAt(0, 2).appliedCurrent, 4);
    EXPECT_EQ(m_base->ChannelAt(0, 2).autoZeroPoint, 0) << "not taken for the setting of value16";
    EXPECT_EQ(m_base->ChannelAt(0, 2).color, (stRgb{248, 128, 16}));
    // An OFF input ends the line; a colour component of 40 keeps 8 bits.
    ASSERT_TRUE(m_h->ReadAmpChannel(L"  CHU3-1 = M, DC, 1V, Off, TC_K, 3, 40, 0, 0, 1"));
    EXPECT_EQ(m_base->ChannelAt(2, 0).color.red, 64);
}

TEST_F(ParserFixture, MeasureAlarmAndTriggerLines) {
    stDeviceSetting& rec = *m_base->GetRecord();
    ASSERT_TRUE(m_h->ReadSpanLine(L"  CHU3-3 = -1000, +1000, 0"));
    // The line gives the lower end first, but span[0] holds the upper one, the second value of the
    // pair.
    EXPECT_EQ(m_base->ChannelAt(2, 2).span[0], 1000);
    EXPECT_EQ(m_base->ChannelAt(2, 2).tempSpan[0], 10000) << "a pair needs its second value";
    ASSERT_TRUE(m_h->ReadScaleLine(L"  CHU3-1 = On, 0, 1000, 0, 50, 2"));
    EXPECT_EQ(m_base->ChannelAt(2, 0).scalingFunction, 2);
    EXPECT_EQ(m_base->ChannelAt(2, 0).scaling.inputHigh, 10000) << "no unit text: only the function";
    ASSERT_TRUE(m_h->ReadScaleLine(L"  CHU3-1 = On, 0, 1000, 0, 50, 2, \"kilopascal\", DISPLA"));
    // The unit text is cut to eight characters.
    EXPECT_EQ(m_base->ChannelAt(2, 0).scaling.unitText, L"kilopasc");
    EXPECT_EQ(m_base->ChannelAt(2, 0).scaling.flag, 3);
    ASSERT_TRUE(m_h->ReadCalculationLine(L"  CHU3-1 = On, U1-1, mult, U1-2, X, 5, 6, 7, \"mV\""));
    const stCalcSetting& calc = m_base->ChannelAt(2, 0).calc;
    EXPECT_EQ(calc.operand[2], 3);
    EXPECT_EQ(calc.operand[3], 3);
    EXPECT_EQ(calc.operand[1], 1);
    EXPECT_EQ(calc.constant[1], 5);
    EXPECT_EQ(calc.unitText, L"mV") << "a unit text keeps its case";
    // The first two numbers change places in the record; the others keep their order.
    ASSERT_TRUE(m_h->ReadSetupLine(L"  CHU3-1 = 1, 2, 3, 4, 5"));
    EXPECT_EQ(
        std::vector<int32_t>(m_base->ChannelAt(2, 0).setupBlock, m_base->ChannelAt(2, 0).setupBlock + 5),
        (std::vector<int32_t>{2, 1, 3, 4, 5}));

    // A full line ends with an output after the six levels. This one stops short, so it is
    // accepted but nothing is stored, and level1 is not 100.
    ASSERT_TRUE(m_h->ReadAlarmLine(L"  CHU3-1 = H, 100, 200, 300, 400, 500, 600"));
    EXPECT_EQ(m_base->ChannelAt(2, 0).alarm.level1, 10000) << "without its output the line changes nothing";
    EXPECT_TRUE(m_h->ReadAlarmPattern(L"  Pattern = HLXQ"));
    EXPECT_EQ(m_base->ChannelAt(4, 3).logicAlarm.mode, 1) << "Q repeats the letter before";
    // The empty last port gives false, yet the ports before it are in place.
    EXPECT_FALSE(m_h->ReadAlarmPorts(L"  Port = 1, 2, "));
    EXPECT_EQ(m_base->ChannelAt(4, 1).logicAlarm.output, 2);
    int32_t output = 0;
    m_b->ReadAlarmOutput(L"5", output);
    EXPECT_EQ(output, 11);
    ASSERT_TRUE(m_b->ReadLogicAlarmLine(L"  Logic2 = L, 7"));

    ASSERT_TRUE(m_h->ReadTriggerRepeat(L"  Repeat = STOP-START"));
    EXPECT_EQ(rec.trigRepeat, 2);
    EXPECT_EQ(rec.repeatMode, 2);
    // "Off" resets only trigRepeat. repeatMode keeps the 2 from the line before, so the two fields
    // may differ.
    ASSERT_TRUE(m_h->ReadTriggerRepeat(L"  Repeat = Off"));
    EXPECT_EQ(rec.trigRepeat, 1);
    EXPECT_EQ(rec.repeatMode, 2);
    ASSERT_TRUE(m_h->ReadTriggerSource(L"  Source = Level", 0));
    EXPECT_EQ(rec.trigSource[0].source, 2);
    ASSERT_TRUE(m_h->ReadTriggerCombination(L"  Combination = levelor", 0));
    EXPECT_EQ(rec.trigCombination[0], 1);
    ASSERT_TRUE(m_h->ReadTriggerCombination(L"  Combination = LEV,OR", 0));
    EXPECT_EQ(rec.trigCombination[0], 3);
    ASSERT_TRUE(m_h->ReadRelTime(L"  RelTime = \"1hr2min3sec\"", 1));
    stFileTime hms;
    ParseTimeText(L"01:02:03", hms);
    EXPECT_EQ(rec.trigSource[1].timeOfDay, hms);
    // The flag is kept in eight bits: 300 - 256 = 44.
    ASSERT_TRUE(m_h->ReadWeeklyFlag(L"  WeeklyFlag = 300", 1));
    EXPECT_EQ(rec.trigSource[1].weekday, 44);
    // One hour, two minutes and five seconds are 3600 + 120 + 5 = 3725 seconds, and the minus sign
    // applies to the whole sum.
    ASSERT_TRUE(m_h->ReadRecTime(L"  RecTime = \"-0001:02:05\"", 1));
    EXPECT_EQ(rec.trigSource[1].timeValue, -3725) << "the sign of a negative time comes back";
    ASSERT_TRUE(m_h->ReadTriggerCondition(L"  PulseU4-1 = L, 5, 6, 7", 1));
    // The last two numbers are stored in swapped order: 5, 6, 7 in the line become 5, 7, 6.
    EXPECT_EQ(m_base->ChannelAt(3, 0).pulseTrig[1], (stTrigCondition{3, 5, 7, 6, 0, 0, 0}));
    ASSERT_TRUE(m_h->ReadTriggerLogic(L"  Logic = HXL", 0));
    EXPECT_EQ(m_base->ChannelAt(4, 1).logicTrig[0], 1);
}

TEST_F(ParserFixture, DisplayMarkAndOutputLines) {
    stDeviceSetting& rec = *m_base->GetRecord();
    // The blanks after the closing quote do not belong to the text, the comma inside does, and the
    // doubled quotes become single ones.
    ASSERT_TRUE(m_h->ReadUserMarkLine(L"  UserMark3  = \"Valve, \"\"B\"\"\"       "));
    EXPECT_EQ(m_base->GetMarkSetting().messages[2], L"Valve, \"B\"");
    ASSERT_TRUE(m_h->ReadMarkSwitch(L"  StartStop = on", 0));
    EXPECT_EQ(m_base->GetMarkSetting().markStart, 2);
    ASSERT_TRUE(m_h->ReadXyAppLine(L"  CH3 = 1.5, 2.25, 400"));
    EXPECT_EQ(m_base->ChannelAtFlat(2).xyPositionA.Get(), 2.25);
    EXPECT_EQ(m_base->ChannelAtFlat(2).vernier.Get(), 400u);
    // A missing blue counts as 0 here and the colour is set, whereas ReadPulseLine leaves the
    // colour alone when blue is missing.
    ASSERT_TRUE(m_h->ReadLineColour(L"  CH2 = 31, 0"));
    EXPECT_EQ(m_base->ChannelAtFlat(1).color, (stRgb{248, 0, 0}));
    // One word sets two fields: the relay mode and the ring mode itself.
    ASSERT_TRUE(m_h->ReadRingCapture(L"  RingCapt = RELAY"));
    EXPECT_EQ(rec.ringRelayMode, 3);
    EXPECT_EQ(rec.ringMode, 1);
    ASSERT_TRUE(m_h->ReadCaptureDestination(L"  Destination = \"C:\\Data, 2024\\run\""));
    EXPECT_EQ(rec.dataPath, L"C:\\Data, 2024\\run") << "a path with a comma reads back whole";
    // The key has no channel number, so the line is refused.
    EXPECT_FALSE(m_h->ReadDcoFormLine(L"  CHU2 = SineWave"));
}

TEST(FontSettings, SizesFromTheLanguageText) {
    struct Case {
        const wchar_t* text;
        std::vector<int32_t> sizes;  // integers 1 ..
    };
    // A 7 at the end of a row is the fill value set below and shows that the slot after the last
    // size was not touched. A closing comma or an empty text still yields one size of 0. The last
    // row has more sizes than are compared and checks the first ten.
    const Case cases[] = {
        {L"\"MS Gothic\", \"Courier\", 9, 10, 12", {9, 10, 12, 7}},
        {L"A, B, 10, 12, 12", {10, 12, 12, 7}},
        {L"A, B, 9,", {9, 0, 7}},
        {L"", {0, 7}},
        {L"A, B, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        AppSettingsRecord record;
        // Filling the slots beforehand makes a slot that was written with 0 differ from one that
        // was never written.
        record.SecondFont.Value.fill(7);
        FillFontSettings(record, c.text);
        for (size_t k = 0; k < c.sizes.size(); ++k)
            EXPECT_EQ(record.SecondFont.Value[k + 1], c.sizes[k]) << Narrow(c.text) << " size " << k + 1;
        // The first font does not depend on the language text: face and size are the same for each
        // row, even for the empty one.
        EXPECT_EQ(record.FirstFont.FaceName, L"Segoe UI");
        EXPECT_EQ(record.FirstFont.Value[8], 40);
    }
    // The first two entries of the text are the face names, stored without their quotes; the sizes
    // begin with the third.
    AppSettingsRecord record;
    FillFontSettings(record, L"\"MS Gothic\", \"Courier\", 9");
    EXPECT_EQ(record.SecondFont.FaceName, L"MS Gothic");
    EXPECT_EQ(record.SecondFont.SecondFaceName, L"Courier");
}

}  // namespace
}  // namespace kx::test
