// The shared look-ups: documented cases, and identity with the plain linear walks over
// every table (the direct index and the token keys must never change a result).
#include <gtest/gtest.h>

#include <cctype>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

#include "vocabulary/tests/TableRegistry.h"

using namespace kx;
using namespace kx::test;

namespace {

// ---- Plain walks, written the long way round.
const VocabularyRow& WalkById(int32_t code, const VocabularyTable& t) {
    // The terminator test comes before the comparison, so asking for the terminator code itself
    // gives row 0 and rows behind the terminator are never reached. Where a code occurs twice, the
    // earlier row wins.
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i].code == kVocabularyTerminatorCode) return t[0];
        if (t[i].code == code) return t[i];
    }
    // A miss hands back row 0, so a caller has to compare the row's code to tell a miss from a
    // hit.
    return t[0];
}

std::string UpperCopy(std::string s) {
    // The cast to unsigned char is required: std::toupper is undefined for negative values other
    // than EOF, and the word list below holds bytes above 0x7F.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

const VocabularyRow& WalkByToken(std::string text, const VocabularyTable& t) {
    text = UpperCopy(text);
    // Both sides are upper-cased, so letter case never decides. The end row's own token is out of
    // reach because the loop stops in front of it.
    for (std::size_t i = 0; i < t.size() && !t[i].IsTerminator(); ++i) {
        if (UpperCopy(t[i].token) == text) return t[i];
    }
    return t[0];
}

std::wstring UpperCopy(std::wstring s) {
    for (wchar_t& c : s) {
        // Only a to z change here, whatever the locale; accented and Japanese letters have to
        // match exactly.
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return s;
}

const VocabularyRow& WalkByText(const std::wstring& text, const VocabularyTable& t) {
    // The first pass compares exactly over the whole table, so an exact match far down beats a row
    // nearer the top that differs only in case.
    for (std::size_t i = 0; i < t.size() && !t[i].IsTerminator(); ++i) {
        if (text == t[i].text) return t[i];
    }
    const std::wstring up = UpperCopy(text);
    // The case-blind pass runs only after the exact one has failed. Merging the two loops would
    // change the result wherever two texts differ only in case.
    for (std::size_t i = 0; i < t.size() && !t[i].IsTerminator(); ++i) {
        if (UpperCopy(std::wstring(t[i].text)) == up) return t[i];
    }
    return t[0];
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::wstring Widen(std::string_view s) {
    // Each byte becomes one wide character without decoding, so the two bytes C3 A9 give two
    // characters, not one accented letter.
    return std::wstring(s.begin(), s.end());
}

TEST(Lookups, AgreeWithThePlainWalksOnEveryTable) {
    for (const RegisteredTable& reg : kRegisteredTables) {
        // A registered entry may have no vocabulary rows; it is skipped before the pointer is
        // dereferenced.
        if (!reg.rows) continue;
        const VocabularyTable& t = *reg.rows;
        SCOPED_TRACE(reg.name);
        // The seeds cover negative codes, the terminator code 9999999 with its lower neighbour,
        // and both ends of the 32-bit range, where an index that trusts the code as a position
        // would run out of bounds.
        std::set<int32_t> codes = {-1, -2, 1000, 9999999, 9999998, INT32_MIN, INT32_MAX};
        std::vector<std::string> words = {
            "", "x", "NOP", "ZZZ", "terminator", "TERMINATOR", "max", "500", "\xC3\xA9"};
        for (const VocabularyRow& r : t) {
            codes.insert(r.code);
            // The code after each row's own probes gaps in the numbering and the first code past
            // the last row.
            codes.insert(r.code + 1);
            words.push_back(r.token);
            words.push_back(Lower(r.token));
            // The walks do not trim, so a trailing blank has to count as part of the word in the
            // fast look-up too.
            words.push_back(std::string(r.token) + " ");
            std::string narrowText;
            // Characters outside ASCII turn into question marks. Such a word may match nothing,
            // but both look-ups must still agree on it.
            for (wchar_t c : r.Text()) narrowText.push_back(c < 0x80 ? static_cast<char>(c) : '?');
            words.push_back(narrowText);
            words.push_back(Lower(narrowText));
        }
        for (int32_t code : codes) {
            // Addresses are compared, not contents, so returning a later duplicate or an alias row
            // with the same code fails here.
            EXPECT_EQ(&FindTableRowById(code, t), &WalkById(code, t)) << "code " << code;
            const VocabularyRow* m = MatchTableRowById(code, t);
            const VocabularyRow& w = WalkById(code, t);
            // The walk falls back to row 0, hence the check that its row really carries the code.
            // The terminator is excluded separately because a table whose row 0 is the terminator
            // would otherwise count as a hit.
            EXPECT_EQ(m != nullptr, w.code == code && code != kVocabularyTerminatorCode) << "code " << code;
        }
        for (const std::string& w : words) {
            EXPECT_EQ(&FindTableRowByToken(w, t), &WalkByToken(w, t)) << "token '" << w << "'";
            // The wide overload is held to the result of the narrow walk, so both character types
            // must choose the same row.
            EXPECT_EQ(&FindTableRowByToken(Widen(w), t), &WalkByToken(w, t)) << "wide token '" << w << "'";
            EXPECT_EQ(&FindTableRowByText(Widen(w), t), &WalkByText(Widen(w), t)) << "text '" << w << "'";
        }
    }
}

struct IdCase {
    const VocabularyTable* table;
    int32_t code;
    const char* token;
    const wchar_t* text;
};

TEST(Lookups, ById) {
    // A code without a row shows up as the words of row 0: range code 155 lies one past RANG_MAX
    // at 154 and gives NONE. A MAX row, in contrast, is still found by its code.
    const IdCase cases[] = {
        {&SamplingIntervalTable, 9999999, "SAMP_NOP", L"SAMP_NOP"},  // the end marker is not a code
        {&SamplingIntervalTable, 36, "EXT", L"External"},            // never the alias "Ext."
        {&InterfaceKindTable, 500, "NONE", L"NONE"},
        {&RangeTable, 154, "RANG_MAX", L"RANG_MAX"},
        {&RangeTable, 155, "NONE", L"NONE"},
        {&RangeTable, 148, "500", L"500"},
        {&RangeTable, 153, "100%", L"100%"},
        {&FilterTable, 4, "FILT_NOP", L"FILT_NOP"},
        {&UnitTypeTable, 37, "UNIT_MAX", L"UNIT_MAX"},
        {&UnitTypeTable, 28, "NC", L"NC"},
        {&UnitFamilyTable, 7, "RT1", L"RT1"},
        {&CountStepTable, 3, "NOP", L"NOP"},
        {&CountStepTable, 4, "4", L"4"},
        {&GroupNumberTable, 0, "NOP", L"NOP"},
        {&GroupNumberTable, 4, "4", L"4"},
        {&GroupNumberTable, 8, "8", L"8"},
        {&DrivePathTable, 3, "\\MEM", L"\\MEM"},
        {&OffOnTable, 7, "", L""},
        {&OffOnShortTable, 1, "ON", L"On"},
        {&OffOnShortTable, 5, "OFF", L"Off"},
        {&TriggerSourceTable, 3, "DATE", L"DATE"},
        {&TriggerSourceTable2, 3, "LDATE", L"LDATE"},
        {&TimerModeTable, 99, "TIMER_MODE_NOP", L"TIMER_MODE_NOP"},
        {&AlarmTargetTable, -5, "0", L"0"},
        {&EventMarkKindTable, 42, "Alarm", L"Alarm"},
        {&SettingsPageTable, 2, "SETTDETA", L"SETTDATA"},
    };
    for (const IdCase& c : cases) {
        const VocabularyRow& r = FindTableRowById(c.code, *c.table);
        EXPECT_EQ(r.Token(), c.token) << "code " << c.code;
        EXPECT_EQ(r.Text(), c.text) << "code " << c.code;
    }
    // Codes 146 and 148 both stand for the token 500 but store it differently, as 50000 with unit
    // 2 and as 5000 with unit 3. The token look-up stops at 146, so row 148 is checked by its
    // code.
    EXPECT_EQ(FindTableRowById(133, RangeTable).value, 200000);
    EXPECT_EQ(FindTableRowById(146, RangeTable).value, 50000);
    EXPECT_EQ(FindTableRowById(146, RangeTable).unit, 2);
    EXPECT_EQ(FindTableRowById(148, RangeTable).value, 5000);
    EXPECT_EQ(FindTableRowById(148, RangeTable).unit, 3);
}

struct TokenCase {
    const VocabularyTable* table;
    const char* word;
    int32_t code;
    bool viaText;  // look the word up as a display text
};

TEST(Lookups, ByTokenAndByText) {
    // The same word can lead to different rows by token and by text: PTH is 119 as a token and 121
    // as a text, while TC_K is a text of row 110 but no token, so the token look-up falls back to
    // code 0.
    const TokenCase cases[] = {
        {&InterfaceKindTable, "lan", 1, false},
        {&RangeTable, "1mv", 2, false},
        {&RangeTable, "TC_K", 0, false},
        {&RangeTable, "TC_K", 110, true},
        {&RangeTable, "TCK", 110, false},
        {&RangeTable, "TCK", 110, true},
        {&RangeTable, "PTH", 119, false},
        {&RangeTable, "PTH", 121, true},
        {&RangeTable, "jpt", 120, false},
        {&RangeTable, "PT", 119, false},
        {&RangeTable, "500", 146, false},
        {&InputTypeTable, "RESI", 17, false},
        {&InputTypeTable, "Resistor", 17, true},
        {&InputTypeTable, "resistor", 0, false},
        {&InputTypeTable, "STRAING", 15, true},
        {&InputTypeTable, "none", 0, false},
        {&TriggerSourceTable, "LDATE", 3, false},
        {&TriggerSourceTable2, "DATE", 3, false},
        {&TriggerSourceTable, "level", 2, false},
        {&TriggerSourceTable2, "Level", 2, false},
        {&TriggerSourceTable, "DATE", 3, true},
        {&TriggerSourceTable2, "DATE", 3, true},
        {&OffOnTable, "", 0, false},
        {&OffOnTable, "on", 2, false},
        {&UnitTypeTable, "NONE", 0, false},
        {&SamplingIntervalTable, "Ext.", 36, true},
        {&SamplingIntervalTable, "1min", 29, true},
        {&WireCountTable, "0", 0, false},
        {&WireCountTable, "NONE", 0, false},
        {&BridgeTypeTable, "NONE", 0, false},
        {&VoltCurrentTable, "NONE", 0, false},
        {&BridgeVoltageTable, "NONE", 0, false},
        {&CurrentRangeTable, "NONE", 0, false},
        {&VibrationKindTable, "NONE", 0, false},
        {&DrivePathTable, "MEM", 3, false},
        {&DrivePathTable, "SD", 6, false},
        {&GroupNumberTable, "MAX", 4, false},
        {&GroupNumberTable, "NONE", 0, false},
        {&FftWindowTable, "HANNING", 1, false},
        {&TriggerCombinationTable, "edge,and", 4, false},
    };
    for (const TokenCase& c : cases) {
        const VocabularyRow& r =
            c.viaText ? FindTableRowByText(Widen(c.word), *c.table) : FindTableRowByToken(c.word, *c.table);
        // An expected code of 0 is met by a miss as well as by a hit on a row with code 0; the
        // checked forms in the next test separate the two.
        EXPECT_EQ(r.code, c.code) << (c.viaText ? "text " : "token ") << c.word;
    }
}

TEST(Lookups, CheckedFormsReportAMissInsteadOfRowZero) {
    EXPECT_EQ(MatchTableRowByToken("garbage", YesNoTable), nullptr);
    EXPECT_EQ(MatchTableRowById(7, OffOnShortTable), nullptr);
    EXPECT_EQ(MatchTableRowByText(L"nothing", LineEndTable), nullptr);
    // The assertion ends the test on a null result, before the following line dereferences it.
    ASSERT_NE(MatchTableRowByToken("no", YesNoTable), nullptr);
    EXPECT_EQ(MatchTableRowByToken("no", YesNoTable)->code, 1);
    // Code 0 is a genuine hit here, so the checked form must return row 0 itself and not treat
    // zero as a miss.
    EXPECT_EQ(MatchTableRowById(0, YesNoTable), &YesNoTable[0]);
}

TEST(Lookups, UnmatchedReplyNeverBecomesARealFirstChoice) {
    // Where row 0 is a real value, a reply that matches nothing is reported, not turned into it.
    for (const VocabularyTable* t : {&YesNoTable,
                                     &OffOnShortTable,
                                     &LineEndTable,
                                     &AlarmTargetTable,
                                     &EventMarkKindTable,
                                     &NotifyIntervalTable}) {
        // In these tables code 0 is a real choice, so falling back to row 0 would turn an error
        // reply into a setting such as yes or off. Null keeps the two apart.
        EXPECT_EQ(FindReplyRow("ERR -113", *t), nullptr);
        EXPECT_EQ(FindReplyRow("", *t), nullptr);
    }
    // Matching replies keep the rows the plain look-up gives.
    EXPECT_EQ(FindReplyRow("yes", YesNoTable), &YesNoTable[0]);
    // Row 0 is still returned when the reply names it; only the fallback is suppressed.
    EXPECT_EQ(FindReplyRow("OFF", OffOnShortTable), &OffOnShortTable[0]);
    EXPECT_EQ(FindReplyRow("CR_LF", LineEndTable), &LineEndTable[0]);
    EXPECT_EQ(FindReplyRow("0", AlarmTargetTable), &AlarmTargetTable[0]);
    EXPECT_EQ(FindReplyRow("alarm", EventMarkKindTable), &EventMarkKindTable[0]);
    EXPECT_EQ(FindReplyRow("WL3", AlarmTargetTable)->code, 13);
    // Where row 0 is a placeholder, its code 0 already says "no value": behaviour unchanged.
    EXPECT_EQ(FindReplyRow("garbage", SamplingIntervalTable), &SamplingIntervalTable[0]);
    // For a placeholder table the result is row 0 and not null, so a caller has to look at the
    // code to notice the miss.
    EXPECT_EQ(FindReplyRow("garbage", OffOnTable), &OffOnTable[0]);
}

TEST(Lookups, RowAtCodeIsBoundsChecked) {
    EXPECT_EQ(RowAtCode(-1, TriggerModeTable), nullptr);
    EXPECT_EQ(RowAtCode(8, TriggerModeTable), nullptr);  // past the MAX row
    // The low 32 bits of this value are all zero, so narrowing it to 32 bits before the bounds
    // check would wrongly give row 0.
    EXPECT_EQ(RowAtCode(1LL << 40, TriggerModeTable), nullptr);
    // The MAX row at position 7 is still a valid row; the first rejected code is 8.
    ASSERT_NE(RowAtCode(7, TriggerModeTable), nullptr);
    EXPECT_EQ(RowAtCode(7, TriggerModeTable)->Token(), "TRIG_MODE_MAX");
    EXPECT_EQ(RowAtCode(3, EndianTable)->Token(), "ENDIAN_MAX");
    EXPECT_EQ(RowAtCode(3, CountStepTable), nullptr);  // codes are counts there, not positions
    // The short table has only ON and OFF at codes 1 and 0, so 2 is already outside.
    EXPECT_EQ(RowAtCode(2, OffOnShortTable), nullptr);
    EXPECT_EQ(RowAtCode(1, OffOnShortTable)->Token(), "ON");
}

}  // namespace
