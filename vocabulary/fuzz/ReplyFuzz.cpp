// Logger replies and header lines against the vocabulary: every reader gives the row a plain
// walk over the same table gives, for any text.
#include <vector>

#include "tests/fuzz/FuzzSupport.h"
#include "vocabulary/VocabularyReaders.h"
#include "vocabulary/tests/TableRegistry.h"

using namespace kx;
using kx::test::FuzzInput;
using kx::test::kRegisteredTables;
using kx::test::RegisteredTable;

namespace {

// Only a to z change. Every other value comes back as it is, whatever the locale.
char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
wchar_t Upper(wchar_t c) {
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// Table texts are ASCII (or Japanese, which has no case), so folding ASCII letters decides a match.
template <typename A, typename B>
bool SameIgnoringCase(A a, B b) {
    // Unequal lengths end it here, so b[i] below stays in range.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // The casts let a narrow text meet a wide one. Where char is signed, byte 0xE9 widens to
        // 0xFFFFFFE9 and does not equal wide 0xE9, so across widths only ASCII can match.
        if (static_cast<uint32_t>(Upper(a[i])) != static_cast<uint32_t>(Upper(b[i]))) return false;
    }
    return true;
}

// Widens char by char, which is right for ASCII only. The search respects case, and an empty ascii
// is found in any text.
bool Contains(std::wstring_view text, std::string_view ascii) {
    return text.find(std::wstring(ascii.begin(), ascii.end())) != std::wstring_view::npos;
}

// ---- Plain walks over a row table.
const VocabularyRow* WalkToken(std::string_view text, const VocabularyTable& t) {
    for (const VocabularyRow& r : t) {
        // The terminator ends the walk before its own token is compared, so neither it nor a row
        // behind it can be the answer.
        if (r.IsTerminator()) break;
        if (SameIgnoringCase(r.Token(), text)) return &r;
    }
    return nullptr;
}
const VocabularyRow* WalkToken(std::wstring_view text, const VocabularyTable& t) {
    for (const VocabularyRow& r : t) {
        if (r.IsTerminator()) break;
        if (SameIgnoringCase(r.Token(), text)) return &r;
    }
    return nullptr;
}
// Two passes, so an exact match anywhere beats an earlier one that differs in case. With rows "ab"
// and "AB", the text "AB" gives the second row; one folded pass would give the first.
const VocabularyRow* WalkText(std::wstring_view text, const VocabularyTable& t) {
    for (const VocabularyRow& r : t) {
        if (r.IsTerminator()) break;
        if (r.Text() == text) return &r;
    }
    for (const VocabularyRow& r : t) {
        if (r.IsTerminator()) break;
        if (SameIgnoringCase(r.Text(), text)) return &r;
    }
    return nullptr;
}
const VocabularyRow* WalkId(int32_t code, const VocabularyTable& t) {
    for (const VocabularyRow& r : t) {
        if (r.IsTerminator()) break;
        if (r.code == code) return &r;
    }
    return nullptr;
}

// The checks compare row addresses, not contents, so where a token, text or code occurs twice the
// reader must return the first such row.
void CheckRowTable(const VocabularyTable& t, std::string_view narrow, std::wstring_view wide, int32_t code) {
    KX_FUZZ_CHECK(MatchTableRowByToken(narrow, t) == WalkToken(narrow, t));
    KX_FUZZ_CHECK(MatchTableRowByToken(wide, t) == WalkToken(wide, t));
    KX_FUZZ_CHECK(MatchTableRowByText(wide, t) == WalkText(wide, t));
    KX_FUZZ_CHECK(MatchTableRowById(code, t) == WalkId(code, t));
    const VocabularyRow* w = WalkToken(narrow, t);
    // An unknown token falls back to row 0, so the table must not be empty.
    KX_FUZZ_CHECK(&FindTableRowByToken(narrow, t) == (w ? w : &t[0]));
    // Here row 0 is the fallback only when it is not itself a choice; otherwise an unknown reply
    // must give null.
    KX_FUZZ_CHECK(FindReplyRow(narrow, t) == (w ? w : (t.RowZeroIsChoice() ? nullptr : &t[0])));
    // A looser check than those above: null is accepted for any code, but a returned row must
    // carry the code asked for.
    const VocabularyRow* at = RowAtCode(code, t);
    KX_FUZZ_CHECK(at == nullptr || at->code == code);
}

// ---- Single readers.
void CheckReaders(std::string_view narrow, std::wstring_view wide) {
    int32_t model = 0;
    // Table order decides, not the longest name: the first name found anywhere in the text wins.
    // The scan ends at "MAX" or after 12 rows, and no match leaves 0.
    for (size_t i = 0; i < ModelNameTable.size() && i < 12; ++i) {
        if (std::string_view(ModelNameTable[i].name) == "MAX") break;
        if (narrow.find(ModelNameTable[i].name) != std::string_view::npos) {
            model = ModelNameTable[i].code;
            break;
        }
    }
    KX_FUZZ_CHECK(ModelFromText(narrow) == model);
    int32_t wideModel = 0;
    for (size_t i = 0; i < ModelNameTable.size() && i < 12; ++i) {
        if (std::string_view(ModelNameTable[i].name) == "MAX") break;
        if (Contains(wide, ModelNameTable[i].name)) {
            wideModel = ModelNameTable[i].code;
            break;
        }
    }
    KX_FUZZ_CHECK(ModelFromText(wide) == wideModel);
    std::wstring_view value = wide;
    // At most one quote goes from each end. A lone quote is empty after this line, which is why
    // the next one tests for empty again before back().
    if (!value.empty() && value.front() == L'"') value.remove_prefix(1);
    if (!value.empty() && value.back() == L'"') value.remove_suffix(1);
    int32_t headerModel = -1;
    // The whole value must equal a name, case included, and no match is -1 here rather than 0.
    for (size_t i = 0; i < ModelNameTable.size() && i < 12 && headerModel < 0; ++i) {
        const std::string_view name = ModelNameTable[i].name;
        if (value == std::wstring(name.begin(), name.end())) headerModel = ModelNameTable[i].code;
    }
    KX_FUZZ_CHECK(ModelFromHeaderValue(wide) == headerModel);

    // Starts at -5 so that a reader which leaves code untouched on failure shows up against the
    // expected 0.
    int32_t code = -5;
    const bool kept = ParseKeepAliveReply(narrow, code);
    // The token ends at the first space. Without one, find gives npos and substr keeps the whole
    // line.
    const VocabularyRow* keepAlive = WalkToken(narrow.substr(0, narrow.find(' ')), NotifyIntervalTable);
    KX_FUZZ_CHECK(kept == (keepAlive != nullptr));
    KX_FUZZ_CHECK(code == (keepAlive ? keepAlive->code : 0));

    int32_t offOn = 0;
    for (size_t i = 0; i < 3 && offOn == 0; ++i) {
        if (SameIgnoringCase(OffOnTable[i].Token(), narrow)) offOn = OffOnTable[i].code;
    }
    KX_FUZZ_CHECK(OffOnCodeOfKeyword(narrow) == offOn);
    // YES is 0 and NO is 1, so the result cannot be used as a truth value; anything else is -1.
    const int32_t yesNo = YesNoCodeOfReply(narrow);
    KX_FUZZ_CHECK(yesNo == (SameIgnoringCase(narrow, std::string_view("YES"))
                                ? 0
                                : (SameIgnoringCase(narrow, std::string_view("NO")) ? 1 : -1)));
    KX_FUZZ_CHECK(IsWirelessInterfaceValue(narrow) == SameIgnoringCase(narrow, std::string_view("WLAN")));

    // The first of rows 0 to 8 whose token occurs decides, row 0 ("NOP") included.
    int32_t drive = -1, wideDrive = -1;
    // -1 means nothing found yet, so a matching row with code 0 still ends its search. The narrow
    // and wide searches settle independently.
    for (size_t i = 0; i <= 8 && i < DrivePathTable.size(); ++i) {
        if (drive < 0 && narrow.find(DrivePathTable[i].Token()) != std::string_view::npos)
            drive = DrivePathTable[i].code;
        if (wideDrive < 0 && Contains(wide, DrivePathTable[i].Token())) wideDrive = DrivePathTable[i].code;
    }
    drive = drive < 0 ? 0 : drive;
    wideDrive = wideDrive < 0 ? 0 : wideDrive;
    KX_FUZZ_CHECK(FindDrivePathCode(narrow) == drive);
    KX_FUZZ_CHECK(FindDrivePathCode(wide) == wideDrive);

    // The result is a row position, not a code, and 0 stands both for row 0 and for no match.
    int32_t dual = 0;
    for (size_t i = 0; i < InfoKeyTable.size() && dual == 0; ++i) {
        if (narrow == InfoKeyTable[i].name) dual = static_cast<int32_t>(i);
    }
    KX_FUZZ_CHECK(DualSamplingKeyPosition(narrow) == dual);
    const int32_t event = ChannelEventCodeOfWord(wide);
    // The range test comes first because event then indexes the table. Code 1 is accepted for any
    // word; 2 to 4 require the exact text of that row.
    KX_FUZZ_CHECK(event >= 1 && event <= 4 && (event == 1 || wide == ChannelEventTable[event].wname));
    const int32_t prefix = ImageFilePrefixKind(wide);
    KX_FUZZ_CHECK(prefix >= 0 && prefix <= 3);
    const std::wstring_view family = HeaderKeyFamily(wide);
    KX_FUZZ_CHECK(family == wide || family.back() == L'X');
}

// ---- Readers that keep a position over the lines of one header or file.
struct PlainHeaderReader {
    // Row 0 is never searched. The position moves only past a matched row of kind 1 to 3: a match
    // at row 10 makes later searches start at 11, and earlier rows are not seen again. Other keys
    // leave it alone, so they may come in any order.
    size_t position = 1;
    int32_t section = 0;
    HeaderKeyMatch Lookup(std::wstring_view key) {
        if (key.empty()) return {false, -1};
        const std::wstring_view name = HeaderKeyFamily(key);
        for (size_t i = position; i < HeaderKeyTable.size(); ++i) {
            const HeaderKeyRow& row = HeaderKeyTable[i];
            if (!SameIgnoringCase(row.Name(), name)) continue;
            if (row.kind >= 1 && row.kind <= 3) {
                section = row.id;
                position = i + 1;
            }
            // A key found under another section still counts as matched, but its id is -1. The
            // section was updated just above, so a row of kind 1 to 3 is judged against its own
            // id.
            return {true, row.section == section ? row.id : -1};
        }
        // An unknown key starting with $ leaves the current section and gives id 0 instead of -1.
        // The position stays where it was.
        if (key.front() == L'$') {
            section = 0;
            return {false, 0};
        }
        return {false, -1};
    }
};

// Searches from the last matched row and wraps round, so with repeated names the answer depends on
// the keys looked up before.
struct PlainCsvReader {
    bool japanese;
    size_t start = 0;
    int32_t Lookup(std::wstring_view key) {
        // Row 50 is the last one searched: with 53 rows, 52 is capped to 50.
        const size_t last = DeviceInfoKeyTable.size() - 1 < 50 ? DeviceInfoKeyTable.size() - 1 : 50;
        std::vector<size_t> order;
        // With start 5 the order is 5 to 50, then 1 to 4. Row 0 is tried only while start is still
        // 0.
        for (size_t row = start; row <= last; ++row) order.push_back(row);
        for (size_t row = 1; row < start; ++row) order.push_back(row);
        for (size_t row : order) {
            const DeviceInfoKeyRow& r = DeviceInfoKeyTable[row];
            if (SameIgnoringCase(std::wstring_view(japanese ? r.label : r.key), key)) {
                // Stays on the matched row, so the same key again gives the same row. A miss
                // leaves start unchanged.
                start = row;
                return r.code;
            }
        }
        return -1;
    }
};

}  // namespace

// Called by libFuzzer once per input. The first byte picks a table and the rest is read as lines.
// The readers are built anew here, so no position carries over between inputs.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    constexpr size_t kTables = sizeof kRegisteredTables / sizeof kRegisteredTables[0];
    const RegisteredTable& reg = kRegisteredTables[in.Byte() % kTables];
    HeaderKeyReader header;
    PlainHeaderReader plainHeader;
    CsvInfoKeyReader csv(false), csvJapanese(true);
    PlainCsvReader plainCsv{false}, plainCsvJapanese{true};
    for (int lines = 0; lines < 32 && !in.Empty(); ++lines) {
        const std::string_view line = in.Line();
        const std::wstring wide = kx::test::WideOf(line);
        // A code from the line's first bytes, or a small one from its length.
        FuzzInput codeBytes(reinterpret_cast<const uint8_t*>(line.data()), line.size());
        // Lines of 0 to 3 bytes give the codes -1 to 2.
        const int32_t code =
            line.size() >= 4 ? codeBytes.Number<int32_t>() : static_cast<int32_t>(line.size()) - 1;
        if (reg.rows) CheckRowTable(*reg.rows, line, wide, code);
        if (reg.names) {
            // A code with a name must yield that very entry, compared by address; one without must
            // yield an empty name.
            const VocabularyName* name = reg.names->At(code);
            KX_FUZZ_CHECK(name ? &NameAt(*reg.names, code) == name : *NameAt(*reg.names, code).name == '\0');
        }
        CheckReaders(line, wide);
        // Lookups change state, so each reader and its plain twin must see every line exactly once
        // and in the same order.
        const HeaderKeyMatch got = header.Lookup(wide);
        const HeaderKeyMatch expected = plainHeader.Lookup(wide);
        KX_FUZZ_CHECK(got.matched == expected.matched && got.id == expected.id);
        // Catches a section that has drifted even when this line's result agrees.
        KX_FUZZ_CHECK(header.CurrentSection() == plainHeader.section);
        KX_FUZZ_CHECK(csv.Lookup(wide) == plainCsv.Lookup(wide));
        KX_FUZZ_CHECK(csvJapanese.Lookup(wide) == plainCsvJapanese.Lookup(wide));
    }
    return 0;
}
