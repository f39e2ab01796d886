/*
 * Converts between tick counts since 1601-01-01, calendar fields and text, and formats and parses
 * durations. Points in time pass through FileTimeOfFields and FieldsOfFileTime, so the parsers
 * fill fields first and the formatters split ticks first. Durations are handled apart, as signed
 * seconds or microseconds whose sign is taken off before the split into hours, minutes and
 * seconds. Some parsers reject bad input, while others replace or limit the fields, so they are
 * not interchangeable. Functions without a fixed date order ask for the date format setting on
 * each call.
 */
#include "core/values/TimeText.h"

#include <charconv>
#include <limits>
#include <system_error>

#include "core/hub/DataEx.h"
#include "core/hub/HubDefaults.h"
#include "core/util/DateStamp.h"
#include "core/values/NumberFormat.h"
#include "core/values/NumberText.h"

using namespace kx;

namespace {

// A tick is 100 ns, so the bare factors further down are 10000 ticks per millisecond and 10 per
// microsecond.
constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kTicksPerDay = 864000000000;

// Days since 1601-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFrom1601(int64_t y, int64_t m, int64_t d) {
    // Months outside 1..12 roll into neighbouring years.
    const int64_t m0 = m - 1;
    // Month 0 of 2024 becomes December 2023 and month 13 becomes January 2025. The negative branch
    // is written out because integer division truncates toward zero.
    y += m0 >= 0 ? m0 / 12 : -((11 - m0) / 12);
    m = ((m0 % 12) + 12) % 12 + 1;
    // The year is counted from March, which puts the leap day at its end; January and February
    // therefore belong to the year before.
    const int64_t yy = y - (m <= 2 ? 1 : 0);
    const int64_t era = (yy >= 0 ? yy : yy - 399) / 400;
    const int64_t yoe = yy - era * 400;
    // Days from 1 March to the first of the month: 0 for March, 31 for April. The day itself is
    // added only at the end, so day 31 of a shorter month runs on into the next one.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t daysFrom1970 = era * 146097 + doe - 719468;
    // 134774 days lie between 1601-01-01 and 1970-01-01. For 1601-01-01 the line above gives
    // -134774, so the result is 0.
    return daysFrom1970 + 134774 + (d - 1);
}

std::wstring Dec(int64_t v, int width, wchar_t pad = L'0') {
    const bool neg = v < 0;
    // Negating in unsigned arithmetic also works for the smallest int64, whose magnitude does not
    // fit the signed type.
    uint64_t u = neg ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    std::wstring digits;
    do {
        digits.insert(digits.begin(), static_cast<wchar_t>(L'0' + u % 10));
        u /= 10;
    } while (u);
    // Zeros go between sign and digits, other padding in front of the sign: -5 at width 3 gives
    // "-05" or " -5". The width is a minimum, so longer numbers are not cut.
    if (pad == L'0') {
        while (static_cast<int>(digits.size()) + (neg ? 1 : 0) < width) digits.insert(digits.begin(), L'0');
        if (neg) digits.insert(digits.begin(), L'-');
    } else {
        if (neg) digits.insert(digits.begin(), L'-');
        while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), pad);
    }
    return digits;
}

std::wstring D2(int64_t v) {
    return Dec(v, 2);
}

// Leading decimal number of part of a text (white space and sign allowed).
int32_t FieldAt(const std::wstring& text, size_t pos, size_t count) {
    // substr throws for a start beyond the end, so the fields a short text lacks read as 0 and are
    // left to the range checks of the caller.
    if (pos >= text.size()) return 0;
    return ReadInt(text.substr(pos, count));
}

// Up to six digits of a fraction as microseconds. Only digits count: a sign or another character
// after the mark ends the fraction, so it can neither turn negative nor lose its scale.
int64_t FractionMicros(const std::wstring& text, size_t start) {
    int64_t f = 0;
    int digits = 0;
    for (size_t i = start; i < text.size() && digits < 6 && text[i] >= L'0' && text[i] <= L'9'; ++i, ++digits)
        f = f * 10 + (text[i] - L'0');
    // Missing places are filled up so that the scale holds: "5" gives 500000. Digits after the
    // sixth are dropped, not rounded.
    for (; digits < 6; ++digits) f *= 10;
    return f;
}

uint64_t AbsU(int64_t v) {
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

bool AllDigits(const std::wstring& t) {
    if (t.empty()) return false;
    for (wchar_t c : t)
        if (c < L'0' || c > L'9') return false;
    return true;
}

}  // namespace

// The fields are not range-checked but simply added up: hour 24 is midnight of the next day, and
// 31 February 2023 comes out as 3 March.
stFileTime kx::FileTimeOfFields(const stSystemTime& st) {
    // Sixteen-bit fields keep both parts far inside int64; only their sum can pass the last tick.
    const int64_t days = DaysFrom1601(st.year, st.month, st.day);
    const int64_t inDay =
        (static_cast<int64_t>(st.hour) * 3600 + st.minute * 60 + st.second) * kTicksPerSecond +
        static_cast<int64_t>(st.milliseconds) * 10000;
    constexpr int64_t kLastTick = std::numeric_limits<int64_t>::max();
    // The room left is divided instead of multiplying the days, so the test itself cannot
    // overflow. Years too far ahead end at the largest int64 tick.
    if (days > (kLastTick - inDay) / kTicksPerDay) return stFileTime{static_cast<uint64_t>(kLastTick)};
    const int64_t ticks = days * kTicksPerDay + inDay;
    // Dates before 1601 give a negative count, which would turn into a huge unsigned value; they
    // are held at tick 0.
    return stFileTime{ticks < 0 ? 0 : static_cast<uint64_t>(ticks)};
}

stSystemTime kx::FieldsOfFileTime(const stFileTime& ft) {
    stSystemTime st;
    // A failed conversion is not reported: the formatters below then print the default fields and
    // still return 1.
    if (!FileTimeToSystemTimeKx(ft, st)) st = stSystemTime{};
    return st;
}

stFileTime GetLocalFileTime() {
    return LocalFileTimeNow();
}
// Tick 0 is midnight of the day that SplitTimeText assigns to a bare time of day.
stFileTime GetBaseFileTime() {
    return stFileTime{0};
}
bool EqualSystemTime(const stSystemTime& a, const stSystemTime& b) {
    return a == b;
}

// Gives texts such as "2024-03-05 07:08:09", without the fraction of the second, in a form
// ParseDateTimeText can read back.
int32_t FormatFileTime(const stFileTime& ft, std::wstring& text) {
    const stSystemTime s = FieldsOfFileTime(ft);
    text = Dec(s.year, 4, L' ') + L"-" + D2(s.month) + L"-" + D2(s.day) + L" " + D2(s.hour) + L":" +
           D2(s.minute) + L":" + D2(s.second);
    return 1;
}

int32_t FormatFileTimeHms(const stFileTime& ft, std::wstring& text) {
    const stSystemTime s = FieldsOfFileTime(ft);
    text = D2(s.hour) + L":" + D2(s.minute) + L":" + D2(s.second);
    return 1;
}

int32_t FormatFileTimeBySetting(const stFileTime& ft, std::wstring& text) {
    text = FormatDateTimeBySetting(FieldsOfFileTime(ft));
    return 1;
}

// From 2 to 6 each kind drops one more leading field, down to the seconds alone; other kinds give
// the full text. ParseDateTimeParts recognises these forms by their length.
int32_t FormatFileTimeByKind(const stFileTime& ft, std::wstring& text, int32_t kind) {
    const stSystemTime s = FieldsOfFileTime(ft);
    switch (kind) {
        case 2:
            text = D2(s.month) + L"-" + D2(s.day) + L" " + D2(s.hour) + L":" + D2(s.minute) + L":" +
                   D2(s.second);
            break;
        case 3:
            text = D2(s.day) + L" " + D2(s.hour) + L":" + D2(s.minute) + L":" + D2(s.second);
            break;
        case 4:
            text = D2(s.hour) + L":" + D2(s.minute) + L":" + D2(s.second);
            break;
        case 5:
            text = D2(s.minute) + L":" + D2(s.second);
            break;
        case 6:
            text = D2(s.second);
            break;
        default:
            return FormatFileTime(ft, text);
    }
    return 1;
}

int32_t NextTimeOfDayText(std::wstring& text, const std::wstring& timeOfDay) {
    return NextTimeOfDayText(text, timeOfDay, GetLocalFileTime());
}

// Puts the date of now in front of the time of day and moves on to the next day if that moment has
// passed. At 14:00 on 2024-03-05, "08:30:00" gives "2024-03-06 08:30:00". On failure the text has
// already been overwritten.
int32_t NextTimeOfDayText(std::wstring& text, const std::wstring& timeOfDay, const stFileTime& now) {
    FormatFileTime(now, text);
    const size_t blank = text.find(L' ');
    if (blank != std::wstring::npos) text.resize(blank + 1);
    text += timeOfDay;
    stFileTime t = now;
    if (!ParseDateTimeText(text, t)) return 0;
    // The parsed time has no fraction, so the second that is just running also counts as passed.
    // Only a moved time is formatted anew; otherwise the time of day stays as it was written.
    if (t.value < now.value) {
        t.value += kTicksPerDay;
        FormatFileTime(t, text);
    }
    return 1;
}

int32_t kx::CurrentDateFormatCode() {
    return kx::GetDateFormatCode();
}

// The Mdy functions keep month, day, year whatever the setting; their Name counterparts follow the
// setting, so their result for the same time can change with it.
std::wstring FormatDateStampMdy(const std::wstring& prefix, const stSystemTime& s) {
    return prefix + DateStampText(DateOrder::Mdy, s.year, s.month, s.day, s.hour, s.minute, s.second);
}

std::wstring FormatDateStampName(const std::wstring& prefix, const stSystemTime& s) {
    return prefix +
           DateStampText(
               DateOrderOf(CurrentDateFormatCode()), s.year, s.month, s.day, s.hour, s.minute, s.second);
}

std::wstring FormatDateMdy(const stSystemTime& s, const std::wstring& suffix) {
    return DateText(DateOrder::Mdy, s.year, s.month, s.day) + suffix;
}

std::wstring FormatDateName(const stSystemTime& s, const std::wstring& suffix) {
    return DateText(DateOrderOf(CurrentDateFormatCode()), s.year, s.month, s.day) + suffix;
}

std::wstring FormatShortDateMdy(const std::wstring& suffix, const stSystemTime& s) {
    return ShortDateText(DateOrder::Mdy, s.year, s.month, s.day) + suffix;
}

std::wstring FormatShortDateName(const std::wstring& suffix, const stSystemTime& s) {
    return ShortDateText(DateOrderOf(CurrentDateFormatCode()), s.year, s.month, s.day) + suffix;
}

stFileTime ParseDateTimeByFormat(std::wstring& text) {
    return ParseDateTimeByFormat(text, CurrentDateFormatCode());
}

// Reads fields at fixed columns and cannot fail: a field out of range is replaced by itself and
// the others are kept. The caller's text is altered, with commas turned into points and blanks
// removed.
stFileTime ParseDateTimeByFormat(std::wstring& text, int32_t code) {
    ReplaceChar(text, L',', L'.');
    int32_t y = 0, m = 0, d = 0;
    switch (DateOrderOf(code)) {
        case DateOrder::Ymd:
            y = FieldAt(text, 0, 4), m = FieldAt(text, 5, 2), d = FieldAt(text, 8, 2);
            break;
        case DateOrder::Dmy:
            d = FieldAt(text, 0, 2), m = FieldAt(text, 3, 2), y = FieldAt(text, 6, 4);
            break;
        default:
            m = FieldAt(text, 0, 2), d = FieldAt(text, 3, 2), y = FieldAt(text, 6, 4);
            break;
    }
    // These columns count the blank between date and time, so the fields have to be read before
    // RemoveBlanks shifts the text.
    int32_t h = FieldAt(text, 11, 2), mi = FieldAt(text, 14, 2), s = FieldAt(text, 17, 2);
    // Month 13 becomes 1 and year 1999 becomes 2000. Hour 24 is let through and ends as midnight
    // of the next day.
    if (y < 2000 || y > 2100) y = 2000;
    if (m < 1 || m > 12) m = 1;
    if (d < 1 || d > 31) d = 1;
    if (h < 0 || h > 24) h = 0;
    if (mi < 0 || mi > 59) mi = 0;
    if (s < 0 || s > 59) s = 0;
    RemoveBlanks(text);
    int64_t f = 0;
    // With its one blank gone, "2024-03-05 07:08:09.250" has its decimal point at index 18.
    // Starting there skips points that separate the parts of the date.
    const size_t dot = text.find(L'.', 18);
    if (dot != std::wstring::npos) f = FractionMicros(text, dot + 1);
    stSystemTime st;
    st.year = static_cast<uint16_t>(y);
    st.month = static_cast<uint16_t>(m);
    st.day = static_cast<uint16_t>(d);
    st.hour = static_cast<uint16_t>(h);
    st.minute = static_cast<uint16_t>(mi);
    st.second = static_cast<uint16_t>(s);
    stFileTime ft = FileTimeOfFields(st);
    // The fraction is added to the ticks because the fields hold nothing finer than milliseconds:
    // ".250" is 250000 microseconds or 2500000 ticks.
    ft.value += static_cast<uint64_t>(f) * 10;
    return ft;
}

int32_t ParseDateTimeToRecord(const std::wstring& text, int64_t& value) {
    // The parser changes its argument, so it works on a copy here. The result is 1 in every case,
    // as bad fields are replaced and not reported.
    std::wstring t = text;
    value = static_cast<int64_t>(ParseDateTimeByFormat(t).value);
    return 1;
}

// The strict counterpart of ParseDateTimeByFormat: year first whatever the setting, and a field
// out of range gives false with ft left untouched.
bool ParseDateTimeField(const std::wstring& text, stFileTime& ft) {
    if (text.size() < 18) return false;
    std::wstring t = text;
    RemoveBlanks(t);
    ReplaceChar(t, L',', L'.');
    const int32_t y = FieldAt(t, 0, 4), m = FieldAt(t, 5, 2), d = FieldAt(t, 8, 2);
    // The blank is already removed, so the time columns stand one lower than in
    // ParseDateTimeByFormat: 10, 13 and 16.
    const int32_t h = FieldAt(t, 10, 2), mi = FieldAt(t, 13, 2), s = FieldAt(t, 16, 2);
    if (y < 2000 || y > 2100 || m < 1 || m > 12 || d < 1 || d > 31 || h < 0 || h > 24 || mi < 0 || mi > 59 ||
        s < 0 || s > 59)
        return false;
    int64_t f = 0;
    const size_t dot = t.find(L'.');
    if (dot != std::wstring::npos) f = FractionMicros(t, dot + 1);
    stSystemTime st;
    st.year = static_cast<uint16_t>(y);
    st.month = static_cast<uint16_t>(m);
    st.day = static_cast<uint16_t>(d);
    st.hour = static_cast<uint16_t>(h);
    st.minute = static_cast<uint16_t>(mi);
    st.second = static_cast<uint16_t>(s);
    ft = FileTimeOfFields(st);
    ft.value += static_cast<uint64_t>(f) * 10;
    return true;
}

// Cuts at the separators instead of at columns, so "2024-3-5 7:8:9" is read as well. One hyphen in
// the text selects the hyphen as date separator, otherwise the slash is expected.
int32_t SplitDateTimeText(const std::wstring& text, stSystemTime& st) {
    const wchar_t dateSep = text.find(L'-') != std::wstring::npos ? L'-' : L'/';
    const wchar_t seps[5] = {dateSep, dateSep, L' ', L':', L':'};
    uint16_t* fields[6] = {&st.year, &st.month, &st.day, &st.hour, &st.minute, &st.second};
    size_t pos = 0;
    for (int i = 0; i < 5; ++i) {
        const size_t p = text.find(seps[i], pos);
        // The fields before the missing separator have been stored by now, so st is partly changed
        // when 0 is returned.
        if (p == std::wstring::npos) return 0;
        *fields[i] = static_cast<uint16_t>(ReadInt(text.substr(pos, p - pos)));
        pos = p + 1;
    }
    *fields[5] = static_cast<uint16_t>(ReadInt(text.substr(pos)));
    return 1;
}

int32_t ParseDateTimeText(const std::wstring& text, stFileTime& ft) {
    stSystemTime st;
    if (!SplitDateTimeText(text, st)) return 0;
    st.dayOfWeek = 0;
    // SplitDateTimeText leaves the milliseconds alone, but FileTimeOfFields adds them to the
    // ticks, so they must be cleared first.
    st.milliseconds = 0;
    ft = FileTimeOfFields(st);
    return 1;
}

int32_t ParseDateTimeParts(const std::wstring& text, stSystemTime& st) {
    return ParseDateTimeParts(text, st, FieldsOfFileTime(GetLocalFileTime()));
}

// Reads the full text or one shortened from the left and takes the missing leading fields from
// now. "07:08:09" has 8 characters, too few for year, month and day, so these come from now and
// the hour is 7.
int32_t ParseDateTimeParts(const std::wstring& text, stSystemTime& st, const stSystemTime& now) {
    std::wstring rest = text;
    auto take = [&rest](size_t minLength, wchar_t sep, uint16_t current) -> uint16_t {
        if (rest.size() < minLength) return current;
        const size_t p = rest.find(sep);
        if (p == std::wstring::npos) return 0;  // the field reads 0, the text stays
        const int32_t v = ReadInt(rest.substr(0, p));
        rest.erase(0, p + 1);
        return static_cast<uint16_t>(v);
    };
    // The lengths are those of the text from this field to its end: 19 for the full form, 14 from
    // the month, 11 from the day, 8 from the hour. Since take removes what it has read, the calls
    // must stay in this order.
    st.year = take(19, L'-', now.year);
    st.month = take(14, L'-', now.month);
    st.day = take(11, L' ', now.day);
    st.hour = take(8, L':', now.hour);
    st.dayOfWeek = 0;
    st.milliseconds = 0;
    // Fewer than five characters cannot hold "mm:ss", so the rest is the seconds alone and the
    // minute comes from now.
    if (rest.size() < 5) {
        st.minute = now.minute;
        st.second = static_cast<uint16_t>(ReadInt(rest));
        return 1;
    }
    const size_t p = rest.find(L':');
    if (p == std::wstring::npos) return 0;
    st.minute = static_cast<uint16_t>(ReadInt(rest.substr(0, p)));
    st.second = static_cast<uint16_t>(ReadInt(rest.substr(p + 1)));
    return 1;
}

int32_t SplitTimeText(const std::wstring& text, stSystemTime& st) {
    // With the date fixed at the first day of the tick count, ParseTimeText yields plain ticks
    // since midnight: "01:00:00" gives 36000000000. The date is set even when the text is then
    // refused.
    st.year = 1601;
    st.month = 1;
    st.day = 1;
    st.dayOfWeek = 0;
    st.milliseconds = 0;
    const size_t a = text.find(L':');
    if (a == std::wstring::npos) return 0;
    const size_t b = text.find(L':', a + 1);
    if (b == std::wstring::npos) return 0;
    st.hour = static_cast<uint16_t>(ReadInt(text.substr(0, a)));
    st.minute = static_cast<uint16_t>(ReadInt(text.substr(a + 1, b - a - 1)));
    st.second = static_cast<uint16_t>(ReadInt(text.substr(b + 1)));
    return 1;
}

int32_t ParseTimeText(const std::wstring& text, stFileTime& ft) {
    stSystemTime st;
    if (!SplitTimeText(text, st)) return 0;
    ft = FileTimeOfFields(st);
    return 1;
}

// Takes the stamp apart by decimal places: 202403050708 is 2024-03-05 07:08. The columns suit a
// twelve-digit stamp; places a shorter one lacks read as 0.
void MakeSystemTime(stSystemTime& st, int64_t stamp) {
    std::wstring t = std::to_wstring(stamp);
    TrimTrailingSpace(t);
    st = stSystemTime{};
    st.year = static_cast<uint16_t>(FieldAt(t, 0, 4));
    st.month = static_cast<uint16_t>(FieldAt(t, 4, 2));
    st.day = static_cast<uint16_t>(FieldAt(t, 6, 2));
    st.hour = static_cast<uint16_t>(FieldAt(t, 8, 2));
    st.minute = static_cast<uint16_t>(FieldAt(t, 10, 2));
}

void MakeFileTime(stFileTime& ft, int64_t stamp) {
    stSystemTime st;
    MakeSystemTime(st, stamp);
    ft = FileTimeOfFields(st);
}

void FileTimeToDecimalStamp(const stFileTime& ft, int64_t& stamp) {
    const stSystemTime s = FieldsOfFileTime(ft);
    // The inverse of MakeSystemTime. Each factor of 100 makes room for two digits, and the seconds
    // are dropped; twelve digits need the int64.
    stamp = (((static_cast<int64_t>(s.year) * 100 + s.month) * 100 + s.day) * 100 + s.hour) * 100 + s.minute;
}

void FormatDayTime(std::wstring& text, int64_t seconds) {
    const uint64_t a = AbsU(seconds);
    // 86399 is the last second of a day. Longer times show as "00:00:00" instead of wrapping
    // around, and the sign is ignored.
    if (a > 86399) {
        text = L"00:00:00";
        return;
    }
    text = D2(static_cast<int64_t>(a / 3600)) + L":" + D2(static_cast<int64_t>(a / 60 % 60)) + L":" +
           D2(static_cast<int64_t>(a % 60));
}

void FormatSecondsHms(std::wstring& text, int64_t seconds) {
    const uint64_t a = AbsU(seconds);
    // The hours have no upper limit and simply grow: 360000 seconds give "100:00:00". The sign is
    // dropped here too.
    text = Dec(static_cast<int64_t>(a / 3600), 2) + L":" + D2(static_cast<int64_t>(a / 60 % 60)) + L":" +
           D2(static_cast<int64_t>(a % 60));
}

void FormatElapsedHms(std::wstring& text, int64_t seconds) {
    const uint64_t a = AbsU(seconds);
    // The first character is reserved for the sign, a blank if not negative: -3661 gives
    // "-0001:01:01". FormatElapsedMicros cuts off just this one character.
    text = std::wstring(1, seconds < 0 ? L'-' : L' ') + Dec(static_cast<int64_t>(a / 3600), 4) + L":" +
           D2(static_cast<int64_t>(a / 60 % 60)) + L":" + D2(static_cast<int64_t>(a % 60));
}

std::wstring FormatElapsedMicros(int64_t us) {
    // The sign is taken from the microseconds, because -500000 has 0 whole seconds and would lose
    // it in FormatElapsedHms.
    const wchar_t sign = us < 0 ? L'-' : L' ';
    const uint64_t a = AbsU(us);
    const int64_t s = static_cast<int64_t>(a / 1000000);
    const int64_t r = static_cast<int64_t>(a % 1000000);
    std::wstring hms;
    FormatElapsedHms(hms, s);
    hms.erase(0, 1);
    const wchar_t mark = DecimalMarkChar();
    // Ten characters are four hour digits plus ":mm:ss". Up to there microseconds are shown as
    // well, as in " 0000:00:01.500 000" for 1500000 with a point as mark; longer times give them
    // up. Both forms are 19 characters wide as long as the hours have at most eight digits.
    if (hms.size() <= 10)
        return std::wstring(1, sign) + hms + mark + Dec(r / 1000, 3) + L" " + Dec(r % 1000, 3);
    std::wstring padded = hms;
    while (padded.size() < 14) padded.insert(padded.begin(), L' ');
    return std::wstring(1, sign) + padded + mark + Dec(r / 1000, 3);
}

std::wstring FormatElapsedDays(const std::wstring& dayWord, const stFileTime& duration) {
    // The unsigned tick value is read as signed here, so a negative duration keeps its sign.
    const int64_t ticks = static_cast<int64_t>(duration.value);
    const wchar_t sign = ticks < 0 ? L'-' : L' ';
    const uint64_t a = AbsU(ticks);
    // To the millisecond, as the split into fields keeps it.
    const uint64_t ms = a / 10000;
    const uint64_t days = ms / 86400000;
    // The remainder of the day is still in milliseconds; the division then drops the part below a
    // second. 90061 seconds leave 1 day and 3661 seconds, shown as 01:01:01.
    const uint64_t rest = ms % 86400000 / 1000;
    std::wstring t = std::wstring(1, sign) + Dec(static_cast<int64_t>(days), 5) + dayWord + L" " +
                     D2(static_cast<int64_t>(rest / 3600)) + L":" + D2(static_cast<int64_t>(rest / 60 % 60)) +
                     L":" + D2(static_cast<int64_t>(rest % 60));
    while (t.size() < 19) t.insert(t.begin(), L' ');
    return t;
}

// Takes an "h:mm:ss" text apart and splits the hours into days: "49:05:06" gives 2 days, 1 hour,
// 05 minutes, 06 seconds. Minutes and seconds are copied as text and keep their leading zeros;
// without two colons the result is empty.
std::wstring FormatElapsedByUnit(const std::wstring& hms, const std::wstring& dayWord,
                                 const std::wstring& hourWord, const std::wstring& minuteWord,
                                 const std::wstring& secondWord) {
    const size_t a = hms.find(L':');
    if (a == std::wstring::npos) return L"";
    const size_t b = hms.find(L':', a + 1);
    if (b == std::wstring::npos) return L"";
    const int64_t h = ReadInt64(hms.substr(0, a));
    const int64_t d = h / 24;
    std::wstring t;
    if (d > 0) t += std::to_wstring(d) + dayWord + L" ";
    t += std::to_wstring(h - d * 24) + hourWord + L" ";
    t += hms.substr(a + 1, b - a - 1) + minuteWord + L" ";
    t += hms.substr(b + 1) + secondWord;
    return t;
}

std::wstring FormatElapsedLocalized(const std::wstring& hms, const std::wstring& dayWord,
                                    const std::wstring& hourWord, const std::wstring& minuteWord,
                                    const std::wstring& secondWord) {
    // This text has no colons, so FormatElapsedByUnit would give an empty string; it gets a
    // language text of its own instead.
    if (hms == L"8784OV") return GetText(2038);
    return FormatElapsedByUnit(hms, dayWord, hourWord, minuteWord, secondWord);
}

std::wstring ElapsedUnitText(const std::wstring& hms) {
    return FormatElapsedByUnit(hms, GetText(428), GetText(429), GetText(430), GetText(431));
}

std::wstring FormatRateText(double value, const std::wstring& format) {
    // The magnitude of the value is a period in millionths, so 2000 gives a rate of 500. A period
    // of 0 gives 0 instead of a division by zero.
    const double rate = value == 0.0 ? 0.0 : 1000000.0 / (value < 0 ? -value : value);
    // One "%[flags][width][.precision][l]f" conversion, printed without the C locale.
    std::wstring out;
    bool done = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%') {
            out.push_back(format[i]);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == L'%') {
            out.push_back(L'%');
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool left = false, plus = false, zero = false;
        for (; j < format.size() &&
               (format[j] == L'-' || format[j] == L'+' || format[j] == L'0' || format[j] == L' ');
             ++j) {
            left |= format[j] == L'-';
            plus |= format[j] == L'+';
            zero |= format[j] == L'0';
        }
        // As in printf, the precision is 6 if none is given and 0 after a bare point.
        int width = 0, precision = 6;
        for (; j < format.size() && format[j] >= L'0' && format[j] <= L'9'; ++j)
            width = width * 10 + (format[j] - L'0');
        if (j < format.size() && format[j] == L'.') {
            precision = 0;
            for (++j; j < format.size() && format[j] >= L'0' && format[j] <= L'9'; ++j)
                precision = precision * 10 + (format[j] - L'0');
        }
        while (j < format.size() && (format[j] == L'l' || format[j] == L'L')) ++j;
        // Only one number is printed: a second conversion, or a format that ends inside one, stops
        // the output at that place.
        if (j >= format.size() || done) break;
        std::wstring num = FormatFixed(rate, precision > 17 ? 17 : precision, plus);
        while (static_cast<int>(num.size()) < width) {
            if (left)
                num.push_back(L' ');
            else
                num.insert(num.begin(), zero ? L'0' : L' ');
        }
        out += num;
        done = true;
        // Steps over the conversion letter, so with 2000 the format "%.1f Hz" continues at the
        // blank and gives "500.0 Hz" before the decimal mark is applied.
        i = j;
    }
    ApplyDecimalComma(out);
    return out;
}

// Uses steps of 1000, not 1024, and cuts the fraction to two digits without rounding: 1999999
// gives "1.99MB". Below 1000 the plain number of bytes is shown.
std::wstring FormatUnitSize(uint64_t bytes) {
    auto part = [](uint64_t whole, uint64_t frac, const wchar_t* unit) {
        return std::to_wstring(whole) + L"." + D2(static_cast<int64_t>(frac)) + unit;
    };
    std::wstring t;
    if (bytes / 1000000000 > 0)
        t = part(bytes / 1000000000, bytes % 1000000000 / 10000000, L"GB");
    else if (bytes / 1000000 > 0)
        t = part(bytes / 1000000, bytes % 1000000 / 10000, L"MB");
    else if (bytes / 1000 > 0)
        t = part(bytes / 1000, bytes % 1000 / 10, L"kB");
    else
        t = std::to_wstring(bytes) + L"B";
    ApplyDecimalComma(t);
    return t;
}

int32_t ParseHmsText(std::wstring& text, int64_t& seconds) {
    const size_t a = text.find(L':');
    if (a == std::wstring::npos) return 0;
    const size_t b = text.find(L':', a + 1);
    if (b == std::wstring::npos) return 0;
    std::wstring h = text.substr(0, a), m = text.substr(a + 1, b - a - 1), s = text.substr(b + 1);
    TrimTrailingSpace(h);
    TrimTrailingSpace(m);
    TrimTrailingSpace(s);
    // Fields with other characters make the result 0, but the limited seconds and the shortened
    // text are stored all the same.
    bool ok = AllDigits(h) && AllDigits(m) && AllDigits(s);
    int64_t hv = ReadInt64(h), mv = ReadInt64(m), sv = ReadInt64(s);
    // Values too large are limited, not refused: "10000:75:80" counts as 9999:59:59, which is
    // 35999999 seconds, and still returns 1.
    hv = hv < 0 ? 0 : (hv > 9999 ? 9999 : hv);
    mv = mv < 0 ? 0 : (mv > 59 ? 59 : mv);
    if (sv >= 60) sv = 59;
    if (sv < 0) sv = 0;
    seconds = hv * 3600 + mv * 60 + sv;
    // Leaves the caller with what followed the second colon; after a missing colon the text is
    // unchanged.
    text = text.substr(b + 1);
    return ok ? 1 : 0;
}

int32_t ParseMinutesSeconds(const std::wstring& text, int64_t& seconds) {
    for (wchar_t c : text)
        if (c != L':' && (c < L'0' || c > L'9')) return 0;
    const size_t a = text.find(L':');
    if (a == std::wstring::npos) return 0;
    std::wstring m = text.substr(0, a), s = text.substr(a + 1);
    // The loop above lets colons through, so a second colon would be part of s and is refused
    // here.
    if (m.empty() || s.empty() || !AllDigits(m) || !AllDigits(s)) return 0;
    // Leading zeros do not count toward the length ("0:0000000001" is one second); the length
    // limit only keeps the number inside the reader's range.
    auto significant = [](std::wstring& digits) {
        const size_t first = digits.find_first_not_of(L'0');
        // A field of zeros only keeps one digit, so it is still read as a number.
        digits = first == std::wstring::npos ? L"0" : digits.substr(first);
    };
    significant(m);
    significant(s);
    if (m.size() > 9 || s.size() > 9) return 0;
    const int64_t mv = ReadInt64(m), sv = ReadInt64(s);
    // Out of range is refused here, not limited as in ParseHmsText, and seconds keeps its old
    // value; "5:7" gives 307.
    if (mv > 59 || sv > 59) return 0;
    seconds = mv * 60 + sv;
    return 1;
}

// Accepts "h:m:s", "m:s" or seconds alone, each with an optional fraction. Seconds may exceed 59,
// so "1:90" is 150 seconds, and us is written only on success.
bool ParseElapsedText(const std::wstring& text, int64_t& us) {
    if (text.empty()) return false;
    std::wstring t = text;
    RemoveBlanks(t);
    ReplaceChar(t, L',', L'.');
    bool negative = false;
    if (!t.empty() && t[0] == L'-') {
        // The sign is remembered and applied to the finished sum, so that it also covers the
        // fraction: "-0.5" gives -500000, though its whole seconds are 0.
        negative = true;
        t.erase(0, 1);
    }
    int64_t h = 0, m = 0;
    std::wstring sec;
    const size_t a = t.find(L':');
    // The second search depends on the first, since npos + 1 is 0 and would start again at the
    // beginning of the text.
    const size_t b = a == std::wstring::npos ? std::wstring::npos : t.find(L':', a + 1);
    if (b != std::wstring::npos) {
        h = ReadInt64(t.substr(0, a));
        m = ReadInt64(t.substr(a + 1, b - a - 1));
        sec = t.substr(b + 1);
    } else if (a != std::wstring::npos) {
        m = ReadInt64(t.substr(0, a));
        sec = t.substr(a + 1);
    } else {
        sec = t;
    }
    // The sign belongs in front of the whole text: a field of its own below zero is no time.
    if (h < 0 || m < 0 || m > 59) return false;
    int64_t s = 0, f = 0;
    const size_t dot = sec.find(L'.');
    if (dot != std::wstring::npos) {
        s = ReadInt64(sec.substr(0, dot));
        f = FractionMicros(sec, dot + 1);
    } else {
        s = ReadInt64(sec);
    }
    // Hours beyond any recording are cut so that the sum stays in range.
    if (h > 2000000000) h = 2000000000;
    if (s > 2000000000000LL) s = 2000000000000LL;
    if (s < -2000000000000LL) s = -2000000000000LL;
    // 2000000000 hours are 7.2e12 seconds; with the 2e12 allowed for the seconds this makes about
    // 9.2e18 microseconds, just below the int64 limit of 9.22e18. Neither limit can be raised
    // noticeably without lowering the other.
    int64_t v = (s + m * 60 + h * 3600) * 1000000 + f;
    us = negative ? -v : v;
    return true;
}

// Checks only the characters and the shape: at least the seven of "0:00:00" and two colons. Ranges
// are not looked at, so "9:99:99" passes, while a sign or a decimal mark is refused.
bool ValidateTimeText(const std::wstring& text) {
    for (wchar_t c : text)
        if (c != L' ' && c != L':' && (c < L'0' || c > L'9')) return false;
    if (text.size() < 7) return false;
    const size_t a = text.find(L':');
    return a != std::wstring::npos && text.find(L':', a + 1) != std::wstring::npos;
}
