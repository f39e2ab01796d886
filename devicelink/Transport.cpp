// What the transports share above their own reads.
#include "devicelink/Transport.h"

#include "devicelink/LineReader.h"

int IUsbTransport::ReadReplyLine(char* buffer, uint32_t& size, int timeoutPerByteMs) {
    const kx::LineRead line = kx::ReadLineBytes(
        buffer, size, [&](char* byte, uint32_t& got) { return Read(byte, got, timeoutPerByteMs); });
    if (line.end == kx::LineEnd::kError) {
        size = line.count;
        return line.error;
    }
    // A line that fills the buffer reports length 0 while the buffer holds its text.
    size = line.end == kx::LineEnd::kFull ? 0 : line.count;
    return 0;
}
