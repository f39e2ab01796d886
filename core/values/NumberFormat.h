// The program's own number-format setting: the decimal mark of every number
// text the program writes or reads. Never the C locale's.
//
// The variable itself belongs to the data hub (kx_core_hub defines it next to
// the other program-wide copies of the settings record and its number-format
// switch writes it); these helpers only read and write it.
#pragma once

#include <atomic>
#include <cstdint>

// Process-wide copy of the decimal-mark kind (2 = comma), read by every
// formatter and parser at each call, from any thread.
extern std::atomic<int> g_nDecimalMark;

namespace kx {

// Decimal-mark kinds as stored in the "CSVConfig" setting.
enum : int32_t {
    kDecimalMarkPeriod = 1,  // "."
    kDecimalMarkComma = 2,   // ","
};

inline int32_t GetDecimalMark() noexcept {
    return ::g_nDecimalMark.load(std::memory_order_relaxed);
}

inline void SetDecimalMark(int32_t kind) noexcept {
    ::g_nDecimalMark.store(kind, std::memory_order_relaxed);
}

inline bool DecimalMarkIsComma() noexcept {
    return GetDecimalMark() == kDecimalMarkComma;
}

// The character a time or value text shows as its decimal mark: index
// g_nDecimalMark of "N.,;\tM" (1 is ".", 2 is ","); "." for kinds outside it.
inline wchar_t DecimalMarkChar() noexcept {
    static constexpr wchar_t kMarks[] = {L'N', L'.', L',', L';', L'\t', L'M'};
    const int32_t k = GetDecimalMark();
    return (k >= 0 && k < 6) ? kMarks[k] : L'.';
}

// Sets the decimal mark for the lifetime of the object (tests, and callers that
// must write one file in a fixed format).
class ScopedDecimalMark {
public:
    explicit ScopedDecimalMark(int32_t kind) noexcept : m_old(GetDecimalMark()) { SetDecimalMark(kind); }
    ~ScopedDecimalMark() { SetDecimalMark(m_old); }
    ScopedDecimalMark(const ScopedDecimalMark&) = delete;
    ScopedDecimalMark& operator=(const ScopedDecimalMark&) = delete;

private:
    int32_t m_old;
};

}  // namespace kx
