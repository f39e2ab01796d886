// The look-ups every vocabulary table shares. None allocates: case is folded character by
// character, and a token scan compares the precomputed key of each row before its characters.
#include <string_view>

#include "vocabulary/VocabularyRow.h"

using namespace kx;

namespace {

// Wide text can only equal an ASCII token when every character folds into ASCII.
bool WideFoldsToToken(std::wstring_view text, std::string_view token) noexcept {
    if (text.size() != token.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = WideUpper(text[i]);
        if (static_cast<uint32_t>(c) > 0x7F || static_cast<char>(c) != AsciiUpper(token[i])) return false;
    }
    return true;
}

// Key of wide text folded like a token; nullopt-like flag when a character cannot be ASCII.
bool WideTokenKey(std::wstring_view text, uint32_t& key) noexcept {
    // FNV-1a over the folded characters. It must give the same key as kx::TokenKey does for the
    // same letters, because both are compared with row.tokenKey; a change to one alone would make
    // wide look-ups miss rows.
    uint32_t h = 2166136261u;
    for (wchar_t ch : text) {
        const wchar_t c = WideUpper(ch);
        if (static_cast<uint32_t>(c) > 0x7F) return false;
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    key = h;
    return true;
}

const VocabularyRow* ScanToken(std::string_view text, const VocabularyTable& table) noexcept {
    const uint32_t key = kx::TokenKey(text);
    for (const VocabularyRow& row : table) {
        if (row.IsTerminator()) break;
        // Key and length are cheap filters; the character comparison decides, so two tokens that
        // share a key are still told apart. The first matching row in table order wins.
        if (row.tokenKey == key && row.tokenLength == text.size() && TokenEqualsIgnoreCase(row.Token(), text))
            return &row;
    }
    return nullptr;
}

const VocabularyRow* ScanToken(std::wstring_view text, const VocabularyTable& table) noexcept {
    uint32_t key = 0;
    // A character outside ASCII cannot occur in a token, so such text is refused before the table
    // is walked.
    if (!WideTokenKey(text, key)) return nullptr;
    for (const VocabularyRow& row : table) {
        if (row.IsTerminator()) break;
        if (row.tokenKey == key && row.tokenLength == text.size() && WideFoldsToToken(text, row.Token()))
            return &row;
    }
    return nullptr;
}

}  // namespace

bool kx::TokenEqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    }
    return true;
}

bool kx::TextEqualsIgnoreCase(std::wstring_view a, std::wstring_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (WideUpper(a[i]) != WideUpper(b[i])) return false;
    }
    return true;
}

// Codes from 0 up to DirectCount() are used as the row's position, without a walk. Other codes,
// negative ones included, are searched from there up to the terminator row.
const VocabularyRow* kx::MatchTableRowById(int32_t code, const VocabularyTable& table) noexcept {
    const std::size_t direct = table.DirectCount();
    if (code >= 0 && static_cast<std::size_t>(code) < direct) return &table[static_cast<std::size_t>(code)];
    // The terminator's code marks the end of a table and is no choice, so asking for it finds
    // nothing.
    if (code == kVocabularyTerminatorCode) return nullptr;
    // Rows before `direct` hold codes below it, so the walk may start there.
    for (std::size_t i = direct; i < table.size(); ++i) {
        const VocabularyRow& row = table[i];
        if (row.IsTerminator()) break;
        if (row.code == code) return &row;
    }
    return nullptr;
}

// A miss gives row 0, so the table must have one, and the caller cannot tell a miss from a real
// hit on row 0. Use MatchTableRowById where that matters.
const VocabularyRow& FindTableRowById(int32_t code, const VocabularyTable& table) noexcept {
    const VocabularyRow* row = MatchTableRowById(code, table);
    return row ? *row : table[0];
}

const VocabularyRow* kx::MatchTableRowByToken(std::string_view text, const VocabularyTable& table) noexcept {
    return ScanToken(text, table);
}

const VocabularyRow* kx::MatchTableRowByToken(std::wstring_view text, const VocabularyTable& table) noexcept {
    return ScanToken(text, table);
}

const VocabularyRow& FindTableRowByToken(std::string_view text, const VocabularyTable& table) noexcept {
    const VocabularyRow* row = ScanToken(text, table);
    return row ? *row : table[0];
}

const VocabularyRow& FindTableRowByToken(std::wstring_view text, const VocabularyTable& table) noexcept {
    const VocabularyRow* row = ScanToken(text, table);
    return row ? *row : table[0];
}

const VocabularyRow* kx::MatchTableRowByText(std::wstring_view text, const VocabularyTable& table) noexcept {
    // Exact spelling goes first over the whole table. With rows "mV" and "MV", the text "MV" must
    // reach the second row, while a single pass that ignores case would stop at the first.
    for (const VocabularyRow& row : table) {
        if (row.IsTerminator()) break;
        if (row.Text() == text) return &row;
    }
    for (const VocabularyRow& row : table) {
        if (row.IsTerminator()) break;
        if (TextEqualsIgnoreCase(row.Text(), text)) return &row;
    }
    return nullptr;
}

const VocabularyRow& FindTableRowByText(std::wstring_view text, const VocabularyTable& table) noexcept {
    const VocabularyRow* row = MatchTableRowByText(text, table);
    return row ? *row : table[0];
}

// An unknown keyword gives row 0 as a default, unless row 0 is itself a choice; then it gives
// nullptr, so that an unknown reply is not taken for that choice.
const VocabularyRow* kx::FindReplyRow(std::string_view keyword, const VocabularyTable& table) noexcept {
    const VocabularyRow* row = ScanToken(keyword, table);
    if (row) return row;
    return table.RowZeroIsChoice() ? nullptr : &table[0];
}

const VocabularyRow* kx::RowAtCode(int64_t code, const VocabularyTable& table) noexcept {
    // The sign is tested before the cast, since a negative code would turn into a huge unsigned
    // number. Unlike MatchTableRowById, there is no walk for codes past the direct rows.
    if (code < 0 || static_cast<uint64_t>(code) >= table.DirectCount()) return nullptr;
    return &table[static_cast<std::size_t>(code)];
}
