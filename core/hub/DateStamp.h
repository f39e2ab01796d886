#pragma once
// Date texts of file and folder names, in the order the date-format setting gives.
#include <string>

enum class DateStampOrder { Mdy, Ymd, Dmy };

DateStampOrder DateStampOrderOf(int dateFormatCode);

// "YYYY-MM-DD_hh-mm-ss" with the date part in the given order.
std::wstring DateStampText(DateStampOrder order, int year, int month, int day, int hour, int minute,
                           int second);
// "YYYY-MM-DD" in the given order.
std::wstring DateText(DateStampOrder order, int year, int month, int day);
// "YYMMDD" in the given order.
std::wstring ShortDateText(DateStampOrder order, int year, int month, int day);
