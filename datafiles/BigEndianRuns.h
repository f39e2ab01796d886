// Runs of big-endian words or longs of a record, decoded as values.
#pragma once

#include <cstdint>
#include <cstring>

namespace kx {

// n big-endian words as values; whole words swapped, so the loop vectorises.
inline void GetBig16Run(const uint8_t* __restrict in, int n, int32_t* __restrict out) {
    for (int c = 0; c < n; ++c) {
        uint16_t w;
        std::memcpy(&w, in + 2 * c, 2);
        out[c] = static_cast<int16_t>(__builtin_bswap16(w));
    }
}

// n big-endian longs as values.
inline void GetBig32Run(const uint8_t* __restrict in, int n, int32_t* __restrict out) {
    for (int c = 0; c < n; ++c) {
        uint32_t w;
        std::memcpy(&w, in + 4 * c, 4);
        out[c] = static_cast<int32_t>(__builtin_bswap32(w));
    }
}

}  // namespace kx
