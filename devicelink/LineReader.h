#pragma once
// The byte framing's line reader: one reply line taken byte by byte. The link's reply pieces, the
// USB transport's reply lines and the MQTT link's line rule all read through it and differ only in
// what they make of its end.
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kx {

// How a line read ended.
enum class LineEnd : uint8_t {
    kLine,     // LF or NUL came
    kFull,     // capacity characters stored without a line end
    kNothing,  // a read brought no byte and no error
    kError,    // a read failed
};

struct LineRead {
    LineEnd end;
    uint32_t count;  // characters stored
    int error;       // the failing read's code (kError only)
};

namespace line_detail {

// The bytes that end a line or are dropped from it.
inline bool IsLineControl(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return b <= '\r' && ((1u << b) & ((1u << '\0') | (1u << '\n') | (1u << '\r'))) != 0;
}

// One byte of a line into the buffer: true when the line ended (its end in `end`).
inline bool TakeLineByte(char byte, char* buffer, uint32_t& count, uint32_t capacity, LineEnd& end) {
    if (byte == '\0' || byte == '\n') {
        end = LineEnd::kLine;
        return true;
    }
    if (byte == '\r') return false;
    buffer[count++] = byte;
    if (count < capacity) return false;
    end = LineEnd::kFull;
    return true;
}

// One byte read with readByte and taken: true when the read ended the line (its result in `out`).
template <class ReadByte>
bool ReadOneLineByte(char* buffer, uint32_t& count, uint32_t capacity, ReadByte& readByte, LineRead& out) {
    char byte = 0;
    uint32_t got = 1;
    const int result = readByte(&byte, got);
    LineEnd end = LineEnd::kNothing;
    if (result != 0) {
        end = LineEnd::kError;
    } else if (got != 0 && !TakeLineByte(byte, buffer, count, capacity, end)) {
        return false;
    }
    buffer[count] = '\0';
    out = {end, count, end == LineEnd::kError ? result : 0};
    return true;
}

}  // namespace line_detail

// Reads bytes with readByte(char* byte, uint32_t& got) -> 0 or an error code, until LF or NUL; CR
// is dropped. The buffer holds capacity + 1 bytes and is always NUL-ended; a capacity of 0 stores
// nothing and reads nothing.
template <class ReadByte>
LineRead ReadLineBytes(char* buffer, uint32_t capacity, ReadByte&& readByte) {
    if (capacity == 0) {
        buffer[0] = '\0';
        return {LineEnd::kFull, 0, 0};
    }
    uint32_t count = 0;
    LineRead out{};
    while (!line_detail::ReadOneLineByte(buffer, count, capacity, readByte, out)) {}
    return out;
}

// The same line read over a transport that may hold received bytes: held bytes are scanned in
// place (peek(const char*&) -> count, skip(count) takes them), exactly up to the line's end or the
// capacity, so what follows the line stays held for the next read; with none held one byte is
// read with readByte, as above.
template <class Peek, class Skip, class ReadByte>
LineRead ReadLineHeld(char* buffer, uint32_t capacity, Peek&& peek, Skip&& skip, ReadByte&& readByte) {
    if (capacity == 0) return ReadLineBytes(buffer, capacity, readByte);
    uint32_t count = 0;
    LineRead out{};
    for (;;) {
        const char* held = nullptr;
        const uint32_t n = peek(held);
        if (n == 0) {
            if (line_detail::ReadOneLineByte(buffer, count, capacity, readByte, out)) return out;
            continue;
        }
        // The usual reply: its line end held, no NUL or CR in it but a CR right before the LF, and
        // room to spare: found with the library's scans and copied at once.
        if (const auto* lf = static_cast<const char*>(std::memchr(held, '\n', n))) {
            const auto length = static_cast<uint32_t>(lf - held);
            const uint32_t body = length > 0 && held[length - 1] == '\r' ? length - 1 : length;
            if (body < capacity - count && std::memchr(held, '\0', body) == nullptr &&
                std::memchr(held, '\r', body) == nullptr) {
                std::memcpy(buffer + count, held, body);
                count += body;
                skip(length + 1);
                buffer[count] = '\0';
                return {LineEnd::kLine, count, 0};
            }
        }
        // Else runs of plain bytes are copied whole, the rest taken byte by byte.
        uint32_t used = 0;
        LineEnd end = LineEnd::kNothing;
        bool ended = false;
        while (used < n && !ended) {
            const uint32_t limit = std::min(n - used, capacity - count);
            uint32_t run = 0;
            while (run < limit && !line_detail::IsLineControl(held[used + run])) ++run;
            std::memcpy(buffer + count, held + used, run);
            count += run;
            used += run;
            if (count == capacity) {
                end = LineEnd::kFull;
                ended = true;
            } else if (used < n) {
                ended = line_detail::TakeLineByte(held[used++], buffer, count, capacity, end);
            }
        }
        skip(used);
        if (ended) {
            buffer[count] = '\0';
            return {end, count, 0};
        }
    }
}

}  // namespace kx
