// Windows time records as plain data of our own, so that the records build
// without the Windows headers.
#pragma once

#include <cstdint>

// 100 ns intervals since 1601-01-01 (local time where the records say so).
struct stFileTime {
    uint64_t value = 0;
    bool operator==(const stFileTime&) const = default;
};

// Calendar fields in the order of the Windows SYSTEMTIME.
struct stSystemTime {
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t dayOfWeek = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;
    bool operator==(const stSystemTime&) const = default;
};

// Conversions between the two; false for fields out of range.
bool SystemTimeToFileTimeKx(const stSystemTime& st, stFileTime& ft);
bool FileTimeToSystemTimeKx(const stFileTime& ft, stSystemTime& st);

// The local time now as a file time.
stFileTime LocalFileTimeNow();
