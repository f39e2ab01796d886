#pragma once
// The field rules of CSV data-file headers: the key of a line, its fields one by one,
// the second caption line of the record columns and the key vocabulary of the lines.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kx {

// Without leading (left) or trailing (right) white space of the wide-character class.
std::wstring_view TrimCsvLeft(std::wstring_view line);
std::wstring_view TrimCsvRight(std::wstring_view text);
// The text before the first separator, trailing blanks removed (the whole line without
// one); false for an empty line.
bool ExtractCsvKey(std::wstring_view line, wchar_t separator, std::wstring_view& key);
// The next field (trailing blanks removed), consumed from the line; true when it was the last.
bool NextCsvField(std::wstring_view& line, wchar_t separator, std::wstring_view& field);
// "NO." (or "NO," with the decimal comma, code 2), also in double quotes.
bool IsCsvNumberCaption(std::wstring_view key, int32_t decimalMark);

// Key ids of CSV lines: rows 0 to 50 of the key table, ignoring case, in the English or
// the Japanese column, from the row of the last match on and then once from row 1.
struct CsvKeyLookup {
    bool japanese = false;
    std::size_t cursor = 0;
    // Key id, -1 when no row matches.
    int32_t Find(std::wstring_view key);
};

}  // namespace kx
