#pragma once
// The field rules of CSV data files: the key of a line, its fields one by one, the second
// caption line of the record columns, the key vocabulary of the lines, the checks that a file
// was written with the program's separator and decimal mark, and the quoting of free texts.
//
// A field that starts with a double quote runs to its closing quote ("" inside stands for one
// quote), so a separator inside the quotes belongs to the field; spreadsheets write fields so,
// and the writers quote every free text that holds the separator or a quote.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// The character of a separator or decimal-mark code of "N.,;\tM"; "," for a code outside it.
wchar_t CsvCodeChar(int32_t code);

// Without leading (left) or trailing (right) white space of the wide-character class.
std::wstring_view TrimCsvLeft(std::wstring_view line);
std::wstring_view TrimCsvRight(std::wstring_view text);
// The text before the first separator outside quotes, trailing blanks removed (the whole line
// without one); false for an empty line.
bool ExtractCsvKey(std::wstring_view line, wchar_t separator, std::wstring_view& key);
// The next field (trailing blanks removed; quotes kept), consumed from the line; true when it
// was the last.
bool NextCsvField(std::wstring_view& line, wchar_t separator, std::wstring_view& field);
// The text of a field: a quoted field without its quotes ("" read as one quote), any other
// field with every double quote removed; trimmed.
std::wstring UnquoteCsvField(std::wstring_view field);
// "NO." (or "NO," with the decimal comma, code 2), also in double quotes.
bool IsCsvNumberCaption(std::wstring_view key, int32_t decimalMark);

// The names the header object's operations know these rules by: the first field (trimmed,
// the line unchanged; 0 for an empty line) and the next field (trimmed, consumed; true when it
// was the last).
bool GetFirstCsvField(std::wstring_view line, wchar_t separator, std::wstring& field);
bool SplitCsvField(std::wstring_view& line, wchar_t separator, std::wstring& field);

// A free text as one field: in double quotes (quotes inside doubled, line breaks as blanks)
// when `always` or when a reader would split, cut or trim it; else as it is.
std::wstring CsvFreeText(std::wstring_view text, wchar_t separator, bool always = false);
bool NeedsCsvQuoting(std::wstring_view text, wchar_t separator);
// A user-mark text as the field of its line: quoted when a reader would split or trim it, cut
// at a whole character so that its bytes (as bytesOf counts them in the file's encoding) fit
// width, then padded with blanks to exactly width bytes. The line keeps its length whatever
// the characters take, so it can be rewritten in place.
std::wstring CsvMarkField(std::wstring_view text, wchar_t separator, size_t width,
                          const std::function<size_t(std::wstring_view)>& bytesOf);

// The vendor key's Japanese text: a header that has it keeps Japanese labels.
inline constexpr std::wstring_view kCsvVendorJa = L"\u30D9\u30F3\u30C0";
// Bytes of a user-mark field (the line is rewritten in place).
inline constexpr int kCsvMarkBytes = 30;
// A file time as its date and time fields; no time lies before the file times' start.
std::wstring CsvFileTimeFields(int64_t value, wchar_t separator);

// Key ids of CSV lines: rows 0 to 50 of the key table, ignoring case, in the English or
// the Japanese column, from the row of the last match on and then once from row 1.
struct CsvKeyLookup {
    bool japanese = false;
    std::size_t cursor = 0;
    // Key id, -1 when no row matches.
    int32_t Find(std::wstring_view key);
};

// The key text of a key id in the English or Japanese column; empty for an id no row has.
std::wstring_view CsvKeyText(int32_t keyId, bool japanese);

// The logic/pulse codes of a "Function" list (its separator: the first of ",", ";", TAB that
// the text holds, else "." when it holds one).
std::vector<int32_t> ParseSubKindList(std::wstring_view text);

}  // namespace kx

// The checks that a CSV file was written with the program's separator and decimal mark
// (codes of "N.,;\tM"). With read mode 1 a mismatch is told to the user in a message box.
// The first keyed line's key still holds "Vendor" (or its Japanese form) and a separator other
// than the program's: false.
bool CheckCsvSeparator(std::wstring_view key, int32_t separatorCode, int32_t readMode);
// -1 for a line that is no version line (or whose version holds neither mark); 1 when the
// version holds the program's decimal mark ("." for code 1, "," for code 2); else 0.
int CheckCsvDecimalMark(std::wstring_view line, int32_t separatorCode, int32_t decimalMarkCode,
                        int32_t readMode);
// "CH" n (the text holds no "CHU"): n - 1; false otherwise.
bool ParseCsvChannelNumber(std::wstring_view text, int& number);
