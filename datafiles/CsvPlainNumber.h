// The analog fields of a plain range in a CSV data file: sign, digits with the decimal mark, an
// exponent; their raw value round(PowerOfTen(exponent) * value * factor), PowerOfTen(e) being
// 10^(4 - e) for e in -3..7 and 0 otherwise.
#pragma once

#include <cstdint>
#include <string_view>

namespace kx {

// Through a double, as the value converter computes it. False for a text of another form.
bool PlainRawByDouble(std::string_view text, char mark, int32_t exponent, double factor, int32_t& raw);
// The same value in integers, for the fields whose raw value is a whole number without rounding
// (nearly all: the program writes the range's digits); false when it cannot tell, and the
// double's way decides.
bool PlainRawFixed(std::string_view text, char mark, int32_t exponent, double factor, int32_t& raw);

inline bool PlainRaw(std::string_view text, char mark, int32_t exponent, double factor, int32_t& raw) {
    return PlainRawFixed(text, mark, exponent, factor, raw) ||
           PlainRawByDouble(text, mark, exponent, factor, raw);
}

}  // namespace kx
