#include "devicelink/mqtt/MqttLineScan.h"

void ScanMqttLine(const uint8_t* bytes, int32_t given, char* buffer, uint32_t& size) {
    const uint32_t capacity = size;
    uint32_t stored = 0;
    for (int32_t i = 0; bytes && i < given && stored < capacity; ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (c == '\0' || c == '\n') break;
        if (c == '\r') continue;
        buffer[stored++] = c;
    }
    buffer[stored] = '\0';
    size = stored;
}
