// The per-device read-ahead buffer: the driver is always asked for whole packets into it, and the
// bytes a read did not ask for wait here for the next read. Byte-wise reads by the line framing
// take one byte at a time from here, so taking costs a copy, never a shift of the rest.
#pragma once

#include "hexlor/HexlorDescriptors.h"

#include <cstdint>

namespace kx {

class HexlorReadAhead {
public:
    uint32_t Held() const { return m_held; }

    // Copies up to wanted held bytes to dest; answers how many.
    uint32_t Take(uint8_t* dest, uint32_t wanted);

    // Where the next driver transfer goes; only while nothing is held.
    uint8_t* TransferBuffer() { return m_buffer; }

    // A transfer of got bytes arrived in TransferBuffer(): up to wanted go to dest (answered), the
    // surplus is held.
    uint32_t DeliverTransfer(uint8_t* dest, uint32_t wanted, uint32_t got);

private:
    uint8_t m_buffer[kHexlorReadAheadSize];
    uint32_t m_start = 0;
    uint32_t m_held = 0;
};

}  // namespace kx
