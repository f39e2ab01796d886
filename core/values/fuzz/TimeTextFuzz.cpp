// Time, date and elapsed-time texts: every reader over any text, and texts the program writes
// read back to the time they were written from.
#include <cstdint>

#include "core/values/TimeText.h"
#include "tests/fuzz/FuzzSupport.h"

using kx::test::FuzzInput;

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
// Last tick FILETIME holds (year 30828).
constexpr uint64_t kLastTick = 0x7FFFFFFFFFFFFFFFULL;

void ReadAnyText(const std::wstring& text, uint64_t clock) {
    const stFileTime now{clock % kLastTick};
    const stSystemTime nowFields = kx::FieldsOfFileTime(now);
    for (int32_t code = 1; code <= 9; code += 2) {
        std::wstring t = text;
        const stFileTime ft = ParseDateTimeByFormat(t, code);
        // Years outside 2000..2100 read as 2000, so the result stays in that window.
        KX_FUZZ_CHECK(kx::FieldsOfFileTime(ft).year >= 2000 && kx::FieldsOfFileTime(ft).year <= 2101);
    }
    stFileTime ft;
    if (ParseDateTimeField(text, ft)) KX_FUZZ_CHECK(kx::FieldsOfFileTime(ft).year <= 2101);
    ParseDateTimeText(text, ft);
    ParseTimeText(text, ft);
    stSystemTime st;
    ParseDateTimeParts(text, st, nowFields);

    std::wstring hms = text;
    int64_t seconds = -1;
    if (ParseHmsText(hms, seconds) || seconds != -1)
        KX_FUZZ_CHECK(seconds >= 0 && seconds <= 9999 * 3600 + 59 * 60 + 59);
    seconds = -1;
    if (ParseMinutesSeconds(text, seconds)) KX_FUZZ_CHECK(seconds >= 0 && seconds <= 59 * 60 + 59);
    int64_t us = 0;
    ParseElapsedText(text, us);
    ValidateTimeText(text);
    FormatElapsedByUnit(text, L"d", L"h", L"m", L"s");
    std::wstring next;
    if (NextTimeOfDayText(next, text, now) && now.value + 864000000000ULL <= kLastTick) {
        stFileTime at;
        KX_FUZZ_CHECK(ParseDateTimeText(next, at) == 1);
    }
}

// A point in time, written as the program writes it, reads back to the same second.
void RoundTripTimes(FuzzInput& in) {
    const stFileTime ft{in.Number<uint64_t>() % kLastTick};
    const stFileTime second{ft.value - ft.value % kTicksPerSecond};
    std::wstring text;
    FormatFileTime(ft, text);
    stFileTime back;
    KX_FUZZ_CHECK(ParseDateTimeText(text, back) == 1);
    KX_FUZZ_CHECK(back == second);

    const stSystemTime fields = kx::FieldsOfFileTime(ft);
    KX_FUZZ_CHECK(kx::FileTimeOfFields(fields).value == ft.value - ft.value % 10000);
    if (fields.year >= 1000 && fields.year <= 9999) {
        int64_t stamp = 0;
        FileTimeToDecimalStamp(ft, stamp);
        stFileTime minute;
        MakeFileTime(minute, stamp);
        KX_FUZZ_CHECK(minute.value == ft.value - ft.value % (60 * kTicksPerSecond));
    }

    // Elapsed times: to the microsecond below 10000 hours, to the millisecond from there.
    const int64_t us = in.Number<int64_t>() % 7200000000000000000LL;
    const uint64_t a = us < 0 ? 0 - static_cast<uint64_t>(us) : static_cast<uint64_t>(us);
    const uint64_t kept = a / 3600000000ULL >= 10000 ? a - a % 1000 : a;
    int64_t elapsed = 1;
    KX_FUZZ_CHECK(ParseElapsedText(FormatElapsedMicros(us), elapsed));
    KX_FUZZ_CHECK(elapsed == (us < 0 ? -static_cast<int64_t>(kept) : static_cast<int64_t>(kept)));

    const int64_t s = static_cast<int64_t>(in.Number<uint32_t>() % (10000ULL * 3600));
    std::wstring hms;
    FormatSecondsHms(hms, s);
    int64_t parsed = -1;
    KX_FUZZ_CHECK(ParseHmsText(hms, parsed) == 1 && parsed == s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput head(data, size);
    const uint64_t clock = head.Number<uint64_t>();
    ReadAnyText(kx::test::WideOf(std::string_view(reinterpret_cast<const char*>(data), size)), clock);
    FuzzInput numbers(data, size);
    RoundTripTimes(numbers);
    return 0;
}
