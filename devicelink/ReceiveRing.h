#pragma once
// Byte ring between the network receives and the byte-wise reads of the framing: one receive of
// up to 20000 bytes fills it, then reads are served from memory.
#include <cstdint>
#include <cstring>
#include <vector>

namespace kx {

class CReceiveRing {
public:
    // Size: the first power of two from 16 to 65536 at or above the wanted bytes.
    explicit CReceiveRing(uint32_t wanted) {
        uint32_t size = 16;
        while (size < wanted && size < 65536) size <<= 1;
        m_bytes.assign(size + 8, 0);
        m_mask = size - 1;
    }

    uint32_t Capacity() const { return m_mask; }
    uint32_t Held() const { return (m_write - m_read) & m_mask; }
    bool Empty() const { return m_write == m_read; }
    void Reset() { m_read = m_write = 0; }
    void Drop() { m_read = m_write; }

    // Appends bytes; never more than fit (the ring keeps one slot free).
    uint32_t Put(const char* bytes, uint32_t count) {
        const uint32_t room = m_mask - Held();
        if (count > room) count = room;
        for (uint32_t i = 0; i < count; ++i) {
            m_bytes[m_write] = bytes[i];
            m_write = (m_write + 1) & m_mask;
        }
        return count;
    }

    // The held bytes from the oldest up to the ring's end, in place; Skip takes some of them.
    uint32_t Run(const char*& bytes) const {
        bytes = m_bytes.data() + m_read;
        const uint32_t toEnd = m_mask + 1 - m_read;
        const uint32_t held = Held();
        return held < toEnd ? held : toEnd;
    }
    void Skip(uint32_t count) {
        const uint32_t held = Held();
        if (count > held) count = held;
        m_read = (m_read + count) & m_mask;
    }

    uint32_t Take(char* out, uint32_t count) {
        const uint32_t held = Held();
        if (count > held) count = held;
        if (count == 1) {  // the framing's usual case
            *out = m_bytes[m_read];
            m_read = (m_read + 1) & m_mask;
            return 1;
        }
        for (uint32_t i = 0; i < count; ++i) {
            out[i] = m_bytes[m_read];
            m_read = (m_read + 1) & m_mask;
        }
        return count;
    }

private:
    std::vector<char> m_bytes;
    uint32_t m_mask = 0;
    uint32_t m_read = 0;
    uint32_t m_write = 0;
};

}  // namespace kx
