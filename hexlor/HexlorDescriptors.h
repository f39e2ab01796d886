// The parts of hexlor that need no Windows service: the walk over the configuration descriptor
// the driver returns, and how many bytes one driver read asks for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kx {

constexpr uint32_t kHexlorReadAheadSize = 4096;
constexpr uint32_t kHexlorDescriptorBufferSize = 256;

struct BulkPipes {
    uint8_t inPipe = 0;         // position of the first bulk IN endpoint within its interface
    uint8_t outPipe = 0;        // same for the first bulk OUT endpoint
    uint16_t inPacketSize = 0;  // wMaxPacketSize of that IN endpoint
};

// Walks the configuration descriptor followed by interface and endpoint descriptors. Answers the
// first bulk IN and bulk OUT pipes, or nothing when either is missing or the IN packet size is
// unusable (0 or above the read-ahead size). Never reads outside [desc, desc + size).
std::optional<BulkPipes> FindBulkPipes(const uint8_t* desc, std::size_t size);

// Bytes one driver read asks for: always whole packets, at most what the read-ahead buffer holds.
uint32_t HexlorReadRequestSize(uint32_t wanted, uint32_t packetSize);

}  // namespace kx
