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

// The checks that a CSV file was written with the program's separator and decimal mark
// (codes of "N.,;\tM"). With read mode 1 a mismatch is told to the user in a message box.
// The first keyed line's key still holds "Vendor" (or its Japanese form) and a separator other
// than the program's: false.
bool CheckCsvSeparator(std::wstring_view key, int32_t separatorCode, int32_t readMode);
// -1 for a line that is no version line; 1 when the version line holds the program's decimal
// mark ("." for code 1, "," for code 2); else 0.
int CheckCsvDecimalMark(std::wstring_view line, int32_t decimalMarkCode, int32_t readMode);
// "CH" n (the text holds no "CHU"): n - 1; false otherwise.
bool ParseCsvChannelNumber(std::wstring_view text, int& number);
