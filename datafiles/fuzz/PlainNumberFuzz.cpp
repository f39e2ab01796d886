// The integer reading of a plain analog field gives what the double's reading gives, whenever it
// gives anything, and the reading in a line what the integer reading gives of the field before
// the separator: the first two bytes choose the decimal mark, the range's exponent and factor,
// the rest is the field.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "datafiles/CsvPlainNumber.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr double kFactors[] = {
        1, 2, 10, 20000, 25000, 0.5, 1.25, -1, -20000, 3, 2147483648.0, 0, 1e12, 4096};
    if (size < 2) return 0;
    const char mark = (data[0] & 1) != 0 ? ',' : '.';
    const int32_t exponent = static_cast<int32_t>((data[0] >> 1) % 13) - 4;
    const double factor = kFactors[data[1] % (sizeof kFactors / sizeof kFactors[0])];
    const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
    int32_t fixed = 0, byDouble = 0;
    if (kx::PlainRawFixed(text, mark, exponent, factor, fixed) &&
        (!kx::PlainRawByDouble(text, mark, exponent, factor, byDouble) || fixed != byDouble))
        __builtin_trap();
    // Read where it lies, up to a separator: what the integers give of the text before it.
    const char separator = mark == ',' ? ';' : ',';
    int32_t inLine = 0;
    size_t length = 0;
    if (kx::PlainFieldRaw(text.data(),
                          text.data() + text.size(),
                          separator,
                          mark,
                          kx::PlainScaleOf(exponent, factor),
                          inLine,
                          length)) {
        if (length > text.size() || (length < text.size() && text[length] != separator)) __builtin_trap();
        if (!kx::PlainRawFixed(text.substr(0, length), mark, exponent, factor, fixed) || fixed != inLine)
            __builtin_trap();
    }
    return 0;
}
