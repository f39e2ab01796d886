// Locale-free number texts: formatting and reading never consult the C locale,
// so "." and "," mean what the program's own decimal-mark setting says.
#pragma once

#include <cstdint>
#include <string>

namespace kx {

// x with a fixed number of decimals (0..17), like "%.Nf" ("%+.Nf" with plus).
std::wstring FormatFixed(double x, int decimals, bool plusSign = false);
// The same into an existing text, reusing its storage (hot paths).
void FormatFixedInto(std::wstring& out, double x, int decimals, bool plusSign = false);

// value / divisor / 10^(4 - e) with 4 - e decimals (e in 0..4), always signed, with the program's
// decimal mark: the text of a raw value at a range's exponent.
void FormatScaledValue(std::wstring& out, int32_t value, double divisor, int32_t e);

// A real number at the start of the text: white space, sign, digits with at most
// one ".", optional exponent; stops at the first other character (a "," ends
// the number); 0.0 when there is none. Out-of-range magnitudes give +-HUGE_VAL.
double ReadReal(const std::wstring& text) noexcept;

// A decimal integer at the start of the text (white space, sign, digits);
// 0 without digits; saturates at the type's limits.
int32_t ReadInt(const std::wstring& text) noexcept;
int64_t ReadInt64(const std::wstring& text) noexcept;

// Leading decimal digits only (no sign, no white space): "07x" gives 7, "x" 0.
int64_t ReadLeadingDigits(const std::wstring& text, size_t pos = 0,
                          size_t count = std::wstring::npos) noexcept;

void RemoveBlanks(std::wstring& text);
void TrimTrailingSpace(std::wstring& text);
void ReplaceChar(std::wstring& text, wchar_t from, wchar_t to);

// Every "." becomes "," when the decimal-mark setting is 2.
void ApplyDecimalComma(std::wstring& text);
// Every "," becomes "." when the decimal-mark setting is 2 (parsers).
void CommaToPointIfSet(std::wstring& text);

// Narrow ASCII/wide conversions for number texts only.
std::wstring AsciiToWide(const char* s);

}  // namespace kx
