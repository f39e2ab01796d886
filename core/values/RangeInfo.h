// Measuring-range rows by code, indexed once: the converters look a range up
// several times per value, so they must not walk the range table each time.
// Results are those of a look-up by code: the first row with the code, the
// first row (code 0: value 0, unit 0) for a code that no row carries.
#pragma once

#include <cstdint>

namespace kx {

struct RangeInfo {
    int32_t value = 0;        // full-scale digits
    int32_t unit = 0;         // signed decimal exponent of the raw values
    wchar_t prefix = L' ';    // display-prefix letter
    int32_t prefixExp = 0;    // PrefixExponent of that letter
    double factor = 1.0;      // digits per nominal unit step (RangeFactor's last step)
    double rmsFactor = 1.0;   // the same for an RMS input
    double tempFactor = 1.0;  // the same for a temperature range
};

const RangeInfo& GetRangeInfo(int32_t code) noexcept;

// Letter of "nnnuuummm   kkkMMMGGG" for a row of value w and unit u.
wchar_t PrefixLetterOf(int32_t w, int32_t u) noexcept;

// Number of codes the index holds (codes 0..count-1).
int32_t RangeCodeCount() noexcept;

}  // namespace kx

int32_t PrefixExponent(wchar_t letter) noexcept;
