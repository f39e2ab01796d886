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

}  // namespace kx
