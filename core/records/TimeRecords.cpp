/*
 * Converts between calendar fields and 100 ns tick counts in integer arithmetic. Both directions
 * pass through a day number relative to 1970, which kEpochDays1601 shifts to the 1601 origin.
 * LocalFileTimeNow fills the fields from the C library's local time and uses the same conversion,
 * so its count is local time, not UTC.
 */
#include "core/records/TimeRecords.h"

#include <chrono>
#include <ctime>

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
// Days from 1601-01-01 to 1970-01-01.
constexpr int64_t kEpochDays1601 = 134774;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    // Division truncates toward zero; subtracting 399 makes negative years round down, which keeps
    // yoe within 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // 1 March gives 0; 29 February gives (153 * 11 + 2) / 5 + 28 = 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The corrections remove leap days before dividing: day 1460, the leap day ending year 3,
    // gives 1459 / 365 = 3 and not 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

}  // namespace

bool SystemTimeToFileTimeKx(const stSystemTime& st, stFileTime& ft) {
    if (st.year < 1601 || st.year > 30827 || st.month < 1 || st.month > 12 || st.day < 1 || st.day > 31 ||
        st.hour > 23 || st.minute > 59 || st.second > 59 || st.milliseconds > 999)
        return false;
    const int64_t days = DaysFromCivil(st.year, st.month, st.day) + kEpochDays1601;
    int64_t y2;
    unsigned m2, d2;
    // A day past the month's end rolls over, so 29 February 2023 comes back as 1 March and fails
    // the comparison.
    CivilFromDays(days - kEpochDays1601, y2, m2, d2);
    if (m2 != st.month || d2 != st.day) return false;  // e.g. 31 April
    const int64_t secs = days * 86400 + st.hour * 3600 + st.minute * 60 + st.second;
    ft.value = static_cast<uint64_t>(secs * kTicksPerSecond + st.milliseconds * 10000LL);
    return true;
}

bool FileTimeToSystemTimeKx(const stFileTime& ft, stSystemTime& st) {
    // Such values would turn negative as int64_t; st is left untouched.
    if (ft.value >= 0x8000000000000000ULL) return false;
    const int64_t ticks = static_cast<int64_t>(ft.value);
    const int64_t secs = ticks / kTicksPerSecond;
    const int64_t days = secs / 86400;
    const int64_t rem = secs % 86400;
    int64_t y;
    unsigned m, d;
    CivilFromDays(days - kEpochDays1601, y, m, d);
    st.year = static_cast<uint16_t>(y);
    st.month = static_cast<uint16_t>(m);
    st.day = static_cast<uint16_t>(d);
    st.dayOfWeek = static_cast<uint16_t>((days + 1) % 7);  // 1601-01-01 was a Monday
    st.hour = static_cast<uint16_t>(rem / 3600);
    st.minute = static_cast<uint16_t>(rem / 60 % 60);
    st.second = static_cast<uint16_t>(rem % 60);
    st.milliseconds = static_cast<uint16_t>(ticks % kTicksPerSecond / 10000);
    return true;
}

stFileTime LocalFileTimeNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tmv{};
#if defined(_WIN32)
    localtime_s(&tmv, &t);
#else
    localtime_r(&t, &tmv);
#endif
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    stSystemTime st;
    st.year = static_cast<uint16_t>(tmv.tm_year + 1900);
    st.month = static_cast<uint16_t>(tmv.tm_mon + 1);
    st.day = static_cast<uint16_t>(tmv.tm_mday);
    st.hour = static_cast<uint16_t>(tmv.tm_hour);
    st.minute = static_cast<uint16_t>(tmv.tm_min);
    // A leap second of 60 would fail the range check in the conversion and leave ft at 0.
    st.second = static_cast<uint16_t>(tmv.tm_sec > 59 ? 59 : tmv.tm_sec);
    st.milliseconds = static_cast<uint16_t>(ms < 0 ? 0 : ms);
    stFileTime ft;
    SystemTimeToFileTimeKx(st, ft);
    return ft;
}
