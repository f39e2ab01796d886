// Sample numbers, times and FILETIME ticks for a sampling-interval row.
#pragma once

#include <cstdint>
#include <string>

namespace kx {

// T(r): the time of sampling-interval row r in microseconds; 0 for rows 0 and 37
// and for positions outside the table.
int64_t IntervalTime(int32_t r) noexcept;

}  // namespace kx

int64_t IntervalMulSpan(int32_t r, int64_t a, int64_t b) noexcept;
// The functions that divide by T(r) give 0 intervals (or the start position)
// for a row without time.
int64_t IntervalDivide(int32_t r, int64_t t) noexcept;
double IntervalSamplePosition(int32_t r, int64_t t, int64_t start) noexcept;
double IntervalCeilCount(int32_t r, int64_t t, int64_t start) noexcept;
int64_t IntervalSpan(int32_t r, int64_t a, int64_t b, int64_t base) noexcept;
std::wstring FormatTimeByInterval(int64_t count, const std::wstring& dayWord, const std::wstring& hourWord,
                                  const std::wstring& minuteWord, const std::wstring& secondWord, int32_t r);
