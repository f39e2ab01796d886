#include "auxdialogs/DateFormat.h"

#include "core/hub/DataEx.h"
#include "platform/Text.h"

namespace kx {
namespace {

enum class Order { Ymd, Mdy, Dmy };

struct DateRow {
    int code;
    const wchar_t* pattern;
    Order order;
};

// clang-format off
constexpr DateRow kDateRows[] = {
    {1, L"%04d-%02d-%02d", Order::Ymd},
    {2, L"%02d/%02d/%04d", Order::Mdy},
    {3, L"%02d/%02d/%04d", Order::Dmy},
    {4, L"%02d.%02d.%04d", Order::Dmy},
    {5, L"%04d/%02d/%02d", Order::Ymd},
    {6, L"%04d-%02d-%02d", Order::Ymd},
    {7, L"%02d/%02d/%04d", Order::Mdy},
    {8, L"%02d.%02d.%04d", Order::Dmy},
};
// clang-format on

const DateRow& RowOf(int code) {
    for (const DateRow& row : kDateRows)
        if (row.code == code) return row;
    return kDateRows[1];
}

// The pattern is one of the table's: three integer fields, nothing else.
bool IsKnownPattern(const std::wstring& pattern) {
    for (const DateRow& row : kDateRows)
        if (pattern == row.pattern) return true;
    return false;
}

}  // namespace

std::wstring GetDateFormatPattern(int languageCode) {
    return RowOf(languageCode).pattern;
}

std::wstring GetDateFormatPattern() {
    return GetDateFormatPattern(GetDateFormatCode());
}

std::wstring GetDefaultDatePattern() {
    return L"%02d/%02d/%04d";
}

std::wstring FormatMonthDayYear(const std::wstring& pattern, int month, int day, int year) {
    const std::wstring p = IsKnownPattern(pattern) ? pattern : GetDefaultDatePattern();
    return FormatW(p.c_str(), month, day, year);
}

std::wstring FormatDateBySetting(int year, const std::wstring& pattern, int month, int day,
                                 int languageCode) {
    // Only the table's patterns are formatted: a text from elsewhere never reaches the format.
    const std::wstring p = IsKnownPattern(pattern) ? pattern : GetDateFormatPattern(languageCode);
    switch (RowOf(languageCode).order) {
        case Order::Ymd:
            return FormatW(p.c_str(), year, month, day);
        case Order::Dmy:
            return FormatW(p.c_str(), day, month, year);
        default:
            return FormatMonthDayYear(p, month, day, year);
    }
}

std::wstring FormatDateBySetting(int year, const std::wstring& pattern, int month, int day) {
    return FormatDateBySetting(year, pattern, month, day, GetDateFormatCode());
}

}  // namespace kx
