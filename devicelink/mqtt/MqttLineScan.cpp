#include "devicelink/mqtt/MqttLineScan.h"

#include "devicelink/LineReader.h"

namespace kx {

void ScanMqttLine(const uint8_t* bytes, int32_t given, char* buffer, uint32_t& size) {
    int32_t next = 0;
    // The bytes running out ends the line like a line end; so does a full buffer.
    const LineRead line = ReadLineBytes(buffer, size, [&](char* byte, uint32_t& got) {
        got = bytes && next < given ? 1 : 0;
        if (got != 0) *byte = static_cast<char>(bytes[next++]);
        return 0;
    });
    size = line.count;
}

}  // namespace kx
