#include "core/values/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "core/values/NumberFormat.h"
#include "core/values/Numeric.h"

namespace kx {

namespace {
// 0: the thread follows the program's setting.
thread_local int32_t t_decimalMark = 0;

bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}
bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}
}  // namespace

int32_t GetDecimalMark() noexcept {
    return t_decimalMark != 0 ? t_decimalMark : ::g_nDecimalMark.load(std::memory_order_relaxed);
}

ThreadDecimalMark::ThreadDecimalMark(int32_t kind) noexcept : m_previous(t_decimalMark) {
    t_decimalMark = kind;
}

ThreadDecimalMark::~ThreadDecimalMark() {
    t_decimalMark = m_previous;
}

namespace {
constexpr double kPowersOfTen[18] = {
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};

// The rounding error of a * b, exactly (a * b == p + error): Dekker's product of split halves. Needs
// each operation rounded on its own (no fused multiply-add), as SSE2 doubles are.
double ProductError(double a, double b, double p) {
    constexpr double kSplit = 134217729.0;  // 2^27 + 1
    const double ca = kSplit * a, ah = ca - (ca - a), al = a - ah;
    const double cb = kSplit * b, bh = cb - (cb - b), bl = b - bh;
    return ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243444546474849"
    "5051525354555657585960616263646566676869707172737475767778798081828384858687888990919293949596979899";

// The decimal digits of n, written back from end two at a time; the first one's place.
template <class C, class N>
[[gnu::always_inline]] inline C* DigitsBack(C* end, N n) {
    C* p = end;
    while (n >= 100) {
        const unsigned r = static_cast<unsigned>(n % 100) * 2;
        n /= 100;
        p -= 2;
        p[0] = static_cast<C>(kDigitPairs[r]);
        p[1] = static_cast<C>(kDigitPairs[r + 1]);
    }
    if (n >= 10) {
        const unsigned r = static_cast<unsigned>(n) * 2;
        p -= 2;
        p[0] = static_cast<C>(kDigitPairs[r]);
        p[1] = static_cast<C>(kDigitPairs[r + 1]);
    } else {
        *--p = static_cast<C>('0' + n);
    }
    return p;
}

// The digits of n with d decimals (0..17) and mark for the point, written back from end: at least
// one digit before the mark; the first character's place.
template <class C, class N>
[[gnu::always_inline]] inline C* FixedBack(C* end, N n, int d, C mark) {
    C* p = end;
    if (d > 0) {
        int k = d;
        for (; k >= 2; k -= 2) {
            const unsigned r = static_cast<unsigned>(n % 100) * 2;
            n /= 100;
            p -= 2;
            p[0] = static_cast<C>(kDigitPairs[r]);
            p[1] = static_cast<C>(kDigitPairs[r + 1]);
        }
        if (k == 1) {
            *--p = static_cast<C>('0' + static_cast<unsigned>(n % 10));
            n /= 10;
        }
        *--p = mark;
    }
    return DigitsBack(p, n);
}

// The digits of a finite x with d decimals as one integer: the digits to_chars gives (x's exact
// binary value rounded), cheaper by far. |x| * 10^d must lie below 2^53 (the powers are exact, so
// the product has one rounding); where its fraction is near one half (a value with one decimal more
// ending in 5), the product's exact error decides the side. false for a value too large and an exact
// half (to_chars then).
bool FixedDigits(double x, int d, uint64_t& n) {
    const double ax = std::fabs(x);
    const double y = ax * kPowersOfTen[d];
    if (!(y < 9.0e15)) return false;
    // y is not negative, so truncation is the floor; below 2^53 the fraction is exact.
    const uint64_t whole = static_cast<uint64_t>(y);
    const double fraction = y - static_cast<double>(whole);
    bool up = fraction > 0.5;
    if (std::fabs(fraction - 0.5) <= y * 0x1p-51) {
        // fraction - 0.5 is exact; the sum's sign is the exact product's side of the half.
        const double side = (fraction - 0.5) + ProductError(ax, kPowersOfTen[d], y);
        if (side == 0.0) return false;
        up = side > 0.0;
    }
    n = whole + (up ? 1 : 0);
    return true;
}

// The fixed text of x with the digits of n and d decimals, back from end (with its "-" when x has
// its sign bit set); the first character's place. Most texts fit 32 bits, whose divisions are the
// cheaper ones.
template <class C>
C* SignedFixedBack(C* end, double x, uint64_t n, int d, C mark) {
    C* p = n <= UINT32_MAX ? FixedBack(end, static_cast<uint32_t>(n), d, mark) : FixedBack(end, n, d, mark);
    if (std::signbit(x)) *--p = static_cast<C>('-');
    return p;
}

// FixedDigits' text written forward at out; nullptr where FixedDigits has none.
char* FixedByInteger(char* out, double x, int d, char mark) {
    uint64_t n = 0;
    if (!FixedDigits(x, d, n)) return nullptr;
    char text[48];
    char* const end = text + sizeof text;
    const char* first = SignedFixedBack(end, x, n, d, mark);
    while (first != end) *out++ = *first++;
    return out;
}
}  // namespace

void FormatFixedInto(std::wstring& out, double x, int decimals, bool plusSign) {
    out.clear();
    if (decimals < 0) decimals = 0;
    if (decimals > 17) decimals = 17;
    if (std::isnan(x) || std::isinf(x)) {
        out = std::isnan(x) ? L"nan" : (x < 0 ? L"-inf" : L"inf");
        if (plusSign && !(x < 0) && !std::isnan(x)) out.insert(out.begin(), L'+');
        return;
    }
    // The largest double in fixed notation has 309 integer digits.
    char buf[400];
    const char* end = FixedByInteger(buf, x, decimals, '.');
    if (!end) {
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
        if (r.ec != std::errc()) return;
        end = r.ptr;
    }
    wchar_t wide[402];
    size_t n = 0;
    if (plusSign && buf[0] != '-') wide[n++] = L'+';
    for (const char* p = buf; p != end; ++p) wide[n++] = static_cast<wchar_t>(*p);
    out.assign(wide, n);
}

std::wstring FormatFixed(double x, int decimals, bool plusSign) {
    std::wstring out;
    FormatFixedInto(out, x, decimals, plusSign);
    return out;
}

double ReadReal(const std::wstring& text) noexcept {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    // The value is digits x 10^exp10. Leading zeros are not kept, so a long text loses no digit
    // that matters; past kMaxDigits a dropped non-zero digit leaves a 1 behind, which still
    // rounds the same way (767 significant digits decide any double).
    constexpr size_t kMaxDigits = 800;
    char buf[kMaxDigits + 32];
    size_t kept = 0;
    bool droppedNonZero = false;
    bool anyDigit = false;
    int64_t exp10 = 0;
    while (i < n && IsDigit(text[i])) {
        anyDigit = true;
        if (kept < kMaxDigits) {
            if (kept > 0 || text[i] != L'0') buf[kept++] = static_cast<char>(text[i]);
        } else {
            ++exp10;
            droppedNonZero |= text[i] != L'0';
        }
        ++i;
    }
    if (i < n && text[i] == L'.') {
        ++i;
        while (i < n && IsDigit(text[i])) {
            anyDigit = true;
            if (kept < kMaxDigits) {
                if (kept > 0 || text[i] != L'0') buf[kept++] = static_cast<char>(text[i]);
                --exp10;
            } else {
                droppedNonZero |= text[i] != L'0';
            }
            ++i;
        }
    }
    if (!anyDigit) return 0.0;
    if (i < n && (text[i] == L'e' || text[i] == L'E')) {
        size_t j = i + 1;
        bool eneg = false;
        if (j < n && (text[j] == L'+' || text[j] == L'-')) {
            eneg = text[j] == L'-';
            ++j;
        }
        int64_t e = 0;
        while (j < n && IsDigit(text[j])) {
            if (e < 1000000000) e = e * 10 + (text[j] - L'0');
            ++j;
        }
        exp10 += eneg ? -e : e;
    }
    const double zero = negative ? -0.0 : 0.0;
    if (kept == 0) return zero;
    if (droppedNonZero) {
        buf[kept++] = '1';
        --exp10;
    }
    // Decimal exponent of the first digit: far outside the double range the answer is known.
    const int64_t lead = exp10 + static_cast<int64_t>(kept) - 1;
    if (lead > 400) return negative ? -HUGE_VAL : HUGE_VAL;
    if (lead < -400) return zero;
    size_t k = kept;
    buf[k++] = 'e';
    k = static_cast<size_t>(std::to_chars(buf + k, buf + sizeof buf, exp10).ptr - buf);
    double v = 0.0;
    const auto r = std::from_chars(buf, buf + k, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
        v = lead > 0 ? HUGE_VAL : 0.0;
    else if (r.ec != std::errc())
        v = 0.0;
    return negative ? -v : v;
}

int64_t ReadInt64(const std::wstring& text) noexcept {
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < n && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    // Accumulate negatively so that the minimum fits.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t v = 0;
    bool overflow = false;
    while (i < n && IsDigit(text[i])) {
        const int d = text[i] - L'0';
        if (!overflow) {
            if (v < (kMin + d) / 10)
                overflow = true;
            else
                v = v * 10 - d;
        }
        ++i;
    }
    if (overflow) return negative ? kMin : std::numeric_limits<int64_t>::max();
    if (negative) return v;
    return v == kMin ? std::numeric_limits<int64_t>::max() : -v;
}

int32_t ReadInt(const std::wstring& text) noexcept {
    const int64_t v = ReadInt64(text);
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

int64_t ReadLeadingDigits(const std::wstring& text, size_t pos, size_t count) noexcept {
    int64_t v = 0;
    const size_t end = (count == std::wstring::npos || pos + count > text.size()) ? text.size() : pos + count;
    for (size_t i = pos; i < end && IsDigit(text[i]); ++i) {
        if (v < 100000000000000000LL) v = v * 10 + (text[i] - L'0');
    }
    return v;
}

void RemoveBlanks(std::wstring& text) {
    size_t w = text.find(L' ');  // mostly none: the texts come from the formatters
    if (w == std::wstring::npos) return;
    for (size_t r = w; r < text.size(); ++r)
        if (text[r] != L' ') text[w++] = text[r];
    text.resize(w);
}

void TrimTrailingSpace(std::wstring& text) {
    size_t n = text.size();
    while (n > 0 && IsSpace(text[n - 1])) --n;
    text.resize(n);
}

void ReplaceChar(std::wstring& text, wchar_t from, wchar_t to) {
    for (wchar_t& c : text)
        if (c == from) c = to;
}

void ApplyDecimalComma(std::wstring& text) {
    if (DecimalMarkIsComma()) ReplaceChar(text, L'.', L',');
}

void CommaToPointIfSet(std::wstring& text) {
    if (DecimalMarkIsComma()) ReplaceChar(text, L',', L'.');
}

std::wstring AsciiToWide(const char* s) {
    std::wstring out;
    for (; *s; ++s) out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*s)));
    return out;
}

namespace {
// A value's new text mostly has the old one's length: then it is copied over in place.
void AssignText(std::wstring& t, const wchar_t* s, size_t n) {
    if (t.size() != n) {
        t.assign(s, n);
        return;
    }
    wchar_t* d = t.data();
    for (size_t i = 0; i < n; ++i) d[i] = s[i];
}
}  // namespace

namespace {
// The fixed text of n with d decimals (0..17) and a sign, written back into t's own storage at the
// text's length (no copy; a text of the same length keeps its storage).
void AssignFixed(std::wstring& t, wchar_t sign, uint64_t n, int d, wchar_t mark) {
    static constexpr uint64_t kTens[] = {10u,
                                         100u,
                                         1000u,
                                         10000u,
                                         100000u,
                                         1000000u,
                                         10000000u,
                                         100000000u,
                                         1000000000u,
                                         10000000000u,
                                         100000000000u,
                                         1000000000000u,
                                         10000000000000u,
                                         100000000000000u,
                                         1000000000000000u,
                                         10000000000000000u,
                                         100000000000000000u,
                                         1000000000000000000u,
                                         10000000000000000000u};
    int digits = 1;
    while (digits < 20 && n >= kTens[digits - 1]) ++digits;
    const size_t length = 1 + static_cast<size_t>(std::max(digits, d + 1)) + (d > 0 ? 1 : 0);
    t.resize(length);
    wchar_t* const end = t.data() + length;
    wchar_t* first =
        n <= UINT32_MAX ? FixedBack(end, static_cast<uint32_t>(n), d, mark) : FixedBack(end, n, d, mark);
    *--first = sign;
}
}  // namespace

// With a divisor of 1 the text is the value's own digits with the mark put in: the quotient's
// nearest double lies far closer to them than half the last decimal, so the fixed-point text of
// the double is always those digits. The text is written back into its own storage.
void FormatScaledValue(std::wstring& t, int32_t value, double divisor, int32_t e) {
    const wchar_t mark = DecimalMarkIsComma() ? L',' : L'.';
    const int decimals = 4 - e;
    wchar_t out[64];
    if (divisor == 1.0 && decimals >= 0 && decimals <= 4) {
        const uint32_t magnitude =
            value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        AssignFixed(t, value < 0 ? L'-' : L'+', magnitude, decimals, mark);
        return;
    }
    if ((divisor == 2.0 || divisor == 4.0 || divisor == 8.0) && decimals >= 0 && decimals <= 4) {
        // The quotient is exact in binary: off a half its nearest integer is the digits (the double's
        // error lies far below the fraction's distance to the half, at least 1/8); a half is the
        // double's to decide, below.
        const int shift = divisor == 2.0 ? 1 : divisor == 4.0 ? 2 : 3;
        const uint32_t magnitude =
            value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        const uint32_t rest = magnitude & ((1u << shift) - 1u);
        const uint32_t half = 1u << (shift - 1);
        if (rest != half) {
            AssignFixed(
                t, value < 0 ? L'-' : L'+', (magnitude >> shift) + (rest > half ? 1u : 0u), decimals, mark);
            return;
        }
    }
    const double x = value / divisor / PowerOfTen(e);
    if (std::isfinite(x) && decimals >= 0 && decimals <= 17) {
        uint64_t digits = 0;
        if (FixedDigits(x, decimals, digits)) {
            AssignFixed(t, std::signbit(x) ? L'-' : L'+', digits, decimals, mark);
            return;
        }
    }
    char buf[48];
    const auto r = std::isfinite(x)
                       ? std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals)
                       : std::to_chars_result{buf, std::errc::value_too_large};
    if (r.ec != std::errc()) {
        // Outside every range a channel has: the general form.
        FormatFixedInto(t, x, decimals, true);
        RemoveBlanks(t);
        ApplyDecimalComma(t);
        return;
    }
    size_t n = 0;
    if (buf[0] != '-') out[n++] = L'+';
    for (const char* p = buf; p != r.ptr; ++p) out[n++] = *p == '.' ? mark : static_cast<wchar_t>(*p);
    AssignText(t, out, n);
}

}  // namespace kx
