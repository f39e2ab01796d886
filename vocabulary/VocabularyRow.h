#pragma once
// Row shapes of the setting vocabulary tables and the look-ups every table shares.
//
// Text types: tokens are the logger's ASCII keywords (const char*, compared against
// std::string replies); display texts, header keys and labels are UI/file text
// (const wchar_t*, std::wstring callers). Pair and name tables carry both forms
// because they end up in logs (narrow) and in files and windows (wide).
//
// Every table is a constant-initialised array built before main; look-ups never
// allocate and are safe from any thread.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kx {

inline constexpr int32_t kVocabularyTerminatorCode = 9999999;
inline constexpr int32_t kVocabularyNoTextId = 9;  // row shows its token instead of a UI text

constexpr char AsciiUpper(char c) noexcept {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Upper-casing of wide text: ASCII, Latin-1 and full-width Latin letters. Table texts are
// ASCII (and Japanese labels, which have no case), so this decides every match.
constexpr wchar_t WideUpper(wchar_t c) noexcept {
    if (c >= L'a' && c <= L'z') return static_cast<wchar_t>(c - L'a' + L'A');
    if (c < 0xE0) return c;
    if (c <= 0xFE && c != 0xF7) return static_cast<wchar_t>(c - 0x20);
    if (c >= 0xFF41 && c <= 0xFF5A) return static_cast<wchar_t>(c - 0x20);
    return c;
}

// FNV-1a over the upper-cased bytes: lets a token scan compare one integer per row.
constexpr uint32_t TokenKey(std::string_view s) noexcept {
    uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(AsciiUpper(c));
        h *= 16777619u;
    }
    return h;
}

constexpr std::size_t Length(const char* s) noexcept {
    std::size_t n = 0;
    while (s[n] != '\0') ++n;
    return n;
}
constexpr std::size_t Length(const wchar_t* s) noexcept {
    std::size_t n = 0;
    while (s[n] != L'\0') ++n;
    return n;
}

}  // namespace kx

// One row of a setting vocabulary table: {code, token, text, value, unit, textId, extra}.
// The constructor also stores the token's match key and the two lengths so that look-ups
// compare integers before characters.
struct VocabularyRow {
    int32_t code;
    const char* token;    // command-language keyword (ASCII)
    const wchar_t* text;  // display text of headers and files
    int32_t value;
    int32_t unit;
    int32_t textId;
    int32_t extra;
    uint32_t tokenKey;
    uint32_t tokenLength;
    uint32_t textLength;

    constexpr VocabularyRow(int32_t rowCode, const char* rowToken, const wchar_t* rowText, int32_t rowValue,
                            int32_t rowUnit, int32_t rowTextId, int32_t rowExtra) noexcept
        : code(rowCode),
          token(rowToken),
          text(rowText),
          value(rowValue),
          unit(rowUnit),
          textId(rowTextId),
          extra(rowExtra),
          tokenKey(kx::TokenKey(std::string_view(rowToken, kx::Length(rowToken)))),
          tokenLength(static_cast<uint32_t>(kx::Length(rowToken))),
          textLength(static_cast<uint32_t>(kx::Length(rowText))) {}

    constexpr std::string_view Token() const noexcept { return {token, tokenLength}; }
    constexpr std::wstring_view Text() const noexcept { return {text, textLength}; }
    constexpr bool IsTerminator() const noexcept { return code == kx::kVocabularyTerminatorCode; }
};

// {code, name} rows of the name tables (models, command ids, log levels, ...).
struct VocabularyPair {
    int32_t code;
    const char* name;
    const wchar_t* wname;
};

// Keys of the information lines of CSV data files, with their Japanese labels.
struct DeviceInfoKeyRow {
    int32_t code;
    const wchar_t* key;
    const wchar_t* label;
};

// Section and key names of the sectioned text header, in header order.
struct HeaderKeyRow {
    int32_t id;
    const wchar_t* name;
    int32_t kind;     // 0 first row, 1 "$", 2 "$$", 3 "$$$" section, 5 key, 6 repeated key, 7 last row
    int32_t section;  // own id for a section row, owning section's id for a key row
    uint32_t nameLength;

    constexpr HeaderKeyRow(int32_t rowId, const wchar_t* rowName, int32_t rowKind,
                           int32_t rowSection) noexcept
        : id(rowId),
          name(rowName),
          kind(rowKind),
          section(rowSection),
          nameLength(static_cast<uint32_t>(kx::Length(rowName))) {}

    constexpr std::wstring_view Name() const noexcept { return {name, nameLength}; }
};

namespace kx {

// One entry of an array of texts indexed by an enumeration value.
struct VocabularyName {
    const char* name;
    const wchar_t* wname;
};

// A constant table: pointer and size of a constant-initialised array.
template <typename Row>
class ConstRowTable {
public:
    template <std::size_t N>
    constexpr ConstRowTable(const Row (&rows)[N]) noexcept : m_rows(rows), m_size(N) {}

    constexpr std::size_t size() const noexcept { return m_size; }
    constexpr const Row& operator[](std::size_t index) const noexcept { return m_rows[index]; }
    constexpr const Row* begin() const noexcept { return m_rows; }
    constexpr const Row* end() const noexcept { return m_rows + m_size; }

    // Bounds-checked position (codes from files or replies go through here): nullptr outside.
    constexpr const Row* At(int64_t index) const noexcept {
        return (index >= 0 && static_cast<uint64_t>(index) < m_size) ? m_rows + index : nullptr;
    }

private:
    const Row* m_rows;
    std::size_t m_size;
};

using VocabularyPairTable = ConstRowTable<VocabularyPair>;
using VocabularyNameTable = ConstRowTable<VocabularyName>;
using DeviceInfoKeyTableView = ConstRowTable<DeviceInfoKeyRow>;
using HeaderKeyTableView = ConstRowTable<HeaderKeyRow>;

// A VocabularyRow table. Besides the rows it knows, at compile time, how many leading rows
// hold their own position as code (row n = code n), which lets a look-up by code index
// those rows directly with results identical to the linear walk.
class VocabularyTable : public ConstRowTable<VocabularyRow> {
public:
    template <std::size_t N>
    constexpr VocabularyTable(const VocabularyRow (&rows)[N]) noexcept
        : ConstRowTable<VocabularyRow>(rows),
          m_direct(CountDirect(rows, N)),
          m_terminated(N > 0 && rows[N - 1].IsTerminator()),
          m_rowZeroIsChoice(IsRealChoice(rows[0])) {}

    // Rows 0 .. DirectCount()-1 hold codes 0 .. DirectCount()-1.
    constexpr std::size_t DirectCount() const noexcept { return m_direct; }
    constexpr bool HasTerminator() const noexcept { return m_terminated; }
    // Row 0 is a real first choice ("YES", "OFF", "CR_LF", "0", "Alarm", ...), not a placeholder,
    // so a miss that falls back to it would look like a valid value.
    constexpr bool RowZeroIsChoice() const noexcept { return m_rowZeroIsChoice; }

private:
    static constexpr std::size_t CountDirect(const VocabularyRow* rows, std::size_t n) noexcept {
        std::size_t i = 0;
        while (i < n && rows[i].code == static_cast<int32_t>(i)) ++i;
        return i;
    }
    static constexpr bool IsRealChoice(const VocabularyRow& row) noexcept {
        const std::string_view t = row.Token();
        const bool placeholder = t.empty() || t == "NOP" || t == "NONE" || t == "NC" ||
                                 (t.size() > 4 && t.substr(t.size() - 4) == "_NOP");
        return !(placeholder && row.textId == kVocabularyNoTextId);
    }

    std::size_t m_direct;
    bool m_terminated;
    bool m_rowZeroIsChoice;
};

}  // namespace kx

// Row of a code: the first row with that code, row 0 when none has it (9999999 included).
const VocabularyRow& FindTableRowById(int32_t code, const kx::VocabularyTable& table) noexcept;
// Row of a keyword, ignoring case: the first row (before TERMINATOR) whose token equals it,
// row 0 when none does.
const VocabularyRow& FindTableRowByToken(std::string_view text, const kx::VocabularyTable& table) noexcept;
const VocabularyRow& FindTableRowByToken(std::wstring_view text, const kx::VocabularyTable& table) noexcept;
// Row of a display text: first an exact pass, then a pass ignoring case; row 0 when neither matches.
const VocabularyRow& FindTableRowByText(std::wstring_view text, const kx::VocabularyTable& table) noexcept;

namespace kx {

// The same look-ups, reporting a miss as nullptr instead of handing out row 0.
const VocabularyRow* MatchTableRowById(int32_t code, const VocabularyTable& table) noexcept;
const VocabularyRow* MatchTableRowByToken(std::string_view text, const VocabularyTable& table) noexcept;
const VocabularyRow* MatchTableRowByToken(std::wstring_view text, const VocabularyTable& table) noexcept;
const VocabularyRow* MatchTableRowByText(std::wstring_view text, const VocabularyTable& table) noexcept;

// Reply keyword of a query to its row. Same rows as FindTableRowByToken for every keyword a
// token matches; a keyword that matches nothing gives row 0 only where row 0 is a placeholder
// (code 0 then means "no value"), and nullptr where row 0 is a real choice, so a garbled or
// error reply never reads as "YES", "OFF", "CR_LF", alarm output "0" or the "Alarm" mark kind.
const VocabularyRow* FindReplyRow(std::string_view keyword, const VocabularyTable& table) noexcept;

// Row at the position of a code, for readers that index by code: only inside the leading
// run of rows whose position is their code; nullptr otherwise (codes from files and replies).
const VocabularyRow* RowAtCode(int64_t code, const VocabularyTable& table) noexcept;

// Case-insensitive equality under the look-ups' upper-casing.
bool TokenEqualsIgnoreCase(std::string_view a, std::string_view b) noexcept;
bool TextEqualsIgnoreCase(std::wstring_view a, std::wstring_view b) noexcept;

}  // namespace kx
