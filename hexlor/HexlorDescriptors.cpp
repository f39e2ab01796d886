#include "hexlor/HexlorDescriptors.h"

#include <algorithm>

namespace kx {

std::optional<BulkPipes> FindBulkPipes(const uint8_t* desc, std::size_t size) {
    if (!desc || size < 4 || desc[0] == 0) return std::nullopt;
    const std::size_t total = std::min<std::size_t>(size, desc[2] | (desc[3] << 8));
    bool haveIn = false, haveOut = false;
    BulkPipes pipes;
    std::size_t pos = desc[0];
    // The driver's data is outside input: a zero bLength or a truncated descriptor ends the walk.
    while (pos < total) {
        const uint8_t ifLength = desc[pos];
        if (ifLength == 0 || pos + 4 >= total) break;
        const unsigned endpoints = desc[pos + 4];
        pos += ifLength;
        for (unsigned i = 0; i < endpoints && pos < total; ++i) {
            const uint8_t epLength = desc[pos];
            if (epLength == 0) return std::nullopt;
            if (pos + 5 < total && (desc[pos + 3] & 0x03) == 2) {
                const uint8_t address = desc[pos + 2];
                if ((address & 0x80) && !haveIn) {
                    haveIn = true;
                    pipes.inPipe = static_cast<uint8_t>(i);
                    pipes.inPacketSize = static_cast<uint16_t>(desc[pos + 4] | (desc[pos + 5] << 8));
                } else if (!(address & 0x80) && !haveOut) {
                    haveOut = true;
                    pipes.outPipe = static_cast<uint8_t>(i);
                }
            }
            pos += epLength;
        }
    }
    if (!haveIn || !haveOut || pipes.inPacketSize == 0 || pipes.inPacketSize > kHexlorReadAheadSize)
        return std::nullopt;
    return pipes;
}

uint32_t HexlorReadRequestSize(uint32_t wanted, uint32_t packetSize) {
    if (packetSize == 0 || packetSize > kHexlorReadAheadSize) return kHexlorReadAheadSize;
    // Packet sizes of bulk endpoints divide 4096; an odd one still never overruns the buffer.
    const uint32_t most = kHexlorReadAheadSize - kHexlorReadAheadSize % packetSize;
    if (wanted < packetSize) return packetSize;
    if (wanted > kHexlorReadAheadSize) return most;
    const uint32_t rounded = (wanted + packetSize - 1) / packetSize * packetSize;
    return std::min(rounded, most);
}

}  // namespace kx
