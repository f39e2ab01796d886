// Length-prefixed blocks of the logger: "#", one character not read, six decimal length digits, an
// optional big-endian word of 0..4 bytes, the body, an optional trailer of 0..10 bytes whose first two
// bytes are a big-endian 16-bit checksum.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kx {

constexpr int kBlockHeaderBytes = 8;
constexpr int kBlockMaxWord = 4;
constexpr int kBlockMaxTrailer = 10;
constexpr uint32_t kBlockMaxPacket = 16384;
constexpr int kBlockReadTimeoutMs = 10000;

struct BlockHeader {
    bool valid = false;  // starts with "#"
    int32_t length = 0;  // L as the logger announced it (may be negative)
    int32_t word = 0;    // the word after the header, by its size
    bool hasWord = false;
};

// Reads the 8 + wordSize header bytes. A word of 1 byte is signed; 3 bytes are read but not used.
BlockHeader ParseBlockHeader(const uint8_t* bytes, size_t count, int wordSize);
// Bytes per body read: the packet size asked for, 16384 when it is 0 or larger, at most remaining.
uint32_t BlockPacketSize(int32_t packetSize, uint32_t remaining);
// Writes a block header (test simulator and benchmarks): "#6" and six length digits.
void WriteBlockHeader(uint8_t* out, uint32_t length);

}  // namespace kx
