#include "datafiles/CsvPlainNumber.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/values/Numeric.h"

namespace kx {

bool PlainRawByDouble(std::string_view text, char mark, int32_t exponent, double factor, int32_t& raw) {
    char buffer[64];
    if (text.empty() || text.size() >= sizeof buffer) return false;
    size_t n = 0, i = 0, digits = 0;
    if (text[i] == '+') {
        ++i;
    } else if (text[i] == '-') {
        buffer[n++] = '-';
        ++i;
    }
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) buffer[n++] = text[i];
    if (i < text.size() && text[i] == mark) {
        buffer[n++] = '.';
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) buffer[n++] = text[i];
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        buffer[n++] = 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) buffer[n++] = text[i++];
        size_t e = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++e) buffer[n++] = text[i];
        if (e == 0) return false;
    }
    if (i != text.size()) return false;
    double x = 0.0;
    const auto r = std::from_chars(buffer, buffer + n, x);
    if (r.ec != std::errc() || r.ptr != buffer + n) return false;
    // The nearest raw value: the text shows it rounded, and cutting the product could fall one
    // short of it (0.0778 x 20000 is 1555.99...).
    raw = TruncToInt32(RoundHalfAwayFromZero(PowerOfTen(exponent) * x * factor));
    return true;
}

PlainScale PlainScaleOf(int32_t exponent, double factor) {
    // PlainRawFixed's bounds: outside them the integers give nothing.
    constexpr int64_t kMaxFactor = int64_t{1} << 31;
    PlainScale scale;
    if (exponent < -3 || exponent > 7) return scale;
    if (!(std::fabs(factor) >= 1.0 && std::fabs(factor) <= static_cast<double>(kMaxFactor))) return scale;
    const auto whole = static_cast<int64_t>(factor);
    if (static_cast<double>(whole) != factor) return scale;
    scale.magnitude = static_cast<uint64_t>(whole < 0 ? -whole : whole);
    scale.negative = whole < 0;
    scale.shift = 4 - exponent;
    return scale;
}

bool PlainRawFixed(std::string_view text, char mark, int32_t exponent, double factor, int32_t& raw) {
    // The powers of ten the double's way has (any other gives 0 there), a whole factor, and
    // at most 18 digits: the product is then exact, and where it is a whole number within the
    // 32-bit range the double's way rounds to it too (its error is far below one half).
    constexpr int64_t kMaxFactor = int64_t{1} << 31;
    if (exponent < -3 || exponent > 7 || text.empty() || text.size() >= 64) return false;
    if (!(std::fabs(factor) >= 1.0 && std::fabs(factor) <= static_cast<double>(kMaxFactor))) return false;
    const auto whole = static_cast<int64_t>(factor);
    if (static_cast<double>(whole) != factor) return false;
    size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        ++i;
    }
    uint64_t mantissa = 0;
    int digits = 0, fraction = 0;
    bool inFraction = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (++digits > 18) return false;
            mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
            if (inFraction) ++fraction;
        } else if (c == mark && !inFraction) {
            inFraction = true;
        } else {
            return false;  // an exponent, or not a number: the double's way tells
        }
    }
    if (digits == 0) return false;
    const uint64_t magnitude = static_cast<uint64_t>(whole < 0 ? -whole : whole);
    uint64_t product = 0;
    if (__builtin_mul_overflow(mantissa, magnitude, &product)) return false;
    int shift = (4 - exponent) - fraction;  // PowerOfTen(e) is 10^(4 - e)
    for (; shift > 0; --shift)
        if (__builtin_mul_overflow(product, uint64_t{10}, &product)) return false;
    for (; shift < 0; ++shift) {
        if (product % 10 != 0) return false;  // a fraction left: rounded, by the double's way
        product /= 10;
    }
    if (product > static_cast<uint64_t>(INT32_MAX)) return false;
    const auto value = static_cast<int32_t>(product);
    raw = (negative != (whole < 0)) ? -value : value;
    return true;
}

}  // namespace kx
