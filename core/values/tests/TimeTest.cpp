/*
 * Checks the conversions between calendar fields, file times, durations and their texts, and the
 * sample interval table. Most tests build a file time from fields with St, run one formatter or
 * parser and compare the text. File times count 100 ns ticks, so 10000000 make a second. Parsers
 * are given variables with a recognisable start value where a refused text has to leave the output
 * alone. Results with a fraction also depend on the decimal mark of the thread, which some tests
 * fix for a scope.
 */
#include <gtest/gtest.h>

#include "core/hub/DataEx.h"
#include "core/values/IntervalMath.h"
#include "core/values/NumberFormat.h"
#include "core/values/TimeText.h"

using namespace kx;

namespace {
// Takes plain ints so that calls need no casts; values must fit 16 bits, or the casts would wrap
// them. Fields not set here keep the defaults of stSystemTime, which matters when two results are
// compared as a whole.
stSystemTime St(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    stSystemTime st;
    st.year = static_cast<uint16_t>(y);
    st.month = static_cast<uint16_t>(mo);
    st.day = static_cast<uint16_t>(d);
    st.hour = static_cast<uint16_t>(h);
    st.minute = static_cast<uint16_t>(mi);
    st.second = static_cast<uint16_t>(s);
    return st;
}
std::wstring Text(const stFileTime& ft) {
    std::wstring t;
    FormatFileTime(ft, t);
    return t;
}
}  // namespace

TEST(TimeText, FieldsAndStamps) {
    const stFileTime ft = FileTimeOfFields(St(2024, 2, 3, 4, 5, 6));
    EXPECT_EQ(Text(ft), L"2024-02-03 04:05:06");
    std::wstring t;
    // The kind selects how much of the stamp is shown: 7 the whole, 2 without the year, 5 minutes
    // and seconds.
    FormatFileTimeByKind(ft, t, 7);
    EXPECT_EQ(t, L"2024-02-03 04:05:06");
    FormatFileTimeByKind(ft, t, 2);
    EXPECT_EQ(t, L"02-03 04:05:06");
    FormatFileTimeByKind(ft, t, 5);
    EXPECT_EQ(t, L"05:06");
    int64_t stamp = 0;
    FileTimeToDecimalStamp(ft, stamp);
    // The stamp is the decimal digits of year, month, day, hour and minute run together; the
    // seconds are dropped, so the way back ends in :00.
    EXPECT_EQ(stamp, 202402030405);
    stFileTime back;
    MakeFileTime(back, stamp);
    EXPECT_EQ(Text(back), L"2024-02-03 04:05:00");  // to the minute
    EXPECT_EQ(GetBaseFileTime().value, 0u);
    EXPECT_TRUE(EqualSystemTime(St(2024, 1, 1), St(2024, 1, 1)));
}

TEST(TimeText, InvalidCalendarValuesRollOver) {
    // 31 February and hour 24 give a fixed, calendar-arithmetic result.
    EXPECT_EQ(Text(FileTimeOfFields(St(2023, 2, 31))), L"2023-03-03 00:00:00");
    // February 2024 has 29 days, so day 31 lands two days later, on 2 March; in 2023 it is 3
    // March.
    EXPECT_EQ(Text(FileTimeOfFields(St(2024, 2, 31))), L"2024-03-02 00:00:00");
    EXPECT_EQ(Text(FileTimeOfFields(St(2024, 12, 31, 24))), L"2025-01-01 00:00:00");
    // Month 0 is December of the year before and day 0 the day before the first, which leads to 30
    // November 2023.
    EXPECT_EQ(Text(FileTimeOfFields(St(2024, 0, 0))), L"2023-11-30 00:00:00");
    // File times start in 1601, so an earlier year gives 0 instead of a wrapped count.
    EXPECT_EQ(FileTimeOfFields(St(1500, 1, 1)).value, 0u);
    // After the last tick a file time holds (year 30828), the last tick.
    EXPECT_EQ(FileTimeOfFields(St(30828, 9, 14, 2, 48, 5)).value, 0x7FFFFFFFFFFFFFFFULL - 4775807);
    // The largest count ends 4775807 ticks after second 5. Second 6 no longer fits and is held at
    // that last tick.
    EXPECT_EQ(FileTimeOfFields(St(30828, 9, 14, 2, 48, 6)).value, 0x7FFFFFFFFFFFFFFFULL);
    EXPECT_EQ(FileTimeOfFields(St(65535, 65535, 65535, 65535, 65535, 65535)).value, 0x7FFFFFFFFFFFFFFFULL);
    stFileTime late;
    EXPECT_EQ(ParseDateTimeText(L"60000-01-01 00:00:00", late), 1);
    EXPECT_EQ(late.value, 0x7FFFFFFFFFFFFFFFULL);
    std::wstring in = L"2024/02/31 24:00:00";
    // Both overruns add up: 31 February 2024 becomes 2 March, and hour 24 moves it on to 3 March.
    EXPECT_EQ(Text(ParseDateTimeByFormat(in, 1)), L"2024-03-03 00:00:00");
    stFileTime ft;
    EXPECT_TRUE(ParseDateTimeField(L"2023/02/31 23:59:59", ft));
    EXPECT_EQ(Text(ft), L"2023-03-03 23:59:59");
}

TEST(TimeText, ParseDateTimeByFormat) {
    std::wstring t = L"2024/02/03 04:05:06.5";
    stFileTime ft = ParseDateTimeByFormat(t, 1);
    // The fraction is added in ticks: .5 s is 5000000, and .25 s below is 2500000.
    EXPECT_EQ(ft.value, FileTimeOfFields(St(2024, 2, 3, 4, 5, 6)).value + 5000000);
    EXPECT_EQ(t, L"2024/02/0304:05:06.5");  // blanks removed in the caller's text
    t = L"03.02.2024 04:05:06,25";
    // Format 8 reads the day first and format 2 further down the month first, so the same digits
    // need the right code.
    ft = ParseDateTimeByFormat(t, 8);
    EXPECT_EQ(ft.value, FileTimeOfFields(St(2024, 2, 3, 4, 5, 6)).value + 2500000);
    t = L"1999/13/40 25:61:61";
    // Calendar carry alone would take month 13, day 40 and 25:61:61 to 10 February 2000. This
    // format code gives the start of 2000 instead.
    EXPECT_EQ(Text(ParseDateTimeByFormat(t, 5)), L"2000-01-01 00:00:00");
    t = L"2000/01/01 00:00:00.-5";  // a signed fraction no longer moves the time back
    EXPECT_EQ(ParseDateTimeByFormat(t, 1).value, FileTimeOfFields(St(2000, 1, 1)).value);
    t = L"2000/01/01 00:00:00.5x";
    EXPECT_EQ(ParseDateTimeByFormat(t, 1).value, FileTimeOfFields(St(2000, 1, 1)).value + 5000000);
    t = L"02/03/2024 04:05:06";
    EXPECT_EQ(Text(ParseDateTimeByFormat(t, 2)), L"2024-02-03 04:05:06");
}

TEST(TimeText, ParseFieldsAndTexts) {
    stFileTime ft{77};
    // The last field is empty, so the text is refused; the year is accepted up to 2100 and refused
    // from 2101.
    EXPECT_FALSE(ParseDateTimeField(L"2024/01/01 00:00:", ft));
    EXPECT_TRUE(ParseDateTimeField(L"2100/12/31 23:59:59", ft));
    EXPECT_FALSE(ParseDateTimeField(L"2101/01/01 00:00:00", ft));
    // The marker value is set again because the calls above have written ft.
    ft.value = 77;
    EXPECT_EQ(ParseDateTimeText(L"2024-02-03 04:05", ft), 0);
    EXPECT_EQ(ft.value, 77u);
    EXPECT_EQ(ParseDateTimeText(L"2024/02/03 04:05:06", ft), 1);
    EXPECT_EQ(Text(ft), L"2024-02-03 04:05:06");
    EXPECT_EQ(ParseTimeText(L"01:02:03", ft), 1);
    // A time alone counts from zero: 3723 s * 10000000 ticks.
    EXPECT_EQ(ft.value, 37230000000u);
    const stSystemTime now = St(2030, 6, 7, 8, 9, 10);
    stSystemTime st;
    EXPECT_EQ(ParseDateTimeParts(L"12:34", st, now), 1);
    // Missing leading fields come from now. Two numbers are read as minute and second, so the hour
    // 8 is taken over, not the 12.
    EXPECT_EQ(st, St(2030, 6, 7, 8, 12, 34));
    EXPECT_EQ(ParseDateTimeParts(L"2024-02-03 04:05:06", st, now), 1);
    EXPECT_EQ(st, St(2024, 2, 3, 4, 5, 6));
    EXPECT_EQ(ParseDateTimeParts(L"03 04:05:06", st, now), 1);
    EXPECT_EQ(st, St(2030, 6, 3, 4, 5, 6));
}

// A time already past today moves to tomorrow: at 10:00, 09:00 means 11 March and 11:00 still 10
// March.
TEST(TimeText, NextTimeOfDay) {
    const stFileTime now = FileTimeOfFields(St(2024, 3, 10, 10, 0, 0));
    std::wstring t;
    NextTimeOfDayText(t, L"09:00:00", now);
    EXPECT_EQ(t, L"2024-03-11 09:00:00");
    NextTimeOfDayText(t, L"11:00:00", now);
    EXPECT_EQ(t, L"2024-03-10 11:00:00");
}

TEST(TimeText, Durations) {
    std::wstring t;
    FormatDayTime(t, 3725);
    EXPECT_EQ(t, L"01:02:05");
    // The sign is dropped and whole days are cut off, so 86400 shows as midnight. FormatSecondsHms
    // lets the hours grow instead: 360000 / 3600 = 100.
    FormatDayTime(t, -3725);
    EXPECT_EQ(t, L"01:02:05");
    FormatDayTime(t, 86400);
    EXPECT_EQ(t, L"00:00:00");
    FormatSecondsHms(t, 360000);
    EXPECT_EQ(t, L"100:00:00");
    FormatElapsedHms(t, -3725);
    EXPECT_EQ(t, L"-0001:02:05");
    FormatElapsedHms(t, 3725);
    // A blank stands in the sign column for positive values, which keeps the width equal to that
    // of negative ones.
    EXPECT_EQ(t, L" 0001:02:05");
    EXPECT_EQ(FormatElapsedMicros(3725123456), L" 0001:02:05.123 456");
    {
        ThreadDecimalMark comma(kDecimalMarkComma);
        EXPECT_EQ(FormatElapsedMicros(3725123456), L" 0001:02:05,123 456");
    }
    EXPECT_EQ(FormatElapsedMicros(36000000000000), L"    10000:00:00.000");
    EXPECT_EQ(FormatElapsedDays(L"d", stFileTime{(86400ULL + 3725) * 10000000ULL}), L"    00001d 01:02:05");
    // The tick count is unsigned, so a negative span is passed through a cast: -36250000000 ticks
    // are -3625 s, or -1:00:25.
    EXPECT_EQ(FormatElapsedDays(L"d", stFileTime{static_cast<uint64_t>(-36250000000LL)}),
              L"   -00000d 01:00:25");
    // 49 hours split into 2 days and 1 hour. A text without the seconds field cannot be split and
    // gives an empty result.
    EXPECT_EQ(FormatElapsedByUnit(L"49:05:07", L"d", L"h", L"m", L"s"), L"2d 1h 05m 07s");
    EXPECT_EQ(FormatElapsedByUnit(L"49:05", L"d", L"h", L"m", L"s"), L"");
    // The interval is in microseconds: 1000000 / 125 = 8000 per second. An interval of zero gives
    // 0 rather than a division by zero, and the sign is ignored.
    EXPECT_EQ(FormatRateText(125.0, L"%.3f"), L"8000.000");
    EXPECT_EQ(FormatRateText(0.0, L"%6.1lfHz"), L"   0.0Hz");
    {
        ThreadDecimalMark comma(kDecimalMarkComma);
        EXPECT_EQ(FormatRateText(-3.0, L"%.2f"), L"333333,33");
    }
    struct Size {
        uint64_t b;
        const wchar_t* t;
    };
    // Units step by 1000, and surplus digits are cut, not rounded: 1999999 shows 1.99MB.
    for (const Size& s : {Size{999, L"999B"},
                          Size{1234, L"1.23kB"},
                          Size{1999999, L"1.99MB"},
                          Size{5000000000ULL, L"5.00GB"}})
        EXPECT_EQ(FormatUnitSize(s.b), s.t);
}

TEST(TimeText, ParseDurations) {
    int64_t s = -1;
    std::wstring t = L"12345:70:80";
    // Oversized fields are limited one by one to 9999, 59 and 59, and the result is 1. A result of
    // 0 covers both "1: 2:3", which is read, and "12", which leaves s alone.
    EXPECT_EQ(ParseHmsText(t, s), 1);
    EXPECT_EQ(s, 9999 * 3600 + 59 * 60 + 59);
    t = L"1: 2:3";
    EXPECT_EQ(ParseHmsText(t, s), 0);
    EXPECT_EQ(s, 3723);
    t = L"12";
    s = -1;
    EXPECT_EQ(ParseHmsText(t, s), 0);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(ParseMinutesSeconds(L"5:07", s), 1);
    EXPECT_EQ(s, 307);
    EXPECT_EQ(ParseMinutesSeconds(L"60:00", s), 0);
    EXPECT_EQ(ParseMinutesSeconds(L"5:7x", s), 0);
    // Leading zeros do not count towards the size of a field, so its length says nothing about its
    // value.
    EXPECT_EQ(ParseMinutesSeconds(L"0:0000000001", s), 1);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(ParseMinutesSeconds(L"00000000000005:07", s), 1);
    EXPECT_EQ(s, 307);
    EXPECT_EQ(ParseMinutesSeconds(L":07", s), 0);
    EXPECT_EQ(ParseMinutesSeconds(L"1:", s), 0);
    EXPECT_EQ(ParseMinutesSeconds(L"0:0000000060", s), 0);
    // 307 comes from the last accepted text; the refused ones after it have not written s.
    EXPECT_EQ(s, 307);
    int64_t us = 0;
    EXPECT_TRUE(ParseElapsedText(L"-1:02:03.5", us));
    // The sign applies to the whole span: -(3723 s + 0.5 s) in microseconds.
    EXPECT_EQ(us, -3723500000);
    EXPECT_TRUE(ParseElapsedText(L"5:30", us));
    EXPECT_EQ(us, 330000000);
    EXPECT_TRUE(ParseElapsedText(L"12,25", us));
    EXPECT_EQ(us, 12250000);
    EXPECT_FALSE(ParseElapsedText(L"1:60:00", us));
    EXPECT_FALSE(ParseElapsedText(L"", us));
    EXPECT_TRUE(ParseElapsedText(L"99999999999999:00:00", us));  // no overflow fault
    // A field below zero of its own is no time (the sign goes in front of the text).
    EXPECT_FALSE(ParseElapsedText(L"0:-9223372036854775808:00", us));
    EXPECT_FALSE(ParseElapsedText(L"--9223372036854775808:00", us));
    // Fraction digits end at the first other character; they never carry a sign.
    EXPECT_TRUE(ParseElapsedText(L"1.5x", us));
    EXPECT_EQ(us, 1500000);
    EXPECT_TRUE(ParseElapsedText(L"1.-5", us));
    EXPECT_EQ(us, 1000000);
    EXPECT_TRUE(ValidateTimeText(L"01:02:03"));
    EXPECT_FALSE(ValidateTimeText(L"01:0203"));
    // The check asks for exactly two digits per field, stricter than the parsers above, which read
    // "1: 2:3".
    EXPECT_FALSE(ValidateTimeText(L"1:2:3"));
    EXPECT_FALSE(ValidateTimeText(L"01:02:0a"));
}

TEST(TimeText, FileNameStamps) {
    // Without language texts the date-format code is 2: month first.
    const stSystemTime st = St(2024, 2, 3, 4, 5, 6);
    EXPECT_EQ(FormatDateStampName(L"P_", st), L"P_02-03-2024_04-05-06");
    EXPECT_EQ(FormatDateName(st, L"\\"), L"02-03-2024\\");
    EXPECT_EQ(FormatShortDateName(L".x", st), L"020324.x");
    EXPECT_EQ(DateOrderOf(6), DateOrder::Ymd);
    EXPECT_EQ(DateOrderOf(4), DateOrder::Dmy);
    EXPECT_EQ(DateOrderOf(9), DateOrder::Mdy);
}

TEST(IntervalMath, Table) {
    // Row 11 steps by 500 us, so the span from 4 to 10 is 6 * 500 = 3000; swapping the ends swaps
    // the sign.
    EXPECT_EQ(IntervalMulSpan(11, 10, 4), 3000);  // 500 us
    EXPECT_EQ(IntervalMulSpan(11, 4, 10), -3000);
    // 2500 us hold two whole steps of 1 ms. The quotient is cut towards zero, so -2500 gives -2
    // and not -3.
    EXPECT_EQ(IntervalDivide(12, 2500), 2);  // 1 ms
    EXPECT_EQ(IntervalDivide(12, -2500), -2);
    // The start position is added to the unrounded quotient: 10 + 2.5 = 12.5, which the next
    // function rounds up to 13.
    EXPECT_DOUBLE_EQ(IntervalSamplePosition(12, 2500, 10), 12.5);
    EXPECT_DOUBLE_EQ(IntervalCeilCount(12, 2500, 10), 13.0);
    // Row 23 steps by one second, and the span is in 100 ns ticks: (3 - 1) * 10000000.
    EXPECT_EQ(IntervalSpan(23, 3, 1, 0), 20000000);
    EXPECT_EQ(IntervalTime(36), 1000);
    EXPECT_EQ(IntervalTime(38), 1000);
    // Rows without time: defined results, no fault.
    EXPECT_EQ(IntervalDivide(0, 2500), 0);
    EXPECT_EQ(IntervalDivide(37, 2500), 0);
    EXPECT_DOUBLE_EQ(IntervalSamplePosition(37, 2500, 10), 10.0);
    EXPECT_EQ(IntervalDivide(999, 2500), 0);
    EXPECT_EQ(FormatTimeByInterval(1, L"d", L"h", L"m", L"s", 8), L"0.000125s");
    EXPECT_EQ(FormatTimeByInterval(8, L"d", L"h", L"m", L"s", 19), L"1.0s");
    // 90061 s = 86400 + 3600 + 60 + 1, one of each unit; units that are zero are left out, as the
    // shorter texts above show.
    EXPECT_EQ(FormatTimeByInterval(90061, L"d", L"h", L"m", L"s", 23), L"1d 1h 1m 1.0s");
    EXPECT_EQ(FormatTimeByInterval(0, L"d", L"h", L"m", L"s", 23), L"0.0s");
    ThreadDecimalMark comma(kDecimalMarkComma);
    EXPECT_EQ(FormatTimeByInterval(8, L"d", L"h", L"m", L"s", 19), L"1,0s");
}

TEST(TimeText, LocalizedElapsedTexts) {
    // The text with "OV" is no time to be split; it is replaced as a whole by a language text.
    EXPECT_EQ(FormatElapsedLocalized(L"8784OV", L"d", L"h", L"m", L"s"), GetText(2038));
    EXPECT_EQ(FormatElapsedLocalized(L"25:00:01", L"d", L"h", L"m", L"s"), L"1d 1h 00m 01s");
    EXPECT_EQ(ElapsedUnitText(L"01:02:03"),
              L"1" + GetText(429) + L" 02" + GetText(430) + L" 03" + GetText(431));
}
