/*
 * Hands out the held bytes from a moving start offset, which every new transfer sets back to 0.
 */
#include "hexlor/HexlorReadAhead.h"

#include <algorithm>
#include <cstring>

namespace kx {

uint32_t HexlorReadAhead::Take(uint8_t* dest, uint32_t wanted) {
    const uint32_t n = std::min(wanted, m_held);
    if (n == 0) return 0;
    if (n == 1)
        *dest = m_buffer[m_start];
    else
        std::memcpy(dest, m_buffer + m_start, n);
    m_start += n;
    m_held -= n;
    if (m_held == 0) m_start = 0;
    return n;
}

uint32_t HexlorReadAhead::DeliverTransfer(uint8_t* dest, uint32_t wanted, uint32_t got) {
    got = std::min(got, kHexlorReadAheadSize);
    m_start = 0;
    // With got 64 and wanted 10, Take answers 10 and leaves m_start at 10 and m_held at 54.
    m_held = got;
    return Take(dest, wanted);
}

}  // namespace kx
