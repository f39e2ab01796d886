// One table-driven check of the conventions every vocabulary table follows, with the
// exceptions each table is known for. Catches most transcription slips at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/tests/TableRegistry.h"

using namespace kx;
using namespace kx::test;

namespace {

// Where a table departs from the common shape.
struct TableShape {
    int endRow = -2;       // -2: the first "MAX"/"_MAX" row; -1: no end row; else the index
    int32_t endCode = -1;  // -1: one more than the largest selectable code
    std::vector<int> aliasesBeforeEnd;
    std::vector<int> ownRowsAfterEnd;  // rows after the end row that are not aliases
    bool rowIsCode = true;             // selectable rows stand at the position of their code
};

const std::set<std::string> kEndsWithEmptyRow = {"CursorModeTable",
                                                 "FftModeTable",
                                                 "FftPointsTable",
                                                 "FftWindowTable",
                                                 "FftAverageTable",
                                                 "FftAxisTable",
                                                 "FftScaleTable",
                                                 "OffOnTextTable",
                                                 "FftDifferentialTable",
                                                 "FftFrequencyLimitTable",
                                                 "OffOnLowerTable",
                                                 "TextListTable1",
                                                 "TextListTable2",
                                                 "TextListTable3",
                                                 "TextListTable4",
                                                 "TextListTable5",
                                                 "TextListTable6",
                                                 "TextListTable7",
                                                 "TextListTable8"};

// Membership here changes two things: the test expects HasTerminator to be false and treats the
// last row as data, and ShapeOf counts back one row instead of two to reach the end row.
const std::set<std::string> kWithoutTerminator = {"SettingsPageTable", "OffOnLowerTable"};

// Tables whose row 0 is a real first choice rather than a placeholder.
const std::set<std::string> kRealRowZero = {
    "UnitFamilyTable",      "ChannelCalcFactorTable", "NotifyIntervalTable", "TrigStartStopTable",
    "AlarmTargetTable",     "EventMarkKindTable",     "OffOnShortTable",     "YesNoTable",
    "StartStopTable",       "LineEndTable",           "StatisticKindTable",  "SettingsPageTable",
    "CursorModeTable",      "FftModeTable",           "FftPointsTable",      "FftWindowTable",
    "FftAverageTable",      "FftAxisTable",           "FftScaleTable",       "OffOnTextTable",
    "FftDifferentialTable", "FftFrequencyLimitTable", "OffOnLowerTable",     "TextListTable1",
    "TextListTable2",       "TextListTable3",         "TextListTable4",      "TextListTable5",
    "TextListTable6",       "TextListTable7",         "TextListTable8"};

TableShape ShapeOf(const std::string& name, const VocabularyTable& t) {
    TableShape s;
    // With a terminator the end row is the last but one: in a table of 6 rows the terminator is
    // row 5 and the end row is 6 - 2 = 4. Without one the end row is the last row itself, size -
    // 1.
    if (kEndsWithEmptyRow.count(name))
        s.endRow = static_cast<int>(t.size()) - (kWithoutTerminator.count(name) ? 1 : 2);
    if (name == "SettingsPageTable") s.endRow = static_cast<int>(t.size()) - 1;
    if (name == "OffOnShortTable" || name == "StatisticKindTable") s.endRow = -1;
    if (name == "UnitTypeTable") {
        // Row 28 is an alias and does not count towards the largest code, so rows 0 to 27 give 27
        // and the usual rule would ask for 28. The end row carries 37, which has to be given.
        s.endCode = 37;
        s.aliasesBeforeEnd = {28};  // "NONE" stands just before "UNIT_MAX"
    }
    if (name == "FftAxisTable") s.endCode = 5;
    if (name == "GroupNumberTable") {
        s.endCode = 4;
        // The only row above row 1 is row 0, so this alias has to repeat row 0's code and text id.
        s.aliasesBeforeEnd = {1};
        s.rowIsCode = false;
    }
    if (name == "RangeTable") {
        for (int i = 149; i <= 165; ++i) s.aliasesBeforeEnd.push_back(i);
        s.rowIsCode = false;
    }
    if (name == "DrivePathTable") {
        s.aliasesBeforeEnd = {9, 10};
        s.rowIsCode = false;
    }
    if (name == "CountStepTable") s.rowIsCode = false;
    // Row 38 follows the end row but brings a code of its own. Without this entry the test would
    // take it for an alias and stop, because no earlier row has its code.
    if (name == "TimeDivTable") s.ownRowsAfterEnd = {38};
    return s;
}

// Ignores case and accepts either the bare word or a longer token ending in _MAX, so "UNIT_MAX"
// matches while "CLIMAX" does not, as its last four letters are "IMAX".
bool IsMaxToken(std::string_view token) {
    std::string up;
    for (char c : token) up.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return up == "MAX" || (up.size() > 4 && up.compare(up.size() - 4, 4, "_MAX") == 0);
}

bool Contains(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

// Short names in failure messages instead of a byte dump.
void PrintTo(const RegisteredTable& t, std::ostream* os) {
    *os << t.name;
}

namespace {

class RowTableInvariants : public ::testing::TestWithParam<RegisteredTable> {};

// Size and terminator give the range of data rows, and the shape gives the end row. Together they
// split the data rows into selectable rows, end row, aliases and own rows behind the end, and the
// code checks build on that split. ASSERT stands where a later step would index or dereference
// something that may not be there, EXPECT where the other checks can go on.
TEST_P(RowTableInvariants, FollowTheConventions) {
    const RegisteredTable& reg = GetParam();
    const std::string name = reg.name;
    const VocabularyTable& t = *reg.rows;
    ASSERT_EQ(t.size(), reg.expectedRows);
    EXPECT_EQ(t[0].code, 0) << "row 0 carries code 0";

    // TERMINATOR: exactly one, last, with its fixed fields; two tables have none.
    const bool terminated = !kWithoutTerminator.count(name);
    EXPECT_EQ(t.HasTerminator(), terminated);
    const std::size_t last = terminated ? t.size() - 1 : t.size();
    if (terminated) {
        const VocabularyRow& r = t[t.size() - 1];
        EXPECT_EQ(r.code, kVocabularyTerminatorCode);
        EXPECT_EQ(r.Token(), "TERMINATOR");
        EXPECT_EQ(r.Text(), L"TERMINATOR");
        EXPECT_EQ(r.value, 0);
        EXPECT_EQ(r.unit, 0);
        EXPECT_EQ(r.textId, kVocabularyNoTextId);
        EXPECT_EQ(r.extra, 0);
    }
    // Together with the check of the final row this makes the terminator unique: neither its code
    // nor its token may turn up earlier.
    for (std::size_t i = 0; i < last; ++i) {
        EXPECT_NE(t[i].code, kVocabularyTerminatorCode) << "row " << i;
        EXPECT_NE(t[i].Token(), "TERMINATOR") << "row " << i;
    }

    // The end row.
    const TableShape shape = ShapeOf(name, t);
    int endRow = shape.endRow;
    if (endRow == -2) {
        endRow = -1;
        for (std::size_t i = 1; i < last; ++i) {
            if (IsMaxToken(t[i].Token())) {
                endRow = static_cast<int>(i);
                break;
            }
        }
        // Still -1 here means that nothing matched. The test stops, because further down -1 would
        // be read as a table that has no end row.
        ASSERT_GE(endRow, 1) << "no MAX row";
    }
    const std::size_t selectableEnd = endRow >= 0 ? static_cast<std::size_t>(endRow) : last;

    // Codes unique among the rows that are not aliases; aliases repeat an earlier code and its text id.
    std::map<int32_t, const VocabularyRow*> own;
    int32_t largest = 0;
    for (std::size_t i = 0; i < last; ++i) {
        const int idx = static_cast<int>(i);
        const bool beforeEnd = i < selectableEnd;
        const bool isEnd = idx == endRow;
        // The default differs on the two sides of the end row. Before it a row is an own row
        // unless it is listed as an alias; after it a row is an alias unless it is listed in
        // ownRowsAfterEnd.
        const bool alias = (beforeEnd && Contains(shape.aliasesBeforeEnd, idx)) ||
                           (!beforeEnd && !isEnd && !Contains(shape.ownRowsAfterEnd, idx));
        const VocabularyRow& r = t[i];
        if (alias) {
            auto it = own.find(r.code);
            ASSERT_NE(it, own.end()) << "row " << i << " repeats no earlier code";
            EXPECT_EQ(r.textId, it->second->textId) << "alias row " << i;
            continue;
        }
        if (isEnd && name == "GroupNumberTable") continue;  // its end row repeats block 4's code
        // emplace keeps the first row and returns false for a repeated code, so one call both
        // stores the row for later aliases and reports a duplicate.
        EXPECT_TRUE(own.emplace(r.code, &r).second) << "code " << r.code << " twice (row " << i << ")";
        if (beforeEnd) {
            largest = std::max(largest, r.code);
            if (shape.rowIsCode) {
                EXPECT_EQ(r.code, idx) << "row " << i;
            }
        }
    }
    if (endRow >= 0) {
        const VocabularyRow& e = t[static_cast<std::size_t>(endRow)];
        EXPECT_EQ(e.code, shape.endCode >= 0 ? shape.endCode : largest + 1) << "end row code";
        EXPECT_EQ(e.value, 0);
        EXPECT_EQ(e.unit, 0);
        EXPECT_EQ(e.textId, kVocabularyNoTextId);
        if (shape.rowIsCode) {
            // The run of rows whose code equals their position is broken by the first alias. For
            // UnitTypeTable the end row is 29 and the alias is row 28, so at least 28 codes must
            // be indexed directly.
            std::size_t ownRun = selectableEnd;
            for (int a : shape.aliasesBeforeEnd) ownRun = std::min(ownRun, static_cast<std::size_t>(a));
            EXPECT_GE(t.DirectCount(), ownRun) << "every selectable code is indexed directly";
        }
    }

    // Row 0: placeholder with text id 9, or a real choice where the table says so.
    EXPECT_EQ(t.RowZeroIsChoice(), kRealRowZero.count(name) == 1);
    if (!t.RowZeroIsChoice()) {
        EXPECT_EQ(t[0].textId, kVocabularyNoTextId);
    }

    // Only the sampling-rate rows carry the last column.
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (name != "SamplingRateTable") {
            EXPECT_EQ(t[i].extra, 0) << "row " << i;
        }
    }
}

std::vector<RegisteredTable> RowTables() {
    std::vector<RegisteredTable> v;
    for (const RegisteredTable& r : kRegisteredTables) {
        if (r.rows) v.push_back(r);
    }
    return v;
}

INSTANTIATE_TEST_SUITE_P(AllRowTables, RowTableInvariants, ::testing::ValuesIn(RowTables()),
                         [](const ::testing::TestParamInfo<RegisteredTable>& info) {
                             // The table name becomes part of the test name, so it has to be
                             // unique and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(TableRegistry, CoversAllTables) {
    std::size_t rows = 0, pairs = 0, names = 0;
    for (const RegisteredTable& r : kRegisteredTables) {
        rows += r.rows != nullptr;
        pairs += r.pairs != nullptr;
        names += r.names != nullptr;
    }
    EXPECT_EQ(rows, 95u);
    EXPECT_EQ(pairs, 6u);
    EXPECT_EQ(names, 11u);
    // The fixed numbers leave just one value for kNumericMapCount: 95 + 6 + 11 + 2 is 114, and 121
    // - 114 is 7.
    EXPECT_EQ(rows + pairs + names + 2 + kNumericMapCount, kTableCount);
    EXPECT_EQ(kTableCount, 121u);
}

TEST(TableRegistry, PairAndNameTablesHaveTheirCountsAndPositions) {
    for (const RegisteredTable& r : kRegisteredTables) {
        if (r.pairs) {
            ASSERT_EQ(r.pairs->size(), r.expectedRows) << r.name;
            // Its codes have gaps, so they do not match the row numbers; the CommandIdNames test
            // covers them.
            if (std::string_view(r.name) == "CommandIdNameTable") continue;
            for (std::size_t i = 0; i < r.pairs->size(); ++i) {
                EXPECT_EQ((*r.pairs)[i].code, static_cast<int32_t>(i)) << r.name << " row " << i;
            }
        }
        if (r.names) {
            EXPECT_EQ(r.names->size(), r.expectedRows) << r.name;
        }
    }
    // Narrow and wide forms of every name agree.
    for (const RegisteredTable& r : kRegisteredTables) {
        if (r.pairs) {
            for (const VocabularyPair& p : *r.pairs) {
                EXPECT_EQ(std::wstring(std::string_view(p.name).begin(), std::string_view(p.name).end()),
                          p.wname);
            }
        }
        if (r.names) {
            for (const VocabularyName& p : *r.names) {
                EXPECT_EQ(std::wstring(std::string_view(p.name).begin(), std::string_view(p.name).end()),
                          p.wname);
            }
        }
    }
}

TEST(CommandIdNames, HoldEveryNamedIdOnceInNearlyAscendingOrder) {
    // The ids without a name are 4 single ones and runs of 8, 28 and 9, which makes 49. Of the 357
    // ids from 0 to 356 the table therefore has to name 308.
    const std::set<int32_t> unnamed = [] {
        std::set<int32_t> s = {61, 111, 142, 355};
        for (int32_t i = 67; i <= 74; ++i) s.insert(i);
        for (int32_t i = 182; i <= 209; ++i) s.insert(i);
        for (int32_t i = 302; i <= 310; ++i) s.insert(i);
        return s;
    }();
    std::set<int32_t> seen;
    for (const VocabularyPair& p : CommandIdNameTable) EXPECT_TRUE(seen.insert(p.code).second) << p.code;
    // Comparing the two conditions checks both directions at once: a named id that is missing
    // fails, and so does a row for an id listed as unnamed.
    for (int32_t id = 0; id <= 356; ++id) EXPECT_EQ(seen.count(id) == 0, unnamed.count(id) == 1) << id;
    EXPECT_EQ(CommandIdNameTable[0].code, 0);
    EXPECT_STREQ(CommandIdNameTable[CommandIdNameTable.size() - 1].name, "FUNC_MAX");
    // Out of order: DATA_CAPT (94) after DATA_PREF (96), REIG_REP_MODE (136) after TRIG_REP_TIME (137).
    std::vector<int32_t> descents;
    // One row moved too far down gives a single descent, as in 96, 94, 97, where just 94 is
    // smaller than its neighbour above.
    for (std::size_t i = 1; i < CommandIdNameTable.size(); ++i) {
        if (CommandIdNameTable[i].code < CommandIdNameTable[i - 1].code)
            descents.push_back(CommandIdNameTable[i].code);
    }
    EXPECT_EQ(descents, (std::vector<int32_t>{94, 136}));
}

TEST(HeaderKeys, KeysBelongToTheNearestSectionAboveAndIdsAreAccountedFor) {
    ASSERT_EQ(HeaderKeyTable.size(), kHeaderKeyRowCount);
    EXPECT_EQ(HeaderKeyTable[0].kind, 0);
    EXPECT_EQ(HeaderKeyTable[0].id, 0);
    EXPECT_EQ(std::wstring_view(HeaderKeyTable[0].name), L"HeaderKeyNop");
    const HeaderKeyRow& lastRow = HeaderKeyTable[HeaderKeyTable.size() - 1];
    EXPECT_EQ(lastRow.kind, 7);
    EXPECT_EQ(lastRow.id, 429);
    EXPECT_EQ(std::wstring_view(lastRow.name), L"HeaderKeyMAX");

    int32_t section = -1;
    std::map<int32_t, int> idCount;
    for (std::size_t i = 1; i + 1 < HeaderKeyTable.size(); ++i) {
        const HeaderKeyRow& r = HeaderKeyTable[i];
        ++idCount[r.id];
        const std::wstring_view n = r.name;
        // Kinds 1 to 3 are section rows. They name themselves as their section and start with as
        // many dollar signs as their kind, so a name of kind 2 starts with two.
        if (r.kind >= 1 && r.kind <= 3) {
            EXPECT_EQ(r.section, r.id);
            const int dollars = static_cast<int>(n.find_first_not_of(L'$'));
            EXPECT_EQ(dollars, r.kind) << i;
            section = r.id;
        } else {
            ASSERT_TRUE(r.kind == 5 || r.kind == 6) << i;
            EXPECT_NE(n.front(), L'$');
            EXPECT_EQ(r.section, section) << "row " << i;
        }
    }
    // The loop left out the first and last rows, so their ids are added here.
    ++idCount[0];
    ++idCount[429];
    for (int32_t id = 0; id <= 429; ++id) {
        // Two ids are absent and three appear twice, so ids 0 to 429 account for 430 - 2 + 3 = 431
        // rows.
        const int expected = (id == 251 || id == 398) ? 0 : (id == 80 || id == 83 || id == 360) ? 2 : 1;
        EXPECT_EQ(idCount[id], expected) << "id " << id;
    }
}

// Rows 0 to 48 carry their own number as code. Rows 49, 50 and 51 repeat codes 48, 19 and 45, and
// row 52 has 51, so a lookup by row number holds just for the first 49 rows.
TEST(DeviceInfoKeys, CodesFollowRowsExceptTheAliasesAndMax) {
    ASSERT_EQ(DeviceInfoKeyTable.size(), kDeviceInfoKeyRowCount);
    for (int32_t i = 0; i <= 48; ++i) EXPECT_EQ(DeviceInfoKeyTable[static_cast<std::size_t>(i)].code, i);
    EXPECT_EQ(DeviceInfoKeyTable[49].code, 48);
    EXPECT_EQ(DeviceInfoKeyTable[50].code, 19);
    EXPECT_EQ(DeviceInfoKeyTable[51].code, 45);
    EXPECT_EQ(DeviceInfoKeyTable[52].code, 51);
    EXPECT_EQ(std::wstring_view(DeviceInfoKeyTable[49].key), L"\"NO.\"");
    EXPECT_EQ(std::wstring_view(DeviceInfoKeyTable[51].key), L"Data\rNumber");
    EXPECT_EQ(std::wstring_view(DeviceInfoKeyTable[1].label), L"\u30D9\u30F3\u30C0");
}

}  // namespace
