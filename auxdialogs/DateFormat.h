// The calendar date as the user-interface language writes it: the pattern of the language and the
// order in which year, month and day go into it.
#pragma once

#include <string>

namespace kx {

// The pattern of a language code ("%04d-%02d-%02d" for 1, "%02d/%02d/%04d" for 2 and any unknown
// code, ...); without a code, the current one.
std::wstring GetDateFormatPattern(int languageCode);
std::wstring GetDateFormatPattern();
std::wstring GetDefaultDatePattern();  // "%02d/%02d/%04d"
// pattern (one of GetDateFormatPattern's) with the three numbers in the order of the language.
std::wstring FormatDateBySetting(int year, const std::wstring& pattern, int month, int day, int languageCode);
std::wstring FormatDateBySetting(int year, const std::wstring& pattern, int month, int day);
std::wstring FormatMonthDayYear(const std::wstring& pattern, int month, int day, int year);

}  // namespace kx
