// Points in time and durations to texts and back: time stamps, date stamps of
// file names, elapsed times, sizes, and the checks behind time edit fields.
// Points in time are local wall-clock FILETIME values (100 ns ticks since
// 1601-01-01) without any time-zone conversion.
#pragma once

#include <cstdint>
#include <string>

#include "core/records/TimeRecords.h"
#include "core/util/DateStamp.h"

namespace kx {

// Fields to ticks and back. Fields that name no real time (31 February, hour
// 24, month 0) roll over into the neighbouring days and months, as calendar
// arithmetic does; a time before 1601 gives the zero point and one after the
// last the tick count holds (year 30828) gives that last tick. Never fails.
stFileTime FileTimeOfFields(const stSystemTime& st);
stSystemTime FieldsOfFileTime(const stFileTime& ft);

// Date orders of the date-format codes: DateOrder and DateOrderOf (core/util/DateStamp.h).
// The current date-format code (of the UI language texts).
int32_t CurrentDateFormatCode();

}  // namespace kx

stFileTime GetLocalFileTime();
stFileTime GetBaseFileTime();
bool EqualSystemTime(const stSystemTime& a, const stSystemTime& b);

int32_t FormatFileTime(const stFileTime& ft, std::wstring& text);
int32_t FormatFileTimeHms(const stFileTime& ft, std::wstring& text);
int32_t FormatFileTimeBySetting(const stFileTime& ft, std::wstring& text);
int32_t FormatFileTimeByKind(const stFileTime& ft, std::wstring& text, int32_t kind);
int32_t NextTimeOfDayText(std::wstring& text, const std::wstring& timeOfDay);
int32_t NextTimeOfDayText(std::wstring& text, const std::wstring& timeOfDay, const stFileTime& now);

std::wstring FormatDateStampName(const std::wstring& prefix, const stSystemTime& st);
std::wstring FormatDateStampMdy(const std::wstring& prefix, const stSystemTime& st);
std::wstring FormatDateName(const stSystemTime& st, const std::wstring& suffix);
std::wstring FormatDateMdy(const stSystemTime& st, const std::wstring& suffix);
std::wstring FormatShortDateName(const std::wstring& suffix, const stSystemTime& st);
std::wstring FormatShortDateMdy(const std::wstring& suffix, const stSystemTime& st);

stFileTime ParseDateTimeByFormat(std::wstring& text);
stFileTime ParseDateTimeByFormat(std::wstring& text, int32_t dateFormatCode);
int32_t ParseDateTimeToRecord(const std::wstring& text, int64_t& value);
bool ParseDateTimeField(const std::wstring& text, stFileTime& ft);
int32_t ParseDateTimeText(const std::wstring& text, stFileTime& ft);
int32_t SplitDateTimeText(const std::wstring& text, stSystemTime& st);
int32_t ParseDateTimeParts(const std::wstring& text, stSystemTime& st);
int32_t ParseDateTimeParts(const std::wstring& text, stSystemTime& st, const stSystemTime& now);
int32_t ParseTimeText(const std::wstring& text, stFileTime& ft);
int32_t SplitTimeText(const std::wstring& text, stSystemTime& st);
void MakeSystemTime(stSystemTime& st, int64_t stamp);
void MakeFileTime(stFileTime& ft, int64_t stamp);
void FileTimeToDecimalStamp(const stFileTime& ft, int64_t& stamp);

void FormatDayTime(std::wstring& text, int64_t seconds);
void FormatSecondsHms(std::wstring& text, int64_t seconds);
void FormatElapsedHms(std::wstring& text, int64_t seconds);
std::wstring FormatElapsedMicros(int64_t microseconds);
// The duration is a tick count on the FILETIME scale; values of 2^63 and above
// read as negative counts.
std::wstring FormatElapsedDays(const std::wstring& dayWord, const stFileTime& duration);
std::wstring FormatElapsedByUnit(const std::wstring& hms, const std::wstring& dayWord,
                                 const std::wstring& hourWord, const std::wstring& minuteWord,
                                 const std::wstring& secondWord);
std::wstring FormatElapsedLocalized(const std::wstring& hms, const std::wstring& dayWord,
                                    const std::wstring& hourWord, const std::wstring& minuteWord,
                                    const std::wstring& secondWord);
std::wstring ElapsedUnitText(const std::wstring& hms);
// format: one floating-point conversion ("%.3f", "%8.2lf Hz"); printed locale-free.
std::wstring FormatRateText(double value, const std::wstring& format);
std::wstring FormatUnitSize(uint64_t bytes);

int32_t ParseHmsText(std::wstring& text, int64_t& seconds);
int32_t ParseMinutesSeconds(const std::wstring& text, int64_t& seconds);
bool ParseElapsedText(const std::wstring& text, int64_t& microseconds);
bool ValidateTimeText(const std::wstring& text);
