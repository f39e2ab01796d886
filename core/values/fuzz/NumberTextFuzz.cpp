// Number texts: the locale-free readers against the C library's own conversions of the same
// prefix, and fixed-point texts that read back to the same text.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "core/values/NumberText.h"
#include "tests/fuzz/FuzzSupport.h"

using kx::test::FuzzInput;

namespace {

bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}
bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// The longest prefix a reader takes, as ASCII without the white space before it. Empty when
// there is no digit.
std::string NumberPrefix(const std::wstring& t, bool real) {
    size_t i = 0;
    while (i < t.size() && IsSpace(t[i])) ++i;
    std::string out;
    if (i < t.size() && (t[i] == L'+' || t[i] == L'-')) out.push_back(static_cast<char>(t[i++]));
    size_t digits = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i, ++digits) out.push_back(static_cast<char>(t[i]));
    if (real && i < t.size() && t[i] == L'.') {
        out.push_back('.');
        for (++i; i < t.size() && IsDigit(t[i]); ++i, ++digits) out.push_back(static_cast<char>(t[i]));
    }
    if (digits == 0) return std::string();
    if (real && i < t.size() && (t[i] == L'e' || t[i] == L'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < t.size() && (t[j] == L'+' || t[j] == L'-')) exponent.push_back(static_cast<char>(t[j++]));
        if (j < t.size() && IsDigit(t[j])) {
            for (; j < t.size() && IsDigit(t[j]); ++j) exponent.push_back(static_cast<char>(t[j]));
            out += exponent;
        }
    }
    return out;
}

bool SameDouble(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void CheckReaders(const std::wstring& text) {
    // Real numbers: exactly what a correctly rounding strtod makes of the same digits ("C" locale).
    const std::string real = NumberPrefix(text, true);
    const double expected = real.empty() ? 0.0 : std::strtod(real.c_str(), nullptr);
    KX_FUZZ_CHECK(SameDouble(kx::ReadReal(text), expected));

    // Integers saturate like strtoll.
    const std::string integer = NumberPrefix(text, false);
    const long long expectedInt = integer.empty() ? 0 : std::strtoll(integer.c_str(), nullptr, 10);
    KX_FUZZ_CHECK(kx::ReadInt64(text) == expectedInt);
    const long long clamped =
        expectedInt > INT32_MAX ? INT32_MAX : (expectedInt < INT32_MIN ? INT32_MIN : expectedInt);
    KX_FUZZ_CHECK(kx::ReadInt(text) == clamped);

    const int64_t leading = kx::ReadLeadingDigits(text, text.size() / 2, 20);
    KX_FUZZ_CHECK(leading >= 0);
}

// A number printed with a fixed count of decimals reads back to a number that prints the same.
void CheckFixedRoundTrip(FuzzInput& in) {
    const double x = in.Number<double>();
    const int decimals = in.Byte() % 18;
    const bool plus = (in.Byte() & 1) != 0;
    const std::wstring text = kx::FormatFixed(x, decimals, plus);
    if (std::isnan(x) || std::isinf(x)) return;
    const double back = kx::ReadReal(text);
    KX_FUZZ_CHECK(kx::FormatFixed(back, decimals, plus) == text);
    // Seventeen significant digits identify a double.
    if (decimals == 17 && std::fabs(x) >= 0.1 && std::fabs(x) < 1.0) KX_FUZZ_CHECK(back == x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput in(data, size);
    CheckReaders(kx::test::WideOf(in.Rest()));
    FuzzInput head(data, size);
    CheckFixedRoundTrip(head);
    return 0;
}
