// The line rule of the MQTT link's reply reader, apart from the component so it can be tested alone.
#pragma once

#include <cstdint>

namespace kx {

// Scans the bytes the component gave into buffer (which holds size + 1 bytes): NUL or LF ends the
// line, CR is skipped, any other byte is stored until size characters are stored. The text is
// always NUL-ended and size comes back as the characters stored. At most `given` bytes are read.
void ScanMqttLine(const uint8_t* bytes, int32_t given, char* buffer, uint32_t& size);

}  // namespace kx
