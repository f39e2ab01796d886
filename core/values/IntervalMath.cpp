/*
 * Converts between sample counts and times for one sampling-interval row, and writes a count as a
 * readable duration. The other functions take the row's time from IntervalTime, so a row without
 * time reaches them as 0, and those that divide test for that first. Nothing here keeps state.
 */
#include "core/values/IntervalMath.h"

#include <cmath>

#include "core/values/NumberText.h"
#include "vocabulary/VocabularyTables.h"

using namespace kx;

namespace {
// Microseconds per unit code, so a row with value 5 and unit 2 lasts 5 * 1000 = 5000.
constexpr int64_t kUnitFactor[] = {0, 1, 1000, 1000000, 1000000000};
}

int64_t kx::IntervalTime(int32_t r) noexcept {
    const VocabularyRow* row = SamplingIntervalTable.At(r);
    if (!row || row->unit < 0 || row->unit > 4) return 0;
    return static_cast<int64_t>(row->value) * kUnitFactor[row->unit];
}

int64_t IntervalMulSpan(int32_t r, int64_t a, int64_t b) noexcept {
    return IntervalTime(r) * (a - b);
}

// Integer division drops a partial interval toward zero: 2999 at 1000 per sample gives 2, and
// -2999 gives -2.
int64_t IntervalDivide(int32_t r, int64_t t) noexcept {
    const int64_t T = IntervalTime(r);
    return T == 0 ? 0 : t / T;
}

double IntervalSamplePosition(int32_t r, int64_t t, int64_t start) noexcept {
    const int64_t T = IntervalTime(r);
    if (T == 0) return static_cast<double>(start);
    return static_cast<double>(start) + static_cast<double>(t) / static_cast<double>(T);
}

double IntervalCeilCount(int32_t r, int64_t t, int64_t start) noexcept {
    const int64_t T = IntervalTime(r);
    if (T == 0) return std::ceil(static_cast<double>(start));
    return std::ceil(static_cast<double>(t) / static_cast<double>(T) + static_cast<double>(start));
}

// The factor 10 turns microseconds into 100 ns ticks, the scale base must have: 3 samples of 1000
// add 30000.
int64_t IntervalSpan(int32_t r, int64_t a, int64_t b, int64_t base) noexcept {
    return base + (a - b) * IntervalTime(r) * 10;
}

// Days, hours and minutes appear only when not zero, but seconds always do: 90061500000
// microseconds give 1, 1, 1 and "1.5", and a count of 0 gives "0.0".
std::wstring FormatTimeByInterval(int64_t count, const std::wstring& dayWord, const std::wstring& hourWord,
                                  const std::wstring& minuteWord, const std::wstring& secondWord, int32_t r) {
    uint64_t t = static_cast<uint64_t>(IntervalTime(r) * count);
    const uint64_t days = t / 86400000000ULL;
    t %= 86400000000ULL;
    const uint64_t hours = t / 3600000000ULL;
    t %= 3600000000ULL;
    const uint64_t minutes = t / 60000000ULL;
    t %= 60000000ULL;
    const uint64_t seconds = t / 1000000ULL;
    const uint64_t us = t % 1000000ULL;
    std::wstring text;
    if (days != 0) text += std::to_wstring(days) + dayWord + L" ";
    if (hours != 0) text += std::to_wstring(hours) + hourWord + L" ";
    if (minutes != 0) text += std::to_wstring(minutes) + minuteWord + L" ";
    // Padding to six digits must precede the trimming: 50000 becomes "050000", then "05", where
    // the bare digits would read as half a second.
    std::wstring frac = std::to_wstring(us);
    while (frac.size() < 6) frac.insert(frac.begin(), L'0');
    while (!frac.empty() && frac.back() == L'0') frac.pop_back();
    if (frac.empty()) frac = L"0";
    text += std::to_wstring(seconds) + L"." + frac + secondWord;
    ApplyDecimalComma(text);
    return text;
}
