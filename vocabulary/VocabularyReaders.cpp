// Readers of single vocabulary tables.
#include "vocabulary/VocabularyReaders.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <utility>
#include <vector>

#include "vocabulary/Codes.h"

using namespace kx;

namespace {

constexpr int32_t kModelMaxRow = kModelMax;  // the "MAX" row of the model names
// NameAt returns a reference to this row, so it must outlive the call.
constexpr VocabularyName kEmptyName{"", L""};

// The smaller of the table's size and kModelMax, so the model scans neither run past the table nor
// reach the row at position kModelMax.
std::size_t ModelRowCount() noexcept {
    return ModelNameTable.size() < static_cast<std::size_t>(kModelMaxRow)
               ? ModelNameTable.size()
               : static_cast<std::size_t>(kModelMaxRow);
}

// Wide text equals an ASCII name exactly.
bool WideEqualsAscii(std::wstring_view text, std::string_view ascii) noexcept {
    if (text.size() != ascii.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The step through unsigned char keeps a byte above 0x7F from being sign-extended into a
        // different wide character.
        if (text[i] != static_cast<wchar_t>(static_cast<unsigned char>(ascii[i]))) return false;
    }
    return true;
}

// An empty name counts as contained in any text, just as std::string_view::find reports it, so the
// wide and narrow searches below agree.
bool WideContainsAscii(std::wstring_view text, std::string_view ascii) noexcept {
    if (ascii.size() > text.size()) return false;
    for (std::size_t i = 0; i + ascii.size() <= text.size(); ++i) {
        if (WideEqualsAscii(text.substr(i, ascii.size()), ascii)) return true;
    }
    return false;
}

bool AllDigits(std::wstring_view s) noexcept {
    // Without this test an empty rest would pass the loop and count as a number.
    if (s.empty()) return false;
    for (wchar_t c : s) {
        if (c < L'0' || c > L'9') return false;
    }
    return true;
}

}  // namespace

// ---- Models, interfaces, slot and run-mode names

int32_t ModelFromText(std::string_view text) noexcept {
    // The name may stand anywhere in the text and the first row that fits wins, so where one model
    // name is part of another, the longer one has to stand earlier in the table. Case matters. No
    // match gives 0.
    for (std::size_t i = 0; i < ModelRowCount(); ++i) {
        const VocabularyPair& row = ModelNameTable[i];
        if (std::string_view(row.name) == "MAX") break;
        if (text.find(row.name) != std::string_view::npos) return row.code;
    }
    return 0;
}

int32_t ModelFromText(std::wstring_view text) noexcept {
    for (std::size_t i = 0; i < ModelRowCount(); ++i) {
        const VocabularyPair& row = ModelNameTable[i];
        if (std::string_view(row.name) == "MAX") break;
        if (WideContainsAscii(text, row.name)) return row.code;
    }
    return 0;
}

// Unlike ModelFromText, this needs the whole name to be equal and reports no match as -1, which
// cannot be confused with model code 0.
int32_t kx::ModelFromHeaderValue(std::wstring_view value) noexcept {
    // Only the enclosing quotes go; a quote inside the name makes it match nothing.
    std::wstring_view name = value;
    if (!name.empty() && name.front() == L'"') name.remove_prefix(1);
    // The second test for empty is needed for a value that is a lone quote: the line above has
    // already removed it, and back() on an empty view is undefined.
    if (!name.empty() && name.back() == L'"') name.remove_suffix(1);
    for (std::size_t i = 0; i < ModelRowCount(); ++i) {
        if (WideEqualsAscii(name, ModelNameTable[i].name)) return ModelNameTable[i].code;
    }
    return -1;
}

const VocabularyPair& kx::ModelNameRow(int64_t model) noexcept {
    const VocabularyPair* row = ModelNameTable.At(model);
    return row ? *row : ModelNameTable[0];
}

bool kx::IsWirelessInterfaceValue(std::string_view value) noexcept {
    return TokenEqualsIgnoreCase(value, "WLAN");
}

const VocabularyName& kx::NameAt(const VocabularyNameTable& table, int64_t index) noexcept {
    const VocabularyName* name = table.At(index);
    return name ? *name : kEmptyName;
}

// ---- Command ids

const VocabularyPair& kx::CommandIdNameRow(int32_t id) noexcept {
    // Id -> row position, filled once on first use (no allocation); identical to walking the
    // rows from the first to "FUNC_MAX", the first row with the id winning.
    constexpr int32_t kIdLimit = 512;
    // A local static is initialised once even when several threads make the first call together,
    // and it is just read afterwards.
    static const auto index = [] {
        std::array<int16_t, kIdLimit> pos{};
        // Ids that no row carries keep position 0 and so read the table's first row, the same
        // answer as the fallback at the end.
        pos.fill(0);
        // Walking backwards makes the first row win: if rows 5 and 9 had the same id, 9 would be
        // stored first and then overwritten by 5. The form i-- > 0 ends cleanly at zero with an
        // unsigned counter.
        for (std::size_t i = CommandIdNameTable.size(); i-- > 0;) {
            const int32_t code = CommandIdNameTable[i].code;
            if (code >= 0 && code < kIdLimit) pos[static_cast<std::size_t>(code)] = static_cast<int16_t>(i);
        }
        return pos;
    }();
    if (id >= 0 && id < kIdLimit)
        return CommandIdNameTable[static_cast<std::size_t>(index[static_cast<std::size_t>(id)])];
    // Ids outside 0 to 511 have no slot in the index and are searched row by row.
    for (const VocabularyPair& row : CommandIdNameTable) {
        if (row.code == id) return row;
    }
    return CommandIdNameTable[0];
}

// ---- Header keys

std::wstring_view kx::HeaderKeyFamily(std::wstring_view key) noexcept {
    // Longer prefixes first: "NOE7" is a NOEX line, not a NO line; "STCH1" is not a CH line.
    static constexpr struct {
        std::wstring_view prefix;
        std::wstring_view family;
    } kFamilies[] = {
        {L"USERMARK", L"USERMARKX"},
        {L"PULSE", L"PULSEX"},
        {L"LOGIC", L"LOGICX"},
        {L"STCH", L"STCHX"},
        {L"STXY", L"STXYX"},
        {L"ESCH", L"ESCHX"},
        {L"ESXY", L"ESXYX"},
        {L"NOE", L"NOEX"},
        {L"CH", L"CHX"},
        {L"XY", L"XYX"},
        {L"NO", L"NOX"},
    };
    for (const auto& f : kFamilies) {
        // The key must be longer than the prefix and the rest must be digits: "CH12" gives CHX,
        // but a bare "CH" or "CHA" does not.
        if (key.size() > f.prefix.size() && TextEqualsIgnoreCase(key.substr(0, f.prefix.size()), f.prefix) &&
            AllDigits(key.substr(f.prefix.size()))) {
            return f.family;
        }
    }
    // A key without a family is returned as it came, so the result may point into the caller's
    // text and must not outlive it.
    return key;
}

namespace {

// Folds with the same WideUpper as TextEqualsIgnoreCase, so names that are equal apart from case
// have the same hash. Find relies on this.
uint32_t FoldedNameHash(std::wstring_view name) noexcept {
    uint32_t h = 2166136261u;
    for (wchar_t ch : name) {
        h ^= static_cast<uint32_t>(WideUpper(ch));
        h *= 16777619u;
    }
    return h;
}

// Entries sorted by hash; each names a run of rows (in row order) in `rows`.
class CHeaderKeyIndex {
public:
    // Builds the index in three steps: hash the name of each row, sort by hash, then gather rows
    // of the same name into one run of m_rows. Row numbers are kept in 16 bits, so the table may
    // hold at most 65536 rows.
    CHeaderKeyIndex() {
        std::vector<std::pair<uint32_t, uint16_t>> all;
        for (std::size_t i = 0; i < HeaderKeyTable.size(); ++i)
            all.emplace_back(FoldedNameHash(HeaderKeyTable[i].Name()), static_cast<uint16_t>(i));
        // The sort must be stable: it keeps rows of equal hash in table order, which makes the row
        // numbers in a run ascend. FindHeaderKeyRow depends on that.
        std::stable_sort(
            all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        // Within one hash, rows of different names (a collision) get runs of their own.
        std::vector<bool> taken(all.size(), false);
        // Suppose rows 3, 5 and 9 share a hash, and 3 and 9 have the same name. The pass at 3
        // collects 3 and 9 and marks both as taken, the pass at 5 opens a second run with the same
        // hash, and the pass at 9 is skipped.
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (taken[i]) continue;
            Entry e{all[i].first, static_cast<uint32_t>(m_rows.size()), 0};
            const std::wstring_view name = HeaderKeyTable[all[i].second].Name();
            for (std::size_t j = i; j < all.size() && all[j].first == all[i].first; ++j) {
                if (taken[j] || !TextEqualsIgnoreCase(HeaderKeyTable[all[j].second].Name(), name)) continue;
                taken[j] = true;
                m_rows.push_back(all[j].second);
                ++e.count;
            }
            m_entries.push_back(e);
        }
    }
    // Goes to the first entry with the hash, then steps through entries that share it until the
    // name itself agrees. The returned pointer leads into m_rows, which does not change after
    // construction.
    HeaderKeyRows Find(std::wstring_view name) const noexcept {
        const uint32_t h = FoldedNameHash(name);
        auto it = std::lower_bound(
            m_entries.begin(), m_entries.end(), h, [](const Entry& e, uint32_t v) { return e.hash < v; });
        for (; it != m_entries.end() && it->hash == h; ++it) {
            // A run holds at least the row that opened it, so rows[0] exists and can stand for the
            // name of the whole run.
            const uint16_t* rows = m_rows.data() + it->first;
            if (TextEqualsIgnoreCase(HeaderKeyTable[rows[0]].Name(), name)) return {rows, it->count};
        }
        return {nullptr, 0};
    }

private:
    struct Entry {
        uint32_t hash;
        uint32_t first;
        uint32_t count;
    };
    std::vector<Entry> m_entries;
    std::vector<uint16_t> m_rows;
};

const CHeaderKeyIndex& HeaderKeyIndex() {
    // Built at the first look-up and kept until the program ends, so row lists handed out earlier
    // stay valid.
    static const CHeaderKeyIndex index;
    return index;
}

}  // namespace

kx::HeaderKeyRows kx::FindHeaderKeyRows(std::wstring_view name) noexcept {
    return HeaderKeyIndex().Find(name);
}

// The rows of a name ascend, so the first one at or after `from` is the nearest. With rows 12 and
// 40, a start of 13 gives 40 and a start of 41 gives -1.
int kx::FindHeaderKeyRow(std::wstring_view name, std::size_t from) noexcept {
    const HeaderKeyRows found = FindHeaderKeyRows(name);
    for (std::size_t i = 0; i < found.count; ++i)
        if (found.rows[i] >= from) return found.rows[i];
    return -1;
}

// Header keys have to be passed in file order, because the reader remembers the current section
// and the table position behind it. The same key name may stand in several sections, and this
// state selects the row that is meant.
kx::HeaderKeyMatch kx::HeaderKeyReader::Lookup(std::wstring_view key) noexcept {
    if (key.empty()) return {false, -1};
    // The search starts behind the last section row that was found and does not go back, so a
    // repeated name resolves to its row in the current or a later section.
    const int found = FindHeaderKeyRow(HeaderKeyFamily(key), m_position);
    if (found >= 0) {
        const HeaderKeyRow& row = HeaderKeyTable[static_cast<std::size_t>(found)];
        // Rows of kind 1 to 3 open a section. Moving past the row keeps the same section name from
        // matching this row again; a repeat goes on to the next row of that name, if there is one.
        if (row.kind >= 1 && row.kind <= 3) {
            m_section = row.id;
            m_position = static_cast<std::size_t>(found) + 1;
        }
        // A known key that belongs to another section still counts as found, but gives -1 as its
        // id. For a row that has just opened a section, the comparison is with its own id.
        return {true, row.section == m_section ? row.id : -1};
    }
    // An unknown key starting with $ closes the current section, so the keys after it are not
    // credited to the section before. The table position stays where it was.
    if (key.front() == L'$') {
        m_section = 0;
        return {false, 0};
    }
    return {false, -1};
}

// ---- CSV information keys

int32_t kx::CsvInfoKeyReader::Lookup(std::wstring_view key) noexcept {
    constexpr std::size_t kLastRow = 50;
    const std::size_t last =
        DeviceInfoKeyTable.size() - 1 < kLastRow ? DeviceInfoKeyTable.size() - 1 : kLastRow;
    auto matches = [&](std::size_t row) {
        const DeviceInfoKeyRow& r = DeviceInfoKeyTable[row];
        return TextEqualsIgnoreCase(m_japanese ? r.label : r.key, key);
    };
    // The search starts at the last row that matched, since keys usually follow in table order,
    // and wraps round after row 50 or the table's end. With m_start at 20 it tries 20 to 50, then
    // 1 to 19. A miss leaves m_start as it was.
    for (std::size_t row = m_start; row <= last; ++row) {
        if (matches(row)) {
            m_start = row;
            return DeviceInfoKeyTable[row].code;
        }
    }
    for (std::size_t row = 1; row < m_start; ++row) {
        if (matches(row)) {
            m_start = row;
            return DeviceInfoKeyTable[row].code;
        }
    }
    return -1;
}

std::wstring_view kx::CsvInfoKeyText(int64_t row, bool japaneseLabels) noexcept {
    if (row < 1 || row > 46) return {};
    const DeviceInfoKeyRow& r = DeviceInfoKeyTable[static_cast<std::size_t>(row)];
    return japaneseLabels ? r.label : r.key;
}

// Exact, case-sensitive comparison. The result 0 means either the first row or no match.
int32_t kx::DualSamplingKeyPosition(std::wstring_view key) noexcept {
    for (std::size_t i = 0; i < InfoKeyTable.size(); ++i) {
        if (key == InfoKeyTable[i].wname) return static_cast<int32_t>(i);
    }
    return 0;
}

int32_t kx::DualSamplingKeyPosition(std::string_view key) noexcept {
    for (std::size_t i = 0; i < InfoKeyTable.size(); ++i) {
        if (key == InfoKeyTable[i].name) return static_cast<int32_t>(i);
    }
    return 0;
}

// ---- Ranges, filters and module settings

double kx::RowMagnitude(const VocabularyRow& row) noexcept {
    // The power of ten is unit - 4, so unit 4 leaves the value as it is: value 5 gives 0.005 at
    // unit 1 and 500 at unit 6. The loop stops at 30 steps, whatever the unit. Negative powers
    // divide by the scale instead of multiplying by a fraction such as 0.001, which a double
    // cannot hold exactly.
    double scale = 1.0;
    const int32_t e = row.unit - 4;
    for (int32_t i = 0; i < (e < 0 ? -e : e) && i < 30; ++i) scale *= 10.0;
    return e < 0 ? row.value / scale : row.value * scale;
}

std::wstring_view kx::StrainUnitName(int64_t code) noexcept {
    return NameAt(StrainUnitNameTable, code).wname;
}

std::wstring_view kx::TempUnitName(int64_t code, bool japaneseUi) noexcept {
    if (code < 0 || code > 3) return {};
    // The table holds two rows per unit code, the Japanese one first: code 2 reads row 4 for the
    // Japanese interface and row 5 otherwise.
    return NameAt(TempUnitNameTable, code * 2 + (japaneseUi ? 0 : 1)).wname;
}

// ---- Sampling, time division, notify interval

const int64_t kx::TimeFactorTable[5] = {0, 1, 1000, 1000000, 1000000000};

// The unit picks the factor: value 50 gives 50 at unit 1 and 50000 at unit 2. Unit 0 has the
// factor 0, so its times come out as 0 here; RowTimeNanoseconds keeps them.
int64_t kx::RowTimeMicroseconds(const VocabularyRow& row) noexcept {
    if (row.unit < 0 || row.unit > 4) return 0;
    return static_cast<int64_t>(row.value) * TimeFactorTable[row.unit];
}

int64_t kx::RowTimeNanoseconds(const VocabularyRow& row) noexcept {
    if (row.unit < 0 || row.unit > 4) return 0;
    int64_t t = row.value;
    // One step of 1000 per unit: value 50 at unit 2 gives 50000000. At unit 4 the factor is 10^12,
    // so values above 9223372 would not fit into 64 bits.
    for (int32_t i = 0; i < row.unit; ++i) t *= 1000;
    return t;
}

bool ParseKeepAliveReply(std::string_view reply, int32_t& code) noexcept {
    const std::size_t blank = reply.find(' ');
    // Without a blank, find gives npos and substr takes the whole reply. With one, everything
    // after the first word is ignored.
    const std::string_view word = reply.substr(0, blank);
    // Rows 0 to 7: the choices and the end row; the TERMINATOR row is no interval.
    for (const VocabularyRow& row : NotifyIntervalTable) {
        if (row.IsTerminator()) break;
        if (TokenEqualsIgnoreCase(row.Token(), word)) {
            code = row.code;
            return true;
        }
    }
    // The code is set on failure too, but 0 may also be a real choice, so the return value has to
    // be tested.
    code = 0;
    return false;
}

std::wstring kx::FormatTimeDifference(int64_t nanoseconds, bool decimalComma) {
    const double t = static_cast<double>(nanoseconds);
    // The unit is chosen by the size without the sign, so -2500000 is shown as -2.50 in the same
    // unit as 2500000. The choice is made before rounding: 999999 stays in the smallest unit and
    // reads 1000.00.
    const double magnitude = t < 0 ? -t : t;
    double shown = 0;
    std::size_t unit = 1;
    if (magnitude < 1e6) {
        shown = t / 1e3;
        unit = 1;
    } else if (magnitude < 1e9) {
        shown = t / 1e6;
        unit = 2;
    } else {
        shown = t / 1e9;
        unit = 3;
    }
    char digits[64];
    // std::to_chars ignores the locale and writes a dot, which the loop below can then replace.
    // The longest result for a 64-bit input has 14 characters, well within the buffer.
    const auto res = std::to_chars(digits, digits + sizeof(digits), shown, std::chars_format::fixed, 2);
    std::wstring out;
    for (const char* p = digits; p != res.ptr; ++p)
        out.push_back(*p == '.' && decimalComma ? L',' : static_cast<wchar_t>(*p));
    out += TimeUnitNameTable[unit].wname;
    return out;
}

// ---- FFT and display

std::size_t kx::CountRowsBeforeCode(const VocabularyTable& table, int32_t endCode) noexcept {
    std::size_t n = 0;
    for (const VocabularyRow& row : table) {
        // If endCode does not occur, the count runs to the terminator row or the end of the table.
        if (row.code == endCode || row.IsTerminator()) break;
        ++n;
    }
    return n;
}

int32_t kx::FftPointsSampleCount(int32_t code) noexcept {
    if (code < 0 || code > 4) return 1000;
    return FindTableRowById(code, FftPointsTable).value;
}

std::wstring_view kx::DecimationText(int32_t runMode, int32_t level) noexcept {
    if (runMode != 7 || level < 0 || level > 3) return {};
    return DecimationNameTable[static_cast<std::size_t>(level)].wname;
}

// ---- Trigger and alarm

const VocabularyTable& kx::TriggerSourceTableForCommand(int32_t modelId,
                                                        std::string_view repeatText) noexcept {
    // Just these four models choose their table by the repeat text; for the others the text is
    // ignored.
    const bool switchedModel =
        modelId == kModelHovra || modelId == kModelKelmar || modelId == kModelCimra || modelId == kModelFenzu;
    return switchedModel ? TriggerSourceTableForDualsTimer(repeatText) : TriggerSourceTable;
}

const VocabularyTable& kx::TriggerSourceTableForDualsTimer(std::string_view repeatText) noexcept {
    // "OFF" may stand anywhere in the text, in capitals. Any other text, an empty one included,
    // selects the second table.
    return repeatText.find("OFF") != std::string_view::npos ? TriggerSourceTable : TriggerSourceTable2;
}

const VocabularyTable& kx::TriggerSourceTableForHeader(int32_t repeatSwitch) noexcept {
    return repeatSwitch == 1 ? TriggerSourceTable : TriggerSourceTable2;
}

const VocabularyTable& kx::TriggerSourceTableForConfirmation(int32_t repeatSwitch) noexcept {
    // The default is the reverse of the one for headers. Values 1 and 2 give the same table in
    // both functions, but a switch of 0 gives TriggerSourceTable here and TriggerSourceTable2
    // there.
    return repeatSwitch == 2 ? TriggerSourceTable2 : TriggerSourceTable;
}

std::optional<int32_t> kx::AlarmTargetOutput(int64_t code) noexcept {
    const VocabularyRow* row = RowAtCode(code, AlarmTargetTable);
    return row ? std::optional<int32_t>(row->value) : std::nullopt;
}

// ---- Switches

int32_t kx::OffOnCodeOfKeyword(std::string_view keyword) noexcept {
    for (std::size_t i = 0; i < 3 && i < OffOnTable.size(); ++i) {
        if (TokenEqualsIgnoreCase(OffOnTable[i].Token(), keyword)) return OffOnTable[i].code;
    }
    return 0;
}

int32_t kx::YesNoCodeOfReply(std::string_view keyword) noexcept {
    const VocabularyRow* row = FindReplyRow(keyword, YesNoTable);
    // FindReplyRow may hand back row 0 for an unknown keyword. Any row whose code is not 0 or 1 is
    // turned into -1, so the result is 0, 1 or -1.
    return (row && (row->code == 0 || row->code == 1)) ? row->code : -1;
}

// ---- Storage and drives

int32_t FindDrivePathCode(std::wstring_view path) noexcept {
    // Looks at the first nine rows and takes the first whose token occurs anywhere in the path, so
    // the order of the rows decides when two would fit. No match gives 0.
    for (std::size_t i = 0; i <= 8 && i < DrivePathTable.size(); ++i) {
        if (WideContainsAscii(path, DrivePathTable[i].Token())) return DrivePathTable[i].code;
    }
    return 0;
}

int32_t FindDrivePathCode(std::string_view path) noexcept {
    for (std::size_t i = 0; i <= 8 && i < DrivePathTable.size(); ++i) {
        if (path.find(DrivePathTable[i].Token()) != std::string_view::npos) return DrivePathTable[i].code;
    }
    return 0;
}

// ---- Text-id lists and name arrays

int32_t kx::ImageFilePrefixKind(std::wstring_view path) noexcept {
    // Both kinds of slash count, and the last one ends the folder part; without any, the whole
    // path is the name.
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
    for (int32_t kind = 1; kind <= 3; ++kind) {
        const std::wstring_view prefix = ImageFilePrefixTable[static_cast<std::size_t>(kind)].wname;
        // An empty prefix would match any name, so it is passed over. A name shorter than the
        // prefix is no problem, since substr stops at its end.
        if (!prefix.empty() && name.substr(0, prefix.size()) == prefix) return kind;
    }
    return 0;
}

const char* kx::LogLevelName(int64_t level) noexcept {
    const VocabularyPair* row = LogLevelTable.At(level);
    return row ? row->name : "???";
}

std::wstring_view kx::ChannelEventName(int64_t code) noexcept {
    const VocabularyPair* row = ChannelEventTable.At(code);
    return row ? std::wstring_view(row->wname) : std::wstring_view();
}

int32_t kx::ChannelEventCodeOfWord(std::wstring_view word) noexcept {
    // Codes 2 to 4 are recognised by their word; any other word gives 1, so the result does not
    // show whether a word was known.
    for (int32_t code = 2; code <= 4; ++code) {
        if (word == ChannelEventTable[static_cast<std::size_t>(code)].wname) return code;
    }
    return 1;
}

std::wstring_view kx::PulseKindName(int64_t kind) noexcept {
    return NameAt(PulseKindNameTable, kind).wname;
}

const VocabularyTable* kx::SearchComparisonTable(int32_t conditionKind, int32_t channelKind) noexcept {
    switch (conditionKind) {
        case 0:
            return &TextListTable5;
        case 1:
            // Kind 1 is the one condition whose table depends on the channel kind; for the others
            // channelKind is ignored. A null result means there is no comparison list to offer.
            if (channelKind == 1 || channelKind == 2) return &TextListTable5;
            if (channelKind == 3) return &TextListTable6;
            return nullptr;
        case 2:
        case 3:
            return &TextListTable6;
        case 4:
        case 5:
        case 6:
            return &TextListTable7;
        case 7:
            return &TextListTable8;
        default:
            return nullptr;
    }
}

bool kx::SearchKindOffered(int32_t conditionKind, bool externalSampling, int32_t modelId) noexcept {
    if (conditionKind < 0 || conditionKind > 7) return false;
    // External sampling removes kinds 4 and 5 for all models, but not kind 6, although
    // SearchComparisonTable gives all three the same list.
    if (externalSampling && (conditionKind == 4 || conditionKind == 5)) return false;
    if (conditionKind == 7) return modelId == kModelKelmar;
    return true;
}
