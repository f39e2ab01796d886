// The program's own number-format setting: the decimal mark of every number
// text the program writes or reads. Never the C locale's.
//
// The variable itself belongs to the data hub (kx_core_hub defines it next to
// the other program-wide copies of the settings record and its number-format
// switch writes it); these helpers only read it. Code that needs a fixed mark
// fixes it for its own thread (ThreadDecimalMark), never for the program.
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

// The decimal mark of this thread's number texts: the thread's own fixed mark
// while a ThreadDecimalMark is alive on it, else the program's setting.
int32_t GetDecimalMark() noexcept;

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

// Fixes the decimal mark of the calling thread for the lifetime of the object,
// for code that must write or read one text in a fixed format (and tests);
// other threads keep the program's setting. Scopes nest.
class ThreadDecimalMark {
public:
    explicit ThreadDecimalMark(int32_t kind) noexcept;
    ~ThreadDecimalMark();
    ThreadDecimalMark(const ThreadDecimalMark&) = delete;
    ThreadDecimalMark& operator=(const ThreadDecimalMark&) = delete;

private:
    int32_t m_previous;
};

}  // namespace kx
