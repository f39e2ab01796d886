#pragma once
// The byte framing's line reader: one reply line taken byte by byte. The link's reply pieces, the
// USB transport's reply lines and the MQTT link's line rule all read through it and differ only in
// what they make of its end.
#include <cstdint>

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

// Reads bytes with readByte(char* byte, uint32_t& got) -> 0 or an error code, until LF or NUL; CR
// is dropped. The buffer holds capacity + 1 bytes and is always NUL-ended; a capacity of 0 stores
// nothing and reads nothing.
template <class ReadByte>
LineRead ReadLineBytes(char* buffer, uint32_t capacity, ReadByte&& readByte) {
    uint32_t count = 0;
    if (capacity == 0) {
        buffer[0] = '\0';
        return {LineEnd::kFull, 0, 0};
    }
    for (;;) {
        char byte = 0;
        uint32_t got = 1;
        const int result = readByte(&byte, got);
        if (result != 0) {
            buffer[count] = '\0';
            return {LineEnd::kError, count, result};
        }
        if (got == 0) {
            buffer[count] = '\0';
            return {LineEnd::kNothing, count, 0};
        }
        if (byte == '\0' || byte == '\n') {
            buffer[count] = '\0';
            return {LineEnd::kLine, count, 0};
        }
        if (byte == '\r') continue;
        buffer[count++] = byte;
        if (count >= capacity) {
            buffer[count] = '\0';
            return {LineEnd::kFull, count, 0};
        }
    }
}

// The same line read over a transport that may hold received bytes: held bytes are scanned in
// place (peek(const char*&) -> count, skip(count) takes them), exactly up to the line's end or the
// capacity, so what follows the line stays held for the next read; with none held one byte is
// read with readByte, as above.
template <class Peek, class Skip, class ReadByte>
LineRead ReadLineHeld(char* buffer, uint32_t capacity, Peek&& peek, Skip&& skip, ReadByte&& readByte) {
    if (capacity == 0) return ReadLineBytes(buffer, capacity, readByte);
    uint32_t count = 0;
    for (;;) {
        const char* held = nullptr;
        const uint32_t n = peek(held);
        if (n > 0) {
            uint32_t used = 0;
            LineEnd end = LineEnd::kNothing;
            while (used < n) {
                const char byte = held[used++];
                if (byte == '\0' || byte == '\n') {
                    end = LineEnd::kLine;
                    break;
                }
                if (byte == '\r') continue;
                buffer[count++] = byte;
                if (count >= capacity) {
                    end = LineEnd::kFull;
                    break;
                }
            }
            skip(used);
            if (end != LineEnd::kNothing) {
                buffer[count] = '\0';
                return {end, count, 0};
            }
            continue;
        }
        char byte = 0;
        uint32_t got = 1;
        const int result = readByte(&byte, got);
        if (result != 0) {
            buffer[count] = '\0';
            return {LineEnd::kError, count, result};
        }
        if (got == 0) {
            buffer[count] = '\0';
            return {LineEnd::kNothing, count, 0};
        }
        if (byte == '\0' || byte == '\n') {
            buffer[count] = '\0';
            return {LineEnd::kLine, count, 0};
        }
        if (byte == '\r') continue;
        buffer[count++] = byte;
        if (count >= capacity) {
            buffer[count] = '\0';
            return {LineEnd::kFull, count, 0};
        }
    }
}

}  // namespace kx
