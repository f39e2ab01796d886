// The analog fields of a plain range in a CSV data file: sign, digits with the decimal mark, an
// exponent; their raw value round(PowerOfTen(exponent) * value * factor), PowerOfTen(e) being
// 10^(4 - e) for e in -3..7 and 0 otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kx {

// Through a double, as the value converter computes it. False for a text of another form.
bool PlainRawByDouble(std::string_view text, char mark, int32_t exponent, double factor, int32_t& raw);
// The same value in integers, for the fields whose raw value is a whole number without rounding
// (nearly all: the program writes the range's digits); false when it cannot tell, and the
// double's way decides.
bool PlainRawFixed(std::string_view text, char mark, int32_t exponent, double factor, int32_t& raw);

// A plain range's exponent and factor as PlainRawFixed uses them, settled once per column.
struct PlainScale {
    uint64_t magnitude = 0;  // the whole factor's size; 0 when the integers do not apply
    bool negative = false;   // the factor's sign
    int32_t shift = 0;       // 4 - exponent: PowerOfTen(exponent) is 10^shift
};
PlainScale PlainScaleOf(int32_t exponent, double factor);

// The field at the start of [p, end) read in the pass that finds its end (the separator or
// `end`): its length, and its raw value as PlainRawFixed gives it. False for any other field
// (blanks, quotes, an exponent, a rounded fraction, too many digits): the caller reads that one
// the general way.
inline bool PlainFieldRaw(const char* p, const char* end, char separator, char mark, const PlainScale& scale,
                          int32_t& raw, size_t& length) {
    static constexpr uint64_t kPowers[] = {
        1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    if (scale.magnitude == 0) return false;
    const char* q = p;
    bool negative = false;
    if (q < end && (*q == '+' || *q == '-')) negative = *q++ == '-';
    uint64_t mantissa = 0;
    int digits = 0, fraction = -1;
    for (; q < end; ++q) {
        const char c = *q;
        const auto d = static_cast<unsigned>(c - '0');
        if (d < 10) {
            mantissa = mantissa * 10 + d;
            ++digits;
            continue;
        }
        if (c == separator) break;
        if (c != mark || fraction >= 0) return false;
        fraction = digits;
    }
    if (digits == 0 || digits > 18) return false;
    const int shift = scale.shift - (fraction < 0 ? 0 : digits - fraction);
    if (shift < 0 || shift > 9) return false;
    uint64_t product = 0;
    if (__builtin_mul_overflow(mantissa, scale.magnitude, &product) ||
        __builtin_mul_overflow(product, kPowers[shift], &product) || product > uint64_t{INT32_MAX})
        return false;
    const auto value = static_cast<int32_t>(product);
    raw = negative != scale.negative ? -value : value;
    length = static_cast<size_t>(q - p);
    return true;
}

inline bool PlainRaw(std::string_view text, char mark, int32_t exponent, double factor, int32_t& raw) {
    return PlainRawFixed(text, mark, exponent, factor, raw) ||
           PlainRawByDouble(text, mark, exponent, factor, raw);
}

}  // namespace kx
