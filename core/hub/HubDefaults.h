#pragma once
// The utilities' plain-call forms that take their inputs from the program-wide hub:
// the local time now (the hub's platform), the date-format code (the UI language) and
// the protected-text offset (the settings record). Before the hub exists, and after
// shutdown, they use the system clock, code 2 and the default offset.
#include <cstdint>
#include <string>

#include "core/records/TimeRecords.h"
#include "core/util/DateStamp.h"

namespace kx {
// Local time now, from the hub's platform (or the system clock without a hub).
stSystemTime GetLocalTimeNow();
// Date order of the current date-format code.
DateOrder CurrentDateOrder();
// The settings record's protected-text offset when it holds three digits, else the default.
int32_t GetProtectedTextOffset();
}  // namespace kx

// Data-file names with a date, in the current date order; time nullptr: now.
std::wstring AppendDateStamp(const std::wstring& text, const stSystemTime* time = nullptr);
std::wstring MakeUnitFilePrefix(const std::wstring& text, const stSystemTime* time, int unitIndex);
int MakeAutoDataFileName(std::wstring& folder, int kind, int unitIndex, const std::wstring& prefix);
std::wstring MakeDatedFileName(int kind, const stSystemTime& time);
std::wstring FormatShortDateParts(const stSystemTime& time);
std::wstring MakeArchiveName();

// Date and time in the layout of the current date-format code.
std::wstring FormatDateTimeBySetting(const stSystemTime& time);

// Protected texts with the offset of the settings record.
std::wstring EncodeProtectedText(const std::wstring& text);
std::wstring DecodeProtectedText(const std::wstring& text);
