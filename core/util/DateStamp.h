#pragma once
// Date texts of file and folder names, in the order the date-format code gives.
#include <cstdint>
#include <string>

namespace kx {

// Date-format groups: 1, 5, 6 year first; 3, 4, 8 day first; every other code month first.
enum class DateOrder { Ymd, Dmy, Mdy };
DateOrder DateOrderOf(int32_t dateFormatCode) noexcept;

// "YYYY-MM-DD_hh-mm-ss" with the date part in the given order.
std::wstring DateStampText(DateOrder order, int year, int month, int day, int hour, int minute, int second);
// "YYYY-MM-DD" in the given order.
std::wstring DateText(DateOrder order, int year, int month, int day);
// "YYMMDD" in the given order.
std::wstring ShortDateText(DateOrder order, int year, int month, int day);

}  // namespace kx
